#include <algorithm>
// The popups the hub hosts: the story chain (low, then high, then the
// newspaper), the weekly bonus on the work button, and leaving the hub with
// a call ringing or the paper open.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "bonus/Bonus_pop.h"
#include "bonus/MsgPop.h"
#include "bonus/Story_pop.h"
#include "common/MySound.h"
#include "day/ScreenProbe.h"
#include "hub/StandbyScene.h"
#include "platform/display/bitmap.h"
#include "wairo/Hyouban_pop.h"

namespace {
class HubPopupsTest : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    main->ad_feed2 = main->adManager->addInFeed(600, 120);
    main->sceneController->registScence("StandbyScene", [](Main& m) { return std::make_shared<StandbyScene>(m); });
    standIn("GameScene");
  }
  StandbyScene* open() {
    main->sceneController->toScene("StandbyScene");
    EXPECT_TRUE(reach("StandbyScene"));
    return current<StandbyScene>();
  }
  // Debt step 1 opens the first area's high-rank tier; both its stories wait.
  void pendingStories() {
    store->set("debt_step", platform::Value(1));
    store->set("store_kaihou_story_low", platform::Value::list({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    store->set("store_kaihou_story_high", platform::Value::list({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    savedata->_load();
  }
  bool ringing() const {
    auto* s = main->soundMaster->manager().se("telephone");
    return s && s->channel().isPlaying();
  }
  // Answers the call and reads it to its end, then closes it.
  void answerAndRead(StandbyScene& hub) {
    auto* story = hub.storyPop();
    tapAt(story->find("_telephone"));
    for (int i = 0; i < 24 * 60 && !story->dialog()->isWriteEnd(); ++i) ticks(1);
    ASSERT_TRUE(story->dialog()->isWriteEnd());
    tapAt(story->dialog()->find("close_btn"));
  }
};
}  // namespace

TEST_F(HubPopupsTest, StoriesPlayOneAfterAnotherThenTheNewspaper) {
  pendingStories();
  savedata->newsFlg = true;
  savedata->setTodayShopData(Savedata::ShopOffer(9, {pro->getSingleBukkenData(1, 1)}));
  auto* hub = open();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->storyLv, 1);
  EXPECT_FALSE(hub->isHighStory);
  EXPECT_TRUE(hub->storyPop()->isOpen());
  EXPECT_TRUE(ringing());
  EXPECT_FALSE(hub->hyoubanPop()->visible);  // the paper waits for the stories

  // The tutorial's end asks again while the call is open: it is not rung twice.
  sounds.clear();
  hub->notify_tutorialEnd();
  EXPECT_EQ(count(sounds, "telephone"), 0);

  answerAndRead(*hub);
  EXPECT_EQ((*savedata->getShopData().begin()).size(), 1u);  // a low story keeps the offer
  EXPECT_EQ(hub->storyLv, 1);
  EXPECT_TRUE(hub->isHighStory);
  EXPECT_TRUE(hub->storyPop()->isOpen());
  EXPECT_TRUE(hub->storyPop()->find("_telephone")->visible);
  EXPECT_TRUE(ringing());

  answerAndRead(*hub);
  EXPECT_TRUE(savedata->getShopData().empty());  // a high story drops the day's offer
  EXPECT_EQ(hub->storyLv, 0);
  EXPECT_EQ(savedata->checkStoreStoryLow(), 0);
  EXPECT_EQ(savedata->checkStoreStoryHigh(), 0);
  auto* paper = hub->hyoubanPop();
  EXPECT_TRUE(paper->visible);
  EXPECT_EQ(paper->warnLv, Hyouban_pop::BAD_NEWS);
  ticks(8);
  expectScreenshot(*runtime, std::string(KANO_BINARY_DIR) + "/hub_bad_news_banner.png",
                   {{610, 185, 0xD9433B, "the falling banner's red"}});
  ticks(16);
  EXPECT_TRUE(hub->find("caution_dialog")->visible);
  ticks(30);
  expectScreenshot(*runtime, std::string(KANO_BINARY_DIR) + "/hub_bad_news_dialog.png", {});
}

TEST_F(HubPopupsTest, APendingBonusOpensTheBoxesAndTheDayStartsAtThePick) {
  savedata->bonusFlg = 1;
  savedata->addBukkenData(pro->getSingleBukkenData(1, 1), 3);
  savedata->_save();
  auto* hub = open();
  tapAt(hub->find("work_btn"));
  auto* bonus = hub->bonusPop();
  EXPECT_TRUE(bonus->visible);
  for (int i = 0; i < 24 * 3 && !bonus->find("yajirushi1")->visible; ++i) ticks(1);
  tapAt(bonus->find("_box3"));
  const double won = bonus->bonus_bairitsu;
  for (int i = 0; i < 24 * 3 && !bonus->closable(); ++i) ticks(1);
  tapAt(bonus);
  EXPECT_TRUE(reach("GameScene"));
  EXPECT_EQ(savedata->todayBairitsu, won);
  EXPECT_EQ(savedata->bonusFlg, 0);
}

TEST_F(HubPopupsTest, LeavingWithACallRingingOrThePaperOpenLeavesNothingBehind) {
  pendingStories();
  auto* hub = open();
  ASSERT_TRUE(ringing());
  main->sceneController->toScene("GameScene");
  EXPECT_TRUE(reach("GameScene"));
  EXPECT_FALSE(ringing());
  EXPECT_EQ(main->myClickManager->size(), 0u);

  savedata->saveStoryLog(false, 1);
  savedata->saveStoryLog(true, 1);
  savedata->newsFlg = true;
  hub = open();
  ASSERT_NE(hub, nullptr);
  ticks(40);
  ASSERT_EQ(main->ad_feed2->StartFlg, 1);
  main->sceneController->toScene("GameScene");
  EXPECT_TRUE(reach("GameScene"));
  EXPECT_EQ(main->ad_feed2->StartFlg, 0);
  EXPECT_EQ(main->myClickManager->size(), 0u);
}

// The paper a hub opens with decodes in the background while the hub is built under the loading cover,
// not inside the tick it opens in; a hub that goes before showing it lets it go.
TEST_F(HubPopupsTest, TheNewspaperDecodesWhileTheHubIsBuilt) {
  if (platform::BitmapData::held("News_2")) GTEST_SKIP() << "this process showed the paper already";
  {
    StandbyScene quiet(*main);
    EXPECT_FALSE(platform::BitmapData::preloading("News_2"));
  }
  savedata->newsFlg = true;
  {
    StandbyScene hub(*main);
    EXPECT_TRUE(platform::BitmapData::preloading("News_2"));
  }
  EXPECT_FALSE(platform::BitmapData::preloading("News_2"));
}

// The banner the bad news comes down with is asked for ahead when the hub is built under the cover, and
// the paper when the banner starts down: neither is made in the frame it first shows.
TEST_F(HubPopupsTest, TheBadNewsBannerAndPaperAreMadeAheadOfShowing) {
  savedata->newsFlg = true;
  main->sceneController->toScene("StandbyScene");
  std::vector<std::weak_ptr<platform::DisplayObject>> asked;
  for (int i = 0; i < 200 && !current<StandbyScene>(); ++i) {
    runtime->step();
    for (auto& w : runtime->stage().takeReadyAhead()) asked.push_back(w);
  }
  auto* hub = current<StandbyScene>();
  ASSERT_NE(hub, nullptr);
  auto wasAsked = [&](const char* path) {
    const platform::DisplayObject* o = hub->find(path);
    return o && std::any_of(asked.begin(), asked.end(), [&](const auto& w) { return w.lock().get() == o; });
  };
  EXPECT_TRUE(wasAsked("hyouban_pop.downMC"));
  EXPECT_FALSE(wasAsked("hyouban_pop.newspaper")) << "its picture is taken when the news starts";
  for (int i = 0; i < 200 && !hub->find("hyouban_pop.downMC")->visible; ++i) {
    runtime->step();
    for (auto& w : runtime->stage().takeReadyAhead()) asked.push_back(w);
  }
  ASSERT_TRUE(hub->find("hyouban_pop.downMC")->visible);
  EXPECT_TRUE(wasAsked("hyouban_pop.newspaper"));
  EXPECT_FALSE(hub->find("hyouban_pop.newspaper")->visible);
}
