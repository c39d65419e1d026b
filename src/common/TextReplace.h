#pragma once
// Fills the placeholders of a field laid out in the editor while the field
// keeps its fonts and layout. Every fill starts again from the template.
#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/text_field.h"

class TextReplace {
 public:
  // A text, a number or an HTML piece.
  class Value {
   public:
    Value(std::string text) : m_text(std::move(text)) {}
    Value(const char* text) : m_text(text) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T n) : m_text(std::to_string(n)) {}
    // Whole numbers without a decimal point.
    Value(double n);
    const std::string& text() const { return m_text; }

   private:
    std::string m_text;
  };
  using Entries = std::vector<std::pair<std::string, Value>>;

  // An empty template takes the field's HTML text as it is now.
  explicit TextReplace(std::shared_ptr<platform::TextField> targetTextField, std::string baseText = "");

  // Replaces the first occurrence of each key, anywhere in the HTML, tags
  // included; a key that does not occur changes nothing.
  void replace(const Entries& arr);

  const std::string& baseText() const { return m_baseText; }

 private:
  std::shared_ptr<platform::TextField> m_targetTextField;
  std::string m_baseText;
};
