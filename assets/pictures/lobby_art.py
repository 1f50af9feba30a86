"""The illustrations of the logon screen and the lobby: backgrounds, the title and the large buttons."""

from collections.abc import Iterator

from kit.buttons import GLOSS
from kit.lettering import embossed, lettering
from kit.ornaments import cloud, glow, lattice, rays, soft_shadow, sparkle
from kit.palette import BLUE, CREAM, GILT, GOLD, GREEN, PURPLE, RED, Tone
from kit.panels import ribbon
from kit.svg import clipped, ellipse, linear, place, rect
from pictures import _scenery as scenery
from pictures import cards, tiles
from pictures._characters import HOSTESS, LANDLORD, hand, ingot
from pictures._people import inked, mirrored
from pictures._scenery import HEIGHT, WIDTH, lantern
from pictures.avatars import PORTRAITS
from pipeline.drawing import Drawing
from pipeline.fonts import SERIF
from pipeline.outputs import Output, Picture

FOLDER = "res/PlatFormRes/image/art"
BUTTON_HEIGHT = 170
GAME_WIDTH, ROOM_WIDTH = 270, 460

# Where each suit starts among the tile faces.
WAN, TIAO, TONG = 0, 9, 18


def logon_background() -> Drawing:
    return Drawing(
        WIDTH,
        HEIGHT,
        scenery.lake_at_dusk(),
        scenery.boat(250, 620, 1.15),
        scenery.boat(985, 572, 0.6),
        scenery.shade(0.6),
        lantern(1080, 70, 34),
        lantern(1190, 125, 54, "福"),
        lantern(95, 235, 40, "乐"),
        place(0, 0, scenery.plum_branch()),
    )


def lobby_background() -> Drawing:
    return Drawing(
        WIDTH,
        HEIGHT,
        scenery.lake_at_dusk(),
        rect(0, 0, WIDTH, HEIGHT, fill=RED.deep, fill_opacity=0.16),
        scenery.veranda(),
        scenery.shade(0.45),
        lantern(112, 160, 36, "福"),
        lantern(WIDTH - 112, 160, 36, "乐"),
    )


def tile(number: int, x: float, y: float, turn: float = 0, scale: float = 1) -> str:
    return place(x, y, tiles.lying_upright(number, 76, 106, 13).centred(0, 0), turn=turn, scale=scale)


def logo() -> Drawing:
    royals = [cards.face("A", cards.SPADES), cards.joker(big=True)]
    return Drawing(
        640,
        330,
        place(372, 212, cards.fan(0, 0, royals, 23, 0.76), turn=21),
        tile(TONG + 1, 150, 138, -26, 1.15),
        tile(TIAO + 1, 218, 104, -13, 1.2),
        tile(WAN + 8, 294, 90, -2, 1.25),
        cloud(84, 170, -150),
        cloud(556, 170, 150),
        ribbon("麻将 · 斗地主", 440, 86).centred(320, 284),
        lettering("Fellmoore", 320, 202, 100, RED.edge, RED.edge, SERIF),
        embossed("Fellmoore", 320, 196, 99, GOLD, SERIF),
        sparkle(70, 168, 16),
        sparkle(452, 176, 13),
    )


def board(width: int, tone: Tone, light: tuple[float, float], picture: str, caption: str) -> Drawing:
    """A gilt-edged button. The picture may stand out over its top edge, and the rays spread from `light`."""
    top, height = 16, BUTTON_HEIGHT - 24
    field = (9, top + 4, width - 18, height - 8, 20)
    return Drawing(
        width,
        BUTTON_HEIGHT,
        soft_shadow(5, top + 3, width - 10, height, 24, 4),
        rect(5, top, width - 10, height, 24, fill=GILT, stroke=GOLD.edge, stroke_width=1.4),
        rect(*field, fill=linear(tone.base, tone.deep), stroke=tone.edge, stroke_width=1.4),
        clipped(
            rect(*field),
            rect(*field, fill=lattice(tone.pale, 0.16, 28)),
            glow(*light, 170, tone.light),
            rays(*light, 170, tone.pale, 20),
            ellipse(width / 2, top, width * 0.6, 46, fill=GLOSS, fill_opacity=0.5),
        ),
        clipped(rect(*field) + rect(9, 0, width - 18, 60), picture),
        caption,
    )


