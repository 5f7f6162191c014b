#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a text box of a running application through AT-SPI, as a screen reader does:
its role and read-only state, its whole text, its character count and each of its lines.

usage: atspi_text.py APPLICATION-NAME OBJECT-NAME LINE...
Exit status 0 when the object named OBJECT-NAME is a read-only text whose lines are the
LINEs given, 1 otherwise (what was read is printed), 2 when it is not on the bus.
"""
import sys
import time

import pyatspi


def find(obj, name, depth=0):
    if obj is None or depth > 40:
        return None
    try:
        if obj.name == name and obj.getRole() == pyatspi.ROLE_TEXT:
            return obj
        for i in range(obj.childCount):
            found = find(obj.getChildAtIndex(i), name, depth + 1)
            if found is not None:
                return found
    except Exception:  # an object that went away while we walked
        pass
    return None


def check(box, lines):
    problems = []
    states = box.getState()
    if states.contains(pyatspi.STATE_EDITABLE):
        problems.append("the text is editable")
    if not states.contains(pyatspi.STATE_MULTI_LINE):
        problems.append("the text is not multi-line")
    text = box.queryText()
    whole = "\n".join(lines)
    if text.characterCount != len(whole):
        problems.append(f"{text.characterCount} characters, not {len(whole)}")
    if text.getText(0, -1) != whole:
        problems.append(f"text {text.getText(0, -1)!r}")
    offset = 0
    for i, line in enumerate(lines):
        expected = line + ("\n" if i + 1 < len(lines) else "")
        said, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        if (said, start, end) != (expected, offset, offset + len(expected)):
            problems.append(f"line {i}: {said!r} {start}..{end}")
        offset += len(line) + 1
    return problems


def main():
    app_name, name, lines = sys.argv[1], sys.argv[2], sys.argv[3:]
    deadline = time.time() + 20
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
        boxes = [find(a, name) for a in apps if a is not None and a.name == app_name]
        boxes = [b for b in boxes if b is not None]
        if boxes:
            problems = check(boxes[0], lines)
            if not problems:
                print("read:", len(lines), "lines")
                return 0
        if time.time() > deadline:
            if not boxes:
                print("no text named", name, "of", app_name, "on the accessibility bus")
                return 2
            print("\n".join(problems))
            return 1
        time.sleep(0.5)


if __name__ == "__main__":
    sys.exit(main())
