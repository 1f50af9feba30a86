#!/usr/bin/env python3
"""What the client's screens cost in a real window under Xvfb, against a bare SDL window of the same size.

    bench/window.py [--bin build/release/bin] [--seconds 25] [--sizes 800x450 1920x1080]

For each size it runs the bare window, then the client in the lobby with the notice open, in the lobby at rest
and at a table whose clock runs, and prints for each the process's CPU (all its threads, from /proc/PID/stat)
and its memory (VmRSS at the end, VmHWM so far), with their ratios and differences to the bare window's.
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


def measure(pid: int, seconds: float) -> dict[str, float]:
    """The share of a core that the process took over `seconds`, and its memory at the end."""
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    cpu = (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)
    return {"cpu": 100 * cpu, **memory(pid)}


class Session:
    def __init__(self, bin_folder: Path, width: int, height: int) -> None:
        self.bin = bin_folder
        self.width, self.height = width, height
        self.programs: list[subprocess.Popen] = []
        self.folder = tempfile.TemporaryDirectory()
        self.environment = dict(os.environ, SDL_AUDIODRIVER="dummy")
        display = self.start("Xvfb", "-displayfd", "1", "-screen", "0", f"{width}x{height}x24", "-noreset")
        number = next(line.strip() for line in display.stdout if line.strip().isdigit())
        self.environment.update(DISPLAY=f":{number}", SDL_VIDEODRIVER="x11")

    def start(self, *command: str | Path) -> subprocess.Popen:
        program = subprocess.Popen(
            command, env=self.environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True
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

    def xdotool(self, *arguments: str) -> None:
        subprocess.run(["xdotool", *arguments], env=self.environment, check=True, capture_output=True)

    def fit_window(self, name: str) -> None:
        """The client opens at a size of its own choosing; it is given the whole screen."""
        self.xdotool("search", "--sync", "--name", name, "windowmove", "0", "0", "windowsize", "--sync",
                     str(self.width), str(self.height))

    def click(self, x: int, y: int) -> None:
        pixel = (round(x * self.width / DESIGN_WIDTH), round(self.height - y * self.height / DESIGN_HEIGHT))
        self.xdotool("mousemove", *map(str, pixel), "click", "1")

    def bare(self, seconds: float) -> dict[str, float]:
        window = self.start(self.bin / "fellmoore-bare-window", str(self.width), str(self.height))
        time.sleep(SETTLING)
        figures = measure(window.pid, seconds)
        window.terminate()
        window.wait(10)
        return figures

    def client(self, seconds: float) -> dict[str, dict[str, float]]:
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
        figures = {}
        time.sleep(SETTLING)
        self.click(*NOTICE)
        time.sleep(SETTLING)
        figures["notice"] = measure(self.client_process.pid, seconds)
        self.xdotool("key", "Escape")
        time.sleep(SETTLING)
        figures["lobby"] = measure(self.client_process.pid, seconds)
        self.reach("CreateRoomLayer::init", OPEN_CREATE_DIALOG)
        self.reach("game = 1", GAME_WITHOUT_MISSING_SUIT)
        self.reach("scene = 5", CREATE)
        self.reach("GameScene::OnSubGameStart", READY)
        time.sleep(SETTLING)
        figures["table"] = measure(self.client_process.pid, seconds)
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

    print(f"{'':22} {'CPU':>7} {'ratio':>6} {'VmRSS':>9} {'above':>7} {'VmHWM':>9} {'above':>7}")
    for size in options.sizes:
        width, height = map(int, size.split("x"))
        session = Session(options.bin, width, height)
        try:
            bare = session.bare(options.seconds)
            screens = session.client(options.seconds)
        finally:
            session.close()
        for name, figures in {"bare window": bare, **screens}.items():
            print(f"{size + ' ' + name:22} {figures['cpu']:6.1f}% {figures['cpu'] / bare['cpu']:6.2f}"
                  f" {figures['VmRSS']:6.0f} MB {figures['VmRSS'] - bare['VmRSS']:4.0f} MB"
                  f" {figures['VmHWM']:6.0f} MB {figures['VmHWM'] - bare['VmHWM']:4.0f} MB", flush=True)


if __name__ == "__main__":
    main()
