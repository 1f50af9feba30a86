"""What the recipes of the spoken clips say, syllable by syllable."""

import unittest

from pipeline.workshop import BuildError
from sounds._voice import Voice, _recording, say, syllables


class VoiceTest(unittest.TestCase):
    def test_tones_change_with_the_next_syllable(self) -> None:
        cases = {
            "我就剩一张牌了": ["ㄨㄛ3", "ㄐㄧㄡ4", "ㄕㄥ4", "ㄧ4", "ㄓㄤ", "ㄆㄞ2", "ㄌㄜ1"],
            "一分": ["ㄧ4", "ㄈㄣ"],
            "一条": ["ㄧ", "ㄊㄧㄠ2"],
            "一筒": ["ㄧ", "ㄊㄨㄥ3"],
            "一万": ["ㄧ", "ㄨㄢ4"],
            "三带一对": ["ㄙㄢ", "ㄉㄞ4", "ㄧ2", "ㄉㄨㄟ4"],
            "九筒": ["ㄐㄧㄡ2", "ㄊㄨㄥ3"],
            "我等得": ["ㄨㄛ2", "ㄉㄥ3", "ㄉㄜ1"],
            "离开一下": ["ㄌㄧ2", "ㄎㄞ", "ㄧ2", "ㄒㄧㄚ4"],
            "不要": ["ㄅㄨ2", "ㄧㄠ4"],
            "不好意思": ["ㄅㄨ4", "ㄏㄠ3", "ㄧ4", "ㄙ1"],
            "三个": ["ㄙㄢ", "ㄍㄜ1"],
            "一个": ["ㄧ2", "ㄍㄜ1"],
            "要不起": ["ㄧㄠ4", "ㄅㄨ1", "ㄑㄧ3"],
            "不起": ["ㄅㄨ4", "ㄑㄧ3"],
            "真不错": ["ㄓㄣ", "ㄅㄨ2", "ㄘㄨㄛ4"],
            "你好": ["ㄋㄧ2", "ㄏㄠ3"],
            "一，一": ["ㄧ", "ㄧ"],
            "顺子": ["ㄕㄨㄣ4", "ㄗ1"],
        }
        for text, spoken in cases.items():
            with self.subTest(text):
                self.assertEqual(syllables(text), spoken)

    def test_an_unrecorded_neutral_tone_is_a_short_soft_start_of_the_third(self) -> None:
        commands = [list(map(str, command)) for command in say("顺子", Voice.MAN).commands]
        neutral = commands[1]
        self.assertTrue(neutral[3].endswith("ㄗ3/3.ogg"), neutral[3])
        self.assertIn("trim", neutral)
        self.assertEqual(neutral[neutral.index("gain") + 1], "-4")
        self.assertNotIn("trim", commands[0])

    def test_a_rising_tone_that_was_not_recorded_is_the_level_tone_bent_up(self) -> None:
        for voice in Voice:
            with self.subTest(voice):
                commands = [list(map(str, command)) for command in say("九筒", voice).commands]
                rising = commands[0]
                self.assertTrue(rising[3].endswith(f"ㄐㄧㄡ/{voice.value[0]}"), rising[3])
                self.assertEqual(rising[rising.index("pitch") + 1], "-400")
                self.assertEqual(rising[rising.index("bend") + 1].split(",")[1], "400")
                self.assertNotIn("bend", commands[1])

    def test_a_syllable_that_can_be_made_from_no_recording_fails_the_build(self) -> None:
        for reading in ("ㄐㄧㄡ5", "ㄅㄧㄤ2", "ㄅㄧㄤ"):
            with self.subTest(reading), self.assertRaises(BuildError):
                _recording(reading, Voice.MAN)


if __name__ == "__main__":
    unittest.main()
