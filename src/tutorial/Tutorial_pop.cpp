/*
 * Runs the tutorial overlay on top of a host scene. A call from the host checks the flags and
 * picks a scenario, _start shows its clip at the right page, and taps go through _next, which asks
 * TutorialWalk for the step. Entering a page can fire a cue that sets m_target, an arrow and the
 * dialog's height; while a target is set, taps on the dialog are ignored. finalize writes the
 * flags and tells the host. _init has to come first, since without its store no scenario is
 * offered.
 */
#include "tutorial/Tutorial_pop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "app/Main.h"
#include "common/MyClickManager.h"
#include "common/ProgrammingError.h"
#include "common/SoundMaster.h"
#include "data/Savedata.h"
#include "platform/clip/clip_library.h"
#include "platform/core/log.h"

using platform::DisplayObject;
using platform::MovieClip;
using Kind = TutorialHost::Kind;

namespace {
constexpr std::array<std::pair<TutorialScenario, const char*>, 6> kClips{{
    {TutorialScenario::Title, "_dialog._title"},
    {TutorialScenario::Standby, "_dialog._standby"},
    {TutorialScenario::Game, "_dialog._game"},
    {TutorialScenario::Gumble, "_dialog._gumble"},
    {TutorialScenario::Hensai, "_dialog._hensai"},
    {TutorialScenario::Search, "_dialog._search"},
}};

// Which scenario a host's callTutorial offers.
struct HostScenario {
  Kind kind;
  TutorialScenario scenario;
};
// Hensai has no row, so callTutorial does not start it.
constexpr std::array<HostScenario, 5> kHostScenarios{{
    {Kind::Title, TutorialScenario::Title},
    {Kind::Standby, TutorialScenario::Standby},
    {Kind::Search, TutorialScenario::Search},
    {Kind::Game, TutorialScenario::Game},
    {Kind::Gumble, TutorialScenario::Gumble},
}};
}  // namespace

// The cue names listed per clip must also stand in the table in _init, which ties each name to its
// method.
std::vector<platform::ClipContract> Tutorial_pop::contracts() {
  return {{SYMBOL,
           {"_bg", "_dialog", "_dialog._title", "_dialog._standby", "_dialog._game", "_dialog._gumble",
            "_dialog._hensai", "_dialog._search", "_dialog.next_btn", "yajirushi"},
           {},
           {},
           {},
           1},
          {"Tutorial_title", {}, {}, {1, 3}, {"gotoCenter", "yajirushiTitleStart"}, 3},
          {"Tutorial_standby",
           {},
           {STANDBY_AFTER_PURCHASE, STANDBY_NEXT_DAY},
           {2, 5, 6},
           {"yajirushiBukkenKounyu", "yajirushiStart", "gotoCenter"},
           6},
          {"Tutorial_search",
           {},
           {},
           {2, 3, 4, 5, 6},
           {"yajirushiShop", "yajirushiBukkenItem", "yajirushiBuy", "gotoCenter"},
           6},
          {"Tutorial_game", {}, {GAME_SELL, GAME_CLAIM}, {}, {}, 3},
          {"Tutorial_gumble", {}, {GUMBLE_SUPPORT}, {5}, {"gumbleAnswerCup"}, 6},
          {"Tutorial_hensai", {}, {}, {}, {}, 1},
          {"Tutorial_arrow", {"arrow"}, {}, {}, {}, 24}};
}

void Tutorial_pop::bindClass() {
  platform::ClipLibrary::instance().bindClass(SYMBOL, [] { return std::make_shared<Tutorial_pop>(); });
}

Tutorial_pop::Tutorial_pop() : Popup(contracts().front()) {
  name = "tutorial_pop";
  for (auto [s, path] : kClips)
    if (auto* c = partAs<MovieClip>(path)) {
      c->stop();
      c->visible = false;
    }
  // With its children out of the way the dialog takes a tap as one object, wherever it lands on
  // it.
  if (auto* d = part("_dialog")) d->mouseChildren = false;
  // The arrow lies close to the control it points at and must not catch the taps meant for it.
  if (auto* a = part("yajirushi")) a->mouseEnabled = a->mouseChildren = false;
  hideArrow();
}

