#pragma once
// Every picture the game looks up by name, with its size and its recipe.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Picture {
  std::string name;
  std::string group;  // the contact sheet it belongs to: customers, offices or properties
  std::string row;    // its row on that sheet
  int width = 0, height = 0;
  std::function<void(cairo_t*)> draw;
};

struct Inputs {
  std::string artDir;      // recipes: looks.json, areas.json
  std::string masterPath;  // the property master text; may be missing
};

std::vector<Picture> catalog(const Inputs& in);

}  // namespace artgen
