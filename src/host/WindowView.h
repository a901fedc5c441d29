#pragma once
// The window's view of the 800 x 480 design: one scale factor, centred, the bars beside it
// filled with a backdrop picture, pointer positions mapped back through the same fit.
namespace mc {
class SdlRenderer;
}

// The picture the bars show: the game's sky, dimmed by the renderer.
constexpr const char* kBackdropPicture = "Backdrop.jpg";

// Show-all fit for both the drawing and the pointer, the backdrop, a minimum window size.
void SetUpWindowView(mc::SdlRenderer& renderer);
