#!/usr/bin/env python3
"""Writes the opening and the ending movie (OpMovie, EdMovie).

The opening: the little agency, the boss, the ten-trillion-yen debt and the
one question; the ending: the last installment, the celebration, the town at
sunrise. Stops wait for a tap; the scene's methods are called by name
("playSE:e4" plays the effect e4)."""
import math

from clipkit import *  # noqa: F401,F403
from movie import Movie


def sky(name, top, bottom):
    return shape(name, [{"noLine": True}, {"gradient": [[top, 0], [bottom, 1]], "angle": 90},
                        {"rect": [-100, -200, 840, 1360]}])


def town(name, colour, y=620, seed=1):
    ops = [{"noLine": True}, {"fill": colour}]
    x = -80
    i = seed
    while x < 720:
        w = 60 + (i * 37) % 70
        h = 120 + (i * 53) % 220
        ops.append({"rect": [x, y - h, w, h + 600]})
        if i % 3 == 0:
            ops.append({"poly": [x - 6, y - h, x + w / 2, y - h - 40, x + w + 6, y - h]})
        x += w + 6
        i += 1
    ops += [{"fill": "#FFE28A", "alpha": 0.8}]
    x = -80
    i = seed
    while x < 720:
        w = 60 + (i * 37) % 70
        h = 120 + (i * 53) % 220
        for r in range(2, int(h / 40)):
            if (r + i) % 3:
                ops.append({"rect": [x + 12, y - h + r * 36, 10, 12]})
        x += w + 6
        i += 1
    return shape(name, ops)


def ground(name, colour="#8A7452", y=620):
    return shape(name, [{"noLine": True}, {"fill": colour}, {"rect": [-100, y, 840, 700]},
                        {"fill": "#6E5B40"}, {"rect": [-100, y, 840, 10]}])


def clouds(name, y=180):
    ops = [{"noLine": True}, {"fill": "#FFFFFF", "alpha": 0.9}]
    for cx, cy, r in ((100, 0, 40), (140, -20, 50), (190, 0, 40), (420, 60, 34), (460, 40, 44), (500, 60, 34)):
        ops.append({"circle": [cx, cy, r]})
    return shape(name, ops, y=y)


def caption(name, html, y=748, h=170, size=30):
    return container(name, [
        shape("panel", panel_ops(30, 0, 580, h)),
        text("txt", 54, 20, 532, h - 40, html, size, INK, True, "center", lines=3),
    ], y=y, mouseEnabled=False, mouseChildren=False)


def bubble(name, html, x, y, w=440, h=150, tail=(80, 0), size=30, fill=PAPER, color=INK):
    tx, ty = tail
    ops = panel_ops(0, 0, w, h, 30, fill)
    if ty >= 0:
        ops += [{"line": [4, INK]}, {"fill": fill}, {"poly": [tx - 24, h - 2, tx + 24, h - 2, tx, h + 40]},
                {"noLine": True}, {"fill": fill}, {"rect": [tx - 20, h - 8, 40, 8]}]
    else:
        ops += [{"line": [4, INK]}, {"fill": fill}, {"poly": [tx - 24, 2, tx + 24, 2, tx, -40]},
                {"noLine": True}, {"fill": fill}, {"rect": [tx - 20, 0, 40, 8]}]
    return container(name, [shape("balloon", ops),
                            text("txt", 20, 16, w - 40, h - 32, html, size, color, True, "center", lines=3)],
                     x=x, y=y, mouseEnabled=False, mouseChildren=False)


def big(name, html, y, size=64, color=GOLD, x=0, w=640, h=None, outline=4):
    return text(name, x, y, w, h or size * 1.5, html, size, color, True, "center", outline=[outline, INK])


def band(name, y, h, colour="#1B1410", alpha=0.85):
    return shape(name, [{"noLine": True}, {"fill": colour, "alpha": alpha}, {"rect": [-100, y, 840, h]}])


def frame_border():
    return shape("_waku", [{"line": [14, INK]}, {"fill": "#000000", "alpha": 0}, {"roundRect": [0, 0, 640, 960, 30]},
                           {"noLine": True}, {"fill": INK}, {"rect": [-200, -300, 200, 1560]},
                           {"rect": [640, -300, 200, 1560]}], mouseEnabled=False)


