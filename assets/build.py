#!/usr/bin/env python3
"""Makes the resource tree from the sources in this folder."""

import argparse
import importlib
import json
import os
import sys
from collections import Counter
from collections.abc import Callable, Iterator
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from pipeline import fonts
from pipeline.outputs import Copy, Output
from pipeline.workshop import BuildError, Workshop

ASSETS = Path(__file__).resolve().parent
SETTINGS = ASSETS.parent / "settings.json"
INTERFACE_FONT_PATHS = ("Fonts/jianzhong.TTF", "jianzhong.TTF", "Fonts/default.ttf")


def declared_outputs() -> Iterator[Output]:
    yield Copy("settings.json", SETTINGS)
    for source in sorted((ASSETS / "static").rglob("*")):
        if source.is_file():
            yield Copy(source.relative_to(ASSETS / "static").as_posix(), source)
    for package in ("pictures", "sounds"):
        for source in sorted((ASSETS / package).glob("[!_]*.py")):
            yield from importlib.import_module(f"{package}.{source.stem}").outputs()


def check_unique(outputs: list[Output]) -> None:
    counts = Counter(name for output in outputs for name in output.names())
    if repeated := [name for name, count in counts.items() if count > 1]:
        raise BuildError(f"declared more than once: {', '.join(repeated)}")


def replace(target: Path, make: Callable[[Path], None]) -> None:
    """Has make() write a file beside the target, then puts it in the target's place: a program that reads the
    tree while it is remade finds the old file or the new one, never none or half of one."""
    target.parent.mkdir(parents=True, exist_ok=True)
    made = target.with_name(f".{target.name}.new")
    made.unlink(missing_ok=True)
    make(made)
    made.replace(target)


def write_if_changed(target: Path, content: bytes) -> None:
    if target.is_file() and target.read_bytes() == content:
        return
    replace(target, lambda made: made.write_bytes(content))


def link(target: Path, source: Path) -> None:
    if target.is_symlink() and target.readlink() == source:
        return
    replace(target, lambda made: made.symlink_to(source))


def remove_stale(tree: Path, wanted: set[str]) -> None:
    for path in sorted(tree.rglob("*"), reverse=True):
        if path.is_dir():
            if not any(path.iterdir()):
                path.rmdir()
        elif path.relative_to(tree).as_posix() not in wanted:
            path.unlink()


def build(tree: Path) -> None:
    if tree.name != "resources":
        raise BuildError(f'{tree} would be emptied: only a folder named "resources" is accepted')
    fonts.check_installed()
    workshop = Workshop(texture_key=json.loads(SETTINGS.read_text(encoding="utf-8"))["textureKey"])
    outputs = list(declared_outputs())
    check_unique(outputs)

    files: dict[str, bytes] = {}
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        for made in pool.map(lambda output: output.make(workshop), outputs):
            files |= made

    remove_stale(tree, {*files, *INTERFACE_FONT_PATHS})
    for path, content in files.items():
        write_if_changed(tree / path, content)
    for path in INTERFACE_FONT_PATHS:
        link(tree / path, fonts.locate(fonts.SANS))
    workshop.forget_unused()


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("tree", type=Path, help="the folder to fill; whatever else it holds is removed")
    try:
        build(parser.parse_args().tree)
    except BuildError as error:
        sys.exit(f"resources: {error}")


if __name__ == "__main__":
    main()
