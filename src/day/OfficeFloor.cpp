/*
 * Runs the customers' side of the office: who walks in, which seat they get, when they move up to
 * the counter and how they leave. chairs_stats is the shared state, 0 for a free seat and 1 for a
 * taken one, with index 0 as the counter. A seat is claimed the moment a figure is sent to it, not
 * on arrival, and removeAtSeat gives it back. openLoop drives this tick by tick, the figures call
 * back through the CharactorHost methods, and the scene hears of arrivals through the Listener.
 * Until populate fills charactorList, the loops have nobody to move.
 */
#include "day/OfficeFloor.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/Utility.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "day/Auto_Door.h"
#include "day/Charactor.h"
#include "day/ClaimRoll.h"
#include "day/DayLedger.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"

using platform::DisplayObject;

// The pointers looked up here are borrowed from the view's children, so those children must stay
// in place for as long as the floor runs.
OfficeFloor::OfficeFloor(platform::Container& view, DayLedger& ledger, Main& main, Listener listener)
    : m_view(view), m_ledger(ledger), m_main(main), m_listener(std::move(listener)) {
  _door = view.findAs<Auto_Door>("_door");
  for (std::size_t i = 0; i < SEATS; ++i) {
    chair_p[i] = view.find("chair_" + std::to_string(i) + "_p");
    sit_p[i] = view.find("sit_" + std::to_string(i));
    chairs[i] = view.find("chair_" + std::to_string(i));
  }
  out_start[0] = view.find("out_start_1");
  out_start[1] = view.find("out_start_2");
  for (auto* n : {"_spring", "_shu", "_wall", "_bg", "deskMC", "_door", "right_door"})
    if (auto* o = view.find(n)) o->mouseEnabled = o->mouseChildren = false;
  if (auto* spring = view.findAs<platform::MovieClip>("_spring")) spring->stop();
  for (auto* c : chairs)
    if (c) c->mouseEnabled = c->mouseChildren = false;
  for (std::size_t i = 0; i < SEATS; ++i)
    for (auto* p : {chair_p[i], sit_p[i]})
      if (p) p->mouseEnabled = false;
  if (_door) _door->gotoAndStop(1);
}

// The figures were given a reference to this floor and also hang in the view's child list, so they
// are taken off before the floor goes.
OfficeFloor::~OfficeFloor() { clear(); }

DisplayObject* OfficeFloor::point(std::string_view name) const { return m_view.find(name); }

// Inserting at the tree's own index lands directly below it; belowTree = 1 also leaves the child
// under the tree above the newcomer. With the tree at 8, a pool figure goes in at 7 and the tree
// moves to 9, so the next goes in at 8, over the first. Without a tree the figure goes on top.
int OfficeFloor::insertIndex(int belowTree) const {
  auto* tree = m_view.find("treeMC");
  return tree ? std::max(0, m_view.getChildIndex(tree) - belowTree) : m_view.numChildren();
}

// Asks for the whole pool of the area, since populate draws at random and the choice is not known
// yet.
void OfficeFloor::preload(Main& main, int stageNo) {
  auto& bm = BitMapMasta::getInstance();
  for (const auto& c : main.pro->getAreaCharMasta(stageNo)) bm.preloadFigure(c->getSkinNo());
  bm.preloadOffice(stageNo);
}

