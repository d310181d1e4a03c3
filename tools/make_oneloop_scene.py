#!/usr/bin/env python3
"""Writes the cashier desk, money pickup and ATM templates and the one-loop map
(assets/scenes/OneLoop.json): a walled floor with a potato field, a potato shelf and a
cashier desk behind their build spots, an ATM, three money pickups, ten customers in five
looks with their entrance points, a van bay, the thief, the player, the camera, the screen manager and the home
screen. Run it from the repository root after changing it."""
import json


def desk():
    root = "Cashier"
    spots = [{"name": str(k), "transform": {"position": [-0.5, 0, -1.3 - 1.1 * k]}} for k in range(10)]
    return {"name": root, "tag": "Location",
            "components": [
                {"type": "Collider", "isTrigger": True, "center": [0.6, 1.3], "size": [3.4, 1.6]},
                {"type": "LocationCashier", "_locationType": "CASHIER", "goCarpet": f"{root}/Carpet",
                 "tranBox": f"{root}/Look/BoxSpot", "tranMoney": f"{root}/Look/MoneyPile",
                 "tranLinedUps": [f"{root}/Queue/{k}" for k in range(10)],
                 "vStart": [-0.25, 0.06, -0.2], "vRange": [0.25, 0.07, 0.2], "xMax": 3, "yMax": 5, "zMax": 3}],
            "children": [
                {"template": "templates/visual/places/CashierDesk", "name": "Look"},
                {"name": "Solid", "components": [{"type": "Collider", "size": [2.6, 1.0]}]},
                {"name": "Carpet", "transform": {"position": [0.6, 0.01, 1.3], "scale": [3.4, 1, 1.6]},
                 "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#D8C99B",
                                 "isCastShadows": False}]},
                {"name": "Queue", "children": spots}]}


def money():
    # The whole look is the money item: touched by the player, it flies to it.
    root = "Money"
    return {"name": root, "tag": "Location",
            "components": [
                {"type": "Collider", "isTrigger": True, "shape": "Circle", "radius": 0.7},
                {"type": "LocationMoney", "itemMoney": f"{root}/Item"}],
            "children": [
                {"name": "Item", "components": [{"type": "ItemBase", "_itemType": "MONEY"}],
                 "children": [{"template": "templates/visual/places/MoneyPickup", "name": "Look"}]}]}


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def atm_notice():
    # A gold exclamation mark that bobs and turns over the machine while an offer stands.
    gold = "#FFC93C"
    spin = {"name": "Bob", "isLoop": True, "tracks": [
        {"path": "Mark", "property": "position", "interpolation": "smooth",
         "keys": [[0, 0, 0, 0], [0.5, 0, 0.18, 0], [1.0, 0, 0, 0]]},
        {"path": "Mark", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 0, 180, 0], [1.0, 0, 360, 0]]}]}
    return {"name": "Notice", "active": False, "transform": {"position": [0, 2.2, 0]},
            "components": [{"type": "Animator", "clips": [spin], "entryClip": "Bob"}],
            "children": [{"name": "Mark", "children": [
                {"name": "Bar", "transform": {"position": [0, 0.62, 0], "scale": [0.24, 0.6, 0.24]},
                 "components": [{"type": "MeshRenderer", "mesh": "box", "color": gold, "isCastShadows": False}]},
                {"name": "Dot", "transform": {"position": [0, 0.12, 0], "scale": [0.25, 0.25, 0.25]},
                 "components": [{"type": "MeshRenderer", "mesh": "box", "color": gold, "isCastShadows": False}]}]}]}


