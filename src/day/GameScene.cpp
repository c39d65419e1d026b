#include "day/GameScene.h"

#include "day/DayEnd.h"

#include <algorithm>
#include <cmath>

#include "ads/Ad.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "app/Setting_pop.h"
#include "common/BitMapMasta.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "common/Utility.h"
#include "data/Pro.h"
#include "day/AnteData.h"
#include "day/Auto_Door.h"
#include "day/Charactor.h"
#include "day/ClaimRoll.h"
#include "day/ClaimSettlement.h"
#include "day/Claim_pop.h"
#include "day/DayFlow.h"
#include "platform/clip/clip_library.h"
#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/runtime/runtime.h"
#include "platform/text/text_field.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"
#include "platform/tween/tween_manager.h"

using platform::Container;
using platform::DisplayObject;
using platform::MovieClip;
using platform::Prop;
using platform::Tween;

namespace {
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

void killTweensUnder(const DisplayObject& o) {
  platform::TweenManager::instance().killTweensOf(&o);
  if (auto* c = dynamic_cast<const Container*>(&o))
    for (auto& child : c->children()) killTweensUnder(*child);
}
}  // namespace

GameScene::GameScene(Main& m) : Scene(m) {
  auto& lib = platform::ClipLibrary::instance();
  lib.bindClass(Auto_Door::SYMBOL, [] { return std::make_shared<Auto_Door>(); });
  lib.bindClass(Claim_pop::SYMBOL, [] { return std::make_shared<Claim_pop>(); });
  DayFlow::bindClasses();
  lib.buildInto(*this, SYMBOL);
  name = SYMBOL;
  flow = std::make_unique<DayFlow>(*this, main);

  _door = findAs<Auto_Door>("_door");
  for (int i = 0; i < SEATS; ++i) {
    chair_p[i] = find("chair_" + std::to_string(i) + "_p");
    sit_p[i] = find("sit_" + std::to_string(i));
    chairs[i] = find("chair_" + std::to_string(i));
  }
  out_start[0] = find("out_start_1");
  out_start[1] = find("out_start_2");

  // 1. The gauge's full width as drawn; no music until the day opens.
  if (auto* masker = find("_header.sinyouMC._masker")) gaugeFullWidth = masker->width();
  main.soundMaster->stopBGM();

  // 2. Tall screens: the header up, the bottom controls down.
  double d = (main.displaynHeight - Main::stageHeight) / 2.0;
  for (auto* n : {"_header", "raitenMC", "hyoubanMC"})
    if (auto* o = find(n)) o->y -= d;
  for (auto* n : {"noticeMC", "normaMC", "noneMC", "quick_btn", "skipMC"})
    if (auto* o = find(n)) o->y += d;

  // 3. What takes no taps, and what waits stopped.
  for (auto* n : {"_header.sinyouMC", "_header.clockMC", "eigyo_startMC", "eigyo_endMC", "raitenMC", "noticeMC",
                  "noneMC", "normaMC", "hyoubanMC", "_spring", "_shu", "_wall", "_bg", "deskMC", "_door",
                  "right_door"})
    if (auto* o = find(n)) o->mouseEnabled = o->mouseChildren = false;
  for (auto* c : chairs)
    if (c) c->mouseEnabled = c->mouseChildren = false;
  for (int i = 0; i < SEATS; ++i)
    for (auto* p : {chair_p[i], sit_p[i]})
      if (p) p->mouseEnabled = false;
  for (auto* n : {"eigyo_startMC", "eigyo_endMC", "noneMC", "raitenMC", "hyoubanMC"})
    if (auto* c = clipAt(n)) {
      c->stop();
      c->visible = false;
    }
  for (auto* n : {"noticeMC", "_spring", "talk_pop", "select_pop"})
    if (auto* c = clipAt(n)) c->stop();
  if (_door) _door->gotoAndStop(1);

  // 4. Empty holders for the area's pictures.
  for (auto* n : {"_bg", "_wall", "deskMC", "_spring._in", "chair_0", "chair_1", "chair_2", "chair_3", "chair_4",
                  "chair_5"})
    if (auto* c = dynamic_cast<Container*>(find(n))) c->removeChildren();

  // 5. Flying bills on top of everything, and the header's number clips.
  billLayer = std::make_shared<Container>();
  billLayer->name = "billLayer";
  billLayer->mouseEnabled = billLayer->mouseChildren = false;
  addChild(billLayer);
  auto* header = dynamic_cast<Container*>(find("_header"));
  for (int i = 0; i < 4; ++i) {
    auto bill = lib.instantiate("MiniBill");
    bill->stop();
    bill->visible = false;
    bill->mouseEnabled = bill->mouseChildren = false;
    billLayer->addChild(bill);
    bills.push_back(bill);
    auto num = lib.instantiate("NumMC");
    num->stop();
    num->visible = false;
    num->mouseEnabled = num->mouseChildren = false;
    if (header) header->addChild(num);
    nums.push_back(num);
  }

  // 6. Templates, then the header.
  if (auto* t = textAt("_header.bairitsu_txt")) bairitsuTemplate = t->htmlText();
  if (auto* t = textAt("hyoubanMC._in.naiyou_txt")) hyoubanTemplate = t->htmlText();
  header_reload();
}

