#!/usr/bin/python3
"""Writes the stand-in's official-character figure (skeleton, atlas, page picture) and the
client's eye picture of the fake error screen. Run from the project's root; the output is
committed, so this only runs when the figure changes."""
import json
import math
import struct
import zlib

W = H = 256


def png(width, height, pixels):
    raw = b"".join(b"\0" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)

    def put(self, x, y, rgba):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[(y * self.w + x) * 4:(y * self.w + x) * 4 + 4] = bytes(rgba)

    def fill(self, x0, y0, w, h, inside, rgba):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                if inside((x - x0 + 0.5) / w, (y - y0 + 0.5) / h):
                    self.put(x, y, rgba)


def ellipse(u, v):
    return (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.25


def rounded(u, v, r=0.2):
    cu = min(max(u, r), 1 - r)
    cv = min(max(v, r), 1 - r)
    return (u - cu) ** 2 + (v - cv) ** 2 <= r * r


SKIN = (246, 214, 190, 255)
HAIR = (86, 62, 120, 255)
SHIRT = (232, 236, 246, 255)
DRESS = (120, 160, 240, 255)

# name: (x, y, w, h) in the page
REGIONS = {
    "head": (2, 2, 100, 100),
    "body": (106, 2, 70, 140),
    "cloth": (180, 2, 72, 110),
    "arm": (2, 106, 24, 110),
    "leg": (30, 106, 30, 140),
    "mouth": (64, 106, 30, 10),
    "mouth_happy": (64, 120, 30, 14),
    "mouth_sad": (64, 138, 30, 14),
    "blush": (64, 156, 60, 14),
}


def draw_page():
    c = Canvas(W, H)
    x, y, w, h = REGIONS["head"]
    c.fill(x, y, w, h, ellipse, SKIN)
    # Hair: the top of the head, with a fringe that dips at the sides.
    c.fill(x, y, w, h, lambda u, v: ellipse(u, v) and v < 0.3 + 0.25 * abs(u - 0.5), HAIR)
    for ex in (28, 62):
        c.fill(x + ex, y + 48, 10, 14, ellipse, (40, 30, 60, 255))
    x, y, w, h = REGIONS["body"]
    c.fill(x, y, w, h, rounded, SHIRT)
    x, y, w, h = REGIONS["cloth"]
    c.fill(x, y, w, h, lambda u, v: abs(u - 0.5) <= 0.3 + 0.2 * v, DRESS)
    x, y, w, h = REGIONS["arm"]
    c.fill(x, y, w, h, lambda u, v: rounded(u, v, 0.45), SKIN)
    x, y, w, h = REGIONS["leg"]
    c.fill(x, y, w, h, lambda u, v: rounded(u, v, 0.4), SKIN)
    x, y, w, h = REGIONS["mouth"]
    c.fill(x, y, w, h, lambda u, v: 0.3 < v < 0.7, (150, 60, 70, 255))
    x, y, w, h = REGIONS["mouth_happy"]
    c.fill(x, y, w, h, lambda u, v: abs(v - (0.2 + 0.6 * (1 - 4 * (u - 0.5) ** 2))) < 0.2, (150, 60, 70, 255))
    x, y, w, h = REGIONS["mouth_sad"]
    c.fill(x, y, w, h, lambda u, v: abs(v - (0.8 - 0.6 * (1 - 4 * (u - 0.5) ** 2))) < 0.2, (150, 60, 70, 255))
    x, y, w, h = REGIONS["blush"]
    c.fill(x, y, 16, h, ellipse, (240, 120, 140, 200))
    c.fill(x + w - 16, y, 16, h, ellipse, (240, 120, 140, 200))
    return png(W, H, c.px)


def atlas():
    lines = ["", "figure.png", "size: %d,%d" % (W, H), "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name, (x, y, w, h) in REGIONS.items():
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def rotate_loop(angle, period):
    return [{"time": 0, "value": 0}, {"time": period / 2, "value": angle}, {"time": period, "value": 0}]


def head_shape(rotate=None, shake=0, period=2.0):
    out = {}
    if rotate:
        out["rotate"] = rotate_loop(rotate, period)
    if shake:
        out["translate"] = [{"time": t / 10 * period, "x": shake * (1 if t % 2 else -1)} for t in range(11)]
    return out


def face(mouth, blush=False, tint=None):
    slots = {"mouth": {"attachment": [{"name": mouth}]}, "blush": {"attachment": [{"name": "blush" if blush else None}]}}
    if tint:
        slots["head"] = {"color": [{"color": "ffffffff"}, {"time": 1, "color": tint}, {"time": 2, "color": "ffffffff"}]}
    return slots


def skeleton():
    bones = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": 150},
        {"name": "torso", "parent": "hip", "y": 70},
        # The parallax control: the head hangs below it, so tilting moves the head.
        {"name": "PM", "parent": "root"},
        {"name": "head", "parent": "PM", "y": 335},
        {"name": "click_point", "parent": "head", "y": 10},
        {"name": "arm_l", "parent": "torso", "x": -44, "y": 10},
        {"name": "arm_r", "parent": "torso", "x": 44, "y": 10},
        {"name": "leg_l", "parent": "hip", "x": -18, "y": -75},
        {"name": "leg_r", "parent": "hip", "x": 18, "y": -75},
    ]
    slots = [
        {"name": "leg_l", "bone": "leg_l", "attachment": "leg"},
        {"name": "leg_r", "bone": "leg_r", "attachment": "leg"},
        {"name": "arm_l", "bone": "arm_l", "attachment": "arm"},
        {"name": "arm_r", "bone": "arm_r", "attachment": "arm"},
        {"name": "body", "bone": "torso", "attachment": "body"},
        {"name": "cloth", "bone": "torso", "attachment": "cloth"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "mouth", "bone": "head", "attachment": "mouth"},
        {"name": "blush", "bone": "head"},
    ]
    skin = {
        "leg_l": {"leg": {"width": 30, "height": 140}},
        "leg_r": {"leg": {"width": 30, "height": 140}},
        "arm_l": {"arm": {"width": 24, "height": 110, "y": -45, "rotation": -8}},
        "arm_r": {"arm": {"width": 24, "height": 110, "y": -45, "rotation": 8}},
        "body": {"body": {"width": 70, "height": 140}},
        "cloth": {"cloth": {"width": 80, "height": 116, "y": -18}},
        "head": {"head": {"width": 100, "height": 100}},
        "mouth": {"mouth": {"width": 30, "height": 10, "y": -28},
                  "mouth_happy": {"width": 30, "height": 14, "y": -28},
                  "mouth_sad": {"width": 30, "height": 14, "y": -28}},
        "blush": {"blush": {"width": 60, "height": 14, "y": -16}},
    }
    anims = {
        "breath": {"bones": {"torso": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1.2, "x": 1.02, "y": 1.04}, {"time": 2.4, "x": 1, "y": 1}]},
                             "head": {"translate": [{"time": 0, "y": 0}, {"time": 1.2, "y": 5}, {"time": 2.4, "y": 0}]}}},
        "normal": {"slots": face("mouth")},
        "happy": {"bones": {"head": head_shape(rotate=6, period=1.2)}, "slots": face("mouth_happy", blush=True)},
        "sad": {"bones": {"head": {"rotate": [{"time": 0, "value": -10}]}}, "slots": face("mouth_sad", tint="b0c0ffff")},
        "angry": {"bones": {"head": head_shape(shake=3, period=0.6)}, "slots": face("mouth_sad", tint="ff9090ff")},
        "scared": {"bones": {"head": head_shape(shake=2, period=0.3), "arm_l": {"rotate": [{"value": -30}]}, "arm_r": {"rotate": [{"value": 30}]}},
                   "slots": face("mouth", tint="d0d0ffff")},
        "disdainful": {"bones": {"head": {"rotate": [{"value": 12}]}}, "slots": face("mouth_sad")},
        "shy": {"bones": {"head": {"rotate": [{"value": -6}]}}, "slots": face("mouth", blush=True)},
        "dressed": {"slots": {"cloth": {"attachment": [{"name": "cloth"}]}}},
        "naked": {"slots": {"cloth": {"attachment": [{"name": None}]}}},
        "easterEgg_idle_IN": {"bones": {"root": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 0.9, "y": 0.9}]}}},
        "easterEgg_idle": {"bones": {"root": {"scale": [{"x": 0.9, "y": 0.9}]}, "head": head_shape(rotate=4, period=3)}},
        "easterEgg_IN1": {"bones": {"arm_r": {"rotate": [{"time": 0, "value": 0}, {"time": 2, "value": 120}]}}},
        "easterEgg_IN1_idle": {"bones": {"arm_r": {"rotate": [{"time": 0, "value": 120}, {"time": 1, "value": 100}, {"time": 2, "value": 120}]}}},
        "easterEgg_IN2": {"bones": {"PM": {"rotate": [{"time": 0, "value": 0}, {"time": 2, "value": 360}]}}},
        "easterEgg_OUT": {"bones": {"arm_r": {"rotate": [{"time": 0, "value": 120}, {"time": 2, "value": 0}]}}},
        "easterEgg_idle_OUT": {"bones": {"root": {"scale": [{"time": 0, "x": 0.9, "y": 0.9}, {"time": 1, "x": 1, "y": 1}]}}},
        "caidan": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 180}, {"time": 2, "value": 360}]}}},
        "SPINE_ERROR": {"slots": {s: {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.1, "color": "ff4040ff", "curve": "stepped"},
                                               {"time": 0.3, "color": "ffffff80"}, {"time": 0.5, "color": "ffffffff"}]}
                                  for s in ("head", "body", "cloth")}},
        "SPINE_ERROR_ENDING": {"slots": {s: {"color": [{"time": 0, "color": "ff4040ff"}, {"time": 1, "color": "ffffffff"}]}
                                         for s in ("head", "body", "cloth")}},
    }
    for i in range(1, 6):
        anims["easterEgg_S%d" % i] = {"bones": {"head": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 10 * i}, {"time": 2, "value": 0}]}}}
    return {"skeleton": {"spine": "4.1.24", "width": 200, "height": 520}, "bones": bones, "slots": slots,
            "skins": [{"name": "default", "attachments": skin}], "animations": anims}


def eye():
    n = 200
    c = Canvas(n, n)
    for y in range(n):
        for x in range(n):
            u, v = (x + 0.5) / n - 0.5, (y + 0.5) / n - 0.5
            almond = abs(v) <= 0.28 * math.cos(math.pi * u) and abs(u) < 0.5
            ring = u * u + v * v <= 0.18 ** 2 and u * u + v * v >= 0.1 ** 2
            pupil = u * u + v * v <= 0.06 ** 2
            outline = almond and abs(abs(v) - 0.28 * math.cos(math.pi * u)) < 0.02
            if outline or ring or pupil:
                c.put(x, y, (255, 255, 255, 255))
            elif almond:
                c.put(x, y, (255, 255, 255, 40))
    return png(n, n, c.px)


if __name__ == "__main__":
    with open("devservice/seed/files/figure.png", "wb") as f:
        f.write(draw_page())
    with open("devservice/seed/files/figure.atlas", "w") as f:
        f.write(atlas())
    with open("devservice/seed/files/figure.json", "w") as f:
        json.dump(skeleton(), f, indent=1)
    with open("assets/images/errorEye.png", "wb") as f:
        f.write(eye())
