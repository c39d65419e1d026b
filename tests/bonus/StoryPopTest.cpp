/*
 * Drives the story popup through a whole call: the telephone rings, a tap answers it, the text
 * types itself out, samples open a card, and the close button reports back to the host. The
 * fixture puts the popup on the main clip and advances it from a stage frame handler, so the tests
 * move time with ticks and act through taps. The typewriter test instead steps a message box of
 * its own by hand, to measure the pause after each character.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bonus/MsgPop.h"
#include "bonus/StoryHost.h"
#include "bonus/Story_pop.h"
#include "common/MySound.h"
#include "data/ShopMastaType.h"
#include "day/MainFixture.h"
#include "platform/clip/clip_library.h"
#include "stock/CloseUp_pop.h"
#include "platform/text/text_field.h"

namespace {
class StandInStoryHost : public StoryHost {
 public:
  // Keeps the mode flag of each close in order, so a test sees both how often the host was told
  // and for which call; a low call gives false.
  void notify_CloseStoryPop(bool high) override { closed.push_back(high); }
  std::vector<bool> closed;
};

// Ticks until the field shows `n` characters; the tick count, or -1.
int ticksUntilShown(MsgPop& box, platform::TextField& field, std::size_t n) {
  // The limit of 400 makes a box that stops typing fail the test instead of hanging it.
  for (int t = 1; t <= 400; ++t) {
    box.play_loop();
    std::size_t shown = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so the three bytes of "あ" count once. Line breaks are left out too, so in "あ\rい"
    // the second character counted is "い".
    for (unsigned char c : field.text())
      if ((c & 0xC0) != 0x80 && c != '\n' && c != '\r') ++shown;
    if (shown >= n) return t;
  }
  return -1;
}
}  // namespace

class StoryPopTest : public MainFixture {
 protected:
  StoryPopTest() : MainFixture(3) {}
  void SetUp() override {
    MainFixture::SetUp();
    useShippedTables();
    pop = std::make_shared<Story_pop>();
    main->addChild(pop);
    pop->_init(host, *main);
    // Registered under the address of host, which is the key TearDown uses to take it off again.
    runtime->stage().addFrameHandler(&host, [this] { pop->play_loop(); });
  }
  void TearDown() override {
    // The handler has to go first, because its lambda calls through pop, which is reset below.
    runtime->stage().removeFrameHandlers(&host);
    pop->_remove();
    pop.reset();
    MainFixture::TearDown();
  }
  std::string story() const { return pop->dialog()->findAs<platform::TextField>("story_txt")->text(); }
  bool telephoneRinging() const {
    auto* s = main->soundMaster->manager().se("telephone");
    return s && s->channel().isPlaying();
  }

  StandInStoryHost host;
  std::shared_ptr<Story_pop> pop;
};

TEST_F(StoryPopTest, ContractsMatchTheDrawnContent) {
  auto& lib = platform::ClipLibrary::instance();
  for (auto& c : Story_pop::contracts()) {
    auto problems = platform::checkContract(lib, c);
    EXPECT_TRUE(problems.empty()) << c.symbol << ": " << (problems.empty() ? "" : problems.front());
  }
}

TEST_F(StoryPopTest, TypewriterPausesAfterCommasStopsAndLineBreaks) {
  struct Case {
    std::string text;
    std::vector<int> gaps;  // ticks between one character and the next
  };
  // A gap is 2 ticks plus the pause of the character before it. In "あ、い" the comma follows after 2
  // ticks, and "い" after another 2 + 4 = 6.
  const Case cases[] = {
      {"あいう", {2, 2}},
      {"あ、い", {2, 2 + 4}},
      {"あ。い", {2, 2 + 8}},
      {"あ\rい", {2 + 10}},
      // The hidden mark waits its 2 + 2 from the frame it is read in.
      {"あ@い", {5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto holder = std::make_shared<MsgPop>();
    auto& box = *holder;
    main->addChild(holder);
    box._ini(*main, *pop);
    auto* field = box.findAs<platform::TextField>("story_txt");
    box._start(c.text);
    ASSERT_GT(ticksUntilShown(box, *field, 1), 0);
    std::vector<int> gaps;
    // Each call counts from 1 again, starting where the last one returned, so its result is the
    // gap itself and not a running total.
    for (std::size_t n = 2; n <= c.gaps.size() + 1; ++n) {
      int at = ticksUntilShown(box, *field, n);
      ASSERT_GT(at, 0);
      gaps.push_back(at);
    }
    EXPECT_EQ(gaps, c.gaps);
    EXPECT_EQ(field->text().find('@'), std::string::npos);
    box.removeFromParent();
  }
}

TEST_F(StoryPopTest, CallRingsUntilAnsweredTypesTheStoryAndClosesOnlyWhenComplete) {
  auto shop = pro->getShopMasta()[2];
  ASSERT_TRUE(pop->_startLow(shop));
  EXPECT_TRUE(telephoneRinging());
  EXPECT_FALSE(pop->_startHigh(shop));  // a call under way is not started again
  // The refused high call must also leave the mode of the running low call untouched.
  EXPECT_FALSE(pop->highMode);
  ticks(30);
  EXPECT_TRUE(story().empty());  // nothing types while it rings

  // Samples: the area's 2nd to 4th rows.
  auto rows = pro->getAreaBukkenMasta(shop->getAreaNo());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pop->samples()[static_cast<std::size_t>(i)]->getBukkenName(), rows[static_cast<std::size_t>(i + 1)]->getBukkenName());

  sounds.clear();
  tapAt(pop->find("_telephone"));
  EXPECT_FALSE(telephoneRinging());
  EXPECT_EQ(count(sounds, "pickup"), 1);
  auto* box = pop->dialog();
  EXPECT_TRUE(box->visible);
  EXPECT_FALSE(box->find("close_btn")->visible);
  ticks(20);
  EXPECT_FALSE(story().empty());
  EXPECT_FALSE(box->isWriteEnd());
  pop->dialog()->find("close_btn")->visible = true;  // a tap that reaches it early does nothing
  tapAt(box->find("close_btn"));
  EXPECT_TRUE(host.closed.empty());
  // Hidden again, so that finding it visible after the text ends proves the box showed it by
  // itself.
  box->find("close_btn")->visible = false;

  // A sample opens its card, with no count line.
  tapAt(box->find("samples.sample2"));
  ASSERT_NE(pop->closeUp(), nullptr);
  EXPECT_TRUE(pop->closeUp()->visible);
  ticks(12);
  EXPECT_FALSE(pop->closeUp()->find("targetMC.cntMC")->visible);
  tapAt(pop->closeUp()->find("close_btn"));
  ticks(12);

  // Stops at the end of the text, or after 24 * 60 = 1440 ticks if it never ends.
  for (int i = 0; i < 24 * 60 && !box->isWriteEnd(); ++i) ticks(1);
  ASSERT_TRUE(box->isWriteEnd());
  EXPECT_TRUE(box->find("close_btn")->visible);
  sounds.clear();
  tapAt(box->find("close_btn"));
  EXPECT_EQ(host.closed, std::vector<bool>{false});
  EXPECT_FALSE(pop->visible);
  EXPECT_FALSE(pop->isOpen());

  // The next call begins with the telephone again.
  ASSERT_TRUE(pop->_startHigh(shop));
  EXPECT_TRUE(pop->find("_telephone")->visible);
  // High samples begin at the seventh row, index 6, where low ones began at index 1.
  EXPECT_EQ(pop->samples()[0]->getBukkenName(), rows[6]->getBukkenName());
}

TEST_F(StoryPopTest, GoingAwayWhileRingingStopsTheTelephoneAndItsTaps) {
  ASSERT_TRUE(pop->_startLow(pro->getShopMasta()[1]));
  ASSERT_TRUE(telephoneRinging());
  // TearDown calls _remove again, so a second call has to be harmless.
  pop->_remove();
  EXPECT_FALSE(telephoneRinging());
  EXPECT_EQ(main->myClickManager->size(), 0u);
}
