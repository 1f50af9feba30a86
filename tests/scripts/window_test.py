"""A new player's way from the launch to the first discard, in a real window with real clicks."""

import subprocess
import threading
import time
import unittest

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
OWN_TILE = (640, 60)


class WindowTest(ProgramTest):
    def start_display(self) -> None:
        """The screen is as large as the window, so a place on one is the same place on the other."""
        display = self.start("Xvfb", "-displayfd", "1", "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-noreset")
        self.addCleanup(display.wait)
        self.addCleanup(display.terminate)  # Killed, it would leave its socket behind.
        number = next(line.strip() for line in display.stdout if line.strip().isdigit())
        self.environment.update(DISPLAY=f":{number}", SDL_VIDEODRIVER="x11")

    def start_client(self) -> None:
        self.client = self.launch("--verbose")
        self.log = ""
        self.log_grew = threading.Condition()
        self.reader = threading.Thread(target=self.read_log, daemon=True)
        self.reader.start()

    def read_log(self) -> None:
        for line in self.client.stdout:
            with self.log_grew:
                self.log += line
                self.log_grew.notify()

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

        self.client.terminate()
        self.reader.join(PATIENCE)
        self.assertEqual(self.client.wait(PATIENCE), 0, self.log)
        self.assertNotRegex(self.log, r" function:\S+ line:\d+")


if __name__ == "__main__":
    unittest.main()
