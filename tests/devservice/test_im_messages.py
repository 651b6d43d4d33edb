"""The messaging side's message elements and the operations beside sending: find, search, clear,
receive options, profiles, the mute tip, the topic change after a topic message, and the raw frame
of the control side."""

from test_messaging import MessagingCase, DEMO, MIRA, KENJI

COMMUNITY = "@TGS#_lighthouse"
GENERAL = COMMUNITY + "@TOPIC#_general"
URL = "http://127.0.0.1:1/files/im/abc.png"


class ElementTest(MessagingCase):
    def test_every_element_travels_and_bad_ones_are_refused(self):
        async def go():
            demo, mira = await self.connect(DEMO), await self.connect(MIRA)
            sends = [
                {"elemType": 1, "text": "hi", "atUserList": ["10002"]},
                {"elemType": 2, "custom": {"data": "{\"k\":1}", "desc": "card", "extension": "x"}},
                {"elemType": 3, "image": {"url": URL, "width": 64, "height": 48, "size": 900}},
                {"elemType": 5, "video": {"url": URL.replace(".png", ".mp4"), "type": "mp4", "size": 5, "duration": 13,
                                          "snapshotUrl": URL, "snapshotWidth": 8, "snapshotHeight": 6}},
            ]
            for args in sends:
                sent = await demo.ok("sendMessage", receiver="10002", cloudCustomData="{}", **args)
                got = await mira.event("recvNewMessage", where=lambda m: m["msgID"] == sent["msgID"])
                for key, value in args.items():
                    self.assertEqual(got[key], value if key != "video" else dict(value))
                self.assertEqual((got["sender"], got["isSelf"], got["cloudCustomData"]), ("10001", False, "{}"))
            history = await mira.ok("getHistoryMessageList", userID="10001")
            self.assertEqual([m["elemType"] for m in history], [5, 3, 2, 1])
            refused = [
                {"elemType": 4, "text": "sound"},                          # no such element here
                {"elemType": 9, "tips": {}},                               # tips come from the stand-in only
                {"elemType": 1},                                           # text missing
                {"elemType": "1", "text": "x"},                            # mistyped
                {"elemType": 2, "custom": "data"},
                {"elemType": 3, "image": {"url": "javascript:alert(1)"}},
                {"elemType": 3, "image": {"url": URL, "width": -1}},
                {"elemType": 5, "video": {"url": "file:///etc/passwd"}},
                {"elemType": 1, "text": "x", "atUserList": "10002"},
                {"elemType": 1, "text": "x" * 12001},
            ]
            for args in refused:
                self.assertEqual((await demo.call("sendMessage", receiver="10002", **args))[0], 6017, args)
                self.assertEqual((await demo.call("sendMessage", groupID=COMMUNITY, **args))[0], 6017, args)
        self.run_async(go())

    def test_find_search_and_clear_respect_who_may_read(self):
        async def go():
            demo, mira, kenji = await self.connect(DEMO), await self.connect(MIRA), await self.connect(KENJI)
            a = await demo.ok("sendMessage", receiver="10002", text="Harbour lights tonight")
            b = await mira.ok("sendMessage", receiver="10001", text="lights out")
            c = await mira.ok("sendMessage", receiver="10003", text="harbour secret")
            g = await mira.ok("sendMessage", groupID=GENERAL, text="harbour for all")
            found = await demo.ok("findMessages", msgIDList=[a["msgID"], c["msgID"], g["msgID"], "nope"])
            self.assertEqual([m["msgID"] for m in found], [a["msgID"], g["msgID"]])
            self.assertEqual(found[0]["isSelf"], True)
            self.assertEqual((await demo.call("findMessages", msgIDList="x"))[0], 6017)

            result = await demo.ok("searchMessages", conversationID="", keywordList=["HARBOUR"], matchType=0)
            self.assertEqual(result["totalCount"], 2)
            self.assertEqual(sorted(i["conversationID"] for i in result["items"]), ["c2c_10002", "group_" + GENERAL])
            both = await demo.ok("searchMessages", conversationID="c2c_10002", keywordList=["harbour", "lights"], matchType=1)
            self.assertEqual([m["text"] for m in both["items"][0]["messageList"]], ["Harbour lights tonight"])
            anyone = await demo.ok("searchMessages", conversationID="c2c_10002", keywordList=["harbour", "lights"], matchType=0)
            self.assertEqual([m["text"] for m in anyone["items"][0]["messageList"]], ["lights out", "Harbour lights tonight"])
            self.assertEqual((await demo.ok("searchMessages", keywordList=[], matchType=0))["totalCount"], 0)
            self.assertEqual((await demo.call("searchMessages", keywordList=["x"], matchType=3))[0], 6017)

            # clearing is for oneself: the other side keeps the history
            await demo.ok("clearC2CHistoryMessage", userID="10002")
            self.assertEqual(await demo.ok("getHistoryMessageList", userID="10002"), [])
            self.assertEqual(await demo.ok("findMessages", msgIDList=[b["msgID"]]), [])
            self.assertEqual(len(await mira.ok("getHistoryMessageList", userID="10001")), 2)
            rows = (await demo.ok("getConversationList"))["conversationList"]
            self.assertEqual([(r["conversationID"], r["unreadCount"], r["lastMessage"]) for r in rows
                              if r["conversationID"] == "c2c_10002"], [("c2c_10002", 0, None)])
            await mira.ok("sendMessage", receiver="10001", text="after")
            self.assertEqual([m["text"] for m in await demo.ok("getHistoryMessageList", userID="10002")], ["after"])
            self.assertEqual((await demo.call("clearC2CHistoryMessage", userID="99999"))[0], 6010)
            # topic chats are not rows of the conversation list
            self.assertNotIn("group_" + GENERAL, [r["conversationID"] for r in (await demo.ok("getConversationList"))["conversationList"]])
        self.run_async(go())

    def test_receive_options_and_profiles(self):
        async def go():
            demo, mira = await self.connect(DEMO), await self.connect(MIRA)
            await demo.ok("setC2CReceiveMessageOpt", userIDList=["10002"], opt=2)
            self.assertEqual(await demo.ok("getC2CReceiveMessageOpt", userIDList=["10002", "10003"]),
                             [{"userID": "10002", "opt": 2}, {"userID": "10003", "opt": 0}])
            for opt in (3, True, "1"):
                self.assertEqual((await demo.call("setC2CReceiveMessageOpt", userIDList=["10002"], opt=opt))[0], 6017)
            await mira.ok("sendMessage", receiver="10001", text="hi")
            rows = (await demo.ok("getConversationList"))["conversationList"]
            self.assertEqual(rows[0]["recvOpt"], 2)

            await demo.ok("setSelfInfo", nickName="Captain", selfSignature="sailing")
            info = await mira.ok("getUsersInfo", userIDList=["10001", "99999"])
            self.assertEqual(info, [{"userID": "10001", "nickName": "Captain", "faceUrl": info[0]["faceUrl"],
                                     "selfSignature": "sailing", "allowType": 1}])
            # The add-friend policy: 0, 1 or 2 only, shown to everyone who asks.
            await demo.ok("setSelfInfo", allowType=2)
            self.assertEqual((await mira.ok("getUsersInfo", userIDList=["10001"]))[0]["allowType"], 2)
            self.assertEqual((await demo.call("setSelfInfo", allowType=3))[0], 6017)
            self.assertEqual((await demo.call("setSelfInfo", allowType=True))[0], 6017)
            got = await demo.event("recvNewMessage")
            self.assertEqual(got["nickName"], "Mira")
            sent = await demo.ok("sendMessage", receiver="10002", text="aye")
            self.assertEqual(sent["nickName"], "Captain")
            self.assertEqual((await demo.call("setSelfInfo", faceUrl="javascript:x"))[0], 6017)
            self.assertEqual((await demo.call("setSelfInfo", nickName=5))[0], 6017)
        self.run_async(go())

    def test_mute_tip_and_topic_change(self):
        async def go():
            mira, kenji, demo = await self.connect(MIRA), await self.connect(KENJI), await self.connect(DEMO)
            await mira.ok("muteGroupMember", groupID=COMMUNITY, userID="10003", seconds=60)
            tip = await kenji.event("recvNewMessage", where=lambda m: m["elemType"] == 9)
            self.assertEqual((tip["groupID"], tip["sender"]), (COMMUNITY, "10002"))
            self.assertEqual(tip["tips"]["memberChangeInfoList"], [{"userID": "10003", "muteTime": 60}])
            self.assertEqual(tip["tips"]["opMember"]["userID"], "10002")
            await demo.ok("sendMessage", groupID=GENERAL, text="news")
            changed = await kenji.event("topicInfoChanged")
            self.assertEqual((changed["groupID"], changed["topicInfo"]["topicID"], changed["topicInfo"]["unreadCount"],
                              changed["topicInfo"]["lastMessage"]["text"]), (COMMUNITY, GENERAL, 1, "news"))
        self.run_async(go())

    def test_raw_frame_of_the_control_side(self):
        async def go():
            demo = await self.connect(DEMO)
            self.assertEqual(self.instance.control("/im/raw", {"user": "10001", "text": "{not json"}), {"sent": 1})
            self.assertEqual(await demo.ws.recv(), "{not json")
            self.assertEqual(self.instance.control("/im/raw", {"user": "10002", "text": "x"}), {"sent": 0})
        self.run_async(go())


if __name__ == "__main__":
    import unittest
    unittest.main()
