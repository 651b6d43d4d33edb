"""Cipher and request signature of the stand-in, against values computed with the openssl tool."""

import unittest

from standin_client import wire
from standin.settings import Settings

# Fixed identity so the vectors do not move with the development settings file.
VECTOR_SETTINGS = Settings({
    "payload_key": "TalvenorDevKey16", "signing_secret_id": "AKIDdevTalvenor0000000000000000000",
    "signing_secret_key": "devTalvenorSigningKey000000000000", "cloud_account_number": "1000000001",
    "cloud_function_host": "dev-function.talvenor.invalid", "platform": "2"})
PLAIN = '{"type":"get_Version","language":"en"}'
# printf '%s' "$PLAIN" | openssl enc -aes-128-ecb -K <hex of key> -nosalt | base64 -w0
BODY = "HYwNgEdetzyTV2zeUsv2ty4ncFC7fMBei5f+5IcnPIY1b29A7AHz58e719T3Fni4"
TIMESTAMP = "1781654399"          # 2026-06-16 23:59:59 UTC
CANONICAL_SHA256 = "ee0f1eeaebed3a55f96876c21ddcaf57422069b1cf52b957ef6a9857d3744f97"
# the HMAC chain computed step by step with `openssl dgst -sha256 -mac HMAC`
SIGNATURE = "082f1e638ecaf73b72a82421681964a781bcc97c4cebe1566195ed2d3b171a42"


class CipherTest(unittest.TestCase):
    def test_known_answer(self):
        self.assertEqual(wire.encrypt_text(VECTOR_SETTINGS.payload_key, PLAIN), BODY)
        self.assertEqual(wire.decrypt_body(VECTOR_SETTINGS.payload_key, BODY), PLAIN)

    def test_round_trip_and_answer_prefix(self):
        key = VECTOR_SETTINGS.payload_key
        for value in ({}, {"name": "健二 ✓", "n": 1}, "text", [1, 2], ""):
            for prefix in ("a", "=", "中"):
                with self.subTest(value=value, prefix=prefix):
                    answer = wire.encode_answer(key, value, prefix)
                    self.assertEqual(answer[0], prefix)
                    self.assertEqual(wire.decode_answer(key, answer), value)
        # the empty text still takes one block of padding
        self.assertEqual(len(wire.strict_b64decode(wire.encrypt_text(key, ""))), 16)

    def test_broken_bodies_fail_cleanly(self):
        key = VECTOR_SETTINGS.payload_key
        for body, reason in (("", "cipher"), ("abc", "base64"), ("not base64!", "base64"),
                             ("QUJD", "cipher")):  # three bytes: not a whole block
            with self.subTest(body=body):
                with self.assertRaises(wire.WireError) as caught:
                    wire.decrypt_body(key, body)
                self.assertEqual(caught.exception.reason, reason)
        # under another key the padding check fails, or by chance passes with garbage
        try:
            self.assertNotEqual(wire.decrypt_body(key, wire.encrypt_text(b"WrongKeyWrongKey", PLAIN)), PLAIN)
        except wire.WireError:
            pass


class SignatureTest(unittest.TestCase):
    def headers(self):
        return {k.lower(): v for k, v in wire.sign_request(VECTOR_SETTINGS, BODY, int(TIMESTAMP)).items()}

    def test_known_answer(self):
        canonical = wire.canonical_request(BODY, TIMESTAMP, VECTOR_SETTINGS.function_host,
                                           VECTOR_SETTINGS.account_number)
        self.assertEqual(wire.sha256_hex(canonical), CANONICAL_SHA256)
        self.assertEqual(wire.utc_date(TIMESTAMP), "2026-06-16")
        to_sign = wire.string_to_sign(canonical, "2026-06-16", TIMESTAMP)
        self.assertEqual(to_sign.split("\n")[:3], ["TC3-HMAC-SHA256", TIMESTAMP, "2026-06-16/scf/tc3_request"])
        self.assertEqual(wire.signature(VECTOR_SETTINGS.secret_key, to_sign, "2026-06-16"), SIGNATURE)
        self.assertEqual(self.headers()["authorization"],
                         "TC3-HMAC-SHA256 Credential=AKIDdevTalvenor0000000000000000000/2026-06-16/scf/"
                         "tc3_request, SignedHeaders=content-type;host;x-scf-cam-timestamp;x-scf-cam-uin, "
                         "Signature=" + SIGNATURE)

    def test_verification(self):
        now = int(TIMESTAMP) + 10
        wire.verify_request(VECTOR_SETTINGS, self.headers(), BODY, now, 300)
        flipped = BODY[:5] + ("A" if BODY[5] != "A" else "B") + BODY[6:]
        auth = self.headers()["authorization"]
        cases = [
            ("body byte", {}, flipped, now, "signature"),
            ("timestamp changed", {"x-scf-cam-timestamp": str(int(TIMESTAMP) - 1)}, BODY, now, "signature"),
            ("account", {"x-scf-cam-uin": "1000000002"}, BODY, now, "header"),
            ("content type", {"content-type": "application/json"}, BODY, now, "header"),
            ("missing header", {"authorization": None}, BODY, now, "header"),
            ("secret id", {"authorization": auth.replace("AKIDdev", "AKIDxyz")}, BODY, now, "authorization"),
            ("signature digit", {"authorization": auth[:-1] + ("0" if auth[-1] != "0" else "1")}, BODY, now,
             "signature"),
            ("date of another day", {"authorization": auth.replace("2026-06-16", "2026-06-17")}, BODY, now,
             "authorization"),
            ("stale", {}, BODY, int(TIMESTAMP) + 301, "timestamp"),
            ("from the future", {}, BODY, int(TIMESTAMP) - 301, "timestamp"),
            ("milliseconds", {"x-scf-cam-timestamp": TIMESTAMP + "000"}, BODY, now, "timestamp"),
        ]
        for name, change, body, at, reason in cases:
            with self.subTest(name):
                headers = self.headers()
                for key, value in change.items():
                    if value is None:
                        headers.pop(key)
                    else:
                        headers[key] = value
                with self.assertRaises(wire.WireError) as caught:
                    wire.verify_request(VECTOR_SETTINGS, headers, body, at, 300)
                self.assertEqual(caught.exception.reason, reason)


if __name__ == "__main__":
    unittest.main()
