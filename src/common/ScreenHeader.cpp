/*
 * Writes savedata values into a header's children and scales the gauge mask from the width the
 * caller measured earlier and hands back in; 0 leaves the gauge alone.
 */
#include "common/ScreenHeader.h"

#include <algorithm>

#include "common/PopTools.h"
#include "data/Savedata.h"

double ScreenHeader::gaugeWidth(const platform::Container& header) {
  auto* masker = header.find("sinyouMC._masker");
  return masker ? masker->width() : 0;
}

void ScreenHeader::reload(const platform::Container& header, const Savedata& sd, double gaugeFullWidth) {
  PopTools::setText(header, "day_txt", std::to_string(sd.days));
  PopTools::setText(header, "money_txt", PopTools::yen(sd.getMoney()));
  PopTools::setText(header, "youbi_txt", Savedata::getYoubi(sd.days));
  PopTools::setColor(header, "youbi_txt", Savedata::getYoubiColor(sd.days));
  if (auto* masker = header.find("sinyouMC._masker"); masker && gaugeFullWidth > 0) {
    int credit = std::clamp(sd.credit, 0, Savedata::SINYOU_LIMIT);
    // The product is a double, so nothing truncates: a full width of 200 at half the limit gives
    // 100. Zero credit still asks for 0.01, not 0.
    masker->setWidth(std::max(0.01, gaugeFullWidth * credit / Savedata::SINYOU_LIMIT));
  }
}
