"""The demo content (`--demo`): every page of the chats with people has something to show, and
both sides of every friendship, request and conversation agree."""

import unittest

from standin_client import Instance
from test_messaging import MessagingCase


class DemoSeedTest(MessagingCase):
    def setUp(self):
        self.instance = Instance(demo=True)
        self.addCleanup(self.instance.close)
        self.sessions = {}

    def test_friends_requests_block_list_and_conversations(self):
        async def go():
            demo = await self.connect("demo@talvenor.test")
            mira = await self.connect("mira@talvenor.test")
            self.assertEqual(sorted(f["userID"] for f in await demo.ok("getFriendList")), ["10005", "10006"])
            checked = await demo.ok("checkFriend", userIDList=["10005", "10006", "10002"])
            self.assertEqual([c["resultType"] for c in checked], [3, 3, 0])
            apps = await demo.ok("getFriendApplicationList")
            self.assertEqual([(a["userID"], a["type"]) for a in apps["applicationList"]], [("10007", 1), ("10008", 2)])
            self.assertEqual(apps["unreadCount"], 1)
            self.assertEqual([b["userID"] for b in await demo.ok("getBlackList")], ["10004"])
            rows = (await demo.ok("getConversationList"))["conversationList"]
            self.assertEqual([(r["userID"], r["unreadCount"], r["showName"]) for r in rows],
                             [("10006", 0, "Tomas"), ("10005", 1, "Ada Lindqvist")])
            history = await demo.ok("getHistoryMessageList", userID="10005", count=10)
            self.assertEqual([m["isSelf"] for m in history], [False, True, False])
            # the seeded requests work as real ones
            self.assertEqual((await demo.ok("acceptFriendApplication", userID="10007"))["resultCode"], 0)
            self.assertIn("10007", [f["userID"] for f in await demo.ok("getFriendList")])
            self.assertEqual((await mira.ok("getFriendApplicationList"))["applicationList"][0]["userID"], "10006")
            # mira and the demo user are not friends yet, so two windows can send a request
            self.assertEqual((await demo.ok("addFriend", userID="10002"))["resultCode"], 30539)
            # the block list holds: the blocked user cannot write
            self.instance.control("/reset", {})
            self.assertEqual(self.instance.control("/im/inject", {"from": "10004", "to": "10001", "text": "x"})
                             ["code"], 20007)
            direct = [m for m in self.instance.control("/store")["im"]["messages"] if not m["groupID"]]
            self.assertEqual(len(direct), 6)
        self.run_async(go())


if __name__ == "__main__":
    unittest.main()
