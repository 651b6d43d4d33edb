"""Groups, communities and topics on the messaging side: membership, roles, mutes, group and
topic messages delivered to members, the events, and persistence across a restart."""

import asyncio
import shutil
import tempfile
import unittest

import websockets

from standin_client import settings
from standin import main
from test_messaging import Client, MessagingCase, DEMO, MIRA, KENJI, NOISY, _Bound

COMMUNITY = "@TGS#_lighthouse"
GENERAL = COMMUNITY + "@TOPIC#_general"
STORIES = COMMUNITY + "@TOPIC#_stories"


class GroupTest(MessagingCase):
    def test_create_join_quit_dismiss_and_group_messages(self):
        async def go():
            demo, mira, noisy = await self.connect(DEMO), await self.connect(MIRA), await self.connect(NOISY)
            self.assertEqual((await demo.call("createGroup", groupType="Nope", groupName="x"))[0], 6017)
            gid = await demo.ok("createGroup", groupType="Work", groupName="Harbour", memberList=[{"userID": "10002"}])
            self.assertEqual((await mira.event("memberEnter"))["groupID"], gid)
            info = (await mira.ok("getGroupsInfo", groupIDList=[gid, "@TGS#_none"]))
            self.assertEqual((info[0]["groupInfo"]["owner"], info[0]["groupInfo"]["memberCount"],
                              info[0]["groupInfo"]["role"], info[1]["resultCode"]), ("10001", 2, 200, 6010))
            self.assertEqual([g["groupID"] for g in await mira.ok("getJoinedGroupList")], [COMMUNITY, gid])
            self.assertEqual([g["groupID"] for g in await mira.ok("getJoinedCommunityList")], [COMMUNITY])
            # a non-member can neither read nor send
            self.assertEqual((await noisy.call("sendMessage", groupID=gid, text="hi"))[0], 10010)
            self.assertEqual((await noisy.call("getHistoryMessageList", groupID=gid))[0], 10010)
            self.assertEqual((await noisy.call("sendMessage", groupID="@TGS#_none", text="hi"))[0], 6010)
            # a message reaches every member's connection but the sender's
            await noisy.ok("joinGroup", groupID=gid)
            self.assertEqual((await demo.event("memberEnter"))["memberList"][0]["userID"], "10004")
            self.assertEqual((await noisy.call("joinGroup", groupID=gid))[0], 10013)
            sent = await mira.ok("sendMessage", groupID=gid, text="ahoy")
            for c in (demo, noisy):
                got = await c.event("recvNewMessage", where=lambda m: m["groupID"] == gid)
                self.assertEqual((got["msgID"], got["text"], got["sender"], got["isSelf"]),
                                 (sent["msgID"], "ahoy", "10002", False))
            for i in range(5):
                await noisy.ok("sendMessage", groupID=gid, text="n%d" % i)
            page = await demo.ok("getHistoryMessageList", groupID=gid, count=3)
            self.assertEqual([m["text"] for m in page], ["n4", "n3", "n2"])
            rest = await demo.ok("getHistoryMessageList", groupID=gid, count=10, lastMsgID=page[-1]["msgID"])
            self.assertEqual([m["text"] for m in rest], ["n1", "n0", "ahoy"])
            # the group's conversation, with its unread count
            rows = (await demo.ok("getConversationList"))["conversationList"]
            self.assertEqual([(r["conversationID"], r["type"], r["showName"], r["unreadCount"], r["lastMessage"]["text"])
                              for r in rows], [("group_" + gid, 2, "Harbour", 6, "n4")])
            await demo.ok("markGroupMessageAsRead", groupID=gid)
            self.assertEqual((await demo.ok("getConversationList"))["conversationList"][0]["unreadCount"], 0)
            self.assertEqual((await mira.ok("getConversationList"))["conversationList"][0]["unreadCount"], 5)
            # one-to-one history does not see group messages
            self.assertEqual(await demo.ok("getHistoryMessageList", userID="10002"), [])
            # revoke: the sender or an admin; not a plain member
            self.assertEqual((await noisy.call("revokeMessage", msgID=sent["msgID"]))[0], 10007)
            await demo.ok("revokeMessage", msgID=rest[0]["msgID"])  # the owner revokes noisy's message
            self.assertEqual((await noisy.event("recvMessageRevoked"))["msgID"], rest[0]["msgID"])
            await mira.ok("revokeMessage", msgID=sent["msgID"])
            # quit and dismiss
            self.assertEqual((await demo.call("quitGroup", groupID=gid))[0], 10009)
            await noisy.ok("quitGroup", groupID=gid)
            self.assertEqual((await demo.event("memberLeave"))["member"]["userID"], "10004")
            self.assertEqual((await noisy.call("quitGroup", groupID=gid))[0], 10010)
            self.assertEqual((await noisy.call("getHistoryMessageList", groupID=gid))[0], 10010)
            self.assertEqual((await mira.call("dismissGroup", groupID=gid))[0], 10007)
            await demo.ok("dismissGroup", groupID=gid)
            self.assertEqual((await mira.event("groupDismissed"))["groupID"], gid)
            self.assertEqual((await mira.call("sendMessage", groupID=gid, text="x"))[0], 6010)
            self.assertEqual((await mira.ok("getConversationList"))["conversationList"], [])
        self.run_async(go())

    def test_members_roles_name_cards_mutes_and_admin_only(self):
        async def go():
            demo, mira, kenji = await self.connect(DEMO), await self.connect(MIRA), await self.connect(KENJI)
            noisy = await self.connect(NOISY)
            members = await kenji.ok("getGroupMemberList", groupID=COMMUNITY, filter=0, nextSeq="0", count=2)
            self.assertEqual(([m["userID"] for m in members["memberInfoList"]], members["nextSeq"]),
                             (["10002", "10001"], "2"))
            rest = await kenji.ok("getGroupMemberList", groupID=COMMUNITY, nextSeq="2", count=2)
            self.assertEqual(([m["userID"] for m in rest["memberInfoList"]], rest["nextSeq"]), (["10003"], "0"))
            admins = await kenji.ok("getGroupMemberList", groupID=COMMUNITY, filter=2)
            self.assertEqual([(m["userID"], m["role"]) for m in admins["memberInfoList"]], [("10001", 300)])
            self.assertEqual((await noisy.call("getGroupMemberList", groupID=COMMUNITY))[0], 10010)
            # name cards and custom data: one's own, or anyone's as an admin
            await kenji.ok("setGroupMemberInfo", groupID=COMMUNITY, userID="10003", nameCard="Ken",
                           customInfo={"lamp": "on"})
            self.assertEqual((await demo.event("memberInfoChanged"))["memberChangeInfoList"][0]["nameCard"], "Ken")
            self.assertEqual((await kenji.call("setGroupMemberInfo", groupID=COMMUNITY, userID="10001",
                                               nameCard="x"))[0], 10007)
            await demo.ok("setGroupMemberInfo", groupID=COMMUNITY, userID="10003", customInfo={"rank": "2"})
            info = (await mira.ok("getGroupMembersInfo", groupID=COMMUNITY, memberList=["10003"]))[0]
            self.assertEqual((info["nameCard"], info["customInfo"]), ("Ken", {"lamp": "on", "rank": "2"}))
            # an identity is given by an admin: a member never writes its own
            self.assertEqual((await kenji.call("setGroupMemberInfo", groupID=COMMUNITY, userID="10003",
                                               customInfo={"identity": "Staff"}))[0], 10007)
            await demo.ok("setGroupMemberInfo", groupID=COMMUNITY, userID="10003", customInfo={"identity": "Helper"})
            info = (await mira.ok("getGroupMembersInfo", groupID=COMMUNITY, memberList=["10003"]))[0]
            self.assertEqual(info["customInfo"].get("identity"), "Helper")
            # admin-only operations refused for a member
            for op, args in (("setGroupInfo", {"groupName": "Mine"}), ("muteGroupMember", {"userID": "10001", "seconds": 60}),
                             ("kickGroupMember", {"memberList": ["10001"]}),
                             ("createTopicInCommunity", {"topicInfo": {"topicName": "t"}}),
                             ("setGroupMemberRole", {"userID": "10003", "role": 300})):
                self.assertEqual((await kenji.call(op, groupID=COMMUNITY, **args))[0], 10007, op)
            # an admin cannot mute the owner; a muted member cannot send, in the group or its topics
            self.assertEqual((await demo.call("muteGroupMember", groupID=COMMUNITY, userID="10002", seconds=60))[0], 10007)
            await demo.ok("muteGroupMember", groupID=COMMUNITY, userID="10003", seconds=60)
            change = (await kenji.event("memberInfoChanged", where=lambda d: "muteTime" in d["memberChangeInfoList"][0]
                                        and "nameCard" not in d["memberChangeInfoList"][0]))
            self.assertEqual(change["memberChangeInfoList"][0], {"userID": "10003", "muteTime": 60})
            self.assertEqual((await kenji.call("sendMessage", groupID=GENERAL, text="hi"))[0], 10017)
            self.assertGreater((await kenji.ok("getGroupMembersInfo", groupID=COMMUNITY, memberList=["10003"]))[0]["muteUntil"], 0)
            await demo.ok("muteGroupMember", groupID=COMMUNITY, userID="10003", seconds=0)
            await kenji.ok("sendMessage", groupID=GENERAL, text="hi")
            # the whole group muted: members cannot send, admins can
            await demo.ok("setGroupInfo", groupID=COMMUNITY, isAllMuted=True, notification="Quiet, please",
                          customInfo={"theme": "night"})
            changes = (await kenji.event("groupInfoChanged"))["changeInfoList"]
            self.assertEqual(sorted(c["type"] for c in changes), [3, 6, 8])
            self.assertEqual((await kenji.call("sendMessage", groupID=STORIES, text="hi"))[0], 10017)
            await demo.ok("sendMessage", groupID=STORIES, text="admins may")
            await demo.ok("setGroupInfo", groupID=COMMUNITY, isAllMuted=False)
            # roles: the owner makes kenji an admin, who then may kick a member but not the owner
            await noisy.ok("joinGroup", groupID=COMMUNITY)
            await mira.ok("setGroupMemberRole", groupID=COMMUNITY, userID="10003", role=300)
            results = await kenji.ok("kickGroupMember", groupID=COMMUNITY, memberList=["10004", "10002", "99"])
            self.assertEqual([r["result"] for r in results], [0, 10007, 10010])
            self.assertEqual((await noisy.event("memberKicked"))["memberList"][0]["userID"], "10004")
            self.assertEqual((await noisy.call("getHistoryMessageList", groupID=GENERAL))[0], 10010)
        self.run_async(go())

    def test_mute_tips_and_creation_with_a_named_owner(self):
        async def go():
            demo, kenji = await self.connect(DEMO), await self.connect(KENJI)
            for seconds in (120, 0):
                await demo.ok("muteGroupMember", groupID=COMMUNITY, userID="10003", seconds=seconds)
                tip = await kenji.event("recvNewMessage", where=lambda m: m["elemType"] == 9)
                self.assertEqual((tip["groupID"], tip["sender"], tip["status"]), (COMMUNITY, "10001", 2))
                self.assertEqual((tip["tips"]["type"], tip["tips"]["opMember"]["userID"],
                                  tip["tips"]["memberList"][0]["userID"], tip["tips"]["memberList"][0]["nickName"],
                                  tip["tips"]["memberChangeInfoList"]),
                                 (8, "10001", "10003", "健二", [{"userID": "10003", "muteTime": seconds}]))
            history = await kenji.ok("getHistoryMessageList", groupID=COMMUNITY)
            self.assertEqual([m["tips"]["memberChangeInfoList"][0]["muteTime"] for m in history], [0, 120])
            # tips count as unread for nobody
            rows = (await kenji.ok("getConversationList"))["conversationList"]
            self.assertEqual([r["unreadCount"] for r in rows if r["groupID"] == COMMUNITY], [0])
            # a member listed as owner owns the new group; the creator belongs to it only when listed
            gid = await demo.ok("createGroup", groupType="Community", groupName="Staff",
                                memberList=[{"userID": "10002", "role": 400}, {"userID": "10003", "role": 300}])
            info = (await kenji.ok("getGroupsInfo", groupIDList=[gid]))[0]["groupInfo"]
            self.assertEqual((info["owner"], info["memberCount"], info["role"], info["isSupportTopic"]),
                             ("10002", 2, 300, True))
            self.assertEqual((await demo.call("getGroupMemberList", groupID=gid))[0], 10010)
            gid = await demo.ok("createGroup", groupType="Work", groupName="Two",
                                memberList=[{"userID": "10002", "role": 400}, {"userID": "10001", "role": 300}])
            self.assertEqual((await demo.ok("getGroupsInfo", groupIDList=[gid]))[0]["groupInfo"]["role"], 300)
            for bad in ([{"userID": "10002", "role": 400}, {"userID": "10003", "role": 400}],
                        [{"userID": "10002", "role": 999}], [{"userID": "99999"}]):
                self.assertEqual((await demo.call("createGroup", groupType="Work", groupName="x", memberList=bad))[0],
                                 6017, bad)
        self.run_async(go())

    def test_community_topics(self):
        async def go():
            demo, kenji, noisy = await self.connect(DEMO), await self.connect(KENJI), await self.connect(NOISY)
            topics = await kenji.ok("getTopicInfoList", groupID=COMMUNITY, topicIDList=[])
            self.assertEqual([t["topicInfo"]["topicName"] for t in topics], ["General", "Stories"])
            self.assertEqual((await noisy.call("getTopicInfoList", groupID=COMMUNITY, topicIDList=[]))[0], 10010)
            topic = await demo.ok("createTopicInCommunity", groupID=COMMUNITY, topicInfo={"topicName": "Ships"})
            self.assertTrue(topic.startswith(COMMUNITY + "@TOPIC#_"))
            self.assertEqual(await kenji.event("topicCreated"), {"groupID": COMMUNITY, "topicID": topic})
            self.assertEqual((await demo.call("createTopicInCommunity", groupID=COMMUNITY, topicInfo={}))[0], 6017)
            # topic messages go to the community's members; each topic keeps its own history
            sent = await kenji.ok("sendMessage", groupID=topic, text="a ship!")
            got = await demo.event("recvNewMessage", where=lambda m: m["groupID"] == topic)
            self.assertEqual(got["msgID"], sent["msgID"])
            self.assertEqual(await demo.ok("getHistoryMessageList", groupID=GENERAL), [])
            self.assertEqual([m["text"] for m in await demo.ok("getHistoryMessageList", groupID=topic)], ["a ship!"])
            self.assertEqual((await noisy.call("sendMessage", groupID=topic, text="x"))[0], 10010)
            self.assertEqual((await kenji.call("sendMessage", groupID=COMMUNITY + "@TOPIC#_gone", text="x"))[0], 6010)
            # joining the community opens its topics
            await noisy.ok("joinGroup", groupID=COMMUNITY)
            await noisy.ok("sendMessage", groupID=topic, text="me too")
            # topic info: admins change it, a topic muted on its own refuses members
            await demo.ok("setTopicInfo", topicInfo={"topicID": topic, "introduction": "Sails", "isAllMute": True})
            changed = (await kenji.event("topicInfoChanged", where=lambda e: e["topicInfo"]["introduction"]))["topicInfo"]
            self.assertEqual((changed["topicName"], changed["introduction"], changed["isAllMute"]), ("Ships", "Sails", True))
            self.assertEqual((await kenji.call("sendMessage", groupID=topic, text="x"))[0], 10017)
            await kenji.ok("sendMessage", groupID=GENERAL, text="still fine here")
            self.assertEqual((await kenji.call("setTopicInfo", topicInfo={"topicID": topic, "topicName": "x"}))[0], 10007)
            info = (await kenji.ok("getTopicInfoList", groupID=COMMUNITY, topicIDList=[topic, "nope"]))
            self.assertEqual((info[0]["topicInfo"]["lastMessage"]["text"], info[0]["topicInfo"]["unreadCount"],
                              info[1]["errorCode"]), ("me too", 1, 6010))
            await kenji.ok("markGroupMessageAsRead", groupID=topic)
            info = (await kenji.ok("getTopicInfoList", groupID=COMMUNITY, topicIDList=[topic]))
            self.assertEqual(info[0]["topicInfo"]["unreadCount"], 0)
            # attributes: only the owner or an admin sets them, every member hears; an outsider
            # neither reads nor sets
            self.assertEqual((await kenji.call("setGroupAttributes", groupID=COMMUNITY,
                                               attributes={"UserInfoChange": '{"userID":"10001","identity":"Scammer"}'}))[0],
                             10007)
            self.assertEqual(await demo.ok("getGroupAttributes", groupID=COMMUNITY), {})
            await demo.ok("setGroupAttributes", groupID=COMMUNITY, attributes={"pinned": "m1"})
            self.assertEqual((await demo.event("groupAttributeChanged"))["groupAttributeMap"], {"pinned": "m1"})
            self.assertEqual(await demo.ok("getGroupAttributes", groupID=COMMUNITY), {"pinned": "m1"})
            outsider = await self.connect(MIRA)
            await demo.ok("kickGroupMember", groupID=COMMUNITY, memberList=["10004"])
            self.assertEqual((await noisy.call("getGroupAttributes", groupID=COMMUNITY))[0], 10010)
            self.assertEqual((await outsider.call("setGroupAttributes", groupID="@TGS#_none", attributes={}))[0], 6010)
            # a message injected on the control side as a member
            self.instance.control("/im/inject", {"from": "10002", "groupID": GENERAL, "text": "from the lamp"})
            self.assertEqual((await kenji.event("recvNewMessage", where=lambda m: m["groupID"] == GENERAL))["text"],
                             "from the lamp")
            # delete
            self.assertEqual((await kenji.call("deleteTopicFromCommunity", groupID=COMMUNITY, topicIDList=[topic]))[0], 10007)
            results = await demo.ok("deleteTopicFromCommunity", groupID=COMMUNITY, topicIDList=[topic, "nope"])
            self.assertEqual([r["errorCode"] for r in results], [0, 6010])
            self.assertEqual((await kenji.event("topicDeleted"))["topicIDList"], [topic])
            self.assertEqual((await kenji.call("getHistoryMessageList", groupID=topic))[0], 6010)
        self.run_async(go())


