"""The resource pipeline, run with the real tools on a cache of its own."""

import os
import struct
import subprocess
import tempfile
import unittest
import zlib
from itertools import combinations
from pathlib import Path
from unittest import mock

from build import check_unique, link, remove_stale, write_if_changed
from pipeline.drawing import Drawing
from pipeline.outputs import Picture, Recipe, Sheet
from pipeline.workshop import BuildError, Workshop

KEY = "000102030405060708090a0b0c0d0e0f"


def filters(png: bytes) -> set[int]:
    """The filter of each row of an 8-bit RGB or RGBA picture."""
    width, height = struct.unpack(">II", png[16:24])
    stride = 1 + width * (3 if png[25] == 2 else 4)
    data, at = b"", 8
    while at < len(png):
        (length,) = struct.unpack(">I", png[at : at + 4])
        data += png[at + 8 : at + 8 + length] if png[at + 4 : at + 8] == b"IDAT" else b""
        at += 12 + length
    pixels = zlib.decompress(data)
    return {pixels[row * stride] for row in range(height)}


class PipelineTest(unittest.TestCase):
    def setUp(self) -> None:
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.enterContext(mock.patch.dict(os.environ, FELLMOORE_ASSET_CACHE=str(self.folder / "cache")))
        self.workshop = Workshop(KEY)

    def test_an_encrypted_sheet_holds_every_frame_apart(self) -> None:
        frames = {f"{size}.png": Drawing(size, 60 - size) for size in range(5, 56, 5)}
        files = Sheet("sheet", frames, encrypted=True).make(self.workshop)

        archive = files["sheet.pvr.ccz"]
        self.assertEqual(archive[:4], b"FMTA")
        decrypt = ["openssl", "enc", "-d", "-aes-128-ctr", "-K", KEY, "-iv", archive[4:20].hex()]
        png = subprocess.run(decrypt, input=archive[20:], capture_output=True, check=True).stdout
        self.assertEqual(png[1:4], b"PNG")
        page_width, page_height = struct.unpack(">II", png[16:24])

        rows = map(str.split, files["sheet.plist"].decode().splitlines())
        boxes = {name: tuple(map(int, box)) for name, *box in rows}
        self.assertEqual(boxes.keys(), frames.keys())
        for name, (x, y, width, height) in boxes.items():
            self.assertEqual((width, height), (2 * frames[name].width, 2 * frames[name].height))
            self.assertTrue(x + width <= page_width and y + height <= page_height)
        for (ax, ay, aw, ah), (bx, by, bw, bh) in combinations(boxes.values(), 2):
            self.assertGreaterEqual(max(bx - ax - aw, ax - bx - bw, by - ay - ah, ay - by - bh), 8)

    def test_a_large_picture_is_written_again_with_quick_filters(self) -> None:
        shaded = (
            '<defs><radialGradient id="g"><stop offset="0" stop-color="#f3c"/><stop offset="1" stop-color="#1a6"/>'
            '</radialGradient></defs><rect width="90" height="60" fill="url(#g)" opacity="{}"/>'
            '<circle cx="40" cy="30" r="20" fill="#fe2" stroke="#024" stroke-width="3"/>'
        )
        rgb, rgba = 2, 6
        for opacity, colour_type in ((1, rgb), (0.7, rgba)):
            drawing = Drawing(90, 60, shaded.format(opacity))
            as_rendered = self.workshop.render(drawing)
            with mock.patch("pipeline.workshop.LARGE_PICTURE", 180 * 120):
                written = self.workshop.render(drawing)
            self.assertEqual((as_rendered[25], written[25]), (colour_type, colour_type))
            self.assertEqual(filters(written), {1})
            self.assertGreater(len(filters(as_rendered)), 2)
            self.assertLess(len(written), 1.2 * len(as_rendered))

    def test_a_recipe_runs_again_only_when_it_changes(self) -> None:
        def follow(given: bytes) -> bytes:
            return self.workshop.follow(Recipe([["openssl", "rand", "-out", "out", 16]], {"in": given}), "out")

        self.assertEqual(follow(b"a"), follow(b"a"))
        self.assertNotEqual(follow(b"a"), follow(b"b"))

    def test_a_failed_recipe_is_reported_every_time(self) -> None:
        for _ in range(2):
            with self.assertRaisesRegex(BuildError, "false failed"):
                self.workshop.follow(Recipe([["touch", "out"], ["false"]]), "out")

    def test_a_frame_may_not_share_its_name_with_a_file(self) -> None:
        dot = Drawing(1, 1)
        with self.assertRaisesRegex(BuildError, "dot.png"):
            check_unique([Picture("dot.png", dot), Sheet("sheet", {"dot.png": dot})])

    def test_stale_files_go_with_their_empty_folders(self) -> None:
        tree = self.folder / "resources"
        for path in ("kept/a.png", "kept/b.png", "old/deep/c.png"):
            (tree / path).parent.mkdir(parents=True, exist_ok=True)
            (tree / path).touch()
        remove_stale(tree, {"kept/a.png"})
        self.assertEqual(sorted(tree.rglob("*")), [tree / "kept", tree / "kept/a.png"])

    def test_a_file_that_changes_is_replaced_whole(self) -> None:
        """A program that reads the tree while it is remade finds the old file or the new one, never none."""
        target = self.folder / "resources/layout.csb"
        write_if_changed(target, b"old")
        found_while_writing = []
        write = Path.write_bytes

        def watched_write(path: Path, content: bytes) -> int:
            found_while_writing.append(target.read_bytes())
            return write(path, content)

        with mock.patch.object(Path, "write_bytes", watched_write):
            write_if_changed(target, b"new")
        self.assertEqual(found_while_writing, [b"old"])
        self.assertEqual(target.read_bytes(), b"new")
        self.assertEqual(list(target.parent.iterdir()), [target])

    def test_a_link_that_is_right_is_left_alone(self) -> None:
        target = self.folder / "resources/font.ttf"
        link(target, self.folder / "one.ttf")
        with mock.patch.object(Path, "symlink_to") as symlink_to:
            link(target, self.folder / "one.ttf")
        symlink_to.assert_not_called()
        link(target, self.folder / "other.ttf")
        self.assertEqual(target.readlink(), self.folder / "other.ttf")

if __name__ == "__main__":
    unittest.main()
