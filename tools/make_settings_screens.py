#!/usr/bin/env python3
"""Writes the settings screen (assets/UI/ui_setting.json) and the rating screen
(assets/UI/ui_rate.json). Run it from the repository root after changing it."""
import json

PANEL = "#FFF4E0"
HEADER = "#F2A93B"
INK = "#3B2F2F"
TRACK = "#C9BBA6"
ON = "#4CAF50"
BUTTON = "#F2A93B"
CLOSE = "#E05A47"
ROW_HEIGHT = 60


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=(0, 0)):
    return rect((0, 0), (1, 1), (0, 0), inset)


def image(color, raycast=True, sprite=None):
    out = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        out.update(sprite=sprite, preserveAspect=True)
    return out


def text(value, size=26, color=INK, align="MiddleCenter", bold=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "isBold": bold, "isWrap": True}


def label(value, **kw):
    return {"name": "Label", "components": [fill((-16, 0)), text(value, **kw)]}


def button(name, caption, pos, size, color=BUTTON):
    return {"name": name, "components": [rect(pos=pos, size=size), image(color), {"type": "Button"}],
            "children": [label(caption, color="#FFFFFF", bold=True)]}


def switch_row(name, caption, y, root):
    """A row whose whole width is the switch: the caption on the left, a track on the
    right showing OFF, covered by a green ON while the switch is on."""
    path = f"{root}/{name}"
    return {"name": name, "components": [
        rect(pos=(0, y), size=(460, ROW_HEIGHT)), image("#FFFFFF00"),
        {"type": "Toggle", "targetGraphic": f"{path}/Track", "graphic": f"{path}/Track/On"}],
        "children": [
            {"name": "Caption", "components": [rect((0, 0), (1, 1), (-60, 0), (-140, 0)),
                                               text(caption, 28, align="MiddleLeft", bold=True)]},
            {"name": "Track", "components": [rect((1, 0.5), (1, 0.5), (0, 0), (120, 52), (1, 0.5)), image(TRACK)],
             "children": [label("OFF", color="#FFFFFF", bold=True),
                          {"name": "On", "active": False, "components": [fill(), image(ON, raycast=False)],
                           "children": [label("ON", color="#FFFFFF", bold=True)]}]}]}


def quality_row(name, caption, y):
    """The caption on the left; on the right a lower button, the level, a higher button."""
    def step(child, caption, x):
        return {"name": child, "components": [rect((1, 0.5), (1, 0.5), (x, 0), (52, 52), (1, 0.5)), image(BUTTON),
                                               {"type": "Button"}],
                "children": [label(caption, size=30, color="#FFFFFF", bold=True)]}
    return {"name": name, "components": [rect(pos=(0, y), size=(460, ROW_HEIGHT))], "children": [
        {"name": "Caption", "components": [rect((0, 0), (1, 1), (-110, 0), (-240, 0)),
                                           text(caption, 28, align="MiddleLeft", bold=True)]},
        step("Down", "-", -180),
        {"name": "Value", "components": [rect((1, 0.5), (1, 0.5), (-60, 0), (112, 52), (1, 0.5)),
                                         text("4 Highest", 22, bold=True)]},
        step("Up", "+", 0)]}


def focus_frame(name):
    """Four bars around whatever it is laid into (the focused item)."""
    bar = "#2F6FDE"
    return {"name": name, "active": False, "components": [fill((14, 14))], "children": [
        {"name": "Top", "components": [rect((0, 1), (1, 1), (0, 0), (0, 4), (0.5, 1)), image(bar, False)]},
        {"name": "Bottom", "components": [rect((0, 0), (1, 0), (0, 0), (0, 4), (0.5, 0)), image(bar, False)]},
        {"name": "Left", "components": [rect((0, 0), (0, 1), (0, 0), (4, 0), (0, 0.5)), image(bar, False)]},
        {"name": "Right", "components": [rect((1, 0), (1, 1), (0, 0), (4, 0), (1, 0.5)), image(bar, False)]}]}


def screen(name, component, panel_size, children):
    return {"name": name, "components": [
        rect(size=(100, 100)),
        {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 0, "referenceResolution": [960, 960],
         "matchWidthOrHeight": 0.5},
        component],
        "children": [
            {"name": "Dim", "components": [fill(), image("#000000A0")]},
            {"name": "Panel", "components": [rect(size=panel_size), image(PANEL), {"type": "AnimationPopupUI"}],
             "children": children}]}


