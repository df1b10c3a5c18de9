// Scene: a full-window node that the director's scene stack holds.
#include "engine/base/Scene.h"

#include <cstdio>

#include "engine/base/Director.h"

namespace engine {

Scene* Scene::create() {
    return initialisedOrNothing(new Scene());
}

Scene::Scene() {
    anchorIgnoredForPosition_ = true;
    setAnchor(Vec2(0.5f, 0.5f));
}

std::string Scene::describe() const {
    char text[64];
    std::snprintf(text, sizeof(text), "<Scene | tag = %d>", tag_);
    return text;
}

bool Scene::initialise() {
    if (!Node::initialise()) return false;
    setContentSize(Director::instance()->windowSize());
    return true;
}

}  // namespace engine
