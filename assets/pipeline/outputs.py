"""What a module of pictures/ or sounds/ may yield from its `outputs()`."""

import math
from abc import ABC, abstractmethod
from collections.abc import Mapping
from dataclasses import dataclass
from pathlib import Path

from pipeline.drawing import PIXELS_PER_UNIT, Drawing, pack
from pipeline.workshop import Recipe, Workshop

FRAME_GAP = 4
MAX_SHEET_WIDTH = 2048


class Output(ABC):
    @abstractmethod
    def names(self) -> list[str]:
        """The paths and frame names that this output claims."""

    @abstractmethod
    def make(self, workshop: Workshop) -> dict[str, bytes]:
        """The content of each of its files, by path in the resource tree."""


@dataclass(frozen=True)
class SingleFile(Output):
    path: str

    def names(self) -> list[str]:
        return [self.path]


@dataclass(frozen=True)
class Copy(SingleFile):
    source: Path

    def make(self, workshop: Workshop) -> dict[str, bytes]:
        return {self.path: self.source.read_bytes()}


@dataclass(frozen=True)
class Picture(SingleFile):
    """A PNG whatever the path's suffix, or a texture archive if that is ".pvr.ccz"."""

    drawing: Drawing

    def make(self, workshop: Workshop) -> dict[str, bytes]:
        png = workshop.render(self.drawing)
        return {self.path: workshop.archive(png) if self.path.endswith(".pvr.ccz") else png}


@dataclass(frozen=True)
class Sound(SingleFile):
    """The recipe leaves its result as "out" with the path's suffix, such as "out.mp3"."""

    recipe: Recipe

    def make(self, workshop: Workshop) -> dict[str, bytes]:
        return {self.path: workshop.follow(self.recipe, f"out{Path(self.path).suffix}")}


@dataclass(frozen=True)
class Sheet(Output):
    """The frame list `base`.plist with its texture: `base`.pvr.ccz if encrypted, else `base`.png."""

    base: str
    frames: Mapping[str, Drawing]
    encrypted: bool = False

    @property
    def texture(self) -> str:
        return self.base + (".pvr.ccz" if self.encrypted else ".png")

    def names(self) -> list[str]:
        return [f"{self.base}.plist", self.texture, *self.frames]

    def make(self, workshop: Workshop) -> dict[str, bytes]:
        page, corners = self._tightest_packing()
        lines = []
        for name, frame in self.frames.items():
            box = (*corners[name], frame.width, frame.height)
            lines.append(f"{name} {' '.join(str(units * PIXELS_PER_UNIT) for units in box)}\n")
        return {f"{self.base}.plist": "".join(lines).encode()} | Picture(self.texture, page).make(workshop)

    def page(self) -> Drawing:
        return self._tightest_packing()[0]

    def _tightest_packing(self) -> tuple[Drawing, dict[str, tuple[int, int]]]:
        drawings = set(self.frames.values())
        side = math.isqrt(sum((each.width + FRAME_GAP) * (each.height + FRAME_GAP) for each in drawings))
        widths = (min(side * tenths // 10, MAX_SHEET_WIDTH) for tenths in range(10, 17))
        packings = (pack(self.frames, width, FRAME_GAP) for width in widths)
        return min(packings, key=lambda packing: packing[0].width * packing[0].height)
