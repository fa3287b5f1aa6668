#!/usr/bin/python3
"""Draws the game's base art and packs it: the piece, board, level-UI and map sheets and the full pictures."""

import argparse
import io
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import board, covers, effects, hud, mapnav, pieces, scenes, tutorial, ui  # noqa: E402
from art.palette import PIECE_COLOURS, UI  # noqa: E402
from asset_ranges import RANGES  # noqa: E402
from pack_sheet import SheetError, pack, png_bytes, write_files_atomically  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CANDY, BOARD, EFFECT, ICONS = "images/game/candy/", "images/game/board/", "images/game/effect/", "images/game/icons/"


def layers(pattern):
    return list(RANGES[pattern])


def candy_sheet():
    f = {}
    for colour in PIECE_COLOURS:
        f[f"{CANDY}simple_{colour}.png"] = lambda c=colour: pieces.plain_piece(c)
        f[f"{CANDY}time_{colour}.png"] = lambda c=colour: pieces.timebomb_piece(c)
    f[CANDY + "vertical.png"] = lambda: pieces.line_piece(True)
    f[CANDY + "horizontal.png"] = lambda: pieces.line_piece(False)
    f[CANDY + "bomb.png"] = pieces.bomb_piece
    f[CANDY + "plane.png"] = pieces.plane_piece
    f[CANDY + "rainbow.png"] = pieces.rainbow_piece
    f[CANDY + "drop.png"] = pieces.drop_collectable
    f[CANDY + "apple.png"] = pieces.apple_piece
    f[CANDY + "apple_.png"] = covers.apple_under_honey
    f[CANDY + "bubble.png"] = pieces.bubble
    f[CANDY + "honey.png"] = covers.honey
    f[CANDY + "ribbon_line.png"] = pieces.ribbon_line
    for name, draw in (("carpetroll", pieces.carpetroll), ("sculpture", pieces.sculpture), ("paperbox", pieces.paperbox),
                       ("blocker", pieces.blocker), ("nut", pieces.nut), ("giftbox", pieces.giftbox),
                       ("ribbon", pieces.ribbon), ("top_frozen", covers.frozen), ("top_tied", covers.tied)):
        for n in layers(f"{CANDY}{name}%d.png"):
            f[f"{CANDY}{name}{n}.png"] = lambda d=draw, n=n: d(n)
    for n in layers(CANDY + "sticky_inner_%d.png"):
        f[f"{CANDY}sticky_inner_{n}.png"] = lambda n=n: covers.sticky_inner(n)
    for part in covers.STICKY_PARTS:
        f[f"{CANDY}sticky_{part}.png"] = lambda p=part: covers.sticky_part(p)
    f[CANDY + "pear_platter.png"] = covers.pear_platter
    f[CANDY + "pear.png"] = covers.pear
    f[CANDY + "pear_shadow.png"] = covers.pear_shadow
    f[CANDY + "pear_shade.png"] = covers.pear_shade
    f[CANDY + "drop_baker.png"] = covers.drop_baker
    f[CANDY + "drop_baker_led_on.png"] = lambda: covers.baker_light(True)
    f[CANDY + "drop_baker_led_off.png"] = lambda: covers.baker_light(False)
    f[EFFECT + "grass_init.png"] = covers.grass_tuft
    for kind in ("normal", "line", "bomb"):
        for grass in (False, True):
            name = {("normal", False): "normal", ("normal", True): "grass"}.get((kind, grass), kind + ("grass" if grass else ""))
            f[f"{EFFECT}plane_flying_{name}.png"] = lambda k=kind, g=grass: covers.flying_plane(k, g)
    f.update(effect_frames())
    return f


def effect_frames():
    e = EFFECT
    return {
        e + "glow.png": effects.glow, e + "spark.png": effects.spark, e + "star.png": effects.small_star,
        e + "ring.png": effects.ring, e + "smoke.png": effects.smoke, e + "flash.png": effects.flash,
        e + "beam.png": lambda: effects.beam(40, 122, True), e + "line_beam.png": lambda: effects.beam(122, 40, False),
        e + "shard_ice.png": lambda: effects.shard((220, 244, 255), (79, 154, 208)),
        e + "shard_wood.png": lambda: effects.shard((214, 154, 85), (94, 53, 20), seed=1),
        e + "shard_stone.png": lambda: effects.shard((174, 184, 207), (75, 85, 115)),
        e + "shard_paper.png": lambda: effects.shard((226, 180, 119), (126, 82, 38), seed=1),
        e + "shard_nut.png": lambda: effects.shard((201, 147, 90), (90, 53, 22)),
        e + "leaf.png": effects.leaf, e + "honey_drop.png": effects.honey_drop, e + "bubble_bit.png": effects.bubble_bit,
        e + "confetti_red.png": lambda: effects.confetti(UI["red"]),
        e + "confetti_gold.png": lambda: effects.confetti(UI["gold"]),
        e + "confetti_blue.png": lambda: effects.confetti(UI["blue"]),
        e + "hint_glow.png": effects.hint_glow, e + "flow_arrow.png": effects.flow_arrow,
    }


