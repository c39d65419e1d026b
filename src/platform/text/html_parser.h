#pragma once
// Reads the fields' HTML subset: <p align>, <font color size face>, <b>, <i>,
// <u>, <br>, the entities &amp; &lt; &gt; &quot; &apos; &#NNN; &#xHH;, and
// "\r" / "\n" as line breaks. Anything else is drawn as well as it can be:
// unknown tags are ignored, unclosed tags close at the end, a "<" or "&" that
// starts nothing is text. Never throws.
#include <string_view>

#include "platform/text/styled_text.h"

namespace platform {

// Runs without attributes of their own take `defaults`. The result always has
// at least one paragraph.
StyledText parseHtml(std::string_view html, const TextFormat& defaults);

}  // namespace platform
