#pragma once
// The customer pictures: the small walking, seated and thrown-out figures,
// the bust portraits in four moods (the fourth: a claimer's anger) and the framed buyer photo.
#include <cairo.h>

#include "looks.h"

namespace artgen {

constexpr int kFigureW = 110, kFigureH = 150;
constexpr int kPortraitW = 300, kPortraitH = 340;
constexpr int kPhotoSize = 96;

enum class Mood { Normal, Smug, Dismayed, Angry };

// Each draws onto a canvas of the sizes above, the figure centred on it.
void drawWalk(cairo_t* cr, const Look& look, bool towardViewer, int step);
void drawSeated(cairo_t* cr, const Look& look);
void drawAway(cairo_t* cr, const Look& look);
void drawPortrait(cairo_t* cr, const Look& look, Mood mood);
void drawPhoto(cairo_t* cr, const Look& look);

}  // namespace artgen
