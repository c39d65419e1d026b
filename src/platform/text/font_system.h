#pragma once
// The one Pango context every field lays out with, created on first use:
// font maps are slow to make and hold fontconfig's caches. Glyph metrics are
// unhinted, so a layout measures the same at every drawing scale.
#include <pango/pango.h>

namespace platform {

class FontSystem {
 public:
  static PangoContext* context();

 private:
  FontSystem();
  ~FontSystem();
  PangoFontMap* m_fontMap = nullptr;
  PangoContext* m_context = nullptr;
};

}  // namespace platform
