"""Reads the build-time settings INI that the client is built with."""

import configparser
import os

DEFAULT_SETTINGS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "config", "development.ini")

REQUIRED_KEYS = ("payload_key", "signing_secret_id", "signing_secret_key",
                 "cloud_account_number", "cloud_function_host", "platform")


class SettingsError(Exception):
    pass


class Settings:
    """The values the service side needs: keys, signing identity and the platform value."""

    def __init__(self, values):
        missing = [k for k in REQUIRED_KEYS if not values.get(k)]
        if missing:
            raise SettingsError("settings file lacks: " + ", ".join(missing))
        self.payload_key = values["payload_key"].encode("utf-8")
        if len(self.payload_key) != 16:
            raise SettingsError("payload_key must be 16 bytes")
        self.secret_id = values["signing_secret_id"]
        self.secret_key = values["signing_secret_key"]
        self.account_number = values["cloud_account_number"]
        self.function_host = values["cloud_function_host"]
        self.platform = values["platform"]
        self.maker_site = values.get("maker_site", "https://www.talvenor.invalid")

    @classmethod
    def load(cls, path=None):
        path = path or DEFAULT_SETTINGS
        parser = configparser.ConfigParser(interpolation=None)
        if not parser.read(path, encoding="utf-8"):
            raise SettingsError("cannot read settings file " + path)
        values = {}
        for section in parser.sections():
            for key, value in parser.items(section):
                values.setdefault(key, value.strip())
        return cls(values)
