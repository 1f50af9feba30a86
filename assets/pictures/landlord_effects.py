"""The animations that greet a straight, a plane or a bomb, and the warning of a short hand."""

import math
import random
from collections.abc import Callable, Iterator

from kit.lettering import embossed, headline
from kit.ornaments import cloud, glow, rays, sparkle
from kit.palette import BLUE, CREAM, GILT, GOLD, GREEN, GREY, PURPLE, RED, WHITE, Tone
from kit.svg import circle, ellipse, group, line, linear, place, polar, polygon, radial, rect
from pictures import cards
from pictures._characters import LANDLORD
from pictures._people import bead, inked
from pipeline.drawing import Drawing
from pipeline.outputs import Output, Sheet

FOLDER = "DDZ/image/plist"
FALLING_FRAMES, BOMB_FRAMES = 4, 16
LANDED, FADING = 0.25, 0.88


def progress(now: float, start: float, end: float) -> float:
    """From 0 at `start` to 1 at `end`, slowing as it goes."""
    return 1 - (1 - min(max((now - start) / (end - start), 0), 1)) ** 2


def film(pattern: str, times: list[float], frame: Callable[[float], Drawing]) -> dict[str, Drawing]:
    """Saves texture memory: the frames have half their size, which the table undoes, and a repeated time is one."""

    def halved(drawing: Drawing) -> Drawing:
        return Drawing(drawing.width / 2, drawing.height / 2, drawing.at(0, 0, 0.5))

    drawings = {now: halved(frame(now)) for now in times}
    return {pattern.format(index + 1): drawings[now] for index, now in enumerate(times)}


def evenly(count: int) -> list[float]:
    return [index / count for index in range(count)]


def with_rest(count: int) -> list[float]:
    """A flourish stands still from its landing until it fades."""
    return [LANDED if LANDED < now < FADING else now for now in evenly(count)]


def flourish(words: str, ranks: str, tone: Tone, now: float) -> Drawing:
    """Cards fan out over a streak of light, the pattern's name lands on them, and all fades."""
    streak = ellipse(
        0,
        0,
        60 + 128 * progress(now, 0, LANDED),
        46,
        fill=radial((0, tone.light), (0.6, tone.base, 0.7), (1, tone.base, 0)),
    )
    hand = [cards.face(rank, cards.SUITS[(index + 2) % 4]) for index, rank in enumerate(ranks.split())]
    turns = (9 * (index - (len(hand) - 1) / 2) * progress(now, 0, LANDED) for index in range(len(hand)))
    fan = (place(0, 170, card.centred(0, -220, 0.42), turn=turn) for card, turn in zip(hand, turns))
    landed = progress(now, 0.05, LANDED)
    name = place(0, 0, group(embossed(words, 0, 0, 68), opacity=landed), scale=1.35 - 0.35 * landed)
    stars = (
        sparkle(x, y, 15 * abs(math.sin(now * 9 + x)), GOLD.pale)
        for x, y in ((-150, -22), (-112, 30), (118, -44), (152, 18))
    )
    return Drawing(380, 164, group(place(190, 110, streak, *fan, name, *stars), opacity=min(1, (1 - now) * 6)))


def plane(now: float) -> Drawing:
    """The landlord flies to the left, high in the frame so as to pass above the word."""
    blade = 44 * abs(math.cos(now * 2 * math.pi)) + 10
    trail = (
        circle(
            128 + 26 * (puff + now),
            4 + 5 * math.sin(2 * (puff + now)),
            7 + 3 * (puff + now),
            opacity=0.8 - 0.2 * (puff + now),
        )
        for puff in range(4)
    )
    aircraft = (
        group(*trail, fill=WHITE),
        inked("M70-12Q88-66 116-64Q128-60 116-2Z", GOLD.body, GOLD.edge),
        line("M-52 30L-60 58", GREY.edge, 5) + circle(-60, 60, 13, fill="#2b2e38") + bead(-60, 60, 6, GOLD),
        place(-8, -58, LANDLORD.bust(), scale=0.42),
        inked("M-58-28L-44-54Q-36-44-36-26Z", BLUE.pale, BLUE.deep, 1.5),
        inked("M-100-26Q-60-36-36-28Q-8-12 22-26L118-12Q126 0 116 8Q0 52-100 34Z", RED.body, RED.edge, 2.5),
        line("M-84-17Q-62-22-46-19M36-16L96-8", WHITE, 4, opacity=0.55),
        line("M-96 6Q10 10 116-1", CREAM, 6),
        inked("M-100-27Q-122-22-122 4Q-122 30-100 35Q-90 4-100-27Z", GILT, GOLD.edge),
        inked("M-62 14Q-24 4 10 16L44 56Q18 70-12 58Z", GOLD.body, GOLD.edge),
        bead(4, 42, 10, RED),
        inked("M84 0H112L134 20Q116 26 102 18Z", GOLD.body, GOLD.edge),
        ellipse(-128, 4, 11, 56, fill=WHITE, fill_opacity=0.3),
        ellipse(-128, 4, 4.5, blade, fill=CREAM, stroke=GOLD.edge, stroke_width=1.5),
        bead(-130, 4, 9, RED),
    )
    return Drawing(400, 270, place(150, 106 + 3 * math.sin(now * 2 * math.pi), *aircraft))


