// The market: the day's offer kept for the day, shops by bought office, the
// purchase with its save, the refusals, the stocks panel and the bought
// card's place by the ad gate.
#include <gtest/gtest.h>

#include "ads/AD_NG.h"
#include "ads/AdManager.h"
#include "app/SceneController.h"
#include "common/MyClick.h"
#include "common/MyClickManager.h"
#include "common/PopTools.h"
#include "common/Utility.h"
#include "data/BukkenData.h"
#include "hub/HubFixture.h"
#include "market/Bought_pop.h"
#include "market/SearchScene.h"
#include "market/ShopBuy.h"
#include "market/ShopItemMC.h"
#include "platform/net/fake_http_client.h"
#include "platform/store/store.h"
#include "platform/text/text_field.h"
#include "platform/web/fake_web_view.h"

namespace {
class SearchTest : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    main->sceneController->registScence("SearchScene", [](Main& m) { return std::make_shared<SearchScene>(m); });
    standIn("StandbyScene");
  }
  SearchScene* open() { return openScene<SearchScene>("SearchScene"); }
  // Gives null when the cell is missing; callers use the row to work out the expected price and
  // stock from the offer itself, as the draw is random.
  std::shared_ptr<BukkenData> item(SearchScene& s, int k) {
    auto* cell = s.findAs<ShopItemMC>("shop_pop.item" + std::to_string(k));
    return cell ? cell->getBukkenData() : nullptr;
  }
  // Opens shop 1, picks item k and confirms.
  void buy(SearchScene& s, int k) {
    tapPath(s, "shop_1");
    tapPath(s, "shop_pop.item" + std::to_string(k));
    tapPath(s, "shop_pop.buy_dialog.yes_btn");
  }
  // Reads the tint a button goes back to when it is not pressed. An object without a registered
  // click gives 99 instead of a null dereference.
  double restingTint(platform::DisplayObject* o) {
    auto* click = main->myClickManager->find(o);
    return click ? click->defMeido : 99;
  }
};
}  // namespace

TEST_F(SearchTest, ContractsMatchTheDrawnContent) {
  expectContracts({SearchScene::contracts(), Bought_pop::contracts()});
}

// The offer is indexed by area number, so of its ten entries 0 and 9 stay empty and 1 to 8 hold
// two rows each.
TEST_F(SearchTest, TheFirstVisitDrawsTheOfferWhichStaysForTheDay) {
  ASSERT_TRUE(savedata->getShopData().empty());
  auto* s = open();
  ASSERT_NE(s, nullptr);
  auto& offer = savedata->getShopData();
  ASSERT_EQ(offer.size(), 10u);
  EXPECT_TRUE(offer[0].empty());
  EXPECT_TRUE(offer[9].empty());
  std::vector<std::pair<int, int>> first;
  for (int area = 1; area <= 8; ++area) {
    ASSERT_EQ(offer[static_cast<std::size_t>(area)].size(), 2u) << area;
    for (auto& row : offer[static_cast<std::size_t>(area)]) {
      EXPECT_EQ(row->getAreaNo(), area);
      first.emplace_back(area, row->getIndex());
    }
  }
  // Leaves for the hub and comes back on the same day; a new draw on arrival would change the row
  // indexes compared below.
  tapPath(*s, "back_btn");
  ASSERT_TRUE(reach("StandbyScene"));
  s = open();
  std::vector<std::pair<int, int>> again;
  for (int area = 1; area <= 8; ++area)
    for (auto& row : savedata->getShopData()[static_cast<std::size_t>(area)]) again.emplace_back(area, row->getIndex());
  EXPECT_EQ(first, again);
  tapPath(*s, "shop_1");
  // Area 1 was collected first, so first[0] and first[1] are the two items of shop 1, in the order
  // the cells show them.
  EXPECT_EQ(item(*s, 1)->getIndex(), first[0].second);
  EXPECT_EQ(item(*s, 2)->getIndex(), first[1].second);
}

// A new save shows shop 1 alone. The bought office is raised to 8 and the scene opened again,
// because the shops are judged as it is set up.
TEST_F(SearchTest, ShopsShowByBoughtOffice) {
  auto* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->find("shop_1")->visible);
  for (int i = 2; i <= 8; ++i) EXPECT_FALSE(s->find("shop_" + std::to_string(i))->visible) << i;
  EXPECT_FALSE(s->find("hawaiMC")->visible);
  savedata->setBoughtOffice(8);
  s = open();
  EXPECT_TRUE(s->find("shop_8")->visible);
  EXPECT_TRUE(s->find("hawaiMC")->visible);
  EXPECT_EQ(text(*s, "shop_1.rankMC.rank_txt"), pro->getShopMasta()[1]->getAreaName());
}

