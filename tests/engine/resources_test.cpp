// Resource readers: property lists, atlases, pictures, digit labels, meters, particles and
// skeletal animations, all without a renderer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/ArmatureData.h"
#include "engine/FileUtils.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/ScratchDir.h"

using namespace mc;

namespace {

// The tests feed fixture files and inline text to the resource readers and check the values,
// objects or refusals that come out. The caches and search paths are single instances shared by
// the whole process, so this fixture points the paths at the fixture folder before each test, then
// empties the caches and puts the old paths back. Plain TEST cases work mostly on strings, while
// the hostile-file fixture writes its own files to a scratch folder placed first on the search
// path. Where a reader is expected to log, stderr is captured around the calls.
class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::instance().getSearchPaths();
        FileUtils::instance().setSearchPaths({std::string(MC_FIXTURES_DIR) + "/engine"});
    }
    void TearDown() override {
        // The caches let go of their entries first; the drain then drops what the create calls
        // left in the pool, so sprites and textures of one test do not reach the next.
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAll();
        ArmatureDataManager::instance().removeAll();
        AutoreleasePool::instance().drain();
        FileUtils::instance().setSearchPaths(saved_);
    }
    std::vector<std::string> saved_;
};

}  // namespace

TEST(Plist, ReadsEveryValueKind) {
    // The comment holds an opening dict tag: a reader that did not skip comments as a whole would
    // count one level too many and fail at the end.
    const char* xml =
        "<?xml version=\"1.0\"?><!DOCTYPE plist><plist version=\"1.0\"><dict>"
        "<!-- a comment with <dict> inside -->"
        "<key>s</key><string>a &amp; b</string><key>i</key><integer>-12</integer>"
        "<key>r</key><real>2.5</real><key>t</key><true/><key>f</key><false/>"
        "<key>a</key><array><integer>1</integer><string>two</string><dict/></array>"
        "<key>d</key><data>AAAA</data><key>e</key><string/></dict></plist>";
    PlistValue v;
    ASSERT_TRUE(parsePlist(xml, v));
    EXPECT_EQ(v["s"].asString(), "a & b");
    EXPECT_EQ(v["i"].asInt(), -12);
    EXPECT_FLOAT_EQ(v["r"].asFloat(), 2.5f);
    EXPECT_TRUE(v["t"].asBool());
    // The default passed is true, so a false result can only come from the stored value.
    EXPECT_FALSE(v["f"].asBool(true));
    ASSERT_EQ(v["a"].array.size(), 3u);
    EXPECT_EQ(v["a"].array[1].asString(), "two");
    EXPECT_TRUE(v["a"].array[2].isDict());
    EXPECT_EQ(v["e"].asString(), "");
    // A missing key gives a value of kind None that can be indexed again, so a chain of lookups
    // needs no check at each step.
    EXPECT_EQ(v["missing"]["deeper"].kind, PlistValue::None);
    EXPECT_EQ(v["missing"].asInt(7), 7);
}

TEST(Plist, DecodesTextAndTagFormsExactly) {
    struct Case {
        const char* value;
        std::string want;
    };
    // Text between the tags is kept to the last blank. The second case shows why one pass matters:
    // "&amp;lt;" becomes "&lt;", and a second pass would turn it into "<".
    const Case cases[] = {
        {"<string>&lt;a&gt; &quot;b&quot; &apos;c&apos;</string>", "<a> \"b\" 'c'"},
        {"<string>&amp;lt;</string>", "&lt;"},                     // decoded once
        {"<string>a &unknown; &amp</string>", "a &unknown; &amp"},  // unknown or cut entities stay
        {"<string>&</string>", "&"},
        {"<string>tail&amp;</string>", "tail&"},
        {"<string />", ""},
        {"<string id=\"1\">x</string>", "x"},
        {"<string>\n  spaced \t</string>", "\n  spaced \t"},
    };
    for (const Case& c : cases) {
        PlistValue v;
        std::string xml = std::string("<plist><dict><key>k</key>") + c.value + "</dict></plist>";
        ASSERT_TRUE(parsePlist(xml, v)) << c.value;
        // The kind is checked as well as the text, because a missing value could also read as
        // empty text.
        EXPECT_EQ(v["k"].kind, PlistValue::String) << c.value;
        EXPECT_EQ(v["k"].asString(), c.want) << c.value;
    }
    PlistValue v;
    // The root may be a bare dict without the plist wrapper, and a comment may stand between two
    // pairs.
    ASSERT_TRUE(parsePlist("<dict><key/><true /><key>d</key><integer>1</integer><!-- x --><key>d</key>"
                           "<real>2</real><key>e</key><false></false></dict>",
                           v));
    EXPECT_TRUE(v[""].asBool());
    EXPECT_EQ(v["d"].kind, PlistValue::Real);  // a repeated key keeps its last value
    // asInt converts across kinds: the value was stored as the real 2.
    EXPECT_EQ(v["d"].asInt(), 2);
    EXPECT_EQ(v["e"].kind, PlistValue::Boolean);
    // A closing tag must match by its whole name, so "keyx" does not close "key". The last three
    // inputs end at different points inside a closing tag, where a reader must not run past the
    // end.
    const char* bad[] = {"<dict><key>a</keyx><string/></dict>", "<dict><key>a</key><string>x</stringx></string></dict>",
                         "<dict><key>a</key><string>x<", "<dict><key>a</key><string>x</", "<dict><key>a</key><string>x</string"};
    for (const char* b : bad) EXPECT_FALSE(parsePlist(b, v)) << b;
}