def paper(name, title, lines=4, w=420, h=300, x=110, y=260):
    ops = panel_ops(0, 0, w, h, 8, "#FFFDF4")
    ops += [{"noLine": True}, {"fill": "#C9BBA2"}]
    for i in range(lines):
        ops.append({"rect": [40, 110 + i * 38, w - 80, 6]})
    return container(name, [shape("sheet", ops), text("title", 0, 24, w, 56, title, 40, INK, True, "center")],
                     x=x, y=y, mouseEnabled=False, mouseChildren=False)


def stamp(name, label, x, y, colour=RED, r=70, size=44):
    return container(name, [
        shape("ring", [{"line": [8, colour]}, {"fill": "#FFFFFF", "alpha": 0.15}, {"circle": [0, 0, r]},
                       {"line": [3, colour]}, {"circle": [0, 0, r - 12]}]),
        text("txt", -r, -size * 0.72, 2 * r, size * 1.45, label, size, colour, True, "center"),
    ], x=x, y=y, rotation=-12, mouseEnabled=False, mouseChildren=False)


def pen(name, x, y):
    return shape(name, [{"line": [3, INK]}, {"fill": "#3F7CC4"}, {"poly": [0, 0, 14, -10, 94, -120, 80, -130, 0, -16]},
                        {"fill": GOLD}, {"poly": [0, 0, 14, -10, 0, -16]}], x=x, y=y)


def signature(name, x, y, w=240):
    ops = [{"line": [5, "#1E3A6E"]}, {"move": [0, 0]}]
    for i in range(8):
        ops.append({"curve": [i * w / 8 + w / 16, -26 if i % 2 else 22, (i + 1) * w / 8, 0]})
    return shape(name, ops, x=x, y=y)


def sparkles(name, pts, colour=GOLD):
    ops = [{"noLine": True}, {"fill": colour}]
    for (cx, cy, r) in pts:
        ops.append({"poly": [cx, cy - r, cx + r * 0.3, cy - r * 0.3, cx + r, cy, cx + r * 0.3, cy + r * 0.3,
                             cx, cy + r, cx - r * 0.3, cy + r * 0.3, cx - r, cy, cx - r * 0.3, cy - r * 0.3]})
    return shape(name, ops)


def logo(name, y):
    return container(name, [
        shape("plate", [{"noLine": True}, {"fill": "#000000", "alpha": 0.3}, {"roundRect": [46, 10, 548, 190, 40]},
                        {"line": [6, INK]}, {"gradient": [[PAPER, 0], ["#F7E2B5", 1]], "angle": 90},
                        {"roundRect": [40, 0, 560, 190, 40]},
                        {"noLine": True}, {"fill": GOLD}, {"roundRect": [70, 150, 500, 10, 5]}]),
        text("title", 40, 14, 560, 100, "カノメリア", 76, WOOD_DARK, True, "center", outline=[3, INK]),
        text("sub", 40, 108, 560, 44, "〜 10兆円返済物語 〜", 28, RED, True, "center"),
    ], y=y, mouseEnabled=False, mouseChildren=False)


