"""What the recipes of the spoken clips say, syllable by syllable."""

import unittest

from sounds._voice import Voice, say, syllables


class VoiceTest(unittest.TestCase):
    def test_tones_change_with_the_next_syllable(self) -> None:
        cases = {
            "我就剩一张牌了": ["ㄨㄛ3", "ㄐㄧㄡ4", "ㄕㄥ4", "ㄧ4", "ㄓㄤ", "ㄆㄞ2", "ㄌㄜ1"],
            "一分": ["ㄧ4", "ㄈㄣ"],
            "一条": ["ㄧ4", "ㄊㄧㄠ2"],
            "一筒": ["ㄧ4", "ㄊㄨㄥ3"],
            "一万": ["ㄧ2", "ㄨㄢ4"],
            "离开一下": ["ㄌㄧ2", "ㄎㄞ", "ㄧ2", "ㄒㄧㄚ4"],
            "不要": ["ㄅㄨ2", "ㄧㄠ4"],
            "不好意思": ["ㄅㄨ4", "ㄏㄠ3", "ㄧ4", "ㄙ"],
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


if __name__ == "__main__":
    unittest.main()
