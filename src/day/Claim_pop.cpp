/*
 * Runs the popup in which an angry buyer states a claim and the player refuses or fights. _init()
 * places the parts, binds the taps and builds both tweens, and _start() then opens the popup
 * afresh for each claim. A tap on the background sets the clip playing and lifts the speech block;
 * the clip's view_Menu call then brings in the stake and the two buttons. Either button parks the
 * popup and passes the choice to the ClaimHost, which also plays the sounds.
 */
#include "day/Claim_pop.h"

#include <cmath>

#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/MyClickManager.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "common/Utility.h"
#include "data/BukkenData.h"
#include "data/CharData.h"
#include "day/AnteData.h"
#include "day/ClaimHost.h"
#include "platform/display/bitmap.h"
#include "platform/text/text_field.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"

using platform::DisplayObject;
using platform::Prop;
using platform::Tween;
using platform::TweenGroup;

namespace {
// Replaces one occurrence only; a text without the key stays as it is.
void replaceFirst(std::string& s, const std::string& key, const std::string& value) {
  if (auto at = s.find(key); at != std::string::npos) s.replace(at, key.size(), value);
}
// A null or non-text part is skipped, since the cast then yields nullptr.
void setText(DisplayObject* o, const std::string& text) {
  if (auto* t = dynamic_cast<platform::TextField*>(o)) t->setText(text);
}
// Tweens need shared ownership, while part() hands out plain pointers; a missing part becomes an
// empty pointer that callers skip.
std::shared_ptr<DisplayObject> ptrOf(DisplayObject* o) { return o ? o->weak_from_this().lock() : nullptr; }
}  // namespace

// The popup's own contract must stay first, because the constructor passes front() to Popup.
std::vector<platform::ClipContract> Claim_pop::contracts() {
  return {{SYMBOL,
           {"_bg", "_char", "_effect", "talkBox", "talkBox.name_txt", "talkBox.job_txt", "talkBox.naiyou_txt",
            "anteBox", "anteBox.reward_txt", "deny_btn", "battle_btn", "tw_btn"},
           {},
           {MENU_FRAME, STOP_FRAME},
           {"view_Menu"},
           STOP_FRAME},
          {"Claim_effect", {}, {}, {}, {}, 2}};
}

Claim_pop::Claim_pop() : Popup(contracts().front()) {
  name = "claim_pop";
  // The speech box and the portrait take no mouse input, so they do not catch the tap meant for
  // _bg.
  for (auto* n : {"talkBox", "_char"})
    if (auto* o = part(n)) o->mouseEnabled = o->mouseChildren = false;
  if (auto* fx = partAs<platform::MovieClip>("_effect")) {
    fx->stop();
    fx->visible = false;
    fx->mouseEnabled = fx->mouseChildren = false;
  }
}

void Claim_pop::se(const char* n) {
  if (gameScene) gameScene->playClaimSE(n);
}

void Claim_pop::_init(ClaimHost& scene, Main& main) {
  Popup::_init(main.myClickManager.get());
  gameScene = &scene;
  m_main = &main;
  // Spreads the extra height of a tall display: with 100 px to spare, the stake box moves down 25
  // and the rest 50. The offsets are added to the current positions, so a second call would shift
  // everything again.
  double d = main.displaynHeight - Main::stageHeight;
  if (auto* o = part("anteBox")) o->y += d / 4;
  for (auto* n : {"deny_btn", "battle_btn", "_char", "talkBox", "tw_btn"})
    if (auto* o = part(n)) o->y += d / 2;
  auto* ch = part("_char");
  auto* talk = part("talkBox");
  auto* tw = part("tw_btn");
  // Read after the shift above, since charTween and _start() both work from these rest positions.
  if (ch) charRestY = ch->y;
  if (talk) talkRestY = talk->y;
  if (tw) twRestY = tw->y;

  portrait = std::make_shared<platform::Bitmap>();
  portrait->name = "portrait";
  if (auto* holder = dynamic_cast<platform::Container*>(ch)) holder->addChild(portrait);

  bindings.offer("view_Menu", [this] { view_Menu(); });
  if (bindings.tap(part("_bg"), [this](platform::Event&) { _tapTalk_pop(); }))
    bindings.taps()->setDownMeido(part("_bg"), 0);
  bindings.tap(part("deny_btn"), [this](platform::Event&) { _deny_btn(); });
  bindings.tap(part("battle_btn"), [this](platform::Event&) { _battle_btn(); });
  bindings.tap(part("tw_btn"), [this](platform::Event&) { _movie_tw_btn(); });

  fadeInTween = bindings.own(TweenGroup::parallel());
  for (auto* n : {"anteBox", "deny_btn", "battle_btn"})
    if (auto o = ptrOf(part(n))) fadeInTween->add(Tween::fromTo(o, 4.0 / 24, {{Prop::Alpha, 0, 1}}));

  // The speech block blinks out while rising and settles 200 px higher.
  charTween = bindings.own(TweenGroup::parallel());
  for (auto [o, rest] : {std::pair{ch, charRestY}, {talk, talkRestY}, {tw, twRestY}}) {
    auto p = ptrOf(o);
    if (!p) continue;
    // Both legs use fixed values based on the rest position, so a replay does not drift: from 500
    // the part fades out at 380, then fades in up to 300.
    charTween->add(TweenGroup::serial(
        {Tween::fromTo(p, 5.0 / 24, {{Prop::Y, rest, rest - 120}, {Prop::Alpha, 1, 0}}),
         Tween::fromTo(p, 5.0 / 24, {{Prop::Y, rest - 120, rest - 200}, {Prop::Alpha, 0, 1}})}));
  }
}

