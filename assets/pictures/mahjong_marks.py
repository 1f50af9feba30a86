"""The sheet of the mahjong tables' small pictures: calls, missing suits, the order of wins, signal and battery."""

from collections.abc import Iterator

import kit
from kit import BLUE, GOLD, GREEN, JADE, PURPLE, RED, Drawing, Output, Sheet, Tone
from kit.buttons import GLOSS
from kit.palette import BLACK, GILT, WHITE
from kit.svg import around, circle, line, path, place, polar, rect
from pictures._suits import SUITS

SEATS = 4
# On the table a badge has to fit between a seat's panel and its tiles.
TABLE_BADGE_SCALE = 0.74


def call(character: str, tone: Tone, radiant: bool = True) -> Drawing:
    """The disc fills two thirds of the canvas; the rest is for its light."""
    light = kit.glow(0, 0, 75) + kit.rays(0, 0, 75, GOLD.pale, 20) + kit.sparkle(42, -42, 11) if radiant else ""
    beads = around(24, circle(0, -39.5, 0.9, fill=tone.pale, fill_opacity=0.6))
    disc = kit.medallion(0, 0, 52, tone) + beads + kit.embossed(character, 0, -3, 66)
    return Drawing(150, 150, place(75, 75, light, disc))


def win_badge(words: str, order: int, tone: Tone, scale: float = 1) -> Drawing:
    badge = (
        kit.soft_shadow(20, 9, 88, 34, 17, 3),
        rect(18, 6, 91, 36, 18, fill=tone.body, stroke=GILT, stroke_width=2.5),
        rect(36, 9, 64, 13, 6.5, fill=GLOSS, fill_opacity=0.6),
        kit.lettering(words, 73, 23, 25, tone.edge, GOLD.pale),
        kit.medallion(23, 23.5, 22, GOLD),
        kit.lettering(str(order), 23, 23, 28),
    )
    return Drawing(round(112 * scale), round(48 * scale), place(0, 0, *badge, scale=scale))


def signal(bars: int) -> Drawing:
    colour = (RED, GOLD, GREEN)[bars - 1].light

    def wave(index: int) -> str:
        radius = 3 + 8 * index
        (left, top), (right, _) = polar(radius, -45), polar(radius, 45)
        outline = f"M{left:.2f} {top:.2f}A{radius} {radius} 0 0 1 {right:.2f} {top:.2f}"
        return line(outline, colour, 4.2) if index < bars else line(outline, WHITE, 4.2, stroke_opacity=0.25)

    return Drawing(36, 28, place(18, 25, *map(wave, range(3))))


def battery(quarters: int) -> Drawing:
    colour = (RED, GOLD, GREEN, GREEN)[quarters - 1].light
    return Drawing(
        42,
        22,
        rect(1.5, 2, 35, 18, 4, fill=BLACK, fill_opacity=0.3, stroke=WHITE, stroke_width=1.8),
        rect(38, 7.5, 3, 7, 1.5, fill=WHITE),
        rect(4.5, 5, 29 * quarters / 4, 12, 2, fill=colour),
    )


def pointer() -> Drawing:
    """Hovers over the last discard."""
    return Drawing(
        32,
        38,
        path("M16 2L30 12L16 36L2 12Z", fill=GOLD.base, stroke=GOLD.edge, stroke_width=1.5),
        path("M16 3L29 12L16 17L3 12Z", fill=GOLD.pale),
        path("M3 12L16 17V35Z", fill=GOLD.light),
    )


def frames() -> dict[str, Drawing]:
    # The action bars lay a call over its button off centre, each game differently: so a button has no outline.
    shade = Drawing(120, 120, kit.glow(60, 60, 60, BLACK, 0.35))
    marks = {
        "Btn_bg.png": shade,
        "Btn_guobg.png": shade,
        "Btn_hu.png": call("胡", RED),
        "Btn_gang.png": call("杠", PURPLE),
        "Btn_gang1.png": call("杠", PURPLE, radiant=False),
        "Btn_peng.png": call("碰", BLUE),
        "Btn_peng1.png": call("碰", BLUE, radiant=False),
        "Btn_chi.png": call("吃", GREEN, radiant=False),
        "Btn_guo.png": kit.seal("过", JADE, 80),
        "arrow.png": pointer(),
    }
    for colour, suit in enumerate(SUITS):
        marks[f"selecticon_big{colour}.png"] = kit.seal(suit.character, suit.tone, 90)
        marks[f"selecticon_small{colour}.png"] = kit.seal(suit.character, suit.tone, 42)
    for order in range(1, SEATS + 1):
        marks[f"chihu{order}.png"] = win_badge("胡牌", order, RED)
        marks[f"zimo{order}.png"] = win_badge("自摸", order, PURPLE)
        marks[f"game_hu{order}.png"] = win_badge("胡牌", order, RED, TABLE_BADGE_SCALE)
        marks[f"game_zimo{order}.png"] = win_badge("自摸", order, PURPLE, TABLE_BADGE_SCALE)
    marks |= {f"signal{bars}.png": signal(bars) for bars in (1, 2, 3)}
    marks |= {f"Z_power{quarters - 1 or ''}.png": battery(quarters) for quarters in (1, 2, 3, 4)}
    return marks


def outputs() -> Iterator[Output]:
    yield Sheet("SharedRes/xzmj", frames(), encrypted=True)
