"""What is engraved on the 27 tiles, each about the origin in a box of 60 x 84.

The bold faces are for the small tiles seen from the side: their strokes, canes and coins stay apart in a small
window, where such a face is 14 pixels high.
"""

from kit.lettering import text
from kit.palette import INK_BLUE, INK_GREEN, INK_RED
from kit.svg import around, circle, ellipse, line, path, place, rect
from pipeline.fonts import SANS

FACE_WIDTH, FACE_HEIGHT = 60, 84
NUMERALS = "一二三四伍六七八九"
BONE = "#fbf9ee"
R, G, B = INK_RED, INK_GREEN, INK_BLUE

Pip = tuple[float, float, str]


def grid(columns: tuple[float, ...], rows: dict[float, str]) -> list[Pip]:
    return [(x, y, ink) for y, ink in rows.items() for x in columns]


# By value: the radius of a coin, and the coins.
COINS: dict[int, tuple[float, list[Pip]]] = {
    2: (17.5, [(0, -20, G), (0, 20, B)]),
    3: (13.5, [(-15.5, -26, B), (0, 0, R), (15.5, 26, G)]),
    4: (13.5, [(-15, -20, B), (15, -20, G), (-15, 20, G), (15, 20, B)]),
    5: (12.3, [(-16.5, -25, B), (16.5, -25, G), (0, 0, R), (-16.5, 25, G), (16.5, 25, B)]),
    6: (11.5, grid((-13, 13), {-28: G, 4: R, 28: R})),
    7: (9.8, [(-19.5, -31, G), (0, -23, G), (19.5, -15, G), *grid((-11.5, 11.5), {10: R, 31: R})]),
    8: (9.9, grid((-12, 12), {-31: B, -10.3: B, 10.3: B, 31: B})),
    9: (9.7, grid((-20, 0, 20), {-27: B, 0: R, 27: G})),
}

# By value: the length of a cane, and the canes.
CANES: dict[int, tuple[float, list[Pip]]] = {
    2: (36, [(0, -21, G), (0, 21, G)]),
    3: (36, [(0, -21, G), (-16, 21, G), (16, 21, G)]),
    4: (36, grid((-15, 15), {-21: G, 21: G})),
    5: (36, [*grid((-19.5, 19.5), {-21: G, 21: G}), (0, 0, R)]),
    6: (36, grid((-19.5, 0, 19.5), {-21: G, 21: G})),
    7: (25, [(0, -28, R), *grid((-19.5, 0, 19.5), {0: G, 28: G})]),
    9: (25, [(x, y, R if x == 0 else G) for x, y, _ in grid((-19.5, 0, 19.5), {-28: G, 0: G, 28: G})]),
}


def characters(value: int, bold: bool) -> str:
    if bold:
        numeral = text(NUMERALS[value - 1], 0, 0, 42, B, SANS, stroke=B, stroke_width=2.2)
        myriad = text("萬", 0, 0, 44, R, SANS, font_weight="normal", stroke=R, stroke_width=0.6)
        return place(0, -21, numeral, scale=(1.25, 1)) + place(0, 21, myriad, scale=(1.25, 0.95))
    numeral = text(NUMERALS[value - 1], 0, 0, 37, B, stroke=B, stroke_width=0.9)
    myriad = text("萬", 0, 0, 46, R, stroke=R, stroke_width=0.6)
    return place(0, -24, numeral, scale=(1.15, 1)) + place(-1, 19.5, myriad, scale=(1.12, 1))


def coin(x: float, y: float, radius: float, ink: str, bold: bool = False) -> str:
    """A bold coin is a little smaller, to leave a gap to the next, and has one thick ring."""
    if bold:
        ring = circle(0, 0, 6.2, fill="none", stroke=BONE, stroke_width=2.2)
        return place(x, y, circle(0, 0, 10, fill=ink), ring, circle(0, 0, 2.6, fill=BONE), scale=radius / 11)
    rings = circle(0, 0, 10, fill=ink) + circle(0, 0, 7.5, fill="none", stroke=BONE, stroke_width=1.1)
    spokes = around(8, line("M0-4V-7", BONE, 0.9)) if radius > 11 else ""
    hub = circle(0, 0, 3.4, fill="none", stroke=BONE, stroke_width=1.3)
    return place(x, y, rings, spokes, hub, scale=radius / 10)


