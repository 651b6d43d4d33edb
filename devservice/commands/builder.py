"""The character builder: role cards and role storylines with their AI profile and world book,
committed with "create_AI_Custom_Bot", and scenes with their storylines and role lists, committed
with "create_AI_Multi_Scene".

createType 1 makes a role card, 3 changes one; 2 adds a storyline to an own role, 4 changes one.
Roles are kept with the other user-made characters (the "characters" of the AI chat), so the chat,
the character info and the lists read them like any seeded role."""

import json
import time

from standin.handlers import command, is_whole

# The AI profile's share of a storyline, in UTF-8 bytes, as the service counts it.
AI_INFO_LIMIT = 30000
NAME_LIMIT = 100
INTRO_LIMIT = 15000
STORY_NAME_LIMIT = 300
STORY_INTRO_LIMIT = 6000

# Detail member of the command -> member of the stored AI profile.
PROFILE = [
    ("charactername", "AI_name"), ("age", "AI_age"), ("gendercontent", "AI_gender"), ("race", "AI_race"),
    ("prologue", "AI_startUp"), ("intro", "AI_intro"), ("background", "AI_backStory"),
    ("worldview", "AI_worldview"), ("home", "AI_homeState"), ("address", "AI_house"), ("career", "AI_job"),
    ("dressing", "AI_outfit"), ("appearance", "AI_appearance"), ("locution", "AI_speaking"),
    ("personality", "AI_personality"), ("morality", "AI_morality"), ("hobbies", "AI_hobby"),
    ("hate", "AI_hate"), ("dream", "AI_dream"), ("pressure", "AI_pressure"), ("shortcoming", "AI_shortage"),
    ("secret", "AI_secret"), ("equipment", "AI_items"), ("superpower", "AI_superpower"),
    ("replyFormat", "AI_replyFormat"),
]
# Members that must hold text in table mode.
REQUIRED = ["charactername", "age", "gendercontent", "race", "prologue", "intro", "background", "worldview"]


def _characters(ctx):
    return ctx.store.collection("aichat", {}).setdefault("characters", {})


def _utf8(text):
    return len(text.encode("utf-8"))


def _text(ctx, req, member, limit=None, required=False, default=""):
    value = req.get(member, default)
    if value is None:
        value = default
    if is_whole(value):
        value = str(value)
    if not isinstance(value, str):
        ctx.invalid(member)
    if required and not value.strip():
        ctx.invalid(member)
    if limit is not None and _utf8(value) > limit:
        ctx.invalid(member)
    return value


def _choice(ctx, req, member, allowed):
    """A whole number (or its decimal text) among `allowed`, kept as text."""
    value = req.get(member)
    text = str(value) if is_whole(value) or isinstance(value, str) else None
    if text is None or not text.isdigit() or int(text) not in allowed:
        ctx.invalid(member)
    return text


def _picture(ctx, req, member, required):
    """A picture sent as base64 bytes, or a link kept from before; "" keeps none."""
    value = _text(ctx, req, member)
    if not value:
        if required:
            ctx.invalid(member)
        return ""
    if value.startswith("https://"):
        return value
    if value.startswith("http://127.0.0.1:") and "/files/" in value:
        return value[value.index("/files/"):]
    return ctx.picture(member, value)


def _own_role(ctx, req):
    bot_id = req.get("botID")
    bot_id = str(bot_id) if is_whole(bot_id) or isinstance(bot_id, str) else ""
    role = _characters(ctx).get(bot_id) if bot_id.isdigit() else None
    if role is None or role.get("Author_ID") != ctx.user["ID"]:
        ctx.invalid("botID")
    return bot_id, role


def _new_id(ctx):
    # Roles of scenes share the numbering, so one ID never names two roles.
    roles = ctx.store.collection("aichat", {}).get("roles", {})
    ids = [int(k) for k in list(_characters(ctx)) + list(roles) if k.isdigit()]
    return str(max(ids + [10000]) + 1)


def _book(ctx, req):
    book = req.get("book", [])
    if book in (None, ""):
        book = []
    if not isinstance(book, list):
        ctx.invalid("book")
    for entry in book:
        if not isinstance(entry, dict) or len(entry) != 1 or not all(isinstance(v, str) for v in entry.values()):
            ctx.invalid("book")
    return book


