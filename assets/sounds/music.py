"""Three pentatonic tunes that loop without a seam.

A part is written in numbered notation, a word to an eighth note: "-" holds the note before it, "0" is a rest, and "|"
only marks the bars.
"""

from collections.abc import Callable, Iterator
from dataclasses import dataclass

from pipeline.outputs import Output, Sound
from pipeline.workshop import Recipe
from sounds._studio import (
    LEVELLER,
    MUSIC_LUFS,
    RATE,
    SOX,
    SYNTHESISER,
    bell,
    drum,
    encode,
    flute,
    knock,
    levelled,
    mixdown,
    pitch,
    zither,
)

# A part's notes take turns on this many tracks, so that each rings on under the next ones.
STRINGS = 4

# An instrument turns a note's hertz and its written seconds into a sox chain.
Instrument = Callable[[float, float], str]
ZITHER: Instrument = lambda hertz, seconds: zither(hertz, round(min(seconds + 1.1, 2.6), 2))
LUTE: Instrument = lambda hertz, seconds: zither(hertz, round(seconds + 0.35, 2))
FLUTE: Instrument = lambda hertz, seconds: flute(hertz, round(seconds + 0.08, 2))
CHIME: Instrument = lambda hertz, _: bell(hertz)
DRUM: Instrument = lambda hertz, _: drum(hertz)
WOOD_BLOCK: Instrument = lambda hertz, _: knock(hertz)


@dataclass(frozen=True)
class Part:
    instrument: Instrument
    volume: float
    score: str

    def words(self) -> list[str]:
        return self.score.replace("|", " ").split()

    def notes(self, eighths: int) -> list[tuple[int, int, str]]:
        """The start, length and name of each note, with the score repeated to fill the tune."""
        words = self.words()
        if eighths % len(words):
            raise ValueError(f"{len(words)} eighths do not fill {eighths}: {self.score}")
        words *= eighths // len(words)
        starts = [index for index, word in enumerate(words) if word != "-"]
        spans = zip(starts, [*starts[1:], eighths])
        return [(start, end - start, words[start]) for start, end in spans if words[start] != "0"]


def tune(beats_per_minute: int, tonic: int, *parts: Part) -> Recipe:
    eighth = RATE * 30 // beats_per_minute
    eighths = max(len(part.words()) for part in parts)
    note_files: dict[str, str] = {}
    joins, tracks = [], []
    for part in parts:
        notes = part.notes(eighths)
        for string in range(STRINGS):
            own = notes[string::STRINGS]
            first = own[0][0]
            next_starts = [start for start, _, _ in own[1:]] + [eighths + first]
            files = []
            for (start, length, name), until in zip(own, next_starts):
                samples = (until - start) * eighth
                chain = part.instrument(pitch(name, tonic), length * eighth / RATE)
                chain += f" pad 0 {samples}s fade t 0 {samples}s 0.03"
                files.append(note_files.setdefault(chain, f"note{len(note_files)}.wav"))
            track = f"track{len(tracks)}.wav"
            joins.append([*SOX, *files, track, "repeat", 1, "pad", f"{first * eighth}s"])
            tracks.append((track, part.volume))

    # The tune is played twice and the second time kept: it begins with the echo of its own ending.
    loop = f"{eighths * eighth}s"
    hall = ["channels", 2, "reverb", 55, 50, 90, "trim", loop, loop]
    return Recipe(
        [
            *([*SYNTHESISER, name, *chain.split()] for chain, name in note_files.items()),
            *joins,
            mixdown(tracks, "mix.wav"),
            [*SOX, "mix.wav", "-b", 16, "hall.wav", *hall],
            levelled("hall.wav", "done.wav", MUSIC_LUFS),
            encode("done.wav", 112),
        ],
        LEVELLER,
    )


def accompany(patterns: dict[str, str], chords: str) -> str:
    return " | ".join(patterns[chord] for chord in chords.split())


RIPPLES = {
    "I": "1, 5, 1 2 3 - 5, -",
    "ii": "2, 6, 2 3 6 - 2 -",
    "iii": "3, 5, 3 5 3 - 5, -",
    "V": "5,, 2, 5, 6, 2 - 5, -",
    "vi": "6,, 3, 6, 1 3 - 6, -",
}
STRIDES = {
    "I": "1, 0 5, 1 5,, 0 5, 3",
    "ii": "2, 0 6, 2 6,, 0 6, 2",
    "V": "5,, 0 5, 2 2, 0 5, 2",
    "vi": "6,, 0 6, 1 3, 0 6, 3",
}