void Tutorial_pop::_init(Main& main) {
  Popup::_init(main.myClickManager.get());
  m_main = &main;
  m_savedata = main.savedata.get();
  m_so = main.so;
  // Without a store nothing could be remembered: no scenario starts.
  if (m_so) m_flags.emplace(m_so);
  if (bindings.tap(part("_dialog"), [this](platform::Event&) { dialogTap(); }))
    bindings.taps()->setDownMeido(part("_dialog"), 0);
  for (auto [n, fn] : std::initializer_list<std::pair<const char*, void (Tutorial_pop::*)()>>{
           {"gotoMiddleTop", &Tutorial_pop::gotoMiddleTop},
           {"gotoCenter", &Tutorial_pop::gotoCenter},
           {"gotoMiddleBottom", &Tutorial_pop::gotoMiddleBottom},
           {"gotoBottom", &Tutorial_pop::gotoBottom},
           {"yajirushiTitleStart", &Tutorial_pop::yajirushiTitleStart},
           {"yajirushiBukkenKounyu", &Tutorial_pop::yajirushiBukkenKounyu},
           {"yajirushiStart", &Tutorial_pop::yajirushiStart},
           {"yajirushiShop", &Tutorial_pop::yajirushiShop},
           {"yajirushiBukkenItem", &Tutorial_pop::yajirushiBukkenItem},
           {"yajirushiBuy", &Tutorial_pop::yajirushiBuy},
           {"gumbleAnswerCup", &Tutorial_pop::gumbleAnswerCup}})
    bindings.offer(n, [this, fn] { (this->*fn)(); });
  // The defaults go in before refresh reads the market flag, so a fresh store gives 0.
  if (m_flags) m_flags->writeDefaults();
  refresh();
  setTarget(nullptr);
}

void Tutorial_pop::_remove() {
  // The popup is taken down first; then every pointer to the scene and the game is dropped, along
  // with both holds on the store.
  Popup::_remove();
  setTarget(nullptr);
  m_host = nullptr;
  m_page = nullptr;
  m_scenario.reset();
  m_main = nullptr;
  m_savedata = nullptr;
  m_flags.reset();
  m_so.reset();
}

// search_compFlg is a copy taken at set-up and changed again by finalize. It may lag behind the
// store, and callTutorial relies on that.
void Tutorial_pop::refresh() {
  if (m_so) search_compFlg = static_cast<int>(m_so->readInt(TutorialFlags::SEARCH));
}

bool Tutorial_pop::callTutorial(TutorialHost& host) {
  if (!m_flags) return false;
  Kind kind = host.tutorialKind();
  const auto& f = *m_flags;
  bool offered = false;
  switch (kind) {
    case Kind::Title: offered = !f.done(TutorialFlags::TITLE); break;
    case Kind::Standby: offered = !f.done(TutorialFlags::STANDBY); break;
    // Asks the copy, not the store. After bukkenBoughtComplete the store says 1 while the copy is
    // still 0, so the market is offered once more and opens at page 5. When that run ends,
    // finalize sets the copy to 1 and the offer stops.
    case Kind::Search: offered = search_compFlg == 0; break;
    // WAIT is set on leaving page 1, which keeps the opening page from coming back while GAME
    // still waits for the two later sections.
    case Kind::Game: offered = !f.done(TutorialFlags::GAME) && !f.done(TutorialFlags::WAIT); break;
    case Kind::Gumble: offered = !f.done(TutorialFlags::GUMBLE); break;
  }
  if (!offered) return false;
  m_host = &host;
  for (auto hs : kHostScenarios)
    if (hs.kind == kind) {
      // The guided purchase is made: only the market's last two pages remain.
      int moveOn = kind == Kind::Search && f.done(TutorialFlags::SEARCH) ? 5 : 0;
      _start(hs.scenario, moveOn);
    }
  return true;
}

bool Tutorial_pop::callTutorialSekkyaku(TutorialHost& host) {
  return startDaySection(host, TutorialFlags::SELL, pagesOf(TutorialScenario::Game).firstLabel);
}

bool Tutorial_pop::callTutorialClaim(TutorialHost& host) {
  return startDaySection(host, TutorialFlags::ANGRY, pagesOf(TutorialScenario::Game).secondLabel);
}

