#!/usr/bin/python3
"""Prints what a screen reader finds of a program's windows on the accessibility bus, one line per
object: "ROLE<TAB>NAME" for the menu bar's menus and items, the status bar's labels and the
message boxes' texts. Waits up to WAIT seconds for the program (its name: NAME) to appear.

    screen_reader.py NAME WAIT
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

SHOWN_ROLES = {"menu", "menu item", "check menu item", "label", "status bar"}


def find_application(name, wait):
    deadline = time.time() + wait
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    role = node.get_role_name()
    name = node.get_name() or ""
    if role in SHOWN_ROLES and name:
        print(f"{role}\t{name}")
    for i in range(node.get_child_count()):
        walk(node.get_child_at_index(i), depth + 1)


def main():
    app = find_application(sys.argv[1], float(sys.argv[2]))
    if app is None:
        print(f"no application {sys.argv[1]} on the accessibility bus", file=sys.stderr)
        return 1
    walk(app)
    return 0


if __name__ == "__main__":
    sys.exit(main())
