"""Mixing with sox. A sound is a list of layers, each made by one chain of sox effects."""

from collections.abc import Iterable, Sequence
from dataclasses import dataclass, replace

from pipeline.workshop import Recipe

RATE = 44100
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


def mixdown(tracks: Sequence[tuple[str, float]], target: str) -> list[object]:
    """The command that sums (file, volume) tracks, well below full scale so that no sum clips."""
    inputs = [argument for name, volume in tracks for argument in ("-v", round(volume / 8, 4), name)]
    return [*SOX, *(["-m"] if len(tracks) > 1 else []), *inputs, target]


def effect(layers: Iterable[Layer], peak: int = -4, room: bool = False) -> Recipe:
    """`peak` is in decibels below full scale."""
    commands, tracks = [], []
    for index, layer in enumerate(layers):
        commands.append([*SYNTHESISER, f"{index}.wav", *layer.chain.split(), "pad", round(layer.start, 3)])
        tracks.append((f"{index}.wav", layer.volume))
    finish = ["pad", 0, 0.4, "reverb", 40] if room else ["pad", 0, 0.03]
    commands.append(mixdown(tracks, "mix.wav"))
    commands.append([*SOX, "mix.wav", "-b", 16, "done.wav", "highpass", 30, *finish, "norm", peak])
    return Recipe([*commands, encode("done.wav", 96)])
