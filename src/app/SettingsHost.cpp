/*
 * Connects a settings button to the settings panel and opens the panel over the host screen.
 */
#include "app/SettingsHost.h"

#include "app/Main.h"
#include "app/Setting_pop.h"
#include "common/Bindings.h"
#include "common/SoundMaster.h"
#include "platform/display/container.h"

void SettingsHost::bind(Bindings& bindings, platform::DisplayObject* button, platform::Container& host, Main& main,
                        std::function<void()> close_setting_pop, std::function<bool()> gated) {
  bindings.offer("close_setting_pop", std::move(close_setting_pop));
  // The gate is copied and asked at each tap, and an empty one lets the tap through. main and host
  // are held by reference, so both must outlive the binding.
  bindings.tap(button, [&main, &host, gated](platform::Event&) {
    if (!gated || !gated()) open(main, host);
  });
}

void SettingsHost::open(Main& main, platform::Container& host) {
  main.soundMaster->playSE(SoundMaster::SE_CLICK);
  if (auto pop = main.call_setting_pop()) {
    host.addChild(pop);
    pop->_start();
  }
}