// Opens the Game clip at one section's page. It refuses when the host is of another kind, or when
// the section or the whole scenario is done, so each section is shown until finished once.
bool Tutorial_pop::startDaySection(TutorialHost& host, const char* sectionFlag, int page) {
  if (!m_flags || host.tutorialKind() != Kind::Game) return false;
  if (m_flags->done(TutorialFlags::GAME) || m_flags->done(sectionFlag)) return false;
  m_host = &host;
  _start(TutorialScenario::Game, page);
  return true;
}

// Neither this nor call_gumbleAfter checks a flag or names a host: notices go to the host stored
// by the last successful offer.
void Tutorial_pop::call_support() { _start(TutorialScenario::Gumble, pagesOf(TutorialScenario::Gumble).firstLabel); }

void Tutorial_pop::call_gumbleAfter() { _start(TutorialScenario::Gumble, pagesOf(TutorialScenario::Gumble).last); }

void Tutorial_pop::battleExperienced() {
  // A flag already set is left alone, which spares another flush.
  if (m_flags && !m_flags->done(TutorialFlags::GUMBLE)) m_flags->finish(TutorialFlags::GUMBLE);
}

void Tutorial_pop::bukkenBoughtComplete() {
  // Only the store is written; search_compFlg stays as it was so that the market's closing pages
  // can still be offered.
  if (m_flags) m_flags->finish(TutorialFlags::SEARCH);
}

int Tutorial_pop::page() const { return m_page ? m_page->currentFrame() : 0; }

MovieClip* Tutorial_pop::pageClip(TutorialScenario s) const {
  for (auto [k, path] : kClips)
    if (k == s) return partAs<MovieClip>(path);
  return nullptr;
}

// Without a clip the defaults stay: one page and no labels. Scenarios without labels keep 0 there,
// which matches no page.
TutorialPages Tutorial_pop::pagesOf(TutorialScenario s) const {
  TutorialPages p;
  auto* c = pageClip(s);
  if (!c) return p;
  p.last = c->totalFrames();
  auto labels = [&](const char* a, const char* b) {
    p.firstLabel = c->frameOfLabel(a);
    if (b) p.secondLabel = c->frameOfLabel(b);
  };
  if (s == TutorialScenario::Standby) labels(STANDBY_AFTER_PURCHASE, STANDBY_NEXT_DAY);
  if (s == TutorialScenario::Game) labels(GAME_SELL, GAME_CLAIM);
  if (s == TutorialScenario::Gumble) labels(GUMBLE_SUPPORT, nullptr);
  return p;
}

// Shows one scenario from its first page, then jumps to moveOn when that is a positive page other
// than the first. For the market after the purchase this means page 1 first, then page 5.
void Tutorial_pop::_start(TutorialScenario s, int moveOn) {
  auto* clip = pageClip(s);
  if (!clip) {
    programmingError(std::string("no page clip for the tutorial scenario ") + TutorialWalk::nameOf(s));
    return;
  }
  int first = 1;
  if (s == TutorialScenario::Standby)
    first = TutorialWalk::standbyFirstPage(m_savedata ? m_savedata->days : 1, search_compFlg != 0, pagesOf(s));
  m_scenario = s;
  m_page = clip;
  // The old target goes before the page is entered, because the page's cue may set a new one and
  // the test below must see only that.
  setTarget(nullptr);
  Popup::show();
  for (auto [k, path] : kClips) show(path, false);
  clip->visible = true;
  // Before the page, so that an arrow page's cue can take the mark away again.
  show("_dialog.next_btn", true);
  clip->gotoAndStop(first);
  if (!yajirushiTarget()) {
    // No cue set a target: the page is plain reading, with the background shown and no arrow.
    show("_bg", true);
    hideArrow();
  } else if (s != TutorialScenario::Gumble) {
    // Gumble is left out of this branch because gumbleAnswerCup hides the background and the arrow
    // itself.
    show("_bg", false);
    playArrow();
  }
  if (moveOn > 0 && moveOn != first) moveTo(moveOn);
}

void Tutorial_pop::moveTo(int p) {
  if (!m_page) return;
  m_page->gotoAndStop(p);
  // Read after the frame change, whose cue decides whether there is a target. The caller must have
  // cleared the old one, or the background would stay hidden on a plain page.
  show("_bg", !yajirushiTarget());
}

