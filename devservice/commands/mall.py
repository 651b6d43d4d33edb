"""The creator-points mall, its orders and the popularity rankings of user-made characters
and scenes.

A purchase is one step: the creator points, the product's stock and the user's orders change
together or not at all. Every check runs before anything is written, and a handler that fails
later is rolled back by the store as for any command."""

import secrets
import time

from standin.handlers import CODE_INSUFFICIENT_POINTS, CODE_INVALID_MEMBER, command

CODE_SOLD_OUT = 1009
PAGE = 20


def data(ctx):
    return ctx.store.collection("mall", {"categories": [], "orders": {}})


def _whole(value):
    try:
        return int(str(value).strip())
    except (TypeError, ValueError):
        return 0


def _public_product(ctx, product):
    item = {k: v for k, v in product.items() if k not in ("points", "codes")}
    item["url"] = [ctx.url(u) for u in product.get("url", [])]
    return item


@command("get_CoinStore_Creator_List")
def get_coinstore_creator_list(ctx, req):
    categories = []
    for category in data(ctx).get("categories", []):
        categories.append({"type": category.get("type", ""),
                           "list": [_public_product(ctx, p) for p in category.get("list", [])]})
    return {"list": categories}


def _find_product(ctx, product_id):
    for position, category in enumerate(data(ctx).get("categories", [])):
        for product in category.get("list", []):
            if str(product.get("index")) == product_id:
                return position, product
    return None, None


@command("buy_CoinStore_Creator", members={"productID": str})
def buy_coinstore_creator(ctx, req):
    position, product = _find_product(ctx, req["productID"])
    if product is None:
        ctx.fail(CODE_INVALID_MEMBER, "invalid_member", "productID")
    stock = str(product.get("stock", "0")).strip()
    # A stock that is no number is taken as unlimited.
    limited = stock.isdigit()
    if limited and int(stock) <= 0:
        ctx.fail(CODE_SOLD_OUT, "sold_out")
    price = _whole(product.get("discount", product.get("cost", "0")))
    user = ctx.user
    points = _whole(user.get("coin_creator", "0"))
    if points < price:
        ctx.fail(CODE_INSUFFICIENT_POINTS, "insufficient_creator_points")

    # Everything is checked: write the three changes together.
    kind = "1" if position == 0 else "2"
    if kind == "1":
        granted = _whole(product.get("points", "0"))
        user["credit_free"] = str(_whole(user.get("credit_free", "0")) + granted)
        delivered = granted
        content = ""
    else:
        delivered = "TV-" + secrets.token_hex(4).upper()
        content = delivered
    user["coin_creator"] = str(points - price)
    if limited:
        product["stock"] = str(int(stock) - 1)
    order_id = time.strftime("%Y%m%d%H%M%S") + secrets.token_hex(3).upper()
    orders = data(ctx).setdefault("orders", {}).setdefault(user["ID"], [])
    orders.insert(0, {"name": product.get("title", ""), "orderID": order_id,
                      "url": (product.get("url") or [""])[0], "cost": str(product.get("cost", "")),
                      "discount": str(price), "content": content,
                      "date": time.strftime("%Y-%m-%d %H:%M:%S"), "type": kind})
    return {"orderID": order_id, "type": kind, "product": delivered}


@command("get_CoinStore_Creator_History", members={"startNum": int})
def get_coinstore_creator_history(ctx, req):
    """Newest first, twenty from "startNum"."""
    start = req["startNum"]
    if start < 0:
        ctx.invalid("startNum")
    orders = data(ctx).get("orders", {}).get(ctx.user["ID"], [])
    page = []
    for order in orders[start:start + PAGE]:
        item = dict(order)
        item["url"] = ctx.url(item.get("url", ""))
        page.append(item)
    return {"list": page}


# ---- popularity rankings ----

def _ranking(ctx, items, id_member, picture_member):
    public = [i for i in items.values() if str(i.get("Public", "1")) == "1"]

    def entries(score_member):
        ranked = sorted(public, key=lambda i: _whole(i.get(score_member)), reverse=True)
        # The seed's small heat values, scaled to the sizes a live service reports.
        return [{id_member: _whole(i.get(id_member)), "Score": _whole(i.get(score_member)) * 100,
                 "Name": i.get("Name", ""), "Avator": ctx.url(i.get(picture_member, ""))}
                for i in ranked[:PAGE]]

    return {"list": {"Hottest": entries("Hot"), "Trending": entries("Recent")}}


@command("get_AI_Custom_Rank")
def get_ai_custom_rank(ctx, req):
    return _ranking(ctx, ctx.store.collection("aichat").get("characters", {}), "Bot_ID", "Avator")


@command("get_AI_Multi_Rank")
def get_ai_multi_rank(ctx, req):
    return _ranking(ctx, ctx.store.collection("aichat").get("scenes", {}), "Multi_ID", "Bg")