def opening():
    m = Movie("OpMovie", 595)
    # A. The town and the little agency.
    A = (1, 73)
    m.add(sky("sky_day", "#7CC3E8", "#DDF1FA"), A)
    m.add(clouds("clouds", 160), (1, 73, {"drift": (-60, 0)}))
    m.add(town("town_back", "#A9C6D6", 560, 3), (1, 73, {"drift": (-20, 0)}))
    m.add(town("town_front", "#8FA9B8", 640, 7), A)
    m.add(ground("street", "#B9A68A", 700), A)
    m.add(bitmap("agency", "Build_1", x=170, y=430, scale=1), (1, 73, {"enter": "down", "distance": 500, "enterFrames": 14}))
    m.add(caption("cap1", "ここは、とある下町の<br>小さな不動産屋。"), (12, 51, {"enter": "fade"}))
    m.add(bitmap("walker", "C_1_F_1", x=-120, y=590),
          (52, 73, {"drift": (330, 0)}))
    m.add(caption("cap2", "あなたは今日から、<br>この店をまかされた新米店長。"), (53, 73, {"enter": "fade"}))
    m.stop(49, 71)
    # B. Inside the office; the boss comes in.
    B = (74, 306)
    m.add(bitmap("office_bg", "Bg_1", x=0, y=-90), (74, 306, {"enter": "fade"}))
    m.add(bitmap("player", "R_1_1", x=-30, y=360), (76, 251, {"enter": "left", "distance": 300}))
    m.add(bitmap("player_shock", "R_1_3", x=-30, y=360), (252, 306, {"keys": [(252, {"x": -40}), (254, {"x": -20}), (256, {"x": -30})]}))
    m.add(bitmap("boss", "Boss_1", x=330, y=330), (107, 295, {"enter": "right", "distance": 420, "enterFrames": 12}))
    m.add(bitmap("boss_smug", "Boss_2", x=330, y=330), (296, 306))
    m.add(caption("cap3", "そこへやって来たのは、<br>この店のオーナー「社長」。"), (120, 181, {"enter": "fade"}))
    m.se(106, "e4")
    m.stop(180)
    m.se(181, "e6")
    m.add(bubble("b_listen", "いいか、よく聞け。", 200, 170, 400, 110, (300, 0)), (182, 194, {"enter": "pop", "exit": None}))
    m.se(193, "e5")
    m.add(bubble("b_debt", "この店には<br><font color=\"#D9433B\">借金</font>がある！", 170, 150, 440, 160, (330, 0), 36),
          (194, 248, {"enter": "pop"}))
    m.se(248, "e7")
    m.stop(248)
    # C. The sum, one beat a tap.
    m.add(band("debt_band", 110, 290), (249, 296, {"exit": None}))
    m.add(big("beat_sono", "その額……", 200, 52, PAPER), (249, 249, {"exit": None}))
    m.add(big("beat_number", "10,000,000,000,000円", 140, 46, GOLD), (250, 296, {"exit": None}))
    m.add(big("beat_chou", "10兆円！！", 230, 96, RED, outline=5), (251, 296, {"exit": None, "keys": [
        (252, {"scale": 1.25, "x": -80, "y": 210, "tween": True}), (258, {"scale": 1, "x": 0, "y": 230})]}))
    m.stop(249, 250, 251)
    m.se(273, "e8")
    m.add(bubble("b_shock", "じゅ、じゅうちょう！？", 10, 420, 360, 100, (140, 0), 28), (274, 296, {"enter": "pop", "exit": None}))
    m.stop(295)
    m.add(bubble("b_rule", "利子はつけねえ。<br>そのかわり、きっちり返してもらうぞ。", 30, 150, 580, 150, (450, 0), 26),
          (296, 306, {"exit": None}))
    m.stop(305)
    # D. The contract.
    m.add(sky("desk_bg", "#5E3A20", "#2B1A0E"), (307, 451, {"enter": "fade"}))
    m.add(paper("contract", "借用書", 4), (307, 451, {"enter": "up", "distance": 600, "enterFrames": 8}))
    m.add(text("contract_sum", 150, 346, 340, 44, "金 10,000,000,000,000円也", 24, INK, True, "center"), (315, 451))
    m.add(signature("sign", 200, 510, 240), (311, 451, {"keys": [(311, {"scaleX": 0, "tween": True}), (335, {"scaleX": 1})]}))
    m.add(pen("pen", 200, 520), (311, 337, {"drift": (240, 0), "exit": "fade"}))
    m.se(311, "e9")
    m.se(338, "e10")
    m.add(stamp("seal", "印", 470, 500), (338, 451, {"enter": "thump", "enterFrames": 5}))
    m.add(caption("cap4", "返済するたびに、<br>新しい町の事務所が手に入る。"), (350, 414, {"enter": "fade", "exit": None}))
    for i, n in enumerate((2, 4, 6, 8)):
        m.add(bitmap("office%d" % n, "Build_%d" % n, x=-10 + i * 150, y=590, scale=0.55),
              (360 + i * 10, 451, {"enter": "pop"}))
    m.se(413, "e8")
    m.add(caption("cap5", "目指すは<br><font color=\"#D9433B\">10兆円の完済</font>だ！"), (414, 451, {"enter": "fade"}))
    m.se(450, "e1")
    m.stop(450)
    # E. The boss leans in; the question.
    m.add(sky("dark_bg", "#3A2A1C", "#120C08"), (452, 595))
    m.add(sparkles("rays", [(100, 200, 30), (540, 260, 24), (90, 640, 20), (560, 700, 28)], "#7A4B22"),
          (452, 505, {"exit": None}))
    m.add(bitmap("boss_close", "Boss_2", x=110, y=200, scale=1.4), (452, 505, {"enter": "fade", "exit": None}))
    m.add(big("beat_saa", "さあ、", 690, 44, PAPER, x=40, w=200), (478, 481, {"exit": None}))
    m.add(big("beat_kakugo", "覚悟は", 690, 44, PAPER, x=220, w=200), (479, 481, {"exit": None}))
    m.add(big("beat_iika", "いいか？", 690, 44, PAPER, x=400, w=200), (480, 481, {"exit": None}))
    m.add(big("beat_dou", "どうする！？", 770, 60, RED), (481, 481, {"exit": None}))
    m.stop(478, 479, 480)
    m.se(481, "e1")
    m.stop(481)
    m.label("sentakuFrame", 482)
    q = container("question", [
        shape("panel", panel_ops(50, 0, 540, 200)),
        text("txt", 70, 26, 500, 150, "10兆円の借金、<br>返してみせるか？", 36, INK, True, "center", lines=2),
    ], y=560, mouseEnabled=False, mouseChildren=False)
    m.add(q, (482, 498, {"enter": "pop", "exit": None}))
    m.add(button("yes_btn", 330, 790, 250, 96, "やってやる！", GREEN, size=30), (486, 497, {"enter": "fade", "exit": None}))
    m.add(button("no_btn", 60, 790, 250, 96, "むりです…", RED, size=30), (486, 497, {"enter": "fade", "exit": None}))
    m.cue(491, "stop", {"call": "setDoubleButton"})
    m.cue(498, {"call": "buttonJump"})
    m.label("noFrame", 499)
    m.add(bubble("b_again", "なんだと？ 聞こえんなあ。<br>もう一度聞くぞ！", 80, 560, 480, 150, (300, -1), 30, "#FFE0DC"),
          (499, 505, {"enter": "pop", "enterFrames": 2, "exit": None}))
    m.stop(501)
    m.cue(505, {"gotoAndPlay": "sentakuFrame"})
    m.label("yesFrame", 506)
    # F. Yes: the first lesson, then the title.
    m.add(sky("shop_bg", "#F3E2C7", "#E2C9A2"), (506, 567))
    m.add(bitmap("boss_happy", "Boss_2", x=320, y=240), (506, 567, {"enter": "right", "distance": 300, "enterFrames": 2}))
    m.add(bubble("b_good", "よく言った！", 40, 160, 340, 110, (250, 0), 40), (506, 567, {"enter": "pop", "enterFrames": 2}))
    m.stop(508)
    for i, n in enumerate((1, 3, 5)):
        m.add(bitmap("prop%d" % n, "Bukken_1_%d" % n, x=-20 + i * 200, y=560, scale=0.8), (512 + i * 6, 567, {"enter": "pop"}))
    m.add(caption("cap6", "物件を仕入れて、<br>お客に高く売るんだ。<br>まずはそこからだ！", 730, 190, 28), (512, 567, {"enter": "fade"}))
    m.stop(566)
    m.add(sky("title_sky", "#F2B631", "#7CC3E8"), (568, 595))
    m.add(town("title_town", "#8FA9B8", 760, 5), (568, 595, {"enter": "up", "distance": 200}))
    m.add(logo("_m3", 300), (572, 595, {"enter": "pop", "exit": None}))
    m.add(sparkles("title_sparkles", [(80, 260, 26), (570, 250, 32), (120, 560, 20), (540, 560, 24)]),
          (578, 595, {"enter": "pop", "exit": None}))
    m.cue(595, "stop", {"call": "opEnd"})
    m.cue(1, {"call": "playBGM:op"})
    m.add(frame_border(), (1, 595, {"exit": None}))
    m.save()


