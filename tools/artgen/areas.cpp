/*
 * Reads the area themes from a JSON file into a vector, in file order. An unreadable file,
 * malformed JSON, a missing key or a wrong number of areas throws, so callers get a full list or
 * an exception. Colours are written as text and go through hex().
 */
#include "areas.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace artgen {

std::vector<AreaTheme> loadAreas(const std::string& jsonPath) {
  std::ifstream in(jsonPath);
  if (!in) throw std::runtime_error("cannot read " + jsonPath);
  nlohmann::json j;
  in >> j;
  std::vector<AreaTheme> out;
  for (const auto& a : j.at("areas")) {
    // at() throws on a missing key, so the defaults in AreaTheme never stand in for a forgotten
    // field.
    AreaTheme t;
    t.area = a.at("area");
    t.theme = a.at("theme");
    t.floor = a.at("floor");
    t.view = a.at("view");
    t.sign = a.at("sign");
    t.shopSign = a.at("shopSign");
    t.accent = hex(a.at("accent"));
    t.wall = hex(a.at("wall"));
    t.trim = hex(a.at("trim"));
    const auto& b = a.at("building");
    t.floors = b.at("floors");
    t.buildingColor = hex(b.at("color"));
    t.roof = b.at("roof");
    t.buildingWidth = b.at("width");
    out.push_back(t);
  }
  if (out.size() != kAreaCount) throw std::runtime_error(jsonPath + ": expected 8 areas");
  return out;
}

}  // namespace artgen