GameScene::~GameScene() {
  if (m_started) _remove();
}

void GameScene::se(const char* n) {
  main.soundMaster->playSE(n);
}

MovieClip* GameScene::clipAt(const std::string& path) const { return findAs<MovieClip>(path); }
platform::TextField* GameScene::textAt(const std::string& path) const { return findAs<platform::TextField>(path); }
DisplayObject* GameScene::point(const std::string& n) const { return find(n); }

void GameScene::setPicture(DisplayObject* holder, std::shared_ptr<const platform::BitmapData> data, bool centre,
                           double px, double py) {
  auto* c = dynamic_cast<Container*>(holder);
  if (!c || !data) return;
  c->removeChildren();
  auto bmp = std::make_shared<platform::Bitmap>(data);
  bmp->x = centre ? -data->width() / 2.0 : px;
  bmp->y = centre ? -data->height() / 2.0 : py;
  c->addChild(bmp);
}

void GameScene::_start() {
  Savedata& sd = *main.savedata;
  // 1.
  rotLockCnt = 0;
  for (auto* n : {"skipMC", "noneMC"})
    if (auto* o = find(n)) o->visible = false;
  lastAngHour = START_HOUR - 2;
  lastAngMinute = 0;
  // 2.
  sd.resetNewsFlg();
  toDayBairitsu = sd.todayBairitsu;
  // 3.
  sortList.clear();
  for (auto* c : chairs)
    if (c) sortList.push_back(c);
  for (auto* n : {"_door", "_spring", "right_door", "_shu"})
    if (auto* o = find(n)) sortList.push_back(o);
  // 4.
  stageNo = sd.stageNo;
  keiyaku_cnt = 0;
  main.soundMaster->playBGM(SoundMaster::BGM_GAME);
  _hour = START_HOUR;
  _minute = 0;
  minuteCnt = 0;
  dayEndFlg = false;
  // 5.
  have_bukkenData = &sd.getHaveBukkenData();
  stock_Data = &sd.getHaveStockData();
  sinyou = std::clamp(sd.credit, 0, Savedata::SINYOU_LIMIT);
  money = sd.getMoney();
  // 6. The pool, under the child directly beneath the tree so the front layers cover it.
  auto pool = Utility::shuffle(main.pro->getAreaCharMasta(stageNo));
  auto* tree = find("treeMC");
  for (std::size_t i = 0; i < pool.size() && i < CHAR_LIMIT; ++i) {
    auto fig = std::make_shared<Charactor>(*this, pool[i]);
    int at = tree ? std::max(0, getChildIndex(tree) - 1) : numChildren();
    addChildAt(fig, at);
    charactorList.push_back(fig);
    sortList.push_back(fig.get());
  }
  // 7. Taps and the tick.
  if (auto* clicks = main.myClickManager.get()) {
    auto reg = [&](const char* path, MyClick::Handler h) {
      if (auto* o = find(path)) clicks->addEventListener(o, std::move(h));
    };
    reg("quick_btn", [this](platform::Event&) { _quick_btn(); });
    reg("_header.setting_btn", [this](platform::Event&) { _setting_btn(); });
    reg("_header.jisha_btn", [this](platform::Event&) { _jisha_btn(); });
    reg("atmMC", [this](platform::Event& e) { _tapATM(e.stageX, e.stageY); });
    reg("skipMC", [this](platform::Event&) { _skip_btn(); });
  }
  offerMethod("startMC_comp", [this] { startMC_comp(); });
  offerMethod("endMC_comp", [this] { endMC_comp(); });
  offerMethod("stampSE", [this] { stampSE(); });
  offerMethod("raitenMCEnd", [this] { raitenMCEnd(); });
  offerMethod("notify_noticeMCend", [this] { notify_noticeMCend(); });
  m_stage = stage();
  if (!m_stage && platform::Runtime::current()) m_stage = &platform::Runtime::current()->stage();
  if (m_stage) m_stage->addFrameHandler(this, [this] { play_loop(); }, "play_loop");
  m_started = true;
  // 8. The popups; the tutorial's comes with the tutorial.
  flow->_init();
  claimPop = findAs<Claim_pop>("claim_pop");
  if (claimPop) claimPop->_init(*this, main);
  // 9. The area's office.
  auto& bm = BitMapMasta::getInstance();
  for (auto* c : chairs) setPicture(c, bm.getChairImg(stageNo), true);
  setPicture(find("deskMC"), bm.getDeskImg(stageNo), true);
  setPicture(find("_bg"), bm.getBgImg(stageNo), false);
  setPicture(find("_wall"), bm.getWallImg(stageNo), false, -217, -473.05);
  setPicture(find("_spring._in"), bm.getCoverImg(stageNo), false);
  // 10.
  main.ad_fotter->_start();
  if (main.sinsaCheck()) main.ad_wide->_start(find("game_icon"));
  // 11.
  normaMC_reload();
  notice_reload();
  gauge_reload(false);
  // 12.
  if (auto* banner = clipAt("eigyo_startMC")) {
    banner->visible = true;
    banner->gotoAndPlay(1);
  }
  se(SoundMaster::SE_PAPER);
  // 13.
  atmExp = sd.atm_tapCnt;
  atmLv = sd.atmLv;
  readAtmRow();
  if (auto* atm = find("atmMC")) atmBaseX = atm->x;
  // 14. The press draw: a rate of r gives odds of r - 1 in 100.
  willBossyuFlg = DayEnd::drawsPress(main.pro->getSeikouritsuMasta(), sinyou, Utility::xGetRandom(1, 100), sd.days);
}

