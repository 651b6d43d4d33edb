#!/usr/bin/python3
"""Writes crypto_vectors.json: known answers for the request cipher, the answer decipher, the
request signature and the local-string cipher, computed with Python's cryptography package so
that they do not come from the client's own code. Run: /usr/bin/python3 make_crypto_vectors.py"""
import base64
import json
import os

from cryptography.hazmat.primitives import hashes, hmac, padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

KEYS = {
    "payload_key": "VectorPayloadKey",
    "local_string_key": "VectorLocal0Key1",
    "secret_id": "AKIDvector0000000000000000000000test",
    "secret_key": "vectorSigningSecretKey0000000000",
    "cloud_function_host": "vector-function.example.invalid",
    "cloud_account_number": "1234567890",
}


def aes_ecb_encrypt(key: bytes, data: bytes) -> bytes:
    padder = padding.PKCS7(128).padder()
    padded = padder.update(data) + padder.finalize()
    enc = Cipher(algorithms.AES(key), modes.ECB()).encryptor()
    return enc.update(padded) + enc.finalize()


def aes_ecb_decrypt_raw(key: bytes, data: bytes) -> bytes:
    dec = Cipher(algorithms.AES(key), modes.ECB()).decryptor()
    return dec.update(data) + dec.finalize()


def sha256_hex(data: bytes) -> str:
    h = hashes.Hash(hashes.SHA256())
    h.update(data)
    return h.finalize().hex()


def hmac_sha256(key: bytes, msg: bytes) -> bytes:
    h = hmac.HMAC(key, hashes.SHA256())
    h.update(msg)
    return h.finalize()


def compact(obj) -> str:
    return json.dumps(obj, ensure_ascii=False, separators=(",", ":"), sort_keys=True)


payload_key = KEYS["payload_key"].encode()
local_key = KEYS["local_string_key"].encode()

# Request bodies: the command as compact JSON (members in sorted order, as the client writes them).
commands = [
    {"ID": "42", "language": "zh", "platform": "2", "type": "get_User_Info", "verify": None},
    {"language": "jp", "method": "email", "name": "雪の夜 ✨", "type": "login", "userpass": "p/w\"1",
     "version": "1.0.0", "count": 3, "ratio": 0.5, "flag": True, "list": [1, "a"]},
]
payloads = []
for cmd in commands:
    text = compact(cmd)
    body = base64.b64encode(aes_ecb_encrypt(payload_key, text.encode())).decode()
    payloads.append({"json": text, "body": body})

# Answers: one arbitrary leading character, then base64 of the ciphertext.
answers = []
for lead, plain in [("x", '{"code":200,"error":"","list":[]}'), ("é", '"plain text"'),
                    ("9", "")]:
    answers.append({"answer": lead + base64.b64encode(aes_ecb_encrypt(payload_key, plain.encode())).decode(),
                    "plain": plain})
# Malformed UTF-8 inside the plain text reads as U+FFFD.
bad_utf8 = b'{"e":"\xff"}'
answers.append({"answer": "#" + base64.b64encode(aes_ecb_encrypt(payload_key, bad_utf8)).decode(),
                "plain": bad_utf8.decode("utf-8", errors="replace")})

good = base64.b64encode(aes_ecb_encrypt(payload_key, b'{"code":200}')).decode()
# A ciphertext under another key whose last block does not unpad.
wrong_key = b"AnotherKey000000"
candidate = None
for i in range(200):
    data = ('{"code":%d}' % i).encode()
    c = aes_ecb_encrypt(wrong_key, data)
    raw = aes_ecb_decrypt_raw(payload_key, c)
    try:
        u = padding.PKCS7(128).unpadder()
        u.update(raw)
        u.finalize()
    except ValueError:
        candidate = base64.b64encode(c).decode()
        break
bad_answers = {
    "empty": "",
    "one character": "x",
    "not base64": "x" + good[:-4] + "!!!!",
    "missing padding": "x" + good.rstrip("="),
    "inner whitespace": "x" + good[:8] + " " + good[8:],
    "not a whole block": "x" + base64.b64encode(aes_ecb_encrypt(payload_key, b"abc")[:15]).decode(),
    "wrong key": "x" + candidate,
}

# Signature of the first body at a fixed instant.
timestamp = "1765000000"  # 2025-12-06T05:46:40Z
date = "2025-12-06"
body = payloads[0]["body"]
canonical = "\n".join([
    "POST", "/", "",
    "content-type:application/json; charset=utf-8",
    "host:" + KEYS["cloud_function_host"],
    "x-scf-cam-timestamp:" + timestamp,
    "x-scf-cam-uin:" + KEYS["cloud_account_number"],
    "",
    "content-type;host;x-scf-cam-timestamp;x-scf-cam-uin",
    sha256_hex(body.encode()),
])
scope = date + "/scf/tc3_request"
string_to_sign = "\n".join(["TC3-HMAC-SHA256", timestamp, scope, sha256_hex(canonical.encode())])
k_date = hmac_sha256(("TC3" + KEYS["secret_key"]).encode(), date.encode())
k_service = hmac_sha256(k_date, b"scf")
k_signing = hmac_sha256(k_service, b"tc3_request")
signature = hmac_sha256(k_signing, string_to_sign.encode()).hex()
authorization = ("TC3-HMAC-SHA256 Credential=" + KEYS["secret_id"] + "/" + scope
                 + ", SignedHeaders=content-type;host;x-scf-cam-timestamp;x-scf-cam-uin, Signature="
                 + signature)

local_strings = []
for text in ["", "secret-Pass_123", "0123456789abcdef", "密码🔑"]:
    local_strings.append({"text": text,
                          "base64": base64.b64encode(aes_ecb_encrypt(local_key, text.encode())).decode()})

out = {
    "keys": KEYS,
    "payloads": payloads,
    "answers": answers,
    "bad_answers": bad_answers,
    "signature": {"body": body, "timestamp": timestamp, "date": date, "canonical_request": canonical,
                  "string_to_sign": string_to_sign, "signature": signature, "authorization": authorization},
    "local_strings": local_strings,
}
path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "crypto_vectors.json")
with open(path, "w", encoding="utf-8") as f:
    json.dump(out, f, ensure_ascii=False, indent=1)
    f.write("\n")
