#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of what is on screen: as large as the window, anchored at its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
