#pragma once
// A clip symbol as read from its file: what the library builds display trees from.
#include <memory>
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

struct ChildSpec {
  std::string name;
  std::string kind;
  json props;  // transform and flags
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
