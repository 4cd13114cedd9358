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
    "Platformer": ["platforms", "ledges", "fish"],
    "AdvertDemo": ["kindButtons", "kindStates"],
    "PaymentDemo": ["rows", "names", "prices", "buyButtons"],
})

IMAGES = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Images", "Samples")
OUTLINE = BG_BOTTOM

TOP = (0.5, 1)


def row(y, term, value_name, field, value_color=WHITE, value=""):
    """A caption on the left and its value on the right, `y` below the panel's top."""
    return node(value_name + "Row", rect(TOP, (0, y), (936, 72), TOP), [], [
        localized("Caption", term, rect((0, 0.5), (0, 0), (300, 72), (0, 0.5)), SMALL, DIAMOND, "MiddleLeft"),
        bound(label(value_name, value, rect((1, 0.5), (0, 0), (624, 72), (1, 0.5)), SMALL, value_color,
                    "MiddleLeft"), field),
    ])


def log_panel(scene, top):
    """The scene's log: a captioned panel from `top` down to 48 units above the bottom, its
    wrapped lines bound to "logText" and kept to the bottom."""
    log_text = label("LogText", "", rect(stretch=True, inset=24), SMALL, WHITE, "LowerLeft")
    log_text["components"][0]["wrap"] = True
    return node("Log", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                        "anchoredPosition": [0, top], "sizeDelta": [984, top - 48]}, [panel_bg()], [
        localized("Caption", f"{scene}/Log", rect(TOP, (0, -12), (936, 60), TOP), SMALL, DIAMOND, "MiddleLeft"),
        node("Lines", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, -72]}, [],
             [bound(log_text, "logText")]),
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
    log = log_panel("SocketBench", -852)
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