def board_sheet():
    f = {}
    for part in board.BORDER_PARTS:
        f[f"{BOARD}cell_{part}.png"] = lambda p=part: board.cell_part(p)
        f[f"{BOARD}grass_{part}.png"] = lambda p=part: board.grass_part(p)
    f.update({
        BOARD + "hole_in.png": board.hole_in, BOARD + "hole_out.png": board.hole_out,
        BOARD + "portal_swirl_in.png": lambda: board.portal_swirl((190, 120, 255)),
        BOARD + "portal_swirl_out.png": lambda: board.portal_swirl((120, 220, 255)),
        BOARD + "drop_out.png": board.drop_out, BOARD + "wall_top.png": lambda: board.wall("top"),
        BOARD + "wall_left.png": lambda: board.wall("left"), BOARD + "generator.png": board.generator,
        BOARD + "conveyer_straight.png": lambda: board.conveyer("straight"),
        BOARD + "conveyer_cw.png": lambda: board.conveyer("cw"), BOARD + "conveyer_ccw.png": lambda: board.conveyer("ccw"),
        BOARD + "conveyer_arrow.png": board.conveyer_arrow,
        BOARD + "conveyer_belt_straight.png": lambda: board.conveyer("straight", arrows=False),
        BOARD + "conveyer_belt_curve.png": lambda: board.conveyer("cw", arrows=False),
        BOARD + "shutter_back.png": board.shutter_back, BOARD + "shutter_bottom.png": board.shutter_bottom,
        BOARD + "shutter_box.png": board.shutter_box,
        CANDY + "oil.png": covers.oil,
    })
    for n in layers(CANDY + "marble%d.png"):
        f[f"{CANDY}marble{n}.png"] = lambda n=n: covers.marble(n)
    return f


def ui_sheet():
    """The level screen's own pictures: booster and goal icons, HUD bars, score bar, tutorial mask and panel."""
    f = {}
    for name, image in ui.booster_icons().items():
        f[f"{ICONS}item_{name}.png"] = lambda i=image: i
    for name, image in ui.goal_icons().items():
        f[f"{ICONS}target_{name}.png"] = lambda i=image: i
    level, dlg = "images/ui/level/", "images/ui/dlg/"
    f.update({
        level + "top_bar.png": lambda: ui.hud_bar(1280, 140),
        level + "bottom_bar.png": lambda: ui.hud_bar(760, 140, bottom=True),
        level + "booster_slot.png": lambda: ui.round_button(120, "blue"),
        level + "booster_slot_selected.png": lambda: ui.round_button(120, "orange", True),
        level + "moves_panel.png": lambda: ui.inner_panel(170, 110),
        level + "target_slot.png": lambda: ui.inner_panel(120, 110),
        level + "check.png": lambda: ui.symbol("check", 64, UI["green"], UI["green_dark"]),
        level + "score_bar_bg.png": lambda: ui.bar(300, 34, (30, 36, 80), (14, 18, 44)),
        level + "score_bar_fill.png": lambda: ui.bar(292, 26, UI["gold"], UI["gold_dark"]),
        level + "score_star.png": lambda: ui.star(40), level + "score_star_empty.png": lambda: ui.star(40, False),
        level + "level_indicator.png": ui.level_indicator,
        dlg + "img_coin_big.png": lambda: ui.coin(96),
        dlg + "tutorial_mask.png": tutorial.hole_mask,
        dlg + "tutorial_panel.png": tutorial.text_panel,
        level + "hud_panel.png": lambda: hud.side_panel(270, 500),
        level + "booster_panel.png": lambda: hud.side_panel(150, 590),
        dlg + "banner_band_normal.png": lambda: hud.banner_band("normal"),
        dlg + "banner_band_hard.png": lambda: hud.banner_band("hard"),
        dlg + "banner_ray.png": hud.banner_ray,
        "images/plist/UI/empty.png": lambda: __import__("PIL.Image", fromlist=["Image"]).new("RGBA", (64, 64)),
    })
    return f


