/*
 * Keeps observers in one list in order of registration and calls those matching a posted name.
 * Targets are held by bare pointer, so they must be removed before they die. Removal only marks an
 * entry dead; dead entries are erased once no post is running.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace mc {

NotificationCenter& NotificationCenter::instance() {
    // Never destroyed: nodes released during static destruction still remove their observers.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object) {
    if (!target || !selector) return;
    // A second registration for the same target and name is ignored, even with another selector or
    // object.
    for (const Observer& o : observers_)
        if (o.alive && o.target == target && o.name == name) return;  // one per (target, name)
    Observer o;
    o.target = target;
    o.selector = selector;
    o.name = name;
    o.object = object;
    observers_.push_back(o);
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer& o : observers_)
        if (o.target == target && o.name == name) o.alive = false;
    compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int n = 0;
    for (Observer& o : observers_)
        if (o.alive && o.target == target) {
            o.alive = false;
            ++n;
        }
    compact();
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    // Observers added meanwhile sit past `count`; removed ones are marked dead, never erased
    // while a post runs, so indices stay valid.
    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!observers_[i].alive || observers_[i].name != name) continue;
        // The fields are copied out because the handler may add observers, and a growing vector
        // would move the entry. The retain keeps the target alive if its handler drops the last
        // other reference.
        Ref* target = observers_[i].target;
        SEL_CallFuncO selector = observers_[i].selector;
        Ref* arg = object ? object : observers_[i].object;
        target->retain();
        (target->*selector)(arg);
        target->release();
    }
    --posting_;
    compact();
}

int NotificationCenter::observerCount(const std::string& name) const {
    return int(std::count_if(observers_.begin(), observers_.end(),
                             [&](const Observer& o) { return o.alive && o.name == name; }));
}

void NotificationCenter::compact() {
    // posting_ counts nested posts, so only the end of the outermost one erases entries.
    if (posting_) return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.alive; }),
                     observers_.end());
}

}  // namespace mc
