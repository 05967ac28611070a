"""Drops files on a window as a file manager does, through XDND: offers them
as a text/uri-list, moves over the window to the given place (root
coordinates), and drops if the window accepts. Prints "accepted" or
"refused"; fails when the window does not answer as the protocol says.
Usage: xdnd-source.py WINDOW X Y PATH..."""
import os
import select
import sys
import time
import urllib.parse

from Xlib import X, display
from Xlib.protocol import event

window_id, x, y = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3])
paths = [os.fsencode(path) for path in sys.argv[4:]]
uri_list = b"".join(b"file://" + urllib.parse.quote_from_bytes(path).encode() + b"\r\n"
                    for path in paths)

screen = display.Display()
atom = screen.intern_atom
source = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
target = screen.create_resource_object("window", window_id)
uri_type = atom("text/uri-list")
selection = atom("XdndSelection")
copy = atom("XdndActionCopy")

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
        request.requestor.change_property(prop, X.Atom, 32, [atom("TARGETS"), uri_type])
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
                # Its window, then its flags.
                return got.data[1][1]
        select.select([screen], [], [], 0.1)
    sys.exit(f"FAIL: no {name} from the window within {seconds} s")


send("XdndEnter", version << 24, uri_type)
send("XdndPosition", 0, (x << 16) | y, X.CurrentTime, copy)
status = wait_for("XdndStatus")
if not status & 1:
    send("XdndLeave")
    print("refused")
    sys.exit(0)
send("XdndDrop", 0, X.CurrentTime)
finished = wait_for("XdndFinished")
print("accepted" if version < 5 or finished & 1 else "refused")
