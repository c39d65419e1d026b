/*
 * Runs a text script against the runtime and stops at the first failed line unless told to keep
 * going. runText turns the text into a flat list of lines and pairs each repeat with its end;
 * runBlock then walks index ranges of that list, calling itself for a repeat's body, and gives
 * single lines to runLine. Failures go through fail, which prints the position and returns false,
 * and that false travels back up to become exit code 1. The quit flag travels the same way but
 * counts as success. Objects are looked up by path at the moment a command needs them, since
 * frames in between may change the stage.
 */
#include "platform/runtime/script_driver.h"

#include <charconv>
#include <functional>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/device/app_lifecycle.h"
#include "platform/text/text_field.h"

namespace platform {
namespace {
// Splits at whitespace, so runs of blanks, tabs and a trailing carriage return vanish. A blank
// line gives an empty list, which runText relies on to drop it.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}
// The whole string must be a number: "12x" stops before the end and gives nothing, as does an
// empty string. That lets a caller treat a missing argument and a malformed one alike.
std::optional<double> number(const std::string& s) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}
// Gives the text that an expectation compares and a failure prints. A null value becomes
// "(missing)", so a script can expect that very word.
std::string describe(const Value& v) {
  if (v.isNull()) return "(missing)";
  if (v.isInt()) return std::to_string(v.toInt());
  if (v.isReal()) {
    // A stream prints six significant digits by default, so 0.1234567 reads 0.123457. expectValue
    // therefore compares numbers as numbers and comes here for the other cases and for messages.
    std::ostringstream o;
    o << v.toReal();
    return o.str();
  }
  if (v.isBool()) return v.toBool() ? "true" : "false";
  return v.toText();
}
// Built by appending: "'" + text trips a false overlap report of GCC 12 at -O3.
std::string quoted(const std::string& s) {
  std::string q;
  q.reserve(s.size() + 2);
  q.push_back('\'');
  q.append(s);
  q.push_back('\'');
  return q;
}
// The line from its word `from` on, trailing blanks dropped.
std::string restOfLine(const std::string& line, const std::vector<std::string>& w, std::size_t from) {
  if (w.size() <= from) return "";
  std::size_t at = 0;
  // Each search starts behind the previous word, so a word that also occurs earlier is not
  // mistaken for it. In "expect-text a.b a" with from = 2, "a.b" is found at 12, the next search
  // starts at 15 and finds "a" at 16; a search from the start would stop at 12.
  for (std::size_t i = 0; i <= from; ++i) at = line.find(w[i], i == 0 ? 0 : at + w[i - 1].size());
  std::string rest = line.substr(at);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
  return rest;
}
// Accepts null, so the result of resolve can be passed straight in. One hidden ancestor is enough
// to hide the object, but something drawn over it does not count; tap and listTaps look at that
// separately.
bool onStageAndVisible(DisplayObject* o) {
  if (!o || !o->onStage()) return false;
  for (DisplayObject* p = o; p; p = p->parent())
    if (!p->visible) return false;
  return true;
}
}  // namespace

ScriptDriver::ScriptDriver(Runtime& runtime, ScriptHooks hooks, std::ostream& out)
    : m_runtime(runtime), m_hooks(std::move(hooks)), m_out(out) {}

int ScriptDriver::runFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    m_out << path << ": cannot read the script\n";
    return 1;
  }
  std::stringstream ss;
  // The script is read whole before it runs, and the path serves as the origin in messages.
  ss << in.rdbuf();
  return runText(ss.str(), path);
}

