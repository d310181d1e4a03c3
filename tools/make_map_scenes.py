#!/usr/bin/env python3
"""Writes the three marts (assets/scenes/Map01.json, Map02.json, Map03.json) and the
location templates they wear (templates/locations/fields/*, templates/locations/machines/*,
StaffSlot, VanSpot) from the layout described below. Run it from the repository root after
changing it.

Each map is its design, read from docs/design/maps.md (the one place it is written: the
map's `MapConfig` values, its table of locations, its goods' prices and how much a
customer buys), and a layout kept here: where each location stands on the floor. The
floor is x to the right and z away from the camera; every look faces -z, the camera's side.

`--check` writes nothing: it says which committed files differ from what the generator
writes today, and fails when any does (a test runs it).
"""
import json
import math
import os
import re
import sys

# ---- colours ------------------------------------------------------------------------------

CARPET = {
    "field": "#C7E3A1",    # light green
    "machine": "#F7C59F",  # apricot
    "shelf": "#B9DDF0",    # sky blue
    "cashier": "#FFE38A",  # yellow
    "trash": "#CFD3DA",    # grey
    "atm": "#A8E6C1",      # mint
    "staff": "#D9C6F2",    # lavender
}
TILE_A = "#F3EFE6"
TILE_B = "#E6DFD1"
PAVEMENT = "#A7A9AC"
CONCRETE = "#C2BBAE"
WALL = "#D96C4F"
WALL_CAP = "#F2E8DA"
WALL_HEIGHT = 0.55
WALL_THICK = 0.3


def mesh(name, mesh_name, color, pos=(0, 0, 0), scale=(1, 1, 1), shadows=False, rot=None):
    o = {"name": name, "transform": {"position": list(pos), "scale": list(scale)},
         "components": [{"type": "MeshRenderer", "mesh": mesh_name, "color": color, "isCastShadows": shadows}]}
    if rot is not None:
        o["transform"]["rotation"] = list(rot)
    return o


def r2(v):
    return round(v + 0.0, 3)


# ---- location templates ---------------------------------------------------------------------

FIELDS = {  # look: the goods it grows
    "PotatoField": "KHOAI_TAY", "CornField": "NGO", "TomatoField": "CACHUA", "WheatField": "LUA_MY",
    "CoffeeBushes": "CAFE", "OrangeGrove": "CAM", "CarrotField": "CAROT", "AppleOrchard": "TAO",
    "CabbageField": "BAPCAI",
}

MACHINES = {  # template: (look, inputs, product)
    "Fryer": ("Fryer", ["KHOAI_TAY"], "KHOAI_TAY_CHIEN"),
    "PopcornMachine": ("PopcornMachine", ["NGO"], "BONG_NGO"),
    "HenHouse": ("HenHouse", ["NGO"], "TRUNG_GA"),
    "SauceKettle": ("SauceKettle", ["CACHUA"], "SOT_CA_CHUA"),
    "FlourMill": ("FlourMill", ["LUA_MY"], "BOT_MY"),
    "BreadOven": ("BreadOven", ["BOT_MY"], "BANH_MY"),
    "CowBarn": ("CowBarn", ["LUA_MY"], "SUA"),
    "CoffeeGrinder": ("CoffeeGrinder", ["CAFE"], "CAFE_XAY"),
    "EspressoBar": ("EspressoBar", ["CAFE_XAY", "SUA"], "CAFE_SUA"),
    "PizzaOven": ("PizzaOven", ["BOT_MY", "SOT_CA_CHUA"], "PIZZA"),
    "Juicer": ("Juicer", ["CAM"], "NUOCEP_CAM"),
    "Blender": ("Blender", ["TAO", "CAROT"], "NUOCEP_TAO_CAROT"),
    "SaladBar": ("SaladBar", ["BAPCAI", "CAROT"], "SALAD"),
    "PigPen": ("PigPen", ["BAPCAI"], "THIT_HEO"),
    "SausageMaker": ("SausageMaker", ["THIT_HEO"], "XUC_XICH"),
    "DairyBarn": ("CowBarn", ["BAPCAI"], "SUA"),
    "CheesePress": ("CheesePress", ["SUA"], "CHEESE"),
    "IceCreamMaker": ("IceCreamMaker", ["SUA"], "KEM"),
}

STACK_PLACES = 10  # a machine stack's anchors: 4 places + 3 stack levels x 2


