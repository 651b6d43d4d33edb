"""Command registry and the context a command handler receives.

A command module under commands/ registers its handlers with the `command` decorator:

    from standin.handlers import command, Member

    @command("get_User_Info")
    def get_user_info(ctx, req):
        return {"credit_paid": ctx.user["credit_paid"]}

The handler returns the answer object; "code" 200 and "error" "" are added when absent.
`ctx.fail(code, text_key)` ends a command with a failure answer."""

import base64
import binascii
import random
import secrets
import string
import time

from . import texts

COMMANDS = {}

LANGUAGES = ("zh", "en", "jp")

# Failure codes of the stand-in's answers (besides 200 success and 4 lost session).
CODE_SESSION_INVALID = 4
CODE_UNKNOWN_COMMAND = 1001
CODE_INVALID_MEMBER = 1002
CODE_WRONG_CREDENTIALS = 1003
CODE_ACCOUNT_EXISTS = 1004
CODE_ACCOUNT_NOT_FOUND = 1005
CODE_WRONG_CODE = 1006
CODE_INSUFFICIENT_POINTS = 1007
CODE_USER_NOT_FOUND = 1008


class CommandError(Exception):
    def __init__(self, code, error, extra=None):
        super().__init__(error)
        self.code = code
        self.error = error
        self.extra = extra or {}


class Command:
    def __init__(self, name, handler, session, platform, members, fallback=False):
        self.name = name
        self.fallback = fallback
        self.handler = handler
        self.session = session
        self.platform = platform
        self.members = members


def command(name, session=True, platform=True, members=None, fallback=False):
    """Registers a handler for the command "type" `name`.

    session: the command needs "ID" and "verify" of a signed-in user (else code 4).
    platform: the command carries "platform", which must be the configured platform text.
    members: {member: kind} checked before the handler runs; kind is str, int (a JSON whole
    number, never a boolean), bool, list, dict, a tuple of kinds, or a callable returning
    True for an accepted value. A member missing or of another kind gives code 1002.
    fallback: a plain answer for a command that another area's module owns; the owner's
    handler replaces it whichever module loads first."""

    def register(handler):
        present = COMMANDS.get(name)
        if present is not None:
            if fallback:
                return handler
            if not present.fallback:
                raise RuntimeError("command %r registered twice (%s and %s)" % (
                    name, present.handler.__module__, handler.__module__))
        COMMANDS[name] = Command(name, handler, session, platform, members or {}, fallback)
        return handler

    return register


def is_whole(value):
    return isinstance(value, int) and not isinstance(value, bool)


def kind_accepts(kind, value):
    if isinstance(kind, tuple):
        return any(kind_accepts(k, value) for k in kind)
    if kind is int:
        return is_whole(value)
    if kind is bool:
        return isinstance(value, bool)
    if kind is type(None):
        return value is None
    if isinstance(kind, type):
        return isinstance(value, kind)
    return bool(kind(value))


class Context:
    """What a handler sees of one request."""

    def __init__(self, service, line, port, request):
        self.service = service
        self.store = service.store
        self.settings = service.settings
        self.line = line
        self.port = port
        self.request = request
        self.language = request.get("language") if request.get("language") in LANGUAGES else "en"
        self.user = None

    # answers
    def text(self, key, *args):
        return texts.text(key, self.language, *args)

    def fail(self, code, key, *args):
        raise CommandError(code, self.text(key, *args))

    def invalid(self, member):
        raise CommandError(CODE_INVALID_MEMBER, self.text("invalid_member", member))

    # store helpers
    def users(self):
        return self.store.collection("users", {"next_id": 10001, "list": []})

    def find_user(self, user_id=None, email=None):
        for user in self.users()["list"]:
            if user_id is not None and user["ID"] == str(user_id):
                return user
            if email is not None and user.get("email", "").lower() == email.lower():
                return user
        return None

    def new_token(self, user):
        token = secrets.token_hex(16)
        tokens = user.setdefault("tokens", [])
        tokens.append(token)
        del tokens[:-50]
        return token

    def user_sig(self, user):
        """A fresh messaging signature for the user, signed and dated by the stand-in."""
        return self.service.usersigs.issue(user["ID"])

    def url(self, value):
        """A stored picture path (/files/...) as the address this line serves it at."""
        if isinstance(value, str) and value.startswith("/files/"):
            return "http://127.0.0.1:%d%s" % (self.port, value)
        return value

    def picture(self, member, value, limit=8 * 1024 * 1024):
        """Stores a base64 picture sent in `member`; returns its /files/ path."""
        try:
            content = base64.b64decode(value, validate=True)
        except (binascii.Error, ValueError):
            self.invalid(member)
        if not content or len(content) > limit:
            self.invalid(member)
        if content.startswith(b"\x89PNG\r\n\x1a\n"):
            extension = "png"
        elif content.startswith(b"\xff\xd8\xff"):
            extension = "jpg"
        else:
            self.invalid(member)
        return self.store.save_file(content, extension)

    def send_mail(self, to, purpose, code):
        self.service.outbox.append({"to": to, "purpose": purpose, "code": code, "time": int(time.time())})

    @staticmethod
    def random_code():
        return "".join(random.choice(string.digits) for _ in range(6))