def game_button(name: str, tone: Tone, picture: str) -> Drawing:
    band = rect(
        9, 92, GAME_WIDTH - 18, 66, 20, fill=linear((0, tone.edge, 0), (0.45, tone.edge, 0.8), (1, tone.edge, 0.9))
    )
    stars = sparkle(30, 44, 9) + sparkle(242, 84, 7)
    return board(
        GAME_WIDTH, tone, (GAME_WIDTH / 2, 70), picture + band + stars, embossed(name, GAME_WIDTH / 2, 127, 44)
    )


def room_button(name: str, slogan: str, tone: Tone, picture: str) -> Drawing:
    caption = embossed(name, 314, 72, 60) + lettering(slogan, 314, 128, 22, tone.edge, CREAM) + sparkle(428, 44, 11)
    return board(ROOM_WIDTH, tone, (105, 90), picture, caption)


def flames() -> str:
    tongue = "M0 60C-40 60-34 20-20 0Q-18 16-10 18C-16-16 0-40 14-58C12-26 44-4 36 30Q32 60 0 60Z"
    fire = (
        inked(tongue, linear(GOLD.base, RED.base), "none")
        + place(2, 22, inked(tongue, linear(GOLD.pale, GOLD.light), "none"), scale=0.6)
    )
    return mirrored(place(84, 12, fire, turn=24, scale=0.9), place(44, -2, fire, turn=10))


def friend(number: int, x: float, y: float, scale: float) -> str:
    return place(x, y, PORTRAITS[number][1].bust(), scale=scale)


def buttons() -> dict[str, Drawing]:
    held_tile = tile(TONG + 1, 74, 78, 14, 0.72) + hand(66, 116)
    friends = friend(1, 62, 66, 0.58) + friend(2, 136, 80, 0.56)
    blaze = place(135, 66, flames()) + tile(WAN + 9, 104, 66, -13, 0.9) + tile(WAN + 1, 166, 66, 13, 0.9)
    two_suits = tile(TIAO + 1, 102, 62, -11, 0.95) + tile(TONG + 1, 168, 62, 11, 0.95)
    three_suits = (
        tile(WAN + 3, 74, 72, -17, 0.85) + tile(TONG + 3, 196, 72, 17, 0.85) + tile(TIAO + 3, 135, 56, 0, 0.95)
    )
    clouds = cloud(48, 92, -72, CREAM) + cloud(222, 92, 72, CREAM)
    jokers = cards.fan(
        186, 128, [cards.face("2", cards.SPADES), cards.joker(big=False), cards.joker(big=True)], 19, 0.46
    )
    return {
        "button_create_room": room_button(
            "创建房间", "开好房间 邀请好友", RED, place(92, 69, HOSTESS.bust(), held_tile, scale=0.7)
        ),
        "button_join_room": room_button("加入房间", "输入房号 马上开局", GREEN, friends),
        "button_xuezhan": game_button("血战到底", RED, blaze),
        "button_sanrenliangfang": game_button("三人两房", BLUE, two_suits + clouds),
        "button_sanrensanfang": game_button("三人三房", PURPLE, three_suits),
        "button_doudizhu": game_button(
            "斗地主", GOLD, jokers + place(80, 60, LANDLORD.bust(), scale=0.62) + ingot(236, 100, 44)
        ),
    }


def outputs() -> Iterator[Output]:
    pictures = {"logon_background": logon_background(), "lobby_background": lobby_background(), "logo": logo()}
    for name, drawing in (pictures | buttons()).items():
        yield Picture(f"{FOLDER}/{name}.png", drawing)
