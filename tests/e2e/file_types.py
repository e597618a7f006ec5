#!/usr/bin/python3
"""Prints, one a line, the file types that the open dialog captioned CAPTION of a program (its
name: NAME) offers in its file-type list, read through the accessibility bus; waits up to ten
seconds for the dialog.

    file_types.py NAME CAPTION
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find(node, role, depth=0):
    if node is None or depth > 30:
        return
    if node.get_role_name() == role:
        yield node
    for i in range(node.get_child_count()):
        yield from find(node.get_child_at_index(i), role, depth + 1)


def main():
    name, caption = sys.argv[1:3]
    deadline = time.time() + 10
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None or app.get_name() != name:
                continue
            for dialog in find(app, "dialog"):
                if dialog.get_name() != caption:
                    continue
                # The file-type list is the combo box whose items name their patterns.
                for combo in find(dialog, "combo box"):
                    items = [item.get_name() or "" for item in find(combo, "list item")]
                    if any("(*." in item for item in items):
                        print("\n".join(items))
                        return 0
        time.sleep(0.2)
    print(f"no dialog {caption!r} with a file-type list", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
