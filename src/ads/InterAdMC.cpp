/*
 * Draws the window around the base class's ad: the constructor builds the clip and centres it for
 * the screen height, and onShown() fills in a random shop person each time the base reports a
 * show. That includes a show asked for while one is already up, so the person can change under an
 * open ad.
 */
#include "ads/InterAdMC.h"

#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/MyUtil.h"
#include "data/Pro.h"
#include "data/ShopMastaType.h"
#include "platform/clip/clip_library.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/text/text_field.h"

InterAdMC::InterAdMC(Main* main, AdManager* adManager, std::string url)
    : BaseInterAdMC(main, adManager, std::move(url)) {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = SYMBOL;
  stop();
  visible = false;
  layOut();
}

platform::ClipContract InterAdMC::contract() {
  platform::ClipContract c;
  c.symbol = SYMBOL;
  c.children = {"_window", "_window._char", "_window._char._in", "_window.name_txt", "_window.naiyou_txt",
                "waku",    "ad_dummy",      "close_btn"};
  // The base stops on frame 1 or 2, so both must exist.
  c.minFrames = 2;
  return c;
}

void InterAdMC::layOut() {
  // Half the extra height: a screen 176 taller than the stage moves the parts down by 88.
  double down = main() ? (main()->displaynHeight - Main::stageHeight) / 2.0 : 0;
  for (const char* path : {"_window", "waku", "ad_dummy", "close_btn"})
    if (auto* o = find(path)) o->y += down;
  if (auto* holder = findAs<platform::Container>("_window._char._in")) {
    holder->removeChildren();
    // onShown() expects a Bitmap as child 0 and only swaps its data, so the drawn content is
    // replaced by an empty one here.
    holder->addChild(std::make_shared<platform::Bitmap>());
  }
}

void InterAdMC::onShown() {
  int n = static_cast<int>(MyUtil::xGetRandom(1, 8));
  m_shopNo = n;
  if (auto* person = findAs<platform::MovieClip>("_window._char")) person->gotoAndPlay(1);
  if (!main() || !main()->pro) return;
  const auto& shops = main()->pro->getShopMasta();
  // The number is used as the index itself, so entry 0 is not picked. A short list or a null entry
  // leaves the former texts standing.
  if (n < static_cast<int>(shops.size()) && shops[n]) {
    if (auto* t = findAs<platform::TextField>("_window.name_txt")) t->setText(shops[n]->getTantouName());
    if (auto* t = findAs<platform::TextField>("_window.naiyou_txt")) t->setText(shops[n]->getInterString());
  }
  if (auto* holder = findAs<platform::Container>("_window._char._in"))
    if (auto* picture = dynamic_cast<platform::Bitmap*>(holder->getChildAt(0)))
      picture->setBitmapData(BitMapMasta::getInstance().getShopImg(n));
}