def _compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def _ai_info_bytes(details, free_mode, free_text, book):
    book_text = _compact(book) if book else ""
    share = _utf8(book_text) // 2
    if free_mode:
        return _utf8(free_text) + _utf8(details.get("charactername") or "") + share
    counted = {k: details.get(k) for k, _ in PROFILE if k not in ("prologue", "replyFormat")}
    return _utf8(_compact(counted)) + share


def _card(ctx, req, role, creating):
    role["Name"] = _text(ctx, req, "name", NAME_LIMIT, required=True)
    role["Desc"] = _text(ctx, req, "introduction", INTRO_LIMIT, required=True)
    role["Gender"] = _choice(ctx, req, "gender", range(0, 4))
    role["Category"] = _choice(ctx, req, "classify", range(0, 15))
    role["Category2"] = _choice(ctx, req, "classify2", range(1, 5))
    tags = req.get("tag", [])
    if not isinstance(tags, list) or len(tags) > 50 or not all(isinstance(t, str) and _utf8(t) <= 30 for t in tags):
        ctx.invalid("tag")
    role["Tag"] = tags
    avatar = _picture(ctx, req, "avatar", required=creating)
    if avatar:
        role["Avator"] = avatar
    background = _picture(ctx, req, "chatPic", required=False)
    if background or creating:
        role["Bg"] = background


def _storyline(ctx, req, storyline):
    details = {}
    for member, _ in PROFILE:
        value = req.get(member)
        if value is not None and not isinstance(value, str):
            ctx.invalid(member)
        details[member] = value
    free_mode = req.get("isAll", 0)
    if free_mode not in (0, 1):
        ctx.invalid("isAll")
    free_text = _text(ctx, req, "all")
    book = _book(ctx, req)
    if free_mode == 1:
        if not free_text or not details.get("charactername") or not details.get("prologue"):
            ctx.invalid("all")
    else:
        for member in REQUIRED:
            if not details.get(member):
                ctx.invalid(member)
    if _ai_info_bytes(details, free_mode == 1, free_text, book) > AI_INFO_LIMIT:
        ctx.invalid("book")
    order = _text(ctx, req, "order", default="1").strip() or "1"
    if not order.isdigit() or len(order) > 30:
        ctx.invalid("order")
    storyline["Name"] = _text(ctx, req, "name", STORY_NAME_LIMIT, required=True)
    storyline["Desc"] = _text(ctx, req, "introduction", STORY_INTRO_LIMIT, required=True)
    storyline["Gender"] = _choice(ctx, req, "gender", range(0, 4))
    storyline["Order"] = order
    storyline["Sort"] = _text(ctx, req, "sort", 100)
    background = _picture(ctx, req, "chatPic", required="Bg" not in storyline)
    if background:
        storyline["Bg"] = background
    info = {field: details.get(member) for member, field in PROFILE}
    info.update({"AI_All": free_text, "isAll": free_mode, "AI_book": _compact(book) if book else ""})
    storyline["AI_Info"] = info
    storyline["Date_Active"] = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime())


@command("create_AI_Custom_Bot", members={"createType": lambda v: is_whole(v) and v in (1, 2, 3, 4)})
def create_ai_custom_bot(ctx, req):
    kind = req["createType"]
    if kind == 1:
        role = {"Author_ID": ctx.user["ID"], "Public": "0", "storylines": {}}
        _card(ctx, req, role, creating=True)
        bot_id = _new_id(ctx)
        role["Bot_ID"] = bot_id
        role["Date_Create"] = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime())
        _characters(ctx)[bot_id] = role
        return {"ID": bot_id}
    bot_id, role = _own_role(ctx, req)
    if kind == 3:
        changed = dict(role)
        _card(ctx, req, changed, creating=False)
        role.update(changed)
        return {"ID": bot_id}
    storylines = role.setdefault("storylines", {})
    if kind == 2:
        index = str(max([int(k) for k in storylines if k.isdigit()] + [0]) + 1)
        storyline = {}
        _storyline(ctx, req, storyline)
        storylines[index] = storyline
        # A role with a storyline can be chatted with and is listed.
        role["Public"] = "1"
        return {"ID": index}
    index = req.get("indexID")
    index = str(index) if is_whole(index) or isinstance(index, str) else ""
    if index not in storylines:
        ctx.invalid("indexID")
    changed = dict(storylines[index])
    _storyline(ctx, req, changed)
    storylines[index] = changed
    return {"ID": index}


# ---- scenes: createType 1 makes a scene card, 3 changes one; 2 adds a storyline, 4 changes one
# (with "botlist", its whole role list). Scenes, their storylines and roles live in the AI chat's
# store, so the square, the lists and the scene chat read them like seeded ones.