def atm_info(root):
    # The offer's panel over the machine: the money it offers, and a ring that fills while
    # the player stands in front of the screen.
    panel = f"{root}/Info/Panel"
    return {"name": "Info", "active": False, "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
        {"name": "Panel", "components": [
            rect((0.5, 0.5), (0.5, 0.5), size=(150, 64), pivot=(0.5, 0)),
            {"type": "WorldAnchor", "target": root, "worldOffset": [0, 3.3, 0]},
            {"type": "Image", "color": "#2B2B2BE0", "raycastTarget": False}],
         "children": [
             {"name": "Ring", "components": [
                 rect((0, 0.5), (0, 0.5), pos=(34, 0), size=(56, 56)),
                 {"type": "Image", "color": "#FFFFFF40", "raycastTarget": False}]},
             {"name": "Progress", "components": [
                 rect((0, 0.5), (0, 0.5), pos=(34, 0), size=(56, 56)),
                 {"type": "Image", "color": "#4CD964", "imageType": "Filled", "fillMethod": "Radial360",
                  "fillOrigin": 2, "fillAmount": 0, "raycastTarget": False}]},
             {"name": "Icon", "components": [
                 rect((0, 0.5), (0, 0.5), pos=(34, 0), size=(44, 44)),
                 {"type": "Image", "color": "#FFFFFF", "preserveAspect": True, "raycastTarget": False},
                 {"type": "UIIcon", "iconName": "UI/Icons/Items/01MONEY"}]},
             {"name": "Money", "components": [
                 rect((0.45, 0), (1, 1), size=(-8, 0)),
                 {"type": "Text", "text": "0", "fontSize": 30, "isBold": True, "alignment": "MiddleCenter",
                  "color": "#FFFFFF"}]}]}],
        "_paths": {"txtMoney": f"{panel}/Money", "imgProgress": f"{panel}/Progress"}}


def atm():
    # The machine faces -z; the player stands in front of its screen.
    root = "ATM"
    info = atm_info(root)
    paths = info.pop("_paths")
    return {"name": root, "tag": "Location",
            "components": [
                {"type": "Collider", "isTrigger": True, "center": [0, -1.0], "size": [1.6, 1.3]},
                {"type": "LocationATM", "_locationType": "ATM", "goCarpet": f"{root}/Carpet",
                 "objNoticeAll": f"{root}/Notice", "objInfo": f"{root}/Info", **paths,
                 "atmAnim": f"{root}/Look"}],
            "children": [
                {"template": "templates/visual/places/ATM", "name": "Look"},
                {"name": "Solid", "components": [{"type": "Collider", "size": [1.0, 0.7]}]},
                {"name": "Carpet", "transform": {"position": [0, 0.01, -1.0], "scale": [1.6, 1, 1.3]},
                 "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#D8C99B",
                                 "isCastShadows": False}]},
                atm_notice(), info]}


def walls(width, depth):
    # A low wall round the floor: the player stays on it, and the camera sees grass beyond.
    t = 0.3
    sides = [("North", [0, depth / 2 + t / 2], [width + 2 * t, t]), ("South", [0, -depth / 2 - t / 2], [width + 2 * t, t]),
             ("East", [width / 2 + t / 2, 0], [t, depth]), ("West", [-width / 2 - t / 2, 0], [t, depth])]
    return [{"name": f"Wall{name}", "transform": {"position": [x, 0, z]},
             "components": [{"type": "Collider", "size": size}],
             "children": [{"name": "Look", "transform": {"position": [0, 0.3, 0], "scale": [size[0], 0.6, size[1]]},
                           "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#B9A48A"}]}]}
            for name, (x, z), size in sides]


# The field, the shelf and the desk, where they stand and what building them costs: the
# money pickups on the floor pay for all three, so a fresh start can build the loop.
LOCATIONS = [(-7, 5), (1, 6), (7, -2)]
PRICES = [1, 1, 1]
# Each spot lies where the player trades with its place, clear of the place's solid
# body: in the field, before the shelf, behind the desk.
SPOTS = [(-7, 5), (1, 3.6), (7.6, 0.2)]
PICKUPS = [(-9, -3), (-12, -3), (-6, -5)]


