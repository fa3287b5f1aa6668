"""The kill test's check: a store that lost a flushed value or is damaged fails it; a flush in flight at the
kill may have landed or not."""
import os
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import killtest  # noqa: E402


def make_store(folder, values):
    connection = sqlite3.connect(os.path.join(folder, killtest.STORE_FILE))
    connection.execute("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value)")
    connection.executemany("INSERT INTO settings VALUES(?, ?)", values.items())
    connection.commit()
    connection.close()


def flush_log(*flushes):
    return "".join(f"[debug] store: {kind} {len(values)} values: "
                   + " ".join(f"{key}={value}" for key, value in values.items()) + "\n"
                   for kind, values in flushes)


class KillCheckTest(unittest.TestCase):
    def check(self, stored, log, before=None):
        with tempfile.TemporaryDirectory() as folder:
            make_store(folder, stored)
            return killtest.check(folder, before or {}, log)[0]

    def test_cases(self):
        returned = ("flushed", {"coin": 4, "toplevel": 3})
        in_flight = ("flushing", {"coin": 6})
        cases = [
            ("every flushed value held", {"coin": 4, "toplevel": 3, "star1": 3}, flush_log(returned), 0),
            ("a flushed value lost", {"coin": 2, "toplevel": 3, "star1": 3}, flush_log(returned), 1),
            ("the flush in flight landed", {"coin": 6, "toplevel": 3, "star1": 3}, flush_log(returned, in_flight),
             0),
            ("the flush in flight did not land", {"coin": 4, "toplevel": 3, "star1": 3},
             flush_log(returned, in_flight), 0),
            ("a value from an earlier run changed", {"coin": 4, "toplevel": 3, "star1": 1}, flush_log(returned),
             1),
            ("a value from an earlier run lost", {"coin": 4, "toplevel": 3}, flush_log(returned), 1),
        ]
        for what, stored, log, problems in cases:
            with self.subTest(what):
                self.assertEqual(len(self.check(stored, log, {"star1": 3})), problems)

    def test_a_damaged_file_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, killtest.STORE_FILE), "wb") as store:
                store.write(b"SQLite format 3\0" + b"\xff" * 200)
            problems = killtest.check(folder, {}, flush_log(("flushed", {"coin": 1})))[0]
            self.assertTrue(any("unreadable" in problem for problem in problems), problems)


if __name__ == "__main__":
    unittest.main()