def common_ui():
    """Pictures shared by every dialog and screen: buttons, symbols, panels, ribbon, stars, coins, badges."""
    common = "images/ui/common/"
    f = {}
    for colour in ("green", "orange", "blue", "red", "grey"):
        f[f"{common}btn_{colour}.png"] = lambda c=colour: ui.button(300, 110, c)
        f[f"{common}btn_{colour}_pressed.png"] = lambda c=colour: ui.button(300, 110, c, True)
        f[f"{common}btn_small_{colour}.png"] = lambda c=colour: ui.button(200, 84, c)
        f[f"{common}btn_small_{colour}_pressed.png"] = lambda c=colour: ui.button(200, 84, c, True)
        f[f"{common}btn_round_{colour}.png"] = lambda c=colour: ui.round_button(96, c)
        f[f"{common}btn_round_{colour}_pressed.png"] = lambda c=colour: ui.round_button(96, c, True)
    for sym in ("play", "pause", "close", "check", "retry", "home", "settings", "music", "music_off", "sound",
                "sound_off", "lock", "plus"):
        f[f"{common}icon_{sym}.png"] = lambda s=sym: ui.symbol(s)
    f.update({
        common + "star.png": lambda: ui.star(64), common + "star_empty.png": lambda: ui.star(64, False),
        common + "star_big.png": lambda: ui.star(170), common + "star_big_empty.png": lambda: ui.star(170, False),
        common + "coin.png": lambda: ui.coin(64), common + "roomcoin.png": lambda: ui.coin(64, room=True),
        common + "heart.png": lambda: ui.heart_icon(64),
        common + "panel.png": lambda: ui.panel(760, 560), common + "panel_small.png": lambda: ui.panel(560, 380),
        common + "inner_panel.png": lambda: ui.inner_panel(520, 150),
        common + "inner_slot.png": lambda: ui.inner_panel(140, 140),
        common + "ribbon.png": lambda: ui.ribbon_banner(620, 130),
        common + "badge_red.png": lambda: ui.badge(48, UI["red"], UI["red_dark"]),
        common + "badge_plus.png": lambda: ui.badge(48, UI["green"], UI["green_dark"], "plus"),
        common + "bar_bg.png": lambda: ui.bar(420, 40, (60, 50, 90), (30, 24, 50)),
        common + "bar_fill.png": lambda: ui.loading_bar_fill(412, 32),
    })
    return f


def mapnav_sheet():
    """The level map's pictures, and the common UI (both sheets are loaded at start-up)."""
    m = "images/mapnav/"
    f = {f"{m}BC_landmark_symbol_{i}.png": (lambda i=i: mapnav.landmark(i)) for i in RANGES[m + "BC_landmark_symbol_%d.png"]}
    f.update({m + "map_level.png": mapnav.map_level, m + "map_line.png": mapnav.map_line,
              m + "slide_scene_slice.png": mapnav.slide_scene_slice})
    for reached in (0, 1):
        for v in "ab":
            f[f"{m}map_road_{reached}{v}.png"] = lambda r=reached, v=v: mapnav.map_road(bool(r), v)
    f.update(common_ui())
    return f


SHEETS = {
    "images/img_game_candy.plist": candy_sheet,
    "images/img_game_board.plist": board_sheet,
    "images/img_ui_level.plist": ui_sheet,
    "images/img_mapnav.plist": mapnav_sheet,
}

PICTURES = {
    "images/background/1.jpg": scenes.level_background,
    "images/background/title.jpg": scenes.title_background,
    "images/background/loading.jpg": scenes.loading_background,
    "images/title/logo.png": scenes.logo,
    "images/streak.png": scenes.streak,
    "images/cloud_comingsoon.png": scenes.cloud_coming_soon,
    "images/shutter_pattern.png": board.shutter_pattern,
}


def frames_of(sheet):
    return SHEETS[sheet]()


def build_sheet(sheet, resource_root):
    frames = frames_of(sheet)
    work = tempfile.mkdtemp(prefix="roomvista-art-")
    try:
        for name, draw in frames.items():
            path = os.path.join(work, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            draw().save(path)
        placed = pack([work], os.path.join(resource_root, sheet), names=list(frames), names_file=sheet, trim=True)
    finally:
        shutil.rmtree(work)
    return placed


def picture_bytes(path, image):
    if path.endswith(".jpg"):
        buffer = io.BytesIO()
        image.convert("RGB").save(buffer, format="JPEG", quality=88, optimize=True)
        return buffer.getvalue()
    return png_bytes(image)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Draw the base art and pack the sprite sheets into resources/. "
                                                 "The same run always gives the same files.")
    parser.add_argument("only", nargs="*", help="sheet or picture paths to make (default: all)")
    parser.add_argument("--resources", default=os.path.join(REPO, "resources"))
    parser.add_argument("--list", action="store_true", help="print every frame name of every sheet and stop")
    args = parser.parse_args(argv)
    if args.list:
        for sheet in SHEETS:
            for name in sorted(frames_of(sheet)):
                print(f"{sheet}\t{name}")
        return 0
    wanted = args.only or list(SHEETS) + list(PICTURES)
    unknown = [w for w in wanted if w not in SHEETS and w not in PICTURES]
    if unknown:
        print(f"make_art: error: unknown output(s): {', '.join(unknown)}", file=sys.stderr)
        return 1
    try:
        for sheet in (w for w in wanted if w in SHEETS):
            placed = build_sheet(sheet, args.resources)
            print(f"make_art: {sheet}: {len(placed)} frames")
        pictures = {os.path.join(args.resources, p): picture_bytes(p, PICTURES[p]()) for p in wanted if p in PICTURES}
        write_files_atomically(pictures)
        for p in pictures:
            print(f"make_art: {os.path.relpath(p, args.resources)}")
    except SheetError as error:
        print(f"make_art: error: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
