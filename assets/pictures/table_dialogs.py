"""The dialogs that all tables share, and the playback bar."""

from collections.abc import Iterator

import kit
from kit import BLUE, GOLD, GREEN, GREY, RED, Drawing, Output, Picture
from kit.palette import TAN


def pictures() -> dict[str, Drawing]:
    return {
        "title_settings": kit.plaque("设置"),
        "title_vote": kit.plaque("解散房间"),
        "title_player": kit.plaque("玩家信息"),
        "agree": kit.button("同意", GREEN),
        "refuse": kit.button("拒绝", RED),
        "dissolve": kit.button("解散房间", RED, 240),
        "log_out": kit.button("退出登录", RED, 240),
        "switch": kit.button("切换", BLUE, 130, 62),
        "send": kit.button("发送", GREEN, 124, 66),
        "send_wide": kit.button("发送", GREEN, 250, 66),
        "on": kit.round_button("sound", GREEN, 56),
        "off": kit.round_button("mute", GREY, 56),
        "effects": kit.round_button("sound", GOLD, 56),
        "music": kit.round_button("music", GOLD, 56),
        "player": kit.round_button("person", GOLD, 132),
        "clock": Drawing(36, 36, kit.icon("clock", 18, 18, 34, RED.deep)),
        "phrase": Drawing(28, 28, kit.icon("sound", 14, 14, 26, TAN)),
        "play": kit.round_button("play", GREEN, 60),
        "pause": kit.round_button("pause", GOLD, 60),
        "exit": kit.round_button("exit", RED, 60),
        "play_disabled": kit.round_button("play", GREY, 60),
        "pause_disabled": kit.round_button("pause", GREY, 60),
    }


def outputs() -> Iterator[Output]:
    for name, drawing in pictures().items():
        yield Picture(f"SharedRes/dialogs/{name}.png", drawing)
