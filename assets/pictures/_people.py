"""The parts that every person is drawn from.

The origin is the middle of the face, which is 100 units wide. Hair reaches up to -75 and the body down to 175.
"""

from dataclasses import dataclass

from kit.palette import BLACK, CREAM, GILT, GOLD, RED, WHITE, Tone
from kit.svg import Paint, circle, clipped, ellipse, group, line, linear, path, place, radial, rect

OUTLINE = "#4a2418"
FAIR = Tone("#fff6ee", "#ffe9d8", "#ffd9bf", "#f0b394", "#b06a4c")
TANNED = Tone("#ffe9d0", "#ffd7ae", "#f6bf8e", "#dc9a68", "#9a5a34")
BLACK_HAIR = Tone("#8d86a0", "#4c4458", "#302a3a", "#1d1824", "#120e16")
BROWN_HAIR = Tone("#d9a070", "#96582f", "#70391d", "#4f2612", "#30150a")
AUBURN_HAIR = Tone("#ffc48e", "#d9773a", "#b45322", "#863615", "#54200c")
WHITE_HAIR = Tone("#ffffff", "#ffffff", "#e6e4ea", "#c2bfca", "#77727f")


def inked(outline: str, fill: Paint, edge: str = OUTLINE, width: float = 2) -> str:
    return path(outline, fill=fill, stroke=edge, stroke_width=width)


def bead(x: float, y: float, radius: float, tone: Tone) -> str:
    fill = radial(tone.pale, tone.base, tone.deep, centre=(0.35, 0.3), radius=0.75)
    return circle(x, y, radius, fill=fill, stroke=tone.edge, stroke_width=min(1.6, radius / 4))


def mirrored(*children: str) -> str:
    return "".join(children) + place(0, 0, *children, scale=(-1, 1))


def _open_eye(side: int, height: float, lashes: bool) -> str:
    white = f"M-11 2C-11 {-height * 1.3} 12 {-height * 1.3} 12 1C12 {height * 1.15} -10 {height * 1.15} -11 2Z"
    iris = (
        ellipse(0, 0, 8.2, height, fill=linear("#24100a", "#5a2c14", "#c07a36")) + ellipse(0, -1, 4, 5, fill="#1c0c08")
    )
    lid = f"M-11.5 1C-11 {-height * 1.3} 11 {-height * 1.35} 13 0" + ("l3.5-3.5M10-6l4-4" if lashes else "")
    shape = path(white, fill=WHITE) + clipped(path(white), iris) + line(lid, "#2a140e", 2.9)
    glints = circle(-3, -3.6, 2.9, fill=WHITE) + circle(3.4, 3.6, 1.4, fill=WHITE)
    return place(side * 22, 10, place(0, 0, shape, scale=(side, 1)), glints)


_SHUT_EYE = line("M12 13Q22 1 33 13", "#2a140e", 3.4)
_BROW = line("M13-9Q23-15 33-10", OUTLINE, 2)
_THICK_BROW = path("M10-8Q22-19 37-8Q23-11 11-4Z", fill="#33201a", stroke="#33201a", stroke_width=1.5)

BRIGHT_EYES = _open_eye(-1, 10.5, True) + _open_eye(1, 10.5, True) + mirrored(_BROW)
WINKING_EYES = _open_eye(-1, 10.5, True) + _SHUT_EYE + mirrored(_BROW)
KIND_EYES = mirrored(_SHUT_EYE, _BROW)
KEEN_EYES = _open_eye(-1, 8.6, False) + _open_eye(1, 8.6, False) + mirrored(_THICK_BROW)
MERRY_EYES = mirrored(_SHUT_EYE, _THICK_BROW)

SMILE = line("M-11 35Q0 44 11 35", "#a2452f", 2.6)
LIPS = (
    inked("M-9 36Q-4 33 0 35Q4 33 9 36Q0 47-9 36Z", "#e8504f", "#c63338", 1) + line("M-9 36Q0 40 9 36", "#9c2228", 1.1)
)
_OPEN_MOUTH = "M-13 32Q0 35 13 32C12 51-12 51-13 32Z"
GRIN = (
    path(_OPEN_MOUTH, fill="#8c1f22")
    + clipped(path(_OPEN_MOUTH), ellipse(0, 47, 9, 6, fill="#f47f7c"), rect(-13, 30, 26, 7, fill=WHITE))
    + line(_OPEN_MOUTH, "#7a2a1c", 1.5)
)

SLIM_FACE = "M-49-12C-49-76 49-76 49-12C51 26 32 51 0 57C-32 51-51 26-49-12Z"
BROAD_FACE = "M-49-12C-49-80 49-80 49-12C58 36 38 59 0 59C-38 59-58 36-49-12Z"

