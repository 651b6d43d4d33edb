"""Account and session commands: sign-in, profile, assets, block list, persona,
registration and password reset with e-mailed codes."""

import json
import re
import secrets
import time

from standin.handlers import (CODE_ACCOUNT_EXISTS, CODE_ACCOUNT_NOT_FOUND, CODE_WRONG_CODE,
                              CODE_WRONG_CREDENTIALS, command, is_whole)
from standin.store import check_password, hash_password

EMAIL_RE = re.compile(r"^[^@\s\"<>()\[\]\\,;:]+@([A-Za-z0-9-]+\.)+[A-Za-z]{2,}$")
CODE_LIFETIME = 600
GENDERS = (0, 1, 2)


def _email(ctx, req):
    if req.get("method") != "email":
        ctx.invalid("method")
    email = req["username"].strip()
    if not EMAIL_RE.match(email):
        ctx.invalid("username")
    return email


def _gender(ctx, value):
    """A gender code as a number 0-2 or its text; kept in the form it was sent."""
    if is_whole(value) and value in GENDERS:
        return value
    if isinstance(value, str) and value in ("0", "1", "2"):
        return value
    ctx.invalid("gender")


def profile_answer(ctx, user):
    return {
        "ID": user["ID"],
        "name": user.get("name"),
        "gender": user.get("gender", "2"),
        "avatar": ctx.url(user.get("avatar", "")),
        "signature": user.get("signature", ""),
        "bg_profile": ctx.url(user.get("bg_profile", "")),
        "secretkey": ctx.user_sig(user),
    }


def assets_answer(user):
    block = json.dumps({"Author": user.get("blocked", [])}, ensure_ascii=False)
    return {
        "credit_paid": user.get("credit_paid", "0"),
        "credit_free": user.get("credit_free", "0"),
        "coin_creator": user.get("coin_creator", "0"),
        "exp": user.get("exp", "0"),
        "communityExitsCount": user.get("communityExitsCount", "2"),
        "User_Info": json.dumps({"block": block}, ensure_ascii=False),
    }


# ---- sign-in ----

@command("login", session=False, members={"username": str, "userpass": str, "method": str, "version": str})
def login(ctx, req):
    email = _email(ctx, req)
    user = ctx.find_user(email=email)
    if user is None or not check_password(req["userpass"], user.get("password_hash")):
        ctx.fail(CODE_WRONG_CREDENTIALS, "wrong_credentials")
    return {"ID": user["ID"], "verify": ctx.new_token(user), "secretkey": ctx.user_sig(user)}


@command("get_User_Self_Profile")
def get_user_self_profile(ctx, req):
    return profile_answer(ctx, ctx.user)


@command("get_User_Info")
def get_user_info(ctx, req):
    return assets_answer(ctx.user)


@command("edit_User_AI_Block", members={"editType": int, "userID": int})
def edit_user_ai_block(ctx, req):
    """Blocks the user, or lifts the block when it is already there."""
    if req["editType"] != 1:
        ctx.invalid("editType")
    target = req["userID"]
    if target <= 0 or str(target) == ctx.user["ID"]:
        ctx.invalid("userID")
    blocked = ctx.user.setdefault("blocked", [])
    kept = [b for b in blocked if str(b) != str(target)]
    if len(kept) == len(blocked):
        kept.append(target)
    ctx.user["blocked"] = kept
    return {"list": {"Author": kept}}


# ---- profile ----

@command("edit_User_Self_Profile", members={
    "avatar": str, "bg_profile": str, "gender": (int, str),
    "name": str, "signature": str})
def edit_user_self_profile(ctx, req):
    """An empty "avatar" or "bg_profile" keeps the current picture."""
    if not req["name"].strip():
        ctx.invalid("name")
    gender = _gender(ctx, req["gender"])
    avatar = ctx.picture("avatar", req["avatar"]) if req["avatar"] else None
    background = ctx.picture("bg_profile", req["bg_profile"]) if req["bg_profile"] else None
    user = ctx.user
    user["name"] = req["name"]
    user["signature"] = req["signature"]
    user["gender"] = gender
    if avatar:
        user["avatar"] = avatar
    if background:
        user["bg_profile"] = background
    return {}


