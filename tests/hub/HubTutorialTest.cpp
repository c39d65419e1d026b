// The hub under the tutorial: its pages by day and purchase, the seven
// buttons gated while the arrow points at one of them, and the guided taps.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "hub/StandbyScene.h"
#include "tutorial/Tutorial_pop.h"

namespace {
class HubTutorialTest : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    // The tutorial's state and the store are in place before a hub is opened, since the hub picks
    // its page from them as it starts.
    freshTutorial();
    main->so = store;
    main->sceneController->registScence("StandbyScene", [](Main& m) { return std::make_shared<StandbyScene>(m); });
    standIn("GameScene");
    standIn("SearchScene");
    standIn("ListScene");
    savedata->addBukkenData(pro->getSingleBukkenData(1, 1), 3);
  }
  StandbyScene* open() {
    main->sceneController->toScene("StandbyScene");
    EXPECT_TRUE(reach("StandbyScene"));
    return current<StandbyScene>();
  }
  Tutorial_pop& pop(StandbyScene& hub) { return *hub.tutorialPop(); }
};

TEST_F(HubTutorialTest, OnlyTheGuidedButtonWorksAndItTakesThePlayerToTheMarket) {
  auto* hub = open();
  ASSERT_NE(hub, nullptr);
  auto& t = pop(*hub);
  ASSERT_TRUE(t.showing());
  EXPECT_EQ(t.page(), 1);
  tapAt(t.find("_dialog"));
  ASSERT_EQ(t.yajirushiTarget(), hub->find("kounyu_btn"));

  // The other six do nothing at all, not even a sound.
  sounds.clear();
  for (auto* n : {"work_btn", "bukken_btn", "hensai_btn", "powerup_btn", "senden_btn", "zukan_btn"}) {
    tapPath(*hub, n);
    // Two frames give a tap that got through time to begin a scene change, which the start class
    // would then show.
    ticks(2);
    EXPECT_EQ(main->sceneController->getStartClass(), "StandbyScene") << n;
  }
  EXPECT_TRUE(sounds.empty()) << lastSound();
  EXPECT_EQ(t.page(), 2);

  tapPath(*hub, "kounyu_btn");
  EXPECT_TRUE(reach("SearchScene"));
  EXPECT_FALSE(t.showing());
  EXPECT_EQ(t.yajirushiTarget(), nullptr);
}

TEST_F(HubTutorialTest, BackFromThePurchaseTheWorkButtonIsGuidedAndDayTwoEndsTheScenario) {
  auto* hub = open();
  ASSERT_NE(hub, nullptr);
  tapAt(pop(*hub).find("_dialog"));
  tapPath(*hub, "kounyu_btn");
  ASSERT_TRUE(reach("SearchScene"));
  store->set("search_compFlg", platform::Value(1));
  main->sceneController->toTaikiFukki();
  ASSERT_TRUE(reach("StandbyScene"));
  auto& t = pop(*hub);
  EXPECT_EQ(t.page(), 3) << "the hub did not take the purchase up again";
  tapAt(t.find("_dialog"));
  tapAt(t.find("_dialog"));
  ASSERT_EQ(t.yajirushiTarget(), hub->find("work_btn"));
  // The guide has moved on to the work button, so the purchase button that worked before is now
  // gated too.
  tapPath(*hub, "kounyu_btn");
  ticks(2);
  EXPECT_EQ(main->sceneController->getStartClass(), "StandbyScene");
  tapPath(*hub, "work_btn");
  EXPECT_TRUE(reach("GameScene"));
  EXPECT_EQ(store->readInt("standby_compFlg"), 0);

  savedata->days = 2;
  hub = open();
  ASSERT_NE(hub, nullptr);
  auto& t2 = pop(*hub);
  EXPECT_EQ(t2.page(), 6);
  tapAt(t2.find("_dialog"));
  EXPECT_FALSE(t2.showing());
  EXPECT_EQ(store->readInt("standby_compFlg"), 1);
  // Nothing is gated any more.
  tapPath(*hub, "bukken_btn");
  EXPECT_TRUE(reach("ListScene"));
}
}  // namespace
