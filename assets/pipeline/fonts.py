"""The font families that pictures may use."""

import subprocess
from pathlib import Path

from pipeline.workshop import BuildError

SANS = "WenQuanYi Micro Hei"
BRUSH = "LXGW WenKai"
SERIF = "DejaVu Serif"
FIGURES = "DejaVu Sans"


def locate(family: str) -> Path:
    listing = subprocess.run(["fc-list", "--format=%{file}\n", family], capture_output=True, text=True, check=True)
    if not listing.stdout:
        raise BuildError(f'the font "{family}" is not installed; see packages.txt')
    return Path(min(listing.stdout.splitlines()))


def check_installed() -> None:
    """The renderer would put another font in a missing one's place without a word."""
    for family in (SANS, BRUSH, SERIF, FIGURES):
        locate(family)
