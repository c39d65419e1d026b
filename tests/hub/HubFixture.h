#pragma once
// The hub's screens on the shared headless application root, with the
// shipped master tables and stand-ins for the scenes they lead to.
#include <memory>
#include <set>
#include <string>

#include "day/MainFixture.h"
#include "data/Pro.h"
#include "data/Savedata.h"

// A screen the hub leads to, which returns at once when asked.
class StandInScene : public Scene {
 public:
  StandInScene(Main& m, std::string n) : Scene(m) { name = std::move(n); }
  void _start() override { ++started; }
  void _remove() override {}
  int started = 0;
};

class HubFixture : public MainFixture {
 protected:
  HubFixture() : MainFixture(11) {}
  void SetUp() override {
    MainFixture::SetUp();
    main->pro = std::make_unique<Pro>();
    main->savedata = std::make_unique<Savedata>(store, *main->pro);
    pro = main->pro.get();
    savedata = main->savedata.get();
  }
  void standIn(const std::string& cls) {
    main->sceneController->registScence(cls, [cls](Main& m) { return std::make_shared<StandInScene>(m, cls); });
  }
  // Runs frames until `cls` is current, started and uncovered.
  bool reach(const std::string& cls, int limit = 200) {
    auto there = [&] { auto& c = *main->sceneController;
      return c.getStartClass() == cls && !c.changing() && !c.loading().parent();
    };
    for (int i = 0; i < limit && !there(); ++i) runtime->step();
    return there();
  }
  std::string lastSound() const { return sounds.empty() ? "<none>" : sounds.back(); }
  template <class T>
  T* current() const {
    return dynamic_cast<T*>(main->sceneController->currentScene());
  }
  void tapPath(platform::Container& root, const std::string& path) {
    auto* o = root.find(path);
    ASSERT_NE(o, nullptr) << path;
    tapAt(o);
  }
};