TEST(Plist, RejectsMalformedDocuments) {
    // One bad part refuses the whole document: the integer "zz" is not read as 0, and an unknown
    // tag is not skipped.
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>x</string>",          // never closed
        "<plist><dict><key>a</key></dict></plist>",             // key without value
        "<plist><dict><string>x</string></dict></plist>",       // value without key
        "<plist><dict><key>a</key><integer>zz</integer></dict></plist>",
        "<plist><dict><key>a</key><string>x</dict></plist>",   // string never closed
        "<plist><dict><key>a</key><blob>1</blob></dict></plist>",
        "<plist><array><integer>1</integer></dict></plist>",    // mismatched close
    };
    for (const char* c : cases) {
        PlistValue v;
        EXPECT_FALSE(parsePlist(c, v)) << c;
        // A failed parse leaves nothing half built, so a caller that ignores the result sees only
        // missing values.
        EXPECT_EQ(v.kind, PlistValue::None) << c;
    }
}

TEST(Plist, ParsesPointsSizesAndRects) {
    Vec2 p;
    ASSERT_TRUE(parsePlistPoint("{3,-4.5}", p));
    EXPECT_EQ(p, Vec2(3.f, -4.5f));
    Rect r;
    // Blanks after a comma are accepted.
    ASSERT_TRUE(parsePlistRect("{{1, 2},{30,40}}", r));
    EXPECT_EQ(r.origin, Vec2(1.f, 2.f));
    EXPECT_EQ(r.size, Size(30.f, 40.f));
    Size s;
    EXPECT_TRUE(parsePlistSize("{5,6}", s));
    EXPECT_EQ(s, Size(5.f, 6.f));
    // These are wrong for points and rects alike. "{1,2}" is a good point and "{{1,2},{3,4}}" a
    // good rect, so those two are tried below, each only with the other reader.
    const char* bad[] = {"", "{1}", "{1,2,3}", "1,2", "{a,b}", "{{1,2},{3}}"};
    for (const char* b : bad) {
        EXPECT_FALSE(parsePlistPoint(b, p)) << b;
        EXPECT_FALSE(parsePlistRect(b, r)) << b;
    }
    EXPECT_FALSE(parsePlistRect("{1,2}", r));
    EXPECT_FALSE(parsePlistPoint("{{1,2},{3,4}}", p));
}

TEST(Plist, ShapeNumbersReadAsStrtodReadsThem) {
    // The list mixes signs, leading zeros, bare dots, exponents, hex and long digit runs, where a
    // hand-written number reader could part from strtod. 16777217 is the first whole number a
    // float cannot hold; it must round to 16777216 just as the cast does.
    const char* numbers[] = {"0",   "-0",  "+7",  "007", "40",  "-12", "1.5", "3.",  ".5",
                             "1e2", "1E2", "0x10", "123456789012345", "-123456789012345",
                             "1234567890123456789", "16777217"};
    for (const char* n : numbers) {
        Vec2 p;
        ASSERT_TRUE(parsePlistPoint(std::string("{") + n + ",1}", p)) << n;
        const float want = float(std::strtod(n, nullptr));
        EXPECT_EQ(p.x, want) << n;
        // -0 and 0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(p.x), std::signbit(want)) << n;
    }
}

TEST_F(Resources, AtlasPlistGivesNamedFrames) {
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    // The result is the number of frames added by this call, not the number in the cache.
    EXPECT_EQ(cache.addSpriteFramesWithFile("atlas.plist"), 3);
    EXPECT_EQ(cache.addSpriteFramesWithFile("atlas.plist"), 0);  // already loaded
    SpriteFrame* blue = cache.spriteFrameByName("blue.png");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getRect().origin, Vec2(4.f, 0.f));
    EXPECT_EQ(blue->getOriginalSize(), Size(4.f, 4.f));
    EXPECT_FALSE(blue->isRotated());
    ASSERT_NE(blue->getTexture(), nullptr);
    EXPECT_EQ(blue->getTexture()->getPixelsWide(), 12);
    // blue covers columns 4 to 7 of the 12 wide sheet, so (5, 1) lies inside it, and (9, 1) below
    // lies in the cell to its right.
    Color4B px = blue->getTexture()->pixelAt(5, 1);
    EXPECT_EQ(px.b, 255);
    EXPECT_EQ(px.r, 0);
    // Straight alpha stays straight in the CPU copy.
    Color4B green = blue->getTexture()->pixelAt(9, 1);
    // Premultiplied by an alpha of 128, the green would read about 128; 255 tells the two forms
    // apart.
    EXPECT_NEAR(green.g, 255, 1);
    EXPECT_NEAR(green.a, 128, 1);

    Sprite* s = Sprite::createWithSpriteFrameName("red.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(4.f, 4.f));
    EXPECT_TRUE(s->isFrameDisplayed(cache.spriteFrameByName("red.png")));
    s->setDisplayFrameForAnimation(blue);
    EXPECT_TRUE(s->isFrameDisplayed(blue));
    EXPECT_EQ(s->getDisplayFrameForAnimation(), blue);

    // The frames and the loaded mark must go together: with the mark left behind, a later add of
    // the same file would return 0 and bring no frames back.
    cache.removeSpriteFramesFromFile("atlas.plist");
    EXPECT_EQ(cache.findSpriteFrame("red.png"), nullptr);
    EXPECT_FALSE(cache.isFileLoaded("atlas.plist"));
    EXPECT_TRUE(s->isFrameDisplayed(blue));  // the sprite keeps what it shows
}

