"""How the three suits are told apart wherever one is named."""

from typing import NamedTuple

from kit import BLUE, GREEN, RED, Tone


class Suit(NamedTuple):
    name: str
    character: str
    tone: Tone


SUITS = (Suit("wan", "万", RED), Suit("tiao", "条", GREEN), Suit("tong", "筒", BLUE))
