#pragma once
// A scratch folder for harnesses whose code under test reads a named file: each input is
// written there and the resource search path looks only there.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/FileUtils.h"

namespace fuzzfiles {

inline const std::string& Folder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/mc_fuzz_XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) std::abort();
        mc::FileUtils::instance().setSearchPaths({std::string(made) + "/"});
        return std::string(made);
    }();
    return dir;
}

// Writes bytes as name in the scratch folder.
inline void Put(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

}  // namespace fuzzfiles
