"""Mixing with sox. A sound is a list of layers, each made by one chain of sox effects."""

from collections.abc import Iterable, Sequence
from dataclasses import dataclass, replace
from pathlib import Path

from pipeline import loudness
from pipeline.workshop import Recipe

RATE = 44100
# Loudness at the default volumes, in LUFS as played (see pipeline/loudness.py), and the highest peak in dBFS. The
# music lies under everything; an effect is at least 6 LU above it, and the spoken clips are one loudness.
MUSIC_LUFS = -29
EFFECT_LUFS = -21
SPEECH_LUFS = -20
CEILING = -3
LEVELLER = {"loudness.py": Path(loudness.__file__).read_bytes()}
SOX = ("sox", "-R", "-V1")
SYNTHESISER = (*SOX, "-r", RATE, "-c", 1, "-n")
SEMITONES = {"1": 0, "2": 2, "3": 4, "4": 5, "5": 7, "6": 9, "7": 11}


@dataclass(frozen=True)
class Layer:
    chain: str
    start: float = 0
    volume: float = 1

    def at(self, start: float, volume: float = 1) -> "Layer":
        return replace(self, start=self.start + start, volume=self.volume * volume)


def pitch(note: str, tonic: int = 0) -> float:
    """Hertz of a note in numbered notation: 1 to 7, with ' for each octave up and , for each octave down.

    `tonic` is in semitones above middle C.
    """
    semitones = tonic + SEMITONES[note[0]] + 12 * (note.count("'") - note.count(","))
    return round(261.63 * 2 ** (semitones / 12), 2)


def zither(hertz: float, seconds: float = 1.6) -> str:
    """A plucked string, with a sine under it for body."""
    return (
        f"synth {seconds} pluck {hertz} 0 0 35 45 80 synth {seconds} sine mix {hertz} "
        f"lowpass 3800 fade t 0.003 fade p 0 {seconds} 0.02 {dying(seconds)}"
    )


def flute(hertz: float, seconds: float) -> str:
    return (
        f"synth {seconds} triangle {hertz} synth {seconds} sine mix {hertz} tremolo 5 22 lowpass 2600 "
        f"fade h 0.07 {seconds} {min(0.35, seconds / 2)}"
    )


def bell(hertz: float, seconds: float = 0.7) -> str:
    return f"synth {seconds} sine {hertz * 3} synth sine mix {hertz} synth sine mix {hertz} {dying(seconds)}"


def drum(hertz: float, seconds: float = 0.25) -> str:
    return f"synth {seconds} sine {hertz * 1.5}/{hertz} {dying(seconds)}"


def knock(hertz: float, seconds: float = 0.07) -> str:
    """Something hard struck once: a burst of noise that rings at `hertz`."""
    return f"synth {seconds} whitenoise bandpass {hertz} 4q norm -1 fade l 0 {seconds} {seconds - 0.002}"


def dying(seconds: float) -> str:
    fall = f"fade t 0 {seconds} {seconds - 0.005}"
    return f"fade t 0.002 {fall} {fall}"


def encode(source: str, kilobits: int) -> list[object]:
    return ["lame", "--quiet", "-q", 5, "-b", kilobits, source, "out.mp3"]


def levelled(source: str, target: str, lufs: float, ceiling: float = CEILING, only_raise: bool = False) -> list[object]:
    """The command that brings a WAV file to `lufs`, or only up to it, without passing `ceiling`."""
    return ["python3", "loudness.py", source, target, lufs, ceiling, *(["--raise"] if only_raise else [])]


def mixdown(tracks: Sequence[tuple[str, float]], target: str) -> list[object]:
    """The command that sums (file, volume) tracks, well below full scale so that no sum clips."""
    inputs = [argument for name, volume in tracks for argument in ("-v", round(volume / 8, 4), name)]
    return [*SOX, *(["-m"] if len(tracks) > 1 else []), *inputs, target]


def effect(layers: Iterable[Layer], peak: int = -4, room: bool = False) -> Recipe:
    """`peak` is in decibels below full scale; a sound that is quieter than the effects' loudness is raised to it."""
    commands, tracks = [], []
    for index, layer in enumerate(layers):
        commands.append([*SYNTHESISER, f"{index}.wav", *layer.chain.split(), "pad", round(layer.start, 3)])
        tracks.append((f"{index}.wav", layer.volume))
    finish = ["pad", 0, 0.4, "reverb", 40] if room else ["pad", 0, 0.03]
    commands.append(mixdown(tracks, "mix.wav"))
    commands.append([*SOX, "mix.wav", "-b", 16, "shaped.wav", "highpass", 30, *finish, "norm", peak])
    commands.append(levelled("shaped.wav", "done.wav", EFFECT_LUFS, only_raise=True))
    return Recipe([*commands, encode("done.wav", 96)], LEVELLER)
