"""The variant chooser (Dwellcraft/roomUIs/selectItemDlg.csb): a strip along the bottom of the room screen.

"ImageBack" holds three variant buttons "btnItem1".."btnItem3", each with the variant's thumbnail ("imgItem") over
a gold selection mark ("imgBackSel", shown on the previewed variant), the confirm button "btnConfirm" and the
cancel button "btnCancel2". "btnCancel1" is the room above the strip: a tap there cancels too. "arrow1".."arrow4"
are the tutorial pointers over the variant buttons and the confirm button. "show" slides the strip up, "hide" down;
the strip starts below the screen with its buttons off.
"""

from _parts import ui
from layoutlib import Button, Group, ImageView, Layout, Panel, Sprite, Timeline

SHOWN_Y = 0
HIDDEN_Y = -300
SLOT_XS = [360, 560, 760]
SLOT_Y = 120
GOLD = [255, 201, 60]


def variant_button(n, x):
    return Button(
        f"btnItem{n}",
        Sprite("imgBackSel", frame=ui("inner_slot"), position=(80, 80), scale=1.22, color=GOLD, visible=False),
        ImageView("imgItem", frame=ui("inner_slot"), size=(128, 128), position=(80, 80)),
        normal=ui("inner_slot"), size=(160, 160), position=(x, SLOT_Y),
    )


def arrow(n, x, y):
    return Group(f"arrow{n}", Sprite("arrow", frame=ui("icon_play"), rotation=90, scale=1.1), position=(x, y),
                 visible=False)


def build():
    back = Panel(
        "ImageBack",
        Sprite("bar", frame=ui("panel_small"), position=(640, 120), scale=(1.6, 0.62)),
        *[variant_button(n + 1, x) for n, x in enumerate(SLOT_XS)],
        Button("btnConfirm", Sprite("icon", frame=ui("icon_check"), position=(100, 46)), normal=ui("btn_small_green"),
               pressed=ui("btn_small_green_pressed"), position=(980, 160), scale=0.9),
        Button("btnCancel2", Sprite("icon", frame=ui("icon_close"), position=(100, 46)), normal=ui("btn_small_red"),
               pressed=ui("btn_small_red_pressed"), position=(980, 76), scale=0.9),
        *[arrow(n + 1, x, SLOT_Y + 130) for n, x in enumerate(SLOT_XS)],
        arrow(4, 980, 250),
        size=(1280, 240), position=(0, HIDDEN_Y), touchEnabled=True,
    )
    cancel_area = Button("btnCancel1", normal="images/plist/UI/empty.png", size=(2400, 480), position=(640, 480),
                         enabled=False)
    root = Group("root", cancel_area, back, size=(1280, 720))

    timeline = Timeline(fps=60, duration=50)
    timeline.animation("show", 0, 20)
    timeline.animation("hide", 30, 50)
    timeline.track("ImageBack", "position").key(0, (0, HIDDEN_Y), "backOut").key(20, (0, SHOWN_Y)) \
        .key(30, (0, SHOWN_Y), "sineIn").key(50, (0, HIDDEN_Y))
    return Layout("Dwellcraft/roomUIs/selectItemDlg.csb", root, timeline)
