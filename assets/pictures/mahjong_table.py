"""What the mahjong tables' layouts are made of: the felt, the turn clock, the logos, the marks and the buttons."""

from collections.abc import Iterator

import kit
from kit import BLUE, GOLD, GREEN, GREY, JADE, RED, Drawing, Output, Picture
from kit.palette import BLACK, FELT, FELT_DARK, FELT_LIGHT, GILT, WHITE
from kit.svg import Paint, around, circle, define, group, line, linear, path, place, polar, radial, rect
from pictures._suits import SUITS, Suit
from pictures.tiles import FACE_DOWN, lying_sideways, lying_upright

FOLDER = "GameZIRE/Images"
WIDTH, HEIGHT = 1280, 720
CLOCK_SIZE = 124
WINDS = {"bei": ("北", 0), "dong": ("东", 90), "nan": ("南", 180), "xi": ("西", 270)}
LOGOS = {
    "logo_xuezhan": "血战到底",
    "logo_huansanzhang": "血战换三张",
    "logo_daodaohu": "倒倒胡",
    "logo_sanren": "三人换三张",
    "sanrensanfang": "三人三房",
    "sanrenliangfang": "三人两房",
}


def felt() -> Drawing:
    def border(by: float, radius: float, colour: Paint, width: float, opacity: float = 1) -> str:
        style = {"fill": "none", "stroke": colour, "stroke_width": width, "stroke_opacity": opacity}
        return rect(by, by, WIDTH - 2 * by, HEIGHT - 2 * by, radius, **style)

    threads = rect(0, 0, 1, 1, fill=WHITE, fill_opacity=0.03) + rect(1, 1, 1, 1, fill=BLACK, fill_opacity=0.05)
    weave = define("pattern", threads, width=2, height=2, patternUnits="userSpaceOnUse")
    wreath = group(
        *(circle(0, 0, radius, stroke_width=width) for radius, width in ((236, 3), (229, 1), (186, 1), (180, 2))),
        around(36, path("M-14-194V-221H14V-194H-5V-212H5V-203", stroke_width=2.2)),
        fill="none",
        stroke=FELT_DARK,
        stroke_opacity=0.13,
    )
    lamp = radial((0, FELT_LIGHT), (0.58, FELT), (1, FELT_DARK), centre=(0.5, 0.46), radius=0.78)
    return Drawing(
        WIDTH,
        HEIGHT,
        rect(0, 0, WIDTH, HEIGHT, fill=lamp),
        rect(0, 0, WIDTH, HEIGHT, fill=weave),
        place(WIDTH / 2, HEIGHT / 2, wreath),
        *(border(6, 20, BLACK, reach, 0.06) for reach in range(6, 42, 6)),
        border(-4, 28, linear("#6b2c16", "#47190d"), 22),
        border(7, 17, GOLD.light, 1.2, 0.7),
    )


def _quadrant(wind: str, lit: bool) -> str:
    """One wind's field of the turn clock, about the clock's centre."""
    character, turn = WINDS[wind]
    fill = linear(GOLD.pale, GOLD.light, GOLD.deep) if lit else linear("#33504c", "#1b2e2c")
    ink = RED.edge if lit else "#8fb5a9"
    field = path("M-48-52Q-49-54-45-54H45Q49-54 48-52L21.5-24.5A32.5 32.5 0 0 0-21.5-24.5Z", fill=fill)
    x, y = polar(43, turn)
    return place(0, 0, field, turn=turn) + kit.text(character, x, y - 0.5, 19, ink, stroke=ink, stroke_width=0.5)


def _on_clock(*elements: str) -> Drawing:
    return Drawing(CLOCK_SIZE, CLOCK_SIZE, place(CLOCK_SIZE / 2, CLOCK_SIZE / 2, *elements))


def clock() -> Drawing:
    return _on_clock(
        kit.soft_shadow(-58, -57, 116, 116, 14, 3),
        rect(-58, -58, 116, 116, 13, fill="#0b1716", stroke=GILT, stroke_width=2.4),
        *(_quadrant(wind, lit=False) for wind in WINDS),
        circle(0, 0, 29.5, fill=radial("#123c42", "#040d0e"), stroke=GILT, stroke_width=2.2),
    )


def logo(name: str) -> Drawing:
    """Pressed into the felt, so that it never competes with the tiles."""
    reach = kit.text_width(name, 36) / 2 + 32

    def imprint(ink: str, drop: float, opacity: float) -> str:
        clouds = (kit.cloud(side * reach, 3, side * 50, "none", ink) for side in (-1, 1))
        words = kit.text(name, 0, 0, 36, ink, stroke=ink, stroke_width=1)
        return place(160, 25 + drop, group(words, *clouds, opacity=opacity))

    return Drawing(320, 52, imprint(JADE.pale, 1.2, 0.3), imprint(FELT_DARK, 0, 0.75))


def _arrow_head(x: float, y: float, turn: float) -> str:
    return place(x, y, path("M-2-15L21 0L-2 15Z", fill=GOLD.light), turn=turn)


