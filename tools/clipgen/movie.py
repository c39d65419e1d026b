"""A small timeline builder for the two movies: layers that appear over frame
spans with an entrance, a drift and an exit, cue lists per frame, labels, and
keys written at every jump target so a jump finds each layer as playing there
would have left it."""
from clipkit import key, write

ENTER = 6
EXIT = 4
PROPS = ("x", "y", "scale", "rotation", "alpha", "visible")


class Movie:
    def __init__(self, symbol, frames):
        self.symbol = symbol
        self.frames = frames
        self.children = []
        self.keys = {}
        self.cues = {}
        self.labels = {}

    def cue(self, frame, *actions):
        self.cues.setdefault(frame, []).extend(actions)

    def stop(self, *frames):
        for f in frames:
            self.cue(f, "stop")

    def se(self, frame, sound):
        self.cue(frame, {"call": "playSE:" + sound})

    def label(self, name, frame):
        self.labels[name] = frame

    def add(self, child, *spans):
        """spans: (f0, f1, options) with options enter, exit, drift=(dx, dy), keys=[(frame, props)]."""
        self.children.append(child)
        name = child["name"]
        base = {"x": child.get("x", 0), "y": child.get("y", 0), "scale": child.get("scale", 1),
                "rotation": child.get("rotation", 0), "alpha": child.get("alpha", 1)}
        ks = []
        first = min(s[0] for s in spans)
        if first > 1:
            ks.append(key(1, visible=False))
        for span in spans:
            f0, f1 = span[0], span[1]
            opt = span[2] if len(span) > 2 else {}
            ks += self._span(base, f0, f1, opt)
        ks.sort(key=lambda k: k["frame"])
        merged = {}
        for k in ks:
            merged.setdefault(k["frame"], {}).update(k)
        self.keys[name] = [merged[f] for f in sorted(merged)]
        return child

    def _span(self, base, f0, f1, opt):
        enter = opt.get("enter")
        exit_ = opt.get("exit")
        b = dict(base)
        for k2 in ("x", "y", "scale", "alpha", "rotation"):
            if k2 in opt:
                b[k2] = opt[k2]
        start = dict(b)
        n = opt.get("enterFrames", ENTER)
        if enter == "fade":
            start["alpha"] = 0
        elif enter == "pop":
            start["scale"] = b["scale"] * 0.4
            start["alpha"] = 0
        elif enter == "thump":
            start["scale"] = b["scale"] * 1.6
            start["alpha"] = 0.4
        elif enter in ("left", "right", "up", "down"):
            d = opt.get("distance", 700)
            if enter == "left":
                start["x"] = b["x"] - d
            if enter == "right":
                start["x"] = b["x"] + d
            if enter == "up":
                start["y"] = b["y"] - d
            if enter == "down":
                start["y"] = b["y"] + d
        out = []
        if enter and f0 + n <= f1:
            out.append(key(f0, visible=True, tween=True, ease=opt.get("ease", 0.6), **start))
            settle = f0 + n
        else:
            settle = f0
        end = dict(b)
        drift = opt.get("drift")
        if drift:
            end["x"] += drift[0]
            end["y"] += drift[1]
        hold_to = f1 - (EXIT if exit_ else 0)
        out.append(key(settle, visible=True, tween=bool(drift) and hold_to > settle, **b))
        if drift and hold_to > settle:
            out.append(key(hold_to, visible=True, tween=bool(exit_), **end))
        elif exit_:
            out.append(key(max(settle, hold_to), visible=True, tween=True, **end))
        if exit_:
            last = dict(end)
            last["alpha"] = 0
            out.append(key(f1, visible=True, **last))
        for f, props in opt.get("keys", []):
            out.append(key(f, **props))
        if f1 + 1 <= self.frames:
            out.append(key(f1 + 1, visible=False))
        # Later keys of the same frame win; keep the list ordered.
        byf = {}
        for k in out:
            byf.setdefault(k["frame"], {}).update(k)
        return [byf[f] for f in sorted(byf)]

    def _state_at(self, keys, frame):
        state = {}
        for i, k in enumerate(keys):
            if k["frame"] > frame:
                break
            nxt = keys[i + 1] if i + 1 < len(keys) else None
            for p in PROPS:
                if p in k:
                    state[p] = k[p]
            if k.get("tween") and nxt and frame < nxt["frame"] and k["frame"] < frame:
                t = (frame - k["frame"]) / (nxt["frame"] - k["frame"])
                for p in PROPS[:-1]:
                    if p in k and p in nxt:
                        state[p] = k[p] + (nxt[p] - k[p]) * t
                state["tween"] = True
        return state

    def save(self):
        # A jump enters its target without the frames before it.
        for target in self.labels.values():
            for name, keys in self.keys.items():
                if any(k["frame"] == target for k in keys):
                    continue
                st = self._state_at(keys, target)
                if not st:
                    continue
                st.setdefault("visible", True)
                keys.append(key(target, **st))
                keys.sort(key=lambda k: k["frame"])
        return write(self.symbol, self.frames, self.children, self.labels, self.keys, self.cues)
