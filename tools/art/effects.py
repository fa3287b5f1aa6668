"""Small effect pictures for explosion layouts and particles: glows, sparks, beams, shards, leaves, drops."""

import math

from art.paint import (Canvas, blur, circle, cut, ellipse, flat, grow, intersect, lighter, line, outlined,
                       polygon, rgb, rotate_points, rounded_rect, shift, soften, star_points, union)
from art.palette import UI


def glow(size=96):
    cv = Canvas(size, size)
    c = size / 2
    for k in range(8):
        flat(cv, blur(circle(cv, c, c, c * (0.2 + k * 0.09)), c * 0.08), (255, 255, 255), 40)
    return cv.result()


def spark(size=48):
    cv = Canvas(size, size)
    c = size / 2
    flat(cv, blur(circle(cv, c, c, c * 0.5), c * 0.15), (255, 255, 255), 160)
    flat(cv, soften(polygon(cv, star_points(c, c, c * 0.95, c * 0.16, 4)), 0.5), (255, 255, 255))
    return cv.result()


def small_star(size=40):
    cv = Canvas(size, size)
    c = size / 2
    shape = soften(polygon(cv, star_points(c, c + 1, c * 0.9, c * 0.42)), 1)
    outlined(cv, shape, UI["gold"], UI["gold_dark"], 1.5)
    return cv.result()


def ring(size=122):
    cv = Canvas(size, size)
    c = size / 2
    flat(cv, blur(cut(circle(cv, c, c, c - 6), circle(cv, c, c, c - 14)), 1.5), (255, 255, 255), 230)
    return cv.result()


def smoke(size=64):
    cv = Canvas(size, size)
    c = size / 2
    puff = union(circle(cv, c - 8, c + 4, 16), circle(cv, c + 8, c + 2, 18), circle(cv, c, c - 10, 16))
    flat(cv, blur(puff, 3), (255, 255, 255), 200)
    return cv.result()


def beam(width, height, vertical):
    """A light beam, bright in the middle, soft at the sides (white: layouts tint it)."""
    cv = Canvas(width, height)
    long_, short = (height, width) if vertical else (width, height)
    for k, a in ((0.5, 70), (0.3, 140), (0.12, 255)):
        half = short * k
        box = (width / 2 - half, 0, width / 2 + half, height) if vertical else (0, height / 2 - half, width, height / 2 + half)
        flat(cv, blur(rounded_rect(cv, box, half), half * 0.5), (255, 255, 255), a)
    return cv.result()


def flash(size=122):
    cv = Canvas(size, size)
    c = size / 2
    flat(cv, blur(circle(cv, c, c, c * 0.35), c * 0.12), (255, 255, 255), 200)
    for deg in (0, 90, 45, 135):
        ray = polygon(cv, rotate_points([(c - c * 0.95, c), (c, c - 5), (c + c * 0.95, c), (c, c + 5)], c, c, deg))
        flat(cv, blur(ray, 1), (255, 255, 255), 220 if deg % 90 == 0 else 130)
    return cv.result()


def shard(colour, ink, size=40, seed=0):
    cv = Canvas(size, size)
    c = size / 2
    shapes = [[(c - 14, c - 6), (c + 2, c - 16), (c + 14, c + 2), (c - 2, c + 14)],
              [(c - 12, c - 12), (c + 14, c - 6), (c + 4, c + 14)]]
    outlined(cv, soften(polygon(cv, shapes[seed % 2]), 1), colour, ink, 2)
    return cv.result()


def leaf(size=40):
    cv = Canvas(size, size)
    c = size / 2
    body = soften(polygon(cv, rotate_points([(c - 16, c), (c, c - 7), (c + 16, c), (c, c + 7)], c, c, -30)), 2)
    outlined(cv, body, rgb("#7ED957"), rgb("#2C6B1B"), 2)
    return cv.result()


def honey_drop(size=40):
    from art.paint import drop_points
    cv = Canvas(size, size)
    c = size / 2
    outlined(cv, soften(polygon(cv, drop_points(c, c + 5, 10, 17)), 1), rgb("#FFBF2E"), rgb("#A5570A"), 2)
    return cv.result()


def bubble_bit(size=36):
    cv = Canvas(size, size)
    c = size / 2
    flat(cv, cut(circle(cv, c, c, 14), circle(cv, c, c, 11)), rgb("#9FDBFF"), 230)
    flat(cv, circle(cv, c - 5, c - 5, 3), (255, 255, 255), 230)
    return cv.result()


def confetti(colour, size=24):
    cv = Canvas(size, size)
    flat(cv, rounded_rect(cv, (4, 8, size - 4, size - 8), 2), colour)
    return cv.result()


def hint_glow(size=140):
    """A soft glowing frame around a cell, for hints and tutorial highlights."""
    cv = Canvas(size, size)
    m = (size - 122) / 2
    flat(cv, blur(cut(rounded_rect(cv, (m - 4, m - 4, size - m + 4, size - m + 4), 22),
                      rounded_rect(cv, (m + 6, m + 6, size - m - 6, size - m - 6), 16)), 3), (255, 246, 190), 255)
    return cv.result()


def flow_arrow(size=60):
    """The gravity arrow: a soft white chevron pointing down (turned by the layouts)."""
    cv = Canvas(size, size)
    c = size / 2
    shape = soften(polygon(cv, [(c - 24, c - 14), (c, c + 10), (c + 24, c - 14), (c + 24, c + 2), (c, c + 24), (c - 24, c + 2)]), 2)
    flat(cv, grow(shape, 2), (40, 60, 120), 160)
    flat(cv, shape, (255, 255, 255))
    return cv.result()