void Tutorial_pop::dialogTap() {
  // While a control is pointed at, a tap on the dialog does nothing; going on is left to a direct
  // call of _next or _nextStepOnly.
  if (yajirushiTarget() || !m_page) return;
  if (m_main && m_main->soundMaster) m_main->soundMaster->playSE(SoundMaster::SE_CLICK);
  _next();
}

void Tutorial_pop::_next() {
  if (!m_page || !m_scenario) {
    programmingError("Not found targetMasta");
    return;
  }
  Popup::show();
  // Everything the last page's cue set up is undone before the next page is entered, whose own cue
  // may set it again.
  setTarget(nullptr);
  hideArrow();
  show("_dialog.next_btn", true);
  TutorialScenario s = *m_scenario;
  TutorialStep step = TutorialWalk::next(s, m_page->currentFrame(), pagesOf(s));
  // The section flag is written before the step, because finalize reads it. With SELL already
  // done, going on from the last Game page sets ANGRY here, and finalize then finds both and
  // writes GAME.
  if (step.flag && m_flags) m_flags->finish(step.flag);
  switch (step.kind) {
    case TutorialStep::Kind::CloseForPlay:
      // The overlay is parked before the host is told, so that play goes on with it out of the
      // way. Scenario and page are kept.
      park();
      if (m_host) m_host->notify_closeTutorial();
      return;
    case TutorialStep::Kind::Hide: park(); return;
    case TutorialStep::Kind::End: finalize(); return;
    case TutorialStep::Kind::NextPage: moveTo(m_page->currentFrame() + 1); return;
  }
}

// Hides the overlay without turning the page or telling the host, except on the last page, which
// ends the scenario. The page is kept: parked on page 3 of the market, a later _next goes on to
// page 4.
void Tutorial_pop::_nextStepOnly() {
  if (!m_page) return;
  if (m_page->currentFrame() >= m_page->totalFrames()) {
    finalize();
    return;
  }
  setTarget(nullptr);
  hideArrow();
  park();
}

void Tutorial_pop::finalize() {
  if (m_scenario && m_flags) {
    TutorialScenario s = *m_scenario;
    // Null for Game while one of its two sections is open; the scenario then ends without a flag
    // of its own.
    const char* flag =
        TutorialWalk::finishFlag(s, m_flags->done(TutorialFlags::SELL), m_flags->done(TutorialFlags::ANGRY));
    if (flag) m_flags->finish(flag);
    if (s == TutorialScenario::Search) search_compFlg = 1;
    // Checked after this scenario's flag is written, so the last one to finish also completes the
    // whole tutorial.
    if (m_flags->allScenariosDone()) m_flags->finish(TutorialFlags::ALL);
  }
  // The state is cleared before the host is told at the end, so a scenario started from within
  // that call is not wiped out again.
  m_scenario.reset();
  m_page = nullptr;
  // A last page reached through a guided tap would leave its target behind.
  setTarget(nullptr);
  hideArrow();
  park();
  if (m_host) m_host->notify_tutorialEnd();
}

void Tutorial_pop::dialogTo(double y) {
  if (auto* d = part("_dialog")) d->y = y;
}

void Tutorial_pop::setTarget(DisplayObject* target) {
  // Held weakly, so the overlay does not keep a scene's control alive.
  m_target = target ? target->weak_from_this() : std::weak_ptr<DisplayObject>();
}

void Tutorial_pop::show(const char* path, bool on) const {
  if (auto* o = part(path)) o->visible = on;
}

void Tutorial_pop::hideArrow() {
  if (auto* a = partAs<MovieClip>("yajirushi")) {
    a->stop();
    a->visible = false;
  }
}

void Tutorial_pop::playArrow() {
  if (auto* a = partAs<MovieClip>("yajirushi")) {
    a->visible = true;
    a->gotoAndPlay(1);
  }
}

TutorialHost* Tutorial_pop::hostOfKind(Kind kind) const {
  // The host is looked up through the display parent and not m_host, so a cue acts only on the
  // scene the overlay lies on. Without a parent the cast gives null.
  auto* h = dynamic_cast<TutorialHost*>(parent());
  return h && h->tutorialKind() == kind ? h : nullptr;
}

