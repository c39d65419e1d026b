"""Small builders for the clip library's JSON (assets/clips/<Symbol>.json).

The screens of the repayment office, the office list and the frame screens are
written by the scripts beside this file; run them after a change and commit
the JSON they write. Colours follow the house palette.
"""
import json
import os

INK = "#2B2118"
PAPER = "#FFF6E5"
WOOD = "#B7793E"
WOOD_DARK = "#7A4B22"
WALL = "#F3E2C7"
GREEN = "#2E9E5B"
RED = "#D9433B"
GOLD = "#F2B631"
SKY = "#7CC3E8"

CLIPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "clips")


def darker(hex_colour, f=0.72):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def shape(name, ops, **props):
    d = {"name": name, "kind": "shape", "shape": ops}
    d.update(props)
    return d


def container(name, children, **props):
    d = {"name": name, "kind": "container", "children": children}
    d.update(props)
    return d


def clip(name, symbol, **props):
    d = {"name": name, "kind": "clip", "symbol": symbol}
    d.update(props)
    return d


def bitmap(name, picture, **props):
    d = {"name": name, "kind": "bitmap", "bitmap": picture}
    d.update(props)
    return d


def text(name, x, y, w, h, html, size=24, color=INK, bold=False, align="left", outline=None, lines=1, **props):
    d = {"name": name, "kind": "text", "x": x, "y": y, "width": w, "height": h, "html": html,
         "format": {"size": size, "color": color, "bold": bold, "align": align}}
    if lines > 1:
        d["multiline"] = True
        d["wordWrap"] = True
    if outline:
        d["outline"] = [outline[0], outline[1]]
    d.update(props)
    return d


def panel_ops(x, y, w, h, r=24, fill=PAPER, line=INK, shadow=True):
    ops = [{"noLine": True}]
    if shadow:
        ops += [{"fill": "#000000", "alpha": 0.25}, {"roundRect": [x, y + 6, w, h, r]}]
    ops += [{"line": [4, line]}, {"fill": fill}, {"roundRect": [x, y, w, h, r]}]
    return ops


def panel(name, x, y, w, h, r=24, fill=PAPER, **props):
    return shape(name, panel_ops(x, y, w, h, r, fill), **props)


def shade(name="shade", alpha=0.55):
    return shape(name, [{"noLine": True}, {"fill": "#000000", "alpha": alpha}, {"rect": [-200, -300, 1040, 1560]}])


def button(name, x, y, w, h, label, fill=GREEN, color="#FFFFFF", size=30, r=None, extra=None, **props):
    r = h / 2 if r is None else r
    face = shape("face", [{"noLine": True}, {"fill": darker(fill)}, {"roundRect": [0, 6, w, h, r]},
                          {"line": [4, INK]}, {"fill": fill}, {"roundRect": [0, 0, w, h, r]},
                          {"noLine": True}, {"fill": "#FFFFFF", "alpha": 0.22},
                          {"roundRect": [10, 6, w - 20, h * 0.3, h * 0.15]}])
    kids = [face, text("label", 0, (h - size * 1.45) / 2, w, size * 1.5, label, size, color, True, "center",
                       outline=[2, INK] if color == "#FFFFFF" else None)]
    if extra:
        kids += extra
    return container(name, kids, x=x, y=y, **props)


def header(with_gauge):
    """The top bar every management screen shares: day, weekday, money, and the two round buttons."""
    kids = [
        shape("bar", [{"noLine": True}, {"fill": "#000000", "alpha": 0.3}, {"rect": [-40, -200, 720, 326]},
                      {"gradient": [[WOOD, 0], [WOOD_DARK, 1]], "angle": 90}, {"rect": [-40, -200, 720, 320]},
                      {"line": [4, INK]}, {"move": [-40, 120]}, {"lineTo": [680, 120]}]),
        shape("boxes", [{"line": [4, INK]}, {"fill": PAPER}, {"roundRect": [8, 10, 168, 56, 14]},
                        {"line": [4, INK]}, {"fill": "#3A2A1C"}, {"roundRect": [184, 10, 64, 56, 14]},
                        {"line": [4, INK]}, {"fill": PAPER}, {"roundRect": [8, 72, 300, 40, 12]}]),
        text("day_txt", 14, 18, 90, 44, "1", 32, INK, True, "right"),
        text("day_label", 106, 26, 64, 32, "日目", 22, INK),
        text("youbi_txt", 184, 18, 64, 44, "月", 28, "#FFFFFF", True, "center", outline=[2.5, INK]),
        text("money_txt", 14, 76, 286, 34, "0円", 24, INK, True, "right"),
    ]
    if with_gauge:
        kids.append(text("sinyou_label", 258, 16, 80, 30, "評判", 20, PAPER, True, "center"))
        kids.append(container("sinyouMC", [
            shape("back", [{"line": [3, INK]}, {"fill": "#3A2A1C"}, {"roundRect": [0, 0, 104, 22, 11]}]),
            shape("fill", [{"gradient": [[GREEN, 0], ["#7EDC8F", 1]], "angle": 90}, {"roundRect": [2, 2, 100, 18, 9]}],
                  mask="_masker"),
            shape("_masker", [{"fill": "#ffffff"}, {"rect": [0, 0, 104, 22]}]),
        ], x=330, y=20, mouseEnabled=False, mouseChildren=False))
    kids += [
        container("jisha_btn", [
            shape("face", [{"noLine": True}, {"fill": "#B8861F"}, {"roundRect": [0, 6, 88, 88, 22]},
                           {"line": [4, INK]}, {"fill": GOLD}, {"roundRect": [0, 0, 88, 88, 22]}]),
            text("label", 0, 24, 88, 40, "アプリ", 20, INK, True, "center")], x=450, y=14),
        container("setting_btn", [
            shape("face", [{"noLine": True}, {"fill": "#C9BBA2"}, {"roundRect": [0, 6, 88, 88, 22]},
                           {"line": [4, INK]}, {"fill": PAPER}, {"roundRect": [0, 0, 88, 88, 22]},
                           {"noLine": True}, {"fill": INK}, {"circle": [44, 44, 24]}, {"fill": PAPER},
                           {"circle": [44, 44, 10]}, {"fill": INK}, {"rect": [38, 12, 12, 16]},
                           {"rect": [38, 60, 12, 16]}, {"rect": [12, 38, 16, 12]}, {"rect": [60, 38, 16, 12]}])],
                  x=544, y=14),
    ]
    return container("_header", kids)


def debt_box(y=132):
    """The remaining debt under the header."""
    return container("hensaigakuMC", [
        shape("plate", panel_ops(20, 0, 600, 70, 20, "#3A2A1C")),
        text("label", 40, 18, 170, 36, "借金残高", 24, GOLD, True),
        text("debt_txt", 190, 12, 410, 46, "0円", 32, "#FFFFFF", True, "right", outline=[2, INK]),
    ], x=0, y=y, mouseEnabled=False, mouseChildren=False)


def key(frame, **props):
    d = {"frame": frame}
    d.update(props)
    return d


def write(symbol, frames=1, children=(), labels=None, keyframes=None, cues=None):
    doc = {"symbol": symbol}
    if frames > 1:
        doc["frames"] = frames
    if labels:
        doc["labels"] = labels
    doc["children"] = list(children)
    if keyframes:
        doc["keyframes"] = keyframes
    if cues:
        doc["cues"] = {str(k): v for k, v in sorted(cues.items())}
    path = os.path.join(CLIPS, symbol + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    return path
