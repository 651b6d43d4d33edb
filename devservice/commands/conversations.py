"""The conversation list: AI chat summaries (from the AI chat histories and a few seeded
summaries), pins, hiding and deleting, other users' profiles, and the system and reward notices."""

import time

from standin.handlers import command

from .aichat import _current_index as current_storyline

LISTS = ("Chat_Official", "Chat_Custom", "Scene_Official", "Scene_Custom")
KINDS = {1: "Chat_Official", 2: "Chat_Custom"}
# The service's clock runs 8 hours ahead of UTC in "Date_Last".
SERVICE_OFFSET = 28800
CUSTOM_FROM = 10000


def data(ctx):
    return ctx.store.collection("conversations", {})


def aichat(ctx):
    return ctx.store.collection("aichat", {})


def list_for(edit_type, bot_id):
    """The list an "editType" and ID belong to; None for an unknown kind or ID."""
    try:
        number = int(bot_id)
    except (TypeError, ValueError):
        return None
    if edit_type in KINDS:
        return KINDS[edit_type]
    if edit_type == 4:
        return "Scene_Official" if number < CUSTOM_FROM else "Scene_Custom"
    return None


def official(ctx, bot_id):
    for bot in ctx.store.collection("official", {}).get("bots", []):
        if str(bot.get("Bot_ID")) == str(bot_id):
            return bot
    return None


def user_pins(ctx):
    pins = data(ctx).setdefault("pins", {}).setdefault(ctx.user["ID"], {})
    for name in LISTS:
        pins.setdefault(name, [])
    return pins


def summaries(ctx):
    """(list, id) -> {"history", "when", "source"} of the user's AI chats, newest message each."""
    found = {}
    now = int(time.time())
    for chat in data(ctx).get("chats", {}).get(ctx.user["ID"], []):
        when = int(chat.get("date_last", now - 60 * int(chat.get("age_minutes", 0))))
        found[(chat["list"], str(chat["id"]))] = {"history": chat.get("history", ""), "when": when, "source": "seed"}
    # A chat is as new as the newest entry of any of its storylines, but its line is the newest
    # of the storyline the chat shows now ("" when that one has none yet): the row says what the
    # chat opens on.
    for key, entries in aichat(ctx).get("histories", {}).get(ctx.user["ID"], {}).items():
        parts = key.split("_")
        if len(parts) != 3 or not entries:
            continue
        try:
            kind = int(parts[0])
        except ValueError:
            continue
        name = list_for(kind, parts[1])
        if name is None:
            continue
        last = max(entries, key=lambda e: int(e.get("timestamp", 0) or 0))
        when = int(last.get("timestamp", 0) or 0)
        shown = parts[2] == current_storyline(ctx, kind, parts[1])
        current = found.get((name, parts[1]))
        if current is None or (current["source"] == "seed" and when >= current["when"]):
            found[(name, parts[1])] = {"history": last.get("content", "") if shown else "", "when": when,
                                       "source": "history"}
            continue
        if current["source"] == "seed":
            continue
        if shown:
            current["history"] = last.get("content", "")
        current["when"] = max(current["when"], when)
    return found


def is_hidden(ctx, name, bot_id, when):
    """A hidden chat comes back once a newer message arrives."""
    hidden_at = data(ctx).get("hidden", {}).get(ctx.user["ID"], {}).get("%s:%s" % (name, bot_id))
    return hidden_at is not None and when <= hidden_at


@command("get_AI_Chat_List")
def get_ai_chat_list(ctx, req):
    answer = {name: [] for name in LISTS}
    chat_data = aichat(ctx)
    for (name, bot_id), summary in sorted(summaries(ctx).items(), key=lambda item: -item[1]["when"]):
        if is_hidden(ctx, name, bot_id, summary["when"]):
            continue
        entry = {"History": summary["history"], "Date_Last": summary["when"] + SERVICE_OFFSET}
        if name == "Chat_Official":
            bot = official(ctx, bot_id) or {}
            entry.update({"Bot_ID": bot_id, "Name": bot.get("Name", ""), "Avator": ctx.url(bot.get("Avator", ""))})
        elif name == "Chat_Custom":
            bot = chat_data.get("characters", {}).get(bot_id, {})
            entry.update({"Bot_ID": bot_id, "Name": bot.get("Name"), "Avator": ctx.url(bot.get("Avator"))})
        else:
            scene = chat_data.get("scenes", {}).get(bot_id, {})
            storylines = scene.get("storylines", {})
            first = storylines[sorted(storylines, key=int)[0]] if storylines else {}
            entry.update({"Multi_ID": bot_id, "Name": scene.get("Name"),
                          "Avator": ctx.url(scene.get("Avator") or first.get("Bg"))})
        answer[name].append(entry)
    return {"list": answer}


