// The screens look the same however they are drawn: the main menu, the stage map, four stages
// and the first lesson's cover rendered offscreen with the drawing shortcuts (composed static
// layers, opaque and pixel-exact pictures, the cover cut only on change and drawn as plain quads
// around its lights) and with --plain-draw, compared pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "support/Runner.h"
#include "support/ScratchDir.h"

namespace {

class ScreensLookTest : public ::testing::Test {
protected:
    bool shoot(const std::string& args, const std::string& dir) const {
        // The GL driver's own allocations die with it unreleased: no leak check for these runs.
        const testsupport::RunnerRun run = testsupport::RunRunner("--headless --seed 1 --time 1797940800 " + args,
                                                                  "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen");
        scratch_.write(dir + ".err", run.err);
        return run.status == 0;
    }
    mc::Texture2D* load(const std::string& path) const {
        mc::Texture2D* t = mc::Texture2D::createWithImageData(testsupport::ReadFile(path));
        if (t) t->retain();
        return t;
    }
    testsupport::ScratchDir scratch_;
};

TEST_F(ScreensLookTest, ShortcutsDrawTheSamePixels) {
    struct Shot {
        std::string args;
        std::vector<std::pair<long, std::string>> frames;
    };
    const std::vector<Shot> shots = {
        {"--autoplay --frames 390", {{240, "menu"}, {390, "map"}}},
        // Frame 740 of the played stage 1: the lesson's cover with a light pointing at the chain.
        {"--stage 1 --autoplay --frames 740", {{120, "stage1"}, {740, "lesson"}}},
        {"--stage 12 --frames 120", {{120, "stage12"}}},
        {"--stage 47 --frames 120", {{120, "stage47"}}},
        {"--stage 90 --frames 120", {{120, "stage90"}}},
    };
    for (const Shot& s : shots) {
        for (const char* way : {"plain", "fast"}) {
            std::string args = s.args + (std::string(way) == "plain" ? " --plain-draw" : "");
            for (const auto& f : s.frames)
                args += " --screenshot " + std::to_string(f.first) + ":" + scratch_.file(f.second + "-" + way + ".png");
            if (!shoot(args, way)) {
                const std::string err = scratch_.read(std::string(way) + ".err");
                if (err.find("offscreen renderer") != std::string::npos) GTEST_SKIP() << "no offscreen renderer";
                FAIL() << args << "\n" << err;
            }
        }
        for (const auto& f : s.frames) {
            mc::Texture2D* plain = load(scratch_.file(f.second + "-plain.png"));
            mc::Texture2D* fast = load(scratch_.file(f.second + "-fast.png"));
            ASSERT_NE(plain, nullptr) << f.second;
            ASSERT_NE(fast, nullptr) << f.second;
            const std::vector<uint8_t>& a = plain->pixels();
            const std::vector<uint8_t>& b = fast->pixels();
            ASSERT_EQ(a.size(), b.size()) << f.second;
            // Composing rounds a blended picture once more: a few steps of 255 at most.
            int worst = 0;
            size_t beyond = 0;
            for (size_t i = 0; i < a.size(); ++i) {
                if (i % 4 == 3) continue;
                const int d = std::abs(int(a[i]) - int(b[i]));
                worst = std::max(worst, d);
                beyond += d > 2;
            }
            EXPECT_LE(worst, 8) << f.second;
            EXPECT_LE(beyond, a.size() / 4 / 1000) << f.second << ": pixels off by more than 2";
            plain->release();
            fast->release();
        }
    }
}

}  // namespace
