#!/usr/bin/env python3
"""Writes the character templates under assets/templates/characters/: each role's
behaviour on top of a look from assets/templates/visual/people/ (a low-poly figure whose
animator carries the body clips: idle, run, idle-carrying, run-carrying, the chase and
the caught hop). Run it from the repository root after changing it."""
import json
import math
import os

OUT = "assets/templates/characters"

PEOPLE = "templates/visual/people"
CUSTOMER_LOOKS = 5  # visual/people/Customer0 .. Customer4
STACK_SPOT = [0, 1.05, 0.42]  # the looks' StackSpot: in front of the chest, between the hands

# Colours of the generic staff body: (shirt, trousers, skin, hair)
LOOKS = {
    "Staff": ("#2EAD8C", "#2E4F4F", "#E0B28C", "#3A2A1A"),
}


def part(name, mesh, color, pos, scale, rot=None, children=None):
    o = {"name": name, "transform": {"position": pos, "scale": scale}}
    if rot:
        o["transform"]["rotation"] = rot
    if mesh:
        o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "color": color}]
    if children:
        o["children"] = children
    return o


def limb(name, pos, color, length, width):
    # A pivot at the joint with the limb hanging below it, so clips turn it at the joint.
    return {"name": name, "transform": {"position": pos},
            "children": [part("Mesh", "capsule", color, [0, -length / 2, 0], [width, length / 2, width])]}


def swing(path, amplitude, period, phase=1, base=0.0):
    a = amplitude * phase
    return {"path": path, "property": "rotation", "interpolation": "smooth",
            "keys": [[0, base + a, 0, 0], [period / 2, base - a, 0, 0], [period, base + a, 0, 0]]}


def hold(path, x):
    return {"path": path, "property": "rotation", "keys": [[0, x, 0, 0]]}


def bob(path, y, h, period):
    return {"path": path, "property": "position", "interpolation": "smooth",
            "keys": [[0, 0, y, 0], [period / 2, 0, y + h, 0], [period, 0, y, 0]]}


def body_animator():
    carry = -75.0  # arms forward holding the stack
    run = 0.5
    clips = [
        {"name": "Idle", "isLoop": True, "tracks": [bob("Torso", 1.05, 0.03, 1.6), hold("ArmL", 0), hold("ArmR", 0)]},
        {"name": "Run", "isLoop": True, "tracks": [
            swing("LegL", 35, run), swing("LegR", 35, run, -1), swing("ArmL", 30, run, -1), swing("ArmR", 30, run),
            bob("Torso", 1.05, 0.06, run / 2)]},
        {"name": "IdleCarry", "isLoop": True, "tracks": [bob("Torso", 1.05, 0.03, 1.6), hold("ArmL", carry),
                                                         hold("ArmR", carry)]},
        {"name": "RunCarry", "isLoop": True, "tracks": [
            swing("LegL", 30, run), swing("LegR", 30, run, -1), swing("ArmL", 6, run, 1, carry),
            swing("ArmR", 6, run, -1, carry), bob("Torso", 1.05, 0.05, run / 2)]},
        {"name": "Chase", "isLoop": True, "tracks": [
            swing("LegL", 45, 0.4), swing("LegR", 45, 0.4, -1), swing("ArmL", 45, 0.4, -1), swing("ArmR", 45, 0.4)]},
    ]
    return {"type": "Animator", "clips": clips, "entryClip": "Idle",
            "triggers": {"idle": "Idle", "move": "Run", "idleCarry": "IdleCarry", "moveCarry": "RunCarry",
                         "chaseThief": "Chase"}}


def body(look):
    shirt, trousers, skin, hair = LOOKS[look]
    return {"name": "Body", "components": [body_animator()], "children": [
        part("Torso", None, None, [0, 1.05, 0], [1, 1, 1], children=[
            part("Chest", "box", shirt, [0, 0, 0], [0.55, 0.6, 0.32]),
            part("Head", "sphere:10:8", skin, [0, 0.55, 0], [0.38, 0.38, 0.38]),
            part("Hair", "sphere:10:8", hair, [0, 0.66, -0.03], [0.4, 0.22, 0.4]),
        ]),
        limb("ArmL", [-0.36, 1.3, 0], shirt, 0.55, 0.14),
        limb("ArmR", [0.36, 1.3, 0], shirt, 0.55, 0.14),
        limb("LegL", [-0.14, 0.75, 0], trousers, 0.72, 0.17),
        limb("LegR", [0.14, 0.75, 0], trousers, 0.72, 0.17),
    ]}


