"""Chat tools: save slots, the chat's memory, the per-chat persona, reports, and the choice of a
chat's storyline. Everything is kept per user in the store, so it survives a restart.

A save keeps a copy of one chat's history (the same history the AI chat commands and the
messaging side's AI responder use) and of its memory; loading a save writes both back."""

import time

from standin.handlers import command, is_whole

from commands import aichat

# Save slots a user's level allows: the lower experience bound of each level and its slots.
LEVELS = [(0, 3), (1000, 5), (3000, 7), (8000, 9), (20000, 12), (50000, 15), (120000, 18),
          (300000, 21), (1000000, 26), (5000000, 31)]
# The chat lines a save shows with it (its newest ones).
SAVE_PREVIEW_LINES = 10
# Reasons of a report ("reason" is the 1-based choice plus one): 9 choices, 5 for a message.
REPORT_TYPES = {2: 10, 4: 10, 5: 6}
TEXT_LIMIT = 64 * 1024
CODE_SAVE_SLOTS_FULL = 1021


def save_slots(exp):
    slots = LEVELS[0][1]
    for bound, count in LEVELS:
        if exp >= bound:
            slots = count
    return slots


def _exp(ctx):
    try:
        return int(str(ctx.user.get("exp", "0")))
    except ValueError:
        return 0


def _tools(ctx):
    return ctx.store.collection("chattools", {})


def _mine(ctx, name):
    return _tools(ctx).setdefault(name, {}).setdefault(ctx.user["ID"], {})


def _text(ctx, req, member, limit=TEXT_LIMIT):
    value = req[member]
    if len(value.encode("utf-8")) > limit:
        ctx.invalid(member)
    return value


def _chat_exists(ctx, kind, bot_id):
    if kind == 1:
        return aichat._official(ctx, bot_id) is not None
    item, _ = aichat._storylines(ctx, kind, bot_id)
    return item is not None


def _storyline_name(ctx, kind, bot_id, index):
    if kind == 1:
        return (aichat._official(ctx, bot_id) or {}).get("Name", "")
    _, storylines = aichat._storylines(ctx, kind, bot_id)
    return storylines.get(index, {}).get("Name", "")


def _chat_key(kind, bot_id, index):
    return aichat._history_key(kind, bot_id, index)


def _memory_of(ctx, key):
    return dict(_mine(ctx, "memories").get(key, {"sum": "", "imp": ""}))


def _saves(ctx):
    return _mine(ctx, "saves")


def _answer_item(save):
    lines = save["history"][-SAVE_PREVIEW_LINES:]
    return {"ID": save["ID"], "Index": save["Index"], "Note": save["Note"], "Date_Last": save["Date_Last"],
            "Name": save["Name"],
            "History_Log": [{"role": e.get("role", ""), "type": e.get("type", 0), "MsgID": e.get("MsgID", ""),
                             "content": e.get("content", ""), "timestamp": e.get("timestamp", 0)}
                            for e in lines]}


def _snapshot(ctx, kind, bot_id, index):
    key = _chat_key(kind, bot_id, index)
    history = [dict(e) for e in aichat._histories(ctx).get(key, [])]
    return history, _memory_of(ctx, key)


def _own_save(ctx, kind, target):
    save = _saves(ctx).get(str(target))
    if save is None or save["kind"] != kind:
        ctx.invalid("target_ID")
    return save


# ---- save slots

@command("get_AI_Chat_Saves", members={"getType": aichat._kind_ok, "botID": (str, int), "indexID": (str, int)})
def get_ai_chat_saves(ctx, req):
    kind, bot_id = req["getType"], aichat._id_text(ctx, req, "botID")
    mine = [s for s in _saves(ctx).values() if s["kind"] == kind and s["botID"] == bot_id]
    mine.sort(key=lambda s: int(s["ID"]))
    return {"list": [_answer_item(s) for s in mine]}


@command("save_AI_Chat_Saves", members={"saveType": aichat._kind_ok, "botID": (str, int), "indexID": (str, int),
                                        "target_ID": (str, int), "note": str})
