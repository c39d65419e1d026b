#include "common/Utility.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "common/MyUtil.h"
#include "platform/core/log.h"
#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/web/recording_url_opener.h"
#include "platform/web/web_browser.h"

namespace {

// The value counts units of 万, so 5 reads "5万". fix is the padded form and shortForm the one that
// drops zeros.
struct MoneyCase {
  double v;
  const char* fix;
  const char* shortForm;
};

class MoneyText : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyText, BothFormats) {
  const auto& c = GetParam();
  EXPECT_EQ(Utility::converFixYenString(c.v), c.fix) << c.v;
  EXPECT_EQ(Utility::converYenString(c.v), c.shortForm) << c.v;
}

// Digits are split into groups of four from the right, each with its own unit word. 10005 splits
// into 1 and 0005: the fixed form pads the lower group to "1億0005万", the short form gives "1億5万"
// and leaves out groups that are zero. 1e18 has 19 digits, which makes five groups.
INSTANTIATE_TEST_SUITE_P(
    Examples, MoneyText,
    ::testing::Values(MoneyCase{0, "0万", "0"}, MoneyCase{5, "5万", "5万"}, MoneyCase{12.7, "12万", "12万"},
                      MoneyCase{1000, "1000万", "1000万"}, MoneyCase{10000, "1億0000万", "1億"},
                      MoneyCase{10005, "1億0005万", "1億5万"}, MoneyCase{12345, "1億2345万", "1億2345万"},
                      MoneyCase{100000005, "1兆0000億0005万", "1兆5万"},
                      MoneyCase{1000000000, "10兆0000億0000万", "10兆"},
                      MoneyCase{123400005678, "1234兆0000億5678万", "1234兆5678万"},
                      MoneyCase{999999999999, "9999兆9999億9999万", "9999兆9999億9999万"},
                      // The minus stays in front; the fraction is rounded down first.
                      MoneyCase{-10005, "-1億0005万", "-1億5万"}, MoneyCase{-0.5, "-1万", "-1万"},
                      MoneyCase{-0.0, "0万", "0"},
                      // Five groups reach the top unit word.
                      MoneyCase{1e18, "100垓0000京0000兆0000億0000万", "100垓"},
                      MoneyCase{1152921504606846976.0, "115垓2921京5046兆0684億6976万",
                                "115垓2921京5046兆684億6976万"}));

TEST(MoneyTextTest, NonFiniteShowsZeroAndLogs) {
  int warnings = 0;
  // The sink holds a reference to the local counter, so it has to be removed before the test
  // returns. The checks in between are EXPECTs, which don't leave early.
  platform::setLogSink([&](platform::LogLevel level, std::string_view) {
    if (level == platform::LogLevel::Warn) ++warnings;
  });
  EXPECT_EQ(Utility::converFixYenString(std::numeric_limits<double>::quiet_NaN()), "0万");
  EXPECT_EQ(Utility::converYenString(std::numeric_limits<double>::infinity()), "0");
  EXPECT_EQ(Utility::converFixYenString(-std::numeric_limits<double>::infinity()), "0万");
  platform::setLogSink({});
  // One warning for each of the three calls.
  EXPECT_EQ(warnings, 3);
}

// Swaps in a source with a fixed seed, so that the counts and orders below are the same on every
// run, and puts the earlier source back afterwards.
class SeededRandom : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = platform::setSharedRandom(std::make_shared<platform::Random>(1234)); }
  void TearDown() override { platform::setSharedRandom(previous_); }
  std::shared_ptr<platform::Random> previous_;
};

// Feeds chosen reals, to reach the ends of the range exactly.
class ScriptedRandom : public platform::Random {
 public:
  explicit ScriptedRandom(double r) : r_(r) {}
  // Gives the same real on each call, whatever the base class would have drawn.
  double nextReal() override { return r_; }

 private:
  double r_;
};

TEST_F(SeededRandom, XGetRandomStaysInRangeAndHitsEveryValue) {
  std::map<std::int64_t, int> seen;
  for (int i = 0; i < 3000; ++i) {
    auto v = Utility::xGetRandom(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 3u);
  // 3000 draws over three values give 1000 each on average. The standard deviation is about 26, so
  // 120 is a wide margin.
  for (auto& [v, n] : seen) EXPECT_NEAR(n, 1000, 120) << v;
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(Utility::xGetRandom(5, 5), 5);
    EXPECT_EQ(MyUtil::xGetRandom(-3, -3), -3);
  }
}

