"""The messaging side: sign-in, texts, conversations, friends, presence, the AI account, the
control hooks, persistence and bad frames, over real WebSocket connections."""

import asyncio
import json
import os
import shutil
import tempfile
import unittest

import websockets

from standin_client import Instance, settings
from standin import main

AI = "@RBT#AI"


def ai_request(content, kind=2, bot="10025", bot_list=None):
    return json.dumps({"language": "en", "platform": "p", "AIType": kind, "content": content, "botID": bot,
                       "botList": bot_list, "contentType": 1, "msgID": "%d-10001-%s-1-123456789" % (kind, bot)})


class Client:
    """One connection: `call` answers (code, desc, data); events are collected on the side."""

    def __init__(self, ws):
        self.ws = ws
        self.events = []
        self.next_id = 0

    async def _read(self, timeout):
        frame = json.loads(await asyncio.wait_for(self.ws.recv(), timeout))
        if "event" in frame:
            self.events.append(frame)
        return frame

    async def call(self, op, timeout=5, **args):
        self.next_id += 1
        await self.ws.send(json.dumps({"id": self.next_id, "op": op, "args": args}))
        while True:
            frame = await self._read(timeout)
            if frame.get("id") == self.next_id:
                return frame["code"], frame["desc"], frame["data"]

    async def ok(self, op, **args):
        code, desc, data = await self.call(op, **args)
        assert code == 0, (op, code, desc)
        return data

    async def event(self, name, timeout=5, where=lambda d: True):
        while True:
            for frame in self.events:
                if frame["event"] == name and where(frame["data"]):
                    self.events.remove(frame)
                    return frame["data"]
            await self._read(timeout)


class MessagingCase(unittest.TestCase):
    def setUp(self):
        self.instance = Instance()
        self.addCleanup(self.instance.close)
        self.sessions = {}

    def session(self, email):
        if email not in self.sessions:
            self.sessions[email] = self.instance.login(email, email.split("@")[0] + "-demo"
                                                       if not email.startswith("demo") else "talvenor-demo")
        return self.sessions[email]

    def run_async(self, coro):
        async def body():
            try:
                await asyncio.wait_for(coro, 30)
            finally:
                await asyncio.gather(*(ws.close() for ws in self.opened), return_exceptions=True)
        self.opened = []
        asyncio.run(body())

    async def connect(self, email=None, login=True):
        ws = await websockets.connect("ws://127.0.0.1:%d" % self.instance.ports["im"], max_size=None, close_timeout=0.5)
        self.opened.append(ws)
        client = Client(ws)
        if email and login:
            s = self.session(email)
            await client.ok("login", userID=s["ID"], userSig=s["secretkey"])
        return client


DEMO, MIRA, KENJI, NOISY = ("demo@talvenor.test", "mira@talvenor.test", "kenji@talvenor.test",
                            "noisy@talvenor.test")


class SignInTest(MessagingCase):
    def test_sign_in_refusals_and_kick_by_second_login(self):
        async def go():
            demo = self.session(DEMO)
            mira = self.session(MIRA)
            c = await self.connect()
            self.assertEqual((await c.call("getConversationList"))[0], 6014)
            for user_id, sig, code in [(demo["ID"], "", 70003), (demo["ID"], "not.a-signature", 70003),
                                       (demo["ID"], mira["secretkey"], 70003),
                                       (demo["ID"], demo["secretkey"][:-2] + "00", 70003),
                                       ("99999", demo["secretkey"], 70003)]:
                self.assertEqual((await c.call("login", userID=user_id, userSig=sig))[0], code, sig[:12])
            await c.ok("login", userID=demo["ID"], userSig=demo["secretkey"])
            self.assertEqual(await c.ok("getLoginUser"), demo["ID"])
            second = await self.connect(DEMO)
            await c.event("kickedOffline")
            self.assertEqual((await c.call("getConversationList"))[0], 6014)
            self.assertEqual(await second.ok("getLoginUser"), demo["ID"])
            await second.ok("logout")
            self.assertEqual((await second.call("getFriendList"))[0], 6014)
        self.run_async(go())

    def test_expired_signature(self):
        async def go():
            c = await self.connect(DEMO)
            old = self.session(DEMO)["secretkey"]
            self.assertEqual(self.instance.control("/im/expire", {"user": "10001"}), {"ok": True})
            await c.event("userSigExpired")
            self.assertEqual((await c.call("getFriendList"))[0], 6014)
            code, desc, _ = await c.call("login", userID="10001", userSig=old)
            self.assertEqual(code, 70001)
            fresh = self.instance.login()["secretkey"]
            await c.ok("login", userID="10001", userSig=fresh)
            # a signature past its date
            sig = self.instance.running.service.usersigs.issue("10002", lifetime=-1)
            self.assertEqual((await (await self.connect()).call("login", userID="10002", userSig=sig))[0], 70001)
        self.run_async(go())


