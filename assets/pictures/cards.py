"""The landlord's 54 cards and their back. In a row only the left 42 units of a card show."""

from collections.abc import Iterator
from typing import NamedTuple

from kit import BLUE, GOLD, GREEN, GREY, JADE, LACQUER, PURPLE, RED, Tone
from kit.lettering import text
from kit.ornaments import blossom, glow, lattice, rays
from kit.palette import BLACK, GILT, INK_BLACK, INK_RED, WHITE
from kit.svg import around, circle, clipped, line, linear, path, place, radial, rect
from pictures import _people as parts
from pictures._characters import hand
from pictures._people import Person, bead, inked, mirrored
from pipeline.drawing import Drawing
from pipeline.fonts import SERIF
from pipeline.outputs import Output, Sheet

WIDTH, HEIGHT = 149, 204
INDEX_X = 25
RANKS = ("A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K")
CHARCOAL = Tone("#c9ccd6", "#747986", "#474b57", "#2b2e38", "#15161c")


class Suit(NamedTuple):
    outline: str
    ink: str
    livery: Tone
    hair: Tone


_STEM = "M-4 14Q-5 38-19 50H19Q5 38 4 14Z"
DIAMONDS = Suit("M0-52Q17-22 41 0Q17 22 0 52Q-17 22-41 0Q-17-22 0-52Z", INK_RED, PURPLE, parts.AUBURN_HAIR)
CLUBS = Suit(
    "M-13-8A23 23 0 1 1 13-8A23 23 0 1 1 3 22H-3A23 23 0 1 1-13-8Z" + "M-4 14H4Q5 38 19 50H-19Q-5 38-4 14Z",
    INK_BLACK,
    JADE,
    parts.BROWN_HAIR,
)
HEARTS = Suit(
    "M0 48C-14 26-47 8-47-19C-47-50-8-54 0-23C8-54 47-50 47-19C47 8 14 26 0 48Z", INK_RED, RED, parts.BROWN_HAIR
)
SPADES = Suit(
    "M0-52C-14-30-45-14-45 11C-45 36-12 40 0 18C12 40 45 36 45 11C45-14 14-30 0-52Z" + _STEM,
    INK_BLACK,
    BLUE,
    parts.BLACK_HAIR,
)
SUITS = (DIAMONDS, CLUBS, HEARTS, SPADES)


def pip(suit: Suit, x: float, y: float, size: float) -> str:
    sheen = "#e8403c" if suit.ink == INK_RED else "#45444e"
    return place(x, y, path(suit.outline, fill=linear(sheen, suit.ink, suit.ink)), scale=size / 100)


def card(*print_: str) -> Drawing:
    return Drawing(
        WIDTH,
        HEIGHT,
        rect(0, 1, WIDTH, HEIGHT - 1, 13, fill=BLACK, fill_opacity=0.18),
        rect(2, 1, WIDTH - 3.5, HEIGHT - 4, 11, fill=linear(WHITE, "#fffefa", "#f3efe2"), stroke="#9a968a"),
        *print_,
    )


def index(rank: str, suit: Suit) -> str:
    squeeze, offsets = (0.62, (-11, 16)) if len(rank) > 1 else (0.9, (0,))
    letters = (text(letter, x, 0, 46, suit.ink, SERIF) for letter, x in zip(rank, offsets))
    return place(INDEX_X, 29, *letters, scale=(squeeze, 1)) + pip(suit, INDEX_X, 75, 31)


def crown(tone: Tone) -> str:
    points = "M-52-30L-63-82L-36-58L-30-94L-12-62L0-104L12-62L30-94L36-58L63-82L52-30Z"
    pearls = mirrored(bead(63, -84, 5.5, GREY), bead(30, -96, 5.5, GREY)) + bead(0, -106, 7, tone)
    band = inked("M-55-46Q0-60 55-46L53-26Q0-40-53-26Z", GILT, GOLD.edge)
    cap = inked("M-50-40C-56-100 56-100 50-40Z", tone.deep, tone.edge)
    return (
        cap
        + inked(points, GOLD.body, GOLD.edge)
        + pearls
        + band
        + mirrored(bead(32, -40, 5, GREEN))
        + bead(0, -43, 7, RED)
    )


