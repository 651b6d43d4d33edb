"""App-wide commands: the version check and gifts of paid points."""

import time

from standin.handlers import (CODE_INSUFFICIENT_POINTS, CODE_USER_NOT_FOUND, command)


@command("get_Version", session=False, platform=False)
def get_version(ctx, req):
    version = ctx.store.collection("app").get("version", {})
    answer = {k: v for k, v in version.items() if k != "content"}
    content = version.get("content")
    if isinstance(content, dict):
        answer["content"] = content.get(ctx.language) or content.get("en", "")
    elif content is not None:
        answer["content"] = content
    return answer


@command("gift_User_Credit", members={"giftID": str, "amount": int, "message": str})
def gift_user_credit(ctx, req):
    amount = req["amount"]
    if amount < 1:
        ctx.invalid("amount")
    recipient = ctx.find_user(user_id=req["giftID"].strip())
    if recipient is None:
        ctx.fail(CODE_USER_NOT_FOUND, "user_not_found")
    if recipient is ctx.user:
        ctx.invalid("giftID")
    balance = int(ctx.user.get("credit_paid", "0") or 0)
    if balance < amount:
        ctx.fail(CODE_INSUFFICIENT_POINTS, "insufficient_points")
    ctx.user["credit_paid"] = str(balance - amount)
    recipient["credit_paid"] = str(int(recipient.get("credit_paid", "0") or 0) + amount)
    ctx.store.collection("gifts", []).append({
        "from": ctx.user["ID"], "to": recipient["ID"], "amount": amount, "message": req["message"],
        "time": int(time.time())})
    return {"credit_paid": ctx.user["credit_paid"]}
