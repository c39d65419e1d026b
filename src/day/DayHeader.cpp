/*
 * Draws the day scene's header and banners from the ledger and the saved state. The constructor
 * measures, positions and hides the clips and keeps the text templates, so it has to run while
 * they are still as drawn. After that the reload methods are called when figures change, and
 * hyouban_loop() is called repeatedly to put the reputation banner away. The gain labels are a
 * fixed pool made up front and reused by showGain() until clearGains() drops them.
 */
#include "day/DayHeader.h"

#include <cmath>
#include <cstdio>

#include "app/Main.h"
#include "common/Bindings.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "common/Utility.h"
#include "data/Savedata.h"
#include "day/DayLedger.h"
#include "platform/clip/clip_library.h"
#include "platform/text/text_field.h"
#include "platform/tween/tween.h"

namespace {
// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, as it would match at every position.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}
std::string colored(const char* color, const std::string& text) {
  return std::string("<font color='") + color + "'>" + text + "</font>";
}
}  // namespace

DayHeader::DayHeader(platform::Container& view, DayLedger& ledger, Main& main, Bindings& bindings)
    : m_view(view), m_ledger(ledger), m_main(main), m_bindings(bindings) {
  // Taken before gauge_reload() can shrink the masker; this width stands for a full gauge from
  // then on.
  if (auto* masker = view.find("_header.sinyouMC._masker")) gaugeFullWidth = masker->width();
  layOutForScreen();
  for (auto* n : {"_header.sinyouMC", "_header.clockMC", "eigyo_startMC", "eigyo_endMC", "raitenMC", "noticeMC",
                  "noneMC", "normaMC", "hyoubanMC"})
    if (auto* o = view.find(n)) o->mouseEnabled = o->mouseChildren = false;
  // The banners wait stopped and hidden.
  for (auto* n : {"eigyo_startMC", "eigyo_endMC", "noneMC", "raitenMC", "hyoubanMC"})
    if (auto* c = clipAt(n)) {
      c->stop();
      c->visible = false;
    }
  if (auto* c = clipAt("noticeMC")) c->stop();
  auto* header = view.findAs<platform::Container>("_header");
  for (int i = 0; i < GAINS; ++i) {
    // Made ahead and hidden, so a tap only has to restart a label instead of building one.
    auto num = platform::ClipLibrary::instance().instantiate("NumMC");
    num->stop();
    num->visible = false;
    num->mouseEnabled = num->mouseChildren = false;
    if (header) header->addChild(num);
    nums.push_back(num);
  }
  // The markup with its placeholders is kept aside because the first fill overwrites it in the
  // field.
  if (auto* t = textAt("_header.bairitsu_txt")) bairitsuTemplate = t->htmlText();
  if (auto* t = textAt("hyoubanMC._in.naiyou_txt")) hyoubanTemplate = t->htmlText();
}

// Tall screens: the header up, the bottom controls down.
void DayHeader::layOutForScreen() {
  // Positions are moved relative to where they stand, so a second call would shift them twice.
  // With an offset of 20 the header rises by 20 and the notice sinks by 20.
  double d = m_main.layoutOffset();
  for (auto* n : {"_header", "raitenMC", "hyoubanMC"})
    if (auto* o = m_view.find(n)) o->y -= d;
  for (auto* n : {"noticeMC", "normaMC", "noneMC", "quick_btn", "skipMC"})
    if (auto* o = m_view.find(n)) o->y += d;
}

platform::MovieClip* DayHeader::clipAt(const char* path) const { return m_view.findAs<platform::MovieClip>(path); }
platform::TextField* DayHeader::textAt(const char* path) const { return m_view.findAs<platform::TextField>(path); }
void DayHeader::se(const char* name) const { m_main.soundMaster->playSE(name); }

void DayHeader::header_reload() {
  Savedata* sd = m_main.savedata.get();
  if (auto* t = textAt("_header.clockMC.time_txt")) {
    char buf[16];
    // Minutes are padded to two digits, hours are not: 9 and 5 give 9:05.
    std::snprintf(buf, sizeof buf, "%d:%02d", m_ledger._hour, m_ledger._minute);
    t->setText(buf);
  }
  // The clock comes from the ledger and is already set; what follows needs the saved state.
  if (!sd) return;
  if (auto* t = textAt("_header.money_txt")) t->setText(Utility::converFixYenString(sd->getMoney()) + "円");
  if (auto* t = textAt("_header.day_txt")) t->setText(std::to_string(sd->days));
  if (auto* t = textAt("_header.youbi_txt")) {
    auto f = t->defaultTextFormat();
    f.color = Savedata::getYoubiColor(sd->days);
    t->setDefaultTextFormat(f);
    t->setText(Savedata::getYoubi(sd->days));
  }
  if (auto* t = textAt("_header.bairitsu_txt")) {
    // The fraction is cut off, so 2.5 shows as 2 in the colour for 2; values other than 2 and 3
    // are white.
    int m = static_cast<int>(sd->todayBairitsu);
    const char* color = m == 3 ? "#FF0000" : m == 2 ? "#FFA500" : "#FFFFFF";
    std::string html = bairitsuTemplate;
    replaceAll(html, "XX", colored(color, std::to_string(m)));
    t->setHtmlText(html);
  }
}

