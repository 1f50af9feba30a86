"""The mahjong games' results and their rules card."""

from collections.abc import Iterator

import kit
from kit import BLUE, GOLD, GREEN, GREY, RED, Drawing, Output, Picture
from kit.palette import BLACK, GILT, LACQUER
from kit.svg import circle, line, linear, path, place, radial, rect

WIDTH, HEIGHT = 1280, 720
FOOTER = 100


def backdrop() -> Drawing:
    """Lacquer with light from the title; a darker band below carries the rules and the buttons."""
    floor = HEIGHT - FOOTER
    lacquer = radial(LACQUER.light, LACQUER.base, LACQUER.deep, LACQUER.edge, centre=(0.5, 0.05), radius=1.05)
    return Drawing(
        WIDTH,
        HEIGHT,
        rect(0, 0, WIDTH, HEIGHT, fill=lacquer),
        rect(0, 0, WIDTH, floor, fill=kit.lattice(GOLD.light, 0.07, 56)),
        place(WIDTH / 2, 44, kit.rays(0, 0, 420, GOLD.base, 28), scale=(1, 0.4)),
        rect(0, floor, WIDTH, FOOTER, fill=BLACK, fill_opacity=0.35),
        rect(0, floor, WIDTH, 2, fill=linear(GOLD.edge, GOLD.light, GOLD.edge, towards=(1, 0))),
    )


def banner(words: str, tone: kit.Tone, letters: kit.Tone, festive: bool = True) -> Drawing:
    sparkles = ((34, 20, 10), (62, 9, 6), (486, 18, 11), (508, 48, 6), (14, 54, 6)) if festive else ()
    return Drawing(
        520,
        88,
        kit.ribbon(words, 440, 86, tone, letters).at(40, 2),
        *(kit.sparkle(x, y, radius, GOLD.pale) for x, y, radius in sparkles),
    )


def big_winner() -> Drawing:
    crown = (
        path("M-30 20L-37-14L-17 0L0-26L17 0L37-14L30 20Z", fill=GOLD.body, stroke=GOLD.edge, stroke_width=2)
        + rect(-32, 17, 64, 10, 4, fill=GILT, stroke=GOLD.edge, stroke_width=2)
        + "".join(circle(x, y, 5, fill=GOLD.pale, stroke=GOLD.edge) for x, y in ((-37, -15), (0, -27), (37, -15)))
        + circle(0, 6, 6, fill=RED.body, stroke=RED.edge)
        + line("M-24 12L-27-1", GOLD.pale, 2.5)
    )
    return Drawing(
        300,
        108,
        place(54, 54, kit.glow(0, 0, 54, GOLD.base), kit.rays(0, 0, 54, GOLD.deep), crown, turn=-10),
        kit.embossed("大赢家", 196, 52, 58),
    )


def owner() -> Drawing:
    tag = rect(1.5, 1.5, 69, 31, 15.5, fill=RED.body, stroke=GILT, stroke_width=2.5)
    return Drawing(72, 34, tag, kit.lettering("房主", 36, 16, 22, RED.edge, GOLD.pale))


def pictures() -> dict[str, Drawing]:
    return {
        "backdrop": backdrop(),
        "title_won": banner("你赢了", RED, GOLD),
        "title_lost": banner("你输了", BLUE, GREY, festive=False),
        "title_room": banner("总战绩", RED, GOLD),
        "title_rules": kit.plaque("本房玩法", 340),
        "big_winner": big_winner(),
        "owner": owner(),
        "share": kit.button("分享", GREEN, 200, 80, "share"),
        "next_hand": kit.button("继续游戏", GOLD, 250, 80),
        "totals": kit.button("查看总战绩", GOLD, 250, 80),
        "share_large": kit.button("分享", GREEN, 222, 89, "share"),
        "lobby": kit.button("返回大厅", GOLD, 278, 89),
    }


def outputs() -> Iterator[Output]:
    for name, drawing in pictures().items():
        yield Picture(f"GameZIRE/Images/results/{name}.png", drawing)