def swap_notice(words: str, arrows: str) -> Drawing:
    return Drawing(
        240,
        200,
        rect(2, 2, 236, 196, 23, fill=JADE.base),  # The table's logo must not show through.
        kit.dark_panel(240, 200, 24).at(0, 0),
        place(120, 78, arrows),
        kit.embossed(words, 120, 165, 34),
    )


def circling_arrows(clockwise: bool) -> str:
    arrow = line("M-43-16A46 46 0 0 1 23-40", GOLD.light, 12) + _arrow_head(23, -40, 35)
    return place(0, 0, around(2, arrow), scale=(1 if clockwise else -1, 1))


def opposed_arrows() -> str:
    return around(2, line("M-24 46V-30", GOLD.light, 12) + _arrow_head(-24, -32, -90))


def swapped_tiles(sideways: bool) -> Drawing:
    if sideways:
        return Drawing(49, 90, *(lying_sideways(FACE_DOWN, 0).at(0, 25 * index) for index in range(3)))
    return Drawing(111, 59, *(lying_upright(FACE_DOWN, 39, 59, 11).at(36 * index, 0) for index in range(3)))


def suit_button(suit: Suit, suggested: bool) -> Drawing:
    light = kit.glow(70, 70, 70) + kit.rays(70, 70, 70, GOLD.pale, 20) if suggested else ""
    return Drawing(140, 140, light, kit.seal(suit.character, suit.tone, 108).centred(70, 72))


def prompt(words: str) -> Drawing:
    band = linear((0, BLACK, 0), (0.2, BLACK, 0.55), (0.8, BLACK, 0.55), (1, BLACK, 0), towards=(1, 0))
    thread = linear((0, GOLD.light, 0), (0.5, GOLD.light), (1, GOLD.light, 0), towards=(1, 0))
    return Drawing(
        520,
        56,
        rect(0, 0, 520, 56, fill=band),
        *(rect(0, y, 520, 1.5, fill=thread) for y in (0, 54.5)),
        kit.lettering(words, 260, 27, 30, JADE.edge, GOLD.pale),
    )


def ready_mark() -> Drawing:
    return Drawing(
        124,
        48,
        kit.medallion(23, 24, 20, GREEN),
        kit.icon("check", 23, 24, 24, WHITE, GREEN.edge),
        kit.embossed("准备", 84, 22, 34, GREEN),
    )


def offline_mark() -> Drawing:
    """Veils a face of 84 x 84."""
    return Drawing(
        84,
        84,
        rect(0, 0, 84, 84, 8, fill=BLACK, fill_opacity=0.6),
        line("M22 26Q42 8 62 26M30 34Q42 23 54 34M42 42v0.1", GREY.light, 5),
        line("M26 12L58 44", RED.base, 4),
        kit.lettering("离线", 42, 63, 24, GREY.edge),
    )


def pictures() -> dict[str, Drawing]:
    return {
        "table": felt(),
        "clock": clock(),
        **{f"clock_{wind}": _on_clock(_quadrant(wind, lit=True)) for wind in WINDS},
        "clock_digits": kit.digit_strip(22, 32, GOLD.shine, JADE.edge),
        **{name: logo(words) for name, words in LOGOS.items()},
        "shunshizhen": swap_notice("顺时针换牌", circling_arrows(clockwise=True)),
        "nishizhen": swap_notice("逆时针换牌", circling_arrows(clockwise=False)),
        "duijia": swap_notice("对家换牌", opposed_arrows()),
        "swap_prompt": prompt("请选择三张同花色的牌"),
        "swap_tiles": swapped_tiles(sideways=False),
        "swap_tiles_side": swapped_tiles(sideways=True),
        "suit_prompt": prompt("请选择不要的花色"),
        "suit_chosen": kit.headline("已定缺", 34),
        **{f"suit_{suit.name}": suit_button(suit, suggested=False) for suit in SUITS},
        **{f"suit_{suit.name}_suggested": suit_button(suit, suggested=True) for suit in SUITS},
        "mark_ready": ready_mark(),
        "mark_banker": kit.seal("庄", RED, 38),
        "mark_won": kit.seal("胡", RED, 64),
        "mark_offline": offline_mark(),
        "button_settings": kit.round_button("settings", JADE),
        "button_help": kit.round_button("help", JADE),
        "button_chat": kit.round_button("chat", JADE),
        "voiceNormal": kit.round_button("microphone", JADE),
        "playerchat": Drawing(72, 72, kit.glow(36, 36, 32, JADE.pale, 0.25)),
        "button_invite": kit.button("邀请好友", GOLD, 260, 84, "share"),
        "button_ready": kit.button("准备", GOLD, 220, 84),
        "button_leave": kit.button("返回大厅", BLUE, 190, 68),
        "button_dissolve": kit.button("解散房间", RED, 190, 68),
        "button_swap": kit.button("换牌", GOLD, 170, 72),
    }


def outputs() -> Iterator[Output]:
    for name, drawing in pictures().items():
        yield Picture(f"{FOLDER}/{name}.png", drawing)
