#pragma once
// The screens between days on a headless root: the shipped master tables and
// drawn content, the game's store as `main->so`, and the scene controller
// with the real scenes under test registered beside a stand-in hub and title.
#include <functional>
#include <memory>
#include <string>

#include "app/Scene.h"
#include "day/MainFixture.h"
#include "platform/display/movie_clip.h"
#include "platform/text/text_field.h"

class StandInTitle : public Scene {
 public:
  explicit StandInTitle(Main& m) : Scene(m) {}
  void _start() override {}
  void _remove() override {}
  void _taiki() override {}
  void _fukki() override { ++fukkis; }
  int fukkis = 0;
};

class ScreensFixture : public MainFixture {
 protected:
  ScreensFixture() : MainFixture(11) {}

  void SetUp() override {
    MainFixture::SetUp();
    main->so = store;
    main->ad_rectan_450 = main->adManager->addRectangle(450);
    main->pro = std::make_unique<Pro>();
    main->savedata = std::make_unique<Savedata>(store, *main->pro);
    pro = main->pro.get();
    savedata = main->savedata.get();
    main->sceneController->registScence(main->config().titleScene, [this](Main& m) {
      auto s = std::make_shared<StandInTitle>(m);
      s->name = main->config().titleScene;
      title = s.get();
      return s;
    });
  }

  template <class S>
  void registerScene(const std::string& name) {
    main->sceneController->registScence(name, [](Main& m) { return std::make_shared<S>(m); });
  }

  // Runs frames until `name` is current and started.
  bool waitStarted(const std::string& name, int max = 200) {
    for (int i = 0; i < max; ++i) {
      if (main->sceneController->getStartClass() == name) return true;
      runtime->step();
    }
    return main->sceneController->getStartClass() == name;
  }
  // The loading cover opens over a started scene and then takes itself off.
  void uncover() {
    for (int i = 0; i < 30 && main->sceneController->loading().parent(); ++i) runtime->step();
  }
  // Pushes `name` over the stand-in hub, as the hub does, and waits for it.
  template <class S>
  S* openOverHub(const std::string& name) {
    main->sceneController->toScene(main->config().closedDayScene);
    EXPECT_TRUE(waitStarted(main->config().closedDayScene));
    main->sceneController->addScene(name);
    EXPECT_TRUE(waitStarted(name));
    uncover();
    return dynamic_cast<S*>(main->sceneController->currentScene());
  }
  void tap(platform::Container* root, const std::string& path) {
    ASSERT_NE(root, nullptr);
    auto* o = root->find(path);
    ASSERT_NE(o, nullptr) << path;
    tapAt(o);
  }
  std::string textOf(platform::Container* root, const std::string& path) {
    auto* t = root ? root->findAs<platform::TextField>(path) : nullptr;
    return t ? t->text() : "<missing " + path + ">";
  }
  bool shows(platform::Container* root, const std::string& path) {
    auto* o = root ? root->find(path) : nullptr;
    return o && o->visible;
  }
  static std::string shot(const std::string& name) { return std::string(KANO_BINARY_DIR) + "/" + name + ".png"; }

  StandInTitle* title = nullptr;
};
