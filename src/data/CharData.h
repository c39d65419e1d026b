/*
 * Holds the number, area, looks, spoken lines and correction factor of a customer, filled once by
 * the constructor and then read through getters. Text getters return references into the object,
 * so they are valid only as long as it lives.
 */
#pragma once
// One customer of the master table.
#include <string>

#include "data/MasterText.h"

class CharData {
 public:
  explicit CharData(const MasterRow& cells);
  // MassComData derives from this class, so deleting one through a CharData pointer needs the
  // virtual destructor.
  virtual ~CharData() = default;

  int getDataIndex() const { return dataIndex; }
  int getAreaNo() const { return _areaNo; }
  const std::string& getAreaName() const { return _areaName; }
  int getSkinNo() const { return _skinNo; }
  const std::string& getJob() const { return _job; }
  const std::string& getCharName() const { return _name; }
  const std::string& getWantSerifu() const { return _serifu_want; }
  const std::string& getSuccessSerifu() const { return _serifu_success; }
  const std::string& getFailureSerifu() const { return _serifu_failure; }
  const std::string& getClaimSerifu_Tochi() const { return _serifu_claim_tochi; }
  const std::string& getClaimSerifu_Jukyo() const { return _serifu_claim_jukyo; }
  const std::string& getClaimSerifu_Sisetsu() const { return _serifu_claim_sisetsu; }
  const std::string& getBattleStandbySerifu() const { return _serifu_battle_standby; }
  const std::string& getYouWinSerifu() const { return _serifu_you_win; }
  const std::string& getYouLoseSerifu() const { return _serifu_you_lose; }
  // The constructor leaves this finite, so rate formulas can multiply by it unchecked.
  double getHoseichi() const { return _hoseichi; }

 protected:
  // Protected rather than private because MassComData overwrites _name and _skinNo after this
  // constructor has run.
  int dataIndex;
  int _areaNo;
  std::string _areaName;
  int _skinNo;
  std::string _job;
  std::string _male;
  int _age;
  std::string _name;
  std::string _serifu_want;
  std::string _serifu_success;
  std::string _serifu_failure;
  std::string _serifu_claim_tochi;
  std::string _serifu_claim_jukyo;
  std::string _serifu_claim_sisetsu;
  std::string _serifu_battle_standby;
  std::string _serifu_you_win;
  std::string _serifu_you_lose;
  double _hoseichi;
};
