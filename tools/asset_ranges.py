"""The numbers that "%d" and "%c" stand for in the resource names the game formats (layers, chapters...)."""

# name pattern -> the values its one formatted number or letter takes; patterns not listed use DEFAULT
RANGES = {
    "images/game/candy/carpetroll%d.png": range(1, 6),
    "images/game/candy/sculpture%d.png": range(1, 4),
    "images/game/candy/paperbox%d.png": range(1, 4),
    "images/game/candy/blocker%d.png": range(1, 4),
    "images/game/candy/nut%d.png": range(1, 4),
    "images/game/candy/giftbox%d.png": range(1, 4),
    "images/game/candy/ribbon%d.png": range(1, 4),
    "images/game/candy/marble%d.png": range(1, 3),
    "images/game/candy/top_frozen%d.png": range(1, 4),
    "images/game/candy/top_tied%d.png": range(1, 4),
    "images/game/candy/sticky_inner_%d.png": range(2, 8),
    "images/mapnav/BC_landmark_symbol_%d.png": range(1, 6),
    "images/mapnav/map_road_0%c.png": "ab",
    "images/mapnav/map_road_1%c.png": "ab",
    "effects/explode_sticky%d.csb": range(1, 3),
    "effects/explode_carpetroll%d.csb": range(1, 6),
    "effects/explode_paperbox%d.csb": range(1, 3),
    "effects/explode_frozen%d.csb": range(1, 4),
    "effects/explode_tied%d.csb": range(1, 4),
    "Dwellcraft/room_data/room_%d.json": (),          # room ids come from the content, not a range
    "Dwellcraft/roomUIs/rooms/Room_%d.csb": (),
    "level/%d.txt": (),
}
DEFAULT = range(1, 4)

# layout node and animation names the code formats -> the numbers they take
NODE_RANGES = {
    "item%d": range(1, 6),
    "target%d": range(0, 3),
    "star%d": range(1, 4),
    "pear%d": range(0, 8),
    "shadow%d": range(0, 8),
    "shade%d": range(0, 8),
    "plane_flying%d": range(1, 4),
    "led%d": range(1, 3),
    "go%d": range(1, 10),
    "step%d": range(1, 5),
}


def expand(pattern, ranges=None):
    """Every name a pattern with one %d or %c stands for; the name itself when it has none."""
    if "%d" not in pattern and "%c" not in pattern:
        return [pattern]
    values = (RANGES if ranges is None else ranges).get(pattern, DEFAULT)
    marker = "%d" if "%d" in pattern else "%c"
    return [pattern.replace(marker, str(v), 1) for v in values]
