/*
 * Turns the JSON descriptions of text children into text fields and loads the clips folder of each
 * asset root that has one. The "text" kind is registered first, with a checker and a builder that
 * both receive a description as its raw text. The checker stores each description it reads without
 * problems in a map keyed by that text, and the builder later finds it there.
 */
#include "platform/runtime/content_loader.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/clip/json_fields.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/text/text_field.h"

namespace platform {
namespace {
using json = nlohmann::json;

// Accepts an integer, cut to its low 24 bits, or a string of exactly seven characters starting
// with '#': "#ff8000" gives 0xff8000. Everything else, including a string with no hex digits after
// the '#', returns the fallback without a report.
std::uint32_t colorOf(const json& v, std::uint32_t fallback) {
  if (v.is_number_integer()) return v.get<std::uint32_t>() & 0xFFFFFF;
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s.size() == 7 && s[0] == '#') {
      try {
        return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
      } catch (...) {
      }
    }
  }
  return fallback;
}

// The defaults here stand for fields the description leaves out. An empty optional means the
// builder doesn't call that setter at all.
struct TextSpec {
  TextFormat format;
  double width = 100, height = 40;
  bool wordWrap = false, multiline = false, shrinkToFit = false, autoSizeLeft = false, mouseEnabled = false;
  std::optional<std::pair<double, std::uint32_t>> outline;
  std::optional<std::string> html, text;
};

// {"kind": "text", "width", "height", "html" | "text", "format": {...}, "wordWrap", "outline": [w, "#rrggbb"],
//  "shrinkToFit"}
TextSpec readText(const json& d, const JsonFields::Report& report) {
  TextSpec t;
  JsonFields f(d, report);
  if (d.contains("format")) {
    // Problems inside the nested object carry its name, so a bad size is reported as
    // "format.size".
    JsonFields j(d["format"], [&](const std::string& field, const std::string& problem) {
      report("format." + field, problem);
    });
    if (!d["format"].is_object()) report("format", "expected an object");
    TextFormat& fmt = t.format;
    fmt.face = j.text("face", fmt.face);
    fmt.size = j.number("size", fmt.size);
    if (j.has("color")) fmt.color = colorOf(d["format"]["color"], fmt.color);
    fmt.bold = j.flag("bold", false);
    fmt.italic = j.flag("italic", false);
    fmt.underline = j.flag("underline", false);
    fmt.leading = j.number("leading", 0.0);
    std::string align = j.text("align", "left");
    fmt.align = align == "center" ? TextAlign::Center : align == "right" ? TextAlign::Right : TextAlign::Left;
  }
  t.width = f.number("width", t.width);
  t.height = f.number("height", t.height);
  t.wordWrap = f.flag("wordWrap", false);
  t.multiline = f.flag("multiline", false);
  t.shrinkToFit = f.flag("shrinkToFit", false);
  t.autoSizeLeft = f.text("autoSize", "") == "left";
  if (d.contains("outline")) {
    const json& o = d["outline"];
    // The width is required, the colour is not: [2] gives a 2 wide outline in 0x1a1a1a, the same
    // colour an unreadable second element falls back to.
    if (o.is_array() && !o.empty() && o[0].is_number())
      t.outline = {o[0].get<double>(), o.size() > 1 ? colorOf(o[1], 0x1a1a1a) : 0x1a1a1a};
    else
      report("outline", "expected [width, \"#rrggbb\"]");
  }
  // When both are present, html wins and text is not read.
  if (f.has("html")) t.html = f.text("html", "");
  else if (f.has("text")) t.text = f.text("text", "");
  t.mouseEnabled = f.flag("mouseEnabled", false);
  return t;
}

// Every description read, by its text. Loading reads each once to check it, and a screen then builds its
// labels from what was read instead of parsing them again (loading and building are on the main thread).
std::unordered_map<std::string, TextSpec>& textSpecs() {
  // Entries are never erased, and an unordered_map keeps its elements in place when it grows, so
  // references handed out by textSpecOf stay valid.
  static std::unordered_map<std::string, TextSpec> read;
  return read;
}

ClipLibrary::KindProblems checkText(const std::string& raw) {
  ClipLibrary::KindProblems problems;
  // With exceptions turned off, malformed JSON yields a discarded value instead of a throw.
  TextSpec t = readText(json::parse(raw, nullptr, false), [&](const std::string& field, const std::string& problem) {
    problems.emplace_back(field, problem);
  });
  // A description with problems isn't stored, so building from it reads it again and logs them.
  if (problems.empty()) textSpecs().emplace(raw, std::move(t));
  return problems;
}

const TextSpec& textSpecOf(const std::string& raw) {
  auto& read = textSpecs();
  auto it = read.find(raw);
  if (it != read.end()) return it->second;
  // Loading checked the description; what is wrong now is only logged.
  TextSpec t = readText(json::parse(raw, nullptr, false), [](const std::string& field, const std::string& problem) {
    logError("text child: " + field + ": " + problem);
  });
  // Stored even if it had problems, so they are logged once per distinct text and not for every
  // label built.
  return read.emplace(raw, std::move(t)).first->second;
}

std::shared_ptr<DisplayObject> buildText(const std::string& raw) {
  const TextSpec& t = textSpecOf(raw);
  auto field = std::make_shared<TextField>();
  field->setDefaultTextFormat(t.format);
  field->setSize(t.width, t.height);
  field->setWordWrap(t.wordWrap);
  field->setMultiline(t.multiline);
  field->setShrinkToFit(t.shrinkToFit);
  if (t.autoSizeLeft) field->setAutoSize(AutoSize::Left);
  if (t.outline) field->setOutline(t.outline->first, t.outline->second);
  if (t.html) field->setHtmlText(*t.html);
  else if (t.text) field->setText(*t.text);
  // Drawn text never takes taps itself; the control around it does.
  field->mouseEnabled = t.mouseEnabled;
  return field;
}
}  // namespace

void registerContentKinds(ClipLibrary& library) { library.registerKind("text", buildText, checkText); }

std::vector<std::string> loadContent(ClipLibrary& library) {
  registerContentKinds(library);
  std::vector<std::string> errors;
  std::string looked;
  bool found = false;
  for (const auto& root : AssetPaths::roots()) {
    auto dir = root / "clips";
    looked += (looked.empty() ? "" : ", ") + dir.string();
    std::error_code ec;
    // A root without a clips folder is no error by itself; only when no root has one is an error
    // added, naming all the folders tried.
    if (!std::filesystem::is_directory(dir, ec)) continue;
    found = true;
    auto e = library.loadDirectory(dir.string());
    errors.insert(errors.end(), e.begin(), e.end());
  }
  if (!found) {
    errors.push_back("no drawn content: no clips folder in " + (looked.empty() ? std::string("(no asset folder)") : looked));
    logError(errors.back());
  }
  return errors;
}

}  // namespace platform