void OfficeFloor::populate(int stageNo) {
  sortList.clear();
  for (auto* c : chairs)
    if (c) sortList.push_back(c);
  for (auto* n : {"_door", "_spring", "right_door", "_shu"})
    if (auto* o = point(n)) sortList.push_back(o);
  // Shuffling and then taking from the front gives a random draw that uses no entry twice: of a
  // pool of 14, 10 come in and 4 stay out.
  auto pool = Utility::shuffle(m_main.pro->getAreaCharMasta(stageNo));
  std::set<int> picked;
  for (std::size_t i = 0; i < pool.size() && i < CHAR_LIMIT; ++i) {
    auto fig = std::make_shared<Charactor>(*this, pool[i]);
    m_view.addChildAt(fig, insertIndex(1));
    charactorList.push_back(fig);
    sortList.push_back(fig.get());
    // Skin numbers are remembered, not entries, so a customer left out who shares a skin with a
    // chosen one does not cost the chosen one its preload.
    picked.insert(pool[i]->getSkinNo());
  }
  // The whole pool was decoded under the cover, before the pick: the figures left out are not kept.
  auto& bm = BitMapMasta::getInstance();
  for (const auto& c : pool)
    if (!picked.contains(c->getSkinNo())) bm.dropFigurePreload(c->getSkinNo());
}

// The visitor joins neither charactorList nor sortList: openLoop, stopFigures, setQuickMode and
// clear do not reach it, so the caller has to step and remove it, and pass it to addToSort for the
// depth sort.
std::shared_ptr<Charactor> OfficeFloor::addVisitor(std::shared_ptr<CharData> data) {
  auto fig = std::make_shared<Charactor>(*this, std::move(data));
  m_view.addChildAt(fig, insertIndex(0));
  return fig;
}

// sortList and m_comingToFront hold raw pointers to figures that charactorList shares ownership
// of, so they are dropped together with it.
void OfficeFloor::clear() {
  for (auto& c : charactorList) {
    c->_remove();
    c->removeFromParent();
  }
  charactorList.clear();
  sortList.clear();
  m_comingToFront = nullptr;
  BitMapMasta::getInstance().dropPortraitPreloads();
}

namespace {
// The same ten holders that dress() fills; a holder added there has to be added here too, or
// undress() leaves its picture behind.
const char* const kPictureHolders[] = {"_bg",     "_wall",   "deskMC",  "_spring._in", "chair_0",
                                       "chair_1", "chair_2", "chair_3", "chair_4",     "chair_5"};
}  // namespace

// Replaces what the holder shows; without data the old picture stays. Centring puts the holder's
// origin in the middle of the picture, so one 100 wide gets x = -50, and px and py are then
// ignored.
void OfficeFloor::setPicture(const char* holder, std::shared_ptr<const platform::BitmapData> data, bool centre,
                             double px, double py) {
  auto* c = m_view.findAs<platform::Container>(holder);
  if (!c || !data) return;
  c->removeChildren();
  auto bmp = std::make_shared<platform::Bitmap>(data);
  bmp->x = centre ? -data->width() / 2.0 : px;
  bmp->y = centre ? -data->height() / 2.0 : py;
  c->addChild(bmp);
}

void OfficeFloor::dress(int area) {
  auto& bm = BitMapMasta::getInstance();
  for (auto* n : {"chair_0", "chair_1", "chair_2", "chair_3", "chair_4", "chair_5"})
    setPicture(n, bm.getChairImg(area), true);
  setPicture("deskMC", bm.getDeskImg(area), true);
  setPicture("_bg", bm.getBgImg(area), false);
  setPicture("_wall", bm.getWallImg(area), false, -217, -473.05);
  setPicture("_spring._in", bm.getCoverImg(area), false);
}

void OfficeFloor::undress() {
  for (auto* n : kPictureHolders)
    if (auto* c = m_view.findAs<platform::Container>(n)) c->removeChildren();
}

void OfficeFloor::addToSort(DisplayObject* o) {
  if (o && std::find(sortList.begin(), sortList.end(), o) == sortList.end()) sortList.push_back(o);
}

void OfficeFloor::depthSort() { Utility::sortY(sortList, m_view); }

void OfficeFloor::doorLoop() {
  if (_door) _door->my_loop();
}

// Moving up comes before letting in: getKuuseki offers a free counter first, so in the other order
// a newcomer could take it ahead of those already waiting.
void OfficeFloor::openLoop() {
  call_front_loop();
  if (m_ledger._hour < 16) spawn_step();
  // By index: a figure's step may reach the floor.
  for (std::size_t i = 0; i < charactorList.size(); ++i) charactorList[i]->my_loop();
  watchComingToFront();
}

