#include "host/WindowView.h"

#include "engine/Director.h"
#include "engine/SdlRenderer.h"
#include "engine/TextureCache.h"

void SetUpWindowView(mc::SdlRenderer& renderer) {
    renderer.setViewPolicy(mc::ViewPolicy::ShowAll);
    mc::Director::instance().setViewPolicy(mc::ViewPolicy::ShowAll);
    if (mc::Texture2D* t = mc::TextureCache::instance().addImage(kBackdropPicture)) renderer.setBackdrop(t);
    // Below a quarter of the design size nothing can be read or hit.
    SDL_SetWindowMinimumSize(renderer.window(), 400, 240);
}
