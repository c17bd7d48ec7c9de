#!/usr/bin/env python3
"""Reads the JUnit report that `ctest --output-junit` wrote and prints, for script/test, one line
per test that did not pass ("skipped NAME: REASON" or "failed NAME: REASON") and last the counts
"PASSED FAILED SKIPPED".

CTest reports a test that it skipped (SKIP_RETURN_CODE, SKIP_REGULAR_EXPRESSION) or that is
disabled as "notrun" or "disabled", but also a test that could not run at all (no executable, a
failed fixture) as "notrun": only the first are skipped, the others failed.

Usage: junit-tally.py REPORT.xml
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

SKIP_KINDS = ("SKIP_RETURN_CODE=", "SKIP_REGULAR_EXPRESSION_MATCHED")


def skip_reason(case, kind):
    """The reason that the test itself gave, as GoogleTest or our scripts print it."""
    lines = [line.strip() for line in (case.findtext("system-out") or "").splitlines()]
    for before, line in zip(lines, lines[1:]):
        if before.endswith(": Skipped") and line:
            return line
    said = [line for line in lines if re.search(r"\bskip", line, re.IGNORECASE)
            and "[  SKIPPED ]" not in line]
    if not said:
        return kind
    return re.sub(r"^(skipped|skip)\s*[:-]\s*", "", said[-1], flags=re.IGNORECASE)


def main(report):
    passed = failed = skipped = 0
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        name, status = case.get("name"), case.get("status")
        note = case.find("skipped")
        kind = note.get("message", "") if note is not None else ""
        if status == "run":
            passed += 1
        elif status == "disabled":
            skipped += 1
            print(f"skipped {name}: disabled")
        elif status == "notrun" and kind.startswith(SKIP_KINDS):
            skipped += 1
            print(f"skipped {name}: {skip_reason(case, kind)}")
        else:
            failed += 1
            print(f"failed {name}: {kind or 'failed'}")
    print(passed, failed, skipped)


if __name__ == "__main__":
    main(sys.argv[1])
