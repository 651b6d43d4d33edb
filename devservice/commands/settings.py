"""Settings: the user's AI reply settings and replacement words.

The AI settings are the record that "get_User_AI_Setting" (aichat.py) answers; an edit replaces
the user's record whole, as the client sends it whole. Replacement words are a list of
{"from", "to"} texts, answered as JSON text under "list"."""

import json

from standin.handlers import command

SETTING_MEMBERS = ("Mode", "Model", "Novel", "Length", "Summary", "Language", "Temperature")
MAX_WORDS = 200
MAX_TEXT = 300


def _number_or_null(value):
    return value is None or (isinstance(value, (int, float)) and not isinstance(value, bool))


# "edit_User_AI_Setting" (the reply language is one member of the user's AI record) is the
# AI chat's command: devservice/commands/aichat.py.


def _words(ctx):
    return ctx.store.collection("settings", {}).setdefault("replace", {})


@command("get_User_AI_Replace")
def get_user_ai_replace(ctx, req):
    words = _words(ctx).get(ctx.user["ID"], [])
    return {"list": json.dumps(words, ensure_ascii=False), "info": {}}


@command("edit_User_AI_Replace")
def edit_user_ai_replace(ctx, req):
    words = req.get("replaceList")
    if words is None:
        words = []
    if not isinstance(words, list) or len(words) > MAX_WORDS:
        ctx.invalid("replaceList")
    cleaned = []
    for entry in words:
        if (not isinstance(entry, dict) or not isinstance(entry.get("from"), str) or not entry["from"]
                or not isinstance(entry.get("to"), str)
                or len(entry["from"].encode("utf-8")) > MAX_TEXT or len(entry["to"].encode("utf-8")) > MAX_TEXT):
            ctx.invalid("replaceList")
        cleaned.append({"from": entry["from"], "to": entry["to"]})
    _words(ctx)[ctx.user["ID"]] = cleaned
    return {}
