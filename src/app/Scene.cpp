/*
 * Wires a scene's bindings to main's tap manager and keeps its music holds until destruction.
 */
#include "app/Scene.h"

#include "app/Main.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"

Scene::Scene(Main& m) : main(m), bindings(*this, m.myClickManager.get()) {}

void Scene::holdMusic(const std::string& bgm) {
  if (auto hold = main.soundMaster->holdBGM(bgm)) m_music.push_back(std::move(hold));
}
