"""Players' portraits. An even number is a woman."""

from collections.abc import Iterator

from kit.ornaments import glow, rays
from kit.palette import BLUE, GOLD, GREEN, GREY, JADE, LACQUER, PURPLE, RED, WHITE, Tone
from kit.svg import line, linear, place, rect
from pictures import _people as parts
from pictures._characters import FARMER, HOSTESS, LANDLORD, PINK, hair_flower
from pictures._people import Person, bead, mirrored
from pipeline.drawing import Drawing
from pipeline.outputs import Output, Picture

SIDE = 128
BLACK, BROWN, AUBURN, SILVER = parts.BLACK_HAIR, parts.BROWN_HAIR, parts.AUBURN_HAIR, parts.WHITE_HAIR
RIBBONS = mirrored(line("M33-66Q52-58 55-40", RED.base, 6), bead(56, -38, 5, GOLD))
HAIR_CLIP = line("M30-40L47-30M28-33L44-23", GOLD.light, 3.5)
ELDER = {"skin": parts.TANNED, "face": parts.BROAD_FACE}

PORTRAITS = (
    (GOLD, HOSTESS),
    (BLUE, Person(parts.hoodie(GOLD), BROWN, parts.SPIKY, parts.KEEN_EYES, parts.GRIN)),
    (GREEN, Person(parts.jacket(PINK), BLACK, parts.FRINGE, parts.BRIGHT_EYES, parts.GRIN, parts.TWIN_BUNS, RIBBONS)),
    (GOLD, Person(parts.suit(BLUE), BLACK, parts.SIDE_PART, parts.KEEN_EYES, parts.SMILE, extras=parts.SPECTACLES)),
    (
        PINK,
        Person(
            parts.robe(JADE),
            BROWN,
            parts.PARTED,
            parts.BRIGHT_EYES,
            parts.LIPS,
            parts.LONG_HAIR,
            hair_flower(-40, -46, GOLD),
        ),
    ),
    (
        RED,
        Person(
            parts.robe(GREY), SILVER, parts.BALDING, parts.KIND_EYES, parts.SMILE, extras=parts.beard(SILVER), **ELDER
        ),
    ),
    (BLUE, Person(parts.hoodie(PINK), AUBURN, parts.SWEPT, parts.WINKING_EYES, parts.GRIN, parts.PONYTAIL)),
    (GREEN, FARMER),
    (
        GOLD,
        Person(
            parts.jacket(PURPLE), SILVER, parts.PARTED, parts.KIND_EYES, parts.SMILE, parts.TOP_KNOT, parts.SPECTACLES
        ),
    ),
    (PURPLE, LANDLORD),
    (RED, Person(parts.gown(BLUE), BROWN, parts.FRINGE, parts.BRIGHT_EYES, parts.SMILE, parts.BOB, HAIR_CLIP)),
    (
        JADE,
        Person(
            parts.suit(LACQUER),
            BROWN,
            parts.CROPPED,
            parts.KEEN_EYES,
            parts.SMILE,
            extras=parts.moustache(BROWN),
            **ELDER,
        ),
    ),
)
GUEST = Person(parts.jacket(JADE), BLACK, parts.SIDE_PART, parts.KEEN_EYES, parts.GRIN)


def portrait(backdrop: Tone, person: Person) -> Drawing:
    return Drawing(
        SIDE,
        SIDE,
        rect(0, 0, SIDE, SIDE, fill=linear(backdrop.light, backdrop.base)),
        rays(SIDE / 2, 60, 110, backdrop.pale),
        glow(SIDE / 2, 56, 64, WHITE, 0.5),
        place(SIDE / 2, 62, person.bust(), scale=0.63),
    )


def outputs() -> Iterator[Output]:
    for number, (backdrop, person) in enumerate(PORTRAITS):
        yield Picture(f"avatars/{number}.png", portrait(backdrop, person))
    for path in ("SharedRes/Img_Avatar.png", "res/SharedRes/Img_Avatar.png"):
        yield Picture(path, portrait(GOLD, GUEST))
