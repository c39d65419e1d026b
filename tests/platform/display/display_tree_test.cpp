/*
 * Checks the display tree without drawing: child order, moves between parents, lookup by path,
 * coordinates, sizes, colour transforms and method calls. The container tests build small trees of
 * named nodes and compare the child names after a change. A child has one parent at a time, so
 * adding it elsewhere takes it out of where it was.
 */
#include <gtest/gtest.h>

#include "platform/display/container.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"

using namespace platform;

namespace {
std::shared_ptr<Container> named(const std::string& n) {
  auto c = std::make_shared<Container>();
  c->name = n;
  return c;
}
// Index 0 is the bottom of the stack; the last name is the child in front.
std::vector<std::string> names(const Container& c) {
  std::vector<std::string> out;
  for (auto& ch : c.children()) out.push_back(ch->name);
  return out;
}
}  // namespace

TEST(Container, AddChildMovesToTopAndReparents) {
  auto a = named("a"), b = named("b");
  auto x = named("x"), y = named("y"), z = named("z");
  a->addChild(x);
  a->addChild(y);
  a->addChild(z);
  // x is already a child of a: adding it again moves it to the end and leaves no second entry.
  a->addChild(x);
  EXPECT_EQ(names(*a), (std::vector<std::string>{"y", "z", "x"}));
  b->addChild(y);
  EXPECT_EQ(names(*a), (std::vector<std::string>{"z", "x"}));
  EXPECT_EQ(y->parent(), b.get());
  a->addChildAt(y, 0);
  EXPECT_EQ(names(*a), (std::vector<std::string>{"y", "z", "x"}));
  EXPECT_EQ(b->numChildren(), 0);
}

// `to` is the index the child has after the move: 1 to 2 lifts b out of a, b, c, d and puts it
// back behind c. An index past the end, such as 99, means the last place.
TEST(Container, SetChildIndexShiftsTheOthers) {
  struct Case {
    int from, to;
    std::vector<std::string> want;
  };
  for (const Case& c : std::vector<Case>{{0, 3, {"b", "c", "d", "a"}},
                                         {3, 0, {"d", "a", "b", "c"}},
                                         {1, 2, {"a", "c", "b", "d"}},
                                         {2, 2, {"a", "b", "c", "d"}},
                                         {0, 99, {"b", "c", "d", "a"}}}) {
    // A new parent for each case, so one move does not change the start order of the next.
    auto p = named("p");
    for (auto n : {"a", "b", "c", "d"}) p->addChild(named(n));
    p->setChildIndex(p->getChildAt(c.from), c.to);
    EXPECT_EQ(names(*p), c.want) << c.from << "->" << c.to;
  }
}

TEST(Container, DottedPathsAndContains) {
  auto scene = named("scene");
  auto anim = named("_animation"), in = named("_in"), btn = named("close_btn");
  scene->addChild(anim);
  anim->addChild(in);
  in->addChild(btn);
  // The path starts at scene's children, one name per dot, without scene's own name. A step with
  // no match gives null, also below a leaf such as close_btn.
  EXPECT_EQ(scene->find("_animation._in.close_btn"), btn.get());
  EXPECT_EQ(scene->find("_animation._out"), nullptr);
  EXPECT_EQ(scene->find("_animation._in.close_btn.deeper"), nullptr);
  EXPECT_TRUE(scene->contains(btn.get()));
  EXPECT_TRUE(scene->contains(scene.get()));
  EXPECT_FALSE(in->contains(anim.get()));
  // A container cannot be put inside its own descendant.
  EXPECT_EQ(btn->isContainer() ? static_cast<Container*>(btn.get())->addChild(scene) : nullptr, nullptr);
}

TEST(DisplayObject, LocalGlobalRoundTripWithMirroring) {
  auto stage = std::make_shared<Stage>();
  auto outer = named("o");
  auto inner = named("i");
  outer->x = 100;
  outer->y = 50;
  outer->scaleX = -2;
  inner->x = 10;
  inner->scaleY = 0.5;
  stage->addChild(outer);
  outer->addChild(inner);
  // Inner goes first: (4, 8) becomes (10 + 4, 8 * 0.5) = (14, 4). Outer then mirrors and moves it
  // to (100 - 2 * 14, 50 + 4) = (72, 54).
  Point g = inner->localToGlobal({4, 8});
  EXPECT_DOUBLE_EQ(g.x, 100 - 2 * (10 + 4));
  EXPECT_DOUBLE_EQ(g.y, 50 + 4);
  Point l = inner->globalToLocal(g);
  EXPECT_NEAR(l.x, 4, 1e-9);
  EXPECT_NEAR(l.y, 8, 1e-9);
}

TEST(DisplayObject, WidthFollowsBoundsAndSetsScale) {
  auto s = std::make_shared<Shape>();
  s->beginFill(0xff0000);
  s->drawRect(0, 0, 100, 40);
  EXPECT_DOUBLE_EQ(s->width(), 100);
  // Setting the width changes the scale and not the drawn shape: 50 / 100 gives 0.5, and the
  // height stays at 40.
  s->setWidth(50);
  EXPECT_DOUBLE_EQ(s->scaleX, 0.5);
  s->scaleX = -1;
  s->setWidth(200);
  EXPECT_DOUBLE_EQ(s->scaleX, -2);  // a mirrored object stays mirrored
  EXPECT_DOUBLE_EQ(s->height(), 40);
}

TEST(ColorTransform, ConcatenatesOuterAfterInner) {
  ColorTransform pressed = ColorTransform::lightness(-0.3);
  ColorTransform grey = ColorTransform::lightness(-0.5);
  ColorTransform both = ColorTransform::concat(pressed, grey);
  EXPECT_DOUBLE_EQ(both.redMultiplier, 0.7 * 0.5);
  ColorTransform white = ColorTransform::lightness(0.5);
  // Lightening by half maps c to c * 0.5 + 127.5, so 0 becomes 127.5 and 255 stays 255.
  EXPECT_DOUBLE_EQ(white.redMultiplier, 0.5);
  EXPECT_DOUBLE_EQ(white.redOffset, 127.5);
  ColorTransform outer;
  outer.redMultiplier = 0.5;
  outer.redOffset = 10;
  ColorTransform combined = ColorTransform::concat(outer, white);
  // c -> (c*0.5 + 127.5) -> (..)*0.5 + 10
  EXPECT_DOUBLE_EQ(combined.redMultiplier, 0.25);
  // The inner offset is scaled by the outer multiplier before the outer offset is added: 63.75 +
  // 10 = 73.75. With the arguments swapped it would be 10 * 0.5 + 127.5 = 132.5.
  EXPECT_DOUBLE_EQ(combined.redOffset, 127.5 * 0.5 + 10);
  EXPECT_TRUE(ColorTransform::lightness(0).isIdentity());
}

// A call climbs from leaf through its parents until one offers the name, so top is reached past
// mid. The result tells whether the method was found.
TEST(DisplayObject, MethodsAreFoundWalkingUp) {
  auto top = named("top"), mid = named("mid"), leaf = named("leaf");
  top->addChild(mid);
  mid->addChild(leaf);
  std::vector<std::string> calls;
  top->offerMethod("animationEnd", [&] { calls.push_back("top"); });
  mid->offerMethod("stamp_start", [&] { calls.push_back("mid"); });
  EXPECT_TRUE(leaf->callMethod("animationEnd"));
  EXPECT_TRUE(leaf->callMethod("stamp_start"));
  EXPECT_FALSE(leaf->callMethod("nobody"));  // logged, not thrown
  EXPECT_EQ(calls, (std::vector<std::string>{"top", "mid"}));
}
