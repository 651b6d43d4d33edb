"""What every part of the messaging side shares: the answer codes, the refusal an operation
raises to answer with one, and the readers of an operation's arguments."""

AI_ACCOUNT = "@RBT#AI"

OK = 0
NOT_FOUND = 6010
SDK_NOT_READY = 6013
NOT_LOGGED_IN = 6014
INVALID = 6017
BAD_FRAME = 6018
UNKNOWN_OP = 6019
BLOCKED_BY_PEER = 20007
IN_PEER_BLOCK_LIST = 30515
FRIEND_PENDING = 30539
NO_PERMISSION = 10007

STATUS_ONLINE, STATUS_OFFLINE = 1, 2
MSG_SENT, MSG_REVOKED = 2, 6
APP_COME_IN, APP_SEND_OUT = 1, 2
FRIEND_SINGLE, FRIEND_BOTH = 1, 2


class Refusal(Exception):
    def __init__(self, code, desc):
        super().__init__(desc)
        self.code = code
        self.desc = desc


def _c2c(peer):
    return "c2c_" + peer


def _id_list(args, member="userIDList"):
    value = args.get(member)
    if not isinstance(value, list) or not all(isinstance(v, str) and v for v in value):
        raise Refusal(INVALID, "%s must be a list of user IDs" % member)
    return value


def _text_arg(args, member, required=True, default=""):
    value = args.get(member, None if required else default)
    if not isinstance(value, str):
        raise Refusal(INVALID, "%s must be text" % member)
    return value
