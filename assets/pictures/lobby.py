"""The buttons, titles and small pictures of the logon scene, the lobby and its dialogs."""

from collections.abc import Iterator

import kit
from kit import BLUE, GOLD, GREEN, PURPLE, RED, Drawing, Output, Picture, Tone
from kit.buttons import GLOSS
from kit.palette import BROWN, GILT
from kit.svg import place, rect
from pictures.ui import bead, choice_box, tick
from pipeline.fonts import FIGURES

FOLDER = "res/PlatFormRes/image"
GAMES = {"zire": "血战到底", "ddh": "倒倒胡", "srlf": "三人两房", "srsf": "三人三房", "ddz": "斗地主"}
KEY_WIDTH, KEY_HEIGHT = 194, 84


def room_card() -> Drawing:
    card = place(
        38,
        30,
        rect(-31, -21, 62, 42, 7, fill=GILT, stroke=GOLD.edge, stroke_width=1.4),
        rect(-27.5, -17.5, 55, 35, 4.5, fill=RED.body, stroke=RED.edge),
        rect(-25, -15.5, 50, 13, 3.5, fill=GLOSS, fill_opacity=0.6),
        kit.lettering("房卡", 0, -0.5, 22, RED.edge, GOLD.pale),
        turn=-10,
    )
    return Drawing(76, 60, card, kit.sparkle(64, 8, 8))


def floor_button(symbol: str, caption: str, tone: Tone) -> Drawing:
    """A medallion with its caption beside it."""
    plate = kit.dark_panel(140, 52, 25)
    words = kit.lettering(caption, 123, 40, 30, GOLD.edge, GOLD.pale)
    return Drawing(180, 84, plate.at(38, 15), kit.round_button(symbol, tone, 84).at(0, 0), words)


def digit_key(digit: int) -> Drawing:
    figure = kit.text(str(digit), KEY_WIDTH / 2, 39, 50, BROWN, FIGURES)
    return Drawing(KEY_WIDTH, KEY_HEIGHT, kit.row(KEY_WIDTH, KEY_HEIGHT).at(0, 0), figure)


def word_key(word: str) -> Drawing:
    face = kit.row(KEY_WIDTH, KEY_HEIGHT, highlighted=True)
    return Drawing(KEY_WIDTH, KEY_HEIGHT, face.at(0, 0), kit.lettering(word, KEY_WIDTH / 2, 39, 38))


def logon() -> dict[str, Drawing]:
    return {
        "wechat": kit.button("微信登录", GREEN, 360, 104, "chat"),
        "guest": kit.button("游客登录", GOLD, 360, 104, "person"),
        "agreement_title": kit.plaque("用户协议"),
    }


def lobby() -> dict[str, Drawing]:
    return {
        "name": kit.headline("麻将 · 斗地主", 38),
        "room_card": room_card(),
        "add": kit.round_button("add", GREEN, 56),
        "horn": Drawing(40, 40, kit.icon("horn", 20, 19, 32, GOLD.light, GOLD.edge)),
        "rank_list": floor_button("trophy", "排行", GOLD),
        "records": floor_button("record", "战绩", BLUE),
        "notice": floor_button("mail", "公告", RED),
        "help": floor_button("help", "玩法", GREEN),
        "settings": floor_button("settings", "设置", PURPLE),
        "notice_title": kit.plaque("游戏公告"),
    }


def create_room() -> dict[str, Drawing]:
    pictures = {
        "title": kit.plaque("创建房间"),
        "create": kit.button("立即创建", GOLD, 280, 88),
        "cr_check_bg": widened(choice_box(9)),
        "createroom_check": widened(choice_box(9, tick())),
        "checkbox_void": widened(choice_box(19)),
        "checkbox_full": widened(choice_box(19, bead())),
    }
    return pictures | game_tabs("", 224, 86)


def widened(box: Drawing) -> Drawing:
    """A tick box with the gap before its caption."""
    return Drawing(box.width + 6, box.height, box.at(0, 0))


def game_tabs(prefix: str, width: int, height: int) -> dict[str, Drawing]:
    """A tab for each game; the name of the selected one ends in 1."""
    return {
        prefix + game + "1" * selected: kit.tab(title, selected, width, height)
        for game, title in GAMES.items()
        for selected in (False, True)
    }


def keypad() -> dict[str, Drawing]:
    pictures = {"title": kit.plaque("加入房间"), "key_delete": word_key("删除"), "key_clear": word_key("重输")}
    for digit in range(10):
        pictures[f"key_{digit}"] = digit_key(digit)
        pictures[str(digit)] = Drawing(64, 80, kit.embossed(str(digit), 32, 38, 62, GOLD, FIGURES))
    return pictures


def outputs() -> Iterator[Output]:
    folders = {
        "logon": logon(),
        "lobby": lobby(),
        "lobby/createroom": create_room(),
        "lobby/joinGame": keypad(),
        "lobby/rules": {"title": kit.plaque("玩法介绍")} | game_tabs("Btn_", 224, 60),
    }
    for folder, pictures in folders.items():
        for name, drawing in pictures.items():
            yield Picture(f"{FOLDER}/{folder}/{name}.png", drawing)