def save_ai_chat_saves(ctx, req):
    kind, bot_id = req["saveType"], aichat._id_text(ctx, req, "botID")
    index = aichat._id_text(ctx, req, "indexID")
    note = _text(ctx, req, "note", 3000)
    if not _chat_exists(ctx, kind, bot_id):
        ctx.invalid("botID")
    target = str(req["target_ID"])
    history, memory = _snapshot(ctx, kind, bot_id, index)
    stamp = time.strftime("%Y-%m-%d %H:%M:%S", time.localtime())
    saves = _saves(ctx)
    if target == "0":
        # The slots of a character are shared by all its storylines; the level sets how many.
        used = sum(1 for s in saves.values() if s["kind"] == kind and s["botID"] == bot_id)
        if used >= save_slots(_exp(ctx)):
            ctx.fail(CODE_SAVE_SLOTS_FULL, "save_slots_full", save_slots(_exp(ctx)))
        tools = _tools(ctx)
        tools["next_save"] = tools.get("next_save", 0) + 1
        save = {"ID": str(tools["next_save"]), "kind": kind, "botID": bot_id}
        saves[save["ID"]] = save
    else:
        save = _own_save(ctx, kind, target)
        if save["botID"] != bot_id:
            ctx.invalid("target_ID")
    save.update({"Index": index, "Note": note, "Date_Last": stamp, "Name": _storyline_name(ctx, kind, bot_id, index),
                 "history": history, "memory": memory})
    return {"ID": save["ID"]}


@command("delete_AI_Chat_Saves", members={"deleteType": aichat._kind_ok, "target_ID": (str, int)})
def delete_ai_chat_saves(ctx, req):
    save = _own_save(ctx, req["deleteType"], req["target_ID"])
    del _saves(ctx)[save["ID"]]
    return {}


@command("load_AI_Chat_Saves", members={"loadType": aichat._kind_ok, "target_ID": (str, int)})
def load_ai_chat_saves(ctx, req):
    kind = req["loadType"]
    save = _own_save(ctx, kind, req["target_ID"])
    key = _chat_key(kind, save["botID"], save["Index"])
    aichat._histories(ctx)[key] = [dict(e) for e in save["history"]]
    _mine(ctx, "memories")[key] = dict(save.get("memory", {"sum": "", "imp": ""}))
    return {}


# ---- the chat's storyline

@command("set_AI_Chat_Storyline", members={"editType": aichat._kind_ok, "botID": (str, int), "indexID": (str, int)})
def set_ai_chat_storyline(ctx, req):
    kind, bot_id = req["editType"], aichat._id_text(ctx, req, "botID")
    index = aichat._id_text(ctx, req, "indexID")
    if kind == 1:
        if aichat._official(ctx, bot_id) is None:
            ctx.invalid("botID")
    else:
        item, storylines = aichat._storylines(ctx, kind, bot_id)
        if item is None:
            ctx.invalid("botID")
        if index not in storylines:
            ctx.invalid("indexID")
    choices = aichat._chat(ctx).setdefault("choices", {}).setdefault(ctx.user["ID"], {})
    choices["%d_%s" % (kind, bot_id)] = index
    return {}


# ---- memory

@command("get_AI_Chat_Mem", members={"getType": aichat._kind_ok, "botID": (str, int), "indexID": (str, int)})
def get_ai_chat_mem(ctx, req):
    key = _chat_key(req["getType"], aichat._id_text(ctx, req, "botID"), aichat._id_text(ctx, req, "indexID"))
    return _memory_of(ctx, key)


@command("set_AI_Chat_Mem", members={"editType": aichat._kind_ok, "botID": (str, int), "indexID": (str, int),
                                     "sum": str, "imp": str})
def set_ai_chat_mem(ctx, req):
    key = _chat_key(req["editType"], aichat._id_text(ctx, req, "botID"), aichat._id_text(ctx, req, "indexID"))
    _mine(ctx, "memories")[key] = {"sum": _text(ctx, req, "sum"), "imp": _text(ctx, req, "imp")}
    return {}


# ---- the per-chat persona

