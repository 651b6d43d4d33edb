"""User signatures for the messaging side: issued at API sign-in, signed with a secret of the
state folder and dated. Never logged."""

import base64
import hashlib
import hmac
import json
import os
import secrets
import time

DEFAULT_LIFETIME = 7 * 24 * 3600
OK, INVALID, EXPIRED = 0, 70003, 70001


class UserSigs:
    def __init__(self, state_dir, lifetime=DEFAULT_LIFETIME):
        self.lifetime = lifetime
        path = os.path.join(state_dir, "usersig.key")
        try:
            with open(path, encoding="ascii") as f:
                self.secret = bytes.fromhex(f.read().strip())
        except (OSError, ValueError):
            self.secret = b""
        if len(self.secret) < 16:
            self.secret = secrets.token_bytes(32)
            tmp = path + ".tmp"
            with open(tmp, "w", encoding="ascii") as f:
                f.write(self.secret.hex())
            os.replace(tmp, path)

    def _mac(self, payload):
        return hmac.new(self.secret, payload.encode("ascii"), hashlib.sha256).hexdigest()

    def issue(self, user_id, lifetime=None):
        now_us = time.time_ns() // 1000
        body = {"u": str(user_id), "i": now_us,
                "e": now_us // 1000000 + (self.lifetime if lifetime is None else lifetime)}
        payload = base64.urlsafe_b64encode(json.dumps(body, separators=(",", ":")).encode()).decode().rstrip("=")
        return payload + "." + self._mac(payload)

    def check(self, user_id, sig, not_before_us=0):
        """(code, text): OK, INVALID or EXPIRED. `not_before_us`: signatures issued up to then are
        expired (the control side's expiry)."""
        if not isinstance(sig, str) or sig.count(".") != 1:
            return INVALID, "user signature invalid"
        payload, mac = sig.split(".")
        if not hmac.compare_digest(self._mac(payload), mac):
            return INVALID, "user signature invalid"
        try:
            body = json.loads(base64.urlsafe_b64decode(payload + "=" * (-len(payload) % 4)))
            owner, issued, expires = str(body["u"]), int(body["i"]), int(body["e"])
        except (ValueError, KeyError, TypeError):
            return INVALID, "user signature invalid"
        if owner != str(user_id):
            return INVALID, "user signature belongs to another user"
        if expires <= time.time() or issued <= not_before_us:
            return EXPIRED, "user signature expired"
        return OK, ""
