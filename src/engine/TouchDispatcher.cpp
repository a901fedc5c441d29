/*
 * Delivers each phase of a finger's touch to the registered delegates. dispatch keeps one Touch
 * per finger id from its beginning to its end or cancel, and offers it to the targeted list, then
 * to the standard list unless a targeted handler swallowed it. Both lists are kept sorted on
 * insertion, so delivery is a plain walk from the front. Each walk runs over a copy of the list,
 * and the alive flag, shared through the handler pointers, tells it which handlers were removed
 * meanwhile. A claim recorded when a touch begins decides which targeted handlers see its later
 * phases.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Node.h"

namespace mc {

Node* TouchDelegate::touchDelegateNode() { return dynamic_cast<Node*>(this); }

bool TouchDispatcher::Handler::claimed(int id) const {
    return std::find(claims.begin(), claims.end(), id) != claims.end();
}

void TouchDispatcher::Handler::unclaim(int id) {
    claims.erase(std::remove(claims.begin(), claims.end(), id), claims.end());
}

// The earlier entry of the same delegate is dropped first, so a key appears at most once per list.
// With priorities 0, 0, 5 in the list, a new 0 lands at the front and a new 3 just before the 5.
void TouchDispatcher::insert(std::vector<HandlerPtr>& list, HandlerPtr h) {
    remove(list, h->key);
    h->order = nextOrder_++;
    // Ascending priority; a newcomer goes before the ones of its priority already there.
    auto at = std::find_if(list.begin(), list.end(), [&](const HandlerPtr& o) { return o->priority >= h->priority; });
    list.insert(at, std::move(h));
}

void TouchDispatcher::remove(std::vector<HandlerPtr>& list, TouchDelegate* key) {
    for (auto it = list.begin(); it != list.end();) {
        // Erasing alone would not reach a dispatch in progress, whose copy still shares this
        // handler; clearing alive does.
        if ((*it)->key == key) {
            (*it)->alive = false;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows) {
    if (!d) return;
    auto h = std::make_shared<Handler>();
    // TouchDelegate is a virtual base, so an object that is both targeted and standard has one
    // key, and removeDelegate finds it in both lists. The pointer is stored without a retain: a
    // delegate must be removed before it is destroyed.
    h->key = static_cast<TouchDelegate*>(d);
    h->targeted = d;
    h->node = d->touchDelegateNode();
    h->priority = priority;
    h->swallows = swallows;
    insert(targeted_, std::move(h));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* d, int priority) {
    if (!d) return;
    auto h = std::make_shared<Handler>();
    h->key = static_cast<TouchDelegate*>(d);
    h->standard = d;
    h->node = d->touchDelegateNode();
    h->priority = priority;
    insert(standard_, std::move(h));
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    remove(targeted_, d);
    remove(standard_, d);
}

void TouchDispatcher::setPriority(TouchDelegate* d, int priority) {
    for (std::vector<HandlerPtr>* list : {&targeted_, &standard_}) {
        auto it = std::find_if(list->begin(), list->end(), [d](const HandlerPtr& h) { return h->key == d; });
        if (it == list->end()) continue;
        // The same handler object is moved rather than rebuilt, so its claims survive; this copy
        // of the pointer keeps it alive through the erase.
        HandlerPtr h = *it;
        list->erase(it);
        h->priority = priority;
        h->order = nextOrder_++;
        auto at = std::find_if(list->begin(), list->end(), [&](const HandlerPtr& o) { return o->priority >= priority; });
        list->insert(at, h);
    }
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : targeted_) h->alive = false;
    for (auto& h : standard_) h->alive = false;
    targeted_.clear();
    standard_.clear();
}

bool TouchDispatcher::isRegistered(TouchDelegate* d) const {
    auto has = [d](const std::vector<HandlerPtr>& l) {
        return std::any_of(l.begin(), l.end(), [d](const HandlerPtr& h) { return h->key == d; });
    };
    return has(targeted_) || has(standard_);
}

void TouchDispatcher::clearTouches() {
    touches_.clear();
    // A stale claim would send a later finger with the same id to a handler that had not accepted
    // it.
    for (auto& h : targeted_) h->claims.clear();
}

namespace {
// Keeps a delegate's node alive across its own handler (it may remove itself from the scene).
struct Hold {
    explicit Hold(Node* n) : node(n) { if (node) node->retain(); }
    ~Hold() { if (node) node->release(); }
    Node* node;
};
bool deliverable(const Node* n) { return !n || n->isRunning(); }
}  // namespace

// Returns true when a claiming handler swallowed this phase. Say A claims without swallowing, B
// claims and swallows, and C follows: Began reaches A and B only, and so does each later phase.
bool TouchDispatcher::dispatchTargeted(TouchPhase phase, Touch* t) {
    Event event;
    // A copy: handlers may register or leave while they are called.
    const std::vector<HandlerPtr> snapshot = targeted_;
    bool swallowed = false;
    for (const HandlerPtr& h : snapshot) {
        // Tested just before each call, since an earlier handler may have removed this one or
        // taken its node out of the scene.
        if (!h->alive || !deliverable(h->node)) continue;
        Hold hold(h->node);
        if (phase == TouchPhase::Began) {
            bool claims = h->targeted->ccTouchBegan(t, &event);
            // A handler removed during its own ccTouchBegan gets no claim and does not swallow,
            // whatever it returned.
            if (!claims || !h->alive) continue;
            h->claims.push_back(t->getID());
        } else {
            if (!h->claimed(t->getID())) continue;
            if (phase != TouchPhase::Moved) h->unclaim(t->getID());
            if (phase == TouchPhase::Moved) h->targeted->ccTouchMoved(t, &event);
            else if (phase == TouchPhase::Ended) h->targeted->ccTouchEnded(t, &event);
            else h->targeted->ccTouchCancelled(t, &event);
        }
        if (h->swallows) {
            swallowed = true;
            break;
        }
    }
    return swallowed;
}

void TouchDispatcher::dispatchStandard(TouchPhase phase, Touch* t) {
    Event event;
    // One finger per call: two fingers moving reach a standard delegate as two calls with one
    // touch each.
    std::vector<Touch*> set{t};
    const std::vector<HandlerPtr> snapshot = standard_;
    for (const HandlerPtr& h : snapshot) {
        if (!h->alive || !deliverable(h->node)) continue;
        Hold hold(h->node);
        switch (phase) {
            case TouchPhase::Began: h->standard->ccTouchesBegan(set, &event); break;
            case TouchPhase::Moved: h->standard->ccTouchesMoved(set, &event); break;
            case TouchPhase::Ended: h->standard->ccTouchesEnded(set, &event); break;
            case TouchPhase::Cancelled: h->standard->ccTouchesCancelled(set, &event); break;
        }
    }
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, const Vec2& point) {
    Touch* t = nullptr;
    auto it = touches_.find(id);
    if (phase == TouchPhase::Began) {
        // A finger that begins again without having ended: its old touch is cancelled first.
        if (it != touches_.end()) dispatch(TouchPhase::Cancelled, id, it->second->getLocation());
        // The nested cancel has erased the old entry and made the iterator invalid, so the new
        // touch is stored by id.
        t = (touches_[id] = std::make_unique<Touch>(id, point)).get();
    } else {
        if (it == touches_.end()) return;  // never began (or began before a scene swap)
        t = it->second.get();
        t->moveTo(point);
    }
    if (!dispatchTargeted(phase, t)) dispatchStandard(phase, t);
    // Erased by id, as handlers may have changed the map during the calls. The Touch dies here, so
    // a delegate must not keep its pointer past the ended or cancelled call.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(id);
}

}  // namespace mc
