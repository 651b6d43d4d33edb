"""An AI conversation as the chat page drives it: send, reply, regenerate, switch back to the
first answer (stored with "edit_AI_Chat_History"), delete, then a restart: the history the API
gives is exactly what the user saw."""

import asyncio
import json
import shutil
import tempfile
import unittest

import websockets

from standin_client import settings
from standin import main
from test_messaging import AI, Client, _Bound, ai_request


class AiHistoryTest(unittest.TestCase):
    def test_send_reply_regenerate_switch_delete_restart(self):
        state = tempfile.mkdtemp(prefix="standin-ai-")
        self.addCleanup(shutil.rmtree, state, True)
        conf = settings()

        async def reply_to(demo, text):
            await demo.ok("sendMessage", receiver=AI, text=text)
            return json.loads((await demo.event("recvNewMessage", where=lambda m: m["sender"] == AI))["text"])

        async def converse(url, sig):
            async with websockets.connect(url, close_timeout=0.5) as ws:
                demo = Client(ws)
                await demo.ok("login", userID="10001", userSig=sig)
                first = await reply_to(demo, ai_request("Where does the ferry go?"))
                second = await reply_to(demo, ai_request("/regenerate"))
                extra = await reply_to(demo, ai_request("And tomorrow?").replace("123456789", "222"))
                return first, second, extra

        running = main.start(conf, state)
        try:
            api = _Bound(running)
            session = api.login()
            key = dict(getType=2, botID="10025", indexID="1")
            before = api.command("get_AI_Chat_History", session, **key)["list"]
            first, second, extra = asyncio.run(converse("ws://127.0.0.1:%d" % running.ports["im"],
                                                        session["secretkey"]))
            self.assertNotEqual(first["AI_MsgID"], second["AI_MsgID"])
            self.assertNotEqual(first["content"], second["content"])
            # the answer switch shows the first answer again and stores it under the new reply's ID
            edited = api.command("edit_AI_Chat_History", session, editType=2, botID="10025", indexID="1",
                                 messageID=second["AI_MsgID"], content=first["content"])
            self.assertEqual(edited["code"], 200)
            # the user deletes the last exchange's question
            deleted = api.command("delete_AI_Chat_Message", session, deleteType=2, botID="10025", indexID="1",
                                  messageID="2-10001-10025-1-222")
            self.assertEqual(deleted["code"], 200)
            for member, value in (("messageID", first["AI_MsgID"]), ("botID", "10026")):
                refused = api.command("edit_AI_Chat_History", session, **dict(
                    dict(editType=2, botID="10025", indexID="1", messageID=second["AI_MsgID"], content="x"),
                    **{member: value}))
                self.assertEqual(refused["code"], 1002, member)  # the replaced answer is gone
            seen = api.command("get_AI_Chat_History", session, **key)["list"]
        finally:
            running.stop()
        expected = [("user", "2-10001-10025-1-123456789", "Where does the ferry go?"),
                    ("bot", second["AI_MsgID"], first["content"]),
                    ("bot", extra["AI_MsgID"], extra["content"])]
        self.assertEqual([(h["role"], h["MsgID"], h["content"]) for h in seen[len(before):]], expected)
        running = main.start(conf, state)
        try:
            api = _Bound(running)
            after = api.command("get_AI_Chat_History", api.login(), **key)["list"]
            self.assertEqual(after, seen)
            # the conversation list names the chat with its newest entry
            rows = api.command("get_AI_Chat_List", api.login())
            self.assertEqual(rows["code"], 200)
        finally:
            running.stop()


class ChatListLineTest(unittest.TestCase):
    """A row's line is what its chat opens on: the newest entry of the storyline the chat shows."""

    def test_row_follows_the_shown_storyline(self):
        state = tempfile.mkdtemp(prefix="standin-rows-")
        self.addCleanup(shutil.rmtree, state, True)
        running = main.start(settings(), state)
        self.addCleanup(running.stop)
        api = _Bound(running)
        session = api.login()

        def line(list_name, bot_id):
            rows = api.command("get_AI_Chat_List", session)["list"][list_name]
            found = [r["History"] for r in rows if r.get("Bot_ID", r.get("Multi_ID")) == bot_id]
            self.assertEqual(len(found), 1, (list_name, bot_id))
            return found[0]

        def newest(kind, bot_id, index):
            entries = api.command("get_AI_Chat_History", session, getType=kind, botID=bot_id, indexID=index)["list"]
            return entries[-1]["content"] if entries else ""

        # every seeded row opens on the line it shows
        for list_name, kind, bot_id, index in (("Chat_Official", 1, "26", "2"), ("Chat_Official", 1, "25", "1"),
                                                ("Chat_Custom", 2, "10025", "1")):
            self.assertNotEqual(line(list_name, bot_id), "", bot_id)
            self.assertEqual(line(list_name, bot_id), newest(kind, bot_id, index), bot_id)
        # another storyline: the chat opens empty, and so does its row; back again, the old line
        switched = api.command("set_AI_Chat_Storyline", session, editType=2, botID="10025", indexID="2")
        self.assertEqual(switched["code"], 200)
        self.assertEqual(line("Chat_Custom", "10025"), "")
        api.command("set_AI_Chat_Storyline", session, editType=2, botID="10025", indexID="1")
        self.assertEqual(line("Chat_Custom", "10025"), newest(2, "10025", "1"))


if __name__ == "__main__":
    unittest.main()
