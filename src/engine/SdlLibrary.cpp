/*
 * Loads up to four shared libraries on demand and turns function names into addresses inside them.
 * The public functions share one State behind one mutex, and loading goes through openLocked,
 * which remembers success and failure alike. Core is loaded before any other library is tried. A
 * failed load makes open() return false, whereas function() aborts, because its callers have no
 * way to carry on without an address. No handle is ever closed, so the addresses handed out, which
 * the forwarders keep in statics, stay valid until the process ends.
 */
#include "engine/SdlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace mc {
namespace sdl {

namespace {

// Indexed by the value of Library, so the order must follow the enum: Core is 0, Image 1, Mixer 2,
// Ttf 3. These are the versioned run-time names; the plain .so links usually come only with
// development packages.
const char* const kFiles[] = {"libSDL2-2.0.so.0", "libSDL2_image-2.0.so.0", "libSDL2_mixer-2.0.so.0",
                              "libSDL2_ttf-2.0.so.0"};
// Must match both the enum and kFiles, since it sizes the arrays in State. A fifth library would
// have index 4, past the end of them, if this stayed at 4.
const int kCount = 4;

// Each library is in one of three states: not tried (null handle, failed false), open (handle set,
// failed false) or missing (null handle, failed true). The last two are final.
struct State {
    // Guards both arrays: two forwarders making their first calls on different threads can get
    // here at once.
    std::mutex lock;
    void* handles[kCount] = {};
    bool failed[kCount] = {};
};

// Never destroyed: caches and back ends may still close SDL from their own static destructors.
State& state() {
    // Built on the first call, so code that runs during static initialisation can use it whatever
    // the order of the source files.
    static State* s = new State();
    return *s;
}

// Called with the lock held.
void* openLocked(State& s, int k) {
    // Both settled cases end here: an open library gives its handle, a failed one gives null
    // without another search or a second message.
    if (s.handles[k] || s.failed[k]) return s.handles[k];
    // RTLD_NOW resolves the library's functions during the load, so an unresolved one shows up as
    // a null handle here and not in the middle of a later call. RTLD_LOCAL keeps its names out of
    // the global scope, which is why function() has to search through the handle.
    s.handles[k] = dlopen(kFiles[k], RTLD_NOW | RTLD_LOCAL);
    if (!s.handles[k]) {
        s.failed[k] = true;
        // dlerror() clears the message as it returns it, so it is read once and kept. It can
        // return null, which must not reach %s.
        const char* why = dlerror();
        std::fprintf(stderr, "cannot load %s: %s\n", kFiles[k], why ? why : "not found");
    }
    return s.handles[k];
}

}  // namespace

bool open(Library library) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    const int k = int(library);
    // Core goes first, and if it fails the other library is not tried. For Core itself k is 0, and
    // the second call just returns the stored handle.
    return openLocked(s, 0) != nullptr && openLocked(s, k) != nullptr;
}

bool isOpen(Library library) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // Only looks and never loads; false covers both a library not yet tried and one that failed.
    return s.handles[int(library)] != nullptr;
}

void* function(Library library, const char* name) {
    State& s = state();
    void* handle = nullptr;
    {
        // The lock covers only the loading. Once set, a handle does not change and is not closed,
        // so dlsym can use the local copy after the lock is released.
        std::lock_guard<std::mutex> guard(s.lock);
        // If Core cannot be loaded, handle stays null whichever library was asked for.
        if (openLocked(s, 0)) handle = openLocked(s, int(library));
    }
    if (!handle) std::abort();  // the loader's reason is on stderr already
    // Searches the library and then the libraries it depends on, but not the program's own
    // forwarders of the same name, so a forwarder does not find itself.
    void* fn = dlsym(handle, name);
    // Reached when the installed library lacks the function, for instance because it is older than
    // the headers used for the build.
    if (!fn) {
        std::fprintf(stderr, "%s has no function %s\n", kFiles[int(library)], name);
        std::abort();
    }
    return fn;
}

}  // namespace sdl
}  // namespace mc
