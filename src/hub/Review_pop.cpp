#include "hub/Review_pop.h"

#include "app/Main.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "data/Savedata.h"
#include "day/PopTools.h"
#include "platform/clip/clip_library.h"

std::vector<platform::ClipContract> Review_pop::contracts() {
  return {{SYMBOL, {"_dialog", "_dialog.yes_btn", "_dialog.no_btn"}, {}, {}, {}, 1}};
}

Review_pop::Review_pop() {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = "review_pop";
  PopTools::park(*this);
}

Review_pop::~Review_pop() = default;

void Review_pop::_init(Main& main) {
  m_main = &main;
  if (auto* clicks = main.myClickManager.get()) {
    if (auto* o = find("_dialog.yes_btn")) clicks->addEventListener(o, [this](platform::Event&) { _yes(); });
    if (auto* o = find("_dialog.no_btn")) clicks->addEventListener(o, [this](platform::Event&) { _no(); });
  }
}

void Review_pop::_start() {
  x = 0;
  y = 0;
  visible = true;
}

void Review_pop::_yes() {
  if (!m_main) return;
  m_main->soundMaster->playSE(SoundMaster::SE_CLICK);
  m_main->_review();
  m_main->savedata->yudoEnd();
  close();
}

void Review_pop::_no() {
  if (!m_main) return;
  m_main->soundMaster->playSE(SoundMaster::SE_FAILED);
  m_main->savedata->yudoEnd();
  close();
}

void Review_pop::close() { PopTools::park(*this); }

void Review_pop::_remove() {
  if (!m_main || !m_main->myClickManager) return;
  for (auto* n : {"_dialog.yes_btn", "_dialog.no_btn"})
    if (auto* o = find(n)) m_main->myClickManager->removeEventListener(o);
}
