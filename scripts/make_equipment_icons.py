#!/usr/bin/env python3
"""Writes the flat SVG icons of the screens (assets/Resources/Images/Common and Equipment):
one silhouette per slot drawn over each rarity's colours, rarity backgrounds with a frame
and a row of pips (so the rarity reads without colour), and the interface's common shapes.
Run from anywhere: python3 scripts/make_equipment_icons.py"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Images")
OUTLINE = "#1B1D3A"

# Fill and frame per rarity 0..9 (0: an empty slot's placeholder).
RARITY = [("#6B6E85", "#4A4E8C"), ("#F0F0EE", "#87877B"), ("#CCFB69", "#409312"),
          ("#51B9F9", "#0A6297"), ("#BF86DC", "#6F2794"), ("#FFFF53", "#959506"),
          ("#F49223", "#915108"), ("#F65656", "#98120B"), ("#62EFFF", "#098DA0"),
          ("#EF79BB", "#BB2178")]

# Silhouettes of slots 1..12 in a 120x120 box.
SLOTS = {
    1: "M18 70 Q18 34 60 30 Q102 34 102 70 L84 74 Q78 52 60 50 Q42 52 36 74 Z",  # shoulder
    2: "M24 78 Q24 26 60 24 Q96 26 96 78 L96 92 L76 92 L76 72 L44 72 L44 92 L24 92 Z",  # helmet
    3: "M30 22 Q60 70 90 22 M60 62 L76 80 L60 100 L44 80 Z",  # necklace
    4: "M34 30 L86 30 L92 90 L28 90 Z M34 52 L86 52 M32 70 L88 70",  # bracer
    5: "M30 24 L48 20 Q60 32 72 20 L90 24 L100 50 L86 56 L86 100 L34 100 L34 56 L20 50 Z",  # armor
    6: "M34 100 L34 48 Q34 40 42 40 L42 22 L52 22 L52 40 L58 40 L58 18 L68 18 L68 40 L74 40 L74 24 "
       "L84 24 L84 60 L96 50 L100 60 L84 100 Z",  # gloves
    7: "M14 46 L106 46 L106 74 L14 74 Z M48 40 L72 40 L72 80 L48 80 Z",  # belt
    8: "M30 20 L90 20 L96 100 L70 100 L60 50 L50 100 L24 100 Z",  # pants
    9: "M86 14 L106 14 L106 34 L50 90 L38 78 Z M30 70 L50 90 L42 98 L34 90 L22 102 L18 98 L30 86 L22 78 Z",  # weapon
    10: "M60 44 A28 28 0 1 1 59.9 44 Z M60 56 A16 16 0 1 0 60.1 56 Z M48 20 L72 20 L66 40 L54 40 Z",  # ring
    11: "M34 18 L58 18 L58 66 L96 78 Q104 82 102 96 L26 96 Q22 60 34 18 Z",  # shoes
    12: "M60 14 L98 28 Q98 78 60 106 Q22 78 22 28 Z",  # shield
}


def svg(size, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">\n{body}</svg>\n')


def write(path, text, border=None):
    full = os.path.join(ROOT, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)
    if border:
        with open(full + ".meta.json", "w", encoding="utf-8") as f:
            json.dump({"border": border}, f)


def equipment():
    for rarity, (fill, frame) in enumerate(RARITY):
        # A column down the left edge, clear of the centred icon and of the caption below it.
        pips = "".join(
            f'  <circle cx="14" cy="{17 + i * 11}" r="4" fill="{OUTLINE}"/>\n'
            for i in range(rarity))
        write(f"Equipment/equipment-bg-{rarity}", svg(120,
              f'  <rect x="3" y="3" width="114" height="114" rx="20" fill="{fill}" fill-opacity="0.35" '
              f'stroke="{frame}" stroke-width="6"/>\n{pips}'))
        for slot, path in SLOTS.items():
            colour = "#8C8FA8" if rarity == 0 else fill
            opacity = "0.6" if rarity == 0 else "1"
            write(f"Equipment/equipment-icon-{slot}-{rarity}", svg(120,
                  f'  <path d="{path}" fill="{colour}" fill-opacity="{opacity}" fill-rule="evenodd" '
                  f'stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>\n'))


def common():
    write("Common/Panel", svg(120, '  <rect x="2" y="2" width="116" height="116" rx="28" fill="#2E3160" '
                                   'stroke="#4A4E8C" stroke-width="4"/>\n'), [40, 40, 40, 40])
    write("Common/Button", svg(120, '  <rect x="0" y="0" width="120" height="120" rx="28" fill="#FFFFFF"/>\n'),
          [40, 40, 40, 40])
    box = ('  <rect x="30" y="96" width="180" height="114" rx="12" fill="#F49223" stroke="#1B1D3A" stroke-width="6"/>\n'
           '  <path d="M24 96 L36 54 Q40 42 54 42 L186 42 Q200 42 204 54 L216 96 Z" fill="#FFD34D" '
           'stroke="#1B1D3A" stroke-width="6" stroke-linejoin="round"/>\n'
           '  <rect x="102" y="84" width="36" height="54" rx="8" fill="#62EFFF" stroke="#1B1D3A" stroke-width="6"/>\n')
    write("Common/BoxClosed", svg(240, box))
    write("Common/BoxOpen", svg(240,
          '  <rect x="30" y="110" width="180" height="100" rx="12" fill="#F49223" stroke="#1B1D3A" stroke-width="6"/>\n'
          '  <path d="M30 110 L10 40 L200 20 L210 110 Z" fill="#FFD34D" fill-opacity="0.5" stroke="#1B1D3A" '
          'stroke-width="6" stroke-linejoin="round"/>\n'))
    write("Common/RewardIcon1", svg(240, box))
    write("Common/RewardIcon3", svg(120, '  <path d="M60 12 L104 48 L60 108 L16 48 Z" fill="#62EFFF" '
                                         'stroke="#1B1D3A" stroke-width="6" stroke-linejoin="round"/>\n'))
    coin = ('  <circle cx="60" cy="60" r="46" fill="#FFD34D" stroke="#1B1D3A" stroke-width="6"/>\n'
            '  <circle cx="60" cy="60" r="24" fill="none" stroke="#F49223" stroke-width="8"/>\n')
    # A reward entry names its icon by its kind's number (2 is gold), the reward table by its own path.
    write("Common/RewardIcon2", svg(120, coin))
    write("Common/RewardIcon4", svg(120, coin))
    write("Common/attribute-up-icon", svg(60, '  <path d="M30 6 L54 40 L38 40 L38 54 L22 54 L22 40 L6 40 Z" '
                                              'fill="#6FE07A" stroke="#1B1D3A" stroke-width="4"/>\n'))
    write("Common/attribute-down-icon", svg(60, '  <path d="M30 54 L54 20 L38 20 L38 6 L22 6 L22 20 L6 20 Z" '
                                                'fill="#FF413F" stroke="#1B1D3A" stroke-width="4"/>\n'))
    write("Common/Avatar", svg(120, '  <circle cx="60" cy="64" r="44" fill="#F49223" stroke="#1B1D3A" stroke-width="6"/>\n'
                                    '  <path d="M22 44 L26 8 L50 26 Z M98 44 L94 8 L70 26 Z" fill="#F49223" '
                                    'stroke="#1B1D3A" stroke-width="6" stroke-linejoin="round"/>\n'
                                    '  <circle cx="44" cy="60" r="6" fill="#1B1D3A"/><circle cx="76" cy="60" r="6" fill="#1B1D3A"/>\n'
                                    '  <path d="M50 80 Q60 88 70 80" fill="none" stroke="#1B1D3A" stroke-width="5"/>\n'))
    write("Common/Spinner", svg(120, '  <circle cx="60" cy="60" r="44" fill="none" stroke="#4A4E8C" stroke-width="12"/>\n'
                                     '  <path d="M60 16 A44 44 0 0 1 104 60" fill="none" stroke="#FFFFFF" '
                                     'stroke-width="12" stroke-linecap="round"/>\n'))
    write("Common/RedPoint", svg(60, '  <circle cx="30" cy="30" r="24" fill="#FF413F" stroke="#FFFFFF" stroke-width="4"/>\n'))
    write("Common/Info", svg(120, '  <circle cx="60" cy="60" r="50" fill="#5B61B8" stroke="#1B1D3A" stroke-width="6"/>\n'
                                  '  <rect x="53" y="52" width="14" height="40" rx="4" fill="#FFFFFF"/>\n'
                                  '  <circle cx="60" cy="34" r="8" fill="#FFFFFF"/>\n'))
    write("Common/Close", svg(120, '  <circle cx="60" cy="60" r="50" fill="#FF413F" stroke="#1B1D3A" stroke-width="6"/>\n'
                                   '  <path d="M40 40 L80 80 M80 40 L40 80" stroke="#FFFFFF" stroke-width="12" '
                                   'stroke-linecap="round"/>\n'))
    write("Common/Lock", svg(120, '  <rect x="24" y="52" width="72" height="56" rx="10" fill="#6B6E85" stroke="#1B1D3A" stroke-width="6"/>\n'
                                  '  <path d="M38 52 L38 38 Q38 16 60 16 Q82 16 82 38 L82 52" fill="none" '
                                  'stroke="#1B1D3A" stroke-width="8"/>\n'))
    write("Common/Shop", svg(120, '  <path d="M16 48 L28 18 L92 18 L104 48 Z" fill="#FF413F" stroke="#1B1D3A" stroke-width="6" stroke-linejoin="round"/>\n'
                                  '  <rect x="24" y="48" width="72" height="56" fill="#FFD34D" stroke="#1B1D3A" stroke-width="6"/>\n'))
    write("Common/Gift", svg(120, '  <rect x="18" y="46" width="84" height="60" rx="6" fill="#EF79BB" stroke="#1B1D3A" stroke-width="6"/>\n'
                                  '  <rect x="12" y="30" width="96" height="22" rx="6" fill="#EF79BB" stroke="#1B1D3A" stroke-width="6"/>\n'
                                  '  <path d="M60 30 L60 106" stroke="#FFD34D" stroke-width="12"/>\n'))
    write("Common/Explore", svg(120, '  <circle cx="60" cy="60" r="48" fill="#6FE07A" stroke="#1B1D3A" stroke-width="6"/>\n'
                                     '  <path d="M60 24 L72 60 L60 96 L48 60 Z" fill="#FFFFFF" stroke="#1B1D3A" stroke-width="4"/>\n'))
    write("Common/AutoOpen", svg(120, '  <path d="M60 16 A44 44 0 1 1 18 72" fill="none" stroke="#62EFFF" stroke-width="12" stroke-linecap="round"/>\n'
                                      '  <path d="M60 2 L78 16 L60 30 Z" fill="#62EFFF"/>\n'
                                      '  <path d="M48 42 L80 60 L48 78 Z" fill="#FFFFFF" stroke="#1B1D3A" stroke-width="4"/>\n'))
    write("Common/Help", svg(120, '  <circle cx="60" cy="60" r="50" fill="#5B61B8" stroke="#1B1D3A" stroke-width="6"/>\n'
                                  '  <path d="M42 46 Q42 26 60 26 Q78 26 78 44 Q78 56 60 62 L60 74" fill="none" '
                                  'stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>\n'
                                  '  <circle cx="60" cy="92" r="7" fill="#FFFFFF"/>\n'))
    write("Common/NewFlag", svg(120, '  <path d="M8 8 L112 8 L112 60 L60 44 L8 60 Z" fill="#FF413F" stroke="#1B1D3A" stroke-width="6" stroke-linejoin="round"/>\n'))
    # The daily reward's owl, carrying a diamond.
    write("Common/Bird", svg(160,
          '  <path d="M36 84 Q4 96 16 132 Q36 122 44 104 Z M124 84 Q156 96 144 132 Q124 122 116 104 Z" '
          'fill="#8A5A34" stroke="#1B1D3A" stroke-width="6" stroke-linejoin="round"/>\n'
          '  <path d="M46 50 L50 16 L70 40 Z M114 50 L110 16 L90 40 Z" fill="#B07A4A" stroke="#1B1D3A" '
          'stroke-width="6" stroke-linejoin="round"/>\n'
          '  <ellipse cx="80" cy="84" rx="46" ry="50" fill="#B07A4A" stroke="#1B1D3A" stroke-width="6"/>\n'
          '  <ellipse cx="80" cy="100" rx="28" ry="30" fill="#F2D9B0"/>\n'
          '  <circle cx="62" cy="68" r="16" fill="#FFFFFF" stroke="#1B1D3A" stroke-width="5"/>\n'
          '  <circle cx="98" cy="68" r="16" fill="#FFFFFF" stroke="#1B1D3A" stroke-width="5"/>\n'
          '  <circle cx="64" cy="70" r="7" fill="#1B1D3A"/><circle cx="96" cy="70" r="7" fill="#1B1D3A"/>\n'
          '  <path d="M73 84 L87 84 L80 96 Z" fill="#F49223" stroke="#1B1D3A" stroke-width="3" stroke-linejoin="round"/>\n'
          '  <path d="M80 122 L96 137 L80 156 L64 137 Z" fill="#62EFFF" stroke="#1B1D3A" stroke-width="5" '
          'stroke-linejoin="round"/>\n'))
    write("Common/Light", svg(120, '  <circle cx="60" cy="60" r="56" fill="#FFD34D" fill-opacity="0.45"/>\n'))
    # The level-up burst: a dark core the gold level reads on, whatever lies behind it, ringed in
    # gold with twelve short rays.
    rays = "".join(
        f'  <path d="M{120 + 100 * math.cos(a - 0.09):.1f} {120 + 100 * math.sin(a - 0.09):.1f} '
        f'L{120 + 118 * math.cos(a):.1f} {120 + 118 * math.sin(a):.1f} '
        f'L{120 + 100 * math.cos(a + 0.09):.1f} {120 + 100 * math.sin(a + 0.09):.1f} Z" fill="#FFD34D"/>\n'
        for a in (k * math.pi / 6 for k in range(12)))
    write("Common/Burst", svg(240, '  <circle cx="120" cy="120" r="112" fill="#1B1D3A" fill-opacity="0.35"/>\n'
                                   '  <circle cx="120" cy="120" r="96" fill="#1B1D3A" fill-opacity="0.85"/>\n'
                                   '  <circle cx="120" cy="120" r="96" fill="none" stroke="#FFD34D" stroke-width="6"/>\n'
                              + rays))
    # The switch's check and the list's arrow: drawn white over their dark outline, so they read
    # on the secondary button colour of the box and the list field alike.
    check = "M20 62 L48 90 L100 32"
    write("Common/Check", svg(120, f'  <path d="{check}" fill="none" stroke="#1B1D3A" stroke-width="30" '
                                   'stroke-linecap="round" stroke-linejoin="round"/>\n'
                                   f'  <path d="{check}" fill="none" stroke="#FFFFFF" stroke-width="18" '
                                   'stroke-linecap="round" stroke-linejoin="round"/>\n'))
    write("Common/DropdownArrow", svg(60, '  <path d="M8 18 L52 18 L30 46 Z" fill="#FFFFFF" stroke="#1B1D3A" '
                                          'stroke-width="6" stroke-linejoin="round"/>\n'))
    # Box level screen: a step slot (empty frame), its filled stage, the level arrow, the
    # advert's video sign and the top-level box with its crown.
    write("Common/StepSlot", svg(120, '  <rect x="6" y="22" width="108" height="76" rx="18" fill="#14163A" '
                                      'stroke="#4A4E8C" stroke-width="6"/>\n'))
    write("Common/StepFill", svg(120, '  <rect x="14" y="30" width="92" height="60" rx="12" fill="#FFD34D" '
                                      'stroke="#F49223" stroke-width="4"/>\n'
                                      '  <path d="M44 60 L56 72 L78 48" fill="none" stroke="#915108" stroke-width="8" '
                                      'stroke-linecap="round" stroke-linejoin="round"/>\n'))
    write("Common/ArrowRight", svg(60, '  <path d="M8 22 L32 22 L32 8 L54 30 L32 52 L32 38 L8 38 Z" fill="#6FE07A" '
                                       'stroke="#1B1D3A" stroke-width="4" stroke-linejoin="round"/>\n'))
    write("Common/Video", svg(120, '  <rect x="10" y="24" width="100" height="72" rx="16" fill="#FFFFFF" stroke="#1B1D3A" '
                                   'stroke-width="6"/>\n'
                                   '  <path d="M50 40 L78 60 L50 80 Z" fill="#F49223" stroke="#1B1D3A" stroke-width="4" '
                                   'stroke-linejoin="round"/>\n'))
    write("Common/BoxFullLevel", svg(240,
          '  <path d="M60 78 L72 30 L100 58 L120 18 L140 58 L168 30 L180 78 Z" fill="#FFD34D" stroke="#1B1D3A" '
          'stroke-width="6" stroke-linejoin="round"/>\n'
          '  <circle cx="72" cy="30" r="8" fill="#F65656" stroke="#1B1D3A" stroke-width="4"/>\n'
          '  <circle cx="120" cy="18" r="8" fill="#62EFFF" stroke="#1B1D3A" stroke-width="4"/>\n'
          '  <circle cx="168" cy="30" r="8" fill="#6FE07A" stroke="#1B1D3A" stroke-width="4"/>\n'
          '  <rect x="36" y="136" width="168" height="90" rx="12" fill="#F49223" stroke="#1B1D3A" stroke-width="6"/>\n'
          '  <path d="M30 136 L42 98 Q46 88 58 88 L182 88 Q194 88 198 98 L210 136 Z" fill="#FFD34D" '
          'stroke="#1B1D3A" stroke-width="6" stroke-linejoin="round"/>\n'
          '  <rect x="104" y="124" width="32" height="48" rx="8" fill="#62EFFF" stroke="#1B1D3A" stroke-width="6"/>\n'))


def gem(cx, cy, r, fill="#62EFFF"):
    # A cut diamond of radius r: crown, girdle and pavilion, with a facet line.
    return (f'  <path d="M{cx - r} {cy - r * 0.3} L{cx - r * 0.55} {cy - r * 0.85} L{cx + r * 0.55} {cy - r * 0.85} '
            f'L{cx + r} {cy - r * 0.3} L{cx} {cy + r} Z" fill="{fill}" stroke="#1B1D3A" stroke-width="6" '
            f'stroke-linejoin="round"/>\n'
            f'  <path d="M{cx - r} {cy - r * 0.3} L{cx + r} {cy - r * 0.3} M{cx - r * 0.3} {cy - r * 0.3} L{cx} {cy + r} '
            f'L{cx + r * 0.3} {cy - r * 0.3}" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="4"/>\n')


def coin(cx, cy, r):
    return (f'  <ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.45}" fill="#FFD34D" stroke="#1B1D3A" stroke-width="5"/>\n'
            f'  <ellipse cx="{cx}" cy="{cy}" rx="{r * 0.55}" ry="{r * 0.22}" fill="none" stroke="#F49223" stroke-width="4"/>\n')


def store():
    # Six diamond packs, more stones for a bigger pack; the largest two come in a chest.
    piles = [
        [(120, 124, 70)],
        [(92, 140, 52), (150, 112, 52)],
        [(70, 150, 44), (170, 150, 44), (120, 98, 48)],
        [(66, 160, 38), (120, 160, 38), (174, 160, 38), (94, 104, 38), (148, 104, 38)],
    ]
    for i, pile in enumerate(piles, start=1):
        write(f"Store/store-diamond{i}", svg(240, "".join(gem(x, y, r) for x, y, r in pile)))
    chest = ('  <rect x="30" y="120" width="180" height="96" rx="12" fill="#F49223" stroke="#1B1D3A" stroke-width="6"/>\n'
             '  <rect x="102" y="140" width="36" height="44" rx="8" fill="#FFD34D" stroke="#1B1D3A" stroke-width="5"/>\n')
    write("Store/store-diamond5", svg(240, gem(78, 96, 40) + gem(162, 96, 40) + gem(120, 70, 44) + chest))
    write("Store/store-diamond6", svg(240, gem(60, 100, 36) + gem(180, 100, 36) + gem(96, 76, 40) + gem(144, 76, 40)
                                      + gem(120, 48, 42, "#BFF8FF") + chest))
    # Six gold packs: taller and more stacks of coins for more gold.
    stacks = {20: [(120, 4)], 40: [(80, 4), (160, 5)], 100: [(72, 3), (120, 5), (168, 4)],
              200: [(60, 5), (104, 7), (148, 6), (192, 4)], 400: [(56, 7), (98, 9), (142, 10), (186, 8)],
              1000: [(48, 9), (88, 12), (128, 14), (168, 12), (204, 9)]}
    for amount, columns in stacks.items():
        r = {1: 56, 2: 44, 3: 36, 4: 30}.get(len(columns), 24)
        body = "".join(coin(x, 200 - k * (r // 2), r) for x, height in columns for k in range(height))
        write(f"Store/store-coin-shop_diamond2coin_{amount}", svg(240, body))
    # The first-purchase ribbon behind the tile's marker text.
    write("Store/first-purchase", '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="84" viewBox="0 0 240 84">\n'
          '  <path d="M6 6 L234 6 L214 42 L234 78 L6 78 Z" fill="#FF413F" stroke="#1B1D3A" stroke-width="6" '
          'stroke-linejoin="round"/>\n</svg>\n')


def settings_icons():
    # The main screen's settings gear: eight teeth around a ring, with the dark outline.
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        cx, cy = 60 + 40 * math.cos(a), 60 + 40 * math.sin(a)
        teeth.append(f'  <rect x="{cx - 11:.1f}" y="{cy - 11:.1f}" width="22" height="22" rx="4" fill="#D8DAF5" '
                     f'stroke="{OUTLINE}" stroke-width="6" transform="rotate({i * 45} {cx:.1f} {cy:.1f})"/>\n')
    gear = "".join(teeth) + (f'  <circle cx="60" cy="60" r="38" fill="#D8DAF5" stroke="{OUTLINE}" stroke-width="6"/>\n'
                             f'  <circle cx="60" cy="60" r="15" fill="#5B61B8" stroke="{OUTLINE}" stroke-width="6"/>\n')
    write("Common/Settings", svg(120, gear))
    # The knob of an on/off switch.
    write("Common/SwitchDot", svg(120, f'  <circle cx="60" cy="60" r="54" fill="#FFFFFF" stroke="{OUTLINE}" '
                                       'stroke-width="6"/>\n'))


if __name__ == "__main__":
    equipment()
    common()
    store()
    settings_icons()
