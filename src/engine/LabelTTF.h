#pragma once
// A text drawn with a TrueType font into its own picture, redrawn on every new text.
#include <string>

#include "engine/Sprite.h"

namespace mc {

enum class TextAlignment { Left, Center, Right };

class LabelTTF : public Sprite {
public:
    // fontName: a font file found through FileUtils ("fonts/x.ttf"), else the system's DejaVu
    // Sans (bold when the name has "Bold" in it). fontSize in points. dimensions.width > 0
    // wraps lines at that width. Null when no font can be opened.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size(), TextAlignment align = TextAlignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }

private:
    LabelTTF() = default;
    bool render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextAlignment align_ = TextAlignment::Left;
    void* font_ = nullptr;  // TTF_Font, owned by the font cache
};

}  // namespace mc
