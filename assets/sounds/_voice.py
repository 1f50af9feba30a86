"""Says Chinese text by joining the recorded syllables of gcin-voice."""

import re
import subprocess
from collections.abc import Iterator
from enum import Enum
from pathlib import Path

from pipeline.workshop import BuildError, Recipe
from sounds._studio import CEILING, LEVELLER, RATE, SOX, SPEECH_LUFS, encode, levelled

RECORDINGS = Path("/usr/share/gcin-voice/ogg")
PAUSE = "，"
PAUSE_SECONDS = 0.14
NEUTRAL_TONE = "1"
NEUTRAL_SECONDS = 0.2
# A rising tone that was not recorded is the level tone, begun this many cents lower and bent up to its height
# over the middle of the syllable: where both tones were recorded, the rising one starts about 400 cents under.
RISE_CENTS = 400
RISE_START, RISE_LENGTH = 0.15, 0.6
NUMERALS = "一二三四五六七八九十两几"
SUITS = "万条筒"
# A verb's complement, before which 不 is light: 要不起.
COMPLEMENTS = "起了完到动住下上开见着"
# Words whose last syllable is light.
LIGHT_WORDS = ("意思",)

# Each character with its recording's folder: zhuyin, then the tone unless it is the first; 1 is the neutral tone.
READINGS = dict(
    re.findall(
        r"(\S)=(\S+)",
        """
        一=ㄧ 二=ㄦ4 三=ㄙㄢ 四=ㄙ4 五=ㄨ3 六=ㄌㄧㄡ4 七=ㄑㄧ 八=ㄅㄚ 九=ㄐㄧㄡ3 十=ㄕ2 两=ㄌㄧㄤ3
        万=ㄨㄢ4 条=ㄊㄧㄠ2 筒=ㄊㄨㄥ3 吃=ㄔ 碰=ㄆㄥ4 杠=ㄍㄤ4 胡=ㄏㄨ2 自=ㄗ4 摸=ㄇㄛ
        勾=ㄍㄡ 圈=ㄑㄩㄢ 凯=ㄎㄞ3 尖=ㄐㄧㄢ 小=ㄒㄧㄠ3 大=ㄉㄚ4 王=ㄨㄤ2 对=ㄉㄨㄟ4 连=ㄌㄧㄢ2 个=ㄍㄜ4 带=ㄉㄞ4
        飞=ㄈㄟ 机=ㄐㄧ 顺=ㄕㄨㄣ4 子=ㄗ1 炸=ㄓㄚ4 弹=ㄉㄢ4 不=ㄅㄨ4 要=ㄧㄠ4 过=ㄍㄨㄛ4 起=ㄑㄧ3
        你=ㄋㄧ3 管=ㄍㄨㄢ3 上=ㄕㄤ4 压=ㄧㄚ 住=ㄓㄨ4 我=ㄨㄛ3 就=ㄐㄧㄡ4 剩=ㄕㄥ4 张=ㄓㄤ 牌=ㄆㄞ2 了=ㄌㄜ1
        分=ㄈㄣ 叫=ㄐㄧㄠ4 地=ㄉㄧ4 主=ㄓㄨ3 家=ㄐㄧㄚ 好=ㄏㄠ3 请=ㄑㄧㄥ3 多=ㄉㄨㄛ 关=ㄍㄨㄢ 见=ㄐㄧㄢ4 到=ㄉㄠ4
        各=ㄍㄜ4 位=ㄨㄟ4 快=ㄎㄨㄞ4 点=ㄉㄧㄢ3 吧=ㄅㄚ1 等=ㄉㄥ3 得=ㄉㄜ1 花=ㄏㄨㄚ 都=ㄉㄡ 谢=ㄒㄧㄝ4 的=ㄉㄜ1
        打=ㄉㄚ3 太=ㄊㄞ4 意=ㄧ4 思=ㄙ 离=ㄌㄧ2 开=ㄎㄞ 下=ㄒㄧㄚ4 走=ㄗㄡ3 决=ㄐㄩㄝ2 战=ㄓㄢ4 天=ㄊㄧㄢ
        亮=ㄌㄧㄤ4 今=ㄐㄧㄣ 手=ㄕㄡ3 气=ㄑㄧ4 真=ㄓㄣ 错=ㄘㄨㄛ4 怎=ㄗㄣ3 么=ㄇㄜ1 又=ㄧㄡ4 断=ㄉㄨㄢ4
        线=ㄒㄧㄢ4 别=ㄅㄧㄝ2 吵=ㄔㄠ3 专=ㄓㄨㄢ 心=ㄒㄧㄣ 玩=ㄨㄢ2 游=ㄧㄡ2 戏=ㄒㄧ4 再=ㄗㄞ4 次=ㄘ4 照=ㄓㄠ4
        """,
    )
)


