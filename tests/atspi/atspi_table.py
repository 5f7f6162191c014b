#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a table of a running application through AT-SPI, as a screen reader does: its
size, the header of each column and the text of every cell.

usage: atspi_table.py APPLICATION-NAME TABLE-NAME COLUMNS CELL...
The CELLs are the column titles, then the cells row by row. Exit status 0 when the table
named TABLE-NAME has exactly these titles and cells, 1 otherwise (what was read is
printed), 2 when it is not on the bus. With ATSPI_ASK_BEYOND=N in the environment it also
asks for the N children after the last one, as a reader that still holds the indexes of
a longer listing does, and expects nothing for them.
"""
import os
import sys
import time

import pyatspi


def find(obj, name, depth=0):
    if obj is None or depth > 40:
        return None
    try:
        if obj.name == name and obj.getRole() == pyatspi.ROLE_TABLE:
            return obj
        for i in range(obj.childCount):
            found = find(obj.getChildAtIndex(i), name, depth + 1)
            if found is not None:
                return found
    except Exception:  # an object that went away while we walked
        pass
    return None


def said(cell):
    """What a screen reader says for a cell: its name, else its text."""
    if cell is None:
        return None
    if cell.name:
        return cell.name
    try:
        text = cell.queryText()
        return text.getText(0, -1)
    except NotImplementedError:
        return ""


def check(grid, columns, titles, rows):
    problems = []
    table = grid.queryTable()
    if (table.nRows, table.nColumns) != (len(rows), columns):
        problems.append(f"{table.nRows} rows x {table.nColumns} columns, "
                        f"not {len(rows)} x {columns}")
        return problems
    for c, title in enumerate(titles):
        header = said(table.getColumnHeader(c))
        if header != title:
            problems.append(f"title of column {c}: {header!r}, not {title!r}")
    for r, row in enumerate(rows):
        for c, text in enumerate(row):
            cell = said(table.getAccessibleAt(r, c))
            if cell != text:
                problems.append(f"cell {r} {c}: {cell!r}, not {text!r}")
            # The way a screen reader walks a table's children: by the index of a cell.
            index = table.getIndexAt(r, c)
            at = (table.getRowAtIndex(index), table.getColumnAtIndex(index))
            if at != (r, c):
                problems.append(f"cell {r} {c} has index {index}, which is cell {at}")
            child = said(grid.getChildAtIndex(index)) if index >= 0 else None
            if child != text:
                problems.append(f"child {index} (cell {r} {c}): {child!r}, not {text!r}")
    # Every child is a header or a cell, each one readable.
    count = grid.childCount
    for i in range(count):
        if grid.getChildAtIndex(i) is None:
            problems.append(f"child {i} of {count} is missing")
    for i in range(count, count + int(os.environ.get("ATSPI_ASK_BEYOND", "0"))):
        gone = grid.getChildAtIndex(i)
        if gone is not None:
            problems.append(f"child {i} of {count} is {said(gone)!r}")
    return problems


def main():
    app_name, name, columns = sys.argv[1], sys.argv[2], int(sys.argv[3])
    cells = sys.argv[4:]
    titles = cells[:columns]
    rows = [cells[i:i + columns] for i in range(columns, len(cells), columns)]
    deadline = time.time() + 20
    problems = []
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
        grids = [find(a, name) for a in apps if a is not None and a.name == app_name]
        grids = [g for g in grids if g is not None]
        if grids:
            problems = check(grids[0], columns, titles, rows)
            if not problems:
                print("read:", len(rows), "rows of", columns, "cells")
                return 0
        if time.time() > deadline:
            if not grids:
                print("no table named", name, "of", app_name, "on the accessibility bus")
                return 2
            print("\n".join(problems))
            return 1
        time.sleep(0.5)


if __name__ == "__main__":
    sys.exit(main())
