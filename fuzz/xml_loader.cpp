// Every XML data loader on any bytes. The first byte chooses the file the bytes stand for; the
// loader of that file reads them, and the stage range rules look at every stage it kept.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/CConfigFileMgr.h"
#include "data/DataRanges.h"
#include "FuzzFiles.h"

namespace {

using Loader = CConfigFileMgr::FileLoader;

// The start's files in their order, then "ItemLevel.xml" (read apart, after the saved progress);
// the first byte's meaning stays what the seed corpus was written for.
const std::vector<Loader>& Loaders() {
    static const std::vector<Loader> all = [] {
        std::vector<Loader> v = CConfigFileMgr::LoadOrder();
        v.push_back({"ItemLevel.xml", &CConfigFileMgr::LoadSKillLevelConfig});
        return v;
    }();
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Loader& l = Loaders()[data[0] % Loaders().size()];
    fuzzfiles::Put(l.file, data + 1, size - 1);
    CConfigFileMgr& mgr = CConfigFileMgr::instance();
    mgr.ClearAll();
    (mgr.*l.load)();
    for (int which : {0, 1})
        for (const auto& stage : mgr.GetSceneInfo(which)) dataranges::SceneRefusal(stage.second);
    return 0;
}
