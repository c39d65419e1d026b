/*
 * Turns JSON text into stored symbols. A folder load gathers the files and hands each text to
 * loadText, which reads the children into specs and the frames, labels, keyframes and cues into a
 * timeline. The parsers mostly carry on after a problem, so one load reports as many as it can,
 * and they all write to one error list. A single entry in that list keeps the symbol out of the
 * library. Checkers for extra kinds have to be registered before the files that use them are
 * loaded, since they run only during a load.
 */
#include "platform/clip/clip_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/clip/clip_props.h"
#include "platform/clip/clip_spec.h"
#include "platform/clip/json_fields.h"
#include "platform/core/log.h"
#include "platform/display/bitmap.h"
#include "platform/display/shape.h"

namespace platform {

namespace {


// Prefixes each problem with the file and symbol it belongs to. It appends to the caller's vector
// by reference, so that vector must outlive it.
class Errors {
 public:
  Errors(std::string origin, std::vector<std::string>& out) : m_origin(std::move(origin)), m_out(out) {}
  // With origin "door.json", symbol "Door", where "children.knob.x" and what "expected a number",
  // the line reads "door.json: Door: children.knob.x: expected a number". An empty where drops its
  // part along with the colon.
  void add(const std::string& where, const std::string& what) {
    m_out.push_back(m_origin + ": " + m_symbol + (where.empty() ? "" : ": " + where) + ": " + what);
  }
  void setSymbol(std::string s) { m_symbol = std::move(s); }
  // The fields of one object of the file, their problems reported under `where`.
  JsonFields fields(const json& object, const std::string& where) {
    // The reader keeps a reference to the JSON object and a pointer to this Errors, so it must not
    // outlive either. The path is copied, so the caller may change its own string afterwards.
    return JsonFields(object, [this, where](const std::string& field, const std::string& problem) {
      add(where + "." + field, problem);
    });
  }
  size_t count() const { return m_out.size(); }