// Marks a control of the host scene as the target, puts the arrow above it or, with `below`, under
// it, and finds a height for the dialog that covers neither. On another kind of host it does
// nothing.
void Tutorial_pop::pointAt(Kind kind, double dialogY, const char* path, bool below) {
  if (!hostOfKind(kind)) return;
  auto* target = parent()->find(path);
  // Leaving before setTarget keeps the page an ordinary one: the next mark stays and a tap on the
  // dialog goes on.
  if (!target) {
    platform::logWarn(std::string("the tutorial's arrow finds no ") + path);
    return;
  }
  setTarget(target);
  show("_dialog.next_btn", false);
  auto* arrow = partAs<MovieClip>("yajirushi");
  if (!arrow) {
    dialogClearOf(dialogY, {target->getBounds(this)});
    return;
  }
  playArrow();
  // The arrow's tip touches the control's edge, midway along it (the drawn
  // controls keep their origin at the top left).
  platform::Rect r = target->getBounds(this);
  double half = arrow->height() / 2;
  arrow->x = r.x + r.width / 2;
  // The arrow is placed by its middle. Over a control at y 300, an arrow 80 high stands at 260 and
  // reaches from 220 to 300. Under a control ending at 350 it stands at 390, turned round, and
  // starts at 350.
  arrow->y = below ? r.bottom() + half : r.y - half;
  arrow->rotation = below ? 180 : 0;
  // Its bob moves it a few points either way.
  platform::Rect drawn{arrow->x - arrow->width() / 2, arrow->y - half - ARROW_BOB, arrow->width(),
                       2 * (half + ARROW_BOB)};
  dialogClearOf(dialogY, {r, drawn});
}

// Moves the dialog to the height nearest the wanted one where it overlaps none of the given areas.
// If all four heights overlap, it takes the wanted one.
void Tutorial_pop::dialogClearOf(double wanted, std::initializer_list<platform::Rect> keepClear) {
  std::array<double, 4> heights{MIDDLE_TOP_Y, CENTER_Y, MIDDLE_BOTTOM_Y, BOTTOM_Y};
  // Sorted by distance, with ties kept in the order listed. If the heights were 200, 400, 600 and
  // 800 and 600 were wanted, they would be tried as 600, 400, 800, 200.
  std::stable_sort(heights.begin(), heights.end(),
                   [wanted](double a, double b) { return std::abs(a - wanted) < std::abs(b - wanted); });
  auto* dialog = part("_dialog");
  for (double y : heights) {
    // The dialog is really moved for each try, because its bounds are measured where it stands.
    dialogTo(y);
    bool clear = dialog != nullptr;
    for (const auto& r : keepClear)
      if (clear && !dialog->getBounds(this).intersected(r).empty()) clear = false;
    if (clear) return;
  }
  // No height leaves them clear: the cue's own.
  dialogTo(wanted);
}

void Tutorial_pop::yajirushiTitleStart() { pointAt(Kind::Title, CENTER_Y, "start_btn", false); }
void Tutorial_pop::yajirushiBukkenKounyu() { pointAt(Kind::Standby, MIDDLE_BOTTOM_Y, "kounyu_btn", false); }
void Tutorial_pop::yajirushiStart() { pointAt(Kind::Standby, CENTER_Y, "work_btn", false); }
void Tutorial_pop::yajirushiShop() { pointAt(Kind::Search, CENTER_Y, "shop_1", true); }
void Tutorial_pop::yajirushiBukkenItem() { pointAt(Kind::Search, BOTTOM_Y, "shop_pop.item1", false); }
void Tutorial_pop::yajirushiBuy() { pointAt(Kind::Search, CENTER_Y, "shop_pop.buy_dialog.yes_btn", false); }

void Tutorial_pop::gumbleAnswerCup() {
  auto* h = hostOfKind(Kind::Gumble);
  if (!h) return;
  auto* cup = h->getAnswerCup();
  // The host may have no cup marked. The target is then empty, and the moveTo that entered the
  // page shows the background again and leaves the dialog open to taps.
  setTarget(cup);
  if (cup) dialogClearOf(MIDDLE_TOP_Y, {cup->getBounds(this)});
  else dialogTo(MIDDLE_TOP_Y);
  show("_dialog.next_btn", false);
  // The cup gets no arrow; only the dialog is kept clear of it.
  hideArrow();
  show("_bg", false);
}
