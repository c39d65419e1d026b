/*
 * Plays the picture-book scene through real pointer events, ticks and saved data. Each test may
 * first store owned entries, then opens the scene on top of the standby scene and inspects the
 * clips, sounds and save store. Entries owned before opening are what the scene marks as new, so
 * the order of own() and open() matters. The last tests leave in the middle of an animation and
 * check that no tap handler stays registered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "day/MainFixture.h"
#include "platform/clip/clip_library.h"
#include "platform/display/stage.h"
#include "platform/text/text_field.h"
#include "stock/CloseUp_pop.h"
#include "zukan/MyScroll.h"
#include "zukan/RareMC.h"
#include "zukan/ZukanBukkenMC.h"
#include "zukan/ZukanScene.h"

class ZukanSceneTest : public MainFixture {
 protected:
  ZukanSceneTest() : MainFixture(4) {}
  void SetUp() override {
    MainFixture::SetUp();
    useShippedTables();
    // The factory keeps a plain pointer to the scene it hands over, which gives the tests access
    // without ownership. It is stale once the scene has gone, so a test that reopens the book
    // clears it first.
    main->sceneController->registScence("ZukanScene", [this](Main& m) {
      auto s = std::make_shared<ZukanScene>(m);
      book = s.get();
      return s;
    });
  }
  // The standby scene goes in first so that the back button has somewhere to return to; settle()
  // lets each change finish before the next one.
  void open() {
    main->sceneController->toScene("StandbyScene", false);
    settle();
    main->sceneController->addScene("ZukanScene", false);
    settle();
    ASSERT_NE(book, nullptr);
  }
  // Entry i of the tab shown.
  const BukkenData& entry(int tab, int i) const { return *book->catalog().genreBukkenData(tab)[static_cast<std::size_t>(i)]; }
  // Works before and after open(): without a scene it builds the catalogue from the master data,
  // which gives the same tab order as the scene's own.
  void own(int tab, int i) {
    auto b = book ? book->catalog().genreBukkenData(tab)[static_cast<std::size_t>(i)]
                  : ZukanCatalog::fromMaster(*pro).genreBukkenData(tab)[static_cast<std::size_t>(i)];
    savedata->addBukkenData(b, 1);
    savedata->_save();
  }
  std::string comp() const { return book->findAs<platform::TextField>("compMC.comp_txt")->text(); }
  // Headings share the container with the cells, so they are picked out by type rather than by
  // position.
  int headingsShown() const {
    int n = 0;
    auto* c = book->findAs<platform::Container>("_container");
    for (int i = 0; i < c->numChildren(); ++i) n += dynamic_cast<RareMC*>(c->getChildAt(i)) ? 1 : 0;
    return n;
  }

  ZukanScene* book = nullptr;
};

TEST_F(ZukanSceneTest, ContractsMatchTheDrawnContent) {
  auto& lib = platform::ClipLibrary::instance();
  for (auto& c : ZukanScene::contracts()) {
    auto problems = platform::checkContract(lib, c);
    EXPECT_TRUE(problems.empty()) << c.symbol << ": " << (problems.empty() ? "" : problems.front());
  }
}

TEST_F(ZukanSceneTest, AnEmptyBookShowsNothingOwnedAndRefusesEveryEntry) {
  open();
  EXPECT_EQ(comp(), "0%");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(book->cell(i)->find("secretMC")->visible);
    EXPECT_FALSE(book->cell(i)->find("_symbol")->visible);
  }
  sounds.clear();
  // Tapping an entry that is not owned answers with the refusal sound alone.
  tapAt(book->cell(0));
  EXPECT_EQ(sounds.list(), std::vector<std::string>{"ng"});
  EXPECT_EQ(count(music, "zukan"), 1);
}

TEST_F(ZukanSceneTest, NewEntriesAreMarkedOnThisVisitOnlyAndSavedAsSeen) {
  own(1, 0);
  own(3, 2);
  ASSERT_TRUE(savedata->getNewGetFlg());
  open();
  // Opening the book clears the flag in memory and in the store, although the marks stay visible
  // during this visit.
  EXPECT_FALSE(savedata->getNewGetFlg());
  EXPECT_EQ(store->get("newGetFlg").toInt(), 0);
  const int total = static_cast<int>(book->catalog().size());
  // Two owned entries give 200 / total, rounded down: with 80 entries that would be 2%.
  EXPECT_EQ(comp(), std::to_string(200 / total) + "%");
  EXPECT_TRUE(book->cell(0)->find("newMC")->visible);
  EXPECT_TRUE(book->cell(0)->find("_symbol")->visible);
  EXPECT_FALSE(book->cell(1)->find("newMC")->visible);
  EXPECT_TRUE(book->find("tab1.newMC")->visible);
  EXPECT_FALSE(book->find("tab2.newMC")->visible);
  EXPECT_TRUE(book->find("tab3.newMC")->visible);
  sounds.clear();
  tapAt(book->cell(0));
  EXPECT_EQ(sounds.list(), std::vector<std::string>{"click"});
  // The enlarged card opens with the contract count.
  auto* card = book->closeUp();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->visible);
  // The card needs some ticks to grow before its text is read, and again to close before the back
  // button is tapped.
  ticks(12);
  auto* use = card->findAs<platform::TextField>("targetMC.cntMC.use_txt");
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->text(), std::to_string(savedata->getUseCount(entry(1, 0))) + "回");
  tapAt(card->find("close_btn"));
  ticks(12);

  // Leave and come back: still owned, no longer new.
  tapAt(book->find("back_btn"));
  settle();
  EXPECT_EQ(main->sceneController->currentClass(), "StandbyScene");
  // Clearing the pointer makes sure the following checks look at the new scene and not at the one
  // just left.
  book = nullptr;
  main->sceneController->addScene("ZukanScene", false);
  settle();
  EXPECT_FALSE(book->cell(0)->find("newMC")->visible);
  EXPECT_TRUE(book->cell(0)->find("_symbol")->visible);
  EXPECT_FALSE(book->find("tab1.newMC")->visible);
}

TEST_F(ZukanSceneTest, TabsShowOnlyTheirRaritiesAndStartAtTheTop) {
  open();
  auto* list = book->find("_container");
  const double top = list->y;
  // Tab 1 of the shipped table has five rarities, tab 3 four.
  EXPECT_EQ(headingsShown(), 5);
  book->scroller();
  // Scrolls the first tab away from its top, so that the position check after the tab change has
  // something to prove.
  runtime->stage().pointerDown(300, 600);
  runtime->stage().pointerMove(300, 300);
  runtime->stage().pointerUp(300, 300);
  ticks(5);
  EXPECT_LT(list->y, top);
  tapAt(book->find("tab3"));
  EXPECT_EQ(book->state().selectTabNo, 3);
  EXPECT_EQ(list->y, top);
  EXPECT_EQ(headingsShown(), 4);
  EXPECT_EQ(book->findAs<platform::MovieClip>("_folder")->currentFrame(), 3);
  sounds.clear();
  // Tapping the tab already shown is ignored, without even a sound.
  tapAt(book->find("tab3"));
  EXPECT_TRUE(sounds.empty());
  tapAt(book->find("tab1"));
  EXPECT_EQ(headingsShown(), 5);
}

TEST_F(ZukanSceneTest, DragNeedsMoreThanTenUnitsThenGlidesAndCullsAndTheBarFollows) {
  open();
  auto* list = book->find("_container");
  const double top = list->y;
  auto* thumb = book->find("in_depth");
  const double thumbTop = thumb->y;
  runtime->stage().pointerDown(300, 600);
  // Eight units are within the tolerance for a tap, so the list must not move yet.
  runtime->stage().pointerMove(300, 592);
  EXPECT_EQ(list->y, top);
  runtime->stage().pointerMove(300, 400);
  // Once the drag starts, the list catches up with the whole 200 units since the press, including
  // the first eight.
  EXPECT_EQ(list->y, top - 200);
  runtime->stage().pointerMove(300, 340);
  runtime->stage().pointerUp(300, 340);
  ticks(3);
  EXPECT_LT(list->y, top - 260);  // still gliding
  ticks(120);
  const auto& m = book->scroller()->motion();
  // The spring may come to rest a little under 2 units outside the limit, hence the margin.
  EXPECT_GE(list->y, m.MIN_Y - 2);
  EXPECT_GT(thumb->y, thumbTop);
  // The first cell has scrolled out of sight and is culled.
  EXPECT_FALSE(book->cell(0)->visible);
  const int last = static_cast<int>(book->catalog().genreBukkenData(1).size()) - 1;
  // The last cell is still below the view, so culling is checked at both ends.
  EXPECT_FALSE(book->cell(last)->visible);
}

TEST_F(ZukanSceneTest, LeavingMidGlideLeavesNoTapOrFrameHandler) {
  open();
  runtime->stage().pointerDown(300, 600);
  runtime->stage().pointerMove(300, 300);
  runtime->stage().pointerUp(300, 300);
  ticks(2);
  main->sceneController->toScene("StandbyScene", false);
  settle();
  EXPECT_EQ(main->myClickManager->size(), 0u);
  // There is no assertion after these ticks; they give a frame handler left behind the chance to
  // run after its scene has been left.
  ticks(30);
}

TEST_F(ZukanSceneTest, LeavingWithTheCardStillGrowingLeavesNoTapOrTween) {
  own(1, 0);
  open();
  tapAt(book->cell(0));
  ticks(2);
  // Makes sure two ticks really leave the card in the middle of its growth; otherwise the test
  // would exercise an ordinary exit.
  ASSERT_TRUE(book->closeUp()->opening());
  main->sceneController->toScene("StandbyScene", false);
  settle();
  EXPECT_EQ(main->myClickManager->size(), 0u);
  ticks(30);
}
