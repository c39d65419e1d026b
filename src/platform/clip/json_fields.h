#pragma once
// The one way drawn content reads a field: a field of the wrong type is
// reported ("x: expected a number") and its default used instead, so nothing
// a file holds can throw out of a loader.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class JsonFields {
 public:
  using Report = std::function<void(const std::string& field, const std::string& problem)>;

  // `object` may be of any type: a non-object has no fields.
  JsonFields(const nlohmann::json& object, Report report);

  bool has(const char* key) const;
  double number(const char* key, double fallback) const;
  // A number within the range of int, truncated toward zero.
  int integer(const char* key, int fallback) const;
  bool flag(const char* key, bool fallback) const;
  std::string text(const char* key, const std::string& fallback) const;

 private:
  const nlohmann::json* field(const char* key) const;

  const nlohmann::json& m_object;
  Report m_report;
};

}  // namespace platform
