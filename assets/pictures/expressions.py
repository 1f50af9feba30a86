"""The animated faces of the chat. Each is a function of the phase of its loop, from 0 up to 1."""

import math
from collections.abc import Callable, Iterator
from pathlib import Path

from kit.lettering import lettering
from kit.ornaments import sparkle
from kit.palette import BLUE, GOLD, GREEN, PURPLE, RED, WHITE, Tone
from kit.svg import circle, clipped, ellipse, group, line, linear, path, place, polar, radial, rect
from pictures._characters import ingot
from pictures._people import bead, inked, mirrored
from pipeline.drawing import Drawing
from pipeline.fonts import FIGURES
from pipeline.outputs import Output, Picture, Sheet

LIST = Path(__file__).resolve().parents[1] / "static/plist/Expression.config"
INK = "#5c2a08"
YELLOW = Tone("#fffbd0", "#ffe45c", "#ffc426", "#f0900f", "#a85a08")

HAPPY_EYE = line("M9-7Q17-19 25-7", INK, 4)
SHUT_EYE = line("M9-8Q17 0 26-8", INK, 3.6)
CHEEKS = mirrored(ellipse(27, 8, 12, 9, fill=radial((0, "#ff5a4a", 0.75), (1, "#ff5a4a", 0))))
SMILE = line("M-19 13Q0 32 19 13", INK, 4)


def swing(phase: float, reach: float = 1) -> float:
    return reach * math.sin(2 * math.pi * phase)


def head(*features: str, tone: Tone = YELLOW, lift: float = 0, turn: float = 0) -> str:
    skin = radial(tone.pale, tone.light, tone.base, tone.deep, centre=(0.42, 0.3), radius=0.75)
    ball = circle(0, 0, 44, fill=skin, stroke=tone.edge, stroke_width=2)
    return place(0, -lift, ball, ellipse(-6, -32, 20, 7, fill=WHITE, fill_opacity=0.5), *features, turn=turn)


def eye(x: float, radius: float = 10, look: tuple[float, float] = (0, 0)) -> str:
    pupil = place(*look, circle(0, 0, 5.8, fill=INK), circle(-2, -2, 2, fill=WHITE))
    return place(x, -9, ellipse(0, 0, radius, radius * 1.15, fill=WHITE, stroke=INK, stroke_width=1.6), pupil)


def open_mouth(half_width: float, depth: float) -> str:
    left, right, chin = -half_width, half_width, depth + 14
    shape = f"M{left} 7Q0 11 {right} 7C{right} {chin} {left} {chin} {left} 7Z"
    inside = ellipse(0, depth + 5, 13, 9, fill="#ff7a76") + rect(-30, 4, 60, 11, fill=WHITE)
    return path(shape, fill="#8a1a14") + clipped(path(shape), inside) + line(shape, INK, 2.2)


def heart(x: float, y: float, size: float) -> str:
    shape = inked("M0 10C-20-3-8-17 0-6C8-17 20-3 0 10Z", RED.body, RED.edge, 1) + circle(-5, -5, 1.8, fill=WHITE)
    return place(x, y, shape, scale=size / 20)


def drop(x: float, y: float, size: float, turn: float = 0) -> str:
    shape = inked("M0-11C13 5 6 10 0 10C-6 10-13 5 0-11Z", linear(BLUE.pale, BLUE.light), BLUE.deep, 1.2)
    return place(x, y, shape, scale=size / 20, turn=turn)


def smile(phase: float) -> str:
    return head(CHEEKS, mirrored(HAPPY_EYE), SMILE, turn=swing(phase, 9))


def laugh(phase: float) -> str:
    tears = mirrored(drop(38 + phase * 14, -4 + phase * phase * 16, 16, -60))
    squint = mirrored(line("M25-18L10-10L26-5", INK, 4))
    return head(CHEEKS, squint, open_mouth(25, 28 + swing(phase * 2, 4)), tears, lift=swing(phase * 2, 4))


def love(phase: float) -> str:
    hearts = mirrored(heart(18, -9, 27 + swing(phase, 5)))
    return head(CHEEKS, hearts, open_mouth(15, 22)) + heart(46, -28 - phase * 20, 14)


def cool(phase: float) -> str:
    lens = inked("M2-19H40Q40 5 21 5Q5 5 2-12Z", linear("#59607a", "#0e1018"), "#0e1018")
    glasses = mirrored(lens, line("M0-16H44", "#0e1018", 4)) + line("M-28-3L-18-15M12-6L20-15", WHITE, 2.4, opacity=0.6)
    smirk = line("M-12 23Q8 29 21 15", INK, 4)
    return head(glasses, smirk, sparkle(36, -20, 12 + swing(phase, 8)), turn=swing(phase, 5) - 4)


def wink(phase: float) -> str:
    tongue = inked(f"M-4 21v6c0 {11 + swing(phase, 4)} 19 {11 + swing(phase, 4)} 19 0v-10Z", "#ff7a76", INK)
    return head(
        CHEEKS, eye(-16, 11), HAPPY_EYE if phase < 0.6 else eye(16, 11), tongue, SMILE, turn=8 + swing(phase, 5)
    )


def cry(phase: float) -> str:
    ripple = line(f"M25 {-2 + phase * 28}v8", WHITE, 3)
    stream = path("M17-8H31Q37 20 35 44H18Q21 20 17-8Z", fill=linear(BLUE.light, BLUE.base)) + ripple
    puddle = ellipse(28, 46, 18 + swing(phase, 4), 5, fill=BLUE.light)
    wail = inked(f"M-12 30C-14 {swing(phase, 4)} 14 {swing(phase, 4)} 12 30Q0 26-12 30Z", "#8a1a14", INK)
    return head(
        mirrored(stream, puddle, line("M10-10Q20-6 32-9M10-26Q18-18 29-18", INK, 3.6)), wail, lift=swing(phase * 2, 1.5)
    )