@command("edit_User_AI_Top", members={"editType": int, "botID": str})
def edit_user_ai_top(ctx, req):
    name = None
    if req["editType"] != 0:
        name = list_for(req["editType"], req["botID"])
        if name is None:
            ctx.invalid("editType" if req["editType"] not in (1, 2, 4) else "botID")
    pins = user_pins(ctx)
    if name is not None:
        ids = pins[name]
        if req["botID"] in ids:
            ids.remove(req["botID"])
        else:
            ids.append(req["botID"])
    return {"list": {name: list(pins[name]) for name in LISTS}}


@command("delete_AI_Chat_History",
         members={"editType": int, "botID": str, "deleteType": str, "indexID": str})
def delete_ai_chat_history(ctx, req):
    name = list_for(req["editType"], req["botID"])
    if name is None:
        ctx.invalid("editType" if req["editType"] not in (1, 2, 4) else "botID")
    if req["deleteType"] not in ("1", "2", "3"):
        ctx.invalid("deleteType")
    if req["deleteType"] == "2":
        # The chat settings clear the history of one storyline; the chat stays in the list.
        if not str(req["indexID"]).isdigit():
            ctx.invalid("indexID")
        histories = aichat(ctx).get("histories", {}).get(ctx.user["ID"], {})
        histories.pop("%d_%s_%s" % (req["editType"], req["botID"], req["indexID"]), None)
        return {}
    summary = summaries(ctx).get((name, req["botID"]))
    if summary is None:
        ctx.invalid("botID")
    if req["deleteType"] == "1":
        # The history stays; the chat leaves the list until a newer message.
        data(ctx).setdefault("hidden", {}).setdefault(ctx.user["ID"], {})["%s:%s" % (name, req["botID"])] = summary["when"]
        return {}
    chats = data(ctx).get("chats", {}).get(ctx.user["ID"], [])
    chats[:] = [c for c in chats if not (c.get("list") == name and str(c.get("id")) == req["botID"])]
    histories = aichat(ctx).get("histories", {}).get(ctx.user["ID"], {})
    for key in list(histories):
        parts = key.split("_")
        if len(parts) == 3 and parts[1] == req["botID"] and list_for(int(parts[0]) if parts[0].isdigit() else -1, parts[1]) == name:
            del histories[key]
    ids = user_pins(ctx)[name]
    if req["botID"] in ids:
        ids.remove(req["botID"])
    return {}


@command("get_User_Other_Profile", members={"list": list})
def get_user_other_profile(ctx, req):
    profiles = {}
    for user_id in req["list"]:
        user = ctx.find_user(user_id=str(user_id))
        if user is None:
            continue
        profiles[str(user_id)] = {
            "avatar": ctx.url(user.get("avatar", "")),
            "name": user.get("name", ""),
            "bg_profile": ctx.url(user.get("bg_profile", "")),
            "signature": user.get("signature", ""),
        }
    return {"list": profiles}


@command("gift_User_Sponsor_History")
def gift_user_sponsor_history(ctx, req):
    rewards = [dict(r) for r in data(ctx).get("rewards", []) if str(r.get("User_ID")) == ctx.user["ID"]]
    # Gifts made through the service since the seed.
    for index, gift in enumerate(ctx.store.collection("gifts", [])):
        if str(gift.get("to")) != ctx.user["ID"]:
            continue
        rewards.append({"ID": 80000 + index, "User_ID": gift["to"], "Sponsor_ID": gift["from"],
                        "Amount": gift["amount"], "Message": gift.get("message"),
                        "Date_Create": gift.get("date")})
    return {"list": rewards}


@command("get_Notify_List")
def get_notify_list(ctx, req):
    return {"list": [dict(n) for n in data(ctx).get("notices", [])]}


@command("get_Notify_Info", members={"targetID": (str, int)})
def get_notify_info(ctx, req):
    for notice in data(ctx).get("notices", []):
        if str(notice.get("ID")) == str(req["targetID"]):
            return {"list": dict(notice)}
    ctx.invalid("targetID")
