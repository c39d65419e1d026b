#pragma once
// Text fields sized by what they measure, so the tests do not depend on
// the exact metrics of the installed face.
#include <memory>
#include <string>

#include "platform/text/text_field.h"

namespace texttest {

inline std::shared_ptr<platform::TextField> makeField(double width, double height) {
  auto f = std::make_shared<platform::TextField>();
  platform::TextFormat fmt;
  fmt.size = 24;
  f->setDefaultTextFormat(fmt);
  f->setSize(width, height);
  return f;
}

// The size of a text ("\r" between lines) in the test fields' format.
inline double widthOf(const std::string& text) {
  auto f = makeField(2000, 2000);
  f->setText(text);
  return f->textWidth();
}
inline double heightOf(const std::string& text) {
  auto f = makeField(2000, 2000);
  f->setText(text);
  return f->textHeight();
}

}  // namespace texttest