class MessagesTest(MessagingCase):
    def test_text_between_two_connections_history_revoke_and_conversations(self):
        async def go():
            demo, mira = await self.connect(DEMO), await self.connect(MIRA)
            sent = await demo.ok("sendMessage", receiver="10002", text="hello mira", cloudCustomData="{}")
            self.assertTrue(sent["msgID"] and sent["seq"] > 0 and sent["timestamp"] > 0)
            self.assertEqual((sent["sender"], sent["userID"], sent["isSelf"]), ("10001", "10002", True))
            got = await mira.event("recvNewMessage")
            self.assertEqual((got["msgID"], got["text"], got["userID"], got["isSelf"]),
                             (sent["msgID"], "hello mira", "10001", False))
            for i in range(20):
                await mira.ok("sendMessage", receiver="10001", text="n%d" % i)
            page = await demo.ok("getHistoryMessageList", userID="10002", count=15)
            self.assertEqual([m["text"] for m in page[:2]], ["n19", "n18"])
            rest = await demo.ok("getHistoryMessageList", userID="10002", count=15, lastMsgID=page[-1]["msgID"])
            self.assertEqual([m["text"] for m in rest], ["n4", "n3", "n2", "n1", "n0", "hello mira"])
            rows = (await demo.ok("getConversationList"))["conversationList"]
            self.assertEqual([(r["conversationID"], r["unreadCount"]) for r in rows], [("c2c_10002", 20)])
            await demo.ok("markC2CMessageAsRead", userID="10002")
            await demo.ok("pinConversation", conversationID="c2c_10002", isPinned=True)
            row = (await demo.ok("getConversationList"))["conversationList"][0]
            self.assertEqual((row["unreadCount"], row["isPinned"], row["lastMessage"]["text"]), (0, True, "n19"))
            # revoke: only the sender, and the peer hears of it
            self.assertEqual((await demo.call("revokeMessage", msgID=rest[0]["msgID"]))[0], 10007)
            await demo.ok("revokeMessage", msgID=sent["msgID"])
            self.assertEqual((await mira.event("recvMessageRevoked"))["msgID"], sent["msgID"])
            self.assertEqual((await mira.call("revokeMessage", msgID="nope"))[0], 6010)
            # a stranger cannot read or revoke it
            kenji = await self.connect(KENJI)
            self.assertEqual(await kenji.ok("getHistoryMessageList", userID="10002"), [])
            self.assertEqual((await kenji.call("revokeMessage", msgID=sent["msgID"]))[0], 6010)
            await demo.ok("deleteConversation", conversationID="c2c_10002")
            self.assertEqual((await demo.ok("getConversationList"))["conversationList"], [])
            self.assertEqual((await demo.call("deleteConversation", conversationID="c2c_10003"))[0], 6010)
            # a new message brings the conversation back
            await mira.ok("sendMessage", receiver="10001", text="back")
            rows = (await demo.ok("getConversationList"))["conversationList"]
            self.assertEqual([(r["userID"], r["unreadCount"]) for r in rows], [("10002", 1)])
            # bad arguments
            for args in ({"receiver": "10001", "text": "me"}, {"receiver": "", "text": "x"},
                         {"receiver": "10002", "text": 5}, {"receiver": "10002", "elemType": 3}):
                self.assertEqual((await demo.call("sendMessage", **args))[0], 6017, args)
            self.assertEqual((await demo.call("sendMessage", receiver="424242", text="x"))[0], 6010)
        self.run_async(go())

    def test_blocked_sender_is_refused(self):
        async def go():
            demo, noisy = await self.connect(DEMO), await self.connect(NOISY)
            await demo.ok("addToBlackList", userIDList=["10004"])
            self.assertEqual([b["userID"] for b in await demo.ok("getBlackList")], ["10004"])
            self.assertEqual((await noisy.call("sendMessage", receiver="10001", text="hi"))[0], 20007)
            self.assertEqual((await noisy.ok("addFriend", userID="10001"))["resultCode"], 30515)
            await demo.ok("deleteFromBlackList", userIDList=["10004"])
            await noisy.ok("sendMessage", receiver="10001", text="hi")
        self.run_async(go())


