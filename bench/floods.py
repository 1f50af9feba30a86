#!/usr/bin/env python3
"""What a hostile server does to the client in a real window under Xvfb: users who enter without end, and replies
of 60,000 rows for the records, a room's hands and the rank list.

    bench/floods.py [--bin build/release/bin] [--display 111] [--size 800x450] [--cases records hands ...]

It runs `fellmoore-hostile` and, for each case, a client of its own, which it signs in and takes to the list or the
table. Beside the lobby at rest before it, as the yardstick, it prints the longest stretch in which the client's
main thread was busy without a pause (from /proc/PID/task/PID/schedstat, every 5 ms; a frame that sleeps ends a
stretch), the main thread's processor time, the client's peak memory (VmHWM), and how long the client took to end
after a SIGTERM sent while the list was being filled or the flood went on.
"""

import argparse
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from window import CLICK_AGAIN_AFTER, CREATE, GAME_WITHOUT_MISSING_SUIT, OPEN_CREATE_DIALOG, PATIENCE, SIGN_IN, Screen

SETTLING = 3
SAMPLE = 0.005
BUSY = 0.9  # the share of an interval in which the main thread ran, for it to count as busy throughout

# As the layouts place them: in design units from the bottom left.
RECORDS = (420, 62)
RANK_LIST = (200, 62)
FIRST_ROOM = (640, 440)

ADDRESS = socket.inet_ntoa((0x7F030000 + os.getpid() % 0xFFFF).to_bytes(4, "big"))


def main_thread_ns(pid: int) -> int:
    return int(Path(f"/proc/{pid}/task/{pid}/schedstat").read_text().split()[0])


def peak_memory(pid: int) -> float:
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024
    return 0


class Meter:
    """Samples the main thread until stopped: its longest busy stretch and its processor time."""

    def __init__(self, pid: int) -> None:
        self.pid = pid
        self.longest = 0.0
        self.busy = 0.0
        self.running = True
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self) -> None:
        stretch = 0.0
        last_wall, last_cpu = time.monotonic(), main_thread_ns(self.pid)
        while self.running:
            time.sleep(SAMPLE)
            try:
                wall, cpu = time.monotonic(), main_thread_ns(self.pid)
            except OSError:
                return
            interval, ran = wall - last_wall, (cpu - last_cpu) / 1e9
            self.busy += ran
            stretch = stretch + interval if ran >= BUSY * interval else 0.0
            self.longest = max(self.longest, stretch)
            last_wall, last_cpu = wall, cpu

    def stop(self) -> "Meter":
        self.running = False
        self.thread.join()
        return self


