/*
 * Formats values as text and puts them into a copy of the template, then sets the field once, so
 * the template itself stays unchanged.
 */
#include "common/TextReplace.h"

#include <cmath>
#include <cstdio>

TextReplace::Value::Value(double n) {
  // Below 1e15 the cast is exact: 3.0 becomes "3", while 0.5 goes on to %.15g.
  if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 1e15) {
    m_text = std::to_string(static_cast<std::int64_t>(n));
    return;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", n);
  m_text = buf;
}

TextReplace::TextReplace(std::shared_ptr<platform::TextField> targetTextField, std::string baseText)
    : m_targetTextField(std::move(targetTextField)), m_baseText(std::move(baseText)) {
  if (m_baseText.empty()) m_baseText = m_targetTextField->htmlText();
}

void TextReplace::replace(const Entries& arr) {
  std::string html = m_baseText;
  for (const auto& [key, value] : arr) {
    // An empty key would match at position 0 and put its value in front of the text.
    if (key.empty()) continue;
    auto at = html.find(key);
    if (at != std::string::npos) html.replace(at, key.size(), value.text());
  }
  m_targetTextField->setHtmlText(html);
}