class FriendsAndPresenceTest(MessagingCase):
    def test_application_accept_refuse_delete_and_presence(self):
        async def go():
            demo, mira = await self.connect(DEMO), await self.connect(MIRA)
            result = await demo.ok("addFriend", userID="10002", addWording="hi, it's demo")
            self.assertEqual(result["resultCode"], 30539)
            app = (await mira.event("friendApplicationListAdded"))["applicationList"][0]
            self.assertEqual((app["userID"], app["addWording"], app["type"]), ("10001", "hi, it's demo", 1))
            apps = await mira.ok("getFriendApplicationList")
            self.assertEqual((len(apps["applicationList"]), apps["unreadCount"]), (1, 1))
            self.assertEqual((await mira.call("acceptFriendApplication", userID="10003"))[0], 6010)
            await mira.ok("acceptFriendApplication", userID="10001")
            self.assertEqual((await demo.event("friendListAdded"))["friendList"][0]["userID"], "10002")
            self.assertEqual([f["userID"] for f in await demo.ok("getFriendList")], ["10002"])
            checks = await demo.ok("checkFriend", userIDList=["10002", "10003"])
            self.assertEqual([c["resultType"] for c in checks], [3, 0])
            self.assertEqual((await mira.ok("getFriendApplicationList"))["applicationList"], [])
            # presence: a friend going offline and online is told
            status = await mira.ok("getUserStatus", userIDList=["10001", "10003"])
            self.assertEqual([s["statusType"] for s in status], [1, 2])
            await demo.ok("setSelfStatus", customStatus="reading")
            changed = await mira.event("userStatusChanged", where=lambda d: d["statusList"][0]["customStatus"])
            self.assertEqual(changed["statusList"][0], {"userID": "10001", "statusType": 1, "customStatus": "reading"})
            await demo.ws.close()
            changed = await mira.event("userStatusChanged", where=lambda d: d["statusList"][0]["statusType"] == 2)
            self.assertEqual(changed["statusList"][0]["userID"], "10001")
            # refuse and delete
            kenji = await self.connect(KENJI)
            await kenji.ok("addFriend", userID="10002", addWording="")
            await mira.ok("refuseFriendApplication", userID="10003")
            self.assertEqual((await kenji.ok("getFriendApplicationList"))["applicationList"], [])
            results = await mira.ok("deleteFromFriendList", userIDList=["10001", "10003"], deleteType=2)
            self.assertEqual([r["resultCode"] for r in results], [0, 6010])
            self.assertEqual(await mira.ok("getFriendList"), [])
            self.assertEqual((await mira.call("addFriend", userID="10002"))[0], 6017)
            self.assertEqual((await mira.call("checkFriend", userIDList="10001"))[0], 6017)
        self.run_async(go())


