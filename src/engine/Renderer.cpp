/*
 * Keeps textures and their back end in step when either drops storage.
 */
#include "engine/Renderer.h"

#include "engine/Texture2D.h"

#include <vector>

namespace mc {

Renderer::~Renderer() {
    for (Texture2D* t : textures_) t->dropHandle();
}

size_t Renderer::unloadTexturesIdleSince(uint64_t since) {
    // Gathered first because unloading erases from textures_, which would invalidate the loop's
    // iterator.
    std::vector<Texture2D*> idle;
    for (Texture2D* t : textures_) {
        if (!t->isRenderTarget() && t->lastUse() < since) idle.push_back(t);
    }
    for (Texture2D* t : idle) t->unload();  // each one leaves textures_
    return idle.size();
}

}  // namespace mc
