"""The three shops: the coin shop (scene/BuyCoinDlg.csb), the booster shop (scene/BuyBoosterDlg.csb) and the
lives shop (scene/BuyHeartDlg.csb).

Coin shop: a wide panel titled "Coin Shop"; the player's coins on a slot at the top left ("img_coin", its coin
"img_coin" the flight lands on, and "lbl_coin"); six pack boxes "pack1" to "pack6" in two rows, each with its coin
count ("lbl_count"), a pile of coins ("img_pack") and a green price button ("btn_buy" with the price in
"label"); on the right the remove-ads pack "pack_removeAd", a blue box that is its own button.

Booster shop: a panel with the booster's name ("lbl_title") on the ribbon, its icon ("img_booster") on a slot, the
description ("lbl_text"), "x3" beside the icon, a green buy button with the price ("btn_buy", "lbl_cost") and the
coin counter with its plus ("btn_coin", "btn_plus", "count").

Lives shop: the "refill" panel (five hearts for 500 coins: "btn_refill" with "lbl_coin", the lives "count" and the
time to the next one "time") and the "full" panel ("count", and "infinite" for unlimited lives).
"""

from _parts import INK, TEXT_FONT, TITLE_FONT, WHITE, ui
from layoutlib import Button, Group, Layout, Sprite, Text

TITLE_OUTLINE = [176, 40, 90, 255, 5]
GOLD_TEXT = [255, 214, 64, 255]
GOLD_OUTLINE = [150, 80, 10, 255, 4]
BUTTON_TEXT_OUTLINE = [40, 90, 30, 255, 3]
COIN_FRAME = "images/ui/dlg/img_coin_big.png"


def ribbon(y, title, scale=0.8, font_size=44):
    return [Sprite("ribbon", frame=ui("ribbon"), position=(640, y), scale=scale),
            Text("lbl_title", text=title, font=TITLE_FONT, fontSize=font_size, textColor=WHITE, outline=TITLE_OUTLINE,
                 position=(640, y + 10))]


def close_button(position, scale=0.8):
    return Button("btn_close", Sprite("icon", frame=ui("icon_close"), position=(48, 50)), normal=ui("btn_round_red"),
                  pressed=ui("btn_round_red_pressed"), position=position, scale=scale)


def coin_counter(name, position, label, plus=None):
    """A slot with a coin and the player's coins; with `plus`, a round green plus on its right."""
    children = [Sprite("img_coin", frame=COIN_FRAME, position=(38, 38), scale=0.62),
                Text(label, text="0", font=TITLE_FONT, fontSize=32, textColor=GOLD_TEXT, outline=GOLD_OUTLINE,
                     position=(150, 38))]
    if plus:
        children.append(Button(plus, Sprite("icon", frame=ui("icon_plus"), position=(48, 50)),
                               normal=ui("btn_round_green"), pressed=ui("btn_round_green_pressed"),
                               position=(262, 38), scale=0.56))
    return Button(name, *children, normal=ui("inner_panel"), size=(280, 76), position=position)


# --- coin shop ---------------------------------------------------------------------------------------

PACK_XS = [330, 550, 770]
PACK_YS = [398, 172]
PACK_COUNTS = ["1,000", "5,000", "12,000", "25,000", "53,000", "150,000"]
PACK_PRICES = ["$0.99", "$4.99", "$9.99", "$19.99", "$39.99", "$79.99"]


def pack_panel(index, position):
    return Group(
        f"pack{index + 1}",
        Sprite("bg", frame=ui("inner_slot"), scale=(1.42, 1.52)),
        Text("lbl_count", text=PACK_COUNTS[index], font=TITLE_FONT, fontSize=30, textColor=GOLD_TEXT,
             outline=GOLD_OUTLINE, position=(0, 78)),
        Sprite("img_pack", file=f"images/shops/pack_{index + 1}.png", position=(0, 12), scale=0.5),
        Button("btn_buy", Text("label", text=PACK_PRICES[index], font=TITLE_FONT, fontSize=34, textColor=WHITE,
                               outline=BUTTON_TEXT_OUTLINE, position=(100, 46)),
               normal=ui("btn_small_green"), pressed=ui("btn_small_green_pressed"), position=(0, -72), scale=0.8),
        position=position,
    )