void GameScene::readAtmRow() {
  const auto& rows = main.pro->getAtmMasta();
  if (rows.size() < 2) {
    mustAtmExp = 0;
    atmValue = 0;
    return;
  }
  // A stored level beyond the table is read as its top level.
  atmLv = std::clamp(atmLv, 1, static_cast<int>(rows.size()) - 1);
  const auto& row = rows[static_cast<std::size_t>(atmLv)];
  mustAtmExp = row ? row->getMustExp() : 0;
  atmValue = row ? row->getValue() : 0;
}

void GameScene::play_loop() {
  if (taikiFlg || chudanFlg) return;
  hyouban_loop();
  if (front_stats == 0) {
    clock_step();
    if (_door) _door->my_loop();
    if (_hour >= FINISH_HOUR) {
      Utility::sortY(sortList, *this);
      return;
    }
    call_front_loop();
    if (_hour < 16) spawn_step();
    for (std::size_t i = 0; i < charactorList.size(); ++i) charactorList[i]->my_loop();
    if (tapATM_invalidCnt < 10) ++tapATM_invalidCnt;
    vibration_loop();
  } else if (front_stats == 2) {
    if (_door) _door->my_loop();
    flow->masscom_loop();
    if (flow->mascomChar && !m_mascomSorted) {
      m_mascomSorted = true;
      sortList.push_back(flow->mascomChar.get());
    }
  }
  Utility::sortY(sortList, *this);
}