 private:
  std::string m_origin;
  // Shown for problems found before the symbol's name is known, such as text that is not JSON.
  std::string m_symbol = "?";
  std::vector<std::string>& m_out;
};

// Accepts a colour as an integer or as "#rrggbb". On false, out may already have been written, so
// callers must report the problem and not use the value.
bool parseColor(const json& v, std::uint32_t& out) {
  if (v.is_number_integer()) {
    // Keeps the low 24 bits: 16711680 is 0xFF0000, and anything above them is dropped.
    out = v.get<std::uint32_t>() & 0xFFFFFF;
    return true;
  }
  if (!v.is_string()) return false;
  std::string s = v.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return false;
  try {
    size_t used = 0;
    out = static_cast<std::uint32_t>(std::stoul(s.substr(1), &used, 16));
    // stoul stops at the first character it cannot use: "#ff8000" consumes 6 and passes, "#12345g"
    // consumes 5 and is refused. Text without a leading number makes it throw, which the catch
    // turns into false.
    return used == 6;
  } catch (...) {
    return false;
  }
}

// The count is a minimum, and extra numbers are kept, which lets "poly" take any number of points
// from two up. A wrong element returns false with the numbers before it already in out.
bool numberArray(const json& v, size_t minCount, std::vector<double>& out) {
  if (!v.is_array() || v.size() < minCount) return false;
  out.clear();
  for (auto& e : v) {
    if (!e.is_number()) return false;
    out.push_back(e.get<double>());
  }
  return true;
}

// Paired by index with kGeometryArgs, so a new step needs an entry at the same place in both:
// "roundRect" is at index 1 and needs 5 numbers. The order also matters when a step holds two of
// these keys, as the first one listed here is taken.
const std::vector<std::string> kGeometryOps = {"rect", "roundRect", "circle", "ellipse", "poly",
                                               "move", "lineTo", "curve"};
const std::vector<size_t> kGeometryArgs = {4, 5, 3, 4, 4, 2, 2, 4};

// Reads drawing steps in file order. The first key found in the order tested below decides what a
// step is, so an object with both "fill" and "line" becomes a fill. A step with a bad value is
// still added, but its report already keeps the symbol from being stored.
void parseShape(const json& ops, std::vector<ShapeOp>& out, Errors& err, const std::string& where) {
  if (!ops.is_array()) {
    err.add(where, "'shape' must be a list of drawing steps");
    return;
  }
  for (size_t i = 0; i < ops.size(); ++i) {
    const json& o = ops[i];
    std::string w = where + ".shape[" + std::to_string(i) + "]";
    if (!o.is_object()) {
      err.add(w, "a drawing step must be an object");
      continue;
    }
    ShapeOp s;
    if (o.contains("fill")) {
      s.op = "fill";
      if (!parseColor(o["fill"], s.color)) err.add(w, "'fill' must be \"#rrggbb\"");
      s.alpha = err.fields(o, w).number("alpha", 1.0);
    } else if (o.contains("gradient")) {
      s.op = "gradient";
      const json& g = o["gradient"];
      if (!g.is_array() || g.size() < 2) err.add(w, "'gradient' needs at least two [\"#rrggbb\", offset] stops");
      else
        for (auto& st : g) {
          // Colour, offset and alpha; the alpha stays 1 when the stop gives only the first two.
          GradientStop stop{0, 0, 1};
          if (!st.is_array() || st.size() < 2 || !parseColor(st[0], stop.color) || !st[1].is_number()) {
            err.add(w, "a gradient stop is [\"#rrggbb\", offset, alpha?]");
            continue;
          }
          stop.offset = st[1].get<double>();
          if (st.size() > 2 && st[2].is_number()) stop.alpha = st[2].get<double>();
          s.stops.push_back(stop);
        }
      // A gradient carries its angle as its only argument, 90 when the file gives none.
      s.args = {err.fields(o, w).number("angle", 90.0)};
    } else if (o.contains("line")) {
      s.op = "line";
      const json& l = o["line"];
      if (!l.is_array() || l.size() < 2 || !l[0].is_number() || !parseColor(l[1], s.color))
        err.add(w, "'line' is [thickness, \"#rrggbb\", alpha?]");
      else {
        s.args = {l[0].get<double>()};
        s.alpha = l.size() > 2 && l[2].is_number() ? l[2].get<double>() : 1.0;
      }
    } else if (o.contains("noLine")) {
      s.op = "noLine";
    } else if (o.contains("endFill")) {
      s.op = "endFill";
    } else if (o.contains("close")) {
      s.op = "close";
    } else {
      bool found = false;
      for (size_t k = 0; k < kGeometryOps.size(); ++k) {
        if (!o.contains(kGeometryOps[k])) continue;
        found = true;
        s.op = kGeometryOps[k];
        if (!numberArray(o[s.op], kGeometryArgs[k], s.args))
          err.add(w, "'" + s.op + "' needs " + std::to_string(kGeometryArgs[k]) + " numbers");
        break;
      }
      if (!found) err.add(w, "unknown drawing step " + o.dump());
    }
    out.push_back(std::move(s));
  }
}

const std::vector<std::string> kKinds = {"shape", "bitmap", "clip", "container"};

using KindCheckers = std::map<std::string, ClipLibrary::KindChecker>;

// Reads one list of children and calls itself for each container inside it. The top list has depth
// 0 and each container adds one, so lists down to depth 32 are read and one at 33 is reported,
// which bounds the recursion. Children that cannot be identified are skipped, while others are
// added even after a problem.
void parseChildren(const json& list, std::vector<ChildSpec>& out, Errors& err, const std::string& where,
                   int depth, const KindCheckers& checkers) {
  if (depth > kMaxDepth) {
    err.add(where, "children nested too deeply");
    return;
  }
  if (!list.is_array()) {
    err.add(where, "'children' must be a list");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    std::string w = where + "[" + std::to_string(i) + "]";
    if (!c.is_object()) {
      err.add(w, "a child must be an object");
      continue;
    }
    ChildSpec spec;
    spec.name = err.fields(c, w).text("name", std::string());
    // Until the name is known, problems are located by index, as in "children[2]"; afterwards by
    // name, as in "children.door", which is easier to find in the file.
    if (!spec.name.empty()) w = where + "." + spec.name;
    if (!c.contains("kind") || !c["kind"].is_string()) {
      err.add(w, "missing 'kind'");
      continue;
    }
    spec.kind = c["kind"].get<std::string>();
    spec.props = readProps(c, err.fields(c, w));
    // Kept as text because the checkers and builders of registered kinds take JSON text, not a
    // parsed object.
    spec.raw = c.dump();
    if (c.contains("mask")) {
      if (!c["mask"].is_string()) err.add(w, "'mask' names a sibling");
      else spec.mask = c["mask"].get<std::string>();
    }
    if (spec.kind == "shape") {
      if (!c.contains("shape")) err.add(w, "a shape needs 'shape'");
      else parseShape(c["shape"], spec.shape, err, w);
    } else if (spec.kind == "bitmap") {
      if (!c.contains("bitmap") || !c["bitmap"].is_string()) err.add(w, "a bitmap needs 'bitmap' (a name)");
      else spec.bitmap = c["bitmap"].get<std::string>();
    } else if (spec.kind == "clip") {
      if (!c.contains("symbol") || !c["symbol"].is_string()) err.add(w, "a clip needs 'symbol'");
      else spec.symbol = c["symbol"].get<std::string>();
    } else if (spec.kind == "container") {
      if (c.contains("children")) parseChildren(c["children"], spec.children, err, w, depth + 1, checkers);
    } else if (auto checker = checkers.find(spec.kind); checker != checkers.end() && checker->second) {
      for (const auto& [field, problem] : checker->second(spec.raw)) err.add(w + "." + field, problem);
    }
    out.push_back(std::move(spec));
  }
}

// Fills either the frame or the label and leaves the other as the caller had it. Frame numbers
// start at 1, so 0 and negative numbers are refused, as is an empty label.
bool parseFrameRef(const json& v, int& frame, std::string& label) {
  if (v.is_number_integer()) {
    frame = v.get<int>();
    return frame >= 1;
  }
  if (v.is_string()) {
    label = v.get<std::string>();
    return !label.empty();
  }
  return false;
}

// Reads one cue, either a bare word such as "stop" or an object such as {"do": "hide", "target":
// "door"}. Only the object form can name a target. When an object holds several actions, the first
// in the order do, pos, call, goto is taken. A cue whose action cannot be read is reported and not
// added.
void parseCue(const json& c, std::vector<CueAction>& out, Errors& err, const std::string& where) {
  static const std::map<std::string, CueAction::Kind> simple = {
      {"stop", CueAction::Kind::Stop}, {"play", CueAction::Kind::Play},     {"show", CueAction::Kind::Show},
      {"hide", CueAction::Kind::Hide}, {"remove", CueAction::Kind::Remove}};
  CueAction a;
  if (c.is_string()) {
    auto it = simple.find(c.get<std::string>());
    if (it == simple.end()) {
      err.add(where, "unknown cue '" + c.get<std::string>() + "'");
      return;
    }
    a.kind = it->second;
    out.push_back(a);
    return;
  }
  if (!c.is_object()) {
    err.add(where, "a cue is a word or an object");
    return;
  }
  if (c.contains("target")) {
    if (!c["target"].is_string()) err.add(where, "'target' is a child path");
    else a.target = c["target"].get<std::string>();
  }
  std::vector<double> nums;
  if (c.contains("do")) {
    auto it = c["do"].is_string() ? simple.find(c["do"].get<std::string>()) : simple.end();
    if (it == simple.end()) {
      err.add(where, "unknown cue " + c["do"].dump());
      return;
    }
    a.kind = it->second;
  } else if (c.contains("pos")) {
    a.kind = CueAction::Kind::SetPosition;
    if (!numberArray(c["pos"], 2, nums)) {
      err.add(where, "'pos' is [x, y]");
      return;
    }
    a.x = nums[0];
    a.y = nums[1];
  } else if (c.contains("call")) {
    a.kind = CueAction::Kind::Call;
    if (!c["call"].is_string() || c["call"].get<std::string>().empty()) {
      err.add(where, "'call' names a method");
      return;
    }
    a.method = c["call"].get<std::string>();
  } else if (c.contains("gotoAndPlay") || c.contains("gotoAndStop")) {
    // If both goto forms are present, gotoAndPlay is the one used.
    bool play = c.contains("gotoAndPlay");
    a.kind = play ? CueAction::Kind::GotoAndPlay : CueAction::Kind::GotoAndStop;
    if (!parseFrameRef(c[play ? "gotoAndPlay" : "gotoAndStop"], a.frame, a.label)) {
      err.add(where, "a goto takes a frame number or a label");
      return;
    }
  } else {
    err.add(where, "unknown cue " + c.dump());
    return;
  }
  out.push_back(a);
}

// Builds one track for each child name. The timeline's totalFrames must be set before this runs,
// because every key is checked against it. Whether the child exists is checked later, in loadText.
void parseKeyframes(const json& k, Timeline& t, Errors& err) {
  if (!k.is_object()) {
    err.add("keyframes", "must map child names to lists");
    return;
  }
  for (auto& [child, list] : k.items()) {
    Track track;
    track.child = child;
    if (!list.is_array()) {
      err.add("keyframes." + child, "must be a list");
      continue;
    }
    for (auto& e : list) {
      if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer()) {
        err.add("keyframes." + child, "each key needs an integer 'frame'");
        continue;
      }
      Keyframe key;
      key.frame = e["frame"].get<int>();
      if (key.frame < 1 || key.frame > t.totalFrames)
        err.add("keyframes." + child, "frame " + std::to_string(key.frame) + " outside 1.." +
                                          std::to_string(t.totalFrames));
      // Leaves the optional unset when the key does not mention the field, so a property that was
      // not given stays distinct from one given as 0.
      auto num = [&](const char* f, std::optional<double>& out) {
        if (!e.contains(f)) return;
        if (!e[f].is_number()) err.add("keyframes." + child, std::string("'") + f + "' must be a number");
        else out = e[f].get<double>();
      };
      num("x", key.props.x);
      num("y", key.props.y);
      num("scaleX", key.props.scaleX);
      num("scaleY", key.props.scaleY);
      num("rotation", key.props.rotation);
      num("alpha", key.props.alpha);
      std::optional<double> both;
      num("scale", both);
      // Comes after scaleX and scaleY were read, so "scale" replaces both: scaleX 3 with scale 2
      // ends as 2 and 2.
      if (both) key.props.scaleX = key.props.scaleY = both;
      auto fields = err.fields(e, "keyframes." + child);
      // Asks has() first, because flag() would return its default for a missing field and make
      // visibility look set.
      if (fields.has("visible")) key.props.visible = fields.flag("visible", false);
      std::optional<double> tint;
      num("tint", tint);
      if (tint) key.props.color = ColorTransform::lightness(*tint);
      key.tween = fields.flag("tween", false);
      key.ease = fields.number("ease", 0.0);
      track.keys.push_back(key);
    }
    // Keys may be written in any order in the file. Two keys on the same frame end up in no
    // guaranteed order, as std::sort is not stable.
    std::sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    t.tracks.push_back(std::move(track));
  }
}

// Loading checked these fields already; a problem here is only logged.
}  // namespace

