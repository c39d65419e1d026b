// The held-stock list: the rows and totals, the discard with its identity
// delete and save, and the close-up that grows out of the tapped row.
#include <gtest/gtest.h>

#include "app/SceneController.h"
#include "common/PopTools.h"
#include "common/Utility.h"
#include "data/BukkenData.h"
#include "hub/HubFixture.h"
#include "platform/text/text_field.h"
#include "stock/Check_pop.h"
#include "stock/CloseUp_pop.h"
#include "stock/ListScene.h"

namespace {
class ListTest : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    main->sceneController->registScence("ListScene", [](Main& m) { return std::make_shared<ListScene>(m); });
    standIn("StandbyScene");
  }
  ListScene* open() { return openScene<ListScene>("ListScene"); }
  void hold(int kinds) {
    // Kind k is held 2k times, so every row has its own count: hold(3) gives 2, 4 and 6, a total
    // of 12.
    for (int k = 1; k <= kinds; ++k) savedata->addBukkenData(pro->getSingleBukkenData(1, k), k * 2);
  }
  std::vector<std::string> shownNames(ListScene& s) {
    std::vector<std::string> out;
    // Hidden rows are skipped, so the size of the result is the number of rows on show and the
    // order is the order on screen.
    for (int k = 1; k <= ListScene::ROWS; ++k)
      if (s.find("list" + std::to_string(k))->visible) out.push_back(text(s, "list" + std::to_string(k) + "._in.name_txt"));
    return out;
  }
};
}  // namespace

TEST_F(ListTest, ContractsMatchTheDrawnContent) {
  expectContracts({ListScene::contracts(), Check_pop::contracts(), CloseUp_pop::contracts()});
}

TEST_F(ListTest, RowsAndTotalsFollowTheHeldStock) {
  for (int kinds : {0, 3, 5}) {
    // All three rounds share one savedata. Without clearing both lists, the kinds of one round
    // would still be held in the next and the totals would be too high.
    savedata->getHaveBukkenData().clear();
    savedata->getHaveStockData().clear();
    hold(kinds);
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(shownNames(*s).size(), static_cast<std::size_t>(kinds));
    int sum = 0;
    // The expected total is rebuilt from the rule in hold(): 0 for no kinds, 12 for three, 30 for
    // five.
    for (int k = 1; k <= kinds; ++k) sum += k * 2;
    EXPECT_EQ(text(*s, "shurui_txt"), "物件の種類 " + std::to_string(kinds) + " / 5");
    EXPECT_EQ(text(*s, "sum_txt"), "合計 " + std::to_string(sum) + "件");
    if (kinds) {
      // Guarded by `kinds`, since the list has no element 0 in the empty round.
      auto row = savedata->getHaveBukkenData()[0];
      EXPECT_EQ(text(*s, "list1._in.value_txt"), Utility::converFixYenString(static_cast<double>(row->getSellValue())) + "円");
      EXPECT_EQ(text(*s, "list1._in.stock_txt"), "2件");
    }
  }
}

TEST_F(ListTest, ADiscardRemovesTheKindAfterASaveAndMovesTheRestUp) {
  hold(4);
  savedata->setMoney(777);
  ASSERT_TRUE(savedata->_save());  // the held rows are new objects now
  auto* s = open();
  ASSERT_NE(s, nullptr);
  // The names are taken before the discard, so that the check afterwards can show which row went
  // and that the others kept their order.
  auto names = shownNames(*s);
  tapPath(*s, "list2.trush_btn");
  auto* check = s->checkPop();
  ASSERT_TRUE(check->visible);
  // Fetched after the save, so this is the current object. Index 1 is the second kind, hence the
  // count of 4 expected below.
  auto row2 = savedata->getHaveBukkenData()[1];
  EXPECT_EQ(text(*check, "targetMC.value_txt"), Utility::converYenString(static_cast<double>(row2->getSellValue())) + "円");
  EXPECT_EQ(text(*check, "targetMC.stock_txt"), "4件");
  // Cleared so that the sound found next can only come from the confirming tap.
  sounds.clear();
  tapPath(*check, "yes_btn");
  EXPECT_EQ(lastSound(), "trush");
  EXPECT_FALSE(check->visible);
  EXPECT_EQ(shownNames(*s), (std::vector<std::string>{names[0], names[2], names[3]}));
  // Four kinds held 2 + 4 + 6 + 8 = 20 units, and dropping the second kind leaves 16.
  EXPECT_EQ(text(*s, "sum_txt"), "合計 16件");
  EXPECT_EQ(savedata->getMoney(), 777);
  // Reads the list back from the store, not from savedata, to show that the discard was written
  // without a further save call by the test. Entries count as held when field 2 is above zero, so
  // the length of the stored list does not matter.
  auto stored = store->readList("have_bukkenData");
  ASSERT_TRUE(stored);
  int held = 0;
  for (auto& r : *stored)
    if (r.at(2).toInt() > 0) ++held;
  EXPECT_EQ(held, 3) << "saved at once";
}