int ScriptDriver::runText(const std::string& script, const std::string& origin) {
  std::istringstream in(script);
  std::vector<Line> lines;
  std::vector<std::size_t> open;  // indices of the repeats still waiting for their end
  std::string text;
  for (int lineNo = 1; std::getline(in, text); ++lineNo) {
    auto hash = text.find('#');
    // The cut is made wherever the '#' stands, so an expected text cannot contain one.
    if (hash != std::string::npos) text.erase(hash);
    auto w = words(text);
    if (w.empty()) continue;
    // The block structure is checked before any frame runs, so a typo at the
    // end of a long script does not cost the whole run.
    if (w[0] == "repeat") {
      auto n = w.size() == 2 ? number(w[1]) : std::nullopt;
      // Refuses a missing count, a negative one and a fraction such as 2.5; 0 is allowed and skips
      // the body. runBlock reads the count again without checking, relying on this.
      if (!n || *n < 0 || *n != static_cast<int>(*n)) return fail(origin, lineNo, "repeat takes a count"), 1;
      open.push_back(lines.size());
    } else if (w[0] == "end") {
      if (open.empty()) return fail(origin, lineNo, "end without repeat"), 1;
      // The innermost open repeat gets this end. The index is taken before the end line itself is
      // added, so it points exactly at that line.
      lines[open.back()].blockEnd = lines.size();
      open.pop_back();
    }
    lines.push_back(Line{lineNo, text, 0});
  }
  // Structural errors like this one give 1 even when the driver keeps going; only lines that fail
  // while running are passed over.
  if (!open.empty()) return fail(origin, lines[open.back()].no, "repeat without end"), 1;
  bool quit = false;
  if (!runBlock(lines, 0, lines.size(), origin, quit)) return 1;
  m_out << origin << ": done after " << m_runtime.ticks() << " ticks";
  if (m_failures) m_out << ", " << m_failures << " failed line(s) passed over";
  m_out << "\n";
  return 0;
}

// Runs the lines from `from` up to but not including `to`. True means the script may go on or has
// quit; false means a line failed and the run must stop.
bool ScriptDriver::runBlock(const std::vector<Line>& lines, std::size_t from, std::size_t to,
                            const std::string& origin, bool& quit) {
  for (std::size_t i = from; i < to && !quit; ++i) {
    const Line& line = lines[i];
    if (words(line.text)[0] != "repeat") {
      // The increment sits behind m_keepGoing, so failures are counted only when passed over. The
      // count is then above zero, which makes the bracket true and lets the loop continue.
      if (!runLine(line.text, line.no, origin, quit) && !(m_keepGoing && ++m_failures)) return false;
      continue;
    }
    // Both the second word and its number are known to exist here, because runText has checked
    // them.
    int count = static_cast<int>(*number(words(line.text)[1]));
    for (int pass = 1; pass <= count && !quit; ++pass) {
      m_out << "> repeat pass " << pass << " of " << count << " (line " << line.no << ")\n";
      // The pass must be on the stack while the body runs, since fail prints it. It is popped
      // before the result is looked at, so the stack stays balanced on failure too.
      m_passes.emplace_back(pass, count);
      bool ok = runBlock(lines, i + 1, line.blockEnd, origin, quit);
      m_passes.pop_back();
      if (!ok) return false;
    }
    // Lands on the end line, and the loop's ++i steps past it. With a repeat at index 1 and its
    // end at 3, the body is index 2 and the walk goes on at 4.
    i = line.blockEnd;
  }
  return true;
}

// Always returns false, so a caller can report and give up in one statement. Inside nested repeats
// the line ends like "(repeat pass 2 of 3) (repeat pass 1 of 5)".
bool ScriptDriver::fail(const std::string& origin, int lineNo, const std::string& what) {
  m_out << origin << ":" << lineNo << ": FAILED: " << what;
  for (auto [pass, count] : m_passes) m_out << " (repeat pass " << pass << " of " << count << ")";
  m_out << "\n";
  return false;
}

// Stops early once the runtime wants to quit, so fewer than n frames may run.
void ScriptDriver::runTicks(int n) {
  for (int i = 0; i < n && !m_runtime.quitRequested(); ++i) m_runtime.step();
}

// The scene wins when a path exists both in it and on the stage. The container check must come
// first, as the static_cast does not verify the type.
DisplayObject* ScriptDriver::resolve(const std::string& path) {
  if (m_hooks.currentScene)
    if (DisplayObject* scene = m_hooks.currentScene(); scene && scene->isContainer())
      if (DisplayObject* o = static_cast<Container*>(scene)->find(path)) return o;
  return m_runtime.stage().find(path);
}