def scene():
    customers = [f"Customer{i}" for i in range(10)]
    entrances = ["Map/Points/Entrance0", "Map/Points/Entrance1"]
    objects = [
        {"name": "Camera", "transform": {"position": [0, 18, -14], "rotation": [52, 0, 0]},
         "components": [{"type": "Camera", "orthographicSize": 9, "backgroundColor": "#2B3A4A"},
                        {"type": "CameraFollow", "cam": "Camera", "transTarget": "Player",
                         "distance": [0, 18, -14], "normalSize": 9, "zoomInSize": 6, "speedFollowCamera": 0,
                         "allowZoom": False}]},
        {"name": "Sun", "transform": {"rotation": [50, -30, 0]},
         "components": [{"type": "DirectionalLight", "intensity": 0.75, "isShadows": True}]},
        {"name": "Floor", "components": [{"type": "NavSurface", "size": [30, 30]}],
         "children": [{"name": "Ground", "transform": {"scale": [30, 1, 30]},
                       "components": [{"type": "MeshRenderer", "mesh": "plane", "color": [0.82, 0.8, 0.74, 1],
                                       "isCastShadows": False}]},
                      {"name": "Outside", "transform": {"position": [0, -0.02, 0], "scale": [90, 1, 90]},
                       "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#7FA66A",
                                       "isCastShadows": False}]},
                      *walls(30, 30)]},
        {"name": "GameData", "components": [{"type": "GameData"}]},
        {"template": "UI/UIManager"},
        {"template": "UI/UIHome"},
        {"name": "ItemController", "components": [{"type": "ItemController"}]},
        {"name": "Map", "components": [{
            "type": "GamePlayController", "idMap": 0, "cameraFollow": "Camera", "transItemMove": "Map/ItemMove",
            "_mapController": "Map/Points", "playerMine": "Player", "_playerShopings": customers,
            "_locations": ["0_Field", "1_Shelf", "2_Cashier"],
            "_builds": ["Builds/Build0", "Builds/Build1", "Builds/Build2"], "_cars": ["Van0"], "aiThief": "Thief",
            "_mapConfig": {
                "locations": [
                    {"locationType": "MACHINE", "index": 0, "productUnlock": "KHOAI_TAY", "priceUnlock": PRICES[0],
                     "activeCustomer": 0, "locationUnlocks": [1]},
                    {"locationType": "SHELVES", "index": 1, "productUnlock": "KHOAI_TAY", "priceUnlock": PRICES[1],
                     "activeCustomer": 2, "locationUnlocks": [2]},
                    {"locationType": "CASHIER", "index": 2, "productUnlock": "NONE", "priceUnlock": PRICES[2],
                     "activeCustomer": 1, "locationUnlocks": []}],
                "indexThiefActive": 99, "indexCarActive": 99, "nextMap": -1, "reward": 0, "moneyBase": 0},
            "_itemConfig": {"items": [{"itemType": "KHOAI_TAY", "price": 1}], "itemMaxCanBuys": [0, 0, 0],
                            "rateItemBuys": [100]}}],
         "children": [
             {"name": "ItemMove"},
             {"name": "Points", "components": [{
                 "type": "MapController", "transPosShoping": entrances,
                 "transPosIdle": [entrances[i % 2] for i in range(10)],
                 "transPosStart": [entrances[i % 2] for i in range(10)], "transPosThief": entrances}],
              "children": [{"name": "Entrance0", "transform": {"position": [-4, 0, -12]}},
                           {"name": "Entrance1", "transform": {"position": [4, 0, -12]}}]}]},
        # Shown once built (or restored built from the map's save).
        *[{"template": f"templates/locations/{kind}", "name": f"{i}_{kind}", "active": False,
           "transform": {"position": [x, 0, z]}}
          for i, (kind, (x, z)) in enumerate(zip(("Field", "Shelf", "Cashier"), LOCATIONS))],
        {"template": "templates/locations/ATM", "name": "ATM", "transform": {"position": [-11, 0, -8]}},
        *[{"template": "templates/locations/Money", "name": f"Money{k}", "transform": {"position": [x, 0, z]}}
          for k, (x, z) in enumerate(PICKUPS)],
        # The field's spot stands from the start; each build reveals the next.
        {"name": "Builds", "children": [
            {"template": "templates/locations/Build", "name": f"Build{i}", "active": i == 0,
             "transform": {"position": [x, 0, z]}, "overrides": {"": {"LocationBuild": {"money": PRICES[i]}}}}
            for i, (x, z) in enumerate(SPOTS)]},
        {"template": "templates/characters/Player", "name": "Player", "transform": {"position": [0, 0, -2]}},
        # A van bay and the thief, which this map never sends by itself (tests do).
        {"template": "templates/locations/VanSpot", "name": "Van0", "active": False,
         "transform": {"position": [10, 0, 8], "rotation": [0, -90, 0]}},
        {"template": "templates/characters/Thief", "name": "Thief", "active": False,
         "transform": {"position": [-4, 0, -12]}},
    ]
    for i, name in enumerate(customers):
        objects.append({"template": f"templates/characters/Customer{i % 5}", "name": name, "active": False,
                        "transform": {"position": [-4 + 8 * (i % 2), 0, -12]},
                        "overrides": {"": {"PlayerAIShopingController": {"idInMap": i}}}})
    return {"objects": objects}


def main():
    with open("assets/templates/locations/Cashier.json", "w") as f:
        json.dump(desk(), f, indent=1)
        f.write("\n")
    for name, template in (("Money", money()), ("ATM", atm())):
        with open(f"assets/templates/locations/{name}.json", "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")
    with open("assets/scenes/OneLoop.json", "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
