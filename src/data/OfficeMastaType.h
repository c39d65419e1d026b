#pragma once
// An office; it unlocks at a debt step and costs money to buy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DebtMasta.h"
#include "data/MasterText.h"

class OfficeMastaType {
 public:
  OfficeMastaType(const MasterRow& cells, const std::vector<std::shared_ptr<DebtMasta>>& debtRows);

  int getIndex() const { return idx; }
  const std::string& getAreaName() const { return areaName; }
  int getImageNo() const { return imageNo; }
  int getKaihouLv() const { return kaihouStepLv; }
  const std::string& getOfficeName() const { return officeName; }
  const std::string& getDetail() const { return officeDetail; }
  std::int64_t getCost() const { return cost; }
  // What has been repaid in all once the unlock step is reached.
  std::int64_t getKaihouDebt() const { return kaihouDebt; }

 private:
  int idx;
  std::string areaName;
  int imageNo;
  int kaihouStepLv;
  std::string officeName;
  std::string officeDetail;
  std::int64_t cost;
  std::int64_t kaihouDebt = 0;
};
