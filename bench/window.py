#!/usr/bin/env python3
"""What the client's screens cost in a real window under Xvfb, against a bare SDL window of the same size.

    bench/window.py [--bin build/release/bin] [--seconds 25] [--sizes 800x450 1920x1080]

For each size it runs the bare window, the bare window that also draws the least picture, and the client side by
side, each on a display of its own, and takes the client to the lobby with the notice open, to the lobby at rest
and to a table whose clock runs, which it measures only while the first turn's clock runs (12 s of its 15, once
the deal has settled). For each screen it prints what they took over the same seconds: the CPU (all
threads, from /proc/PID/stat) of the bare window and the client, with their ratio, and the client's memory
(VmRSS at the end, VmHWM so far) with how much more it is than that of each bare window.
"""

import argparse
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

DESIGN_WIDTH, DESIGN_HEIGHT = 1280, 720
PATIENCE = 60
CLICK_AGAIN_AFTER = 1
SETTLING = 4
# The first turn's clock starts with the deal; the table is measured from when the deal has settled to a second
# before the clock stops, after which nothing at the table moves.
TURN_CLOCK = 15
DEAL_SETTLING = 2

# As the layouts place them: in design units from the bottom left.
SIGN_IN = (670, 185)
NOTICE = (640, 62)
OPEN_CREATE_DIALOG = (937, 410)
GAME_WITHOUT_MISSING_SUIT = (168, 472)
CREATE = (1070, 82)
READY = (975, 150)

ADDRESS = socket.inet_ntoa((0x7F020000 + os.getpid() % 0xFFFF).to_bytes(4, "big"))


def cpu_seconds(pid: int) -> float:
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def memory(pid: int) -> dict[str, float]:
    """VmRSS and VmHWM, in MB."""
    values = {}
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        key, _, value = line.partition(":")
        if key in ("VmRSS", "VmHWM"):
            values[key] = int(value.split()[0]) / 1024
    return values


def measure(pids: list[int], seconds: float) -> list[dict[str, float]]:
    """The share of a core that each process took over the same `seconds`, and its memory at the end."""
    start_cpu, start = [cpu_seconds(pid) for pid in pids], time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    return [
        {"cpu": 100 * (cpu_seconds(pid) - before) / elapsed, **memory(pid)} for pid, before in zip(pids, start_cpu)
    ]


class Screen:
    """A display of `width` x `height` whose environment the programs run in, and the clicks on it."""

    width: int
    height: int
    environment: dict[str, str]

    def xdotool(self, *arguments: str) -> None:
        subprocess.run(["xdotool", *arguments], env=self.environment, check=True, capture_output=True)

    def fit_window(self, name: str) -> None:
        """The client opens at a size of its own choosing; it is given the whole screen."""
        self.xdotool("search", "--sync", "--name", name, "windowmove", "0", "0", "windowsize", "--sync",
                     str(self.width), str(self.height))

    def click(self, x: int, y: int) -> None:
        pixel = (round(x * self.width / DESIGN_WIDTH), round(self.height - y * self.height / DESIGN_HEIGHT))
        self.xdotool("mousemove", *map(str, pixel), "click", "1")


