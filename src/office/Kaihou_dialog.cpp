/*
 * Shows one shop notice and plays it through its opening and closing frames. _startLow and
 * _startHigh both go through open(), which fills in the text and pictures; a tap then starts the
 * closing frames, and closed() hides the popup and tells the host. _init must come first, since it
 * supplies the host, the sound and the tap binding.
 */
#include "office/Kaihou_dialog.h"

#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/MyClickManager.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "common/TextReplace.h"
#include "data/ShopMastaType.h"
#include "office/OfficeHost.h"

std::vector<platform::ClipContract> Kaihou_dialog::contracts() {
  return {{SYMBOL,
           {"_dialog", "_dialog.naiyou_txt", "_dialog.shopIcon.rankMC.rank_txt", "_dialog.shopIcon.shopMC"},
           {"openFrame", "closeFrame"},
           {21, 43},
           {"kaihouDialogClosed"},
           43}};
}

Kaihou_dialog::Kaihou_dialog() : Popup(contracts().front()) {
  if (auto* t = partAs<platform::TextField>("_dialog.naiyou_txt"))
    naiyouText = std::make_unique<TextReplace>(std::static_pointer_cast<platform::TextField>(t->shared_from_this()));
}

Kaihou_dialog::~Kaihou_dialog() = default;

void Kaihou_dialog::_init(OfficeHost& host, Main& main) {
  Popup::_init(main.myClickManager.get());
  m_host = &host;
  m_main = &main;
  park();
  stop();
  bindings.tap(this, [this](platform::Event&) { _tap(); });
  if (auto* taps = main.myClickManager.get()) taps->setDownMeido(this, 0);
  bindings.offer("kaihouDialogClosed", [this] { closed(); });
}

void Kaihou_dialog::open(const ShopMastaType& shop, bool high) {
  isHighMode = high;
  if (m_main) m_main->soundMaster->playSE(SoundMaster::SE_NOTICE);
  show();
  gotoAndPlay("openFrame");
  // The template's AAAA becomes the area name, and BBB becomes 追加 for a high-rank notice or 店舗
  // otherwise.
  if (naiyouText) naiyouText->replace({{"AAAA", shop.getAreaName()}, {"BBB", high ? "追加" : "店舗"}});
  PopTools::setText(*this, "_dialog.shopIcon.rankMC.rank_txt", shop.getAreaName());
  PopTools::setPicture(part("_dialog.shopIcon.shopMC"), BitMapMasta::getInstance().getBuildingImg(shop.getAreaNo()));
}

void Kaihou_dialog::_tap() {
  // Taps are ignored while the timeline plays, so neither the opening nor a running close can be
  // restarted.
  if (!visible || isPlaying()) return;
  gotoAndPlay("closeFrame");
}

// Runs through the callback offered in _init, not straight from the tap, so the popup stays
// visible through its closing frames.
void Kaihou_dialog::closed() {
  park();
  if (m_host) m_host->notify_kaihouDialogEnd();
}

void Kaihou_dialog::_remove() {
  Popup::_remove();
  stop();
  PopTools::clearPicture(part("_dialog.shopIcon.shopMC"));
  m_host = nullptr;
  m_main = nullptr;
}
