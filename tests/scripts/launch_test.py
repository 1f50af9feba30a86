"""scripts/launch with the real client and servers."""

import signal
import socket
import subprocess
import time
import unittest

from programs import ADDRESS, PATIENCE, ProgramTest

LOGON_PORT = 6300
STARTING = "Starting the local servers\n"


def servers_listen() -> bool:
    with socket.socket() as probe:
        return probe.connect_ex((ADDRESS, LOGON_PORT)) == 0


class LaunchTest(ProgramTest):
    def launch_to_first_scene(self) -> subprocess.Popen:
        launcher = self.launch("--verbose")
        self.assertTrue(any("strFilePath" in line for line in launcher.stdout))
        return launcher

    def finish(self, program: subprocess.Popen) -> tuple[int, str]:
        """The output ends only when everything that the program has started has ended too."""
        output, _ = program.communicate(timeout=PATIENCE)
        return program.returncode, output

    def test_a_signal_ends_the_client_and_its_servers(self) -> None:
        for number, status in {signal.SIGINT: 0, signal.SIGTERM: 0, signal.SIGKILL: -signal.SIGKILL}.items():
            with self.subTest(number.name):
                launcher = self.launch_to_first_scene()
                self.assertTrue(servers_listen())
                launcher.send_signal(number)
                self.assertEqual(self.finish(launcher)[0], status)
                self.assertFalse(servers_listen())

    def test_a_signal_while_the_servers_start_leaves_none(self) -> None:
        launcher = self.launch()
        while not (self.folder / "servers").exists() and launcher.poll() is None:
            time.sleep(0.001)
        launcher.terminate()
        self.assertEqual(self.finish(launcher), (0, STARTING))

    def test_servers_that_were_running_are_used_and_left_running(self) -> None:
        self.start_servers()
        launcher = self.launch_to_first_scene()
        launcher.terminate()
        self.assertEqual(self.finish(launcher)[0], 0)
        self.assertTrue(servers_listen())

    def test_a_taken_port_is_one_line_and_a_failure(self) -> None:
        with socket.create_server((ADDRESS, LOGON_PORT)):
            status, output = self.finish(self.launch())
        self.assertEqual(status, 1)
        self.assertRegex(output, rf"\A{STARTING}[^\n]*:6300: Address already in use\n\Z")

    def test_a_second_game_on_the_same_data_folder_says_so_and_ends(self) -> None:
        self.start_servers()
        first = self.launch_to_first_scene()
        status, output = self.finish(self.launch())
        self.assertEqual(status, 1)
        self.assertIn("这个存档已在另一个游戏窗口中打开", output)
        self.assertNotIn("strFilePath", output)

        first.terminate()
        self.assertEqual(self.finish(first)[0], 0)
        again = self.launch_to_first_scene()
        again.terminate()
        self.assertEqual(self.finish(again)[0], 0)

    def test_a_bad_option_is_named_and_fails(self) -> None:
        status, output = self.finish(self.launch("12345"))
        self.assertNotEqual(status, 0)
        self.assertIn("expected six digits", output)


if __name__ == "__main__":
    unittest.main()