def great_coin() -> str:
    return (
        around(20, circle(0, -25.5, 3.8, fill=G))
        + circle(0, 0, 26, fill=G)
        + around(20, circle(0, -25, 1.3, fill=BONE))
        + circle(0, 0, 21.5, fill=BONE)
        + around(12, path("M0-20.5Q6.5-16 2.5-11.5H-2.5Q-6.5-16 0-20.5Z", fill=B))
        + circle(0, 0, 12.6, fill=BONE)
        + coin(0, 0, 11.4, R)
    )


def circles(value: int, bold: bool) -> str:
    if value == 1:
        return great_coin()
    radius, pips = COINS[value]
    return "".join(coin(x, y, radius, ink, bold) for x, y, ink in pips)


def cane(x: float, y: float, length: float, ink: str, turn: float = 0, bold: bool = False) -> str:
    """A bold cane is a plain bar, since joints and grooves would blur it into its neighbours."""
    end = length / 2 - 2.4
    if bold:
        return place(x, y, rect(-6, -length / 2, 12, length, 3, fill=ink), turn=turn)
    joints = (rect(-6.3, at - 2.4, 12.6, 4.8, 2.4, fill=ink) for at in (-end, 0, end))
    grooves = line(f"M0 {-end + 3}V-3M0 3V{end - 3}", BONE, 1.7)
    return place(x, y, rect(-4.2, -end, 8.4, 2 * end, fill=ink), *joints, grooves, turn=turn)


def eight_canes(bold: bool) -> str:
    quarter = cane(-22.5, -22, 35, G, bold=bold) + place(-9, -20, cane(0, 0, 38, G, bold=bold), scale=0.85, turn=36)
    return "".join(place(0, 0, quarter, scale=(across, down)) for across in (1, -1) for down in (1, -1))


def bird() -> str:
    """The one of bamboo: a peacock on a cane, its train hanging behind it."""

    def plume(turn: float, length: float) -> str:
        vane = path(f"M0 0C-2 {length * 0.5} -11 {length} 0 {length + 3}C11 {length} 2 {length * 0.5} 0 0Z", fill=G)
        shaft = line(f"M0 6V{length - 8}", BONE, 0.7)
        eye = ellipse(0, length - 4, 2.9, 3.8, fill=BONE) + ellipse(0, length - 3.7, 1.8, 2.5, fill=R)
        return place(6, 0, vane, shaft, eye, turn=turn)

    crest_tips = ((-14, -40), (-9, -39.5), (-5, -36))
    crest = (line(f"M-13-31L{x} {y}", R, 1) + circle(x, y, 1.7, fill=R) for x, y in crest_tips)
    body = "M-19-27C-19-35-7-35-7-27C-7-22-9-20-4-18C8-16 14-6 13 5C2 10-20 6-21-9C-21-17-15-20-17-24Z"
    wing = "M-10-12C-2-24 12-22 27-33C27-27 24-24 22-22L27-22C25-17 22-15 19-14L23-12C16-2-4 4-10-12Z"
    return "".join(
        (
            *(plume(turn, length) for turn, length in ((-32, 32), (-13, 37), (6, 38), (25, 36))),
            place(-17, 16, cane(0, 0, 32, G), scale=0.7, turn=78),
            line("M-12 4L-15 14M-7 5L-10 13", R, 1.5),
            *crest,
            path("M-18-30L-27-26.5L-18-24.5Z", fill=R),
            path(body, fill=G, stroke=BONE, stroke_width=0.8),
            path("M-17.5-17C-23-7-16 3-5 5C-13 0-16-8-14-17Z", fill=R, stroke=BONE, stroke_width=0.7),
            path(wing, fill=B, stroke=BONE, stroke_width=1),
            line("M-3-12Q10-14 21-22M-1-8Q9-8 18-14", BONE, 0.9),
            circle(-14, -28, 2.2, fill=BONE),
            circle(-14.3, -28, 1.1, fill=B),
        )
    )


def bamboo(value: int, bold: bool) -> str:
    if value == 1:
        return bird()
    if value == 8:
        return eight_canes(bold)
    length, pips = CANES[value]
    return "".join(cane(x, y, length, ink, bold=bold) for x, y, ink in pips)


def faces(bold: bool) -> dict[int, str]:
    """By the number in a frame's name."""
    return {
        9 * suit + value: engrave(value, bold)
        for suit, engrave in enumerate((characters, bamboo, circles))
        for value in range(1, 10)
    }


FACES = faces(bold=False)
BOLD_FACES = faces(bold=True)