bool ScriptDriver::runLine(const std::string& line, int lineNo, const std::string& origin, bool& quit) {
  auto w = words(line);
  const std::string& cmd = w[0];
  auto arg = [&](size_t i) -> std::string { return i < w.size() ? w[i] : std::string(); };
  auto num = [&](size_t i) { return number(arg(i)); };
  // Drops the indentation of lines inside a repeat. A line reaching this point has at least one
  // word, so the search finds a position.
  m_out << "> " << line.substr(line.find_first_not_of(" \t")) << "\n";
  if (cmd == "ticks") {
    auto n = num(1);
    if (!n || *n < 0) return fail(origin, lineNo, "ticks takes a count");
    runTicks(static_cast<int>(*n));
  } else if (cmd == "tap") {
    DisplayObject* o = resolve(arg(1));
    if (!o) return fail(origin, lineNo, "no object '" + arg(1) + "'");
    if (!onStageAndVisible(o)) return fail(origin, lineNo, quoted(arg(1)) + " is not visible on the stage");
    // Bounds are taken in stage coordinates because the pointer calls expect those. An object at x
    // = 10 with width 40 is tapped at x = 30.
    Rect b = o->getBounds(&m_runtime.stage());
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    // Asked before the press, whose listeners may change the stage. It only feeds the log: a
    // covered object does not fail the tap, and the press goes to the point whatever lies there.
    DisplayObject* hit = m_runtime.stage().hitTarget(x, y);
    m_out << "  tap at (" << x << ", " << y << ") hits " << (hit ? (hit->name.empty() ? "(unnamed)" : hit->name) : "nothing")
          << "\n";
    m_runtime.stage().pointerDown(x, y);
    m_runtime.stage().pointerUp(x, y);
  } else if (cmd == "press" || cmd == "release" || cmd == "move") {
    auto x = num(1), y = num(2);
    if (!x || !y) return fail(origin, lineNo, cmd + " takes X Y");
    // Separate commands let a script build a drag from a press, several moves and a release, with
    // ticks in between.
    if (cmd == "press") m_runtime.stage().pointerDown(*x, *y);
    else if (cmd == "release") m_runtime.stage().pointerUp(*x, *y);
    else m_runtime.stage().pointerMove(*x, *y);
  } else if (cmd == "wait-scene") {
    int max = num(2) ? static_cast<int>(*num(2)) : 2400;
    // The condition is tested before each frame and once more after the last, so a MAX of 0 tests
    // the present state only. i counts even when runTicks no longer steps because of a quit
    // request, so the wait still ends.
    for (int i = 0;; ++i) {
      bool named = m_hooks.currentSceneName && m_hooks.currentSceneName() == arg(1);
      // Without this hook the name alone decides; without the name hook the wait can only run out.
      bool started = !m_hooks.sceneStarted || m_hooks.sceneStarted();
      if (named && started) break;
      if (i >= max) {
        std::string now = m_hooks.currentSceneName ? m_hooks.currentSceneName() : "?";
        return fail(origin, lineNo, "scene '" + arg(1) + "' not reached in " + std::to_string(max) + " ticks (now '" + now + "')");
      }
      runTicks(1);
    }
  } else if (cmd == "wait-visible") {
    int max = num(2) ? static_cast<int>(*num(2)) : 2400;
    // The path is resolved anew each time round, because a frame may create, remove or replace the
    // object.
    for (int i = 0; !onStageAndVisible(resolve(arg(1))); ++i) {
      if (i >= max) return fail(origin, lineNo, quoted(arg(1)) + " not visible in " + std::to_string(max) + " ticks");
      runTicks(1);
    }
  } else if (cmd == "expect-visible" || cmd == "expect-hidden") {
    // A path that leads nowhere counts as not visible, so expect-hidden also passes for an object
    // that does not exist.
    bool vis = onStageAndVisible(resolve(arg(1)));
    if (vis != (cmd == "expect-visible")) return fail(origin, lineNo, quoted(arg(1)) + " is " + (vis ? "visible" : "not visible"));
  } else if (cmd == "expect-store" || cmd == "expect-saved") {
    if (!expectValue(w, line, lineNo, origin)) return false;
  } else if (cmd == "expect-text") {
    // The cast gives null for a missing object as well as for one of another type, so both end in
    // the same message.
    auto* field = dynamic_cast<TextField*>(resolve(arg(1)));
    if (!field) return fail(origin, lineNo, "no text field " + quoted(arg(1)));
    std::string want = restOfLine(line, w, 2);
    std::string got = field->text();
    // A field's line breaks become spaces, since the expected text has to fit on one script line.
    for (auto& c : got)
      if (c == '\r') c = ' ';
    if (got != want) return fail(origin, lineNo, quoted(arg(1)) + " shows '" + got + "', expected '" + want + "'");
  } else if (cmd == "list-taps") {
    listTaps();
  } else if (cmd == "screenshot") {
    if (arg(1).empty() || !m_runtime.screenshot(arg(1))) return fail(origin, lineNo, "cannot write the screenshot");
  } else if (cmd == "suspend") {
    AppLifecycle::instance().post(AppEvent::Deactivate);
    // Pumped at once, so the change does not wait for the next ticks line.
    m_runtime.pumpEvents();
  } else if (cmd == "resume") {
    AppLifecycle::instance().post(AppEvent::Activate);
    m_runtime.pumpEvents();
  } else if (cmd == "advance-clock") {
    auto s = num(1);
    if (!s || *s < 0) return fail(origin, lineNo, "advance-clock takes seconds");
    // The clock takes milliseconds: 1.5 seconds become 1500.
    m_runtime.advanceClock(static_cast<std::int64_t>(*s * 1000));
  } else if (cmd == "end") {
    // closes a repeat; runBlock never hands it here
  } else if (cmd == "quit") {
    // Returns true like a success; the loops in runBlock see the flag and unwind through open
    // repeats.
    quit = true;
  } else if (auto extra = m_hooks.commands.find(cmd); extra != m_hooks.commands.end()) {
    // Tool commands are looked up last, so one that shares a built-in name is never reached.
    std::string problem = extra->second(std::vector<std::string>(w.begin() + 1, w.end()));
    if (!problem.empty()) return fail(origin, lineNo, problem);
  } else {
    return fail(origin, lineNo, "unknown command '" + cmd + "'");
  }
  return true;
}