def header(title):
    return {"name": "Header", "components": [rect((0, 1), (1, 1), (0, 0), (0, 80), (0.5, 1)), image(HEADER)],
            "children": [{"name": "Title", "components": [fill((-16, -16)),
                                                           text(title, 30, "#FFFFFF", bold=True)]}]}


def settings():
    root = "ui_setting/Panel"
    # Six rows 68 apart under the header, then the three buttons side by side: the panel
    # stays 600 high, inside a 720-high window.
    ys = [180 - 68 * i for i in range(6)]
    switches = [("Music", "Mute music", ys[0]), ("Sound", "Mute sounds", ys[1]), ("Vibration", "Vibration", ys[2]),
                ("FullScreen", "Full screen", ys[3]), ("Shadows", "Shadows", ys[5])]
    children = [header("Settings")]
    children += [switch_row(n, c, y, root) for n, c, y in switches]
    children += [quality_row("Quality", "Quality", ys[4]),
                 button("Rate", "Rate us", (-175, -245), (160, 64)),
                 button("LogIn", "Log in", (0, -245), (160, 64)),
                 button("Close", "Close", (175, -245), (160, 64), CLOSE),
                 focus_frame("Focus")]
    items = [f"{root}/{n}" for n in ("Music", "Sound", "Vibration", "FullScreen", "Quality/Down", "Quality/Up",
                                     "Shadows", "Rate", "LogIn", "Close")]
    component = {"type": "UISetting", "mainView": root, "btClose": f"{root}/Close",
                 "toggleOffSound": f"{root}/Sound", "toggleOffMusic": f"{root}/Music", "btRate": f"{root}/Rate",
                 "btLogFb": f"{root}/LogIn", "toggleVibration": f"{root}/Vibration",
                 "toggleFullScreen": f"{root}/FullScreen", "btQualityDown": f"{root}/Quality/Down",
                 "btQualityUp": f"{root}/Quality/Up", "txtQuality": f"{root}/Quality/Value",
                 "toggleShadow": f"{root}/Shadows"}
    out = screen("ui_setting", component, (560, 600), children)
    out["components"].append({"type": "UINavigation", "items": items, "focusFrame": f"{root}/Focus"})
    return out


def rating():
    root = "ui_rate/Panel"
    stars = []
    for i in range(5):
        x = (i - 2) * 92
        stars.append({"name": f"Star{i}", "components": [
            rect(pos=(x, 20), size=(84, 84)), image("#D8CCB8", sprite="UI/Icons/Star"), {"type": "Button"}],
            "children": [{"name": "Lit", "active": False,
                          "components": [fill(), image("#FFC107", raycast=False, sprite="UI/Icons/Star")]}]})
    children = [header("Enjoying the store?"),
                {"name": "Text", "components": [rect((0, 1), (1, 1), (0, -96), (-60, 60), (0.5, 1)),
                                                text("Tap the stars to rate the game.", 24)]}]
    children += stars
    children += [button("Ok", "OK", (0, -120), (260, 64)),
                 {"name": "Close", "components": [rect((1, 1), (1, 1), (-12, -12), (56, 56), (1, 1)),
                                                  image(CLOSE), {"type": "Button"}],
                  "children": [label("X", color="#FFFFFF", bold=True)]},
                 focus_frame("Focus")]
    component = {"type": "UIRateApp", "mainView": root, "btClose": f"{root}/Close", "btOk": f"{root}/Ok",
                 "starButtons": [f"{root}/Star{i}" for i in range(5)],
                 "activeStars": [f"{root}/Star{i}/Lit" for i in range(5)],
                 "storeUrl": "https://play.google.com", "packageName": "com.shopfloor.game"}
    out = screen("ui_rate", component, (560, 420), children)
    items = [f"{root}/Star{i}" for i in range(5)] + [f"{root}/Ok", f"{root}/Close"]
    out["components"].append({"type": "UINavigation", "items": items, "focusFrame": f"{root}/Focus"})
    return out


def main():
    for path, data in (("assets/UI/ui_setting.json", settings()), ("assets/UI/ui_rate.json", rating())):
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