def lantern_street() -> Recipe:
    """The lobby: the zither sings a verse and the flute answers."""
    verse = """3' - 3' 5' 6' - 5' 3' | 2' - 3' 2' 1' - 6 - | 5 - 6 1' 2' - 3' 5' | 2' - - - - - 0 0 |
               3' - 3' 5' 6' - 1'' 6' | 5' - 6' 5' 3' - 2' - | 5 - 6 1' 3' - 2' 6 | 1' - - - - - 0 0 |"""
    answer = """6' - - 5' 6' - 1'' - | 5' - 6' 5' 3' - - - | 2' - 3' 5' 6' - 5' 3' | 5' - - - - - 0 0 |
                6' - 1'' 6' 5' - 3' - | 2' - 3' 2' 1' - 6 - | 5 - 6 1' 2' - 3' 2' | 1' - - - - - 0 0 |"""
    tacet = "0 " * 64
    return tune(
        88,
        2,
        Part(ZITHER, 1, verse + tacet),
        Part(FLUTE, 0.55, tacet + answer),
        Part(ZITHER, 0.45, accompany(RIPPLES, "I vi V V I iii V I vi iii ii V vi ii V I")),
        Part(WOOD_BLOCK, 0.12, "0 0 5' 0 0 0 5' 1''"),
    )


def tea_house() -> Recipe:
    """The mahjong table: slow and sparse, to think by."""
    melody = """6 - 1' 2' 3' - - - | 5' - 3' 2' 3' - - - | 2' - 3' 2' 1' - 6 5 | 6 - - - - - 0 0 |
                6 - 1' 2' 3' - 5' - | 6' - 5' 3' 2' - - - | 3' - 2' 1' 2' - 5 - | 6 - - - - - 0 0 |
                6' - - 5' 6' - 1'' 6' | 5' - 3' 5' 3' - - - | 2' - 1' 2' 3' - 5' 3' | 2' - - - - - 0 0 |
                3' - 5' 6' 5' - 3' 2' | 1' - 2' 3' 2' - 1' - | 5 - 6 1' 2' - 1' 5 | 6 - - - - - 0 0"""
    return tune(
        76,
        0,
        Part(ZITHER, 1, melody),
        Part(ZITHER, 0.42, accompany(RIPPLES, "vi iii ii vi vi ii V vi vi I ii V I ii V vi")),
        Part(CHIME, 0.13, "0 " * 28 + "3'' 5'' 6'' -"),
    )


def market_day() -> Recipe:
    """The landlord table: a quick lute over drum and wood block."""
    verse = """5 5 6 1' 5 - 3 - | 5 5 6 1' 2' - - - | 3' 3' 2' 1' 6 - 1' 6 | 5 - 3 6 5 - 0 0 |
               5 5 6 1' 5 - 3 - | 6 6 1' 2' 3' - - - | 2' 3' 2' 1' 6 5 6 2' | 1' - 5 - 1' - 0 0 |"""
    chorus = """3' - 5' - 6' 5' 3' - | 2' 3' 5' 3' 2' - - - | 1' - 2' 3' 6 - 1' - | 2' 1' 6 1' 5 - 0 0 |
                3' - 5' - 6' 1'' 6' 5' | 3' 5' 3' 2' 1' - 6 - | 5 6 1' 2' 3' 5' 2' 3' | 1' - - - 1' - 0 0 |"""
    return tune(
        120,
        5,
        Part(LUTE, 1, verse + chorus + verse + chorus),
        Part(FLUTE, 0.33, "0 " * 128 + verse + chorus),
        Part(LUTE, 0.5, accompany(STRIDES, "I V vi V I vi ii I I V vi V I vi V I")),
        Part(DRUM, 0.35, "1,, 0 0 0 1,, 0 0 1,,"),
        Part(WOOD_BLOCK, 0.2, "0 0 1'' 0 0 5' 1'' 0"),
    )


def outputs() -> Iterator[Output]:
    yield Sound("sound/bgm1.mp3", lantern_street())
    yield Sound("sound/bgm2.mp3", tea_house())
    yield Sound("sound/DDZ/back.mp3", market_day())
