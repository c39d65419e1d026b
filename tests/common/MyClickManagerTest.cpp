/*
 * Checks how presses and releases on the stage become taps for registered objects, in which order
 * their handlers run, and how objects are tinted meanwhile. Each test builds a fresh Tree, a small
 * scene with a button inside a panel, and sends it pointer events; recorders log each call as
 * "registration@target", so one list of strings shows both who heard a tap and whose event it was.
 * A tap goes to each registered object that was pressed and released, innermost first, and each of
 * these events also bubbles to the registered containers above. The later tests change
 * registrations or destroy objects while a tap is being delivered.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/MyClickManager.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"

using platform::ColorTransform;
using platform::Container;
using platform::DisplayObject;
using platform::Event;
using platform::Point;
using platform::Shape;
using platform::Stage;

namespace {

// x and y place the shape within its parent, while the rectangle is drawn from the shape's own
// origin. The fill gives it an area to hit.
std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h) {
  auto s = std::make_shared<Shape>();
  s->name = name;
  s->x = x;
  s->y = y;
  s->beginFill(0xB7793E);
  s->drawRect(0, 0, w, h);
  s->endFill();
  return s;
}

// stage
//  └ scene: bg (0,0 640x960), panel (100,100) [panelBg 300x300, btn (50,50) 100x100], other (500,500 100x100)
struct Tree {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Container> scene = std::make_shared<Container>();
  std::shared_ptr<Container> panel = std::make_shared<Container>();
  std::shared_ptr<Shape> btn = box("btn", 50, 50, 100, 100);
  std::shared_ptr<Shape> other = box("other", 500, 500, 100, 100);
  // -0.3 is the press tint objects get by default. The manager is declared after the objects, so
  // it is destroyed before the Tree lets go of them.
  MyClickManager manager{-0.3};
  std::vector<std::string> calls;

  Tree() {
    scene->name = "scene";
    panel->name = "panel";
    // The button sits at (50, 50) in the panel, so on the stage it covers 150 to 250 both ways.
    panel->x = panel->y = 100;
    stage->addChild(scene);
    scene->addChild(box("bg", 0, 0, 640, 960));
    scene->addChild(panel);
    panel->addChild(box("panelBg", 0, 0, 300, 300));
    panel->addChild(btn);
    scene->addChild(other);
  }

  DisplayObject* byName(const std::string& n) {
    if (n == "scene") return scene.get();
    if (n == "panel") return panel.get();
    if (n == "btn") return btn.get();
    // Any name not listed above also ends up here, so a mistyped one silently means "other".
    return other.get();
  }

  // Records "<registration>@<target>" and checks the current target.
  MyClick::Handler recorder(const std::string& reg) {
    // Looked up at registration, so the handler can check that currentTarget is the object it was
    // registered on, whatever the target is.
    DisplayObject* self = byName(reg);
    return [this, reg, self](Event& e) {
      EXPECT_EQ(e.currentTarget, self) << reg;
      EXPECT_EQ(e.type, "MY_CLICK");
      calls.push_back(reg + "@" + (e.target ? e.target->name : "?"));
    };
  }

  void reg(const std::string& n) { manager.addEventListener(byName(n), recorder(n)); }

  void tap(Point down, Point up, const std::vector<Point>& moves = {}) {
    stage->pointerDown(down.x, down.y);
    for (auto& m : moves) stage->pointerMove(m.x, m.y);
    stage->pointerUp(up.x, up.y);
  }
};

// Stage points: kBtn is in the middle of the button, kPanelBg is inside the panel but off the
// button, kOther is on the second box, kOutside is off the button, and kBg touches only the
// background.
const Point kBtn{200, 200}, kPanelBg{120, 120}, kOther{550, 550}, kOutside{400, 400}, kBg{20, 900};

}  // namespace

TEST(MyClickManager, HandlerOrderForOneTap) {
  struct Case {
    const char* what;
    std::vector<std::string> regs;
    Point down, up;
    std::vector<Point> moves;
    std::vector<std::string> calls;
  };
  // With panel and button registered, the button's event runs btn and then bubbles to panel, and
  // after that the panel gets an event of its own: btn@btn, panel@btn, panel@panel. Three levels
  // give 1 + 2 + 3 = 6 calls. An object that the pointer leaves before the release drops out, but
  // a container that still holds the pointer keeps its tap.
  const std::vector<Case> cases = {
      {"button alone", {"btn"}, kBtn, kBtn, {}, {"btn@btn"}},
      {"container over button: the container runs twice",
       {"panel", "btn"}, kBtn, kBtn, {}, {"btn@btn", "panel@btn", "panel@panel"}},
      {"registration order does not matter", {"btn", "panel"}, kBtn, kBtn, {}, {"btn@btn", "panel@btn", "panel@panel"}},
      {"three deep: the k-th from the inside runs k times",
       {"scene", "panel", "btn"}, kBtn, kBtn, {},
       {"btn@btn", "panel@btn", "scene@btn", "panel@panel", "scene@panel", "scene@scene"}},
      {"container outside its button", {"panel", "btn"}, kPanelBg, kPanelBg, {}, {"panel@panel"}},
      {"no threshold inside the object", {"btn"}, kBtn, {240, 240}, {{210, 210}, {160, 240}}, {"btn@btn"}},
      {"slide out and back", {"btn"}, kBtn, kBtn, {kOutside, kBtn}, {}},
      {"released outside", {"btn"}, kBtn, kOutside, {}, {}},
      {"released on another registered object", {"btn", "other"}, kBtn, kOther, {}, {}},
      {"pressed elsewhere, released on the button", {"btn"}, kOutside, kBtn, {}, {}},
      {"slide out of the button but not the container",
       {"panel", "btn"}, kBtn, kPanelBg, {}, {"panel@panel"}},
      {"unregistered tree", {}, kBtn, kBtn, {}, {}},
      {"tap on the background of a registered scene", {"scene", "btn"}, kBg, kBg, {}, {"scene@scene"}},
  };
  for (const auto& c : cases) {
    Tree t;
    for (auto& r : c.regs) t.reg(r);
    t.tap(c.down, c.up, c.moves);
    EXPECT_EQ(t.calls, c.calls) << c.what;
  }
}

TEST(MyClickManager, TheFirstRegistrationWinsUntilRemoved) {
  Tree t;
  t.manager.addEventListener(t.btn.get(), [&](Event&) { t.calls.push_back("first"); });
  t.manager.addEventListener(t.btn.get(), [&](Event&) { t.calls.push_back("second"); });
  // The second registration is ignored: it neither replaces the first handler nor adds an entry.
  EXPECT_EQ(t.manager.size(), 1u);
  t.tap(kBtn, kBtn);
  t.manager.removeEventListener(t.btn.get());
  t.tap(kBtn, kBtn);
  t.manager.addEventListener(t.btn.get(), [&](Event&) { t.calls.push_back("third"); });
  t.tap(kBtn, kBtn);
  // The middle tap leaves no entry, because nothing was registered then.
  EXPECT_EQ(t.calls, (std::vector<std::string>{"first", "third"}));
  // Removing or tinting what is not registered does nothing.
  t.manager.removeEventListener(t.other.get());
  t.manager.setDefaultMeido(t.other.get(), -0.5);
  EXPECT_TRUE(t.other->colorTransform.isIdentity());
}

TEST(MyClickManager, ChangesMadeByHandlersDuringTheTap) {
  struct Case {
    const char* what;
    std::string actor;  // whose handler removes a registration
    std::string removes;
    std::vector<std::string> calls;
  };
  // A removal takes effect at once, even for events of the same tap. Once the panel has removed
  // itself during the button's event, its own event finds no handler, so panel@panel is missing.
  // Removing the button leaves the panel's registration alone, and the button's event still
  // bubbles up to it.
  const std::vector<Case> cases = {
      {"the container removes itself: it runs once", "panel", "panel", {"btn@btn", "panel@btn"}},
      {"the button removes the container before the event reaches it", "btn", "panel", {"btn@btn"}},
      {"the button removes itself: the container still hears both", "btn", "btn",
       {"btn@btn", "panel@btn", "panel@panel"}},
  };
  for (const auto& c : cases) {
    Tree t;
    for (std::string n : {"panel", "btn"}) {
      auto record = t.recorder(n);
      // n and record are copied because they end with each pass of the loop, before the tap; t and
      // c outlive it and are held by reference. The call is recorded before the removal, so an
      // object that removes itself still shows up.
      t.manager.addEventListener(t.byName(n), [&t, &c, n, record](Event& e) {
        record(e);
        if (n == c.actor) t.manager.removeEventListener(t.byName(c.removes));
      });
    }
    t.tap(kBtn, kBtn);
    EXPECT_EQ(t.calls, c.calls) << c.what;
  }
}

TEST(MyClickManager, PressAndRestingTints) {
  Tree t;
  t.reg("btn");
  const auto pressed = ColorTransform::lightness(-0.3);
  t.stage->pointerDown(kBtn.x, kBtn.y);
  EXPECT_EQ(t.btn->colorTransform, pressed);
  t.stage->pointerMove(kOutside.x, kOutside.y);
  EXPECT_TRUE(t.btn->colorTransform.isIdentity()) << "a roll-out disarms";
  t.stage->pointerMove(kBtn.x, kBtn.y);
  // Coming back onto the button does not arm it again, so this release is not a tap.
  t.stage->pointerUp(kBtn.x, kBtn.y);
  EXPECT_TRUE(t.btn->colorTransform.isIdentity());

  // A greyed control darkens less while pressed, keeps its grey and its tap.
  t.manager.setDefaultMeido(t.btn.get(), -0.5);
  // The resting tint shows at once, without waiting for a press.
  EXPECT_EQ(t.btn->colorTransform, ColorTransform::lightness(-0.5));
  t.stage->pointerDown(kBtn.x, kBtn.y);
  // The press tint replaces the resting one and is not added to it: -0.3, not -0.8.
  EXPECT_EQ(t.btn->colorTransform, pressed);
  t.stage->pointerUp(kBtn.x, kBtn.y);
  EXPECT_EQ(t.btn->colorTransform, ColorTransform::lightness(-0.5));
  // Only the second press counts; the first one had slid off the button.
  EXPECT_EQ(t.calls, (std::vector<std::string>{"btn@btn"}));

  // A new press lightness applies at the next press; a lightening one adds white.
  t.manager.setDownMeido(t.btn.get(), 0.2);
  t.stage->pointerDown(kBtn.x, kBtn.y);
  // A lightness of 0.2 scales each colour by 1 - 0.2 = 0.8 and adds 0.2 * 255 = 51.
  EXPECT_DOUBLE_EQ(t.btn->colorTransform.redMultiplier, 0.8);
  EXPECT_DOUBLE_EQ(t.btn->colorTransform.redOffset, 51);
  t.stage->pointerUp(kBtn.x, kBtn.y);

  // Removed, it keeps its grey; registering again does not reset it.
  t.manager.removeEventListener(t.btn.get());
  t.reg("btn");
  EXPECT_EQ(t.btn->colorTransform, ColorTransform::lightness(-0.5));
}

TEST(MyClickManager, TintReplacesColourButKeepsAlphaAndSkipsInvisibleObjects) {
  Tree t;
  t.btn->colorTransform.redOffset = 40;
  t.btn->colorTransform.alphaMultiplier = 0.5;
  t.reg("btn");
  t.stage->pointerDown(kBtn.x, kBtn.y);
  // The press tint overwrites the colour part: the red offset of 40 goes to 0 and green is scaled
  // by 1 - 0.3 = 0.7. The alpha multiplier is carried over.
  EXPECT_DOUBLE_EQ(t.btn->colorTransform.redOffset, 0);
  EXPECT_DOUBLE_EQ(t.btn->colorTransform.greenMultiplier, 0.7);
  EXPECT_DOUBLE_EQ(t.btn->colorTransform.alphaMultiplier, 0.5);
  t.stage->pointerUp(kBtn.x, kBtn.y);

  // Alpha 0 is still hit and still taps, but never changes its look.
  t.other->alpha = 0;
  // An offset that no tint would leave in place, so any change of look shows up in the comparison.
  t.other->colorTransform.blueOffset = 12;
  const auto before = t.other->colorTransform;
  t.reg("other");
  t.manager.setDefaultMeido(t.other.get(), -0.5);
  t.stage->pointerDown(kOther.x, kOther.y);
  EXPECT_EQ(t.other->colorTransform, before);
  t.stage->pointerUp(kOther.x, kOther.y);
  EXPECT_EQ(t.other->colorTransform, before);
  EXPECT_EQ(t.calls, (std::vector<std::string>{"btn@btn", "other@other"}));
}

TEST(MyClickManager, TapEventCarriesTheReleasePointAndThePress) {
  Tree t;
  std::vector<Event> seen;
  t.manager.addEventListener(t.panel.get(), [&](Event& e) { seen.push_back(e); });
  // The empty handler still matters: with the button registered, the panel hears two events for
  // one tap, the button's and its own.
  t.manager.addEventListener(t.btn.get(), [&](Event&) {});
  t.tap(kBtn, {230, 170}, {{210, 190}});
  ASSERT_EQ(seen.size(), 2u);
  for (auto& e : seen) {
    // The event carries the release point (230, 170), not the press at (200, 200) or the move to
    // (210, 190).
    EXPECT_DOUBLE_EQ(e.stageX, 230);
    EXPECT_DOUBLE_EQ(e.stageY, 170);
    EXPECT_TRUE(e.bubbles);
  }
  // Both events of one tap share a serial and the next tap gets another, so a container can tell
  // its second run from a new tap.
  EXPECT_NE(seen[0].tapSerial, 0u);
  EXPECT_EQ(seen[0].tapSerial, seen[1].tapSerial) << "one tap, two runs";
  t.tap(kBtn, kBtn);
  EXPECT_NE(seen.back().tapSerial, seen[0].tapSerial);
}

TEST(MyClickManager, RemoveAllActsOnTheTreeAsItIsNow) {
  Tree t;
  auto popup = box("popup", 0, 0, 50, 50);  // registered, then taken off the scene
  t.scene->addChild(popup);
  auto elsewhere = std::make_shared<Container>();
  elsewhere->name = "elsewhere";
  auto foreign = box("foreign", 0, 0, 10, 10);
  elsewhere->addChild(foreign);
  t.stage->addChild(elsewhere);

  t.reg("scene");
  t.reg("btn");
  t.reg("panel");
  t.manager.addEventListener(popup.get(), [](Event&) {});
  t.manager.addEventListener(foreign.get(), [](Event&) {});
  t.scene->removeChild(popup.get());

  // Covers the scene itself and what is below it at this moment. The popup was taken off the scene
  // and foreign sits under another container, so these two keep their registrations, and they are
  // the 2 counted at the end.
  t.manager.removeEventListenerAll(t.scene.get());
  EXPECT_EQ(t.manager.find(t.scene.get()), nullptr);
  EXPECT_EQ(t.manager.find(t.btn.get()), nullptr);
  EXPECT_EQ(t.manager.find(t.panel.get()), nullptr);
  EXPECT_NE(t.manager.find(popup.get()), nullptr);
  EXPECT_NE(t.manager.find(foreign.get()), nullptr);
  t.tap(kBtn, kBtn);
  EXPECT_TRUE(t.calls.empty());

  t.manager.removeEventListenerAll(t.scene.get());  // nothing left below it
  EXPECT_EQ(t.manager.size(), 2u);
}

TEST(MyClickManager, DestroyedObjectsDropTheirRegistration) {
  Tree t;
  t.reg("btn");
  t.manager.addEventListener(t.panel.get(), [&t](Event&) {
    // The panel's handler tears the whole panel down in the middle of the tap.
    t.scene->removeChild(t.panel.get());
    // Once the panel is off the scene, this drops its last owner. The panel also holds the button,
    // so the button is destroyed only when the Tree's own pointer goes as well.
    t.panel.reset();
    t.btn.reset();
  });
  t.tap(kBtn, kBtn);
  // The button's handler ran first. The panel's handler then destroyed both objects during the
  // button's event, so the panel's own event must not be delivered to a dead object.
  EXPECT_EQ(t.calls, (std::vector<std::string>{"btn@btn"}));
  EXPECT_EQ(t.manager.size(), 0u);

  auto fresh = box("fresh", 0, 0, 10, 10);
  t.scene->addChild(fresh);
  int runs = 0;
  // The new box may be given the address of a destroyed one. An entry left over under that address
  // would count as the first registration and block this handler.
  t.manager.addEventListener(fresh.get(), [&](Event&) { ++runs; });
  t.tap({5, 5}, {5, 5});
  EXPECT_EQ(runs, 1);
}

TEST(MyClickManager, ManagerGoneBeforeItsObjects) {
  Tree t;
  int runs = 0;
  {
    // This manager dies at the end of the scope while the button lives on, so it has to take its
    // listeners off the button; otherwise the next tap would call into a destroyed manager.
    MyClickManager shortLived(-0.3);
    shortLived.addEventListener(t.btn.get(), [&](Event&) { ++runs; });
  }
  t.tap(kBtn, kBtn);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(t.btn->hasEventListener("MY_CLICK"));
}