SCENE_NAME_LIMIT = 2000
SCENE_INTRO_LIMIT = 2000
SCENE_DETAIL_LIMITS = {"backStory": 6000, "worldview": 6000, "prologue": 6000, "storyStyle": 3000, "storyGoes": 3000}
SCENE_REQUIRED = ("backStory", "worldview", "prologue")
MAX_SCENE_ROLES = 8
# Member of a "botlist" entry -> member of the stored role profile.
ROLE_PROFILE = [
    ("age", "AI_age"), ("gendercontent", "AI_gender"), ("race", "AI_race"), ("prologue", "AI_startUp"),
    ("intro", "AI_intro"), ("background", "AI_backStory"), ("home", "AI_relation"), ("address", "AI_house"),
    ("career", "AI_job"), ("dressing", "AI_outfit"), ("appearance", "AI_appearance"), ("locution", "AI_speaking"),
    ("personality", "AI_personality"), ("morality", "AI_morality"), ("hobbies", "AI_hobby"), ("hate", "AI_hate"),
    ("dream", "AI_dream"), ("pressure", "AI_pressure"), ("shortcoming", "AI_shortage"), ("secret", "AI_secret"),
    ("equipment", "AI_items"), ("superpower", "AI_superpower"), ("replyFormat", "AI_replyFormat"),
]


def _scenes(ctx):
    return ctx.store.collection("aichat", {}).setdefault("scenes", {})


def _scene_roles(ctx):
    return ctx.store.collection("aichat", {}).setdefault("roles", {})


def _now():
    return time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime())


def _own_scene(ctx, req):
    scene_id = req.get("botID")
    scene_id = str(scene_id) if is_whole(scene_id) or isinstance(scene_id, str) else ""
    scene = _scenes(ctx).get(scene_id) if scene_id.isdigit() else None
    if scene is None or scene.get("Author_ID") != ctx.user["ID"]:
        ctx.invalid("botID")
    return scene_id, scene


def _scene_card(ctx, req, scene, creating):
    scene["Name"] = _text(ctx, req, "name", SCENE_NAME_LIMIT, required=True)
    scene["Desc"] = _text(ctx, req, "introduction", SCENE_INTRO_LIMIT, required=True)
    scene["Category_1"] = _choice(ctx, req, "classify1", range(0, 5))
    scene["Category_2"] = _choice(ctx, req, "classify2", range(0, 9))
    tags = req.get("tag", [])
    if not isinstance(tags, list) or len(tags) > 50 or not all(isinstance(t, str) and _utf8(t) <= 30 for t in tags):
        ctx.invalid("tag")
    scene["Tag"] = tags
    background = _picture(ctx, req, "chatPic", required=creating)
    if background:
        scene["Bg"] = background


def _scene_storyline(ctx, req, storyline):
    for member, limit in SCENE_DETAIL_LIMITS.items():
        value = req.get(member)
        if value is not None and not isinstance(value, str):
            ctx.invalid(member)
        if value is not None and _utf8(value) > limit:
            ctx.invalid(member)
        if member in SCENE_REQUIRED and not value:
            ctx.invalid(member)
    # A command that leaves out the order or the partition (the role list's) keeps them.
    order = _text(ctx, req, "order", default=storyline.get("Order", "1")).strip() or "1"
    if not order.isdigit() or len(order) > 30:
        ctx.invalid("order")
    storyline["Name"] = _text(ctx, req, "name", STORY_NAME_LIMIT, required=True)
    storyline["Desc"] = _text(ctx, req, "introduction", STORY_INTRO_LIMIT, required=True)
    storyline["Order"] = order
    storyline["Sort"] = _text(ctx, req, "sort", 100, default=storyline.get("Sort", ""))
    background = _picture(ctx, req, "chatPic", required="Bg" not in storyline)
    if background:
        storyline["Bg"] = background
    storyline["AI_Info"] = {"AI_backStory": req.get("backStory") or "", "AI_worldview": req.get("worldview") or "",
                            "AI_startUp": req.get("prologue") or "", "AI_style": req.get("storyStyle") or "",
                            "AI_goes": req.get("storyGoes") or ""}
    storyline["Date_Active"] = _now()


def _role_ids(storyline):
    try:
        ids = json.loads(storyline.get("Botlist") or "[]")
    except ValueError:
        return []
    return [str(i) for i in ids] if isinstance(ids, list) else []


