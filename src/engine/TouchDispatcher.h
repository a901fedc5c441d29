#pragma once
// Hands the host's touches to delegates.
//
// | Step | Rule |
// |---|---|
// | order | targeted delegates first, in ascending priority; among equal priorities the one registered last goes first |
// | began | each targeted delegate is asked (ccTouchBegan) until one claims the touch (returns true) and swallows; a claim without swallowing lets the touch go on |
// | moved, ended, cancelled | only the targeted delegates that claimed the touch get them; a swallowing claimant stops the touch there |
// | standard | standard (multi-touch) delegates then get every phase of the touch, in the same order, unless a targeted delegate swallowed it in this phase |
// | running | a delegate whose node is not in the running scene gets nothing |
// | changes | delegates added while a touch is dispatched get the next touch; removed ones get nothing more |
#include <map>
#include <memory>
#include <vector>

#include "engine/Touch.h"

namespace mc {

class Node;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // The node whose presence in the running scene gates delivery; by default the delegate
    // itself when it is a node. A delegate that is not a node always gets its touches.
    virtual Node* touchDelegateNode();
};

class TargetedTouchDelegate : public virtual TouchDelegate {
public:
    virtual bool ccTouchBegan(Touch*, Event*) { return false; }
    virtual void ccTouchMoved(Touch*, Event*) {}
    virtual void ccTouchEnded(Touch*, Event*) {}
    virtual void ccTouchCancelled(Touch*, Event*) {}
};

class StandardTouchDelegate : public virtual TouchDelegate {
public:
    virtual void ccTouchesBegan(const std::vector<Touch*>&, Event*) {}
    virtual void ccTouchesMoved(const std::vector<Touch*>&, Event*) {}
    virtual void ccTouchesEnded(const std::vector<Touch*>&, Event*) {}
    virtual void ccTouchesCancelled(const std::vector<Touch*>&, Event*) {}
};

class TouchDispatcher {
public:
    // Registering a delegate again replaces its priority and swallowing (its claims are dropped).
    void addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows);
    void addStandardDelegate(StandardTouchDelegate* d, int priority);
    void removeDelegate(TouchDelegate* d);
    // Moves a registered delegate to another priority, keeping its claims (it goes first among
    // its new equals, as if registered now).
    void setPriority(TouchDelegate* d, int priority);
    void removeAllDelegates();
    bool isRegistered(TouchDelegate* d) const;

    void dispatch(TouchPhase phase, int id, const Vec2& point);
    // Touches that have begun and not yet ended.
    int activeTouchCount() const { return int(touches_.size()); }
    // Forgets every touch in flight (a scene swap makes their claims meaningless).
    void clearTouches();

private:
    struct Handler {
        TouchDelegate* key = nullptr;
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        Node* node = nullptr;
        int priority = 0;
        bool swallows = false;
        unsigned order = 0;
        bool alive = true;
        std::vector<int> claims;
        bool claimed(int id) const;
        void unclaim(int id);
    };
    using HandlerPtr = std::shared_ptr<Handler>;
    void insert(std::vector<HandlerPtr>& list, HandlerPtr h);
    void remove(std::vector<HandlerPtr>& list, TouchDelegate* key);
    bool dispatchTargeted(TouchPhase phase, Touch* t);
    void dispatchStandard(TouchPhase phase, Touch* t);

    std::vector<HandlerPtr> targeted_;
    std::vector<HandlerPtr> standard_;
    std::map<int, std::unique_ptr<Touch>> touches_;
    unsigned nextOrder_ = 0;
};

}  // namespace mc
