"""Runs the tools that make files, and remembers what they made."""

import hashlib
import os
import struct
import subprocess
import tempfile
import time
from collections.abc import Mapping, Sequence
from contextlib import suppress
from dataclasses import dataclass, field
from pathlib import Path

from pipeline.drawing import PIXELS_PER_UNIT, Drawing

ARCHIVE_MAGIC = b"FMTA"
KEEP_UNUSED_SECONDS = 30 * 24 * 60 * 60
# A backdrop is this large: its file is written again with every row filtered by its left neighbour, which a
# decoder undoes in about half the time of the filters that the renderer picks, since a scene waits for it. The
# rest are decoded soon enough as the renderer writes them.
LARGE_PICTURE = 2_000_000
# The same pixels in the same format (-nx), compressed as zlib does by default.
QUICK_TO_DECODE = ["optipng", "-quiet", "-nx", "-f1", "-zc6", "-zm8", "-zs0", "-out", "out.png", "in.png"]


class BuildError(Exception):
    """A failure that its message explains in full."""


@dataclass(frozen=True)
class Recipe:
    """Commands (argument lists, no shell) to run in order in a fresh folder that holds only `inputs`."""

    commands: Sequence[Sequence[object]]
    inputs: Mapping[str, bytes] = field(default_factory=dict)


def cache_folder() -> Path:
    if chosen := os.environ.get("FELLMOORE_ASSET_CACHE"):
        return Path(chosen)
    return Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "fellmoore" / "assets"


class Workshop:
    """Any number of threads and builds may share the cache: an entry appears whole, by a rename."""

    def __init__(self, texture_key: str = "") -> None:
        self._texture_key = texture_key
        self._cache = cache_folder()
        self._cache.mkdir(parents=True, exist_ok=True)

    def follow(self, recipe: Recipe, result: str) -> bytes:
        """The content of the file `result` that the recipe leaves in its folder."""
        entry = self._cache / f"{hashlib.sha256(repr((recipe, result)).encode()).hexdigest()}.made"
        if entry.exists():
            os.utime(entry)
            return entry.read_bytes()
        with tempfile.TemporaryDirectory(dir=self._cache) as scratch:
            folder = Path(scratch)
            for name, content in recipe.inputs.items():
                (folder / name).write_bytes(content)
            for command in recipe.commands:
                _run([str(argument) for argument in command], folder)
            (folder / result).replace(entry)
        return entry.read_bytes()

    def render(self, drawing: Drawing, zoom: float = PIXELS_PER_UNIT) -> bytes:
        command = ["rsvg-convert", "--zoom", zoom, "--output", "out.png", "in.svg"]
        png = self.follow(Recipe([command], {"in.svg": drawing.document().encode()}), "out.png")
        width, height = struct.unpack(">II", png[16:24])
        if width * height < LARGE_PICTURE:
            return png
        return self.follow(Recipe([QUICK_TO_DECODE], {"in.png": png}), "out.png")

    def archive(self, png: bytes) -> bytes:
        """A texture archive. The IV comes from the content, so that equal sources give equal files."""
        iv = hashlib.sha256(png).digest()[:16]
        command = ["openssl", "enc", "-aes-128-ctr", "-K", self._texture_key, "-iv", iv.hex()]
        return ARCHIVE_MAGIC + iv + _run(command, self._cache, png)

    def forget_unused(self) -> None:
        for entry in self._cache.glob("*.made"):
            with suppress(FileNotFoundError):
                if time.time() - entry.stat().st_mtime > KEEP_UNUSED_SECONDS:
                    entry.unlink()


def _run(command: list[str], folder: Path, given: bytes = b"") -> bytes:
    try:
        return subprocess.run(command, cwd=folder, input=given, capture_output=True, check=True).stdout
    except FileNotFoundError:
        raise BuildError(f"{command[0]} is not installed; see packages.txt") from None
    except subprocess.CalledProcessError as error:
        raise BuildError(f"{command[0]} failed: {error.stderr.decode(errors='replace').strip()}") from None
