#!/usr/bin/env python3
"""Runs fellmoore-bench several times and prints each figure as the median of its ratios to its yardstick, each
ratio taken within one run, where both took turns on the same machine under the same load."""

import argparse
import json
import os
import statistics
import subprocess
from pathlib import Path

UNITS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}

# What is measured, against what, in the same run.
RATIOS = {
    "a frame of a late mahjong table in which a tile moves": ("Frame/Table", "Frame/Bare"),
    "a frame in which nothing changed": ("Frame/Still", "Frame/Bare"),
    "encoding and decoding a 1 KB frame": ("Codec/RoundTrip", "Codec/Bare"),
    "posting and delivering a message": ("Queue/PostDrain", "Queue/Bare"),
    "checking a mahjong hand for a win": ("Mahjong/WinCheck", "Mahjong/Bare"),
    "listing the leads of a 20-card landlord hand": ("Landlord/Leads", "Landlord/Bare"),
}
GROUPS = sorted({name.split("/")[0] for pair in RATIOS.values() for name in pair})
COUNTS = {
    "Frame/Still": ["allocations"],
    "Queue/PostDrain": ["allocations"],
    "Landlord/Leads": ["listed", "distinct", "legal"],
}


def run(bench: Path) -> dict[str, dict]:
    """The medians of one run, whose repetitions of each benchmark take turns with those of the others."""
    options = [
        f"--benchmark_filter=^({'|'.join(GROUPS)})/",
        "--benchmark_repetitions=5",
        "--benchmark_enable_random_interleaving=true",
    ]
    # The software renderer draws in the benchmark's own thread, so that a frame takes the time of its own work
    # and not that of waiting for the renderer's threads, which the machine's load decides.
    finished = subprocess.run(
        [bench, *options, "--benchmark_format=json"],
        env=dict(os.environ, LP_NUM_THREADS="0"),
        check=False,
        capture_output=True,
        text=True,
    )
    if finished.returncode != 0:
        raise SystemExit(f"{bench} failed:\n{finished.stderr}")
    results = {}
    for result in json.loads(finished.stdout)["benchmarks"]:
        if result.get("error_occurred"):
            raise SystemExit(f"{result['name']}: {result['error_message']}")
        if result.get("aggregate_name") == "median":
            result["ns"] = result["real_time"] * UNITS[result["time_unit"]]
            # A fixed number of iterations shows in the name, which the figures do without.
            results[result["run_name"].split("/iterations:")[0]] = result
    return results


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("bench", type=Path, help="the fellmoore-bench to run")
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()

    runs = [run(arguments.bench) for _ in range(arguments.runs)]
    median = statistics.median
    for what, (measured, yardstick) in RATIOS.items():
        ratios = [each[measured]["ns"] / each[yardstick]["ns"] for each in runs]
        ratio = median(ratios)
        times = median(each[measured]["ns"] for each in runs), median(each[yardstick]["ns"] for each in runs)
        counts = {name: median(each[measured][name] for each in runs) for name in COUNTS.get(measured, [])}
        spread = f"{min(ratios):.3g} to {max(ratios):.3g}"
        print(f"{what}: {ratio:.3g} x {yardstick}, {spread} ({times[0]:.0f} against {times[1]:.0f} ns) {counts}")

    # A turn has no cheaper twin; it is counted in lead listings of the same run.
    def in_listings(what: str, name: str, counter: str) -> None:
        times = [each[name][counter] for each in runs]
        listings = [ms * UNITS["ms"] / each["Landlord/Leads"]["ns"] for ms, each in zip(times, runs)]
        spread = f"{min(listings):.3g} to {max(listings):.3g}"
        print(f"{what}: {median(listings):.3g} lead listings, {spread} ({median(times):.3g} ms)")

    in_listings("a turn of the automatic landlord player, 99th percentile", "Landlord/Decision", "p99_ms")
    sizes = sorted(int(name.split("/")[2]) for name in runs[0] if name.startswith("Landlord/Lead/"))
    for cards in sizes:
        for counter, percentile in (("p50_ms", "median"), ("p99_ms", "99th percentile")):
            in_listings(f"the landlord's lead from {cards} cards, {percentile}", f"Landlord/Lead/{cards}", counter)


if __name__ == "__main__":
    main()
