"""A sheet for each call at the mahjong table, with the frames of a short animation."""

from collections.abc import Callable, Iterator

import kit
from kit import BLUE, GOLD, GREEN, GREY, PURPLE, RED, Drawing, Output, Sheet, Tone
from kit.palette import WHITE
from kit.svg import around, circle, line, path, place, polar, polygon

SIZE = 128
FRAME_COUNT = 3


def whirlwind(progress: float) -> str:
    def gust(level: int) -> str:
        reach, sway = 46 - level * 6.5, (progress - 0.66) * level * 7
        outline = f"M{sway - reach * 0.6} {level * 12 - 50}a{reach} {reach * 0.22} 0 1 0 {reach * 1.3} 0"
        return line(outline, BLUE.base, 7) + line(outline, BLUE.pale, 3.5)

    leaf = path("M0 0Q5-8 14-5Q10 3 0 0Z", fill=GREEN.light)
    leaves = (place(x, y, leaf, turn=progress * 300 + x) for x, y in ((-46, -12), (44, -4)))
    return "".join((*map(gust, range(6, -1, -1)), *leaves))


def downpour(progress: float) -> str:
    drops = "".join(f"M{x} {progress * 14 - 20 + x % 3 * 7}l-4 12" for x in range(-34, 46, 13))
    return line(drops, BLUE.light, 3) + kit.cloud(2, -32, 108, GREY.body, BLUE.edge)


def blast(progress: float) -> str:
    def burst(radius: float, colour: str) -> str:
        return polygon((polar(radius * (0.55 if step % 2 else 1), step * 18) for step in range(20)), fill=colour)

    reach = 30 + 26 * progress
    return place(0, -6, burst(reach, RED.base), burst(reach * 0.75, GOLD.base), burst(reach * 0.45, GOLD.pale))


def fireworks(progress: float) -> str:
    reach = 30 + 26 * progress
    spark = line(f"M0 {-reach * 0.45}V{-reach * 0.8}", GOLD.light, 2.5) + kit.sparkle(0, -reach, 6)
    return kit.glow(0, 0, reach, PURPLE.light) + around(12, spark)


def blossoms(progress: float) -> str:
    flower = kit.blossom(0, -26 - 26 * progress, 9, RED.pale, RED.base)
    return kit.rays(0, 0, 62) + place(0, 0, around(7, flower), turn=progress * 40)


def ripples(progress: float) -> str:
    reach = 30 + 30 * progress
    rings = (circle(0, 0, reach * part, fill="none", stroke=WHITE, opacity=1.3 - part) for part in (0.7, 1))
    return kit.glow(0, 0, 60, BLUE.light) + "".join(rings)


# By sheet: the scenery at a progress up to 1, the call, its colour and how far below the middle it stands.
EFFECTS: dict[str, tuple[Callable[[float], str], str, Tone, int]] = {
    "guafeng": (whirlwind, "刮风", BLUE, 36),
    "xiayu": (downpour, "下雨", BLUE, 36),
    "dianpao": (blast, "点炮", RED, 36),
    "zimo": (fireworks, "自摸", GOLD, 0),
    "hupai": (blossoms, "胡", GOLD, 0),
    "pengpai": (ripples, "碰", GOLD, 0),
}


def outputs() -> Iterator[Output]:
    for name, (scenery, words, tone, drop) in EFFECTS.items():
        caption = kit.embossed(words, 0, drop, 58 if len(words) == 1 else 38, tone)
        frames = {}
        for step in range(1, FRAME_COUNT + 1):
            picture = place(SIZE / 2, SIZE / 2, scenery(step / FRAME_COUNT), caption)
            frames[f"{name}_effect{step}.png"] = Drawing(SIZE, SIZE, picture)
        yield Sheet(f"SharedRes/{name}", frames, encrypted=True)
