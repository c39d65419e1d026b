// The office screen played by taps: the pages, locked and unlocked cells,
// the details with buy or move, the progress count and the shop notice.
#include "common/Utility.h"
#include "frame/ScreensFixture.h"
#include "office/Kaihou_dialog.h"
#include "office/OfficeLoading_pop.h"
#include "office/OfficeRules.h"
#include "office/Office_detail_pop.h"
#include "office/PowerUpScene.h"
#include "platform/clip/clip_contract.h"

namespace {

// Every test begins with open(), which sets the scene pointer that page() and untilClosable() then
// use without a check.
class PowerUpSceneTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    registerScene<PowerUpScene>("PowerUpScene");
  }
  PowerUpScene* open(double money, int step) {
    savedata->setMoney(money);
    savedata->setDebtStep(step);
    // Saved before the scene opens, so the scene is built from the money and debt step given here.
    savedata->_save();
    scene = openOverHub<PowerUpScene>("PowerUpScene");
    // Drops the sounds made while opening, so that sounds.back() and count() speak only of what
    // the test itself does.
    sounds.clear();
    return scene;
  }
  // Moves forward only: a page at or before the current one needs no tap. The loop ends when
  // page_no reaches n, so n must not exceed the last page, 4.
  void page(int n) {
    while (scene->page_no < n) tap(scene, "next_btn");
  }
  // Ticks until the progress popup can be closed, and the count of them.
  int untilClosable() {
    int n = 0;
    // The cap of 300 ticks makes a popup that never shows its button fail the comparison of the
    // count instead of hanging the run.
    while (!shows(scene, "loading_pop.close_btn") && n < 300) {
      ticks(1);
      ++n;
    }
    return n;
  }
  PowerUpScene* scene = nullptr;
};

TEST_F(PowerUpSceneTest, DrawnContentFitsTheContracts) {
  for (const auto& c : PowerUpScene::contracts())
    EXPECT_EQ(platform::checkContract(platform::ClipLibrary::instance(), c), std::vector<std::string>{}) << c.symbol;
}

TEST_F(PowerUpSceneTest, PagesShowLockedAndUnlockedOffices) {
  open(0, 0);
  EXPECT_EQ(textOf(scene, "page_txt"), "1 / 4");
  EXPECT_FALSE(shows(scene, "prev_btn"));
  EXPECT_TRUE(shows(scene, "next_btn"));
  // Office 1: owned, current, unlocked.
  EXPECT_EQ(textOf(scene, "list1.name_txt"), pro->getOfficeMastaByNo(1)->getOfficeName());
  EXPECT_TRUE(shows(scene, "list1.boughtMC"));
  EXPECT_TRUE(shows(scene, "list1._selectwaku"));
  EXPECT_FALSE(shows(scene, "list1.lockMC"));
  // Office 2: locked with the amount still to repay.
  auto o2 = pro->getOfficeMastaByNo(2);
  EXPECT_EQ(textOf(scene, "list2.name_txt"), "?????");
  EXPECT_TRUE(shows(scene, "list2.lockMC"));
  EXPECT_FALSE(shows(scene, "list2.miruMC"));
  // The lock shows how much must still be repaid: the debt left at step 0 less the debt left at
  // the step that unlocks office 2. If 1000 were left at first and 700 at that step, the text
  // would have to contain 300, formatted as yen.
  auto still = savedata->getNokoriHensaigaku(0) - savedata->getNokoriHensaigaku(o2->getKaihouLv());
  EXPECT_NE(textOf(scene, "list2.lockMC.jouken_txt").find(Utility::converFixYenString(static_cast<double>(still))),
            std::string::npos);
  tap(scene, "list2");
  EXPECT_EQ(sounds.back(), "ng");
  EXPECT_FALSE(shows(scene, "detail_pop"));
  page(4);
  EXPECT_EQ(textOf(scene, "page_txt"), "4 / 4");
  EXPECT_FALSE(shows(scene, "next_btn"));
  // Called directly, because the button is hidden on the last page and a tap would not reach the
  // handler.
  scene->_next_btn();  // nothing past the last page
  EXPECT_EQ(scene->page_no, 4);
}