def king(suit: Suit) -> str:
    hair = parts.WHITE_HAIR if suit.ink == INK_BLACK else suit.hair
    extras = parts.beard(hair) + crown(suit.livery)
    person = Person(parts.ermine(suit.livery), hair, parts.CROPPED, parts.KEEN_EYES, parts.SMILE, parts.BOB, extras)
    blade = (
        inked("M-7 0V-112L0-128L7-112V0Z", linear(WHITE, "#a9b6c6", towards=(1, 0)), "#46525f")
        + line("M0-4V-110", "#7d8b9b", 1.4)
    )
    hilt = rect(-22, -4, 44, 9, 4, fill=GILT, stroke=GOLD.edge, stroke_width=1.6) + bead(0, 35, 7, GOLD)
    return person.bust() + place(-52, 138, blade, hilt, hand(0, 18), turn=-14, scale=0.9)


def queen(suit: Suit) -> str:
    tiara = inked("M-38-52L-44-82L-22-68L0-98L22-68L44-82L38-52Q0-66-38-52Z", GOLD.body, GOLD.edge)
    jewels = mirrored(bead(44, -84, 5, GREY)) + bead(0, -100, 6, GREY) + bead(0, -73, 7, suit.livery)
    necklace = (
        "".join(mirrored(bead(x, y, 4, GREY)) for x, y in ((8, 99), (16, 95), (23, 89), (28, 81)))
        + bead(0, 106, 7, GOLD)
    )
    extras = tiara + jewels + parts.earrings(suit.livery)
    clothes = parts.robe(suit.livery, GILT) + necklace
    person = Person(clothes, suit.hair, parts.PARTED, parts.BRIGHT_EYES, parts.LIPS, parts.LONG_HAIR, extras)
    stem = (
        line("M-50 172Q-56 130-72 96", GREEN.deep, 4)
        + inked("M-60 128Q-84 130-90 112Q-68 108-60 128Z", GREEN.base, GREEN.edge, 1.4)
    )
    peony = (
        blossom(-74, 88, 23, RED.deep)
        + place(-74, 88, blossom(0, 0, 17, RED.light), turn=36)
        + blossom(-74, 88, 9, RED.pale)
    )
    return person.bust() + stem + peony + hand(-53, 150)


def jack(suit: Suit) -> str:
    tone = suit.livery
    plume = inked(
        "M16-60C10-104 46-122 68-112Q56-108 56-102L64-100Q50-92 48-84L54-82Q36-68 16-60Z",
        linear(WHITE, GOLD.pale),
        GOLD.edge,
        1.5,
    )
    cap = inked("M-54-30C-92-60-40-92 14-86C62-82 72-56 54-36Z", tone.body, tone.edge)
    band = inked("M-55-42Q0-60 55-46L54-30Q0-44-54-26Z", GILT, GOLD.edge) + bead(24, -48, 8, RED)
    clothes = parts.jacket(tone) + mirrored(inked("M34 74Q68 70 78 106Q50 108 34 74Z", GILT, GOLD.edge))
    person = Person(clothes, suit.hair, parts.SWEPT, parts.KEEN_EYES, parts.SMILE, "", cap + plume + band)
    head = inked("M0-132L11-106L0-92L-11-106Z", linear(WHITE, "#a9b6c6", towards=(1, 0)), "#46525f")
    spear = (
        line("M0 40V-94", GOLD.edge, 7)
        + inked("M0-94Q16-84 12-66L0-72L-12-66Q-16-84 0-94Z", RED.base, RED.edge, 1.4)
        + head
    )
    return person.bust() + place(-56, 150, spear, hand(0, 0), turn=-12, scale=0.95)


