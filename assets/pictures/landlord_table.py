"""The buttons and marks of the landlord table and of its results."""

from collections.abc import Iterator

import kit
from kit import BLUE, GOLD, GREEN, JADE, RED, Drawing, Output, Picture
from kit.palette import BLACK, GILT, WHITE
from kit.svg import group, linear, path, place, rect
from pictures.landlord_effects import bomb
from pictures.mahjong_table import offline_mark

FOLDER = "DDZ/image/table"

TURN_BUTTONS = {
    "call": ("叫地主", GOLD),
    "no_call": ("不叫", BLUE),
    "call_1": ("1分", GOLD),
    "call_2": ("2分", GOLD),
    "call_3": ("3分", GOLD),
    "pass": ("不出", BLUE),
    "reselect": ("重选", GREEN),
    "hint": ("提示", GREEN),
    "play": ("出牌", GOLD),
    "cut": ("切牌", GOLD),
}


def arrow() -> Drawing:
    """Points up. White, because it lies on the gilt rim of the table."""
    outline = "M20 2L37 21H28V30H12V21H3Z"
    return Drawing(40, 32, path(outline, fill=WHITE, stroke=RED.edge, stroke_width=2))


def card_count() -> Drawing:
    """A plain back, for the number of a seat's cards."""
    return Drawing(48, 64, rect(1, 1, 46, 62, 6, fill=WHITE), rect(4, 4, 40, 56, 4, fill=linear(BLUE.base, BLUE.deep)))


def empty_seat() -> Drawing:
    return Drawing(
        84,
        84,
        rect(1, 1, 82, 82, 10, fill=BLACK, fill_opacity=0.35, stroke=GOLD.light, stroke_opacity=0.5, stroke_width=1.5),
        group(kit.icon("person", 42, 42, 52, WHITE), opacity=0.35),
    )


def owner_mark() -> Drawing:
    board = rect(1, 1, 44, 22, 8, fill=RED.deep, stroke=GILT, stroke_width=1.5)
    return Drawing(46, 24, board, kit.lettering("房主", 23, 11.5, 16, RED.edge))


def pictures() -> dict[str, Drawing]:
    turn_buttons = {name: kit.button(label, tone, 170, 72) for name, (label, tone) in TURN_BUTTONS.items()}
    may_be_disabled = ("call_1", "call_2", "call_3", "play")
    return {
        **turn_buttons,
        **{f"{name}_disabled": kit.disabled(turn_buttons[name]) for name in may_be_disabled},
        "invite": kit.button("邀请好友", GREEN, 260, 84, "share"),
        "ready": kit.button("准备", GOLD, 260, 84),
        "leave": kit.button("返回大厅", BLUE, 200, 70),
        "dissolve": kit.button("解散房间", RED, 200, 70),
        "quit": kit.button("退出房间", RED, 200, 70),
        "stay": kit.button("继续游戏", GOLD, 200, 70),
        "share": kit.button("分享", GREEN, 220, 76, "share"),
        "next_hand": kit.button("继续游戏", GOLD, 220, 76),
        "totals": kit.button("查看总成绩", GOLD, 220, 76),
        "menu": kit.round_button("menu", JADE, 60),
        "menu_settings": kit.round_button("settings", BLUE, 60),
        "menu_exit": kit.round_button("exit", RED, 60),
        "chat": kit.round_button("chat", JADE),
        "talk": kit.round_button("microphone", JADE),
        "last_trick": kit.round_button("rewind", JADE),
        "arrow": arrow(),
        "bomb": Drawing(26, 28, place(12, 17, bomb(0, 0, 0, 0.24))),
        "card_count": card_count(),
        "empty_seat": empty_seat(),
        "mark_owner": owner_mark(),
        "mark_offline": offline_mark(),
        "mark_winner": kit.ribbon("大赢家", 190, 56),
        "clock_digits": kit.digit_strip(21, 32, RED.deep, WHITE),
        "title_hint": kit.plaque("提示"),
        "title_totals": kit.plaque("牌局结束"),
    }


def outputs() -> Iterator[Output]:
    for name, drawing in pictures().items():
        yield Picture(f"{FOLDER}/{name}.png", drawing)
