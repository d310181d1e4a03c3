#!/usr/bin/env python3
"""Writes the screen templates of the ad network, the shop and welcome back under
assets/UI: ad_card.json (the full-screen ad with its three cards of art), ad_banner.json
(the banner strip), ui_shop.json, ui_welcoms_back.json and its row, Rows/WelcomeBackRow.json.

    python3 tools/make_screens.py [ASSET_DIR]

The ad cards are drawn with the engine's own UI: coloured panels, texts and the goods
icons the game bakes from its meshes, advertising the other marts and the boosters."""

import json
import pathlib
import sys


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(margin=0):
    return rect((0, 0), (1, 1), size=(-2 * margin, -2 * margin))


def image(color, raycast=False, **extra):
    return {"type": "Image", "color": color, "raycastTarget": raycast, **extra}


def text(t, size, color="#FFFFFF", align="MiddleCenter", bold=False, wrap=True):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align,
            "isBold": bold, "isWrap": wrap}


def node(name, components, children=(), active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def label(name, t, size, color="#FFFFFF", r=None, align="MiddleCenter", bold=True):
    return node(name, [r or stretch(4), text(t, size, color, align, bold)])


def button(name, r, color, caption, size=30):
    return node(name, [r, image(color, True), {"type": "Button"}], [label("Label", caption, size)])


def icon(name, item, r):
    return node(name, [r, image("#FFFFFF"), {"type": "UIIcon", "iconName": "UI/Icons/Items/" + item}])


def canvas(layer, order=0, reference=(960, 960)):
    return {"type": "Canvas", "sortingLayerName": layer, "sortingOrder": order,
            "referenceResolution": list(reference), "matchWidthOrHeight": 0.5}


# ---- the ad card ------------------------------------------------------------------------

ARTS = [
    ("mart2", "#6FA63A", "#4E7D22", "Mart 2 opens its doors", "Bake bread, brew coffee, fire pizza",
     ["09CACHUA", "23BANH_MY", "24CAFE_SUA", "25PIZZA"]),
    ("mart3", "#2E9BD6", "#1E6F9E", "Mart 3: the juice bar", "Fresh orange juice, salad and ice cream",
     ["14CAM", "21NUOCEP_CAM", "28SALAD", "33KEM"]),
    ("boosters", "#F2A93B", "#C97D14", "Speed boosters", "Double speed for you, your staff and your shoppers",
     ["18KHOAI_TAY_CHIEN", "20BONG_NGO", "01MONEY", "04TRUNG_GA"]),
]


def art(name, color, shade, headline, line, items):
    icons = []
    for i, item in enumerate(items):
        x = (i - (len(items) - 1) / 2) * 170
        icons.append(node(f"Plate{i}", [rect((0.5, 0.42), pos=(x, 0), size=(150, 150)), image(shade)],
                          [icon("Icon", item, rect(size=(124, 124)))]))
    return node(name, [stretch(), image(color)], [
        node("Sky", [rect((0, 0.72), (1, 1)), image(shade)]),
        label("Headline", headline, 54, r=rect((0, 0.74), (1, 0.98), size=(-60, 0))),
        node("Goods", [rect((0, 0), (1, 1))], icons),
        label("Line", line, 32, r=rect((0, 0.1), (1, 0.24), size=(-60, 0)), bold=False),
    ], active=name == "mart2")


def ad_card():
    return node("ad_card", [rect(), canvas("Overlay", 30000),
                            {"type": "AdCard", "txtCountdown": "ad_card/Bottom/Countdown",
                             "txtHint": "ad_card/Bottom/Hint", "btClose": "ad_card/Close",
                             "arts": [f"ad_card/Art/{a[0]}" for a in ARTS]}], [
        node("Dim", [stretch(), image("#101820", True)]),
        node("Art", [rect((0, 0.16), (1, 1))], [art(*a) for a in ARTS]),
        node("Tag", [rect((0, 1), pivot=(0, 1), pos=(16, -16), size=(70, 40)), image("#000000A0")],
             [label("Label", "Ad", 26)]),
        node("Bottom", [rect((0, 0), (1, 0.16)), image("#101820")], [
            label("Countdown", "", 34, r=rect((0, 0.45), (1, 1), size=(-40, 0))),
            label("Hint", "", 26, "#FFD27A", r=rect((0, 0), (1, 0.45), size=(-40, 0)), bold=False),
        ]),
        button("Close", rect((1, 1), pivot=(1, 1), pos=(-16, -16), size=(84, 84)), "#000000C0", "X", 40),
    ])


def ad_banner():
    return node("ad_banner", [rect(), canvas("Overlay", 29000)], [
        # 50 points high: the strip the home screen leaves free at the bottom (its BannerStrip).
        node("Strip", [rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 50)), image("#1E2A38", True)], [
            node("Tag", [rect((0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(44, 30)), image("#F2B234")],
                 [label("Label", "Ad", 20, "#1E2A38")]),
            icon("Icon", "33KEM", rect((0, 0.5), pivot=(0, 0.5), pos=(60, 0), size=(42, 42))),
            label("Text", "Mart 3 serves fresh juice and ice cream: open it from your portal", 22,
                  r=rect((0, 0), (1, 1), size=(-240, 0), pos=(60, 0)), align="MiddleLeft", bold=False),
        ]),
    ])


