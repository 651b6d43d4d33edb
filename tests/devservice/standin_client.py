"""Test helpers: a private stand-in instance and a small client that speaks its wire format."""

import http.client
import json
import os
import shutil
import sys
import tempfile
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "devservice"))

from standin import main, wire  # noqa: E402
from standin.settings import Settings  # noqa: E402

DEMO_EMAIL = "demo@talvenor.test"
DEMO_PASSWORD = "talvenor-demo"


def settings():
    return Settings.load(os.environ.get("TALVENOR_SETTINGS_FILE"))


class Answer:
    def __init__(self, status, headers, body):
        self.status = status
        self.headers = headers
        self.body = body

    def decoded(self, key):
        return wire.decode_answer(key, self.body.decode("utf-8"))


class Instance:
    """One stand-in on free loopback ports with its own state folder."""

    def __init__(self, demo=False):
        self.settings = settings()
        self.state = tempfile.mkdtemp(prefix="standin-test-")
        self.running = main.start(self.settings, self.state, demo=demo)

    def close(self):
        self.running.stop()
        shutil.rmtree(self.state, ignore_errors=True)

    @property
    def ports(self):
        return self.running.ports

    # ---- API lines ----
    def raw_post(self, line, body, headers, timeout=10):
        conn = http.client.HTTPConnection("127.0.0.1", self.ports[line], timeout=timeout)
        try:
            conn.request("POST", "/", body=body, headers=headers)
            response = conn.getresponse()
            return Answer(response.status, dict(response.getheaders()), response.read())
        finally:
            conn.close()

    def signed(self, request, now=None):
        body = wire.encrypt_text(self.settings.payload_key, wire.compact_json(request))
        return body, wire.sign_request(self.settings, body, time.time() if now is None else now)

    def post(self, request, line="a", timeout=10):
        body, headers = self.signed(request)
        return self.raw_post(line, body.encode("ascii"), headers, timeout)

    def call(self, request, line="a"):
        """Posts a command and returns the decrypted answer object."""
        answer = self.post(request, line)
        assert answer.status == 200, (answer.status, answer.body)
        return answer.decoded(self.settings.payload_key)

    def command(self, command_type, session=None, /, **members):
        request = {"type": command_type}
        if session:
            request.update({"ID": session["ID"], "verify": session["verify"]})
        request.update({"language": "en", "platform": self.settings.platform})
        request.update(members)
        return self.call(request)

    def login(self, email=DEMO_EMAIL, password=DEMO_PASSWORD):
        return self.command("login", username=email, userpass=password, method="email", version="1.0.0")

    # ---- control side ----
    def control(self, path, body=None):
        url = self.running.control_url + path
        data = None if body is None else json.dumps(body).encode("utf-8")
        request = urllib.request.Request(url, data=data, method="GET" if body is None else "POST")
        try:
            with urllib.request.urlopen(request, timeout=10) as r:
                return json.load(r)
        except urllib.error.HTTPError as exc:
            return {"status": exc.code, **json.load(exc)}
