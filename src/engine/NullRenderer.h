#pragma once
// The back end that draws nothing: headless runs and tests. It counts what it is given, and its
// textures are small records of their size so that pictures still measure.
#include <unordered_set>

#include "engine/Renderer.h"

namespace mc {

class NullRenderer : public Renderer {
public:
    struct TextureRecord {
        int width = 0;
        int height = 0;
        bool target = false;
    };

    // Records still held by textures are freed here; the textures only lose their handle.
    ~NullRenderer() override;

    bool isNull() const override { return true; }
    void beginFrame(const Color4B&) override {
        quads_ = 0;
        countFrame();
    }
    void submit(const Quad& quad, Texture2D* texture, const BlendFunc& blend) override;
    void flush() override { ++flushes_; }
    void endFrame() override { ++frames_; }
    void setClip(const Rect* rect) override;
    void pushTarget(Texture2D*) override { ++targetDepth_; }
    void popTarget() override {
        if (targetDepth_ > 0) --targetDepth_;
    }
    void clearTarget(const Color4F&) override {}
    void* createTexture(const uint8_t* rgba, int width, int height) override;
    void* createTargetTexture(int width, int height) override;
    void destroyTexture(void* handle) override;
    // Draws nothing, so there is nothing to read.
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    int quadCount() const override { return quads_; }

    // For tests: the last quad submitted, its texture, frames finished, textures alive, the clip.
    const Quad& lastQuad() const { return last_; }
    Texture2D* lastTexture() const { return lastTexture_; }
    int frameCount() const { return frames_; }
    int liveTextures() const { return liveTextures_; }
    bool hasClip() const { return clipped_; }
    const Rect& clip() const { return clip_; }

private:
    int quads_ = 0;
    int flushes_ = 0;
    int frames_ = 0;
    int targetDepth_ = 0;
    int liveTextures_ = 0;
    Quad last_;
    Texture2D* lastTexture_ = nullptr;
    bool clipped_ = false;
    Rect clip_;
    std::unordered_set<TextureRecord*> records_;
};

}  // namespace mc
