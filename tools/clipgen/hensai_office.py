#!/usr/bin/env python3
"""Writes the repayment office and the office list with their popups."""
import math

from clipkit import *  # noqa: F401,F403


def boss_room():
    """The boss's office: panelled wall, a window on the town, the safe, the big desk."""
    wall = shape("wall", [{"noLine": True}, {"gradient": [["#EED9B8", 0], [WALL, 0.6], ["#E2C9A2", 1]], "angle": 90},
                          {"rect": [-60, -200, 760, 820]},
                          {"fill": "#C89A64"}, {"rect": [-60, 420, 760, 12]},
                          {"gradient": [[WOOD, 0], [WOOD_DARK, 1]], "angle": 90}, {"rect": [-60, 432, 760, 260]}]
                  + [op for i in range(9) for op in ({"fill": "#8E5A2C", "alpha": 0.5}, {"rect": [-40 + i * 84, 450, 4, 230]})])
    floor = shape("floor", [{"noLine": True}, {"gradient": [["#8A2F2A", 0], ["#5E1F1C", 1]], "angle": 90},
                            {"rect": [-60, 680, 760, 560]},
                            {"fill": GOLD, "alpha": 0.5}, {"rect": [-60, 700, 760, 6]}, {"rect": [-60, 1180, 760, 6]}])
    window = shape("window", [{"line": [6, WOOD_DARK]}, {"gradient": [["#2B3F73", 0], ["#E98B5A", 1]], "angle": 90},
                              {"roundRect": [400, 226, 200, 170, 8]},
                              {"noLine": True}, {"fill": "#1F2A44"},
                              {"rect": [410, 330, 30, 60]}, {"rect": [446, 300, 40, 90]}, {"rect": [492, 316, 26, 74]},
                              {"rect": [524, 280, 34, 110]}, {"rect": [562, 340, 30, 50]},
                              {"fill": "#FFE28A"}, {"rect": [454, 312, 6, 6]}, {"rect": [470, 330, 6, 6]},
                              {"rect": [532, 296, 6, 6]}, {"rect": [544, 320, 6, 6]}, {"rect": [500, 330, 6, 6]},
                              {"line": [6, WOOD_DARK]}, {"move": [500, 226]}, {"lineTo": [500, 396]},
                              {"move": [400, 311]}, {"lineTo": [600, 311]}])
    scroll = shape("scroll", [{"line": [3, INK]}, {"fill": PAPER}, {"rect": [52, 230, 110, 170]},
                              {"fill": WOOD_DARK}, {"rect": [44, 222, 126, 12]}, {"rect": [44, 396, 126, 12]}])
    safe = shape("safe", [{"noLine": True}, {"fill": "#000000", "alpha": 0.25}, {"roundRect": [28, 470, 130, 190, 10]},
                          {"line": [4, INK]}, {"fill": "#4E5661"}, {"roundRect": [22, 462, 130, 190, 10]},
                          {"fill": "#6B7480"}, {"roundRect": [36, 478, 102, 156, 6]},
                          {"fill": GOLD}, {"circle": [87, 540, 22]}, {"fill": "#4E5661"}, {"circle": [87, 540, 10]},
                          {"fill": "#C9CED6"}, {"rect": [120, 592, 10, 28]}])
    plant = shape("plant", [{"line": [4, INK]}, {"fill": "#C7663A"}, {"poly": [556, 560, 616, 560, 606, 650, 566, 650]},
                            {"fill": "#4FA56B"}, {"ellipse": [540, 470, 40, 100]}, {"ellipse": [576, 450, 40, 120]},
                            {"ellipse": [600, 490, 34, 80]}])
    boss = bitmap("boss", "Boss_1", x=170, y=196, mouseEnabled=False)
    desk = shape("desk", [{"noLine": True}, {"fill": "#000000", "alpha": 0.3}, {"roundRect": [56, 500, 540, 170, 16]},
                          {"line": [4, INK]}, {"gradient": [["#9A5F2E", 0], [WOOD_DARK, 1]], "angle": 90},
                          {"roundRect": [50, 490, 540, 170, 16]},
                          {"fill": WOOD}, {"roundRect": [40, 476, 560, 30, 10]},
                          {"fill": "#8E5A2C"}, {"roundRect": [90, 530, 180, 100, 8]}, {"roundRect": [370, 530, 180, 100, 8]},
                          {"fill": GOLD}, {"rect": [170, 574, 20, 8]}, {"rect": [450, 574, 20, 8]}])
    plate = container("nameplate", [
        shape("plate", [{"line": [3, INK]}, {"fill": "#2B2118"}, {"roundRect": [250, 448, 140, 34, 6]}]),
        text("label", 250, 450, 140, 30, "社長", 22, GOLD, True, "center")])
    stacks = shape("stacks", [op for i, (x, h) in enumerate([(72, 3), (122, 5), (470, 4), (520, 2)])
                              for op in ({"line": [2, INK]}, {"fill": "#CFE8C9"}, {"rect": [x, 478 - h * 8, 44, h * 8]},
                                         {"fill": GOLD}, {"rect": [x + 18, 478 - h * 8, 8, h * 8]})])
    return container("_bg", [wall, floor, window, scroll, safe, plant, boss, desk, plate, stacks],
                     mouseEnabled=False, mouseChildren=False)


