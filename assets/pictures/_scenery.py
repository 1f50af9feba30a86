"""A lake among mountains at dusk, and the lanterns and tea house that frame it."""

import random

from kit.lettering import text
from kit.ornaments import blossom, cloud, glow
from kit.palette import GILT, GOLD, LACQUER, RED
from kit.svg import Paint, circle, define, ellipse, group, line, linear, path, place, radial, rect
from pictures._people import inked, mirrored

WIDTH, HEIGHT = 1280, 720
SHORE = 520
NIGHT = "#2c0709"


def peaks(seed: int, summits: list[tuple[int, int, int]], top: str, foot: str) -> str:
    """Limestone towers, each (x, half width, height), that fade into the mist at their feet."""
    chance = random.Random(seed)
    towers = []
    for x, half, height in summits:
        shoulder, ledge = chance.uniform(0.45, 0.62), chance.uniform(0.32, 0.5)
        outline = (
            f"M-1.3 0Q-.85-.08-.72 {-shoulder * 0.7:.2f}Q-.64 {-shoulder:.2f}-.47 {-shoulder - 0.03:.2f}"
            f"C-.4-.9-.2-1.02 0-1C.26-1 .36-.8 .45 {-ledge - 0.14:.2f}"
            f"Q.66 {-ledge - 0.12:.2f} .74 {-ledge * 0.7:.2f}Q.9-.06 1.3 0Z"
        )
        lit = path("M0-1C-.2-.9-.12-.7-.24-.52Q-.2-.3-.4-.1Q-.02-.3-.04-.56Q.1-.8 0-1Z", fill=foot, fill_opacity=0.25)
        towers.append(
            place(
                x,
                SHORE,
                path(outline, fill=linear((0, top), (0.45, top), (1, foot))),
                lit,
                scale=(half * chance.choice((-1, 1)), height),
            )
        )
    return "".join(towers)


def mist(x: float, y: float, reach: float, strength: float = 0.5) -> str:
    return ellipse(x, y, reach, reach / 11, fill=radial((0, "#ffd9a0", strength), (1, "#ffd9a0", 0)))


def _storey(half: float) -> str:
    windows = (rect(half * across - 3.5, -19, 7, 13, 3, fill=GOLD.light) for across in (-0.55, 0, 0.55))
    eave = path(f"M0-42H{half * 0.7}Q{half + 6}-27 {half + 24}-35Q{half + 16}-20 {half}-22H-1Z", fill=NIGHT)
    lamp = glow(half + 19, -21, 9, GOLD.light) + circle(half + 19, -21, 2.6, fill=RED.light)
    return rect(-half, -24, 2 * half, 25, fill="#541014") + "".join(windows) + mirrored(eave, lamp)


def pagoda(x: float, y: float, storeys: int, scale: float) -> str:
    floors = (place(0, -39 * floor, _storey(38 - floor * 4.5)) for floor in range(storeys))
    spire = place(0, -39 * storeys, path("M-16 0Q-3-8 0-44Q3-8 16 0Z", fill=NIGHT))
    return place(x, y, glow(0, -20 * storeys, 30 * storeys, GOLD.base, 0.25), *floors, spire, scale=scale)


def bridge(x: float, y: float) -> str:
    span = path("M0-44Q70-42 150 0H104A16 18 0 0 0 72 0H44A44 33 0 0 0 0-33Z", fill="#3c0a0e")
    posts = "".join(f"M{post} {-42 + post * post / 520:.1f}v-13" for post in range(9, 140, 18))
    return place(x, y, mirrored(span, line("M0-53Q70-51 146-10" + posts, "#3c0a0e", 2.6)))


def boat(x: float, y: float, scale: float) -> str:
    hull = path("M-70-14Q-20 0 66-16Q52 6 0 6Q-52 6-70-14ZM-26-6Q-24-32 4-32Q28-32 30-6Z", fill=NIGHT)
    boatman = (
        path("M-50-8L-47-36H-40L-37-6ZM-55-38L-43-47L-31-38Z", fill=NIGHT)
        + line("M-34-52L-70 14M50-12V-40h10", NIGHT, 2)
    )
    lamp = glow(60, -31, 22) + ellipse(60, -31, 5, 6, fill=GOLD.pale)
    return place(x, y, ellipse(0, 10, 72, 6, fill=NIGHT, fill_opacity=0.35), hull, boatman, lamp, scale=scale)


