/*
 * Builds autoreleased root nodes, taking their size from the Director's window size at
 * construction.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace mc {

Scene* Scene::create() {
    Scene* s = new Scene();
    s->init();
    s->autorelease();
    return s;
}

Scene::Scene() {
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
    size_ = Director::instance().getWinSize();
}

}  // namespace mc
