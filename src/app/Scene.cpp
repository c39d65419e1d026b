#include "app/Scene.h"

#include "app/Main.h"
#include "common/MyClickManager.h"

Scene::Scene(Main& m) : main(m), bindings(*this, m.myClickManager.get()) {}
