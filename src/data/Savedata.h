#pragma once
// The persisted game state over the local store. Between two saves memory
// leads; _save writes everything, flushes and loads again. The held lists
// and the sale list are the same objects for the app's life, refilled in
// place by every load; the office and story flags are the store's own lists.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BukkenData.h"
#include "data/Pro.h"
#include "data/SellLog.h"
#include "platform/store/store.h"

class Savedata {
 public:
  static constexpr std::int64_t DEFAULT_DEBT = 1'000'000'000;
  static constexpr int HAVE_BUKKEN_LIMIT = 5;
  static constexpr int SINYOU_LIMIT = 100;
  static constexpr std::int64_t MIYABURU_CT_MS = 15 * 60 * 1000;
  static constexpr int AREA_COUNT = 8;
  static constexpr int ZUKAN_SLOTS = 20;
  static constexpr int SELL_LOG_COUNT = 10;
  // The most a count of the save holds (days, weekly contracts, cash-machine
  // taps, stock of one kind, contracts of one property): far past any real
  // play, and no sum or step of such counts can overflow.
  static constexpr std::int64_t COUNT_LIMIT = 999'999'999;
  // The last millisecond of the year 9999: later than any stored time can be.
  static constexpr std::int64_t MAX_WALL_MS = 253'402'300'799'999;

  using BukkenList = std::vector<std::shared_ptr<BukkenData>>;
  using StockList = std::vector<int>;
  using SellLogList = std::vector<std::shared_ptr<SellLog>>;
  // Index = area 0..8; an area without an offer holds an empty list.
  using ShopOffer = std::vector<BukkenList>;
  using ZukanTable = std::array<std::array<std::int64_t, ZUKAN_SLOTS>, AREA_COUNT + 1>;

  Savedata(std::shared_ptr<platform::Store> so, Pro& pro);

  // False when the flush did not reach the disk; memory is reloaded anyway.
  bool _save();
  void _load();

  // Kept within 0..Money::INFINITY_MONEY.
  double getMoney() const { return money_; }
  void setMoney(double value);
  int getDebtStep() const { return debt_step_; }
  // Also recomputes the debt; the unlock levels follow at the next load.
  void setDebtStep(int step);
  double getDebt() const { return debt_; }

  std::int64_t days = 1;
  int credit = 80;
  int stageNo = 1;
  int bonusFlg = 0;
  std::int64_t weekly_norma_cnt = 30;
  std::int64_t atm_tapCnt = 0;
  int atmLv = 1;
  int forcedAngryFlg = 0;
  // Never stored.
  double todayBairitsu = 1;
  bool newsFlg = false;

  static std::string getYoubi(std::int64_t days);
  static std::uint32_t getYoubiColor(std::int64_t days);

  std::int64_t getNextHensaigaku();
  std::int64_t getNokoriHensaigaku(int stepLv);
  int getOfficeUnlockLv() const { return maxOfficeLv_; }
  int getLowKaihouLv() const { return lowKaihouLv_; }
  int getHighKaihouLv() const { return highKaihouLv_; }
  std::int64_t getWairoCost();
  bool isHighKaihou(int areaNo) const;

  // The store's own list, index = office 0..8, 1 = bought.
  platform::ListRef getBoughtOfficeData() const { return boughtOffice_; }
  void setBoughtOffice(int officeNo);
  int checkStoreStoryLow() const;
  int checkStoreStoryHigh() const;
  void saveStoryLog(bool isHigh, int storyLv);

  BukkenList& getHaveBukkenData() { return have_bukkenData_; }
  StockList& getHaveStockData() { return have_stockData_; }
  // False (and nothing changes) when a new kind would exceed the limit.
  bool addBukkenData(const std::shared_ptr<BukkenData>& bukkenData, int addStock);
  void deleteBukkenData(const std::shared_ptr<BukkenData>& bukkenData);
  int getStockNum(const BukkenData& bukkenData) const;

  ShopOffer& getShopData() { return shop_naiyou_; }
  void setTodayShopData(const ShopOffer& data);
  void shopdata_clear() { shop_naiyou_.clear(); }

  bool getZukanKaihou(const BukkenData& bukkenData) const;
  const ZukanTable& getZukanKaihouStatusAll() const { return zukan_kaihou_; }
  bool getNewGetFlg() const { return newGetFlg_ != 0; }
  void resetNewGetFlg();
  void setContractLog(const BukkenData& bukkenData);
  std::int64_t getUseCount(const BukkenData& bukkenData) const;

  void setSellLog(int charIndex, int bukkenAreaIndex, int bukkenIndex);
  SellLogList& getSellLogs() { return sellLogs_; }

  void resetNewsFlg();
  void checkNewsFlg();
  bool getForceBattle() const { return forcedAngryFlg <= 0; }

  bool isGameCleared() const { return ed_playFlg_ != 0; }
  void gameClear();

  bool willReviewYudo() const;
  void yudoEnd();

  std::int64_t getUsedMiyaburuTime() const { return miyaburu_time_; }
  // Writes and flushes only the hint's time, so the day's unsaved figures
  // do not reach the store in the middle of a day.
  bool useMiyaburu();

 private:
  void writeDefaults();
  std::int64_t readIntRepaired(const std::string& key, std::int64_t fallback);
  // As readIntRepaired, and a value outside lo..hi is clamped into it (logged).
  std::int64_t readIntInRange(const std::string& key, std::int64_t fallback, std::int64_t lo, std::int64_t hi);
  platform::ListRef flagList(const std::string& key, const std::vector<int>& defaults);
  void loadHeld();
  void loadSellLogs();
  std::shared_ptr<SellLog> checkedSellLog(int charNo, int area, int index);
  std::int64_t* zukanEntry(ZukanTable& table, const BukkenData& b);
  const std::int64_t* zukanEntry(const ZukanTable& table, const BukkenData& b) const;

  std::shared_ptr<platform::Store> so_;
  Pro& pro_;

  double money_ = 0;
  int debt_step_ = 0;
  double debt_ = 0;
  int maxOfficeLv_ = 0;
  int lowKaihouLv_ = 0;
  int highKaihouLv_ = 0;
  int newGetFlg_ = 0;
  int ed_playFlg_ = 0;
  std::int64_t miyaburu_time_ = 0;
  int dayStartCredit_ = 0;

  platform::ListRef boughtOffice_;
  platform::ListRef storyLow_;
  platform::ListRef storyHigh_;
  ZukanTable zukan_kaihou_{};
  ZukanTable zukan_contractLog_{};

  BukkenList have_bukkenData_;
  StockList have_stockData_;
  SellLogList sellLogs_;
  ShopOffer shop_naiyou_;
};
