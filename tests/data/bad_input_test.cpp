// Hostile data files fail their loader and never crash or hang.
#include <random>

#include <cmath>

#include "data/DataFixture.h"
#include "data/XmlRead.h"

using namespace datatest;

namespace {

using Loader = CConfigFileMgr::FileLoader;
// The tests that sweep the loaders walk this list and pair each entry's file name with its member
// pointer, so a loader added to LoadOrder is covered here with no further edit.
const std::vector<Loader>& kLoaders = CConfigFileMgr::LoadOrder();

// std::mt19937 gives the same sequence for a seed on every platform, so a failing input can be
// made again from its length and seed. The mask keeps the low eight bits, which lets NUL and bytes
// above 0x7f occur.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

class BadInputTest : public DataTest {
protected:
    // Every loader against the same bytes under its own file name; each must fail.
    void ExpectEveryLoaderFails(const std::string& what, const std::string& bytes) {
        ScratchDir dir;
        for (const Loader& l : kLoaders) dir.write(l.file, bytes);
        // The scratch folder is the only search path, so no loader can pick up a good file instead
        // of the bytes under test.
        UseDirs({dir.path()});
        for (const Loader& l : kLoaders) {
            // Records left by the loader before must not carry over into the next call.
            Data().ClearAll();
            EXPECT_EQ((Data().*l.load)(), 0) << what << " as " << l.file;
        }
    }
};

TEST_F(BadInputTest, EmptyMalformedAndBinaryFilesFail) {
    ExpectEveryLoaderFails("empty", "");
    ExpectEveryLoaderFails("only a declaration", "<?xml version=\"1.0\"?>");
    ExpectEveryLoaderFails("text without elements", "just some words");
    ExpectEveryLoaderFails("unclosed root", "<Root><Scene id=\"1\">");
    ExpectEveryLoaderFails("mismatched tags", "<Root><a></b></Root>");
    ExpectEveryLoaderFails("unterminated attribute", "<Root a=\"x></Root>");
    ExpectEveryLoaderFails("binary", RandomBytes(4096, 1));
    ExpectEveryLoaderFails("binary after a root", "<R>" + RandomBytes(4096, 2));
    ExpectEveryLoaderFails("deep nesting", std::string(200000, '<') + "a");
    std::string deep;
    // These elements are never closed, so a parser that recurses per element would need 100000
    // nested calls. The depth has to be refused before that.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    ExpectEveryLoaderFails("100000 nested elements", deep);
    // Markup inside values must not hide the nesting from the depth check.
    std::string quoted, unquoted, commented;
    for (int i = 0; i < 100000; ++i) {
        // Each tag opens one level, since its "/>" lies inside the quoted value. A depth scan that
        // took it for the end of the tag would count no nesting at all.
        quoted += "<a x=\"/>\">";
        commented += "<!-- --><a>";
    }
    // The value starts without a quote, so the later one is stray. A scan that took it for the
    // start of a string would skip the 100000 tags that follow.
    unquoted = "<a x=a\">";
    for (int i = 0; i < 100000; ++i) unquoted += "<a>";
    ExpectEveryLoaderFails("nesting behind values that look self-closing", quoted);
    ExpectEveryLoaderFails("nesting behind a stray quote", unquoted);
    ExpectEveryLoaderFails("nesting between comments", commented);
}

TEST_F(BadInputTest, ModerateNestingIsParsed) {
    // Deeper than any data file, shallow enough to parse: the root is found and read.
    std::string text = "<Survival><MaxSpeed value=\"1\"/><AddSpeed value=\"1\"/><MinContinusBall value=\"1\"/>"
                       "<MaxContinusBall value=\"1\"/><AddBall value=\"1\"/>";
    // The real depth is 201, the root plus 200 "x" elements. The "<y>" sits in a comment and is
    // never closed; a scan that counted it would see about twice that depth.
    for (int i = 0; i < 200; ++i) text += "<x a=\"1\"><!-- <y> -->";
    for (int i = 0; i < 200; ++i) text += "</x>";
    text += "</Survival>";
    ScratchDir dir;
    dir.write("Survival.xml", text);
    UseDirs({dir.path()});
    EXPECT_EQ(Data().LoadItemConfig(), 1);
}

TEST_F(BadInputTest, TruncatedFilesFail) {
    // Every cut of the good stage file that drops its closing tag fails cleanly.
    const std::string good = ReadFile(GoodDir() + "/Scene.xml");
    const std::string closing = "</Scenes>";
    // Cuts stay below the start of the last closing tag, so no tested prefix can hold the whole
    // tag, and the first one, at 0, is an empty file.
    const size_t complete = good.rfind(closing);
    ASSERT_NE(complete, std::string::npos);
    ScratchDir dir;
    UseDirs({dir.path()});
    for (size_t cut = 0; cut < complete; cut += 7) {
        dir.write("Scene.xml", good.substr(0, cut));
        Data().ClearAll();
        EXPECT_EQ(Data().LoadScenesConfig(), 0) << "cut at " << cut;
    }
}

TEST_F(BadInputTest, RandomlyDamagedFilesNeverCrash) {
    std::mt19937 rng(7);
    ScratchDir dir;
    UseDirs({dir.path()});
    for (const Loader& l : kLoaders) {
        const std::string good = ReadFile(GoodDir() + "/" + l.file);
        for (int round = 0; round < 40; ++round) {
            // Each round starts from the good text again, so damage does not pile up: at most four
            // bytes differ, fewer if a position is drawn twice or gets its old value.
            std::string damaged = good;
            for (int k = 0; k < 4; ++k) damaged[rng() % damaged.size()] = static_cast<char>(rng() & 0xff);
            dir.write(l.file, damaged);
            Data().ClearAll();
            int r = (Data().*l.load)();
            // Damage inside a value can leave the file well-formed, so both results are accepted.
            // What matters is that the call returns, and with one of its two result codes.
            EXPECT_TRUE(r == 0 || r == 1);
        }
    }
}

TEST_F(BadInputTest, TenMegabyteFilesLoadOrFailWithoutHanging) {
    ScratchDir dir;
    UseDirs({dir.path()});
    // Ten megabytes of one unterminated attribute value, then of well-formed stages.
    std::string huge = "<Scenes><Scene id=\"1\" Name=\"" + std::string(10 << 20, 'x');
    dir.write("Scene.xml", huge);
    EXPECT_EQ(Data().LoadScenesConfig(), 0);

    std::string good = ReadFile(GoodDir() + "/Scene.xml");
    // Stage 2 is cut out from its start tag to the end of its own "</Scene>" and serves as the
    // pattern for every generated stage.
    size_t from = good.find("<Scene id=\"2\"");
    size_t to = good.find("</Scene>", from) + std::string("</Scene>").size();
    std::string stage = good.substr(from, to - from);
    std::string many = "<Scenes>";
    for (int id = 1; many.size() < (10u << 20); ++id) {
        std::string s = stage;
        // Stages are stored by id, so each copy needs its own number or the copies would share one
        // entry. Only the text up to the id is replaced; the other attributes stay.
        s.replace(0, std::string("<Scene id=\"2\"").size(), "<Scene id=\"" + std::to_string(id) + "\"");
        many += s;
    }
    many += "</Scenes>";
    dir.write("Scene.xml", many);
    Data().ClearAll();
    EXPECT_EQ(Data().LoadScenesConfig(), 1);
    // More than 1000 stages fit in ten megabytes as long as one stage takes less than about 10 KB.
    EXPECT_GT(Data().GetSceneInfo(0).size(), 1000u);
}

TEST_F(BadInputTest, ExtremeNumbersAreKeptInRange) {
    ScratchDir dir;
    // The score is past the int range and ends at 2147483647, the largest int, instead of
    // wrapping.
    std::string scene = GoodWith("Scene.xml", "ThreeStarScore=\"5000\"", "ThreeStarScore=\"99999999999999\"");
    size_t at = scene.find("TwoStar=\"0.7\"");
    // 1e300 is a valid double but too large for a float, so the stored value is infinity. The load
    // still returns 1.
    scene.replace(at, std::string("TwoStar=\"0.7\"").size(), "TwoStar=\"1e300\"");
    at = scene.find("PosX=\"250.9\"");
    scene.replace(at, std::string("PosX=\"250.9\"").size(), "PosX=\"nan\"");
    at = scene.find("PosY=\"-120.7\"");
    scene.replace(at, std::string("PosY=\"-120.7\"").size(), "PosY=\"-1e40\"");
    dir.write("Scene.xml", scene);
    UseDirs({dir.path()});
    ASSERT_EQ(Data().LoadScenesConfig(), 1);
    const SceneInfo& s1 = Data().GetSceneInfo(0).at(1);
    EXPECT_EQ(s1.target.threeStarScore, 2147483647);
    EXPECT_TRUE(std::isinf(s1.target.twoStar));
    // "nan" has no integer value, and converting it directly would be undefined in C++; the stored
    // position is 0.
    EXPECT_EQ(Data().GetSceneInfo(0).at(2).other.killBossPosX, 0);
}

TEST(AtoiConversion, ReadsLikeAtoi) {
    struct Case {
        const char* text;
        int value;
    };
    // Blanks are skipped, one sign is taken, and digits are read up to the first other character:
    // "0x10" stops at the x and gives 0, "+-5" has no digit after its sign. Values past the int
    // range stop at its ends, where atoi itself promises nothing. The smallest int is written as a
    // subtraction because 2147483648 alone does not fit an int.
    const Case cases[] = {{"12", 12},        {"-7", -7},          {"+3", 3},
                          {"  42", 42},      {"\n\t-8", -8},      {"12abc", 12},
                          {"abc", 0},        {"", 0},             {"1.9", 1},
                          {"0x10", 0},       {"- 5", 0},          {"+-5", 0},
                          {"2147483647", 2147483647},            {"-2147483648", -2147483647 - 1},
                          {"99999999999999999999", 2147483647}, {"-99999999999999999999", -2147483647 - 1}};
    for (const Case& c : cases) EXPECT_EQ(xmlread::ToInt(c.text), c.value) << c.text;
}

}  // namespace
