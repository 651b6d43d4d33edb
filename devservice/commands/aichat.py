"""The AI chat: storylines, characters of a scene, stage parameters, AI settings and histories."""

import json

from standin.handlers import command, is_whole

OFFICIAL_LIMIT = 10000


def _chat(ctx):
    return ctx.store.collection("aichat", {})


def _kind_ok(value):
    return is_whole(value) and value in (1, 2, 4)


def _history_key(kind, bot_id, index):
    return "%d_%s_%s" % (kind, bot_id, index)


def _histories(ctx):
    return _chat(ctx).setdefault("histories", {}).setdefault(ctx.user["ID"], {})


def _official(ctx, bot_id):
    for bot in ctx.store.collection("official", {}).get("bots", []):
        if str(bot.get("Bot_ID")) == str(bot_id):
            return bot
    return None


def _storylines(ctx, kind, bot_id):
    data = _chat(ctx)
    if kind == 4:
        item = data.get("scenes", {}).get(str(bot_id))
    else:
        item = data.get("characters", {}).get(str(bot_id))
    return item, (item or {}).get("storylines", {})


def _current_index(ctx, kind, bot_id):
    choice = _chat(ctx).get("choices", {}).get(ctx.user["ID"], {}).get("%d_%s" % (kind, bot_id))
    if choice is not None:
        return str(choice)
    if kind == 1:
        bot = _official(ctx, bot_id)
        return str((bot or {}).get("Index", 1))
    _, storylines = _storylines(ctx, kind, bot_id)
    return sorted(storylines, key=int)[0] if storylines else "1"


def _id_text(ctx, req, member):
    value = req[member]
    text = str(value)
    if not text.isdigit():
        ctx.invalid(member)
    return text


@command("get_AI_Chat_Storyline", members={"getType": _kind_ok, "botID": (str, int)})
def get_ai_chat_storyline(ctx, req):
    kind = req["getType"]
    bot_id = _id_text(ctx, req, "botID")
    index = _current_index(ctx, kind, bot_id)
    if kind == 1:
        bot = _official(ctx, bot_id)
        if bot is None:
            ctx.invalid("botID")
        return {"index": int(index), "bg": ctx.url(bot.get("Bg", "")), "name": bot.get("Name", "")}
    item, storylines = _storylines(ctx, kind, bot_id)
    if item is None:
        ctx.invalid("botID")
    storyline = storylines.get(index, {})
    return {"index": int(index), "bg": ctx.url(storyline.get("Bg", "")), "name": storyline.get("Name", "")}


@command("get_AI_Custom_Info", members={"getType": lambda v: is_whole(v) and v in (1, 2), "getID": (str, int)})
def get_ai_custom_info(ctx, req):
    bot_id = _id_text(ctx, req, "getID")
    item, storylines = _storylines(ctx, 2, bot_id)
    if item is None:
        ctx.invalid("getID")
    info = {k: v for k, v in item.items() if k != "storylines"}
    if req["getType"] == 2:
        index = str(req.get("getIndex", "1"))
        storyline = storylines.get(index)
        if storyline is None:
            ctx.invalid("getIndex")
        info.update(storyline)
        info["indexID"] = index
    for member in ("Avator", "Bg"):
        info[member] = ctx.url(info.get(member, ""))
    return {"info": info}


@command("get_AI_Multi_Info", members={"getType": lambda v: is_whole(v) and v in (1, 2), "getID": (str, int)})
def get_ai_multi_info(ctx, req):
    scene_id = _id_text(ctx, req, "getID")
    item, storylines = _storylines(ctx, 4, scene_id)
    if item is None:
        ctx.invalid("getID")
    info = {k: v for k, v in item.items() if k != "storylines"}
    # The scene card alone ("getType" 1) needs no storyline: a new scene has none yet.
    if req["getType"] == 2:
        index = str(req.get("getIndex", "1"))
        storyline = storylines.get(index)
        if storyline is None:
            ctx.invalid("getIndex")
        info.update(storyline)
        info["indexID"] = index
    info["Bg"] = ctx.url(info.get("Bg", ""))
    return {"info": info}


@command("get_AI_Multi_Profile", members={"list": list})
def get_ai_multi_profile(ctx, req):
    roles = _chat(ctx).get("roles", {})
    info = {}
    for role_id in req["list"]:
        role = roles.get(str(role_id))
        if role is not None:
            item = dict(role)
            item["Avator"] = ctx.url(item.get("Avator", ""))
            info[str(role_id)] = item
    return {"info": info}


@command("get_AI_Single_Param", members={"botID": (str, int), "indexID": (str, int)})
def get_ai_single_param(ctx, req):
    bot_id = _id_text(ctx, req, "botID")
    params = _chat(ctx).get("official_params", {}).get(bot_id, {})
    info = params.get(str(req["indexID"])) or params.get("1")
    if info is None:
        return {"info": None}
    info = dict(info)
    for member in ("cover", "spineAtlas", "spineSkelon"):
        info[member] = ctx.url(info.get(member, ""))
    return {"info": info}


