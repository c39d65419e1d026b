/*
 * Drives a story call from the first ring to the closing tap. open resets the message box, starts
 * the ring and fills the samples; answering the telephone stops the ring and starts the text,
 * which play_loop advances. When the box reports its end, the close button appears, and its tap
 * parks the popup and tells the host. startFlg covers the whole call, m_ringing only the part
 * before the answer. _init has to come before a call, because sounds and samples are reached
 * through m_main.
 */
#include "bonus/Story_pop.h"

#include <string>

#include "app/Main.h"
#include "bonus/MsgPop.h"
#include "bonus/StoryHost.h"
#include "bonus/StorySamples.h"
#include "common/BitMapMasta.h"
#include "common/MyClickManager.h"
#include "common/PopTools.h"
#include "common/ProgrammingError.h"
#include "common/SoundMaster.h"
#include "data/BukkenData.h"
#include "data/Pro.h"
#include "data/ShopMastaType.h"
#include "platform/clip/clip_library.h"
#include "stock/CloseUp_pop.h"

namespace {
const char* const kSamples[] = {"samples.sample1", "samples.sample2", "samples.sample3"};
// Takes an index from 0, so 0 and "_thumb" give "samples.sample1._thumb".
std::string samplePart(int i, const char* child) { return std::string(kSamples[i]) + "." + child; }
}  // namespace

std::vector<platform::ClipContract> Story_pop::contracts() {
  std::vector<platform::ClipContract> all = {
      {SYMBOL, {"_bg", "_telephone", "_telephone._animation", "_dialog", "closeup_pop"}, {}, {}, {}, 1},
      {TELEPHONE, {"_animation"}, {}, {}, {}, 1}};
  // Appended after the popup's own entries, because the constructor takes the first one as its
  // contract.
  for (auto& c : MsgPop::contracts()) all.push_back(c);
  return all;
}

Story_pop::Story_pop() : Popup(contracts().front()) {
  name = "story_pop";
  if (auto* anim = partAs<platform::MovieClip>("_telephone._animation")) anim->stop();
  // The drawn box stands in the content; the popup drives its own class in its place.
  m_dialog = PopTools::replacePlaced<MsgPop>(part("_dialog"));
  // Only a plain pointer is kept, so the close-up has to be held by the display tree it was placed
  // in, unlike m_dialog, which is shared.
  if (auto pop = PopTools::replacePlaced<CloseUp_pop>(part("closeup_pop"))) closeup_pop = pop.get();
}

Story_pop::~Story_pop() { stopRing(); }

void Story_pop::se(const char* n) const {
  if (m_main && m_main->soundMaster) m_main->soundMaster->playSE(n);
}

void Story_pop::_init(StoryHost& host, Main& main) {
  Popup::_init(main.myClickManager.get());
  m_host = &host;
  m_main = &main;
  if (m_dialog) {
    m_dialog->_ini(main, *this);
    PopTools::clearPicture(m_dialog->find("_img._in"));
    for (int i = 0; i < 3; ++i) {
      PopTools::clearPicture(m_dialog->find(samplePart(i, "_thumb")));
      if (auto* s = m_dialog->find(kSamples[i])) {
        s->id = i + 1;
        // The handler captures i by value and passes 1 to 3, the same number as the sample's id.
        bindings.tap(s, [this, i](platform::Event&) { tap_sample(i + 1); });
      }
    }
    bindings.tap(m_dialog->find("close_btn"), [this](platform::Event&) { _close_btn(); });
  }
  if (closeup_pop) closeup_pop->_init(*this, main);
  if (bindings.tap(part("_telephone"), [this](platform::Event&) { _telephone(); }))
    bindings.taps()->setDownMeido(part("_telephone"), 0);
}

bool Story_pop::open(std::shared_ptr<ShopMastaType> shop, bool high) {
  // A call under way is left untouched: neither the shop nor the tier changes, and the caller gets
  // false.
  if (startFlg) return false;
  startFlg = true;
  if (m_dialog) {
    // Clears the end mark of the previous story, without which the close button would not be shown
    // again.
    m_dialog->_reset();
    m_dialog->visible = false;
    m_dialog->stop();
    // Kept hidden and far to the side until _telephone moves it to 320, 480.
    m_dialog->x = 3000;
  }
  show();
  if (auto* tel = part("_telephone")) {
    tel->x = 320;
    tel->y = 480;
    tel->visible = true;
  }
  PopTools::playFromStart(partAs<platform::MovieClip>("_telephone._animation"));
  se(SoundMaster::SE_TEL);
  m_ringing = true;
  targetShop = std::move(shop);
  highMode = high;
  // Runs after targetShop and highMode are set, since both decide which rows are picked.
  fillSamples();
  return true;
}

