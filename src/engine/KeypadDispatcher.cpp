/*
 * Keeps the Back key delegates in order of registration and offers the key from the newest to the
 * oldest, stopping at the first whose node is running or null.
 */
#include "engine/KeypadDispatcher.h"

#include <algorithm>

#include "engine/Node.h"

namespace mc {

void KeypadDispatcher::addDelegate(KeypadDelegate* d, Node* node) {
    if (!d) return;
    // Removing first keeps one entry per delegate and moves a repeat to the end, where
    // dispatchBack looks first.
    removeDelegate(d);
    delegates_.push_back({d, node});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) {
    delegates_.erase(std::remove_if(delegates_.begin(), delegates_.end(), [d](const Entry& e) { return e.delegate == d; }),
                     delegates_.end());
}

bool KeypadDispatcher::dispatchBack() {
    for (auto it = delegates_.rbegin(); it != delegates_.rend(); ++it) {
        if (it->node && !it->node->isRunning()) continue;
        Node* node = it->node;
        // Keeps the node alive through the handler, which may drop the last other reference to it.
        if (node) node->retain();
        it->delegate->keyBackClicked();  // may change delegates_: nothing of it is used after
        if (node) node->release();
        return true;
    }
    return false;
}

}  // namespace mc
