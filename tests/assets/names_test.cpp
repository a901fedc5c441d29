// Every file name the data files and the sources name resolves in assets/ (as a file, or as a
// frame of an atlas), numbered families expanded over the counts the game uses; every digit font
// is one row of 11 glyphs '0' .. ':' of its glyph size.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <tinyxml.h>

#include <functional>
#include <string>
#include <vector>

#include "AssetIndex.h"

using namespace assettest;

namespace {

// Collects file names from two sides, the attributes of the data files and the string literals
// under src/, and looks them up in the AssetIndex. This suffix test decides what counts as a file
// name on both sides. Names with %d pass through familyCounts, which gives the values for each
// conversion, then forEachCombination and expand, which turn them into plain names. The remaining
// tests follow particular records, such as balls, guns and bosses, to their atlas frames, or open
// the pictures themselves to compare sizes and pixels.
bool namesAFile(const std::string& v) {
    for (const char* ext : {".png", ".plist", ".ExportJson", ".mp3", ".jpg"}) {
        const size_t n = std::char_traits<char>::length(ext);
        if (v.size() > n && v.compare(v.size() - n, n, ext) == 0) return true;
    }
    return false;
}

// The string literals of a source text that name a file: no blanks, no escapes.
std::vector<std::string> nameLiterals(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'' && i + 2 < text.size()) {  // skip character literals such as '"'
            // Lands on the closing quote, and the loop's ++i steps past it: 2 on for 'x', 3 on for
            // an escape such as '\n'.
            i += text[i + 1] == '\\' ? 3 : 2;
            continue;
        }
        if (text[i] != '"') continue;
        size_t j = i + 1;
        bool plain = true;
        // The end of the line also ends a literal, so an unpaired quote cannot swallow the rest of
        // the file.
        while (j < text.size() && text[j] != '"' && text[j] != '\n') {
            if (text[j] == '\\') {
                plain = false;
                // Steps over the escaped character, so that \" does not end the literal.
                ++j;
            } else if (text[j] == ' ' || text[j] == '\t') {
                plain = false;
            }
            ++j;
        }
        const std::string lit = text.substr(i + 1, j - i - 1);
        if (plain && namesAFile(lit)) out.push_back(lit);
        // Continues from the closing quote; otherwise it would be taken for the start of the next
        // literal.
        i = j;
    }
    return out;
}

// Calls f on every element below (and including) e.
void walk(const TiXmlElement* e, const std::function<void(const TiXmlElement*)>& f) {
    // Siblings are handled by the loop and children by recursion, so the call depth equals the
    // nesting of the XML. A null element, as below a leaf, does nothing.
    for (; e; e = e->NextSiblingElement()) {
        f(e);
        walk(e->FirstChildElement(), f);
    }
}

// The caller supplies the document because it owns the elements and has to outlive every pointer
// into it. The result is false when no root element was found, as with an absent or empty file.
bool loadXml(const std::string& name, TiXmlDocument& doc) {
    std::string text = readFile(assetsDir() + "/data/" + name);
    doc.Parse(text.c_str());
    return doc.RootElement() != nullptr;
}

// An absent element or attribute reads as 0, so callers that need a real count check that it is
// above 0.
int intAttr(const TiXmlElement* e, const char* name) {
    const char* v = e ? e->Attribute(name) : nullptr;
    return v ? std::atoi(v) : 0;
}

std::string strAttr(const TiXmlElement* e, const char* name) {
    const char* v = e ? e->Attribute(name) : nullptr;
    return v ? v : "";
}

const TiXmlElement* child(const TiXmlElement* e, const char* name) {
    return e ? e->FirstChildElement(name) : nullptr;
}

// Both steps accept null, so calls can be chained: if Move or its FrameCount is absent, the result
// is "" and std::atoi makes it 0.
std::string childValue(const TiXmlElement* e, const char* name) { return strAttr(child(e, name), "value"); }

// Ball type ids of Balls.xml; the colours are those that are neither coin, bird nor wave end.
std::vector<int> ballTypes(bool coloursOnly) {
    std::vector<int> out;
    TiXmlDocument doc;
    if (!loadXml("Balls.xml", doc)) return out;
    for (const TiXmlElement* b = doc.RootElement()->FirstChildElement("Ball"); b; b = b->NextSiblingElement("Ball")) {
        int id = intAttr(b, "id");
        // With ids 3, 5, 20 and 100 the full list has all four, the colours only 3 and 5.
        if (!coloursOnly || (id != 20 && id != 21 && id != 100)) out.push_back(id);
    }
    return out;
}

