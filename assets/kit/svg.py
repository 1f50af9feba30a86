"""SVG elements as strings. Keyword arguments become attributes, with `_` for `-`."""

import hashlib
import math
from collections.abc import Iterable
from dataclasses import dataclass

Point = tuple[float, float]


@dataclass(frozen=True)
class Definition:
    """A gradient, pattern or clip. An element that takes one as an attribute brings it along."""

    name: str
    markup: str


Paint = str | Definition
Attribute = Paint | float
Stop = str | tuple[float, str] | tuple[float, str, float]
"""A colour (stops are then evenly spaced), (offset, colour) or (offset, colour, opacity)."""


def _value(value: Attribute) -> str:
    if isinstance(value, Definition):
        return f"url(#{value.name})"
    return value if isinstance(value, str) else f"{round(value, 3):g}"


def element(tag: str, *children: str, **attributes: Attribute) -> str:
    definitions = "".join(value.markup for value in attributes.values() if isinstance(value, Definition))
    listed = "".join(f' {name.replace("_", "-")}="{_value(value)}"' for name, value in attributes.items())
    return f"{definitions}<{tag}{listed}>{''.join(children)}</{tag}>"


def define(tag: str, *children: str, **attributes: Attribute) -> Definition:
    """Named after its content, so that drawings never clash when they share a sheet."""
    name = "d" + hashlib.sha256(element(tag, *children, **attributes).encode()).hexdigest()[:10]
    return Definition(name, element(tag, *children, id=name, **attributes))


def _stops(stops: tuple[Stop, ...]) -> Iterable[str]:
    for index, stop in enumerate(stops):
        offset, colour, *opacity = (index / (len(stops) - 1), stop) if isinstance(stop, str) else stop
        yield element("stop", offset=offset, stop_color=colour, stop_opacity=opacity[0] if opacity else 1)


def linear(*stops: Stop, towards: Point = (0, 1)) -> Definition:
    """Top to bottom, unless `towards` is (1, 0) for left to right or (1, 1) for the diagonal."""
    return define("linearGradient", *_stops(stops), x1=0, y1=0, x2=towards[0], y2=towards[1])


def radial(*stops: Stop, centre: Point = (0.5, 0.5), radius: float = 0.5) -> Definition:
    return define("radialGradient", *_stops(stops), cx=centre[0], cy=centre[1], r=radius)


def rect(x: float, y: float, width: float, height: float, radius: float = 0, **attributes: Attribute) -> str:
    return element("rect", x=x, y=y, width=width, height=height, rx=radius, **attributes)


def circle(x: float, y: float, radius: float, **attributes: Attribute) -> str:
    return element("circle", cx=x, cy=y, r=radius, **attributes)


def ellipse(x: float, y: float, x_radius: float, y_radius: float, **attributes: Attribute) -> str:
    return element("ellipse", cx=x, cy=y, rx=x_radius, ry=y_radius, **attributes)


def path(outline: str, **attributes: Attribute) -> str:
    return element("path", d=outline, stroke_linejoin="round", stroke_linecap="round", **attributes)


def line(outline: str, colour: Paint, width: float, **attributes: Attribute) -> str:
    """An unfilled path with round ends."""
    return path(outline, fill="none", stroke=colour, stroke_width=width, **attributes)


def polygon(points: Iterable[Point], **attributes: Attribute) -> str:
    return path("M" + "L".join(f"{x:.2f} {y:.2f}" for x, y in points) + "Z", **attributes)


def group(*children: str, **attributes: Attribute) -> str:
    return element("g", *children, **attributes)


def place(x: float, y: float, *children: str, scale: float | Point = 1, turn: float = 0) -> str:
    """Scales the children about their origin, turns them clockwise by degrees and moves the origin to (x, y)."""
    x_scale, y_scale = scale if isinstance(scale, tuple) else (scale, scale)
    return group(*children, transform=f"translate({x:g} {y:g}) rotate({turn:g}) scale({x_scale:g} {y_scale:g})")


def clipped(shape: str, *children: str) -> str:
    return group(*children, clip_path=define("clipPath", shape))


def around(count: int, *children: str) -> str:
    """The children `count` times, turned evenly about the origin."""
    return "".join(place(0, 0, *children, turn=360 * index / count) for index in range(count))


def polar(radius: float, degrees: float) -> Point:
    """Clockwise from straight up."""
    return radius * math.sin(math.radians(degrees)), -radius * math.cos(math.radians(degrees))
