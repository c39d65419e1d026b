#include <string>
#include <vector>

#include "AdFixture.h"
#include "ads/AdRules.h"

// A tap inside a loaded ad page: where it goes depends on the exception list
// and on whether the view is still on its ad.
class AdNavigation : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    build();
    footer = ads().addFotter();
    footer->addEventListener(Ad::CLICK, [this](platform::Event&) { ++clicks; });
    footer->_start();
    finish(*footer, "Ad");
  }
  void list(const std::string& body) { answerList(200, body); }
  // Whether the view went to url (true) or stayed on its ad page.
  bool tap(const std::string& url, bool byTap = true) {
    view(*footer).navigate(url, byTap);
    pump();
    return view(*footer).navigations().back().allowed;
  }
  std::shared_ptr<Ad> footer;
  int clicks = 0;
};

TEST_F(AdNavigation, WithAnEmptyListATapNavigatesInsideTheSlot) {
  list("");
  EXPECT_TRUE(tap("http://shop.example/app"));
  EXPECT_TRUE(browser->opened().empty());
}

TEST_F(AdNavigation, AnUnlistedAddressGoesToTheBrowserAndTheSlotKeepsItsAd) {
  list("tracker.example\r\nother.example");
  EXPECT_FALSE(tap("http://shop.example/app?id=3"));
  EXPECT_EQ(browser->opened(), (std::vector<std::string>{"http://shop.example/app?id=3"}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(view(*footer).location(), footer->adUrl_ram());
}

TEST_F(AdNavigation, TheRuleTable) {
  list(" tracker.example \r\n\r\nother.example");
  struct Case {
    const char* what;
    std::string url;
    bool byTap;
    bool inside;
    bool opened;
  } cases[] = {
      {"an unlisted link opens the browser", "http://shop.example/", true, false, true},
      {"a redirect after completion is cancelled and opens nothing", "http://shop.example/r", false, false, false},
      {"a script address opens nothing", "javascript:alert(1)", true, false, false},
      {"an address with a space opens nothing", "http://shop.example/a b", true, false, false},
      {"an over-long address opens nothing", "http://shop.example/" + std::string(2100, 'a'), true, false, false},
      // These two move the view off its ad page, so they come last.
      {"a listed fragment, trimmed, stays inside", "http://a.tracker.example/sync", true, true, false},
      {"the ad's own base address stays inside", footer->adUrl(), true, true, false},
  };
  for (const auto& c : cases) {
    std::size_t before = browser->opened().size();
    EXPECT_EQ(tap(c.url, c.byTap), c.inside) << c.what;
    EXPECT_EQ(browser->opened().size() - before, c.opened ? 1u : 0u) << c.what;
  }
}

TEST_F(AdNavigation, OneTapOpensTheBrowserOnce) {
  list("tracker.example");
  auto& page = view(*footer);
  page.navigate("http://shop.example/1");
  pump();
  // The same press asked again (a page that answers one tap with two links).
  std::size_t opened = browser->opened().size();
  EXPECT_EQ(opened, 1u);
  EXPECT_FALSE(AdRules::openInBrowser({"http://shop.example/2", true, 0}));
  EXPECT_EQ(browser->opened().size(), 1u);
}

TEST_F(AdNavigation, RedirectsBeforeThePageCompletedAndPagesAfterLeavingTheAdStayInside) {
  list("tracker.example");
  footer->_reload();
  EXPECT_TRUE(tap("http://cdn.example/landing", false)) << "a redirect while loading";
  finish(*footer, "Ad");
  EXPECT_TRUE(tap("http://cdn.example/next")) << "the view has left its ad page";
  EXPECT_TRUE(browser->opened().empty());
}