void GameScene::clock_step() {
  if (dayEndFlg) return;
  if (++minuteCnt < (ksk_mode ? QUICK_MINUTE_TICKS : MINUTE_TICKS)) return;
  minuteCnt = 0;
  if (++_minute >= 60) {
    _minute = 0;
    ++_hour;
  }
  header_reload();
  if (_hour >= FINISH_HOUR) {
    dayEndFlg = true;
    for (auto& c : charactorList) c->_stop();
    call_dayEnd();
  }
}

void GameScene::spawn_step() {
  if (_hour >= 15 && _minute >= 15) return;
  if (++delay_cnt < SPAWN_SPAN) return;
  delay_cnt = 0;
  for (auto& fig : charactorList) {
    if (fig->isActive()) continue;
    auto* seat = getKuuseki();
    if (!seat) {
      auto* entrance = out_start[Utility::xGetRandom(1, 2) - 1];
      if (entrance) {
        fig->x = entrance->x;
        fig->y = entrance->y;
      }
      continue;
    }
    Claim claim = rollClaim(*fig);
    auto* entrance = out_start[Utility::xGetRandom(1, 2) - 1];
    fig->x = entrance->x;
    fig->y = entrance->y;
    fig->setRoute(getRoute(entrance, seat));
    fig->_start(claim.angry, claim.bukken);
    return;
  }
}

GameScene::Claim GameScene::rollClaim(Charactor& c) {
  auto r =
      ClaimRoll::roll(*main.savedata, *main.pro, sinyou, _hour, _minute, {dayAngryCnt, lastAngHour, lastAngMinute});
  if (r.buyer) c.changeCharData(r.buyer);
  return {r.angry, r.bukken};
}

