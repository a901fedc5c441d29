#pragma once
// The SDL back end: a window (or a hidden one under SDL_VIDEODRIVER=offscreen) drawn with
// SDL_RenderGeometry. Design points go to the window through a ViewFit (exact fit unless the host
// asks for show all, y up); inside a render target one point is one pixel. With show all the
// bars beside the design area show a backdrop picture and nothing of the scene spills into them.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/Renderer.h"
#include "engine/ViewFit.h"

namespace mc {

class SdlRenderer : public Renderer {
public:
    // Null (reason on stderr) when SDL cannot give a window and a renderer.
    static std::unique_ptr<SdlRenderer> createWindowed(const std::string& title, int width, int height,
                                                       bool resizable);
    // A hidden window of that many pixels; uses the offscreen video driver unless SDL video
    // already runs.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Name of the SDL render driver in use ("opengl", ...).
    std::string driverName() const;
    void setDesignSize(const Size& s) { design_ = s; }
    const Size& getDesignSize() const { return design_; }
    // Turns vsync on when the window's display refreshes at 60 Hz (59 to 61); true if it did.
    // Elsewhere the caller paces frames by the clock.
    bool useVsyncAt60Hz();
    // The display's refresh rate in Hz (0 when SDL does not know it).
    int displayRefreshRate() const;
    // Window coordinates (SDL events) to design points through the same fit as the drawing.
    Vec2 windowToDesign(float x, float y) const;
    void setViewPolicy(ViewPolicy p) { policy_ = p; }
    // The fit of the design area in the window's pixels as of the last beginFrame.
    const ViewFit& viewFit() const { return fit_; }
    // Drawn over the whole window (cover-fitted, dimmed) before each frame when there are bars;
    // retained. Null: the bars take the clear colour.
    void setBackdrop(Texture2D* picture);
    // Keep a copy of each finished frame for readPixels/writePng after endFrame (costs a read).
    void setKeepLastFrame(bool v) { keepLast_ = v; }
    // Screenshot of the bound target, or the frame being drawn, or the kept last frame.
    bool writePng(const std::string& path);

    bool isNull() const override { return false; }
    void beginFrame(const Color4B& clearColor) override;
    void submit(const Quad& quad, Texture2D* texture, const BlendFunc& blend) override;
    void flush() override;
    void endFrame() override;
    void setClip(const Rect* rect) override;
    void pushTarget(Texture2D* target) override;
    void popTarget() override;
    void clearTarget(const Color4F& color) override;
    void* createTexture(const uint8_t* rgba, int width, int height) override;
    void* createTargetTexture(int width, int height) override;
    void destroyTexture(void* handle) override;
    // RGBA, top row first, premultiplied as drawn.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    int quadCount() const override { return quads_; }
    // Batches sent to SDL since beginFrame.
    int batchCount() const { return batches_; }

    // The SDL mode serving a blend (BF_SRC_ALPHA as a source is BF_ONE: colours are
    // premultiplied); a mode SDL refuses falls back to premultiplied alpha blending.
    SDL_BlendMode blendModeFor(const BlendFunc& blend);
    // False on a renderer without custom blend modes (the software one): premultiplied sprites
    // then blend as straight alpha (faded edges come out darker) and holes cannot be cut.
    bool supportsCustomBlending() const;

private:
    struct Level {
        SDL_Texture* texture = nullptr;  // null: the window
        int width = 0, height = 0;       // pixels
        bool clipped = false;
        SDL_Rect clip{0, 0, 0, 0};
    };

    SdlRenderer() = default;
    static std::unique_ptr<SdlRenderer> open(const std::string& title, int w, int h, Uint32 flags);
    SDL_BlendMode composeBlendMode(const BlendFunc& blend);
    void bindLevel(const Level& l);
    void applyClip(const Level& l);
    void mapPoint(float x, float y, float& px, float& py) const;
    void drawBars(const Color4B& clearColor);
    void fillRect(float x0, float y0, float x1, float y1, SDL_Color c);
    // True when the quad (already in pixels) shows its texels one to one on whole pixels, so
    // that nearest sampling draws exactly what linear sampling would, for less.
    static bool pixelExact(const SDL_Vertex* v, const Texture2D& texture);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Size design_ = Size(800.f, 480.f);
    ViewPolicy policy_ = ViewPolicy::ExactFit;
    ViewFit fit_;
    SDL_Rect designRect_{0, 0, 0, 0};  // the design area in window pixels (the window's own clip)
    Texture2D* backdrop_ = nullptr;    // retained
    std::vector<Level> levels_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode batchScale_ = SDL_ScaleModeLinear;
    std::map<std::pair<int, int>, SDL_BlendMode> blendModes_;
    BlendFunc lastBlend_{-1, -1};
    SDL_BlendMode lastMode_ = SDL_BLENDMODE_BLEND;
    int quads_ = 0;
    int batches_ = 0;
    bool inFrame_ = false;
    bool keepLast_ = false;
    using FrameFinisher = void (*)();
    FrameFinisher findFrameFinisher() const;
    FrameFinisher finishFrames_ = nullptr;  // glFlush, where a present alone does not draw
    std::vector<uint8_t> lastFrame_;
    int lastW_ = 0, lastH_ = 0;
};

}  // namespace mc
