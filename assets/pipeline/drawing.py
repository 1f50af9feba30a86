"""A picture as SVG, and the packing of many into one."""

from collections.abc import Mapping

PIXELS_PER_UNIT = 2


class Drawing:
    """SVG elements on a canvas of whole design units. As in all SVG, the origin is top left and y runs down."""

    def __init__(self, width: int, height: int, *elements: str) -> None:
        self.width = round(width)
        self.height = round(height)
        self.body = "".join(elements)

    def at(self, x: float, y: float, scale: float = 1) -> str:
        """This drawing as an element of another, cut to its canvas, with its top left corner at (x, y)."""
        return (
            f'<svg x="{x:g}" y="{y:g}" width="{self.width * scale:g}" height="{self.height * scale:g}" '
            f'viewBox="0 0 {self.width} {self.height}">{self.body}</svg>'
        )

    def centred(self, x: float, y: float, scale: float = 1) -> str:
        return self.at(x - self.width * scale / 2, y - self.height * scale / 2, scale)

    def document(self) -> str:
        size = f'width="{self.width}" height="{self.height}"'
        return f'<svg xmlns="http://www.w3.org/2000/svg" {size}>{self.body}</svg>'


def pack(drawings: Mapping[str, Drawing], width: int, gap: int) -> tuple[Drawing, dict[str, tuple[int, int]]]:
    """Shelves the drawings, tallest first, in rows of at most `width`. Returns the page and each top left corner.

    A drawing that has several names takes one place.
    """
    corners: dict[Drawing, tuple[int, int]] = {}
    x = y = right = bottom = gap
    for drawing in sorted(dict.fromkeys(drawings.values()), key=lambda each: -each.height):
        if x + drawing.width + gap > width:
            x, y = gap, bottom
        corners[drawing] = (x, y)
        x += drawing.width + gap
        right = max(right, x)
        bottom = max(bottom, y + drawing.height + gap)
    page = Drawing(right, bottom, *(drawing.at(*corner) for drawing, corner in corners.items()))
    return page, {name: corners[drawing] for name, drawing in drawings.items()}