# The temperature the service applies when a user's record holds none.
DEFAULT_TEMPERATURE = 0.8
MODE_MEMBERS = ("Mode", "Model", "Novel", "Length", "Summary")
USER_SETTING_LIMIT = 4000


def _user_settings(ctx):
    settings = _chat(ctx).setdefault("settings", {})
    return settings, dict(settings.get(ctx.user["ID"], settings.get("default", {})))


@command("get_User_AI_Setting")
def get_user_ai_setting(ctx, req):
    _, info = _user_settings(ctx)
    info.setdefault("Temperature", DEFAULT_TEMPERATURE)
    info["Model_List"] = _chat(ctx).get("models", [])
    return {"info": info}


def _whole_or_null(value):
    return value is None or is_whole(value)


def _temperature_ok(value):
    return value is None or (isinstance(value, (int, float)) and not isinstance(value, bool)
                             and 0 <= value <= 1)


@command("edit_User_AI_Setting", members={"Mode": _whole_or_null, "Model": _whole_or_null,
                                          "Novel": _whole_or_null, "Length": _whole_or_null,
                                          "Summary": _whole_or_null,
                                          "Language": lambda v: v is None or isinstance(v, str),
                                          "Temperature": _temperature_ok})
def edit_user_ai_setting(ctx, req):
    """Stores the user's record as sent (a null member is stored as absent, as the service does);
    the model list is the service's own and is not taken from the request."""
    settings, info = _user_settings(ctx)
    models = [str(m.get("ID")) for m in _chat(ctx).get("models", [])]
    if req["Model"] is not None and str(req["Model"]) not in models:
        ctx.invalid("Model")
    if req["Language"] is not None and len(req["Language"].encode("utf-8")) > 300:
        ctx.invalid("Language")
    for member in MODE_MEMBERS + ("Language", "Temperature"):
        if req[member] is None:
            info.pop(member, None)
        else:
            info[member] = req[member]
    settings[ctx.user["ID"]] = info
    return {}


def _usersetting_key(ctx, req, kind_member):
    return _history_key(req[kind_member], _id_text(ctx, req, "botID"), str(req["indexID"]))


def _usersettings(ctx):
    return _chat(ctx).setdefault("usersettings", {}).setdefault(ctx.user["ID"], {})


@command("get_AI_Chat_Usersetting", members={"getType": _kind_ok, "botID": (str, int), "indexID": (str, int)})
def get_ai_chat_usersetting(ctx, req):
    return {"content": _usersettings(ctx).get(_usersetting_key(ctx, req, "getType"), "")}


@command("set_AI_Chat_Usersetting", members={"editType": _kind_ok, "botID": (str, int), "indexID": (str, int),
                                             "userSetting": str})
def set_ai_chat_usersetting(ctx, req):
    if len(req["userSetting"].encode("utf-8")) > USER_SETTING_LIMIT:
        ctx.invalid("userSetting")
    _usersettings(ctx)[_usersetting_key(ctx, req, "editType")] = req["userSetting"]
    return {}


@command("get_AI_Chat_History", members={"getType": _kind_ok, "botID": (str, int), "indexID": (str, int)})
def get_ai_chat_history(ctx, req):
    key = _history_key(req["getType"], _id_text(ctx, req, "botID"), str(req["indexID"]))
    return {"list": list(_histories(ctx).get(key, []))}


def _find_message(ctx, req, kind_member):
    key = _history_key(req[kind_member], _id_text(ctx, req, "botID"), str(req["indexID"]))
    entries = _histories(ctx).get(key, [])
    return key, entries


@command("edit_AI_Chat_History", members={"editType": _kind_ok, "botID": (str, int), "indexID": (str, int),
                                          "messageID": str, "content": str})
def edit_ai_chat_history(ctx, req):
    key, entries = _find_message(ctx, req, "editType")
    matches = [e for e in entries if e.get("MsgID") == req["messageID"]]
    if not matches:
        ctx.invalid("messageID")
    for entry in matches:
        entry["content"] = req["content"]
    _histories(ctx)[key] = entries
    return {}


@command("delete_AI_Chat_Message", members={"deleteType": _kind_ok, "botID": (str, int), "indexID": (str, int),
                                            "messageID": str})
def delete_ai_chat_message(ctx, req):
    key, entries = _find_message(ctx, req, "deleteType")
    kept = [e for e in entries if e.get("MsgID") != req["messageID"]]
    if len(kept) == len(entries):
        ctx.invalid("messageID")
    _histories(ctx)[key] = kept
    return {}