TEST_F(SearchTest, APurchasePaysAddsTheStockAndSaves) {
  savedata->setMoney(100000);
  auto* s = open();
  ASSERT_NE(s, nullptr);
  tapPath(*s, "shop_1");
  // An open shop sets this to its number and hides the back button, so the scene cannot be left
  // from under the popup.
  EXPECT_EQ(s->state().view_shopFlg, 1);
  EXPECT_FALSE(s->find("back_btn")->visible);
  auto row = item(*s, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(s->find("shop_pop.newMC1")->visible) << "never held";
  tapPath(*s, "shop_pop.item1");
  EXPECT_EQ(text(*s, "shop_pop.buy_dialog.reward_txt"), PopTools::yen(static_cast<double>(ShopBuy::reward(*row))));
  EXPECT_EQ(text(*s, "shop_pop.buy_dialog.buy_txt"), PopTools::yen(static_cast<double>(row->getBuyValue())));
  sounds.clear();
  tapPath(*s, "shop_pop.buy_dialog.yes_btn");
  EXPECT_EQ(lastSound(), "casher");
  // Despite its name this is the balance left after the first purchase, not the price.
  double paid = 100000 - static_cast<double>(row->getBuyValue());
  EXPECT_EQ(savedata->getMoney(), paid);
  // Read from the store rather than from savedata, so it proves that the purchase was written
  // without waiting for a change of scene.
  EXPECT_EQ(store->readReal("money"), paid) << "saved at once";
  ASSERT_EQ(savedata->getHaveBukkenData().size(), 1u);
  EXPECT_EQ(savedata->getHaveBukkenData()[0]->getIndex(), row->getIndex());
  // One purchase adds the item's default stock, not a single piece; the stock list runs parallel
  // to the list of held kinds.
  EXPECT_EQ(savedata->getHaveStockData()[0], row->getDefaultStock());
  EXPECT_TRUE(savedata->getZukanKaihou(*row));
  EXPECT_TRUE(s->find("bought_pop")->visible);
  EXPECT_EQ(text(*s, "bought_pop._dialog.bukkenMC.stock_txt"), std::to_string(row->getDefaultStock()) + "件");
  EXPECT_TRUE(s->find("shop_pop")->visible) << "the shop stays open behind the card";
  EXPECT_TRUE(s->find("shop_pop.newMC1")->visible) << "refreshed only when the popup opens again";

  // The same item again: the stock doubles on one kind, the price is paid twice.
  tapPath(*s, "bought_pop._dialog.close_btn");
  EXPECT_FALSE(s->find("bought_pop")->visible);
  tapPath(*s, "shop_pop.item1");
  tapPath(*s, "shop_pop.buy_dialog.yes_btn");
  EXPECT_EQ(savedata->getMoney(), paid - static_cast<double>(row->getBuyValue()));
  ASSERT_EQ(savedata->getHaveBukkenData().size(), 1u);
  // Buying a kind already held adds to its entry: still one kind, with twice the default stock.
  EXPECT_EQ(savedata->getHaveStockData()[0], 2 * row->getDefaultStock());
  EXPECT_EQ(item(*s, 1)->getIndex(), row->getIndex()) << "the item remains on offer";

  tapPath(*s, "bought_pop._dialog.close_btn");
  tapPath(*s, "shop_pop.close_btn");
  tapPath(*s, "shop_1");
  // The mark is worked out when the popup opens, and by now the kind has been held.
  EXPECT_FALSE(s->find("shop_pop.newMC1")->visible);
}

// Three ways to be refused: money of 1, five kinds held, and both together. Each must leave money
// and holdings untouched and show no card.
TEST_F(SearchTest, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    double money;
    int heldKinds;
  };
  for (auto c : {Case{"money short", 1, 0}, Case{"five kinds held", 1e9, 5}, Case{"both", 1, 5}}) {
    // Both lists are emptied together because they are matched by position; clearing one alone
    // would pair stocks with the wrong kinds.
    savedata->getHaveBukkenData().clear();
    savedata->getHaveStockData().clear();
    // The held kinds come from area 2, so the item picked in shop 1 is never one of them.
    for (int k = 0; k < c.heldKinds; ++k) savedata->addBukkenData(pro->getSingleBukkenData(2, k + 1), 1);
    savedata->setMoney(c.money);
    auto* s = open();
    ASSERT_NE(s, nullptr);
    tapPath(*s, "shop_1");
    tapPath(*s, "shop_pop.item2");
    // The yes button is grey but still takes the tap, which is how the refusal gets its ng sound.
    EXPECT_EQ(restingTint(s->find("shop_pop.buy_dialog.yes_btn")), SearchScene::GREY) << c.what;
    sounds.clear();
    tapPath(*s, "shop_pop.buy_dialog.yes_btn");
    EXPECT_EQ(lastSound(), "ng") << c.what;
    EXPECT_EQ(savedata->getMoney(), c.money) << c.what;
    EXPECT_EQ(savedata->getHaveBukkenData().size(), static_cast<std::size_t>(c.heldKinds)) << c.what;
    EXPECT_FALSE(s->find("bought_pop")->visible) << c.what;
  }
}

