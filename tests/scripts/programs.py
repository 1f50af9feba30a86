"""Runs the real client and servers, on this process's own loopback address."""

import os
import socket
import subprocess
import tempfile
import unittest
from pathlib import Path

BIN = Path(os.environ["BIN"])
LAUNCH = Path(__file__).parents[2] / "scripts/launch"
ADDRESS = socket.inet_ntoa((0x7F010000 + os.getpid()).to_bytes(4, "big"))
PATIENCE = 60


class ProgramTest(unittest.TestCase):
    def setUp(self) -> None:
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        # The leak check takes what the unloaded graphics driver held for leaks.
        self.environment = dict(
            os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0"
        )

    def start(self, *command: str | Path) -> subprocess.Popen:
        program = subprocess.Popen(
            command, env=self.environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True
        )
        self.enterContext(program)
        self.addCleanup(program.kill)
        return program

    def start_servers(self, *options: str) -> None:
        servers = self.start(
            BIN / "fellmoore-servers", "--listen", ADDRESS, "--data-dir", self.folder / "own", *options
        )
        self.assertIn("listening", servers.stdout.readline())

    def launch(self, *options: str) -> subprocess.Popen:
        return self.start(LAUNCH, BIN, "--server", ADDRESS, "--data-dir", self.folder, *options)