void Claim_pop::_start(std::shared_ptr<CharData> c, std::shared_ptr<AnteData> ante,
                       std::shared_ptr<BukkenData> claimBukken) {
  charData = std::move(c);
  myAnteData = std::move(ante);
  claimData = std::move(claimBukken);
  _load();
  show();
  gotoAndStop(1);
  for (auto* n : {"deny_btn", "battle_btn", "anteBox"})
    if (auto* o = part(n)) o->visible = false;
  // The tweens are stopped before alpha and y are restored; one still running would overwrite
  // them. The reset is needed because an earlier claim leaves the speech block 200 px up.
  if (charTween) charTween->stop();
  if (fadeInTween) fadeInTween->stop();
  for (auto [n, rest] : {std::pair{"talkBox", talkRestY}, {"tw_btn", twRestY}, {"_char", charRestY}})
    if (auto* o = part(n)) {
      o->alpha = 1;
      o->y = rest;
    }
  PopTools::playFromStart(partAs<platform::MovieClip>("_effect"));
  se(SoundMaster::SE_DECIDE);
}

std::string Claim_pop::claimLine(const CharData& c, const BukkenData& b) {
  // A genre that matches none of the three leaves the line empty, and the replacements then do
  // nothing.
  std::string line;
  const std::string& genre = b.getGenre();
  if (genre == BukkenData::GENRE_1) line = c.getClaimSerifu_Jukyo();
  else if (genre == BukkenData::GENRE_2) line = c.getClaimSerifu_Sisetsu();
  else if (genre == BukkenData::GENRE_3) line = c.getClaimSerifu_Tochi();
  replaceFirst(line, "BBBB", b.getBukkenName());
  replaceFirst(line, "MMMM", b.getAccident());
  return line;
}

void Claim_pop::_load() {
  // Without a customer the former texts and portrait stay.
  if (!charData) return;
  setText(part("talkBox.name_txt"), charData->getCharName());
  setText(part("talkBox.job_txt"), charData->getJob());
  std::string line = claimData ? claimLine(*charData, *claimData) : std::string();
  // Plain text: a name is never read as markup.
  setText(part("talkBox.naiyou_txt"), line);
  if (myAnteData)
    setText(part("anteBox.reward_txt"), Utility::converFixYenString(static_cast<double>(myAnteData->reward)) + "円");
  if (portrait) {
    auto img = BitMapMasta::getInstance().getRealAngryImg(charData->getSkinNo());
    portrait->setBitmapData(img);
    portrait->x = img ? -img->width() / 2.0 : 0;
    portrait->y = img ? -img->height() / 2.0 : 0;
  }
  // The share text reuses the finished line, placeholders already filled in, in the form
  // name｢line｣.
  m_tweet = charData->getCharName() + "｢" + line + "｣";
}

bool Claim_pop::charTweenPlaying() const { return charTween && charTween->isPlaying(); }

void Claim_pop::_tapTalk_pop() {
  // Only the opening frame accepts the tap. The tween check covers a second tap arriving before
  // the clip has left frame 1.
  if (currentFrame() != 1 || charTweenPlaying()) return;
  se(SoundMaster::SE_CLICK);
  gotoAndPlay(1);
  if (charTween) charTween->restart();
}

void Claim_pop::view_Menu() {
  for (auto* n : {"deny_btn", "battle_btn", "anteBox"})
    if (auto* o = part(n)) {
      o->visible = true;
      // Starts at alpha 0 so that the parts do not flash at full strength before the fade begins.
      o->alpha = 0;
    }
  if (fadeInTween) {
    fadeInTween->stop();
    fadeInTween->restart();
  }
  // Called last, when the buttons it may refer to are already visible.
  if (gameScene) gameScene->call_tutorialClaim();
}

void Claim_pop::_deny_btn() {
  se(SoundMaster::SE_CLICK);
  // The scene hears of the refusal while the popup is still open; _battle_btn() does it the other
  // way round.
  if (gameScene) gameScene->selectEnd(0);
  close();
}

void Claim_pop::_battle_btn() {
  se(SoundMaster::SE_CLICK);
  // Parked first, so the popup is already out of the way when the shell game is pushed over the
  // day.
  close();
  if (gameScene) gameScene->gotoGumble();
}

// Closed as every popup closes: hidden off-stage, its effect stopped, so
// the next claim of the day opens it afresh.
void Claim_pop::close() {
  park();
  if (auto* fx = partAs<platform::MovieClip>("_effect")) {
    fx->stop();
    fx->visible = false;
  }
}

void Claim_pop::_movie_tw_btn() {
  se(SoundMaster::SE_CLICK);
  // Sharing leaves the popup open, so the player still has to choose.
  if (m_main) m_main->shareForMovie(m_tweet);
}

void Claim_pop::_remove() {
  Popup::_remove();
  if (portrait) portrait->setBitmapData(nullptr);
  // From here on a share request does nothing, as _movie_tw_btn() checks this pointer.
  m_main = nullptr;
}
