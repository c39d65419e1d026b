/*
 * Builds a cell once and lets fill dress it again for whichever row it stands for, so fill sets
 * both the shown and the hidden parts.
 */
#include "zukan/ZukanBukkenMC.h"

#include <string>

#include "common/BitMapMasta.h"
#include "common/PopTools.h"
#include "data/BukkenData.h"
#include "platform/clip/clip_library.h"

ZukanBukkenMC::ZukanBukkenMC(int cellId) {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = "cell" + std::to_string(cellId);
  id = cellId;
  // The cell as a whole takes the tap, not a part inside it.
  mouseChildren = false;
  stop();
  PopTools::clearPicture(find("_symbol._in"));
}

void ZukanBukkenMC::fill(const BukkenData& b, bool owned, bool isNew, std::int64_t useCount) {
  PopTools::show(find("secretMC"), !owned);
  PopTools::show(find("_symbol"), owned);
  PopTools::show(find("cntMC"), owned);
  if (auto* mark = findAs<platform::MovieClip>("newMC")) {
    if (isNew) PopTools::playFromStart(mark);
    else {
      // The same cell may have played its mark for an earlier row, so the mark is stopped as well
      // as hidden.
      mark->visible = false;
      mark->stop();
    }
  }
  // Texts and picture are set for an unowned row too; they stay out of sight with the hidden card.
  PopTools::setText(*this, "_symbol.name_txt", b.getBukkenName());
  PopTools::setText(*this, "_symbol.detail_txt", b.getDetailText());
  PopTools::setText(*this, "_symbol.value_txt", PopTools::yen(static_cast<double>(b.getSellValue())));
  PopTools::setText(*this, "cntMC.use_txt", std::to_string(useCount) + "回");
  PopTools::setPicture(find("_symbol._in"), BitMapMasta::getInstance().getBukkenThumbImg(b.getAreaNo(), b.getIndex()));
}
