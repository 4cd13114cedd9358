#!/usr/bin/env python3
"""Writes the templates of the sample and test scenes (assets/Resources/Prefabs/Samples/...) with
the game's own palette, type scale and helpers from make_screen_templates.py.
Run from anywhere: python3 scripts/make_sample_templates.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_screen_templates as t  # noqa: E402
from make_screen_templates import (BG_BOTTOM, BODY, BORDER, DIAMOND, GOLD, NEGATIVE, POSITIVE, PRIMARY,  # noqa: E402
                                   SECONDARY, SMALL,
                                   TITLE, WHITE, bound, button, canvas_root, image, label, localized, node,
                                   panel_bg, rect, text)

t.BINDERS.update({
    "SocketBench": [],
    "EquipmentBench": ["rarityButtons", "rarityNames"],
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


def equipment_bench():
    input_text = label("InputText", "", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [24, 24],
                                         "offsetMax": [-24, -84]}, BODY, WHITE, "UpperLeft")
    input_text["components"][0]["wrap"] = True
    entry = node("Input", rect(TOP, (0, -168), (984, 216), TOP), [panel_bg()], [
        localized("Caption", "EquipmentBench/Input", rect(TOP, (0, -12), (936, 60), TOP), SMALL, DIAMOND,
                  "MiddleLeft"),
        bound(input_text, "inputText"),
    ])
    buttons = node("Buttons", rect(TOP, (0, -408), (984, 120), TOP), [], [
        bound(button("ExampleBtn", rect((0, 0.5), (0, 0), (480, 120), (0, 0.5)), None, PRIMARY,
                     [localized("Text", "EquipmentBench/Example", rect(stretch=True), BODY, WHITE, bold=True)]),
              "exampleBtn"),
        bound(button("ClearBtn", rect((1, 0.5), (0, 0), (480, 120), (1, 0.5)), None, SECONDARY,
                     [localized("Text", "EquipmentBench/Clear", rect(stretch=True), BODY, WHITE, bold=True)]),
              "clearBtn"),
    ])
    error = label("ErrorText", "", rect(TOP, (0, -576), (936, 192), TOP), BODY, NEGATIVE, "UpperLeft")
    error["components"][0]["wrap"] = True
    piece = node("Piece", rect(TOP, (0, -552), (984, 576), TOP), [image("#23264F", "Images/Common/Button", sliced=True)],
                 [bound(t.eq_info(), "block")], active=False)
    cells = []
    for i in range(9):
        col, line = i % 3, i // 3
        name = label("Name", "", rect(stretch=True), SMALL, WHITE, bold=True, outline=BG_BOTTOM)
        cells.append(bound(button(f"Rarity{i + 1}", rect((0, 1), (col * 324, -line * 120), (312, 108), (0, 1)), None,
                                  BORDER, [bound(name, "rarityNames[]")]), "rarityButtons[]"))
    rarities = node("Rarities", rect(TOP, (0, -1152), (960, 420), TOP), [], [
        localized("Caption", "EquipmentBench/Rarities", rect(TOP, (0, 0), (960, 60), TOP), SMALL, DIAMOND,
                  "MiddleLeft"),
        node("Grid", rect(TOP, (0, -72), (960, 348), TOP), [], cells),
    ])
    canvas = canvas_root([
        localized("Title", "EquipmentBench/Title", rect(TOP, (0, -48), (984, 96), TOP), TITLE, GOLD, bold=True),
        entry, buttons, bound(error, "errorText"), bound(piece, "piece"), rarities,
    ])
    canvas["components"].append({"type": "EquipmentBench"})
    t.write("Samples/EquipmentBench", canvas)


if __name__ == "__main__":
    socket_bench()
    equipment_bench()
