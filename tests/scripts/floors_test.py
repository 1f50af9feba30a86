"""scripts/floors on small trees of its own, and on the project."""

import pathlib
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
FLOORS = ROOT / "scripts" / "floors"


def check(root: pathlib.Path) -> subprocess.CompletedProcess:
    return subprocess.run([FLOORS, root], capture_output=True, text=True, check=False)


class FloorsTest(unittest.TestCase):
    def tree(self, files: dict[str, str]) -> pathlib.Path:
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return root

    def test_the_project_keeps_its_floors(self) -> None:
        result = check(ROOT)
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_a_folder_includes_itself_and_what_stands_below(self) -> None:
        root = self.tree({
            "engine/Engine.h": "",
            "protocol/Table.h": '#include "QDCore/QDArray.h"\n',
            "QDCoreSDK/include/QDCore/QDArray.h": "",
            "Classes/Table/TableScene.h": '#include "Classes/Table/Chat.h"\n#include "protocol/Table.h"\n',
            "Classes/Table/Chat.h": '#include "engine/Engine.h"\n#include <vector>\n',
            "rules/Mahjong/GameLogic.h": '#include "protocol/Table.h"\n',
            "servers/Room.h": '#include "rules/Mahjong/GameLogic.h"\n#include "servers/Timers.h"\n',
            "servers/Timers.h": "",
            "tests/RoomTest.cpp": '#include "servers/Room.h"\n#include "Classes/Table/TableScene.h"\n',
        })
        result = check(root)
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_each_include_that_runs_upward_or_aside_is_named(self) -> None:
        root = self.tree({
            "Classes/Table/TableScene.h": "",
            "Classes/GameDDZ/HandState.h": "",
            "servers/Room.h": "",
            "engine/Engine.h": "",
            "core/message/Queue.cpp": '#include "Classes/Table/TableScene.h"\n',
            "Classes/Mahjong/Flow.cpp": '\n#include "Classes/GameDDZ/HandState.h"\n',
            "protocol/Wire.cpp": '#include "servers/Room.h"\n',
            "rules/Mahjong/GameLogic.cpp": '#include "engine/Engine.h"\n',
            "servers/Hand.cpp": '#include "Classes/Table/TableScene.h"\n',
        })
        result = check(root)
        self.assertEqual(result.returncode, 1)
        places = [":".join(line.split(":")[:2]) for line in result.stderr.splitlines()]
        self.assertEqual(places, [
            "Classes/Mahjong/Flow.cpp:2",
            "core/message/Queue.cpp:1",
            "protocol/Wire.cpp:1",
            "rules/Mahjong/GameLogic.cpp:1",
            "servers/Hand.cpp:1",
        ])

    def test_every_form_of_an_include_is_followed_to_its_file(self) -> None:
        # Each form reaches Classes/Table/TableScene.h (floor 5) from core/message (floor 2), or names nothing.
        forms = [
            ('#include <Classes/Table/TableScene.h>', True),
            ('#  include   "Classes/Table/TableScene.h"', True),
            ('#include"Classes/Table/TableScene.h"', True),
            ('#include "../../Classes/Table/TableScene.h"', True),
            ('#include "../../Classes/Mahjong/../Table/./TableScene.h"', True),
            ('#include_next <Classes/Table/TableScene.h>', True),
            ('#include TABLE_SCENE', True),
            ('#include "Queue.h"', False),
            ('#include <vector>', False),
            ('#include <TableScene.h>', False),
            ('#include "../../../outside/Classes/Table/TableScene.h"', False),
        ]
        for line, faulty in forms:
            with self.subTest(line):
                root = self.tree({
                    "Classes/Table/TableScene.h": "",
                    "core/message/Queue.h": "",
                    "core/message/Queue.cpp": line + "\n",
                })
                result = check(root)
                self.assertEqual(result.returncode, 1 if faulty else 0, result.stderr)
                if faulty:
                    self.assertTrue(result.stderr.startswith("core/message/Queue.cpp:1: "), result.stderr)

    def test_a_quoted_name_is_looked_for_beside_the_file_first(self) -> None:
        # "Chat.h" in Classes/Mahjong is that folder's own, though Classes/Table has one too; in protocol it
        # is the table's, through a name relative to the file.
        root = self.tree({
            "Classes/Table/Chat.h": "",
            "Classes/Mahjong/Chat.h": "",
            "Classes/Mahjong/Flow.cpp": '#include "Chat.h"\n',
            "rules/Mahjong/Logic.cpp": '#include "../../Classes/Mahjong/Chat.h"\n',
            "protocol/Wire.inl": '#include "../Classes/Table/Chat.h"\n',
        })
        result = check(root)
        places = [":".join(line.split(":")[:2]) for line in result.stderr.splitlines()]
        self.assertEqual(places, ["protocol/Wire.inl:1", "rules/Mahjong/Logic.cpp:1"])

    def test_the_floors_are_those_of_the_list_which_the_architecture_repeats(self) -> None:
        root = self.tree({
            "floors.txt": "# from the ground up\n0 engine\n3 protocol\n3 rules on protocol\n2 core/message\n",
            "ARCHITECTURE.md": (
                "| floor | folder | holds |\n|---|---|---|\n"
                "| 3 | `core/message` | the queue |\n"
                "| 3 | `protocol/` and `rules/`, on `protocol/` | `CGameLogic` |\n"
                "| 0 | `engine/`, on `QDCoreSDK/` | the engine |\n"),
            "protocol/Table.h": "",
            "rules/Logic.h": '#include "protocol/Table.h"\n',
            "core/message/Queue.cpp": '#include "protocol/Table.h"\n',
        })
        result = check(root)
        self.assertEqual(result.stderr.splitlines(), [
            "ARCHITECTURE.md: the table has QDCoreSDK, which floors.txt does not list",
            "ARCHITECTURE.md: the table puts core/message on floor 3, floors.txt on 2",
            "core/message/Queue.cpp:1: core/message (floor 2) includes protocol/Table.h (floor 3)",
        ])
        (root / "ARCHITECTURE.md").write_text("| 0 | `engine/` | |\n| 3 | `protocol/` | |\n| 2 | `core/message` | |\n")
        self.assertEqual(check(root).stderr.splitlines()[0],
                         "ARCHITECTURE.md: the table has no rules (floor 3 in floors.txt)")


if __name__ == "__main__":
    unittest.main()
