"""The colours of the whole game: green felt, and dark red with gold."""

from dataclasses import dataclass

from kit.svg import Definition, linear


@dataclass(frozen=True)
class Tone:
    """One hue from its highlight to its outline."""

    pale: str
    light: str
    base: str
    deep: str
    edge: str

    @property
    def body(self) -> Definition:
        """For glossy surfaces."""
        return linear(self.light, self.base, self.deep)

    @property
    def shine(self) -> Definition:
        """For lettering."""
        return linear((0.2, "#fff"), (0.42, self.pale), (0.6, self.light), (0.85, self.base))


GOLD = Tone("#fff4c2", "#ffdd70", "#f8ab28", "#e2760f", "#83400a")
GREEN = Tone("#e2ffcf", "#9be465", "#41b23c", "#1f8a33", "#11501f")
RED = Tone("#ffdccb", "#ff8a68", "#e23c2c", "#b41c1c", "#66100f")
BLUE = Tone("#dcf5ff", "#7fd2ff", "#3396e8", "#1c66c4", "#123a78")
PURPLE = Tone("#f5e2ff", "#d29cff", "#9a55e0", "#6f32b8", "#3c1a6b")
GREY = Tone("#f4f4f2", "#d2d2ce", "#a3a39f", "#80807d", "#484846")
LACQUER = Tone("#f0a58a", "#b8322a", "#921c1c", "#681114", "#38090b")
JADE = Tone("#a8e6cb", "#2f7f66", "#17574a", "#0c3a33", "#05201c")

WHITE = "#ffffff"
BLACK = "#000000"
CREAM = "#fff8e4"
PARCHMENT = "#f4e3bd"
SAND = "#e6cd9c"
TAN = "#c39c5e"
BROWN = "#6b3a16"

FELT_LIGHT = "#2b9470"
FELT = "#1a7156"
FELT_DARK = "#0b3f31"

INK_RED = "#c21d24"
INK_GREEN = "#14773a"
INK_BLUE = "#1b3c91"
INK_BLACK = "#1a191d"

GILT = linear((0, "#fff3b8"), (0.3, "#f6cd62"), (0.6, "#d9992f"), (0.85, "#f3cb66"), (1, "#b87820"))
"""Polished metal, for rims and frames."""
