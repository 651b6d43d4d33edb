"""Groups, communities and topics of the messaging side.

A group is stored in the collection "imgroups" as {info, members, topics, attributes}; its
messages live beside the one-to-one ones in im["messages"] with their groupID set. A topic ID is
"<community ID>@TOPIC#_<part>"; a topic's members are its community's members."""

import time

from .im_extras import GroupExtras

NOT_FOUND = 6010
INVALID = 6017
NO_PERMISSION = 10007
# Member custom keys that only the owner or an admin may write (for any member, itself included).
MANAGED_MEMBER_KEYS = ("identity",)
OWNER_CANNOT_QUIT = 10009
NOT_MEMBER = 10010
ALREADY_MEMBER = 10013
MEMBER_MUTED = 10017

ROLE_NONE, ROLE_MEMBER, ROLE_ADMIN, ROLE_OWNER = 0, 200, 300, 400
GROUP_TYPES = ("Work", "Public", "Meeting", "AVChatRoom", "Community")
TOPIC_MARK = "@TOPIC#_"
GROUP_PREFIX = "group_"  # a group's or topic's conversation ID is this prefix and its ID
# change types of groupInfoChanged
CHANGE_NAME, CHANGE_INTRODUCTION, CHANGE_NOTIFICATION, CHANGE_FACE, CHANGE_CUSTOM, CHANGE_ALL_MUTED = 1, 2, 3, 4, 6, 8
FILTER_ALL, FILTER_OWNER, FILTER_ADMIN, FILTER_COMMON = 0, 1, 2, 4
TEXT_FIELDS = (("groupName", CHANGE_NAME), ("introduction", CHANGE_INTRODUCTION),
               ("notification", CHANGE_NOTIFICATION), ("faceUrl", CHANGE_FACE))
TOPIC_FIELDS = ("topicName", "topicFaceUrl", "introduction", "notification", "customString")


def community_of(group_id):
    return group_id.split(TOPIC_MARK, 1)[0]