void OfficeFloor::stopFigures() {
  for (auto& c : charactorList) c->_stop();
}

void OfficeFloor::setQuickMode(bool quick) {
  for (auto& c : charactorList) c->change_QuickMode(quick);
}

// The roll of 1 or 2 is brought down to the array index 0 or 1.
DisplayObject* OfficeFloor::entrance() const { return out_start[Utility::xGetRandom(1, 2) - 1]; }

void OfficeFloor::spawn_step() {
  // Nobody new comes in from 15:15 on: 15:14 still passes, and from 16:00 openLoop no longer calls
  // this at all.
  if (m_ledger._hour >= 15 && m_ledger._minute >= 15) return;
  if (++delay_cnt < SPAWN_SPAN) return;
  // The count restarts before a seat is looked for, so a full office means another 45 ticks until
  // the next try.
  delay_cnt = 0;
  for (auto& fig : charactorList) {
    if (fig->isActive()) continue;
    // getKuuseki also marks the seat as taken, so it is asked only once an idle figure is at hand;
    // otherwise the seat would stay blocked with nobody walking to it.
    auto* seat = getKuuseki();
    if (!seat) {
      if (auto* at = entrance()) {
        fig->x = at->x;
        fig->y = at->y;
      }
      continue;
    }
    auto claim = ClaimRoll::roll(*m_main.savedata, *m_main.pro, m_ledger.sinyou, m_ledger._hour, m_ledger._minute,
                                 {m_ledger.dayAngryCnt, m_ledger.lastAngHour, m_ledger.lastAngMinute});
    // When the roll names a buyer, the figure takes on that customer's data before it gets its
    // route and starts.
    if (claim.buyer) fig->changeCharData(claim.buyer);
    auto* at = entrance();
    fig->x = at->x;
    fig->y = at->y;
    fig->setRoute(getRoute(at, seat));
    fig->_start(claim.angry, claim.bukken);
    if (seat == chair_p[0]) sentToFront(*fig);
    return;
  }
}

// Finds a free seat and claims it in the same call. The counter goes first, then a random one of
// seats 1 to 5; nullptr when all six are taken.
DisplayObject* OfficeFloor::getKuuseki() {
  if (chairs_stats[0] == 0) {
    chairs_stats[0] = 1;
    return chair_p[0];
  }
  std::vector<int> free;
  for (int i = 1; i < SEATS; ++i)
    if (chairs_stats[static_cast<std::size_t>(i)] == 0) free.push_back(i);
  if (free.empty()) return nullptr;
  int seat = Utility::shuffle(free).back();
  chairs_stats[static_cast<std::size_t>(seat)] = 1;
  return chair_p[static_cast<std::size_t>(seat)];
}

// Seats are told apart by their approach points. Seat 5 is reached from route_5_p directly, seats
// 1 to 4 by way of route_1_4_p, and the counter by turn_p after that. The test for seat 5 has to
// stay ahead of the one for to >= 1, which would match it too. A pair not listed gives an empty
// route.
std::deque<DisplayObject*> OfficeFloor::getRoute(DisplayObject* start, DisplayObject* goal) {
  auto p = [this](const char* n) { return point(n); };
  auto seatOf = [this](const DisplayObject* o) {
    for (int i = 0; i < SEATS; ++i)
      if (chair_p[static_cast<std::size_t>(i)] == o) return i;
    return -1;
  };
  int from = seatOf(start), to = seatOf(goal);
  bool fromOutside = start == out_start[0] || start == out_start[1];
  if (fromOutside && to == 5) return {p("out_p"), p("in_p"), p("route_5_p"), goal};
  if (fromOutside && to >= 1) return {p("out_p"), p("in_p"), p("route_5_p"), p("route_1_4_p"), goal};
  if (fromOutside && to == 0)
    return {p("out_p"), p("in_p"), p("route_5_p"), p("route_1_4_p"), p("turn_p"), goal};
  if (from == 5 && to == 0) return {p("route_5_p"), p("route_1_4_p"), p("turn_p"), goal};
  if (from >= 1 && to == 0) return {p("route_1_4_p"), p("turn_p"), goal};
  // The way out draws its entrance anew, so a customer may leave by the other one than they came
  // in by.
  if (from == 0 && goal == p("out_p"))
    return {p("turn_p"), p("route_1_4_p"), p("route_5_p"), p("in_p"), p("out_p"), entrance()};
  return {};
}

