"""The landlord, the farmer and the hostess, who appear in the lobby and at the table."""

from kit.ornaments import blossom
from kit.palette import BLUE, CREAM, GILT, GOLD, GREEN, JADE, RED, WHITE, Tone
from kit.svg import circle, clipped, ellipse, line, linear, path, place
from pictures import _people as parts
from pictures._people import Person, bead, inked, mirrored

PINK = Tone("#fff0f4", "#ffb9cc", "#f77fa2", "#d9507c", "#8a2447")
STRAW = Tone("#fff3c4", "#f8dc8a", "#e6b95a", "#c08c36", "#74501a")

_DOME = "M-55-26C-58-94 58-94 55-26Z"
SKULLCAP = (
    bead(0, -82, 9, RED)
    + inked(_DOME, linear("#54506a", "#201c2c"), "#120e16")
    + line("M0-76V-40M-4-76Q-30-66-33-38M4-76Q30-66 33-38", GOLD.base, 1.6)
    + inked("M-56-40Q0-56 56-40L56-22Q0-38-56-22Z", RED.body, RED.edge)
    + line("M-55-37Q0-53 55-37M-55-25Q0-41 55-25", GOLD.light, 1.6)
    + ellipse(0, -39, 12, 13, fill=GILT, stroke=GOLD.edge)
    + bead(0, -39, 8, GREEN)
)

_CONE = "M0-96Q40-58 88-34Q80-18 52-20Q0-42-52-20Q-80-18-88-34Q-40-58 0-96Z"
_WEAVE = "".join(f"M0-96L{x} -14" for x in range(-120, 121, 24)) + "M-30-72Q0-62 30-72M-60-52Q0-38 60-52"
STRAW_HAT = (
    path(_CONE, fill=STRAW.body)
    + clipped(path(_CONE), line(_WEAVE, STRAW.deep, 1.3))
    + line(_CONE, STRAW.edge, 2.2)
    + inked("M-10-86L0-99L10-86Q0-82-10-86Z", RED.base, RED.edge, 1.5)
)

_TOWEL = inked("M-22 56Q0 80 22 56L36 68Q30 84 22 88L28 128L10 130L4 92Q-26 90-36 68Z", CREAM, STRAW.edge, 1.8)
_PATCH = inked("M-46 112l20-3l3 19l-20 3Z", STRAW.base, STRAW.edge, 1.2)


def hair_flower(x: float, y: float, tone: Tone = PINK) -> str:
    leaf = inked("M0 0Q18 2 20 22Q2 20 0 0Z", GREEN.base, GREEN.edge, 1.2)
    return place(x, y, leaf, blossom(0, 0, 16.5, tone.deep), blossom(0, 0, 15, tone.light, GOLD.base))


LANDLORD = Person(
    parts.jacket(RED),
    parts.BLACK_HAIR,
    parts.CROPPED,
    parts.MERRY_EYES,
    parts.GRIN,
    extras=parts.goatee(parts.BLACK_HAIR) + SKULLCAP,
    face=parts.BROAD_FACE,
)
FARMER = Person(
    parts.robe(BLUE, BLUE.deep) + _PATCH + _TOWEL + line("M11 118l15-2M12 123l15-2", RED.base, 1.6),
    parts.BLACK_HAIR,
    parts.CROPPED,
    parts.KEEN_EYES,
    parts.GRIN,
    extras=STRAW_HAT,
    skin=parts.TANNED,
    face=parts.BROAD_FACE,
)
HOSTESS = Person(
    parts.gown(RED),
    parts.BLACK_HAIR,
    parts.SWEPT,
    parts.BRIGHT_EYES,
    parts.LIPS,
    parts.TOP_KNOT,
    line("M-44-92L-8-76", GOLD.base, 3.5) + bead(-44, -92, 5, RED) + hair_flower(42, -48) + parts.earrings(JADE),
)


def ingot(x: float, y: float, width: float) -> str:
    return place(
        x,
        y,
        ellipse(0, -12, 40, 11, fill=GOLD.deep, stroke=GOLD.edge, stroke_width=2),
        bead(0, -14, 21, GOLD),
        inked(
            "M-50-24Q-30-4 0-4Q30-4 50-24Q46 26 0 26Q-46 26-50-24Z", linear(GOLD.pale, GOLD.light, GOLD.deep), GOLD.edge
        ),
        line("M-36-4Q-30 10-16 14", WHITE, 3.5, stroke_opacity=0.8),
        scale=width / 100,
    )


def hand(x: float, y: float, skin: Tone = parts.FAIR) -> str:
    """A fist, seen from the knuckles."""
    fist = circle(0, 0, 13, fill=skin.light, stroke=skin.edge, stroke_width=1.8)
    return place(x, y, fist, line("M-12-4H-2M-12 3H-2", skin.edge, 1.3))


def _standing(person: Person, trousers: str, held: str) -> str:
    leg = (
        inked("M4 170H54L48 204H12Z", trousers)
        + inked("M10 202H48Q68 206 66 218H10Z", "#2a2230")
        + line("M11 218H65", CREAM, 4)
    )
    return ellipse(0, 220, 86, 9, fill_opacity=0.25) + mirrored(leg) + person.bust() + held


def standing_landlord() -> str:
    """From -92 down to 230, as is the farmer."""
    sleeve = (
        inked("M72 106Q90 160 40 164L34 138Q52 136 52 118", RED.body, RED.edge) + line("M42 162L37 139", GOLD.light, 6)
    )
    return _standing(LANDLORD, "#3b3450", mirrored(sleeve) + ingot(0, 134, 84) + mirrored(hand(28, 152)))


def standing_farmer() -> str:
    hoe = line("M84 216V10", STRAW.edge, 9) + line("M84 216V10", STRAW.deep, 5.5)
    blade = inked("M76 10H96Q116 20 116 56L100 58Q100 30 90 24H76Z", linear("#f0f4f8", "#8592a0"), "#3c4650")
    sash = inked("M-52 156H52V170H-52ZM-20 164l-12 26l14 2l6-24Z", RED.base, RED.edge, 1.6)
    hands = hand(82, 140, parts.TANNED) + hand(-66, 176, parts.TANNED)
    return _standing(FARMER, "#6b4a2c", sash + hoe + blade + hands)
