#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "platform/render/box_shape.h"
#include "platform/render/renderer.h"
#include "platform/text/text_field.h"

using namespace platform;

namespace {
std::shared_ptr<TextField> label(const std::string& text, double x, double y) {
  auto t = std::make_shared<TextField>();
  TextFormat format;
  format.size = 28;
  t->setDefaultTextFormat(format);
  t->setSize(300, 44);
  t->setText(text);
  t->x = x;
  t->y = y;
  return t;
}

// A renderer whose ahead work is not cut short by the time a frame took (tests under a sanitizer on a
// busy machine take several milliseconds a frame): what these tests check does not depend on it.
std::unique_ptr<Renderer> untimed() {
  auto r = Renderer::offscreen(640, 960);
  r->setAheadUntil(std::numeric_limits<double>::infinity());
  return r;
}

// A scene and an offer popup waiting parked, as the day keeps it between customers.
struct Counter {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 960);
  std::shared_ptr<Container> popup = std::make_shared<Container>();
  std::shared_ptr<TextField> unshown;

  Counter() {
    stage->addChild(filledBox(0, 0, 640, 960, 0xF3E2C7));
    popup->addChild(filledBox(-200, -400, 1040, 1760, 0x000000, 0.45));
    popup->addChild(filledBox(60, 200, 520, 400, 0xFFF6E5));
    const char* texts[] = {"山田 花子", "駅に近い部屋", "1,200,000円", "2,400,000円", "3,600,000円", "75%"};
    for (int i = 0; i < 6; ++i) popup->addChild(label(texts[i], 80, 220 + i * 60));
    unshown = label("見えない", 80, 600);
    unshown->visible = false;
    popup->addChild(unshown);
    popup->visible = false;
    stage->addChild(popup);
  }
};
}  // namespace

// The pictures of a tree asked for ahead are made over the next render calls, a few in each, and the
// frame it shows in then uploads nothing and draws what a renderer that made them there draws.
TEST(ReadyAhead, APopupsPicturesAreMadeOverLaterFramesAndItsFirstFrameOnlyDrawsThem) {
  Counter c;
  auto r = untimed();
  r->render(*c.stage);
  std::size_t before = r->cachedTextures();
  c.stage->readyAhead(c.popup);
  r->render(*c.stage);
  EXPECT_EQ(r->aheadPixels(), 0) << "the frame that asked spends nothing on it";
  EXPECT_EQ(r->aheadWaiting(), 1u);
  int calls = 0, making = 0;
  while (r->aheadWaiting() > 0 && calls < 20) {
    // Frames that draw and frames that do not, alike.
    c.stage->children().front()->x += calls % 2 == 0 ? 1 : -1;
    r->render(*c.stage);
    ++calls;
    making += r->aheadPixels() > 0 ? 1 : 0;
  }
  EXPECT_EQ(r->aheadWaiting(), 0u);
  EXPECT_GE(making, 2) << "six labels spread over several calls";
  // The six shown labels were made (the boxes are of one colour and need no texture); the hidden label
  // was left for its own showing.
  std::size_t made = r->cachedTextures() - before;
  EXPECT_EQ(made, 6u);

  c.popup->visible = true;
  r->render(*c.stage);
  EXPECT_EQ(r->cachedTextures() - before, made) << "shown, nothing more is uploaded";
  auto fresh = Renderer::offscreen(640, 960);
  fresh->render(*c.stage);
  EXPECT_EQ(r->readPixels(), fresh->readPixels());
}

TEST(ReadyAhead, ATreeGoneBeforeItsTurnIsForgotten) {
  Counter c;
  auto r = untimed();
  c.stage->readyAhead(c.popup);
  r->render(*c.stage);
  c.stage->removeChild(c.popup.get());
  c.popup.reset();
  r->render(*c.stage);
  EXPECT_EQ(r->aheadWaiting(), 0u);
  EXPECT_EQ(r->aheadPixels(), 0);
}

// A popup that fades in gets its layer composited ahead, in a call that makes nothing else, so its
// first frame only blends it; moved before it shows, it is composited there instead. Either way it
// looks as a renderer that never saw it ahead draws it.
TEST(ReadyAhead, AFadingPopupsLayerIsCompositedBeforeItShows) {
  for (bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved before showing" : "shown where it waited");
    Counter c;
    auto r = untimed();
    r->render(*c.stage);
    c.stage->readyAhead(c.popup);
    r->render(*c.stage);
    std::size_t composites = 0;
    for (int calls = 0; calls < 12; ++calls) {
      c.stage->children().front()->x += calls % 2 == 0 ? 1 : -1;
      r->render(*c.stage);
      composites += r->lastFrame().composited;
    }
    ASSERT_EQ(r->aheadWaiting(), 0u);
    EXPECT_EQ(composites, 1u) << "composited once, ahead";

    if (moved) c.popup->y = 30;
    c.popup->visible = true;
    c.popup->alpha = 0.1;
    r->render(*c.stage);
    EXPECT_EQ(r->lastFrame().composited, moved ? 1u : 0u);
    auto fresh = Renderer::offscreen(640, 960);
    fresh->render(*c.stage);
    EXPECT_EQ(r->readPixels(), fresh->readPixels());
  }
}

// Ahead work only takes the time a frame leaves. A frame with none left makes nothing; the next then
// makes one picture whatever it costs, so the popup is still ready in a few frames, a picture at a time.
TEST(ReadyAhead, FramesWithNoTimeLeftStillMakeOnePictureEveryOtherCall) {
  Counter c;
  auto r = Renderer::offscreen(640, 960);
  r->setAheadUntil(0);
  r->render(*c.stage);
  std::size_t before = r->cachedTextures();
  c.stage->readyAhead(c.popup);
  r->render(*c.stage);
  std::vector<std::size_t> madePerCall;
  for (int calls = 0; calls < 16 && r->aheadWaiting() > 0; ++calls) {
    std::size_t had = r->cachedTextures();
    c.stage->children().front()->x += calls % 2 == 0 ? 1 : -1;
    r->render(*c.stage);
    madePerCall.push_back(r->cachedTextures() - had);
  }
  EXPECT_EQ(r->aheadWaiting(), 0u);
  EXPECT_EQ(r->cachedTextures() - before, 6u);
  for (std::size_t i = 0; i < madePerCall.size(); ++i)
    EXPECT_EQ(madePerCall[i], i % 2 == 1 ? 1u : 0u) << "call " << i;

  c.popup->visible = true;
  r->render(*c.stage);
  EXPECT_EQ(r->cachedTextures() - before, 6u) << "shown, nothing more is uploaded";
  auto fresh = Renderer::offscreen(640, 960);
  fresh->render(*c.stage);
  EXPECT_EQ(r->readPixels(), fresh->readPixels());
}
