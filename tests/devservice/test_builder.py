"""Role cards and storylines committed with "create_AI_Custom_Bot"."""

import base64
import json
import os
import unittest

from standin_client import Instance, ROOT, main

PNG = base64.b64encode(open(os.path.join(ROOT, "devservice", "seed", "files", "avatar_mira.png"), "rb").read()).decode()

DETAILS = {"charactername": "Mira", "age": "23", "gendercontent": "female", "race": "cat",
           "prologue": "Hello there.", "intro": "A sailor.", "background": "Grew up by the sea.",
           "worldview": "Islands."}


class BuilderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.s = Instance()

    @classmethod
    def tearDownClass(cls):
        cls.s.close()

    def setUp(self):
        self.s.control("/reset", {})
        self.session = self.s.login()

    def cmd(self, command_type, /, **members):
        return self.s.command(command_type, self.session, **members)

    def card(self, **changes):
        members = dict(createType=1, name="Mira", avatar=PNG, chatPic="", gender="0", classify="12",
                       classify2="2", introduction="A sailor", botID=None, tag=["sea", "cat"])
        members.update(changes)
        return self.cmd("create_AI_Custom_Bot", **members)

    def storyline(self, bot_id, **changes):
        members = dict(createType=2, botID=bot_id, name="Harbour", order="1", sort="Main", gender="0",
                       all="", isAll=0, introduction="At the harbour", book=[{"tide": "high at noon"}],
                       chatPic=PNG, indexID=None)
        members.update(DETAILS)
        members.update(changes)
        return self.cmd("create_AI_Custom_Bot", **members)

    def test_role_card_and_storyline_round(self):
        made = self.card()
        self.assertEqual(made["code"], 200)
        bot_id = made["ID"]
        info = self.cmd("get_AI_Custom_Info", getType=1, getID=bot_id, getIndex=1)["info"]
        self.assertEqual((info["Name"], info["Gender"], info["Category"], info["Category2"], info["Tag"]),
                         ("Mira", "0", "12", "2", ["sea", "cat"]))
        self.assertTrue(info["Avator"].startswith("http://127.0.0.1:"))

        line = self.storyline(bot_id)
        self.assertEqual((line["code"], line["ID"]), (200, "1"))
        story = self.cmd("get_AI_Custom_Info", getType=2, getID=bot_id, getIndex=1)["info"]
        self.assertEqual(story["AI_Info"]["AI_name"], "Mira")
        self.assertEqual(story["AI_Info"]["AI_book"], '[{"tide":"high at noon"}]')
        self.assertEqual(story["Sort"], "Main")

        # A change keeps one record.
        again = self.storyline(bot_id, createType=4, indexID="1", name="Harbour at night", chatPic=story["Bg"])
        self.assertEqual((again["code"], again["ID"]), (200, "1"))
        story = self.cmd("get_AI_Custom_Info", getType=2, getID=bot_id, getIndex=1)["info"]
        self.assertEqual(story["Name"], "Harbour at night")
        self.assertEqual(self.cmd("get_AI_Custom_Info", getType=2, getID=bot_id, getIndex=2)["code"], 1002)
        changed = self.card(createType=3, botID=bot_id, name="Mira II", avatar=info["Avator"])
        self.assertEqual((changed["code"], changed["ID"]), (200, bot_id))
        self.assertEqual(self.cmd("get_AI_Custom_Info", getType=1, getID=bot_id)["info"]["Name"], "Mira II")

    def test_refusals(self):
        cases = [
            ("no avatar", lambda: self.card(avatar="")),
            ("blank name", lambda: self.card(name="   ")),
            ("body type 0", lambda: self.card(classify2="0")),
            ("not a picture", lambda: self.card(avatar=base64.b64encode(b"hello").decode())),
            ("someone else's role", lambda: self.card(createType=3, botID="10025")),
        ]
        for name, call in cases:
            with self.subTest(name):
                self.assertEqual(call()["code"], 1002)
        bot_id = self.card()["ID"]
        story_cases = [
            ("required detail missing", dict(worldview="")),
            ("over the byte budget", dict(isAll=1, all="x" * 30000, charactername="M")),
            ("book not entries", dict(book=["x"])),
            ("unknown storyline", dict(createType=4, indexID="9")),
        ]
        for name, changes in story_cases:
            with self.subTest(name):
                self.assertEqual(self.storyline(bot_id, **changes)["code"], 1002)
        # Free text needs the role name; exactly at the budget passes, one byte more is refused.
        self.assertEqual(self.storyline(bot_id, isAll=1, all="x" * 30000, charactername="", book=[])["code"], 1002)
        self.assertEqual(self.storyline(bot_id, isAll=1, all="x" * 30000, charactername="M", book=[])["code"], 1002)
        self.assertEqual(self.storyline(bot_id, isAll=1, all="x" * 29999, charactername="M", book=[])["code"], 200)


ROLE = {"avatar": PNG, "name": "Wren", "introduction": "A deckhand.", "gender": "0", "age": "30", "gendercontent": "female",
        "race": "human", "intro": "Quiet.", "background": "Born on the ferry.", "home": "crew"}


