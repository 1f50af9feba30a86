"""The rows of scripts/mutants.tsv still name changes that scripts/mutants can make."""

import pathlib
import re
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]


def faults(root: pathlib.Path) -> list[str]:
    """What keeps a row from being tried: a text that does not stand once in its file, or a program that is not
    one of the test programs."""
    programs = set(re.findall(r"^fellmoore_tests\((\S+)", (root / "tests/CMakeLists.txt").read_text(), re.M))
    found, labels = [], set()
    for number, line in enumerate((root / "scripts/mutants.tsv").read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        columns = line.split("\t")
        if len(columns) not in (4, 5):
            found.append(f"{number}: {len(columns)} columns")
            continue
        label, path, old, new = (column.replace("\\n", "\n") for column in columns[:4])
        if label in labels:
            found.append(f"{number}: {label} is the label of a row before")
        labels.add(label)
        file = root / path
        count = file.read_text(encoding="utf-8").count(old) if file.is_file() else 0
        if count != 1 or old == new:
            found.append(f"{number}: {label}: its text stands {count} times in {path}")
        named = columns[4].split(",") if len(columns) == 5 else []
        for program in named:
            if program not in programs:
                found.append(f"{number}: {label}: {program} is no test program")
    return found


class MutantsTest(unittest.TestCase):
    def test_every_row_can_be_made(self) -> None:
        self.assertEqual(faults(ROOT), [])

    def test_a_row_that_cannot_be_made_is_named(self) -> None:
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for name, text in {
                "tests/CMakeLists.txt": "fellmoore_tests(room-tests FOLDERS rooms LINKS x)\n",
                "servers/Room.cpp": "int kSeats = 4;\nint kRounds = 8;\nint kRounds2 = 8;\n",
                "scripts/mutants.tsv": "# label, file, old, new\n\n"
                                       "seats\tservers/Room.cpp\tkSeats = 4;\\nint\tkSeats = 3;\\nint\n"
                                       "rounds\tservers/Room.cpp\t= 8;\t= 7;\n"
                                       "gone\tservers/Gone.cpp\tx\ty\n"
                                       "named\tservers/Room.cpp\tkSeats\tkChairs\troom-tests,hall-tests\n"
                                       "seats\tservers/Room.cpp\tkSeats = 4;\n",
            }.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text)
            self.assertEqual(faults(root), [
                "4: rounds: its text stands 2 times in servers/Room.cpp",
                "5: gone: its text stands 0 times in servers/Gone.cpp",
                "6: named: hall-tests is no test program",
                "7: 3 columns",
            ])


if __name__ == "__main__":
    unittest.main()