@command("get_AI_Chat_Userinfo", members={"getType": aichat._kind_ok, "botID": (str, int), "indexID": (str, int)})
def get_ai_chat_userinfo(ctx, req):
    key = _chat_key(req["getType"], aichat._id_text(ctx, req, "botID"), aichat._id_text(ctx, req, "indexID"))
    persona = _mine(ctx, "personas").get(key)
    return dict(persona) if persona else {}


@command("set_AI_Chat_Userinfo", members={"editType": aichat._kind_ok, "botID": (str, int), "indexID": (str, int),
                                          "gender": lambda v: is_whole(v) and v in (0, 1, 2), "name": str,
                                          "intro": str})
def set_ai_chat_userinfo(ctx, req):
    key = _chat_key(req["editType"], aichat._id_text(ctx, req, "botID"), aichat._id_text(ctx, req, "indexID"))
    _mine(ctx, "personas")[key] = {"name": _text(ctx, req, "name", 300), "gender": str(req["gender"]),
                                   "intro": _text(ctx, req, "intro", 4000)}
    return {}


# ---- reports

@command("report_User", members={"reportType": lambda v: is_whole(v) and v in REPORT_TYPES,
                                 "reportID": (str, int), "reason": lambda v: is_whole(v), "content": str})
def report_user(ctx, req):
    if not 2 <= req["reason"] <= REPORT_TYPES[req["reportType"]]:
        ctx.invalid("reason")
    reports = _tools(ctx).setdefault("reports", [])
    reports.append({"from": ctx.user["ID"], "reportType": req["reportType"], "reportID": str(req["reportID"]),
                    "reason": req["reason"], "content": _text(ctx, req, "content"), "time": int(time.time())})
    return {}


# ---- chat settings: deleting and publishing what the user wrote, the official biography


def _own_item(ctx, scenes, item_id):
    """The character or scene the signed-in user wrote; anything else is refused."""
    source = aichat._chat(ctx).get("scenes" if scenes else "characters", {})
    item = source.get(item_id)
    if item is None or str(item.get("Author_ID")) != ctx.user["ID"]:
        ctx.invalid("deleteID" if "deleteID" in ctx.request else "botID")
    return source, item


def _delete(ctx, req, scenes):
    item_id = aichat._id_text(ctx, req, "deleteID")
    kind = req["deleteType"]
    source, item = _own_item(ctx, scenes, item_id)
    if kind == 1:
        del source[item_id]
        return {}
    index = str(req["indexID"])
    storylines = item.get("storylines", {})
    if index not in storylines:
        ctx.invalid("indexID")
    del storylines[index]
    return {}


DELETE_MEMBERS = {"deleteType": lambda v: is_whole(v) and v in (1, 2), "deleteID": (str, int),
                  "indexID": (str, int)}


@command("delete_AI_Custom_Bot", members=DELETE_MEMBERS)
def delete_ai_custom_bot(ctx, req):
    return _delete(ctx, req, scenes=False)


@command("delete_AI_Multi_Scene", members=DELETE_MEMBERS)
def delete_ai_multi_scene(ctx, req):
    return _delete(ctx, req, scenes=True)


@command("public_AI", members={"publicType": lambda v: v in ("2", "4"), "botID": (str, int), "indexID": str})
def public_ai(ctx, req):
    item_id = aichat._id_text(ctx, req, "botID")
    _, item = _own_item(ctx, req["publicType"] == "4", item_id)
    item["Public"] = "1"
    item.setdefault("Date_Publish", time.strftime("%Y-%m-%d %H:%M:%S"))
    return {}


@command("get_AI_Single_Info", members={"botID": (str, int), "indexID": (str, int)})
def get_ai_single_info(ctx, req):
    bot_id = aichat._id_text(ctx, req, "botID")
    if aichat._official(ctx, bot_id) is None:
        ctx.invalid("botID")
    official = ctx.store.collection("official", {})
    stories = official.get("biographies", {}).get(bot_id, [])
    info = {"Bot_ID": bot_id, "story": [dict(s) for s in stories]}
    # The character's profile: pictures, basic information, region and relations.
    profile = dict(official.get("profiles", {}).get(bot_id, {}))
    for member in ("bg", "avator"):
        if member in profile:
            profile[member] = ctx.url(profile[member])
    profile.update(info)
    return {"list": profile}
