/*
 * Asks for a store review and closes after either answer, with yudoEnd called on both paths. _init
 * has to run before the buttons work, as it binds them and supplies the Main pointer they need.
 */
#include "hub/Review_pop.h"

#include "app/Main.h"
#include "common/SoundMaster.h"
#include "data/Savedata.h"

std::vector<platform::ClipContract> Review_pop::contracts() {
  return {{SYMBOL, {"_dialog", "_dialog.yes_btn", "_dialog.no_btn"}, {}, {}, {}, 1}};
}

void Review_pop::_init(Main& main) {
  Popup::_init(main.myClickManager.get());
  m_main = &main;
  bindings.tap(part("_dialog.yes_btn"), [this](platform::Event&) { _yes(); });
  bindings.tap(part("_dialog.no_btn"), [this](platform::Event&) { _no(); });
}

void Review_pop::_yes() {
  // The pointer is null before _init and after _remove, so an answer then has no effect.
  if (!m_main) return;
  m_main->soundMaster->playSE(SoundMaster::SE_CLICK);
  m_main->_review();
  m_main->savedata->yudoEnd();
  park();
}

void Review_pop::_no() {
  if (!m_main) return;
  m_main->soundMaster->playSE(SoundMaster::SE_FAILED);
  m_main->savedata->yudoEnd();
  park();
}

void Review_pop::_remove() {
  Popup::_remove();
  m_main = nullptr;
}