def ending():
    m = Movie("EdMovie", 479)
    m.cue(1, {"call": "playBGM:ed"})
    # A. The last day.
    m.add(sky("dusk", "#E98B5A", "#F7D7A8"), (1, 55))
    m.add(town("dusk_town", "#6C5A70", 620, 11), (1, 55, {"drift": (-30, 0)}))
    m.add(ground("dusk_street", "#7B6A55", 700), (1, 55))
    m.add(bitmap("tower", "Build_8", x=170, y=420), (1, 55, {"enter": "fade"}))
    m.add(caption("cap1", "そして、ついに——<br>最後の返済の日。"), (8, 52, {"enter": "fade", "exit": None}))
    m.stop(51)
    m.add(bitmap("office_bg", "Bg_8", x=0, y=-90), (52, 110))
    m.add(bitmap("boss", "Boss_1", x=170, y=300), (52, 110, {"exit": None}))
    m.add(bubble("b_1", "……", 200, 150, 240, 100, (120, 0), 40), (52, 52, {"exit": None}))
    m.add(bubble("b_2", "ふむ。", 200, 150, 240, 100, (120, 0), 40), (53, 53, {"exit": None}))
    m.add(bubble("b_3", "確かに受け取った。", 120, 150, 400, 100, (200, 0), 36), (54, 64, {"exit": None}))
    m.stop(52, 53, 54)
    # B. The debt board counts down to nothing.
    m.add(band("board", 620, 240, "#1B1410", 0.9), (58, 110, {"enter": "fade", "exit": None}))
    m.add(text("board_label", 0, 640, 640, 50, "借金残高", 32, GOLD, True, "center"), (58, 110, {"exit": None}))
    steps = ["4兆1520億5741万円", "3兆円", "2兆円", "1兆円", "5000億円", "100億円", "1億円", "0円"]
    for i, s in enumerate(steps):
        f0 = 62 + i * 5
        f1 = f0 + 4 if i + 1 < len(steps) else 110
        m.add(big("count%d" % i, s, 700, 64 if i + 1 < len(steps) else 80, "#FFFFFF" if i + 1 < len(steps) else GOLD),
              (f0, f1, {"exit": None}))
    m.add(stamp("kansai", "完済", 500, 620, RED, 80, 44), (100, 110, {"enter": "thump", "enterFrames": 5, "exit": None}))
    m.stop(109)
    # C. The boss says it.
    m.add(sky("gold_bg", "#F7D774", "#F2B631"), (111, 169))
    m.add(sparkles("gold_rays", [(90, 200, 36), (560, 240, 30), (80, 620, 24), (560, 640, 30)], "#FFFFFF"), (111, 169))
    m.add(bitmap("boss_smug", "Boss_2", x=170, y=320), (111, 169, {"enter": "pop"}))
    m.add(bubble("b_done", "10兆円、<br><font color=\"#D9433B\">完済</font>だ！", 120, 130, 400, 150, (200, 0), 44),
          (117, 155, {"enter": "pop", "exit": None}))
    m.add(bubble("b_well", "……よくやったな。", 120, 130, 400, 150, (200, 0), 40), (156, 159, {"exit": None}))
    m.stop(155, 156)
    # D. The ball opens.
    m.add(shape("ball_l", [{"line": [4, INK]}, {"fill": GOLD}, {"poly": [0, -70, -70, 0, 0, 70]},
                           {"ellipse": [-70, -70, 70, 140]}], x=320, y=130),
          (157, 273, {"keys": [(157, {"rotation": 0, "tween": True}), (166, {"rotation": -40})], "exit": None}))
    m.add(shape("ball_r", [{"line": [4, INK]}, {"fill": GOLD}, {"ellipse": [0, -70, 70, 140]}], x=320, y=130),
          (157, 273, {"keys": [(157, {"rotation": 0, "tween": True}), (166, {"rotation": 40})], "exit": None}))
    m.add(container("banner", [
        shape("cloth", [{"line": [4, INK]}, {"fill": "#FFFFFF"}, {"rect": [-70, 0, 140, 320]},
                        {"fill": RED}, {"rect": [-70, 0, 140, 16]}]),
        text("txt", -60, 30, 120, 280, "祝<br>完<br>済", 64, RED, True, "center", lines=3)], x=320, y=150),
        (160, 273, {"keys": [(160, {"scaleY": 0, "tween": True}), (167, {"scaleY": 1})], "exit": None}))
    m.add(clip("confetti", "Paper_confetti", x=320, y=480), (160, 273, {"exit": None}))
    m.se(168, "e11")
    m.stop(168)
    # E. The town celebrates.
    m.add(sky("party_bg", "#FFE9C2", "#F3E2C7"), (169, 274))
    for i, (n, x, y) in enumerate(((4, -60, 440), (9, 380, 430), (14, 150, 500), (21, 420, 560), (25, -80, 580))):
        m.add(bitmap("guest%d" % n, "R_%d_2" % n, x=x, y=y, scale=0.8), (172 + i * 5, 274, {"enter": "up", "distance": 400}))
    m.add(clip("confetti2", "Paper_confetti", x=320, y=480), (169, 274))
    m.add(caption("cap2", "町じゅうの人が<br>お祝いに駆けつけた。", 170), (195, 272, {"enter": "fade", "exit": None}))
    m.add(caption("cap3", "いまや、町いちばんの<br>不動産屋だ。", 170), (273, 274, {"exit": None}))
    m.stop(272, 273)
    # F. The papers.
    m.add(sky("desk_bg", "#5E3A20", "#2B1A0E"), (275, 377))
    m.add(bitmap("news", "News_1", x=40, y=170), (280, 322, {"enter": "right", "distance": 700, "enterFrames": 10,
                                                            "keys": [(298, {"scaleX": 1, "tween": True}),
                                                                     (301, {"scaleX": -0.1, "x": 320, "tween": True}),
                                                                     (304, {"scaleX": 1, "x": 40})]}))
    m.add(big("headline", "10兆円 完済！", 120, 60, RED), (304, 322, {"enter": "pop"}))
    m.se(298, "e8")
    m.add(bitmap("boss_last", "Boss_2", x=330, y=560, scale=0.9), (320, 322, {"exit": None}))
    m.add(bubble("b_shop", "これからは、お前の店だ。", 20, 620, 330, 150, (300, 0), 28), (320, 320, {"exit": None}))
    m.add(bubble("b_more", "だが、商売は<br>まだまだ続くぞ！", 20, 620, 330, 150, (300, 0), 28), (321, 322, {"exit": None}))
    m.stop(319, 320, 321)
    m.add(paper("deed", "権利書", 4), (323, 377, {"enter": "up", "distance": 600, "enterFrames": 8}))
    m.add(signature("sign", 200, 510, 240), (334, 377, {"keys": [(334, {"scaleX": 0, "tween": True}), (356, {"scaleX": 1})]}))
    m.add(pen("pen", 200, 520), (334, 358, {"drift": (240, 0)}))
    m.se(334, "e9")
    m.se(361, "e10")
    m.add(stamp("seal", "済", 470, 500), (361, 377, {"enter": "thump", "enterFrames": 5}))
    m.add(caption("cap4", "店の権利書が、<br>あなたの手に。"), (340, 377, {"enter": "fade"}))
    m.stop(376)
    # G. Sunrise.
    m.se(377, "e8")
    m.add(sky("dawn", "#F7B267", "#7CC3E8"), (377, 479, {"enter": "fade"}))
    m.add(town("dawn_town", "#8FA9B8", 640, 2), (377, 479, {"drift": (-30, 0), "exit": None}))
    m.add(ground("dawn_street", "#B9A68A", 700), (377, 479, {"exit": None}))
    m.add(bitmap("agency", "Build_1", x=170, y=430), (382, 479, {"enter": "up", "distance": 300, "exit": None}))
    m.add(bitmap("walker", "C_1_F_2", x=-120, y=590), (392, 479, {"drift": (300, 0), "exit": None}))
    m.add(logo("logo", 160), (420, 479, {"enter": "pop", "exit": None}))
    m.add(caption("cap5", "〜 そして商売は続く 〜<br>ありがとうございました！"), (440, 479, {"enter": "fade", "exit": None}))
    m.cue(479, "stop", {"call": "edEnd"})
    m.add(frame_border(), (1, 479, {"exit": None}))
    m.save()


if __name__ == "__main__":
    opening()
    ending()
