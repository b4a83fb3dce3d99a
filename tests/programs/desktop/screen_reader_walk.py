# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
"""Walks the windows of a running program as a screen reader sees them
(AT-SPI) and reports every control it could not name.

    screen_reader_walk.py APPLICATION STEP...

Steps, run in order, each waiting up to 20 s for its window:
    check:TITLE            walk the window whose title contains TITLE
    dialog:TITLE           as check, and the window must be a dialog
    dump:TITLE:FILE        as check, and write the window's tree to FILE
    press:TITLE:NAME       do the first action of the control named NAME
    menu:TITLE:NAME        do the first action of the menu item named NAME
    disabled:TITLE:NAME    the control named NAME must be disabled
    has:TITLE:NAME         a control named NAME must be there
Prints one line per problem; exit status 1 when there was any."""

import sys
import time

import pyatspi

# Controls a user operates: each needs a name a screen reader can say.
NAMED_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_MENU,
    pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM,
    pyatspi.ROLE_PAGE_TAB,
}
WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW,
                pyatspi.ROLE_ALERT, pyatspi.ROLE_FILE_CHOOSER}
TIMEOUT = 20.0


def children(node):
    try:
        return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c]
    except Exception:
        return []


def labels(node):
    """The names of the labels a control is labelled by."""
    names = []
    try:
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    names.append(relation.getTarget(i).name or "")
    except Exception:
        pass
    return [n for n in names if n.strip()]


def spoken_name(node):
    if (node.name or "").strip():
        return node.name.strip()
    found = labels(node)
    return found[0] if found else ""


def application(name):
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"no application {name!r} on the accessibility bus")


def window(app, title):
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        for w in children(app):
            if title in (w.name or "") and w.getState().contains(pyatspi.STATE_SHOWING):
                return w
        time.sleep(0.2)
    seen = [w.name for w in children(app)]
    sys.exit(f"no window titled {title!r} (windows: {seen})")


def walk(node, problems, lines, depth=0, named_parent=False):
    role = node.getRole()
    name = spoken_name(node)
    states = node.getState()
    marks = ["focusable"] if states.contains(pyatspi.STATE_FOCUSABLE) else []
    if not states.contains(pyatspi.STATE_ENABLED):
        marks.append("disabled")
    labelled = labels(node)
    lines.append("  " * depth + f"{node.getRoleName()} {name!r}"
                 + (f" labelled-by {labelled!r}" if labelled and not node.name else "")
                 + (f" [{', '.join(marks)}]" if marks else ""))
    # The list and line of a combo box are named by the box.
    if role in NAMED_ROLES and not name and not named_parent:
        path = f"{node.getRoleName()} in {node.parent.getRoleName()} {spoken_name(node.parent)!r}"
        problems.append(f"no name: {path}")
    if role == pyatspi.ROLE_FILLER and depth == 0:
        problems.append(f"window {name!r} is exposed as a filler")
    inherit = role == pyatspi.ROLE_COMBO_BOX and bool(name)
    for child in children(node):
        walk(child, problems, lines, depth + 1, named_parent=inherit or
             (named_parent and child.getRole() not in NAMED_ROLES))


def find(node, name, roles=NAMED_ROLES):
    if spoken_name(node) == name and node.getRole() in roles:
        return node
    for child in children(node):
        hit = find(child, name, roles)
        if hit is not None:
            return hit
    return None


def main(argv):
    app = application(argv[1])
    problems = []
    for step in argv[2:]:
        kind, title, *rest = step.split(":", 2)
        target = window(app, title)
        if kind in ("press", "menu"):
            control = find(target, rest[0], NAMED_ROLES if kind == "press"
                           else {pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM})
            if control is None:
                problems.append(f"{title}: no control named {rest[0]!r}")
                continue
            control.queryAction().doAction(0)
            continue
        if kind == "has":
            if find(target, rest[0]) is None:
                problems.append(f"{title}: no control named {rest[0]!r}")
            continue
        if kind == "disabled":
            control = find(target, rest[0])
            if control is None or control.getState().contains(pyatspi.STATE_ENABLED):
                problems.append(f"{title}: {rest[0]!r} is not disabled")
            continue
        found, lines = [], []
        walk(target, found, lines)
        if kind == "dialog" and target.getRole() != pyatspi.ROLE_DIALOG:
            found.append(f"is a {target.getRoleName()}, not a dialog")
        if kind == "dump":
            with open(rest[0], "w", encoding="utf-8") as out:
                out.write("\n".join(lines) + "\n")
        print(f"{title}: {len(lines)} accessible objects walked")
        problems += [f"{title}: {p}" for p in found]
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
