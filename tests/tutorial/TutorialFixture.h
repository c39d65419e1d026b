/*
 * Provides a host for the tutorial overlay and a fixture that puts it on the stage. A test calls
 * place() to build a host of some kind, then works the overlay through pop(), while the host
 * counts the end and close notices it receives. The overlay and the helpers share one store:
 * flag() reads its current values and saved() its saved ones.
 */
#pragma once
// The overlay on stand-in hosts built from the real drawn scenes (the title,
// the hub, the shell game) or, for the market, from three plain boxes where
// its shop, item and buy button lie. The store starts without tutorial flags.
#include <filesystem>
#include <memory>
#include <string>

#include "day/MainFixture.h"
#include "platform/clip/clip_library.h"
#include "platform/display/movie_clip.h"
#include "platform/display/shape.h"
#include "tutorial/TutorialHost.h"
#include "tutorial/Tutorial_pop.h"

class FakeTutorialHost : public platform::MovieClip, public TutorialHost {
 public:
  FakeTutorialHost(Kind kind, const char* symbol) : m_kind(kind) {
    // Bound before buildInto, so that an overlay drawn into the symbol can be created as a
    // Tutorial_pop. Line order matters here, as the lookup at the end of the constructor asks for
    // that type.
    Tutorial_pop::bindClass();
    if (symbol) {
      platform::ClipLibrary::instance().buildInto(*this, symbol);
    } else {
      // The names and nesting form the paths the market tests look up, such as
      // shop_pop.buy_dialog.yes_btn. Each box is 200 by 100, so the shop covers y 300 to 400 in
      // the host.
      box(*this, "shop_1", 40, 300);
      auto shop = std::make_shared<platform::Container>();
      shop->name = "shop_pop";
      addChild(shop);
      box(*shop, "item1", 40, 760);
      auto dialog = std::make_shared<platform::Container>();
      dialog->name = "buy_dialog";
      shop->addChild(dialog);
      box(*dialog, "yes_btn", 340, 620);
    }
    stop();
    if (!findAs<Tutorial_pop>("tutorial_pop")) addChild(std::make_shared<Tutorial_pop>());
  }
  Kind tutorialKind() const override { return m_kind; }
  void notify_tutorialEnd() override { ++ends; }
  void notify_closeTutorial() override { ++closes; }
  platform::DisplayObject* getAnswerCup() override { return find("cup2"); }
  // Dereferences the lookup unchecked: the overlay must be a child of this host whenever this is
  // called.
  Tutorial_pop& pop() const { return *findAs<Tutorial_pop>("tutorial_pop"); }

  int ends = 0;
  int closes = 0;

 private:
  static void box(platform::Container& into, const char* n, double x, double y) {
    auto s = std::make_shared<platform::Shape>();
    s->name = n;
    s->beginFill(0x2E9E5B);
    s->drawRect(0, 0, 200, 100);
    s->x = x;
    s->y = y;
    into.addChild(s);
  }
  Kind m_kind;
};

class TutorialFixture : public MainFixture {
 protected:
  TutorialFixture() : MainFixture(7) {}
  void SetUp() override {
    MainFixture::SetUp();
    freshTutorial();
    // The code under test is handed the same store that the helpers below read.
    main->so = store;
    useShippedTables();
  }
  void TearDown() override {
    // The overlay is shut down while its host is still on the stage, and both go before the base
    // class tears down what they were attached to.
    if (host) host->pop()._remove();
    if (host) host->removeFromParent();
    host.reset();
    MainFixture::TearDown();
  }

  // A host on the stage with its overlay prepared.
  FakeTutorialHost& place(TutorialHost::Kind kind, const char* symbol) {
    if (host) {
      host->pop()._remove();
      host->removeFromParent();
    }
    // Replaces the earlier host, so references from a previous place() or pop() must not be used
    // after this.
    host = std::make_shared<FakeTutorialHost>(kind, symbol);
    main->addChild(host);
    host->pop()._init(*main);
    return *host;
  }
  Tutorial_pop& pop() const { return host->pop(); }

  void tapDialog() { tapAt(pop().find("_dialog")); }
  // What a tap at the centre of `o` would reach.
  bool reachable(platform::DisplayObject* o) {
    auto b = o->getBounds(nullptr);
    // The hit may land on a child of `o`, so the walk goes up through the parents until it meets
    // `o` or runs out.
    for (auto* t = runtime->stage().hitTarget(b.x + b.width / 2, b.y + b.height / 2); t; t = t->parent())
      if (t == o) return true;
    return false;
  }
  bool shown(const char* path) const {
    // Checks the object's own visible flag only. A hidden parent does not make this false, and a
    // missing path does.
    auto* o = pop().find(path);
    return o && o->visible;
  }
  std::int64_t flag(const char* key) const { return store->readInt(key); }
  std::int64_t saved(const char* key) const {
    auto values = store->savedValues();
    // -1 stands for nothing saved or no such key, which keeps an unsaved flag apart from one saved
    // as 0.
    if (!values) return -1;
    auto it = values->find(key);
    return it == values->end() ? -1 : it->second.toInt();
  }

  std::shared_ptr<FakeTutorialHost> host;
};