def angry(phase: float) -> str:
    teeth = (
        rect(-18, 14, 36, 15, 6, fill=WHITE, stroke=INK, stroke_width=2.2)
        + line("M-17 21.5H17M-8 15V28M0 15V28M8 15V28", INK, 1.3)
    )
    steam = (
        circle(
            42 + puff * 5 + phase * 5, -26 - puff * 9 - phase * 8, 5 + puff * 1.5, fill=WHITE, opacity=1 - phase * 0.6
        )
        for puff in range(3)
    )
    scowl = mirrored(eye(16, 9, (-2, 2)), line("M5-13L30-25", INK, 6.5))
    return mirrored(*steam) + head(scowl, teeth, tone=RED, turn=swing(phase * 2, 4))


def shock(phase: float) -> str:
    gape = ellipse(0, 24, 9, 11 + swing(phase, 3), fill="#8a1a14", stroke=INK, stroke_width=2)
    stare = mirrored(eye(17, 12.5 + swing(phase, 1.5)), line("M9-30Q18-36 27-28", INK, 3))
    return (
        head(stare, gape, lift=swing(phase, 3))
        + lettering("!", 49, -36, 34 + swing(phase, 5), RED.edge, RED.base, FIGURES)
    )


def sweat(phase: float) -> str:
    weary = mirrored(line("M8-8H27M9-22Q18-16 28-16", INK, 3.6)) + line("M-16 21q5-6 10 0t11 0t11 0", INK, 3.4)
    return head(weary, drop(35, -28 + phase * 26, 27))


def sleep(phase: float) -> str:
    bubble = circle(15, 12, 10 + swing(phase, 5), fill=BLUE.pale, fill_opacity=0.8, stroke=BLUE.base, stroke_width=1.4)
    rises = (phase / 2, phase / 2 + 0.5)
    snores = (
        lettering("Z", 30 + rise * 22, -26 - rise * 26, 13 + rise * 12, BLUE.edge, BLUE.pale, FIGURES) for rise in rises
    )
    return (
        head(CHEEKS, mirrored(SHUT_EYE), ellipse(-2, 24, 5, 6, fill=INK), bubble, turn=swing(phase, 4) - 10)
        + "".join(snores)
    )


def dizzy(phase: float) -> str:
    spiral = line("M0 0a2.5 2.5 0 0 1 5 0a5 5 0 0 1-10 0a7.5 7.5 0 0 1 15 0a10 10 0 0 1-20 0", INK, 2.6)
    orbit = (polar(42, 120 * (star + phase)) for star in range(3))
    stars = (sparkle(x, -44 + y / 5, 10, PURPLE.light) for x, y in orbit)
    eyes = mirrored(place(17, -7, spiral, turn=phase * 360))
    return head(eyes, line("M-16 23q4-7 8 0t8 0t8 0t8 0", INK, 3.2), turn=swing(phase, 10)) + "".join(stars)


def rich(phase: float) -> str:
    coin = bead(17, -13, 12, GOLD) + rect(13, -17, 8, 8, fill=GOLD.edge)
    shine = sparkle(-46, -32, 9 + swing(phase, 5), GOLD.pale) + sparkle(48, -20, 9 - swing(phase, 5), GOLD.pale)
    return head(CHEEKS, mirrored(coin), open_mouth(21, 22)) + ingot(31, 36 + swing(phase, 3), 50) + shine


def think(phase: float) -> str:
    look = (swing(phase, 3.5), -4)
    frown = line("M-26-25H-9M9-28Q18-35 27-27M-9 20L12 17", INK, 3.4)
    query = lettering("?", 47, -38 + swing(phase, 3), 34, GREEN.edge, GREEN.light, FIGURES)
    return head(eye(-16, 10, look), eye(16, 10, look), frown, bead(-14, 38, 11, YELLOW), turn=-7) + query


def shy(phase: float) -> str:
    blush = group(
        CHEEKS, CHEEKS, mirrored(line("M21 11l3-6M28 11l3-6", RED.deep, 1.6)), opacity=0.8 + swing(phase, 0.2)
    )
    hands = mirrored(bead(16 + swing(phase, 3), 39, 10, YELLOW))
    return head(blush, mirrored(SHUT_EYE), line("M-7 16Q0 23 7 16", INK, 3.2), hands, turn=swing(phase, 7))


def kiss(phase: float) -> str:
    pucker = line("M0 10q15 3 2 9q14 6-2 10", RED.deep, 4)
    return head(CHEEKS, eye(-16), HAPPY_EYE, pucker, turn=-6) + heart(26 + phase * 24, 20 - phase * 34, 16 + phase * 14)


FACES: dict[str, Callable[[float], str]] = {
    f"face_{face.__name__}": face
    for face in (smile, laugh, love, cool, wink, cry, angry, shock, sweat, sleep, dizzy, rich, think, shy, kiss)
}


def outputs() -> Iterator[Output]:
    frame_count, sheet, *names = LIST.read_text(encoding="utf-8").split()
    count = int(frame_count)
    frames = {
        f"{name}{index}.png": Drawing(120, 120, place(60, 62, FACES[name](index / count), scale=0.9))
        for name in names
        for index in range(count)
    }
    # The tables load the archive, and the launch loads the plain picture.
    archive = Sheet(sheet, frames, encrypted=True)
    yield archive
    yield Picture(f"{sheet}.png", archive.page())
    for name in names:
        yield Picture(f"plist/mainbg/{name}.png", Drawing(140, 130, place(70, 68, FACES[name](0.3), scale=1.05)))