void DayHeader::gauge_reload(bool animationFlg) {
  auto* masker = m_view.find("_header.sinyouMC._masker");
  if (!masker) return;
  // The reputation is read as a percentage: 50 with a full width of 200 gives 100.
  double target = gaugeFullWidth * m_ledger.sinyou / 100.0;
  // Stopped in both cases, or a running tween would keep pulling the width away from the value set
  // directly.
  if (gaugeTween) gaugeTween->stop();
  if (!animationFlg) {
    masker->setWidth(target);
    return;
  }
  gaugeTween = m_bindings.own(platform::Tween::to(masker->shared_from_this(), 1.0, {{platform::Prop::Width, target}}));
  gaugeTween->play();
}

void DayHeader::hyoubanMC_start(int henka) {
  // An unchanged reputation shows no banner and leaves one already showing alone.
  if (henka == 0) return;
  std::string html = hyoubanTemplate;
  replaceAll(html, "SS", henka > 0 ? "上がった" : "下がった");
  // The direction is told by word and colour, so the number goes in without its sign: -3 appears
  // as a red 3.
  replaceAll(html, "VV", colored(henka > 0 ? "#00FF00" : "#FF0000", std::to_string(std::abs(henka))));
  if (auto* t = textAt("hyoubanMC._in.naiyou_txt")) t->setHtmlText(html);
  PopTools::playFromStart(clipAt("hyoubanMC"));
  // A new change gets its whole count, not what an earlier one left.
  h_auto_cnt = 0;
}

void DayHeader::hyoubanMC_replay() {
  auto* banner = clipAt("hyoubanMC");
  // Hidden means no change was announced or its time has run out, so there is nothing to repeat.
  if (!banner || !banner->visible) return;
  PopTools::playFromStart(banner);
  h_auto_cnt = 0;
}

void DayHeader::hyouban_loop() {
  auto* banner = clipAt("hyoubanMC");
  auto* talk = m_view.find("talk_pop");
  // While the talk popup covers the banner no ticks are counted, so its time is not spent unseen.
  if (!banner || !banner->visible || (talk && talk->visible)) return;
  if (banner->isPlaying()) return;
  // Counting starts only when the animation has stopped; the fortieth such call hides the banner.
  if (++h_auto_cnt >= 40) {
    h_auto_cnt = 0;
    banner->visible = false;
  }
}

void DayHeader::notice_reload() {
  // Five kinds of up to Savedata::COUNT_LIMIT each: more than an int holds.
  std::int64_t sum = 0;
  if (m_ledger.stock_Data)
    for (int s : *m_ledger.stock_Data) sum += s;
  auto* nokori = m_view.find("noticeMC._animation._nokori");
  auto* finish = m_view.find("noticeMC._animation._finish");
  auto setNokori = [&](std::int64_t n) {
    PopTools::show(nokori, true);
    if (auto* t = textAt("noticeMC._animation._nokori.num_txt")) t->setText(std::to_string(n) + "件");
    PopTools::show(finish, false);
  };
  // A met norma wins over the stock: with normaLeft() at 0 the finish sign shows even when
  // properties remain.
  if (m_ledger.normaLeft() < 1) {
    se(SoundMaster::SE_NOTICE);
    PopTools::show(nokori, false);
    PopTools::show(finish, true);
  } else if (sum > 0) {
    setNokori(sum);
  } else {
    se(SoundMaster::SE_NOTICE);
    // A banner already playing is left to run on; restarting it on each reload would make it jump
    // back.
    if (auto* none = clipAt("noneMC"); none && !(none->visible && none->isPlaying())) PopTools::playFromStart(none);
    setNokori(0);
  }
  PopTools::playFromStart(clipAt("noticeMC"));
}

void DayHeader::notify_noticeMCend() {
  auto* skip = m_view.find("skipMC");
  auto* notice = m_view.find("noticeMC");
  if (!skip || !notice) return;
  if (m_ledger.normaLeft() < 1) {
    skip->visible = true;
    notice->visible = false;
  } else {
    skip->visible = false;
  }
  // Overrides the choice above: with two contracts still to go but no stock left, the skip control
  // appears all the same.
  if (!m_ledger.holdsStock()) {
    skip->visible = true;
    notice->visible = false;
  }
}

void DayHeader::normaMC_reload() {
  if (auto* t = textAt("normaMC.in_txt")) t->setText("残り " + std::to_string(m_ledger.normaLeft()) + "件");
}

void DayHeader::showGain(int turn, std::int64_t amount) {
  // The turn is used unchecked as an index, so it must lie within the pool, and no call may follow
  // clearGains().
  auto& num = nums[static_cast<std::size_t>(turn)];
  PopTools::playFromStart(num.get());
  // Two lanes under the money, taken in turn, so quick taps stay apart.
  if (auto* np = m_view.find("_header.num_p")) {
    // Turn 0 goes to the left lane, turn 1 to the right, turn 2 to the left again.
    num->x = np->x + (turn % 2 == 0 ? -GAIN_LANE : GAIN_LANE);
    num->y = np->y;
  }
  if (auto* t = num->findAs<platform::TextField>("_in.value_txt"))
    t->setText(std::string("+").append(Utility::converFixYenString(static_cast<double>(amount))).append("円"));
}

void DayHeader::clearGains() {
  // Taken off the header first, since emptying the list alone would leave the labels among its
  // children.
  for (auto& n : nums) n->removeFromParent();
  nums.clear();
}
