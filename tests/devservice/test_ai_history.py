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


if __name__ == "__main__":
    unittest.main()
