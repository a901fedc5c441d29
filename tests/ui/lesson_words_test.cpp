// Lessons for a mouse: a lesson that says "Tap" is shown in its "Click" wording in the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "ui/StageArt.h"

namespace {

TEST(LessonWords, TheWindowShowsClickWordingWhereThereIsOne) {
    mc::FileUtils& files = mc::FileUtils::instance();
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({mc::FileUtils::defaultAssetsDir()});
    struct Case {
        const char* lesson;
        const char* withMouse;
    };
    const Case cases[] = {
        {"Base_Notice_1.png", "Base_Notice_1_Click.png"},
        {"Change_Ball_Notice_1.png", "Change_Ball_Notice_1_Click.png"},
        {"Newese_Item_Notice_2.png", "Newese_Item_Notice_2_Click.png"},
        {"Base_Notice_0.png", "Base_Notice_0.png"},  // says nothing of tapping: no twin
    };
    stageart::SetMouseWords(true);
    for (const Case& c : cases) EXPECT_EQ(stageart::LessonWords(c.lesson), c.withMouse) << c.lesson;
    stageart::SetMouseWords(false);
    for (const Case& c : cases) EXPECT_EQ(stageart::LessonWords(c.lesson), c.lesson) << "touch wording";
    files.setSearchPaths(saved);
}

}  // namespace
