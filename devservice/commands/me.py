"""The user's own area: outside stores, turning points into an official character's
experience, and the points history.

Points, experience and the history stay consistent: an exchange takes the amount from the
free points first and then from the paid points, adds it to the user's experience and to the
user's experience with that character, and writes one history record of minus the amount.
Gifts of paid points (app.py) show in the history of both users."""

import re
import time

from standin.handlers import CODE_INSUFFICIENT_POINTS, command

AMOUNT_RE = re.compile(r"^[0-9]{1,10}$")


def data(ctx):
    return ctx.store.collection("me", {"stores": [], "history": {}})


def _whole(value):
    try:
        return int(str(value).strip())
    except (TypeError, ValueError):
        return 0


def official_bot(ctx, bot_id):
    for bot in ctx.store.collection("official").get("bots", []):
        if str(bot.get("Bot_ID")) == bot_id:
            return bot
    return None


def bot_exp(ctx, user):
    """The user's experience with each official character, by character ID as text: the
    seeded ranking, then what the user's own exchanges made of it."""
    values = {}
    for rank in ctx.store.collection("official").get("ranks", []):
        values[str(rank.get("Bot_ID"))] = _whole(rank.get("Exp"))
    for key, value in user.get("bot_exp", {}).items():
        values[str(key)] = _whole(value)
    return values


@command("get_Store_Credit_List")
def get_store_credit_list(ctx, req):
    stores = []
    for store in data(ctx).get("stores", []):
        item = dict(store)
        item["Icon"] = ctx.url(item.get("Icon", ""))
        stores.append(item)
    return {"list": stores}


@command("charge_AI_Single_Exp", members={"botID": str, "amount": str})
def charge_ai_single_exp(ctx, req):
    if not AMOUNT_RE.match(req["amount"]) or int(req["amount"]) < 1:
        ctx.invalid("amount")
    amount = int(req["amount"])
    bot = official_bot(ctx, req["botID"])
    if bot is None:
        ctx.fail(1002, "unknown_character")
    user = ctx.user
    free = _whole(user.get("credit_free", "0"))
    paid = _whole(user.get("credit_paid", "0"))
    if free + paid < amount:
        ctx.fail(CODE_INSUFFICIENT_POINTS, "insufficient_points")
    from_free = min(free, amount)
    user["credit_free"] = str(free - from_free)
    user["credit_paid"] = str(paid - (amount - from_free))
    user["exp"] = str(_whole(user.get("exp", "0")) + amount)
    current = bot_exp(ctx, user).get(req["botID"], 0)
    user.setdefault("bot_exp", {})[req["botID"]] = current + amount
    data(ctx).setdefault("history", {}).setdefault(user["ID"], []).append({
        "date": int(time.time()), "title": ctx.text("exchange_title", bot.get("Name", "")),
        "usage": -amount})
    return {}


@command("get_User_Credit_History")
def get_user_credit_history(ctx, req):
    """Oldest first; the client shows the newest first."""
    uid = ctx.user["ID"]
    records = [dict(r) for r in data(ctx).get("history", {}).get(uid, [])]
    for gift in ctx.store.collection("gifts", []):
        when = gift.get("time")
        if not isinstance(when, int):
            continue
        if str(gift.get("from")) == uid:
            records.append({"date": when, "title": ctx.text("gift_sent_title", gift.get("to")),
                            "usage": -_whole(gift.get("amount"))})
        if str(gift.get("to")) == uid:
            records.append({"date": when, "title": ctx.text("gift_received_title", gift.get("from")),
                            "usage": _whole(gift.get("amount"))})
    records.sort(key=lambda r: _whole(r.get("date")))
    return {"list": records}


# ---- lists of another user's public creations, until the areas that own them answer ----

def _mine(ctx, req, members):
    search = str(req.get("search", ""))
    if req.get("getType") not in (6, 8) or not search:
        ctx.invalid("getType")
    if req.get("getType") == 6 and search != ctx.user["ID"]:
        ctx.invalid("search")
    start = req.get("startNum", 0)
    items = []
    for item in members.values():
        if str(item.get("Author_ID")) != search:
            continue
        entry = {k: v for k, v in item.items() if k != "storylines"}
        for picture in ("Avator", "Bg", "Cover"):
            if picture in entry:
                entry[picture] = ctx.url(entry[picture])
        first = next(iter(item.get("storylines", {}).values()), {})
        entry.setdefault("Desc", first.get("Desc", ""))
        if "Bg" not in entry and first.get("Bg"):
            entry["Bg"] = ctx.url(first["Bg"])
        items.append(entry)
    return {"list": items[start:start + 20]}


@command("get_AI_Custom_List", members={"getType": int, "search": str, "startNum": int}, fallback=True)
def get_ai_custom_list(ctx, req):
    return _mine(ctx, req, ctx.store.collection("aichat").get("characters", {}))


@command("get_AI_Multi_List", members={"getType": int, "search": str, "startNum": int}, fallback=True)
def get_ai_multi_list(ctx, req):
    return _mine(ctx, req, ctx.store.collection("aichat").get("scenes", {}))
