/*
 * Builds a shop from one master row, then puts that row's own names into its two stories.
 */
#include "data/ShopMastaType.h"

namespace {
void replaceFirst(std::string& s, const std::string& key, const std::string& value) {
  // Only the first match is replaced: a second AAAA in a story stays, and a story without the key
  // is left alone.
  auto pos = s.find(key);
  if (pos != std::string::npos) s.replace(pos, key.size(), value);
}
}  // namespace

ShopMastaType::ShopMastaType(const MasterRow& cells)
    : areaNo(static_cast<int>(MasterText::cellInt(cells, 0))),
      areaName(MasterText::cellText(cells, 1)),
      imageNo(static_cast<int>(MasterText::cellInt(cells, 2))),
      shopName(MasterText::cellText(cells, 3)),
      hitokoto(MasterText::cellText(cells, 4)),
      tantou(MasterText::cellText(cells, 5)),
      inter_str(MasterText::cellText(cells, 8)) {
  // Done in the body because fillKeys reads areaName, shopName and tantou, which must be set by
  // then.
  low_story = fillKeys(MasterText::cellText(cells, 6));
  high_story = fillKeys(MasterText::cellText(cells, 7));
}

std::string ShopMastaType::fillKeys(std::string story) const {
  replaceFirst(story, "AAAA", areaName);
  replaceFirst(story, "SSSS", shopName);
  replaceFirst(story, "NNNN", tantou);
  return story;
}
