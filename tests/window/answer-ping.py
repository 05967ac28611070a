#!/usr/bin/python3
"""Sends a window the ping a window manager sends (_NET_WM_PING) and waits
for its answer, as a desktop does before it greys a window out as not
responding. Prints how long the answer took; exits 1 when none came in time.

    answer-ping.py WINDOW_ID [SECONDS]
"""
import select
import sys
import time

from Xlib import X, display
from Xlib.protocol import event


def main():
    window_id = int(sys.argv[1], 0)
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 3.0
    screen = display.Display()
    root = screen.screen().root
    window = screen.create_resource_object("window", window_id)
    # A window answers by sending the ping back to the root window, where
    # whoever watches the root or its children (a window manager) reads it.
    root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
    protocols = screen.intern_atom("WM_PROTOCOLS")
    ping = screen.intern_atom("_NET_WM_PING")
    # Any number the answer must carry back; X timestamps are 32 bits.
    stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
    window.send_event(
        event.ClientMessage(window=window, client_type=protocols,
                            data=(32, [ping, stamp, window_id, 0, 0])),
        event_mask=X.NoEventMask)
    screen.flush()
    start = time.monotonic()
    deadline = start + seconds
    while time.monotonic() < deadline:
        while screen.pending_events():
            answer = screen.next_event()
            if (answer.type == X.ClientMessage and answer.client_type == protocols
                    and answer.data[1][0] == ping and answer.data[1][1] == stamp):
                print(f"answered the ping in {(time.monotonic() - start) * 1000:.0f} ms")
                return 0
        select.select([screen.fileno()], [], [], max(0.0, deadline - time.monotonic()))
    print(f"no answer to the ping within {seconds} s")
    return 1


if __name__ == "__main__":
    sys.exit(main())
