"""The commands the stand-in answers, from its seeded store."""

import base64
import json
import os
import unittest
import urllib.parse
import urllib.request

from standin_client import DEMO_EMAIL, DEMO_PASSWORD, Instance, ROOT, main

PNG = open(os.path.join(ROOT, "devservice", "seed", "files", "avatar_mira.png"), "rb").read()


class CommandTest(unittest.TestCase):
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

    def test_login(self):
        self.assertEqual(self.session["code"], 200)
        self.assertEqual(self.session["ID"], "10001")
        self.assertTrue(all(isinstance(self.session[k], str) and self.session[k]
                            for k in ("ID", "verify", "secretkey")))
        # a second sign-in gets its own token; the first stays valid
        second = self.s.login(DEMO_EMAIL.upper())
        self.assertNotEqual(second["verify"], self.session["verify"])
        self.assertEqual(self.cmd("get_User_Info")["code"], 200)
        for email, password in ((DEMO_EMAIL, "wrong"), ("nobody@talvenor.test", DEMO_PASSWORD),
                                (DEMO_EMAIL, "")):
            with self.subTest(email=email, password=password):
                answer = self.s.login(email, password)
                self.assertEqual(answer["code"], 1003)
                self.assertNotIn("verify", answer)
        self.assertEqual(self.s.command("login", username=DEMO_EMAIL, userpass=DEMO_PASSWORD,
                                        method="phone", version="1")["code"], 1002)

    def test_profile_and_assets(self):
        profile = self.cmd("get_User_Self_Profile")
        self.assertEqual((profile["code"], profile["ID"], profile["name"], profile["gender"]),
                         (200, "10001", "Demo Traveller", 1))
        with urllib.request.urlopen(profile["avatar"], timeout=5) as r:
            self.assertTrue(r.read().startswith(b"\x89PNG"))
        assets = self.cmd("get_User_Info")
        self.assertEqual(assets["credit_paid"], "5000")
        self.assertEqual(assets["communityExitsCount"], "2")
        block = json.loads(json.loads(assets["User_Info"])["block"])
        self.assertEqual(block, {"Author": [10004]})

    def test_block_toggles(self):
        first = self.cmd("edit_User_AI_Block", editType=1, userID=10002)
        self.assertEqual(first["list"]["Author"], [10004, 10002])
        second = self.cmd("edit_User_AI_Block", editType=1, userID=10004)
        self.assertEqual(second["list"]["Author"], [10002])
        assets = self.cmd("get_User_Info")
        self.assertEqual(json.loads(json.loads(assets["User_Info"])["block"])["Author"], [10002])
        for user_id in ("10002", 10001, 0, True):
            with self.subTest(user_id=user_id):
                self.assertEqual(self.cmd("edit_User_AI_Block", editType=1, userID=user_id)["code"], 1002)

    def test_edit_profile(self):
        before = self.cmd("get_User_Self_Profile")
        picture = base64.b64encode(PNG).decode("ascii")
        answer = self.cmd("edit_User_Self_Profile", avatar=picture, bg_profile="", gender=0,
                          name=" Renamed ", signature="新的签名")
        self.assertEqual(answer["code"], 200)
        after = self.cmd("get_User_Self_Profile")
        self.assertEqual((after["name"], after["gender"], after["signature"]), (" Renamed ", 0, "新的签名"))
        self.assertEqual(after["bg_profile"], before["bg_profile"])  # "" keeps the background
        with urllib.request.urlopen(after["avatar"], timeout=5) as r:
            self.assertEqual(r.read(), PNG)
        # the card page sends the stored gender as text and a new background
        self.cmd("edit_User_Self_Profile", avatar="", bg_profile=picture, gender="2", name="n", signature="s")
        again = self.cmd("get_User_Self_Profile")
        self.assertEqual((again["gender"], again["avatar"]), ("2", after["avatar"]))
        self.assertNotEqual(again["bg_profile"], before["bg_profile"])
        bad = [("blank name", {"name": "   "}), ("gender 3", {"gender": 3}), ("gender true", {"gender": True}),
               ("avatar not base64", {"avatar": "@@@"}),
               ("avatar not a picture", {"avatar": base64.b64encode(b"hello").decode()}),
               ("signature missing", {"signature": None})]
        for name, change in bad:
            with self.subTest(name):
                members = dict(avatar="", bg_profile="", gender=1, name="ok", signature="ok")
                members.update(change)
                members = {k: v for k, v in members.items() if v is not None}
                self.assertEqual(self.cmd("edit_User_Self_Profile", **members)["code"], 1002)
        self.assertEqual(self.cmd("get_User_Self_Profile")["name"], "n")

    def test_persona(self):
        persona = self.cmd("get_User_AI_Profile")
        self.assertEqual((persona["name"], persona["gender"]), ("Traveller", "1"))
        self.assertEqual(self.cmd("edit_User_AI_Profile", gender=2, name="", intro="")["code"], 200)
        self.assertEqual(self.cmd("get_User_AI_Profile"),
                         {"code": 200, "error": "", "gender": 2, "name": "", "intro": ""})
        self.assertEqual(self.cmd("edit_User_AI_Profile", gender=0, name="n", intro="字" * 1333)["code"], 200)
        self.assertEqual(self.cmd("edit_User_AI_Profile", gender=0, name="n", intro="字" * 1334)["code"], 1002)

    def test_registration_with_a_mailed_code(self):
        email = "new.user+tag@talvenor.test"
        send = dict(method="email", username=email, version="1.0.0")
        self.assertEqual(self.s.command("regis_Code_Send", **send)["code"], 200)
        mail = self.s.control("/mail?to=" + urllib.parse.quote(email))
        self.assertEqual(mail["mail"][0]["purpose"], "register")
        code = mail["last_code"]
        self.assertRegex(code, r"^\d{6}$")
        verify = dict(send, userpass="pw 1", code="000000" if code != "000000" else "111111")
        self.assertEqual(self.s.command("regis_Code_Verify", **verify)["code"], 1006)
        verify["code"] = code
        created = self.s.command("regis_Code_Verify", **verify)
        self.assertEqual(created["code"], 200)
        self.assertTrue(all(isinstance(created[k], str) for k in ("ID", "verify", "secretkey", "userCredit")))
        profile = self.s.command("get_User_Self_Profile", created)
        self.assertEqual((profile["ID"], profile["gender"]), (created["ID"], "2"))
        self.assertEqual(self.s.login(email, "pw 1")["ID"], created["ID"])
        # the code is spent, and the address is now taken
        self.assertEqual(self.s.command("regis_Code_Verify", **verify)["code"], 1004)
        self.assertEqual(self.s.command("regis_Code_Send", **send)["code"], 1004)
        self.assertEqual(self.s.command("regis_Code_Send", **dict(send, username="not-an-address"))["code"], 1002)

    def test_wrong_codes_spend_the_code(self):
        email = "tries@talvenor.test"
        self.s.command("regis_Code_Send", method="email", username=email, version="1")
        code = self.s.control("/mail?to=" + email)["last_code"]
        wrong = "%06d" % ((int(code) + 1) % 1000000)
        for _ in range(5):
            self.s.command("regis_Code_Verify", method="email", username=email, version="1", userpass="p", code=wrong)
        answer = self.s.command("regis_Code_Verify", method="email", username=email, version="1", userpass="p", code=code)
        self.assertEqual(answer["code"], 1006)

    def test_password_reset(self):
        send = dict(method="email", username=DEMO_EMAIL, version="1.0.0")
        self.assertEqual(self.s.command("login_Forget_Send", **dict(send, username="x@talvenor.test"))["code"], 1005)
        self.assertEqual(self.s.command("login_Forget_Send", **send)["code"], 200)
        code = self.s.control("/mail?to=%s&purpose=reset" % DEMO_EMAIL)["last_code"]
        self.assertEqual(self.s.command("login_Forget_Verify", **dict(send, userpass="  new  ", code=code))["code"], 200)
        self.assertEqual(self.s.login()["code"], 1003)
        self.assertEqual(self.s.login(password="  new  ")["code"], 200)

    def test_official_characters(self):
        bots = self.cmd("get_AI_Single_List")["list"]
        self.assertEqual([b["Name"] for b in bots], ["Aria", "Bastian", "Corin", "Dalia"])
        with urllib.request.urlopen(bots[0]["Cover"], timeout=5) as r:
            self.assertTrue(r.read().startswith(b"\x89PNG"))
        ranks = self.cmd("get_AI_Ofiicial_Rank")["list"]
        self.assertEqual(ranks[1], {"Bot_ID": "26", "Exp": "4300"})

    def test_version(self):
        answer = self.s.command("get_Version", language="jp")
        self.assertEqual((answer["version"], answer["update"]), ("20107", "20100"))
        self.assertEqual(answer["content"], "不具合を修正しました。")
        self.s.control("/store/app", {"value": {"version": {"version": "20108", "update": "20108", "url": ""}}})
        self.assertEqual(self.s.command("get_Version")["update"], "20108")

    def test_gift(self):
        gift = dict(giftID="10002", amount=1200, message="for the lighthouse story")
        self.assertEqual(self.cmd("gift_User_Credit", **gift)["credit_paid"], "3800")
        self.assertEqual(self.cmd("get_User_Info")["credit_paid"], "3800")
        mira = self.s.login("mira@talvenor.test", "mira-demo")
        self.assertEqual(self.s.command("get_User_Info", mira)["credit_paid"], "2000")
        cases = [({"amount": 3801}, 1007), ({"giftID": "99999"}, 1008), ({"giftID": "10001"}, 1002),
                 ({"amount": 0}, 1002), ({"amount": "100"}, 1002), ({"giftID": ""}, 1008)]
        for change, code in cases:
            with self.subTest(change=change):
                self.assertEqual(self.cmd("gift_User_Credit", **dict(gift, **change))["code"], code)
        self.assertEqual(self.cmd("get_User_Info")["credit_paid"], "3800")


class PersistenceTest(unittest.TestCase):
    def test_store_survives_a_restart_and_reset_restores_the_seed(self):
        s = Instance()
        try:
            session = s.login()
            s.command("edit_User_AI_Profile", session, gender=0, name="Kept", intro="")
            s.running.stop()
            s.running = main.start(s.settings, s.state)
            session = s.login()
            self.assertEqual(s.command("get_User_AI_Profile", session)["name"], "Kept")
            s.control("/reset", {})
            self.assertEqual(s.command("get_User_AI_Profile", s.login())["name"], "Traveller")
            # the old session token is gone with the reset
            self.assertEqual(s.command("get_User_Info", session)["code"], 4)
            self.assertNotIn("password_hash", json.dumps(s.control("/store")))
            with open(os.path.join(s.state, "store.json"), encoding="utf-8") as f:
                self.assertNotIn("talvenor-demo", f.read())
        finally:
            s.close()


if __name__ == "__main__":
    unittest.main()
