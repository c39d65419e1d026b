// Plays the game's rules headless with simple strategies over many seeds and
// reports how long the debt takes, how often a player goes broke and how the
// days spread over the areas. Used to tune the numeric master tables.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "common/Utility.h"
#include "day/AnteData.h"
#include "day/ClaimRoll.h"
#include "day/DayEnd.h"
#include "day/Judgement.h"
#include "data/Pro.h"
#include "platform/time/random.h"

namespace {

constexpr int kAreas = 8;
constexpr int kDayNorma = 5;
constexpr int kArrivals = 40;  // one spawn every 45 ticks, seats free up as customers leave
constexpr int kSpawnTicks = 45;
constexpr int kAtmTapsPerDay = 80;  // a player taps now and then between customers
constexpr int kDayCap = 1500;
constexpr std::int64_t kDefaultDebt = 1'000'000'000;

enum class Strategy { Cautious, Greedy, Mixed };

// A property in stock with its remaining units. day() removes the entry when the last unit is
// sold, so stock stays positive for rows bought with a positive default stock.
struct Held {
  std::shared_ptr<BukkenData> row;
  int stock;
};

// A past contract, kept so that a later claim can be raised against its property.
struct Sale {
  int charNo;
  std::shared_ptr<BukkenData> row;
};

// Totals of one run. daysInArea is indexed by area number, so slot 0 stays unused.
struct Result {
  int endDay = -1;  // -1: not reached within the cap
  int broke = 0;
  int presses = 0;
  int maxArea = 1;
  std::vector<int> daysInArea = std::vector<int>(kAreas + 1, 0);
};

// Callers use rnd(0, size - 1) as an index, so results must stay within a and b, with both ends
// allowed.
std::int64_t rnd(std::int64_t a, std::int64_t b) {
  return Utility::xGetRandom(a, b);
}

// One simulated run. play() alternates hub(), which spends money between days, with day(), which
// earns it; both work on the fields at the bottom, so a Game is good for one play() only.
class Game {
 public:
  Game(Pro& pro, Strategy s) : pro_(pro), strategy_(s) {
    for (const auto& d : pro_.getDebtMasta()) debtRows_.push_back(d);
    // Area 0 is loaded too, so that the vectors can be indexed by the area number itself.
    for (int a = 0; a <= kAreas; ++a) areaRows_.push_back(pro_.getAreaBukkenMasta(a));
    for (int a = 0; a <= kAreas; ++a) areaChars_.push_back(pro_.getAreaCharMasta(a));
    // The huge start value stays when area 1 has no rows; play() then treats every hub visit that
    // ends without stock as broke.
    cheapest_ = 1e300;
    for (const auto& r : areaRows_[1]) cheapest_ = std::min(cheapest_, static_cast<double>(r->getBuyValue()));
  }

  Result play() {
    Result res;
    bool wasBroke = false;
    while (days_ < kDayCap) {
      hub();
      // Tested after hub(), so stock bought this morning counts. Only the change into the broke
      // state is counted: three broke days in a row add 1.
      bool brokeNow = held_.empty() && money_ < cheapestOffer();
      if (brokeNow && !wasBroke) ++res.broke;
      wasBroke = brokeNow;
      // Zero means that no installment is left. The run ends before another day is played, so the
      // final day is not added to daysInArea.
      if (nextInstallment() == 0) {
        res.endDay = static_cast<int>(days_);
        break;
      }
      ++res.daysInArea[static_cast<std::size_t>(stage_)];
      res.maxArea = std::max(res.maxArea, stage_);
      if (day()) ++res.presses;
    }
    return res;
  }

 private:
  int officeLv() const { return debtRows_[static_cast<std::size_t>(step_)]->getMaxOfficeLv(); }
  int highLv() const { return debtRows_[static_cast<std::size_t>(step_)]->getHighLv(); }
  std::int64_t nextInstallment() const {
    // Row step_ is the one already reached, and the next row holds the amount due. Past the last
    // row the result is 0, which ends both the repayment loop and play(), and keeps step_ a valid
    // index.
    auto n = static_cast<std::size_t>(step_ + 1);
    return n < debtRows_.size() ? debtRows_[n]->getPayValue() : 0;
  }

