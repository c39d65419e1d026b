/*
 * Looks up a field by name and converts it to the type asked for. A missing field quietly gives
 * the fallback, while one of the wrong type also goes to the report function. The JSON object is
 * held by reference and must outlive the reader.
 */
#include "platform/clip/json_fields.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace platform {

JsonFields::JsonFields(const nlohmann::json& object, Report report)
    : m_object(object), m_report(std::move(report)) {}

// Null for a missing field or a non-object; otherwise a pointer into the object itself, not a
// copy.
const nlohmann::json* JsonFields::field(const char* key) const {
  if (!m_object.is_object()) return nullptr;
  auto it = m_object.find(key);
  return it == m_object.end() ? nullptr : &*it;
}

bool JsonFields::has(const char* key) const { return field(key) != nullptr; }

double JsonFields::number(const char* key, double fallback) const {
  const auto* v = field(key);
  if (!v) return fallback;
  if (v->is_number()) return v->get<double>();
  m_report(key, "expected a number");
  return fallback;
}

int JsonFields::integer(const char* key, int fallback) const {
  const auto* v = field(key);
  if (!v) return fallback;
  if (v->is_number()) {
    double d = v->get<double>();
    // Checked before the cast, as converting an out-of-range double to int is undefined. 2.9
    // becomes 2, while 3000000000 is reported.
    if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) return static_cast<int>(d);
  }
  m_report(key, "expected a whole number");
  return fallback;
}

bool JsonFields::flag(const char* key, bool fallback) const {
  const auto* v = field(key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  m_report(key, "expected true or false");
  return fallback;
}

std::string JsonFields::text(const char* key, const std::string& fallback) const {
  const auto* v = field(key);
  if (!v) return fallback;
  if (v->is_string()) return v->get<std::string>();
  m_report(key, "expected a text");
  return fallback;
}

}  // namespace platform
