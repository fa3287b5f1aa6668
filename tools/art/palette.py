"""The game's palette: the six piece colours and the UI colours (docs/art.md shows the same table)."""

from art.paint import rgb

PIECE_COLOURS = ["red", "yellow", "green", "blue", "purple", "cyan"]   # CandyColor 1..6

PIECE = {
    "red": rgb("#F2424B"),
    "yellow": rgb("#FFC629"),
    "green": rgb("#5CC845"),
    "blue": rgb("#3A86F0"),
    "purple": rgb("#A35BE6"),
    "cyan": rgb("#27D0D6"),
}
PIECE_OUTLINE = {
    "red": rgb("#97192F"),
    "yellow": rgb("#B86A0C"),
    "green": rgb("#247A2C"),
    "blue": rgb("#19449E"),
    "purple": rgb("#55228F"),
    "cyan": rgb("#0D7A88"),
}

UI = {
    "ink": rgb("#4A2E1E"),          # dark warm brown for outlines and text on light panels
    "cream": rgb("#FFF5E1"),        # panel face
    "sand": rgb("#F6D9A8"),         # panel inner border
    "wood": rgb("#C9803F"),         # panel rim
    "sky": rgb("#7CC8F5"),
    "navy": rgb("#24346B"),         # board cells, HUD bars
    "gold": rgb("#FFC93C"),
    "gold_dark": rgb("#C67A10"),
    "green": rgb("#6BCB3B"),
    "green_dark": rgb("#37851F"),
    "orange": rgb("#FF9A2E"),
    "orange_dark": rgb("#B9540E"),
    "blue": rgb("#4AA6FF"),
    "blue_dark": rgb("#1F5FB0"),
    "red": rgb("#FF5A63"),
    "red_dark": rgb("#A8202E"),
    "pink": rgb("#FF7EA8"),
    "grey": rgb("#B7B9C4"),
    "grey_dark": rgb("#6D7080"),
    "white": (255, 255, 255),
}