TEST_F(Resources, MalformedOrMissingAtlasGivesNoFrames) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("broken.plist"), 0);
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("nowhere.plist"), 0);
    // The repeated request is what the log check below is about.
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("nowhere.plist"), 0);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(SpriteFrameCache::instance().count(), 0u);
    EXPECT_NE(log.find("broken.plist"), std::string::npos);
    // The first and the last position are equal when the name is not logged a second time.
    EXPECT_EQ(log.find("nowhere.plist"), log.rfind("nowhere.plist"));  // logged once
}

TEST_F(Resources, MissingPictureOrFrameGivesNullAndOneLogLine) {
    testing::internal::CaptureStderr();
    // The two forms of Sprite::create and the LabelAtlas below ask for the same missing picture,
    // so the one log line is shared by picture name, not counted per caller.
    EXPECT_EQ(Sprite::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(Sprite::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(Sprite::create("no_such_picture.png", Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", "no_such_picture.png", 2, 3, '0'), nullptr);
    std::string log = testing::internal::GetCapturedStderr();
    size_t first = log.find("no_such_picture.png");
    ASSERT_NE(first, std::string::npos);
    // Searching from one past the first hit finds a second line if there is one.
    EXPECT_EQ(log.find("no_such_picture.png", first + 1), std::string::npos);
    first = log.find("no_such_frame.png");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("no_such_frame.png", first + 1), std::string::npos);
    AutoreleasePool::instance().drain();  // nothing half-made is left in the pool to crash it
}

TEST_F(Resources, TextureCacheLoadsOnceAndUnloadsUnused) {
    TextureCache& cache = TextureCache::instance();
    Texture2D* a = cache.addImage("spark.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.addImage("spark.png"), a);
    EXPECT_EQ(a->getContentSize(), Size(2.f, 2.f));
    Sprite* s = Sprite::create("digits.png");
    ASSERT_NE(s, nullptr);
    s->retain();
    // The drain leaves s with the test's own reference only. From here spark.png has no user
    // outside the cache, while digits.png is still shown by s.
    AutoreleasePool::instance().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("spark.png"), nullptr);
    EXPECT_NE(cache.textureForKey("digits.png"), nullptr);  // the sprite still shows it
    // This is the last reference to s, so its hold on digits.png ends at once, without another
    // drain.
    s->release();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(Resources, UnusedPicturesGiveUpTheirPixelsAndDecodeAgainWhenAskedFor) {
    TextureCache& cache = TextureCache::instance();
    Texture2D* spark = cache.addImage("spark.png");
    ASSERT_NE(spark, nullptr);
    // The colour is copied before the unload, to compare with what the second decode gives.
    const Color4B colour = spark->pixelAt(1, 1);
    Sprite* s = Sprite::create("digits.png");
    ASSERT_NE(s, nullptr);
    s->retain();
    AutoreleasePool::instance().drain();
    // Only spark.png counts here: digits.png is in use. Unlike removeUnusedTextures, this keeps
    // the entry in the cache, so the pointer in spark stays good.
    EXPECT_EQ(cache.unloadUnusedTextures(), 1u);
    EXPECT_EQ(cache.textureForKey("spark.png"), spark) << "listed still";
    EXPECT_TRUE(s->getTexture()->holdsPixels()) << "the sprite still shows it";
    // Asking for a pixel is enough to bring the pixels back; the caller does not reload anything.
    const Color4B again = spark->pixelAt(1, 1);
    EXPECT_EQ(again.r, colour.r);
    EXPECT_EQ(again.a, colour.a);
    s->release();
}

TEST_F(Resources, APictureForFirstUseIsMeasuredNowAndDecodedWhenItsPixelsAreNeeded) {
    TextureCache& cache = TextureCache::instance();
    Texture2D* later = cache.addImage("digits.png", TextureCache::Decode::OnFirstUse);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->isDecoded());
    // The size is known although nothing has been decoded, so a layout can use it; the call to
    // pixels() below is what triggers the decoding.
    EXPECT_GT(later->getPixelsWide(), 0);
    EXPECT_FALSE(later->pixels().empty());
    EXPECT_TRUE(later->isDecoded());
    // A missing file is reported at once, even when decoding is put off.
    EXPECT_EQ(cache.addImage("missing.png", TextureCache::Decode::OnFirstUse), nullptr);
}

TEST_F(Resources, LabelAtlasLaysGlyphsInARow) {
    // Glyphs are 2 x 3 and the strip starts at '0', so a character's cell is its code minus that
    // of '0': ':' is 58 - 48 = 10, the last of the 11 cells in a strip 22 wide.
    LabelAtlas* l = LabelAtlas::create("10:", "digits.png", 2, 3, '0');
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getContentSize(), Size(6.f, 3.f));
    ASSERT_EQ(l->glyphCount(), 3);
    struct Case { int glyph; int cell; };
    const Case cases[] = {{0, 1}, {1, 0}, {2, 10}};  // '1', '0', ':'
    for (const Case& c : cases) {
        // v[0] is the bottom left corner and v[2] the top right. For ':' as the third glyph, x
        // runs from 4 to 6 and u from 20 / 22 to 1. y grows upwards but the texture's v grows
        // downwards, so the bottom edge has v = 1.
        const Quad& q = l->glyphQuad(c.glyph);
        EXPECT_FLOAT_EQ(q.v[0].x, 2.f * c.glyph);
        EXPECT_FLOAT_EQ(q.v[2].x, 2.f * c.glyph + 2.f);
        EXPECT_FLOAT_EQ(q.v[2].y, 3.f);
        EXPECT_FLOAT_EQ(q.v[0].u, 2.f * c.cell / 22.f);
        EXPECT_FLOAT_EQ(q.v[1].u, 2.f * c.cell / 22.f + 2.f / 22.f);
        EXPECT_FLOAT_EQ(q.v[0].v, 1.f);  // bottom edge is the picture's bottom row
        EXPECT_FLOAT_EQ(q.v[3].v, 0.f);
    }
    l->setString("7x");  // 'x' is outside the strip: its cell stays empty
    EXPECT_EQ(l->getString(), "7x");
    // Only '7' makes a quad, but the width still counts both characters: 2 x 2 = 4.
    EXPECT_EQ(l->glyphCount(), 1);
    EXPECT_EQ(l->getContentSize(), Size(4.f, 3.f));
}

TEST_F(Resources, ProgressBarShowsTheFilledPart) {
    Sprite* s = Sprite::create("digits.png");
    ProgressTimer* p = ProgressTimer::create(s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getContentSize(), s->getContentSize());
    struct Case { Vec2 mid; Vec2 rate; float pct; Rect want; };
    // The wanted rectangles are fractions of the picture, with y up. The midpoint is the end the
    // bar grows from: with 1 and 25 percent the part starts at 1 - 0.25 = 0.75. An axis whose
    // change rate is 0 stays full, as height 1 in the first two cases.
    const Case cases[] = {
        {{0.f, 0.5f}, {1.f, 0.f}, 25.f, Rect(0.f, 0.f, 0.25f, 1.f)},    // from the left
        {{1.f, 0.5f}, {1.f, 0.f}, 25.f, Rect(0.75f, 0.f, 0.25f, 1.f)},  // from the right
        {{0.5f, 0.f}, {0.f, 1.f}, 60.f, Rect(0.f, 0.f, 1.f, 0.6f)},     // from the bottom
        {{0.5f, 1.f}, {0.f, 1.f}, 60.f, Rect(0.f, 0.4f, 1.f, 0.6f)},    // from the top
        {{0.f, 0.5f}, {1.f, 0.f}, 150.f, Rect(0.f, 0.f, 1.f, 1.f)},     // clamped
        {{0.f, 0.5f}, {1.f, 0.f}, -5.f, Rect(0.f, 0.f, 0.f, 1.f)},
    };
    // One timer serves all the cases, so each also shows that nothing of the previous setting
    // lingers.
    for (const Case& c : cases) {
        p->setMidpoint(c.mid);
        p->setBarChangeRate(c.rate);
        p->setPercentage(c.pct);
        Rect f = p->visibleFraction();
        EXPECT_NEAR(f.minX(), c.want.minX(), 1e-6) << c.pct;
        EXPECT_NEAR(f.minY(), c.want.minY(), 1e-6) << c.pct;
        EXPECT_NEAR(f.size.width, c.want.size.width, 1e-6) << c.pct;
        EXPECT_NEAR(f.size.height, c.want.size.height, 1e-6) << c.pct;
    }
}

TEST_F(Resources, ParticlePlistIsRead) {
    ParticleConfig c;
    ASSERT_TRUE(loadParticleConfig("spark.plist", c));
    EXPECT_EQ(c.maxParticles, 20);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.angle, 90.f);
    EXPECT_FLOAT_EQ(c.gravity.y, -50.f);
    // 20 particles over a life of 0.5 s give 40 a second.
    EXPECT_FLOAT_EQ(c.emissionRate, 40.f);  // maxParticles / lifespan
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0.f);
    EXPECT_FLOAT_EQ(c.posVar.x, 4.f);
    EXPECT_EQ(c.blend.src, BF_SRC_ALPHA);
    EXPECT_EQ(c.blend.dst, BF_ONE);
    EXPECT_EQ(c.textureFileName, "spark.png");

    // These loads are meant to fail; capturing stderr keeps their messages out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParticleSystemQuad::create("broken.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create("atlas.plist"), nullptr);  // a plist, but no emitter
    EXPECT_EQ(ParticleSystemQuad::create("nowhere.plist"), nullptr);
    testing::internal::GetCapturedStderr();
}

