#!/usr/bin/env python3
"""Runs each Screen/* row of fellmoore-bench in a process of its own, so that the memory of one screen holds
nothing of another's, and prints for each screen its frames' processor time as a ratio to the bare window's of
the same size, what it drew, and its memory beside that of both bare windows.

    bench/screens.py build/release/bin/fellmoore-bench [--runs 5]

Each run takes every row once, in turn; a figure is the median of the runs, with the lowest and highest beside it
when they differ.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
from pathlib import Path

FRAMES_A_SECOND = 60
YARDSTICKS = ("Bare", "BarePicture")


def rows(bench: Path) -> list[str]:
    listed = subprocess.run([bench, "--benchmark_list_tests", "--benchmark_filter=^Screen/"], check=True,
                            capture_output=True, text=True)
    return listed.stdout.split()


def run_alone(bench: Path, row: str) -> dict:
    # As in bench/ratios.py, the software renderer draws in the benchmark's own thread.
    finished = subprocess.run([bench, f"--benchmark_filter=^{re.escape(row)}$", "--benchmark_format=json"],
                              env=dict(os.environ, LP_NUM_THREADS="0"), check=False, capture_output=True,
                              text=True)
    if finished.returncode != 0:
        raise SystemExit(f"{row} failed:\n{finished.stderr}")
    (result,) = json.loads(finished.stdout)["benchmarks"]
    if result.get("error_occurred"):
        raise SystemExit(f"{row}: {result['error_message']}")
    return result


def spread(values: list[float], form: str) -> str:
    low, middle, high = min(values), statistics.median(values), max(values)
    text = format(middle, form)
    return text if format(low, form) == format(high, form) else f"{text} ({low:{form}} to {high:{form}})"


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench", type=Path, help="the fellmoore-bench to run")
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()

    names = rows(arguments.bench)
    runs = []
    for _ in range(arguments.runs):
        # Screen/<screen>/<width>/<height>/...
        runs.append({tuple(name.split("/")[1:4]): run_alone(arguments.bench, name) for name in names})

    for screen, width, height in runs[0]:
        size = (width, height)
        per_run = [each[(screen, *size)] for each in runs]
        bare = [each[("Bare", *size)] for each in runs]
        picture = [each[("BarePicture", *size)] for each in runs]
        line = [f"{screen} {width} x {height}: {spread([mine['MB'] for mine in per_run], '.0f')} MB, peak "
                f"{spread([mine['peakMB'] for mine in per_run], '.0f')} MB"]
        if screen not in YARDSTICKS:
            line.append("above the bare window " + spread([m["MB"] - b["MB"] for m, b in zip(per_run, bare)], ".0f") +
                        " MB, above the one with a picture " +
                        spread([m["MB"] - p["MB"] for m, p in zip(per_run, picture)], ".0f") + " MB")
            line.append("frames " + spread([m["cpu_time"] / b["cpu_time"] for m, b in zip(per_run, bare)], ".2g") +
                        " x the bare window's")
            line.append(f"{spread([FRAMES_A_SECOND * m['drawn'] for m in per_run], '.3g')} drawn a second, "
                        f"{spread([100 * m['redrawn'] for m in per_run], '.2g')}% of the window drawn again, "
                        f"{spread([m['rasterised'] for m in per_run], '.2g')} textures rasterised a frame, "
                        f"textures {spread([m['texturesMB'] for m in per_run], '.2g')} MB")
        print("; ".join(line), flush=True)


if __name__ == "__main__":
    main()
