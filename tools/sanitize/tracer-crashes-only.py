#!/usr/bin/env python3
"""Exits 0 when every failed test of a ctest JUnit report failed only because LeakSanitizer's
tracer crashed at exit (its own output says "Tracer caught signal"), and the test itself passed;
exits 1 otherwise, naming the tests that failed for another reason."""
import sys
import xml.etree.ElementTree as ElementTree

TRACER_CRASH = "Tracer caught signal"
PASSED = "[  PASSED  ]"


def main(report):
    failed = [case for case in ElementTree.parse(report).getroot().iter("testcase")
              if case.get("status") == "fail"]
    other = []
    for case in failed:
        output = "".join(part.text or "" for part in case.iter("system-out"))
        if TRACER_CRASH not in output or PASSED not in output:
            other.append(case.get("name"))
    for name in other:
        print(f"failed for another reason than the leak check's tracer: {name}")
    return 0 if failed and not other else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
