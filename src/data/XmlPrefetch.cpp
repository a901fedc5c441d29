/*
 * A worker thread parses the listed files in order into a fixed set of slots, and take blocks
 * until the slot it wants is done. Results and the stop flag cross between the threads under one
 * mutex, and a condition variable announces each finished parse.
 */
#include "data/XmlPrefetch.h"

#include <utility>

namespace xmlread {

Prefetch::Prefetch(const std::vector<std::string>& names) : slots_(names.size()) {
    for (size_t i = 0; i < names.size(); ++i) slots_[i].name = names[i];
    // Started last, once the slots are sized and named: run holds references into slots_ and reads
    // the names without the lock.
    worker_ = std::thread(&Prefetch::run, this);
}

Prefetch::~Prefetch() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
    }
    worker_.join();
}

void Prefetch::run() {
    for (Slot& slot : slots_) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (stop_) return;
        }
        // Parsed outside the lock into a file of its own; the slot is only touched under it.
        XmlFile parsed;
        const bool opened = Open(slot.name.c_str(), parsed);
        std::lock_guard<std::mutex> guard(lock_);
        slot.file = std::move(parsed);
        slot.opened = opened;
        slot.done = true;
        ready_.notify_all();
    }
}

bool Prefetch::take(const char* name, XmlFile& file, bool& opened) {
    std::unique_lock<std::mutex> guard(lock_);
    for (Slot& slot : slots_) {
        if (slot.name != name || slot.taken) continue;
        ready_.wait(guard, [&slot] { return slot.done; });
        // A name listed twice has two slots; each take uses up one, the earlier first.
        slot.taken = true;
        file = std::move(slot.file);
        opened = slot.opened;
        return true;
    }
    return false;
}

}  // namespace xmlread
