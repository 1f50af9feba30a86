"""One-colour icons, drawn about the origin in a square of 100."""

from kit.lettering import text
from kit.palette import WHITE
from kit.svg import around, circle, ellipse, group, line, path, place, polar, polygon, rect
from pipeline.fonts import FIGURES

INK = "currentColor"


def _pen(outline: str, width: float = 10) -> str:
    return line(outline, INK, width)


def _solid(outline: str) -> str:
    return path(outline, stroke=INK, stroke_width=4, fill_rule="evenodd")


def _hoop(radius: float, width: float, x: float = 0, y: float = 0) -> str:
    return circle(x, y, radius, fill="none", stroke=INK, stroke_width=width)


def _hole(x: float, y: float, radius: float) -> str:
    return f"M{x - radius} {y}a{radius} {radius} 0 1 0 {2 * radius} 0a{radius} {radius} 0 1 0 {-2 * radius} 0Z"


_SPEAKER = _solid("M-44-15H-26L-2-37V37L-26 15H-44Z")
_FORWARD = _solid("M-38-30L2 0L-38 30ZM4-30L44 0L4 30Z")
_BUST = circle(0, -22, 21) + _solid("M-36 42Q-36 6 0 6Q36 6 36 42Z")

ICONS = {
    "add": _pen("M-32 0H32M0-32V32", 18),
    "back": _solid("M-44-12L-10-42V-24Q44-24 42 38Q28 0-10 0V18Z"),
    "chat": _solid(
        "M0-38C60-38 60 28 0 28L-28 44L-23 24C-58 10-50-38 0-38Z" + "".join(_hole(x, -5, 8) for x in (-22, 0, 22))
    ),
    "check": _pen("M-34 2L-10 27L36-27", 17),
    "clock": _hoop(39, 10) + _pen("M0-22V2L17 13", 9),
    "close": _pen("M-27-27L27 27M27-27L-27 27", 18),
    "copy": _pen("M-36 16V-40H12", 9) + rect(-20, -24, 60, 68, 9),
    "delete": _pen("M-36-28H36M-12-40H12") + _solid("M-28-13H28L23 42H-23Z"),
    "exit": _pen("M6-38H-36V38H6M-10 0H40M22-19L42 0L22 19", 11),
    "face": _hoop(40, 9) + circle(-15, -11, 7) + circle(15, -11, 7) + _pen("M-19 12Q0 32 19 12", 8),
    "forward": _FORWARD,
    "friends": place(22, -6, _BUST, scale=0.68) + place(-15, 4, _BUST, scale=0.88),
    "gift": rect(-42, -20, 84, 18, 4)
    + _solid("M-33 6H-6V42H-33ZM6 6H33V42H6Z")
    + _pen("M0-22C-14-56-44-28 0-22C14-56 44-28 0-22", 7),
    "help": text("?", 0, 0, 108, INK, FIGURES),
    "home": _solid("M0-42L46 0H33V40H11V12H-11V40H-33V0H-46Z"),
    "horn": _solid("M-42-14H-18L26-38V32L-18 10H-42ZM-30 18H-16L-10 40H-24Z") + _pen("M39-14Q47-3 39 8", 7),
    "info": circle(0, -32, 11) + _pen("M-9-6H1V34M-12 36H14", 14),
    "location": _solid("M0 46C-70-30-18-44 0-44C18-44 70-30 0 46Z" + _hole(0, -13, 14)),
    "lock": rect(-34, -8, 68, 52, 9) + _pen("M-20-8V-20a20 20 0 0 1 40 0V-8"),
    "mail": _solid("M-42-31H42L0 3ZM-43-16L0 18L43-16V32H-43Z"),
    "menu": _pen("M-34-27H34M-34 0H34M-34 27H34", 13),
    "microphone": rect(-16, -46, 32, 60, 16) + _pen("M-30-4a30 31 0 0 0 60 0M0 28V42M-16 43H16", 8),
    "music": ellipse(-26, 30, 16, 13)
    + ellipse(22, 21, 16, 13)
    + _pen("M-14 28V-30M34 19V-39", 8)
    + _solid("M-15-32L35-42V-25L-15-15Z"),
    "mute": _SPEAKER + _pen("M16-14L44 14M44-14L16 14", 9),
    "pause": rect(-30, -35, 22, 70, 6) + rect(8, -35, 22, 70, 6),
    "person": _BUST,
    "play": _solid("M-24-36L38 0L-24 36Z"),
    "record": _pen("M-33-41H33V41H-33Z", 9) + _pen("M-15-19H15M-15 0H15M-15 19H3", 8),
    "refresh": _pen("M33 14A35 35 0 1 1 24-26", 13) + _solid("M42-42V-8H8Z"),
    "rewind": place(0, 0, _FORWARD, turn=180),
    "search": _hoop(27, 11, -9, -9) + _pen("M13 13L37 37", 15),
    "settings": _hoop(24, 20) + around(8, _solid("M-6-44H6L9-30H-9Z")),
    "share": _pen("M26-29L-27 0L26 29", 8) + circle(26, -29, 16) + circle(-27, 0, 16) + circle(26, 29, 16),
    "shop": _pen("M-45-36H-32L-20 20H32", 8) + _solid("M-27-24H43L35 6H-21Z") + circle(-14, 37, 8) + circle(26, 37, 8),
    "sound": _SPEAKER + _pen("M14-15Q25 0 14 15M29-30Q52 0 29 30", 8),
    "star": polygon((polar(22 if step % 2 else 47, step * 36) for step in range(10)), stroke=INK, stroke_width=4),
    "trophy": _solid("M-25-40H25Q27 6 5 12V28H21V41H-21V28H-5V12Q-27 6-25-40Z")
    + _pen("M-25-30H-42Q-42-4-20-2M25-30H42Q42-4 20-2", 7),
}


def icon(name: str, x: float, y: float, size: float, colour: str = WHITE, shadow: str | None = None) -> str:
    def inked(ink: str, drop: float) -> str:
        return place(x, y + drop, group(ICONS[name], color=ink, fill=ink), scale=size / 100)

    return (inked(shadow, size * 0.06) if shadow else "") + inked(colour, 0)
