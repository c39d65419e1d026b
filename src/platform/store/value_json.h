#pragma once
// The text form of one stored value. Ints stay ints and reals stay reals
// across a round trip (1.0 is written as 1.0).
#include <optional>
#include <string>

#include "platform/store/value.h"

namespace platform {

class ValueJson {
 public:
  // Deeper than this is refused both ways; it also stops a list that was
  // made to contain itself.
  static constexpr int kMaxDepth = 200;

  // nullopt when the value nests too deep. A non-finite real is written as
  // null and invalid UTF-8 in a text is replaced; both are logged.
  static std::optional<std::string> encode(const Value& value);
  // nullopt when the text is not JSON or nests too deep.
  static std::optional<Value> decode(const std::string& text);
};

}  // namespace platform
