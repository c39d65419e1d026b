#!/usr/bin/env python3
"""Writes the tutorial overlay (Tutorial_pop), its six page clips and the blinking arrow.

The dialog's origin is the top edge of its panel: the panel hangs below the
height a page's cue gives it. Each page of a page clip is one text block shown on its own
frame only."""
from clipkit import *  # noqa: F401,F403

PANEL_W = 580
# Low enough that one of the four heights leaves each guided control and its
# arrow in the clear on our screens.
PANEL_H = 176
TEXT_X = 164
TEXT_W = 420

TITLE = [
    "ようこそ！ここは町の小さな不動産屋じゃ。わしが商売のいろはを教えてやろう。",
    "この店には<font color='#D9433B'><b>十兆円</b></font>もの借金がある。物件を売って、こつこつ返していくのじゃ。",
    "さっそく始めよう！「はじめる」を押してみなさい。",
]
STANDBY = [
    "ここが店の事務所じゃ。営業の前に、ここで準備をするんじゃよ。",
    "売り物がなくては商売にならん。「物件購入」で物件を仕入れてきなさい。",
    "うむ、よい物件を仕入れたな！仕入れた物件は「所持物件」で見られるぞ。",
    "物件をお客さんに高く売れば、お金がたまる。そのお金で借金を返していくのじゃ。",
    "では店を開けよう！「営業開始！」を押すのじゃ。",
    "二日目じゃな。ここからは自分の力でやってみなさい。借金返済、がんばるんじゃぞ！",
]
SEARCH = [
    "ここは物件市場じゃ。町のお店から売り物の物件を仕入れるんじゃよ。",
    "まずはこのお店に入ってみよう。",
    "お店に並んでいる物件じゃ。この物件を選んでみなさい。",
    "値段を確かめて「購入する」で買うのじゃ。",
    "初めての仕入れ、おめでとう！物件はお客さんに売れるまで手元に残るぞ。",
    "仕入れが済んだら「もどる」で事務所へ帰り、営業を始めるのじゃ。",
]
GAME = [
    "営業開始じゃ！お客さんは席に座って、順番にカウンターへやって来る。しばらく待ってみなさい。",
    "お客さんが物件を欲しがっておる。値段は定価・2倍・3倍から選べるぞ。",
    "高い値段ほど儲かるが、断られることもある。評判が高いほど高く売れやすいぞ。",
    "むむっ、前に物件を売ったお客さんが文句を言いに来たようじゃ。",
    "「断る」で追い返すか、「勝負する」で決着じゃ。勝負に勝てば、かけたお金は店のものじゃ！",
]
GUMBLE = [
    "さあ勝負じゃ！3つのカップのどれかにお札が隠されるぞ。",
    "カップは何度も入れかわる。お札の入ったカップを目で追うのじゃ。",
    "カップが止まったら、お札が入っていると思うカップを押しなさい。",
    "見事当てれば勝ちじゃ。では始めよう！",
    "おしい！お札はこの光っているカップじゃ。押してみなさい。",
    "勝負の流れはわかったかな？これでお主も一人前の不動産屋じゃ！",
]
HENSAI = [
    "お金がたまったら、ここで借金を返すのじゃ。返すほど、大きな店に移れるぞ。",
]


def page_clip(symbol, pages, labels=None, cues=None):
    kids, keys = [], {}
    for i, html in enumerate(pages, 1):
        name = "page%d" % i
        kids.append(text(name, TEXT_X, 24, TEXT_W, PANEL_H - 44, html, 22, INK, False, "left", lines=4))
        # A key on every page: a jump between pages leaves no text of another behind.
        keys[name] = [key(f, visible=f == i) for f in range(1, len(pages) + 1)]
    write(symbol, len(pages), kids, labels=labels, keyframes=keys,
          cues={f: [{"call": m}] for f, m in (cues or {}).items()})


def arrow():
    w, h = 76, 96
    ops = [{"line": [4, INK]}, {"fill": GOLD},
           {"poly": [-w / 4, -h / 2, w / 4, -h / 2, w / 4, 0, w / 2, 0, 0, h / 2, -w / 2, 0, -w / 4, 0]},
           {"noLine": True}, {"fill": "#FFFFFF", "alpha": 0.45}, {"rect": [-w / 4 + 6, -h / 2 + 6, 8, h / 2 - 12]}]
    write("Tutorial_arrow", 24, [shape("arrow", ops)],
          keyframes={"arrow": [key(1, visible=True, y=-6), key(8, visible=True, y=4), key(14, visible=True, y=-6),
                               key(20, visible=False)]})


def next_mark():
    ops = [{"line": [3, INK]}, {"fill": GOLD}, {"poly": [-16, -10, 16, -10, 0, 12]}]
    write("Tutorial_next", 24, [shape("mark", ops)],
          keyframes={"mark": [key(1, y=0, tween=True, ease=0.5), key(12, y=6, tween=True, ease=-0.5), key(24, y=0)]})


def dialog():
    x0 = (640 - PANEL_W) / 2
    return container("_dialog", [
        shape("panel", panel_ops(x0, 0, PANEL_W, PANEL_H, 28)),
        shape("portrait_back", [{"noLine": True}, {"fill": WALL}, {"roundRect": [x0 + 16, 14, 112, PANEL_H - 28, 16]},
                                {"fill": WOOD}, {"roundRect": [x0 + 16, PANEL_H - 50, 112, 36, 12]}]),
        bitmap("guide", "Boss_1", x=x0 + 22, y=16, scale=0.34),
        text("guide_name", x0 + 16, PANEL_H - 48, 112, 32, "社長", 20, PAPER, True, "center"),
        clip("_title", "Tutorial_title"),
        clip("_standby", "Tutorial_standby"),
        clip("_game", "Tutorial_game"),
        clip("_gumble", "Tutorial_gumble"),
        clip("_hensai", "Tutorial_hensai"),
        clip("_search", "Tutorial_search"),
        clip("next_btn", "Tutorial_next", x=x0 + PANEL_W - 40, y=PANEL_H - 26),
    ], y=470)


def overlay():
    page_clip("Tutorial_title", TITLE, cues={1: "gotoCenter", 3: "yajirushiTitleStart"})
    page_clip("Tutorial_standby", STANDBY, labels={"afterPurchase": 3, "nextDay": 6},
              cues={2: "yajirushiBukkenKounyu", 5: "yajirushiStart", 6: "gotoCenter"})
    page_clip("Tutorial_search", SEARCH, cues={2: "yajirushiShop", 3: "yajirushiBukkenItem", 4: "yajirushiBuy",
                                               5: "gotoCenter", 6: "gotoCenter"})
    page_clip("Tutorial_game", GAME, labels={"sell": 2, "claim": 4})
    page_clip("Tutorial_gumble", GUMBLE, labels={"supportFrame": 5}, cues={5: "gumbleAnswerCup"})
    page_clip("Tutorial_hensai", HENSAI)
    arrow()
    next_mark()
    write("Tutorial_pop", 1, [shade("_bg", 0.5), dialog(), clip("yajirushi", "Tutorial_arrow")])


if __name__ == "__main__":
    overlay()
