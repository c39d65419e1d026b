#!/usr/bin/env python3
"""Writes the fiction notice, the title and the two movie scenes around their movies."""
from clipkit import *  # noqa: F401,F403
from movies import clouds, logo, sky, sparkles, town, ground


def fiction():
    panel_ = container("note", [
        shape("panel", panel_ops(50, 0, 540, 330)),
        shape("band", [{"noLine": True}, {"fill": GOLD}, {"roundRect": [80, 84, 480, 6, 3]}]),
        text("title", 50, 26, 540, 50, "ご注意", 36, RED, True, "center"),
        text("body", 80, 112, 480, 200,
             "このゲームはフィクションです。<br>実在の人物・団体・地名・事件とは<br>いっさい関係ありません。", 26, INK,
             True, "center", lines=3),
    ], y=300)
    write("Fiction_notice", 96, [
        shape("bg", [{"noLine": True}, {"fill": "#1B1410"}, {"rect": [-200, -300, 1040, 1560]}]),
        panel_,
    ], keyframes={"note": [key(1, alpha=0), key(2, alpha=0, y=320, tween=True, ease=0.6), key(12, alpha=1, y=300),
                           key(84, alpha=1, y=300, tween=True), key(96, alpha=0, y=300)]},
        cues={1: ["stop"], 96: ["stop"]})
    write("FictionScene", 1, [clip("fiction", "Fiction_notice")])


def title_bg():
    frames = 96
    kids = [
        sky("sky", "#7CC3E8", "#FFF1D6"),
        clouds("clouds_a", 150),
        clouds("clouds_b", 330),
        town("town_back", "#A9C6D6", 600, 4),
        town("town_front", "#8FA9B8", 680, 9),
        ground("street", "#B9A68A", 740),
        bitmap("agency", "Build_1", x=170, y=460),
        bitmap("boss", "Boss_2", x=430, y=520, scale=0.6),
        bitmap("walker", "C_3_F_1", x=60, y=620),
        logo("logo", 130),
        sparkles("twinkle", [(70, 150, 24), (590, 120, 30), (560, 330, 18), (90, 330, 16)]),
    ]
    write("Title_bg", frames, kids, keyframes={
        "clouds_a": [key(1, x=0, tween=True), key(frames, x=-60)],
        "clouds_b": [key(1, x=-40, tween=True), key(frames, x=30)],
        "logo": [key(1, y=130, tween=True, ease=0.5), key(48, y=118, tween=True, ease=0.5), key(frames, y=130)],
        "twinkle": [key(1, alpha=1, tween=True), key(24, alpha=0.2, tween=True), key(48, alpha=1, tween=True),
                    key(72, alpha=0.3, tween=True), key(frames, alpha=1)],
        "walker": [key(1, y=620), key(12, y=614), key(24, y=620), key(36, y=614), key(48, y=620), key(60, y=614),
                   key(72, y=620), key(84, y=614)],
    })


def title():
    title_bg()
    write("TitleScene", 1, [
        clip("_bg", "Title_bg"),
        button("start_btn", 150, 730, 340, 104, "はじめる", GREEN, size=40),
        button("op_btn", 40, 862, 260, 72, "オープニング", WOOD, size=26),
        button("ed_btn", 340, 862, 260, 72, "エンディング", GOLD, color=INK, size=26),
        text("version", 440, 60, 180, 30, "ver 1.3.0", 18, INK, False, "right"),
        clip("bg_guide", "Guide_bg"),
        clip("layout_guide", "Guide_600x500", x=20, y=200),
        clip("icon_guide", "Guide_icon", x=40, y=20, mouseEnabled=False, mouseChildren=False, alpha=0),
        clip("deco", "Guide_deco", x=600, y=716, mouseEnabled=False, mouseChildren=False),
        clip("deco2", "Guide_deco2", x=40, y=716, mouseEnabled=False, mouseChildren=False),
        clip("tutorial_pop", "Tutorial_pop"),
    ])


def movie_scene(symbol, movie):
    write(symbol, 1, [
        shape("hit", [{"noLine": True}, {"fill": "#000000"}, {"rect": [-200, -300, 1040, 1560]}]),
        clip(movie[0], movie[1]),
        clip("dummy", "Guide_dummy", x=-100, y=-100),
        button("skip_btn", 470, 24, 150, 72, "スキップ", "#5A4A3A", size=24),
    ])


def guides():
    """Layout guides and dummies left in the drawn screens; each takes itself out of play on its first frame."""
    rect = lambda w, h, c: [{"line": [2, c]}, {"fill": c, "alpha": 0.2}, {"rect": [0, 0, w, h]}]
    write("Guide_600x500", 1, [shape("box", rect(600, 500, "#FF00FF"))], cues={1: ["hide"]})
    write("Guide_dummy", 1, [shape("box", rect(100, 100, "#00FFFF"))], keyframes={"box": [key(1, alpha=0)]})
    write("Guide_icon", 1, [shape("box", rect(88, 88, "#FFFF00"))])
    write("Guide_deco", 1, [sparkles("star", [(0, 0, 14)])])
    write("Guide_deco2", 1, [sparkles("star", [(0, 0, 14)], PAPER)], cues={1: ["hide"]})
    write("Guide_bg", 1, [shape("box", rect(640, 960, "#00FF00"))], cues={1: ["hide", "remove"]})


if __name__ == "__main__":
    guides()
    fiction()
    title()
    movie_scene("OpScene", ("opMovie", "OpMovie"))
    movie_scene("EdScene", ("edMovie", "EdMovie"))
