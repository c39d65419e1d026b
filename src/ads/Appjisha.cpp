/*
 * Builds the wall's clip, fits it to the visible area and sizes the web page to its "_in"
 * placeholder. Opening moves the clip from its parking place to the origin and starts the page,
 * which answers through _complete() or _error(). Closing parks the clip again and hands control to
 * Main, or straight to the manager when there is no Main. The clip must be owned by a shared_ptr
 * before _start().
 */
#include "ads/Appjisha.h"

#include "ads/AdManager.h"
#include "app/Main.h"
#include "platform/clip/clip_library.h"
#include "platform/display/container.h"

namespace {

// A missing holder, a holder that is no container or a null picture is skipped, so the wall works
// without its pictures.
void putInto(platform::DisplayObject* holder, std::shared_ptr<platform::DisplayObject> picture) {
  auto* box = dynamic_cast<platform::Container*>(holder);
  if (box && picture) box->addChild(std::move(picture));
}

}  // namespace

Appjisha::Appjisha(AdManager& adManager, std::shared_ptr<platform::DisplayObject> haikei,
                   std::shared_ptr<platform::DisplayObject> close_btn, std::shared_ptr<platform::DisplayObject> title)
    : m_adManager(adManager) {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = SYMBOL;
  stop();
  putInto(find("haikei"), std::move(haikei));
  putInto(find("close_btn"), std::move(close_btn));
  putInto(find("moji"), std::move(title));
  if (Main* main = adManager.main()) {
    displayWidth = main->displayWidth;
    displaynHeight = main->displaynHeight;
  }
  // Must come before setRect() below, which reads the place and size that this gives "_in".
  layOut();
  std::string url = adManager.pageUrl("/prof/index.php", {{"app_id", std::to_string(adManager.appID())},
                                                          {"v_no", adManager.vNo()},
                                                          {"width", std::to_string(PAGE_WIDTH)},
                                                          {"height", std::to_string(displaynHeight - 120)}});
  Main* main = adManager.main();
  adZengamen = std::make_unique<AdAppJisha>(adManager.webViews(), url, main ? main->idSyncHost : "", *this);
  if (auto* close = find("close_btn"))
    close->addEventListener(platform::events::MouseDown, [this](platform::Event&) { call_stop(false); });
  park();
  // The view gets whole numbers, and Main's own y is added because "_in" is placed inside the
  // clip.
  if (auto* in = find("_in"))
    adZengamen->setRect(static_cast<int>(in->x), static_cast<int>(in->y + (main ? main->y : 0)),
                        static_cast<int>(in->width()), static_cast<int>(in->height()));
}

platform::ClipContract Appjisha::contract() {
  platform::ClipContract c;
  c.symbol = SYMBOL;
  c.children = {"_in", "close_btn", "haikei", "moji", "loading"};
  return c;
}

// Spreads a 640 x 960 drawing over the visible area by half the difference on each side. At 640 x
// 1136, up is 88 and side is 0: the button, title and page move up by 88 and the page becomes 620
// x 1016. The shifts are relative, so a second call would move the parts again.
void Appjisha::layOut() {
  double up = (displaynHeight - 960) / 2.0;
  double side = (displayWidth - 640) / 2.0;
  if (auto* close = find("close_btn")) {
    close->y -= up;
    close->x += side;
  }
  for (const char* path : {"moji", "_in"}) {
    if (auto* o = find(path)) {
      o->y -= up;
      o->x -= side;
    }
  }
  if (auto* in = find("_in")) {
    in->setWidth(displayWidth - 20);
    in->setHeight(displaynHeight - 120);
  }
  // The background covers the whole visible area.
  if (auto* back = find("haikei")) {
    back->x = -side;
    back->y = -up;
    back->setWidth(displayWidth);
    back->setHeight(displaynHeight);
  }
}

void Appjisha::park() {
  x = -3000;
  y = -3000;
}

void Appjisha::_start() {
  if (Main* main = m_adManager.main()) main->addChild(shared_from_this());
  x = y = 0;
  if (stat != SHOWN)
    if (auto* loading = find("loading")) loading->visible = true;
  adZengamen->start();
}

void Appjisha::_complete() {
  if (auto* loading = find("loading")) loading->visible = false;
  stat = SHOWN;
  x = y = 0;
}

// The clip stays open with its sign, and the next _start() loads again because the page is not
// good.
void Appjisha::_error() { stat = FAILED; }

void Appjisha::call_stop(bool flg) {
  park();
  // The load under way goes on, so a page that finishes after closing is ready for the next
  // opening.
  adZengamen->stop(false);
  if (Main* main = m_adManager.main())
    main->call_appJisha_stop(flg);
  else
    m_adManager._adActiveAll();
}
