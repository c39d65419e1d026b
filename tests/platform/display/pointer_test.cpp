/*
 * Checks which object a point on the stage hits and which listeners then hear of it. The tests put
 * boxes and containers on a stage, ask hitTarget() directly or send presses, moves and releases,
 * and compare the names or the log left by the listeners. A release goes to the frontmost object
 * that may take it and climbs from there through its parents.
 */
#include <gtest/gtest.h>

#include "platform/display/shape.h"
#include "platform/display/stage.h"

using namespace platform;

namespace {
// The rectangle starts at the object's own origin and x and y place it, so a test can move the
// whole box by setting x.
std::shared_ptr<Shape> box(const std::string& n, double x, double y, double w, double h) {
  auto s = std::make_shared<Shape>();
  s->name = n;
  s->beginFill(0x336699);
  s->drawRect(0, 0, w, h);
  s->x = x;
  s->y = y;
  return s;
}
// A point that hits nothing gives an empty string.
std::string targetName(Stage& st, double x, double y) {
  DisplayObject* t = st.hitTarget(x, y);
  return t ? t->name : "";
}
}  // namespace

TEST(HitTest, FrontMostVisibleAndMaskedObjects) {
  auto st = std::make_shared<Stage>();
  auto back = box("back", 0, 0, 200, 200);
  auto front = box("front", 50, 50, 100, 100);
  st->addChild(back);
  st->addChild(front);
  EXPECT_EQ(targetName(*st, 60, 60), "front");
  EXPECT_EQ(targetName(*st, 10, 10), "back");
  EXPECT_EQ(targetName(*st, 300, 300), "");
  front->alpha = 0;  // transparent objects still take taps
  EXPECT_EQ(targetName(*st, 60, 60), "front");
  front->visible = false;
  EXPECT_EQ(targetName(*st, 60, 60), "back");
  front->visible = true;
  front->mouseEnabled = false;
  EXPECT_EQ(targetName(*st, 60, 60), "back");
  front->mouseEnabled = true;
  // The mask covers 50 to 70 in both directions. It is added last and lies in front of front, yet
  // a point inside it still hits front: an object in use as a mask does not take the hit itself.
  auto mask = box("mask", 50, 50, 20, 20);
  st->addChild(mask);
  front->setMask(mask);
  EXPECT_EQ(targetName(*st, 60, 60), "front");
  EXPECT_EQ(targetName(*st, 100, 100), "back");  // outside the mask
  front->x = 3000;  // parked off the stage
  EXPECT_EQ(targetName(*st, 60, 60), "back");
}

TEST(HitTest, MouseChildrenOffMakesTheContainerTheTarget) {
  auto st = std::make_shared<Stage>();
  auto panel = std::make_shared<Container>();
  panel->name = "panel";
  panel->addChild(box("btn", 0, 0, 50, 50));
  st->addChild(panel);
  EXPECT_EQ(targetName(*st, 10, 10), "btn");
  // With mouseChildren off, a hit on btn counts for the panel. With mouseEnabled off as well,
  // neither is a target and the point hits nothing.
  panel->mouseChildren = false;
  EXPECT_EQ(targetName(*st, 10, 10), "panel");
  panel->mouseEnabled = false;
  EXPECT_EQ(targetName(*st, 10, 10), "");
}

TEST(Pointer, PressAndReleaseBubbleWithAFixedPath) {
  auto st = std::make_shared<Stage>();
  auto outer = std::make_shared<Container>();
  outer->name = "outer";
  auto inner = std::make_shared<Container>();
  inner->name = "inner";
  auto btn = box("btn", 0, 0, 50, 50);
  st->addChild(outer);
  outer->addChild(inner);
  inner->addChild(btn);
  std::vector<std::string> log;
  // An entry reads type:listener<target, so bubbling shows as a changing listener with the same
  // target.
  auto record = [&](DisplayObject* who) {
    return [&, who](Event& e) { log.push_back(e.type + ":" + who->name + "<" + e.target->name); };
  };
  btn->addEventListener(events::MouseUp, record(btn.get()));
  inner->addEventListener(events::MouseUp, [&](Event& e) {
    log.push_back("mouseUp:inner<" + e.target->name);
    // Taking the button away mid-event does not change who hears this event.
    btn->removeFromParent();
    // The listeners of MY_CLICK finish before this one returns, so its entry comes ahead of
    // mouseUp:outer. Its target is inner, the object that dispatched it.
    Event custom;
    custom.type = "MY_CLICK";
    custom.bubbles = true;
    inner->dispatchEvent(custom);  // synchronous, from inside a listener
  });
  outer->addEventListener("MY_CLICK", record(outer.get()));
  outer->addEventListener(events::MouseUp, record(outer.get()));
  // The press leaves no entry, since only the release has listeners here.
  st->pointerDown(10, 10);
  st->pointerUp(10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"mouseUp:btn<btn", "mouseUp:inner<btn", "MY_CLICK:outer<inner",
                                           "mouseUp:outer<btn"}));
}

TEST(Pointer, RollOutWhenLeavingAndObserversSeeEverything) {
  auto st = std::make_shared<Stage>();
  auto panel = std::make_shared<Container>();
  panel->name = "panel";
  auto btn = box("btn", 0, 0, 50, 50);
  panel->addChild(btn);
  panel->addChild(box("other", 60, 0, 50, 50));
  st->addChild(panel);
  std::vector<std::string> log;
  btn->addEventListener(events::RollOut, [&](Event&) { log.push_back("btn out"); });
  panel->addEventListener(events::RollOut, [&](Event&) { log.push_back("panel out"); });
  int observed = 0;
  st->addPointerObserver(&observed, [&](const std::string&, double, double) { observed++; });
  // The pointer starts over btn. The move to x = 70 lands on the box that spans 60 to 110, so it
  // leaves btn but not panel.
  st->pointerDown(10, 10);
  st->pointerMove(70, 10);  // still inside panel
  st->pointerMove(300, 300);
  // The panel's listener logs once, so btn's roll-out does not climb to it.
  EXPECT_EQ(log, (std::vector<std::string>{"btn out", "panel out"}));
  // One press and two moves; the last move hits no object and is counted all the same.
  EXPECT_EQ(observed, 3);
}

TEST(Pointer, ATapCarriesItsPressSerial) {
  auto st = std::make_shared<Stage>();
  auto b = box("b", 0, 0, 10, 10);
  st->addChild(b);
  std::vector<std::uint64_t> serials;
  b->addEventListener(events::MouseUp, [&](Event& e) { serials.push_back(e.tapSerial); });
  st->pointerDown(1, 1);
  st->pointerUp(1, 1);
  st->pointerDown(1, 1);
  st->pointerUp(1, 1);
  ASSERT_EQ(serials.size(), 2u);
  // The serials need only differ; the test asks for no order or start value.
  EXPECT_NE(serials[0], serials[1]);
}