TEST_F(ListTest, NoKeepsTheKind) {
  hold(2);
  auto* s = open();
  tapPath(*s, "list1.trush_btn");
  tapPath(*s->checkPop(), "no_btn");
  EXPECT_EQ(lastSound(), "ng");
  EXPECT_EQ(shownNames(*s).size(), 2u);
}

TEST_F(ListTest, TheCloseUpGrowsFromTheRowAndClosesOnlyOnceOpen) {
  hold(3);
  auto* s = open();
  ASSERT_NE(s, nullptr);
  auto* row = s->find("list3");
  tapPath(*s, "list3._in");
  auto* pop = s->closeupPop();
  ASSERT_TRUE(pop->visible);
  auto* card = pop->find("targetMC");
  // The row's origin in global coordinates is compared with the card's own x and y, so the match
  // holds only while the pop-up's coordinate space coincides with the global one.
  auto at = row->localToGlobal({0, 0});
  EXPECT_DOUBLE_EQ(card->x, at.x);
  EXPECT_DOUBLE_EQ(card->y, at.y);
  EXPECT_NEAR(card->width(), row->width(), 0.5);
  EXPECT_FALSE(pop->find("close_btn")->visible);
  EXPECT_FALSE(pop->find("otherMC")->visible);

  // Index 2 is the third kind, held 3 * 2 = 6 times. The star clip checked below uses the rarity
  // directly as its frame number.
  auto data = savedata->getHaveBukkenData()[2];
  EXPECT_EQ(text(*pop, "targetMC.cntMC.use_txt"), "6件");
  EXPECT_EQ(text(*pop, "targetMC.cntMC.categoly_txt"), "所持数");
  EXPECT_EQ(pop->findAs<platform::MovieClip>("otherMC._stars")->currentFrame(), data->getRarerity());
  EXPECT_EQ(pop->tweet_str(), "物件名:" + data->getBukkenName() + "\n備考:" + data->getDetailText() + "\n販売価格:" +
                                  Utility::converFixYenString(static_cast<double>(data->getSellValue())) + "円");

  pop->_close_btn();  // during the opening: ignored
  EXPECT_TRUE(pop->visible);
  ticks(8);  // 0.33 s
  EXPECT_DOUBLE_EQ(card->x, CloseUp_pop::REST_X);
  EXPECT_DOUBLE_EQ(card->y, CloseUp_pop::REST_Y);
  EXPECT_DOUBLE_EQ(card->scaleX, 1);
  EXPECT_TRUE(pop->find("close_btn")->visible);
  sounds.clear();
  tapPath(*pop, "close_btn");
  EXPECT_EQ(lastSound(), "ng");
  EXPECT_FALSE(pop->visible);
  // Closing moves the pop-up to x 3000 as well as hiding it.
  EXPECT_EQ(pop->x, 3000);
}

TEST_F(ListTest, BackReturnsToTheHub) {
  auto* s = open();
  tapPath(*s, "back_btn");
  EXPECT_TRUE(reach("StandbyScene"));
}

TEST_F(ListTest, TheBackButtonStaysAboveTheFooter) {
  for (int height : {960, 1137, 1386}) {
    // Set before open(), so that the scene is created with this height already in place. Each
    // round opens the scene again for the same reason.
    main->displaynHeight = height;
    auto* s = open();
    ASSERT_NE(s, nullptr);
    expectClearOfFooter(*s, {"back_btn", "list5", "shurui_txt", "sum_txt"});
  }
}