class AiAndControlTest(MessagingCase):
    def test_reset_drops_replies_still_due(self):
        async def go():
            demo = await self.connect(DEMO)
            s = self.session(DEMO)
            before = self.instance.command("get_AI_Chat_History", s, getType=2, botID="10025", indexID="1")["list"]
            self.instance.control("/im/ai", {"delay_ms": 300})
            await demo.ok("sendMessage", receiver=AI, text=ai_request("Where is the ship?"))
            self.instance.control("/reset", {})
            await asyncio.sleep(0.6)
            self.sessions.clear()
            s = self.session(DEMO)
            self.assertEqual(self.instance.command("get_AI_Chat_History", s, getType=2, botID="10025",
                                                   indexID="1")["list"], before)
        self.run_async(go())

    def test_ai_reply_history_regenerate_reset_and_scripted(self):
        async def go():
            demo = await self.connect(DEMO)
            s = self.session(DEMO)
            before = self.instance.command("get_AI_Chat_History", s, getType=2, botID="10025", indexID="1")["list"]
            await demo.ok("sendMessage", receiver=AI, text=ai_request("Where is the ship?"))
            got = await demo.event("recvNewMessage", where=lambda m: m["sender"] == AI)
            reply = json.loads(got["text"])
            self.assertEqual((reply["AIType"], reply["botID"], reply["indexID"], reply["contentType"]),
                             (2, "10025", "1", 1))
            self.assertIn("Where is the ship?", reply["content"])
            self.assertTrue(reply["AI_MsgID"] and isinstance(reply["AI_MsgTime"], int))
            history = self.instance.command("get_AI_Chat_History", s, getType=2, botID="10025", indexID="1")["list"]
            self.assertEqual(history[:len(before)], before)
            self.assertEqual([(h["role"], h["MsgID"]) for h in history[len(before):]],
                             [("user", "2-10001-10025-1-123456789"), ("bot", reply["AI_MsgID"])])
            # regenerate: the last reply is replaced, not added
            await demo.ok("sendMessage", receiver=AI, text=ai_request("/regenerate"))
            again = json.loads((await demo.event("recvNewMessage", where=lambda m: m["sender"] == AI))["text"])
            history = self.instance.command("get_AI_Chat_History", s, getType=2, botID="10025", indexID="1")["list"]
            self.assertEqual([h["MsgID"] for h in history[len(before):]],
                             ["2-10001-10025-1-123456789", again["AI_MsgID"]])
            # a scene answers once per listed character
            await demo.ok("sendMessage", receiver=AI, text=ai_request("hi all", kind=4, bot="7",
                                                                        bot_list=["10025", "10027"]))
            speakers = []
            for _ in range(2):
                speakers.append(json.loads((await demo.event(
                    "recvNewMessage", where=lambda m: m["sender"] == AI))["text"])["charID"])
            self.assertEqual(speakers, ["10025", "10027"])
            # reset: a tip, and the history is empty
            await demo.ok("sendMessage", receiver=AI, text=ai_request("/reset"))
            tip = json.loads((await demo.event("recvNewMessage", where=lambda m: m["sender"] == AI))["text"])
            self.assertEqual((tip["contentType"], tip["typeDetail"]), (2, "reset"))
            self.assertEqual(self.instance.command("get_AI_Chat_History", s, getType=2, botID="10025",
                                                   indexID="1")["list"], [])
            # scripted and malformed replies, and an unreadable request that gets none
            self.instance.control("/im/ai", {"replies": ["scripted one"], "malformed": 0, "delay_ms": 0})
            await demo.ok("sendMessage", receiver=AI, text=ai_request("x"))
            self.assertEqual((await demo.event("recvNewMessage", where=lambda m: m["sender"] == AI))["text"],
                             "scripted one")
            self.instance.control("/im/ai", {"malformed": 1})
            await demo.ok("sendMessage", receiver=AI, text=ai_request("x"))
            self.assertEqual((await demo.event("recvNewMessage", where=lambda m: m["sender"] == AI))["text"],
                             "{not json")
            await demo.ok("sendMessage", receiver=AI, text=json.dumps({"AIType": 9, "botID": "1"}))
            await asyncio.sleep(0.3)
            self.assertFalse([e for e in demo.events if e["event"] == "recvNewMessage" and e["data"]["sender"] == AI])
        self.run_async(go())

    def test_control_hooks(self):
        async def go():
            demo, mira = await self.connect(DEMO), await self.connect(MIRA)
            self.instance.control("/im/fail", {"op": "sendMessage", "code": 6999, "times": 2})
            for _ in range(2):
                self.assertEqual((await demo.call("sendMessage", receiver="10002", text="x"))[0], 6999)
            await demo.ok("sendMessage", receiver="10002", text="x")
            calls = self.instance.control("/im/calls")["calls"]
            self.assertEqual(calls["sendMessage"], 3)
            self.assertEqual(len(self.instance.control("/im/outbox")["outbox"]), 1)
            self.assertEqual(self.instance.control("/im/fail", {"op": "nope", "code": 1})["status"], 400)
            self.instance.control("/im/fail", {"op": "getFriendList", "silent": True})
            with self.assertRaises(asyncio.TimeoutError):
                await demo.call("getFriendList", timeout=0.5)
            self.assertEqual(await demo.ok("getFriendList"), [])
            injected = self.instance.control("/im/inject", {"from": "10003", "to": "10001", "text": "psst"})
            self.assertEqual((await demo.event("recvNewMessage", where=lambda m: m["text"] == "psst"))["msgID"],
                             injected["message"]["msgID"])
            self.instance.control("/im/event", {"user": "10002", "event": "groupInfoChanged", "data": {"g": 1}})
            self.assertEqual(await mira.event("groupInfoChanged"), {"g": 1})
            self.instance.control("/im/kick", {"user": "10002"})
            await mira.event("kickedOffline")
            self.assertEqual(self.instance.control("/im/online")["online"], ["10001"])
            self.instance.control("/reset", {})
            await demo.event("kickedOffline")
            self.assertEqual(self.instance.control("/im/drop", {"user": None})["dropped"], 2)
            with self.assertRaises(websockets.ConnectionClosed):
                await demo.call("getLoginUser")
            self.assertEqual(self.instance.control("/im/calls")["calls"], {})
            self.assertNotIn("im", self.instance.control("/store"))
        self.run_async(go())

    def test_bad_frames(self):
        async def go():
            c = await self.connect()
            for frame in ("not json", "[1, 2]", json.dumps({"op": "login"}), b"\x00binary", "[" * 200000):
                await c.ws.send(frame)
                answer = json.loads(await c.ws.recv())
                self.assertEqual((answer["id"], answer["code"]), (None, 6018), frame)
            await c.ws.send(json.dumps({"id": 5, "op": "teleport"}))
            self.assertEqual(json.loads(await c.ws.recv())["code"], 6019)
            await c.ws.send(json.dumps({"id": 6, "op": "login", "args": []}))
            self.assertEqual(json.loads(await c.ws.recv())["code"], 6018)
            await c.ws.send("x" * (1024 * 1024 + 10))
            with self.assertRaises(websockets.ConnectionClosed) as closed:
                await c.ws.recv()
            self.assertEqual(closed.exception.code, 1009)
            # the server is still there
            await (await self.connect(DEMO)).ok("getLoginUser")
        self.run_async(go())


