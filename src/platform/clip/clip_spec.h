#pragma once
// A clip symbol as read from its file: what the library builds display trees from.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/clip/clip_library.h"
#include "platform/display/shape.h"

namespace platform {

using json = nlohmann::json;

struct ShapeOp {
  std::string op;
  std::vector<double> args;
  std::uint32_t color = 0;
  double alpha = 1;
  std::vector<GradientStop> stops;
};

// A child's transform and flags, read once when its file loads rather than looked up for every instance.
struct ChildProps {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  std::optional<bool> visible, mouseEnabled, mouseChildren;  // unset: what the builder chose
  int id = 0;
  std::optional<double> tint;
  std::optional<double> width;
};

struct ChildSpec {
  std::string name;
  std::string kind;
  ChildProps props;
  std::vector<ShapeOp> shape;
  std::string bitmap;
  std::string symbol;
  std::string mask;
  std::vector<ChildSpec> children;
  std::string raw;  // the whole description, for registered kinds
};

struct ClipLibrary::Symbol {
  std::string name;
  std::string origin;
  std::vector<ChildSpec> children;
  std::shared_ptr<Timeline> timeline;
};

// How deep symbols may hold symbols before a build stops (a symbol that holds itself).
constexpr int kMaxDepth = 32;

}  // namespace platform
