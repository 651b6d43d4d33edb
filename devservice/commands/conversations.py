"""The conversation list: AI chat summaries, pins, hiding and deleting, the profiles and details
that new rows need, and the system and reward notices."""

import time

from standin.handlers import command

LISTS = ("Chat_Official", "Chat_Custom", "Scene_Official", "Scene_Custom")
# The service's clock runs 8 hours ahead of UTC in "Date_Last".
SERVICE_OFFSET = 28800


def data(ctx):
    return ctx.store.collection("conversations", {})


def list_for(edit_type, bot_id):
    """The list an "editType" and ID belong to; None for an unknown kind."""
    try:
        number = int(bot_id)
    except (TypeError, ValueError):
        return None
    if edit_type == 1:
        return "Chat_Official"
    if edit_type == 2:
        return "Chat_Custom"
    if edit_type == 4:
        return "Scene_Official" if number < 10000 else "Scene_Custom"
    return None


def find_by(items, key, value):
    for item in items:
        if str(item.get(key)) == str(value):
            return item
    return None


def official(ctx, bot_id):
    return find_by(ctx.store.collection("official", {}).get("bots", []), "Bot_ID", bot_id)


def user_chats(ctx):
    return data(ctx).setdefault("chats", {}).setdefault(ctx.user["ID"], [])


def user_pins(ctx):
    pins = data(ctx).setdefault("pins", {}).setdefault(ctx.user["ID"], {})
    for name in LISTS:
        pins.setdefault(name, [])
    return pins


@command("get_AI_Chat_List")
def get_ai_chat_list(ctx, req):
    now = int(time.time())
    answer = {name: [] for name in LISTS}
    for chat in user_chats(ctx):
        if chat.get("hidden") or chat.get("list") not in LISTS:
            continue
        when = chat.get("date_last")
        if when is None:
            when = now - 60 * int(chat.get("age_minutes", 0))
        entry = {"History": chat.get("history", ""), "Date_Last": int(when) + SERVICE_OFFSET}
        name = chat["list"]
        if name == "Chat_Official":
            bot = official(ctx, chat["id"]) or {}
            entry.update({"Bot_ID": chat["id"], "Name": bot.get("Name", ""), "Avator": ctx.url(bot.get("Avator", ""))})
        elif name == "Chat_Custom":
            bot = find_by(data(ctx).get("characters", []), "Bot_ID", chat["id"]) or {}
            entry.update({"Bot_ID": chat["id"], "Name": bot.get("Name"), "Avator": ctx.url(bot.get("Avator"))})
        else:
            scene = find_by(data(ctx).get("scenes", []), "Multi_ID", chat["id"]) or {}
            entry.update({"Multi_ID": chat["id"], "Name": scene.get("Name"), "Avator": ctx.url(scene.get("Avator"))})
        answer[name].append(entry)
    return {"list": answer}


@command("edit_User_AI_Top", members={"editType": int, "botID": str})
def edit_user_ai_top(ctx, req):
    pins = user_pins(ctx)
    if req["editType"] != 0:
        name = list_for(req["editType"], req["botID"])
        if name is None:
            ctx.invalid("editType" if req["editType"] not in (1, 2, 4) else "botID")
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
    if req["deleteType"] not in ("1", "3"):
        ctx.invalid("deleteType")
    chats = user_chats(ctx)
    matching = [c for c in chats if c.get("list") == name and str(c.get("id")) == req["botID"]]
    if not matching:
        ctx.invalid("botID")
    for chat in matching:
        if req["deleteType"] == "1":
            chat["hidden"] = True  # the history stays; the chat leaves the list
        else:
            chats.remove(chat)
    if req["deleteType"] == "3":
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
    notice = find_by(data(ctx).get("notices", []), "ID", req["targetID"])
    if notice is None:
        ctx.invalid("targetID")
    return {"list": dict(notice)}