DisplayObject* GameScene::getKuuseki() {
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

std::deque<DisplayObject*> GameScene::getRoute(DisplayObject* start, DisplayObject* goal) {
  auto p = [this](const char* n) { return find(n); };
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
  if (from == 0 && goal == p("out_p"))
    return {p("turn_p"), p("route_1_4_p"), p("route_5_p"), p("in_p"), p("out_p"),
            out_start[Utility::xGetRandom(1, 2) - 1]};
  return {};
}

void GameScene::call_front_loop() {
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
  first->x = approach->x;
  first->y = approach->y;
  chairs_stats[0] = 1;
  first->setRoute(getRoute(approach, chair_p[0]));
}

void GameScene::sendHome(Charactor& c) {
  c.x = chair_p[0]->x;
  c.y = chair_p[0]->y;
  c.setRoute(getRoute(chair_p[0], find("out_p")));
}

bool GameScene::isDoorOpen() const { return _door && _door->isOpen(); }
void GameScene::open_door() {
  if (_door) _door->_open();
}

DisplayObject* GameScene::getNearChair(const DisplayObject* approach) const {
  for (int i = 0; i < SEATS; ++i)
    if (approach && chair_p[static_cast<std::size_t>(i)] == approach) return sit_p[static_cast<std::size_t>(i)];
  return nullptr;
}

void GameScene::removeAtSeat(const DisplayObject* seat) {
  for (int i = 0; i < SEATS; ++i)
    if (seat && sit_p[static_cast<std::size_t>(i)] == seat) chairs_stats[static_cast<std::size_t>(i)] = 0;
}

void GameScene::toArriveFront(Charactor& c) {
  if (auto* banner = clipAt("raitenMC"); banner && banner->visible && banner->isPlaying()) raitenMCEnd();
  if (c.isMassCom) toArriveMassCom();
  if (_hour >= FINISH_HOUR) return;
  if (c.isAngry) {
    front_stats = 1;
    front_charactor = &c;
    call_talk_pop(true);
    return;
  }
  if (keiyaku_cnt >= DAY_NORMA || !have_bukkenData || have_bukkenData->empty()) {
    sendHome(c);
    return;
  }
  auto pick = Utility::xGetRandom(0, static_cast<std::int64_t>(have_bukkenData->size()) - 1);
  selectBukken = (*have_bukkenData)[static_cast<std::size_t>(pick)];
  front_stats = 1;
  front_charactor = &c;
  call_talk_pop(false);
}

void GameScene::call_talk_pop(bool isAngry) {
  if (!front_charactor) return;
  if (!isAngry) {
    flow->call_talk_pop();
    return;
  }
  auto bukken = front_charactor->getClaimBukken();
  anteData = AnteData::forClaim(bukken, toDayBairitsu);
  if (!anteData || !claimPop) {
    // Nothing to claim about: the customer just leaves.
    anteData.reset();
    sendHome(*front_charactor);
    front_charactor = nullptr;
    front_stats = 0;
    return;
  }
  raitenAdStopFlg = false;
  stop_IconAd();
  claimPop->_start(front_charactor->getMyData(), anteData, bukken);
}

void GameScene::end_talk_pop() { flow->end_talk_pop(); }

void GameScene::selectEnd(int btnNo) {
  // A refused claim leaves no stake behind.
  if (btnNo == 0) anteData.reset();
  flow->selectEnd(btnNo);
}

void GameScene::talk_after_end() { flow->talk_after_end(); }

std::shared_ptr<CharData> GameScene::getChallenger() const {
  return front_charactor ? front_charactor->getMyData() : nullptr;
}

void GameScene::gotoGumble() {
  stop_IconAd();
  toBattleFlg = true;
  if (main.sceneController) main.sceneController->addScene("GumbleScene", false);
}

void GameScene::after_gumble() {
  start_IconAd();
  auto o = ClaimSettlement::settle(anteData.get(), battleResult, *main.savedata, money, today_coinValue, sinyou);
  if (o.settled) {
    if (o.won) {
      if (front_charactor) front_charactor->setEmotion(2);
      se(SoundMaster::SE_CASHER);
      // The number of the turn shows the reward; the turn does not move on.
      auto& num = nums[static_cast<std::size_t>(bill_itr)];
      if (auto* np = find("_header.num_p")) {
        num->x = np->x;
        num->y = np->y;
      }
      num->visible = true;
      num->gotoAndPlay(1);
      if (auto* t = num->findAs<platform::TextField>("_in.value_txt"))
        t->setText("+" + Utility::converFixYenString(static_cast<double>(o.money)) + "円");
    } else if (front_charactor) {
      front_charactor->setEmotion(5);
    }
    hyoubanMC_start(o.henka);
    header_reload();
    gauge_reload(true);
  }
  if (front_charactor) sendHome(*front_charactor);
  anteData.reset();
  front_stats = 0;
  front_charactor = nullptr;
}

void GameScene::commingClaimer() {
  if (auto* banner = clipAt("raitenMC")) {
    banner->visible = true;
    banner->gotoAndPlay(1);
  }
  se(SoundMaster::SE_ALERT);
  if (main.ad_wide->is_start()) {
    raitenAdStopFlg = true;
    stop_IconAd();
  }
}

void GameScene::raitenMCEnd() {
  if (auto* banner = clipAt("raitenMC")) {
    banner->stop();
    banner->visible = false;
  }
  if (raitenAdStopFlg) {
    raitenAdStopFlg = false;
    if (front_stats == 0) start_IconAd();
  }
}

void GameScene::toArriveMassCom() { flow->toArriveMassCom(); }
void GameScene::notify_bossyuEnd() { flow->notify_bossyuEnd(); }
void GameScene::call_dayEnd() { flow->call_dayEnd(); }
void GameScene::_dayEndSave() { flow->_dayEndSave(); }

void GameScene::endMC_comp() {
  if (auto* banner = clipAt("eigyo_endMC")) {
    banner->stop();
    banner->visible = false;
  }
  call_result();
}

void GameScene::call_result() { flow->call_result(); }
void GameScene::result_close() { flow->result_close(); }

void GameScene::header_reload() {
  Savedata* sd = main.savedata.get();
  if (auto* t = textAt("_header.clockMC.time_txt")) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", _hour, _minute);
    t->setText(buf);
  }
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
    int m = static_cast<int>(sd->todayBairitsu);
    const char* color = m == 3 ? "#FF0000" : m == 2 ? "#FFA500" : "#FFFFFF";
    std::string html = bairitsuTemplate;
    replaceAll(html, "XX", std::string("<font color='") + color + "'>" + std::to_string(m) + "</font>");
    t->setHtmlText(html);
  }
}

