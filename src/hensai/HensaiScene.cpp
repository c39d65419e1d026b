/*
 * Runs the repayment visit as a small state machine. Taps on the talk box are decided by
 * HensaiTalk::onTalk, the yes button goes through HensaiPayment::pay, and setPeriod puts the
 * resulting line on screen. m_state carries the installment read at the start, the current period
 * and whether an office opened. The constructor builds and hides the clips, _start binds taps and
 * cues, and the scene changes made here go through _back_btn.
 */
#include "hensai/HensaiScene.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "app/Setting_pop.h"
#include "common/MyClickManager.h"
#include "common/PopTools.h"
#include "common/ScreenHeader.h"
#include "common/SoundMaster.h"
#include "common/TextReplace.h"
#include "common/Utility.h"
#include "data/OfficeMastaType.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "hensai/HensaiPayment.h"
#include "platform/clip/clip_library.h"
#include "platform/display/shape.h"

// The paths, the closeFrame label and the two cue names must match what find, gotoAndPlay and
// bindings.offer use below, so rename them on both sides together.
std::vector<platform::ClipContract> HensaiScene::contracts() {
  return {{SYMBOL,
           {"_bg", "_header", "_header.day_txt", "_header.money_txt", "_header.youbi_txt", "_header.jisha_btn",
            "_header.setting_btn", "hensaigakuMC.debt_txt", "talkBox", "talkBox.name_txt", "talkBox.naiyou_txt",
            "interfaceBox", "interfaceBox.notice_txt", "interfaceBox.yes_btn", "interfaceBox.no_btn", "miniBill",
            "bigBill", "unlockMC", "unlockMC._in.naiyou_txt", "unlockMC._paper", "unlockMC.lightMC"},
           {},
           {},
           {},
           1},
          {"Unlock_notice", {"_in", "_in.naiyou_txt", "_paper", "lightMC"}, {"closeFrame"}, {11, 22, 23, 31},
           {"viewed_unlockDialog", "UnlockCloseEnd"}, 31},
          {"Unlock_light", {}, {"loopFrame", "closeFrame"}, {66, 76}, {}, 76},
          {"BigBill", {}, {}, {}, {}, 2}};
}

HensaiScene::HensaiScene(Main& m) : Scene(m) {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = SYMBOL;
  // Built under the loading cover: its music decodes in the background until it opens.
  holdMusic(SoundMaster::BGM_HENSAI);
  // The bill stays hidden until a payment plays it. Its mouse input is off so that it does not
  // take taps meant for the controls while it is drawn over them.
  if (auto* bill = clipAt("miniBill")) {
    bill->stop();
    bill->visible = false;
    bill->mouseEnabled = bill->mouseChildren = false;
  }
  // The notice and its two moving parts wait, stopped and hidden, for view_getNewArea.
  for (auto* n : {"unlockMC", "unlockMC.lightMC", "unlockMC._paper"})
    if (auto* c = clipAt(n)) {
      c->stop();
      c->visible = false;
    }
  // The lookup gives a raw pointer, so the shared owner is fetched from the field itself before
  // TextReplace receives it.
  if (auto* t = findAs<platform::TextField>("interfaceBox.notice_txt"))
    noticeText = std::make_unique<TextReplace>(std::static_pointer_cast<platform::TextField>(t->shared_from_this()));
  if (auto* t = findAs<platform::TextField>("unlockMC._in.naiyou_txt"))
    unlockText = std::make_unique<TextReplace>(std::static_pointer_cast<platform::TextField>(t->shared_from_this()));

  // Almost any tap on the screen is a tap on the talk box; the controls
  // drawn above it take their own.
  if (auto* box = findAs<platform::Container>("talkBox")) {
    talkHit = std::make_shared<platform::Shape>();
    talkHit->name = "talkHit";
    // Alpha 0 keeps the area invisible while still giving the box a shape of this size.
    talkHit->beginFill(0xFFFFFF, 0);
    // Subtracting the box's position makes the area start at -100, -100 in the parent's
    // coordinates: a box at x 50 gets a local left edge of -150. The later shift of the box
    // carries the area along.
    talkHit->drawRect(-100 - box->x, -100 - box->y, 840, 1160);
    talkHit->endFill();
    // Index 0 places the area beneath the box's own name and text.
    box->addChildAt(talkHit, 0);
  }

  // The height beyond the design size is shared out: with d = 80 the header and the debt go up 40,
  // the talk box goes down 20 and the question box down 40.
  double d = main.displaynHeight - Main::stageHeight;
  for (auto* n : {"_header", "hensaigakuMC"})
    if (auto* o = find(n)) o->y -= d / 2;
  if (auto* o = find("talkBox")) o->y += d / 4;
  if (auto* o = find("interfaceBox")) o->y += d / 2;
}

