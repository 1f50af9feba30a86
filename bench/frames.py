#!/usr/bin/env python3
"""The longest frames of the client's main thread on the way to a table, in a real window under Xvfb.

    bench/frames.py [--bin build/release/bin] [--sizes 800x450 1536x864] [--games landlord mahjong] [--runs 1]

For each size and game it starts a bare SDL window and a fresh client side by side, each on a display of its own
that fits a window of that size as the client fits its own, and takes the client from the logon screen to a
dealt table of landlord poker or of DDH mahjong. The client logs each frame that took more than 2 ms of its
main thread's processor, from the end of one sleep to the start of the next. It prints the longest of them
while loading, from the logon screen to the lobby, and from there to the table once its deal has settled, and
the first present of each window after its start.
"""

import argparse
import re
import sys
import threading
import time
from pathlib import Path

from window import ADDRESS, Session

# What the client's log reports: see Engine::run.
FRAME = re.compile(r"frame: ([0-9.]+) ms of processor")
FIRST_PRESENT = re.compile(r"first present at ([0-9.]+) s")
NOTABLE = 2.0
DEAL_SETTLING = 3

SIGN_IN = (670, 185)
OPEN_CREATE_DIALOG = (937, 410)
CREATE = (1070, 82)
GAMES = {
    # The game's box in the create-room dialog, its ready button, and what the client logs at its deal.
    "landlord": ((168, 178), "game = 4", (640, 195), "CDDZGame::OnSubGameStart"),
    "mahjong": ((168, 472), "game = 1", (975, 150), "GameScene::OnSubGameStart"),
}


def screen_for(width: int, height: int) -> tuple[int, int]:
    """A screen on which the client fits a window of this size by itself: four fifths of it, at least 800 x 450."""
    return (width, height) if (width, height) == (800, 450) else (width * 5 // 4, height * 5 // 4)


class Run(Session):
    def __init__(self, bin_folder: Path, width: int, height: int) -> None:
        self.window_width, self.window_height = width, height
        screen_width, screen_height = screen_for(width, height)
        super().__init__(bin_folder, screen_width, screen_height)

    def click(self, x: int, y: int) -> None:
        left = (self.width - self.window_width) // 2
        top = (self.height - self.window_height) // 2
        pixel = (left + round(x * self.window_width / 1280),
                 top + round(self.window_height - y * self.window_height / 720))
        self.xdotool("mousemove", *map(str, pixel), "click", "1")

    def first_present(self, program, started: float) -> float:
        for line in program.stdout:
            if match := FIRST_PRESENT.search(line):
                return float(match[1]) - started
        sys.exit("the bare window never presented")

    def to_table(self, game: str) -> dict[str, float]:
        box, chosen, ready, dealt = GAMES[game]
        size = (str(self.window_width), str(self.window_height))
        started = time.monotonic()
        bare = self.start(self.bin / "fellmoore-bare-window", *size, environment=self.bare_environment)
        figures = {"bare first present": 1000 * self.first_present(bare, started)}
        folder = Path(self.folder.name)
        servers = self.start(self.bin / "fellmoore-servers", "--listen", ADDRESS, "--data-dir", folder / "servers",
                             "--seed", "1", "--fill-after", "0")
        if "listening" not in servers.stdout.readline():
            sys.exit("the servers did not start")
        self.log = ""
        self.log_grew = threading.Condition()
        started = time.monotonic()
        self.client_process = self.start(self.bin / "fellmoore", "--server", ADDRESS, "--data-dir",
                                         folder / "client", "--verbose")
        threading.Thread(target=self.read_log, daemon=True).start()

        self.reach("scene = 1")
        logon = len(self.log)
        self.reach("scene = 2", SIGN_IN)
        lobby = len(self.log)
        self.reach("CreateRoomLayer::init", OPEN_CREATE_DIALOG)
        self.reach(chosen, box)
        self.reach("scene = 5", CREATE)
        self.reach(dealt, ready)
        time.sleep(DEAL_SETTLING)
        log = self.log

        def longest(text: str) -> float:
            return max((float(frame) for frame in FRAME.findall(text)), default=0)

        present = FIRST_PRESENT.search(log)
        figures["first present"] = 1000 * (float(present[1]) - started)
        figures["loading"] = longest(log[:logon])
        figures["logon to lobby"] = longest(log[logon:lobby])
        figures["lobby to table"] = longest(log[lobby:])
        figures["frames over 16.7 ms"] = sum(float(frame) > 16.7 for frame in FRAME.findall(log[logon:]))
        return figures


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", type=Path, default=Path(__file__).parents[1] / "build/release/bin")
    parser.add_argument("--sizes", nargs="+", default=["800x450", "1536x864"])
    parser.add_argument("--games", nargs="+", default=list(GAMES), choices=list(GAMES))
    parser.add_argument("--runs", type=int, default=1)
    options = parser.parse_args()

    print(f"{'':18} {'first present':>13} {'bare':>6} {'ratio':>5}  longest frame, ms: {'loading':>7} "
          f"{'logon':>6} {'table':>6}  over 16.7 ms")
    for size in options.sizes:
        width, height = map(int, size.split("x"))
        for game in options.games:
            for _ in range(options.runs):
                run = Run(options.bin, width, height)
                try:
                    figures = run.to_table(game)
                finally:
                    run.close()
                print(f"{size + ' ' + game:18} {figures['first present']:10.0f} ms {figures['bare first present']:3.0f} ms"
                      f" {figures['first present'] / figures['bare first present']:5.2f}  {'':19}"
                      f"{figures['loading']:7.1f} {figures['logon to lobby']:6.1f} {figures['lobby to table']:6.1f}"
                      f"  {figures['frames over 16.7 ms']:3.0f}", flush=True)
    print(f"(frames under {NOTABLE} ms are not logged, and count as 0)")


if __name__ == "__main__":
    main()