class Session(Screen):
    def __init__(self, bin_folder: Path, display: int, width: int, height: int) -> None:
        self.bin = bin_folder
        self.width, self.height = width, height
        self.programs: list[subprocess.Popen] = []
        self.folder = tempfile.TemporaryDirectory()
        self.environment = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11", DISPLAY=f":{display}")
        self.start("Xvfb", f":{display}", "-screen", "0", f"{width}x{height}x24", "-noreset")
        time.sleep(1)
        self.hostile = self.start(self.bin / "fellmoore-hostile", ADDRESS, self.folder.name)
        if "listening" not in self.hostile.stdout.readline():
            sys.exit("the hostile servers did not start")
        self.hostile_log = ""
        threading.Thread(target=self.read_hostile, daemon=True).start()

    def start(self, *command: str | Path) -> subprocess.Popen:
        program = subprocess.Popen(command, env=self.environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   text=True)
        self.programs.append(program)
        return program

    def close(self) -> None:
        for program in reversed(self.programs):
            if program.poll() is None:
                program.terminate()
                try:
                    program.wait(10)
                except subprocess.TimeoutExpired:
                    program.kill()
        self.folder.cleanup()

    def read_hostile(self) -> None:
        for line in self.hostile.stdout:
            self.hostile_log += line

    def read_log(self) -> None:
        for line in self.client.stdout:
            with self.log_grew:
                self.log += line
                self.log_grew.notify()

    def reach(self, text: str, *clicks: tuple[int, int], log: str = "client") -> None:
        """Clicks until the log has `text`: nothing takes a click during a fade or under the loading indicator."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline and self.client.poll() is None:
            for place in clicks:
                self.click(*place)
            with self.log_grew:
                logged = lambda: text in (self.log if log == "client" else self.hostile_log)
                if self.log_grew.wait_for(logged, CLICK_AGAIN_AFTER):
                    return
        sys.exit(f"the {log} never logged {text!r}")

    def case(self, steps: list[tuple[str, tuple[int, int] | None, str]], after: float) -> dict[str, float]:
        """Signs a new client in, measures the lobby at rest, then takes the steps (a log line to reach, by
        clicking where, in whose log) and measures until `after` seconds past the last; then the SIGTERM."""
        player = f"client{len(self.programs)}"
        self.client = self.start(self.bin / "fellmoore", "--server", ADDRESS, "--data-dir",
                                 Path(self.folder.name) / player, "--player", player, "--verbose")
        self.log = ""
        self.log_grew = threading.Condition()
        threading.Thread(target=self.read_log, daemon=True).start()
        self.reach("scene = 1")
        self.fit_window("FellmooreGame")
        self.reach("scene = 2", SIGN_IN)
        time.sleep(SETTLING)
        pid = self.client.pid
        rest = Meter(pid)
        time.sleep(SETTLING)
        rest.stop()
        figures = {"rest longest": rest.longest, "rest busy": rest.busy / SETTLING, "rest VmHWM": peak_memory(pid)}
        meter = Meter(pid)
        for text, place, log in steps:
            self.reach(text, *([place] if place else []), log=log)
        time.sleep(after)
        figures["VmHWM"] = peak_memory(pid)
        started = time.monotonic()
        self.client.send_signal(signal.SIGTERM)
        try:
            self.client.wait(30)
        except subprocess.TimeoutExpired:
            self.client.kill()
        figures["SIGTERM"] = time.monotonic() - started
        meter.stop()
        figures.update({"longest": meter.longest, "busy": meter.busy})
        return figures


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", type=Path, default=Path(__file__).parents[1] / "build/release/bin")
    parser.add_argument("--display", type=int, default=111)
    parser.add_argument("--size", default="800x450")
    parser.add_argument("--cases", nargs="+", default=["records", "hands", "rank list", "users"])
    options = parser.parse_args()
    width, height = map(int, options.size.split("x"))

    cases = {
        "records": ([("rows of QueryUserChengJi", RECORDS, "hostile"), ("GameRecordCallBcak", None, "client")], 3),
        "hands": ([("GameRecordCallBcak", RECORDS, "client"), ("rows of QueryUserRecords", FIRST_ROOM, "hostile"),
                   ("RecordCallBcak", None, "client")], 3),
        "rank list": ([("rows of QueryRankList", RANK_LIST, "hostile")], 3),
        "users": ([("CreateRoomLayer::init", OPEN_CREATE_DIALOG, "client"),
                   ("game = 1", GAME_WITHOUT_MISSING_SUIT, "client"), ("scene = 5", CREATE, "client"),
                   ("the flood begins", None, "hostile")], 10),
    }
    print(f"{'':10} {'longest':>8} {'busy':>7} {'VmHWM':>7} {'SIGTERM':>8}   at rest: {'longest':>8} {'busy':>6} "
          f"{'VmHWM':>7}")
    session = Session(options.bin, options.display, width, height)
    try:
        for name in options.cases:
            steps, after = cases[name]
            f = session.case(steps, after)
            print(f"{name:10} {f['longest'] * 1000:6.0f} ms {f['busy']:5.2f} s {f['VmHWM']:4.0f} MB {f['SIGTERM']:6.2f} s"
                  f"   {f['rest longest'] * 1000:15.0f} ms {f['rest busy'] * 100:4.1f}% {f['rest VmHWM']:4.0f} MB",
                  flush=True)
    finally:
        session.close()


if __name__ == "__main__":
    main()
