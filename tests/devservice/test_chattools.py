"""The chat tools' commands: save slots per level, save, overwrite, load (which writes the save's
history back where the AI chat reads it), delete; memory, persona and reports; all of it kept
across a restart."""

import shutil
import tempfile
import unittest

from standin_client import Instance, settings
from standin import main
from commands import chattools


class SlotRulesTest(unittest.TestCase):
    def test_slots_per_level(self):
        cases = [(-5, 3), (0, 3), (999, 3), (1000, 5), (2999, 5), (3000, 7), (8000, 9), (19999, 9),
                 (20000, 12), (50000, 15), (120000, 18), (300000, 21), (999999, 21), (1000000, 26),
                 (4999999, 26), (5000000, 31), (10 ** 12, 31)]
        for exp, slots in cases:
            self.assertEqual(chattools.save_slots(exp), slots, exp)


class Bound(Instance):
    def __init__(self, running):
        self.settings = settings()
        self.running = running


class ChatToolsCommandsTest(unittest.TestCase):
    def setUp(self):
        self.state = tempfile.mkdtemp(prefix="standin-tools-")
        self.addCleanup(shutil.rmtree, self.state, True)
        self.running = main.start(settings(), self.state)
        self.addCleanup(lambda: self.running.stop())
        self.api = Bound(self.running)
        self.session = self.api.login()

    def cmd(self, command_type, /, **members):
        return self.api.command(command_type, self.session, **members)

    def history(self, index="1"):
        return self.cmd("get_AI_Chat_History", getType=2, botID="10025", indexID=index)["list"]

    def test_saves_follow_the_history_and_survive_a_restart(self):
        seeded = self.history()
        self.assertTrue(seeded)
        first = self.cmd("save_AI_Chat_Saves", saveType=2, botID="10025", indexID="1", target_ID=0, note="harbour")
        self.assertEqual(first["code"], 200)
        # the chat goes on, then a second storyline is saved too
        self.cmd("delete_AI_Chat_Message", deleteType=2, botID="10025", indexID="1",
                 messageID=seeded[0]["MsgID"])
        self.assertEqual(len(self.history()), len(seeded) - 1)
        second = self.cmd("save_AI_Chat_Saves", saveType=2, botID="10025", indexID="2", target_ID="0", note="market")
        saves = self.cmd("get_AI_Chat_Saves", getType=2, botID="10025", indexID="1")["list"]
        self.assertEqual([(s["ID"], s["Index"], s["Note"], s["Name"]) for s in saves],
                         [(first["ID"], "1", "harbour", "Harbour Lights"), (second["ID"], "2", "market", "Winter Market")])
        self.assertEqual(len(saves[0]["History_Log"]), len(seeded))
        # loading the first save brings the deleted line back
        self.assertEqual(self.cmd("load_AI_Chat_Saves", loadType=2, target_ID=first["ID"])["code"], 200)
        self.assertEqual(self.history(), seeded)
        # overwrite with the current (shortened) state, then delete the other save
        self.cmd("delete_AI_Chat_Message", deleteType=2, botID="10025", indexID="1", messageID=seeded[0]["MsgID"])
        over = self.cmd("save_AI_Chat_Saves", saveType=2, botID="10025", indexID="1", target_ID=first["ID"], note="again")
        self.assertEqual(over["ID"], first["ID"])
        self.assertEqual(self.cmd("delete_AI_Chat_Saves", deleteType=2, target_ID=second["ID"])["code"], 200)
        self.assertEqual(self.cmd("delete_AI_Chat_Saves", deleteType=2, target_ID=second["ID"])["code"], 1002)
        self.assertEqual(self.cmd("load_AI_Chat_Saves", loadType=4, target_ID=first["ID"])["code"], 1002)

        self.running.stop()
        self.running = main.start(settings(), self.state)
        self.api = Bound(self.running)
        self.session = self.api.login()
        saves = self.cmd("get_AI_Chat_Saves", getType=2, botID="10025", indexID="1")["list"]
        self.assertEqual([(s["ID"], s["Note"], len(s["History_Log"])) for s in saves],
                         [(first["ID"], "again", len(seeded) - 1)])

    def test_the_level_limits_new_saves_only(self):
        # the demo user has 1800 experience: level 2, five slots
        for n in range(5):
            self.assertEqual(self.cmd("save_AI_Chat_Saves", saveType=4, botID="7", indexID="1", target_ID=0,
                                      note=str(n))["code"], 200)
        refused = self.cmd("save_AI_Chat_Saves", saveType=4, botID="7", indexID="1", target_ID=0, note="six")
        self.assertEqual(refused["code"], chattools.CODE_SAVE_SLOTS_FULL)
        self.assertIn("5", refused["error"])
        saves = self.cmd("get_AI_Chat_Saves", getType=4, botID="7", indexID="1")["list"]
        self.assertEqual(self.cmd("save_AI_Chat_Saves", saveType=4, botID="7", indexID="1", target_ID=saves[0]["ID"],
                                  note="over")["code"], 200)
        # another character has slots of its own
        self.assertEqual(self.cmd("save_AI_Chat_Saves", saveType=2, botID="10025", indexID="1", target_ID=0,
                                  note="x")["code"], 200)

    def test_memory_persona_storyline_and_reports(self):
        chat = dict(botID="10025", indexID="2")
        self.assertEqual(self.cmd("get_AI_Chat_Mem", getType=2, **chat)["sum"], "")
        self.cmd("set_AI_Chat_Mem", editType=2, sum="met at the market", imp="owes a map", **chat)
        got = self.cmd("get_AI_Chat_Mem", getType=2, **chat)
        self.assertEqual((got["sum"], got["imp"]), ("met at the market", "owes a map"))
        self.assertNotIn("gender", self.cmd("get_AI_Chat_Userinfo", getType=2, **chat))
        self.cmd("set_AI_Chat_Userinfo", editType=2, gender=1, name="Ash", intro="A cartographer", **chat)
        got = self.cmd("get_AI_Chat_Userinfo", getType=2, **chat)
        self.assertEqual((got["name"], got["gender"], got["intro"]), ("Ash", "1", "A cartographer"))
        self.assertEqual(self.cmd("set_AI_Chat_Userinfo", editType=2, gender=3, name="", intro="", **chat)["code"], 1002)

        self.assertEqual(self.cmd("set_AI_Chat_Storyline", editType=2, botID="10025", indexID="2")["code"], 200)
        self.assertEqual(self.cmd("get_AI_Chat_Storyline", getType=2, botID="10025")["index"], 2)
        self.assertEqual(self.cmd("set_AI_Chat_Storyline", editType=2, botID="10025", indexID="9")["code"], 1002)

        for report_type, last in ((2, 10), (4, 10), (5, 6)):
            for reason in range(2, last + 1):
                self.assertEqual(self.cmd("report_User", reportType=report_type, reportID="10025", reason=reason,
                                          content="why")["code"], 200, (report_type, reason))
            self.assertEqual(self.cmd("report_User", reportType=report_type, reportID="1", reason=last + 1,
                                      content="")["code"], 1002)
        reports = self.api.control("/store")
        self.assertEqual(len(reports["chattools"]["reports"]), 9 + 9 + 5)


