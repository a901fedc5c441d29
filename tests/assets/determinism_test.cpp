// Running the generators again gives the committed assets byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "AssetIndex.h"
#include "support/ScratchDir.h"

using namespace assettest;

namespace {

// Runs tools/make-assets into a scratch folder, chosen through MC_ASSETS_OUT, and compares each
// file it makes with the one in assets/. The test is skipped, not failed, where Python cannot
// import cairo and numpy.
bool generatorsCanRun() {
    return std::system("/usr/bin/python3 -c 'import cairo, numpy' >/dev/null 2>&1") == 0;
}

}  // namespace

TEST(AssetGenerators, ASecondRunChangesNothing) {
    if (!generatorsCanRun()) GTEST_SKIP() << "/usr/bin/python3 with cairo and numpy is not installed";
    const testsupport::ScratchDir scratch;
    const std::string out = scratch.file("assets");
    fs::create_directories(out);
    const std::string log = scratch.file("make-assets.log");
    const std::string cmd = "MC_ASSETS_OUT='" + out + "' '" + MC_SOURCE_DIR + "/tools/make-assets' >'" + log + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "tools/make-assets failed:\n" << testsupport::ReadFile(log);
    int files = 0;
    // The walk follows the generated files, so it asks that what is made is also committed, not
    // the reverse.
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const std::string rel = fs::relative(e.path(), out).generic_string();
        // the contact sheet pictures the whole set (docs/art/); it is made, not compared
        if (rel == "contact-sheet.png") {
            EXPECT_TRUE(pngSize(e.path().string()).ok) << "the contact sheet is not a picture";
            continue;
        }
        const std::string committed = assetsDir() + "/" + rel;
        if (!fs::exists(committed)) {
            ADD_FAILURE() << rel << " is generated but not committed";
            continue;
        }
        // Compared inside EXPECT_TRUE so that a difference prints the file name instead of two
        // binary contents.
        EXPECT_TRUE(readFile(e.path().string()) == readFile(committed)) << rel << " differs from the committed file";
    }
    // Catches a run that ends with status 0 but writes next to nothing, which the loop alone would
    // accept.
    EXPECT_GT(files, 100);
    EXPECT_TRUE(pngSize(std::string(MC_SOURCE_DIR) + "/docs/art/contact-sheet.png").ok) << "docs/art/contact-sheet.png";
}
