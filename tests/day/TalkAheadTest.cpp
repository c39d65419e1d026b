#include <functional>

#include "CounterFixture.h"
#include "platform/render/renderer.h"

// The day drawn every tick, as the window draws it, so the renderer's work ahead happens as it would.
class TalkAheadFixture : public CounterFixture {
 protected:
  void SetUp() override {
    CounterFixture::SetUp();
    runtime->setAfterTick([this] { runtime->renderer()->render(runtime->stage()); });
  }
  void TearDown() override {
    runtime->setAfterTick(nullptr);
    CounterFixture::TearDown();
  }

  bool tickUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) runtime->step();
    return done();
  }
  // The figure whose walk ends at the counter.
  Charactor* comingToCounter() const {
    auto* counter = scene->find("chair_0_p");
    for (auto& c : scene->floor->charactors()) {
      auto* end = c->route().empty() ? c->getNextMC() : c->route().back();
      if (c->isMoving() && end == counter) return c.get();
    }
    return nullptr;
  }
  platform::TextField* field(const std::string& path) const { return scene->findAs<platform::TextField>(path); }
  const platform::Raster* rasterOf(const std::string& path) const {
    return field(path)->raster(runtime->renderer()->view().scale);
  }
  const platform::Bitmap* portrait() const {
    auto* holder = scene->findAs<platform::Container>("talk_pop._char");
    if (!holder || holder->numChildren() != 1) return nullptr;
    return dynamic_cast<const platform::Bitmap*>(holder->children().front().get());
  }
};

// The customer walking to the counter has its talk filled in the hidden popup and its texts and portrait
// uploaded before it arrives; the talk then shows that customer with the very pictures made ahead.
TEST_F(TalkAheadFixture, TheTalkIsMadeWhileTheCustomerWalksToTheCounter) {
  open();
  const std::vector<std::string> texts = {"talk_pop.talkBox.name_txt", "talk_pop.talkBox.job_txt",
                                          "talk_pop.talkBox.naiyou_txt"};
  Charactor* coming = nullptr;
  ASSERT_TRUE(tickUntil(
      [&] {
        coming = comingToCounter();
        return coming && textOf(texts[0]) == coming->getMyData()->getCharName();
      },
      24 * 30));
  EXPECT_FALSE(talk().visible);
  EXPECT_EQ(scene->ledger.front_charactor, nullptr);
  const auto& data = *coming->getMyData();
  EXPECT_EQ(textOf(texts[1]), data.getJob());
  EXPECT_EQ(textOf(texts[2]), data.getWantSerifu());
  ASSERT_NE(portrait(), nullptr);
  EXPECT_EQ(portrait()->bitmapData(), BitMapMasta::getInstance().getRealNormalImg(data.getSkinNo()));

  // A few drawn frames later the renderer holds them all: their pixels were given back after the upload.
  ASSERT_TRUE(tickUntil([&] { return runtime->renderer()->aheadWaiting() == 0; }, 24));
  ASSERT_FALSE(talk().visible) << "the walk leaves the renderer time to make them";
  std::vector<std::uint64_t> versions;
  for (const auto& t : texts) {
    const platform::Raster* r = rasterOf(t);
    ASSERT_NE(r, nullptr) << t;
    EXPECT_TRUE(r->pixels.empty()) << t << " was not uploaded ahead";
    versions.push_back(r->version);
  }
  const platform::Bitmap* madeAhead = portrait();
  EXPECT_TRUE(madeAhead->bitmapData()->raster().pixels.empty() && !madeAhead->bitmapData()->preloadingPixels())
      << "the portrait was not uploaded ahead";

  ASSERT_TRUE(tickUntil([&] { return talk().visible; }, 24 * 10));
  EXPECT_EQ(scene->ledger.front_charactor, coming);
  EXPECT_EQ(textOf(texts[0]), data.getCharName());
  EXPECT_EQ(talk().tweet_str, data.getCharName() + "｢" + data.getWantSerifu() + "｣");
  // Set again to the same, nothing was made anew.
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(rasterOf(texts[i])->version, versions[i]) << texts[i];
  EXPECT_EQ(portrait(), madeAhead);
}

// Neither a claimer (its own popup takes it) nor anyone while the talk shows changes what the talk holds.
TEST_F(TalkAheadFixture, AClaimerOrAShowingTalkIsLeftAlone) {
  open();
  auto figures = scene->floor->charactors();
  ASSERT_GE(figures.size(), 3u);
  auto& claimer = *figures[1];
  claimer.isAngry = true;
  flow->nearsFront(claimer);
  EXPECT_EQ(textOf("talk_pop.talkBox.name_txt"), "名前");
  EXPECT_EQ(runtime->stage().takeReadyAhead().size(), 0u);

  auto& c = arrive();
  ticks(2);
  auto& other = *figures[2];
  flow->nearsFront(other);
  EXPECT_EQ(textOf("talk_pop.talkBox.name_txt"), c.getMyData()->getCharName());
  EXPECT_EQ(talk().tweet_str, c.getMyData()->getCharName() + "｢s｣");
}

// The portrait and the stamp a contract shows are made while the customer talks and chooses; the board
// then shows them.
TEST_F(TalkAheadFixture, TheContractPortraitAndStampAreMadeBeforeTheyShow) {
  open();
  auto& c = arrive();
  auto lose = BitMapMasta::getInstance().getRealYouLoseImg(c.getMyData()->getSkinNo());
  ASSERT_NE(lose, BitMapMasta::getInstance().getRealNormalImg(c.getMyData()->getSkinNo()));
  tap("talk_pop._bg");
  ASSERT_TRUE(tickUntil([&] { return select().visible && !select().isFading(); }, 48));
  auto drawnBefore = runtime->renderer()->framesPresented();
  ticks(24 * 8);  // the player thinks it over
  EXPECT_TRUE(lose->raster().pixels.empty() && !lose->preloadingPixels()) << "not uploaded ahead";
  // The renderer lets an unshown texture go after so many drawn frames: a still offer draws none.
  EXPECT_LT(runtime->renderer()->framesPresented() - drawnBefore, 60u);
  tap("select_pop.btn1");
  ASSERT_TRUE(talk().success);
  ticks(1);
  ASSERT_NE(portrait(), nullptr);
  EXPECT_EQ(portrait()->bitmapData(), lose);

  // The stamp lands on the board's sixth frame: its pictures were made while it waited hidden.
  ASSERT_TRUE(tickUntil([&] { return runtime->renderer()->aheadWaiting() == 0; }, 3));
  ASSERT_FALSE(scene->find("talk_pop._result._success")->visible);
  for (const char* part : {"talk_pop._result._success._in.art.ring", "talk_pop._result._success._in.art.word"}) {
    const platform::Raster* r = scene->find(part)->raster(runtime->renderer()->view().scale);
    ASSERT_NE(r, nullptr) << part;
    EXPECT_TRUE(r->pixels.empty()) << part << " was not uploaded ahead";
  }
  ticks(6);
  EXPECT_TRUE(scene->find("talk_pop._result._success")->visible);
}
