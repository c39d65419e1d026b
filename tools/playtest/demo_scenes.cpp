/*
 * Builds the scenes from a single class whose instances differ in title, colour and the controller
 * call behind the button. Registration stores factories, and a scene's button is bound when it
 * starts and released when it is removed.
 */
#include "demo_scenes.h"

#include <functional>

#include "app/Main.h"
#include "app/SceneController.h"
#include "platform/display/shape.h"
#include "platform/text/text_field.h"

namespace {
class DemoScene : public Scene {
 public:
  DemoScene(Main& main, const std::string& title, std::uint32_t colour, std::function<void(SceneController&)> next)
      : Scene(main), m_next(std::move(next)) {
    auto bg = std::make_shared<platform::Shape>();
    bg->beginFill(colour);
    // Covers x from -40 to 680 and y from -200 to 1160, beyond the 640 units the title spans, so
    // the edges stay filled on other screen shapes.
    bg->drawRect(-40, -200, 720, 1360);
    addChild(bg);
    auto label = std::make_shared<platform::TextField>();
    platform::TextFormat f;
    f.size = 44;
    f.bold = true;
    f.color = 0x2b2118;
    f.align = platform::TextAlign::Center;
    label->setDefaultTextFormat(f);
    label->setSize(640, 60);
    label->y = 300;
    label->setText(title);
    // Keeps the text from taking taps.
    label->mouseEnabled = false;
    addChild(label);
    auto btn = std::make_shared<platform::Shape>();
    btn->name = "next_btn";
    btn->lineStyle(4, 0x2b2118);
    btn->beginFill(0x2e9e5b);
    btn->drawRoundRect(0, 0, 240, 96, 48);
    btn->x = 200;
    btn->y = 700;
    addChild(btn);
  }
  void _start() override {
    bindings.tap(getChildByName("next_btn"), [this](platform::Event&) { m_next(*main.sceneController); });
  }
  void _remove() override { bindings.clear(); }

 private:
  std::function<void(SceneController&)> m_next;
};

SceneController::Factory demo(const std::string& title, std::uint32_t colour,
                              std::function<void(SceneController&)> next) {
  // Captures by copy: the factory runs after this call has returned, when references to the
  // parameters would dangle.
  return [=](Main& main) { return std::make_shared<DemoScene>(main, title, colour, next); };
}
}  // namespace

void registerDemoScenes(SceneController& sc) {
  sc.registScence("SceneA", demo("A: 入れ替え", 0x7cc3e8, [](SceneController& c) { c.toScene("SceneB"); }));
  sc.registScence("SceneB", demo("B: 重ねる", 0xf2b631, [](SceneController& c) { c.addScene("SceneC"); }));
  sc.registScence("SceneC", demo("C: 戻る", 0xfff6e5, [](SceneController& c) { c.toTaikiFukki(); }));
}