def scroll_text():
    return text("scroll_txt", 62, 250, 90, 130, "一<br>攫<br>千<br>金", 26, INK, True, "center", lines=4,
                mouseEnabled=False)


def bill_ops(w=64, h=32):
    return [{"line": [2, "#1E5E38"]}, {"fill": "#CFE8C9"}, {"rect": [-w / 2, -h / 2, w, h]},
            {"noLine": True}, {"fill": "#7DBF8E"}, {"circle": [0, 0, h * 0.32]},
            {"fill": "#1E5E38", "alpha": 0.6}, {"rect": [-w / 2 + 4, -h / 2 + 4, 10, h - 8]},
            {"rect": [w / 2 - 14, -h / 2 + 4, 10, h - 8]}]


def big_bill():
    """Banknotes drifting down over the boss's desk, forever."""
    frames = 72
    kids, keys = [], {}
    for i in range(8):
        n = "bill%d" % i
        kids.append(shape(n, bill_ops()))
        x0 = (40 + i * 40) if i < 4 else (440 + (i - 4) * 45)
        off = (i * 23) % frames
        sway = 26 if i % 2 else -26
        # Each bill falls from above the screen to the desk once a loop, starting at its own offset.
        pts = []
        for f in (1, frames):
            t = ((f - 1 + off) % frames) / frames
            pts.append(t)
        seq = []
        start = frames - off + 1 if off else 1
        def pos(t):
            return {"x": x0 + sway * math.sin(t * math.pi * 3), "y": 190 + t * 300,
                    "rotation": sway * math.sin(t * math.pi * 2), "alpha": 1 if t < 0.8 else (1 - t) * 5}
        if off:
            seq.append(key(1, **pos(off / frames), tween=True))
            seq.append(key(start - 1, **pos((frames - 1) / frames)))
            seq.append(key(start, **pos(0), tween=True))
        else:
            seq.append(key(1, **pos(0), tween=True))
        for q in (0.25, 0.5, 0.75):
            f = start + int(q * frames) if off else 1 + int(q * frames)
            if f <= frames and f != start:
                seq.append(key(f, **pos(q), tween=True))
        seq.sort(key=lambda k: k["frame"])
        keys[n] = [dict(k) for k in seq]
        keys[n][-1]["tween"] = keys[n][-1].get("tween", False)
    write("BigBill", frames, kids, keyframes=keys)


def talk_box(y):
    return container("talkBox", [
        shape("panel", panel_ops(0, 0, 600, 200)),
        shape("plate", [{"line": [4, INK]}, {"fill": WOOD_DARK}, {"roundRect": [20, -30, 200, 58, 22]}]),
        text("name_txt", 20, -24, 200, 46, "社長", 28, "#FFFFFF", True, "center", outline=[2, INK]),
        text("naiyou_txt", 28, 44, 544, 120, "おう、金は貯まったのか？", 28, INK, True, lines=3),
        shape("next", [{"noLine": True}, {"fill": WOOD}, {"poly": [560, 168, 584, 168, 572, 184]}]),
    ], x=20, y=y)