// Both ends are included: range(0, 3) gives 0, 1, 2, 3. A from above to gives an empty list.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// The values each %d of a numbered name literal takes in the game.
std::vector<std::vector<int>> familyCounts(const std::string& literal, bool& known) {
    // Each entry holds one list per %d, in the order the conversions stand in the name. The counts
    // are kept by hand and have to follow the loops in the game's code.
    static const std::map<std::string, std::vector<std::vector<int>>> table = {
        {"hole_%d.png", {range(1, 6)}},
        {"ShikelangMove_%d.png", {range(0, 7)}},
        {"Stop_%d.png", {range(0, 8)}},
        {"Key_%d.png", {range(0, 13)}},
        {"Bomb_%d.png", {range(0, 13)}},
        {"Coin_%d.png", {range(0, 9)}},
        {"BirdFly_%d.png", {range(0, 3)}},
        {"Showup_%d.png", {range(0, 8)}},
        {"zudang_Debris_%d.png", {range(0, 10)}},
        {"Shockwave_%d.png", {range(0, 10)}},
        {"FireDebris_%d.png", {range(0, 7)}},
        {"Change_%d.png", {range(0, 9)}},
        {"IceChange_%d.png", {range(0, 9)}},
        {"Iceball_%d.png", {range(0, 8)}},
        {"Chest_%d.png", {range(0, 19)}},
        {"ui_Figer_%d.png", {range(1, 5)}},
        {"game_over_Notice%d.png", {range(1, 7)}},
        {"SelectScene%d.png", {range(1, 6)}},
        {"Gun_%d.png", {range(1, 5)}},
        {"ui_Gun_%d_Des.png", {range(1, 5)}},
        {"Shikelang_Movement_%d.png", {range(0, 0)}},
        {"EffectBall_%d.png", {{3, 5, 7, 8, 11, 12}}},  // the power-ball kinds
    };
    known = true;
    // The ball families take their ids from Balls.xml, so a new ball type is covered without a new
    // row in the table.
    if (literal == "RuloBalls_%d.plist") return {ballTypes(false)};
    if (literal == "Color_%d.plist" || literal == "%d_Fog_0.png") return {ballTypes(true)};
    if (literal == "%d_Fog_%d.png") return {ballTypes(true), range(0, 7)};
    auto it = table.find(literal);
    if (it != table.end()) return it->second;
    // An empty result alone could not tell an unlisted name from a family without members, so the
    // caller looks at known.
    known = false;
    return {};
}

// Replaces the %d conversions of a literal, left to right, by the given values.
std::string expand(const std::string& literal, const std::vector<int>& values) {
    // "%d_Fog_%d.png" with the values 3 and 7 becomes "3_Fog_7.png". Other conversions, and any %d
    // left once the values run out, are copied unchanged.
    std::string out;
    size_t k = 0;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '%' && i + 1 < literal.size() && literal[i + 1] == 'd' && k < values.size()) {
            out += std::to_string(values[k++]);
            ++i;
        } else {
            out += literal[i];
        }
    }
    return out;
}

// Builds one value per axis, depth first: the axes {1, 2} and {0, 1} call f with 1,0 then 1,1 then
// 2,0 then 2,1. The prefix is copied at each level, and pop_back makes room for the next value on
// the same axis. An empty axis means f is not called at all.
void forEachCombination(const std::vector<std::vector<int>>& axes, const std::function<void(const std::vector<int>&)>& f,
                        std::vector<int> prefix = {}) {
    if (prefix.size() == axes.size()) {
        f(prefix);
        return;
    }
    for (int v : axes[prefix.size()]) {
        prefix.push_back(v);
        forEachCombination(axes, f, prefix);
        prefix.pop_back();
    }
}

std::vector<std::string> dataFiles() {
    std::vector<std::string> out;
    // The leading "data/" is cut off because loadXml puts it in front again: "data/Balls.xml" is
    // returned as "Balls.xml".
    for (const std::string& f : AssetIndex::get().files)
        if (f.rfind("data/", 0) == 0 && f.size() > 4 && f.compare(f.size() - 4, 4, ".xml") == 0) out.push_back(f.substr(5));
    return out;
}

}  // namespace

