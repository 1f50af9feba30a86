"""What the players call out, in a man's and a woman's voice."""

from collections.abc import Iterator
from pathlib import Path

from pipeline.outputs import Output, Sound
from sounds._voice import Voice, say

QUICK_PHRASES = Path(__file__).resolve().parents[1] / "static/config/common.config"
NUMBERS = "一二三四五六七八九"
SUITS = "万条筒"
RANKS = [*"三四五六七八九十勾圈凯尖二"]
LOWEST_RANK = 3


def numbered(pattern: str, texts: list[str], first: int = 1) -> dict[str, str]:
    return {pattern.format(number): text for number, text in enumerate(texts, first)}


def mahjong_lines() -> dict[str, str]:
    return {
        **numbered("{}", [number + suit for suit in SUITS for number in NUMBERS]),
        **numbered("v{}", QUICK_PHRASES.read_text(encoding="utf-8").splitlines()),
        "chi": "吃",
        "peng": "碰",
        "gang": "杠",
        "hu": "胡了",
        "zimo": "自摸",
    }


def landlord_lines() -> dict[str, str]:
    return {
        **numbered("one_{}", [*RANKS, "小王", "大王"], LOWEST_RANK),
        **numbered("double_{}", ["对" + rank for rank in RANKS], LOWEST_RANK),
        **numbered("not_{}", ["不要", "过", "要不起"]),
        **numbered("bigger_{}", ["大你", "管上", "压住"]),
        "three": "三个",
        "threeAndOne": "三带一",
        "sandaiyidui": "三带一对",
        "series": "顺子",
        "seriesTwo": "连对",
        "plane": "飞机",
        "sidaier": "四带二",
        "sidailiangdui": "四带两对",
        "bomb": "炸弹",
        "wangzha": "王炸",
        "onlyOne": "我就剩一张牌了",
        "onlyTwo": "我就剩两张牌了",
    }


def calling_lines() -> dict[str, str]:
    return {**numbered("jiaofen_{}", ["一分", "两分", "三分"]), "bujiao": "不叫", "jiaodizhu": "叫地主", "not_4": "不要"}


def outputs() -> Iterator[Output]:
    for folder, voice, lines in (
        ("man", Voice.MAN, mahjong_lines()),
        ("woman", Voice.WOMAN, mahjong_lines()),
        ("DDZ/game_boy", Voice.MAN, landlord_lines()),
        ("DDZ/game_girl", Voice.WOMAN, landlord_lines() | calling_lines()),
    ):
        for name, text in lines.items():
            yield Sound(f"sound/{folder}/{name}.mp3", say(text, voice))
