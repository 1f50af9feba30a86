"""Buttons, tabs and their states. Each includes its shadow in its size."""

from kit.icons import icon
from kit.lettering import lettering, text, text_width
from kit.palette import BLACK, BROWN, CREAM, GILT, GOLD, PARCHMENT, SAND, TAN, WHITE, Tone
from kit.ornaments import soft_shadow
from kit.svg import circle, define, element, ellipse, group, linear, place, radial, rect
from pipeline.drawing import Drawing

GLOSS = linear((0, WHITE, 0.6), (1, WHITE, 0.08))


def button(label: str = "", tone: Tone = GOLD, width: int = 200, height: int = 76, symbol: str = "") -> Drawing:
    """A glossy pill with a label and, before it, the icon named `symbol`."""
    lip = height * 0.07
    span, face = width - 8, height - lip - 7
    radius = face / 2
    room = span - face * 0.55
    size = min(face * 0.52, room / max(text_width(label, 1) + (1.15 if symbol else 0), 1))
    shift = size * 0.58 if symbol and label else 0
    middle = 2 + face / 2
    symbol_x = width / 2 - text_width(label, size) / 2 - size * 0.05
    return Drawing(
        width,
        height,
        soft_shadow(4, 3.5 + lip, span, face, radius, 3),
        rect(3, 1, span + 2, face + lip + 2, radius + 1, fill=tone.edge),
        rect(4.8, 2.8, span - 1.6, face - 1.6, radius, fill=tone.body, stroke=tone.pale, stroke_width=1.6),
        rect(4 + face * 0.22, 2 + face * 0.08, span - face * 0.44, face * 0.4, face * 0.2, fill=GLOSS),
        icon(symbol, symbol_x, middle, size, WHITE, tone.edge) if symbol else "",
        lettering(label, width / 2 + shift, middle, size, tone.edge),
    )


def medallion(x: float, y: float, radius: float, tone: Tone) -> str:
    """A glossy disc in a gilt ring. Its shadow reaches 12% of the radius further down."""
    return place(
        x,
        y,
        circle(0, 2.5, 53.5, fill=radial((0.85, BLACK, 0.5), (1, BLACK, 0))),
        circle(0, 0, 49.3, fill=GILT, stroke=GOLD.edge, stroke_width=1.4),
        circle(0, 0, 43, fill=radial(tone.light, tone.base, tone.deep, centre=(0.5, 0.25), radius=0.8)),
        circle(0, 0, 43, fill="none", stroke=tone.edge, stroke_width=1.6),
        ellipse(0, -21, 29, 18, fill=GLOSS, fill_opacity=0.6),
        scale=radius / 50,
    )


def round_button(symbol: str, tone: Tone = GOLD, size: int = 72, caption: str = "") -> Drawing:
    """The icon named `symbol` on a medallion. A caption makes it a quarter taller, and wider if need be."""
    letter = size * 0.3
    width = max(size, round(text_width(caption, letter) + letter * 0.3))
    return Drawing(
        width,
        round(size * 1.25) if caption else size,
        medallion(width / 2, size * 0.48, size * 0.46, tone),
        icon(symbol, width / 2, size * 0.47, size * 0.5, WHITE, tone.edge),
        lettering(caption, width / 2, size * 1.04, letter, GOLD.edge, GOLD.pale),
    )


def seal(character: str, tone: Tone, size: int) -> Drawing:
    """One character on a medallion."""
    disc = medallion(size / 2, size * 0.48, size * 0.46, tone)
    return Drawing(size, size, disc, lettering(character, size / 2, size * 0.46, size * 0.56, tone.edge))


def tab(label: str, selected: bool, width: int = 200, height: int = 64) -> Drawing:
    size = min(height * 0.46, (width - 24) / max(text_width(label, 1), 1))
    fill, rim, lining = (GOLD.body, GOLD.edge, GOLD.pale) if selected else (linear(PARCHMENT, SAND), TAN, CREAM)
    x, y = width / 2, height / 2
    return Drawing(
        width,
        height,
        rect(1, 1, width - 2, height - 2, 13, fill=fill, stroke=rim, stroke_width=1.5),
        rect(3, 3, width - 6, height - 6, 11, fill="none", stroke=lining, stroke_width=1.5),
        rect(7, 6, width - 14, height * 0.38, 8, fill=GLOSS, fill_opacity=0.7),
        lettering(label, x, y, size) if selected else text(label, x, y, size, BROWN),
    )


def _filtered(drawing: Drawing, **matrix: str) -> str:
    effect = define("filter", element("feColorMatrix", **matrix), color_interpolation_filters="sRGB")
    return group(drawing.body, filter=effect)


def pressed(drawing: Drawing) -> Drawing:
    """The same picture a little smaller and darker."""
    shaded = _filtered(drawing, type="matrix", values=".85 0 0 0 0  0 .82 0 0 0  0 0 .8 0 0  0 0 0 1 0")
    width, height = drawing.width, drawing.height
    return Drawing(width, height, place(width * 0.02, height * 0.03, shaded, scale=0.96))


def disabled(drawing: Drawing) -> Drawing:
    """The same picture in grey."""
    return Drawing(drawing.width, drawing.height, _filtered(drawing, type="saturate", values="0"))
