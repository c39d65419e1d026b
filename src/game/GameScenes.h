#pragma once
// The scene classes this build has, and how a run of the game is set up.
#include "app/Main.h"

class SceneController;

void registerGameScenes(SceneController& controller);
// The configuration of a normal run (store in the default folder).
MainConfig gameConfig();
