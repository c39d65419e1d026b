#include "day/ClaimRoll.h"

#include "common/Utility.h"
#include "data/Pro.h"
#include "data/Savedata.h"

int ClaimRoll::denominator(int sinyou, int hour, int dayAngryCnt) {
  // A day without a claim by 14:00 gets one soon, whatever the reputation.
  if (hour > 13 && dayAngryCnt == 0) return 4;
  if (sinyou < 30) return 6;
  if (sinyou < 50) return 9;
  return 12;
}

bool ClaimRoll::vetoed(int hour, int minute, int dayAngryCnt, int lastAngHour, int lastAngMinute) {
  if (dayAngryCnt >= ANGRY_LIMIT) return true;
  int since = (hour * 60 + minute) - (lastAngHour * 60 + lastAngMinute);
  return since <= ANGRY_SPAN_MINUTES;
}

ClaimRoll::Result ClaimRoll::roll(Savedata& savedata, Pro& pro, int sinyou, int hour, int minute, Memory memory) {
  auto roll = Utility::xGetRandom(1, denominator(sinyou, hour, memory.dayAngryCnt));
  // The first claim of the game comes on the first customer from day 2 on.
  if (savedata.getForceBattle() && savedata.days > 1) roll = 1;
  if (vetoed(hour, minute, memory.dayAngryCnt, memory.lastAngHour, memory.lastAngMinute)) roll = 0;
  if (roll != 1) return {};

  auto& logs = savedata.getSellLogs();
  auto n = static_cast<std::int64_t>(logs.size());
  auto i = static_cast<std::size_t>(Utility::xGetRandom(0, n - 1));
  if (n <= 0 || !logs[i] || logs[i]->getCharNo() == 0) return {};

  // Looked up before anything changes, so a sale the master data no longer
  // knows throws without half a claim behind it.
  const SellLog entry = *logs[i];
  Result result;
  result.bukken = pro.getSingleBukkenData(entry.getAreaNo(), entry.getDataNo());
  result.buyer = pro.getCharNoByIndex(entry.getCharNo());
  result.angry = true;

  memory.dayAngryCnt += 1;
  logs.erase(logs.begin() + static_cast<std::ptrdiff_t>(i));
  savedata.forcedAngryFlg = 1;
  memory.lastAngHour = hour;
  memory.lastAngMinute = minute;
  return result;
}
