"""The wire format of the service API: payload cipher and the cloud-function request signature.

Bodies are AES-128-ECB with PKCS7 padding, base64 encoded. Requests carry a TC3-HMAC-SHA256
signature for the "scf" service over four signed headers; the signed host is the cloud-function
host, not the address the request reached.
"""

import base64
import binascii
import hashlib
import hmac
import json
import re
from datetime import datetime, timezone

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

ALGORITHM = "TC3-HMAC-SHA256"
SERVICE = "scf"
REQUEST_TYPE = "tc3_request"
CONTENT_TYPE = "application/json; charset=utf-8"
SIGNED_HEADERS = "content-type;host;x-scf-cam-timestamp;x-scf-cam-uin"


class WireError(Exception):
    """A body or header that does not follow the wire format; `reason` names what failed."""

    def __init__(self, reason, detail=""):
        super().__init__(reason + (": " + detail if detail else ""))
        self.reason = reason


# ---- payload cipher ----

def aes_encrypt(key, data):
    padder = padding.PKCS7(128).padder()
    padded = padder.update(data) + padder.finalize()
    enc = Cipher(algorithms.AES(key), modes.ECB()).encryptor()
    return enc.update(padded) + enc.finalize()


def aes_decrypt(key, data):
    if not data or len(data) % 16:
        raise WireError("cipher", "ciphertext length %d is not a whole number of blocks" % len(data))
    dec = Cipher(algorithms.AES(key), modes.ECB()).decryptor()
    padded = dec.update(data) + dec.finalize()
    unpadder = padding.PKCS7(128).unpadder()
    try:
        return unpadder.update(padded) + unpadder.finalize()
    except ValueError as exc:
        raise WireError("cipher", "bad padding") from exc


def warm_up(settings):
    """Makes the first use of the cipher and the signature now (the library sets itself up on
    first use), so the first request is answered as fast as the later ones."""
    body = encrypt_text(settings.payload_key, compact_json({"type": "warm_up"}))
    decrypt_body(settings.payload_key, body)
    sign_request(settings, body, 0)


def strict_b64decode(text):
    try:
        return base64.b64decode(text, validate=True)
    except (binascii.Error, ValueError) as exc:
        raise WireError("base64", str(exc)) from exc


def compact_json(value):
    """JSON as the client writes it: no spaces, characters outside ASCII as they are."""
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def encrypt_text(key, text):
    return base64.b64encode(aes_encrypt(key, text.encode("utf-8"))).decode("ascii")


def decrypt_body(key, body):
    """Request body (base64 text) -> plain text."""
    if isinstance(body, bytes):
        try:
            body = body.decode("ascii")
        except UnicodeDecodeError as exc:
            raise WireError("base64", "body is not ASCII") from exc
    plain = aes_decrypt(key, strict_b64decode(body))
    try:
        return plain.decode("utf-8")
    except UnicodeDecodeError as exc:
        raise WireError("utf8", "decrypted body is not UTF-8") from exc


def encode_answer(key, value, prefix):
    """An answer as the service sends it: one leading character, then the encrypted JSON."""
    return prefix + encrypt_text(key, compact_json(value))


def decode_answer(key, text):
    """Inverse of encode_answer, for tests: drop the first character, decrypt, parse."""
    plain = aes_decrypt(key, strict_b64decode(text[1:]))
    return json.loads(plain.decode("utf-8", errors="replace"))


# ---- request signature ----

def sha256_hex(text):
    return hashlib.sha256(text.encode("utf-8")).hexdigest()


def _hmac(key, message):
    return hmac.new(key, message.encode("utf-8"), hashlib.sha256).digest()


def canonical_request(body, timestamp, function_host, account_number):
    return "\n".join([
        "POST",
        "/",
        "",
        "content-type:" + CONTENT_TYPE,
        "host:" + function_host,
        "x-scf-cam-timestamp:" + timestamp,
        "x-scf-cam-uin:" + account_number,
        "",
        SIGNED_HEADERS,
        sha256_hex(body),
    ])


def credential_scope(date):
    return date + "/" + SERVICE + "/" + REQUEST_TYPE


def string_to_sign(canonical, date, timestamp):
    return "\n".join([ALGORITHM, timestamp, credential_scope(date), sha256_hex(canonical)])


def signature(secret_key, to_sign, date):
    date_key = _hmac(("TC3" + secret_key).encode("utf-8"), date)
    service_key = _hmac(date_key, SERVICE)
    signing_key = _hmac(service_key, REQUEST_TYPE)
    return hmac.new(signing_key, to_sign.encode("utf-8"), hashlib.sha256).hexdigest()


def authorization(secret_id, date, sig):
    return (ALGORITHM + " Credential=" + secret_id + "/" + credential_scope(date)
            + ", SignedHeaders=" + SIGNED_HEADERS + ", Signature=" + sig)


def utc_date(timestamp):
    return datetime.fromtimestamp(int(timestamp), tz=timezone.utc).strftime("%Y-%m-%d")


def sign_request(settings, body, now):
    """Headers a client sends for `body` at time `now` (seconds): used by the tests."""
    timestamp = str(int(now))
    date = utc_date(timestamp)
    canonical = canonical_request(body, timestamp, settings.function_host, settings.account_number)
    sig = signature(settings.secret_key, string_to_sign(canonical, date, timestamp), date)
    return {
        "Authorization": authorization(settings.secret_id, date, sig),
        "Content-Type": CONTENT_TYPE,
        "X-Scf-Cam-Timestamp": timestamp,
        "X-Scf-Cam-Uin": settings.account_number,
    }


_AUTH_RE = re.compile(
    r"^TC3-HMAC-SHA256 Credential=(?P<id>[^/,\s]+)/(?P<date>\d{4}-\d{2}-\d{2})/scf/tc3_request, "
    r"SignedHeaders=(?P<signed>[a-z0-9;-]+), Signature=(?P<sig>[0-9a-f]{64})$")


def verify_request(settings, headers, body, now, window):
    """Checks the four headers, the timestamp window and the signature of one request.

    `headers` maps lower-case header names to values; `body` is the raw body text.
    Raises WireError naming the first check that failed."""
    for name in ("authorization", "content-type", "x-scf-cam-timestamp", "x-scf-cam-uin"):
        if name not in headers:
            raise WireError("header", "missing " + name)
    if headers["content-type"] != CONTENT_TYPE:
        raise WireError("header", "content-type")
    if headers["x-scf-cam-uin"] != settings.account_number:
        raise WireError("header", "x-scf-cam-uin")
    timestamp = headers["x-scf-cam-timestamp"]
    if not re.fullmatch(r"[0-9]{1,12}", timestamp):
        raise WireError("timestamp", "not whole seconds")
    if abs(int(timestamp) - now) > window:
        raise WireError("timestamp", "outside the accepted window")
    match = _AUTH_RE.match(headers["authorization"])
    if not match:
        raise WireError("authorization", "malformed")
    if match.group("id") != settings.secret_id:
        raise WireError("authorization", "unknown secret id")
    if match.group("signed") != SIGNED_HEADERS:
        raise WireError("authorization", "signed headers")
    date = match.group("date")
    if date != utc_date(timestamp):
        raise WireError("authorization", "credential date is not the UTC date of the timestamp")
    canonical = canonical_request(body, timestamp, settings.function_host, settings.account_number)
    expected = signature(settings.secret_key, string_to_sign(canonical, date, timestamp), date)
    if not hmac.compare_digest(expected, match.group("sig")):
        raise WireError("signature", "signature does not match")