def jester(left: Tone, right: Tone, trim: Tone) -> str:
    def horn(tone: Tone) -> str:
        return inked("M0-40C0-96 60-108 70-52C58-68 48-56 53-28Z", tone.body, tone.edge) + bead(67, -46, 8, trim)

    peak = inked("M-24-52Q-18-104 14-116Q8-84 24-52Z", trim.body, trim.edge) + bead(17, -117, 8, left)
    band = inked("M-55-40Q0-58 55-40L54-24Q0-42-54-24Z", trim.body, trim.edge)
    hat = peak + horn(right) + place(0, 0, horn(left), scale=(-1, 1)) + band
    paint = mirrored(path("M22 21l4 7l-4 9l-4-9Z", fill=right.base)) + bead(0, 23, 8, left)
    lozenges = (
        path(f"M{x} {y - 22}l16 22l-16 22l-16-22Z", fill=right.base) for x in range(-64, 65, 32) for y in (112, 156)
    )
    motley = (
        path(parts.SHOULDERS, fill=left.body)
        + clipped(path(parts.SHOULDERS), *lozenges)
        + line(parts.SHOULDERS, left.edge, 2)
    )
    points = "M-18 56L-62 80L-36 84L-38 112L-14 94L0 120L14 94L38 112L36 84L62 80L18 56Z"
    collar = (
        inked(points, linear(WHITE, trim.pale), trim.edge)
        + mirrored(bead(62, 82, 5, trim), bead(38, 113, 5, trim))
        + bead(0, 122, 5, trim)
    )
    hair = parts.AUBURN_HAIR if left is RED else parts.BLACK_HAIR
    return Person(motley + collar, hair, parts.SWEPT, parts.WINKING_EYES, parts.GRIN, "", hat + paint).bust()


def sitting(figure: str, halo: Tone) -> str:
    """A figure on the card, to the right of the index and cut off by the bottom margin."""
    backdrop = glow(94, 92, 62, halo.light, 0.5)
    return clipped(rect(6, 5, WIDTH - 11.5, HEIGHT - 12, 8), backdrop, place(93, 89, figure, scale=0.63))


def face(rank: str, suit: Suit) -> Drawing:
    court = {"J": jack, "Q": queen, "K": king}.get(rank)
    return card(sitting(court(suit), GOLD) if court else pip(suit, 103, 148, 76), index(rank, suit))


def joker(big: bool) -> Drawing:
    figure, ink = (jester(RED, BLUE, GOLD), INK_RED) if big else (jester(CHARCOAL, GREY, GREY), INK_BLACK)
    letters = (text(letter, INDEX_X - 2, 22 + row * 27, 29, ink, SERIF) for row, letter in enumerate("JOKER"))
    return card(sitting(figure, GOLD if big else GREY), *letters)


def back() -> Drawing:
    field = (9, 8, WIDTH - 17.5, HEIGHT - 18, 6)
    petal = path("M0-14Q13-26 0-42Q-13-26 0-14Z", fill=GILT, stroke=LACQUER.edge)
    rosette = (
        rays(0, 0, 70, GOLD.base, 24),
        circle(0, 0, 46, fill=LACQUER.deep, stroke=GOLD.light, stroke_width=2),
        place(0, 0, around(8, petal), turn=22.5, scale=0.8),
        around(8, petal),
        bead(0, 0, 11, RED),
    )
    return card(
        rect(*field, fill=radial(RED.base, LACQUER.base, radius=0.7)),
        rect(*field, fill=lattice(GOLD.light, 0.45, 18)),
        rect(14, 13, WIDTH - 27.5, HEIGHT - 28, 3, fill="none", stroke=GOLD.light, stroke_width=2),
        place(WIDTH / 2, HEIGHT / 2 - 1, *rosette),
    )


def fan(x: float, y: float, row: list[Drawing], spread: float, scale: float) -> str:
    """Cards spread about a point below them."""
    turns = (spread * (index - (len(row) - 1) / 2) for index in range(len(row)))
    return "".join(place(x, y, card.centred(0, -130), turn=turn, scale=scale) for card, turn in zip(row, turns))


def outputs() -> Iterator[Output]:
    deck = [*(face(rank, suit) for suit in SUITS for rank in RANKS), joker(big=False), joker(big=True), back()]
    yield Sheet("PokerCard", {f"CardImg{number}.png": drawing for number, drawing in enumerate(deck)})