def interface_box():
    return container("interfaceBox", [
        shade("dim", 0.35),
        shape("panel", panel_ops(40, 420, 560, 236)),
        shape("band", [{"noLine": True}, {"fill": GOLD}, {"roundRect": [60, 436, 520, 8, 4]}]),
        text("notice_txt", 60, 456, 520, 90, "今回の返済額は<br><font color=\"#D9433B\"><b>AAAA円</b></font>", 28, INK,
             True, "center", lines=2),
        button("yes_btn", 330, 556, 240, 88, "返済する", GREEN),
        button("no_btn", 70, 556, 240, 88, "まだだ", RED),
    ])


def confetti():
    frames = 48
    colours = [GOLD, RED, GREEN, SKY, "#E889A8", "#8C5FB5", PAPER]
    kids, keys = [], {}
    for i in range(24):
        n = "p%d" % i
        c = colours[i % len(colours)]
        kids.append(shape(n, [{"noLine": True}, {"fill": c}, {"rect": [-10, -6, 20, 12]}]))
        x = -290 + (i * 53) % 580
        off = (i * 7) % frames
        y0, y1 = -520, 520
        def at(t, x=x, i=i):
            return {"x": x + 30 * math.sin(t * 6.28 + i), "y": y0 + (y1 - y0) * t, "rotation": 360 * t * (1 if i % 2 else -1)}
        seq = []
        if off:
            seq.append(key(1, **at(off / frames), tween=True))
            seq.append(key(frames - off, **at((frames - 1) / frames)))
            seq.append(key(frames - off + 1, **at(0), tween=True))
        else:
            seq.append(key(1, **at(0), tween=True))
            seq.append(key(frames, **at((frames - 1) / frames)))
        keys[n] = seq
    write("Paper_confetti", frames, kids, keyframes=keys)


def rays_ops(n=12, r=420):
    ops = [{"noLine": True}, {"fill": "#FFF3B0", "alpha": 0.45}]
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n * 0.8
        ops.append({"poly": [0, 0, r * math.cos(a0), r * math.sin(a0), r * math.cos(a1), r * math.sin(a1)]})
    return ops


def unlock_light():
    write("Unlock_light", 76, [shape("rays", rays_ops())],
          labels={"loopFrame": 36, "closeFrame": 67},
          keyframes={"rays": [key(1, scale=0.2, alpha=0, rotation=0, tween=True, ease=0.6),
                              key(10, scale=1, alpha=1, rotation=8, tween=True),
                              key(36, scale=1, alpha=1, rotation=30, tween=True),
                              key(66, scale=1, alpha=1, rotation=60),
                              key(67, scale=1, alpha=1, rotation=60, tween=True),
                              key(76, scale=1.5, alpha=0, rotation=70)]},
          cues={66: [{"gotoAndPlay": "loopFrame"}], 76: ["stop", "hide"]})


def unlock_notice():
    inner = container("_in", [
        shape("panel", panel_ops(-250, -170, 500, 330)),
        shape("ribbon", [{"line": [4, INK]}, {"fill": RED}, {"roundRect": [-210, -200, 420, 64, 24]}]),
        text("title", -210, -192, 420, 48, "新事務所 開放！", 32, "#FFFFFF", True, "center", outline=[2, INK]),
        shape("house", [{"line": [4, INK]}, {"fill": WALL}, {"rect": [-50, -100, 100, 70]},
                        {"fill": RED}, {"poly": [-66, -96, 0, -140, 66, -96]},
                        {"fill": SKY}, {"rect": [-34, -84, 24, 22]}, {"rect": [10, -84, 24, 22]},
                        {"fill": WOOD_DARK}, {"rect": [-10, -62, 20, 32]}]),
        text("naiyou_txt", -230, -16, 460, 100, "<b>ZZZZ</b><br>が開放されました", 28, INK, True, "center", lines=2),
        text("hint", -230, 96, 460, 40, "事務所画面で購入できます", 22, WOOD_DARK, False, "center"),
    ])
    backdrop = shape("backdrop", [{"noLine": True}, {"fill": "#000000", "alpha": 0.55}, {"rect": [-520, -780, 1040, 1560]}])
    write("Unlock_notice", 31,
          [backdrop, clip("lightMC", "Unlock_light"), clip("_paper", "Paper_confetti"), inner],
          labels={"closeFrame": 23},
          keyframes={
              "_in": [key(1, scale=0.3, alpha=0, tween=True, ease=0.7), key(8, scale=1.08, alpha=1, tween=True),
                      key(11, scale=1, alpha=1), key(23, scale=1, alpha=1, tween=True), key(31, scale=0.7, alpha=0)],
              "backdrop": [key(1, alpha=0, tween=True), key(6, alpha=1), key(23, alpha=1, tween=True), key(31, alpha=0)],
              "_paper": [key(1, alpha=1), key(23, alpha=1, tween=True), key(31, alpha=0)],
          },
          cues={11: [{"call": "viewed_unlockDialog"}], 22: ["stop"],
                23: [{"target": "lightMC", "gotoAndPlay": "closeFrame"}], 31: ["stop", {"call": "UnlockCloseEnd"}]})