class GroupOps(GroupExtras):
    """Mixed into ImServer: every op_ method here is a messaging operation."""

    def _groups_state(self):
        state = self.store.collection("imgroups", {})
        state.setdefault("groups", {})
        state.setdefault("counter", 0)
        return state

    def _group(self, group_id, refusal=True):
        from .im import Refusal
        group = self._groups_state()["groups"].get(group_id) if isinstance(group_id, str) else None
        if group is None and refusal:
            raise Refusal(NOT_FOUND, "no such group")
        return group

    def _member(self, group, user_id):
        return next((m for m in group["members"] if m["userID"] == user_id), None)

    def _role(self, group, user_id):
        member = self._member(group, user_id)
        return member["role"] if member else ROLE_NONE

    def _need_member(self, group, user_id):
        from .im import Refusal
        member = self._member(group, user_id)
        if member is None:
            raise Refusal(NOT_MEMBER, "not a member of the group")
        return member

    def _need_admin(self, group, user_id):
        from .im import Refusal
        self._need_member(group, user_id)
        if self._role(group, user_id) < ROLE_ADMIN:
            raise Refusal(NO_PERMISSION, "only the owner or an admin may do this")

    def _group_info(self, group, viewer):
        info = dict(group["info"])
        info.update({"memberCount": len(group["members"]), "role": self._role(group, viewer)})
        return info

    def _member_info(self, member):
        profile = self._profile(member["userID"])
        return {"userID": member["userID"], "nickName": profile["nickName"], "faceUrl": profile["faceUrl"],
                "nameCard": member.get("nameCard", ""), "role": member["role"],
                "muteUntil": member.get("muteUntil", 0), "joinTime": member.get("joinTime", 0),
                "customInfo": dict(member.get("customInfo", {}))}

    def _member_brief(self, member):
        full = self._member_info(member)
        return {k: full[k] for k in ("userID", "nickName", "nameCard", "faceUrl")}

    def push_group(self, group, event, data, except_conn=None, extra=()):
        for user_id in [m["userID"] for m in group["members"]] + list(extra):
            self.push(user_id, event, data, except_conn=except_conn)

    def _new_member(self, user_id, role):
        return {"userID": user_id, "role": role, "nameCard": "", "muteUntil": 0,
                "joinTime": int(time.time()), "customInfo": {}}

    # ---- groups ----
    def op_createGroup(self, conn, args):
        from .im import Refusal, _text_arg
        state = self._groups_state()
        group_type = args.get("groupType", "Work")
        name = _text_arg(args, "groupName", required=False)
        if group_type not in GROUP_TYPES or not name.strip():
            raise Refusal(INVALID, "a group needs a known groupType and a groupName")
        group_id = args.get("groupID") or ""
        if not isinstance(group_id, str) or TOPIC_MARK in group_id:
            raise Refusal(INVALID, "groupID must be text")
        if not group_id:
            state["counter"] += 1
            group_id = "@TGS#_%d%03d" % (int(time.time()), state["counter"])
        if group_id in state["groups"]:
            raise Refusal(ALREADY_MEMBER if self._role(state["groups"][group_id], conn.user_id) else INVALID,
                          "a group with this ID exists")
        owner, listed = self.creation_members(conn.user_id, args.get("memberList"))
        info = {"groupID": group_id, "groupType": group_type, "groupName": name[:128],
                "introduction": "", "notification": "", "faceUrl": "", "isAllMuted": False,
                "isSupportTopic": group_type == "Community", "owner": owner,
                "createTime": int(time.time()), "customInfo": {}}
        for field, _ in TEXT_FIELDS[1:]:
            info[field] = _text_arg(args, field, required=False)
        group = {"info": info, "members": [], "topics": [], "attributes": {}}
        for user_id, role in listed:
            if self._user(user_id) is None:
                raise Refusal(INVALID, "memberList holds an unknown user")
            group["members"].append(self._new_member(user_id, role))
        state["groups"][group_id] = group
        others = [self._member_brief(m) for m in group["members"] if m["userID"] != conn.user_id]
        if others:
            self.push_group(group, "memberEnter", {"groupID": group_id, "memberList": others},
                            except_conn=conn)
        return group_id

    def op_joinGroup(self, conn, args):
        from .im import Refusal
        group = self._group(args.get("groupID"))
        if self._member(group, conn.user_id):
            raise Refusal(ALREADY_MEMBER, "already a member")
        member = self._new_member(conn.user_id, ROLE_MEMBER)
        group["members"].append(member)
        self.push_group(group, "memberEnter", {"groupID": group["info"]["groupID"],
                                               "memberList": [self._member_brief(member)]}, except_conn=conn)
        return None

    def op_quitGroup(self, conn, args):
        from .im import Refusal
        group = self._group(args.get("groupID"))
        member = self._need_member(group, conn.user_id)
        if member["role"] == ROLE_OWNER:
            raise Refusal(OWNER_CANNOT_QUIT, "the owner cannot leave the group; dismiss it instead")
        group["members"].remove(member)
        group_id = group["info"]["groupID"]
        self.push(conn.user_id, "quitFromGroup", {"groupID": group_id}, except_conn=conn)
        self.push_group(group, "memberLeave", {"groupID": group_id, "member": self._member_brief(member)})
        return None

    def op_dismissGroup(self, conn, args):
        from .im import Refusal
        group = self._group(args.get("groupID"))
        self._need_member(group, conn.user_id)
        if self._role(group, conn.user_id) != ROLE_OWNER:
            raise Refusal(NO_PERMISSION, "only the owner may dismiss the group")
        group_id = group["info"]["groupID"]
        del self._groups_state()["groups"][group_id]
        self.push_group(group, "groupDismissed", {"groupID": group_id, "opUser": conn.user_id})
        return None

    def op_kickGroupMember(self, conn, args):
        from .im import Refusal, _id_list
        group = self._group(args.get("groupID"))
        self._need_admin(group, conn.user_id)
        mine = self._role(group, conn.user_id)
        targets = _id_list(args, "memberList")
        kicked, results = [], []
        for user_id in targets:
            member = self._member(group, user_id)
            if member is None:
                results.append({"userID": user_id, "result": NOT_MEMBER})
            elif member["role"] >= mine:
                results.append({"userID": user_id, "result": NO_PERMISSION})
            else:
                group["members"].remove(member)
                kicked.append(member)
                results.append({"userID": user_id, "result": 0})
        if kicked:
            data = {"groupID": group["info"]["groupID"], "opUser": conn.user_id,
                    "memberList": [self._member_brief(m) for m in kicked]}
            self.push_group(group, "memberKicked", data, extra=[m["userID"] for m in kicked])
        return results

    def op_getJoinedGroupList(self, conn, args):
        return [self._group_info(g, conn.user_id) for g in self._groups_state()["groups"].values()
                if self._member(g, conn.user_id)]

    def op_getJoinedCommunityList(self, conn, args):
        return [info for info in self.op_getJoinedGroupList(conn, args) if info["groupType"] == "Community"]

    def op_getGroupsInfo(self, conn, args):
        from .im import _id_list
        results = []
        for group_id in _id_list(args, "groupIDList"):
            group = self._group(group_id, refusal=False)
            if group is None:
                results.append({"resultCode": NOT_FOUND, "resultMessage": "no such group", "groupInfo": None})
            else:
                results.append({"resultCode": 0, "resultMessage": "", "groupInfo": self._group_info(group, conn.user_id)})
        return results

    def op_setGroupInfo(self, conn, args):
        from .im import Refusal
        group = self._group(args.get("groupID"))
        self._need_admin(group, conn.user_id)
        info, changes = group["info"], []
        for field, kind in TEXT_FIELDS:
            if field in args:
                if not isinstance(args[field], str) or (field == "groupName" and not args[field].strip()):
                    raise Refusal(INVALID, "%s must be text" % field)
                if args[field] != info[field]:
                    info[field] = args[field]
                    changes.append({"type": kind, "value": args[field], "key": "", "boolValue": False})
        if "isAllMuted" in args:
            if not isinstance(args["isAllMuted"], bool):
                raise Refusal(INVALID, "isAllMuted must be true or false")
            if args["isAllMuted"] != info["isAllMuted"]:
                info["isAllMuted"] = args["isAllMuted"]
                changes.append({"type": CHANGE_ALL_MUTED, "value": "", "key": "", "boolValue": args["isAllMuted"]})
        custom = args.get("customInfo", {})
        if not isinstance(custom, dict) or not all(isinstance(v, str) for v in custom.values()):
            raise Refusal(INVALID, "customInfo must map keys to text")
        for key, value in custom.items():
            info["customInfo"][key] = value
            changes.append({"type": CHANGE_CUSTOM, "value": value, "key": key, "boolValue": False})
        if changes:
            self.push_group(group, "groupInfoChanged", {"groupID": info["groupID"], "changeInfoList": changes})
        return None

    # ---- members ----
    def op_getGroupMemberList(self, conn, args):
        from .im import Refusal
        group = self._group(args.get("groupID"))
        self._need_member(group, conn.user_id)
        wanted = {FILTER_ALL: None, FILTER_OWNER: ROLE_OWNER, FILTER_ADMIN: ROLE_ADMIN,
                  FILTER_COMMON: ROLE_MEMBER}
        filt, count, seq = args.get("filter", FILTER_ALL), args.get("count", 100), args.get("nextSeq", "0")
        if filt not in wanted or not isinstance(count, int) or not 0 < count <= 100 \
                or not isinstance(seq, str) or not seq.isdigit():
            raise Refusal(INVALID, "filter 0/1/2/4, count 1 to 100, nextSeq a number in text")
        members = [m for m in group["members"] if wanted[filt] is None or m["role"] == wanted[filt]]
        start = int(seq)
        page = members[start:start + count]
        rest = start + count < len(members)
        return {"nextSeq": str(start + count) if rest else "0", "memberInfoList": [self._member_info(m) for m in page]}

    def op_getGroupMembersInfo(self, conn, args):
        from .im import _id_list
        group = self._group(args.get("groupID"))
        self._need_member(group, conn.user_id)
        return [self._member_info(m) for m in (self._member(group, u) for u in _id_list(args, "memberList")) if m]

    def op_setGroupMemberInfo(self, conn, args):
        from .im import Refusal, _text_arg
        group = self._group(args.get("groupID"))
        self._need_member(group, conn.user_id)
        target = _text_arg(args, "userID")
        member = self._member(group, target)
        if member is None:
            raise Refusal(NOT_MEMBER, "that user is not a member of the group")
        if target != conn.user_id and self._role(group, conn.user_id) < ROLE_ADMIN:
            raise Refusal(NO_PERMISSION, "only an admin may change another member")
        custom = args.get("customInfo", {})
        if not isinstance(custom, dict) or not all(isinstance(v, str) for v in custom.values()):
            raise Refusal(INVALID, "customInfo must map keys to text")
        # Identities are given by the group's managers: a member never writes its own.
        if self._role(group, conn.user_id) < ROLE_ADMIN and any(k in MANAGED_MEMBER_KEYS for k in custom):
            raise Refusal(NO_PERMISSION, "only an admin may set a member's identity")
        if "nameCard" in args:
            member["nameCard"] = _text_arg(args, "nameCard")[:64]
        member.setdefault("customInfo", {}).update(custom)
        self.push_group(group, "memberInfoChanged", {"groupID": group["info"]["groupID"], "memberChangeInfoList": [
            {"userID": target, "nameCard": member["nameCard"], "customInfo": dict(member["customInfo"]),
             "muteTime": max(0, member.get("muteUntil", 0) - int(time.time()))}]})
        return None

    def op_setGroupMemberRole(self, conn, args):
        from .im import Refusal, _text_arg
        group = self._group(args.get("groupID"))
        self._need_member(group, conn.user_id)
        if self._role(group, conn.user_id) != ROLE_OWNER:
            raise Refusal(NO_PERMISSION, "only the owner may set roles")
        member = self._member(group, _text_arg(args, "userID"))
        if member is None:
            raise Refusal(NOT_MEMBER, "that user is not a member of the group")
        role = args.get("role")
        if role not in (ROLE_MEMBER, ROLE_ADMIN) or member["role"] == ROLE_OWNER:
            raise Refusal(INVALID, "role must be 200 (member) or 300 (admin), not for the owner")
        member["role"] = role
        self.push_group(group, "memberInfoChanged", {"groupID": group["info"]["groupID"], "memberChangeInfoList": [
            {"userID": member["userID"], "role": role}]})
        return None

    def op_muteGroupMember(self, conn, args):
        from .im import Refusal, _text_arg
        group = self._group(args.get("groupID"))
        self._need_admin(group, conn.user_id)
        member = self._member(group, _text_arg(args, "userID"))
        seconds = args.get("seconds")
        if member is None:
            raise Refusal(NOT_MEMBER, "that user is not a member of the group")
        if not isinstance(seconds, int) or isinstance(seconds, bool) or seconds < 0:
            raise Refusal(INVALID, "seconds must be 0 (unmute) or more")
        if member["role"] >= self._role(group, conn.user_id):
            raise Refusal(NO_PERMISSION, "cannot mute a member of the same or a higher role")
        member["muteUntil"] = int(time.time()) + seconds if seconds else 0
        self.push_group(group, "memberInfoChanged", {"groupID": group["info"]["groupID"], "memberChangeInfoList": [
            {"userID": member["userID"], "muteTime": seconds}]})
        self.mute_tip(group, conn.user_id, member["userID"], seconds)
        return None

    # ---- communities and topics ----
    def _community(self, group_id):
        from .im import Refusal
        group = self._group(group_id)
        if not group["info"].get("isSupportTopic"):
            raise Refusal(NOT_FOUND, "not a community")
        return group

    def _topic(self, group, topic_id):
        return next((t for t in group["topics"] if t["topicID"] == topic_id), None)

    def _topic_fields(self, args, topic):
        from .im import Refusal
        for field in TOPIC_FIELDS:
            if field in args:
                if not isinstance(args[field], str):
                    raise Refusal(INVALID, "%s must be text" % field)
                topic[field] = args[field]
        if "isAllMute" in args:
            if not isinstance(args["isAllMute"], bool):
                raise Refusal(INVALID, "isAllMute must be true or false")
            topic["isAllMute"] = args["isAllMute"]

    def op_createTopicInCommunity(self, conn, args):
        from .im import Refusal
        group = self._community(args.get("groupID"))
        self._need_admin(group, conn.user_id)
        info = args.get("topicInfo")
        if not isinstance(info, dict) or not isinstance(info.get("topicName"), str) or not info["topicName"].strip():
            raise Refusal(INVALID, "topicInfo needs a topicName")
        state = self._groups_state()
        state["counter"] += 1
        topic = {"topicID": "%s%st%d%03d" % (group["info"]["groupID"], TOPIC_MARK, int(time.time()), state["counter"]),
                 "topicName": "", "topicFaceUrl": "", "introduction": "", "notification": "",
                 "isAllMute": False, "customString": ""}
        self._topic_fields(info, topic)
        group["topics"].append(topic)
        self.push_group(group, "topicCreated", {"groupID": group["info"]["groupID"], "topicID": topic["topicID"]})
        return topic["topicID"]

    def op_deleteTopicFromCommunity(self, conn, args):
        from .im import _id_list
        group = self._community(args.get("groupID"))
        self._need_admin(group, conn.user_id)
        results, deleted = [], []
        for topic_id in _id_list(args, "topicIDList"):
            topic = self._topic(group, topic_id)
            if topic is None:
                results.append({"errorCode": NOT_FOUND, "errorMessage": "no such topic", "topicID": topic_id})
            else:
                group["topics"].remove(topic)
                deleted.append(topic_id)
                results.append({"errorCode": 0, "errorMessage": "", "topicID": topic_id})
        if deleted:
            self.push_group(group, "topicDeleted", {"groupID": group["info"]["groupID"], "topicIDList": deleted})
        return results

    def op_setTopicInfo(self, conn, args):
        from .im import Refusal
        info = args.get("topicInfo")
        if not isinstance(info, dict) or not isinstance(info.get("topicID"), str):
            raise Refusal(INVALID, "topicInfo needs a topicID")
        group = self._community(community_of(info["topicID"]))
        self._need_admin(group, conn.user_id)
        topic = self._topic(group, info["topicID"])
        if topic is None:
            raise Refusal(NOT_FOUND, "no such topic")
        changed = dict(topic)
        self._topic_fields(info, changed)
        topic.update(changed)
        self.push_group(group, "topicInfoChanged", {"groupID": group["info"]["groupID"], "topicInfo": dict(topic)})
        return None

    def op_getTopicInfoList(self, conn, args):
        from .im import _id_list
        group = self._community(args.get("groupID"))
        self._need_member(group, conn.user_id)
        wanted = _id_list(args, "topicIDList") if args.get("topicIDList") else [t["topicID"] for t in group["topics"]]
        results = []
        for topic_id in wanted:
            topic = self._topic(group, topic_id)
            if topic is None:
                results.append({"errorCode": NOT_FOUND, "errorMessage": "no such topic", "topicInfo": None})
                continue
            messages = self._group_messages(topic_id)
            view = dict(topic, lastMessage=self._group_view(messages[-1], conn.user_id) if messages else None,
                        unreadCount=self._unread(conn.user_id, topic_id, messages))
            results.append({"errorCode": 0, "errorMessage": "", "topicInfo": view})
        return results

    # ---- attributes and read positions ----
    def op_setGroupAttributes(self, conn, args):
        from .im import Refusal
        group = self._group(args.get("groupID"))
        self._need_admin(group, conn.user_id)
        attrs = args.get("attributes")
        if not isinstance(attrs, dict) or not all(isinstance(v, str) for v in attrs.values()):
            raise Refusal(INVALID, "attributes must map keys to text")
        group.setdefault("attributes", {}).update(attrs)
        self.push_group(group, "groupAttributeChanged", {"groupID": group["info"]["groupID"],
                                                         "groupAttributeMap": dict(group["attributes"])})
        return None

    def op_getGroupAttributes(self, conn, args):
        group = self._group(args.get("groupID"))
        self._need_member(group, conn.user_id)
        return dict(group.get("attributes", {}))

    def _unread(self, user_id, group_id, messages=None):
        state = self._im()["conversations"].get(user_id, {}).get(GROUP_PREFIX + group_id)
        return state["unread"] if state else 0

    def op_markGroupMessageAsRead(self, conn, args):
        from .im import _text_arg
        group_id = _text_arg(args, "groupID")
        self._group_for_messages(group_id, conn.user_id)
        cid = GROUP_PREFIX + group_id
        if cid in self._im()["conversations"].get(conn.user_id, {}):
            self._conv_state(conn.user_id, cid)["unread"] = 0
            self.push(conn.user_id, "conversationChanged",
                      {"conversationList": [self.group_conversation(conn.user_id, cid)]})
        return None

    # ---- conversations of groups and topics ----
    def conversation_open(self, user_id, conversation_id):
        """A group's conversation shows while the group (and topic) exists and the user is a member."""
        if not conversation_id.startswith(GROUP_PREFIX):
            return True
        group_id = conversation_id[len(GROUP_PREFIX):]
        group = self._group(community_of(group_id), refusal=False)
        return bool(group and self._member(group, user_id)
                    and (TOPIC_MARK not in group_id or self._topic(group, group_id)))

    def group_conversation(self, user_id, conversation_id):
        group_id = conversation_id[len(GROUP_PREFIX):]
        state = self._conv_state(user_id, conversation_id)
        group = self._group(community_of(group_id), refusal=False) or {"info": {}, "topics": []}
        topic = self._topic(group, group_id) if TOPIC_MARK in group_id else None
        messages = self._group_messages(group_id)
        last = self._group_view(messages[-1], user_id) if messages else None
        return {"conversationID": conversation_id, "type": 2, "userID": "", "groupID": group_id,
                "groupType": group["info"].get("groupType", ""),
                "showName": topic["topicName"] if topic else group["info"].get("groupName", ""),
                "faceUrl": topic["topicFaceUrl"] if topic else group["info"].get("faceUrl", ""),
                "unreadCount": state["unread"], "isPinned": state["pinned"], "lastMessage": last,
                "orderKey": last["seq"] if last else 0}

    # ---- group and topic messages ----
    def _group_for_messages(self, group_id, user_id):
        """(group, topic or None) for a group or topic ID the user may read and send in."""
        from .im import Refusal
        group = self._group(community_of(group_id))
        topic = None
        if TOPIC_MARK in group_id:
            topic = self._topic(group, group_id)
            if topic is None:
                raise Refusal(NOT_FOUND, "no such topic")
        self._need_member(group, user_id)
        return group, topic

    def _group_messages(self, group_id):
        return [m for m in self._im()["messages"] if m.get("groupID") == group_id]

    def _group_view(self, stored, viewer):
        message = {k: v for k, v in stored.items() if k != "receiver"}
        profile = self._profile(stored["sender"])
        group = self._group(community_of(stored["groupID"]), refusal=False)
        member = self._member(group, stored["sender"]) if group else None
        message.update({"userID": "", "isSelf": stored["sender"] == viewer, "nickName": profile["nickName"],
                        "faceUrl": profile["faceUrl"], "nameCard": member.get("nameCard", "") if member else ""})
        return message

    def send_group(self, sender, group_id, args, origin=None):
        from .im import Refusal, MSG_SENT
        import random
        group, topic = self._group_for_messages(group_id, sender)
        member = self._member(group, sender)
        now = int(time.time())
        if member.get("muteUntil", 0) > now:
            raise Refusal(MEMBER_MUTED, "you are muted in this group until %d" % member["muteUntil"])
        if (group["info"].get("isAllMuted") or (topic and topic.get("isAllMute"))) and member["role"] < ROLE_ADMIN:
            raise Refusal(MEMBER_MUTED, "the whole %s is muted" % ("topic" if topic and topic.get("isAllMute") else "group"))
        from .im_messages import message_element
        element = message_element(args, allow_tips=origin is None and args.get("elemType") == 9)
        im = self._im()
        im["seq"] += 1
        now_ms = int(time.time() * 1000)
        stored = {"msgID": "g-%d-%d-%06d" % (now_ms, im["seq"], random.randrange(1000000)),
                  "seq": im["seq"], "timestamp": now_ms // 1000, "sender": sender, "receiver": "",
                  "groupID": group_id, "status": MSG_SENT}
        stored.update(element)
        im["messages"].append(stored)
        self.outbox.append({"sender": sender, "groupID": group_id, "message": dict(stored)})
        cid = GROUP_PREFIX + group_id
        for m in group["members"]:
            state = self._conv_state(m["userID"], cid)
            state["hidden"] = False
            if m["userID"] != sender:
                state["unread"] += 1
            self.push(m["userID"], "recvNewMessage", self._group_view(stored, m["userID"]), except_conn=origin)
            self.push(m["userID"], "conversationChanged",
                      {"conversationList": [self.group_conversation(m["userID"], cid)]})
        if topic is not None:
            self.topic_message_changed(group, topic, stored)
        return self._group_view(stored, sender)

    def group_history(self, conn, group_id, count, last):
        from .im import Refusal
        self._group_for_messages(group_id, conn.user_id)
        messages = self._group_messages(group_id)
        if last:
            index = next((i for i, m in enumerate(messages) if m["msgID"] == last), None)
            if index is None:
                raise Refusal(NOT_FOUND, "lastMsgID not in this group")
            messages = messages[:index]
        return [self._group_view(m, conn.user_id) for m in reversed(messages[-count:])]

    def revoke_group(self, conn, stored):
        from .im import Refusal, MSG_REVOKED
        group = self._group(community_of(stored["groupID"]), refusal=False)
        if group is None or self._member(group, conn.user_id) is None:
            raise Refusal(NOT_FOUND, "no such message")
        if stored["sender"] != conn.user_id and self._role(group, conn.user_id) < ROLE_ADMIN:
            raise Refusal(NO_PERMISSION, "only the sender or an admin may revoke a message")
        stored["status"] = MSG_REVOKED
        stored["revoker"] = conn.user_id
        self.push_group(group, "recvMessageRevoked", {"msgID": stored["msgID"]}, except_conn=conn)
