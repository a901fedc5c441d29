#pragma once
// A picture in straight-alpha RGBA, with a back-end copy made on first use.
//
// Memory: once a picture read from a file is uploaded to a back end that draws, its CPU pixels
// are dropped, unless they were read before (pixels(), pixelAt(): masks, hit tests); a read
// after the drop decodes the file again and keeps the pixels from then on. Pictures made in
// code keep their pixels (nothing else could give them back).
//
// Alpha convention of the whole engine: the back end receives textures and vertex colours
// premultiplied by alpha, so the sprite default blend is {BF_ONE, BF_ONE_MINUS_SRC_ALPHA} and a
// source factor of BF_SRC_ALPHA (particle plists use 770) is served as BF_ONE, which gives the
// same colours as straight-alpha blending. pixels() stays straight so masks can be tested.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace mc {

class Renderer;

// The largest picture the game decodes: no side past 8192 pixels and at most 32 million pixels
// (128 MB of RGBA). The game's own pictures are at most a screen wide.
constexpr int kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = int64_t(32) << 20;

// The pixel size written in the header of PNG or JPEG bytes, without decoding the picture;
// false when the bytes are neither, the header is cut short, or the size is past the limits.
bool ReadImageSize(const std::string& bytes, int& width, int& height);

class Texture2D : public Ref {
public:
    // Decodes PNG or JPEG bytes; null when they are not a picture.
    static Texture2D* createWithImageData(const std::string& bytes);
    // Reads only the size from the header and keeps the bytes; the pixels are decoded the first
    // time they are asked for (pixels(), pixelAt(), or a back end that draws). Null when the
    // header gives no size. For runs that never draw: most pictures are then never decoded.
    static Texture2D* createDeferred(std::string bytes);
    // The same for a picture file too big to keep around unread: head is its first bytes, and
    // the whole file (a full path) is read when the pixels are first asked for.
    static Texture2D* createDeferredFromFile(const std::string& head, const std::string& fullPath);
    // Straight RGBA, top row first; null when the size does not match.
    static Texture2D* createWithPixels(std::vector<uint8_t> rgba, int width, int height);
    // A render target (RenderTexture): no CPU pixels, its back-end copy is drawable into.
    static Texture2D* createTarget(int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One design point per pixel.
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    bool isRenderTarget() const { return target_; }
    // Straight RGBA, top row first (empty for a render target, or for deferred bytes that fail to
    // decode).
    const std::vector<uint8_t>& pixels() const;
    // False while a deferred picture has not been decoded yet.
    bool isDecoded() const { return encoded_.empty() && sourcePath_.empty(); }
    // The pixel at (x, y) counted from the top-left; transparent outside the picture.
    Color4B pixelAt(int x, int y) const;
    // Replaces the picture (font labels re-render on every new text); the back-end copy is redone.
    void setPixels(std::vector<uint8_t> rgba, int width, int height);

    // True when no pixel is transparent (known once the pixels were decoded or uploaded); such a
    // picture is drawn without blending. A render target is opaque when its owner says so.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }
    // True when every pixel is the same (known as isOpaque is): the back end keeps a single
    // pixel of it, and may draw it as a plain colour.
    bool isOneColour() const { return oneColour_; }
    // That pixel, straight RGBA.
    Color4B oneColour() const { return colour_; }
    // The file the pixels can be decoded from again (a full path); set by TextureCache.
    void setSourcePath(const std::string& fullPath) { reloadPath_ = fullPath; }
    const std::string& sourcePath() const { return reloadPath_; }
    // True while a CPU copy of the pixels is held (false after the drop that follows an upload).
    bool holdsPixels() const { return !pixels_.empty(); }
    // Gives up the back-end copy (and the CPU pixels when the file can give them back); the next
    // draw makes them again. Render targets keep theirs: their content exists nowhere else.
    void unload();
    // The renderer frame in which the picture was last drawn (Renderer::frameNumber).
    uint64_t lastUse() const { return lastUse_; }

    // The back end's handle, made on first use (and again after a change of back end); null
    // when the back end keeps no textures.
    void* handleFor(Renderer* renderer);
    // Called by a back end that goes away: its handles are gone with it.
    void dropHandle() { handle_ = nullptr; owner_ = nullptr; }
    Renderer* owner() const { return owner_; }

    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

private:
    Texture2D() = default;
    void releaseHandle();
    void scanOpacity() const;
    // Turns deferred bytes (read from sourcePath_ first when set) into pixels_ (once; the bytes
    // are dropped either way).
    void decode() const;

    int width_ = 0;
    int height_ = 0;
    bool target_ = false;
    mutable std::vector<uint8_t> pixels_;
    mutable std::string encoded_;     // deferred PNG or JPEG bytes, empty once decoded
    mutable std::string sourcePath_;  // or the file they are still to be read from
    std::string name_;
    std::string reloadPath_;          // where dropped pixels come back from ("" for code-made)
    mutable bool pixelsRead_ = false; // someone read the pixels: they stay on the CPU
    mutable bool reloadFailed_ = false;
    mutable bool opaque_ = false;
    mutable bool oneColour_ = false;
    mutable Color4B colour_;
    uint64_t lastUse_ = 0;
    void* handle_ = nullptr;
    Renderer* owner_ = nullptr;
};

}  // namespace mc
