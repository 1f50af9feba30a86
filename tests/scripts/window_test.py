"""A new player's way from the launch to the first discard, in a real window with real clicks."""

import os
import signal
import subprocess
import threading
import time
import unittest
from pathlib import Path

from programs import PATIENCE, ProgramTest

WIDTH, HEIGHT = 800, 450
PIXELS_PER_UNIT = WIDTH / 1280
CLICK_AGAIN_AFTER = 1

# As the layouts place them: in design units from the bottom left.
SIGN_IN = (670, 185)
OPEN_CREATE_DIALOG = (937, 410)
GAME_WITHOUT_MISSING_SUIT = (168, 472)
CREATE = (1070, 82)
READY = (975, 150)
OPEN_KEYPAD = (937, 232)
OWN_TILE = (640, 60)


class WindowTest(ProgramTest):
    def start_display(self, width: int = WIDTH, height: int = HEIGHT) -> None:
        """By default the screen is as large as the window, so a place on one is the same place on the other."""
        display = self.start("Xvfb", "-displayfd", "1", "-screen", "0", f"{width}x{height}x24", "-noreset")
        self.addCleanup(display.wait)
        self.addCleanup(display.terminate)  # Killed, it would leave its socket behind.
        number = next(line.strip() for line in display.stdout if line.strip().isdigit())
        self.environment.update(DISPLAY=f":{number}", SDL_VIDEODRIVER="x11")

    def start_window_manager(self) -> None:
        """Openbox frames each window with a border and a title bar. It says when it has taken the screen."""
        manager = self.start("openbox", "--sm-disable", "--startup", "echo framing")
        self.assertIn("framing", (line.strip() for line in manager.stdout))

    def start_client(self, *options: str) -> None:
        self.client = self.launch("--verbose", *options)
        self.log = ""
        self.log_grew = threading.Condition()
        self.reader = threading.Thread(target=self.read_log, daemon=True)
        self.reader.start()

    def read_log(self) -> None:
        for line in self.client.stdout:
            with self.log_grew:
                self.log += line
                self.log_grew.notify()

    def stop_client(self) -> None:
        self.client.terminate()
        self.reader.join(PATIENCE)
        self.assertEqual(self.client.wait(PATIENCE), 0, self.log)

    def kill_the_game(self) -> None:
        """Kills the game itself, which the launcher runs, with no chance to close."""
        children = Path(f"/proc/{self.client.pid}/task/{self.client.pid}/children").read_text().split()
        game = next(child for child in children if Path(f"/proc/{child}/comm").read_text().strip() == "fellmoore")
        os.kill(int(game), signal.SIGKILL)
        self.reader.join(PATIENCE)
        self.client.wait(PATIENCE)

    def xdotool(self, *command: str) -> str:
        return subprocess.run(
            ["xdotool", *command], env=self.environment, check=True, capture_output=True, text=True, timeout=PATIENCE
        ).stdout

    def window_place(self) -> tuple[int, int, int, int]:
        """The window's left, top, width and height on the screen."""
        self.reach("opened a window")
        window = self.xdotool("search", "--name", "FellmooreGame").split()[0]
        shell = dict(line.split("=") for line in self.xdotool("getwindowgeometry", "--shell", window).split())
        return int(shell["X"]), int(shell["Y"]), int(shell["WIDTH"]), int(shell["HEIGHT"])

    def click(self, x: int, y: int) -> None:
        pixel = (round(x * PIXELS_PER_UNIT), round(HEIGHT - y * PIXELS_PER_UNIT))
        subprocess.run(["xdotool", "mousemove", *map(str, pixel), "click", "1"], env=self.environment, check=True)

    def reach(self, text: str, *clicks: tuple[int, int]) -> None:
        """Clicks until the log has `text`: nothing takes a click during a fade or under the loading indicator."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline and self.client.poll() is None:
            for place in clicks:
                self.click(*place)
            with self.log_grew:
                if self.log_grew.wait_for(lambda: text in self.log, CLICK_AGAIN_AFTER):
                    return
        self.fail(f"never logged {text!r}:\n{self.log}")

    def test_a_new_player_reaches_the_first_discard(self) -> None:
        self.start_display()
        self.start_servers("--seed", "1", "--fill-after", "0")
        self.start_client()

        self.reach("scene = 1")
        self.reach("scene = 2", SIGN_IN)
        self.reach("CreateRoomLayer::init", OPEN_CREATE_DIALOG)
        self.reach("game = 1", GAME_WITHOUT_MISSING_SUIT)
        self.reach("scene = 5", CREATE)
        self.reach("GameScene::OnSubGameStart", READY)
        self.reach("GameScene::OnOutCard", OWN_TILE, OWN_TILE)
        self.reach("GameScene::OnSubOutCard")

        self.stop_client()
        self.assertNotRegex(self.log, r" function:\S+ line:\d+")

    def test_the_window_fits_the_screen_and_opens_where_the_player_left_it(self) -> None:
        self.start_display(1920, 1080)
        self.start_client()
        self.assertEqual(self.window_place(), (192, 108, 1536, 864))

        self.xdotool("search", "--name", "FellmooreGame", "windowsize", "%@", "1000", "600")
        self.xdotool("search", "--name", "FellmooreGame", "windowmove", "%@", "100", "50")
        self.reach("the window is at 100, 50, 1000 x 600")
        self.stop_client()
        self.start_client()
        self.assertEqual(self.window_place(), (100, 50, 1000, 600))

        self.xdotool("search", "--name", "FellmooreGame", "windowmove", "%@", "3000", "2000")
        self.reach("the window is at 3000, 2000")
        self.stop_client()
        self.start_client()
        self.assertEqual(self.window_place(), (192, 108, 1536, 864))
        self.stop_client()

    def test_the_window_comes_back_to_the_pixel_inside_a_frame(self) -> None:
        """Closed, killed, or opened again through an invitation: each time it stands where it was left."""
        self.start_display(1920, 1080)
        self.start_window_manager()
        self.start_client()
        self.window_place()
        self.xdotool("search", "--name", "FellmooreGame", "windowmove", "%@", "193", "128")
        self.reach("kept the window's place")
        left = self.window_place()

        self.stop_client()
        self.start_client()
        self.assertEqual(self.window_place(), left)
        self.kill_the_game()
        self.start_client("https://fellmoore.example/join?roomNum=123456")
        self.assertEqual(self.window_place(), left)
        self.stop_client()
        self.start_client()
        self.assertEqual(self.window_place(), left)
        self.stop_client()

    def test_the_keypad_takes_the_number_keys_of_both_blocks_and_the_backspace(self) -> None:
        self.start_display()
        self.start_servers()
        self.start_client()
        self.reach("scene = 2", SIGN_IN)
        deadline = time.monotonic() + PATIENCE
        while "m_dwRoomNumber" not in self.log and time.monotonic() < deadline:
            self.click(*OPEN_KEYPAD)  # Until the lobby takes clicks; on the open keypad this is a key.
            self.xdotool("key", "1")
            time.sleep(CLICK_AGAIN_AFTER)
        self.xdotool("key", *["BackSpace"] * 6, "1", "KP_2", "BackSpace", "3", "KP_0")
        self.reach("m_dwRoomNumber = 130")
        self.stop_client()

    def test_a_display_that_cannot_be_reached_is_named_and_the_game_ends(self) -> None:
        number = next(n for n in range(900, 1000) if not Path(f"/tmp/.X11-unix/X{n}").exists())
        self.environment.pop("SDL_VIDEODRIVER")
        self.environment["DISPLAY"] = f":{number}"
        client = self.launch()
        output, _ = client.communicate(timeout=PATIENCE)
        self.assertEqual(client.returncode, 1, output)
        self.assertIn(f"cannot open a window on the display :{number}", output)

    def test_without_a_window_system_the_launch_opens_its_own_window(self) -> None:
        self.start_client()
        self.reach("opened a window of 800 x 450")
        self.stop_client()


if __name__ == "__main__":
    unittest.main()