def look(name):
    # The figure and its body clips; the character's animator is this instance's root.
    return {"template": f"{PEOPLE}/{name}", "name": "Look"}


def stack(root, anchors):
    # Carried goods sit in front of the chest, one above the other.
    return ({"name": "Stack", "transform": {"position": list(STACK_SPOT)},
             "children": [{"name": str(k), "transform": {"position": [0, 0.32 * k, 0]}} for k in range(anchors)]},
            [f"{root}/Stack/{k}" for k in range(anchors)])


def booster(root):
    return part("Fx", "cylinder", "#FFE36E", [0, 0.02, 0], [1.1, 0.02, 1.1])


def ring(color, radius, segments=16):
    # A flat ring on the floor around the feet: the player's own mark among the shoppers.
    arc = 2 * math.pi * radius / segments * 1.08
    return {"name": "Ring", "children": [
        part(str(k), "box", color,
             [round(radius * math.sin(2 * math.pi * k / segments), 4), 0.015,
              round(radius * math.cos(2 * math.pi * k / segments), 4)],
             [arc, 0.02, 0.09], rot=[0, round(360 * k / segments, 2), 0])
        for k in range(segments)]}


PLAYER_STACK_START = 5
# One anchor for every item the backpack holds at its top level: the start plus one per
# upgrade level of the player's table.
with open("assets/ScripableObjects/PlayerData/PlayerUpgrade.json") as f:
    PLAYER_ANCHORS = PLAYER_STACK_START + len(json.load(f)["listUpdateStack"])


def player():
    root = "Player"
    st, anchors = stack(root, PLAYER_ANCHORS)
    fx = booster(root)
    fx["active"] = False
    marker = part("Max", "cone", "#FF3B30", [0, 0, 0], [0.3, 0.3, 0.3], rot=[180, 0, 0])
    marker["active"] = False
    chase = part("Chase", "box", "#FFD400", [0, 2.1, 0], [0.6, 0.12, 0.6])
    chase["active"] = False
    # The catch trigger rides on the chase model, so the thief can be caught only in the
    # chase. Its circle is measured on the floor and reaches a little past the body.
    chase["components"] += [{"type": "Collider", "shape": "Circle", "radius": 1.4, "isTrigger": True},
                             {"type": "TriggerCatchThief"}]
    # A full stack blocks a take: a sign over the head, and an arrow at the feet toward
    # the nearest trash bin, where the extras can go.
    sign = {"name": "HandsFull", "active": False, "components": [{"type": "Canvas", "sortingOrder": 2}],
            "children": [{"name": "Panel", "components": [
                {"type": "RectTransform", "sizeDelta": [104, 28], "pivot": [0.5, 0]},
                {"type": "WorldAnchor", "target": root, "worldOffset": [0, 2.7, 0]},
                {"type": "Image", "color": "#C62828E6"}],
                "children": [{"name": "Text", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Text", "text": "Hands full", "fontSize": 16, "isBold": True,
                     "alignment": "MiddleCenter", "color": "#FFFFFF"}]}]}]}
    arrow = {"name": "TrashArrow", "active": False, "children": [
        part("Head", "cone", "#C62828", [0, 0.05, 1.05], [0.4, 0.4, 0.08], rot=[90, 0, 0])]}
    return {"name": root, "tag": "Player",
            "components": [
                {"type": "Collider", "shape": "Circle", "radius": 0.4},
                {"type": "CharacterMover"},
                {"type": "PlayerMineController", "charactor": root, "animator": f"{root}/Look",
                 "humanType": "PLAYER", "positions": anchors, "speedStart": 5.0, "stackStart": PLAYER_STACK_START,
                 "speedBonusWithBooter": 2.5, "objFxBooster": f"{root}/Fx", "objModelCatchThief": f"{root}/Chase",
                 "transPosCatchThief": f"{root}/CatchPoint", "transUIMax": f"{root}/Max",
                 "objHandsFull": f"{root}/HandsFull", "transTrashArrow": f"{root}/TrashArrow"},
                # Behind a tall shelf the player is drawn as a flat outline in its ring's colour.
                {"type": "Silhouette", "color": "#35D0FFB4"}],
            "children": [look("Player"), ring("#35D0FF", 0.55), st, fx, marker, chase, sign, arrow,
                         {"name": "CatchPoint", "transform": {"position": [0, 0, 1.2]}}]}


