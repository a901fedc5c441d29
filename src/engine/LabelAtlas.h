#pragma once
// A text drawn from a strip of fixed-size glyph pictures (digit fonts), one quad per glyph.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace mc {

class LabelAtlas : public Node {
public:
    // Glyph k (character startChar + k) is the k-th cell of itemWidth x itemHeight pixels,
    // read left to right then top to bottom. Null when the picture is missing.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);
    ~LabelAtlas() override;

    // Content size = characters x itemWidth by itemHeight; a character outside the strip
    // leaves its cell empty.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int glyphCount() const { return int(glyphs_.size()); }
    // The glyph quad of character i in node space, before the colour (for tests and layouts).
    const Quad& glyphQuad(int i) const { return glyphs_[size_t(i)]; }
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }

    void draw(const DrawContext& ctx) override;

private:
    LabelAtlas() { anchor_ = Vec2(0.f, 0.f); }
    Texture2D* texture_ = nullptr;  // retained
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = '0';
    std::string text_;
    std::vector<Quad> glyphs_;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
};

}  // namespace mc
