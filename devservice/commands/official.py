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
    return {"list": list(ctx.store.collection("official").get("ranks", []))}