  // The market's daily offer: two properties per area, low tier always, high
  // tier once it is open there (the double draw is folded into one high pick).
  std::vector<std::shared_ptr<BukkenData>> drawOffer() {
    // Repeated entries act as weights: 0 has 4 chances in 14 in the low list and 5 in 15 in the
    // high one, while 4 has 2 in 14 and 1 in 15.
    static const std::vector<int> low{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4};
    static const std::vector<int> high{0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4};
    std::vector<std::shared_ptr<BukkenData>> out;
    for (int a = 1; a <= kAreas; ++a) {
      if (!bought_[static_cast<std::size_t>(a)]) continue;
      const auto& rows = areaRows_[static_cast<std::size_t>(a)];
      // Rows 0 to 4 are used as the low tier and rows 5 to 9 as the high tier, so fewer than ten
      // would be indexed out of range.
      if (rows.size() < 10) continue;
      auto l = Utility::shuffle(low);
      auto h = Utility::shuffle(high);
      int ia = l.back();
      int ib = h.back();
      // The drawn entry leaves the list, so a redraw below continues with the remaining ones.
      h.pop_back();
      bool highOpen = a <= highLv();
      // One time in three an open area offers two high rows. Equal picks are redrawn until they
      // differ: with ib = 0 and ia = 0, a next entry of 2 gives rows 7 and 5.
      if (highOpen && rnd(1, 3) == 1) {
        while (ib == ia && !h.empty()) {
          ia = h.back();
          h.pop_back();
        }
        out.push_back(rows[static_cast<std::size_t>(5 + ia)]);
        out.push_back(rows[static_cast<std::size_t>(5 + ib)]);
      } else if (highOpen) {
        // No redraw is needed here: equal picks still name different rows, such as 2 and 7.
        out.push_back(rows[static_cast<std::size_t>(ia)]);
        out.push_back(rows[static_cast<std::size_t>(5 + ib)]);
      } else {
        while (ib == ia && !h.empty()) {
          ib = h.back();
          h.pop_back();
        }
        out.push_back(rows[static_cast<std::size_t>(ia)]);
        out.push_back(rows[static_cast<std::size_t>(ib)]);
      }
    }
    return out;
  }

  double cheapestOffer() const { return cheapest_; }

  // A planning factor for hub() only, by which it scales the sell value when it judges an offer.
  // The price really paid comes from Judgement::getUriage() in day().
  double expectedMultiplier() const {
    switch (strategy_) {
      case Strategy::Cautious:
        return 1.0;
      case Strategy::Greedy:
        return 1.6;
      case Strategy::Mixed:
        return 1.4;
    }
    return 1.0;
  }

  int heldUnits() const {
    int n = 0;
    for (const auto& h : held_) n += h.stock;
    return n;
  }