void Story_pop::fillSamples() {
  // Emptied before the early return, so a tap cannot open a row of the previous shop.
  m_samples = {};
  if (!targetShop || !m_main || !m_dialog) return;
  auto picked = StorySamples::pick(m_main->pro->getAreaBukkenMasta(targetShop->getAreaNo()), highMode);
  auto* samples = m_dialog->find("samples");
  if (samples) samples->setMask(nullptr);
  for (int i = 0; i < 3; ++i) {
    const auto& b = picked[static_cast<std::size_t>(i)];
    m_samples[static_cast<std::size_t>(i)] = b;
    // A missing row hides its sample and keeps a null entry, which tap_sample ignores.
    PopTools::show(m_dialog->find(kSamples[i]), b != nullptr);
    if (!b) continue;
    PopTools::setText(*m_dialog, samplePart(i, "name_txt"), b->getBukkenName());
    PopTools::setText(*m_dialog, samplePart(i, "value_txt"), PopTools::yen(static_cast<double>(b->getSellValue())));
    PopTools::setText(*m_dialog, samplePart(i, "detail_txt"), b->getDetailText());
    PopTools::setPicture(m_dialog->find(samplePart(i, "_thumb")),
                         BitMapMasta::getInstance().getBukkenThumbImg(b->getAreaNo(), b->getIndex()));
  }
  if (samples)
    if (auto* masker = m_dialog->find("_masker")) samples->setMask(masker->shared_from_this());
}

// Stops the sound only if this popup's ring is still on, so the answer, _remove and the destructor
// can each call it without checking.
void Story_pop::stopRing() {
  if (m_ringing && m_main && m_main->soundMaster) m_main->soundMaster->stopSE(SoundMaster::SE_TEL);
  m_ringing = false;
}

void Story_pop::_telephone() {
  // Answering clears m_ringing, so further taps on the telephone do nothing.
  if (!startFlg || !m_ringing) return;
  if (!targetShop) {
    programmingError("ショップのデータが存在しない");
    return;
  }
  stopRing();
  se(SoundMaster::SE_PHONE_UP);
  if (auto* tel = partAs<platform::MovieClip>("_telephone")) {
    tel->visible = false;
    tel->x = 3000;
  }
  if (auto* anim = partAs<platform::MovieClip>("_telephone._animation")) anim->stop();
  if (!m_dialog) return;
  m_dialog->_start(highMode ? targetShop->getHighStory() : targetShop->getLowStory());
  PopTools::setText(*m_dialog, "kigyou_txt", targetShop->getShopName());
  PopTools::setPicture(m_dialog->find("_img._in"), BitMapMasta::getInstance().getShopImg(targetShop->getImageNo()));
  for (int i = 0; i < 3; ++i) {
    PopTools::show(m_dialog->find(samplePart(i, "_bar")), false);
    PopTools::setText(*m_dialog, samplePart(i, "shoji_txt"), "");
    PopTools::setText(*m_dialog, samplePart(i, "stock_txt"), "");
  }
  m_dialog->x = 320;
  m_dialog->y = 480;
  m_dialog->visible = true;
  // Held on its first frame while the text is typed; notify_msgEnd plays it on from there.
  m_dialog->gotoAndStop(1);
  PopTools::playFromStart(m_dialog->findAs<platform::MovieClip>("_img"));
  PopTools::show(m_dialog->find("close_btn"), false);
}

void Story_pop::play_loop() {
  if (startFlg && m_dialog) m_dialog->play_loop();
}

void Story_pop::notify_msgEnd() {
  if (!m_dialog) return;
  m_dialog->gotoAndPlay(1);
  PopTools::show(m_dialog->find("close_btn"), true);
}

// Takes the sample's number from 1, so 2 opens the close-up for m_samples[1].
void Story_pop::tap_sample(int no) {
  if (no < 1 || no > 3) return;
  const auto& row = m_samples[static_cast<std::size_t>(no - 1)];
  if (!row) return;
  se(SoundMaster::SE_CLICK);
  if (auto* sample = m_dialog ? m_dialog->find(kSamples[no - 1]) : nullptr; sample && closeup_pop)
    closeup_pop->_start(*sample, row);
}

void Story_pop::_close_btn() {
  // Checked here as well as by hiding the button, so a tap before the end of the text cannot close
  // the call.
  if (!m_dialog || !m_dialog->isWriteEnd()) return;
  se(SoundMaster::SE_CLICK);
  park();
  // Cleared before the host is told, so the host can open the next call from within its callback.
  startFlg = false;
  if (m_host) m_host->notify_CloseStoryPop(highMode);
}

void Story_pop::_remove() {
  // Has to come first: stopping the sound needs m_main, which is cleared at the end.
  stopRing();
  Popup::_remove();
  if (closeup_pop) closeup_pop->_remove();
  if (m_dialog) {
    m_dialog->_remove();
    PopTools::clearPicture(m_dialog->find("_img._in"));
    for (int i = 0; i < 3; ++i) PopTools::clearPicture(m_dialog->find(samplePart(i, "_thumb")));
  }
  startFlg = false;
  m_host = nullptr;
  m_main = nullptr;
}
