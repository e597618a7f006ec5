#!/usr/bin/python3
"""Reads a long status-bar text of a program (its name: NAME) through the accessibility bus.

    status_text.py pane NAME TEXT
        Prints "X Y W H" of the status bar's label that holds TEXT whole, after checking that its
        tooltip (the accessible description) holds TEXT whole too.
    status_text.py box NAME TEXT
        Waits for a box (an alert or a dialog) with a label that holds TEXT whole.
Each waits up to ten seconds and prints why it fails.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def labels(node, roles, depth=0, inside=False):
    """The labels below node that lie inside an object of one of roles (or anywhere if None)."""
    if node is None or depth > 30:
        return
    role = node.get_role_name()
    inside = inside or roles is None or role in roles
    if role == "label" and inside:
        yield node
    for i in range(node.get_child_count()):
        yield from labels(node.get_child_at_index(i), roles, depth + 1, inside)


def main():
    mode, name, text = sys.argv[1:4]
    roles = {"status bar"} if mode == "pane" else {"alert", "dialog"}
    seen = []
    deadline = time.time() + 10
    while time.time() < deadline:
        app = application(name)
        seen = [] if app is None else [(l.get_name() or "", l) for l in labels(app, roles)]
        for shown, label in seen:
            if shown != text:
                continue
            if mode == "box":
                print("the box shows the whole text")
                return 0
            tip = label.get_description() or ""
            if tip != text:
                print(f"the pane's tooltip is {tip!r}, not the whole text")
                return 1
            e = label.get_extents(Atspi.CoordType.SCREEN)
            print(e.x, e.y, e.width, e.height)
            return 0
        time.sleep(0.2)
    where = "status bar" if mode == "pane" else "box"
    print(f"no {where} label holds the whole text {text!r}; found: {[s for s, _ in seen]!r}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
