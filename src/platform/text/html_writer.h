#pragma once
// The one form in which fields report their HTML text:
//
//   <p align="left|center|right"><font face="F" size="N" color="#rrggbb">RUN</font>...</p><p ...>...</p>
//
// - one <p> per paragraph, no line breaks between or inside them;
// - inside it, one <font> per run of one style, attributes always all three
//   and in this order; an empty paragraph still has one empty <font>;
// - a run's <b>, <i>, <u> nest inside its <font>, in that order;
// - tag and attribute names and hex colours in lower case; sizes as plain
//   numbers ("24", "24.5");
// - text escapes only & < > (&amp; &lt; &gt;); attribute values also ".
//
// So the HTML reported around a single character is a prefix and a suffix
// that wrap any text in the same format, tags never hold upper-case letters
// other than those of a face name, and reading the form back gives it again.
#include <string>

#include "platform/text/styled_text.h"

namespace platform {

std::string writeHtml(const StyledText& doc);

}  // namespace platform