// Sends the longest waiting figure to a free counter: the lowest start time among those standing
// still, where 0 means no start time is set. Nothing happens when that figure has no known seat,
// even if others are waiting.
void OfficeFloor::call_front_loop() {
  if (chairs_stats[0] != 0) return;
  Charactor* first = nullptr;
  for (auto& c : charactorList)
    if (c->getStartTime() != 0 && !c->isMoving() && (!first || c->getStartTime() < first->getStartTime()))
      first = c.get();
  if (!first || !first->getSitPoint()) return;
  int seat = -1;
  for (int i = 0; i < SEATS; ++i)
    if (sit_p[static_cast<std::size_t>(i)] == first->getSitPoint()) seat = i;
  if (seat < 0) return;
  auto* approach = chair_p[static_cast<std::size_t>(seat)];
  // getRoute works from approach points, so the figure is put on the one of its seat before the
  // walk begins.
  first->x = approach->x;
  first->y = approach->y;
  // Only the counter is claimed here; the seat being left stays marked until removeAtSeat is
  // called for it.
  chairs_stats[0] = 1;
  first->setRoute(getRoute(approach, chair_p[0]));
  sentToFront(*first);
}

void OfficeFloor::sentToFront(Charactor& c) {
  // The talk at the counter shows them the moment the customer sits down.
  if (const auto& data = c.getMyData()) BitMapMasta::getInstance().preloadPortraits(data->getSkinNo(), c.isAngry);
  // One pointer is enough, since the counter takes one customer at a time and both callers have
  // just claimed it.
  m_comingToFront = &c;
}

void OfficeFloor::watchComingToFront() {
  // From the door the walk takes longer than the renderer keeps an unshown picture: what is made
  // ahead for the counter is made on the way to the turn before it.
  if (!m_comingToFront || m_comingToFront->route().size() > 1) return;
  // Cleared before the listener runs, so each customer sent to the front is announced once and not
  // again on the next tick.
  Charactor& c = *std::exchange(m_comingToFront, nullptr);
  if (m_listener.nearsFront) m_listener.nearsFront(c);
}

// Does not free the counter seat; that is left to removeAtSeat.
void OfficeFloor::sendHome(Charactor& c) {
  c.x = chair_p[0]->x;
  c.y = chair_p[0]->y;
  c.setRoute(getRoute(chair_p[0], point("out_p")));
}

bool OfficeFloor::isDoorOpen() const { return _door && _door->isOpen(); }

void OfficeFloor::open_door() {
  if (_door) _door->_open();
}

DisplayObject* OfficeFloor::getNearChair(const DisplayObject* approach) const {
  for (std::size_t i = 0; i < SEATS; ++i)
    if (approach && chair_p[i] == approach) return sit_p[i];
  return nullptr;
}

// Expects the seat marker that getNearChair returns, not the approach point; an approach point
// would match nothing and the seat would stay taken.
void OfficeFloor::removeAtSeat(const DisplayObject* seat) {
  for (std::size_t i = 0; i < SEATS; ++i)
    if (seat && sit_p[i] == seat) chairs_stats[i] = 0;
}

void OfficeFloor::toArriveFront(Charactor& c) {
  if (m_listener.toArriveFront) m_listener.toArriveFront(c);
}

void OfficeFloor::commingClaimer() {
  if (m_listener.commingClaimer) m_listener.commingClaimer();
}