// The handlers capture this, so they are dropped before the members go.
HensaiScene::~HensaiScene() { bindings.clear(); }

void HensaiScene::se(const char* n) { main.soundMaster->playSE(n); }

void HensaiScene::_start() {
  m_state.getNewAreaFlg = false;
  m_leaving = false;
  if (main.ad_fotter) main.ad_fotter->_start();
  header_reload();
  // Must come before setPeriod and the notice text: the greeting differs when nothing is due, and
  // both the notice and the later payment use this amount.
  m_state.nextHensaigaku = main.savedata->getNextHensaigaku();
  setPeriod(HensaiTalk::GREETING);
  if (noticeText) noticeText->replace({{"AAAA", Utility::converFixYenString(static_cast<double>(m_state.nextHensaigaku))}});

  if (auto* box = find("talkBox")) {
    bindings.tap(box, [this](platform::Event&) { _talkBox(); });
    if (main.myClickManager) main.myClickManager->setDownMeido(box, 0);
  }
  bindings.tap(find("interfaceBox.yes_btn"), [this](platform::Event&) { _yes_btn(); });
  bindings.tap(find("interfaceBox.no_btn"), [this](platform::Event&) { _no_btn(); });
  if (auto* notice = find("unlockMC")) {
    bindings.tap(notice, [this](platform::Event&) { _tapUnlockMC(); });
    if (main.myClickManager) main.myClickManager->setDownMeido(notice, 0);
  }
  bindings.tap(find("_header.jisha_btn"), [this](platform::Event&) { _jisha_btn(); });
  bindings.tap(find("_header.setting_btn"), [this](platform::Event&) { _setting_btn(); });
  bindings.offer("viewed_unlockDialog", [this] { viewed_unlockDialog(); });
  bindings.offer("UnlockCloseEnd", [this] { UnlockCloseEnd(); });
  main.soundMaster->playBGM(SoundMaster::BGM_HENSAI);
  debt_reload();
}

void HensaiScene::header_reload() {
  if (auto* h = findAs<platform::Container>("_header")) ScreenHeader::reload(*h, *main.savedata);
}

// Looks up the remainder by the current debt step, so it has to run again once a payment has moved
// that step.
void HensaiScene::debt_reload() {
  Savedata& sd = *main.savedata;
  PopTools::setText(*this, "hensaigakuMC.debt_txt",
                    PopTools::yen(static_cast<double>(sd.getNokoriHensaigaku(sd.getDebtStep()))));
}

// Enters a period that has a spoken line, and hides the yes and no buttons each time. QUESTION is
// not entered this way.
void HensaiScene::setPeriod(int period) {
  m_state._period = period;
  PopTools::setText(*this, "talkBox.name_txt", HensaiTalk::NAME);
  PopTools::setText(*this, "talkBox.naiyou_txt", HensaiTalk::line(period, m_state.nextHensaigaku));
  PopTools::show(find("interfaceBox"), false);
}

void HensaiScene::_talkBox() {
  switch (HensaiTalk::onTalk(m_state)) {
    case HensaiTalk::Tap::Ask:
      PopTools::show(find("interfaceBox"), true);
      // Set directly, because setPeriod would blank the boss's line and hide the buttons just
      // shown. From here further taps on the talk box are ignored until yes or no is chosen.
      m_state._period = HensaiTalk::QUESTION;
      break;
    case HensaiTalk::Tap::Decline:
      setPeriod(HensaiTalk::DECLINED);
      break;
    case HensaiTalk::Tap::ShowNotice:
      view_getNewArea();
      break;
    case HensaiTalk::Tap::Leave:
      _back_btn(true);
      break;
    case HensaiTalk::Tap::Ignore:
      break;
  }
}

void HensaiScene::_no_btn() {
  // Both answers count only while the question is open, so a tap arriving after the period has
  // changed does nothing.
  if (m_state._period != HensaiTalk::QUESTION) return;
  se(SoundMaster::SE_FAILED);
  setPeriod(HensaiTalk::DECLINED);
}

