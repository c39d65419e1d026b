/*
 * Turns taps on the machine into money, experience and levels, and shakes the machine at
 * intervals. begin() puts the day's level and tap count into the shared DayLedger, and
 * readAtmRow() turns that level into a value per tap and a threshold. tick() drives two counters,
 * one spacing the accepted taps and one timing the shake. _remove() drops what belongs to the day,
 * while _delete() also empties the bills that _tapATM() indexes, so no tap may follow it.
 */
#include "day/CashMachine.h"

#include <algorithm>

#include "app/Main.h"
#include "common/Bindings.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "day/DayHeader.h"
#include "day/DayLedger.h"
#include "platform/clip/clip_library.h"
#include "platform/display/movie_clip.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"

using platform::Prop;
using platform::Tween;

CashMachine::CashMachine(platform::Container& view, DayLedger& ledger, DayHeader& header, Main& main,
                         Bindings& bindings)
    : m_view(view), m_ledger(ledger), m_header(header), m_main(main), m_bindings(bindings) {
  // The layer and its bills ignore the mouse, so a bill lying over the machine does not catch the
  // next tap. One bill is made per header gain number, because the same bill_itr picks both.
  billLayer = std::make_shared<platform::Container>();
  billLayer->name = "billLayer";
  billLayer->mouseEnabled = billLayer->mouseChildren = false;
  view.addChild(billLayer);
  for (int i = 0; i < DayHeader::GAINS; ++i) {
    auto bill = platform::ClipLibrary::instance().instantiate("MiniBill");
    bill->stop();
    bill->visible = false;
    bill->mouseEnabled = bill->mouseChildren = false;
    billLayer->addChild(bill);
    bills.push_back(bill);
  }
}

// The level has to be in the ledger before readAtmRow(), which clamps it there and reads the row
// from it.
void CashMachine::begin(std::int64_t tapCnt, int level) {
  m_ledger.atmExp = tapCnt;
  m_ledger.atmLv = level;
  readAtmRow();
  if (auto* atm = m_view.find("atmMC")) atmBaseX = atm->x;
}

void CashMachine::readAtmRow() {
  const auto& rows = m_main.pro->getAtmMasta();
  // Row 0 is not a level, so the table needs at least two rows. A shorter one leaves the machine
  // paying 0 and, with a threshold of 0, unable to level up.
  if (rows.size() < 2) {
    mustAtmExp = 0;
    atmValue = 0;
    return;
  }
  // A stored level beyond the table is read as its top level.
  m_ledger.atmLv = std::clamp(m_ledger.atmLv, 1, static_cast<int>(rows.size()) - 1);
  const auto& row = rows[static_cast<std::size_t>(m_ledger.atmLv)];
  mustAtmExp = row ? row->getMustExp() : 0;
  atmValue = row ? row->getValue() : 0;
}

void CashMachine::tick() {
  // Counting stops at 10 because _tapATM() asks for no more than 7.
  if (tapATM_invalidCnt < 10) ++tapATM_invalidCnt;
  vibration_loop();
}

void CashMachine::vibration_loop() {
  auto* atm = m_view.find("atmMC");
  if (!atm) return;
  if (!vibTween) {
    atmBaseX = atm->x;
    // x+1, back, x-1, back, a twenty-fourth of a second each, six times over.
    auto self = atm->shared_from_this();
    const double leg = 1.0 / 24, x0 = atmBaseX;
    auto shake = platform::TweenGroup::serial({Tween::fromTo(self, leg, {{Prop::X, x0, x0 + 1}}),
                                                Tween::fromTo(self, leg, {{Prop::X, x0 + 1, x0}}),
                                                Tween::fromTo(self, leg, {{Prop::X, x0, x0 - 1}}),
                                                Tween::fromTo(self, leg, {{Prop::X, x0 - 1, x0}})});
    shake->setCycles(6).setOnComplete([this, atm] { atm->x = atmBaseX; });
    vibTween = m_bindings.own(shake);
  }
  // vib_cnt starts at 100, so the first shake is due on the 260th call and later ones every 360
  // calls.
  if (++vib_cnt >= vib_span) {
    vib_cnt = 0;
    if (!vibTween->isPlaying()) vibTween->play();
  }
}

void CashMachine::showLevelUp(platform::MovieClip* atm) {
  // Made and placed on the first level-up after a _remove(); later level-ups replay it where it
  // stands.
  if (!atmLvUp) {
    atmLvUp = platform::ClipLibrary::instance().instantiate("AtmLvUP");
    atmLvUp->mouseEnabled = atmLvUp->mouseChildren = false;
    m_view.addChild(atmLvUp);
    if (atm) {
      auto p = m_view.globalToLocal(atm->localToGlobal({0, 0}));
      // Over the machine, but whole on screen even at its largest.
      constexpr double kHalfWidth = 140;
      atmLvUp->x = std::clamp(p.x, kHalfWidth, Main::stageWidth - kHalfWidth);
      atmLvUp->y = p.y;
    }
  }
  PopTools::playFromStart(atmLvUp.get());
}

void CashMachine::_tapATM(double stageX, double stageY) {
  // No pay once the day has closed: the day-end save has already been written.
  if (m_ledger.front_stats != 0 || m_ledger.dayEndFlg) return;
  // A tap counts only once seven ticks have passed since the last paid one. An ignored tap does
  // not restart the wait.
  if (tapATM_invalidCnt < 7) return;
  auto& sound = *m_main.soundMaster;
  sound.playSE(SoundMaster::SE_BASH);
  ++m_ledger.atmExp;
  auto* atm = m_view.findAs<platform::MovieClip>("atmMC");
  // The threshold must be passed, not just met: with mustAtmExp 10 and a count from 0, the 11th
  // tap levels up. The new row is read before the payment below, so that same tap already earns
  // the new value.
  if (mustAtmExp != 0 && m_ledger.atmExp > mustAtmExp) {
    ++m_ledger.atmLv;
    m_ledger.atmExp = 0;
    readAtmRow();
    showLevelUp(atm);
    sound.playSE(SoundMaster::SE_POWERUP);
  }
  if (atm) atm->gotoAndPlay(1);
  auto& bill = bills[static_cast<std::size_t>(bill_itr)];
  PopTools::playFromStart(bill.get());
  auto bp = billLayer->globalToLocal({stageX, stageY});
  bill->x = bp.x;
  bill->y = bp.y;
  m_header.showGain(bill_itr, atmValue);
  bill_itr = (bill_itr + 1) % DayHeader::GAINS;
  m_ledger.today_coinValue += atmValue;
  m_main.savedata->setMoney(m_main.savedata->getMoney() + static_cast<double>(atmValue));
  m_ledger.money += static_cast<double>(atmValue);
  tapATM_invalidCnt = 0;
}

void CashMachine::_remove() {
  if (atmLvUp) atmLvUp->removeFromParent();
  atmLvUp.reset();
  // With the tween gone, the next vibration_loop() builds a new one and takes the machine's x at
  // that moment as its rest position.
  vibTween.reset();
}

void CashMachine::_delete() {
  for (auto& b : bills) b->removeFromParent();
  bills.clear();
  if (billLayer) billLayer->removeFromParent();
  billLayer.reset();
}
