// The resource search path: order, refused names, whole-file reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "engine/FileUtils.h"
#include "support/ScratchDir.h"

using mc::FileUtils;

namespace {

// Two search folders, first and second, are built in a scratch folder. Both hold shared.xml with
// different contents, so a result tells which folder answered. outside.txt lies in their common
// parent, where only a name that climbs out of a search folder could reach it.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.path();
        first_ = root_ + "/first";
        second_ = root_ + "/second";
        mkdir(first_.c_str(), 0755);
        mkdir(second_.c_str(), 0755);
        mkdir((second_ + "/sub").c_str(), 0755);
        write(first_ + "/shared.xml", "from first");
        write(second_ + "/shared.xml", "from second");
        // The explicit length 5 keeps both zero bytes; built from the literal alone, the string
        // would end after "a".
        write(second_ + "/only_second.png", std::string("a\0b\0c", 5));
        write(second_ + "/sub/deep.plist", "deep");
        write(root_ + "/outside.txt", "outside");
        // The search paths belong to the shared FileUtils instance, so TearDown must put these
        // back or later tests would search the scratch folders.
        saved_ = FileUtils::instance().getSearchPaths();
        // second_ is passed with a trailing slash, yet the expected paths hold a single one, so
        // joining must not double it.
        FileUtils::instance().setSearchPaths({first_, second_ + "/"});
    }
    void TearDown() override {
        FileUtils::instance().setSearchPaths(saved_);
    }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    testsupport::ScratchDir scratch_;
    std::string root_, first_, second_;
    std::vector<std::string> saved_;
};

TEST_F(FilesTest, FirstFolderThatHasTheNameWins) {
    FileUtils& files = FileUtils::instance();
    EXPECT_EQ(files.fullPathForFilename("shared.xml"), first_ + "/shared.xml");
    EXPECT_EQ(files.fullPathForFilename("only_second.png"), second_ + "/only_second.png");
    EXPECT_EQ(files.fullPathForFilename("sub/deep.plist"), second_ + "/sub/deep.plist");
    // second_ is already listed last; put in front, its copy of shared.xml now wins over the one
    // in first_.
    files.addSearchPathFront(second_);
    EXPECT_EQ(files.fullPathForFilename("shared.xml"), second_ + "/shared.xml");
}

TEST_F(FilesTest, NamesThatLeaveTheFoldersResolveToNothing) {
    // From second_, "sub/../../outside.txt" climbs to root_ and would name a real file, so its
    // refusal can't be put down to a missing file.
    const std::string refused[] = {
        root_ + "/outside.txt",        // absolute, although the file exists
        "../outside.txt",
        "sub/../../outside.txt",
        "sub/..",
        "..",
        "",
        "sub",                         // a folder is not a file
        "missing.xml",
    };
    for (const std::string& name : refused) {
        EXPECT_EQ(FileUtils::instance().fullPathForFilename(name), "") << name;
        EXPECT_FALSE(FileUtils::instance().isFileExist(name)) << name;
    }
}

TEST_F(FilesTest, DotsInsideANameAreNotAParentStep) {
    write(first_ + "/a..b", "x");
    write(first_ + "/..hidden", "y");
    EXPECT_EQ(FileUtils::instance().fullPathForFilename("a..b"), first_ + "/a..b");
    EXPECT_EQ(FileUtils::instance().fullPathForFilename("..hidden"), first_ + "/..hidden");
}

TEST_F(FilesTest, WholeFileReadKeepsEveryByte) {
    // The old content shows that a read replaces the buffer, and that a refused name empties it.
    std::string out = "stale";
    ASSERT_TRUE(FileUtils::instance().getFileData("only_second.png", out));
    EXPECT_EQ(out, std::string("a\0b\0c", 5));
    out = "stale";
    EXPECT_FALSE(FileUtils::instance().getFileData("../outside.txt", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(FileUtils::instance().getFileData("missing.xml", out));
}

TEST(FilesDefault, InstalledAssetsFolderIsTheBuildsAssets) {
    EXPECT_EQ(FileUtils::defaultAssetsDir(), std::string(MC_SOURCE_DIR) + "/assets");
}

}  // namespace