def hensai_scene():
    big_bill()
    confetti()
    unlock_light()
    unlock_notice()
    kids = [boss_room(), scroll_text(), clip("bigBill", "BigBill", mouseEnabled=False, mouseChildren=False),
            debt_box(), talk_box(716), interface_box(), header(False),
            clip("miniBill", "MiniBill", x=320, y=470), clip("unlockMC", "Unlock_notice", x=320, y=480)]
    write("HensaiScene", 1, kids)


# --- offices ---------------------------------------------------------------------------------

def office_cell():
    lock = container("lockMC", [
        shape("veil", [{"noLine": True}, {"fill": "#2B2118", "alpha": 0.78}, {"roundRect": [14, 12, 292, 206, 12]}]),
        shape("padlock", [{"noLine": True}, {"fill": GOLD}, {"roundRect": [120, 100, 80, 64, 10]},
                          {"line": [10, GOLD]}, {"fill": "#000000", "alpha": 0}, {"ellipse": [136, 60, 48, 70]},
                          {"noLine": True}, {"fill": INK}, {"circle": [160, 126, 9]}, {"rect": [156, 126, 8, 22]}]),
        shape("plate", [{"line": [3, INK]}, {"fill": "#F3E2C7"}, {"roundRect": [316, 92, 270, 118, 16]}]),
        text("jouken_txt", 322, 106, 258, 96, "あと<font color=\"#D9433B\"><b>AAAA円</b></font><br>返済すると開放", 24,
             INK, True, "center", lines=2),
    ])
    bought = container("boughtMC", [
        shape("stamp", [{"line": [5, RED]}, {"fill": PAPER, "alpha": 0.9}, {"circle": [0, 0, 46]},
                        {"line": [2, RED]}, {"circle": [0, 0, 38]}]),
        text("label", -46, -18, 92, 36, "購入済", 22, RED, True, "center"),
    ], x=262, y=176, rotation=-12)
    miru = container("miruMC", [
        shape("pill", [{"line": [3, INK]}, {"fill": GOLD}, {"roundRect": [0, 0, 250, 52, 26]}]),
        text("label", 0, 10, 250, 34, "くわしく見る ▶", 22, INK, True, "center"),
    ], x=316, y=158)
    frame = container("_selectwaku", [
        shape("waku", [{"line": [8, GOLD]}, {"fill": "#000000", "alpha": 0}, {"roundRect": [-6, -6, 612, 242, 28]}]),
        shape("tag", [{"line": [3, INK]}, {"fill": GOLD}, {"roundRect": [20, -24, 130, 40, 16]}]),
        text("label", 20, -20, 130, 32, "現在地", 22, INK, True, "center"),
    ])
    write("Office_cell", 1, [
        shape("panel", panel_ops(0, 0, 600, 230)),
        shape("thumb_frame", [{"line": [4, INK]}, {"fill": WOOD_DARK}, {"roundRect": [14, 12, 292, 206, 12]}]),
        container("_thumb", [], x=160, y=115),
        text("name_txt", 316, 24, 270, 120, "事務所", 26, INK, True, lines=3),
        miru, bought, lock, frame,
    ])


