"""The story overlay's speakers (Dwellcraft/roomUIs/NarrativeDlg.csb).

"imgLeftHuman" and "imgRightHuman" are the two speakers: a portrait ("imgCharacter", the game loads the speaker's
picture into it) standing on the black band at the bottom, beside a speech card with the speaker's name
("txtTitle") and line ("txtContent"). Both wait off screen; "leftshow"/"lefthide" slide the left speaker in from
and out to the left edge, "rightshow"/"righthide" the right one from the right. "btnCancel" covers the screen:
any tap moves the story on.
"""

from _parts import INK, TEXT_FONT, TITLE_FONT, ui
from layoutlib import Button, Group, ImageView, Layout, Sprite, Text, Timeline

OFF = 1280            # how far a speaker waits beyond its edge
NAME_COLOUR = [176, 40, 90, 255]
SLIDE = 18            # frames of a slide (0.3 s)


def speaker(name, portrait_x, card_x, flip):
    card = Sprite(
        "card",
        Text("txtTitle", text="Emma", font=TITLE_FONT, fontSize=34, textColor=NAME_COLOUR, anchor=(0, 0.5),
             position=(40, 312)),
        Text("txtContent", text="What a lovely room this will be!", font=TEXT_FONT, fontSize=28, textColor=INK,
             areaSize=(600, 110), hAlign="left", vAlign="top", anchor=(0, 1), position=(40, 262)),
        frame=ui("panel_small"), position=(card_x, 190), scale=(1.24, 0.58),
    )
    # The card is scaled flat; its texts are scaled back so they keep their proportions.
    for text in card.children:
        text.members["scale"] = [round(1 / 1.24, 3), round(1 / 0.58, 3)]
    portrait = ImageView("imgCharacter", frame=ui("star_big"), anchor=(0.5, 0), position=(portrait_x, 80),
                         flipX=flip)
    return Group(name, portrait, card)


def build():
    left = speaker("imgLeftHuman", 190, 760, False)
    left.members["position"] = [-OFF, 0]
    right = speaker("imgRightHuman", 1090, 520, True)
    right.members["position"] = [OFF, 0]
    # Wider than the design: on a wider screen the edges beside the design area move the story on too.
    tap = Button("btnCancel", normal="images/plist/UI/empty.png", size=(2400, 720), position=(640, 360))
    root = Group("root", tap, left, right, size=(1280, 720))

    timeline = Timeline(fps=60, duration=4 * (SLIDE + 2))
    names = ["leftshow", "lefthide", "rightshow", "righthide"]
    for i, anim in enumerate(names):
        timeline.animation(anim, i * (SLIDE + 2), i * (SLIDE + 2) + SLIDE)
    s = SLIDE + 2
    # One speaker at a time: while the right one slides, the left one waits off screen, and the other way round.
    timeline.track("imgLeftHuman", "position").key(0, (-OFF, 0), "backOut").key(SLIDE, (0, 0)) \
        .key(s, (0, 0), "sineIn").key(s + SLIDE, (-OFF, 0))
    timeline.track("imgRightHuman", "position").key(0, (OFF, 0)).key(2 * s, (OFF, 0), "backOut") \
        .key(2 * s + SLIDE, (0, 0)).key(3 * s, (0, 0), "sineIn").key(3 * s + SLIDE, (OFF, 0))
    return Layout("Dwellcraft/roomUIs/NarrativeDlg.csb", root, timeline)
