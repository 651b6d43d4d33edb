"""Discovery: the lists of roles, scenes and storylines ("get_AI_Custom_List",
"get_AI_Multi_List") with their kinds, filters, search and rankings. Characters and scenes are
those of the AI chat's store; the storyline a chat runs on is kept by the chat tools' module."""

import random
import time

from standin.handlers import command, is_whole

PAGE = 20
SEARCH_PAGE = 50


def _chat(ctx):
    return ctx.store.collection("aichat", {})


def _kind(ctx, req):
    value = req["getType"]
    text = str(value)
    if isinstance(value, bool) or not text.isdigit() or not 1 <= int(text) <= 10:
        ctx.invalid("getType")
    kind = int(text)
    # The rank kinds travel as text, every other kind as a number.
    if (kind in (2, 3)) != isinstance(value, str):
        ctx.invalid("getType")
    return kind


def _codes(req, member):
    value = req.get(member)
    if not isinstance(value, list):
        return None
    return [str(v) for v in value]


def _keep(item, req, members):
    """Whether an item passes the filter; an empty or missing list does not restrict."""
    for member, field in members:
        codes = _codes(req, member)
        if codes and str(item.get(field, "")) not in codes:
            return False
    return True


def _open_time(item, req):
    days = req.get("openTime")
    if not is_whole(days) or days <= 0:
        return True
    created = item.get("Date_Create", "")
    try:
        when = time.mktime(time.strptime(created, "%Y-%m-%d %H:%M:%S"))
    except ValueError:
        return True
    return time.time() - when <= days * 86400


def _page(items, start, size):
    if not is_whole(start) or start < 0:
        return None
    return items[start:start + size]


def _search_match(ctx, item, req, id_member):
    search_type = req.get("searchType", 1)
    search = req.get("search", "")
    if search_type == 2:
        tags = search if isinstance(search, list) else []
        own = [str(t).lower() for t in item.get("Tag", [])]
        return bool(tags) and all(str(t).lower() in own for t in tags)
    text = str(search).strip().lower()
    if not text:
        return True
    return text == str(item.get(id_member, "")).lower() or text in str(item.get("Name", "")).lower()


def _ordered(items, kind, seed_key):
    if kind == 1:
        return sorted(items, key=lambda i: i.get("Date_Create", ""), reverse=True)
    if kind == 2:
        return sorted(items, key=lambda i: i.get("Hot", 0), reverse=True)
    if kind == 3:
        return sorted(items, key=lambda i: i.get("Recent", 0), reverse=True)
    if kind == 4:
        shuffled = list(items)
        random.Random(seed_key).shuffle(shuffled)
        return shuffled
    return sorted(items, key=lambda i: int(str(i.get("Bot_ID", i.get("Multi_ID", "0"))) or 0))


def _row(ctx, item, members):
    row = {m: str(item.get(m, "")) for m in members if m in item}
    for member in ("Avator", "Bg"):
        if member in row:
            row[member] = ctx.url(row[member])
    return row


def _storylines(ctx, item, id_member):
    out = []
    for index, line in sorted(item.get("storylines", {}).items(), key=lambda p: int(p[0])):
        entry = {id_member: str(item.get(id_member, "")), "Index": index}
        for member in ("Name", "Desc", "Bg", "Sort", "Order", "Date_Active"):
            if member in line:
                entry[member] = line[member]
        entry.setdefault("Sort", "")
        entry.setdefault("Order", "0")
        entry["Bg"] = ctx.url(entry.get("Bg", ""))
        out.append(entry)
    return out


ROLE_MEMBERS = ("Bot_ID", "Name", "Desc", "Avator", "Public", "Gender", "Author_ID")
SCENE_MEMBERS = ("Multi_ID", "Name", "Desc", "Bg", "Public", "Author_ID")


def _list(ctx, req, scenes):
    kind = _kind(ctx, req)
    data = _chat(ctx)
    source = data.get("scenes" if scenes else "characters", {})
    id_member = "Multi_ID" if scenes else "Bot_ID"
    user_id = ctx.user["ID"]
    search = req.get("search", "")
    if kind in (7, 9):
        item = source.get(str(search))
        if item is None:
            ctx.invalid("search")
        if kind == 9 and str(item.get("Author_ID")) != user_id:
            ctx.invalid("getType")
        return {"list": _storylines(ctx, item, id_member)}
    if kind == 10:
        if not scenes:
            ctx.invalid("getType")
        roles = data.get("roles", {})
        items = []
        for scene in source.values():
            if str(scene.get("Author_ID")) == user_id:
                for line in scene.get("storylines", {}).values():
                    for role_id in str(line.get("Botlist", "[]")).strip("[]").split(","):
                        role = roles.get(role_id.strip())
                        if role:
                            items.append(role)
        members = ROLE_MEMBERS
    else:
        items = list(source.values())
        if kind == 6:
            items = [i for i in items if str(i.get("Author_ID")) == user_id]
        elif kind == 8:
            items = [i for i in items if str(i.get("Author_ID")) == str(search) and str(i.get("Public")) == "1"]
        else:
            items = [i for i in items if str(i.get("Public")) == "1"]
        if kind == 5:
            items = [i for i in items if _search_match(ctx, i, req, id_member)]
        if scenes:
            items = [i for i in items if _keep(i, req, (("classify1", "Category_1"), ("classify2", "Category_2")))]
        elif kind in (1, 2, 3, 4, 5):
            items = [i for i in items if _keep(i, req, (("gender", "Gender"), ("classify", "Category"), ("classify2", "Category2")))
                     and _open_time(i, req)]
        members = SCENE_MEMBERS if scenes else ROLE_MEMBERS
    items = _ordered(items, kind, "%s-%s" % (user_id, len(items)))
    page = _page(items, req["startNum"], SEARCH_PAGE if kind == 5 else PAGE)
    if page is None:
        ctx.invalid("startNum")
    return {"list": [_row(ctx, i, members) for i in page]}


LIST_MEMBERS = {"getType": (str, int), "startNum": int, "search": (str, list)}


@command("get_AI_Custom_List", members=LIST_MEMBERS)
def get_ai_custom_list(ctx, req):
    return _list(ctx, req, scenes=False)


@command("get_AI_Multi_List", members=LIST_MEMBERS)
def get_ai_multi_list(ctx, req):
    return _list(ctx, req, scenes=True)