# ---- popups -----------------------------------------------------------------------------

def popup(key, component, size, title, children):
    return node(key, [rect(), canvas("Popup"), component], [
        node("Dim", [stretch(), image("#000000A0", True)]),
        node("Panel", [rect(size=size), image("#FFF4E0", True), {"type": "AnimationPopupUI"}], [
            node("Header", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 80)), image("#F2A93B", True)],
                 [label("Title", title, 34)]),
            button("Close", rect((1, 1), pivot=(1, 1), pos=(-10, -10), size=(60, 60)), "#C0392B", "X", 30),
            node("Money", [rect((0, 1), pivot=(0, 1), pos=(20, -16), size=(200, 48)), image("#FFFFFF30")], [
                icon("Coin", "01MONEY", rect((0, 0.5), pivot=(0, 0.5), pos=(4, 0), size=(40, 40))),
                label("Value", "0", 28, r=rect((0, 0), (1, 1), pos=(24, 0), size=(-56, 0)), align="MiddleLeft"),
            ]),
            *children,
        ]),
    ])


def ui_shop():
    def offer(name, pos, color, heading, amount, caption, extra=()):
        return node(name, [rect((0.5, 0.5), pos=pos, size=(270, 330)), image("#FFFFFF", True)], [
            node("Band", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 64)), image(color)],
                 [label("Title", heading, 28)]),
            icon("Coin", "01MONEY", rect((0.5, 0.62), size=(96, 96))),
            label("Amount", amount, 36, "#3B2F2F", r=rect((0, 0.34), (1, 0.46))),
            *extra,
            button("Take", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(220, 64)), "#43A047", caption),
        ])
    left = node("Left", [rect((0, 0.22), (1, 0.34))], [
        label("Count", "5", 26, "#3B2F2F", r=rect((0, 0), (0.3, 1)), align="MiddleRight"),
        label("Text", "left today", 24, "#3B2F2F", r=rect((0.32, 0), (1, 1)), align="MiddleLeft", bold=False)])
    return popup("ui_shop", {"type": "UIShop", "mainView": "ui_shop/Panel", "btClose": "ui_shop/Panel/Close",
                             "txtMoney": "ui_shop/Panel/Money/Value",
                             "btFreeDailyOffer": "ui_shop/Panel/Free/Take",
                             "btVideoDailyOffer": "ui_shop/Panel/Video/Take",
                             "txtQuantityVideo": "ui_shop/Panel/Video/Left/Count"},
                 (640, 500), "Shop", [
                     offer("Free", (-145, -40), "#F2A93B", "Free daily gift", "+100", "Take"),
                     offer("Video", (145, -40), "#8E44AD", "Daily Offer", "+25", "Watch", [left]),
                 ])


