#!/usr/bin/env python3
"""scripts/kestrocat_run.py's Server when a start fails: the error itself carries the reason the
program gave, wherever in its output it gave it, since a test run's output is often all that is
left once the run's folder is gone."""
import os
import stat
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from kestrocat_run import Server  # noqa: E402

SERVER = os.environ.get("KESTROCAT_SERVER_BINARY", "")


class FailedStartTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="kc-run-module-")
        self.addCleanup(self.folder.cleanup)

    def program(self, body):
        path = os.path.join(self.folder.name, "program")
        with open(path, "w") as out:
            out.write("#!/bin/sh\n" + body)
        os.chmod(path, stat.S_IRWXU)
        return path

    def failed_start(self, binary, arguments=(), environment=None):
        server = Server(binary, arguments, os.path.join(self.folder.name, "server.log"), environment)
        try:
            with self.assertRaises(RuntimeError) as failure:
                server.start()
        finally:
            server.close()
        return str(failure.exception)

    def test_the_error_ends_with_what_the_program_wrote_before_it_exited(self):
        cases = [
            # (what the program does, what the error must hold)
            ("echo 'the reason'; exit 1\n", ["did not start: the reason"]),
            ("echo 'a first line'; echo 'the reason, later'; exit 1\n", ["a first line", "the reason, later"]),
            ("echo 'on its output'; echo 'on its error' >&2; exit 1\n", ["on its output", "on its error"]),
            ("exit 1\n", ["did not start"]),
        ]
        for body, expected in cases:
            with self.subTest(body=body):
                message = self.failed_start(self.program(body))
                for text in expected:
                    self.assertIn(text, message)

    @unittest.skipUnless(SERVER, "KESTROCAT_SERVER_BINARY is not set")
    def test_a_server_without_its_database_says_why_after_its_first_log_line(self):
        missing = os.path.join(self.folder.name, "no-cluster-here")
        message = self.failed_start(SERVER, ["--defaults", os.path.join(ROOT, "config"), "--data-dir",
                                             self.folder.name], {
            "KESTROCAT_SERVER_DATABASE": f"postgresql://kestrocat@/kestrocat?host={missing}",
            "KESTROCAT_SERVER_LOG_LEVEL": "info",
        })
        self.assertIn("cannot connect to PostgreSQL", message)
        self.assertIn(missing, message)


if __name__ == "__main__":
    unittest.main()
