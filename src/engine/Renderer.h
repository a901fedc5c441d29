#pragma once
// The drawing back end seen by the scene graph. Nodes turn themselves into textured quads in
// design points (origin bottom left, 800 x 480); a back end maps them to its pixels.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/Types.h"

namespace mc {

class Texture2D;

struct Vertex {
    float x = 0.f, y = 0.f;  // design points (or render-target points while a target is bound)
    float u = 0.f, v = 0.f;  // 0..1 over the texture, v = 0 at the top row of the picture
    Color4B color;           // node colour and opacity, multiplied with the texel
};

// Corners in the order bottom-left, bottom-right, top-right, top-left.
struct Quad {
    Vertex v[4];
};

class Renderer {
public:
    // Textures that still hold a handle of this back end lose it (the device goes with it).
    virtual ~Renderer();

    // True for the back end that draws nothing (headless runs, most tests).
    virtual bool isNull() const = 0;

    virtual void beginFrame(const Color4B& clearColor) = 0;
    // Queues one quad; consecutive quads with the same texture and blend are sent as one batch.
    // A null texture draws the vertex colour alone.
    virtual void submit(const Quad& quad, Texture2D* texture, const BlendFunc& blend) = 0;
    // Sends what is queued (before a clip or target change, and at the end of a frame).
    virtual void flush() = 0;
    virtual void endFrame() = 0;

    // Clipping to a rectangle in the current target's points; nullptr clears it.
    virtual void setClip(const Rect* rect) = 0;

    // Render targets (RenderTexture). Quads drawn between push and pop land in the target,
    // whose point size is its texture's size.
    virtual void pushTarget(Texture2D* target) = 0;
    virtual void popTarget() = 0;
    virtual void clearTarget(const Color4F& color) = 0;

    // Texture storage owned by the back end; the handle is opaque to everyone else. The pixels
    // come premultiplied by alpha (Texture2D.h explains the convention).
    virtual void* createTexture(const uint8_t* rgba, int width, int height) = 0;
    virtual void* createTargetTexture(int width, int height) = 0;
    virtual void destroyTexture(void* handle) = 0;

    // The last finished frame (or the bound target) as RGBA rows, top row first.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

    // Quads submitted since beginFrame (for tests and benchmarks).
    virtual int quadCount() const = 0;

    // Off: no drawing shortcut at all (opaque or pixel-exact pictures, covers redrawn only on
    // change); every picture is drawn blended and filtered, to compare pictures against.
    void setDrawShortcuts(bool on) { shortcuts_ = on; }
    bool drawShortcuts() const { return shortcuts_; }

    // Bookkeeping of Texture2D::handleFor: which textures hold a handle of this back end.
    void adoptTexture(Texture2D* t) { textures_.insert(t); }
    void forgetTexture(Texture2D* t) { textures_.erase(t); }
    size_t textureCount() const { return textures_.size(); }

    // Frames begun so far; a texture notes the number whenever it is drawn.
    uint64_t frameNumber() const { return frame_; }
    // Unloads every picture not drawn since frame `since` (Texture2D::unload): what a scene that
    // has left used. Render targets stay. Returns how many were unloaded.
    size_t unloadTexturesIdleSince(uint64_t since);

protected:
    void countFrame() { ++frame_; }

private:
    std::unordered_set<Texture2D*> textures_;
    uint64_t frame_ = 0;
    bool shortcuts_ = true;
};

}  // namespace mc