def bomb(x: float, y: float, turn: float, scale: float = 1) -> str:
    return place(
        x,
        y,
        line("M0-40Q2-60 20-60", GOLD.deep, 4),
        rect(-10, -44, 20, 14, 3, fill=GILT, stroke=GOLD.edge),
        bead(0, 0, 36, cards.CHARCOAL),
        glow(22, -60, 22),
        sparkle(22, -60, 15, GOLD.pale),
        turn=turn,
        scale=scale,
    )


def blast(now: float) -> str:
    chance = random.Random(5)
    reach = 0.45 + 0.55 * progress(now, 0, 0.5)
    cooled = progress(now, 0.35, 1)

    def billows(count: int, ring: float, size: float, fill: Tone, opacity: float) -> str:
        paint = radial(fill.light, fill.base, fill.deep, centre=(0.45, 0.35), radius=0.7)
        centres = (polar(ring * reach, 360 * index / count + chance.uniform(-9, 9)) for index in range(count))
        puffs = [circle(x, y * 0.85 - 22 * cooled, size * chance.uniform(0.8, 1.15), fill=paint) for x, y in centres]
        return group(*puffs, opacity=opacity)

    def star(radius: float, colour: str) -> str:
        corners = (polar(radius * (0.5 if step % 2 else chance.uniform(0.8, 1)), step * 15) for step in range(24))
        return polygon(corners, fill=colour, opacity=1 - progress(now, 0.15, 0.5))

    fading = min(1, (1 - now) * 3)
    sparks = [
        circle(*polar(chance.uniform(90, 134) * progress(now, -0.1, 0.8), angle), 3.5 * (1 - now))
        for angle in range(0, 360, 20)
    ]
    return (
        circle(
            0,
            0,
            134 * progress(now, -0.2, 0.5),
            fill="none",
            stroke=GOLD.pale,
            stroke_width=7,
            opacity=1 - progress(now, 0.1, 0.6),
        )
        + glow(0, 0, 138, GOLD.base, 1 - cooled)
        + billows(11, 76, 34 * reach, GREY, fading * progress(now, 0.1, 0.4))
        + star(138 * reach, RED.base)
        + billows(9, 54, 36 * reach * (1 - cooled / 2), RED, 1 - cooled)
        + billows(7, 28, 34 * reach * (1 - cooled / 2), GOLD, 1 - cooled)
        + star(104 * reach, GOLD.light)
        + star(60 * reach, WHITE)
        + group(*sparks, fill=GOLD.light)
    )


def bombing(now: float) -> Drawing:
    """The table shows it up and to the right of its middle, so the bomb lands a little to the left, and high
    enough that the blast stays above the turn buttons."""
    impact = FALLING_FRAMES / BOMB_FRAMES
    if now < impact:
        fallen = now / impact
        return Drawing(300, 320, bomb(230 - 90 * fallen, 30 + 110 * fallen**1.5, 20 - 70 * fallen, 0.6 + 0.3 * fallen))
    return Drawing(300, 320, place(140, 140, blast((now - impact) / (1 - impact)), scale=0.6))


def siren(now: float) -> Drawing:
    brightness = 0.65 + 0.35 * math.cos(now * 2 * math.pi)
    return Drawing(
        80,
        80,
        place(40, 40, rays(0, 0, 40, GOLD.light, 8), turn=now * 45),
        glow(40, 40, 38, RED.light, brightness),
        inked("M24 56V38a16 17 0 0 1 32 0V56Z", RED.body, RED.edge, 1.5),
        glow(40, 41, 15, GOLD.pale, brightness),
        line("M29 44V37Q29 29 35 27", WHITE, 2.5, opacity=0.7),
        rect(19, 54, 42, 10, 3, fill=linear(GREY.pale, GREY.deep), stroke=GREY.edge),
    )


def outputs() -> Iterator[Output]:
    plane_word = Drawing(
        340, 130, cloud(58, 84, -104, CREAM), cloud(282, 84, 104, CREAM), embossed("飞机", 170, 60, 88, BLUE)
    )
    # The table shows the bomb's word in its middle: the canvas reaches below the word, to lift it above the
    # turn buttons.
    bomb_word = headline("炸弹", 92)
    lifted_bomb_word = Drawing(bomb_word.width, bomb_word.height + 2 * 80, bomb_word.at(0, 0))
    words = {"fzi2.png": plane_word, "zd001.png": lifted_bomb_word}
    sirens = {f"COUNT_WARN_{index + 1:02}.png": siren(now) for index, now in enumerate(evenly(4))}
    yield Sheet(f"{FOLDER}/pdkanimate", words | sirens, encrypted=True)

    # The frames of a flourish last as long as the table shows it.
    films = {
        "shunzi": film("shunzi{}.png", with_rest(26), lambda now: flourish("顺子", "10 J Q K A", BLUE, now)),
        "liandui": film("liandui{}.png", with_rest(18), lambda now: flourish("连对", "7 7 8 8 9 9", PURPLE, now)),
        "sandaier": film("threeAndTwo{}.png", with_rest(9), lambda now: flourish("三带二", "K K K 5 5", GREEN, now)),
        "feiji": film("feiji{}.png", evenly(3), plane),
        "zhadan": film("zhadan{}.png", evenly(BOMB_FRAMES), bombing),
    }
    for name, frames in films.items():
        yield Sheet(f"{FOLDER}/{name}", frames)
