#pragma once
// The window's view of the 800 x 480 design: one scale factor, centred, the bars beside it
// filled with a backdrop picture, pointer positions mapped back through the same fit.
namespace mc {
class SdlRenderer;
}

// The picture the bars show: the game's sky, dimmed by the renderer.
constexpr const char* kBackdropPicture = "Backdrop.jpg";

// Show-all fit for both the drawing and the pointer, the backdrop, a minimum window size, and
// the desktop's answers: fullscreen as the options keep it (F11 and the options board switch
// it), the quit board for Back on the main menu and the about board for the feedback button.
void SetUpWindowView(mc::SdlRenderer& renderer);
// Undoes what SetUpWindowView hooked into the game (before the window goes).
void TearDownWindowView();