  // The order sets the priority for money: debt first, then offices, then stock. Repaying first
  // also raises step_, which can open an office or a high tier within the same visit.
  void hub() {
    // Repay as many installments as the money covers.
    while (nextInstallment() > 0 && money_ >= static_cast<double>(nextInstallment())) {
      money_ -= static_cast<double>(nextInstallment());
      ++step_;
    }
    // Buy the next office once it is open and affordable, and move there.
    const auto& offices = pro_.getOfficeMasta();
    // Offices are indexed by number, which is why main() asks for at least nine rows. Several can
    // be bought in one visit, and stage_ ends at the last one bought.
    for (int k = 2; k <= kAreas; ++k) {
      auto& o = *offices[static_cast<std::size_t>(k)];
      if (bought_[static_cast<std::size_t>(k)] || o.getKaihouLv() > step_) continue;
      if (money_ >= static_cast<double>(o.getCost())) {
        money_ -= static_cast<double>(o.getCost());
        bought_[static_cast<std::size_t>(k)] = true;
        stage_ = k;
      }
    }
    // Stock up for about two days, best margin per unit first: the day's
    // quota, not the stock, limits the sales.
    auto offer = drawOffer();
    double m = expectedMultiplier();
    std::sort(offer.begin(), offer.end(), [&](const auto& a, const auto& b) {
      // The buy value pays for the whole default stock, so it is spread over the units. Selling at
      // 100 with m = 1.4 and buying 5 units for 300 gives 140 - 60 = 80 per unit. The max() avoids
      // a division by zero.
      auto perUnit = [&](const BukkenData& r) {
        return static_cast<double>(r.getSellValue()) * m -
               static_cast<double>(r.getBuyValue()) / std::max(1, r.getDefaultStock());
      };
      return perUnit(*a) > perUnit(*b);
    });
    for (const auto& row : offer) {
      // Checked before each purchase, so the last lot may overshoot: 9 units held plus a lot of 5
      // makes 14.
      if (heldUnits() >= 2 * kDayNorma) break;
      double gain = row->getDefaultStock() * static_cast<double>(row->getSellValue()) * m -
                    static_cast<double>(row->getBuyValue());
      // Skips an offer but keeps looking, since a cheaper one further down may still be
      // affordable.
      if (gain <= 0 || money_ < static_cast<double>(row->getBuyValue())) continue;
      auto same = std::find_if(held_.begin(), held_.end(), [&](const Held& h) {
        return h.row->getAreaNo() == row->getAreaNo() && h.row->getIndex() == row->getIndex();
      });
      // At most five different properties are held; more units of one already held are still
      // allowed.
      if (same == held_.end() && held_.size() >= 5) continue;
      money_ -= static_cast<double>(row->getBuyValue());
      if (same != held_.end()) {
        same->stock += row->getDefaultStock();
      } else {
        held_.push_back({row, row->getDefaultStock()});
      }
    }
    // The weekly bonus boxes.
    bairitsu_ = 1;
    if (bonusFlg_) {
      // More contracts since the last draw give a better table: 25 or more make a factor of 2
      // likely and 3 possible. weekly_ starts at 30, so the first draw uses the best table.
      std::vector<int> table = weekly_ >= 25   ? std::vector<int>{2, 2, 3}
                               : weekly_ >= 15 ? std::vector<int>{1, 2, 3}
                                               : std::vector<int>{1, 1, 2};
      bairitsu_ = Utility::shuffle(table)[static_cast<std::size_t>(rnd(0, 2))];
      bonusFlg_ = false;
      weekly_ = 0;
    }
  }

  int chooseButton(double hoseichi) const {
    const auto& table = pro_.getSeikouritsuMasta();
    switch (strategy_) {
      case Strategy::Cautious:
        return 1;
      case Strategy::Greedy:
        return 3;
      case Strategy::Mixed: {
        // Stays above the press visit's reach (no visit at 70 and above).
        if (sinyou_ < 76) return 1;
        // Compares button number times success rate: rates of 40 and 30 give 80 against 90, which
        // favours button 3. Even then it is pressed only from a sinyou_ of 90 up.
        double ev2 = 2 * Judgement::getSeikouritsu(table, sinyou_, 2, hoseichi);
        double ev3 = 3 * Judgement::getSeikouritsu(table, sinyou_, 3, hoseichi);
        return ev3 > ev2 && sinyou_ >= 90 ? 3 : 2;
      }
    }
    return 1;
  }

  bool takesClaim() const {
    switch (strategy_) {
      case Strategy::Cautious:
        return false;
      case Strategy::Greedy:
        return true;
      case Strategy::Mixed:
        return sinyou_ >= 95;
    }
    return false;
  }

