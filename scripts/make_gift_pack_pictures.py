#!/usr/bin/env python3
"""Writes the gift pack screen's pictures (assets/Resources/Images/Common): the two pack banners
(Tex1 the player-level pack, Tex0 the box-level pack), the frames of a row's free and advanced
reward, and the collected and locked marks. Flat shapes in the screens' palette with the 6-unit
dark outline; each banner keeps its left part plain for the title, the description and the buy
button drawn over it. Run from anywhere: python3 scripts/make_gift_pack_pictures.py"""
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Images", "Common")
OUTLINE = "#1B1D3A"
PANEL, BORDER = "#2E3160", "#4A4E8C"
PRIMARY, SECONDARY, DISABLED = "#F49223", "#5B61B8", "#6B6E85"
GOLD, DIAMOND, POSITIVE = "#FFD34D", "#62EFFF", "#6FE07A"

BANNER_W, BANNER_H = 936, 360


def svg(width, height, body, defs=""):
    defs = f"  <defs>\n{defs}  </defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{defs}{body}</svg>\n')


def write(name, text):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def gradient(gid, top, bottom):
    return (f'    <linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">\n'
            f'      <stop offset="0" stop-color="{top}"/>\n'
            f'      <stop offset="1" stop-color="{bottom}"/>\n'
            f'    </linearGradient>\n')


def banner_frame(gid, rim):
    return (f'  <rect x="2" y="2" width="{BANNER_W - 4}" height="{BANNER_H - 4}" rx="28" fill="url(#{gid})" '
            f'stroke="{rim}" stroke-width="4"/>\n')


def diamond(cx, cy, r):
    return (f'  <path d="M{cx} {cy - r} L{cx + r * 0.8:.0f} {cy - r * 0.2:.0f} L{cx} {cy + r} '
            f'L{cx - r * 0.8:.0f} {cy - r * 0.2:.0f} Z" fill="{DIAMOND}" stroke="{OUTLINE}" stroke-width="6" '
            f'stroke-linejoin="round"/>\n')


def star(cx, cy, r, fill=GOLD):
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        angle = -math.pi / 2 + i * math.pi / 5
        points.append(f"{cx + radius * math.cos(angle):.1f} {cy + radius * math.sin(angle):.1f}")
    return (f'  <path d="M{" L".join(points)} Z" fill="{fill}" stroke="{OUTLINE}" stroke-width="6" '
            f'stroke-linejoin="round"/>\n')


def player_pack():
    # Steps of rising levels crowned by a star, with the diamonds the pack pays.
    steps = ""
    for i, height in enumerate((84, 144, 204)):
        x = 612 + i * 96
        steps += (f'  <rect x="{x}" y="{318 - height}" width="84" height="{height}" rx="12" fill="{SECONDARY}" '
                  f'stroke="{OUTLINE}" stroke-width="6"/>\n'
                  f'  <path d="M{x + 24} {318 - height + 48} L{x + 42} {318 - height + 30} L{x + 60} '
                  f'{318 - height + 48}" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" '
                  f'stroke-linejoin="round"/>\n')
    body = (banner_frame("bg", GOLD) + steps + star(852, 72, 54)
            + diamond(588, 96, 30) + diamond(690, 54, 22) + diamond(900, 198, 26))
    write("Tex1", svg(BANNER_W, BANNER_H, body, gradient("bg", "#4B3F9E", PANEL)))


def box_pack():
    # The treasure box with a rising arrow for its level, and the boxes the pack pays.
    box = ('  <rect x="596" y="168" width="216" height="138" rx="14" fill="#F49223" stroke="#1B1D3A" '
           'stroke-width="6"/>\n'
           '  <path d="M588 168 L602 118 Q606 104 622 104 L786 104 Q802 104 806 118 L820 168 Z" fill="#FFD34D" '
           'stroke="#1B1D3A" stroke-width="6" stroke-linejoin="round"/>\n'
           '  <rect x="682" y="152" width="44" height="64" rx="10" fill="#62EFFF" stroke="#1B1D3A" '
           'stroke-width="6"/>\n')
    arrow = (f'  <path d="M862 160 L862 88 L838 88 L880 34 L922 88 L898 88 L898 160 Z" fill="{POSITIVE}" '
             f'stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>\n')
    small = ('  <rect x="526" y="246" width="60" height="48" rx="8" fill="#F49223" stroke="#1B1D3A" '
             'stroke-width="6"/>\n'
             '  <rect x="520" y="228" width="72" height="24" rx="6" fill="#FFD34D" stroke="#1B1D3A" '
             'stroke-width="6"/>\n')
    body = banner_frame("bg", PRIMARY) + small + box + arrow
    write("Tex0", svg(BANNER_W, BANNER_H, body, gradient("bg", "#7A4A2A", PANEL)))


def reward_frames():
    # The free reward sits on the screens' secondary colour, the advanced one on gold; the screen
    # tints a whole tile grey when its reward is taken or out of reach.
    write("GiftRewardFree", svg(168, 168,
          f'  <rect x="3" y="3" width="162" height="162" rx="24" fill="#3B3F80" stroke="{SECONDARY}" '
          f'stroke-width="6"/>\n'))
    write("GiftRewardAdvanced", svg(168, 168,
          f'  <rect x="3" y="3" width="162" height="162" rx="24" fill="#5A4A2E" stroke="{GOLD}" '
          f'stroke-width="6"/>\n'))


def marks():
    write("GiftCollected", svg(60, 60,
          f'  <circle cx="30" cy="30" r="26" fill="{POSITIVE}" stroke="{OUTLINE}" stroke-width="4"/>\n'
          f'  <path d="M17 31 L26 40 L43 21" fill="none" stroke="#FFFFFF" stroke-width="7" '
          f'stroke-linecap="round" stroke-linejoin="round"/>\n'))
    write("GiftLocked", svg(60, 60,
          f'  <circle cx="30" cy="30" r="26" fill="{DISABLED}" stroke="{OUTLINE}" stroke-width="4"/>\n'
          f'  <rect x="18" y="28" width="24" height="18" rx="4" fill="#FFFFFF"/>\n'
          f'  <path d="M23 28 L23 22 Q23 15 30 15 Q37 15 37 22 L37 28" fill="none" stroke="#FFFFFF" '
          f'stroke-width="5"/>\n'))


if __name__ == "__main__":
    player_pack()
    box_pack()
    reward_frames()
    marks()
