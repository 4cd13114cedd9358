#!/usr/bin/env python3
"""Writes the game's screen templates (assets/Resources/Prefabs/...) from compact
descriptions, so every screen shares one palette, type scale and 12-unit grid.
Run from anywhere: python3 scripts/make_screen_templates.py

The objects a screen's code uses are marked with bound(node, "field"): the field of the nearest
enclosing screen component (BINDERS) then holds a reference {"ref": "path"} to that object, so
loading the template fails, naming the file and the path, when the object is renamed or gone.
"field[]" appends to a list field."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Prefabs")

BG_TOP, BG_BOTTOM = "#2A2D5C", "#1B1D3A"
PANEL, BORDER = "#2E3160", "#4A4E8C"
PRIMARY, SECONDARY, DISABLED = "#F49223", "#5B61B8", "#6B6E85"
GOLD, DIAMOND, POSITIVE, NEGATIVE = "#FFD34D", "#62EFFF", "#6FE07A", "#FF413F"
WHITE = "#FFFFFF"
TITLE, BODY, SMALL = 64, 44, 34

# Components whose fields take the bound objects below them, with their list fields (written even
# when empty, so every field the code declares is in the template).
BINDERS = {
    "LoadingView": [],
    "KestroCatMainPanel": ["attributeTexts"],
    "CompareEquipmentPanel": [],
    "EquipmentInfoPanel": [],
    "DetailAttributePanel": ["lines"],
    "HelpPanel": [],
    "AutoOpenBoxPanel": [],
    "UniversalPromptPanel": [],
    "AdventurePanel": [],
    "StorePanel": [],
    "StoreProductItem": [],
    "DailyRewardsBirdPanel": [],
    "DailyRewardsPanel": [],
    "SettingsPanel": [],
    "DisplayRewardsPanel": [],
    "BoxLevelPanel": ["rarityTexts", "fullLevelTexts", "slotBgs", "slotStages"],
    "GiftPackPanel": [],
    "GiftPackRewardItem": [],
    "EquipmentItem": [],
    "EquipmentBlock": ["stats", "compareIcons", "specials", "specialNames", "specialValues", "specialInfos"],
}


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=None, stretch=False, inset=0):
    if stretch:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [inset, inset],
                "offsetMax": [-inset, -inset]}
    return {"anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot if pivot else anchor), "anchoredPosition": list(pos),
            "sizeDelta": list(size)}


def node(name, r, components=None, children=None, active=True):
    n = {"name": name, "rect": r}
    if not active:
        n["active"] = False
    n["components"] = components or []
    if children:
        n["children"] = children
    return n


def image(color=WHITE, sprite=None, raycast=False, sliced=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    return c


def text(value, size=BODY, color=WHITE, align="MiddleCenter", bold=False, outline=None):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if bold:
        c["bold"] = True
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = 3
    return c


def label(name, value, r, size=BODY, color=WHITE, align="MiddleCenter", bold=False, active=True,
          outline=None):
    return node(name, r, [text(value, size, color, align, bold, outline)], active=active)


def rarity_name(name, r, size=BODY, align="MiddleLeft"):
    # The piece's name in its rarity's colour, outlined by the outline effect in the rarity's
    # outline colour (the screen sets both).
    n = label(name, "", r, size, WHITE, align, bold=True)
    n["components"].append({"type": "OutlineEx", "outlineColor": "#000000", "outlineWidth": 3})
    return n


def panel_bg():
    return image(WHITE, "Images/Common/Panel", sliced=True)


def button(name, r, caption=None, color=PRIMARY, children=None, sprite="Images/Common/Button",
           active=True, caption_size=BODY):
    kids = list(children or [])
    if caption is not None:
        kids.append(label("Text", caption, rect(stretch=True), caption_size, WHITE, bold=True))
    return node(name, r, [image(color, sprite, raycast=True, sliced=sprite is not None),
                          {"type": "Button"}], kids, active=active)


MASK = "#00000099"


def mask():
    return node("Mask", rect(stretch=True), [image(MASK, raycast=True)])


def screen_root(name, children, component=None, strip=None):
    """The root object of a screen (a panel or an overlay shown on the "Canvas" root): its component,
    then the safe-area fitter, which keeps the screen's rectangle out of notches and rounded corners
    and covers the strips it leaves in `strip` (default: the mask's colour when the screen starts
    with a mask, else transparent). Every screen is built through here."""
    if strip is None:
        strip = MASK if children and children[0]["name"] == "Mask" else "#00000000"
    components = [component if component is not None else {"type": name}]
    components.append({"type": "SafeAreaComponent", "topColor": strip, "bottomColor": strip})
    return node(name, rect(stretch=True), components, children)


def bound(n, *fields):
    n.setdefault("bind", []).extend(fields)
    return n


def resolve_binds(tree):
    def assign(binders, field, path):
        # "Type:field" skips nearer screen components of other types.
        wanted, _, field = field.rpartition(":")
        targets = [c for c in binders if not wanted or c["type"] == wanted]
        if not targets:
            raise SystemExit(f"'{field}' at '{path}' has no screen component above it")
        component = targets[-1]
        if field.endswith("[]"):
            component.setdefault(field[:-2], []).append({"ref": path})
        else:
            if field in component:
                raise SystemExit(f"{component['type']}.{field} is bound twice")
            component[field] = {"ref": path}

    def walk(n, path, binders):
        # A node's own binding goes to the component above it, its children's to its own.
        for field in n.pop("bind", []):
            assign(binders, field, path)
        own = [c for c in n.get("components", []) if c["type"] in BINDERS]
        if own:
            binders = binders + own[-1:]
            for field in BINDERS[own[-1]["type"]]:
                own[-1].setdefault(field, [])
        for child in n.get("children", []):
            walk(child, child["name"] if not path else path + "/" + child["name"], binders)

    walk(tree, "", [])
    return tree


# Images drawn from these sprites are flat shapes in their tint colour (buttons, tabs, tiles), so a
# text on one lies on exactly that colour.
FLAT_SPRITES = ("Images/Common/Button", "Images/Sample/Rounded")
MIN_CONTRAST = 4.5
# The outline that keeps white text readable on the orange: a darker orange of the same family.
PRIMARY_OUTLINE = "#915108"


def contrast(a, b):
    def luminance(colour):
        def linear(v):
            return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
        r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def outline_faint_text(tree, where):
    """Every text on a flat shape that reads below 4.5:1 on it takes an outline (the darker orange
    on the orange, the night blue elsewhere), as the level bar's text does; a text that reads
    below that on both its shape and its outline stops the script, naming it."""
    def walk(n, path, ground):
        here = path + "/" + n["name"]
        for c in n["components"]:
            if c["type"] == "Image" and c.get("sprite") in FLAT_SPRITES and len(c["color"]) in (7, 9) \
                    and c["color"][7:] in ("", "FF"):
                ground = c["color"][:7]
        for c in n["components"]:
            if c["type"] != "Text" or ground is None or not isinstance(c["color"], str):
                continue
            colour = c["color"][:7]
            if "outlineColor" not in c and contrast(colour, ground) < MIN_CONTRAST:
                c["outlineColor"] = PRIMARY_OUTLINE if ground == PRIMARY else BG_BOTTOM
                c["outlineWidth"] = 3
            # An outline rings every glyph, so the text reads on whichever of the two it stands out from more.
            grounds = [ground] + ([c["outlineColor"][:7]] if c.get("outlineWidth", 0) > 0 else [])
            best = max(contrast(colour, g) for g in grounds)
            if best < MIN_CONTRAST:
                raise SystemExit(f"{where}:{here}: {colour} on {' or '.join(grounds)} reads at {best:.2f}:1, "
                                 f"below {MIN_CONTRAST}:1")
        for child in n.get("children", []):
            walk(child, here, ground)
    walk(tree, "", None)


def write(path, tree):
    resolve_binds(tree)
    outline_faint_text(tree, path)
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def canvas_root(children):
    return node("Canvas", rect(stretch=True),
                [{"type": "CanvasScaler", "matchWidthOrHeight": 0.5}, {"type": "Canvas"}],
                [node("Background", rect(stretch=True),
                      [image(WHITE), {"type": "VerticalGradient", "top": BG_TOP, "bottom": BG_BOTTOM}])]
                + children)


def load_scene():
    write("Scenes/KestroCatLoadScene", canvas_root([
        # Above the centre, where the loading overlay does not cover them.
        node("Logo", rect((0.5, 0.5), (0, 408), (360, 360)), [image(WHITE, "Images/Common/BoxClosed")]),
        label("Title", "KestroCat", rect((0.5, 0.5), (0, 168), (936, 96)), TITLE, GOLD, bold=True,
              outline="#915108"),
    ]))


def main_scene():
    write("Scenes/KestroCatMainScene", canvas_root([]))


def loading_view():
    # The text wraps: a start that cannot reach the server says so here, in two lines.
    desc = label("TextDesc", "", rect((0, 0.5), (192, 0), (600, 216), (0, 0.5)), BODY, WHITE, "MiddleLeft")
    desc["components"][0]["wrap"] = True
    bound(desc, "textDesc")
    write("UI/LoadingView", screen_root("LoadingView", [mask(),
                                  node("MainView", rect((0.5, 0.5), (0, 0), (840, 264)), [panel_bg()], [
                                      node("Spinner", rect((0, 0.5), (48, 0), (120, 120), (0, 0.5)),
                                           [image(PRIMARY, "Images/Common/Spinner")]),
                                      desc,
                                  ]),
                                  # Below the panel, shown only while the start cannot go on.
                                  bound(button("QuitBtn", rect((0.5, 0.5), (0, -252), (360, 144)), None,
                                               SECONDARY,
                                               [localized("Text", "Loading/Quit", rect(stretch=True), BODY,
                                                          WHITE, bold=True)],
                                               active=False), "quitBtn"),
                                  ]))


def icon_button(name, r, sprite, caption=None, active=True, caption_size=SMALL, extra=None):
    if caption is None:
        kids = [node("Icon", rect(stretch=True, inset=12), [image(WHITE, sprite)])]
    else:
        # The icon keeps the top and the caption its own strip below, so neither covers the other.
        side = r["sizeDelta"][1] - 48
        kids = [node("Icon", rect((0.5, 1), (0, 0), (side, side), (0.5, 1)), [image(WHITE, sprite)])]
        kids.append(node("Caption", rect((0.5, 0), (0, 0), (240, 48), (0.5, 0)),
                         [text(caption, caption_size, WHITE, bold=True, outline=BG_BOTTOM),
                          {"type": "LocalizedText", "term": caption}]))
    kids += extra or []
    return node(name, r, [image("#00000001", raycast=True), {"type": "Button"}], kids, active=active)


def localized(name, term, r, size=BODY, color=WHITE, align="MiddleCenter", bold=False):
    return node(name, r, [text(term, size, color, align, bold), {"type": "LocalizedText", "term": term}])


def main_panel():
    top = node("TopView", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [0, -24], "sizeDelta": [0, 264]}, [], [
        bound(node("AvatarImage", rect((0, 1), (36, -24), (192, 192), (0, 1)),
                   [image(WHITE, "Images/Common/Avatar", raycast=True), {"type": "Button"}]), "avatarBtn"),
        node("NameBg", rect((0, 1), (252, -24), (360, 84), (0, 1)), [image(PANEL, "Images/Common/Panel", sliced=True)],
             [bound(label("NameText", "", rect(stretch=True, inset=12), BODY, WHITE, "MiddleLeft", bold=True),
                    "nameText")]),
        node("LevelBg", rect((0, 1), (252, -132), (168, 72), (0, 1)), [image(SECONDARY, "Images/Common/Button", sliced=True)],
             [bound(label("LevelText", "", rect(stretch=True), SMALL, WHITE, bold=True), "levelText")]),
        bound(node("ProgressSlider", rect((0, 1), (444, -144), (168, 48), (0, 1)),
             [image("#14163A", "Images/Common/Button", sliced=True),
              {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0,
               "fillRect": {"ref": "MainView/TopView/ProgressSlider/FillArea/Fill"}, "interactable": False}],
             [node("FillArea", rect(stretch=True, inset=6), [], [
                 node("Fill", rect(stretch=True), [image(POSITIVE, "Images/Common/Button", sliced=True)])]),
              # Outlined: the text lies over the green fill and the dark track alike.
              bound(label("ProgressText", "", rect(stretch=True), SMALL, WHITE, bold=True, outline=BG_BOTTOM),
                    "progressText")]),
             "progressSlider"),
        # The settings screen's gear, between the player's name and the gold.
        bound(icon_button("SettingsBtn", rect((0, 1), (630, -24), (120, 120), (0, 1)), "Images/Common/Settings"),
              "settingsBtn"),
        bound(node("CoinBg", rect((1, 1), (-36, -24), (288, 96), (1, 1)),
             [image(PANEL, "Images/Common/Panel", raycast=True, sliced=True), {"type": "Button"}],
             [node("Icon", rect((0, 0.5), (12, 0), (72, 72), (0, 0.5)), [image(WHITE, "Images/Common/RewardIcon4")]),
              bound(label("CoinText", "", rect((0, 0.5), (96, 0), (192, 72), (0, 0.5)), BODY, GOLD, "MiddleRight",
                          bold=True), "coinText")]), "coinBtn"),
        bound(node("GemBg", rect((1, 1), (-36, -132), (288, 96), (1, 1)),
             [image(PANEL, "Images/Common/Panel", raycast=True, sliced=True), {"type": "Button"}],
             [node("Icon", rect((0, 0.5), (12, 0), (72, 72), (0, 0.5)), [image(WHITE, "Images/Common/RewardIcon3")]),
              bound(label("GemText", "", rect((0, 0.5), (96, 0), (192, 72), (0, 0.5)), BODY, DIAMOND, "MiddleRight",
                          bold=True), "gemText")]), "gemBtn"),
    ])
    info_items = []
    for i in range(1, 6):
        info_items.append(node(f"Item{i}", rect((0, 1), (0, -12 - (i - 1) * 66), (792, 66), (0, 1)), [], [
            bound(label(f"Text{i}1", "", rect((0, 0.5), (24, 0), (372, 66), (0, 0.5)), SMALL, WHITE, "MiddleLeft"),
                  "attributeTexts[]"),
            bound(label(f"Text{i}2", "", rect((0, 0.5), (408, 0), (372, 66), (0, 0.5)), SMALL, WHITE, "MiddleLeft"),
                  "attributeTexts[]"),
        ]))
    grid_item = node("Item", rect((0, 1), (0, 0), (204, 204), (0, 1)), [image(PANEL)], active=False)
    centre = node("CentreView", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                 "anchoredPosition": [0, -288], "sizeDelta": [0, 1080]}, [], [
        node("CentreBg", rect((0.5, 1), (0, 0), (1008, 1080), (0.5, 1)), [panel_bg()], [
            bound(node("BaseEquipBg", rect((0.5, 1), (0, -24), (960, 660), (0.5, 1)),
                       [{"type": "GridLayoutGroup", "cellSize": [216, 204], "spacing": [24, 24],
                         "constraint": "FixedColumnCount", "constraintCount": 4,
                         "padding": [12, 12, 0, 0], "childAlignment": "UpperCenter"}], [grid_item]), "equipGrid"),
            node("InfoBg", rect((0.5, 0), (0, 24), (960, 354), (0.5, 0)), [image("#23264F", "Images/Common/Button", sliced=True)],
                 info_items),
            bound(icon_button("InfoButton", rect((1, 0), (-24, 246), (120, 120), (1, 0)), "Images/Common/Info"),
                  "infoBtn"),
            bound(icon_button("MoreEquipBtn", rect((1, 0), (-24, 60), (120, 120), (1, 0)), "Images/Common/Lock"),
                  "moreEquipBtn"),
        ]),
        # Shown beside the box, at the right edge of the bottom area.
        node("Container", {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                           "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, [], [
            bound(icon_button("ShopBtn", rect((1, 0), (-36, -168), (144, 144), (1, 0)), "Images/Common/Shop", "Shop"),
                  "shopBtn"),
            bound(icon_button("GiftBtn", rect((1, 0), (-36, -336), (144, 144), (1, 0)), "Images/Common/Gift", "Gift"),
                  "giftBtn"),
        ]),
    ])
    bottom = node("BottomView", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                 "anchoredPosition": [0, 24], "sizeDelta": [0, 480]}, [], [
        bound(node("TaskButton", rect((0.5, 0), (0, 0), (1008, 132), (0.5, 0)),
                   [image(PANEL, "Images/Common/Panel", raycast=True, sliced=True), {"type": "Button"}], [
            bound(label("DescText", "", rect((0, 0.5), (36, 0), (684, 120), (0, 0.5)), SMALL, WHITE, "MiddleLeft"),
                  "taskDescText"),
            # Lit when the task is done: what a tap does, on the progress line, left of the glow.
            bound(node("ClaimText", rect((1, 0.5), (-288, -24), (300, 48), (1, 0.5)),
                       [text("Task/TapToClaim", SMALL, GOLD, "MiddleRight", bold=True),
                        {"type": "LocalizedText", "term": "Task/TapToClaim"}], active=False), "taskClaimText"),
            # The glow is a circle centred on the reward's icon; the count stands to its right.
            bound(node("LightImage", rect((1, 0.5), (-144, 0), (132, 132), (1, 0.5)), [image(WHITE, "Images/Common/Light")], [
                bound(node("AwardImage", rect((0.5, 0.5), (0, 0), (96, 96)),
                           [image(WHITE, "Images/Common/RewardIcon3")]), "taskAwardImage"),
                bound(label("CountText", "", rect((1, 0.5), (108, 0), (96, 72), (1, 0.5)), SMALL, GOLD, "MiddleRight",
                            bold=True), "taskCountText"),
            ]), "taskLight"),
        ]), "taskButton"),
        bound(node("BoxButton", rect((0.5, 0), (0, 168), (288, 288), (0.5, 0)),
                   [image(WHITE, "Images/Common/BoxClosed", raycast=True), {"type": "Button"}]), "boxButton"),
        bound(node("BoxOpenButton", rect((0.5, 0), (0, 168), (288, 288), (0.5, 0)),
                   [image(WHITE, "Images/Common/BoxOpen", raycast=True), {"type": "Button"}],
                   [bound(node("EquipmentIcon", rect((0.5, 0.5), (0, 48), (156, 156)), [image(WHITE)]), "boxOpenIcon")],
                   active=False), "boxOpenButton"),
        # The stock of boxes as a badge on the box's lower right corner, and below it, while the stock is
        # under the cap, the time until the next box comes back.
        node("BoxCountBg", rect((0.5, 0), (132, 180), (132, 72), (0.5, 0)), [image(PRIMARY, "Images/Common/Button", sliced=True)],
             [node("Icon", rect((0, 0.5), (6, 0), (60, 60), (0, 0.5)), [image(WHITE, "Images/Common/BoxClosed")]),
              bound(label("BoxCountText", "", rect((1, 0.5), (-12, 0), (60, 72), (1, 0.5)), SMALL, WHITE, "MiddleRight",
                          bold=True, outline="#915108"), "boxCountText")]),
        bound(label("BoxTimeText", "", rect((0.5, 0), (132, 138), (240, 40), (0.5, 0)), 28, "#D8DAF5", bold=True,
                    active=False, outline=BG_BOTTOM), "boxTimeText"),
        bound(node("LevelBg", rect((0, 0), (36, 168), (192, 132), (0, 0)),
                   [image(SECONDARY, "Images/Common/Button", raycast=True, sliced=True), {"type": "Button"}], [
            localized("Caption", "BoxLevel", rect((0.5, 1), (0, -12), (180, 40), (0.5, 1)), 28, "#D8DAF5"),
            bound(label("LevelText", "", rect((0.5, 0), (0, 12), (180, 64), (0.5, 0)), BODY, WHITE, bold=True),
                  "boxLevelText"),
            bound(node("RedPoint", rect((1, 1), (12, 12), (48, 48), (1, 1)), [image(WHITE, "Images/Common/RedPoint")],
                       active=False), "boxLevelRedPoint"),
        ]), "boxLevelBtn"),
        bound(icon_button("AutoOpenBoxBtn", rect((0, 0), (252, 168), (144, 144), (0, 0)), "Images/Common/AutoOpen",
                          "AutoOpen", active=False), "autoOpenBtn"),
        # Above the box level button on the left.
        bound(icon_button("ExploreButton", rect((0, 0), (60, 336), (144, 144), (0, 0)), "Images/Common/Explore",
                          "Explore"), "exploreBtn"),
    ])
    write("KestroCatMainPanel", screen_root("KestroCatMainPanel", [
        node("MainView", rect(stretch=True), [], [top, centre, bottom]), daily_rewards_bird()]))


def daily_rewards_bird():
    # Over the main view, under the screens opened on top of it; only the bird takes taps. It flies
    # about the middle of the screen, in the bird panel's local units around its centre.
    bird = bound(node("Bird", rect((0.5, 0.5), (0, 0), (192, 192)),
                      [image(WHITE, "Images/Common/Bird", raycast=True), {"type": "Button"}], active=False),
                 "bird", "birdBtn")
    return screen_root("DailyRewardsBirdPanel", [bird])


def daily_rewards_panel():
    reward = node("Rewards", rect((0.5, 1), (0, -564), (456, 144), (0.5, 1)),
                  [image("#23264F", "Images/Common/Button", sliced=True)], [
        node("Icon", rect((0, 0.5), (48, 0), (120, 120), (0, 0.5)), [image(WHITE, "Images/Common/RewardIcon3")]),
        # The count is laid out here and not redrawn.
        bound(label("Count", "25", rect((1, 0.5), (-48, 0), (240, 120), (1, 0.5)), TITLE, DIAMOND, "MiddleRight",
                    bold=True, outline=BG_BOTTOM), "diamondCount"),
    ])
    desc = localized("Desc", "DailyRewards/Desc", rect((0.5, 1), (0, -432), (792, 108), (0.5, 1)), BODY, WHITE)
    desc["components"][0]["wrap"] = True
    content = node("Content", rect((0.5, 0.5), (0, 0), (888, 1008)), [panel_bg()], [
        localized("Title", "DailyRewards/Title", rect((0.5, 1), (0, -36), (792, 96), (0.5, 1)), TITLE, GOLD, bold=True),
        node("BirdImage", rect((0.5, 1), (0, -156), (240, 240), (0.5, 1)), [image(WHITE, "Images/Common/Bird")]),
        desc,
        reward,
        bound(button("RewardBtn", rect((0.5, 0), (0, 72), (600, 156), (0.5, 0)), None, PRIMARY, [
            node("Icon", rect((0, 0.5), (36, 0), (96, 96), (0, 0.5)), [image(WHITE, "Images/Common/Video")]),
            localized("Text", "DailyRewards/Watch", {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                     "offsetMin": [144, 0], "offsetMax": [-24, 0]},
                      BODY, WHITE, bold=True),
        ]), "rewardBtn"),
    ])
    tapped_mask = bound(node("Mask", rect(stretch=True), [image("#00000099", raycast=True), {"type": "Button"}]),
                        "mask")
    write("DailyRewardsPanel", screen_root("DailyRewardsPanel", [tapped_mask, content]))


def display_reward_item():
    # One reward of the pop-up: its icon over its count. The first row is also the template.
    return node("RewardItem", rect((0, 0.5), (0, 0), (216, 264), (0, 0.5)),
                [image("#23264F", "Images/Common/Button", sliced=True)], [
        node("Icon", rect((0.5, 1), (0, -24), (144, 144), (0.5, 1)), [image(WHITE)]),
        label("CountText", "", rect((0.5, 0), (0, 18), (204, 72), (0.5, 0)), BODY, WHITE, bold=True,
              outline=BG_BOTTOM),
    ], active=False)


def display_rewards_panel():
    container = bound(node("RewardContainer", rect((0.5, 0.5), (0, -12), (888, 264)),
                           [{"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter"}],
                           [bound(display_reward_item(), "rewardsItem")]), "rewardsContainer")
    content = node("Content", rect((0.5, 0.5), (0, 0), (984, 624)), [panel_bg()], [
        localized("Title", "DisplayRewards/Title", rect((0.5, 1), (0, -36), (888, 96), (0.5, 1)), TITLE, GOLD,
                  bold=True),
        container,
        localized("Hint", "DisplayRewards/TapToClose", rect((0.5, 0), (0, 36), (888, 60), (0.5, 0)), SMALL,
                  "#B8BBE0"),
    ])
    # A tap anywhere closes it: nothing above the mask takes taps.
    tapped_mask = bound(node("Mask", rect(stretch=True), [image("#00000099", raycast=True), {"type": "Button"}]),
                        "mask")
    write("DisplayRewardsPanel", screen_root("DisplayRewardsPanel", [tapped_mask, content]))
    write("UI/DisplayRewardItem", display_reward_item())


def equipment_item():
    def group(name, prefix, active):
        return bound(node(name, rect(stretch=True), [], [
            bound(node("IconImage", rect((0.5, 1), (0, -12), (144, 144), (0.5, 1)), [image(WHITE)]), prefix + "Icon"),
            bound(label("DescText", "", rect((0.5, 0), (0, 6), (204, 48), (0.5, 0)), SMALL, WHITE, bold=True,
                        outline=BG_BOTTOM), prefix + "Desc"),
        ], active=active), prefix + "GO")
    write("UI/EquipmentItem", node("Item", rect((0, 1), (0, 0), (216, 204), (0, 1)),
                                   [{"type": "EquipmentItem"}],
                                   [bound(node("Button", rect(stretch=True),
                                               [image(WHITE, raycast=True), {"type": "Button"}],
                                               [group("Not", "not", True), group("Have", "have", False)]),
                                          "actionBtn", "bg")]))


def stat_row(name, y, with_icon, value=False):
    kids = [bound(label("attribute", "", rect((0, 0.5), (0, 0), (420, 60), (0, 0.5)), SMALL, WHITE, "MiddleLeft"),
                  "stats[]")]
    if value:
        kids = [localized("label", {"SpeedAttribute": "Attribute/Speed", "HPAttribute": "Attribute/Health",
                                    "DamageAttribute": "Attribute/Attack",
                                    "DefenceAttribute": "Attribute/Defence"}[name],
                          rect((0, 0.5), (0, 0), (300, 60), (0, 0.5)), SMALL, WHITE, "MiddleLeft"),
                bound(label("value", "", rect((0, 0.5), (312, 0), (240, 60), (0, 0.5)), SMALL, GOLD, "MiddleLeft",
                            bold=True), "stats[]")]
    if with_icon:
        kids.append(bound(node("icon", rect((0, 0.5), (432, 0), (48, 48), (0, 0.5)), [image(WHITE)], active=False),
                          "compareIcons[]"))
    return node(name, rect((0, 1), (264, y), (576, 60), (0, 1)), [], kids)


def special(n, y, three=False):
    kids = [bound(label("attribute", "", rect((0, 1), (0, 0), (300 if three else 840, 48), (0, 1)), SMALL, POSITIVE,
                        "MiddleLeft"), "specialNames[]")]
    if three:
        # In the column of the base stats' values.
        kids.append(bound(label("value", "", rect((0, 1), (312, 0), (240, 48), (0, 1)), SMALL, POSITIVE, "MiddleLeft",
                                bold=True), "specialValues[]"))
    kids.append(bound(label("info", "", rect((0, 1), (0, -48), (840, 48), (0, 1)), 28, "#B8BBE0", "MiddleLeft"),
                      "specialInfos[]"))
    return bound(node(f"SpecialAttribute{n}", rect((0, 1), (36, y), (840, 96), (0, 1)), [], kids, active=False),
                 "specials[]")


def eq_info():
    return node("EQInfo", rect(stretch=True), [{"type": "EquipmentBlock"}], [
        bound(rarity_name("EQName", rect((0, 1), (264, -24), (600, 72), (0, 1))), "nameText"),
        bound(node("IconBG", rect((0, 1), (36, -24), (204, 204), (0, 1)), [image(WHITE)], [
            bound(node("Icon", rect(stretch=True, inset=24), [image(WHITE)]), "icon"),
            bound(label("Level", "", rect((0.5, 0), (0, 6), (192, 48), (0.5, 0)), SMALL, WHITE, bold=True,
                        outline=BG_BOTTOM), "levelText"),
        ]), "iconBg"),
        stat_row("SpeedAttribute", -96, True),
        stat_row("HPAttribute", -156, True),
        stat_row("DamageAttribute", -216, True),
        stat_row("DefenceAttribute", -276, True),
        special(1, -348),
        special(2, -444),
    ])


def compare_panel():
    # The panel fits its blocks: with the second block hidden (a piece for an empty slot) it is one
    # block and the buttons tall, without an empty half.
    column = {"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": "UpperCenter"}
    fit = {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}
    content = node("Content", rect((0.5, 0.5), (0, 0), (984, 1416)),
                   [panel_bg(), dict(column, padding=[24, 24, 24, 24]), fit], [
        node("EQGroup", rect((0.5, 1), (0, 0), (936, 1176), (0.5, 1)), [dict(column), dict(fit)], [
            node("EQ1", rect((0.5, 1), (0, 0), (936, 576), (0.5, 1)), [image("#23264F", "Images/Common/Button", sliced=True)], [
                bound(eq_info(), "firstBlock"),
                # Says which of the two is the piece worn now.
                bound(node("WornFlag", rect((0, 1), (36, -240), (204, 52), (0, 1)),
                           [image(SECONDARY, "Images/Common/Button", sliced=True)],
                           [localized("Text", "Compare/Worn", rect(stretch=True), 30, WHITE, bold=True)], active=False),
                      "wornFlag"),
                bound(node("closeBtn", rect((1, 1), (12, 12), (96, 96), (1, 1)),
                           [image(WHITE, "Images/Common/Close", raycast=True), {"type": "Button"}]), "closeBtn"),
            ]),
            bound(node("EQ2", rect((0.5, 1), (0, -600), (936, 576), (0.5, 1)),
                       [image("#23264F", "Images/Common/Button", sliced=True)], [
                bound(eq_info(), "secondBlock"),
                # The ribbon's picture is square: the caption sits in its solid band, above the notch.
                bound(node("NewFlag", rect((1, 1), (-12, -12), (120, 120), (1, 1)), [image(WHITE, "Images/Common/NewFlag")],
                           [localized("Text", "Compare/New", rect((0.5, 1), (0, -8), (104, 40), (0.5, 1)), 28, WHITE,
                                      bold=True)]), "newFlag"),
            ]), "secondGroup"),
        ]),
        node("Bottom", rect((0.5, 1), (0, -1224), (936, 144), (0.5, 1)), [], [
            # The caption over the price the sale brings.
            bound(button("SaleBtn", rect((0, 0.5), (0, 0), (432, 144), (0, 0.5)), None, SECONDARY, [
                localized("Text", "Compare/Sell", rect((0.5, 1), (0, -12), (400, 68), (0.5, 1)), BODY, WHITE, bold=True),
                bound(node("Price", rect((0.5, 0), (0, 12), (300, 56), (0.5, 0)), [], [
                    node("Coin", rect((0, 0.5), (40, 0), (52, 52), (0, 0.5)), [image(WHITE, "Images/Common/RewardIcon4")]),
                    bound(label("Text", "", rect((0, 0.5), (104, 0), (196, 56), (0, 0.5)), SMALL, GOLD, "MiddleLeft",
                                bold=True, outline=BG_BOTTOM), "salePriceText"),
                ]), "salePrice"),
            ]), "saleBtn"),
            bound(button("EquipBtn", rect((1, 0.5), (0, 0), (432, 144), (1, 0.5)), None, PRIMARY,
                         [localized("Text", "Compare/Equip", rect(stretch=True), BODY, WHITE, bold=True)]), "equipBtn"),
        ]),
    ])
    write("CompareEquipmentPanel", screen_root("CompareEquipmentPanel", [mask(), content]))


def close_button(field="closeBtn"):
    return bound(node("CloseBtn", rect((1, 1), (12, 12), (120, 120), (1, 1)),
                      [image(WHITE, "Images/Common/Close", raycast=True), {"type": "Button"}]), field)


def info_panel():
    attrs = node("EQAttribute", rect((0.5, 1), (0, -336), (888, 720), (0.5, 1)), [], [
        stat_row("SpeedAttribute", 0, False, True),
        stat_row("HPAttribute", -72, False, True),
        stat_row("DamageAttribute", -144, False, True),
        stat_row("DefenceAttribute", -216, False, True),
        special(1, -312, True),
        special(2, -432, True),
    ])
    for row in attrs["children"][:4]:
        row["rect"]["anchoredPosition"][0] = 36
    content = bound(node("Content", rect((0.5, 0.5), (0, 0), (984, 912)), [panel_bg(), {"type": "EquipmentBlock"}], [
        node("EQIcon", rect((0, 1), (48, -48), (240, 240), (0, 1)), [], [
            bound(node("iconBG", rect(stretch=True), [image(WHITE)]), "iconBg"),
            bound(node("Icon", rect(stretch=True, inset=24), [image(WHITE)]), "icon"),
        ]),
        bound(rarity_name("EQName", rect((0, 1), (336, -60), (600, 84), (0, 1))), "nameText"),
        node("EQLevel", rect((0, 1), (336, -168), (600, 72), (0, 1)), [], [
            bound(label("levelText", "", rect(stretch=True), BODY, GOLD, "MiddleLeft", bold=True), "levelText")]),
        attrs,
        close_button("EquipmentInfoPanel:closeBtn"),
    ]), "block")
    write("EquipmentInfoPanel", screen_root("EquipmentInfoPanel", [mask(), content]))


def detail_panel():
    items = []
    for i in range(16):
        col, row = i % 2, i // 2
        items.append(node(f"infoItem ({i})", rect((0, 1), (24 + col * 456, -row * 96), (432, 84), (0, 1)),
                          [image("#23264F", "Images/Common/Button", sliced=True)],
                          [bound(label("attribute", "", rect(stretch=True, inset=18), SMALL, WHITE, "MiddleLeft"),
                                 "lines[]")]))
    content = node("Content", rect((0.5, 0.5), (0, 0), (984, 984)), [], [
        node("BG", rect(stretch=True), [panel_bg()], [
            localized("Title", "DetailAttribute/Title", rect((0.5, 1), (0, -36), (720, 96), (0.5, 1)), TITLE, GOLD, bold=True),
            bound(node("Help", rect((0, 1), (36, -36), (96, 96), (0, 1)),
                       [image(WHITE, "Images/Common/Help", raycast=True), {"type": "Button"}]), "helpBtn"),
        ]),
        node("InfoList", rect((0.5, 1), (0, -168), (936, 768), (0.5, 1)), [], items),
        close_button(),
    ])
    write("DetailAttributePanel", screen_root("DetailAttributePanel", [mask(), content]))


def help_panel():
    content = node("Content", rect((0.5, 0.5), (0, 0), (936, 780)), [panel_bg()], [
        localized("Title", "Help/Title", rect((0.5, 1), (0, -36), (720, 96), (0.5, 1)), TITLE, GOLD, bold=True),
        node("Body", rect((0.5, 1), (0, -168), (840, 576), (0.5, 1)),
             [text("Help/Body", SMALL, WHITE, "UpperLeft"), {"type": "LocalizedText", "term": "Help/Body"}]),
        close_button(),
    ])
    content["children"][1]["components"][0]["wrap"] = True
    write("HelpPanel", screen_root("HelpPanel", [mask(), content]))


def prompt_panel():
    content = node("Content", rect((0.5, 0.5), (0, 0), (864, 576)), [], [
        node("BG", rect(stretch=True), [panel_bg()], [
            localized("Title", "Prompt/Title", rect((0.5, 1), (0, -36), (720, 84), (0.5, 1)), TITLE, GOLD, bold=True),
            node("Message", rect((0.5, 1), (0, -144), (768, 216), (0.5, 1)),
                 [dict(text("Prompt/SellBetter", BODY, WHITE), wrap=True), {"type": "LocalizedText", "term": "Prompt/SellBetter"}]),
            node("GroupBtn", rect((0.5, 0), (0, 36), (768, 144), (0.5, 0)), [], [
                bound(button("BackBtn", rect((0, 0.5), (0, 0), (360, 144), (0, 0.5)), None, SECONDARY,
                             [localized("Text", "Prompt/Back", rect(stretch=True), BODY, WHITE, bold=True)]), "backBtn"),
                bound(button("OKBtn", rect((1, 0.5), (0, 0), (360, 144), (1, 0.5)), None, PRIMARY,
                             [localized("Text", "Prompt/OK", rect(stretch=True), BODY, WHITE, bold=True)]), "okBtn"),
            ]),
        ]),
        close_button(),
    ])
    write("UniversalPromptPanel", screen_root("UniversalPromptPanel", [mask(), content]))


def reward_item():
    # One reward of the adventure screen's lists: its icon with the count on its lower edge.
    return node("RewardItem", rect((0, 0.5), (0, 0), (168, 192), (0, 0.5)), [image("#23264F", "Images/Common/Button", sliced=True)], [
        node("Icon", rect((0.5, 1), (0, -12), (120, 120), (0.5, 1)), [image(WHITE)]),
        label("CountText", "", rect((0.5, 0), (0, 6), (156, 54), (0.5, 0)), BODY, GOLD, bold=True, outline=BG_BOTTOM),
    ], active=False)


def reward_list(name, r, bind=None):
    # The first child "RewardItem" is the hidden row template; rows are added after it.
    row = {"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter"}
    viewport = node("Viewport", rect(stretch=True), [], [
        bound(node("Content", rect(stretch=True), [row], [reward_item()]), bind)])
    return node(name, r, [], [viewport])


def adventure_panel():
    darker = "#23264F"
    chapter = node("ChapterReward", rect((0.5, 1), (0, -156), (936, 396), (0.5, 1)),
                   [image(darker, "Images/Common/Button", sliced=True)], [
        node("title", rect((0.5, 1), (0, -18), (888, 72), (0.5, 1)), [], [
            bound(label("descText", "", rect(stretch=True), BODY, GOLD, "MiddleLeft", bold=True), "chapterDesc")]),
        localized("caption", "Adventure/ChapterReward", rect((0, 1), (24, -96), (560, 48), (0, 1)), SMALL, "#B8BBE0",
                  "MiddleLeft"),
        # Centred on the block as the level's rewards are; the chapter's two rewards leave 24 units
        # to the claim button at the right.
        reward_list("RewardsList", rect((0.5, 0), (0, 24), (888, 216), (0.5, 0)), "chapterRewards"),
        bound(button("ClaimRewardsBtn", rect((1, 0), (-24, 48), (240, 132), (1, 0)), None, PRIMARY,
                     [localized("Text", "Adventure/Claim", rect(stretch=True), BODY, WHITE, bold=True)]), "claimBtn"),
    ])
    info = node("ChapterInfo", rect((0.5, 1), (0, -588), (936, 120), (0.5, 1)), [], [
        node("title", rect(stretch=True), [], [
            bound(label("titleText", "", rect(stretch=True), TITLE, WHITE, bold=True, outline="#000000"), "levelTitle")])])
    level = node("LevelReward", rect((0.5, 1), (0, -732), (936, 336), (0.5, 1)),
                 [image(darker, "Images/Common/Button", sliced=True)], [
        localized("caption", "Adventure/LevelReward", rect((0, 1), (24, -18), (560, 60), (0, 1)), BODY, "#B8BBE0",
                  "MiddleLeft"),
        reward_list("RewardsList", rect((0.5, 0), (0, 24), (888, 216), (0.5, 0)), "levelRewards"),
    ])
    sweep = button("SweepBtn", rect((0, 0), (36, 72), (444, 336), (0, 0)), None, SECONDARY, [
        bound(label("BtnText", "", rect((0.5, 1), (0, -18), (420, 66), (0.5, 1)), BODY, WHITE, bold=True), "sweepText"),
        bound(label("RewardInfo", "", rect((0.5, 1), (0, -96), (420, 54), (0.5, 1)), SMALL, GOLD), "sweepReward"),
        node("tips", rect((0.5, 1), (0, -162), (420, 72), (0.5, 1)), [], [
            node("Icon", rect((0.5, 0.5), (-60, 0), (60, 60)), [image(WHITE, "Images/Common/RewardIcon3")]),
            bound(label("countText", "", rect((0, 0.5), (186, 0), (200, 72), (0, 0.5)), BODY, DIAMOND, "MiddleLeft", bold=True), "sweepPrice"),
        ]),
        bound(label("LeftTimes", "", rect((0.5, 0), (0, 18), (420, 54), (0.5, 0)), SMALL, "#D8DAF5"), "sweepLeft"),
    ], active=False)
    bound(sweep, "sweepBtn")
    content = node("Content", rect((0.5, 0.5), (0, 0), (1008, 1560)), [panel_bg()], [
        localized("Title", "Adventure/Title", rect((0.5, 1), (0, -36), (720, 96), (0.5, 1)), TITLE, GOLD, bold=True),
        chapter, info, level,
        bound(button("AttackBtn", rect((0.5, 0), (0, 96), (600, 192), (0.5, 0)), None, PRIMARY,
                     [localized("Text", "Adventure/Attack", rect(stretch=True), TITLE, WHITE, bold=True)]), "attackBtn"),
        sweep,
        bound(button("AttackLevelBtn", rect((1, 0), (-36, 72), (444, 336), (1, 0)), None, PRIMARY,
                     [bound(label("Text", "", rect(stretch=True), BODY, WHITE, bold=True), "attackLevelText")],
                     active=False), "attackLevelBtn"),
        close_button(),
    ])

    def result(name, title_color, kids):
        key = name[0].lower() + name[1:]
        bg = node("BG", rect((0.5, 0.5), (0, 0), (888, 648)), [panel_bg()], [
            node("title", rect((0.5, 1), (0, -36), (816, 108), (0.5, 1)), [], [
                bound(label("titleText", "", rect(stretch=True), TITLE, title_color, bold=True, outline="#000000"),
                      key + "Title")])] + kids)
        return bound(node(name, rect(stretch=True), [image("#000000B3", raycast=True), {"type": "Button"}], [bg],
                          active=False), key)

    success = result("Success", POSITIVE, [
        localized("hint", "Adventure/TapToClose", rect((0.5, 0), (0, 36), (720, 60), (0.5, 0)), SMALL, "#B8BBE0")])
    # The rewards of the view sit in the middle of its panel, under the title.
    success["children"].append(bound(node("RewardContainer", rect((0.5, 0.5), (0, 0), (792, 216)),
                                    [{"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter"}],
                                    [reward_item()]), "successRewards"))
    fail = result("Fail", NEGATIVE, [
        node("Cat", rect((0.5, 0.5), (0, 12), (216, 216)), [image(WHITE, "Images/Common/BoxClosed")]),
        bound(button("FailBtn", rect((0.5, 0), (0, 36), (420, 132), (0.5, 0)), None, SECONDARY,
                     [localized("Text", "Adventure/Back", rect(stretch=True), BODY, WHITE, bold=True)]), "failBtn")])
    write("AdventurePanel", screen_root("AdventurePanel", [mask(), content, success, fail]))
    write("UI/AdventureRewardItem", dict(reward_item(), active=True))


def store_item(active=True):
    # One product tile: icon, amount, description, and the buy button with the price (a diamond
    # symbol before a diamond price); the first-purchase ribbon over its top left corner, above the icon.
    darker = "#23264F"
    # A secondary button: the red of a price the player cannot pay must stay readable on it.
    buy = bound(button("BuyBtn", rect((0.5, 0), (0, 18), (264, 96), (0.5, 0)), None, SECONDARY, [
        bound(node("DiamondIcon", rect((0, 0.5), (18, 0), (56, 56), (0, 0.5)), [image(WHITE, "Images/Common/RewardIcon3")]),
              "diamondIconGO"),
        bound(label("Price", "", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [72, 0], "offsetMax": [-12, 0]},
                    SMALL, WHITE, bold=True, outline=BG_BOTTOM), "priceText"),
    ]), "buyBtn")
    desc = bound(label("Desc", "", rect((0.5, 1), (0, -264), (288, 54), (0.5, 1)), SMALL, "#D8DAF5"), "descText")
    return node("Item", rect((0, 1), (0, 0), (300, 444), (0, 1)),
                [image(darker, "Images/Common/Button", sliced=True), {"type": "StoreProductItem"}], [
        # Below the ribbon's band, so the ribbon never covers the top of a pile.
        bound(node("Icon", rect((0.5, 1), (0, -54), (150, 150), (0.5, 1)), [image(WHITE)]), "iconImage"),
        bound(label("Count", "", rect((0.5, 1), (0, -204), (276, 60), (0.5, 1)), BODY, GOLD, bold=True,
                    outline=BG_BOTTOM), "countText"),
        desc,
        buy,
        bound(node("Tip", rect((0, 1), (-6, 6), (192, 54), (0, 1)), [image(WHITE, "Images/Store/first-purchase")],
                   [localized("Text", "Store/FirstPurchase", {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                               "offsetMin": [12, 0], "offsetMax": [-24, 0]},
                              28, WHITE, bold=True)], active=False), "tipGO"),
    ], active=active)


def store_page(name, field, content_field):
    grid = {"type": "GridLayoutGroup", "cellSize": [300, 444], "spacing": [24, 24],
            "constraint": "FixedColumnCount", "constraintCount": 3, "padding": [0, 0, 12, 0],
            "childAlignment": "UpperCenter"}
    return bound(node(name, rect(stretch=True), [], [
        node("ScrollView", rect(stretch=True), [], [
            node("Viewport", rect(stretch=True), [], [
                bound(node("Content", rect(stretch=True), [grid], [store_item(active=False)]), content_field)])])]),
        field)


def store_tab(name, field, x, selected, icon, term):
    kids = [node("Icon", rect((0, 0.5), (36, 0), (84, 84), (0, 0.5)), [image(WHITE, icon)]),
            localized("Text", term, {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [120, 0],
                                     "offsetMax": [-24, 0]}, BODY, WHITE, bold=True)]
    r = rect((0.5, 0), (x, 36), (444, 144), (0.5, 0))
    if selected:
        # The chosen tab's look only: it takes no taps.
        return bound(node(name, r, [image(PRIMARY, "Images/Common/Button", sliced=True)], kids), field)
    return bound(button(name, r, None, SECONDARY, kids), field)


def store_panel():
    bottom = node("Bottom", rect(stretch=True), [], [
        store_tab("DiamondBtnS", "diamondBtnS", -234, True, "Images/Common/RewardIcon3", "Store/DiamondTab"),
        store_tab("DiamondBtnU", "diamondBtnU", -234, False, "Images/Common/RewardIcon3", "Store/DiamondTab"),
        store_tab("CoinBtnS", "coinBtnS", 234, True, "Images/Common/RewardIcon4", "Store/CoinTab"),
        store_tab("CoinBtnU", "coinBtnU", 234, False, "Images/Common/RewardIcon4", "Store/CoinTab"),
        bound(node("BackBtn", rect((1, 1), (12, 12), (120, 120), (1, 1)),
                   [image(WHITE, "Images/Common/Close", raycast=True), {"type": "Button"}]), "backBtn"),
    ])
    center = node("Center", rect((0.5, 1), (0, -168), (960, 1380), (0.5, 1)), [], [
        store_page("GemMain", "gemMain", "gemContent"),
        store_page("CoinMain", "coinMain", "coinContent"),
    ])
    bg = node("Bg", rect((0.5, 0.5), (0, 0), (1008, 1776)), [panel_bg()], [
        localized("Title", "Store/Title", rect((0.5, 1), (0, -36), (720, 96), (0.5, 1)), TITLE, GOLD, bold=True),
        center, bottom,
    ])
    price = bound(label("Price", "", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [96, 0],
                                       "offsetMax": [-24, 0]}, BODY, WHITE, bold=True, outline="#915108"), "alertPrice")
    alert_bg = node("BG", rect(stretch=True), [panel_bg()], [
        bound(label("Title", "", rect((0.5, 1), (0, -36), (720, 84), (0.5, 1)), TITLE, GOLD, bold=True), "alertTitle"),
        localized("Hint", "Store/ConfirmHint", rect((0.5, 1), (0, -132), (720, 60), (0.5, 1)), SMALL, "#B8BBE0"),
        node("Center", rect((0.5, 1), (0, -216), (720, 360), (0.5, 1)), [], [
            node("Main", rect(stretch=True), [image("#23264F", "Images/Common/Button", sliced=True)], [
                bound(node("Icon", rect((0.5, 1), (0, -24), (240, 240), (0.5, 1)), [image(WHITE)]), "alertIcon"),
                bound(label("Count", "", rect((0.5, 0), (0, 18), (600, 72), (0.5, 0)), TITLE, GOLD, bold=True,
                            outline=BG_BOTTOM), "alertCount"),
            ]),
        ]),
        bound(node("BuyBtn", rect((0.5, 0), (0, 48), (480, 144), (0.5, 0)),
                   [image(PRIMARY, "Images/Common/Button", raycast=True, sliced=True), {"type": "Button"}], [
            node("Top", rect(stretch=True), [], [
                node("DiamondIcon", rect((0, 0.5), (36, 0), (72, 72), (0, 0.5)), [image(WHITE, "Images/Common/RewardIcon3")]),
                price,
            ]),
        ]), "alertBuyBtn"),
        bound(node("CloseBtn", rect((1, 1), (12, 12), (120, 120), (1, 1)),
                   [image(WHITE, "Images/Common/Close", raycast=True), {"type": "Button"}]), "alertCloseBtn"),
    ])
    alert = bound(node("BuyAlert", rect(stretch=True), [], [
        node("Mask", rect(stretch=True), [image("#000000B3", raycast=True)]),
        node("Content", rect((0.5, 0.5), (0, 0), (864, 804)), [], [alert_bg]),
    ], active=False), "buyAlert")
    bg["children"].append(alert)
    write("StorePanel", screen_root("StorePanel", [mask(), bg]))
    write("UI/StoreProductItem", store_item())


def switch(name, r, path):
    # An on/off switch (UISwitch): its background takes the taps, the dot slides from end to end.
    return node(name, r, [image("#B4B7B9", "Images/Common/Button", raycast=True, sliced=True), {"type": "Button"},
                          {"type": "UISwitch", "backgroundImage": {"ref": path}, "dotImage": {"ref": path + "/Dot"},
                           "button": {"ref": path}}],
                [node("Dot", rect((0, 0.5), (3, 0), (90, 90), (0, 0.5)), [image(WHITE, "Images/Common/SwitchDot")])])


def settings_panel():
    def row(name, term, y, kid):
        return node(name, rect((0.5, 1), (0, y), (840, 120), (0.5, 1)), [image("#23264F", "Images/Common/Button", sliced=True)], [
            localized("Label", term, rect((0, 0.5), (36, 0), (480, 96), (0, 0.5)), BODY, WHITE, "MiddleLeft"),
            kid])

    def language(name, caption, x, field):
        # The language's own name, the same in every language.
        return bound(button(name, rect((0.5, 0.5), (x, 0), (372, 132)), None, SECONDARY,
                            [label("Text", caption, rect(stretch=True), BODY, WHITE, bold=True)]), field)

    content = node("Content", rect((0.5, 0.5), (0, 0), (936, 924)), [panel_bg()], [
        localized("Title", "Settings/Title", rect((0.5, 1), (0, -36), (720, 96), (0.5, 1)), TITLE, GOLD, bold=True),
        row("MusicRow", "Settings/Music", -168, bound(switch("Switch", rect((1, 0.5), (-36, 0), (180, 96), (1, 0.5)),
                                                             "Content/MusicRow/Switch"), "musicSwitch")),
        row("EffectRow", "Settings/Effects", -312, bound(switch("Switch", rect((1, 0.5), (-36, 0), (180, 96), (1, 0.5)),
                                                                "Content/EffectRow/Switch"), "effectSwitch")),
        # Off is the reduced-motion choice.
        row("MotionRow", "Settings/Motion", -456, bound(switch("Switch", rect((1, 0.5), (-36, 0), (180, 96), (1, 0.5)),
                                                               "Content/MotionRow/Switch"), "motionSwitch")),
        localized("LanguageLabel", "Settings/Language", rect((0.5, 1), (0, -612), (840, 72), (0.5, 1)), BODY, WHITE,
                  "MiddleLeft"),
        node("Languages", rect((0.5, 1), (0, -696), (840, 144), (0.5, 1)), [], [
            language("EnglishBtn", "English", -210, "englishBtn"),
            language("ChineseBtn", "简体中文", 210, "chineseBtn"),
        ]),
        close_button(),
    ])
    write("SettingsPanel", screen_root("SettingsPanel", [mask(), content]))


def sandbox_debug_view():
    # The desktop advert SDK's own debug screen (sdk/ads/sandbox): developer texts, not game terms.
    panel = node("Panel", rect((0.5, 0.5), (0, 0), (960, 1320)), [panel_bg()], [
        label("Title", "Advert SDK debug", rect((0.5, 1), (0, -36), (864, 84), (0.5, 1)), TITLE, GOLD, bold=True),
        label("Version", "", rect((0.5, 1), (0, -144), (864, 60), (0.5, 1)), BODY, WHITE, "MiddleLeft"),
        label("State", "", rect((0.5, 1), (0, -216), (864, 60), (0.5, 1)), SMALL, WHITE, "MiddleLeft"),
        node("Placements", rect((0.5, 1), (0, -300), (864, 528), (0.5, 1)),
             [dict(text("", SMALL, WHITE, "UpperLeft"), wrap=True)]),
        label("TestStatus", "", rect((0.5, 0), (0, 360), (864, 72), (0.5, 0)), SMALL, POSITIVE),
        button("TestVideoBtn", rect((0.5, 0), (0, 192), (600, 144), (0.5, 0)), "Show test video", PRIMARY),
        button("CloseBtn", rect((0.5, 0), (0, 36), (600, 132), (0.5, 0)), "Close", SECONDARY),
    ])
    write("Sandbox/DebugView", node("DebugView", rect(stretch=True), [], [mask(), panel]))


def sandbox_banner():
    # The desktop advert SDK's test banner; the bridge sizes and places it (developer texts).
    banner = node("Banner", rect((0.5, 1), (0, 0), (960, 150), (0.5, 1)),
                  [image(WHITE, "Images/Common/Panel", raycast=True, sliced=True), {"type": "Button"}], [
        node("Icon", rect((0, 0.5), (24, 0), (96, 96), (0, 0.5)), [image(WHITE, "Images/Common/Video")]),
        label("Title", "Test banner", rect((0, 0.5), (144, 0), (540, 84), (0, 0.5)), BODY, GOLD, "MiddleLeft",
              bold=True),
        label("Size", "", rect((1, 0.5), (-24, 0), (240, 84), (1, 0.5)), SMALL, DIAMOND, "MiddleRight"),
    ])
    write("Sandbox/Banner", banner)


def sandbox_native():
    # The desktop advert SDK's test native advert: a card the bridge places (developer texts).
    card = node("Native", rect((0, 1), (60, -600), (960, 336), (0, 1)),
                [image(WHITE, "Images/Common/Panel", raycast=True, sliced=True), {"type": "Button"}], [
        node("Icon", rect((0, 1), (36, -36), (144, 144), (0, 1)), [image(WHITE, "Images/Common/Gift")]),
        label("Title", "Sandbox native advert", rect((0, 1), (216, -36), (708, 72), (0, 1)), BODY, GOLD,
              "MiddleLeft", bold=True),
        label("Desc", "A test advert from the desktop sandbox.", rect((0, 1), (216, -108), (708, 72), (0, 1)),
              SMALL, WHITE, "MiddleLeft"),
        button("Install", rect((1, 0), (-36, 36), (300, 108), (1, 0)), "Install", PRIMARY, caption_size=SMALL),
        label("AdMark", "Ad", rect((0, 0), (36, 36), (96, 60), (0, 0)), SMALL, DIAMOND),
    ])
    write("Sandbox/Native", card)


def toggle(name, r, term):
    path = "{path}"
    return node(name, r, [image("#00000001", raycast=True),
                          {"type": "Toggle", "graphic": {"ref": path + "/Box/Checkmark"},
                           "targetGraphic": {"ref": path + "/Box"}}], [
        node("Box", rect((0, 0.5), (0, 0), (96, 96), (0, 0.5)), [image(SECONDARY, "Images/Common/Button", sliced=True)],
             [node("Checkmark", rect((0.5, 0.5), (0, 0), (72, 72)), [image(WHITE, "Images/Common/Check")])]),
        node("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [120, 0], "offsetMax": [0, 0]},
             [text(term, BODY, WHITE, "MiddleLeft"), {"type": "LocalizedText", "term": term}]),
    ])


def dropdown(name, r, path, options=None, size=BODY):
    d = {"type": "Dropdown", "captionText": {"ref": path + "/Label"}, "template": {"ref": path + "/Template"},
         "itemHeight": 108, "itemColor": BORDER, "selectedItemColor": SECONDARY}
    if options is not None:
        d["options"] = options
        d["value"] = 0
    # DropdownExtension turns the arrow (about its centre) while the list is open.
    return node(name, r, [image(SECONDARY, "Images/Common/Button", raycast=True, sliced=True), d,
                          {"type": "DropdownExtension"}], [
        node("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [36, 0], "offsetMax": [-120, 0]},
             [dict(text("", size, WHITE, "MiddleLeft"), wrap=False)]),
        node("Arrow", rect((1, 0.5), (-60, 0), (48, 48), (0.5, 0.5)), [image(WHITE, "Images/Common/DropdownArrow")]),
        node("Template", rect(stretch=True), [image(WHITE, "Images/Common/Panel", sliced=True)], active=False),
    ])


def auto_open_box_panel():
    def fix(n, path):
        # Toggle refs name their own path.
        for c in n["components"]:
            for key in ("graphic", "targetGraphic"):
                if key in c:
                    c[key]["ref"] = c[key]["ref"].replace("{path}", path)
        return n

    def filter_block(index, y):
        base = f"Content/BottomView/Filter{index}"
        # The switch and the two rows under it, 24 apart as related items.
        return node(f"Filter{index}", rect((0.5, 1), (0, y), (936, 408), (0.5, 1)), [], [
            fix(toggle("Toggle", rect((0.5, 1), (0, 0), (936, 120), (0.5, 1)), f"AutoOpen/Filter{index}"),
                base + "/Toggle"),
            dropdown("Dropdown1", rect((1, 1), (0, -144), (840, 120), (1, 1)), base + "/Dropdown1"),
            dropdown("Dropdown2", rect((1, 1), (0, -288), (840, 120), (1, 1)), base + "/Dropdown2"),
        ])

    # The screen's middle (where a centred toast shows, such as the one for a locked box count) is
    # the band between the two filters, 888..984 below the top of the 1872 high content, so the
    # toast covers no label or control.
    content = node("Content", rect((0.5, 0.5), (0, 0), (984, 1872)), [panel_bg()], [
        localized("Title", "AutoOpen/Title", rect((0.5, 1), (0, -36), (720, 96), (0.5, 1)), TITLE, GOLD, bold=True),
        node("CenterView", rect((0.5, 1), (0, -168), (936, 216), (0.5, 1)), [], [
            localized("Label", "AutoOpen/Rarity", rect((0.5, 1), (0, 0), (936, 72), (0.5, 1)), BODY, WHITE,
                      "MiddleLeft"),
            dropdown("Dropdown", rect((0.5, 1), (0, -96), (936, 120), (0.5, 1)), "Content/CenterView/Dropdown"),
        ]),
        node("BottomView", rect((0.5, 1), (0, -432), (936, 1440), (0.5, 1)), [], [
            filter_block(1, 0),
            filter_block(2, -576),
            node("Filter3", rect((0.5, 1), (0, -1008), (936, 120), (0.5, 1)), [], [
                fix(toggle("Toggle", rect(stretch=True), "AutoOpen/Filter3"), "Content/BottomView/Filter3/Toggle"),
            ]),
            node("OpenTimes", rect((0.5, 1), (0, -1152), (936, 120), (0.5, 1)), [], [
                localized("Label", "AutoOpen/OpenTimes", rect((0, 0.5), (0, 0), (540, 120), (0, 0.5)), BODY, WHITE,
                          "MiddleLeft"),
                dropdown("Dropdown", rect((1, 0.5), (0, 0), (360, 120), (1, 0.5)),
                         "Content/BottomView/OpenTimes/Dropdown", ["x1", "x5", "x10"]),
            ]),
            button("StartBtn", rect((0.5, 0), (0, 24), (600, 120), (0.5, 0)), None, PRIMARY,
                   [localized("Text", "AutoOpen/Start", rect(stretch=True), BODY, WHITE, bold=True)]),
        ]),
        close_button(),
    ])
    refs = {"rarityDropdown": "Content/CenterView/Dropdown",
            "filter0Dropdown": "Content/BottomView/Filter1/Dropdown1",
            "filter1Dropdown": "Content/BottomView/Filter1/Dropdown2",
            "filter1Toggle": "Content/BottomView/Filter1/Toggle",
            "filter2Dropdown": "Content/BottomView/Filter2/Dropdown1",
            "filter3Dropdown": "Content/BottomView/Filter2/Dropdown2",
            "filter2Toggle": "Content/BottomView/Filter2/Toggle",
            "filter3Toggle": "Content/BottomView/Filter3/Toggle",
            "boxCountDropdown": "Content/BottomView/OpenTimes/Dropdown",
            "startBtn": "Content/BottomView/StartBtn", "maskBtn": "Mask"}
    component = {"type": "AutoOpenBoxPanel"}
    component.update({k: {"ref": v} for k, v in refs.items()})
    tapped_mask = node("Mask", rect(stretch=True), [image("#00000099", raycast=True), {"type": "Button"}])
    write("AutoOpenBoxPanel", screen_root("AutoOpenBoxPanel", [tapped_mask, content], component))


# Rarity names in their colours, Normal..Origin (the fills of scripts/make_equipment_icons.py).
RARITIES = [("Rarity/Normal", "#F0F0EE"), ("Rarity/Excellent", "#CCFB69"), ("Rarity/Fine", "#51B9F9"),
            ("Rarity/Rare", "#BF86DC"), ("Rarity/Epic", "#FFFF53"), ("Rarity/Legendary", "#F49223"),
            ("Rarity/Divine", "#F65656"), ("Rarity/Godly", "#62EFFF"), ("Rarity/Origin", "#EF79BB")]


def box_level_panel():
    darker = "#23264F"
    row_h = 62

    def level_box(name, x, caption, field):
        return node(name, rect((0.5, 1), (x, -24), (360, 168), (0.5, 1)), [image(darker, "Images/Common/Button", sliced=True)], [
            localized("caption", caption, rect((0.5, 1), (0, -12), (340, 48), (0.5, 1)), SMALL, "#B8BBE0"),
            node("box", rect((0, 0), (24, 18), (96, 96), (0, 0)), [image(WHITE, "Images/Common/BoxClosed")]),
            bound(label("value", "", rect((1, 0), (-24, 12), (200, 96), (1, 0)), TITLE, GOLD, "MiddleRight", bold=True,
                        outline="#915108"), field),
        ])

    # Children in pairs: 2k the current odds of rarity k (with its name), 2k+1 the next.
    odds = []
    for k, (term, colour) in enumerate(RARITIES):
        y = -k * row_h
        odds.append(node(f"Cur{k}", rect((0, 1), (0, y), (600, row_h), (0, 1)), [], [
            localized("name", term, rect((0, 0.5), (24, 0), (300, row_h), (0, 0.5)), SMALL, colour, "MiddleLeft", bold=True),
            bound(label("value", "", rect((1, 0.5), (-12, 0), (240, row_h), (1, 0.5)), SMALL, WHITE, "MiddleRight"),
                  "rarityTexts[]"),
        ]))
        odds.append(node(f"Next{k}", rect((1, 1), (0, y), (336, row_h), (1, 1)), [], [
            node("arrow", rect((0, 0.5), (12, 0), (40, 40), (0, 0.5)), [image(WHITE, "Images/Common/ArrowRight")]),
            bound(label("value", "", rect((1, 0.5), (-24, 0), (240, row_h), (1, 0.5)), SMALL, POSITIVE, "MiddleRight",
                        bold=True), "rarityTexts[]"),
        ]))
    info = bound(node("BoxUpgradeInfo", rect((0.5, 1), (0, -156), (960, 828), (0.5, 1)), [], [
        level_box("CurLevel", -228, "BoxUpgrade/CurLevel", "curLevelText"),
        node("LevelArrow", rect((0.5, 1), (0, -84), (72, 72), (0.5, 1)), [image(WHITE, "Images/Common/ArrowRight")]),
        level_box("NextLevel", 228, "BoxUpgrade/NextLevel", "nextLevelText"),
        node("RarityUpgrade", rect((0.5, 1), (0, -228), (936, 9 * row_h), (0.5, 1)),
             [image(darker, "Images/Common/Button", sliced=True)], odds),
    ]), "infoRoot")

    # Child 0 is the caption, children 1..9 the odds of each rarity at the top level.
    full_rows = [localized("caption", "BoxUpgrade/FullLevelOdds", rect((0.5, 1), (0, -12), (900, 72), (0.5, 1)), BODY,
                           GOLD, bold=True)]
    for k, (term, colour) in enumerate(RARITIES):
        full_rows.append(node(f"Rarity{k + 1}", rect((0.5, 1), (0, -96 - k * row_h), (888, row_h), (0.5, 1)), [], [
            localized("name", term, rect((0, 0.5), (24, 0), (420, row_h), (0, 0.5)), SMALL, colour, "MiddleLeft", bold=True),
            bound(label("value", "", rect((1, 0.5), (-24, 0), (300, row_h), (1, 0.5)), SMALL, WHITE, "MiddleRight",
                        bold=True), "fullLevelTexts[]"),
        ]))
    full = bound(node("FullLevel", rect((0.5, 1), (0, -156), (936, 696), (0.5, 1)),
                      [image(darker, "Images/Common/Button", sliced=True)], full_rows, active=False), "fullLevelRoot")

    # The visible slots sit centred; the stages lie over their slots, laid out alike.
    slots_bg = [bound(node(f"bg{i}", rect((0, 0.5), (0, 0), (144, 96), (0, 0.5)),
                           [image(WHITE, "Images/Common/StepSlot")]), "slotBgs[]") for i in range(5)]
    slots_stage = [bound(node(f"stage{i}", rect((0, 0.5), (0, 0), (144, 96), (0, 0.5)),
                              [image(WHITE, "Images/Common/StepFill")]), "slotStages[]") for i in range(5)]
    row = {"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter"}
    # The step price, with the red point on its corner.
    price = bound(node("ValueText1", rect((0, 0), (180, 12), (180, 72), (0, 0)),
                       [text("", BODY, WHITE, "MiddleLeft", bold=True, outline=BG_BOTTOM)], [
        bound(node("icon", rect((1, 1), (24, 24), (48, 48), (1, 1)), [image(WHITE, "Images/Common/RedPoint")], active=False),
              "buyRedPoint")]), "priceText")
    upgrade = bound(node("Upgrade", rect(stretch=True), [], [
        node("Progress", rect((0.5, 1), (0, -96), (816, 96), (0.5, 1)), [], [
            node("bg", rect(stretch=True), [row], slots_bg),
            node("stage", rect(stretch=True), [dict(row)], slots_stage),
        ]),
        localized("TimeCaption", "BoxUpgrade/Duration", rect((0, 1), (48, -216), (420, 60), (0, 1)), SMALL, "#B8BBE0",
                  "MiddleLeft"),
        bound(label("Time", "", rect((1, 1), (-48, -216), (420, 60), (1, 1)), BODY, WHITE, "MiddleRight", bold=True),
              "upgradeTimeText"),
        bound(button("BuyBtn", rect((0, 0), (48, 36), (420, 156), (0, 0)), None, SECONDARY, [
            localized("Caption", "BoxUpgrade/BuyStep", rect((0.5, 1), (0, -12), (400, 60), (0.5, 1)), BODY, WHITE, bold=True),
            node("Coin", rect((0.5, 0), (-96, 18), (60, 60), (0.5, 0)), [image(WHITE, "Images/Common/RewardIcon4")]),
            price,
        ]), "buyBtn"),
        bound(button("UpgradeBtn", rect((1, 0), (-48, 36), (420, 156), (1, 0)), None, PRIMARY, [
            localized("Text", "BoxUpgrade/Upgrade", rect(stretch=True), TITLE, WHITE, bold=True)]), "upgradeBtn"),
    ]), "upgradeRoot")

    ad_btn = bound(button("ADQuickenBtn", rect((1, 0), (-48, 36), (420, 228), (1, 0)), None, PRIMARY, [
        node("Icon", rect((0, 1), (24, -24), (84, 84), (0, 1)), [image(WHITE, "Images/Common/Video")]),
        localized("Caption", "BoxUpgrade/ADSpeedup", rect((1, 1), (-12, -24), (300, 84), (1, 1)), BODY, WHITE, bold=True),
        bound(label("progress", "", rect((0, 0), (24, 18), (180, 72), (0, 0)), SMALL, WHITE, "MiddleLeft", bold=True),
              "adProgressText"),
        bound(label("Time", "", rect((1, 0), (-24, 18), (200, 72), (1, 0)), SMALL, WHITE, "MiddleRight", bold=True),
              "adTimeText"),
    ]), "adQuickenBtn")
    quicken = bound(node("Quicken", rect(stretch=True), [], [
        localized("CountdownCaption", "BoxUpgrade/TimeLeft", rect((0.5, 1), (0, -84), (900, 60), (0.5, 1)), SMALL, "#B8BBE0"),
        bound(label("Countdown", "", rect((0.5, 1), (0, -150), (900, 120), (0.5, 1)), 96, GOLD, bold=True, outline="#915108"),
              "countdownText"),
        bound(button("NormalQuickenBtn", rect((0, 0), (48, 36), (420, 228), (0, 0)), None, SECONDARY, [
            node("Icon", rect((0, 1), (24, -24), (84, 84), (0, 1)), [image(WHITE, "Images/Common/RewardIcon3")]),
            localized("Caption", "BoxUpgrade/GemSpeedup", rect((1, 1), (-12, -24), (300, 84), (1, 1)), BODY, WHITE, bold=True),
            localized("Hint", "BoxUpgrade/GemSpeedupHint", rect((0.5, 0), (0, 18), (400, 72), (0.5, 0)), SMALL, DIAMOND),
        ]), "normalQuickenBtn"),
        ad_btn,
    ], active=False), "quickenRoot")

    state = node("BoxUpgradeState", rect((0.5, 0), (0, 132), (960, 600), (0.5, 0)), [panel_bg()], [
        node("title", rect((0.5, 1), (0, -12), (900, 72), (0.5, 1)), [], [
            bound(label("titleText", "", rect(stretch=True), BODY, GOLD, bold=True), "stateTitle")]),
        bound(node("FullLevelIcon", rect((0.5, 0.5), (0, -24), (360, 360)), [image(WHITE, "Images/Common/BoxFullLevel")],
                   active=False), "fullLevelIcon"),
        upgrade, quicken,
    ])

    def page_bg(kids):
        return node("BG", rect((0.5, 0.5), (0, 0), (888, 720)), [panel_bg()], kids)

    speedup = bound(node("Speedup", rect(stretch=True), [], [
        bound(node("Mask", rect(stretch=True), [image("#000000B3", raycast=True), {"type": "Button"}]), "speedupMask"),
        page_bg([
            localized("Title", "BoxUpgrade/ADSpeedupTitle", rect((0.5, 1), (0, -36), (800, 84), (0.5, 1)), TITLE, GOLD, bold=True),
            localized("Desc", "BoxUpgrade/ADSpeedupDesc", rect((0.5, 1), (0, -144), (800, 120), (0.5, 1)), BODY, WHITE),
        ]),
        bound(node("closeSpeedup", rect((0.5, 0.5), (420, 336), (120, 120)),
                   [image(WHITE, "Images/Common/Close", raycast=True), {"type": "Button"}]), "speedupClose"),
        bound(button("GemSpeedupBtn", rect((0.5, 0.5), (-210, -120), (372, 180)), None, SECONDARY, [
            node("Icon", rect((0.5, 1), (-48, -18), (72, 72), (0.5, 1)), [image(WHITE, "Images/Common/RewardIcon3")]),
            bound(label("value", "", rect((0.5, 1), (36, -18), (96, 72), (0.5, 1)), BODY, WHITE, "MiddleLeft", bold=True),
                  "gemSpeedupValue"),
            localized("Caption", "BoxUpgrade/SkipAD", rect((0.5, 0), (0, 18), (352, 66), (0.5, 0)), SMALL, WHITE, bold=True),
        ]), "gemSpeedupBtn"),
        bound(button("NormalSpeedupBtn", rect((0.5, 0.5), (210, -120), (372, 180)), None, PRIMARY, [
            node("Icon", rect((0.5, 1), (0, -18), (72, 72), (0.5, 1)), [image(WHITE, "Images/Common/Video")]),
            localized("Caption", "BoxUpgrade/WatchAD", rect((0.5, 0), (0, 18), (352, 66), (0.5, 0)), SMALL, WHITE, bold=True),
        ]), "adSpeedupBtn"),
    ], active=False), "speedupPage")

    diamond = bound(node("DiamondSpeedup", rect(stretch=True), [], [
        bound(node("Mask", rect(stretch=True), [image("#000000B3", raycast=True), {"type": "Button"}]), "diamondMask"),
        page_bg([
            localized("Title", "BoxUpgrade/GemSpeedupTitle", rect((0.5, 1), (0, -36), (800, 84), (0.5, 1)), TITLE, GOLD, bold=True),
            node("Icon", rect((0.5, 1), (-132, -168), (84, 84), (0.5, 1)), [image(WHITE, "Images/Common/RewardIcon3")]),
            localized("TimeCaption", "BoxUpgrade/TimeBought", rect((0.5, 1), (0, -300), (800, 60), (0.5, 1)), SMALL, "#B8BBE0"),
        ]),
        # Centred on the page: the amount row, the time it buys, the confirmation.
        bound(label("Lable", "", rect((0.5, 0.5), (36, 150), (300, 96)), TITLE, DIAMOND, bold=True), "diamondAmountText"),
        bound(label("Time", "", rect((0.5, 0.5), (0, -48), (600, 84)), TITLE, WHITE, bold=True), "diamondTimeText"),
        bound(node("closeSpeedup", rect((0.5, 0.5), (420, 336), (120, 120)),
                   [image(WHITE, "Images/Common/Close", raycast=True), {"type": "Button"}]), "diamondClose"),
        bound(button("SubBtn", rect((0.5, 0.5), (-324, 150), (120, 120)), "-", SECONDARY, caption_size=TITLE), "subBtn"),
        bound(button("AddBtn", rect((0.5, 0.5), (324, 150), (120, 120)), "+", SECONDARY, caption_size=TITLE), "addBtn"),
        bound(button("NormalSpeedupBtn", rect((0.5, 0.5), (0, -228), (480, 156)), None, PRIMARY,
                     [localized("Text", "BoxUpgrade/Confirm", rect(stretch=True), TITLE, WHITE, bold=True)]),
              "diamondConfirm"),
    ], active=False), "diamondPage")

    content = node("Content", rect((0.5, 0.5), (0, 0), (1008, 1728)), [panel_bg()], [
        localized("Title", "BoxUpgrade/Title", rect((0.5, 1), (0, -36), (720, 96), (0.5, 1)), TITLE, GOLD, bold=True),
        info, full, state,
        close_button(),
        speedup, diamond,
    ])
    tapped_mask = bound(node("Mask", rect(stretch=True), [image(MASK, raycast=True), {"type": "Button"}]), "maskBtn")
    write("BoxLevelPanel", screen_root("BoxLevelPanel", [tapped_mask, content]))


def gift_pack_row(active=True):
    # One milestone: what it asks for, the free and the advanced reward (each a tile with its icon,
    # count and marks), and at the right end whichever of the two collect buttons and two state
    # marks the row's state shows. The first row in the list is also the template.
    def reward(name, frame, field, lock):
        kids = [
            bound(node("Icon", rect((0.5, 1), (0, -18), (96, 96), (0.5, 1)), [image(WHITE)]), field + "Icon"),
            bound(label("Count", "", rect((0.5, 0), (0, 6), (160, 54), (0.5, 0)), SMALL, WHITE, bold=True,
                        outline=BG_BOTTOM), field + "Count"),
            bound(node("mark0", rect((1, 1), (12, 12), (60, 60), (1, 1)), [image(WHITE, "Images/Common/GiftCollected")],
                       active=False), field + "Mark0"),
        ]
        if lock:
            kids.append(bound(node("mark1", rect((0, 1), (-12, 12), (60, 60), (0, 1)),
                                   [image(WHITE, "Images/Common/GiftLocked")]), field + "Mark1"))
        return bound(node(name, rect((0, 0.5), (312 if not lock else 504, 0), (168, 168), (0, 0.5)),
                          [image(WHITE, frame)], kids), field)

    desc = bound(label("Desc", "", rect((0, 0.5), (24, 0), (276, 168), (0, 0.5)), BODY, WHITE, "MiddleLeft",
                       bold=True), "desc")
    desc["components"][0]["wrap"] = True
    right = (1, 0.5)
    done = node("ReceivedState0", rect(right, (-24, 0), (216, 120), right), [], [
        node("Icon", rect((0, 0.5), (0, 0), (60, 60), (0, 0.5)), [image(WHITE, "Images/Common/GiftCollected")]),
        localized("Text", "GiftPack/Collected", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [72, 0],
                                                 "offsetMax": [0, 0]}, SMALL, POSITIVE, "MiddleLeft", bold=True),
    ], active=False)
    ahead = node("ReceivedState1", rect(right, (-24, 0), (216, 120), right), [],
                 [localized("Text", "GiftPack/NotReached", rect(stretch=True), SMALL, "#B8BBE0", bold=True)],
                 active=False)
    return node("RewardPackItem", rect((0, 1), (0, 0), (936, 204), (0, 1)),
                [image("#23264F", "Images/Common/Button", sliced=True), {"type": "GiftPackRewardItem"}], [
        desc,
        reward("Reward0", "Images/Common/GiftRewardFree", "reward0", False),
        reward("Reward1", "Images/Common/GiftRewardAdvanced", "reward1", True),
        bound(button("ReceiveBtn0", rect(right, (-24, 0), (216, 120), right), None, PRIMARY,
                     [localized("Text", "GiftPack/Collect", rect(stretch=True), BODY, WHITE, bold=True)],
                     active=False), "receiveBtn0"),
        bound(button("ReceiveBtn1", rect(right, (-24, 0), (216, 120), right), None, PRIMARY,
                     [localized("Text", "GiftPack/Collect", rect(stretch=True), BODY, WHITE, bold=True)],
                     active=False), "receiveBtn1"),
        bound(done, "receivedState0"),
        bound(ahead, "receivedState1"),
    ], active=active)


def gift_pack_panel():
    def currency(name, icon, colour, field, x):
        return node(name, rect((0, 1), (x, -156), (312, 96), (0, 1)),
                    [image("#23264F", "Images/Common/Button", sliced=True)], [
            node("Icon", rect((0, 0.5), (12, 0), (72, 72), (0, 0.5)), [image(WHITE, icon)]),
            bound(label("Count", "", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [96, 0],
                                      "offsetMax": [-24, 0]}, BODY, colour, "MiddleRight", bold=True), field),
        ])

    def tab(name, term, x, on, field):
        path = "Content/ToggleGroup/" + name
        return bound(node(name, rect((0.5, 0.5), (x, 0), (456, 120)),
                          [image(SECONDARY, "Images/Common/Button", raycast=True, sliced=True),
                           {"type": "Toggle", "graphic": {"ref": path + "/On"}, "targetGraphic": {"ref": path},
                            "group": {"ref": "Content/ToggleGroup"}, "isOn": on}], [
            # The chosen tab's colour over the other's, shown while the tab is on.
            node("On", rect(stretch=True), [image(PRIMARY, "Images/Common/Button", sliced=True)]),
            localized("Label", term, rect(stretch=True), BODY, WHITE, bold=True),
        ]), field)

    desc = bound(label("Desc", "", rect((0, 1), (36, -120), (516, 120), (0, 1)), SMALL, WHITE, "UpperLeft"),
                 "packDesc")
    desc["components"][0]["wrap"] = True
    buy = bound(button("BuyBtn", rect((0, 0), (36, 30), (420, 120), (0, 0)), None, PRIMARY, [
        bound(label("Text0", "", rect(stretch=True, inset=12), BODY, WHITE, bold=True, outline="#915108"), "priceText"),
        bound(node("Text1", rect(stretch=True), [], [
            node("Icon", rect((0, 0.5), (24, 0), (60, 60), (0, 0.5)), [image(WHITE, "Images/Common/GiftCollected")]),
            localized("Text", "GiftPack/Bought", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [96, 0],
                                                  "offsetMax": [-24, 0]}, BODY, WHITE, bold=True),
        ], active=False), "boughtMark"),
    ]), "buyBtn")
    top = bound(node("TopView", rect((0.5, 1), (0, -408), (936, 360), (0.5, 1)),
                     [image(WHITE, "Images/Common/Tex1")], [
        bound(label("title0", "", rect((0, 1), (36, -24), (516, 84), (0, 1)), TITLE, GOLD, "MiddleLeft", bold=True,
                    outline=BG_BOTTOM), "title"),
        desc,
        buy,
    ]), "packImage")
    header = node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "anchoredPosition": [0, 0], "sizeDelta": [0, 60]}, [], [
        localized("Milestone", "GiftPack/Milestone", rect((0, 0.5), (24, 0), (276, 60), (0, 0.5)), SMALL, "#B8BBE0",
                  "MiddleLeft"),
        localized("Free", "GiftPack/Free", rect((0, 0.5), (288, 0), (216, 60), (0, 0.5)), SMALL, "#B8BBE0"),
        localized("Advanced", "GiftPack/Advanced", rect((0, 0.5), (480, 0), (216, 60), (0, 0.5)), SMALL, GOLD),
    ])
    column = {"type": "VerticalLayoutGroup", "spacing": 12, "childControlWidth": True,
              "childForceExpandWidth": True}
    rows = bound(node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                  "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                      [column, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                      [gift_pack_row(active=False)]), "rowContainer")
    scroll = node("ScrollView", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, -72]},
                  [{"type": "ScrollRect", "content": {"ref": "Content/RewardsList/ScrollView/Viewport/Content"},
                    "viewport": {"ref": "Content/RewardsList/ScrollView/Viewport"}, "vertical": True,
                    "horizontal": False}],
                  [node("Viewport", rect(stretch=True), [image("#00000001", raycast=True), {"type": "RectMask"}], [rows])])
    rewards = node("RewardsList", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                   "anchoredPosition": [0, -792], "sizeDelta": [936, -828]}, [], [header, scroll])
    content = node("Content", rect((0.5, 0.5), (0, 0), (1008, 1776)), [panel_bg()], [
        localized("Title", "GiftPack/Title", rect((0.5, 1), (0, -36), (720, 96), (0.5, 1)), TITLE, GOLD, bold=True),
        currency("GoldView", "Images/Common/RewardIcon4", GOLD, "goldText", 36),
        currency("DiamondView", "Images/Common/RewardIcon3", DIAMOND, "diamondText", 372),
        node("ToggleGroup", rect((0.5, 1), (0, -276), (936, 120), (0.5, 1)), [{"type": "ToggleGroup"}], [
            tab("Toggle0", "PlayerLevel", -240, True, "toggle0"),
            tab("Toggle1", "BoxLevel", 240, False, "toggle1"),
        ]),
        top,
        rewards,
        close_button(),
    ])
    tapped_mask = bound(node("Mask", rect(stretch=True), [image(MASK, raycast=True), {"type": "Button"}]), "maskBtn")
    write("GiftPackPanel", screen_root("GiftPackPanel", [tapped_mask, content]))
    write("UI/GiftPackRewardItem", gift_pack_row())


if __name__ == "__main__":
    load_scene()
    main_scene()
    loading_view()
    main_panel()
    equipment_item()
    compare_panel()
    info_panel()
    detail_panel()
    help_panel()
    prompt_panel()
    auto_open_box_panel()
    adventure_panel()
    daily_rewards_panel()
    settings_panel()
    display_rewards_panel()
    box_level_panel()
    store_panel()
    gift_pack_panel()
    sandbox_debug_view()
    sandbox_banner()
    sandbox_native()
