"""The landlord table, its two roles, its calls and its clock."""

from collections.abc import Iterator

from kit import BLUE, GOLD, GREEN, GREY, LACQUER, RED, Tone
from kit.buttons import medallion
from kit.lettering import headline, text
from kit.ornaments import cloud, glow, rays
from kit.palette import BLACK, CREAM, FELT, FELT_DARK, FELT_LIGHT, GILT, WHITE
from kit.panels import ribbon
from kit.svg import Attribute, around, circle, clipped, ellipse, group, line, linear, place, radial, rect
from pictures import _scenery as scenery
from pictures import cards
from pictures._characters import FARMER, LANDLORD, standing_farmer, standing_landlord
from pictures._people import Person, inked, mirrored
from pictures._scenery import HEIGHT, WIDTH
from pictures.mahjong_marks import battery, signal
from pipeline.drawing import Drawing
from pipeline.outputs import Output, Picture

FOLDER = "DDZ/image/art"


def table() -> Drawing:
    """An oval of felt in a rim of rosewood, with the lake beyond its far edge."""

    def oval(grown: float, **style: Attribute) -> str:
        return ellipse(WIDTH / 2, 560, 860 + grown, 430 + grown, **style)

    emblem = group(
        text("斗地主", 0, 0, 72, FELT_DARK, stroke=FELT_DARK, stroke_width=2),
        mirrored(cloud(172, 8, 100, "none", FELT_DARK)),
        *(cards.pip(suit._replace(ink=FELT_DARK), 40 * index - 60, 64, 24) for index, suit in enumerate(cards.SUITS)),
        opacity=0.24,
    )
    return Drawing(
        WIDTH,
        HEIGHT,
        place(0, -290, scenery.lake_at_dusk()),
        rect(0, 0, WIDTH, HEIGHT, fill=linear((0, LACQUER.deep, 0.72), (0.4, LACQUER.edge, 0.3))),
        oval(38, fill=BLACK, fill_opacity=0.3),
        oval(30, fill=linear((0, "#9a4622"), (0.25, "#4e1c0e"))),
        oval(22, fill="none", stroke=GOLD.pale, stroke_opacity=0.22, stroke_width=5),
        oval(0, fill=radial((0, FELT_LIGHT), (0.5, FELT), (1, FELT_DARK), centre=(0.5, 0.3), radius=0.55)),
        *(
            oval(-reach / 2, fill="none", stroke=BLACK, stroke_opacity=0.06, stroke_width=reach)
            for reach in range(4, 24, 4)
        ),
        oval(1, fill="none", stroke=GOLD.base, stroke_width=3),
        oval(-44, fill="none", stroke=GOLD.light, stroke_opacity=0.16, stroke_width=2),
        place(WIDTH / 2, 290, emblem),
    )


def figure(standing: str) -> Drawing:
    return Drawing(240, 340, place(120, 106, standing))


def badge(person: Person, role: str, tone: Tone) -> Drawing:
    return Drawing(
        64,
        72,
        medallion(32, 32, 29, tone),
        clipped(circle(32, 32, 25) + rect(0, 0, 64, 32), place(32, 33, person.bust(), scale=0.33)),
        rect(9, 51, 46, 20, 10, fill=tone.deep, stroke=GILT, stroke_width=1.5),
        text(role, 32, 61, 16, WHITE, stroke=WHITE, stroke_width=0.4),
    )


def alarm_clock() -> Drawing:
    """The dial is blank, and in the very middle, for the seconds."""
    bell = place(
        27,
        -32,
        inked("M-16 4C-16-18 16-18 16 4Z", GOLD.body, GOLD.edge, 1.5),
        circle(0, -13, 3, fill=GOLD.deep),
        turn=40,
    )
    return Drawing(
        96,
        104,
        place(
            48,
            52,
            mirrored(bell, line("M20 30L29 44", GOLD.edge, 8), line("M20 30L29 44", GOLD.base, 5)),
            line("M0-36V-45M-6-46H6", GOLD.deep, 4),
            circle(0, 0, 38, fill=RED.body, stroke=RED.edge, stroke_width=1.5),
            circle(0, 0, 30.5, fill=radial(WHITE, WHITE, CREAM), stroke=GILT, stroke_width=3),
            around(12, line("M0-27V-24.5", GOLD.deep, 1.4)),
        ),
    )


def verdict(words: str, tone: Tone, letters: Tone) -> Drawing:
    light = glow(240, 100, 100, letters.light) + rays(240, 100, 100, letters.pale)
    hand = [cards.face("A", cards.SPADES), cards.face("K", cards.HEARTS), cards.joker(big=letters is GOLD)]
    return Drawing(
        480, 200, light, cards.fan(240, 140, hand, 24, 0.5), ribbon(words, 470, 116, tone, letters).centred(240, 140)
    )


def tray() -> Drawing:
    """A piece of the felt, for the cards of the previous trick."""
    return Drawing(560, 240, rect(2, 2, 556, 236, 20, fill=radial(FELT, FELT_DARK), stroke=GILT, stroke_width=3))


def outputs() -> Iterator[Output]:
    pictures = {
        "table": table(),
        "landlord": figure(standing_landlord()),
        "farmer": figure(standing_farmer()),
        "landlord_badge": badge(LANDLORD, "地主", RED),
        "farmer_badge": badge(FARMER, "农民", GREEN),
        "clock": alarm_clock(),
        "word_pass": headline("不出", 48, BLUE),
        "word_ready": headline("准备", 48, GREEN),
        "title_win": verdict("胜利", RED, GOLD),
        "title_lose": verdict("失败", BLUE, GREY),
    }
    for name, drawing in pictures.items():
        yield Picture(f"{FOLDER}/{name}.png", drawing)

    for bars in (1, 2, 3):
        yield Picture(f"DDZ/signal{bars}.png", signal(bars))
    for step, quarters in enumerate((4, 3, 2, 1), start=1):
        yield Picture(f"DDZ/power{step}.png", battery(quarters))
    yield Picture("DDZ/menu_bg.png", Drawing(76, 76, circle(38, 38, 37, fill=BLACK)))
    yield Picture("res/PlatFormRes/image/newLobby/set/dt_set_bg.png", tray())
