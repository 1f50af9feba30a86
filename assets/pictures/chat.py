"""Talk bubbles, the chat panels' tabs and the overlay shown while recording."""

from collections.abc import Iterator

from kit.buttons import medallion, tab
from kit.icons import icon
from kit.lettering import text
from kit.palette import BLACK, BROWN, CREAM, GOLD, GREEN, RED, SAND, WHITE
from kit.panels import dark_panel
from kit.svg import circle, group, line, linear, path, place, rect
from pipeline.drawing import Drawing
from pipeline.fonts import FIGURES
from pipeline.outputs import Output, Picture, Sheet

BUBBLE_WIDTH, BUBBLE_HEIGHT = 126, 64
LEVELS = 7

# By view seat. Each tail lies within an end that the nine-slice does not stretch.
BUBBLES = (
    "M30 9H108Q124 9 124 25V44Q124 60 108 60H18Q2 60 2 44V25Q2 13 12 10L8 1Q22 3 30 9Z",
    "M18 3H108Q124 3 124 19V39Q124 51 115 54L119 62Q106 61 99 55H18Q2 55 2 39V19Q2 3 18 3Z",
    "M18 3H108Q124 3 124 19V39Q124 55 108 55H29Q21 61 7 62L11 54Q2 51 2 39V19Q2 3 18 3Z",
    "M27 5H108Q124 5 124 21V42Q124 58 108 58H27Q11 58 11 42V40L1 32L11 24V21Q11 5 27 5Z",
)


def bubble(outline: str) -> Drawing:
    return Drawing(
        BUBBLE_WIDTH,
        BUBBLE_HEIGHT,
        place(0, 2, path(outline, fill=BLACK, fill_opacity=0.25)),
        path(outline, fill=linear(WHITE, CREAM), stroke=GOLD.deep, stroke_width=1.8),
    )


def speaker(waves: int) -> Drawing:
    arcs = ("M13 11Q18 17 13 23", "M19 7Q28 17 19 27", "M25 3Q37 17 25 31")
    drawn = (line(arc, GREEN.deep if index < waves else SAND, 3) for index, arc in enumerate(arcs))
    return Drawing(34, 34, circle(6, 17, 3.5, fill=GREEN.deep), *drawn)


def tabs() -> dict[str, Drawing]:
    return {
        f"{name}{'1' if selected else ''}.png": tab(label, selected, 300, 58)
        for name, label in (("shortmessage", "常用语"), ("buttonExpression", "表情"))
        for selected in (False, True)
    }


def microphone() -> Drawing:
    grille = group(*(line(f"M27 {y}H53", BROWN, 2) for y in range(22, 54, 8)), opacity=0.55)
    return Drawing(
        80,
        120,
        line("M9 56a31 33 0 0 0 62 0M40 90V112M22 113H58", WHITE, 6),
        rect(20, 4, 40, 74, 20, fill=linear(GOLD.base, GOLD.pale, GOLD.base, GOLD.deep, towards=(1, 0))),
        grille,
    )


def level(step: int) -> Drawing:
    """One bar of the meter. All share one canvas, so they are placed at one point."""
    return Drawing(60, 120, rect(2, 122 - step * 16, 14 + step * 6, 9, 4.5, fill=GREEN.light))


def outputs() -> Iterator[Output]:
    bubbles = {f"ltqp{seat}.png": bubble(outline) for seat, outline in enumerate(BUBBLES)}
    speakers = {f"speaker{waves}.png": speaker(waves) for waves in (1, 2, 3)}
    yield Sheet("SharedRes/chat", bubbles | speakers | tabs(), encrypted=True)
    for name, drawing in tabs().items():
        yield Picture(f"DDZ/image/chat/{name}", drawing)

    overlay = {
        "panel": dark_panel(260, 240, 24),
        "microphone": microphone(),
        "warning": Drawing(120, 120, medallion(60, 58, 54, GOLD), text("!", 60, 58, 76, RED.edge, FIGURES)),
        "cancel": Drawing(120, 120, medallion(60, 58, 54, RED), icon("back", 60, 58, 58, WHITE, RED.edge)),
    }
    for name, drawing in (overlay | {f"level{step}": level(step) for step in range(1, LEVELS + 1)}).items():
        yield Picture(f"SharedRes/voice/{name}.png", drawing)