TEST_F(Resources, ParticleFilesAreKeptByTheFileTheyResolveTo) {
    // Two folders with an emitter of the same name; only the first has its picture beside it.
    testsupport::ScratchDir scratch;
    const std::string a = scratch.file("a"), b = scratch.file("b");
    // The two emitters differ only in their particle count, which tells below which file was read.
    auto emitter = [](int count) {
        return "<plist><dict><key>maxParticles</key><integer>" + std::to_string(count) +
               "</integer><key>textureFileName</key><string>e.png</string></dict></plist>";
    };
    for (const std::string& dir : {a, b}) {
        mkdir(dir.c_str(), 0755);
        mkdir((dir + "/fx").c_str(), 0755);
    }
    std::ofstream(a + "/fx/e.plist") << emitter(3);
    // This is no real picture: the test needs a file of that name beside the plist, not its
    // contents.
    std::ofstream(a + "/fx/e.png") << "x";
    std::ofstream(b + "/fx/e.plist") << emitter(7);
    struct Step {
        std::string folder;
        int particles;
        const char* picture;
    };
    // The steps go back and forth because the same name now means another file. A store keyed by
    // the name alone would answer 3 in the second step. The picture gets the plist's folder in
    // front only where it was found beside the plist; otherwise its name stays as written.
    const Step steps[] = {{a, 3, "fx/e.png"}, {b, 7, "e.png"}, {a, 3, "fx/e.png"}, {b, 7, "e.png"}};
    for (const Step& s : steps) {
        FileUtils::instance().setSearchPaths({s.folder});
        ParticleConfig c;
        ASSERT_TRUE(loadParticleConfig("fx/e.plist", c)) << s.folder;
        EXPECT_EQ(c.maxParticles, s.particles) << s.folder;
        EXPECT_EQ(c.textureFileName, s.picture) << s.folder;
    }
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
    // The search path still points at b, whose file was read twice above, so a remembered copy
    // would show up here.
    ParticleConfig c;
    EXPECT_FALSE(loadParticleConfig("fx/e.plist", c));  // the files are gone, not served from memory
}