// Built on the first call, so other code can reach it during startup without depending on the
// order of static objects.
ClipLibrary& ClipLibrary::instance() {
  static ClipLibrary lib;
  return lib;
}

// The names come out in alphabetical order, as the map is sorted by key.
std::vector<std::string> ClipLibrary::symbols() const {
  std::vector<std::string> out;
  for (auto& [n, s] : m_symbols) out.push_back(n);
  return out;
}

// Drops only the symbols; registered kinds, checkers and bound classes stay, so files can be
// loaded again without registering anew. A timeline already handed out lives on through its shared
// pointer.
void ClipLibrary::clear() { m_symbols.clear(); }

// Registering a kind again replaces both functions, so leaving out the checker the second time
// removes the earlier one.
void ClipLibrary::registerKind(const std::string& kind, KindBuilder builder, KindChecker checker) {
  m_kinds[kind] = std::move(builder);
  m_checkers[kind] = std::move(checker);
}

void ClipLibrary::bindClass(const std::string& symbol, ClassFactory factory) {
  m_classes[symbol] = std::move(factory);
}

std::vector<std::string> ClipLibrary::loadDirectory(const std::string& dir) {
  std::vector<std::string> errors;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // Uses the error code forms of opening and stepping, so an unreadable folder ends the loop and
  // is reported below. Files found before that point are still loaded.
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  if (ec) errors.push_back(dir + ": cannot read the folder: " + ec.message());
  // Directory order is unspecified. Sorting makes the load order repeatable, and with it which of
  // two files defining the same symbol is kept: the first one loaded.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto e = loadText(ss.str(), f.filename().string());
    errors.insert(errors.end(), e.begin(), e.end());
  }
  // Only the folder load writes to the log; a direct caller of loadText gets the list and nothing
  // is logged.
  for (auto& e : errors) logError(e);
  return errors;
}

