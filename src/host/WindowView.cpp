#include "host/WindowView.h"

#include "bridge/DesktopPlugin.h"
#include "engine/Director.h"
#include "engine/SdlRenderer.h"
#include "engine/TextureCache.h"
#include "progress/DesktopSettings.h"
#include "ui/DesktopBoards.h"
#include "ui/StageArt.h"

void SetUpWindowView(mc::SdlRenderer& renderer) {
    renderer.setViewPolicy(mc::ViewPolicy::ShowAll);
    mc::Director::instance().setViewPolicy(mc::ViewPolicy::ShowAll);
    // Decoded only once the window leaves bars to fill.
    if (mc::Texture2D* t = mc::TextureCache::instance().addImage(kBackdropPicture, mc::TextureCache::Decode::OnFirstUse)) renderer.setBackdrop(t);
    // Below a quarter of the design size nothing can be read or hit.
    SDL_SetWindowMinimumSize(renderer.window(), 400, 240);
    SDL_Window* window = renderer.window();
    desktopsettings::SetFullscreenHandler(
        [window](bool on) { SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); });
    if (desktopsettings::Fullscreen()) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    stageart::SetMouseWords(true);  // a window has a mouse: lessons say "Click"
    DesktopPlugin::instance().SetBoardOpener([](int code) {
        DesktopBoard::Open(code == 2 ? DesktopBoard::Kind::Quit : DesktopBoard::Kind::About);
    });
}

void TearDownWindowView() {
    desktopsettings::SetFullscreenHandler(nullptr);
    DesktopPlugin::instance().SetBoardOpener(nullptr);
}