TEST(AssetNames, AssetsFolderHasTheDataFiles) {
    const AssetIndex& ix = AssetIndex::get();
    // The next test loops over whatever XML files it finds and would pass on an empty folder; this
    // list makes sure that the central ones are there.
    for (const char* f : {"Balls.xml", "Guns.xml", "Boss.xml", "NormalItem.xml", "SceneBossSpecialSkill.xml",
                          "SceneSpecialDes.xml", "Survival.xml"})
        EXPECT_TRUE(ix.hasFile(std::string("data/") + f)) << f;
}

// Any attribute of any data file that holds a file name.
TEST(AssetNames, EveryNameInTheDataFilesResolves) {
    const AssetIndex& ix = AssetIndex::get();
    for (const std::string& file : dataFiles()) {
        TiXmlDocument doc;
        if (!loadXml(file, doc)) {
            ADD_FAILURE() << file << " does not parse";
            continue;
        }
        int missing = 0;
        walk(doc.RootElement(), [&](const TiXmlElement* e) {
            for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
                std::string v = a->Value();
                if (!namesAFile(v) || ix.resolves(v)) continue;
                // Details are printed for the first 20 names of a file, while the full count is
                // still checked below.
                if (++missing <= 20)
                    ADD_FAILURE() << file << ": <" << e->Value() << " " << a->Name() << "=\"" << v << "\"> is not in assets/";
            }
        });
        EXPECT_EQ(missing, 0) << file;
    }
}

// The frame families that Balls.xml names live in the ball type's own atlas.
TEST(AssetNames, BallFramesAreInTheirAtlas) {
    const AssetIndex& ix = AssetIndex::get();
    TiXmlDocument doc;
    ASSERT_TRUE(loadXml("Balls.xml", doc));
    int balls = 0;
    for (const TiXmlElement* b = doc.RootElement()->FirstChildElement("Ball"); b; b = b->NextSiblingElement("Ball")) {
        ++balls;
        // The atlas name comes from the id, so ball 5 must have RuloBalls_5.plist. Its frames are
        // then looked up in that atlas alone; the same name in another atlas does not count.
        const std::string atlas = "RuloBalls_" + std::to_string(intAttr(b, "id")) + ".plist";
        ASSERT_TRUE(ix.atlasFrames.count(atlas)) << atlas;
        for (const char* a : {"Name", "Slow", "Stop"}) EXPECT_TRUE(ix.inAtlas(atlas, strAttr(b, a))) << atlas << " " << a;
        for (const char* part : {"SplitImage", "Move"}) {
            const TiXmlElement* p = child(b, part);
            const std::string prefix = childValue(p, "FrameName");
            const int count = std::atoi(childValue(p, "FrameCount").c_str());
            // An absent count reads as 0 and would leave the loop below with nothing to check.
            // With a count of 3, the frames _0 to _2 after the prefix are wanted.
            EXPECT_GT(count, 0) << atlas << " " << part;
            for (int i = 0; i < count; ++i) EXPECT_TRUE(ix.inAtlas(atlas, withNumber(prefix, i))) << atlas << " " << withNumber(prefix, i);
        }
        EXPECT_EQ(std::atoi(childValue(child(b, "Move"), "FrameCount").c_str()), 40) << atlas << ": balls roll through 40 frames";
        int functions = 0;
        const TiXmlElement* fn = child(b, "Function");
        for (const TiXmlElement* f = fn ? fn->FirstChildElement() : nullptr; f; f = f->NextSiblingElement()) {
            ++functions;
            for (const char* look : {"PathShowFrame", "GunShowFrame"}) {
                const TiXmlElement* l = child(f, look);
                ASSERT_NE(l, nullptr) << atlas << " " << f->Value() << " " << look;
                // Here the count and the prefix are attributes of one element, whereas SplitImage
                // and Move keep them in child elements.
                for (int i = 0; i < intAttr(l, "FrameCount"); ++i)
                    EXPECT_TRUE(ix.inAtlas(atlas, withNumber(strAttr(l, "value"), i))) << atlas << " " << strAttr(l, "value") << " " << i;
            }
        }
        // Any child of Function counts, whatever its name, so adding or removing one means
        // changing this number.
        EXPECT_EQ(functions, 9) << atlas;
    }
    EXPECT_GE(balls, 11);
}