void GameScene::gauge_reload(bool animationFlg) {
  auto* masker = find("_header.sinyouMC._masker");
  if (!masker) return;
  double target = gaugeFullWidth * sinyou / 100.0;
  if (gaugeTween) gaugeTween->stop();
  if (!animationFlg) {
    masker->setWidth(target);
    return;
  }
  gaugeTween = Tween::to(masker->shared_from_this(), 1.0, {{Prop::Width, target}});
  gaugeTween->play();
}

void GameScene::hyoubanMC_start(int henka) {
  if (henka == 0) return;
  const char* color = henka > 0 ? "#00FF00" : "#FF0000";
  std::string html = hyoubanTemplate;
  replaceAll(html, "SS", henka > 0 ? "上がった" : "下がった");
  replaceAll(html, "VV", std::string("<font color='") + color + "'>" + std::to_string(std::abs(henka)) + "</font>");
  if (auto* t = textAt("hyoubanMC._in.naiyou_txt")) t->setHtmlText(html);
  if (auto* banner = clipAt("hyoubanMC")) {
    banner->visible = true;
    banner->gotoAndPlay(1);
  }
}

void GameScene::hyouban_loop() {
  auto* banner = clipAt("hyoubanMC");
  auto* talk = find("talk_pop");
  if (!banner || !banner->visible || (talk && talk->visible)) return;
  if (banner->isPlaying()) return;
  if (++h_auto_cnt >= 40) {
    h_auto_cnt = 0;
    banner->visible = false;
  }
}

void GameScene::notice_reload() {
  int sum = 0;
  if (stock_Data)
    for (int s : *stock_Data) sum += s;
  auto* nokori = find("noticeMC._animation._nokori");
  auto* finish = find("noticeMC._animation._finish");
  auto setNokori = [&](int n) {
    if (nokori) nokori->visible = true;
    if (auto* t = textAt("noticeMC._animation._nokori.num_txt")) t->setText(std::to_string(n) + "件");
    if (finish) finish->visible = false;
  };
  if (DAY_NORMA - keiyaku_cnt < 1) {
    se(SoundMaster::SE_NOTICE);
    if (nokori) nokori->visible = false;
    if (finish) finish->visible = true;
  } else if (sum > 0) {
    setNokori(sum);
  } else {
    se(SoundMaster::SE_NOTICE);
    if (auto* none = clipAt("noneMC"); none && !(none->visible && none->isPlaying())) {
      none->visible = true;
      none->gotoAndPlay(1);
    }
    setNokori(0);
  }
  if (auto* notice = clipAt("noticeMC")) {
    notice->visible = true;
    notice->gotoAndPlay(1);
  }
}