std::vector<std::string> ClipLibrary::loadText(const std::string& jsonText, const std::string& origin) {
  std::vector<std::string> out;
  Errors err(origin, out);
  // The false turns off exceptions, so malformed text comes back as a discarded value.
  json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded()) {
    err.add("", "not valid JSON");
    return out;
  }
  if (!doc.is_object() || !doc.contains("symbol") || !doc["symbol"].is_string()) {
    err.add("", "missing 'symbol' (the symbol's name)");
    return out;
  }
  auto sym = std::make_shared<Symbol>();
  sym->name = doc["symbol"].get<std::string>();
  sym->origin = origin;
  err.setSymbol(sym->name);
  // The same origin is allowed, so loading a file again replaces its symbol. From another origin
  // it is an error, and the earlier definition stays.
  if (m_symbols.count(sym->name) && m_symbols[sym->name]->origin != origin)
    err.add("", "defined twice (also in " + m_symbols[sym->name]->origin + ")");
  auto t = std::make_shared<Timeline>();
  // Frames have to be read first, since labels, keyframes and cues are all checked against
  // totalFrames.
  if (doc.contains("frames")) {
    if (!doc["frames"].is_number_integer() || doc["frames"].get<int>() < 1) err.add("frames", "must be a whole number >= 1");
    else t->totalFrames = doc["frames"].get<int>();
  }
  if (doc.contains("labels")) {
    if (!doc["labels"].is_object()) err.add("labels", "must map names to frames");
    else
      for (auto& [label, frame] : doc["labels"].items()) {
        if (!frame.is_number_integer() || frame.get<int>() < 1 || frame.get<int>() > t->totalFrames)
          err.add("labels." + label, "frame outside 1.." + std::to_string(t->totalFrames));
        else t->labels.emplace_back(label, frame.get<int>());
      }
    // The labels were walked in the JSON object's order, not by frame, so they are put in frame
    // order here.
    std::sort(t->labels.begin(), t->labels.end(), [](auto& a, auto& b) { return a.second < b.second; });
  }
  if (doc.contains("children")) parseChildren(doc["children"], sym->children, err, "children", 0, m_checkers);
  if (doc.contains("keyframes")) parseKeyframes(doc["keyframes"], *t, err);
  for (auto& track : t->tracks) {
    // Compares with the symbol's direct children only, so a track naming something inside a
    // container is reported.
    bool known = std::any_of(sym->children.begin(), sym->children.end(), [&](auto& c) { return c.name == track.child; });
    if (!known) err.add("keyframes." + track.child, "no child of that name");
  }
  if (doc.contains("cues")) {
    if (!doc["cues"].is_object()) err.add("cues", "must map frame numbers to lists");
    else
      for (auto& [frameText, list] : doc["cues"].items()) {
        // Stays 0 when the key is not a number, and the range check below then reports it, so
        // "abc" ends as a frame outside the range.
        int frame = 0;
        try {
          frame = std::stoi(frameText);
        } catch (...) {
        }
        std::string w = "cues." + frameText;
        if (frame < 1 || frame > t->totalFrames) {
          err.add(w, "frame outside 1.." + std::to_string(t->totalFrames));
          continue;
        }
        std::vector<CueAction> actions;
        // A lone cue may be written without a list around it: "stop" means the same as ["stop"].
        if (list.is_array())
          for (auto& c : list) parseCue(c, actions, err, w);
        else
          parseCue(list, actions, err, w);
        t->cues[frame] = std::move(actions);
      }
  }
  sym->timeline = t;
  // The list started empty, so an entry can only come from this text. After a failed reload the
  // earlier symbol stays in place.
  if (out.empty()) m_symbols[sym->name] = sym;
  return out;
}

// Null for an unknown symbol, so callers check has() or the result first.
std::shared_ptr<const Timeline> ClipLibrary::timelineOf(const std::string& symbol) const {
  auto it = m_symbols.find(symbol);
  return it == m_symbols.end() ? nullptr : it->second->timeline;
}

}  // namespace platform