def _shoreline() -> str:
    far = [
        (90, 110, 250),
        (270, 90, 200),
        (420, 80, 130),
        (560, 90, 70),
        (760, 90, 85),
        (880, 80, 160),
        (1030, 95, 240),
        (1220, 110, 280),
    ]
    middle = [(-10, 120, 300), (190, 90, 180), (350, 80, 95), (950, 85, 110), (1140, 95, 190), (1300, 110, 250)]
    return (
        peaks(1, far, "#b9402c", "#f39a4c")
        + mist(330, 440, 330)
        + mist(980, 430, 340)
        + peaks(2, middle, "#741a1e", "#cf5a34")
        + mist(160, 490, 300, 0.35)
        + mist(1100, 495, 300, 0.35)
        + path(
            f"M0 {SHORE}V468Q60 450 130 478Q200 486 250 {SHORE}Z"
            f"M1280 {SHORE}V470Q1150 455 1060 486Q1000 492 960 {SHORE}Z",
            fill="#3c0a0e",
        )
        + bridge(360, SHORE)
        + pagoda(1130, 480, 5, 0.95)
        + pagoda(96, 472, 2, 0.95)
    )


def lake_at_dusk() -> str:
    chance = random.Random(8)
    sky = linear((0, "#3d090f"), (0.35, "#8c1a1c"), (0.7, "#dc5528"), (1, "#ffc266"))
    stars = (circle(chance.uniform(0, WIDTH), chance.uniform(0, 230), chance.uniform(0.6, 1.6)) for _ in range(70))
    sky_lanterns = (
        place(
            640 + chance.choice((-1, 1)) * chance.uniform(190, 430),
            chance.uniform(90, 400),
            glow(0, 0, 22, GOLD.base, 0.6),
            path("M-7-8Q0-14 7-8L4 8H-4Z", fill=linear(GOLD.base, GOLD.pale)),
            scale=chance.uniform(0.35, 0.9),
        )
        for _ in range(20)
    )
    depths = (chance.uniform(4, 196) for _ in range(90))
    glitter = (
        ellipse(
            chance.gauss(640, 70 + depth),
            SHORE + depth,
            chance.uniform(10, 30 + depth / 4),
            1.1,
            opacity=0.7 - depth / 330,
        )
        for depth in depths
    )
    clouds = ((330, 215, -150), (965, 170, 170), (850, 345, 110), (450, 360, -100))
    return (
        rect(0, 0, WIDTH, SHORE, fill=sky)
        + group(*stars, fill=GOLD.pale, fill_opacity=0.6)
        + glow(640, 330, 420, GOLD.base, 0.65)
        + circle(640, 330, 170, fill=linear("#fff0b4", "#ffd070", "#ffb050"))
        + group(*(cloud(x, y, width, linear("#ffd98a", "#ee8a3c"), "#b8481e") for x, y, width in clouds), opacity=0.6)
        + "".join(sky_lanterns)
        + _shoreline()
        + rect(0, SHORE, WIDTH, HEIGHT - SHORE, fill=linear((0, "#ee9448"), (0.3, "#b23a26"), (1, "#42090e")))
        + group(place(0, SHORE * 1.6, _shoreline(), scale=(1, -0.6)), opacity=0.33)
        + group(*glitter, fill=GOLD.pale)
    )


def lantern(x: float, y: float, radius: float, character: str = "") -> str:
    """Hangs from the top of the screen."""
    paper = radial((0, "#ffd26a"), (0.4, "#fa6a30"), (0.8, "#d8221c"), (1, "#9c1014"))
    ribs = (ellipse(0, 0, across, 42, fill="none", stroke=GOLD.light, stroke_opacity=0.55) for across in (12, 28, 41))
    fringe = line("".join(f"M{strand} 48V{84 - abs(strand) / 2}" for strand in range(-12, 13, 3)), GOLD.base, 1.8)
    body = (
        glow(0, 0, 120, "#ff8a3c", 0.5),
        fringe,
        ellipse(0, 0, 50, 42, fill=paper),
        *ribs,
        *(rect(-18, top, 36, 11, 3, fill=GILT, stroke=GOLD.edge) for top in (-48, 37)),
        text(character, 0, 0, 44, LACQUER.base),
    )
    return line(f"M{x} 0V{y}", GOLD.deep, 2) + place(x, y, *body, scale=radius / 50)


