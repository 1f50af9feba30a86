"""Loudness as a listener hears it: K-weighted, gated, in LUFS.

A sound is measured as it is played: a mono file sounds at full level in both speakers (3 dB above what a meter
reads from the file alone), and a file shorter than one block is one block with silence after it. Blocks are
400 ms, a quarter apart; blocks below -70 LUFS, and then those more than 10 LU below the loudness of the rest, are
left out. A longer file's last part shorter than 100 ms is not measured.

Run as a program it levels a WAV file: `loudness.py IN OUT TARGET CEILING` brings IN to TARGET LUFS unless its
peak would then pass CEILING dBFS, in which case the peak stands at CEILING. With `--raise` a file that is already
louder than TARGET keeps its level. It needs sox.
"""

import argparse
import math
import subprocess
from array import array
from operator import mul
from pathlib import Path

RATE = 48000
SEGMENT = RATE // 10
SEGMENTS_PER_BLOCK = 4
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0
SILENCE = -math.inf


def _shelf_and_highpass(rate: int) -> list[list[float]]:
    """The two filters of K-weighting as biquads (b0, b1, b2, a0, a1, a2): a high shelf for the head, then a
    high pass that leaves out what the ear barely hears."""
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    high = 10 ** (3.999843853973347 / 20)
    band = high**0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = [(high + band * k / q + k * k) / a0, 2 * (k * k - high) / a0, (high - band * k / q + k * k) / a0]
    shelf += [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    highpass = [1.0, -2.0, 1.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return [shelf, highpass]


def _weighted(path: Path) -> array:
    """The K-weighted samples of both channels, interleaved, as 32-bit floats."""
    filters = [argument for biquad in _shelf_and_highpass(RATE) for argument in ["biquad", *biquad]]
    command = ["sox", "-V1", str(path), "-t", "raw", "-e", "floating-point", "-b", "32", "-"]
    command += ["channels", "2", "rate", RATE, *filters]
    samples = array("f")
    samples.frombytes(subprocess.run([str(a) for a in command], capture_output=True, check=True).stdout)
    return samples


def _lufs(power: float) -> float:
    return -0.691 + 10 * math.log10(power) if power > 0 else SILENCE


def gated(segments: list[float]) -> float:
    """The loudness of a sound given the summed squares of its 100 ms segments (both channels)."""
    segments = segments + [0.0] * max(0, SEGMENTS_PER_BLOCK - len(segments))
    frames = SEGMENT * SEGMENTS_PER_BLOCK
    blocks = [sum(segments[i : i + SEGMENTS_PER_BLOCK]) / frames for i in range(len(segments) - SEGMENTS_PER_BLOCK + 1)]
    audible = [power for power in blocks if _lufs(power) > ABSOLUTE_GATE]
    if not audible:
        return SILENCE
    threshold = _lufs(sum(audible) / len(audible)) + RELATIVE_GATE
    kept = [power for power in audible if _lufs(power) > threshold]
    return _lufs(sum(kept) / len(kept))


def loudness(path: Path) -> float:
    """The integrated loudness of a sound file that sox reads, in LUFS."""
    samples = _weighted(path)
    step = 2 * SEGMENT
    whole = len(samples) // step if len(samples) >= step * SEGMENTS_PER_BLOCK else -(-len(samples) // step)
    segments = [sum(map(mul, part, part)) for part in (samples[i * step : (i + 1) * step] for i in range(whole))]
    return gated(segments)


def peak(path: Path) -> float:
    """The largest sample, in dBFS."""
    result = subprocess.run(["sox", "-V1", str(path), "-n", "stat"], capture_output=True, text=True, check=True)
    extremes = [line for line in result.stderr.splitlines() if line.startswith(("Maximum ampl", "Minimum ampl"))]
    largest = max(abs(float(line.split()[-1])) for line in extremes)
    return 20 * math.log10(largest) if largest > 0 else SILENCE


def level(source: Path, target: Path, lufs: float, ceiling: float, only_raise: bool = False) -> None:
    gain = min(lufs - loudness(source), ceiling - peak(source))
    gain = max(gain, 0) if only_raise else gain
    subprocess.run(["sox", "-V1", str(source), str(target), "gain", f"{gain:.2f}"], check=True)


if __name__ == "__main__":
    options = argparse.ArgumentParser()
    options.add_argument("source", type=Path)
    options.add_argument("target", type=Path)
    options.add_argument("lufs", type=float)
    options.add_argument("ceiling", type=float)
    options.add_argument("--raise", dest="only_raise", action="store_true")
    given = options.parse_args()
    level(given.source, given.target, given.lufs, given.ceiling, given.only_raise)