class GroupPersistenceTest(unittest.TestCase):
    def test_restart_keeps_groups_members_topics_and_messages(self):
        state = tempfile.mkdtemp(prefix="standin-groups-")
        self.addCleanup(shutil.rmtree, state, True)
        conf = settings()

        async def first(url, sig):
            async with websockets.connect(url, close_timeout=0.5) as ws:
                demo = Client(ws)
                await demo.ok("login", userID="10001", userSig=sig)
                gid = await demo.ok("createGroup", groupType="Public", groupName="Kept", memberList=["10003"])
                await demo.ok("sendMessage", groupID=gid, text="kept in group")
                await demo.ok("sendMessage", groupID=STORIES, text="kept in topic")
                await demo.ok("muteGroupMember", groupID=gid, userID="10003", seconds=600)
                return gid

        async def second(url, sig, gid):
            async with websockets.connect(url, close_timeout=0.5) as ws:
                kenji = Client(ws)
                await kenji.ok("login", userID="10003", userSig=sig)
                self.assertEqual([g["groupID"] for g in await kenji.ok("getJoinedGroupList")], [COMMUNITY, gid])
                history = await kenji.ok("getHistoryMessageList", groupID=gid)
                self.assertEqual([m["text"] for m in history if m["elemType"] == 1], ["kept in group"])
                tips = [m for m in history if m["elemType"] == 9]
                self.assertEqual(tips[0]["tips"]["memberChangeInfoList"], [{"userID": "10003", "muteTime": 600}])
                self.assertEqual([m["text"] for m in await kenji.ok("getHistoryMessageList", groupID=STORIES)],
                                 ["kept in topic"])
                self.assertEqual((await kenji.call("sendMessage", groupID=gid, text="x"))[0], 10017)

        running = main.start(conf, state)
        try:
            inst = _Bound(running)
            s_demo, s_kenji = inst.login(), inst.login("kenji@talvenor.test", "kenji-demo")
            gid = asyncio.run(first("ws://127.0.0.1:%d" % running.ports["im"], s_demo["secretkey"]))
        finally:
            running.stop()
        running = main.start(conf, state)
        try:
            asyncio.run(second("ws://127.0.0.1:%d" % running.ports["im"], s_kenji["secretkey"], gid))
        finally:
            running.stop()


if __name__ == "__main__":
    unittest.main()
