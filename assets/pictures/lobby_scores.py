"""The pictures of the records dialog, the rank list and the room-card contact."""

from collections.abc import Iterator

import kit
from kit import BLUE, GOLD, GREEN, GREY, RED, Drawing, Output, Picture, Tone
from kit.palette import SAND, TAN
from kit.svg import circle, line, place, polygon
from pictures.lobby import FOLDER, room_card

BRONZE = Tone("#ffe6cf", "#f0b183", "#cf7f45", "#a5592a", "#5e2f12")
PERIODS = {"today": "今日", "weeks": "本周", "month": "本月"}


def medal(tone: Tone) -> Drawing:
    """Blank: the row writes the rank on it."""
    tail = polygon([(6, 0), (22, 0), (22, 36), (14, 30), (6, 36)], fill=RED.body, stroke=RED.edge)
    tails = [place(42, 33, place(0, 0, tail, turn=-14), scale=(side, 1)) for side in (1, -1)]
    return Drawing(84, 72, *tails, kit.medallion(42, 33, 29, tone))


def room_cards() -> Drawing:
    card = room_card().centred(0, 0)
    fan = [place(80 + 8 * step, 80 + 16 * step, card, scale=1.7, turn=12 * step) for step in (-1, 0, 1)]
    return Drawing(160, 160, kit.glow(80, 80, 80), *fan)


def records() -> dict[str, Drawing]:
    return {
        "title": kit.plaque("我的战绩"),
        "Img_win": kit.seal("胜", RED, 76),
        "Img_lose": kit.seal("负", BLUE, 76),
        "Img_flat": kit.seal("平", GREEN, 76),
        "open": Drawing(24, 36, line("M6 5 18 18 6 31", TAN, 5)),
        "playback": kit.button("回放", GREEN, 120, 58),
        "empty": Drawing(150, 150, circle(75, 75, 72, fill=SAND, fill_opacity=0.6), kit.icon("record", 75, 75, 88, TAN)),
    }


def ranking() -> dict[str, Drawing]:
    pictures = {"title": kit.plaque("排行榜"), "award": kit.button("奖励", GREEN, 180, 62, "gift")}
    for name, caption in PERIODS.items():
        pictures[f"Btn_{name}"] = kit.tab(caption, True, 190, 58)
        pictures[f"Btn_{name}1"] = kit.tab(caption, False, 190, 58)
    for rank, tone in enumerate((GOLD, GREY, BRONZE, GREEN), 1):
        pictures[f"Img_Rank{rank}"] = medal(tone)
    return pictures


def outputs() -> Iterator[Output]:
    contact = {"title": kit.plaque("获取房卡"), "cards": room_cards()}
    for folder, pictures in {"military_exploits": records(), "ranking": ranking(), "contact": contact}.items():
        for name, drawing in pictures.items():
            yield Picture(f"{FOLDER}/lobby/{folder}/{name}.png", drawing)
