/*
 * Sells a full reputation for money. The constructor builds the screen hidden, and _start prices
 * the offer and shows it. "Yes" pays, saves and opens the newspaper, whose opening redraws the
 * press chance; "no" starts the closing count, which panel taps or frame ticks carry on to
 * leave(). The reload methods draw from the savedata and from cost, so they have to follow any
 * change to either.
 */
#include "wairo/Wairo_pop.h"

#include "app/Main.h"
#include "app/SceneController.h"
#include "common/MyClickManager.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "common/TextReplace.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "platform/clip/clip_library.h"
#include "wairo/Hyouban_pop.h"
#include "wairo/WairoRules.h"

namespace {
constexpr double kGreyed = -0.5;
}

std::vector<platform::ClipContract> Wairo_pop::contracts() {
  auto all = std::vector<platform::ClipContract>{
      {SYMBOL,
       {"_bg", "_header", "_header.day_txt", "_header.money_txt", "_header.youbi_txt", "_header.sinyouMC._masker",
        "_interface", "_interface._talkBox.naiyou_txt", "_interface._dialog.value_txt",
        "_interface._dialog.yes_btn", "_interface._dialog.no_btn", "hasseiMC", "hasseiMC.per_txt", "hyouban_pop",
        "miniBill"},
       {},
       {},
       {},
       1},
      {HEADER, {"day_txt", "money_txt", "youbi_txt", "sinyouMC._masker"}, {}, {}, {}, 1}};
  for (auto& c : Hyouban_pop::contracts()) all.push_back(c);
  return all;
}

Wairo_pop::Wairo_pop(Main& m) : Scene(m) {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = SYMBOL;
  // Built under the loading cover: its music decodes in the background until it opens.
  holdMusic(SoundMaster::BGM_WAIRO);
  visible = false;
  stop();
  // The drawn instance stands in the content; the scene drives its own class.
  if (auto paper = PopTools::replacePlaced<Hyouban_pop>(find("hyouban_pop"))) hyouban_pop = paper.get();
  if (auto* bill = findAs<platform::MovieClip>("miniBill")) {
    bill->stop();
    bill->visible = false;
    // The bill lies over the screen only for show, so it must not catch taps meant for what is
    // beneath.
    bill->mouseEnabled = bill->mouseChildren = false;
  }
  if (auto* h = find("_header")) h->mouseEnabled = h->mouseChildren = false;
  _init();
}

Wairo_pop::~Wairo_pop() = default;

// Meant to run once, from the constructor: a second run would shift the parts again and measure a
// gauge already narrowed.
void Wairo_pop::_init() {
  // Half of the height beyond the stage goes to each side: with 100 extra, the header and bill
  // move up 50 and the panel moves down 50.
  const double d = main.displaynHeight - Main::stageHeight;
  if (auto* o = find("_header")) o->y -= d / 2;
  if (auto* o = find("miniBill")) o->y -= d / 2;
  if (auto* o = find("_interface")) o->y += d / 2;
  // Read before header_reload below, which shrinks the masker to the current credit.
  if (auto* masker = find("_header.sinyouMC._masker")) gaugeFullWidth = masker->width();
  if (auto t = std::dynamic_pointer_cast<platform::TextField>(
          find("hasseiMC.per_txt") ? find("hasseiMC.per_txt")->shared_from_this() : nullptr))
    perText = std::make_unique<TextReplace>(t);
  if (hyouban_pop) hyouban_pop->_init(*this, main);

  // The buttons sit inside this panel, so a tap on them reaches _close as well. Until "no" is
  // tapped the count is 0 and panelTap ignores it.
  if (bindings.tap(find("_interface"), [this](platform::Event&) { _close(); }))
    bindings.taps()->setDownMeido(find("_interface"), 0);
  bindings.tap(find("_interface._dialog.yes_btn"), [this](platform::Event&) { _yes_btn(); });
  bindings.tap(find("_interface._dialog.no_btn"), [this](platform::Event&) { _no_btn(); });
  bindings.frame([this] { play_loop(); });
  header_reload();
  hassei_reload();
  _reload();
}

void Wairo_pop::_start() {
  main.soundMaster->playBGM(SoundMaster::BGM_WAIRO);
  useFlg = false;
  closing = {};
  leaving = false;
  x = y = 0;
  visible = true;
  if (auto* o = find("_interface")) o->x = 0, o->visible = true;
  // Must precede _reload, which prints cost and greys the button by it; until here cost is 0. The
  // price then stays fixed, even when the bribe raises the credit.
  cost = WairoRules::cost(main.savedata->getWairoCost(), main.savedata->credit);
  PopTools::setText(*this, "_interface._talkBox.naiyou_txt", TALK_OFFER);
  header_reload();
  hassei_reload();
  _reload();
}

