#!/usr/bin/env python3
"""Lays the pictures of a module side by side in one PNG, with their names and sizes."""

import argparse
import importlib
import re
from collections.abc import Iterator
from pathlib import Path

from pipeline import fonts
from pipeline.drawing import Drawing, pack
from pipeline.outputs import Picture, Sheet
from pipeline.workshop import Workshop

WIDTH = 1600
CAPTION_HEIGHT = 30
CAPTION_LETTER_WIDTH = 6


def drawings_of(module: str) -> Iterator[tuple[str, Drawing]]:
    for output in importlib.import_module(f"pictures.{module}").outputs():
        if isinstance(output, Picture):
            yield output.path, output.drawing
        elif isinstance(output, Sheet):
            yield from output.frames.items()


def captioned(path: str, drawing: Drawing) -> Drawing:
    lines = (Path(path).stem, f"{drawing.width} x {drawing.height}")
    caption = "".join(
        f'<text y="{drawing.height + 13 * row}" font-family="{fonts.SANS}" font-size="11" fill="#fff">{line}</text>'
        for row, line in enumerate(lines, start=1)
    )
    width = max(drawing.width, CAPTION_LETTER_WIDTH * max(map(len, lines)))
    return Drawing(width, drawing.height + CAPTION_HEIGHT, drawing.at(0, 0), caption)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("module", help="a module of pictures/, such as ui")
    parser.add_argument("png", type=Path)
    parser.add_argument("--only", default="", metavar="REGEX", help="show the names that match")
    parser.add_argument("--background", default="#17573f")
    parser.add_argument("--zoom", type=float, default=1, help="pixels per design unit")
    options = parser.parse_args()

    cells = {
        name: captioned(name, drawing)
        for name, drawing in drawings_of(options.module)
        if re.search(options.only, name)
    }
    page, _ = pack(cells, round(WIDTH / options.zoom), gap=10)
    backdrop = f'<rect width="100%" height="100%" fill="{options.background}"/>'
    options.png.write_bytes(Workshop().render(Drawing(page.width, page.height, backdrop, page.body), options.zoom))


if __name__ == "__main__":
    main()