TEST_F(Resources, ParticlesRunTheirCourseDeterministically) {
    auto run = [](std::vector<float>& heights) {
        ParticleSystemQuad* p = ParticleSystemQuad::create("spark.plist");
        EXPECT_NE(p, nullptr);
        // ASSERT macros return without a value and cannot be used in a lambda that returns one, so
        // the null case is left by hand.
        if (!p) return 0;
        EXPECT_NE(p->getTexture(), nullptr);
        EXPECT_TRUE(p->isActive());
        int peak = 0;
        int frames = 0;
        // The limit of 600 frames, ten seconds, makes an emitter that never finishes fail the test
        // rather than hang it.
        while (!p->isFinished() && frames < 600) {
            p->update(1.f / 60.f);
            peak = std::max(peak, p->getParticleCount());
            ++frames;
        }
        // Entry 0 is the length in frames and entry 1 the peak count, which the checks below read
        // as a[1].
        heights.push_back(float(frames));
        heights.push_back(float(peak));
        return frames;
    };
    std::vector<float> a, b;
    int frames = run(a);
    run(b);
    EXPECT_EQ(a, b);
    // 0.5 s of emission plus 0.5 s of life: about a second.
    EXPECT_GE(frames, 55);
    // One second is 60 frames; five either way leave room for rounding at the start and end.
    EXPECT_LE(frames, 65);
    // 40 a second for 0.5 s makes 20, and the first ones die only about when emission stops, so
    // the peak comes close to the limit of 20.
    EXPECT_LE(a[1], 20.f);
    EXPECT_GE(a[1], 15.f);

    ParticleSystemQuad* p = ParticleSystemQuad::create("spark.plist");
    ASSERT_NE(p, nullptr);
    // A tenth of a second at 40 a second is enough for about four particles.
    p->update(0.1f);
    EXPECT_GT(p->getParticleCount(), 0);
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    // Stopping ends emission only: the particles already alive run on and die in their own time.
    int left = p->getParticleCount();
    p->update(0.01f);
    EXPECT_LE(p->getParticleCount(), left);  // no new ones
    // A reset both empties the system and starts it again, even after a stop.
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 0);
}

TEST_F(Resources, FinishedParticlesRemoveThemselves) {
    Node* parent = Node::create();
    parent->retain();
    ParticleSystemQuad* p = ParticleSystemQuad::create("spark.plist");
    ASSERT_NE(p, nullptr);
    p->setAutoRemoveOnFinish(true);
    parent->addChild(p);
    // p takes itself out of its parent during update. The pool still holds a reference until the
    // drain below, so p outlives that call. 120 frames are twice the second it should take, and
    // the count check stops further updates once it has gone.
    for (int i = 0; i < 120 && parent->getChildrenCount() > 0; ++i) p->update(1.f / 60.f);
    EXPECT_EQ(parent->getChildrenCount(), 0);
    AutoreleasePool::instance().drain();
    parent->release();
}