void GameScene::notify_noticeMCend() {
  auto* skip = find("skipMC");
  auto* notice = find("noticeMC");
  if (!skip || !notice) return;
  if (DAY_NORMA - keiyaku_cnt < 1) {
    skip->visible = true;
    notice->visible = false;
  } else {
    skip->visible = false;
  }
  if (!have_bukkenData || have_bukkenData->empty()) {
    skip->visible = true;
    notice->visible = false;
  }
}

void GameScene::normaMC_reload() {
  if (auto* t = textAt("normaMC.in_txt")) t->setText("残り " + std::to_string(DAY_NORMA - keiyaku_cnt) + "件");
}

void GameScene::vibration_loop() {
  auto* atm = find("atmMC");
  if (!atm) return;
  if (!vibTween) {
    atmBaseX = atm->x;
    // x+1, back, x-1, back, a twenty-fourth of a second each, six times over.
    auto self = atm->shared_from_this();
    const double leg = 1.0 / 24, x0 = atmBaseX;
    auto shake = platform::TweenGroup::serial({Tween::fromTo(self, leg, {{Prop::X, x0, x0 + 1}}),
                                                Tween::fromTo(self, leg, {{Prop::X, x0 + 1, x0}}),
                                                Tween::fromTo(self, leg, {{Prop::X, x0, x0 - 1}}),
                                                Tween::fromTo(self, leg, {{Prop::X, x0 - 1, x0}})});
    shake->setCycles(6).setOnComplete([this, atm] { atm->x = atmBaseX; });
    vibTween = shake;
  }
  if (++vib_cnt >= vib_span) {
    vib_cnt = 0;
    if (!vibTween->isPlaying()) vibTween->play();
  }
}

void GameScene::_tapATM(double stageX, double stageY) {
  // No pay once the day has closed: the day-end save has already been written.
  if (front_stats != 0 || dayEndFlg) return;
  if (tapATM_invalidCnt < 7) return;
  se(SoundMaster::SE_BASH);
  ++atmExp;
  auto* atm = clipAt("atmMC");
  if (mustAtmExp != 0 && atmExp > mustAtmExp) {
    ++atmLv;
    atmExp = 0;
    readAtmRow();
    if (!atmLvUp) {
      atmLvUp = platform::ClipLibrary::instance().instantiate("AtmLvUP");
      atmLvUp->mouseEnabled = atmLvUp->mouseChildren = false;
      addChild(atmLvUp);
      if (atm) {
        auto p = globalToLocal(atm->localToGlobal({0, 0}));
        atmLvUp->x = p.x;
        atmLvUp->y = p.y;
      }
    }
    atmLvUp->visible = true;
    atmLvUp->gotoAndPlay(1);
    se(SoundMaster::SE_POWERUP);
  }
  if (atm) atm->gotoAndPlay(1);
  auto& bill = bills[static_cast<std::size_t>(bill_itr)];
  bill->visible = true;
  bill->gotoAndPlay(1);
  auto bp = billLayer->globalToLocal({stageX, stageY});
  bill->x = bp.x;
  bill->y = bp.y;
  auto& num = nums[static_cast<std::size_t>(bill_itr)];
  num->visible = true;
  num->gotoAndPlay(1);
  if (auto* np = find("_header.num_p")) {
    num->x = np->x;
    num->y = np->y;
  }
  if (auto* t = num->findAs<platform::TextField>("_in.value_txt"))
    t->setText("+" + Utility::converFixYenString(static_cast<double>(atmValue)) + "円");
  bill_itr = (bill_itr + 1) % 4;
  today_coinValue += atmValue;
  main.savedata->setMoney(main.savedata->getMoney() + static_cast<double>(atmValue));
  money += static_cast<double>(atmValue);
  tapATM_invalidCnt = 0;
}

void GameScene::_quick_btn() {
  se(SoundMaster::SE_CLICK);
  ksk_mode = !ksk_mode;
  if (auto* b = clipAt("quick_btn")) b->gotoAndStop(ksk_mode ? "onFrame" : "offFrame");
  for (auto& c : charactorList) c->change_QuickMode(ksk_mode);
}