// The limit counts kinds held and does not ask whether the purchase would add one. The row on
// offer plus four from area 2 make five, so even more stock of that row is refused and its count
// stays at 1.
TEST_F(SearchTest, FiveKindsRefuseAHeldKindToo) {
  savedata->setMoney(1e9);
  auto* s = open();
  tapPath(*s, "shop_1");
  auto row = item(*s, 1);
  savedata->addBukkenData(row, 1);
  for (int k = 0; k < 4; ++k) savedata->addBukkenData(pro->getSingleBukkenData(2, k + 1), 1);
  // Opened again so that the scene starts from the new holdings; the day's offer is kept, so item
  // 1 is still the same row.
  s = open();
  buy(*s, 1);
  EXPECT_EQ(lastSound(), "ng");
  EXPECT_EQ(savedata->getStockNum(*row), 1);
}

// Day 1 greys the panel and refuses it although ListScene is registered, so the refusal comes from
// the day and not from a missing screen. From day 2 the list is pushed over the market, which
// waits for it.
TEST_F(SearchTest, TheStocksPanelIsRefusedOnDayOne) {
  standIn("ListScene");
  auto* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(restingTint(s->find("stocksMC")), SearchScene::GREY);
  tapPath(*s, "stocksMC");
  EXPECT_EQ(lastSound(), "ng");
  ticks(20);
  EXPECT_EQ(main->sceneController->currentClass(), "SearchScene");

  savedata->days = 2;
  s = open();
  tapPath(*s, "stocksMC");
  EXPECT_EQ(lastSound(), "click");
  EXPECT_TRUE(reach("ListScene"));
  EXPECT_EQ(main->sceneController->getTaikiClass(), "SearchScene");
  // A kind discarded in the list frees the limit on return.
  main->sceneController->toTaikiFukki();
  EXPECT_TRUE(reach("SearchScene"));
}

// Here ng is the ordinary sound of going back, not a refusal. The first visit has no scene waiting
// and falls back to the hub; the second is pushed over the hub with addScene, and back returns to
// the one that waits.
TEST_F(SearchTest, BackReturnsToTheWaitingSceneElseTheHub) {
  auto* s = open();
  tapPath(*s, "back_btn");
  EXPECT_EQ(lastSound(), "ng");
  EXPECT_TRUE(reach("StandbyScene"));
  main->sceneController->addScene("SearchScene");
  ASSERT_TRUE(reach("SearchScene"));
  tapPath(*current<SearchScene>(), "back_btn");
  EXPECT_TRUE(reach("StandbyScene"));
  EXPECT_EQ(main->sceneController->getTaikiClass(), "");
}

