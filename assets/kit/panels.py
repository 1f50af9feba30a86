"""Surfaces to put things on. Without a title, each may be stretched as a nine-slice."""

from kit.buttons import GLOSS
from kit.lettering import embossed, text_width
from kit.ornaments import cloud, fret_corners, soft_shadow
from kit.palette import BLACK, CREAM, GILT, GOLD, LACQUER, PARCHMENT, RED, SAND, TAN, WHITE, Tone
from kit.svg import Attribute, line, linear, path, rect
from pipeline.drawing import Drawing


def panel(width: int, height: int) -> Drawing:
    """A dialog: a cream body, 24 units in from the edge, in a frame of dark red and gold."""

    def ring(by: float, radius: float, **style: Attribute) -> str:
        return rect(by, by, width - 2 * by, height - 2 * by, radius, **style)

    return Drawing(
        width,
        height,
        soft_shadow(6, 7, width - 12, height - 12, 26, 5),
        ring(5, 27, fill=linear(GOLD.pale, GOLD.light, GOLD.base), stroke=GOLD.edge, stroke_width=1.2),
        ring(8.5, 24, fill=linear(LACQUER.light, LACQUER.base, LACQUER.deep), stroke=LACQUER.edge),
        ring(21, 14, fill=GOLD.light, stroke=LACQUER.edge, stroke_width=1.2),
        ring(23.5, 12, fill=linear(CREAM, PARCHMENT), stroke=TAN),
        fret_corners(32, 32, width - 64, height - 64, 24, SAND),
    )


def dark_panel(width: int, height: int, radius: float = 14) -> Drawing:
    """Smoked glass with a thread of gold, for white text over the table or a picture."""
    style = {"fill": BLACK, "fill_opacity": 0.5, "stroke": GOLD.light, "stroke_opacity": 0.55, "stroke_width": 1.2}
    return Drawing(width, height, rect(1, 1, width - 2, height - 2, radius, **style))


def strip(width: int, height: int) -> Drawing:
    """A plain translucent band with round ends."""
    return Drawing(width, height, rect(0, 0, width, height, min(width, height) / 2, fill=BLACK, fill_opacity=0.42))


def inset(width: int, height: int, fill: str = "#ecd8ac") -> Drawing:
    """A well sunk into a panel."""
    return Drawing(
        width,
        height,
        rect(0, 2, width, height - 2, 12, fill=WHITE, fill_opacity=0.7),
        rect(0, 0, width, height - 1.5, 12, fill=TAN),
        rect(1, 1.5, width - 2, height - 4, 11, fill=SAND),
        rect(1.5, 4, width - 3, height - 6.5, 10, fill=fill),
    )


def row(width: int, height: int, highlighted: bool = False) -> Drawing:
    """A raised card, as one line of a list."""
    fill, rim = (linear(GOLD.pale, GOLD.light), GOLD.deep) if highlighted else (linear("#fffef8", "#fdf1d4"), TAN)
    return Drawing(
        width,
        height,
        rect(1, 4, width - 2, height - 4, 12, fill=GOLD.edge, fill_opacity=0.2),
        rect(1, 1, width - 2, height - 5, 12, fill=fill, stroke=rim, stroke_width=1.2),
    )


def plaque(title: str = "", width: int = 400, height: int = 84, tone: Tone = RED) -> Drawing:
    """A dialog's title board between two clouds, made to sit astride the panel's top edge."""
    left, right, top, bottom = height * 0.55, width - height * 0.55, height * 0.06, height * 0.87
    middle, notch = (top + bottom) / 2, height * 0.17

    def board(by: float) -> str:
        x0, x1, y0, y1 = left + by, right - by, top + by, bottom - by
        return (
            f"M{x0 + notch} {y0}H{x1 - notch}q0 {notch * 0.7} {notch * 0.6} {notch * 0.8}"
            f"Q{x1 + notch * 0.5} {middle} {x1 - notch * 0.4} {y1 - notch * 0.8}"
            f"q{-notch * 0.6} {notch * 0.1} {-notch * 0.6} {notch * 0.8}"
            f"H{x0 + notch}q0 {-notch * 0.7} {-notch * 0.6} {-notch * 0.8}"
            f"Q{x0 - notch * 0.5} {middle} {x0 + notch * 0.4} {y0 + notch * 0.8}"
            f"q{notch * 0.6} {-notch * 0.1} {notch * 0.6} {-notch * 0.8}Z"
        )

    size = min(height * 0.5, (right - left - height * 0.6) / max(text_width(title, 1), 1))
    return Drawing(
        width,
        height,
        cloud(height * 0.5, height * 0.54, -height * 0.92),
        cloud(width - height * 0.5, height * 0.54, height * 0.92),
        path(board(0), fill=BLACK, fill_opacity=0.25, transform=f"translate(0 {height * 0.06})"),
        path(board(0), fill=GILT, stroke=GOLD.edge, stroke_width=1.4),
        path(board(height * 0.055), fill=linear(tone.base, tone.deep, tone.edge), stroke=tone.edge),
        rect(height * 0.82, height * 0.14, width - height * 1.64, height * 0.26, 6, fill=GLOSS, opacity=0.4),
        embossed(title, width / 2, middle - size * 0.03, size),
    )


def ribbon(words: str, width: int = 420, height: int = 90, tone: Tone = RED, letters: Tone = GOLD) -> Drawing:
    """A banner with swallow tails, for results and announcements."""
    tail, top, bottom, sag = height * 0.6, height * 0.16, height * 0.8, height * 0.2
    tails = "".join(
        f"M{end} {height * 0.34}h{inward * tail * 1.5}V{height * 0.96}H{end}l{inward * tail * 0.4} {-height * 0.31}Z"
        for end, inward in ((2, 1), (width - 2, -1))
    )

    def edge(y: float) -> str:
        return f"M{tail} {y}Q{width / 2} {y - sag} {width - tail} {y}"

    band = f"{edge(top)}V{bottom}Q{width / 2} {bottom - sag} {tail} {bottom}Z"
    size = min(height * 0.48, (width - 2.6 * tail) / max(text_width(words, 1), 1))
    return Drawing(
        width,
        height,
        path(tails, fill=linear(tone.deep, tone.edge), stroke=letters.base, stroke_width=1.5),
        path(band, fill=linear(tone.base, tone.deep), stroke=tone.edge, stroke_width=1.5),
        line(edge(top + 3) + edge(bottom - 3), letters.light, 2),
        embossed(words, width / 2, height * 0.38, size, letters),
    )


def dialog(title: str, width: int, height: int) -> Drawing:
    """A panel under its plaque in one picture. The body starts 84 units from the top."""
    board = plaque(title, min(width - 100, max(360, round(text_width(title, 42)) + 190)))
    return Drawing(width, height, panel(width, height - 24).at(0, 24), board.centred(width / 2, board.height / 2))
