#include "app/Main.h"

#include "ads/AdManager.h"
#include "app/SceneController.h"
#include "common/MyClickManager.h"
#include "platform/store/store.h"

Main::Main() { name = "Main"; }

// The controller goes first: its scenes may still reach the other services.
Main::~Main() { sceneController.reset(); }