void Wairo_pop::header_reload() {
  auto& sd = *main.savedata;
  PopTools::setText(*this, "_header.money_txt", PopTools::yen(sd.getMoney()));
  PopTools::setText(*this, "_header.day_txt", std::to_string(sd.days));
  // Scaled from the stored full width, not the present one, so repeated calls don't compound:
  // credit 40 shows 40% of the gauge.
  if (auto* masker = find("_header.sinyouMC._masker")) masker->setWidth(gaugeFullWidth * sd.credit / 100.0);
  PopTools::setText(*this, "_header.youbi_txt", Savedata::getYoubi(sd.days));
  PopTools::setColor(*this, "_header.youbi_txt", Savedata::getYoubiColor(sd.days));
}

// Puts the chance for the current credit in place of XXX, coloured by its size: 12 percent shows
// in orange. Without the text field there is no perText and nothing is drawn.
void Wairo_pop::hassei_reload() {
  if (!perText) return;
  const int percent = WairoRules::pressChance(main.pro->getSeikouritsuMasta(), main.savedata->credit);
  perText->replace({{"XXX", std::string("<font color='") + WairoRules::chanceColor(percent) + "'>" +
                                std::to_string(percent) + "</font>"}});
}

void Wairo_pop::_reload() {
  PopTools::setText(*this, "_interface._dialog.value_txt", PopTools::yen(static_cast<double>(cost)));
  if (auto* yes = find("_interface._dialog.yes_btn")) {
    // The same test as in _yes_btn, and the two must agree. Greying changes only the look; the tap
    // still arrives and is refused there. A cost equal to the money can be paid.
    const bool refused = static_cast<double>(cost) > main.savedata->getMoney() ||
                         main.savedata->credit >= Savedata::SINYOU_LIMIT;
    if (main.myClickManager) main.myClickManager->setDefaultMeido(yes, refused ? kGreyed : 0);
  }
}

void Wairo_pop::_yes_btn() {
  auto& sd = *main.savedata;
  if (static_cast<double>(cost) > sd.getMoney() || sd.credit >= Savedata::SINYOU_LIMIT) {
    main.soundMaster->playSE(SoundMaster::SE_FAILED);
    return;
  }
  useFlg = true;
  main.soundMaster->playSE(SoundMaster::SE_CASHER);
  // Money and credit both change before _save, so the stored game never has one without the other.
  // With the credit now at the limit, a second "yes" is refused and can't charge again.
  sd.setMoney(sd.getMoney() - static_cast<double>(cost));
  sd.credit = Savedata::SINYOU_LIMIT;
  sd._save();
  PopTools::playFromStart(findAs<platform::MovieClip>("miniBill"));
  header_reload();
  _reload();
  if (hyouban_pop) hyouban_pop->_start(Hyouban_pop::GOOD_NEWS);
}

void Wairo_pop::_no_btn() {
  main.soundMaster->playSE(SoundMaster::SE_FAILED);
  // Both buttons go dead once the farewell begins: a late "yes" would still charge, and another
  // "no" would set the count back to 1.
  bindings.untap(find("_interface._dialog.yes_btn"));
  bindings.untap(find("_interface._dialog.no_btn"));
  closing.no();
  PopTools::setText(*this, "_interface._talkBox.naiyou_txt", useFlg ? TALK_THANKS : TALK_FAREWELL);
}

void Wairo_pop::_close() {
  if (closing.panelTap()) leave();
}

void Wairo_pop::play_loop() {
  if (closing.tick()) leave();
}

void Wairo_pop::leave() {
  // A tap and the count may both ask in one frame: the change is made once.
  if (leaving) return;
  leaving = true;
  auto& sc = *main.sceneController;
  // With a scene waiting, the screen goes back to it; otherwise it goes to StandbyScene.
  if (!sc.getTaikiClass().empty()) sc.toTaikiFukki();
  else sc.toScene("StandbyScene");
}

void Wairo_pop::_remove() {
  bindings.clear();
  if (hyouban_pop) {
    hyouban_pop->_remove();
    hyouban_pop->removeFromParent();
    // The display tree owns the newspaper and this is a bare pointer, so it must not be used after
    // the removal.
    hyouban_pop = nullptr;
  }
  if (auto* bill = find("miniBill")) bill->removeFromParent();
  perText.reset();
}
