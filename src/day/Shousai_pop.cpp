/*
 * Lists the day's offers page by page, with price, multiplier, stamp and the customer's photo in
 * each row. Result_pop hands over the logs, which run in parallel by index, and opens the dialog
 * with run. The timeline then reports back through the _opened and _closed cues, and _closed parks
 * the popup and tells Result_pop. _init has to come before setResultData, because fill writes into
 * the bitmaps made there.
 */
#include "day/Shousai_pop.h"

#include <cmath>
#include <string>

#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "common/Utility.h"
#include "day/CounterContracts.h"
#include "day/CounterHost.h"
#include "day/DayEnd.h"
#include "common/PopTools.h"
#include "day/Result_pop.h"

using platform::MovieClip;

namespace {
std::string row(int i) { return "_dialog._in.list" + std::to_string(i); }
}  // namespace

Shousai_pop::Shousai_pop() : Popup(counterContract(SYMBOL)) {
  _dialog = findAs<MovieClip>("_dialog");
  if (_dialog) _dialog->gotoAndStop("openFrame");
}

void Shousai_pop::_init(Result_pop& parent, CounterHost& gs, Main& main) {
  Popup::_init(main.myClickManager.get());
  parentMC = &parent;
  gameScene = &gs;
  if (_dialog) _dialog->gotoAndStop("openFrame");
  bindings.offer("_opened", [this] { _opened(); });
  bindings.offer("_closed", [this] { _closed(); });
  bindings.tap(find("_dialog._in.back_btn"), [this](platform::Event&) { _back_btn(); });
  bindings.tap(find("_dialog._in.prev_btn"), [this](platform::Event&) { _prev_btn(); });
  bindings.tap(find("_dialog._in.next_btn"), [this](platform::Event&) { _next_btn(); });
  // One bitmap per row is made once, and fill only swaps its data. Emptying the list first keeps a
  // second _init from adding to it.
  photos.clear();
  for (int i = 1; i <= ROWS; ++i) {
    auto bmp = std::make_shared<platform::Bitmap>(nullptr);
    bmp->mouseEnabled = false;
    if (auto* holder = findAs<platform::Container>(row(i) + "._photo")) {
      holder->removeChildren();
      holder->addChild(bmp);
    }
    // Added even when the row has no holder, so that photos[r - 1] still belongs to row r.
    photos.push_back(bmp);
  }
}

// Starts over at page 1, as the page reached in an earlier log may not exist in this one.
void Shousai_pop::setResultData(std::vector<std::shared_ptr<BukkenData>> k, std::vector<bool> s,
                                std::vector<std::shared_ptr<CharData>> b, std::vector<int> m, bool isBossyu) {
  keiyakuLog = std::move(k);
  seikouLog = std::move(s);
  buyerLog = std::move(b);
  bairitsuLog = std::move(m);
  bossyuFlg = isBossyu;
  page_no = 1;
  page_limit = DayEnd::pageLimit(keiyakuLog.size());
  fill();
}

void Shousai_pop::fill() {
  double toDay = gameScene ? gameScene->getToDayBairitsu() : 1;
  for (int r = 1; r <= ROWS; ++r) {
    auto* list = find(row(r));
    // Pages and rows count from 1, the logs from 0: row 1 of page 2 gives ROWS, the first entry
    // after a full page 1.
    auto i = static_cast<std::size_t>((page_no - 1) * ROWS + r - 1);
    bool has = page_no >= 1 && i < keiyakuLog.size() && keiyakuLog[i];
    PopTools::show(list, has);
    if (!has) continue;
    const auto& b = *keiyakuLog[i];
    // A missing multiplier counts as 1x.
    int bai = i < bairitsuLog.size() ? bairitsuLog[i] : 1;
    PopTools::setText(*this, row(r) + ".name_txt", b.getBukkenName());
    // Rounded up after both multipliers are applied: 1001 at 1.5 for the day and 1x gives 1501.5
    // and shows as 1502. Refused offers show their price too; only the stamp tells them apart.
    double price = std::ceil(static_cast<double>(b.getSellValue()) * toDay * bai);
    PopTools::setText(*this, row(r) + ".value_txt", Utility::converYenString(price) + "円");
    if (auto* m = findAs<MovieClip>(row(r) + ".baiMC")) m->gotoAndStop(bai);
    if (auto* m = findAs<MovieClip>(row(r) + ".stampMC")) {
      bool ok = i < seikouLog.size() && seikouLog[i];
      // The bossyu stamp overrides success and failure for the whole list.
      m->gotoAndStop(bossyuFlg ? "bossyuFrame" : ok ? "successFrame" : "failureFrame");
    }
    auto& photo = photos[static_cast<std::size_t>(r - 1)];
    auto data = i < buyerLog.size() && buyerLog[i] ? BitMapMasta::getInstance().getPhotoImg(buyerLog[i]->getSkinNo())
                                                   : nullptr;
    photo->setBitmapData(data);
    if (data) {
      // Centred anew each time, since the next photo may have another size.
      photo->x = -data->width() / 2.0;
      photo->y = -data->height() / 2.0;
    }
  }
  // A day without an entry says so rather than showing a bare panel.
  PopTools::show(find("_dialog._in.empty_txt"), keiyakuLog.empty());
  PopTools::show(find("_dialog._in.prev_btn"), page_no > 1);
  PopTools::show(find("_dialog._in.next_btn"), page_no < page_limit);
}

// Does not refill or go back to page 1, so reopening the log shows the page it was left on. The
// back button waits for _opened.
void Shousai_pop::run() {
  show();
  PopTools::show(find("_dialog._in.back_btn"), false);
  if (_dialog) _dialog->gotoAndPlay("openFrame");
}

void Shousai_pop::_opened() {
  if (_dialog) _dialog->stop();
  PopTools::show(find("_dialog._in.back_btn"), true);
}

// The dialog is set back to its opening frame while parked, ready for the next run, and the parent
// is told last so that its ad returns only after the log is gone.
void Shousai_pop::_closed() {
  if (_dialog) _dialog->stop();
  PopTools::park(*this);
  if (_dialog) _dialog->gotoAndStop("openFrame");
  if (parentMC) parentMC->log_closed();
}

void Shousai_pop::_back_btn() {
  if (gameScene) gameScene->playSE(SoundMaster::SE_FAILED);
  // Hidden at once, so a second tap cannot restart the closing animation; the popup itself is
  // parked later, in _closed.
  PopTools::show(find("_dialog._in.back_btn"), false);
  if (_dialog) _dialog->gotoAndPlay("closeFrame");
}

// A step outside 1 to page_limit is dropped without a sound: on page 3 of 3, one more would be 4.
// Otherwise the opening animation plays again with the new rows.
void Shousai_pop::turn(int by) {
  int next = page_no + by;
  if (next < 1 || next > page_limit) return;
  page_no = next;
  if (gameScene) gameScene->playSE(SoundMaster::SE_CLICK);
  if (_dialog) _dialog->gotoAndPlay("openFrame");
  fill();
}

void Shousai_pop::_prev_btn() { turn(-1); }
void Shousai_pop::_next_btn() { turn(1); }

void Shousai_pop::_remove() {
  Popup::_remove();
  // The bitmaps may still hang in their row holders, so their data is released as well as the
  // list. After this, fill has no bitmaps to write to until _init runs again.
  for (auto& p : photos) p->setBitmapData(nullptr);
  photos.clear();
  if (_dialog) _dialog->stop();
  gameScene = nullptr;
  parentMC = nullptr;
}
