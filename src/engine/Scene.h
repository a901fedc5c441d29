#pragma once
// The root of what the director runs: a node covering the design area, origin at (0, 0).
#include "engine/Node.h"

namespace mc {

class Scene : public Node {
public:
    static Scene* create();
    Scene();
};

}  // namespace mc