TEST(XGetRandomTest, EndsOfTheSourceAndEmptyRanges) {
  auto previous = platform::setSharedRandom(std::make_shared<ScriptedRandom>(0.0));
  EXPECT_EQ(Utility::xGetRandom(1, 100), 1);
  // The largest double below 1, the highest draw a source of reals under 1 can give. It has to map
  // to the upper bound and not one past it.
  platform::setSharedRandom(std::make_shared<ScriptedRandom>(std::nextafter(1.0, 0.0)));
  EXPECT_EQ(Utility::xGetRandom(1, 100), 100);
  // Doubles can't hold every integer of this size, and INT64_MAX - 1 itself rounds up to 2^63, so
  // the check is that the result stays within the bound.
  EXPECT_LE(Utility::xGetRandom(0, INT64_MAX - 1), INT64_MAX - 1);
  // With the upper bound below the lower one, the lower one comes back.
  EXPECT_EQ(Utility::xGetRandom(0, -1), 0);
  EXPECT_EQ(Utility::xGetRandom(7, 2), 7);
  platform::setSharedRandom(previous);
}

TEST_F(SeededRandom, ShuffleKeepsElementsAndLeavesArgument) {
  const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
  // A single shuffle may return the original order by chance, so one changed order among the 20 is
  // enough.
  bool reordered = false;
  for (int i = 0; i < 20; ++i) {
    auto out = Utility::shuffle(source);
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    auto sorted = out;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, source);
    reordered = reordered || out != source;
  }
  EXPECT_TRUE(reordered);
  EXPECT_EQ(Utility::shuffle(std::vector<std::string>{"a"}), std::vector<std::string>{"a"});
  EXPECT_TRUE(Utility::shuffle(std::vector<int>{}).empty());
}

TEST(CloneTest, SharesNothingWithTheSource) {
  using platform::Value;
  Value source = Value::record({{"rows", Value::list({Value::list({1, "a"}), Value::list({2.5, "b"})})}, {"name", "x"}});
  // The edits below reach into a list inside a list and into the record itself. A copy that shared
  // its inner lists would pass the equality check and then change the source.
  auto copy = Utility::clone(source);
  EXPECT_EQ(copy, source);
  (*copy.field("rows").at(0).asList())[1] = "changed";
  (*copy.asRecord())["name"] = "y";
  EXPECT_EQ(source.field("rows").at(0).at(1), Value("a"));
  EXPECT_EQ(source.field("name"), Value("x"));
}

TEST(AbsTest, TruncatesTowardZero) {
  struct Case {
    double n;
    std::int64_t expected;
  };
  for (auto c : {Case{-3, 3}, Case{2.9, 2}, Case{-2.9, 2}, Case{0, 0}, Case{-0.5, 0}}) {
    EXPECT_EQ(Utility::_abs(c.n), c.expected) << c.n;
  }
  EXPECT_EQ(Utility::_abs(std::numeric_limits<double>::quiet_NaN()), 0);
  // Too large for a 64-bit integer, so the result stops at the maximum; NaN above gives 0.
  EXPECT_EQ(Utility::_abs(1e30), INT64_MAX);
  // The difference of 6.7 is cut to 6, in either order of the arguments. The distance below comes
  // from sides 3 and 4.
  EXPECT_EQ(Utility::_abs2pt(3.5, 10.2), 6);
  EXPECT_EQ(Utility::_abs2pt(10.2, 3.5), 6);
  EXPECT_DOUBLE_EQ(Utility::_absXY({1, 2}, {4, 6}), 5.0);
}

// Tabs stay even at the ends, inner spaces are kept, and text of nothing but spaces and breaks
// becomes empty.
TEST(TrimTest, StripsOnlySpacesAndLineBreaks) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (auto c : {Case{" \r\nab c \n", "ab c"}, Case{"\tab\t", "\tab\t"},
                 Case{"\xE3\x80\x80x ", "\xE3\x80\x80x"}, Case{" \r\n ", ""}, Case{"", ""}, Case{"a", "a"}}) {
    EXPECT_EQ(MyUtil::trim(c.in), c.out) << c.in;
  }
}

struct SortCase {
  const char* what;
  std::vector<double> ys;  // of the container's children, from slot 0
  std::vector<int> listed;  // the children (by first slot) in list order
  std::vector<int> after;   // the first slots of the children, from slot 0, after one call
};

class SortYTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortYTest, OneCallOrdersTheListedSlots) {
  const auto& c = GetParam();
  platform::Container box;
  std::vector<platform::DisplayObject*> kids;
  for (double y : c.ys) {
    auto o = std::make_shared<platform::Container>();
    o->y = y;
    // The id records the first slot, so order() can report where each child went. The box keeps
    // the children alive once the local pointer is gone.
    o->id = static_cast<int>(kids.size());
    kids.push_back(box.addChild(o));
  }
  std::vector<platform::DisplayObject*> list;
  for (int i : c.listed) list.push_back(kids[static_cast<std::size_t>(i)]);
  auto order = [&] {
    std::vector<int> out;
    for (auto& k : box.children()) out.push_back(k->id);
    return out;
  };
  Utility::sortY(list, box);
  EXPECT_EQ(order(), c.after) << c.what;
  // The list is still in its first order, so children with equal y must be placed by the list
  // again and not by the slots they now hold.
  Utility::sortY(list, box);
  EXPECT_EQ(order(), c.after) << c.what << ": a second call changes nothing";
}

// Listed children are sorted by y and dealt out over the slots they already held. In the third
// case slots 0, 2, 4 and 5 hold y 5, 2, 9 and 1, so they receive children 5, 2, 0 and 4, while 1
// and 3 stay put.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortYTest,
    ::testing::Values(SortCase{"y 3 1 0 2 in slots 0..3", {3, 1, 0, 2}, {0, 1, 2, 3}, {2, 1, 3, 0}},
                      SortCase{"reversed", {4, 3, 2, 1, 0}, {0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}},
                      SortCase{"unlisted children keep their slots",
                               {5, -1, 2, -2, 9, 1},
                               {0, 2, 4, 5},
                               {5, 1, 2, 3, 0, 4}},
                      SortCase{"only the listed ones move", {3, 1, 0}, {0, 2}, {2, 1, 0}},
                      SortCase{"equal y keep the list order", {7, 2, 7}, {2, 0, 1}, {1, 2, 0}},
                      SortCase{"already in order", {0, 1, 2}, {2, 1, 0}, {0, 1, 2}},
                      SortCase{"listed twice", {2, 1}, {0, 1, 0}, {1, 0}}));

TEST(SortYTest, SkipsWhatIsNotAChild) {
  platform::Container box, elsewhere;
  auto a = std::make_shared<platform::Container>();
  auto b = std::make_shared<platform::Container>();
  auto stray = std::make_shared<platform::Container>();
  a->y = 5;
  b->y = 1;
  // The smallest y of the three: if the stray were counted, it would claim the first slot.
  stray->y = 0;
  box.addChild(a);
  box.addChild(b);
  elsewhere.addChild(stray);
  Utility::sortY({a.get(), nullptr, stray.get(), b.get()}, box);
  EXPECT_EQ(box.getChildIndex(b.get()), 0);
  EXPECT_EQ(box.getChildIndex(a.get()), 1);
  EXPECT_EQ(stray->parent(), &elsewhere);
  // An empty list is accepted.
  Utility::sortY({}, box);
}

TEST(StagePointTest, OriginThroughNestedMovesAndScales) {
  auto stage = std::make_shared<platform::Stage>();
  auto outer = std::make_shared<platform::Container>();
  auto inner = std::make_shared<platform::Container>();
  outer->x = 100;
  outer->y = 50;
  outer->scaleX = 2;
  outer->scaleY = -1;
  inner->x = 10;
  inner->y = 20;
  stage->addChild(outer);
  outer->addChild(inner);
  // The inner origin goes through the outer scale and then the outer offset: x = 100 + 2 * 10 =
  // 120, y = 50 - 1 * 20 = 30. Both helpers must agree.
  for (auto p : {Utility::localToStage(*inner), MyUtil::getGlobalPoint(*inner)}) {
    EXPECT_DOUBLE_EQ(p.x, 120);
    EXPECT_DOUBLE_EQ(p.y, 30);
  }
  EXPECT_DOUBLE_EQ(Utility::localToStage(*stage).x, 0);
}

TEST(WebOpenTest, ReportsWhetherTheBrowserOpened) {
  auto opener = std::make_unique<platform::RecordingUrlOpener>(true);
  // Ownership moves to the browser on the next line. This raw pointer is good until another opener
  // is installed, so the recorded pages are read before that.
  auto* rec = opener.get();
  platform::WebBrowser::setOpener(std::move(opener));
  EXPECT_TRUE(MyUtil::webOpen("https://example.com/review"));
  EXPECT_FALSE(MyUtil::webOpen("not a page"));
  // The refused text is not in the record, so it was turned down before reaching the opener.
  EXPECT_EQ(rec->opened(), std::vector<std::string>{"https://example.com/review"});
  // This opener reports failure, which webOpen must pass on even for a well-formed address.
  platform::WebBrowser::setOpener(std::make_unique<platform::RecordingUrlOpener>(false));
  EXPECT_FALSE(MyUtil::webOpen("https://example.com/share"));
  platform::WebBrowser::setOpener(nullptr);
}

}  // namespace
