// An item is called the same on every screen: the words pictures the generators draw (mall captions,
// special item names, new-item lessons) use the names CharString.xml gives the game.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "AssetIndex.h"
#include "support/ScratchDir.h"

using namespace assettest;

namespace {

// key -> value of every string in CharString.xml
std::map<std::string, std::string> charStrings() {
    std::map<std::string, std::string> out;
    std::string text = readFile(assetsDir() + "/data/CharString.xml");
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    const TiXmlElement* root = doc.RootElement();
    if (!root) return out;
    for (const TiXmlElement* l = root->FirstChildElement("Language"); l; l = l->NextSiblingElement("Language")) {
        int id = -1;
        // A Language whose ID is absent or not a number is passed over as well.
        if (l->QueryIntAttribute("ID", &id) != TIXML_SUCCESS || id != 0) continue;  // English
        for (const TiXmlElement* s = l->FirstChildElement("string"); s; s = s->NextSiblingElement("string")) {
            if (s->Attribute("key") && s->Attribute("value")) out[s->Attribute("key")] = s->Attribute("value");
        }
    }
    return out;
}

// What the generators draw, one "kind<TAB>id<TAB>words" line each.
const char* kProbe = R"(
import re, screen_guide, screen_shop
for item, caption, _n, _p in screen_shop.MALL: print("Item_Name_%d\t%s" % (item, caption))
for item, (name, _d, _p) in screen_shop.SPECIAL.items(): print("Special_Name_%d\t%s" % (item, name))
for pic, text in screen_guide.LESSONS.items():
    m = re.match(r"New item: ([^!]+)!", text)
    if m: print("lesson %s\t%s" % (pic, m.group(1)))
)";

}  // namespace

TEST(ItemNames, EveryDrawnNameIsTheGamesName) {
    if (std::system("/usr/bin/python3 -c 'import cairo' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "/usr/bin/python3 with cairo is not installed";
    const testsupport::ScratchDir scratch;
    // The probe must be complete on disk before Python opens it; the temporary stream below closes
    // at the end of its own statement.
    const std::string probe = scratch.file("probe.py"), out = scratch.file("names.txt");
    { std::ofstream(probe) << kProbe; }
    // Python puts the script's own folder on its import path, not the current one, so PYTHONPATH=.
    // is what lets a probe in the scratch folder import the drawing modules. The bytecode setting
    // keeps cache folders out of the source tree. Error output goes to the same file, so a
    // traceback appears in the failure message below.
    const std::string cmd = "cd '" + std::string(MC_SOURCE_DIR) + "/tools/art' && PYTHONPATH=. PYTHONDONTWRITEBYTECODE=1 "
                            "/usr/bin/python3 '" + probe + "' >'" + out + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << readFile(out);

    const auto strings = charStrings();
    ASSERT_FALSE(strings.empty()) << "CharString.xml has no strings";
    // A lesson line carries no item id, so its words can only be looked up among all the
    // Item_Name_ values.
    std::set<std::string> itemNames;
    for (const auto& [key, value] : strings)
        if (key.rfind("Item_Name_", 0) == 0) itemNames.insert(value);

    std::istringstream lines(readFile(out));
    std::string line;
    int drawn = 0, lessons = 0;
    while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        // The split needs a tab; a stray line, such as a Python warning, stops the test here.
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string key = line.substr(0, tab), words = line.substr(tab + 1);
        ++drawn;
        if (key.rfind("lesson ", 0) == 0) {
            ++lessons;
            // substr(7) drops the "lesson " in front and leaves the picture name.
            EXPECT_EQ(itemNames.count(words), 1u) << key.substr(7) << " names an item \"" << words
                                                  << "\" that CharString.xml does not know";
            continue;
        }
        const auto it = strings.find(key);
        // Must stop the test, because the next line reads through the iterator.
        ASSERT_NE(it, strings.end()) << key << " is not in CharString.xml";
        EXPECT_EQ(words, it->second) << "a picture calls " << key << " \"" << words << "\"";
    }
    // Lessons are counted in drawn too, so this fixes the other lines at ten: with 5 lessons, 15
    // lines are expected.
    EXPECT_EQ(drawn, 4 + 6 + lessons);  // the four mall items and the six special items
    // The probe picks lessons by their wording, "New item: ...!". If that wording changed, none
    // would match and the name check would have nothing to do, so a minimum is asked for.
    EXPECT_GE(lessons, 4);
}