class ChatSettingCommandsTest(unittest.TestCase):
    """Deleting and publishing what the user wrote, and the official biography."""

    def setUp(self):
        self.state = tempfile.mkdtemp(prefix="standin-settings-")
        self.addCleanup(shutil.rmtree, self.state, True)
        self.running = main.start(settings(), self.state)
        self.addCleanup(lambda: self.running.stop())
        self.api = Bound(self.running)
        self.session = self.api.login()

    def cmd(self, command_type, /, **members):
        return self.api.command(command_type, self.session, **members)

    def storylines(self, bot_id):
        return [s["Index"] for s in self.cmd("get_AI_Custom_List", getType=9, search=bot_id, startNum=0)["list"]]

    def test_delete_a_storyline_then_the_character(self):
        self.assertEqual(self.storylines("10032"), ["1", "2", "3"])
        self.assertEqual(self.cmd("delete_AI_Custom_Bot", deleteType=2, deleteID="10032", indexID="2")["code"], 200)
        self.assertEqual(self.storylines("10032"), ["1", "3"])
        self.assertNotEqual(self.cmd("delete_AI_Custom_Bot", deleteType=2, deleteID="10032", indexID="2")["code"], 200)
        self.assertEqual(self.cmd("delete_AI_Custom_Bot", deleteType=1, deleteID="10032", indexID="")["code"], 200)
        self.assertNotEqual(self.cmd("get_AI_Custom_Info", getType=1, getID="10032")["code"], 200)

    def test_only_the_author_deletes_or_publishes(self):
        # 10025 belongs to another user; scene 7 too
        self.assertNotEqual(self.cmd("delete_AI_Custom_Bot", deleteType=1, deleteID="10025", indexID="")["code"], 200)
        self.assertNotEqual(self.cmd("delete_AI_Multi_Scene", deleteType=1, deleteID="7", indexID="")["code"], 200)
        self.assertNotEqual(self.cmd("public_AI", publicType="2", botID="10025", indexID="")["code"], 200)
        self.assertEqual(self.cmd("delete_AI_Multi_Scene", deleteType=1, deleteID="10", indexID="")["code"], 200)
        self.assertNotEqual(self.cmd("get_AI_Multi_Info", getType=1, getID="10")["code"], 200)

    def test_clear_one_storyline_history(self):
        self.assertTrue(self.cmd("get_AI_Chat_History", getType=2, botID="10025", indexID="1")["list"])
        answer = self.cmd("delete_AI_Chat_History", editType=2, botID="10025", deleteType="2", indexID="1")
        self.assertEqual(answer["code"], 200)
        self.assertEqual(self.cmd("get_AI_Chat_History", getType=2, botID="10025", indexID="1")["list"], [])

    def test_publish(self):
        self.assertEqual(self.cmd("public_AI", publicType="2", botID="10032", indexID="")["code"], 200)
        self.assertEqual(self.cmd("get_AI_Custom_Info", getType=1, getID="10032")["info"]["Public"], "1")
        # the kind travels as text
        self.assertNotEqual(self.cmd("public_AI", publicType=2, botID="10032", indexID="")["code"], 200)

    def test_biography(self):
        answer = self.cmd("get_AI_Single_Info", botID="27", indexID=1)
        stories = answer["list"]["story"]
        self.assertEqual([(s["index"], s.get("limit", 0)) for s in stories], [(1, 0), (2, 2)])
        self.assertEqual(stories[1]["name"]["en"], "Sparks")
        self.assertEqual(self.cmd("get_AI_Single_Info", botID="28", indexID=1)["list"]["story"], [])
        self.assertNotEqual(self.cmd("get_AI_Single_Info", botID="99", indexID=1)["code"], 200)


if __name__ == "__main__":
    unittest.main()
