#!/usr/bin/env python3
"""Writes the placeholder bundle images into resources/images/.

Each picture is a flat colour (picked from its name, so reruns give the same bytes) with a darker one-pixel frame,
at the size in points the pages lay it out with. Icons are written as "@2x" files (the default screen has scale 2);
the guide pictures carry their pixel size in their names and are written at that size. Palette PNGs of flat colour
compress to a few hundred bytes, so even the tablet guides stay tiny.

Run from anywhere: python3 tools/make-placeholder-images.py
"""
import hashlib
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")

# name: (width, height) in points, written as name@2x.png
ICONS = {
    # toasts and placeholders
    "icon_complete": (37, 37),
    "icon_remind": (37, 37),
    "icon_close": (37, 37),
    "pro_icon_error": (100, 100),
    "icon_default_down": (100, 100),
    "icon_user_man": (60, 60),
    # home hub: the round background, the four arc buttons, the unread mark and the search field
    "home_bg_round": (250, 250),
    "home_bg_round_4s": (220, 220),
    "home_btn_meetoffline": (60, 60),
    "home_btn_meetoffline_hl": (60, 60),
    "home_btn_message": (60, 60),
    "home_btn_message_hl": (60, 60),
    "home_btn_found": (60, 60),
    "home_btn_found_hl": (60, 60),
    "home_btn_me": (60, 60),
    "home_btn_me_hl": (60, 60),
    "tabbar_message_icon": (10, 10),
    "home_search_bj": (300, 32),
    "home_search_icon": (16, 16),
    # navigation bar and menus
    "icon_goback_normal": (12, 21),
    "icon_goback_highlight": (12, 21),
    "icon_right_highlight": (8, 14),
    "icon_DropdownMenu_normal": (140, 100),
    "icon_menu_line": (80, 2),
    "button_div_selected": (10, 44),
    # city picker and search fields
    "button_border_normal": (30, 30),
    "button_select_normal": (30, 30),
    "input_border": (30, 30),
    "magnifying_Image": (16, 16),
    "search_image": (20, 20),
    "search_image_border": (30, 30),
    "location_Image": (14, 18),
    # image browser
    "icon_delete_button": (22, 22),
    "picture_check_box": (20, 20),
    "picture_uncheck_box": (20, 20),
    # guide page control
    "dot_image_n": (7, 7),
    "dot_image_h": (7, 7),
    # tab bar
    "tabbar_background": (10, 49),
    "tabbar_home": (25, 25),
    "tabbar_home_selected": (25, 25),
    "tabbar_message": (25, 25),
    "tabbar_message_selected": (25, 25),
    "tabbar_fans": (25, 25),
    "tabbar_fans_selected": (25, 25),
    "tabbar_find": (25, 25),
    "tabbar_find_selected": (25, 25),
    "tabbar_me": (25, 25),
    "tabbar_me_selected": (25, 25),
    # certification forms: the empty photo slot and the sample pictures
    "me_btn_add_photo": (100, 100),
    "cer_name_card_positive": (300, 190),
    "cer_name_card_reverse": (300, 190),
    "cer_car_driver": (300, 190),
    "cer_car_vehicles": (300, 190),
    "cer_house": (300, 190),
    "cer_edu": (300, 190),
    # publish wizard: the tab strip, the edit save item, the requirement groups' fold state, the merchant logo
    "issued_itembtn_normal": (80, 80),
    "issued_itembtn_highlight": (80, 80),
    "issued_affirm_normal": (24, 24),
    "issued_affirm_highlight": (24, 24),
    "issued_icon_open": (20, 20),
    "issued_icon_close": (20, 20),
    "keepan_icon_shop": (60, 60),
    # the attendee's pages: bar items, the row's grade badge, the header's shop logo, the sign-in marks
    "keepan_right_filtration_normal": (22, 22),
    "keepan_right_filtration_selected": (22, 22),
    "keepan_right_ grade_image": (60, 30),
    "sign_icon_normal": (30, 30),
    "sign_icon_selected": (30, 30),
}

# The simulator's photo library: a few pictures in resources/photos, in pixels.
PHOTOS_ROOT = os.path.join(os.path.dirname(ROOT), "photos")
PHOTOS = {"photo1": (640, 480), "photo2": (640, 480), "photo3": (480, 640), "photo4": (480, 640)}

# The bank logos of addBank.plist, named by each bank's short code.
BANK_CODES = ["ICBC", "ABC", "BOC", "CCB", "BOCOM", "PSBC", "CMB", "CITIC", "CEB", "HXB", "CMBC", "CGB", "PAB", "CIB",
              "SPDB", "CZB", "CBHB", "HFB"]
for code in BANK_CODES:
    ICONS[code + "_image"] = (30, 30)

# The meeting-place pages: map pins and callouts, the bar's map button, placeholders, the shop pictures.
ICONS.update({
    "Navigation_image_normal": (22, 22),
    "Navigation_image_highlight": (22, 22),
    "map_himpin_normal": (20, 30),
    "map_mepin_normal": (20, 30),
    "map_foottooltip_me": (20, 20),
    "map_titletooltip": (235, 78),
    "pro_icon_shop": (100, 100),
    "pro_icon_round_tooltip": (100, 100),
    "pro_icon_fans": (100, 100),
    "icon_btn3_normal": (80, 30),
    "icon_btn3_highlight": (80, 30),
    "keepan_icon_shop": (60, 60),
    "icon_defaut_shop": (375, 90),
    "icon_sex_male": (16, 16),
    "icon_sex_famale": (16, 16),
})
# The publisher's invitation pages: the menu and reply bar items, the merchant and empty-list pictures, sex icons.
ICONS.update({"icon_nav_right_normal": (22, 22), "icon_reply_image_normal": (22, 22)})

