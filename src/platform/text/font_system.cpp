/*
 * Sets up a Pango context on its own Cairo font map, at 72 dpi and with hinting off, and shares it
 * through a function-local static.
 */
#include "platform/text/font_system.h"

#include <cairo.h>
#include <pango/pangocairo.h>

namespace platform {

FontSystem::FontSystem() {
  m_fontMap = pango_cairo_font_map_new();
  m_context = pango_font_map_create_context(m_fontMap);
  // Layout units are design units.
  pango_cairo_context_set_resolution(m_context, 72);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(m_context, options);
  // Pango keeps its own copy of the options.
  cairo_font_options_destroy(options);
}

FontSystem::~FontSystem() {
  g_object_unref(m_context);
  g_object_unref(m_fontMap);
}

// The instance keeps its reference, so callers must not unref the result.
PangoContext* FontSystem::context() {
  static FontSystem instance;
  return instance.m_context;
}

}  // namespace platform
