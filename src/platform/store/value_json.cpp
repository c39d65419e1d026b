/*
 * Converts a Value to JSON text and back through a tree of nlohmann objects. Both directions
 * recurse one level per list or record and count the depth from 0, and a failure at any level
 * abandons the whole conversion. Decoding scans the raw text for nesting first, then parses it,
 * then builds the Value.
 */
#include "platform/store/value_json.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace platform {
namespace {

using nlohmann::json;

bool toJson(const Value& value, int depth, json& out) {
  // The outermost value has depth 0, so 201 nested lists pass when the innermost is empty, since
  // that one is at depth 200. An element inside it would be at 201 and fail.
  if (depth > ValueJson::kMaxDepth) return false;
  switch (value.type()) {
    case Value::Type::Null:
      out = nullptr;
      return true;
    case Value::Type::Bool:
      out = value.toBool();
      return true;
    case Value::Type::Int:
      out = value.toInt();
      return true;
    case Value::Type::Real:
      // JSON has no notation for NaN or infinity.
      if (!std::isfinite(value.toReal())) {
        logWarn("store: a non-finite number is saved as null");
        out = nullptr;
      } else {
        out = value.toReal();
      }
      return true;
    case Value::Type::Text:
      out = value.toText();
      return true;
    case Value::Type::List:
      out = json::array();
      for (const auto& item : *value.asList()) {
        json child;
        // On failure out is left half filled; encode() then drops it.
        if (!toJson(item, depth + 1, child)) return false;
        out.push_back(std::move(child));
      }
      return true;
    case Value::Type::Record:
      out = json::object();
      for (const auto& [key, item] : *value.asRecord()) {
        json child;
        if (!toJson(item, depth + 1, child)) return false;
        out[key] = std::move(child);
      }
      return true;
  }
  return false;
}

std::optional<Value> fromJson(const json& j, int depth) {
  if (depth > ValueJson::kMaxDepth) return std::nullopt;
  switch (j.type()) {
    case json::value_t::null:
      return Value();
    case json::value_t::boolean:
      return Value(j.get<bool>());
    case json::value_t::number_integer:
      return Value(j.get<std::int64_t>());
    case json::value_t::number_unsigned: {
      auto u = j.get<std::uint64_t>();
      // The parser reports non-negative integers as unsigned, so a plain 5 comes through here and
      // becomes an int. 9223372036854775808 is one past the signed maximum and becomes a real.
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return Value(static_cast<std::int64_t>(u));
      return Value(static_cast<double>(u));
    }
    case json::value_t::number_float:
      return Value(j.get<double>());
    case json::value_t::string:
      return Value(j.get<std::string>());
    case json::value_t::array: {
      auto list = std::make_shared<List>();
      list->reserve(j.size());
      for (const auto& item : j) {
        auto v = fromJson(item, depth + 1);
        if (!v) return std::nullopt;
        list->push_back(std::move(*v));
      }
      return Value(list);
    }
    case json::value_t::object: {
      auto record = std::make_shared<Record>();
      for (const auto& [key, item] : j.items()) {
        auto v = fromJson(item, depth + 1);
        if (!v) return std::nullopt;
        record->emplace(key, std::move(*v));
      }
      return Value(record);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> ValueJson::encode(const Value& value) {
  json j;
  if (!toJson(value, 0, j)) return std::nullopt;
  try {
    // dump() throws on invalid UTF-8. The second call keeps the same compact layout and differs
    // only in replacing the bad bytes.
    return j.dump();
  } catch (const json::type_error&) {
    logWarn("store: a text that is not valid UTF-8 is saved with replacement characters");
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

std::optional<Value> ValueJson::decode(const std::string& text) {
  // The parser itself recurses, so refuse deep nesting before handing it over.
  int depth = 0;
  // Brackets inside a string are not nesting. The escaped flag keeps a backslash-quote from ending
  // the string too early.
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The limit is 201 open brackets, matching fromJson(), which accepts an empty list at depth
      // 200.
      if (++depth > kMaxDepth + 1) return std::nullopt;
    } else if (c == ']' || c == '}') {
      // A stray closing bracket can take the count below zero; the parser rejects such text
      // afterwards.
      --depth;
    }
  }
  // The false turns exceptions off, so bad syntax comes back as a discarded value.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return fromJson(j, 0);
}

}  // namespace platform