@command("get_User_AI_Profile")
def get_user_ai_profile(ctx, req):
    persona = ctx.user.get("ai_profile") or {}
    return {"gender": persona.get("gender", "2"), "name": persona.get("name", ""),
            "intro": persona.get("intro", "")}


@command("edit_User_AI_Profile", members={
    "gender": (int, str), "name": str, "intro": str})
def edit_user_ai_profile(ctx, req):
    if len(req["name"].encode("utf-8")) > 300:
        ctx.invalid("name")
    if len(req["intro"].encode("utf-8")) > 4000:
        ctx.invalid("intro")
    ctx.user["ai_profile"] = {"gender": _gender(ctx, req["gender"]), "name": req["name"],
                              "intro": req["intro"]}
    return {}


# ---- e-mailed codes ----

def _send_code(ctx, purpose, email):
    code = ctx.random_code()
    ctx.service.codes[(purpose, email.lower())] = {"code": code, "expires": time.time() + CODE_LIFETIME,
                                                   "tries": 0}
    ctx.send_mail(email, purpose, code)


def _take_code(ctx, purpose, email, code):
    """A code is good once, for ten minutes; five wrong tries spend it."""
    key = (purpose, email.lower())
    pending = ctx.service.codes.get(key)
    if pending is None or pending["expires"] < time.time():
        ctx.service.codes.pop(key, None)
        ctx.fail(CODE_WRONG_CODE, "wrong_code")
    if not secrets.compare_digest(pending["code"], code.strip()):
        pending["tries"] += 1
        if pending["tries"] >= 5:
            ctx.service.codes.pop(key, None)
        ctx.fail(CODE_WRONG_CODE, "wrong_code")
    ctx.service.codes.pop(key, None)


@command("regis_Code_Send", session=False, members={"username": str, "method": str, "version": str})
def regis_code_send(ctx, req):
    email = _email(ctx, req)
    if ctx.find_user(email=email):
        ctx.fail(CODE_ACCOUNT_EXISTS, "account_exists")
    _send_code(ctx, "register", email)
    return {}


@command("regis_Code_Verify", session=False, members={
    "username": str, "userpass": str, "code": str, "method": str, "version": str})
def regis_code_verify(ctx, req):
    email = _email(ctx, req)
    if not req["userpass"].strip():
        ctx.invalid("userpass")
    if ctx.find_user(email=email):
        ctx.fail(CODE_ACCOUNT_EXISTS, "account_exists")
    _take_code(ctx, "register", email, req["code"])
    users = ctx.users()
    user_id = str(users.get("next_id", 10001))
    users["next_id"] = int(user_id) + 1
    user = {
        "ID": user_id, "email": email, "password_hash": hash_password(req["userpass"]),
        "name": email.split("@", 1)[0][:40], "gender": "2", "avatar": "", "signature": "",
        "bg_profile": "", "secretkey": "devsig-" + secrets.token_hex(12),
        "credit_paid": "0", "credit_free": "100", "coin_creator": "0", "exp": "0",
        "communityExitsCount": "2", "blocked": [],
    }
    users["list"].append(user)
    return {"ID": user_id, "verify": ctx.new_token(user), "secretkey": ctx.user_sig(user),
            "userCredit": user["credit_free"]}


@command("login_Forget_Send", session=False, members={"username": str, "method": str, "version": str})
def login_forget_send(ctx, req):
    email = _email(ctx, req)
    if not ctx.find_user(email=email):
        ctx.fail(CODE_ACCOUNT_NOT_FOUND, "account_not_found")
    _send_code(ctx, "reset", email)
    return {}


@command("login_Forget_Verify", session=False, members={
    "username": str, "userpass": str, "code": str, "method": str, "version": str})
def login_forget_verify(ctx, req):
    email = _email(ctx, req)
    user = ctx.find_user(email=email)
    if user is None:
        ctx.fail(CODE_ACCOUNT_NOT_FOUND, "account_not_found")
    if not req["userpass"]:
        ctx.invalid("userpass")
    _take_code(ctx, "reset", email, req["code"])
    user["password_hash"] = hash_password(req["userpass"])
    return {}