namespace {

// Records the movement events of an armature.
struct EventLog : public Ref {
    std::vector<std::string> events;
    // The test loop counts with this field, so every event is stamped with the update it came in.
    int frame = 0;
    // When set, this movement is started from inside the COMPLETE call, while the armature is
    // still in its update.
    std::string replayOnComplete;
    void onEvent(Armature* a, MovementEventType t, const std::string& id) {
        // The event type is the index, so the order of the names must match the values of the
        // enum.
        const char* names[] = {"START", "COMPLETE", "LOOP_COMPLETE"};
        events.push_back(std::to_string(frame) + " " + names[t] + " " + id);
        if (t == COMPLETE && !replayOnComplete.empty()) a->getAnimation()->play(replayOnComplete);
    }
};

}  // namespace

TEST_F(Resources, ArmatureFileIsRead) {
    ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo("boss.ExportJson"));
    auto d = ArmatureDataManager::instance().getArmatureData("Boss");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->movements.size(), 3u);
    EXPECT_EQ(d->movements[0].name, "Hit");
    // The index is the position in the file, the same number playByIndex takes.
    EXPECT_EQ(d->movementIndex("Push"), 2);
    EXPECT_TRUE(d->movements[1].loop);
    ASSERT_EQ(d->bones.size(), 2u);
    EXPECT_EQ(d->bones[1].parent, "body");
    EXPECT_FLOAT_EQ(d->bones[1].rest.x, 10.f);

    Armature* a = Armature::create("Boss");
    ASSERT_NE(a, nullptr);
    Node* arm = a->getBone("arm");
    ASSERT_NE(arm, nullptr);
    // Bones form a node tree, so the arm's rest x of 10 is measured from the body and moves along
    // with it.
    EXPECT_EQ(arm->getParent(), a->getBone("body"));
    EXPECT_EQ(arm->getPositionX(), 10.f);  // rest pose
    EXPECT_EQ(Armature::create("Nobody"), nullptr);

    // Halfway through "Hit" the body is halfway between its keys.
    a->getAnimation()->playByIndex(0);
    // 15 updates are 15 of the 30 frames of "Hit". The body goes to x 60, so it must stand at 60 x
    // 15 / 30 = 30.
    for (int i = 0; i < 15; ++i) a->update(1.f / 60.f);
    EXPECT_NEAR(a->getBone("body")->getPositionX(), 30.f, 1e-3);
    EXPECT_NEAR(a->getBone("body")->getRotation(), 45.f, 1e-3);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "Hit");

    // Besides broken text, the list has well-formed JSON that is refused for its content: no
    // armature name, a bone whose parent is not in the file, and a movement without a name.
    const char* bad[] = {"", "{", "[]", "{\"bones\": []}",
                         "{\"armature\": \"X\", \"bones\": [{\"name\": \"a\", \"parent\": \"ghost\"}]}",
                         "{\"armature\": \"X\", \"bones\": [], \"movements\": [{\"tracks\": []}]}"};
    for (const char* b : bad) {
        ArmatureData out;
        EXPECT_FALSE(parseArmatureJson(b, out)) << b;
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ArmatureDataManager::instance().addArmatureFileInfo("nowhere.ExportJson"));
    testing::internal::GetCapturedStderr();
}

TEST_F(Resources, ArmatureReportsMovementEventsOnTheirFrames) {
    ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo("boss.ExportJson"));
    Armature* a = Armature::create("Boss");
    ASSERT_NE(a, nullptr);
    EventLog* log = new EventLog();
    a->getAnimation()->setMovementEventCallFunc(log, movementEvent_selector(EventLog::onEvent));

    // "Hit" is 30 frames and plays once, then the call-back starts "StandBy" (20, looping).
    log->replayOnComplete = "StandBy";
    // play() reports nothing itself: the frame field is still 0 here, yet START comes with stamp
    // 1, from the first update.
    a->getAnimation()->play("Hit");
    for (log->frame = 1; log->frame <= 72; ++log->frame) a->update(1.f / 60.f);
    // "Hit" completes in update 30 and the call-back starts "StandBy" there, whose START follows
    // in update 31. Its 20 frames count from 30, so it loops at 50 and 70; the next loop, at 90,
    // is beyond the 72 updates.
    const std::vector<std::string> want = {
        "1 START Hit", "30 COMPLETE Hit", "31 START StandBy", "50 LOOP_COMPLETE StandBy", "70 LOOP_COMPLETE StandBy"};
    EXPECT_EQ(log->events, want);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "StandBy");
    EXPECT_TRUE(a->getAnimation()->isPlaying());

    // Unknown movements change nothing.
    a->getAnimation()->play("Nothing");
    // There are three movements, so index 9 is out of range.
    a->getAnimation()->playByIndex(9);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "StandBy");
    // The armature lives until the pool is drained, so it is unhooked from the log before the log
    // is released.
    a->getAnimation()->setMovementEventCallFunc(nullptr, nullptr);
    log->release();
}