void HensaiScene::_yes_btn() {
  // Also keeps a double tap from paying twice: the first payment leaves QUESTION for PAID or
  // CLEARED, and the second tap stops here.
  if (m_state._period != HensaiTalk::QUESTION) return;
  Savedata& sd = *main.savedata;
  auto out = HensaiPayment::pay(sd, m_state.nextHensaigaku);
  if (out.result == HensaiPayment::Result::Short) {
    se(SoundMaster::SE_FAILED);
    setPeriod(HensaiTalk::SHORT);
    return;
  }
  // NothingDue changed no data, so the screen stays as it is.
  if (out.result != HensaiPayment::Result::Paid) return;
  se(SoundMaster::SE_CASHER);
  PopTools::playFromStart(clipAt("miniBill"));
  // Both read the save data, so they follow the payment to show the new remainder and the reduced
  // money.
  debt_reload();
  header_reload();
  m_state.getNewAreaFlg = out.newArea;
  // CLEARED takes precedence over the office notice: onTalk leaves from it without looking at
  // getNewAreaFlg, even if the last installment also raised the level.
  setPeriod(out.cleared ? HensaiTalk::CLEARED : HensaiTalk::PAID);
}

// Runs after the payment, so the unlock level already names the new office. A level without an
// office row gives an empty name instead of failing.
void HensaiScene::view_getNewArea() {
  auto office = main.pro->getOfficeMastaByNo(main.savedata->getOfficeUnlockLv());
  if (unlockText) unlockText->replace({{"ZZZZ", office ? office->getOfficeName() : std::string()}});
  PopTools::playFromStart(clipAt("unlockMC.lightMC"));
  PopTools::playFromStart(clipAt("unlockMC._paper"));
  if (auto* notice = clipAt("unlockMC")) {
    notice->gotoAndPlay(1);
    notice->x = 320;
    notice->y = 480;
    notice->visible = true;
  }
}

void HensaiScene::_tapUnlockMC() {
  auto* notice = clipAt("unlockMC");
  // Taps are ignored while the notice is playing, so neither its opening nor its closing can be
  // cut short or restarted by a tap.
  if (!notice || !notice->visible || notice->isPlaying()) return;
  se(SoundMaster::SE_CLICK);
  if (auto* paper = clipAt("unlockMC._paper")) paper->stop();
  notice->gotoAndPlay("closeFrame");
}

void HensaiScene::viewed_unlockDialog() { se(SoundMaster::SE_NOTICE); }

// Leaves silently, since the tap that closed the notice has already made the click sound.
void HensaiScene::UnlockCloseEnd() { _back_btn(false); }

void HensaiScene::_jisha_btn() {
  se(SoundMaster::SE_CLICK);
  main.adManager->_start_jishaWall();
}

void HensaiScene::_setting_btn() {
  se(SoundMaster::SE_CLICK);
  // Without a panel from Main nothing is added and the tap ends with its sound.
  if (auto pop = main.call_setting_pop()) {
    addChild(pop);
    pop->_start();
  }
}

void HensaiScene::_back_btn(bool withSound) {
  // Only the first request to leave gets through; a repeated tap or a late closing cue would
  // otherwise ask for a second scene change. _start resets the flag.
  if (m_leaving) return;
  m_leaving = true;
  if (withSound) se(SoundMaster::SE_CLICK);
  auto& sc = *main.sceneController;
  // With a scene waiting the visit returns to it; with none waiting it goes to the configured
  // title scene.
  if (!sc.getTaikiClass().empty()) sc.toTaikiFukki(false);
  else sc.toScene(main.config().titleScene);
}

void HensaiScene::_remove() {
  if (main.ad_fotter) main.ad_fotter->_stop();
  bindings.clear();
}

// Stops the clips while their paths can still be looked up, since detaching the parents below
// would make the nested ones unreachable.
void HensaiScene::_delete() {
  for (auto* n : {"miniBill", "unlockMC", "unlockMC.lightMC", "unlockMC._paper", "bigBill"})
    if (auto* c = clipAt(n)) c->stop();
  for (auto* n : {"miniBill", "unlockMC", "bigBill"})
    if (auto* o = find(n)) o->removeFromParent();
  if (talkHit) talkHit->removeFromParent();
  talkHit.reset();
}
