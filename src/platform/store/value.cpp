/*
 * Holds one variant and reads it back by trying the alternative asked for, giving a neutral result
 * when another is held. The size, element and field readers, the copy and the comparison go
 * through asList() and asRecord(), whose shared pointers keep the container alive during the call.
 */
#include "platform/store/value.h"

#include <cmath>
#include <limits>

namespace platform {

Value::Value(std::string s) : m_data(std::make_shared<const std::string>(std::move(s))) {}

Value::Value(ListRef list) {
  // The variant is set only for a non-null pointer, so a value of type List has a list behind it.
  // operator== and the JSON writer dereference without checking on that ground.
  if (list) m_data = std::move(list);
}

Value::Value(RecordRef record) {
  if (record) m_data = std::move(record);
}

Value Value::list(std::initializer_list<Value> items) {
  return Value(std::make_shared<List>(items));
}

Value Value::record(std::initializer_list<std::pair<const std::string, Value>> fields) {
  return Value(std::make_shared<Record>(fields));
}

std::int64_t Value::toInt() const {
  if (const auto* i = std::get_if<std::int64_t>(&m_data)) return *i;
  if (const auto* d = std::get_if<double>(&m_data)) {
    if (std::isnan(*d)) return 0;
    // 2^63 is exact as a double; anything at or past it would overflow the cast.
    constexpr double limit = 9223372036854775808.0;
    if (*d >= limit) return std::numeric_limits<std::int64_t>::max();
    if (*d <= -limit) return std::numeric_limits<std::int64_t>::min();
    // Within range the cast is defined and drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(*d);
  }
  return 0;
}

double Value::toReal() const {
  if (const auto* i = std::get_if<std::int64_t>(&m_data)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&m_data)) return *d;
  return 0.0;
}

bool Value::toBool() const {
  const auto* b = std::get_if<bool>(&m_data);
  return b && *b;
}

// The reference points into the shared string or at the static empty one, so it stays valid only
// while some Value still holds that string.
const std::string& Value::toText() const {
  static const std::string empty;
  const auto* s = std::get_if<Text>(&m_data);
  return s ? **s : empty;
}

ListRef Value::asList() const {
  const auto* l = std::get_if<ListRef>(&m_data);
  return l ? *l : nullptr;
}

RecordRef Value::asRecord() const {
  const auto* r = std::get_if<RecordRef>(&m_data);
  return r ? *r : nullptr;
}

std::size_t Value::size() const {
  if (auto l = asList()) return l->size();
  if (auto r = asRecord()) return r->size();
  return 0;
}

Value Value::at(std::size_t index) const {
  auto l = asList();
  if (!l || index >= l->size()) return {};
  return (*l)[index];
}

Value Value::field(const std::string& key) const {
  auto r = asRecord();
  if (!r) return {};
  auto it = r->find(key);
  return it == r->end() ? Value() : it->second;
}

Value Value::deepCopy() const {
  if (auto l = asList()) {
    auto copy = std::make_shared<List>();
    copy->reserve(l->size());
    for (const auto& item : *l) copy->push_back(item.deepCopy());
    return Value(copy);
  }
  if (auto r = asRecord()) {
    auto copy = std::make_shared<Record>();
    for (const auto& [key, item] : *r) copy->emplace(key, item.deepCopy());
    return Value(copy);
  }
  // Scalars are copied by value; a text may stay shared because its string is const.
  return *this;
}

bool Value::operator==(const Value& other) const {
  if (type() != other.type()) return false;
  // The type check above makes both pointers non-null. The same list equals itself without a walk,
  // even with a NaN inside, while its deep copy would then compare unequal.
  if (auto l = asList()) return l == other.asList() || *l == *other.asList();
  if (auto r = asRecord()) return r == other.asRecord() || *r == *other.asRecord();
  // Comparing m_data here would compare the pointers, not the characters.
  if (isText()) return toText() == other.toText();
  return m_data == other.m_data;
}

}  // namespace platform