TEST_F(PowerUpSceneTest, PurchaseWithExactMoneyCountsTo100AndTellsOfTheShop) {
  auto o2 = pro->getOfficeMastaByNo(2);
  // Both values sit on the limit: the money equals the price and the debt step equals the
  // unlocking level. The purchase must pass and leave a balance of exactly 0.
  open(static_cast<double>(o2->getCost()), o2->getKaihouLv());
  EXPECT_EQ(textOf(scene, "list2.name_txt"), o2->getOfficeName());
  tap(scene, "list2");
  ASSERT_TRUE(shows(scene, "detail_pop"));
  // Frame 1 of the button is its buy form; frame 2, checked in the move test, is shown for an
  // office already owned.
  EXPECT_EQ(scene->findAs<platform::MovieClip>("detail_pop.yes_btn")->currentFrame(), 1);
  EXPECT_FALSE(shows(scene, "detail_pop.boughtStamp"));
  tap(scene, "detail_pop.yes_btn");
  EXPECT_EQ(sounds.back(), "construct");
  EXPECT_EQ(count(sounds, "casher"), 1);
  EXPECT_FALSE(shows(scene, "detail_pop"));
  EXPECT_TRUE(shows(scene, "loading_pop"));
  EXPECT_TRUE(shows(scene, "miniBill"));
  EXPECT_EQ(savedata->getMoney(), 0);
  EXPECT_EQ(savedata->stageNo, 2);
  {
    // A second Savedata reads the same store from disk, which proves that the purchase was written
    // and not only held in memory.
    Savedata disk(platform::Store::open("game", folder), *pro);
    EXPECT_EQ(disk.stageNo, 2);
    EXPECT_TRUE(OfficeRules::isBought(disk, 2));
  }
  EXPECT_TRUE(shows(scene, "list2._selectwaku"));
  EXPECT_FALSE(shows(scene, "list1._selectwaku"));
  tap(scene, "loading_pop.close_btn");  // hidden yet: nothing
  EXPECT_TRUE(shows(scene, "loading_pop"));
  EXPECT_EQ(untilClosable(), OfficeProgress::CLOSE_AT + 10);
  EXPECT_EQ(textOf(scene, "loading_pop.loadingMC.per_txt"), "100%");
  EXPECT_EQ(count(sounds, "comp"), 1);
  tap(scene, "loading_pop.close_btn");
  EXPECT_FALSE(shows(scene, "loading_pop"));
  // Area 2's shop story is untold: the notice tells of its shop.
  ASSERT_TRUE(shows(scene, "kaihou_dialog"));
  EXPECT_NE(textOf(scene, "kaihou_dialog._dialog.naiyou_txt").find("店舗"), std::string::npos);
  auto* dialog = scene->kaihou_dialog();
  // More ticks than the opening needs, so finding frame 21 afterwards shows that the notice has
  // stopped there and waits for a tap.
  ticks(25);
  EXPECT_EQ(dialog->currentFrame(), 21);
  tap(scene, "kaihou_dialog._dialog.naiyou_txt");
  ticks(30);
  EXPECT_FALSE(shows(scene, "kaihou_dialog"));
}

TEST_F(PowerUpSceneTest, ShortMoneyIsRefusedAndTheButtonGreyed) {
  auto o2 = pro->getOfficeMastaByNo(2);
  // One below the price, the nearest amount that must be refused.
  open(static_cast<double>(o2->getCost()) - 1, o2->getKaihouLv());
  tap(scene, "list2");
  auto* yes = scene->find("detail_pop.yes_btn");
  // The greyed button stays registered for clicks; otherwise the tap below could not answer with
  // the refusal sound.
  ASSERT_NE(main->myClickManager->find(yes), nullptr);
  tap(scene, "detail_pop.yes_btn");
  EXPECT_EQ(sounds.back(), "ng");
  EXPECT_TRUE(shows(scene, "detail_pop"));
  EXPECT_FALSE(OfficeRules::isBought(*savedata, 2));
  tap(scene, "detail_pop.no_btn");
  EXPECT_FALSE(shows(scene, "detail_pop"));
}

TEST_F(PowerUpSceneTest, MovingToTheCurrentOfficeStillRunsAndSaves) {
  open(0, 0);
  tap(scene, "list1");
  ASSERT_TRUE(shows(scene, "detail_pop"));
  EXPECT_EQ(scene->findAs<platform::MovieClip>("detail_pop.yes_btn")->currentFrame(), 2);
  EXPECT_TRUE(shows(scene, "detail_pop.boughtStamp"));
  EXPECT_TRUE(shows(scene, "detail_pop._selectwaku"));
  // Confirming the office already in use is not skipped: the progress popup runs as for any move,
  // but no bill appears since nothing is paid.
  tap(scene, "detail_pop.yes_btn");
  EXPECT_TRUE(shows(scene, "loading_pop"));
  EXPECT_FALSE(shows(scene, "miniBill"));
  EXPECT_EQ(untilClosable(), 61);
  tap(scene, "loading_pop.close_btn");
  EXPECT_FALSE(shows(scene, "kaihou_dialog"));
  tap(scene, "back_btn");
  // The back button uses the same sound as a refusal, so the change of scene checked next is what
  // shows that it worked.
  EXPECT_EQ(sounds.back(), "ng");
  EXPECT_TRUE(waitStarted("StandbyScene"));
}

TEST_F(PowerUpSceneTest, Screenshots) {
  auto o2 = pro->getOfficeMastaByNo(2);
  // Three times the price, so money is left on screen after the purchase. The pictures follow one
  // session, each needing the state the step before it left.
  open(static_cast<double>(o2->getCost()) * 3, o2->getKaihouLv());
  ticks(4);
  EXPECT_TRUE(runtime->screenshot(shot("office_list")));
  tap(scene, "list2");
  ticks(2);
  EXPECT_TRUE(runtime->screenshot(shot("office_detail")));
  tap(scene, "detail_pop.yes_btn");
  ticks(60);
  EXPECT_TRUE(runtime->screenshot(shot("office_loading")));
  untilClosable();
  tap(scene, "loading_pop.close_btn");
  ticks(22);
  EXPECT_TRUE(runtime->screenshot(shot("office_kaihou")));
  // The notice has to be closed before paging, and the ticks after the tap let its closing
  // animation finish.
  tap(scene, "kaihou_dialog._dialog.naiyou_txt");
  ticks(30);
  page(2);
  ticks(2);
  EXPECT_TRUE(runtime->screenshot(shot("office_page2")));
}

}  // namespace