def stack_column(root, group, xs, y0=0.05, dy=0.32):
    """Anchors two abreast, five high: the places of one stack."""
    return [{"name": str(k), "transform": {"position": [r2(xs[k % 2]), r2(y0 + dy * (k // 2)), 0]}}
            for k in range(STACK_PLACES)]


def field_template(look, goods):
    root = look
    out = [{"name": str(k), "transform": {"position": [r2(-0.8 + 0.4 * (k % 5)), r2(0.05 + 0.32 * (k // 5)), 0]}}
           for k in range(STACK_PLACES)]
    return {"name": root, "tag": "Location",
            "components": [
                {"type": "Collider", "isTrigger": True, "size": [3.4, 4.2]},
                {"type": "LocationMachine", "_locationType": "MACHINE", "goCarpet": f"{root}/Carpet",
                 "listTransQueue": [f"{root}/Queue/0", f"{root}/Queue/1"], "materials": [],
                 "product": {"itemType": goods, "positions": [f"{root}/Out/{k}" for k in range(STACK_PLACES)],
                             "curentMax": 4},
                 "posMachine": f"{root}/Core", "posProductCenter": f"{root}/Out", "isUpdate": True},
                {"type": "CropRows", "machine": root, "rows": [f"{root}/Look/Crops/Row{k}" for k in range(4)],
                 "minHeight": 0.05, "maxHeight": 0.6}],
            "children": [
                mesh("Carpet", "plane", CARPET["field"], (0, 0.01, 0), (3.4, 1, 4.2)),
                {"template": f"templates/visual/places/{look}", "name": "Look"},
                {"name": "Core", "transform": {"position": [0, 0.3, 0.2]}},
                {"name": "Out", "transform": {"position": [0, 0, -1.55]}, "children": out},
                {"name": "Queue", "children": [{"name": "0", "transform": {"position": [-0.6, 0, -2.4]}},
                                               {"name": "1", "transform": {"position": [0.6, 0, -2.4]}}]}]}


def machine_template(name, look, inputs, product):
    """A machine on its carpet: the inputs stand left of the body, the product right. A
    machine with two inputs keeps them side by side, the second nearer the body."""
    root = name
    two = len(inputs) == 2
    width = 6.2 if two else 5.0
    ins = []
    materials = []
    groups = [("In", -1.72)] if not two else [("In", -2.55), ("In2", -1.72)]
    for (group, x), goods in zip(groups, inputs):
        ins.append({"name": group, "transform": {"position": [x, 0, -0.2]},
                    "children": stack_column(root, group, (-0.175, 0.175))})
        materials.append({"itemType": goods, "positions": [f"{root}/{group}/{k}" for k in range(STACK_PLACES)],
                          "curentMax": 4})
    children = [
        mesh("Carpet", "plane", CARPET["machine"], (0, 0.01, 0), (width, 1, 3.0)),
        {"template": f"templates/visual/places/{look}", "name": "Look"},
        {"name": "Body", "transform": {"position": [0, 0, 0.1]},
         "components": [{"type": "Collider", "size": [2.0, 1.4]}]},
        {"name": "Core", "transform": {"position": [0, 0.8, 0.1]}},
        *ins,
        {"name": "Out", "transform": {"position": [1.72, 0, -0.2]},
         "children": stack_column(root, "Out", (-0.175, 0.175))},
        {"name": "Queue", "children": [{"name": "0", "transform": {"position": [-1.7, 0, -1.6]}},
                                       {"name": "1", "transform": {"position": [1.7, 0, -1.6]}}]},
        {"name": "Panel", "components": [
            {"type": "Canvas", "sortingOrder": 1},
            {"type": "UILocation", "prefabItem": "templates/ui/LocationRow", "goItemContent": f"{root}/Panel/Content"}],
         "children": [{"name": "Content", "components": [
             {"type": "RectTransform", "sizeDelta": [96, 30], "pivot": [0.5, 0]},
             {"type": "WorldAnchor", "target": root, "worldOffset": [-2.1 if two else -1.7, 1.9, -0.2]},
             {"type": "Image", "color": "#FFFFFFE6"}]}]}]
    if two:  # the look has one input pad; the outer input gets its own
        children.insert(2, mesh("InPad2", "plane", "#8D7B68", (-2.55, 0.012, -0.2), (0.75, 1, 0.6)))
    return {"name": root, "tag": "Location",
            "components": [
                {"type": "Collider", "isTrigger": True, "size": [width, 3.0]},
                {"type": "LocationMachine", "_locationType": "MACHINE", "goCarpet": f"{root}/Carpet",
                 "listTransQueue": [f"{root}/Queue/0", f"{root}/Queue/1"], "materials": materials,
                 "product": {"itemType": product, "positions": [f"{root}/Out/{k}" for k in range(STACK_PLACES)],
                             "curentMax": 4},
                 "posMachine": f"{root}/Core", "posMaterialCenter": f"{root}/{groups[-1][0]}",
                 "posProductCenter": f"{root}/Out", "isCheckPushPop": True, "isUpdate": True,
                 "machineAnim": f"{root}/Look", "uiLocation": f"{root}/Panel"}],
            "children": children}


def staff_slot_template():
    """Where a hired worker is based: a lavender mat with a locker, a bench and a name plate."""
    root = "StaffSlot"
    return {"name": root, "tag": "Location",
            "components": [
                {"type": "Collider", "isTrigger": True, "size": [2.4, 2.4]},
                {"type": "LocationNone", "_locationType": "NONE", "goCarpet": f"{root}/Carpet"}],
            "children": [
                mesh("Carpet", "plane", CARPET["staff"], (0, 0.01, 0), (2.4, 1, 2.4)),
                {"name": "Look", "children": [
                    mesh("Locker", "box", "#5B7DB1", (-0.65, 0.8, 0.75), (0.7, 1.6, 0.5), True),
                    mesh("LockerDoor", "box", "#7C9BD0", (-0.65, 0.85, 0.49), (0.56, 1.3, 0.04)),
                    mesh("Handle", "box", "#F2F2F2", (-0.45, 0.9, 0.46), (0.06, 0.2, 0.04)),
                    mesh("Bench", "box", "#B07D4F", (0.45, 0.4, 0.75), (1.1, 0.12, 0.45), True),
                    mesh("BenchLegL", "box", "#7A5233", (0.0, 0.17, 0.75), (0.08, 0.34, 0.35)),
                    mesh("BenchLegR", "box", "#7A5233", (0.9, 0.17, 0.75), (0.08, 0.34, 0.35)),
                    mesh("Clock", "cylinder:12", "#FFFFFF", (0.45, 1.35, 0.95), (0.45, 0.05, 0.45), False, (90, 0, 0)),
                    mesh("Hand", "box", "#333333", (0.45, 1.42, 0.92), (0.04, 0.16, 0.02))]},
                {"name": "Panel", "components": [{"type": "Canvas", "sortingOrder": 1}],
                 "children": [{"name": "Name", "components": [
                     {"type": "RectTransform", "sizeDelta": [150, 26]},
                     {"type": "WorldAnchor", "target": root, "worldOffset": [0, 0.05, -0.9]},
                     {"type": "Image", "color": "#4A3A6BD0"}],
                     "children": [{"name": "Text", "components": [
                         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                         {"type": "Text", "text": "Staff", "fontSize": 18, "isBold": True,
                          "alignment": "MiddleCenter", "color": "#FFFFFF"}]}]}]}]}


def van_spot_template():
    """A loading-dock bay: the van backs in from outside and the player loads it from behind.
    The cargo rides on a roof rack, where it shows from above: six places, a layer higher
    every six items. The order panel floats over the cab."""
    root = "VanSpot"
    places = [(x, z) for z in (-0.9, 0.0, 0.9) for x in (-0.45, 0.45)]
    drive = 14.0  # how far behind the bay (out of the dock) the van backs in from and leaves to
    spot_clips = [
        {"name": "Arrive", "tracks": [{"path": "Van", "property": "position", "interpolation": "smooth",
                                       "keys": [[0, 0, 0, -drive], [1.2, 0, 0, 0]]}]},
        {"name": "End", "tracks": [{"path": "Van", "property": "position", "interpolation": "smooth",
                                    "keys": [[0, 0, 0, 0], [1.0, 0, 0, -drive]]}]}]
    door_clips = [
        {"name": "Open", "tracks": [{"path": "DoorPivot", "property": "rotation", "interpolation": "smooth",
                                     "keys": [[0, 0, 0, 0], [0.35, -100, 0, 0]]}]},
        {"name": "Close", "tracks": [{"path": "DoorPivot", "property": "rotation", "interpolation": "smooth",
                                      "keys": [[0, -100, 0, 0], [0.35, 0, 0, 0]]}]}]
    return {"name": root, "tag": "Location",
            "components": [
                {"type": "Collider", "isTrigger": True, "center": [0, -1.9], "size": [3.0, 1.6]},
                {"type": "Animator", "clips": spot_clips, "entryClip": "Arrive", "triggers": {"end": "End"}},
                {"type": "LocationCar", "_locationType": "CAR", "goCarpet": f"{root}/Carpet",
                 "listTransQueue": [f"{root}/Queue/0"], "locationAnim": root, "carAnim": f"{root}/Van",
                 "boxColider": root, "positions": [f"{root}/Van/Rack/{k}" for k in range(len(places))],
                 "yRange": 0.3, "uiLocation": f"{root}/Panel", "goTarget": f"{root}/Van"}],
            "children": [
                mesh("Carpet", "plane", "#F4D35E", (0, 0.012, -1.9), (3.0, 1, 1.6)),
                {"name": "Van", "components": [
                    {"type": "Animator", "clips": door_clips, "triggers": {"open": "Open", "close": "Close"}}],
                 "children": [
                    mesh("Body", "box", "#F5F7FA", (0, 0.95, 0.3), (2.0, 1.5, 3.2), True),
                    mesh("Stripe", "box", "#2E86DE", (0, 0.8, 0.3), (2.02, 0.25, 3.22)),
                    mesh("Cab", "box", "#2E86DE", (0, 0.75, 2.3), (1.9, 1.1, 0.9), True),
                    mesh("Window", "box", "#BFE3FF", (0, 1.05, 2.76), (1.6, 0.4, 0.02)),
                    {"name": "DoorPivot", "transform": {"position": [0, 1.6, -1.31]}, "children": [
                        mesh("Door", "box", "#8A9BA8", (0, -0.65, 0), (1.8, 1.3, 0.02))]},
                    mesh("WheelFL", "cylinder:8", "#2C3E50", (-1.0, 0.3, 1.7), (0.55, 0.2, 0.55), False, (0, 0, 90)),
                    mesh("WheelFR", "cylinder:8", "#2C3E50", (1.0, 0.3, 1.7), (0.55, 0.2, 0.55), False, (0, 0, 90)),
                    mesh("WheelBL", "cylinder:8", "#2C3E50", (-1.0, 0.3, -0.8), (0.55, 0.2, 0.55), False, (0, 0, 90)),
                    mesh("WheelBR", "cylinder:8", "#2C3E50", (1.0, 0.3, -0.8), (0.55, 0.2, 0.55), False, (0, 0, 90)),
                    mesh("RackL", "box", "#5D6D7E", (-0.95, 1.78, 0.0), (0.06, 0.12, 2.8)),
                    mesh("RackR", "box", "#5D6D7E", (0.95, 1.78, 0.0), (0.06, 0.12, 2.8)),
                    {"name": "Rack", "children": [{"name": str(k), "transform": {"position": [x, 1.85, z]}}
                                                  for k, (x, z) in enumerate(places)]}]},
                {"name": "Queue", "children": [{"name": "0", "transform": {"position": [0, 0, -1.9]}}]},
                {"name": "Panel", "components": [
                    {"type": "Canvas", "sortingOrder": 1},
                    {"type": "UILocation", "prefabItem": "templates/ui/LocationRow",
                     "goItemContent": f"{root}/Panel/Content"}],
                 "children": [{"name": "Content", "components": [
                     {"type": "RectTransform", "sizeDelta": [96, 30], "pivot": [0.5, 0]},
                     {"type": "WorldAnchor", "target": root, "worldOffset": [0, 3.0, 0]},
                     {"type": "Image", "color": "#FFFFFFE6"}]}]}]}


# ---- design tables ------------------------------------------------------------------------
# Read from the map design page. One row a location, in map order: kind, object name (the
# location's words without its note, run together: "Hen house (rating dialog)" is
# HenHouse), goods put on sale, price, customers added, revealed locations, camera, and
# the kind a staff slot hires ("hires a farmer").

DESIGN = "docs/design/maps.md"
HIRES = {"farmer": "FARMER", "shelf worker": "SHELVES", "cashier": "CASHER", "chef": "CHEF"}


def design_number(text):
    return int(text.replace("\u2212", "-"))  # the page writes a minus sign


def table_cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def object_name(location):
    words = re.split(r"[\s-]+", re.sub(r"\(.*?\)", "", location).strip())
    return "".join(w[:1].upper() + w[1:] for w in words)


def read_design(path=DESIGN):
    """Every map of the page by scene name: idMap, config, table, prices, maxCanBuys, rates."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    maps, section = {}, None
    for i, line in enumerate(lines):
        head = re.match(r"## \d+\. .*\(`(Map\d\d)`, idMap (\d+)\)", line)
        if head:
            section = maps.setdefault(head.group(1), {"idMap": int(head.group(2)), "table": []})
            config = " ".join(lines[i + 1:i + 4]).split("`MapConfig`:")[1].split("`MapProcessData`")[0]
            section["config"] = {k: design_number(v) for k, v in re.findall(r"`(\w+)` ([\u2212-]?\d+)", config)}
            continue
        if line.startswith("## "):
            section = None
        if section is not None and re.match(r"\| \d+ \| `", line):
            c = table_cells(line)
            hired = re.search(r"hires an? (farmer|shelf worker|cashier|chef)", c[3])
            section["table"].append({
                "kind": c[1].strip("`"), "name": object_name(c[2]), "price": int(c[5]), "customers": int(c[6]),
                "unlocks": [int(u) for u in re.findall(r"\d+", c[7])], "zoom": c[8].strip("`"),
                "product": c[4].strip("`"), "human": HIRES[hired.group(1)] if hired else "NONE"})
    marts = {f"Mart {m['idMap'] + 1}": m for m in maps.values()}
    for line in lines:  # the goods tables
        c = table_cells(line) if line.startswith("| Mart ") else None
        if not c or c[0] not in marts:
            continue
        if len(c) == 2:
            marts[c[0]]["prices"] = [(t, int(p)) for t, p in re.findall(r"`(\w+)` (\d+)", c[1])]
        elif len(c) == 5 and c[1].startswith("["):
            marts[c[0]]["maxCanBuys"] = [int(v) for v in re.findall(r"\d+", c[1])]
            marts[c[0]]["rates"] = [int(v) for v in re.findall(r"\d+", c[3])]
    for name, m in maps.items():
        for key in ("config", "prices", "maxCanBuys", "rates"):
            if not m.get(key) or not m["table"]:
                sys.exit(f"{path}: no {key if m['table'] else 'locations'} for {name}")
    return maps


def item_config(prices, max_can_buys, rates):
    return {"items": [{"itemType": t, "price": p, "makeTimeBase": 5.0, "makeTimePerUpgrade": 0.5}
                      for t, p in prices],
            "itemMaxCanBuys": max_can_buys, "rateItemBuys": rates}


# ---- layouts ------------------------------------------------------------------------------
# Per location: its template and where it stands ((x, z), optional y rotation); for a
# staff slot the worker it hires and the goods that worker handles; for a MAP location
# the rectangle of floor it opens.

def at(x, z, template, **extra):
    return dict(pos=(x, z), template=template, **extra)


STAFF_LOOK = {  # hired kind: the character template the slot switches on, and its controller
    "FARMER": ("templates/characters/Farmer", "PlayerAIMachineController"),
    "SHELVES": ("templates/characters/ShelfWorker", "PlayerAIShelvesController"),
    "CHEF": ("templates/characters/Chef", "PlayerAIMachineController"),
    "CASHER": ("templates/characters/CashierWorker", "PlayerAICashierController"),
}
CUSTOMER_LOOKS = 5  # templates/characters/Customer0 .. Customer4

MAP01 = {
    "name": "Map01",
    # the store's inner rectangle (x0, z0, x1, z1), the door in the front wall (x0, x1)
    "store": (-16, -9, 14, 12), "door": (-1.5, 3.5),
    # MAP floor areas opened by a location: (x0, z0, x1, z1), beside the store
    "areas": {14: (14, 0, 22, 12)},
    "player": (-4.0, 1.6),  # the view from here holds nearly all the store but the dock
    # five pickups of 1 lie by the start while the desk's spot is offered
    "money": [(-8.4, 5.3), (-9.4, 5.3), (-10.4, 5.3), (-11.4, 5.3), (-12.4, 5.5)], "moneyWith": 2,
    # the tutorial's pointers, a step each: what each points at, in order (the first one
    # shown points); builds of the check locations end steps 0 to 2, the trades 3 to 5
    # the end view: the store's middle at a size that holds all of it in either window
    # shape (the controller's 40 shows Mart 1 as a stamp in the middle of the window)
    "tutorial": {"checks": [0, 1, 2], "zoomEnd": (-1.0, 1.5), "zoomEndSize": 17, "steps": [
        ["Builds/Build0"], ["Builds/Build1"],
        ["Builds/Build2/Money0", "Builds/Build2/Money1", "Builds/Build2/Money2", "Builds/Build2/Money3",
         "Builds/Build2/Money4", "Builds/Build2"],
        ["0_PotatoField/Out"], ["1_PotatoShelf"], ["2_CashierDesk/Carpet"]]},
    "entrances": [(-0.5, -11.0), (2.5, -11.0)],
    "thief": [(-14.0, -11.0), (12.0, -11.0)],
    "vans": [(18, 2.5), (18, 7.5)],
    "layout": {
        # the first spot lies within what a square window shows from the start (an upright
        # one shows no wider), above the welcome gift's panel in either window shape
        0: at(-11.4, 9.6, "fields/PotatoField"),
        1: at(-6.0, 3.4, "Shelf"),
        2: at(-4.8, -3.2, "Cashier", queue=[(0, 0), (0, -3.0), (6.5, -3.0)]),
        3: at(-11.5, 2.6, "machines/Fryer"),
        4: at(-2.0, 3.4, "Shelf"),
        5: at(-7.6, 8.6, "fields/PotatoField"),
        6: at(-2.2, 8.6, "fields/CornField"),
        7: at(2.0, 3.4, "Shelf"),
        8: at(5.9, 8.4, "machines/PopcornMachine"),
        9: at(6.0, 3.4, "Shelf"),
        10: at(-8.4, -2.6, "Trash"),
        11: at(-14.2, -1.2, "StaffSlot", staff="Farmer Tom", works=["KHOAI_TAY_CHIEN", "BONG_NGO", "TRUNG_GA"],
               slot=0),
        12: at(-14.2, -4.4, "StaffSlot", staff="Shelf helper Mia",
               works=["KHOAI_TAY", "KHOAI_TAY_CHIEN", "NGO", "BONG_NGO", "TRUNG_GA"], slot=1),
        13: at(-8.4, -6.9, "StaffSlot", staff="Cashier Ann"),
        14: at(18.0, 10.2, "Dock"),
        15: at(11.3, 8.4, "machines/HenHouse"),
        16: at(10.2, 3.4, "Shelf"),
        17: at(7.2, -6.8, "ATM"),
        18: at(1.5, 8.6, "fields/CornField"),
        19: at(-14.2, -7.6, "StaffSlot", staff="Farmer Sam", works=["KHOAI_TAY_CHIEN", "BONG_NGO", "TRUNG_GA"],
               slot=2),
        20: at(8.0, -1.6, "Shelf"),
        21: at(11.2, -6.4, "Portal"),
    },
}


MAP02 = {
    "name": "Map02",
    "store": (-20, -10, 18, 14), "door": (-3.0, 1.5),
    "areas": {16: (18, 0, 26, 14)},
    "player": (-15.5, 7.6),
    "entrances": [(-2.0, -12.0), (0.5, -12.0)],
    "thief": [(-18.0, -12.0), (16.0, -12.0)],
    "vans": [(22, 3.0), (22, 8.0)],
    "layout": {
        0: at(-17.8, 10.8, "fields/TomatoField"),
        1: at(-16.5, -0.3, "Shelf"),
        2: at(-8.5, -4.8, "Cashier", queue=[(0, 0), (0, -2.5), (-8.0, -2.5)]),
        3: at(11.8, 1.6, "Trash"),
        4: at(-7.5, 10.8, "fields/WheatField"),
        5: at(-10.5, 5.2, "machines/FlourMill"),
        6: at(-4.5, 5.2, "machines/BreadOven"),
        7: at(-6.5, -0.3, "Shelf"),
        8: at(-17.0, 5.2, "machines/SauceKettle"),
        9: at(-12.5, -0.3, "Shelf"),
        10: at(-18.6, -3.8, "StaffSlot", staff="Farmer Ben", works=["BOT_MY", "BANH_MY", "SOT_CA_CHUA", "SUA"],
               slot=0),
        11: at(-18.6, -7.4, "StaffSlot", staff="Shelf helper Lily", works=["CACHUA", "BANH_MY", "SOT_CA_CHUA", "SUA"],
               slot=1),
        12: at(-12.5, -5.2, "StaffSlot", staff="Cashier Joe"),
        13: at(-3.5, 10.8, "fields/WheatField"),
        14: at(2.5, 10.6, "machines/CowBarn"),
        15: at(-2.5, -0.3, "Shelf"),
        16: at(22.0, 12.0, "Dock"),
        17: at(8.0, 10.8, "fields/CoffeeBushes"),
        18: at(13.5, 10.6, "machines/CoffeeGrinder"),
        19: at(10.5, 5.2, "machines/EspressoBar"),
        20: at(7.5, -0.3, "Shelf"),
        21: at(6.5, -4.8, "Cashier", queue=[(0, 0), (0, -2.5), (8.0, -2.5)]),
        22: at(10.8, -5.0, "StaffSlot", staff="Cashier Kim"),
        23: at(15.8, -5.5, "ATM"),
        24: at(2.5, 5.2, "machines/PizzaOven"),
        25: at(3.5, -0.3, "Shelf"),
        26: at(-5.0, -7.8, "StaffSlot", staff="Chef Marco", works=["CAFE_XAY", "CAFE_SUA", "PIZZA"], slot=2),
        27: at(3.0, -7.8, "StaffSlot", staff="Shelf helper Noah", works=["CAFE_SUA", "PIZZA", "BANH_MY", "SUA"],
               slot=3),
        28: at(-13.8, 10.8, "fields/TomatoField"),
        29: at(15.5, -1.0, "Portal"),
    },
}

MAP03 = {
    "name": "Map03",
    "store": (-22, -10, 20, 16), "door": (-3.0, 1.5),
    "areas": {16: (20, 2, 28, 16), 34: (-30, 0, -22, 14)},
    "player": (-17.0, 9.6),
    "entrances": [(-2.0, -12.0), (0.5, -12.0)],
    "thief": [(-20.0, -12.0), (18.0, -12.0)],
    "vans": [(24, 5.0), (24, 10.0)],
    "layout": {
        0: at(-19.8, 12.8, "fields/OrangeGrove"),
        1: at(-19.0, 1.2, "Shelf"),
        2: at(-10.0, -4.2, "Cashier", queue=[(0, 0), (0, -2.5), (-9.0, -2.5)]),
        3: at(15.5, 1.8, "Trash"),
        4: at(-18.5, 7.0, "machines/Juicer"),
        5: at(-15.0, 1.2, "Shelf"),
        6: at(-7.8, 12.8, "fields/CarrotField"),
        7: at(-11.8, 12.8, "fields/AppleOrchard"),
        8: at(-11.5, 7.0, "machines/Blender"),
        9: at(-11.0, 1.2, "Shelf"),
        10: at(-20.6, -4.0, "StaffSlot", staff="Farmer Lucas", works=["NUOCEP_CAM", "NUOCEP_TAO_CAROT", "SALAD"],
               slot=0),
        11: at(-20.6, -7.6, "StaffSlot", staff="Shelf helper Emma",
               works=["CAM", "NUOCEP_CAM", "NUOCEP_TAO_CAROT", "SALAD"], slot=1),
        12: at(-13.8, -4.4, "StaffSlot", staff="Cashier Leo"),
        13: at(0.2, 12.8, "fields/CabbageField"),
        14: at(-4.0, 7.0, "machines/SaladBar"),
        15: at(-5.0, 1.2, "Shelf"),
        16: at(24.0, 14.0, "Dock"),
        17: at(9.5, 12.6, "machines/PigPen"),
        18: at(3.0, 7.0, "machines/SausageMaker"),
        19: at(1.0, 1.2, "Shelf"),
        20: at(7.0, -4.2, "Cashier", queue=[(0, 0), (0, -2.5), (9.0, -2.5)]),
        21: at(11.0, -4.4, "StaffSlot", staff="Cashier Zoe"),
        22: at(17.0, -6.0, "ATM"),
        23: at(-3.8, 12.8, "fields/CarrotField"),
        24: at(4.2, 12.8, "fields/CabbageField"),
        25: at(15.5, 12.6, "machines/DairyBarn"),
        26: at(9.0, 7.0, "machines/CheesePress"),
        27: at(7.0, 1.2, "Shelf"),
        28: at(-5.5, -7.8, "StaffSlot", staff="Chef Hugo", works=["THIT_HEO", "XUC_XICH", "SUA", "CHEESE", "KEM"],
               slot=2),
        29: at(15.0, 7.0, "machines/IceCreamMaker"),
        30: at(11.0, 1.2, "Shelf"),
        31: at(3.5, -7.8, "StaffSlot", staff="Shelf helper Ava", works=["XUC_XICH", "CHEESE", "KEM", "SALAD"], slot=3),
        32: at(-15.8, 12.8, "fields/OrangeGrove"),
        33: at(17.0, -2.5, "StaffSlot", staff="Chef Rosa",
               works=["NUOCEP_CAM", "NUOCEP_TAO_CAROT", "SALAD", "CHEESE", "KEM"], slot=4),
        34: at(-26.0, 7.0, "Terrace"),
    },
}

# ---- scene building -----------------------------------------------------------------------

def goods_sign(target, goods):
    """A round sign above a shelf with the picture of the goods it sells, so an empty shelf
    still says what it is for."""
    value = GOODS_VALUES[goods]
    return {"name": "Sign", "components": [{"type": "Canvas", "sortingOrder": 0}],
            "children": [{"name": "Disc", "components": [
                {"type": "RectTransform", "sizeDelta": [46, 46]},
                {"type": "WorldAnchor", "target": target, "worldOffset": [0, 2.15, 0.3]},
                {"type": "Image", "color": "#FFFFFFE6"}],
                "children": [{"name": "Icon", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-6, -6]},
                    {"type": "Image", "color": "#FFFFFF", "preserveAspect": True},
                    {"type": "UIIcon", "iconName": f"UI/Icons/Items/{value:02d}{goods}"}]}]}]}


GOODS_VALUES = {"KHOAI_TAY": 3, "TRUNG_GA": 4, "LUA_MY": 6, "BOT_MY": 7, "CAFE": 8, "CACHUA": 9, "NGO": 10,
                "CAROT": 11, "BAPCAI": 12, "TAO": 13, "CAM": 14, "SUA": 15, "THIT_HEO": 16, "SOT_CA_CHUA": 17,
                "KHOAI_TAY_CHIEN": 18, "CAFE_XAY": 19, "BONG_NGO": 20, "NUOCEP_CAM": 21, "NUOCEP_TAO_CAROT": 22,
                "BANH_MY": 23, "CAFE_SUA": 24, "PIZZA": 25, "SALAD": 28, "CHEESE": 32, "KEM": 33, "XUC_XICH": 34}


def override_carpet(color):
    return {"Carpet": {"MeshRenderer": {"color": color}}}


def queue_points(path, count, step=1.0):
    """Points every `step` along a polyline, `count` of them (the line goes on straight
    past its last corner when it needs more)."""
    pts = []
    segs = list(zip(path, path[1:]))
    d = 0.0
    seg_i, seg_d = 0, 0.0
    while len(pts) < count:
        if seg_i < len(segs):
            (ax, az), (bx, bz) = segs[seg_i]
            length = math.hypot(bx - ax, bz - az)
            if seg_d > length + 1e-9:
                seg_d -= length
                seg_i += 1
                continue
            t = seg_d / length
            pts.append((ax + (bx - ax) * t, az + (bz - az) * t))
        else:
            (ax, az), (bx, bz) = segs[-1]
            length = math.hypot(bx - ax, bz - az)
            extra = seg_d
            pts.append((bx + (bx - ax) / length * extra, bz + (bz - az) / length * extra))
        seg_d += step
    return [(r2(x), r2(z)) for x, z in pts]


def walls(store, door, areas):
    """The store's low walls, solid, with a door in the front wall and an opening onto
    every floor area beside it."""
    x0, z0, x1, z1 = store
    t = WALL_THICK
    pieces = []  # (name, cx, cz, sx, sz)

    def run(name, ax, az, bx, bz, gaps):
        # a straight run from a to b, minus the gaps (intervals along the run's axis)
        horizontal = az == bz
        lo, hi = (ax, bx) if horizontal else (az, bz)
        cuts = sorted(gaps)
        start = lo
        k = 0
        for g0, g1 in cuts + [(hi, hi)]:
            if g0 > start + 0.05:
                c = (start + g0) / 2
                length = g0 - start
                if horizontal:
                    pieces.append((f"{name}{k}", c, az, length + t, t))
                else:
                    pieces.append((f"{name}{k}", ax, c, t, length + t))
                k += 1
            start = max(start, g1)

    east_gaps, west_gaps, north_gaps = [], [], []
    for a in areas.values():
        ax0, az0, ax1, az1 = a
        if ax0 >= x1 - 0.01:
            east_gaps.append((az0 + 1.0, az1 - 1.0))
        elif ax1 <= x0 + 0.01:
            west_gaps.append((az0 + 1.0, az1 - 1.0))
        elif az0 >= z1 - 0.01:
            north_gaps.append((ax0 + 1.0, ax1 - 1.0))
    run("WallS", x0, z0, x1, z0, [door])
    run("WallN", x0, z1, x1, z1, north_gaps)
    run("WallW", x0, z0, x0, z1, west_gaps)
    run("WallE", x1, z0, x1, z1, east_gaps)
    # the floor areas' own outer walls
    for i, (ax0, az0, ax1, az1) in areas.items():
        if ax0 >= x1 - 0.01:
            run(f"Area{i}N", ax0, az1, ax1, az1, [])
            run(f"Area{i}S", ax0, az0, ax1, az0, [])
            run(f"Area{i}E", ax1, az0, ax1, az1, [])
        elif ax1 <= x0 + 0.01:
            run(f"Area{i}N", ax0, az1, ax1, az1, [])
            run(f"Area{i}S", ax0, az0, ax1, az0, [])
            run(f"Area{i}W", ax0, az0, ax0, az1, [])
        elif az0 >= z1 - 0.01:
            run(f"Area{i}N", ax0, az1, ax1, az1, [])
            run(f"Area{i}W", ax0, az0, ax0, az1, [])
            run(f"Area{i}E", ax1, az0, ax1, az1, [])
    objs = []
    for name, cx, cz, sx, sz in pieces:
        objs.append({"name": name, "transform": {"position": [r2(cx), 0, r2(cz)]},
                     "components": [{"type": "Collider", "size": [r2(sx), r2(sz)]}],
                     "children": [mesh("Look", "box", WALL, (0, WALL_HEIGHT / 2, 0), (r2(sx), WALL_HEIGHT, r2(sz)),
                                       True),
                                  mesh("Cap", "box", WALL_CAP, (0, WALL_HEIGHT + 0.03, 0),
                                       (r2(sx + 0.04), 0.06, r2(sz + 0.04)))]})
    return objs


def tiles(name, rect, a, b, size=2.0, y=0.0):
    """A checkered floor: one plane of the first colour and the second colour's tiles on it."""
    x0, z0, x1, z1 = rect
    out = [mesh(f"{name}Base", "plane", a, (r2((x0 + x1) / 2), y, r2((z0 + z1) / 2)), (r2(x1 - x0), 1, r2(z1 - z0)))]
    nx, nz = int(round((x1 - x0) / size)), int(round((z1 - z0) / size))
    for i in range(nx):
        for j in range(nz):
            if (i + j) % 2:
                cx, cz = x0 + size * (i + 0.5), z0 + size * (j + 0.5)
                out.append(mesh(f"{name}{i}_{j}", "plane", b, (r2(cx), y + 0.002, r2(cz)), (size, 1, size)))
    return out


def dock_area(index, rect, name):
    """A loading dock: asphalt, yellow bay lines and bollards; opened when built."""
    x0, z0, x1, z1 = rect
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    children = [mesh("Asphalt", "plane", "#6E7378", (0, 0.004, 0), (r2(x1 - x0), 1, r2(z1 - z0)))]
    bays = 3
    for k in range(bays + 1):
        z = z0 + 1.0 + (z1 - z0 - 2.0) * k / bays
        children.append(mesh(f"Line{k}", "plane", "#F4D35E", (r2(1.0), 0.008, r2(z - cz)), (r2(x1 - x0 - 2.0), 1, 0.15)))
    for k, (dx, dz) in enumerate([(x0 + 0.6, z0 + 0.6), (x0 + 0.6, z1 - 0.6)]):
        children.append(mesh(f"Bollard{k}", "cylinder:8", "#F4D35E", (r2(dx - cx), 0.4, r2(dz - cz)), (0.3, 0.8, 0.3),
                             True))
    children.append(mesh("Edge", "box", "#F4D35E", (r2(x0 - cx + 0.15), 0.02, 0), (0.3, 0.04, r2(z1 - z0))))
    return {"name": f"{index}_{name}", "tag": "Location", "active": False,
            "transform": {"position": [r2(cx), 0, r2(cz)]},
            "components": [{"type": "LocationBase", "_locationType": "MAP"}],
            "children": children}


def terrace_area(index, rect, name):
    """A garden terrace: a wooden deck with planters and tables under sunshades; opened when
    built."""
    x0, z0, x1, z1 = rect
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = x1 - x0, z1 - z0
    children = [mesh("Deck", "plane", "#C89B6D", (0, 0.004, 0), (r2(w), 1, r2(d)))]
    for k in range(int(d // 1.0)):
        children.append(mesh(f"Board{k}", "plane", "#B5865A", (0, 0.007, r2(-d / 2 + 0.5 + k)), (r2(w), 1, 0.06)))
    for k, (px, pz) in enumerate([(-w / 2 + 0.8, -d / 2 + 0.8), (-w / 2 + 0.8, d / 2 - 0.8), (w / 2 - 0.8, d / 2 - 0.8),
                                  (-w / 2 + 0.8, 0)]):
        children.append({"name": f"Planter{k}", "transform": {"position": [r2(px), 0, r2(pz)]}, "children": [
            mesh("Box", "box", "#8D6E63", (0, 0.3, 0), (0.9, 0.6, 0.9), True),
            mesh("Bush", "sphere:8:6", "#5FA55A", (0, 0.85, 0), (0.9, 0.7, 0.9), True),
            mesh("Flower", "sphere:8:6", "#F28FAD", (0.15, 1.15, -0.1), (0.25, 0.25, 0.25))]})
    for k, (px, pz) in enumerate([(-1.2, -3.0), (1.8, 0.5), (-1.2, 4.0)]):
        shade = ["#E76F51", "#2A9D8F", "#F4A261"][k % 3]
        children.append({"name": f"Table{k}", "transform": {"position": [r2(px), 0, r2(pz)]}, "children": [
            mesh("Top", "cylinder:12", "#FFFFFF", (0, 0.72, 0), (1.0, 0.06, 1.0), True),
            mesh("Leg", "cylinder:6", "#555555", (0, 0.36, 0), (0.08, 0.72, 0.08)),
            mesh("Pole", "cylinder:6", "#DDDDDD", (0, 1.3, 0), (0.05, 1.2, 0.05)),
            mesh("Shade", "cone", shade, (0, 1.95, 0), (1.9, 0.5, 1.9), True),
            mesh("ChairL", "box", "#E9C46A", (-0.75, 0.25, 0), (0.4, 0.5, 0.4), True),
            mesh("ChairR", "box", "#E9C46A", (0.75, 0.25, 0), (0.4, 0.5, 0.4), True)]})
    return {"name": f"{index}_{name}", "tag": "Location", "active": False,
            "transform": {"position": [r2(cx), 0, r2(cz)]},
            "components": [{"type": "LocationBase", "_locationType": "MAP"}],
            "children": children}


def scene(m):
    table, layout = m["table"], m["layout"]
    n = len(table)
    assert sorted(layout) == list(range(n)), m["name"]
    customers_max = sum(r["customers"] for r in table)
    x0, z0, x1, z1 = m["store"]
    areas = m.get("areas", {})
    # every floor the characters walk on: the store, its areas and the pavement in front
    fx0 = min([x0] + [a[0] for a in areas.values()]) - 1
    fx1 = max([x1] + [a[2] for a in areas.values()]) + 1
    fz0 = z0 - 4
    fz1 = max([z1] + [a[3] for a in areas.values()]) + 1
    floor_center = ((fx0 + fx1) / 2, (fz0 + fz1) / 2)
    floor_size = (fx1 - fx0, fz1 - fz0)

    names = [f"{i}_{r['name']}" for i, r in enumerate(table)]
    staff_rows = [i for i, r in enumerate(table) if r["kind"] == "NONE"]
    customers = [f"Customer{i}" for i in range(customers_max)]
    staff_names = {i: f"Staff{i}_{table[i]['name']}" for i in staff_rows}

    # AI characters' home and start points by idInMap: customers, then staff, then the thief
    entrances = [f"Map/Points/Entrance{k}" for k in range(len(m["entrances"]))]
    thief_points = [f"Map/Points/Thief{k}" for k in range(len(m["thief"]))]
    idle, start = [], []
    for i in range(customers_max):
        idle.append(entrances[i % len(entrances)])
        start.append(entrances[i % len(entrances)])
    point_objs = [{"name": f"Entrance{k}", "transform": {"position": [p[0], 0, p[1]]}}
                  for k, p in enumerate(m["entrances"])]
    point_objs += [{"name": f"Thief{k}", "transform": {"position": [p[0], 0, p[1]]}}
                   for k, p in enumerate(m["thief"])]
    staff_id = {}
    for i in staff_rows:
        sx, sz = layout[i]["pos"]
        staff_id[i] = len(idle)
        point_objs.append({"name": f"Home{i}", "transform": {"position": [r2(sx + 0.5), 0, r2(sz - 0.2)]}})
        idle.append(f"Map/Points/Home{i}")
        start.append(f"Map/Points/Home{i}")
    thief_id = len(idle)
    idle.append(thief_points[0])
    start.append(thief_points[-1])

    locations_design = []
    for i, r in enumerate(table):
        locations_design.append({
            "locationType": r["kind"], "humanType": r["human"], "index": i, "isUnlock": False,
            "productUnlock": r["product"], "zoomAction": r["zoom"], "priceUnlock": r["price"],
            "activeCustomer": r["customers"], "locationUnlocks": r["unlocks"]})

    cars = [f"Van{k}" for k in range(len(m["vans"]))]
    objects = [
        {"name": "Camera", "transform": {"position": [0, 18, -14], "rotation": [52, 0, 0]},
         "components": [{"type": "Camera", "orthographicSize": 9, "backgroundColor": "#7FB77E"},
                        {"type": "CameraFollow", "cam": "Camera", "transTarget": "Player",
                         "distance": [0, 18, -14], "normalSize": 9, "zoomInSize": 6, "zoomOutSize": 14,
                         "speedFollowCamera": 0, "allowZoom": False}]},
        {"name": "Sun", "transform": {"rotation": [50, -30, 0]},
         "components": [{"type": "DirectionalLight", "intensity": 0.8, "isShadows": True}]},
        {"name": "Floor", "transform": {"position": [r2(floor_center[0]), 0, r2(floor_center[1])]},
         "components": [{"type": "NavSurface", "size": [r2(floor_size[0]), r2(floor_size[1])], "agentRadius": 0.35}],
         "children": [
             mesh("Grass", "plane", "#8CC084", (0, -0.01, 0), (r2(floor_size[0] + 30), 1, r2(floor_size[1] + 30))),
             mesh("Pavement", "plane", PAVEMENT,
                  (0, -0.005, r2(z0 - 2 - floor_center[1])), (r2(floor_size[0]), 1, 4.0)),
             {"name": "Tiles", "transform": {"position": [r2(-floor_center[0]), 0, r2(-floor_center[1])]},
              "children": tiles("Tile", m["store"], TILE_A, TILE_B)
              + [mesh(f"Unbuilt{i}", "plane", CONCRETE, (r2((a[0] + a[2]) / 2), 0.0, r2((a[1] + a[3]) / 2)),
                      (r2(a[2] - a[0]), 1, r2(a[3] - a[1]))) for i, a in areas.items()]
              + [mesh("DoorMat", "plane", "#5C6B73", (r2(sum(m["door"]) / 2), 0.004, r2(z0 + 0.7)),
                      (r2(m["door"][1] - m["door"][0]), 1, 1.4))]}]},
        {"name": "Walls", "children": walls(m["store"], m["door"], areas)},
        {"name": "ItemController", "components": [{"type": "ItemController"}]},
        {"name": "Map", "components": [{
            "type": "GamePlayController", "idMap": m["idMap"], "cameraFollow": "Camera",
            "transItemMove": "Map/ItemMove", "_mapController": "Map/Points", "aiThief": "Thief",
            "playerMine": "Player", "_playerShopings": customers, "_locations": names,
            "_builds": [f"Builds/Build{i}" for i in range(n)], "_cars": cars,
            "_mapConfig": dict(locations=locations_design, **m["config"]),
            "_itemConfig": m["items"], "transTemp": "Map/Temp"}],
         "children": [
             {"name": "ItemMove"}, {"name": "Temp"},
             {"name": "Points", "components": [{
                 "type": "MapController", "transPosShoping": entrances, "transPosIdle": idle,
                 "transPosStart": start, "transPosThief": thief_points}],
              "children": point_objs}]},
    ]

    builds = []
    for i, r in enumerate(table):
        place = layout[i]
        x, z = place["pos"]
        name = names[i]
        tpl = place["template"]
        obj = {"name": name, "active": False, "transform": {"position": [x, 0, z]}}
        build_at = place.get("build", (x, z))
        if tpl in ("Dock", "Terrace"):
            obj = (dock_area if tpl == "Dock" else terrace_area)(i, areas[i], r["name"])
        elif tpl.startswith("fields/") or tpl.startswith("machines/"):
            obj["template"] = f"templates/locations/{tpl}"
            root = tpl.split("/")[1]
            obj["overrides"] = {"": {"LocationMachine": {"indexUpdate": place.get("slot", machine_slot(table, i))}}}
        elif tpl == "Shelf":
            obj["template"] = "templates/locations/Shelf"
            obj["overrides"] = {
                "": {"LocationShelves": {"product": {
                    "itemType": r["product"], "positions": [f"{name}/Look/Slots/{k}" for k in range(8)],
                    "curentMax": 6}}},
                **override_carpet(CARPET["shelf"])}
            obj["children"] = [goods_sign(name, r["product"])]
        elif tpl == "Cashier":
            obj["template"] = "templates/locations/Cashier"
            line = queue_points(place["queue"], customers_max)
            obj["children"] = [
                {"name": "Line", "children": [{"name": str(k), "transform": {"position": [px - 0.5, 0, pz - 1.3]}}
                                              for k, (px, pz) in enumerate(line)]},
                {"name": "Posts", "children": [{"name": "0", "transform": {"position": [0.3, 0, 0.9]},
                                                "children": [{"name": "Face",
                                                              "transform": {"position": [0, 0, -1.0]}}]}]}]
            obj["overrides"] = {
                "": {"LocationCashier": {"tranLinedUps": [f"{name}/Line/{k}" for k in range(len(line))],
                                         "listTransQueue": [f"{name}/Posts/0"]}},
                **override_carpet(CARPET["cashier"])}
        elif tpl == "Trash":
            obj["template"] = "templates/locations/Trash"
            obj["overrides"] = override_carpet(CARPET["trash"])
        elif tpl == "ATM":
            obj["template"] = "templates/locations/ATM"
            obj["overrides"] = override_carpet(CARPET["atm"])
        elif tpl == "Portal":
            obj["template"] = "templates/locations/Portal"
        elif tpl == "StaffSlot":
            obj["template"] = "templates/locations/StaffSlot"
            fields = {"goActives": [staff_names[i]]}
            if "slot" in place:
                fields.update(isUpdate=True, idUpdate=place["slot"])
            obj["overrides"] = {"": {"LocationNone": fields},
                                "Panel/Name/Text": {"Text": {"text": place["staff"]}}}
        else:
            raise ValueError(tpl)
        objects.append(obj)
        bx, bz = build_at
        builds.append({"template": "templates/locations/Build", "name": f"Build{i}", "active": i == 0,
                       "transform": {"position": [r2(bx), 0, r2(bz)]},
                       "overrides": {"": {"LocationBuild": {"money": r["price"]}}}})
    objects.append({"name": "Builds", "children": builds})

    # The money pickups lie on the floor while the spot they help pay is offered: building
    # that location clears them for good, so a later start does not lay them again.
    if m.get("money"):
        spot = builds[m["moneyWith"]]
        sx, _, sz = spot["transform"]["position"]
        spot["children"] = [{"template": "templates/locations/Money", "name": f"Money{k}",
                             "transform": {"position": [r2(x - sx), 0, r2(z - sz)]}}
                            for k, (x, z) in enumerate(m["money"])]
        if m.get("tutorial"):
            for pickup in spot["children"]:
                pickup["active"] = False  # the tutorial lays those not yet collected
    for k, (x, z) in enumerate(m["vans"]):
        objects.append({"template": "templates/locations/VanSpot", "name": cars[k], "active": False,
                        "transform": {"position": [x, 0, z], "rotation": [0, -90, 0]}})

    px, pz = m["player"]
    objects.append({"template": "templates/characters/Player", "name": "Player", "transform": {"position": [px, 0, pz]}})
    for i, name in enumerate(customers):
        ex, ez = m["entrances"][i % len(m["entrances"])]
        objects.append({"template": f"templates/characters/Customer{i % CUSTOMER_LOOKS}", "name": name, "active": False,
                        "transform": {"position": [ex, 0, ez]},
                        "overrides": {"": {"PlayerAIShopingController": {"idInMap": i}}}})
    for i in staff_rows:
        sx, sz = layout[i]["pos"]
        template, controller = STAFF_LOOK[table[i]["human"]]
        fields = {"idInMap": staff_id[i]}
        if "works" in layout[i]:
            fields["taskWords"] = layout[i]["works"]
        objects.append({"template": template, "name": staff_names[i], "active": False,
                        "transform": {"position": [r2(sx + 0.5), 0, r2(sz - 0.2)]},
                        "overrides": {"": {controller: fields}}})
    tx, tz = m["thief"][0]
    objects.append({"template": "templates/characters/Thief", "name": "Thief", "active": False,
                    "transform": {"position": [tx, 0, tz]}})
    if m.get("tutorial"):
        objects.append(tutorial(m, names))
    objects.append({"template": "UI/UIHome"})
    return {"objects": objects}


def tutorial_pointer(k, targets):
    """Step k's pointer: an arrow bobbing over the first active target while it shows on
    screen, else an arrow on the screen's edge turned towards it."""
    root = f"Tutorial/Turn{k}"
    arrow = {"type": "Image", "sprite": "UI/Icons/Arrow", "raycastTarget": False, "preserveAspect": True}
    return {"name": f"Turn{k}", "active": False, "components": [
        # above the world's labels and bubbles, below the home screen's buttons
        {"type": "Canvas", "sortingLayerName": "UI", "sortingOrder": -5},
        {"type": "TutorialPointer", "targets": targets, "arrowOver": f"{root}/Over",
         "arrowEdge": f"{root}/Edge", "imgEdge": f"{root}/Edge"}],
        "children": [
            {"name": "Over", "active": False, "components": [
                {"type": "RectTransform", "sizeDelta": [64, 64], "pivot": [0.5, 0]},
                {"type": "WorldAnchor"}, dict(arrow, rotation=180)]},
            {"name": "Edge", "active": False, "components": [
                {"type": "RectTransform", "sizeDelta": [72, 72]},
                {"type": "WorldAnchor", "edgeInset": 60}, arrow]}]}


def tutorial(m, names):
    """The tutorial of the map: its pointers, the drag hint, the pickups it lays and the
    point its end shows."""
    t = m["tutorial"]
    zx, zz = t["zoomEnd"]
    money = [f"Builds/Build{m['moneyWith']}/Money{k}" for k in range(len(m["money"]))]
    drag = {"name": "Drag", "active": False, "components": [
        {"type": "Canvas", "sortingLayerName": "UI", "sortingOrder": 5},
        {"type": "TutorialDrag", "goTarget": names[t["checks"][0]]}],
        "children": [{"name": "Panel", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
             "anchoredPosition": [0, 150], "sizeDelta": [460, 64]},
            {"type": "Image", "color": "#000000A0", "raycastTarget": False}],
            "children": [{"name": "Text", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-16, -8]},
                {"type": "Text", "text": "Drag anywhere to walk", "fontSize": 30, "color": "#FFFFFF",
                 "alignment": "MiddleCenter", "isBold": True}]}]}]}
    return {"name": "Tutorial", "components": [
        {"type": "TutorialController", "goChecks": [names[i] for i in t["checks"]],
         "goTurns": [f"Tutorial/Turn{k}" for k in range(len(t["steps"]))], "goMoneys": money,
         "goTutDrag": "Tutorial/Drag", "goZoomEnd": "Tutorial/ZoomEnd", "zoomEndSize": t["zoomEndSize"]}],
        "children": [tutorial_pointer(k, targets) for k, targets in enumerate(t["steps"])] + [
            drag, {"name": "ZoomEnd", "transform": {"position": [zx, 0, zz]}}]}


def machine_slot(table, i):
    """A machine's upgrade slot: its place among the map's machines, in map order."""
    return sum(1 for r in table[:i] if r["kind"] == "MACHINE")


# ---- writing ------------------------------------------------------------------------------

def text_of(data):
    return json.dumps(data, indent=1) + "\n"


def write(path, data):
    with open(path, "w") as f:
        f.write(text_of(data))


def overview(m):
    """The map with every location built and a still camera over the whole floor, to look
    at the layout (`--overview DIR` writes it as DIR/MapNN_overview.json, a scene file the
    program opens with --scene)."""
    sc = scene(m)
    x0, z0, x1, z1 = m["store"]
    areas = m.get("areas", {}).values()
    fx0, fx1 = min([x0] + [a[0] for a in areas]), max([x1] + [a[2] for a in areas])
    fz0, fz1 = z0 - 3, max([z1] + [a[3] for a in areas])
    cx, cz = (fx0 + fx1) / 2, (fz0 + fz1) / 2
    size = max((fz1 - fz0) / 2 * 0.82, (fx1 - fx0) / 2 / 1.75) + 0.5
    for o in sc["objects"]:
        name = o.get("name", "")
        if name == "Camera":
            o["transform"]["position"] = [r2(cx), 40, r2(cz - 31)]
            o["components"][0].update(orthographicSize=r2(size), farClipPlane=200)
            o["components"][1].update(transTarget=None, normalSize=r2(size), distance=[0, 40, -31])
        elif name[:1].isdigit() or name.startswith("Staff") or name.startswith("Van") or name.startswith("Customer"):
            o["active"] = True
        elif name == "Builds":
            for b in o["children"]:
                b["active"] = False
        elif o.get("template") == "UI/UIHome":
            o["active"] = False
    return sc


def with_design(m, design):
    """The map's layout with its design from the page."""
    d = design[m["name"]]
    return dict(m, idMap=d["idMap"], table=d["table"], config=d["config"],
                items=item_config(d["prices"], d["maxCanBuys"], d["rates"]))


def outputs(maps):
    """Every file the generator writes, by path, with its content."""
    files = {}
    for look, goods in FIELDS.items():
        files[f"assets/templates/locations/fields/{look}.json"] = field_template(look, goods)
    for name, (look, inputs, product) in MACHINES.items():
        files[f"assets/templates/locations/machines/{name}.json"] = machine_template(name, look, inputs, product)
    files["assets/templates/locations/StaffSlot.json"] = staff_slot_template()
    files["assets/templates/locations/VanSpot.json"] = van_spot_template()
    for m in maps:
        files[f"assets/scenes/{m['name']}.json"] = scene(m)
    return files


def check(files):
    """Names every committed file that differs from what is written today; 1 when any does."""
    differ = 0
    for path, data in files.items():
        try:
            with open(path) as f:
                same = f.read() == text_of(data)
        except OSError:
            same = False
        if not same:
            print(f"{path} is not what tools/make_map_scenes.py writes: run it and commit the result")
            differ += 1
    print(f"{len(files) - differ} of {len(files)} generated files match their generator")
    return 1 if differ else 0


def main():
    maps = [with_design(m, read_design()) for m in MAPS]
    if len(sys.argv) == 3 and sys.argv[1] == "--overview":
        for m in maps:
            write(os.path.join(sys.argv[2], f"{m['name']}_overview.json"), overview(m))
        return 0
    files = outputs(maps)
    if len(sys.argv) == 2 and sys.argv[1] == "--check":
        return check(files)
    os.makedirs("assets/templates/locations/fields", exist_ok=True)
    os.makedirs("assets/templates/locations/machines", exist_ok=True)
    for path, data in files.items():
        write(path, data)
    return 0


MAPS = [MAP01, MAP02, MAP03]

if __name__ == "__main__":
    sys.exit(main())
