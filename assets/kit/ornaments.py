"""Light, shadow and decoration."""

from kit.palette import BLACK, GOLD, WHITE
from kit.svg import Definition, Paint, around, circle, define, group, line, path, place, polar, polygon, radial, rect


def soft_shadow(x: float, y: float, width: float, height: float, radius: float, spread: float = 4) -> str:
    """The shadow of a rounded rectangle, reaching `spread` beyond it."""
    reaches = (spread * step / 5 for step in range(1, 6))
    layers = (rect(x - by, y - by, width + 2 * by, height + 2 * by, radius + by) for by in reaches)
    return group(*layers, fill=BLACK, fill_opacity=0.07)


def glow(x: float, y: float, radius: float, colour: str = GOLD.light, strength: float = 0.9) -> str:
    return circle(x, y, radius, fill=radial((0, colour, strength), (0.5, colour, strength * 0.45), (1, colour, 0)))


def rays(x: float, y: float, radius: float, colour: str = GOLD.light, count: int = 16) -> str:
    """A sunburst that fades outwards."""
    beam = 150 / count
    corners = [
        corner
        for start in (360 * index / count for index in range(count))
        for corner in ((0, 0), polar(radius, start - beam / 2), polar(radius, start + beam / 2))
    ]
    return place(x, y, polygon(corners, fill=radial((0, colour, 0.95), (1, colour, 0))))


def sparkle(x: float, y: float, radius: float, colour: str = WHITE) -> str:
    return place(x, y, path("M0-10Q1-1 10 0Q1 1 0 10Q-1 1-10 0Q-1-1 0-10Z", fill=colour), scale=radius / 10)


def cloud(x: float, y: float, width: float, fill: Paint = GOLD.body, outline: str = GOLD.edge) -> str:
    """A lucky cloud with its tail to the right; a negative width puts the tail on the left."""
    body = "M-34 18C-56 16-54-12-34-11C-34-32-2-34 2-14C18-20 28-6 22 4Q36 10 50 2Q42 24 12 19C2 28-26 28-34 18Z"
    curls = "M-34-11C-20-10-20 6-31 6Q-37 5-35 0M2-14C4-2-12 0-13-9M22 4C14 14-2 12-4 6"
    shape = path(body, fill=fill, stroke=outline, stroke_width=2.5) + line(curls, outline, 2.5)
    return place(x, y, shape, scale=(width / 100, abs(width) / 100))


def fret_corners(x: float, y: float, width: float, height: float, size: float, colour: str) -> str:
    """A key-pattern bracket in each corner of the rectangle."""
    bracket = line("M0 30V12H18V0H30M0 0H7V7H0ZM12 0V18H0", colour, 1.8)
    return "".join(
        place(corner_x, corner_y, bracket, scale=(across * size / 30, down * size / 30))
        for corner_x, across in ((x, 1), (x + width, -1))
        for corner_y, down in ((y, 1), (y + height, -1))
    )


def lattice(colour: str, opacity: float, cell: float = 40) -> Definition:
    """A fill of interlocking coins, to give a large surface some texture."""
    centres = ((0, 0), (cell, 0), (0, cell), (cell, cell), (cell / 2, cell / 2))
    coins = group(*(circle(x, y, cell / 2) for x, y in centres), fill="none", stroke=colour, stroke_opacity=opacity)
    return define("pattern", coins, width=cell, height=cell, patternUnits="userSpaceOnUse")


def blossom(x: float, y: float, radius: float, fill: Paint = GOLD.light, heart: str = GOLD.deep) -> str:
    return place(x, y, around(5, circle(0, -5.8, 4.2, fill=fill)), circle(0, 0, 2.6, fill=heart), scale=radius / 10)