class Session(Screen):
    def __init__(self, bin_folder: Path, width: int, height: int) -> None:
        self.bin = bin_folder
        self.width, self.height = width, height
        self.programs: list[subprocess.Popen] = []
        self.folder = tempfile.TemporaryDirectory()
        self.environment = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
        self.environment["DISPLAY"] = self.start_display()
        self.bare_environment = dict(self.environment, DISPLAY=self.start_display())
        self.picture_environment = dict(self.environment, DISPLAY=self.start_display())

    def start_display(self) -> str:
        display = self.start("Xvfb", "-displayfd", "1", "-screen", "0", f"{self.width}x{self.height}x24", "-noreset")
        return ":" + next(line.strip() for line in display.stdout if line.strip().isdigit())

    def start(self, *command: str | Path, environment: dict[str, str] | None = None) -> subprocess.Popen:
        program = subprocess.Popen(
            command,
            env=environment or self.environment,
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            text=True,
        )
        self.programs.append(program)
        return program

    def close(self) -> None:
        for program in reversed(self.programs):
            program.terminate()
            try:
                program.wait(10)
            except subprocess.TimeoutExpired:
                program.kill()
        self.folder.cleanup()

    def screens(self, seconds: float) -> dict[str, list[dict[str, float]]]:
        """For each screen, the figures of the bare window, of the bare window with a picture and of the client."""
        size = (str(self.width), str(self.height))
        bare = self.start(self.bin / "fellmoore-bare-window", *size, environment=self.bare_environment)
        picture = self.start(self.bin / "fellmoore-bare-window", *size, "picture",
                             environment=self.picture_environment)
        folder = Path(self.folder.name)
        servers = self.start(self.bin / "fellmoore-servers", "--listen", ADDRESS, "--data-dir", folder / "servers",
                             "--seed", "1", "--fill-after", "0")
        if "listening" not in servers.stdout.readline():
            sys.exit("the servers did not start")
        self.client_process = self.start(self.bin / "fellmoore", "--server", ADDRESS, "--data-dir",
                                         folder / "client", "--verbose")
        self.log = ""
        self.log_grew = threading.Condition()
        threading.Thread(target=self.read_log, daemon=True).start()

        self.reach("scene = 1")
        self.fit_window("FellmooreGame")
        self.reach("scene = 2", SIGN_IN)
        pids = [bare.pid, picture.pid, self.client_process.pid]
        figures = {}
        time.sleep(SETTLING)
        self.click(*NOTICE)
        time.sleep(SETTLING)
        figures["notice"] = measure(pids, seconds)
        self.xdotool("key", "Escape")
        time.sleep(SETTLING)
        figures["lobby"] = measure(pids, seconds)
        self.reach("CreateRoomLayer::init", OPEN_CREATE_DIALOG)
        self.reach("game = 1", GAME_WITHOUT_MISSING_SUIT)
        self.reach("scene = 5", CREATE)
        self.reach("GameScene::OnSubGameStart", READY)
        time.sleep(DEAL_SETTLING)
        figures["table"] = measure(pids, TURN_CLOCK - DEAL_SETTLING - 1)
        return figures

    def read_log(self) -> None:
        for line in self.client_process.stdout:
            with self.log_grew:
                self.log += line
                self.log_grew.notify()

    def reach(self, text: str, *clicks: tuple[int, int]) -> None:
        """Clicks until the log has `text`: nothing takes a click during a fade or under the loading indicator."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline and self.client_process.poll() is None:
            for place in clicks:
                self.click(*place)
            with self.log_grew:
                if self.log_grew.wait_for(lambda: text in self.log, CLICK_AGAIN_AFTER):
                    return
        sys.exit(f"the client never logged {text!r}")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", type=Path, default=Path(__file__).parents[1] / "build/release/bin")
    parser.add_argument("--seconds", type=float, default=25)
    parser.add_argument("--sizes", nargs="+", default=["800x450", "1920x1080"])
    options = parser.parse_args()

    print(f"{'':18} {'bare CPU':>8} {'CPU':>7} {'ratio':>6}  {'VmRSS':>6} {'above':>6} {'picture':>7}"
          f"  {'VmHWM':>6} {'above':>6} {'picture':>7}")
    for size in options.sizes:
        width, height = map(int, size.split("x"))
        session = Session(options.bin, width, height)
        try:
            screens = session.screens(options.seconds)
        finally:
            session.close()
        for name, (bare, picture, client) in screens.items():
            memory = "  ".join(
                f"{client[key]:3.0f} MB {client[key] - bare[key]:3.0f} MB {client[key] - picture[key]:4.0f} MB"
                for key in ("VmRSS", "VmHWM"))
            print(f"{size + ' ' + name:18} {bare['cpu']:7.1f}% {client['cpu']:6.1f}% {client['cpu'] / bare['cpu']:6.2f}"
                  f"  {memory}", flush=True)


if __name__ == "__main__":
    main()
