/*
 * Keeps one row's numbers and texts, all set in the constructor and afterwards only read. The text
 * getters return references, so their results must not outlive the object.
 */
#pragma once
// An area's shop, with its two stories already filled in.
#include <string>

#include "data/MasterText.h"

class ShopMastaType {
 public:
  explicit ShopMastaType(const MasterRow& cells);

  int getAreaNo() const { return areaNo; }
  const std::string& getAreaName() const { return areaName; }
  int getImageNo() const { return imageNo; }
  const std::string& getShopName() const { return shopName; }
  const std::string& getHitokoto() const { return hitokoto; }
  const std::string& getTantouName() const { return tantou; }
  const std::string& getLowStory() const { return low_story; }
  const std::string& getHighStory() const { return high_story; }
  const std::string& getInterString() const { return inter_str; }

 private:
  // Works on its own copy of the story, and needs the area, shop and tantou names to be set before
  // the call.
  std::string fillKeys(std::string story) const;

  int areaNo;
  std::string areaName;
  int imageNo;
  std::string shopName;
  std::string hitokoto;
  std::string tantou;
  std::string low_story;
  std::string high_story;
  std::string inter_str;
};