class Voice(Enum):
    """The recording's file name, and the tempo that brings its dictation up to the speed of talk."""

    MAN = ("3.ogg", 1.15)
    WOMAN = ("5.ogg", 1.25)


def _tone(reading: str) -> str:
    """"1" to "4", or "0" for the neutral tone."""
    last = reading[-1]
    return "0" if last == NEUTRAL_TONE else last if last in "234" else "1"


def _light(reading: str) -> str:
    return reading.rstrip("1234") + NEUTRAL_TONE


def _is_light(previous: str, character: str, following: str) -> bool:
    """Whether the syllable loses its tone here: a measure word after a number, 不 between a verb and its
    complement, the end of a word that is said so."""
    return (
        (character == "个" and previous in NUMERALS)
        or (character == "不" and previous in READINGS and following in COMPLEMENTS)
        or previous + character in LIGHT_WORDS
    )


def _reading(previous: str, character: str, following: str) -> str:
    """The syllable as it is spoken between its neighbours: a third tone before another rises; 不 rises before a
    fourth tone; 一 rises before a fourth tone and falls before the other full tones, but keeps its own tone as
    the number of a tile. A light syllable that follows counts with its own tone: 一个 is yí ge."""
    if character not in READINGS:
        raise BuildError(f"no reading for {character} in {Path(__file__).name}")
    reading = READINGS[character]
    if _is_light(previous, character, following):
        return _light(reading)
    next_tone = _tone(READINGS[following]) if following in READINGS else "0"
    if character == "一" and following in SUITS:
        return reading
    if (_tone(reading) == next_tone == "3") or (character in "不一" and next_tone == "4"):
        return reading.rstrip("34") + "2"
    if character == "一" and next_tone in "123":
        return reading + "4"
    return reading


def _spoken(text: str) -> Iterator[tuple[str, bool]]:
    """Each syllable's reading, and whether it closes a clause."""
    for previous, character, following in zip(PAUSE + text, text, text[1:] + PAUSE):
        if character != PAUSE:
            yield _reading(previous, character, following), following == PAUSE


def syllables(text: str) -> list[str]:
    """The readings of the text's characters as they are spoken, without its pauses."""
    return [reading for reading, _ in _spoken(text)]


def _recording(reading: str, voice: Voice) -> tuple[Path, list[object]]:
    """The file that says the syllable, and what shapes it. A neutral tone that was not recorded is the start of
    the third tone, which falls low, short and soft as the neutral tone does after most syllables; a rising tone
    that was not recorded is the level tone bent up. Any other syllable that was not recorded fails the build."""
    file_name = voice.value[0]
    shaping: list[object] = []
    if not (RECORDINGS / reading / file_name).exists():
        if reading.endswith(NEUTRAL_TONE):
            reading = reading[:-1] + "3"
            shaping = ["trim", 0, NEUTRAL_SECONDS]
        elif reading.endswith("2") and (RECORDINGS / reading[:-1] / file_name).exists():
            reading = reading[:-1]
            seconds = _seconds(RECORDINGS / reading / file_name)
            bend = f"{seconds * RISE_START:.3f},{RISE_CENTS},{seconds * RISE_LENGTH:.3f}"
            shaping = ["pitch", -RISE_CENTS, "bend", bend]
    recording = RECORDINGS / reading / file_name
    if not recording.exists():
        raise BuildError(f"{recording} is missing; see packages.txt")
    return recording, shaping


def _seconds(recording: Path) -> float:
    return float(subprocess.run(["soxi", "-D", str(recording)], capture_output=True, check=True, text=True).stdout)


def say(text: str, voice: Voice) -> Recipe:
    tempo = voice.value[1]
    trim_start = ["silence", 1, 0.004, "1.5%"]
    commands, files = [], []
    for index, (reading, closing) in enumerate(_spoken(text)):
        recording, shaping = _recording(reading, voice)
        # The last syllable of a clause keeps its length; the others run on into the next.
        chain = ["rate", RATE, "channels", 1, "highpass", 80, "norm", -6, *trim_start, *shaping]
        chain += [] if closing else ["tempo", "-s", tempo]
        chain += ["reverse", "silence", 1, 0.004, "1.5%" if closing else "5%"]
        chain += ["fade", "h", 0.03 if closing else 0.012, "reverse", "fade", "h", 0.004]
        chain += ["gain", -4] if reading.endswith(NEUTRAL_TONE) else []
        chain += ["pad", 0, PAUSE_SECONDS] if closing else []
        files.append(f"{index}.wav")
        commands.append([*SOX, recording, files[-1], *chain])

    level = ["compand", "0.005,0.08", "6:-70,-70,-30,-24,0,-10", 0, -20, 0.005, "reverb", 12, "norm", CEILING]
    joined = [*SOX, *files, "said.wav", *level]
    levelling = levelled("said.wav", "done.wav", SPEECH_LUFS)
    return Recipe([*commands, joined, levelling, encode("done.wav", 64)], LEVELLER)
