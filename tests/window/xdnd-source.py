"""Drops files on a window as a file manager does, through XDND: offers them
as a text/uri-list with the actions given (copy unless told), proposes one
of them (the first unless told), moves over the window to the given place
(root coordinates), and drops if the window accepts. Prints "accepted" for
a drop taken as a copy, "accepted as ACTION" for one taken as anything
else, or "refused"; fails when the window does not answer as the protocol
says.
Usage: xdnd-source.py [--offer copy,move] [--propose move] WINDOW X Y PATH..."""
import argparse
import os
import select
import sys
import time
import urllib.parse

from Xlib import X, Xatom, display
from Xlib.protocol import event

parser = argparse.ArgumentParser()
parser.add_argument("--offer", default="copy")
parser.add_argument("--propose")
parser.add_argument("window")
parser.add_argument("x", type=int)
parser.add_argument("y", type=int)
parser.add_argument("paths", nargs="+")
arguments = parser.parse_args()
window_id, x, y = int(arguments.window, 0), arguments.x, arguments.y
paths = [os.fsencode(path) for path in arguments.paths]
offered = arguments.offer.split(",")
proposed = arguments.propose or offered[0]
uri_list = b"".join(b"file://" + urllib.parse.quote_from_bytes(path).encode() + b"\r\n"
                    for path in paths)

screen = display.Display()
atom = screen.intern_atom
source = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
target = screen.create_resource_object("window", window_id)
uri_type = atom("text/uri-list")
selection = atom("XdndSelection")
actions = {name: atom("XdndAction" + name.capitalize()) for name in ("copy", "move", "link")}
names = {value: name for name, value in actions.items()}
# The actions offered, as a file manager lists them beside the one it
# proposes.
source.change_property(atom("XdndActionList"), Xatom.ATOM, 32, [actions[name] for name in offered])

aware = target.get_full_property(atom("XdndAware"), X.AnyPropertyType)
if aware is None:
    sys.exit(f"FAIL: window {window_id:#x} does not take drops (no XdndAware)")
version = min(5, aware.value[0])
source.set_selection_owner(selection, X.CurrentTime)


def send(name, *data):
    message = event.ClientMessage(window=target, client_type=atom(name),
                                  data=(32, [source.id, *data] + [0] * (4 - len(data))))
    target.send_event(message)
    screen.flush()


def answer(request):
    """Hands the list over, as the selection's owner."""
    prop = request.property or request.target
    if request.target == uri_type:
        request.requestor.change_property(prop, uri_type, 8, uri_list)
    elif request.target == atom("TARGETS"):
        request.requestor.change_property(prop, Xatom.ATOM, 32, [atom("TARGETS"), uri_type])
    else:
        prop = X.NONE
    request.requestor.send_event(event.SelectionNotify(
        time=request.time, requestor=request.requestor, selection=request.selection,
        target=request.target, property=prop))
    screen.flush()


def wait_for(name, seconds=20):
    """Serves the selection until the window sends the named message."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while screen.pending_events():
            got = screen.next_event()
            if got.type == X.SelectionRequest and got.selection == selection:
                answer(got)
            elif got.type == X.ClientMessage and got.client_type == atom(name):
                # Its window, then its flags and what the message says.
                return got.data[1]
        select.select([screen], [], [], 0.1)
    sys.exit(f"FAIL: no {name} from the window within {seconds} s")


send("XdndEnter", version << 24, uri_type)
send("XdndPosition", 0, (x << 16) | y, X.CurrentTime, actions[proposed])
status = wait_for("XdndStatus")
if not status[1] & 1:
    send("XdndLeave")
    print("refused")
    sys.exit(0)
# The action it would take the drop as, then the one it took it as.
taken = names.get(status[4], f"atom {status[4]}")
send("XdndDrop", 0, X.CurrentTime)
finished = wait_for("XdndFinished")
if version >= 5:
    if not finished[1] & 1:
        print("refused")
        sys.exit(0)
    taken = names.get(finished[2], f"atom {finished[2]}") if taken == "copy" else taken
print("accepted" if taken == "copy" else f"accepted as {taken}")
