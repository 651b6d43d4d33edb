#!/usr/bin/python3
"""Writes the fuzz targets' seed corpora from a private stand-in's answers.

Usage: fuzz/seeds.py OUT_DIR   (makes OUT_DIR/answer, records, ai_reply, markdown, skeleton, im_frame)
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "devservice"))
sys.dont_write_bytecode = True

import standin_client  # noqa: E402

SKIPPED = ("delete", "logout", "cancel", "destroy", "clear")


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def strings_of(value):
    """Every text inside a JSON value (reply contents, introductions and the like)."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings_of(item)


def objects_of(value):
    if isinstance(value, dict):
        yield value
        for item in value.values():
            yield from objects_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from objects_of(item)


def main():
    out = sys.argv[1]
    instance = standin_client.Instance(demo=True)
    try:
        signed_in = instance.login()
        signed_in = signed_in.get("data", signed_in)
        session = {"ID": str(signed_in.get("ID", "10001")), "verify": signed_in.get("verify", "")}
        commands = instance.control("/commands")
        names = commands.get("commands", commands) if isinstance(commands, dict) else commands
        count = 0
        for name in sorted(names):
            if any(word in name.lower() for word in SKIPPED):
                continue
            request = {"type": name, "ID": session["ID"], "verify": session["verify"], "language": "en",
                       "platform": instance.settings.platform}
            raw = instance.post(request)
            if raw.status != 200:
                continue
            write(os.path.join(out, "answer"), name, raw.body)
            plain = raw.decoded(instance.settings.payload_key)
            text = json.dumps(plain, ensure_ascii=False, separators=(",", ":"))
            write(os.path.join(out, "records"), name, text)
            for i, obj in enumerate(objects_of(plain)):
                if i >= 8:
                    break
                write(os.path.join(out, "records"), "%s-%d" % (name, i), json.dumps(obj, ensure_ascii=False))
            count += 1
        # Replies and history entries as the seed holds them.
        with open(os.path.join(ROOT, "devservice", "seed", "aichat.json"), encoding="utf-8") as f:
            aichat = json.load(f)
        for i, obj in enumerate(o for o in objects_of(aichat) if "content" in o or "Content" in o):
            if i >= 200:
                break
            write(os.path.join(out, "ai_reply"), "seed-%d" % i, json.dumps(obj, ensure_ascii=False))
        texts = sorted({t for t in strings_of(aichat) if len(t) > 20})[:200]
        for i, text in enumerate(texts):
            write(os.path.join(out, "markdown"), "seed-%d" % i, text)
        samples = [
            "| a | b |\n|---|---|\n| 1 | 2 |", "*Always.* **bold** `code`\n\n```\nblock\n```",
            "[t]\n\n(https://a.b)", "![p](https://p.example/a.png) <b>raw</b>", "line|\nnext|\n--|--\nx|y",
            "> quote\n- item\n1. one\n# Title",
        ]
        for i, text in enumerate(samples):
            write(os.path.join(out, "markdown"), "sample-%d" % i, text)
            write(os.path.join(out, "ai_reply"), "sample-%d" % i, json.dumps(
                {"botID": 25, "AIType": 1, "contentType": 1, "content": text, "AI_MsgID": "m%d" % i,
                 "AI_MsgTime": 1765900300}))
        # The animation files the service hands out: each alone, and both as the skeleton target reads them.
        files = os.path.join(ROOT, "devservice", "seed", "files")
        with open(os.path.join(files, "figure.json"), "rb") as f:
            skeleton = f.read()
        with open(os.path.join(files, "figure.atlas"), "rb") as f:
            atlas = f.read()
        write(os.path.join(out, "skeleton"), "figure", skeleton + b"\n--atlas--\n" + atlas)
        write(os.path.join(out, "skeleton"), "skeleton", skeleton)
        write(os.path.join(out, "skeleton"), "atlas", atlas)
        # Messaging frames: the demo messages and the stand-in's records inside every event the
        # client dispatches, and answers.
        with open(os.path.join(ROOT, "devservice", "seed-demo", "im.json"), encoding="utf-8") as f:
            im = json.load(f)
        events = ["recvNewMessage", "recvMessageRevoked", "friendListAdded", "friendListDeleted",
                  "friendApplicationListAdded", "friendApplicationListDeleted", "blackListAdded",
                  "blackListDeleted", "groupAttributeChanged", "groupDismissed", "groupInfoChanged",
                  "memberEnter", "memberInfoChanged", "memberKicked", "memberLeave", "quitFromGroup",
                  "topicCreated", "topicDeleted", "topicInfoChanged", "userStatusChanged", "kickedOffline"]
        samples = list(objects_of(im))[:40]
        n = 0
        for event in events:
            for data in samples[:6]:
                write(os.path.join(out, "im_frame"), "%s-%d" % (event, n),
                      json.dumps({"event": event, "data": data}, ensure_ascii=False))
                n += 1
        for i, data in enumerate(samples):
            write(os.path.join(out, "im_frame"), "answer-%d" % i,
                  json.dumps({"id": i + 2, "code": 0, "desc": "", "data": data}, ensure_ascii=False))
        # Upload answers go to the records target.
        write(os.path.join(out, "records"), "upload-answer", json.dumps(
            {"code": 0, "desc": "", "data": {"url": "http://127.0.0.1:1/files/im/a.png", "size": 378,
                                             "width": 64, "height": 48}}))
        print("seeds: %d answers" % count)
    finally:
        instance.close()


if __name__ == "__main__":
    main()
