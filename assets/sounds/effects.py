"""The noises of tiles, cards and buttons, and the short tunes for a win or a loss."""

import random
from collections.abc import Callable, Iterator

from pipeline.outputs import Output, Sound
from sounds._studio import Layer, bell, drum, dying, effect, knock, pitch, zither

CARD_FLICK = Layer("synth 0.08 pinknoise highpass 1400 lowpass 7000 norm -3 fade t 0.02 0.08 0.055")


def run(instrument: Callable[[float], str], notes: str, step: float, start: float = 0) -> list[Layer]:
    return [Layer(instrument(pitch(note)), start + index * step) for index, note in enumerate(notes.split())]


def tile_on_table() -> list[Layer]:
    return [Layer(knock(2300)), Layer(knock(3900, 0.05), 0.012, 0.6), Layer(drum(190, 0.09), 0, 0.4)]


def tiles_shuffled() -> Iterator[Layer]:
    chance = random.Random(1)
    yield Layer("synth 1.5 pinknoise bandpass 900 0.8q tremolo 5 60 fade q 0.2 1.5 0.5", volume=0.3)
    for _ in range(44):
        yield Layer(knock(chance.randrange(1700, 4400)), chance.uniform(0, 1.35), chance.uniform(0.3, 1))


def swish(seconds: float) -> Layer:
    return Layer(f"synth {seconds} pinknoise bandpass 2500 0.7q fade h {seconds / 2} {seconds} {seconds / 2}")


def aeroplane() -> list[Layer]:
    fly_past = "fade h 0.8 2.2 1.3"
    return [
        Layer(f"synth 2.2 sawtooth 150:85 lowpass 1100 tremolo 26 70 {fly_past}", volume=0.7),
        Layer(f"synth 2.2 pinknoise bandpass 1100 0.6q {fly_past}"),
    ]


def explosion() -> list[Layer]:
    """The blast comes as the falling bomb of the animation lands."""
    blast = 0.6
    return [
        Layer(f"synth {blast} sine 1900/700 fade h 0.1 {blast} 0.1", volume=0.12),
        Layer(f"synth 1.6 brownnoise lowpass 900 norm -1 overdrive 12 {dying(1.6)}", blast),
        Layer(f"synth 0.5 pinknoise {dying(0.5)}", blast),
        Layer(drum(48, 0.8), blast),
    ]


def victory(tune: str) -> list[Layer]:
    step = 0.11
    end = step * len(tune.split())
    return [*run(zither, tune, step), *run(bell, "1' 3' 5' 1''", 0.04, end), Layer(drum(90, 0.5), end)]


def defeat(tune: str) -> list[Layer]:
    return [*run(zither, tune, 0.26), Layer(drum(70, 0.5), 0.26 * (len(tune.split()) - 1), 0.5)]


def outputs() -> Iterator[Output]:
    click = [Layer(drum(760, 0.07)), Layer(knock(2600, 0.03), volume=0.4)]
    mahjong = {
        "ui_click": effect(click, peak=-9),
        "give": effect(tile_on_table()),
        "shuffle": effect(tiles_shuffled()),
        "timeup_alarm": effect(run(lambda hertz: bell(hertz, 0.22), "6' 6'", 0.16), peak=-8),
        "win": effect(victory("5, 6, 1 2 3 5 6"), room=True),
        "lose": effect(defeat("3 2 1 6,"), peak=-6, room=True),
    }
    landlord = {
        "click": effect([CARD_FLICK, Layer(knock(3000, 0.03), 0.02, 0.5)], peak=-11),
        "click_ready": effect(run(bell, "5' 1''", 0.09), peak=-8),
        "cardOut": effect([CARD_FLICK, Layer(knock(900), 0.05), Layer(drum(150, 0.08), 0.05, 0.5)], peak=-6),
        "hairCard": effect([CARD_FLICK.at(card * 0.085, 1 - card % 3 * 0.2) for card in range(17)], peak=-8),
        "series": effect([swish(0.7), *run(zither, "1 2 3 5 6 1' 2' 3' 5'", 0.055)], peak=-6, room=True),
        "seriesTwo": effect([swish(0.7), *run(bell, "1' 1' 3' 3' 5' 5' 1'' 1''", 0.09)], peak=-7, room=True),
        "plane": effect(aeroplane()),
        "bomb": effect(explosion(), peak=-2, room=True),
        "win": effect(victory("1 3 5 3 5 6 5 6"), room=True),
        "fail": effect(defeat("6 5 3 2 6,"), peak=-6, room=True),
    }
    for folder, recipes in (("sound", mahjong), ("sound/DDZ/cartoon", landlord)):
        for name, recipe in recipes.items():
            yield Sound(f"{folder}/{name}.mp3", recipe)
