"""Friends, friend applications and block lists of the messaging side, mixed into the server.

Kept in im["friends"][user] (friend -> since), im["applications"][user] (newest first) and
im["blacklists"][user]."""

import time

from .im_common import (AI_ACCOUNT, APP_COME_IN, APP_SEND_OUT, FRIEND_BOTH, FRIEND_PENDING, IN_PEER_BLOCK_LIST,
                        INVALID, NOT_FOUND, Refusal, _id_list, _text_arg)


class FriendOps:
    # ---- friendship ----
    def _friends(self, user_id):
        return self._im()["friends"].setdefault(user_id, {})

    def _friend_info(self, user_id):
        info = self._profile(user_id)
        return {"userID": user_id, "friendRemark": "", "userProfile": info}

    def _applications(self, user_id):
        return self._im()["applications"].setdefault(user_id, [])

    def _drop_application(self, owner, other):
        apps = self._applications(owner)
        kept = [a for a in apps if a["userID"] != other]
        self._im()["applications"][owner] = kept
        return len(kept) != len(apps)

    def op_getFriendList(self, conn, args):
        friends = self._friends(conn.user_id)
        return [self._friend_info(f) for f, _ in sorted(friends.items(), key=lambda kv: kv[1])]

    def op_addFriend(self, conn, args):
        me, target = conn.user_id, _text_arg(args, "userID")
        wording = _text_arg(args, "addWording", required=False)[:256]
        add_type = args.get("addType", FRIEND_BOTH)
        if target == me or self._user(target) is None or target == AI_ACCOUNT:
            raise Refusal(INVALID, "cannot add this user")
        if me in self._im()["blacklists"].get(target, []):
            return {"userID": target, "resultCode": IN_PEER_BLOCK_LIST, "resultInfo": "in the other user's block list"}
        now = int(time.time())
        if me in self._friends(target) or any(a["userID"] == target and a["type"] == APP_COME_IN
                                              for a in self._applications(me)):
            # they already hold me as a friend, or asked me first: friends at once
            self._make_friends(me, target, both=add_type == FRIEND_BOTH or me in self._friends(target))
            return {"userID": target, "resultCode": 0, "resultInfo": ""}
        incoming = {"userID": me, "addWording": wording, "addTime": now, "type": APP_COME_IN,
                    "nickname": self._profile(me)["nickName"], "faceUrl": self._profile(me)["faceUrl"]}
        outgoing = dict(incoming, userID=target, type=APP_SEND_OUT,
                        nickname=self._profile(target)["nickName"], faceUrl=self._profile(target)["faceUrl"])
        self._drop_application(target, me)
        self._drop_application(me, target)
        self._applications(target).insert(0, incoming)
        self._applications(me).insert(0, outgoing)
        self.push(target, "friendApplicationListAdded", {"applicationList": [incoming]})
        self.push(me, "friendApplicationListAdded", {"applicationList": [outgoing]})
        return {"userID": target, "resultCode": FRIEND_PENDING, "resultInfo": "waiting for the other user to accept"}

    def _make_friends(self, a, b, both=True):
        now = int(time.time())
        for owner, other in ((a, b), (b, a)) if both else ((a, b),):
            self._friends(owner).setdefault(other, now)
            self.push(owner, "friendListAdded", {"friendList": [self._friend_info(other)]})
        for owner, other in ((a, b), (b, a)):
            if self._drop_application(owner, other):
                self.push(owner, "friendApplicationListDeleted", {"userIDList": [other]})

    def op_getFriendApplicationList(self, conn, args):
        apps = list(self._applications(conn.user_id))
        return {"applicationList": apps, "unreadCount": sum(1 for a in apps if a["type"] == APP_COME_IN)}

    def _incoming(self, conn, args):
        applicant = _text_arg(args, "userID")
        if not any(a["userID"] == applicant and a["type"] == APP_COME_IN for a in self._applications(conn.user_id)):
            raise Refusal(NOT_FOUND, "no application from this user")
        return applicant

    def op_acceptFriendApplication(self, conn, args):
        applicant = self._incoming(conn, args)
        self._make_friends(applicant, conn.user_id)
        return {"userID": applicant, "resultCode": 0, "resultInfo": ""}

    def op_refuseFriendApplication(self, conn, args):
        applicant = self._incoming(conn, args)
        for owner, other in ((conn.user_id, applicant), (applicant, conn.user_id)):
            if self._drop_application(owner, other):
                self.push(owner, "friendApplicationListDeleted", {"userIDList": [other]})
        return {"userID": applicant, "resultCode": 0, "resultInfo": ""}

    def op_deleteFromFriendList(self, conn, args):
        me, results = conn.user_id, []
        both = args.get("deleteType", FRIEND_BOTH) == FRIEND_BOTH
        for other in _id_list(args):
            if self._friends(me).pop(other, None) is None:
                results.append({"userID": other, "resultCode": NOT_FOUND, "resultInfo": "not a friend"})
                continue
            self.push(me, "friendListDeleted", {"userIDList": [other]})
            if both and self._friends(other).pop(me, None) is not None:
                self.push(other, "friendListDeleted", {"userIDList": [me]})
            results.append({"userID": other, "resultCode": 0, "resultInfo": ""})
        return results

    def op_checkFriend(self, conn, args):
        me, results = conn.user_id, []
        for other in _id_list(args):
            mine, theirs = other in self._friends(me), me in self._friends(other)
            results.append({"userID": other, "resultCode": 0, "resultInfo": "",
                            "resultType": (1 if mine else 0) + (2 if theirs else 0)})
        return results

    def op_addToBlackList(self, conn, args):
        blocked = self._im()["blacklists"].setdefault(conn.user_id, [])
        results = []
        for other in _id_list(args):
            if other != conn.user_id and other not in blocked:
                blocked.append(other)
            results.append({"userID": other, "resultCode": 0 if other != conn.user_id else INVALID, "resultInfo": ""})
        self.push(conn.user_id, "blackListAdded", {"userIDList": _id_list(args)})
        return results

    def op_deleteFromBlackList(self, conn, args):
        blocked = self._im()["blacklists"].setdefault(conn.user_id, [])
        others = _id_list(args)
        self._im()["blacklists"][conn.user_id] = [b for b in blocked if b not in others]
        self.push(conn.user_id, "blackListDeleted", {"userIDList": others})
        return [{"userID": o, "resultCode": 0, "resultInfo": ""} for o in others]

    def op_getBlackList(self, conn, args):
        return [self._friend_info(u) for u in self._im()["blacklists"].get(conn.user_id, [])]