  // One business day; true when the press visited.
  bool day() {
    // An area without customers borrows those of area 1. The list is shuffled and cut to ten, and
    // the arrivals then go through it in turn.
    auto customers = areaChars_[static_cast<std::size_t>(stage_)];
    if (customers.empty()) customers = areaChars_[1];
    customers = Utility::shuffle(customers);
    if (customers.size() > 10) customers.resize(10);

    // Drawn from the morning's sinyou_; the evening check below can still call the visit off.
    bool press = DayEnd::drawsPress(pro_.getSeikouritsuMasta(), sinyou_, rnd(1, 100), days_);
    double sales = 0;
    int contracts = 0;
    int claims = 0;
    // Stands for two hours before opening: 10 + -120 / 60 gives 8:00 as the time of the last
    // claim.
    int lastClaimMinute = -120;
    std::vector<Sale> daySales;

    const auto& atm = pro_.getAtmMasta();
    for (int t = 0; t < kAtmTapsPerDay; ++t) {
      ++atmExp_;
      int must = atm[static_cast<std::size_t>(atmLv_)]->getMustExp();
      // A requirement of 0 marks a level that is never left, which stops atmLv_ there. Otherwise
      // the tap that exceeds it raises the level: with 50 required, the 51st tap does so and is
      // already paid at the new level.
      if (must != 0 && atmExp_ > must) {
        ++atmLv_;
        atmExp_ = 0;
      }
      money_ += static_cast<double>(atm[static_cast<std::size_t>(atmLv_)]->getValue());
    }

    for (int i = 1; i <= kArrivals; ++i) {
      // Six ticks make a minute. Arrival 1 comes at 45 / 6 = 7 minutes and arrival 40 at 300, so
      // the day runs from 10:07 to 15:00.
      int minute = i * kSpawnTicks / 6;
      int hour = 10 + minute / 60;
      // The claim roll, by the day's own odds and vetoes.
      std::int64_t roll = rnd(1, ClaimRoll::denominator(sinyou_, hour, claims));
      // From day 2 on a claim is forced until the first one happens. The veto comes after this
      // line so that it wins, and forced_ then stays set for a later arrival.
      if (forced_ && days_ > 1) roll = 1;
      if (ClaimRoll::vetoed(hour, minute % 60, claims, 10 + lastClaimMinute / 60, lastClaimMinute % 60)) roll = 0;
      if (roll == 1 && !sellLogs_.empty()) {
        auto idx = static_cast<std::size_t>(rnd(0, static_cast<std::int64_t>(sellLogs_.size()) - 1));
        // Copied before the entry is erased. Each logged sale can therefore bring at most one
        // claim, even if the player declines it.
        Sale s = sellLogs_[idx];
        sellLogs_.erase(sellLogs_.begin() + static_cast<std::ptrdiff_t>(idx));
        ++claims;
        forced_ = false;
        lastClaimMinute = minute;
        if (takesClaim()) {
          auto ante = AnteData::forClaim(s.row, bairitsu_);
          // A claim is won one time in three: the reward is paid and sinyou_ rises by the penalty
          // amount. Otherwise sinyou_ falls by the same amount and no money is lost.
          if (rnd(1, 3) == 1) {
            money_ += static_cast<double>(ante->reward);
            sinyou_ = Judgement::clampSinyou(sinyou_ + ante->penalty);
          } else {
            sinyou_ = Judgement::clampSinyou(sinyou_ - ante->penalty);
          }
        }
        continue;
      }
      // Continues rather than breaks, because later arrivals can still raise claims after the
      // quota is met or the stock is gone.
      if (contracts >= kDayNorma || held_.empty()) continue;
      const auto& who = customers[static_cast<std::size_t>(i) % customers.size()];
      auto k = static_cast<std::size_t>(rnd(0, static_cast<std::int64_t>(held_.size()) - 1));
      int btn = chooseButton(who->getHoseichi());
      int rate = Judgement::getSeikouritsu(pro_.getSeikouritsuMasta(), sinyou_, btn, who->getHoseichi());
      int pattern = Judgement::getPattern(btn, static_cast<int>(rnd(1, 100)), rate);
      // Applied before the success test, so a failed attempt changes sinyou_ as well, and with it
      // the odds of the next customer.
      sinyou_ = Judgement::clampSinyou(sinyou_ + Judgement::getSinyouHenka(pattern));
      if (!Judgement::isSuccess(pattern)) continue;
      auto price = static_cast<double>(Judgement::getUriage(*held_[k].row, pattern, bairitsu_));
      sales += price;
      money_ += price;
      ++contracts;
      daySales.push_back({who->getDataIndex(), held_[k].row});
      // Comes last because erasing the entry makes k refer to another property or to none.
      if (--held_[k].stock < 1) held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(k));
    }