def plum_branch() -> str:
    """Grows rightwards from the origin."""
    chance = random.Random(3)
    twigs = (
        ("M-10 20L60 44L118 38L176 70", 15),
        ("M176 70L250 66L330 96", 8),
        ("M60 44L84 100L140 136L160 176", 7),
        ("M118 38L170 12L236 18", 6),
        ("M250 66L290 40L350 38M176 70L214 118L262 132M84 100L58 146", 4),
    )
    tips = (
        (40, 30),
        (100, 48),
        (150, 22),
        (200, 12),
        (238, 22),
        (205, 66),
        (275, 76),
        (326, 94),
        (296, 38),
        (346, 38),
        (78, 88),
        (118, 122),
        (158, 168),
        (212, 114),
        (258, 130),
        (60, 142),
        (160, 64),
    )
    flowers = (
        place(
            x,
            y,
            blossom(0, 0, 14, radial("#ff8fa0", "#ffe3e0", radius=0.9), "#c8283c"),
            circle(16, -12, 4, fill="#ff8fa0"),
            turn=chance.uniform(0, 360),
            scale=chance.uniform(0.7, 1.15),
        )
        for x, y in tips
    )
    return "".join(line(outline, "#220507", width) for outline, width in twigs) + "".join(flowers)


def shade(strength: float) -> str:
    return rect(0, 0, WIDTH, HEIGHT, fill=radial((0.45, NIGHT, 0), (1, NIGHT, strength), radius=0.75))


def _fretwork(colour: Paint) -> Paint:
    tile = line("M0 20H8M32 20H40M20 0V8M20 32V40M8 8H32V32H8ZM15 15H25V25H15Z", colour, 3)
    return define("pattern", tile, width=40, height=40, patternUnits="userSpaceOnUse")


def veranda() -> str:
    """The pillars, frieze, rail and floor of a tea house that looks out over the lake."""
    wood = linear(LACQUER.base, LACQUER.deep, LACQUER.edge)
    column = linear(LACQUER.edge, LACQUER.light, LACQUER.base, LACQUER.edge, towards=(1, 0))
    bracket = "M590 80H440Q446 106 484 108Q500 138 540 138Q550 180 590 196Z"
    side = (
        inked(bracket, wood, GOLD.base, 2.5),
        cloud(540, 108, -62),
        rect(588, 0, 52, 650, fill=column),
        *(rect(585, y, 58, 14, 3, fill=GILT, stroke=GOLD.edge) for y in (200, 636)),
    )
    boards = line(
        "".join(f"M{640 + step * 70} 630L{640 + step * 110} 720" for step in range(-9, 10)), NIGHT, 1.5, opacity=0.6
    )
    return (
        rect(0, 560, WIDTH, 70, fill=_fretwork("#4c0c10"))
        + "".join(
            rect(x - 8, 536, 16, 96, 3, fill=column) + circle(x, 532, 10, fill=GILT) for x in range(160, WIDTH, 240)
        )
        + rect(0, 550, WIDTH, 13, fill=wood)
        + rect(0, 630, WIDTH, 90, fill=linear("#66201a", NIGHT))
        + boards
        + rect(0, 620, WIDTH, 12, fill=wood)
        + rect(0, 0, WIDTH, 80, fill=NIGHT, fill_opacity=0.75)
        + rect(0, 0, WIDTH, 80, fill=_fretwork(LACQUER.deep))
        + rect(0, 74, WIDTH, 12, fill=wood)
        + rect(0, 84, WIDTH, 2, fill=GOLD.base)
        + place(WIDTH / 2, 0, mirrored(*side))
    )
