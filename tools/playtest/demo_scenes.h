#pragma once
// Three plain scenes that switch by their one button: A replaces itself with
// B, B pushes C over itself, C returns to B. They exercise the scene
// controller end to end without any game screen.
class SceneController;

void registerDemoScenes(SceneController& controller);