def remove_ad_panel():
    return Button(
        "pack_removeAd",
        Text("lbl_caption", text="No Ads", font=TITLE_FONT, fontSize=34, textColor=WHITE,
             outline=[20, 60, 120, 255, 4], position=(100, 330)),
        Text("lbl_count", text="1,000", font=TITLE_FONT, fontSize=30, textColor=GOLD_TEXT, outline=GOLD_OUTLINE,
             position=(100, 280)),
        Sprite("img_pack", file="images/shops/pack_removead.png", position=(100, 184), scale=0.72),
        Text("lbl_note", text="+ no more ads", font=TEXT_FONT, fontSize=24, textColor=WHITE, position=(100, 100)),
        Sprite("price_bg", frame=ui("btn_small_green"), position=(100, 48), scale=0.8),
        Text("label", text="$0.99", font=TITLE_FONT, fontSize=34, textColor=WHITE, outline=BUTTON_TEXT_OUTLINE,
             position=(100, 52)),
        normal=ui("btn_blue"), pressed=ui("btn_blue_pressed"), size=(200, 372), position=(1000, 286),
    )


def coin_shop():
    root = Group(
        "root",
        Sprite("bg", frame=ui("panel"), position=(640, 330), scale=(1.42, 1.14)),
        *ribbon(630, "Coin Shop"),
        coin_counter("img_coin", (330, 552), "lbl_coin"),
        *[pack_panel(i, (PACK_XS[i % 3], PACK_YS[i // 3])) for i in range(6)],
        remove_ad_panel(),
        close_button((1150, 596)),
        size=(1280, 720),
    )
    return Layout("scene/BuyCoinDlg.csb", root)


# --- booster shop --------------------------------------------------------------------------------------

def booster_shop():
    root = Group(
        "root",
        Sprite("bg", frame=ui("panel"), position=(640, 340), scale=(0.92, 0.96)),
        *ribbon(590, "Hammer", scale=0.78, font_size=42),
        Sprite("slot", frame=ui("inner_slot"), position=(560, 420), scale=1.2),
        Sprite("img_booster", frame="images/game/icons/item_hammer.png", position=(560, 420), scale=1.3),
        Text("lbl_times", text="x3", font=TITLE_FONT, fontSize=56, textColor=WHITE, outline=TITLE_OUTLINE,
             position=(720, 420)),
        Text("lbl_text", text="Remove any one tile.", font=TEXT_FONT, fontSize=30, textColor=INK,
             areaSize=(560, 80), hAlign="center", vAlign="center", position=(640, 296)),
        Button("btn_buy",
               Sprite("coin", frame=COIN_FRAME, position=(70, 58), scale=0.5),
               Text("lbl_cost", text="1500", font=TITLE_FONT, fontSize=46, textColor=WHITE,
                    outline=BUTTON_TEXT_OUTLINE, position=(176, 60)),
               normal=ui("btn_green"), pressed=ui("btn_green_pressed"), position=(640, 222), scale=0.8),
        coin_counter("btn_coin", (640, 130), "count", plus="btn_plus"),
        close_button((930, 560)),
        size=(1280, 720),
    )
    return Layout("scene/BuyBoosterDlg.csb", root)


# --- lives shop ----------------------------------------------------------------------------------------

def heart_with_count(y):
    return [Sprite("heart", file="images/shops/heart_big.png", position=(640, y), scale=0.8),
            Text("count", text="5", font=TITLE_FONT, fontSize=64, textColor=WHITE, outline=[150, 30, 40, 255, 5],
                 position=(640, y + 4))]


def lives_shop():
    refill = Group(
        "refill",
        *heart_with_count(430),
        Text("lbl_next", text="Next life in", font=TEXT_FONT, fontSize=28, textColor=INK, position=(560, 300)),
        Text("time", text="30:00", font=TITLE_FONT, fontSize=34, textColor=INK, position=(730, 300)),
        Button("btn_refill",
               Text("lbl_refill", text="Refill", font=TITLE_FONT, fontSize=40, textColor=WHITE,
                    outline=BUTTON_TEXT_OUTLINE, position=(100, 60)),
               Sprite("coin", frame=COIN_FRAME, position=(176, 60), scale=0.4),
               Text("lbl_coin", text="500", font=TITLE_FONT, fontSize=40, textColor=WHITE,
                    outline=BUTTON_TEXT_OUTLINE, position=(240, 60)),
               normal=ui("btn_green"), pressed=ui("btn_green_pressed"), position=(640, 196), scale=0.82),
    )
    full = Group(
        "full",
        *heart_with_count(430),
        Text("infinite", text="∞", font=TITLE_FONT, fontSize=72, textColor=WHITE, outline=[150, 30, 40, 255, 5],
             position=(640, 434), visible=False),
        Text("lbl_full", text="Your lives are full!", font=TEXT_FONT, fontSize=32, textColor=INK,
             position=(640, 270)),
        visible=False,
    )
    root = Group(
        "root",
        Sprite("bg", frame=ui("panel_small"), position=(640, 350), scale=(1.1, 1.3)),
        *ribbon(580, "Lives", scale=0.7, font_size=42),
        refill, full,
        close_button((920, 560)),
        size=(1280, 720),
    )
    return Layout("scene/BuyHeartDlg.csb", root)


def build():
    return [coin_shop(), booster_shop(), lives_shop()]
