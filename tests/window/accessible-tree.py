#!/usr/bin/python3
"""Reads Velisto's window as a screen reader does, over the desktop's
accessibility bus (AT-SPI): checks that the hidden verdict labels have
nothing to read out and that the buttons tell their keys, presses "Compare"
through the button's action, waits for the verdict to be announced, prints
the window's tree and checks what a user who cannot see the colours learns
from it.

Usage: accessible-tree.py APP_NAME FIRST_PATH SECOND_PATH VERDICT
"""
import hashlib
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

app_name, first_path, second_path, verdict = sys.argv[1:5]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def digest_text(path):
    with open(path, "rb") as f:
        return hashlib.md5(f.read()).hexdigest().upper()


def run_events_until(done, seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while not done() and time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.05)
    return done()


def find_app(seconds):
    found = []

    def look():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == app_name:
                found.append(app)
                return True
        return False

    run_events_until(look, seconds)
    return found[0] if found else None


def nodes(node, depth=0):
    yield node, depth
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from nodes(child, depth + 1)


def text_of(node):
    if "Text" not in node.get_interfaces():
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def describe(node):
    line = f"{node.get_role_name()} {node.get_name()!r}"
    text = text_of(node)
    if text is not None:
        line += f" text={text!r}"
    states = node.get_state_set()
    flags = [name for name, state in (("showing", Atspi.StateType.SHOWING),
                                      ("focusable", Atspi.StateType.FOCUSABLE))
             if states.contains(state)]
    return line + (" [" + ", ".join(flags) + "]" if flags else "")


app = find_app(60)
if app is None:
    sys.exit(f"FAIL: no application named {app_name!r} on the accessibility bus")

announced = []


def on_name_change(event):
    if event.source is not None and event.source.get_role() == Atspi.Role.LABEL:
        announced.append(event.source.get_name())


listener = Atspi.EventListener.new(on_name_change)
listener.register("object:property-change:accessible-name")
# Let the application learn that someone listens before anything changes.
run_events_until(lambda: False, 1)

def labels_read():
    return [(node.get_name(), node.get_state_set().contains(Atspi.StateType.SHOWING))
            for node, _ in nodes(app) if node.get_role() == Atspi.Role.LABEL]


# Before any Compare both labels are hidden: in the tree, but neither showing
# nor saying anything.
hidden = labels_read()
check(hidden == [("", False), ("", False)], f"the hidden verdict labels: {hidden}")

buttons = {node.get_name(): node for node, _ in nodes(app)
           if node.get_role() == Atspi.Role.PUSH_BUTTON}
if "Compare" not in buttons:
    sys.exit("FAIL: no push button named 'Compare'")
for name, keys in (("Compare", "Ctrl+Return"), ("Exit", "Ctrl+Q")):
    binding = Atspi.Action.get_key_binding(buttons[name], 0) if name in buttons else None
    check(binding == keys, f"the key of {name!r}: {binding!r}, not {keys!r}")
Atspi.Action.do_action(buttons["Compare"], 0)
check(run_events_until(lambda: announced.count(verdict) >= 2, 30),
      f"both verdict labels announce {verdict!r}; announced: {announced}")

tree = list(nodes(app))
for node, depth in tree:
    print("  " * depth + describe(node))

by_role = {}
for node, _ in tree:
    by_role.setdefault(node.get_role(), []).append(node)

boxes = {node.get_name(): text_of(node) for node in by_role.get(Atspi.Role.TEXT, [])}
check(boxes == {"First File": first_path,
                "Second File": second_path,
                "First File MD5 Digest": digest_text(first_path),
                "Second File MD5 Digest": digest_text(second_path)},
      f"the four boxes by name and text: {boxes}")

groups = sorted(node.get_name() for node in by_role.get(Atspi.Role.PANEL, []))
check(groups == sorted([" First File ", " Second File", " First File MD5  Digest",
                        " Second File MD5  Digest"]),
      f"the four groups by caption: {groups}")

labels = labels_read()
check(labels == [(verdict, True), (verdict, True)], f"the verdict labels: {labels}")

for name in ("Compare", "Exit"):
    states = buttons.get(name).get_state_set() if name in buttons else None
    check(states is not None and not states.contains(Atspi.StateType.FOCUSABLE),
          f"a push button {name!r} that takes no focus")

listener.deregister("object:property-change:accessible-name")
for failure in failures:
    print(f"FAIL: {failure}", file=sys.stderr)
sys.exit(1 if failures else 0)