TEST_F(Resources, FontLabelsRenderWithoutAWindow) {
    LabelTTF* l = LabelTTF::create("Hi", "DejaVuSans", 20.f);
    ASSERT_NE(l, nullptr);
    // The exact size depends on the font, so the checks use lower bounds and compare with this
    // first size.
    Size small = l->getContentSize();
    EXPECT_GT(small.width, 10.f);
    EXPECT_GT(small.height, 15.f);
    const std::vector<uint8_t>& px = l->getTexture()->pixels();
    int inked = 0;
    // Pixels are four bytes with alpha last, so the walk starts at 3. A pixel counts as inked when
    // it is more than half opaque.
    for (size_t i = 3; i < px.size(); i += 4) inked += px[i] > 128;
    EXPECT_GT(inked, 10);
    l->setString("Hello there");
    EXPECT_EQ(l->getString(), "Hello there");
    EXPECT_GT(l->getContentSize().width, small.width);
    l->setString("");
    EXPECT_EQ(l->getString(), "");
    // A font file that no folder has falls back to the system font; a box keeps its size.
    LabelTTF* boxed = LabelTTF::create("x", "fonts/none.ttf", 12.f, Size(200, 40), TextAlignment::Center);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getContentSize(), Size(200.f, 40.f));
}

TEST_F(Resources, CanvasWithoutARendererIsHarmless) {
    RenderTexture* rt = RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getContentSize(), Size(64.f, 32.f));
    ASSERT_NE(rt->getSprite(), nullptr);
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(64.f, 32.f));
    rt->beginWithClear(0.f, 0.f, 0.f, 0.7f);
    // With no renderer nothing is begun, so the end() that follows has no begin to match and must
    // simply do nothing.
    EXPECT_FALSE(rt->isBegun());
    rt->end();
    rt->clear(1.f, 1.f, 1.f, 1.f);
    DrawContext ctx;  // no renderer at all
    rt->visit(ctx);
    // A canvas without any width is refused with null.
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(Resources, TruncatedFilesAreRejectedWithoutHarm) {
    // Every cut of a good file is refused cleanly (the sanitizer build checks the "cleanly").
    std::string atlas, anim;
    ASSERT_TRUE(FileUtils::instance().getFileData("atlas.plist", atlas));
    ASSERT_TRUE(FileUtils::instance().getFileData("boss.ExportJson", anim));
    // Every prefix tried below ends before the closing tag, so none of them may parse.
    size_t plistEnd = atlas.rfind("</plist>");
    for (size_t n = 0; n < plistEnd; ++n) {
        PlistValue v;
        EXPECT_FALSE(parsePlist(atlas.substr(0, n), v)) << n;
    }
    // The last brace closes the root object. Whatever follows it is not needed, so a cut behind it
    // could still be a complete document.
    size_t jsonEnd = anim.rfind('}');
    for (size_t n = 0; n < jsonEnd; ++n) {
        ArmatureData d;
        EXPECT_FALSE(parseArmatureJson(anim.substr(0, n), d)) << n;
    }
    PlistValue whole;
    // The uncut files parse, which shows that the refusals above came from the cuts.
    EXPECT_TRUE(parsePlist(atlas, whole));
    ArmatureData d;
    EXPECT_TRUE(parseArmatureJson(anim, d));
}

