"""Text in pictures. Every position is the middle of the text."""

from xml.sax.saxutils import escape

from kit.palette import BLACK, GOLD, WHITE, Tone
from kit.svg import Attribute, Paint, element
from pipeline.drawing import Drawing
from pipeline.fonts import BRUSH, FIGURES

DIGITS = "0123456789+-"
BASELINE_DROP = 0.36


def text_width(words: str, size: float) -> float:
    """An estimate: exact for Chinese, generous for the rest."""
    return size * sum(0.62 if letter.isascii() else 1 for letter in words)


def text(words: str, x: float, y: float, size: float, fill: Paint, font: str = BRUSH, **attributes: Attribute) -> str:
    style = {"font_family": font, "font_size": size, "font_weight": "bold", "text_anchor": "middle"} | attributes
    return element("text", escape(words), x=x, y=y + size * BASELINE_DROP, fill=fill, stroke_linejoin="round", **style)


def _swollen(words: str, x: float, y: float, size: float, paint: Paint, by: float, font: str) -> str:
    return text(words, x, y, size, paint, font, stroke=paint, stroke_width=size * by)


def lettering(
    words: str, x: float, y: float, size: float, outline: str = GOLD.edge, fill: Paint = WHITE, font: str = BRUSH
) -> str:
    """Outlined text, as on a button."""
    return (
        _swollen(words, x, y + size * 0.04, size, outline, 0.17, font)
        + _swollen(words, x, y, size, outline, 0.17, font)
        + _swollen(words, x, y, size, fill, 0.025, font)
    )


def embossed(words: str, x: float, y: float, size: float, tone: Tone = GOLD, font: str = BRUSH) -> str:
    """Heavy, shining text that stands out from the surface, for titles and calls."""
    return (
        text(words, x, y + size * 0.08, size, "none", font, stroke=BLACK, stroke_opacity=0.25, stroke_width=size * 0.2)
        + _swollen(words, x, y + size * 0.055, size, tone.edge, 0.15, font)
        + _swollen(words, x, y, size, tone.edge, 0.15, font)
        + _swollen(words, x, y + size * 0.025, size, tone.deep, 0.04, font)
        + _swollen(words, x, y, size, tone.shine, 0.028, font)
    )


def headline(words: str, size: float, tone: Tone = GOLD) -> Drawing:
    """Embossed text on a canvas that just holds it."""
    width, height = round(text_width(words, size) + size * 0.3), round(size * 1.4)
    return Drawing(width, height, embossed(words, width / 2, height * 0.47, size, tone))


def digit_strip(cell_width: int, cell_height: int, fill: Paint, outline: str, characters: str = DIGITS) -> Drawing:
    """One row of equal cells, for a digit label."""
    size = min(cell_height * 0.95, cell_width * 1.26)
    cells = (
        lettering(character, (index + 0.5) * cell_width, cell_height * 0.48, size, outline, fill, FIGURES)
        for index, character in enumerate(characters)
    )
    return Drawing(cell_width * len(characters), cell_height, *cells)