void GameScene::_skip_btn() {
  bool held = have_bukkenData && !have_bukkenData->empty();
  if (front_stats == 2 || (held && keiyaku_cnt < DAY_NORMA) || (_hour == 16 && _minute >= 59) ||
      _hour >= FINISH_HOUR) {
    se(SoundMaster::SE_FAILED);
    return;
  }
  se(SoundMaster::SE_CLICK);
  _hour = 16;
  _minute = 59;
  header_reload();
}

void GameScene::_setting_btn() {
  se(SoundMaster::SE_CLICK);
  if (auto pop = main.call_setting_pop()) {
    addChild(pop);
    pop->_start();
  }
}

void GameScene::_jisha_btn() {
  // The own-apps wall is not built yet: the button only clicks.
  se(SoundMaster::SE_CLICK);
}

void GameScene::stop_IconAd() {
  if (main.sinsaCheck()) main.ad_wide->_stop();
}

void GameScene::start_IconAd() {
  if (main.sinsaCheck()) main.ad_wide->_start(find("game_icon"));
}

void GameScene::startMC_comp() {
  if (auto* banner = clipAt("eigyo_startMC")) {
    banner->visible = false;
    banner->stop();
  }
  if (callTutorial()) {
    b_stats = front_stats;
    front_stats = 99;
  }
}

void GameScene::_taiki() {
  if (auto* banner = clipAt("raitenMC")) {
    banner->stop();
    banner->visible = false;
  }
  taikiFlg = true;
}

void GameScene::_fukki() {
  taikiFlg = false;
  main.ad_fotter->_start();
  main.soundMaster->playBGM(SoundMaster::BGM_GAME);
  if (toBattleFlg) {
    toBattleFlg = false;
    after_gumble();
  }
}

void GameScene::_remove() {
  // A day left before its closing save leaves no trace, as if the app had
  // been killed: what it changed in memory (cash machine money, claims,
  // sales, the held lists) goes back to the stored state.
  bool abandoned = m_started && rotLockCnt == 0;
  if (m_stage) m_stage->removeFrameHandlers(this);
  m_stage = nullptr;
  m_started = false;
  // Whatever moves in the office (figures, gauge, shake, popups) stops with it.
  killTweensUnder(*this);
  for (auto& c : charactorList) {
    c->_remove();
    c->removeFromParent();
  }
  charactorList.clear();
  sortList.clear();
  front_charactor = nullptr;
  gaugeTween.reset();
  vibTween.reset();
  flow->_remove();
  if (claimPop) claimPop->_remove();
  claimPop = nullptr;
  anteData.reset();
  for (auto* n : {"talk_pop", "select_pop", "result_pop", "claim_pop", "bossyu_pop", "tutorial_pop"})
    if (auto* pop = clipAt(n)) {
      pop->stop();
      pop->removeFromParent();
    }
  if (atmLvUp) atmLvUp->removeFromParent();
  atmLvUp.reset();
  if (main.myClickManager) main.myClickManager->removeEventListenerAll(this);
  for (auto* n : {"startMC_comp", "endMC_comp", "stampSE", "raitenMCEnd", "notify_noticeMCend"}) withdrawMethod(n);
  have_bukkenData = nullptr;
  stock_Data = nullptr;
  selectBukken.reset();
  if (abandoned && main.savedata) main.savedata->_load();
}

void GameScene::_delete() {
  for (auto* n : {"_bg", "_wall", "deskMC", "_spring._in", "chair_0", "chair_1", "chair_2", "chair_3", "chair_4",
                  "chair_5"})
    if (auto* c = dynamic_cast<Container*>(find(n))) c->removeChildren();
  for (auto& b : bills) b->removeFromParent();
  for (auto& n : nums) n->removeFromParent();
  bills.clear();
  nums.clear();
  if (billLayer) billLayer->removeFromParent();
  billLayer.reset();
}
