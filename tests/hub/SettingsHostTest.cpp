// Every screen with a settings button answers the panel's call back when it
// has closed; a host that does not would log the missed call.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "app/Setting_pop.h"
#include "day/DayFixture.h"
#include "day/GameScene.h"
#include "hub/StandbyScene.h"
#include "platform/core/log.h"

namespace {
class SettingsHostTest : public HubFixture {
 protected:
  // Both real scenes are registered here, since the panel has to be opened from a host's own
  // header button.
  void SetUp() override {
    HubFixture::SetUp();
    useTables(dayTables());
    // Filled only when still null, and before Setting_pop is built on the same Main.
    if (!main->so) main->so = store;
    main->setting_pop = std::make_shared<Setting_pop>(*main);
    savedata->addBukkenData(pro->getSingleBukkenData(1, 1), 3);
    main->sceneController->registScence("StandbyScene", [](Main& m) { return std::make_shared<StandbyScene>(m); });
    main->sceneController->registScence("GameScene", [](Main& m) { return std::make_shared<GameScene>(m); });
    // The lambda holds this and copies each line of level Warn or above into warnings, where the
    // test searches them afterwards.
    platform::setLogSink([this](platform::LogLevel level, std::string_view line) {
      if (level >= platform::LogLevel::Warn) warnings.emplace_back(line);
    });
  }
  void TearDown() override {
    // Replaced before the fixture goes: a line logged later would otherwise be pushed into a
    // destroyed vector.
    platform::setLogSink({});
    HubFixture::TearDown();
  }
  std::vector<std::string> warnings;
};
}  // namespace

TEST_F(SettingsHostTest, EveryHostAnswersThePanelsCallBack) {
  for (const char* cls : {"StandbyScene", "GameScene"}) {
    SCOPED_TRACE(cls);
    // Emptied for each host, so a missed call is charged to the class named in the trace.
    warnings.clear();
    main->sceneController->toScene(cls);
    ASSERT_TRUE(reach(cls, 400));
    auto* host = main->sceneController->currentScene();
    EXPECT_TRUE(host->offersMethod("close_setting_pop"));
    tapPath(*host, "_header.setting_btn");
    auto pop = main->call_setting_pop();
    EXPECT_EQ(pop->parent(), host) << "the panel opens over its host";
    ticks(30);
    tapAt(pop->find("_animation._in.close_btn"));
    ticks(30);
    EXPECT_FALSE(pop->visible);
    // Other warnings are tolerated; one that names close_setting_pop means the call back found no
    // answer.
    for (const auto& w : warnings) EXPECT_EQ(w.find("close_setting_pop"), std::string::npos) << w;
  }
}