// The same card is shown twice. With the gate closed it has no ad frame and the property stands at
// BUKKEN_Y_ALONE; once the gate is open the frame shows and the property moves to
// BUKKEN_Y_WITH_AD.
TEST_F(SearchTest, TheBoughtCardSitsByTheAdGate) {
  savedata->setMoney(1e6);
  auto* s = open();
  ASSERT_FALSE(main->sinsaCheck());
  EXPECT_FALSE(s->find("_waku")->visible);
  buy(*s, 1);
  auto* card = s->findAs<Bought_pop>("bought_pop");
  EXPECT_EQ(card->find("_dialog.bukkenMC")->y, Bought_pop::BUKKEN_Y_ALONE);
  EXPECT_FALSE(card->find("_dialog._waku")->visible);
  tapPath(*card, "_dialog.close_btn");

  // A footer that has loaded a good page opens the gate for the run.
  platform::FakeWebViewFactory views;
  platform::FakeHttpClient http;
  // The fixture's manager is set aside while one with a fake web view and a fake HTTP client takes
  // its place, so the test decides when a page loads.
  auto kept = std::move(main->adManager);
  main->adManager = std::make_unique<AdManager>(*main, "ads.test", 88, "kanom", "1.3.0",
                                                AdServices{&views, &http, platform::Store::open(AD_NG::STORE_NAME, folder)});
  {
    auto footer = main->adManager->addFotter();
    main->ad_rectan_450 = main->adManager->addRectangle(450);
    // The gate opens only after the page has finished and both fakes have been pumped to deliver
    // their pending results.
    static_cast<platform::FakeWebView&>(footer->webView()).finish("Ad");
    http.pump();
    views.pump();
    ASSERT_TRUE(main->sinsaCheck());
    // Started directly with the kind already held, so the layout can be checked again without a
    // second purchase.
    card->_start(savedata->getHaveBukkenData().front());
    EXPECT_EQ(card->find("_dialog.bukkenMC")->y, Bought_pop::BUKKEN_Y_WITH_AD);
    EXPECT_TRUE(card->find("_dialog._waku")->visible);
    EXPECT_EQ(main->ad_rectan_450->StartFlg, 1);
    // Closing the card must also stop the rectangle that _start set going, or the ad would stay on
    // after its frame is gone.
    card->_close_btn();
    EXPECT_EQ(main->ad_rectan_450->StartFlg, 0);
  }
  // The rectangle goes first, then the manager that made it. Both have to be gone before this
  // function ends, because the manager was given pointers to the local fakes.
  main->ad_rectan_450.reset();
  main->adManager = std::move(kept);
}

// The rows give 10 times 3 less the price of 100, which is -70, and 50 times 3 less 100, which is
// 50. Money of 99 against 100 is short whatever the kind limit says, and exactly 100 is enough.
TEST(ShopBuy, RewardMayBeNegativeAndMoneyIsCheckedFirst) {
  Pro pro(std::map<std::string, std::string>{
      {"bukkenMasta", "1,区1,1,物件1,100,10,1,説明,3,住居,傷\r1,区1,1,物件2,100,50,2,説明,3,住居,傷"}});
  EXPECT_EQ(ShopBuy::reward(*pro.getSingleBukkenData(1, 1)), -70);
  EXPECT_EQ(ShopBuy::reward(*pro.getSingleBukkenData(1, 2)), 50);
  EXPECT_EQ(ShopBuy::check(99, 100, true), ShopBuy::Verdict::MoneyShort);
  EXPECT_EQ(ShopBuy::check(99, 100, false), ShopBuy::Verdict::MoneyShort);
  EXPECT_EQ(ShopBuy::check(100, 100, false), ShopBuy::Verdict::KindLimit);
  EXPECT_EQ(ShopBuy::check(100, 100, true), ShopBuy::Verdict::Ok);
}

TEST_F(SearchTest, TheBackButtonAndTheNativeFrameStayAboveTheFooter) {
  for (int height : {960, 1137, 1386}) {
    main->displaynHeight = height;
    auto* s = open();
    ASSERT_NE(s, nullptr);
    expectClearOfFooter(*s, {"back_btn", "_waku", "search_icon"});
    // The button must end where the ad frame begins or before it, so the two never share a tap
    // area.
    EXPECT_LE(s->find("back_btn")->getBounds(nullptr).right(), s->find("_waku")->getBounds(nullptr).x);
  }
}

// The popup covers the clouds, so their clip is stopped while it is open and must run again once
// it closes.
TEST_F(SearchTest, TheCloudsHoldWhileTheShopCoversThem) {
  auto* s = open();
  ASSERT_NE(s, nullptr);
  auto* wave = s->findAs<platform::MovieClip>("_wave");
  ASSERT_NE(wave, nullptr);
  EXPECT_TRUE(wave->isPlaying());
  tapPath(*s, "shop_1");
  EXPECT_FALSE(wave->isPlaying());
  tapPath(*s, "shop_pop.close_btn");
  EXPECT_TRUE(wave->isPlaying());
}