def bubble(root):
    def picture(name, icon):
        # One centred picture: the money on the way to the desk, the happy face leaving.
        return {"name": name, "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
            "children": [{"name": "Icon", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [30, 30]},
                {"type": "Image", "color": "#FFFFFF", "preserveAspect": True, "raycastTarget": False},
                {"type": "UIIcon", "iconName": icon}]}]}
    return {"name": "Bubble", "components": [
        {"type": "Canvas", "sortingOrder": 1},
        {"type": "UIShopingTask", "uiItem": f"{root}/Bubble/Panel/Task", "goCashier": f"{root}/Bubble/Panel/Cashier",
         "goHappy": f"{root}/Bubble/Panel/Happy"}],
        "children": [{"name": "Panel", "components": [
            {"type": "RectTransform", "sizeDelta": [78, 38], "pivot": [0.5, 0]},
            {"type": "WorldAnchor", "target": root, "worldOffset": [0, 2.3, 0]},
            {"type": "Image", "color": "#FFFFFFA6"}],
            "children": [
                {"name": "Task", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "sizeDelta": [0, 0]},
                                                {"type": "UILocationItem", "imgIcon": f"{root}/Bubble/Panel/Task/Icon",
                                                 "txtNumber": f"{root}/Bubble/Panel/Task/Count"}],
                 "children": [
                     {"name": "Icon", "components": [
                         {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                          "anchoredPosition": [20, 0], "sizeDelta": [30, 30]},
                         {"type": "Image", "color": "#C8A165"}]},
                     {"name": "Count", "components": [
                         {"type": "RectTransform", "anchorMin": [0.45, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                         {"type": "Text", "text": "0/0", "fontSize": 17, "isBold": True,
                          "alignment": "MiddleCenter", "color": "#333333"}]}]},
                picture("Cashier", "UI/Icons/Items/01MONEY"),
                picture("Happy", "UI/Icons/Happy")]}]}


def customer(index):
    root = f"Customer{index}"
    st, anchors = stack(root, 10)
    # The shopping basket rests on the forearms held forward, the goods stacked in it.
    x, y, z = STACK_SPOT
    basket = {"name": "Basket", "transform": {"position": [x, y - 0.1, z]}, "children": [
        part("Tray", "box", "#8B5A2B", [0, 0, 0], [0.5, 0.16, 0.36]),
        part("Rim", "box", "#A8733F", [0, 0.085, 0], [0.54, 0.03, 0.4]),
        part("Handle", "box", "#6B4423", [0, 0.2, 0], [0.04, 0.22, 0.3])]}
    fx = booster(root)
    fx["active"] = False
    return {"name": root, "tag": "Customer",
            "components": [
                {"type": "Collider", "shape": "Circle", "radius": 0.35},
                {"type": "Rigidbody", "bodyType": "Dynamic"},
                {"type": "NavAgent", "speed": 3.0, "acceleration": 16, "angularSpeed": 540, "radius": 0.35,
                 "stoppingDistance": 0.05},
                {"type": "PlayerAIShopingController", "animator": f"{root}/Look", "humanType": "CUSTOMER",
                 "positions": anchors, "speedStart": 3.0, "stackStart": 10, "speedBonusWithBooter": 1.5,
                 "objFxBooster": f"{root}/Fx", "uiShopingTask": f"{root}/Bubble", "objShelves": f"{root}/Basket",
                 "transModel": f"{root}/Look"}],
            "children": [look(f"Customer{index}"), st, basket, fx, bubble(root)]}


