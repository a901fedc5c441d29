/*
 * Renders a string with SDL_ttf into a pixel buffer that becomes the label's own texture. create
 * takes an open font from a shared cache, then setString stores the text and render draws,
 * converts and places it in the box. The cache owns the fonts until it is destroyed, so a label
 * holds a plain pointer and must not close it.
 */
#include "engine/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <memory>

#include "engine/FileUtils.h"
#include "engine/SdlLibrary.h"
#include "engine/TextureCache.h"

namespace mc {

namespace {

const char* kSystemRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kSystemBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Open fonts by (name, size); a font read through FileUtils keeps its bytes alive here.
class FontCache {
public:
    static FontCache& instance() {
        static FontCache c;
        return c;
    }

    TTF_Font* get(const std::string& name, int size) {
        // The size is part of the key because it is fixed when a font is opened here: one file at
        // 12 and 24 makes two entries.
        auto key = std::make_pair(name, size);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second.font;
        if (!sdl::open(sdl::Library::Ttf)) return nullptr;
        if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
        Entry e;
        std::string bytes;
        if (!name.empty() && FileUtils::instance().getFileData(name, bytes)) {
            // SDL_RWFromConstMem does not copy, so the bytes must live as long as the font. The
            // string sits on the heap so that its address survives the move of the entry into the
            // map.
            e.bytes = std::make_unique<std::string>(std::move(bytes));
            e.font = TTF_OpenFontRW(SDL_RWFromConstMem(e.bytes->data(), int(e.bytes->size())), 1, size);
        }
        if (!e.font) {
            // Bytes that did not open as a font are dropped, since the system font reads from its
            // own file.
            e.bytes.reset();
            bool bold = name.find("Bold") != std::string::npos || name.find("bold") != std::string::npos;
            e.font = TTF_OpenFont(bold ? kSystemBold : kSystemRegular, size);
        }
        if (!e.font) {
            // A failure is not stored in fonts_, so a later request tries to open the font again.
            TextureCache::instance().logMissingOnce("missing font", name);
            return nullptr;
        }
        TTF_Font* f = e.font;
        fonts_[key] = std::move(e);
        return f;
    }

    ~FontCache() {
        // Fonts are closed before TTF_Quit and before their bytes, which are freed with the map
        // after this body.
        for (auto& kv : fonts_) TTF_CloseFont(kv.second.font);
        if (sdl::isOpen(sdl::Library::Ttf) && TTF_WasInit()) TTF_Quit();
    }

private:
    struct Entry {
        TTF_Font* font = nullptr;
        std::unique_ptr<std::string> bytes;
    };
    std::map<std::pair<std::string, int>, Entry> fonts_;
};

}  // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment align) {
    auto* l = new LabelTTF();
    l->fontName_ = fontName;
    l->fontSize_ = fontSize;
    l->dimensions_ = dimensions;
    l->align_ = align;
    // Rounds to the nearest whole size with a floor of 1: 12.5 gives 13 and 0.3 gives 1.
    l->font_ = FontCache::instance().get(fontName, fontSize < 1.f ? 1 : int(fontSize + 0.5f));
    if (!l->font_) {
        // The label is not autoreleased yet, so it has to be released by hand on this path.
        l->release();
        return nullptr;
    }
    l->setString(text);
    l->autorelease();
    return l;
}

void LabelTTF::setString(const std::string& text) {
    // Until a render has succeeded there is no texture, so even an unchanged text goes on to
    // render.
    if (texture_ && text == text_) return;
    text_ = text;
    if (!render()) {
        // Nothing to show (an empty text): keep the box, draw nothing.
        rect_ = Rect();
        setContentSize(Size(dimensions_.width, dimensions_.height));
    }
}

// Renders white text (the node colour tints it) into straight RGBA.
bool LabelTTF::render() {
    auto* font = static_cast<TTF_Font*>(font_);
    if (text_.empty()) return false;
    TTF_SetFontWrappedAlign(font, align_ == TextAlignment::Center ? TTF_WRAPPED_ALIGN_CENTER
                                  : align_ == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white = {255, 255, 255, 255};
    // With a wrap of 0, lines break only at newlines in the text.
    Uint32 wrap = dimensions_.width > 0 ? Uint32(dimensions_.width) : 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, wrap);
    if (!s) return false;
    // On a little-endian machine ABGR8888 lies in memory as the bytes R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because pitch, the surface's bytes per row, may be larger than w * 4.
    for (int y = 0; y < h; ++y)
        std::memcpy(&px[size_t(y) * w * 4], static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (texture_) {
        texture_->setPixels(std::move(px), w, h);
    } else {
        Texture2D* t = Texture2D::createWithPixels(std::move(px), w, h);
        if (!t) return false;
        setTexture(t);
    }
    Size box(dimensions_.width > 0 ? dimensions_.width : float(w),
             dimensions_.height > 0 ? dimensions_.height : float(h));
    // The picture sits at the top of a taller box, aligned like its lines.
    float spare = (box.width - float(w)) * 0.5f;
    // The offsets count from the centred place, so half the free space reaches an edge. A 60 x 20
    // text in a 100 x 50 box has spare 20: dx is -20 for Left and 20 for Right, and dy is 15.
    float dx = align_ == TextAlignment::Left ? -spare : align_ == TextAlignment::Right ? spare : 0.f;
    float dy = (box.height - float(h)) * 0.5f;
    setTextureRect(Rect(0, 0, float(w), float(h)), false, box, Vec2(dx, dy));
    return true;
}

}  // namespace mc
