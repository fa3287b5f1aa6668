"""Where the room pictures live and at what size they are drawn: shared by the art and the room layouts."""

ROOT = "Dwellcraft/images/room_images"
SHADOW = ROOT + "/shadow.png"
BIG = 900              # items at least this wide are drawn at half size and shown twice as large


def folder(room):
    return f"{ROOT}/{room['folder']}"


def background(room):
    return f"{folder(room)}/background.jpg"


def item_picture(room, item, look):
    """The picture of one look of an item: 0 worn (before it is bought), 1..3 the variants."""
    return f"{folder(room)}/items/{item['id']}_{look}.png"


def outside_picture(room, item, look):
    """The part of a variant drawn outside the item's group (the right-hand drape of a pair of curtains)."""
    return f"{folder(room)}/items/{item['id']}-{look}.png"


def thumbnail(room, item, look):
    return f"{folder(room)}/thumbs/{item['id']}_{look}.webp"


def blueprint(room):
    return f"{folder(room)}/blueprint.jpg"


def card(room):
    return f"{folder(room)}/room{room['virtual']}.jpg"


def character(name):
    return f"Dwellcraft/images/ui_characters/{name}.png"


def looks(item):
    """The looks an item has pictures for: the worn one when it has it, then the variants (one for clean)."""
    variants = [1] if item["cta"] == "clean" else [1, 2, 3]
    return ([0] if item["zero"] else []) + variants


def picture_scale(size):
    """How much larger than its pixels a picture of this design size is shown."""
    return 2 if size[0] >= BIG else 1


def layout_path(room):
    return f"Dwellcraft/roomUIs/rooms/Room_{room['virtual']}.csb"