def yes_btn():
    face = shape("face", [{"noLine": True}, {"fill": darker(GREEN)}, {"roundRect": [0, 6, 240, 88, 44]},
                          {"line": [4, INK]}, {"fill": GREEN}, {"roundRect": [0, 0, 240, 88, 44]},
                          {"noLine": True}, {"fill": "#FFFFFF", "alpha": 0.22}, {"roundRect": [10, 6, 220, 26, 13]}])
    buy = text("buy_label", 0, 22, 240, 46, "購入する", 30, "#FFFFFF", True, "center", outline=[2, INK])
    change = text("change_label", 0, 22, 240, 46, "引っ越す", 30, "#FFFFFF", True, "center", outline=[2, INK])
    write("Office_yes_btn", 2, [face, buy, change], labels={"buyFrame": 1, "changeFrame": 2},
          keyframes={"buy_label": [key(1, visible=True), key(2, visible=False)],
                     "change_label": [key(1, visible=False), key(2, visible=True)]},
          cues={1: ["stop"]})


def detail_pop():
    stamp = container("boughtStamp", [
        shape("stamp", [{"line": [6, RED]}, {"fill": PAPER, "alpha": 0.85}, {"circle": [0, 0, 56]},
                        {"line": [2, RED]}, {"circle": [0, 0, 46]}]),
        text("label", -56, -22, 112, 44, "購入済", 28, RED, True, "center"),
    ], x=470, y=430, rotation=-14)
    frame = container("_selectwaku", [
        shape("waku", [{"line": [8, GOLD]}, {"fill": "#000000", "alpha": 0}, {"roundRect": [172, 246, 296, 216, 16]}]),
        shape("tag", [{"line": [3, INK]}, {"fill": GOLD}, {"roundRect": [182, 228, 130, 38, 16]}]),
        text("label", 182, 231, 130, 32, "現在地", 22, INK, True, "center"),
    ])
    write("Office_detail_pop", 1, [
        shade(),
        shape("panel", panel_ops(40, 150, 560, 680)),
        shape("title_band", [{"line": [4, INK]}, {"fill": WOOD_DARK}, {"roundRect": [60, 170, 520, 64, 20]}]),
        text("name_txt", 70, 180, 500, 46, "事務所", 28, "#FFFFFF", True, "center", outline=[2, INK]),
        shape("thumb_frame", [{"line": [4, INK]}, {"fill": WOOD_DARK}, {"roundRect": [174, 254, 292, 206, 12]}]),
        container("_thumb", [], x=320, y=357),
        frame, stamp,
        text("detail_txt", 70, 480, 500, 110, "説明", 24, INK, False, "left", lines=3),
        shape("cost_plate", [{"line": [3, INK]}, {"fill": "#3A2A1C"}, {"roundRect": [70, 600, 500, 56, 16]}]),
        text("cost_txt", 84, 606, 472, 44, "価格 AAA円", 28, GOLD, True, "right"),
        clip("yes_btn", "Office_yes_btn", x=330, y=700),
        button("no_btn", 70, 700, 240, 88, "やめる", RED),
    ])


def loading_pop():
    loading = container("loadingMC", [
        shape("panel", panel_ops(60, -190, 520, 380)),
        text("title", 60, -174, 520, 44, "工事中…", 30, WOOD_DARK, True, "center"),
        shape("thumb_frame", [{"line": [4, INK]}, {"fill": WOOD_DARK}, {"roundRect": [174, -126, 292, 206, 12]}]),
        container("_thumb", [], x=320, y=-23),
        shape("bar_back", [{"line": [3, INK]}, {"fill": "#3A2A1C"}, {"roundRect": [106, 96, 428, 36, 18]}]),
        shape("_masker", [{"noLine": True}, {"gradient": [[GOLD, 0], ["#F7D774", 1]], "angle": 90},
                          {"rect": [0, 0, 420, 28]}], x=110, y=100),
        text("per_txt", 110, 136, 420, 44, "0%", 30, INK, True, "center"),
    ], y=470)
    write("OfficeLoading_pop", 1, [
        shade(),
        loading,
        shape("powerup_rect", [{"noLine": True}, {"fill": "#FFFFFF", "alpha": 0}, {"rect": [0, 0, 450, 375]}],
              x=95, y=470, mouseEnabled=False),
        button("close_btn", 200, 860, 240, 88, "とじる", WOOD),
    ])