_LONG_CROWN = "M-54 16C-70-48-38-74 0-74C38-74 70-48 54 16"
_SHORT_CROWN = "M-50 6C-66-44-42-76 0-74C42-79 66-44 50 6"
PARTED = _LONG_CROWN + "C48-16 20-18 0-48C-20-18-48-16-54 16Z"
SWEPT = _LONG_CROWN + "C48 0 40-18 30-40C20-26 4-20-10-17Q-2-24 0-30C-14-20-32-14-45-13Q-50 0-54 16Z"
FRINGE = _LONG_CROWN + "Q48-2 45-19L31-17L27-34L23-17Q0-14-19-17L-24-34L-28-17L-45-19Q-48-2-54 16Z"
SIDE_PART = _SHORT_CROWN + "L45-10Q41-20 41-32C18-18-14-26-29-42Q-33-22-45-12Z"
CROPPED = _SHORT_CROWN + "L45-10Q42-28 34-37Q0-28-34-37Q-42-28-45-10Z"
SPIKY = (
    "M-50 6Q-60-20-56-36L-65-42L-50-52L-52-66L-33-67L-26-83L-8-75L8-88L20-74L40-78L42-62L60-56L55-42Q62-20 50 6"
    "L43-22L34-17L27-33L15-19L6-36L-9-20L-16-35L-31-19L-35-29L-44-16Z"
)
BALDING = "M-50 6Q-62-22-42-44Q-40-20-45-8ZM50 6Q62-22 42-44Q40-20 45-8Z"

LONG_HAIR = "M-54-30C-76 20-58 50-74 96Q-60 118-30 108H30Q60 118 74 96C58 50 76 20 54-30Z"
BOB = "M-55-30C-74 10-72 56-40 62H40C72 56 74 10 55-30Z"
TWIN_BUNS = "M-68-56a22 22 0 1 0 0-.1ZM24-56a22 22 0 1 0 0-.1Z"
TOP_KNOT = "M-27-74a27 22 0 1 1 54 0a27 22 0 1 1-54 0ZM-52-10Q-62 40-34 48H34Q62 40 52-10Z"
PONYTAIL = "M26-66C70-104 98-40 80 10Q70 44 86 70C46 62 46 10 46-20Z"

SPECTACLES = mirrored(
    circle(22, 10, 17, fill=WHITE, fill_opacity=0.18, stroke="#6d4420", stroke_width=2.4),
    line("M0 6Q3 6 5 8M39 7L50 3", "#6d4420", 2.4),
)


def moustache(hair: Tone) -> str:
    return mirrored(inked("M0 27C10 21 17 33 32 26C28 41 8 38 0 32Z", hair.body, hair.edge, 1.4))


def beard(hair: Tone) -> str:
    outline = "M-50 12Q-42 36-20 36Q-14 50 0 50Q14 50 20 36Q42 36 50 12C56 56 26 78 0 94C-26 78-56 56-50 12Z"
    strands = line(
        "M0 60V80M-16 58Q-15 68-10 75M16 58Q15 68 10 75M-32 48Q-30 56-25 62M32 48Q30 56 25 62", hair.deep, 1.6
    )
    return inked(outline, hair.body, hair.edge, 1.6) + strands + moustache(hair)


def goatee(hair: Tone) -> str:
    return inked("M-10 52Q0 48 10 52Q10 68 0 80Q-10 68-10 52Z", hair.body, hair.edge, 1.4) + moustache(hair)


def earrings(tone: Tone) -> str:
    return mirrored(line("M50 22V32", GOLD.deep, 1.5), bead(50, 36, 4.5, tone))


SHOULDERS = "M-17 60C-30 72-62 70-71 104Q-79 140-80 175H80Q79 140 71 104C62 70 30 72 17 60Q0 76-17 60Z"


def _garment(tone: Tone, *details: str, sleeves: bool = True) -> str:
    creases = mirrored(line("M50 112Q53 140 51 175", tone.edge, 1.6, stroke_opacity=0.6)) if sleeves else ""
    return path(SHOULDERS, fill=tone.body) + clipped(path(SHOULDERS), creases, *details) + line(SHOULDERS, tone.edge, 2)


def mandarin_collar(tone: Tone) -> str:
    return mirrored(inked("M0 72Q12 69 19 56L25 68Q16 84 3 82Z", tone.base, GOLD.light, 2.4))


def frog_buttons(*heights: float) -> str:
    return "".join(mirrored(line(f"M0 {y}H11q7-5 7 0t-7 0", GOLD.light, 2.4)) + bead(0, y, 3, GOLD) for y in heights)


