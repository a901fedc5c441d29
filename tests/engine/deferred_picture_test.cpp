// Pictures that are only measured until their pixels are needed: the header readers, the
// deferred texture and the cache switch that headless runs turn on.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/FileUtils.h"
#include "engine/NullRenderer.h"
#include "engine/Ref.h"
#include "engine/TextureCache.h"
#include "support/ScratchDir.h"

using namespace mc;

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Fixture(const char* name) { return ReadBytes(std::string(MC_FIXTURES_DIR) + "/engine/" + name); }

class DeferredPictures : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::instance().getSearchPaths();
        FileUtils::instance().setSearchPaths({std::string(MC_FIXTURES_DIR) + "/engine"});
    }
    void TearDown() override {
        TextureCache::instance().setDeferredDecoding(false);
        TextureCache::instance().removeAll();
        AutoreleasePool::instance().drain();
        FileUtils::instance().setSearchPaths(saved_);
    }
    std::vector<std::string> saved_;
    NullRenderer null;  // outlives the textures drained in TearDown, so their handles go back to it
};

}  // namespace

// The header size must agree with what the decoder finds, for both formats, and bytes that are
// not a whole header give no size at all.
TEST_F(DeferredPictures, HeaderSizeMatchesTheDecodedPicture) {
    const std::string png = Fixture("atlas.png");
    const std::string jpeg = ReadBytes(std::string(MC_SOURCE_DIR) + "/assets/SelectScene_Bg.jpg");
    for (const std::string* bytes : {&png, &jpeg}) {
        ASSERT_FALSE(bytes->empty());
        Texture2D* decoded = Texture2D::createWithImageData(*bytes);
        ASSERT_NE(decoded, nullptr);
        int w = 0, h = 0;
        ASSERT_TRUE(ReadImageSize(*bytes, w, h));
        EXPECT_EQ(w, decoded->getPixelsWide());
        EXPECT_EQ(h, decoded->getPixelsHigh());
    }

    struct Bad {
        const char* why;
        std::string bytes;
    };
    std::string zeroWidth = png;
    zeroWidth.replace(16, 4, std::string(4, '\0'));
    const Bad bad[] = {
        {"empty", ""},
        {"not a picture", "hello, this is plainly text and no header"},
        {"png cut inside IHDR", png.substr(0, 20)},
        {"png of width 0", zeroWidth},
        {"jpeg start only", jpeg.substr(0, 2)},
        {"jpeg cut before its frame", jpeg.substr(0, 20)},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xD9", 4)},
    };
    for (const Bad& b : bad) {
        int w = -1, h = -1;
        EXPECT_FALSE(ReadImageSize(b.bytes, w, h)) << b.why;
        EXPECT_EQ(Texture2D::createDeferred(b.bytes), nullptr) << b.why;
    }
}

// Drawing through the null back end keeps a deferred picture undecoded; reading a pixel decodes
// it and gives what eager decoding gives.
TEST_F(DeferredPictures, PixelsAreDecodedOnlyWhenRead) {
    const std::string png = Fixture("atlas.png");
    Texture2D* eager = Texture2D::createWithImageData(png);
    Texture2D* lazy = Texture2D::createDeferred(png);
    ASSERT_NE(eager, nullptr);
    ASSERT_NE(lazy, nullptr);
    EXPECT_FALSE(lazy->isDecoded());
    EXPECT_EQ(lazy->getContentSize(), eager->getContentSize());

    EXPECT_NE(lazy->handleFor(&null), nullptr);
    EXPECT_FALSE(lazy->isDecoded());
    EXPECT_EQ(null.liveTextures(), 1);

    const Color4B a = lazy->pixelAt(5, 1), b = eager->pixelAt(5, 1);
    EXPECT_TRUE(lazy->isDecoded());
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.a, b.a);
    EXPECT_EQ(lazy->pixels(), eager->pixels());
}

// A good header over a broken body: the picture still measures, reads as clear, and the fault is
// reported when it is finally decoded.
TEST_F(DeferredPictures, BrokenBodyMeasuresAndReadsClear) {
    std::string png = Fixture("atlas.png");
    png.resize(40);
    Texture2D* t = Texture2D::createDeferred(png);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 12);
    testing::internal::CaptureStderr();
    EXPECT_EQ(t->pixelAt(5, 1).a, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unreadable picture"), std::string::npos);
    EXPECT_TRUE(t->pixels().empty());
}

TEST_F(DeferredPictures, CacheDefersOnlyWhenAskedAndStillRejectsNonPictures) {
    TextureCache& cache = TextureCache::instance();
    Texture2D* eager = cache.addImage("atlas.png");
    ASSERT_NE(eager, nullptr);
    EXPECT_TRUE(eager->isDecoded());
    cache.removeAll();

    cache.setDeferredDecoding(true);
    Texture2D* lazy = cache.addImage("atlas.png");
    ASSERT_NE(lazy, nullptr);
    EXPECT_FALSE(lazy->isDecoded());
    EXPECT_EQ(lazy->getPixelsWide(), 12);
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.addImage("atlas.plist"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unreadable picture"), std::string::npos);
}

// A big picture keeps only its path until its pixels are asked for; a file gone by then reads as
// clear and is reported, and a big file that is no picture is still refused at once.
TEST_F(DeferredPictures, BigPicturesAreReadWholeOnlyWhenDecoded) {
    testsupport::ScratchDir scratch;
    const std::string jpeg = ReadBytes(std::string(MC_SOURCE_DIR) + "/assets/SelectScene_Bg.jpg");
    ASSERT_GT(jpeg.size(), 32768u);  // well past the bytes a deferred picture reads up front
    for (const char* name : {"big.jpg", "gone.jpg"}) scratch.write(name, jpeg);
    scratch.write("text.png", std::string(70000, 'x'));
    FileUtils::instance().setSearchPaths({scratch.path()});

    TextureCache& cache = TextureCache::instance();
    cache.setDeferredDecoding(true);
    Texture2D* eager = Texture2D::createWithImageData(jpeg);
    Texture2D* big = cache.addImage("big.jpg");
    Texture2D* gone = cache.addImage("gone.jpg");
    ASSERT_NE(eager, nullptr);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(big->isDecoded());
    EXPECT_EQ(big->getContentSize(), eager->getContentSize());
    EXPECT_EQ(big->pixels(), eager->pixels());

    std::remove(scratch.file("gone.jpg").c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(gone->pixelAt(10, 10).a, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unreadable picture"), std::string::npos);

    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.addImage("text.png"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unreadable picture"), std::string::npos);
}

// A texture that outlives the null back end keeps no handle of it, and the back end's record
// for it is freed with the back end (the sanitizer build sees a leak otherwise).
TEST_F(DeferredPictures, TextureOutlivingTheNullBackEndLosesItsHandle) {
    Texture2D* t = Texture2D::createDeferred(Fixture("atlas.png"));
    ASSERT_NE(t, nullptr);
    {
        NullRenderer gone;
        ASSERT_NE(t->handleFor(&gone), nullptr);
        EXPECT_EQ(t->owner(), &gone);
    }
    EXPECT_EQ(t->owner(), nullptr);
    EXPECT_NE(t->handleFor(&null), nullptr);
    EXPECT_EQ(t->owner(), &null);
}