def kaihou_dialog():
    dialog = container("_dialog", [
        shape("panel", panel_ops(-260, -190, 520, 380)),
        shape("ribbon", [{"line": [4, INK]}, {"fill": GREEN}, {"roundRect": [-200, -220, 400, 64, 24]}]),
        text("title", -200, -212, 400, 48, "お知らせ", 32, "#FFFFFF", True, "center", outline=[2, INK]),
        container("shopIcon", [
            container("shopMC", [], x=0, y=0, scale=0.55),
            container("rankMC", [
                shape("plate", [{"line": [3, INK]}, {"fill": GOLD}, {"roundRect": [-110, 0, 220, 40, 16]}]),
                text("rank_txt", -110, 4, 220, 32, "地域", 22, INK, True, "center"),
            ], y=84),
        ], x=0, y=-70),
        text("naiyou_txt", -240, 74, 480, 100, "<b>AAAA</b>の<br><font color=\"#D9433B\"><b>BBB</b></font>が開放されました！", 28,
             INK, True, "center", lines=2),
    ], x=320, y=480)
    write("Kaihou_dialog", 43, [shade(), dialog], labels={"openFrame": 1, "closeFrame": 22},
          keyframes={"_dialog": [key(1, scale=0.6, alpha=0, tween=True, ease=0.7), key(6, scale=1.06, alpha=1, tween=True),
                                 key(9, scale=1, alpha=1), key(22, scale=1, alpha=1, tween=True),
                                 key(32, scale=0.8, alpha=0)],
                     "shade": [key(1, alpha=0, tween=True), key(5, alpha=1), key(22, alpha=1, tween=True), key(32, alpha=0)]},
          cues={21: ["stop"], 43: ["stop", {"call": "kaihouDialogClosed"}]})


def powerup_scene():
    office_cell()
    yes_btn()
    detail_pop()
    loading_pop()
    kaihou_dialog()
    bg = container("_bg", [
        shape("wall", [{"noLine": True}, {"gradient": [["#DCE8EF", 0], ["#B9CFDB", 1]], "angle": 90},
                       {"rect": [-60, -200, 760, 1360]}]
              + [op for i in range(14) for op in ({"fill": "#FFFFFF", "alpha": 0.35}, {"rect": [-40 + i * 52, -200, 2, 1360]})]
              + [op for i in range(26) for op in ({"fill": "#FFFFFF", "alpha": 0.35}, {"rect": [-60, -180 + i * 52, 760, 2]})]),
        shape("floor", [{"noLine": True}, {"gradient": [[WOOD, 0], [WOOD_DARK, 1]], "angle": 90}, {"rect": [-60, 720, 760, 500]}]),
    ], mouseEnabled=False, mouseChildren=False)
    page = container("pager", [
        shape("plate", [{"line": [3, INK]}, {"fill": PAPER}, {"roundRect": [210, 742, 220, 56, 24]}]),
    ], mouseEnabled=False)
    write("PowerUpScene", 1, [
        bg, header(True), debt_box(),
        clip("list1", "Office_cell", x=20, y=222, id=1),
        clip("list2", "Office_cell", x=20, y=480, id=2),
        page,
        text("page_txt", 210, 748, 220, 44, "1 / 4", 30, INK, True, "center"),
        button("prev_btn", 40, 726, 140, 88, "◀ 前", WOOD, size=28),
        button("next_btn", 460, 726, 140, 88, "次 ▶", WOOD, size=28),
        button("back_btn", 200, 850, 240, 88, "もどる", RED),
        clip("miniBill", "MiniBill", x=320, y=200),
        clip("detail_pop", "Office_detail_pop"),
        clip("loading_pop", "OfficeLoading_pop"),
        clip("kaihou_dialog", "Kaihou_dialog"),
    ])


if __name__ == "__main__":
    hensai_scene()
    powerup_scene()