namespace {

// Hostile resource values: each is bounded where it is read, and named on stderr.
class HostileResourceTest : public ::testing::Test {
protected:
    // At the front of the search path, the scratch folder is looked in first.
    void SetUp() override { FileUtils::instance().addSearchPathFront(scratch_.path() + "/"); }
    void TearDown() override {
        std::vector<std::string> paths = FileUtils::instance().getSearchPaths();
        // This takes off the entry that SetUp put in front, so a test must not add another before
        // it.
        paths.erase(paths.begin());
        FileUtils::instance().setSearchPaths(paths);
        // Configurations read from the scratch files are dropped, so later tests do not find them
        // in memory.
        ParticleConfigCache::instance().removeAll();
    }
    testsupport::ScratchDir scratch_;
};

TEST_F(HostileResourceTest, ParticleLimitIsClampedBeforeAnythingIsReserved) {
    // The counts run from 4001 up to 1e300, which no integer type holds, so the clamp has to come
    // before any conversion to int.
    for (const char* count : {"2000000000", "100000000", "4001", "1e300"}) {
        // The count is part of the file name, so each pass reads a file of its own and not a
        // remembered configuration.
        const std::string name = std::string("many-") + count + ".plist";
        scratch_.write(name, std::string("<plist><dict><key>maxParticles</key><real>") + count +
                                 "</real><key>particleLifespan</key><real>1</real>"
                                 "<key>duration</key><real>inf</real></dict></plist>");
        testing::internal::CaptureStderr();
        ParticleSystemQuad* p = ParticleSystemQuad::create(name);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(p, nullptr) << count;
        EXPECT_EQ(p->getConfig().maxParticles, ParticleConfig::kMaxParticles) << count;
        EXPECT_NE(err.find("particle limit clamped"), std::string::npos) << err;
        // Two seconds are twice the particles' life, time enough for the system to fill up.
        for (int i = 0; i < 120; ++i) p->update(1.f / 60.f);
        EXPECT_LE(p->getParticleCount(), ParticleConfig::kMaxParticles);
        // The setter is bound by the same limit as the file.
        p->setTotalParticles(2000000000);
        EXPECT_EQ(p->getConfig().maxParticles, ParticleConfig::kMaxParticles);
    }
}

TEST(HostileResources, PlistNumbersSaturateAndRealsStayFinite) {
    struct Case {
        const char* xml;
        int asInt;
        float asFloat;
    };
    // Whole numbers saturate at the int limits and nan gives 0, while a real that no finite float
    // can hold gives the caller's default. So 1e300 reads as INT_MAX through asInt but as 0
    // through asFloat. Ordinary reals are cut towards zero: 12.9 gives 12.
    const Case cases[] = {
        {"<real>1e300</real>", INT_MAX, 0.f},   {"<real>-1e300</real>", INT_MIN, 0.f},
        {"<real>nan</real>", 0, 0.f},           {"<real>inf</real>", INT_MAX, 0.f},
        {"<integer>9223372036854775807</integer>", INT_MAX, 9.22337204e18f},
        {"<real>2147483647.5</real>", INT_MAX, 2147483647.5f}, {"<real>12.9</real>", 12, 12.9f},
    };
    for (const Case& c : cases) {
        PlistValue root;
        ASSERT_TRUE(parsePlist(std::string("<plist><dict><key>k</key>") + c.xml + "</dict></plist>", root)) << c.xml;
        EXPECT_EQ(root["k"].asInt(), c.asInt) << c.xml;
        // The 0 passed here is the default that comes back for nan, inf and 1e300.
        EXPECT_FLOAT_EQ(root["k"].asFloat(0.f), c.asFloat) << c.xml;
    }
}

TEST(HostileResources, FrameRunsStopAtTheirBound) {
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    testing::internal::CaptureStderr();
    // Without a bound, this would try some two thousand million names, none of which exists.
    const auto& run = cache.frameRun("NoSuchFrame_%d.png", false, 0, 0, INT_MAX);
    // This run ends at INT_MAX, where a loop counter stepped once more would overflow.
    const auto& lead = cache.frameRun("NoSuchFrame_%d_%d.png", true, 3, INT_MAX - 5, INT_MAX);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(run.empty());
    EXPECT_TRUE(lead.empty());
    EXPECT_NE(err.find("frame run cut to 1000 frames"), std::string::npos) << err;
}

TEST(HostileResources, PictureHeadersPastTheLimitsGiveNoSize) {
    auto png = [](uint32_t w, uint32_t h) {
        // The length is given because the header contains zero bytes; without it the string would
        // end at the first one.
        std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // PNG stores width and height as four bytes each, highest first, so 8192 is written as 00
        // 00 20 00.
        for (uint32_t v : {w, h})
            for (int s = 24; s >= 0; s -= 8) b.push_back(char((v >> s) & 0xff));
        return b + std::string(13, '\0');
    };
    struct Case {
        uint32_t w, h;
        bool sized;
    };
    // There are two limits. 8193 x 1 fails on its side alone, while 8192 x 8192 has allowed sides
    // but too many pixels, and 8192 x 4096 still passes. The product of 100000 x 100000 does not
    // fit 32 bits, so it must not be formed in an int.
    const Case cases[] = {{100000, 100000, false}, {8192, 4096, true}, {8193, 1, false},
                          {8192, 8192, false},     {1, 1, true},       {0x7fffffff, 1, false}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ReadImageSize(png(c.w, c.h), w, h), c.sized) << c.w << " x " << c.h;
        // Nothing past the limits reaches the decoder, and nothing is allocated for it.
        if (!c.sized) {
            EXPECT_EQ(Texture2D::createWithImageData(png(c.w, c.h)), nullptr);
        }
    }
}

TEST(HostileResources, AnimationNumbersPastTheFloatRangeAreClamped) {
    ArmatureData d;
    // Oversized numbers do not make the file fail: they are brought into range. 1e39 is the close
    // case, since a double holds it but a float ends near 3.4e38.
    ASSERT_TRUE(parseArmatureJson(
        R"({"armature":"A","bones":[{"name":"b","parent":"","image":"x.png","z":1e300,"x":-1e300}],)"
        R"("movements":[{"name":"Hit","frames":1e300,"tracks":{"b":[{"frame":1e39,"x":1e39}]}}]})",
        d));
    ASSERT_EQ(d.bones.size(), 1u);
    // A clamped value keeps its sign; a number that wrapped round could come out negative.
    EXPECT_GT(d.bones[0].z, 0);
    EXPECT_TRUE(std::isfinite(d.bones[0].rest.x));
    ASSERT_EQ(d.movements.size(), 1u);
    // An infinite length would leave a movement that never reaches its last frame.
    EXPECT_TRUE(std::isfinite(d.movements[0].frames));
}

}  // namespace
