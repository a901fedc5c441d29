/*
 * Steps every running action once per update and owns the references that keep actions and their
 * nodes alive meanwhile. addAction appends an entry and retains both sides; removal only marks the
 * entry dead, and compact later takes it out and releases both. While update walks the list,
 * entries may be added at the end but none are taken out, so its indices stay valid. beginFrame
 * advances the counter that tells entries born in the current frame from older ones.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace mc {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    if (paused) paused_.insert(target);  // so that resumeTarget finds it
    Entry e;
    e.action = action;
    e.target = target;
    e.birth = frame_;
    // A target paused earlier is still in paused_, so an action added to it now waits for
    // resumeTarget too.
    e.paused = paused || paused_.count(target);
    entries_.push_back(e);
    // Comes last, so the entry is already listed if starting the action calls back into the
    // manager.
    action->startWithTarget(target);
}

// Marks only. stop() is not called for a removed action; update calls it just for those that
// finish.
void ActionManager::kill(Entry& e) {
    if (!e.alive) return;
    e.alive = false;
    dirty_ = true;
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_)
        if (e.alive && e.action == action) {
            kill(e);
            break;
        }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (Entry& e : entries_)
        if (e.alive && e.target == target) kill(e);
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (Entry& e : entries_)
        if (e.alive && e.target == target && e.action->getTag() == tag) {
            kill(e);
            break;
        }
    compact();
}

void ActionManager::removeAllActions() {
    for (Entry& e : entries_) kill(e);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (e.alive && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    int n = 0;
    for (const Entry& e : entries_) n += (e.alive && e.target == target) ? 1 : 0;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    paused_.insert(target);
    for (Entry& e : entries_)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (!paused_.erase(target)) return;
    for (Entry& e : entries_)
        if (e.target == target) e.paused = false;
}

void ActionManager::update(double dt) {
    ++updating_;
    // Fixed before the loop, so actions added by a step are not visited in this pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].alive || entries_[i].paused || entries_[i].birth == frame_) continue;
        Action* action = entries_[i].action;
        // The step may start actions (growing entries_), so the entry is looked up again after it.
        action->step(dt);
        Entry& e = entries_[i];
        // A step may have removed its own action. The entry is then dead and stop() is skipped,
        // while the pointer still holds because the release waits for compact.
        if (e.alive && action->isDone()) {
            action->stop();
            kill(e);
        }
    }
    --updating_;
    compact();
}

void ActionManager::compact() {
    if (updating_ || !dirty_) return;
    dirty_ = false;
    // Releasing may destroy nodes whose destructors call back in here, so the dead entries
    // leave the list before anything is released.
    dead_.clear();
    // Stable, so the surviving actions keep the order in which they were added and are stepped.
    auto split = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; });
    dead_.assign(split, entries_.end());
    entries_.erase(split, entries_.end());
    std::vector<Entry> dead;
    // The releases run over a local list, because a nested compact refills dead_ and would upset a
    // loop over it.
    dead.swap(dead_);
    for (Entry& e : dead) {
        e.action->release();
        e.target->release();
    }
}

int ActionManager::actionCount() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.alive ? 1 : 0;
    return n;
}

}  // namespace mc
