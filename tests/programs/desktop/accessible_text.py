# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
"""Prints the accessible name of every object of an application whose
accessible description is DESCRIPTION, as a screen reader reads it over
AT-SPI; nothing when there is none.

    accessible_text.py APPLICATION DESCRIPTION
"""
import sys

import pyatspi


def walk(node, description, depth=0):
    if node is None or depth > 40:
        return
    try:
        if node.description == description:
            print(node.name)
        for child in node:
            walk(child, description, depth + 1)
    except Exception:  # an object that went away while being read
        return


def main():
    application, description = sys.argv[1], sys.argv[2]
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == application:
            walk(app, description)


main()
