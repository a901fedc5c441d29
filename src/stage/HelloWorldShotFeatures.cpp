// Feature entry points that the shot collision and the matching call into. The items, energy,
// bosses, creatures and effects that fill them in come with their own files; until then each
// does only what is needed so that nothing is left behind on the screen.
#include "data/CConfigFileMgr.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"

int HelloWorld::ItemDamageScope(int item) const {
    const auto& skills = CConfigFileMgr::instance().GetSkillInfo();
    auto it = skills.find(item);
    if (it == skills.end() || it->second.empty()) return 0;
    int level = CGameStatusMgr::instance().GetSillLevel(item);
    if (level < 1) level = 1;
    if (size_t(level) > it->second.size()) level = int(it->second.size());
    return it->second[size_t(level - 1)].damageScope;
}