def ui_welcoms_back():
    row = node("Row", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(-40, 130)), image("#FFFFFF", True),
                               {"type": "ElementProcessWelcomeBack",
                                "txtTitleHead": "Row/Title", "objHere": "Row/Here",
                                "imgFill": "Row/Bar/Fill", "objLock": "Row/Lock",
                                "txtLock": "Row/Lock/Text", "btGo": "Row/Go",
                                "btVideo": "Row/Video", "btCollect": "Row/Collect",
                                "txtQuantityMoney": "Row/Amount/Value",
                                "objCountDown": "Row/CountDown", "txtCount": "Row/CountDown/Time"}], [
        # Two lines: the title with the here-marker or Go at its right, then the bar and the
        # amount with Collect and Video (or the countdown) at the right; the whole row fits
        # a panel 700 points wide, so it stands in a phone's upright window as well.
        label("Title", "Mart 1 - 0% complete", 28, "#3B2F2F", r=rect((0, 1), (1, 1), pivot=(0, 1), pos=(16, -8),
                                                                     size=(-150, 44)), align="MiddleLeft"),
        node("Bar", [rect((0, 1), (0.5, 1), pivot=(0, 1), pos=(16, -58), size=(-16, 22)), image("#E0D6C6")], [
            node("Fill", [stretch(), image("#43A047", imageType="Filled", fillMethod="Horizontal", fillOrigin=0,
                                           fillAmount=0)])]),
        node("Amount", [rect((0, 0), pivot=(0, 0), pos=(16, 8), size=(200, 40))], [
            icon("Coin", "01MONEY", rect((0, 0.5), pivot=(0, 0.5), size=(36, 36))),
            label("Value", "0", 28, "#3B2F2F", r=rect((0, 0), (1, 1), pos=(22, 0), size=(-44, 0)), align="MiddleLeft"),
        ]),
        node("Here", [rect((1, 1), pivot=(1, 1), pos=(-10, -8), size=(120, 44)), image("#2E9BD6")],
             [label("Label", "You are here", 20)], active=False),
        button("Go", rect((1, 1), pivot=(1, 1), pos=(-10, -6), size=(120, 48)), "#2E9BD6", "Go"),
        button("Collect", rect((1, 0), pivot=(1, 0), pos=(-150, 8), size=(130, 60)), "#43A047", "Collect", 26),
        button("Video", rect((1, 0), pivot=(1, 0), pos=(-10, 8), size=(130, 60)), "#8E44AD", "Video x1.5", 22),
        node("CountDown", [rect((1, 0), pivot=(1, 0), pos=(-10, 8), size=(270, 60)), image("#E0D6C6")], [
            label("Next", "Next reward in", 20, "#3B2F2F", r=rect((0, 0.5), (1, 1))),
            label("Time", "3h 0m 0s", 26, "#3B2F2F", r=rect((0, 0), (1, 0.55))),
        ], active=False),
        node("Lock", [stretch(), image("#7A7065E8", True)], [label("Text", "Unlock Mart 1 Van", 30)], active=False),
    ], active=False)
    screen = popup("ui_welcoms_back", {"type": "UIWelcomeBack", "mainView": "ui_welcoms_back/Panel",
                                       "btClose": "ui_welcoms_back/Panel/Close",
                                       "txtMoney": "ui_welcoms_back/Panel/Money/Value",
                                       "transParent": "ui_welcoms_back/Panel/List",
                                       "element": "UI/Rows/WelcomeBackRow"},
                   (700, 580), "Welcome back!", [
                       node("List", [rect((0, 0), (1, 1), size=(0, -100), pos=(0, -50))]),
                   ])
    return screen, row


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "assets")
    welcome, row = ui_welcoms_back()
    for name, tree in [("ad_card", ad_card()), ("ad_banner", ad_banner()), ("ui_shop", ui_shop()),
                       ("ui_welcoms_back", welcome), ("Rows/WelcomeBackRow", row)]:
        path = root / "UI" / f"{name}.json"
        path.write_text(json.dumps(tree, indent=1) + "\n")
        print(path)


if __name__ == "__main__":
    main()
