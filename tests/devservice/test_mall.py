"""The creator-points mall: a purchase changes creator points, stock and orders together, a
refused one (not enough points, sold out, unknown product) changes none of them; orders come
newest first, twenty at a time; the rankings list public creations by score."""

import shutil
import tempfile
import unittest

from standin_client import Instance, settings
from standin import main


class Bound(Instance):
    def __init__(self, running):
        self.settings = settings()
        self.running = running


class MallCommandsTest(unittest.TestCase):
    def setUp(self):
        self.state = tempfile.mkdtemp(prefix="standin-mall-")
        self.addCleanup(shutil.rmtree, self.state, True)
        self.running = main.start(settings(), self.state)
        self.addCleanup(lambda: self.running.stop())
        self.api = Bound(self.running)
        self.session = self.api.login()

    def cmd(self, command_type, /, **members):
        return self.api.command(command_type, self.session, **members)

    def state_of(self, index):
        info = self.cmd("get_User_Info")
        stock = None
        for category in self.cmd("get_CoinStore_Creator_List")["list"]:
            for product in category["list"]:
                if product["index"] == index:
                    stock = product["stock"]
        orders = len(self.cmd("get_CoinStore_Creator_History", startNum=0)["list"]) + \
            len(self.cmd("get_CoinStore_Creator_History", startNum=20)["list"])
        return info["coin_creator"], info["credit_free"], stock, orders

    def test_catalogue_hides_what_only_the_service_knows(self):
        categories = self.cmd("get_CoinStore_Creator_List")["list"]
        self.assertEqual([c["type"] for c in categories], ["Points", "Merchandise"])
        product = categories[0]["list"][0]
        self.assertNotIn("points", product)
        self.assertTrue(product["url"][0].startswith("http://127.0.0.1:"))

    def test_purchases_move_points_stock_and_orders_together(self):
        self.assertEqual(self.state_of("p500"), ("120", "300", "20", 25))
        answer = self.cmd("buy_CoinStore_Creator", productID="p500")
        self.assertEqual((answer["code"], answer["type"], answer["product"]), (200, "1", 500))
        self.assertEqual(self.state_of("p500"), ("40", "800", "19", 26))
        newest = self.cmd("get_CoinStore_Creator_History", startNum=0)["list"][0]
        self.assertEqual((newest["orderID"], newest["discount"], newest["content"]), (answer["orderID"], "80", ""))

        # Merchandise yields a code; an unlimited stock ("") stays as it is.
        answer = self.cmd("buy_CoinStore_Creator", productID="g-bookmark")
        self.assertEqual(answer["type"], "2")
        self.assertTrue(answer["product"].startswith("TV-"))
        self.assertEqual(self.state_of("g-bookmark"), ("20", "800", "", 27))

    def test_refusals_change_nothing(self):
        before = self.state_of("g-postcards")
        for product, code in (("g-artbook", 1007), ("g-keychain", 1009), ("nothing", 1002)):
            answer = self.cmd("buy_CoinStore_Creator", productID=product)
            self.assertEqual(answer["code"], code, product)
            self.assertTrue(answer["error"])
            self.assertEqual(self.state_of("g-postcards"), before)
        self.assertNotEqual(self.cmd("buy_CoinStore_Creator", productID=7)["code"], 200)

    def test_orders_page_by_twenty(self):
        first = self.cmd("get_CoinStore_Creator_History", startNum=0)["list"]
        second = self.cmd("get_CoinStore_Creator_History", startNum=20)["list"]
        self.assertEqual((len(first), len(second)), (20, 5))
        self.assertEqual(first[0]["orderID"], "20261210500000025")
        self.assertEqual(self.cmd("get_CoinStore_Creator_History", startNum=40)["list"], [])
        self.assertNotEqual(self.cmd("get_CoinStore_Creator_History", startNum=-1)["code"], 200)

    def test_rankings_sort_by_score(self):
        for command_type in ("get_AI_Custom_Rank", "get_AI_Multi_Rank"):
            ranking = self.cmd(command_type)["list"]
            for kind in ("Hottest", "Trending"):
                scores = [entry["Score"] for entry in ranking[kind]]
                self.assertTrue(scores, command_type)
                self.assertEqual(scores, sorted(scores, reverse=True))


if __name__ == "__main__":
    unittest.main()
