"""The ready-made pictures that any layout may use, and those of the message box and the loading indicator."""

from collections.abc import Iterator

import kit
from kit import BLUE, GOLD, GREEN, GREY, RED, Drawing, Output, Picture, Sheet
from kit.buttons import GLOSS
from kit.palette import BLACK, BROWN, CREAM, GILT, INK_BLACK, TAN, WHITE
from kit.svg import circle, line, linear, place, polar, rect

BUTTON_TONES = {"gold": GOLD, "green": GREEN, "red": RED, "blue": BLUE, "grey": GREY}
DIGIT_INKS = {
    "gold": (GOLD.shine, GOLD.edge),
    "white": (WHITE, INK_BLACK),
    "red": (linear(RED.light, RED.base), RED.edge),
    "blue": (BLUE.shine, BLUE.edge),
}


def choice_box(corner_radius: float, mark: str = "") -> Drawing:
    return Drawing(
        44,
        44,
        rect(3, 3, 38, 38, corner_radius, fill=GILT, stroke=GOLD.edge, stroke_width=1.2),
        rect(6.5, 6.5, 31, 31, corner_radius - 3.5, fill=linear("#e2cfa4", CREAM, WHITE), stroke=TAN),
        mark,
    )


def tick() -> str:
    outline = "M11 21L20 31L38 8"
    return line(outline, GREEN.edge, 8.5) + line(outline, GREEN.body, 5.5)


def bead() -> str:
    return circle(22, 22, 11, fill=GREEN.body, stroke=GREEN.edge) + rect(16, 13.5, 12, 8, 4, fill=GLOSS)


def slider_track() -> Drawing:
    return Drawing(400, 24, rect(1, 1, 398, 22, 11, fill=linear("#40200b", BROWN), stroke=TAN, stroke_width=2))


def slider_fill() -> Drawing:
    return Drawing(400, 24, rect(3, 3, 394, 18, 9, fill=GOLD.body), rect(8, 4.5, 384, 7, 3.5, fill=GLOSS))


def avatar_frame() -> Drawing:
    return Drawing(
        96,
        96,
        rect(5, 5, 86, 86, 10, fill="none", stroke=GOLD.edge, stroke_width=8.5),
        rect(5, 5, 86, 86, 10, fill="none", stroke=GILT, stroke_width=6),
        rect(4, 4, 88, 88, 11, fill="none", stroke=GOLD.pale, stroke_opacity=0.7),
    )


def spinner() -> Drawing:
    beads = (
        circle(*polar(36, step * 30), 3.5 + step * 0.42, fill=GOLD.body, stroke=GOLD.edge, opacity=(step + 2) / 13)
        for step in range(12)
    )
    return Drawing(104, 104, circle(52, 52, 51, fill=BLACK, fill_opacity=0.45), place(52, 52, *beads))


def shared_pictures() -> dict[str, Drawing]:
    return {
        "panel": kit.panel(240, 240),
        "dark_panel": kit.dark_panel(64, 64),
        "inset": kit.inset(64, 64),
        "input": kit.inset(64, 56, WHITE),
        "row": kit.row(64, 64),
        "row_highlighted": kit.row(64, 64, highlighted=True),
        "strip": kit.strip(80, 36),
        "divider": Drawing(64, 2, rect(0, 0, 64, 1, fill=TAN), rect(0, 1, 64, 1, fill=WHITE)),
        "plaque": kit.plaque(),
        "close": kit.round_button("close", RED, 68),
        "back": kit.round_button("back"),
        "ok": kit.button("确定"),
        "cancel": kit.button("取消", GREEN),
        **{f"button_{name}": kit.button("", tone) for name, tone in BUTTON_TONES.items()},
        "tab_on": kit.tab("", selected=True),
        "tab_off": kit.tab("", selected=False),
        "check_off": choice_box(9),
        "check_on": choice_box(9, tick()),
        "radio_off": choice_box(19),
        "radio_on": choice_box(19, bead()),
        "slider_track": slider_track(),
        "slider_fill": slider_fill(),
        "slider_thumb": Drawing(48, 48, kit.medallion(24, 23, 22, RED), kit.blossom(24, 23, 10)),
        "avatar_frame": avatar_frame(),
        **{f"digits_{name}": kit.digit_strip(28, 40, *inks) for name, inks in DIGIT_INKS.items()},
    }


def message_box_frames() -> dict[str, Drawing]:
    frames = {"messagebox_background.png": kit.dialog("温馨提示", 660, 420)}
    for name in ("ok", "cancel"):
        button = shared_pictures()[name]
        frames |= {f"messagebox_{name}.png": button, f"messagebox_{name}_pressed.png": kit.pressed(button)}
    return frames


def outputs() -> Iterator[Output]:
    for name, drawing in shared_pictures().items():
        yield Picture(f"ui/{name}.png", drawing)
    yield Picture("loading.png", spinner())
    yield Picture("editbox/touming.png", Drawing(8, 8))
    yield Sheet("plist/plist_bg_messagebox", message_box_frames())
