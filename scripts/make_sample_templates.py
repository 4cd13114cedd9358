#!/usr/bin/env python3
"""Writes the templates of the sample and test scenes (assets/Resources/Prefabs/Samples/...) with
the game's own palette, type scale and helpers from make_screen_templates.py.
Run from anywhere: python3 scripts/make_sample_templates.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_screen_templates as t  # noqa: E402
from make_screen_templates import (BODY, BORDER, DIAMOND, GOLD, POSITIVE, PRIMARY, SECONDARY, SMALL,  # noqa: E402
                                   TITLE, WHITE, bound, button, canvas_root, image, label, localized, node,
                                   panel_bg, rect, text)

t.BINDERS.update({
    "SocketBench": [],
})

TOP = (0.5, 1)


def row(y, term, value_name, field, value_color=WHITE, value=""):
    """A caption on the left and its value on the right, `y` below the panel's top."""
    return node(value_name + "Row", rect(TOP, (0, y), (936, 72), TOP), [], [
        localized("Caption", term, rect((0, 0.5), (0, 0), (300, 72), (0, 0.5)), SMALL, DIAMOND, "MiddleLeft"),
        bound(label(value_name, value, rect((1, 0.5), (0, 0), (624, 72), (1, 0.5)), SMALL, value_color,
                    "MiddleLeft"), field),
    ])


def socket_bench():
    status = node("Status", rect(TOP, (0, -192), (984, 456), TOP), [panel_bg()], [
        row(-24, "SocketBench/Address", "AddressText", "addressText"),
        node("StateRow", rect(TOP, (0, -108), (936, 72), TOP), [], [
            localized("Caption", "SocketBench/State", rect((0, 0.5), (0, 0), (300, 72), (0, 0.5)), SMALL, DIAMOND,
                      "MiddleLeft"),
            bound(label("StateText", "", rect((1, 0.5), (-72, 0), (552, 72), (1, 0.5)), SMALL, WHITE, "MiddleLeft"),
                  "stateText"),
            bound(node("ConnectedMark", rect((1, 0.5), (0, 0), (48, 48), (1, 0.5)),
                       [image(POSITIVE, "Images/Common/Check")], active=False), "connectedMark"),
        ]),
        row(-192, "SocketBench/HeartbeatCaption", "HeartbeatText", "heartbeatText"),
        row(-276, "SocketBench/RoundTripCaption", "RttText", "rttText", GOLD),
        row(-360, "SocketBench/LastReceived", "LastText", "lastText"),
    ])
    buttons = node("Buttons", rect(TOP, (0, -672), (984, 144), TOP), [], [
        bound(button("ConnectBtn", rect((0, 0.5), (0, 0), (312, 144), (0, 0.5)), None, PRIMARY,
                     [localized("Text", "SocketBench/Connect", rect(stretch=True), BODY, WHITE, bold=True)]),
              "connectBtn"),
        bound(button("SendBtn", rect((0.5, 0.5), (0, 0), (312, 144)), None, PRIMARY,
                     [localized("Text", "SocketBench/Send", rect(stretch=True), BODY, WHITE, bold=True)]), "sendBtn"),
        bound(button("DisconnectBtn", rect((1, 0.5), (0, 0), (312, 144), (1, 0.5)), None, SECONDARY,
                     [localized("Text", "SocketBench/Disconnect", rect(stretch=True), BODY, WHITE, bold=True)]),
              "disconnectBtn"),
    ])
    log_text = label("LogText", "", rect(stretch=True, inset=24), SMALL, WHITE, "LowerLeft")
    log_text["components"][0]["wrap"] = True
    log = node("Log", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                       "anchoredPosition": [0, -852], "sizeDelta": [984, -900]}, [panel_bg()], [
        localized("Caption", "SocketBench/Log", rect(TOP, (0, -12), (936, 60), TOP), SMALL, DIAMOND, "MiddleLeft"),
        node("Lines", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, -72]}, [],
             [bound(log_text, "logText")]),
    ])
    canvas = canvas_root([
        localized("Title", "SocketBench/Title", rect(TOP, (0, -48), (984, 96), TOP), TITLE, GOLD, bold=True),
        status, buttons, log,
    ])
    canvas["components"].append({"type": "SocketBench"})
    t.write("Samples/SocketBench", canvas)


if __name__ == "__main__":
    socket_bench()
