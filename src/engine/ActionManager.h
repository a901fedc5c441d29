#pragma once
// Runs the actions of every node. A running action retains its target; an action started during
// a frame (any step of Director::mainLoop) first advances in the next one. An action that is done
// is stopped and dropped on the frame it finishes. Removing actions is safe at any time, also
// from inside a running action's call-back.
#include <unordered_set>
#include <vector>

namespace mc {

class Action;
class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void forgetTarget(const Node* target) { paused_.erase(target); }

    void beginFrame() { ++frame_; }
    void update(double dt);

    int actionCount() const;

private:
    struct Entry {
        Action* action = nullptr;  // retained
        Node* target = nullptr;    // retained
        unsigned long birth = 0;
        bool paused = false;
        bool alive = true;
    };
    void kill(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    std::vector<Entry> dead_;
    std::unordered_set<const Node*> paused_;
    unsigned long frame_ = 0;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace mc