# The follow lists' buttons, the hub's empty pictures and the people pages.
ICONS.update({
    "fans_btn_add_normal": (44, 44),
    "fans_btn_focus_each": (60, 26),
    "fans_btn_focus_ta_highlight": (60, 26),
    "fans_btn_focus_ta_nomal": (60, 26),
    "fans_btn_ta_focus_highlight": (60, 26),
    "fans_btn_ta_focus_nomal": (60, 26),
    "icon_message_zintra_default": (60, 60),
    "icon_photo_select": (20, 20),
    "me_btn_selectindustry": (22, 22),
    "me_btn_selectindustry_highlight": (60, 60),
    "me_btn_selectindustry_normal": (60, 60),
    "message_check_checked": (23, 23),
    "message_check_uncheck": (23, 23),
    "pro_icon_add_person": (100, 100),
    "pro_icon_info_tooltip": (75, 75),
    "pro_icon_photo": (80, 80),
    "pro_icon_salon": (80, 80),
    "pro_icon_search": (100, 100),
    "icon_btn5_normal": (20, 30),
    "icon_btn_enabled": (80, 30),
})
# The profile: the education and work rows' delete button (30 x 30) and the follow mark beside the name (20 x 20);
# the scanner's sweeping line, as wide as its frame and one step high.
ICONS.update({
    "me_btn_delete_normal": (30, 30),
    "me_btn_delete_highlight": (30, 30),
    "me_btn_fouce_add": (20, 20),
    "me_btn_focue_cancel": (20, 20),
    "me_icon_scan_line": (220, 2),
})
# The own lists and the evaluations: the rows' action buttons, the empty pictures, the radio and check marks.
ICONS.update({
    "me_btn_invite_comment": (86, 30),
    "me_btn_invite_sign": (86, 30),
    "me_icon_about_bg": (80, 30),
    "pro_icon_edit_tooltip": (100, 100),
    "pro_icon_inforefresh_tooltip": (100, 100),
    "pro_icon_search_person": (100, 100),
    "icon_radio_normal": (21, 21),
    "icon_radio_highlight": (21, 21),
    "icon_checkbox_off": (20, 20),
    "icon_checkbox_on": (20, 20),
})
# The login page's header, laid out across the width at its own proportions.
ICONS["icon_login_head"] = (375, 160)
# The salons: the list's banner, the creation buttons, the ranking medals, the auction states, the round table and
# its seats, the speaker button, the empty invitation list, the menu's rows (105 x 44) and their icons, and the
# price wheel's five amounts in its three sizes.
ICONS.update({
    "advertising_salon_image": (320, 160),
    "issued_salon_btn_create": (94, 37),
    "issued_salon_btn_normal": (94, 37),
    "issued_salon_btn_selected": (94, 37),
    "ranking_default": (30, 30),
    "ranking_one": (30, 30),
    "ranking_two": (30, 30),
    "ranking_three": (30, 30),
    "status_auctioning_one": (20, 20),
    "status_auctioning_two": (20, 20),
    "salon_round_table": (200, 160),
    "salon_invite_defaultuserImage": (40, 40),
    "salon_Roundedcorners_images": (40, 40),
    "salon_bidding_available": (120, 32),
    "salon_invite_user_empty": (100, 100),
    "icon_btn4_normal": (105, 44),
    "icon_btn4_hightlight": (105, 44),
    "salon_invite": (20, 20),
    "icon_down_edit": (20, 20),
    "icon_cancel_button_normal": (20, 20),
    "icon_quit_button_normal": (20, 20),
    # The video bar's mark; the bundle is looked up by file name alone, so it sits with the others.
    "video": (14, 8),
})
for amount in ["ten", "twenty", "fifty", "onehundred", "fivehundred"]:
    for size, side in (("small", 36), ("middle", 48), ("large", 64)):
        ICONS["details_%s_%s" % (amount, size)] = (side, side)

# Guide pictures: three pages for every screen class, in pixels; the plain names serve the old 320 x 480 phones.
GUIDE_SIZES = [None, (640, 960), (640, 1136), (1024, 768), (2048, 1536)]


def colours(name):
    digest = hashlib.sha1(name.encode()).digest()
    fill = tuple(96 + b % 144 for b in digest[:3])
    frame = tuple(c // 2 for c in fill)
    return fill, frame


def png(width, height, fill, frame):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    edge = b"\x00" + b"\x01" * width
    inner = b"\x00" + b"\x01" + b"\x00" * max(0, width - 2) + (b"\x01" if width > 1 else b"")
    rows = [edge if y in (0, height - 1) else inner for y in range(height)]
    header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    palette = bytes(fill + frame)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def write(file_name, width, height, colour_key):
    fill, frame = colours(colour_key)
    with open(os.path.join(ROOT, file_name), "wb") as f:
        f.write(png(width, height, fill, frame))


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, (w, h) in sorted(ICONS.items()):
        write(name + "@2x.png", w * 2, h * 2, name)
    for n in (1, 2, 3):
        base = "guide%d" % n
        for size in GUIDE_SIZES:
            if size is None:
                write(base + ".png", 320, 480, base)
            else:
                write("%s_%dX%d.png" % (base, size[0], size[1]), size[0], size[1], base)
    os.makedirs(PHOTOS_ROOT, exist_ok=True)
    for name, (w, h) in sorted(PHOTOS.items()):
        fill, frame = colours(name)
        with open(os.path.join(PHOTOS_ROOT, name + ".png"), "wb") as f:
            f.write(png(w, h, fill, frame))


if __name__ == "__main__":
    main()
