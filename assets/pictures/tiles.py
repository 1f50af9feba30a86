"""Every mahjong tile from every side. The tile widgets' spacings decide the sizes."""

from collections.abc import Iterator

from kit import Drawing, Output, Sheet
from kit.palette import BLACK, WHITE
from kit.svg import Attribute, line, linear, path, place, rect
from pictures._tile_faces import BOLD_FACES, FACE_HEIGHT, FACE_WIDTH, FACES

FACE_DOWN = 0

IVORY = linear(WHITE, "#f8f6ea", "#e9e4cf", towards=(0.5, 1))
IVORY_SHADED = "#cfc9b2"
IVORY_EDGE = "#8f8a74"
SEAM = "#5f5b49"
BACK = linear("#4cc46f", "#2aa557", "#1f9049", towards=(0.5, 1))
BACK_LIT = "#3cb865"
BACK_SHADED = "#187a3e"
BACK_EDGE = "#0b4523"

IVORY_TOP = {"fill": "#e6e1ce", "stroke": IVORY_EDGE}
IVORY_SIDE = {"fill": IVORY_SHADED, "stroke": IVORY_EDGE}
BACK_TOP = {"fill": BACK_LIT, "stroke": BACK_EDGE}
BACK_SIDE = {"fill": "#1e8a47", "stroke": BACK_EDGE}


def layer(width: int, top: float, height: float, **style: Attribute) -> str:
    """One rounded slice of a tile, as wide as the canvas allows."""
    return rect(1.5, top, width - 3, height, min(width * 0.11, height * 0.15), stroke_width=0.8, **style)


def surface(width: int, top: float, height: float, face_up: bool) -> str:
    """The face or the back, with light on its bevel."""
    fill, edge = (IVORY, "#b5af97") if face_up else (BACK, BACK_SHADED)
    radius = min(width * 0.11, height * 0.15) - 1
    bevel = linear((0, WHITE, 0.95 if face_up else 0.55), (1, WHITE, 0.15))
    return layer(width, top, height, fill=fill, stroke=edge) + rect(
        2.8, top + 1.3, width - 5.6, height - 2.6, radius, fill="none", stroke=bevel, stroke_width=1.3
    )


def lying(number: int, width: int, height: int, depth: float, engraving: str = "") -> Drawing:
    """A tile flat on the table, `depth` of its near side showing."""
    face_up = number != FACE_DOWN
    top_height = height - depth - 3
    upper, lower = (IVORY_SIDE, BACK_SIDE) if face_up else (BACK_SIDE, IVORY_SIDE)
    return Drawing(
        width,
        height,
        rect(0.3, 3, width - 0.6, height - 3, width * 0.12, fill=BLACK, fill_opacity=0.3),
        layer(width, 1 + depth, top_height, **lower),
        layer(width, 1, top_height + depth * (0.55 if face_up else 0.42), **upper),
        surface(width, 1, top_height, face_up),
        engraving,
    )


def lying_upright(number: int, width: int, height: int, depth: float) -> Drawing:
    top_height = height - depth - 3
    scale = (width * 0.8 / FACE_WIDTH, top_height * 0.88 / FACE_HEIGHT)
    engraving = place(width / 2, 0.6 + top_height / 2, FACES.get(number, ""), scale=scale)
    return lying(number, width, height, depth, engraving)


def lying_sideways(number: int, turn: int) -> Drawing:
    """The next tile of a row may cover all but the top 23 units, so the engraving keeps to those."""
    seam = line("M2 4Q2.5 1 5.5 1H43.5Q46.5 1 47 4", BACK_EDGE if number == FACE_DOWN else SEAM, 1.4)
    engraving = place(24.5, 12.9, BOLD_FACES.get(number, ""), scale=(0.355, 0.5), turn=turn)
    return lying(number, 49, 40, 11, seam + engraving)


def standing(number: int, width: int, height: int) -> Drawing:
    """A tile on end with its top showing: its face to us, or its back if it is FACE_DOWN."""
    face_up = number != FACE_DOWN
    depth = height * (0.14 if face_up else 0.2)
    front = height - depth - 3
    far, near = (BACK_TOP, IVORY_TOP) if face_up else (IVORY_TOP, BACK_TOP)
    return Drawing(
        width,
        height,
        rect(0.3, depth, width - 0.6, height - depth, width * 0.12, fill=BLACK, fill_opacity=0.3),
        layer(width, 1, height - 3, **far),
        layer(width, 1 + depth * (0.48 if face_up else 0.6), front, **near),
        surface(width, 1 + depth, front, face_up),
        place(width / 2, 1 + depth + front / 2, FACES.get(number, ""), scale=front * 0.9 / FACE_HEIGHT),
    )


def standing_sideways(on_the_right: bool) -> Drawing:
    """A tile of a side seat's hand: its top, its near end, and its back, which faces the middle of the table."""
    ivory = {"stroke": IVORY_EDGE, "stroke_width": 0.8}
    green = {"stroke": BACK_EDGE, "stroke_width": 0.8}
    tile = (
        path("M-14 31V60.8H11L13 50Z", fill=BLACK, fill_opacity=0.28),
        path("M-7.5 1.5V27.5L-13 59V33Z", fill=linear(BACK_SHADED, "#23994f"), **green),
        path("M0 27.5H13.3L7.8 59H-5.5Z", fill=linear("#e4dfcb", IVORY_SHADED), **ivory),
        path("M-7.5 27.5H0L-5.5 59H-13Z", fill="#2aa557", **green),
        rect(-7.5, 1.5, 20.8, 26, 2.5, fill=IVORY, **ivory),
        path("M0 1.5H-5Q-7.5 1.5-7.5 4V27.5H0Z", fill=BACK_LIT, **green),
        line("M-5.8 4.5V25.5", WHITE, 0.8, stroke_opacity=0.45),
    )
    return Drawing(28, 61, place(14, 0, *tile, scale=(1 if on_the_right else -1, 1)))


def frames() -> dict[str, Drawing]:
    tiles = {
        "UserCardTop.png": standing(FACE_DOWN, 40, 59),
        "UserCardRight.png": standing_sideways(on_the_right=True),
        "UserCardLeft.png": standing_sideways(on_the_right=False),
    }
    tiles |= {f"HandCard{number}.png": standing(number, 76, 111) for number in FACES}
    for number in (FACE_DOWN, *FACES):
        tiles |= {
            f"UserCardBottom{number}.png": lying_upright(number, 76, 111, 17),
            f"TableCardBottom{number}.png": lying_upright(number, 55, 84, 15),
            f"TableCardTop{number}.png": lying_upright(number, 39, 59, 11),
            f"TableCardRight{number}.png": lying_sideways(number, turn=-90),
            f"TableCardLeft{number}.png": lying_sideways(number, turn=90),
        }
    return tiles


def outputs() -> Iterator[Output]:
    yield Sheet("SharedRes/SparrowCard", frames(), encrypted=True)
