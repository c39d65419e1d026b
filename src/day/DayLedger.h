#pragma once
// The state of one business day, as plain values: the clock, who is at the
// counter, reputation and money, the day's tallies and logs, and the flags
// of the closing and the claim. The office floor, the header, the cash
// machine and the day flow all read and write this one struct; none of them
// owns it (the day scene does).
#include <cstdint>
#include <memory>
#include <vector>

#include "data/BukkenData.h"
#include "data/CharData.h"
#include "data/Savedata.h"

class AnteData;
class Charactor;

struct DayLedger {
  static constexpr int START_HOUR = 10;
  static constexpr int FINISH_HOUR = 17;
  static constexpr int DAY_NORMA = 5;

  // Clock.
  int _hour = START_HOUR;
  int _minute = 0;
  int minuteCnt = 0;
  bool dayEndFlg = false;
  bool ksk_mode = false;
  // Counter: 0 running, 1 customer at the counter, 2 press visit, 99 tutorial page.
  int front_stats = 0;
  int b_stats = 0;
  Charactor* front_charactor = nullptr;
  // Another scene lies over the day, or the app is away.
  bool taikiFlg = false;
  bool chudanFlg = false;

  int stageNo = 1;
  int sinyou = 0;
  double money = 0;
  std::int32_t keiyaku_cnt = 0;
  // 64-bit: late in the game a day's sums pass 32 bits.
  std::int64_t today_sellValue = 0;
  std::int64_t today_coinValue = 0;
  // The cash machine's level and the taps towards the next, saved at closing.
  int atmLv = 1;
  std::int64_t atmExp = 0;
  double toDayBairitsu = 1;
  Savedata::BukkenList* have_bukkenData = nullptr;
  Savedata::StockList* stock_Data = nullptr;
  std::shared_ptr<BukkenData> selectBukken;
  std::vector<std::shared_ptr<BukkenData>> keiyakuLog;
  std::vector<int> bairitsuLog;
  std::vector<bool> seikouLog;
  std::vector<std::shared_ptr<CharData>> buyerLog;

  // Closing: the press visit drawn at the start, whether it came, the one save done.
  bool willBossyuFlg = false;
  bool wasBossyuFlg = false;
  int rotLockCnt = 0;
  // Claims.
  int dayAngryCnt = 0;
  int lastAngHour = START_HOUR - 2;
  int lastAngMinute = 0;
  bool toBattleFlg = false;
  std::shared_ptr<AnteData> anteData;
  bool battleResult = false;
  bool raitenAdStopFlg = false;

  // Contracts still to make today.
  int normaLeft() const { return DAY_NORMA - keiyaku_cnt; }
  bool holdsStock() const { return have_bukkenData && !have_bukkenData->empty(); }
};
