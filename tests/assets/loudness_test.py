"""How loud the built sounds are against one another: the measure, and the budget at the default volumes.

Run with the resource tree as its argument.
"""

import math
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from pipeline.loudness import _shelf_and_highpass, gated, loudness, peak

# Per screen: its music, and the folders of the effects and the speech that play over it.
SCREENS = {
    "lobby and mahjong": ("sound/bgm1.mp3", "sound/bgm2.mp3"),
    "landlord": ("sound/DDZ/back.mp3",),
}
EFFECTS = {"lobby and mahjong": ["sound/*.mp3"], "landlord": ["sound/DDZ/cartoon/*.mp3"]}
SPEECH = ["sound/man/*.mp3", "sound/woman/*.mp3", "sound/DDZ/game_boy/*.mp3", "sound/DDZ/game_girl/*.mp3"]
MUSIC = {music for tunes in SCREENS.values() for music in tunes}
ABOVE_MUSIC = 6
SPEECH_SPREAD = 6
# Further below the voices, the music is lost on a laptop's speakers.
MUSIC_UNDER_SPEECH = 10


def decoded(mp3: Path, folder: Path) -> Path:
    wav = folder / (mp3.stem + ".wav")
    subprocess.run(["lame", "--quiet", "--decode", str(mp3), str(wav)], check=True)
    return wav


class MeasureTest(unittest.TestCase):
    def setUp(self) -> None:
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def tone(self, name: str, channels: int, *chain: object) -> Path:
        path = self.folder / name
        command = ["sox", "-n", "-r", "48000", "-b", "24", "-c", str(channels), str(path), *map(str, chain)]
        subprocess.run(command, check=True)
        return path

    def test_the_weighting_is_that_of_the_standard_at_48_khz(self) -> None:
        shelf, highpass = _shelf_and_highpass(48000)
        expected = [
            [1.53512485958697, -2.69169618940638, 1.19839281085285, 1, -1.69065929318241, 0.73248077421585],
            [1, -2, 1, 1, -1.99004745483398, 0.99007225036621],
        ]
        for got, want in zip([shelf, highpass], expected):
            for coefficient, value in zip(got, want):
                self.assertAlmostEqual(coefficient, value, places=6)

    def test_tones_measure_as_a_meter_reads_them(self) -> None:
        # A 1 kHz tone in both channels at -23 dBFS is -23 LUFS; mono sounds in both speakers.
        # A tenth of a second counts as a whole block, a quarter of its length, with silence after it.
        cases = [
            ("stereo.wav", 2, [5, "gain", -23], -23.0),
            ("mono.wav", 1, [5, "gain", -23], -23.0),
            ("silence after.wav", 2, [20, "gain", -23, "pad", 0, 20], -23.0),
            ("short.wav", 2, [0.1, "gain", -23], -29.0),
        ]
        for name, channels, (seconds, *chain), lufs in cases:
            with self.subTest(name):
                path = self.tone(name, channels, "synth", seconds, "sine", 1000, *chain)
                self.assertAlmostEqual(loudness(path), lufs, delta=0.1)

    def test_quiet_parts_do_not_lower_the_measure(self) -> None:
        # 20 s of sound and 20 s of its echo 20 dB below: only the sound counts; silence measures as nothing.
        loud, quiet = 20 * 0.01, 20 * 0.0001
        segments = [loud] * 200 + [quiet] * 200
        self.assertAlmostEqual(gated(segments), -0.691 + 10 * math.log10(loud / 4800), places=1)
        self.assertEqual(gated([0.0] * 50), -math.inf)


class BudgetTest(unittest.TestCase):
    """At the default volumes, which play every file at its own level."""

    @classmethod
    def setUpClass(cls) -> None:
        cls.folder = Path(tempfile.mkdtemp())
        cls.addClassCleanup(shutil.rmtree, cls.folder)
        cls.measured: dict[str, tuple[float, float]] = {}
        patterns = [*MUSIC, *(pattern for patterns in EFFECTS.values() for pattern in patterns), *SPEECH]
        for mp3 in {path for pattern in patterns for path in RESOURCES.glob(pattern)}:
            wav = decoded(mp3, cls.folder)
            cls.measured[str(mp3.relative_to(RESOURCES))] = (loudness(wav), peak(wav))
            wav.unlink()

    def sounds(self, patterns: list[str]) -> dict[str, float]:
        names = {str(path.relative_to(RESOURCES)) for pattern in patterns for path in RESOURCES.glob(pattern)}
        return {name: self.measured[name][0] for name in sorted(names - MUSIC)}

    def test_every_effect_stands_above_the_music_of_its_screen(self) -> None:
        for screen, tunes in SCREENS.items():
            music = max(self.measured[tune][0] for tune in tunes)
            for name, lufs in self.sounds(EFFECTS[screen] + SPEECH).items():
                with self.subTest(name):
                    self.assertGreaterEqual(lufs - music, ABOVE_MUSIC, f"{lufs:.1f} LUFS over {music:.1f}")

    def test_the_music_is_heard_under_the_voices(self) -> None:
        quietest = min(self.sounds(SPEECH).values())
        for tune in sorted(MUSIC):
            with self.subTest(tune):
                music = self.measured[tune][0]
                self.assertLessEqual(quietest - music, MUSIC_UNDER_SPEECH, f"{music:.1f} LUFS under {quietest:.1f}")

    def test_the_spoken_clips_are_of_one_loudness(self) -> None:
        speech = self.sounds(SPEECH)
        self.assertGreater(len(speech), 100)
        quietest, loudest = min(speech, key=speech.get), max(speech, key=speech.get)
        spread = speech[loudest] - speech[quietest]
        ends = f"{quietest} {speech[quietest]:.1f}, {loudest} {speech[loudest]:.1f}"
        self.assertLessEqual(spread, SPEECH_SPREAD, ends)

    def test_no_sound_reaches_full_scale(self) -> None:
        for name, (_, top) in self.measured.items():
            with self.subTest(name):
                self.assertLess(top, -1)


RESOURCES = Path(sys.argv.pop(1)) if __name__ == "__main__" else Path()

if __name__ == "__main__":
    unittest.main()
