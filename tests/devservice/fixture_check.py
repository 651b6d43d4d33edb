"""Checks the shared stand-in that the ctest fixture started: both lines of the settings
override answer a signed sign-in, and the control side is where the control file says."""

import configparser
import json
import os
import time
import unittest
import urllib.request

from standin_client import DEMO_EMAIL, DEMO_PASSWORD, settings, wire


class FixtureCheck(unittest.TestCase):
    def test_both_lines_and_the_control_side(self):
        override = configparser.ConfigParser(interpolation=None)
        self.assertTrue(override.read(os.environ["TALVENOR_SETTINGS"]))
        self.assertEqual(override["api"]["api_scheme"], "http")
        control = open(os.environ["TALVENOR_DEVSERVICE_CONTROL_FILE"]).read().strip()
        s = settings()
        for line in ("api_line_a", "api_line_b"):
            with self.subTest(line):
                host = override["api"][line]
                self.assertTrue(host.startswith("127.0.0.1:"))
                body = wire.encrypt_text(s.payload_key, wire.compact_json({
                    "type": "login", "username": DEMO_EMAIL, "userpass": DEMO_PASSWORD, "method": "email",
                    "language": "en", "version": "1.0.0", "platform": s.platform}))
                request = urllib.request.Request("http://%s/" % host, body.encode("ascii"),
                                                 wire.sign_request(s, body, time.time()))
                with urllib.request.urlopen(request, timeout=10) as r:
                    self.assertEqual(wire.decode_answer(s.payload_key, r.read().decode())["code"], 200)
        with urllib.request.urlopen(control + "/health", timeout=10) as r:
            self.assertTrue(json.load(r)["ok"])


if __name__ == "__main__":
    unittest.main()