class SceneBuilderTest(unittest.TestCase):
    """Scene cards, scene storylines and their role lists committed with "create_AI_Multi_Scene"."""

    @classmethod
    def setUpClass(cls):
        cls.s = Instance()

    @classmethod
    def tearDownClass(cls):
        cls.s.close()

    def setUp(self):
        self.s.control("/reset", {})
        self.session = self.s.login()

    def cmd(self, command_type, /, **members):
        return self.s.command(command_type, self.session, **members)

    def scene(self, **changes):
        members = dict(createType=1, name="Ferry", chatPic=PNG, classify1="0", classify2="4",
                       introduction="The last ferry.", botID=None, indexID=None, tag=["night"])
        members.update(changes)
        return self.cmd("create_AI_Multi_Scene", **members)

    def storyline(self, scene_id, **changes):
        members = dict(createType=2, botID=scene_id, indexID="", name="Crossing", introduction="Fog.",
                       backStory="b", worldview="w", prologue="p", storyStyle=None, storyGoes="", sort="Main",
                       order="1", chatPic=PNG)
        members.update(changes)
        return self.cmd("create_AI_Multi_Scene", **members)

    def roles(self, scene_id, index, entries):
        info = self.cmd("get_AI_Multi_Info", getType=2, getID=scene_id, getIndex=index)["info"]
        return self.storyline(scene_id, createType=4, indexID=index, chatPic=info["Bg"], botlist=entries)

    def test_scene_storyline_and_roles_round(self):
        scene_id = self.scene()["ID"]
        card = self.cmd("get_AI_Multi_Info", getType=1, getID=scene_id)["info"]
        self.assertEqual((card["Name"], card["Category_1"], card["Category_2"], card["Tag"]),
                         ("Ferry", "0", "4", ["night"]))
        index = self.storyline(scene_id)["ID"]
        self.assertEqual(index, "1")
        line = self.cmd("get_AI_Multi_Info", getType=2, getID=scene_id, getIndex=index)["info"]
        self.assertEqual((line["Botlist"], line["AI_Info"]["AI_startUp"]), ("[]", "p"))

        made = self.roles(scene_id, index, [dict(ROLE), dict(ROLE, name="Tam"), dict(ROLE, name="Ola")])
        self.assertEqual(made["code"], 200)
        ids = json.loads(self.cmd("get_AI_Multi_Info", getType=2, getID=scene_id, getIndex=index)["info"]["Botlist"])
        self.assertEqual(len(ids), 3)
        profiles = self.cmd("get_AI_Multi_Profile", list=ids)["info"]
        self.assertEqual([profiles[str(i)]["Name"] for i in ids], ["Wren", "Tam", "Ola"])
        self.assertEqual(profiles[str(ids[0])]["AI_Info"]["AI_relation"], "crew")

        # Reordered and one removed: the kept roles keep their IDs, the order is the one sent.
        kept = [dict(ROLE, botID=str(ids[2]), name="Ola"), dict(ROLE, botID=str(ids[0]), name="Wren",
                                                                   avatar=profiles[str(ids[0])]["Avator"])]
        self.assertEqual(self.roles(scene_id, index, kept)["code"], 200)
        after = json.loads(self.cmd("get_AI_Multi_Info", getType=2, getID=scene_id, getIndex=index)["info"]["Botlist"])
        self.assertEqual(after, [ids[2], ids[0]])

        # The scene is listed once it has a storyline, and the card can be changed.
        self.assertEqual(self.scene(createType=3, botID=scene_id, chatPic=card["Bg"], name="Ferry II")["ID"], scene_id)

    def test_refusals_change_nothing(self):
        scene_id = self.scene()["ID"]
        index = self.storyline(scene_id)["ID"]
        self.assertEqual(self.roles(scene_id, index, [dict(ROLE)])["code"], 200)
        before = self.cmd("get_AI_Multi_Info", getType=2, getID=scene_id, getIndex=index)["info"]["Botlist"]
        cases = [
            ("no background", lambda: self.scene(chatPic="")),
            ("theme out of range", lambda: self.scene(classify2="9")),
            ("someone else's scene", lambda: self.scene(createType=3, botID="7")),
            ("required detail missing", lambda: self.storyline(scene_id, worldview="")),
            ("unknown storyline", lambda: self.storyline(scene_id, createType=4, indexID="9")),
            ("nine roles", lambda: self.roles(scene_id, index, [dict(ROLE)] * 9)),
            ("role without a name", lambda: self.roles(scene_id, index, [dict(ROLE), dict(ROLE, name=" ")])),
            ("role without an avatar", lambda: self.roles(scene_id, index, [dict(ROLE, avatar="")])),
            ("one role twice", lambda: self.roles(scene_id, index, [dict(ROLE, botID=json.loads(before)[0])] * 2)),
        ]
        for name, call in cases:
            with self.subTest(name):
                self.assertEqual(call()["code"], 1002)
        after = self.cmd("get_AI_Multi_Info", getType=2, getID=scene_id, getIndex=index)["info"]["Botlist"]
        self.assertEqual(after, before)


if __name__ == "__main__":
    main()