TEST(AssetNames, GunLevelAnimationsAreInTheirAtlases) {
    const AssetIndex& ix = AssetIndex::get();
    TiXmlDocument doc;
    ASSERT_TRUE(loadXml("Guns.xml", doc));
    int guns = 0;
    for (const TiXmlElement* g = doc.RootElement()->FirstChildElement("Gun"); g; g = g->NextSiblingElement("Gun")) {
        ++guns;
        for (const char* a : {"path", "path1", "path2", "path3"}) EXPECT_TRUE(ix.hasFrame(strAttr(g, a))) << strAttr(g, a);
        for (const TiXmlElement* lv = child(child(g, "Levels"), "Lv"); lv; lv = lv->NextSiblingElement("Lv")) {
            for (const TiXmlElement* a = child(lv, "Action"); a; a = a->NextSiblingElement("Action")) {
                const std::string plist = strAttr(a, "plist");
                // With a non-zero type, plist only has to exist as a file. With type 0, or none
                // given, it is the atlas that must hold the numbered frames.
                if (intAttr(a, "type") != 0) {
                    EXPECT_TRUE(ix.hasFile(plist)) << plist;
                    continue;
                }
                for (int i = 0; i < intAttr(a, "FrameCount"); ++i)
                    EXPECT_TRUE(ix.inAtlas(plist, withNumber(strAttr(a, "Frameprefix"), i)))
                        << plist << " " << strAttr(a, "Frameprefix") << " " << i;
            }
        }
    }
    // A sixth gun needs this number changed, and the Gun_%d and ui_Gun_%d_Des rows of familyCounts
    // as well.
    EXPECT_EQ(guns, 5);
}

TEST(AssetNames, BossDeathFramesAndAnimationsExist) {
    const AssetIndex& ix = AssetIndex::get();
    TiXmlDocument doc;
    ASSERT_TRUE(loadXml("Boss.xml", doc));
    for (const TiXmlElement* b = doc.RootElement()->FirstChildElement("Boss"); b; b = b->NextSiblingElement("Boss")) {
        const TiXmlElement* dead = child(b, "Dead");
        const std::string prefix = strAttr(dead, "Framepre");
        // A boss without a Dead element ends up here with a count of 0 and fails.
        EXPECT_GT(intAttr(dead, "FrameNum"), 0) << prefix;
        for (int i = 0; i < intAttr(dead, "FrameNum"); ++i) EXPECT_TRUE(ix.resolves(withNumber(prefix, i))) << prefix << " " << i;
        // The animation must be a file of its own, while the death frames above may also be frames
        // of any atlas.
        EXPECT_TRUE(ix.hasFile(strAttr(child(b, "Action"), "file"))) << strAttr(child(b, "Action"), "file");
    }
}

// File-name literals of the sources, with %d expanded over the counts the code uses (the table
// in familyCounts); %s names come from the data files and are checked there.
TEST(AssetNames, EveryNameLiteralInTheSourcesResolves) {
    const AssetIndex& ix = AssetIndex::get();
    const fs::path src(std::string(MC_SOURCE_DIR) + "/src");
    ASSERT_TRUE(fs::exists(src));
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = readFile(e.path().string());
        const std::string where = fs::relative(e.path(), src).generic_string();
        for (const std::string& name : nameLiterals(text)) {
            // resources are bare names; folder-like keys are pictures the code draws itself
            if (name.find("%s") != std::string::npos || name.find('/') != std::string::npos) continue;
            // A name with any % goes on to familyCounts, so a conversion other than %d fails there
            // as unknown unless it gets a row.
            if (name.find('%') == std::string::npos) {
                EXPECT_TRUE(ix.resolves(name)) << where << ": \"" << name << "\" is not in assets/";
                continue;
            }
            bool known = false;
            auto axes = familyCounts(name, known);
            if (!known) {
                ADD_FAILURE() << where << ": no frame count for \"" << name << "\"; add it to familyCounts";
                continue;
            }
            // "Gun_%d.png", for example, is looked up as Gun_1.png to Gun_5.png.
            forEachCombination(axes, [&](const std::vector<int>& values) {
                const std::string n = expand(name, values);
                EXPECT_TRUE(ix.resolves(n)) << where << ": \"" << n << "\" (from \"" << name << "\") is not in assets/";
            });
        }
    }
}

