"""The settings dialog, which is also the level screen's pause menu (scene/SettingDlg.csb), and the rating dialog
(scene/RateDlg.csb).

Settings: a cream panel under a ribbon titled "Settings"; two large round switches (music, sound), each a pair of
buttons in one place of which the game shows one ("btn_music_on" green with the note, "btn_music_off" grey with the
crossed note; the same for sound); "btn_exit" along the bottom; "btn_close" on the panel's corner; "btn_rateus", a
small star button in the bottom-left corner, which the game shows only over the level map.

Rating: a smaller panel with five big stars that twinkle one after another (the game loops the timeline once the
dialog has dropped in), a line of text, the reward ("rewardNode", a text "500" with a coin, hidden by the game
unless the reward is offered) and the buttons "btn_no", "btn_rate" and "btn_close".
"""

from _parts import INK, TEXT_FONT, TITLE_FONT, WHITE, ui
from layoutlib import Button, Group, Layout, Sprite, Text, Timeline

TITLE_OUTLINE = [176, 40, 90, 255, 5]
BUTTON_OUTLINE_GREEN = [31, 110, 40]
CAPTION = [110, 72, 44, 255]


def round_button(name, colour, icon, position, scale, visible=True):
    """A round button (96 x 96 picture) with an icon centred on it."""
    return Button(name, Sprite("icon", frame=ui(icon), position=(48, 50)), normal=ui(f"btn_round_{colour}"),
                  pressed=ui(f"btn_round_{colour}_pressed"), position=position, scale=scale, visible=visible)


def ribbon(y, title, scale=0.8, font_size=46):
    return [Sprite("ribbon", frame=ui("ribbon"), position=(640, y), scale=scale),
            Text("lbl_title", text=title, font=TITLE_FONT, fontSize=font_size, textColor=WHITE, outline=TITLE_OUTLINE,
                 position=(640, y + 10))]


def switch(kind, label, x, y):
    """One switch: the on and off buttons at one place and the caption under them."""
    return Group(
        f"switch_{kind}",
        round_button(f"btn_{kind}_on", "green", f"icon_{label.lower()}", (0, 0), 1.3),
        round_button(f"btn_{kind}_off", "grey", f"icon_{label.lower()}_off", (0, 0), 1.3, visible=False),
        Text(f"lbl_{kind}", text=label, font=TEXT_FONT, fontSize=30, textColor=CAPTION, position=(0, -92)),
        position=(x, y),
    )


def settings_dialog():
    root = Group(
        "root",
        Sprite("bg", frame=ui("panel"), position=(640, 352), scale=0.9),
        Sprite("switch_bg", frame=ui("inner_panel"), position=(640, 420), scale=(1.08, 1.55)),
        *ribbon(612, "Settings"),
        switch("music", "Music", 530, 442),
        switch("sound", "Sound", 750, 442),
        Button("btn_exit", normal=ui("btn_orange"), pressed=ui("btn_orange_pressed"), title="Exit", font=TITLE_FONT,
               fontSize=50, titleColor=[255, 255, 255], position=(640, 218), scale=0.78),
        round_button("btn_rateus", "green", "star", (380, 190), 0.72),
        round_button("btn_close", "red", "icon_close", (958, 588), 0.8),
        size=(1280, 720),
    )
    return Layout("scene/SettingDlg.csb", root)


# --- rating ------------------------------------------------------------------------------------------

STAR_XS = [460, 550, 640, 730, 820]
STAR_Y = 448
PERIOD = 150          # one loop: the stars twinkle one after another over 2.5 s


def rate_dialog():
    stars = [Sprite(f"star{i}", frame=ui("star_big"), position=(x, STAR_Y + (12 if i == 2 else 0)),
                    scale=0.5 if i != 2 else 0.6) for i, x in enumerate(STAR_XS)]
    reward = Text("rewardNode", Sprite("coin", frame=ui("coin"), position=(-34, 20), scale=0.8),
                  text="500", font=TITLE_FONT, fontSize=44, textColor=[255, 214, 64, 255],
                  outline=[150, 80, 10, 255, 4], position=(668, 286))
    root = Group(
        "root",
        Sprite("bg", frame=ui("panel_small"), position=(640, 352), scale=(1.12, 1.14)),
        *ribbon(562, "Enjoying Roomvista?", scale=0.86, font_size=36),
        Group("stars", *stars),
        Text("lbl_text", text="Tell us how you like it!", font=TEXT_FONT, fontSize=32, textColor=INK,
             position=(640, 352)),
        reward,
        Button("btn_no", normal=ui("btn_grey"), pressed=ui("btn_grey_pressed"), title="Later", font=TITLE_FONT,
               fontSize=46, titleColor=[255, 255, 255], position=(532, 198), scale=0.66),
        Button("btn_rate", normal=ui("btn_green"), pressed=ui("btn_green_pressed"), title="Rate", font=TITLE_FONT,
               fontSize=46, titleColor=[255, 255, 255], position=(748, 198), scale=0.66),
        round_button("btn_close", "red", "icon_close", (944, 540), 0.75),
        size=(1280, 720),
    )
    timeline = Timeline(fps=60, duration=PERIOD)
    timeline.animation("normal", 0, PERIOD)
    for i, star in enumerate(stars):
        base = 0.6 if i == 2 else 0.5
        start = 10 + i * 18
        timeline.track(f"star{i}", "scale").key(0, base).key(start, base, "sineOut").key(
            start + 12, base * 1.18, "sineIn").key(start + 26, base).key(PERIOD, base)
        timeline.track(f"star{i}", "rotation").key(0, 0).key(start, 0, "sineInOut").key(
            start + 13, -8 if i % 2 else 8, "sineInOut").key(start + 26, 0).key(PERIOD, 0)
    return Layout("scene/RateDlg.csb", root, timeline)


def build():
    return [settings_dialog(), rate_dialog()]
