#include "platform/runtime/content_loader.h"

#include <nlohmann/json.hpp>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/text/text_field.h"

namespace platform {
namespace {
using json = nlohmann::json;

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

// {"kind": "text", "width", "height", "html" | "text", "format": {...}, "wordWrap", "outline": [w, "#rrggbb"],
//  "shrinkToFit"}
std::shared_ptr<DisplayObject> buildText(const std::string& raw) {
  json d = json::parse(raw, nullptr, false);
  auto field = std::make_shared<TextField>();
  if (!d.is_object()) return field;
  TextFormat f;
  if (d.contains("format") && d["format"].is_object()) {
    const json& j = d["format"];
    f.face = j.value("face", f.face);
    f.size = j.value("size", f.size);
    if (j.contains("color")) f.color = colorOf(j["color"], f.color);
    f.bold = j.value("bold", false);
    f.italic = j.value("italic", false);
    f.underline = j.value("underline", false);
    f.leading = j.value("leading", 0.0);
    std::string align = j.value("align", std::string("left"));
    f.align = align == "center" ? TextAlign::Center : align == "right" ? TextAlign::Right : TextAlign::Left;
  }
  field->setDefaultTextFormat(f);
  field->setSize(d.value("width", 100.0), d.value("height", 40.0));
  field->setWordWrap(d.value("wordWrap", false));
  field->setMultiline(d.value("multiline", false));
  field->setShrinkToFit(d.value("shrinkToFit", false));
  if (d.value("autoSize", std::string()) == "left") field->setAutoSize(AutoSize::Left);
  if (d.contains("outline") && d["outline"].is_array() && !d["outline"].empty() && d["outline"][0].is_number())
    field->setOutline(d["outline"][0].get<double>(),
                      d["outline"].size() > 1 ? colorOf(d["outline"][1], 0x1a1a1a) : 0x1a1a1a);
  if (d.contains("html") && d["html"].is_string()) field->setHtmlText(d["html"].get<std::string>());
  else if (d.contains("text") && d["text"].is_string()) field->setText(d["text"].get<std::string>());
  // Drawn text never takes taps itself; the control around it does.
  field->mouseEnabled = d.value("mouseEnabled", false);
  return field;
}
}  // namespace

void registerContentKinds(ClipLibrary& library) { library.registerKind("text", buildText); }

std::vector<std::string> loadContent(ClipLibrary& library) {
  registerContentKinds(library);
  std::vector<std::string> errors;
  for (const auto& root : AssetPaths::roots()) {
    auto dir = root / "clips";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) continue;
    auto e = library.loadDirectory(dir.string());
    errors.insert(errors.end(), e.begin(), e.end());
  }
  return errors;
}

}  // namespace platform
