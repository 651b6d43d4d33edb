"""Group tips and group creation with a named owner, mixed into the messaging side.

A group tip is a message of element type 9 that the stand-in writes into a group's history
itself: {"groupID", "type", "opMember", "memberList", "groupChangeInfoList",
"memberChangeInfoList", "memberCount"}. It is delivered like a group message but counts as
unread for nobody."""

import random
import time

ELEM_GROUP_TIPS = 9
TIP_MEMBER_INFO_CHANGE = 8
ROLE_MEMBER, ROLE_ADMIN, ROLE_OWNER = 200, 300, 400


class GroupExtras:
    def _tip_member(self, group, user_id):
        profile = self._profile(user_id)
        member = self._member(group, user_id) or {}
        return {"userID": user_id, "nickName": profile["nickName"], "nameCard": member.get("nameCard", ""),
                "faceUrl": profile["faceUrl"]}

    def group_tip(self, group, op_user, tip_type, members, member_changes=(), group_changes=()):
        """Stores a tip in the group's history and delivers it to every member."""
        from .im import MSG_SENT
        from .im_groups import GROUP_PREFIX
        group_id = group["info"]["groupID"]
        im = self._im()
        im["seq"] += 1
        now_ms = int(time.time() * 1000)
        tips = {"groupID": group_id, "type": tip_type, "opMember": self._tip_member(group, op_user),
                "memberList": [self._tip_member(group, u) for u in members],
                "groupChangeInfoList": list(group_changes), "memberChangeInfoList": list(member_changes),
                "memberCount": len(group["members"])}
        stored = {"msgID": "t-%d-%d-%06d" % (now_ms, im["seq"], random.randrange(1000000)),
                  "seq": im["seq"], "timestamp": now_ms // 1000, "sender": op_user, "receiver": "",
                  "groupID": group_id, "elemType": ELEM_GROUP_TIPS, "text": "", "tips": tips,
                  "cloudCustomData": "", "status": MSG_SENT}
        im["messages"].append(stored)
        cid = GROUP_PREFIX + group_id
        for m in group["members"]:
            self._conv_state(m["userID"], cid)["hidden"] = False
            self.push(m["userID"], "recvNewMessage", self._group_view(stored, m["userID"]))
            self.push(m["userID"], "conversationChanged",
                      {"conversationList": [self.group_conversation(m["userID"], cid)]})
        return stored

    def mute_tip(self, group, op_user, user_id, seconds):
        self.group_tip(group, op_user, TIP_MEMBER_INFO_CHANGE, [user_id],
                       member_changes=[{"userID": user_id, "muteTime": seconds}])

    @staticmethod
    def creation_members(creator, member_list):
        """(owner, [(user ID, role)]) of a new group. A member listed with the owner role owns it;
        the creator then belongs to it only when listed. Otherwise the creator owns it."""
        from .im import Refusal, INVALID
        listed = []
        for entry in member_list or []:
            user_id = entry.get("userID") if isinstance(entry, dict) else entry
            role = entry.get("role", ROLE_MEMBER) if isinstance(entry, dict) else ROLE_MEMBER
            if not isinstance(user_id, str) or not user_id or role not in (0, ROLE_MEMBER, ROLE_ADMIN, ROLE_OWNER):
                raise Refusal(INVALID, "memberList holds a bad entry")
            listed.append((user_id, role or ROLE_MEMBER))
        owners = [u for u, r in listed if r == ROLE_OWNER]
        if len(owners) > 1:
            raise Refusal(INVALID, "a group has one owner")
        owner = owners[0] if owners else creator
        members, seen = [(owner, ROLE_OWNER)], {owner}
        for user_id, role in listed:
            if user_id not in seen:
                seen.add(user_id)
                members.append((user_id, role))
        return owner, members
