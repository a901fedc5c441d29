#include "engine/Renderer.h"

#include "engine/Texture2D.h"

namespace mc {

Renderer::~Renderer() {
    for (Texture2D* t : textures_) t->dropHandle();
}

}  // namespace mc
