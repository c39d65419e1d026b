/*
 * Shows the outcome of a match and ends it. _init ties the popup to its scene and builds the timed
 * reveal once; _setData fills in the texts, and _start then hides the lines, opens the popup and
 * runs the reveal from the beginning. The ad slot is asked whether it opened, and the layout
 * follows the answer. The close button goes back to the scene's finalize.
 */
#include "day/Gumble_pop.h"

#include <cmath>

#include "ads/Ad.h"
#include "common/PopTools.h"
#include "app/Main.h"
#include "common/SoundMaster.h"
#include "common/TextColor.h"
#include "common/TextReplace.h"
#include "common/Utility.h"
#include "day/AnteData.h"
#include "day/GumbleScene.h"
#include "platform/text/text_field.h"
#include "platform/tween/tween_group.h"

using platform::DisplayObject;

std::vector<platform::ClipContract> Gumble_pop::contracts() {
  return {{SYMBOL,
           {"_dialog", "_dialog.panel", "_dialog.panel_short", "_dialog.hyouka_txt", "_dialog.reward_txt",
            "_dialog.g_feed_dummy", "close_btn", "close_short_p"},
           {},
           {},
           {},
           1}};
}

Gumble_pop::Gumble_pop() : Popup(contracts().front()) {
  name = "result_pop";
  // Its scene's content parks it off-stage; it is not hidden.
  visible = true;
}

Gumble_pop::~Gumble_pop() = default;

void Gumble_pop::se(const char* n) {
  if (scene) scene->getMain().soundMaster->playSE(n);
}

void Gumble_pop::_init(GumbleScene& p) {
  Popup::_init(p.getMain().myClickManager.get());
  scene = &p;
  bindings.tap(part("close_btn"), [this](platform::Event&) { _close_btn(); });
  auto* hyouka = find("_dialog.hyouka_txt");
  // TextReplace needs a shared pointer while find gives a raw one, so ownership is recovered
  // through the weak reference. If the field is missing, myRep stays null and _setData skips the
  // text.
  if (auto field = std::dynamic_pointer_cast<platform::TextField>(hyouka ? hyouka->weak_from_this().lock() : nullptr))
    myRep = std::make_unique<TextReplace>(field);

  auto show = [this](const char* path) {
    if (auto* o = find(path)) o->visible = true;
  };
  // Built once and restarted by _start: the rating shows after 1, the reward after 2 and the close
  // button after 3 delay units.
  animationTw = bindings.own(platform::TweenGroup::serial());
  animationTw->addDelay(1).addCall([this, show] {
    // Tested when the step fires, not when it is built: a suspended game loses the sound, but the
    // line still appears.
    if (!chudanFlg) se(SoundMaster::SE_WRITE);
    show("_dialog.hyouka_txt");
  });
  animationTw->addDelay(1).addCall([this, show] {
    if (!chudanFlg) se(SoundMaster::SE_CASHER);
    show("_dialog.reward_txt");
  });
  animationTw->addDelay(1).addCall([show] { show("close_btn"); });
}

void Gumble_pop::ad_standby() {
  if (scene) scene->getMain().ad_feed1->_reload_sec_over();
}

void Gumble_pop::_setData(std::shared_ptr<AnteData> anteData, bool judge, double /*bairitsu*/) {
  // The stake's reward already holds the day's multiplier.
  myAnteData = std::move(anteData);
  _judge = judge;
  const char* colour = judge ? TextColor::LIME : TextColor::RED;
  // Without a stake the standard penalty is shown, and the reward below reads as zero, just as it
  // does after a loss.
  int penalty = myAnteData ? myAnteData->penalty : AnteData::PENALTY;
  if (myRep)
    myRep->replace({{"VV", judge ? "上がった" : "下がった"},
                    {"SS", std::string("<font color='") + colour + "'>" + std::to_string(penalty) + "</font>"}});
  if (auto* t = findAs<platform::TextField>("_dialog.reward_txt"))
    t->setText(judge && myAnteData ? Utility::converFixYenString(static_cast<double>(myAnteData->reward)) + "円"
                                   : "0円");
}

void Gumble_pop::_start() {
  // A second call during the reveal would hide the lines again and start it over.
  if (revealPlaying()) return;
  for (auto* n : {"_dialog.hyouka_txt", "_dialog.reward_txt", "close_btn"})
    if (auto* o = find(n)) o->visible = false;
  show();
  if (animationTw) animationTw->restart();
  if (scene) scene->getMain().ad_feed1->_start(find("_dialog.g_feed_dummy"));
  // Must come after the slot's _start, because is_start decides between the tall and the short
  // panel.
  layOutForSlot(scene && scene->getMain().ad_feed1->is_start());
  if (!chudanFlg) se(_judge ? SoundMaster::SE_WIN : SoundMaster::SE_LOSE);
}

// With no ad in the slot the panel closes up under the reward, and the close
// button follows it; with one, the tall panel frames the slot.
void Gumble_pop::layOutForSlot(bool slotOpen) {
  // The close button's original y is saved once, before the short layout overwrites it; a later
  // call with an open slot can then put it back. The optional tells "not saved yet" from a y of 0.
  if (!closeTallY) {
    if (auto* close = find("close_btn")) closeTallY = close->y;
  }
  PopTools::show(find("_dialog.panel"), slotOpen);
  PopTools::show(find("_dialog.panel_short"), !slotOpen);
  PopTools::show(find("_dialog.g_feed_dummy"), slotOpen);
  auto* close = find("close_btn");
  auto* shortP = find("close_short_p");
  if (close && shortP && closeTallY) close->y = slotOpen ? *closeTallY : shortP->y;
}

bool Gumble_pop::revealPlaying() const { return animationTw && animationTw->isPlaying(); }

void Gumble_pop::_close_btn() {
  se(SoundMaster::SE_CLICK);
  // The ad slot is stopped first, while the scene is still there to reach it through.
  if (scene) scene->getMain().ad_feed1->_stop();
  if (scene) scene->finalize();
}

void Gumble_pop::_remove() {
  Popup::_remove();
  // The methods that use scene test it, so calls arriving after this do nothing with it.
  scene = nullptr;
}
