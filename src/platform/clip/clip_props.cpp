/*
 * Reads a child's transform and flags in two passes. The first calls the typed readers only for
 * their reports and discards the values; the second fills the struct through a silent reader, so
 * no problem is reported twice. A field added to the second pass must also be added to the first,
 * or a wrong type would go unnoticed.
 */
#include "platform/clip/clip_props.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
// From fields already checked.
ChildProps readCheckedProps(const json& c, const JsonFields& f) {
  ChildProps p;
  p.x = f.number("x", 0.0);
  p.y = f.number("y", 0.0);
  // The common scale is the default for each axis: scale 2 with scaleX 3 gives 3 and 2.
  double s = f.number("scale", 1.0);
  p.scaleX = f.number("scaleX", s);
  p.scaleY = f.number("scaleY", s);
  p.rotation = f.number("rotation", 0.0);
  p.alpha = f.number("alpha", 1.0);
  if (f.has("visible")) p.visible = f.flag("visible", true);
  if (f.has("mouseEnabled")) p.mouseEnabled = f.flag("mouseEnabled", true);
  if (f.has("mouseChildren")) p.mouseChildren = f.flag("mouseChildren", true);
  p.id = f.integer("id", 0);
  if (f.has("tint")) p.tint = f.number("tint", 0.0);
  if (c.contains("width") && c["width"].is_number()) p.width = c["width"].get<double>();
  return p;
}

}  // namespace

ChildProps readProps(const json& c, const JsonFields& f) {
  for (const char* num : {"x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha", "width", "height", "tint"})
    f.number(num, 0);
  for (const char* flag : {"visible", "mouseEnabled", "mouseChildren"}) f.flag(flag, false);
  f.integer("id", 0);
  // Reported above: a symbol with a problem does not load.
  JsonFields quiet(c, [](const std::string&, const std::string&) {});
  return readCheckedProps(c, quiet);
}

}  // namespace platform
