"""The settings' commands: the AI settings record replaced whole and read back by the AI chat's
command, and the replacement words saved, read back as JSON text and refused when malformed."""

import json
import shutil
import tempfile
import unittest

from standin_client import Instance, settings
from standin import main


class Bound(Instance):
    def __init__(self, running):
        self.settings = settings()
        self.running = running


class SettingsCommandsTest(unittest.TestCase):
    def setUp(self):
        self.state = tempfile.mkdtemp(prefix="standin-settings-")
        self.addCleanup(shutil.rmtree, self.state, True)
        self.running = main.start(settings(), self.state)
        self.addCleanup(lambda: self.running.stop())
        self.api = Bound(self.running)
        self.session = self.api.login()

    def cmd(self, command_type, /, **members):
        return self.api.command(command_type, self.session, **members)

    def test_ai_setting_is_replaced_and_read_back(self):
        info = self.cmd("get_User_AI_Setting")["info"]
        self.assertEqual(info["Language"], "en")
        info["Language"] = "English"
        self.assertEqual(self.cmd("edit_User_AI_Setting", **info)["code"], 200)
        again = self.cmd("get_User_AI_Setting")["info"]
        self.assertEqual(again["Language"], "English")
        self.assertEqual(again["Mode"], info["Mode"])
        self.assertNotEqual(self.cmd("edit_User_AI_Setting", Language="x", Mode="1")["code"], 200)

    def test_replacement_words(self):
        self.assertEqual(json.loads(self.cmd("get_User_AI_Replace")["list"]), [])
        words = [{"from": "cat", "to": "猫"}, {"from": " ", "to": ""}]
        self.assertEqual(self.cmd("edit_User_AI_Replace", replaceList=words)["code"], 200)
        self.assertEqual(json.loads(self.cmd("get_User_AI_Replace")["list"]), words)
        for bad in ([{"from": "", "to": "x"}], [{"from": "a"}], "text", [{"from": "a", "to": 1}]):
            self.assertNotEqual(self.cmd("edit_User_AI_Replace", replaceList=bad)["code"], 200, bad)
        self.assertEqual(json.loads(self.cmd("get_User_AI_Replace")["list"]), words)
        self.assertEqual(self.cmd("edit_User_AI_Replace", replaceList=None)["code"], 200)
        self.assertEqual(json.loads(self.cmd("get_User_AI_Replace")["list"]), [])


if __name__ == "__main__":
    unittest.main()
