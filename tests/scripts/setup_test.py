"""What ./play tells a person while it installs and builds, from scripts/setup.sh with stand-ins for the tools."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

SETUP = Path(__file__).parents[2] / "scripts/setup.sh"
TOOLS = ("bash", "cat", "comm", "grep", "mkdir", "sed", "sort", "tail", "tee")


class SetupTest(unittest.TestCase):
    def setUp(self) -> None:
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        # Only these tools, and the stand-ins that a test adds, are found.
        self.bin = self.root / "bin"
        self.bin.mkdir()
        for tool in TOOLS:
            (self.bin / tool).symlink_to(shutil.which(tool))

    def stand_in(self, name: str, script: str) -> None:
        path = self.bin / name
        path.write_text(f"#!/bin/bash\n{script}\n")
        path.chmod(0o755)

    def run_setup(self, command: str) -> subprocess.CompletedProcess:
        return subprocess.run(
            ["bash", "-c", f'set -euo pipefail; root={self.root}; . {SETUP}; {command}', "play"],
            env={"PATH": str(self.bin)},
            capture_output=True,
            text=True,
            check=False,
        )

    def test_without_root_or_sudo_the_command_for_root_is_given(self) -> None:
        if "ID=debian" not in Path("/etc/os-release").read_text():
            self.skipTest("packages are installed on Debian only")
        (self.root / "packages.txt").write_text("# Build\ng++\ncmake\n\n# More\nzlib1g-dev\n")
        self.stand_in("id", "echo 1000")
        self.stand_in("dpkg-query", "echo 'installed cmake'")
        self.stand_in("apt-get", "echo apt-get was run; exit 1")
        finished = self.run_setup("install_packages")
        self.assertEqual(finished.returncode, 1)
        self.assertEqual(
            finished.stderr.splitlines(),
            [
                "./play needs 2 Debian packages that are not installed, and only root can install them. "
                "As root, run:",
                "apt-get update && apt-get install --no-install-recommends g++ zlib1g-dev",
            ],
        )

    def build_tool(self, lines: list[str], status: int) -> None:
        """Prints the lines as a build tool that is not on a terminal does, and exits with the status."""
        printed = "\n".join(lines)
        configure = '[ "$1" != --preset ] || { echo configured; exit; }'
        self.stand_in("cmake", f'{configure}\ncat <<"END"\n{printed}\nEND\nexit {status}')

    def test_the_progress_is_told_every_quarter_and_the_build_tool_is_logged(self) -> None:
        steps = [f"Building CXX object {step}.o" for step in range(1, 9)]
        steps[4] = "Making the resources"
        self.build_tool(
            ["[0/2] Re-checking globbed directories...", "[1/2] Re-running CMake...", "-- Configuring done"]
            + [f"[{number}/8] {step}" for number, step in enumerate(steps, 1)],
            0,
        )
        finished = self.run_setup("build_playable release")
        self.assertEqual(finished.returncode, 0, finished.stderr)
        self.assertEqual(
            finished.stderr.splitlines(),
            [f"Building the game: {percent}%" for percent in (0, 25, 50)]
            + ["Making the pictures and sounds"]
            + [f"Building the game: {percent}%" for percent in (75, 100)],
        )
        log = (self.root / "build/release/build.log").read_text()
        self.assertIn("configured\n", log)
        self.assertIn("[8/8] Building CXX object 8.o\n", log)

    def test_only_what_is_made_is_told(self) -> None:
        for lines, told in {
            ("[0/2] Re-checking globbed directories...", "ninja: no work to do."): [],
            ("[0/2] Re-checking globbed directories...", "[1/1] Making the resources"): [
                "Making the pictures and sounds"
            ],
        }.items():
            with self.subTest(lines[-1]):
                self.build_tool(list(lines), 0)
                self.assertEqual(self.run_setup("build_playable release").stderr.splitlines(), told)

    def test_a_failed_build_shows_the_end_of_its_log(self) -> None:
        self.build_tool(
            [f"[{step}/300] Building CXX object {step}.o" for step in range(1, 100)]
            + ["FAILED: 100.o", "100.cpp:7:1: error: expected ';'", "ninja: build stopped: subcommand failed."],
            1,
        )
        finished = self.run_setup("build_playable release")
        self.assertEqual(finished.returncode, 1)
        told = finished.stderr.splitlines()
        self.assertEqual(told[:2], ["Building the game: 0%", "Building the game: 25%"])
        self.assertEqual(told[2], "That failed. The end of build/release/build.log:")
        self.assertEqual(
            told[-3:],
            ["FAILED: 100.o", "100.cpp:7:1: error: expected ';'", "ninja: build stopped: subcommand failed."],
        )
        self.assertEqual(len(told), 3 + 40)


if __name__ == "__main__":
    unittest.main()
