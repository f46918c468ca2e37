#!/usr/bin/env python3
"""Drives the program through the desktop's accessibility bus, as a screen
reader would: finds its windows and controls by role and name, presses
buttons and menu entries by name, sets text and values, and prints or
checks a window's tree.

Usage: a11y.py <command> <window title> [arguments]
  wait <title>                  a window of that title is shown
  gone <title>                  no window of that title is shown
  press <title> <name>          presses the button or menu entry of that name
  set-text <title> <name> <t>   sets the text of the text box of that name
  set-value <title> <name> <v>  sets the value of the scroll bar of that name
  has <title> <role> <name>     a control of that role and name is shown
  dump <title>                  prints the tree of the window (and checks it)
  check <title>                 every shown control has a role and a name
  listen <file>                 writes what a screen reader hears from the
                                program to the file, a line an event, until
                                the file "<file>.stop" exists (the title is
                                the file)

A window title may match several windows (the splash menu and the message
boxes share theirs): every shown one is searched. Each command waits up to
fifteen seconds for what it looks for.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "Zumbel"
WAIT_SECONDS = 15

# Roles that hold other controls and need no name of their own.
CONTAINERS = {"filler", "panel", "menu bar", "grouping", "application"}


def fail(message):
    print("a11y: " + message, file=sys.stderr)
    sys.exit(1)


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == APP:
            return app
    return None


def windows(title):
    app = application()
    if app is None:
        return []
    return [w for w in app if w is not None and w.name == title and showing(w)]


def walk(acc):
    yield acc
    for child in acc:
        if child is not None:
            yield from walk(child)


def waiting(find, what):
    deadline = time.time() + WAIT_SECONDS
    while True:
        found = find()
        if found:
            return found
        if time.time() > deadline:
            fail("no " + what)
        time.sleep(0.2)


def control(title, name, roles):
    def find():
        for window in windows(title):
            for acc in walk(window):
                # A menu's entries are there while it is closed too.
                role = acc.getRoleName()
                if acc.name == name and role in roles and (role == "menu item" or showing(acc)):
                    return acc
        return None

    return waiting(find, "%s named '%s' in a window '%s'" % ("/".join(sorted(roles)), name, title))


def press(title, name):
    acc = control(title, name, {"push button", "menu item", "menu"})
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "press", "click", "Toggle"):
        if wanted in names:
            try:
                action.doAction(names.index(wanted))
            except GLib.GError as error:
                # A menu entry runs its handler before it answers: one that
                # opens a message box answers only once the box is closed.
                if "Did not receive a reply" not in str(error):
                    raise
            return
    fail("'%s' has no press action (%s)" % (name, ", ".join(names)))


def set_text(title, name, text):
    acc = control(title, name, {"text", "entry"})
    if not acc.queryEditableText().setTextContents(text):
        fail("the text of '%s' was not set" % name)


def set_value(title, name, value):
    acc = control(title, name, {"scroll bar", "slider"})
    acc.queryValue().currentValue = float(value)


def extents(acc):
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return "%d,%d %dx%d" % (e.x, e.y, e.width, e.height)
    except NotImplementedError:
        return "-"


def unnamed(window):
    """The shown controls of a window without a role or a name."""
    missing = []
    for acc in walk(window):
        if not showing(acc) or acc.getRoleName() in CONTAINERS:
            continue
        if acc.getRoleName() in ("unknown", "invalid") or not acc.name.strip():
            missing.append("%s '%s' at %s" % (acc.getRoleName(), acc.name, extents(acc)))
    return missing


def dump(acc, depth=0):
    """One line a shown control: role, name, place on the screen. A menu's
    entries go on one line."""
    if not showing(acc) and depth > 0:
        return
    role = acc.getRoleName()
    line = "%s%s '%s' %s" % ("  " * depth, role, acc.name.replace("\n", " "), extents(acc))
    if role == "menu":
        print(line + ": " + ", ".join(item.name for item in acc if item is not None))
        return
    print(line)
    for child in acc:
        if child is not None:
            dump(child, depth + 1)


# What a screen reader listens to: windows coming up, the focus moving,
# things shown, and names, descriptions, texts and states changing.
HEARD = [
    "window:activate",
    "object:state-changed:focused",
    "object:state-changed:showing",
    "object:state-changed:checked",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:text-changed:insert",
    "object:text-selection-changed",
]


def heard_line(event):
    source = event.source
    try:
        role, name = source.getRoleName(), source.name
    except Exception:
        role, name = "?", "?"
    data = event.any_data if isinstance(event.any_data, str) else ""
    return "%s %d | %s | %s | %s" % (event.type, event.detail1, role, name.replace("\n", " "), data.replace("\n", " "))


def listen(path):
    """Writes every event from the program, a line each, until <path>.stop
    exists; the file "<path>.ready" says it listens."""
    import os
    out = open(path, "w", buffering=1)

    def heard(event):
        try:
            if event.host_application is None or event.host_application.name != APP:
                return
        except Exception:
            return
        if event.type.startswith("object:state-changed:") and not event.detail1:
            return  # a state lost says nothing
        out.write(heard_line(event) + "\n")

    def stop_when_asked():
        if os.path.exists(path + ".stop"):
            pyatspi.Registry.stop()
            return False
        return True

    pyatspi.Registry.registerEventListener(heard, *HEARD)
    GLib.timeout_add(100, stop_when_asked)
    open(path + ".ready", "w").close()
    pyatspi.Registry.start()


def main(argv):
    if len(argv) < 3:
        fail(__doc__)
    command, title, args = argv[1], argv[2], argv[3:]
    if command == "listen":
        listen(title)
        return
    if command == "wait":
        waiting(lambda: windows(title), "window '%s'" % title)
    elif command == "gone":
        waiting(lambda: not windows(title), "end of the window '%s'" % title)
    elif command == "press":
        press(title, args[0])
    elif command == "set-text":
        set_text(title, args[0], args[1])
    elif command == "set-value":
        set_value(title, args[0], args[1])
    elif command == "has":
        control(title, args[1], {args[0]})
    elif command in ("dump", "check"):
        shown = waiting(lambda: windows(title), "window '%s'" % title)
        missing = []
        for window in shown:
            if command == "dump":
                dump(window)
            missing += unnamed(window)
        if missing:
            fail("without a role or a name in '%s': %s" % (title, "; ".join(missing)))
    else:
        fail("unknown command '%s'" % command)


if __name__ == "__main__":
    main(sys.argv)
