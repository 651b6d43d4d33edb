"""The official characters and their experience ranking."""

from standin.handlers import command

PICTURE_MEMBERS = ("Bg", "Cover", "Avator")


@command("get_AI_Single_List")
def get_ai_single_list(ctx, req):
    bots = ctx.store.collection("official").get("bots", [])
    answer = []
    for bot in bots:
        item = dict(bot)
        for member in PICTURE_MEMBERS:
            item[member] = ctx.url(item.get(member, ""))
        answer.append(item)
    return {"list": answer}


@command("get_AI_Ofiicial_Rank")
def get_ai_official_rank(ctx, req):
    """The seeded ranking, with the user's own experience where exchanges changed it."""
    own = ctx.user.get("bot_exp", {})
    answer = []
    for rank in ctx.store.collection("official").get("ranks", []):
        item = dict(rank)
        if str(item.get("Bot_ID")) in own:
            item["Exp"] = own[str(item.get("Bot_ID"))]
        answer.append(item)
    listed = {str(r.get("Bot_ID")) for r in answer}
    answer.extend({"Bot_ID": int(k), "Exp": v} for k, v in own.items() if k not in listed)
    return {"list": answer}
