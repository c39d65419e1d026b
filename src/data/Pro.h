#pragma once
// The master tables. Each text is parsed on its first request and kept;
// area lists hand out fresh rows on every call, the other lists the same
// row objects for the app's life.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/AtmMastaType.h"
#include "data/BukkenData.h"
#include "data/CharData.h"
#include "data/DebtMasta.h"
#include "data/MassComData.h"
#include "data/MasterText.h"
#include "data/OfficeMastaType.h"
#include "data/SeikouritsuMastaType.h"
#include "data/ShopMastaType.h"

class Pro {
 public:
  // The names of the eight texts, each read from master/<name>.txt.
  static const std::vector<std::string>& tableNames();

  // Reads the shipped files; a missing file gives an empty table.
  Pro();
  // Takes the texts by table name; a name left out gives an empty table.
  explicit Pro(std::map<std::string, std::string> texts);

  std::vector<std::shared_ptr<BukkenData>> getAreaBukkenMasta(int areaNo);
  // Throws std::runtime_error "そんな物件データはない" when there is none.
  std::shared_ptr<BukkenData> getSingleBukkenData(int areaNo, int index);
  std::vector<std::shared_ptr<CharData>> getAreaCharMasta(int areaNo);
  // Throws std::runtime_error "そんなキャラは存在しない" when there is none.
  std::shared_ptr<CharData> getCharNoByIndex(int index);
  // Null when the press table has no row.
  std::shared_ptr<MassComData> getMassComData();
  // Index = debt step.
  const std::vector<std::shared_ptr<DebtMasta>>& getDebtMasta();
  // Index = area; index 0 is empty.
  const std::vector<std::shared_ptr<ShopMastaType>>& getShopMasta();
  // Index = office number; index 0 is empty.
  const std::vector<std::shared_ptr<OfficeMastaType>>& getOfficeMasta();
  // No clamped into 1..the last office; null when there are no offices.
  std::shared_ptr<OfficeMastaType> getOfficeMastaByNo(int No);
  // Index = level; index 0 is empty.
  const std::vector<std::shared_ptr<AtmMastaType>>& getAtmMasta();
  // Index = 100 - reputation.
  const std::vector<std::shared_ptr<SeikouritsuMastaType>>& getSeikouritsuMasta();

 private:
  const std::vector<MasterRow>& rows(const std::string& name);
  const std::vector<MasterRow>& bukkenRows();
  const std::vector<std::shared_ptr<CharData>>& allChars();
  template <class T>
  std::vector<std::shared_ptr<T>> oneBased(const std::string& name);

  bool fromFiles_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, std::vector<MasterRow>> parsed_;
  std::optional<std::vector<MasterRow>> bukkenRows_;
  std::optional<std::vector<std::shared_ptr<CharData>>> chars_;
  std::optional<std::shared_ptr<MassComData>> massCom_;
  std::optional<std::vector<std::shared_ptr<DebtMasta>>> debt_;
  std::optional<std::vector<std::shared_ptr<ShopMastaType>>> shops_;
  std::optional<std::vector<std::shared_ptr<OfficeMastaType>>> offices_;
  std::optional<std::vector<std::shared_ptr<AtmMastaType>>> atm_;
  std::optional<std::vector<std::shared_ptr<SeikouritsuMastaType>>> rates_;
};
