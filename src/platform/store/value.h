#pragma once
// One value of the local store. Lists and records are shared, not copied:
// a Value taken out of a store and edited in place changes what the store
// holds and what its next flush writes. deepCopy() gives an independent one.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Value;
using List = std::vector<Value>;
using Record = std::map<std::string, Value>;
using ListRef = std::shared_ptr<List>;
using RecordRef = std::shared_ptr<Record>;

class Value {
 public:
  enum class Type { Null, Bool, Int, Real, Text, List, Record };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : m_data(b) {}
  // Any integer that fits in 64 signed bits; uint64_t is left out on purpose.
  template <std::integral T>
  requires(!std::same_as<T, bool> && (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t))) Value(T i)
      : m_data(static_cast<std::int64_t>(i)) {}
  Value(double d) : m_data(d) {}
  Value(const char* s) : Value(std::string(s)) {}
  Value(std::string s);
  // A null reference makes a null value.
  Value(ListRef list);
  Value(RecordRef record);

  // A new list or record, not shared with anything yet.
  static Value list(std::initializer_list<Value> items = {});
  static Value record(std::initializer_list<std::pair<const std::string, Value>> fields = {});

  Type type() const { return static_cast<Type>(m_data.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInt() const { return type() == Type::Int; }
  bool isReal() const { return type() == Type::Real; }
  bool isNumber() const { return isInt() || isReal(); }
  bool isText() const { return type() == Type::Text; }
  bool isList() const { return type() == Type::List; }
  bool isRecord() const { return type() == Type::Record; }

  // Lenient readers: a value of another shape reads as 0, false, "" or null.
  // toInt truncates a real toward zero (NaN reads 0, out of range clamps).
  std::int64_t toInt() const;
  double toReal() const;
  bool toBool() const;
  const std::string& toText() const;
  ListRef asList() const;
  RecordRef asRecord() const;

  // Element access on a list or record; a null value when absent.
  std::size_t size() const;
  Value at(std::size_t index) const;
  Value field(const std::string& key) const;

  // The same shape with every list and record copied, at every depth.
  Value deepCopy() const;

  // Deep comparison; an int and a real of the same amount are different.
  bool operator==(const Value& other) const;

 private:
  // Texts are immutable and shared, which keeps copies of a Value cheap.
  using Text = std::shared_ptr<const std::string>;
  std::variant<std::monostate, bool, std::int64_t, double, Text, ListRef, RecordRef> m_data;
};

}  // namespace platform
