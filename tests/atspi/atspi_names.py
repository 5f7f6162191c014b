#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the accessible tree of a running application through AT-SPI, as a screen reader
does, and tells whether every expected text is among the names in it.

usage: atspi_names.py APPLICATION-NAME TEXT...
Exit status 0 when every TEXT is the name of an accessible object of the application,
1 otherwise (the names seen are printed), 2 when the application is not on the bus.
"""
import sys
import time

import pyatspi


def names(obj, seen, depth=0):
    if obj is None or depth > 40:
        return
    try:
        seen.append(obj.name or "")
        for i in range(obj.childCount):
            names(obj.getChildAtIndex(i), seen, depth + 1)
    except Exception:  # an object that went away while we walked
        pass


def main():
    app_name, expected = sys.argv[1], sys.argv[2:]
    deadline = time.time() + 20
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
        apps = [a for a in apps if a is not None and a.name == app_name]
        seen = []
        for app in apps:
            names(app, seen)
        missing = [t for t in expected if t not in seen]
        if apps and not missing:
            print("found:", " | ".join(expected))
            return 0
        if time.time() > deadline:
            if not apps:
                print("no application named", app_name, "on the accessibility bus")
                return 2
            print("missing:", missing)
            print("seen:", seen)
            return 1
        time.sleep(0.5)


if __name__ == "__main__":
    sys.exit(main())
