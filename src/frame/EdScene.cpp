/*
 * Adds the ending's own music, end cue and record to the movie playing of MovieScene. The edEnd
 * cue leads through the base's _end to recordSeen, which stores the clear.
 */
#include "frame/EdScene.h"

#include "app/Main.h"
#include "common/SoundMaster.h"
#include "data/Savedata.h"

std::vector<platform::ClipContract> EdScene::contracts() {
  return {{SYMBOL, {"edMovie", "skip_btn"}, {}, {}, {}, 1},
          {"EdMovie",
           {},
           {},
           {1, 51, 52, 53, 54, 109, 155, 156, 168, 272, 273, 298, 319, 320, 321, 334, 361, 376, 377, 479},
           {"playBGM:ed", "playSE:e8", "playSE:e9", "playSE:e10", "playSE:e11", "edEnd"},
           479}};
}

EdScene::EdScene(Main& m) : MovieScene(m, SYMBOL, "edMovie") {
  if (auto* mv = movie()) mv->mouseChildren = false;
  preload(main);
  holdMusic(SoundMaster::BGM_ED);
}

void EdScene::preload(Main& main) { main.soundMaster->preloadBGM(SoundMaster::BGM_ED); }

void EdScene::_start() {
  // Offered before the base's _start, because that call already sets the movie playing.
  bindings.offer("edEnd", [this] { edEnd(); });
  MovieScene::_start();
}

void EdScene::edEnd() {
  if (auto* m = movie()) m->stop();
  _end();
}

bool EdScene::seenBefore() const { return main.savedata->isGameCleared(); }

void EdScene::recordSeen() {
  // A replay from the title ends here too, and must not record the clear a second time.
  if (!main.savedata->isGameCleared()) main.savedata->gameClear();
}