bool ScriptDriver::expectValue(const std::vector<std::string>& w, const std::string& line, int lineNo,
                               const std::string& origin) {
  bool saved = w[0] == "expect-saved";
  const auto& read = saved ? m_hooks.savedValue : m_hooks.storeValue;
  if (!read) return fail(origin, lineNo, saved ? "no save to read" : "no store to read");
  if (w.size() < 3) return fail(origin, lineNo, w[0] + " takes KEY VALUE");
  // The value is the rest of the line, so a text with spaces compares whole.
  std::string want = restOfLine(line, w, 2);
  auto got = read(w[1]).value_or(Value());
  bool ok;
  // Numeric comparison needs a number on both sides, so a stored 1 matches "1.0". Otherwise the
  // printed forms must be equal.
  if (auto n = number(want); n && got.isNumber()) ok = got.toReal() == *n;
  else ok = describe(got) == want;
  if (!ok) return fail(origin, lineNo, (saved ? "saved '" : "store '") + w[1] + "' is " + describe(got) + ", expected " + want);
  return true;
}

void ScriptDriver::listTaps() {
  DisplayObject* scene = m_hooks.currentScene ? m_hooks.currentScene() : nullptr;
  std::function<void(DisplayObject*, const std::string&)> walk = [&](DisplayObject* o, const std::string& path) {
    if (!o->visible) return;
    // The path must lead back to this very object. Where siblings share a name, or the scene hides
    // a stage path, tap would take another one, so this one is not listed.
    if (!path.empty() && resolve(path) == o &&
        (o->hasEventListener(events::MouseUp) || o->hasEventListener(events::MouseDown))) {
      Rect b = o->getBounds(&m_runtime.stage());
      DisplayObject* hit = m_runtime.stage().hitTarget(b.x + b.width / 2, b.y + b.height / 2);
      bool reached = false;
      // A hit on a descendant counts, such as a label inside a button, so the walk climbs from the
      // hit object towards the root.
      for (DisplayObject* p = hit; p && !reached; p = p->parent()) reached = p == o;
      m_out << "  " << path << (reached ? "" : "   (covered by " + (hit && !hit->name.empty() ? hit->name : std::string("an unnamed object")) + ")") << "\n";
    }
    if (!o->isContainer()) return;
    for (const auto& child : static_cast<Container*>(o)->children()) {
      // An unnamed child cuts off its whole subtree, as no path could be written through it. The
      // scene is skipped because it has its own walk.
      if (child->name.empty() || child.get() == scene) continue;
      walk(child.get(), path.empty() ? child->name : path + "." + child->name);
    }
  };
  // Paths inside the current scene are written from it, as tap takes them.
  if (scene) walk(scene, "");
  for (const auto& top : m_runtime.stage().children())
    if (!top->name.empty() && top.get() != scene) walk(top.get(), top->name);
}

}  // namespace platform
