#include "engine/Ref.h"

#include <algorithm>
#include <cassert>

namespace mc {

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects may still be released while static destructors run.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::drain() {
    // Swap first so that objects autoreleased by destructors land in the next drain.
    draining_.swap(objects_);
    for (Ref* obj : draining_) obj->release();
    draining_.clear();
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace mc