def write_svg(name, width, height, body):
    os.makedirs(IMAGES, exist_ok=True)
    with open(os.path.join(IMAGES, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


# The cat's legs per frame: (hip x, foot dx, foot dy) for back and front pairs, in a 96x84 box.
CAT_LEGS = {
    "Stand": [(22, 0, 16), (34, 0, 16), (56, 0, 16), (66, 0, 16)],
    "Run1": [(22, -10, 13), (34, -4, 15), (56, 6, 15), (66, 12, 12)],
    "Run2": [(22, 8, 15), (34, 12, 12), (56, -10, 13), (66, -4, 15)],
    "Jump": [(22, -14, 8), (34, -12, 9), (56, 14, 8), (66, 16, 7)],
}


def cat_svg(legs, tail_up):
    """The game's orange cat seen from the side, facing right, with the icons' dark outline."""
    parts = []
    for hip, dx, dy in legs:
        leg = f'M{hip} 60 L{hip + dx} {60 + dy}'
        parts.append(f'<path d="{leg}" stroke="{OUTLINE}" stroke-width="13" stroke-linecap="round"/>')
        parts.append(f'<path d="{leg}" stroke="{PRIMARY}" stroke-width="6" stroke-linecap="round"/>')
    tail = "M16 44 Q2 30 8 12" if tail_up else "M16 46 Q0 46 4 62"
    parts.insert(0, f'<path d="{tail}" fill="none" stroke="{OUTLINE}" stroke-width="13" stroke-linecap="round"/>'
                    f'<path d="{tail}" fill="none" stroke="{PRIMARY}" stroke-width="6" stroke-linecap="round"/>')
    parts.append(f'<rect x="12" y="34" width="62" height="30" rx="15" fill="{PRIMARY}" stroke="{OUTLINE}" '
                 f'stroke-width="5"/>')
    parts.append(f'<path d="M61 24 L61 2 L77 15 Z M80 14 L93 2 L93 26 Z" fill="{PRIMARY}" stroke="{OUTLINE}" '
                 f'stroke-width="5" stroke-linejoin="round"/>')
    parts.append(f'<circle cx="76" cy="30" r="17" fill="{PRIMARY}" stroke="{OUTLINE}" stroke-width="5"/>')
    parts.append(f'<circle cx="82" cy="27" r="3.5" fill="{OUTLINE}"/>')
    parts.append(f'<path d="M84 36 Q88 39 92 36" fill="none" stroke="{OUTLINE}" stroke-width="3"/>')
    return "".join(f"  {p}\n" for p in parts)


def platformer_images():
    for frame, legs in CAT_LEGS.items():
        body = cat_svg(legs, tail_up=frame != "Jump")
        write_svg("CatRight" + frame, 96, 84, body)
        write_svg("CatLeft" + frame, 96, 84, f'<g transform="translate(96 0) scale(-1 1)">\n{body}</g>\n')
    write_svg("Fish", 60, 36,
              f'  <path d="M44 18 L58 6 L58 30 Z" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="4" '
              f'stroke-linejoin="round"/>\n'
              f'  <ellipse cx="26" cy="18" rx="22" ry="13" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="4"/>\n'
              f'  <circle cx="14" cy="15" r="3" fill="{OUTLINE}"/>\n')


# The level, in world units from the world's lower-left corner: (x, y, width, height).
WORLD = (1032, 1416)
CAT_START, CAT_SIZE = (48, 96), (96, 84)
GROUND = [(0, 0, 504, 96), (696, 0, 336, 96)]
LEDGES = [(720, 336, 288, 36), (384, 576, 288, 36), (48, 816, 288, 36), (360, 1068, 312, 36)]
FISH = [(912, 120), (900, 396), (420, 636), (96, 876), (560, 1128)]
FISH_SIZE = (60, 36)
CAT_FRAMES = ["Stand", "Run1", "Run2", "Jump"]


def at(x, y, w, h):
    """A rectangle placed from the world's lower-left corner, as the platformer reads it back."""
    return {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [x, y],
            "sizeDelta": [w, h]}


def platformer():
    platformer_images()
    pieces = []
    for i, (x, y, w, h) in enumerate(GROUND):
        pieces.append(bound(node(f"Ground{i + 1}", at(x, y, w, h), [image(BORDER, "Images/Common/Button", sliced=True)],
                                 [node("Grass", rect((0.5, 1), (0, 0), (0, 18), (0.5, 1)) | {"anchorMin": [0, 1],
                                       "anchorMax": [1, 1]}, [image(POSITIVE, "Images/Common/Button", sliced=True)])]),
                            "platforms[]"))
    for i, (x, y, w, h) in enumerate(LEDGES):
        pieces.append(bound(node(f"Ledge{i + 1}", at(x, y, w, h), [image(SECONDARY, "Images/Common/Button",
                                                                          sliced=True)]), "ledges[]"))
    for i, (x, y) in enumerate(FISH):
        pieces.append(bound(node(f"Fish{i + 1}", at(x, y, *FISH_SIZE), [image(WHITE, "Images/Samples/Fish")]),
                            "fish[]"))
    pieces.append(bound(node("Cat", at(*CAT_START, *CAT_SIZE), [image(WHITE, "Images/Samples/CatRightStand")]),
                        "cat", "catImage"))
    world = bound(node("World", rect(TOP, (0, -264), WORLD, TOP), [image(BG_BOTTOM)], pieces), "worldArea")
    won = node("WonBanner", rect((0.5, 0.5), (0, 0), (840, 240)), [panel_bg()], [
        localized("Text", "Platformer/Won", rect(stretch=True, inset=24), TITLE, GOLD, bold=True),
    ], active=False)
    world["children"].append(bound(won, "wonBanner"))
    hud = node("Hud", rect(TOP, (0, -156), (984, 84), TOP), [], [
        bound(label("FishText", "", rect((0, 0.5), (0, 0), (480, 84), (0, 0.5)), BODY, GOLD, "MiddleLeft", bold=True),
              "fishText"),
        bound(label("FallsText", "", rect((1, 0.5), (0, 0), (480, 84), (1, 0.5)), SMALL, WHITE, "MiddleRight"),
              "fallsText"),
    ])
    bottom = node("Bottom", rect((0.5, 0), (0, 48), (984, 144), (0.5, 0)), [], [
        localized("Hint", "Platformer/Hint", rect((0, 0.5), (0, 0), (576, 144), (0, 0.5)), SMALL, DIAMOND,
                  "MiddleLeft"),
        bound(button("RestartBtn", rect((1, 0.5), (0, 0), (360, 144), (1, 0.5)), None, PRIMARY,
                     [localized("Text", "Platformer/Restart", rect(stretch=True), BODY, WHITE, bold=True)]),
              "restartBtn"),
    ])
    canvas = canvas_root([
        localized("Title", "Platformer/Title", rect(TOP, (0, -48), (984, 96), TOP), TITLE, GOLD, bold=True),
        hud, world, bottom,
    ])
    frames = {"type": "Platformer",
              "rightFrames": [f"Images/Samples/CatRight{f}" for f in CAT_FRAMES],
              "leftFrames": [f"Images/Samples/CatLeft{f}" for f in CAT_FRAMES]}
    canvas["components"].append(frames)
    t.write("Samples/Platformer", canvas)


ADVERT_KINDS = ["Rewarded", "Interstitial", "BannerTop", "BannerBottom", "BannerAt", "Native", "Audio", "Promotion"]


def advert_demo():
    rows = []
    for i, kind in enumerate(ADVERT_KINDS):
        state = label("State", "", rect((1, 0.5), (0, 0), (528, 120), (1, 0.5)), SMALL, WHITE, "MiddleLeft")
        rows.append(node(kind, rect(TOP, (0, -i * 132), (984, 120), TOP), [], [
            bound(button("Btn", rect((0, 0.5), (0, 0), (432, 120), (0, 0.5)), None,
                         PRIMARY if i < 2 else SECONDARY,
                         [localized("Text", f"AdvertDemo/{kind}", rect(stretch=True), SMALL, WHITE, bold=True)]),
                  "kindButtons[]"),
            bound(state, "kindStates[]"),
        ]))
    kinds = node("Kinds", rect(TOP, (0, -192), (984, 8 * 132), TOP), [], rows)
    log = log_panel("AdvertDemo", -1272)
    canvas = canvas_root([
        localized("Title", "AdvertDemo/Title", rect(TOP, (0, -48), (984, 96), TOP), TITLE, GOLD, bold=True),
        kinds, log,
    ])
    canvas["components"].append({"type": "AdvertDemo"})
    t.write("Samples/AdvertDemo", canvas)


PAYMENT_ROWS = 8


def payment_demo():
    rows = []
    for i in range(PAYMENT_ROWS):
        rows.append(bound(node(f"Product{i + 1}", rect(TOP, (0, -i * 108), (984, 96), TOP), [panel_bg()], [
            bound(label("Name", "", rect((0, 0.5), (36, 0), (420, 84), (0, 0.5)), SMALL, WHITE, "MiddleLeft"),
                  "names[]"),
            bound(label("Price", "", rect((1, 0.5), (-300, 0), (216, 84), (1, 0.5)), BODY, GOLD, "MiddleRight",
                        bold=True), "prices[]"),
            bound(button("BuyBtn", rect((1, 0.5), (-12, 0), (264, 84), (1, 0.5)), None, PRIMARY,
                         [localized("Text", "PaymentDemo/Buy", rect(stretch=True), SMALL, WHITE, bold=True)]),
                  "buyButtons[]"),
        ], active=False), "rows[]"))
    status = node("Status", rect(TOP, (0, -168), (984, 108), TOP), [], [
        bound(label("StatusText", "", rect((0, 0.5), (0, 0), (648, 108), (0, 0.5)), SMALL, DIAMOND, "MiddleLeft"),
              "statusText"),
        bound(button("RestoreBtn", rect((1, 0.5), (0, 0), (312, 108), (1, 0.5)), None, SECONDARY,
                     [localized("Text", "PaymentDemo/Restore", rect(stretch=True), SMALL, WHITE, bold=True)]),
              "restoreBtn"),
    ])
    products = node("Products", rect(TOP, (0, -300), (984, PAYMENT_ROWS * 108), TOP), [], rows)
    response_text = label("ResponseText", "", rect(stretch=True, inset=24), SMALL, WHITE, "UpperLeft")
    response_text["components"][0]["wrap"] = True
    response = node("Response", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                 "anchoredPosition": [0, -1188], "sizeDelta": [984, -1236]}, [panel_bg()], [
        localized("Caption", "PaymentDemo/Response", rect(TOP, (0, -12), (936, 60), TOP), SMALL, DIAMOND,
                  "MiddleLeft"),
        node("Json", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, -60]}, [],
             [bound(response_text, "responseText")]),
    ])
    canvas = canvas_root([
        localized("Title", "PaymentDemo/Title", rect(TOP, (0, -48), (984, 96), TOP), TITLE, GOLD, bold=True),
        status, products, response,
    ])
    canvas["components"].append({"type": "PaymentDemo"})
    t.write("Samples/PaymentDemo", canvas)


if __name__ == "__main__":
    socket_bench()
    equipment_bench()
    platformer()
    advert_demo()
    payment_demo()
