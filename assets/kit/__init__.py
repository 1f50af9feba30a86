"""The palette and the shapes that every screen's pictures are made of."""

from kit.buttons import button, disabled, medallion, pressed, round_button, seal, tab
from kit.icons import icon
from kit.lettering import digit_strip, embossed, headline, lettering, text, text_width
from kit.ornaments import blossom, cloud, fret_corners, glow, lattice, rays, soft_shadow, sparkle
from kit.palette import BLUE, GOLD, GREEN, GREY, JADE, LACQUER, PURPLE, RED, Tone
from kit.panels import dark_panel, dialog, inset, panel, plaque, ribbon, row, strip
from pipeline.drawing import Drawing
from pipeline.outputs import Output, Picture, Sheet