class PersistenceTest(unittest.TestCase):
    def test_restart_keeps_messages_conversations_friends_blocks_and_ai_history(self):
        state = tempfile.mkdtemp(prefix="standin-im-")
        self.addCleanup(shutil.rmtree, state, True)
        conf = settings()

        async def first(url, s_demo, s_mira):
            async with websockets.connect(url, close_timeout=0.5) as a, websockets.connect(url, close_timeout=0.5) as b:
                demo, mira = Client(a), Client(b)
                await demo.ok("login", userID="10001", userSig=s_demo["secretkey"])
                await mira.ok("login", userID="10002", userSig=s_mira["secretkey"])
                await demo.ok("sendMessage", receiver="10002", text="remember me")
                await demo.ok("addFriend", userID="10002", addWording="w")
                await mira.ok("acceptFriendApplication", userID="10001")
                await demo.ok("addToBlackList", userIDList=["10004"])
                await demo.ok("sendMessage", receiver=AI, text=ai_request("kept?"))
                return json.loads((await demo.event("recvNewMessage", where=lambda m: m["sender"] == AI))["text"])

        async def second(url, s_mira):
            async with websockets.connect(url, close_timeout=0.5) as b:
                mira = Client(b)
                await mira.ok("login", userID="10002", userSig=s_mira["secretkey"])
                rows = (await mira.ok("getConversationList"))["conversationList"]
                self.assertEqual([(r["userID"], r["unreadCount"], r["lastMessage"]["text"]) for r in rows],
                                 [("10001", 1, "remember me")])
                self.assertEqual([f["userID"] for f in await mira.ok("getFriendList")], ["10001"])
                self.assertEqual((await mira.call("sendMessage", receiver="10004", text="x"))[0], 0)

        running = main.start(conf, state)
        try:
            inst = _Bound(running)
            s_demo, s_mira = inst.login(), inst.login("mira@talvenor.test", "mira-demo")
            reply = asyncio.run(first("ws://127.0.0.1:%d" % running.ports["im"], s_demo, s_mira))
        finally:
            running.stop()
        running = main.start(conf, state)
        try:
            # the signature issued before the restart is still good
            asyncio.run(second("ws://127.0.0.1:%d" % running.ports["im"], s_mira))
            blocked = running.service.store.data["im"]["blacklists"]["10001"]
            self.assertEqual(blocked, ["10004"])
            inst = _Bound(running)
            history = inst.command("get_AI_Chat_History", inst.login(), getType=2, botID="10025",
                                   indexID="1")["list"]
            self.assertEqual([(h["role"], h["content"]) for h in history[-2:]],
                             [("user", "kept?"), ("bot", reply["content"])])
        finally:
            running.stop()


class _Bound(Instance):
    """An Instance over an already started stand-in."""

    def __init__(self, running):
        self.settings = settings()
        self.running = running


if __name__ == "__main__":
    unittest.main()
