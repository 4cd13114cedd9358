#!/usr/bin/env python3
"""The order checks of scripts/kill-under-load on small journals and databases: each case is a
fault the check must name (or a clean run it must pass), without a server."""
import importlib.machinery
import importlib.util
import json
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
_loader = importlib.machinery.SourceFileLoader("kill_under_load", os.path.join(ROOT, "scripts", "kill-under-load"))
_spec = importlib.util.spec_from_loader("kill_under_load", _loader)
kill = importlib.util.module_from_spec(_spec)
_loader.exec_module(kill)

PRODUCTS = {"ads.diamond60": 60, "ads.diamond300": 300}


def line(player, event, command, body):
    return (0, player, event, command, json.dumps(body))


def paid(player, order, product="ads.diamond60"):
    return line(player, "paid", "order", {"orderNum": order, "placementId": "p", "productId": product})


def credited(player, order, diamond, reward=60):
    return line(player, "credited", "saveOrder",
                {"orderNum": order, "serverProductId": "ads.diamond60", "diamond": diamond, "rewardCount": reward})


def unverified(player, order):
    return line(player, "unverified", "saveOrder", {"orderNum": order, "error": "Read"})


def refused(player, order, code, message):
    return line(player, "verifyRefused", "saveOrder", {"orderNum": order, "code": code, "message": message})


# One bot "b1" (account "c1") that bought order "o1" of 60 diamonds, as the database has it.
ORDERS = {"o1": ("c1", "ads.diamond60")}
CREDITS = {"o1": [("b1", "ads.diamond60")]}
PLAYERS = {"b1": ("c1", 160), "b2": ("c2", 100)}


class OrderChecks(unittest.TestCase):
    def test_cases(self):
        cases = [
            # (what, journal, orders, credits, players, a text every problem list must hold; None = clean)
            ("paid and credited once", [paid("b1", "o1"), credited("b1", "o1", 160)], ORDERS, CREDITS, PLAYERS,
             None),
            ("the answer lost, then refused as credited already",
             [paid("b1", "o1"), unverified("b1", "o1"), refused("b1", "o1", 100014, "the order was credited already")],
             ORDERS, CREDITS, PLAYERS, None),
            ("paid and never credited", [paid("b1", "o1"), credited("b1", "o1", 160)], ORDERS, {},
             {"b1": ("c1", 160)}, "credited 0 times"),
            ("credited twice", [paid("b1", "o1"), credited("b1", "o1", 160)], ORDERS,
             {"o1": [("b1", "ads.diamond60"), ("b1", "ads.diamond60")]}, PLAYERS, "credited 2 times"),
            ("answered as credited twice", [paid("b1", "o1"), credited("b1", "o1", 160), credited("b1", "o1", 220)],
             ORDERS, CREDITS, {"b1": ("c1", 220)}, "answered as credited twice"),
            ("credited to another player", [paid("b1", "o1"), credited("b1", "o1", 160)], ORDERS,
             {"o1": [("b2", "ads.diamond60")]}, PLAYERS, "is credited to b2"),
            ("a credit without its payment record", [paid("b1", "o1"), credited("b1", "o1", 160)], {}, CREDITS,
             PLAYERS, "has no payment record"),
            ("a credit of another product than paid", [paid("b1", "o1"), credited("b1", "o1", 160)],
             {"o1": ("c1", "ads.diamond300")}, CREDITS, PLAYERS, "was paid for ads.diamond300"),
            ("an order paid for another account", [paid("b1", "o1"), credited("b1", "o1", 160)],
             {"o1": ("c2", "ads.diamond60")}, CREDITS, PLAYERS, "paid for another account"),
            ("a credit no bot paid for", [], ORDERS, CREDITS, PLAYERS, "no bot paid for it"),
            ("a server error, then credited on the next attempt",
             [paid("b1", "o1"), line("b1", "unverified", "saveOrder", {"orderNum": "o1", "code": 5000,
                                                                     "error": "internal error"}),
              credited("b1", "o1", 160)], ORDERS, CREDITS, PLAYERS, None),
            ("a verification refused for another reason after a lost answer",
             [paid("b1", "o1"), unverified("b1", "o1"), refused("b1", "o1", 1000, "bad sign")], ORDERS, CREDITS,
             PLAYERS, "was refused (1000: bad sign)"),
            ("the first verification refused", [paid("b1", "o1"), refused("b1", "o1", 100014, "credited already")],
             ORDERS, CREDITS, PLAYERS, "was refused"),
            ("a verification never answered", [paid("b1", "o1"), unverified("b1", "o1")], ORDERS, CREDITS, PLAYERS,
             "never verified"),
            ("the answer's diamonds are not the product's", [paid("b1", "o1"), credited("b1", "o1", 400, 300)],
             ORDERS, CREDITS, {"b1": ("c1", 400)}, "answered 300 diamonds"),
            ("the database's diamonds below the last credit's answer", [paid("b1", "o1"), credited("b1", "o1", 160)],
             ORDERS, CREDITS, {"b1": ("c1", 159)}, "the database has 159"),
            ("the journal's credits are not the database's", [paid("b1", "o1"), credited("b1", "o1", 160)], ORDERS,
             {"o1": [("b1", "ads.diamond300")]}, {"b1": ("c1", 400)}, "the database credits 300 diamonds, the journal 60"),
        ]
        for what, journal, orders, credits, players, expected in cases:
            with self.subTest(what):
                problems, _ = kill.check_orders(journal, orders, credits, players, PRODUCTS)
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(expected in p for p in problems), problems)

    def test_figures_count_the_orders_and_the_lost_answers(self):
        journal = [paid("b1", "o1"), credited("b1", "o1", 160), paid("b2", "o2"), unverified("b2", "o2"),
                   refused("b2", "o2", 100014, "the order was credited already"),
                   line("b2", "payFailed", "order", {"placementId": "p", "code": -1, "error": "Connection"})]
        orders = {"o1": ("c1", "ads.diamond60"), "o2": ("c2", "ads.diamond60")}
        credits = {"o1": [("b1", "ads.diamond60")], "o2": [("b2", "ads.diamond60")]}
        problems, figures = kill.check_orders(journal, orders, credits, {"b1": ("c1", 160), "b2": ("c2", 160)},
                                              PRODUCTS)
        self.assertEqual(problems, [])
        self.assertEqual(figures, {"orders_paid": 2, "orders_credited": 2, "verifications_lost": 1, "pay_failures": 1,
                                   "verify_server_errors": 0})


if __name__ == "__main__":
    unittest.main()