TEST(AssetNames, DigitFontsAreElevenGlyphsOfTheirSize) {
    struct Font {
        const char* file;
        int w, h;
    };
    // Width and height are those of one glyph, so the first picture must be 11 * 18 = 198 wide and
    // 19 high.
    const Font fonts[] = {
        {"game_font_BannerLevelNo.png", 18, 19}, {"level_font_CoinNum.png", 16, 21},
        {"ui_number_alluse_1.png", 22, 32},      {"ui_combochain_num.png", 24, 27},
        {"ui_Map_number.png", 26, 28},           {"ui_Number_RightBottom.png", 15, 17},
        {"ui_Game_Special_Number.png", 15, 23},  {"game_font_VictoryBest.png", 25, 31},
        {"level_font_IslandStarNum.png", 16, 17}, {"level_font_LevelCube.png", 23, 32},
        {"level_font_LevelNo.png", 31, 36},      {"ui_number_alluse.png", 13, 20},
        {"ui_Choose_Num.png", 15, 23},
    };
    for (const Font& f : fonts) {
        PngSize s = pngSize(assetsDir() + "/" + f.file);
        ASSERT_TRUE(s.ok) << f.file << " is missing or not a PNG";
        EXPECT_EQ(s.w, 11 * f.w) << f.file;
        EXPECT_EQ(s.h, f.h) << f.file;
        // every glyph cell has something drawn in it
        SDL_Surface* raw = IMG_Load((assetsDir() + "/" + f.file).c_str());
        ASSERT_NE(raw, nullptr) << f.file;
        // After this conversion each pixel is four bytes with alpha last, whatever format the PNG
        // had; the pixel loop below relies on it.
        SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        // Freed before the check, so that a failed conversion does not leave the loaded picture
        // behind.
        SDL_FreeSurface(raw);
        ASSERT_NE(img, nullptr) << f.file;
        // The width check above does not stop the test, so the loops also stay within the real
        // width of the picture.
        for (int g = 0; g < 11 && g * f.w < img->w; ++g) {
            int inked = 0;
            // Rows are reached through pitch, since a surface may have padding at the end of a
            // row.
            for (int y = 0; y < img->h; ++y)
                for (int x = g * f.w; x < (g + 1) * f.w && x < img->w; ++x)
                    inked += static_cast<const uint8_t*>(img->pixels)[y * img->pitch + x * 4 + 3] > 128;
            // More than a twentieth of the cell must be clearly opaque. For 18 by 19 that is 342 /
            // 20 = 17 in whole numbers, so at least 18 pixels.
            EXPECT_GT(inked, f.w * f.h / 20) << f.file << ": glyph " << g << " is blank";
        }
        SDL_FreeSurface(img);
    }
}

TEST(AssetNames, AtlasFramesLieInsideTheirPictures) {
    const AssetIndex& ix = AssetIndex::get();
    for (const auto& kv : ix.atlasTexture) {
        const std::string dir = fs::path(kv.first).parent_path().generic_string();
        // The texture name is relative to the folder of its plist: a.png named by data/a.plist is
        // looked for as data/a.png.
        const std::string tex = dir.empty() ? kv.second : dir + "/" + kv.second;
        PngSize s = pngSize(assetsDir() + "/" + tex);
        ASSERT_TRUE(s.ok) << kv.first << ": picture " << tex << " is missing";
        for (const std::string& name : ix.atlasFrames.at(kv.first)) {
            for (const Frame& f : ix.frames.at(name)) {
                // The index lists a frame name under every atlas that has it; the other places are
                // checked when their own atlas comes up.
                if (f.atlas != kv.first) continue;
                // Touching the edge is allowed: x = 90 with a width of 10 fits a picture 100 wide.
                EXPECT_TRUE(f.w > 0 && f.h > 0 && f.x >= 0 && f.y >= 0 && f.x + f.w <= s.w && f.y + f.h <= s.h)
                    << kv.first << ": " << name;
            }
        }
    }
}

// A frame name loaded from two atlases replaces the first one; it must not change its size then.
TEST(AssetNames, FramesNamedInTwoAtlasesHaveOneSize) {
    for (const auto& kv : AssetIndex::get().frames) {
        // In this loop fs is the list of places for one frame name and hides the filesystem alias.
        // Comparing each with the first is enough to show that all sizes are equal; a name found
        // once has nothing to compare.
        const std::vector<Frame>& fs = kv.second;
        for (size_t i = 1; i < fs.size(); ++i)
            EXPECT_TRUE(fs[i].w == fs[0].w && fs[i].h == fs[0].h)
                << kv.first << " is " << fs[0].w << "x" << fs[0].h << " in " << fs[0].atlas << " but " << fs[i].w << "x"
                << fs[i].h << " in " << fs[i].atlas;
    }
}