    if (DayEnd::isCalledOff(pro_.getSeikouritsuMasta(), sinyou_)) press = false;
    if (press) {
      // The visit takes money according to the day's sales and clears the stock, but sets sinyou_
      // back to 100.
      money_ = DayEnd::confiscate(money_, static_cast<std::int64_t>(sales)).after;
      sinyou_ = 100;
      held_.clear();
    }
    money_ = std::clamp(money_, 0.0, Main::INFINITY_MONEY);
    ++days_;
    weekly_ += contracts;
    // Tested after the increment: days_ starts at 1, so the flag is first set at the end of day 6
    // and used by the hub visit of day 7.
    if (days_ % 7 == 0) bonusFlg_ = true;
    // Sales of a day with a press visit are not logged and cannot lead to claims. The log keeps
    // the latest ten.
    if (!press) {
      for (const auto& s : daySales) {
        sellLogs_.push_back(s);
        if (sellLogs_.size() > 10) sellLogs_.erase(sellLogs_.begin());
      }
    }
    return press;
  }

  Pro& pro_;
  Strategy strategy_;
  std::vector<std::shared_ptr<DebtMasta>> debtRows_;
  std::vector<std::vector<std::shared_ptr<BukkenData>>> areaRows_;
  std::vector<std::vector<std::shared_ptr<CharData>>> areaChars_;
  double cheapest_;
  // Entries 0 and 1 start as true, so the first office is owned from the beginning; the rest start
  // as false.
  bool bought_[kAreas + 1] = {true, true};
  double money_ = 1000;
  int sinyou_ = 80;
  int step_ = 0;
  int stage_ = 1;
  std::int64_t days_ = 1;
  int atmLv_ = 1;
  int atmExp_ = 0;
  std::int64_t weekly_ = 30;
  bool bonusFlg_ = false;
  bool forced_ = true;
  double bairitsu_ = 1;
  std::vector<Held> held_;
  std::vector<Sale> sellLogs_;
};

void report(Pro& pro, Strategy s, const char* name, int seeds) {
  std::vector<int> ends;
  long broke = 0;
  long presses = 0;
  int allAreas = 0;
  std::vector<double> perArea(kAreas + 1, 0);
  for (int seed = 1; seed <= seeds; ++seed) {
    // Each strategy runs with the same seeds, 1 to seeds, and a fresh Game per seed, so results
    // can be repeated and compared.
    platform::sharedRandom().seed(static_cast<std::uint32_t>(seed));
    Result r = Game(pro, s).play();
    if (r.endDay > 0) ends.push_back(r.endDay);
    broke += r.broke;
    presses += r.presses;
    if (r.maxArea == kAreas) ++allAreas;
    for (int a = 1; a <= kAreas; ++a)
      perArea[static_cast<std::size_t>(a)] += r.daysInArea[static_cast<std::size_t>(a)];
  }
  std::sort(ends.begin(), ends.end());
  std::printf("%-9s seeds %d  ending reached %zu", name, seeds, ends.size());
  if (!ends.empty()) {
    // The indexes rely on the sorted list: with 200 finished runs the median is entry 100 and p90
    // entry 180. Runs that hit the day cap are left out here, but they do count in the averages
    // below.
    std::printf("  days min %d  median %d  p90 %d  max %d", ends.front(), ends[ends.size() / 2],
                ends[ends.size() * 9 / 10], ends.back());
  }
  std::printf(
      "\n          all 8 areas reached %d  broke (no stock, no money for a property) %.2f/run  press "
      "%.2f/run\n",
      allAreas, static_cast<double>(broke) / seeds, static_cast<double>(presses) / seeds);
  std::printf("          days per area:");
  for (int a = 1; a <= kAreas; ++a) std::printf(" %d:%.1f", a, perArea[static_cast<std::size_t>(a)] / seeds);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number becomes 0 and is raised to 1, so report() never divides by zero.
  int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  Pro pro;
  // One debt row would leave no installment to pay, and hub() reads offices up to index 8.
  if (pro.getDebtMasta().size() < 2 || pro.getOfficeMasta().size() < 9) {
    std::fprintf(stderr, "master tables missing\n");
    return 1;
  }
  std::printf("debt steps %zu, day cap %d, %d arrivals and %d cash-machine taps a day\n",
              pro.getDebtMasta().size() - 1, kDayCap, kArrivals, kAtmTapsPerDay);
  report(pro, Strategy::Cautious, "cautious", seeds);
  report(pro, Strategy::Greedy, "greedy", seeds);
  report(pro, Strategy::Mixed, "mixed", seeds);
  return 0;
}