def _scene_role(ctx, entry, index, known, taken):
    """One "botlist" entry as a stored role: an ID of this storyline keeps its role, any other
    entry is a new role."""
    def text(member, limit=None, required=False):
        value = entry.get(member)
        if value is None:
            value = ""
        if is_whole(value):
            value = str(value)
        if not isinstance(value, str) or (required and not value.strip()) or (limit and _utf8(value) > limit):
            ctx.invalid("botlist")
        return value

    role_id = text("botID")
    role = dict(_scene_roles(ctx).get(role_id, {})) if role_id in known else {}
    if not role:
        ids = [int(k) for k in list(_scene_roles(ctx)) + list(_characters(ctx)) + taken if str(k).isdigit()]
        role_id = str(max(ids + [10000]) + 1)
    taken.append(role_id)
    role["Bot_ID"] = role_id
    role["Name"] = text("name", NAME_LIMIT, required=True)
    role["Desc"] = text("introduction", INTRO_LIMIT, required=True)
    role["Gender"] = text("gender") or "2"
    role["indexID"] = text("indexID") or index
    avatar = text("avatar")
    if avatar.startswith("https://"):
        role["Avator"] = avatar
    elif avatar.startswith("http://127.0.0.1:") and "/files/" in avatar:
        role["Avator"] = avatar[avatar.index("/files/"):]
    elif avatar:
        role["Avator"] = ctx.picture("botlist", avatar)
    elif "Avator" not in role:
        ctx.invalid("botlist")
    # A role copied from another storyline keeps its profile as it was, filled or not.
    info = {field: text(member, 6000) for member, field in ROLE_PROFILE}
    info.update({"AI_All": text("all"), "isAll": entry.get("isAll") if entry.get("isAll") in (0, 1) else 0,
                 "AI_book": entry.get("book") if isinstance(entry.get("book"), (str, list)) else ""})
    role["AI_Info"] = info
    return role_id, role


@command("create_AI_Multi_Scene", members={"createType": lambda v: is_whole(v) and v in (1, 2, 3, 4)})
def create_ai_multi_scene(ctx, req):
    kind = req["createType"]
    if kind == 1:
        scene = {"Author_ID": ctx.user["ID"], "Public": "0", "storylines": {}, "Hot": 0, "Recent": 0}
        _scene_card(ctx, req, scene, creating=True)
        ids = [int(k) for k in _scenes(ctx) if k.isdigit()]
        scene_id = str(max(ids + [0]) + 1)
        scene["Multi_ID"] = scene_id
        scene["Date_Create"] = _now()
        _scenes(ctx)[scene_id] = scene
        return {"ID": scene_id}
    scene_id, scene = _own_scene(ctx, req)
    if kind == 3:
        changed = dict(scene)
        _scene_card(ctx, req, changed, creating=False)
        scene.update(changed)
        return {"ID": scene_id}
    storylines = scene.setdefault("storylines", {})
    if kind == 2:
        index = str(max([int(k) for k in storylines if k.isdigit()] + [0]) + 1)
        storyline = {"Botlist": "[]"}
        _scene_storyline(ctx, req, storyline)
        storylines[index] = storyline
        # A scene with a storyline can be chatted with and is listed.
        scene["Public"] = "1"
        return {"ID": index}
    index = req.get("indexID")
    index = str(index) if is_whole(index) or isinstance(index, str) else ""
    if index not in storylines:
        ctx.invalid("indexID")
    changed = dict(storylines[index])
    _scene_storyline(ctx, req, changed)
    new_roles = None
    if "botlist" in req:
        entries = req["botlist"]
        if not isinstance(entries, list) or len(entries) > MAX_SCENE_ROLES or not all(isinstance(e, dict) for e in entries):
            ctx.invalid("botlist")
        known = set(_role_ids(storylines[index]))
        taken = []
        new_roles = [_scene_role(ctx, entry, index, known, taken) for entry in entries]
        # Two entries naming one role would store it twice.
        if len({role_id for role_id, _ in new_roles}) != len(new_roles):
            ctx.invalid("botlist")
        changed["Botlist"] = json.dumps([int(i) if i.isdigit() else i for i, _ in new_roles])
    # Everything checked: nothing is stored unless the whole command is valid.
    if new_roles is not None:
        for role_id, role in new_roles:
            _scene_roles(ctx)[role_id] = role
    storylines[index] = changed
    return {"ID": index}
