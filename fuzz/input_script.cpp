// The runner's input-script reader on any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputScript script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error)) return 0;
    long last = 0;
    for (const InputEvent& e : script.events()) {
        // Sorted by frame, every frame within the runner's range.
        if (e.frame < last || e.frame < 1 || e.frame > InputScript::kLastFrame + 1) std::abort();
        last = e.frame;
    }
    if (!script.events().empty()) script.eventsAt(script.events().front().frame);
    return 0;
}