# Hired staff wear art's people looks (visual/people/), whose animators carry the body
# clips the player and customers use. (template name, look, tag, humanType, controller)
# A scene sets each machine or shelf worker's goods (taskWords) and idInMap per copy.
STAFF = [
    ("Farmer", "Farmer", "Farmer", "FARMER", "PlayerAIMachineController"),
    ("Chef", "Chef", "Chef", "CHEF", "PlayerAIMachineController"),
    ("ShelfWorker", "ShelfWorker", "Shelves", "SHELVES", "PlayerAIShelvesController"),
    ("CashierWorker", "Cashier", "Casher", "CASHER", "PlayerAICashierController"),
]
STAFF_ANCHORS = 6  # stackStart 3 + three stack levels
# Each role stands on a disc of its own colour, so the staff stand out from the shoppers
# at a glance from the camera (their caps and name plates tell them apart up close).
ROLE_COLORS = {"FARMER": "#F9A825", "CHEF": "#E53935", "SHELVES": "#43A047", "CASHER": "#3949AB"}


def staff(root, look, tag, human, controller):
    st, anchors = stack(root, STAFF_ANCHORS)
    st["transform"]["position"] = [0, 1.05, 0.42]  # the look's StackSpot
    fx = booster(root)
    fx["active"] = False
    brain = {"type": controller, "animator": f"{root}/Look", "humanType": human, "positions": anchors,
             "speedStart": 3.0, "stackStart": 3, "speedBonusWithUpdate": 0.5}
    children = [{"template": f"templates/visual/people/{look}", "name": "Look"}, st,
                part("RoleDisc", "cylinder:16", ROLE_COLORS[human], [0, 0.012, 0], [0.95, 0.01, 0.95])]
    if human != "CASHER":  # the staff booster does not reach the cashier
        brain["speedBonusWithBooter"] = 1.5
        brain["objFxBooster"] = f"{root}/Fx"
        children.append(fx)
    return {"name": root, "tag": tag,
            "components": [
                {"type": "Collider", "shape": "Circle", "radius": 0.35},
                {"type": "Rigidbody", "bodyType": "Dynamic"},
                {"type": "NavAgent", "speed": 3.0, "acceleration": 16, "angularSpeed": 540, "radius": 0.35,
                 "stoppingDistance": 0.02},
                brain],
            "children": children}


def thief():
    """The thief: runs in from a thief entrance to a desk and out again with a money bag
    held up in front of it (its one stack anchor, shown only while it holds the money)."""
    root = "Thief"
    x, y, z = STACK_SPOT
    bag = {"name": "Loot", "active": False, "transform": {"position": [x, y + 0.15, z]}, "children": [
        part("Bag", "sphere:10:8", "#C8A165", [0, 0, 0], [0.5, 0.46, 0.42]),
        part("Tie", "cylinder:8", "#6B4423", [0, 0.24, 0], [0.16, 0.08, 0.16]),
        part("Mark", "box", "#2E7D32", [0, 0, 0.2], [0.2, 0.2, 0.04])]}
    return {"name": root, "tag": "Thief",
            "components": [
                {"type": "Collider", "shape": "Circle", "radius": 0.35},
                {"type": "Rigidbody", "bodyType": "Dynamic"},
                {"type": "NavAgent", "speed": 3.2, "acceleration": 20, "angularSpeed": 720, "radius": 0.35,
                 "stoppingDistance": 0.05},
                {"type": "PlayerAIThiefController", "animator": f"{root}/Look", "humanType": "THIEF",
                 "positions": [f"{root}/Loot"], "speedStart": 3.2, "stackStart": 0}],
            "children": [look("Thief"), bag]}


def write(name, obj):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("Player", player())
    for i in range(CUSTOMER_LOOKS):
        write(f"Customer{i}", customer(i))
    for entry in STAFF:
        write(entry[0], staff(*entry))
    write("Thief", thief())
    # A body for staff to wear once their behaviour exists.
    write("StaffBody", {"name": "StaffBody", "children": [body("Staff")]})


if __name__ == "__main__":
    main()