def jacket(tone: Tone) -> str:
    roundel = circle(38, 98, 9) + circle(38, 98, 4) + circle(32, 140, 9) + circle(32, 140, 4)
    brocade = group(mirrored(roundel), fill="none", stroke=GOLD.light, stroke_width=1.6, stroke_opacity=0.6)
    return (
        _garment(tone, brocade, line("M0 80V175", tone.edge, 2), frog_buttons(92, 114, 136, 158))
        + mandarin_collar(tone)
    )


def gown(tone: Tone) -> str:
    fastening = line("M0 82Q14 98 46 98", GOLD.light, 2.6) + bead(16, 93, 3, GOLD) + bead(33, 97, 3, GOLD)
    vine = line("M-48 128Q-42 100-24 96M-38 106q-12-2-14-12M-20 160Q0 130 30 132", GOLD.pale, 1.6, stroke_opacity=0.8)
    buds = (circle(x, y, 3.6, fill=tone.pale) for x, y in ((-24, 96), (-52, 93), (-34, 114), (30, 132), (2, 146)))
    return _garment(tone, fastening, vine, *buds) + mandarin_collar(tone)


def robe(tone: Tone, trim: Paint = CREAM) -> str:
    under = inked("M-17 58L12 92L0 102L-29 66Z", trim, tone.edge, 1.5)
    over = inked("M17 58L-52 142L-44 154L30 66Z", trim, tone.edge, 1.5)
    return _garment(tone, under, over)


def suit(tone: Tone) -> str:
    shirt = (
        path("M-20 58H20L0 132Z", fill=WHITE) + inked("M-6 76H6L3 85L8 112L0 126L-8 112L-3 85Z", RED.base, RED.edge, 1)
    )
    lapel = inked("M19 60L36 80L26 88L31 96L0 136Z", tone.base, tone.edge, 1.6)
    return _garment(tone, shirt, mirrored(lapel, inked("M0 72L17 60L19 70L10 84Z", WHITE, "#9aa", 1)))


def hoodie(tone: Tone) -> str:
    hood = inked("M-20 54C-60 56-46 88 0 94C46 88 60 56 20 54Q18 72 0 78Q-18 72-20 54Z", tone.light, tone.edge)
    return _garment(tone) + hood + mirrored(line("M12 90Q15 104 13 118", WHITE, 2.6))


def ermine(tone: Tone) -> str:
    """A royal mantle with a fur collar and a chain of office."""
    panel = (
        rect(-20, 70, 40, 110, fill=GILT) + line("M-20 110l40 24l-40 24l40 24M20 110l-40 24l40 24l-40 24", tone.deep, 2)
    )
    fur = inked(
        "M17 56C44 62 74 72 74 102Q50 100 36 120L32 175H17V104Q24 80 17 56Z", linear(WHITE, "#e8e2d8"), "#8a8078", 1.5
    )
    tails = (
        path(f"M{x} {y}q4 8 0 10q-4-2 0-10Z", fill=BLACK)
        for x, y in ((38, 78), (56, 84), (30, 104), (25, 134), (25, 158))
    )
    return _garment(tone, panel) + mirrored(fur, *tails) + bead(0, 122, 9, RED)


@dataclass(frozen=True)
class Person:
    clothes: str
    hair: Tone
    haircut: str
    eyes: str
    mouth: str
    back_hair: str = ""
    extras: str = ""
    skin: Tone = FAIR
    face: str = SLIM_FACE

    def head(self) -> str:
        skin, hair = self.skin, self.hair
        ear = (
            ellipse(50, 12, 7.5, 10.5, fill=skin.base, stroke=skin.edge, stroke_width=1.6)
            + line("M52 7q4 5 0 10", skin.deep, 2)
        )
        cheek = ellipse(32, 28, 14, 10, fill=radial((0, "#ff7468", 0.55), (1, "#ff7468", 0)))
        sheen = line("M-42-38Q-34-56-16-61M-6-63H2M16-61Q30-57 38-46", hair.pale, 4, stroke_opacity=0.55)
        return (
            mirrored(ear)
            + inked(self.face, radial(skin.pale, skin.light, skin.base, radius=0.6), skin.edge, 1.8)
            + clipped(path(self.face), place(0, 5, path(self.haircut, fill=skin.deep, fill_opacity=0.6)))
            + mirrored(cheek)
            + line("M-3 24Q0 27 3 24", skin.deep, 2.2)
            + self.eyes
            + self.mouth
            + inked(self.haircut, hair.body, hair.edge)
            + clipped(path(self.haircut), sheen)
            + self.extras
        )

    def bust(self) -> str:
        behind = inked(self.back_hair, linear(self.hair.base, self.hair.deep), self.hair.edge) if self.back_hair else ""
        neck = inked(
            "M-15 44V64L-24 72L0 104L24 72L15 64V44Z",
            linear(self.skin.deep, self.skin.base, self.skin.base),
            self.skin.edge,
        )
        return behind + neck + self.clothes + self.head()
