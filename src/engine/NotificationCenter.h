#pragma once
// Named broadcasts: post a name with an optional object; observers by (target, name).
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace mc {

class NotificationCenter {
public:
    static NotificationCenter& instance();

    // The object given here is handed to the call-back when the poster passes none.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Removes every observer of target (Node::cleanup calls this).
    int removeAllObservers(Ref* target);
    // Observers added during a post are not called by it; observers removed during it are not called.
    void postNotification(const std::string& name, Ref* object = nullptr);
    int observerCount(const std::string& name) const;

private:
    struct Observer {
        Ref* target = nullptr;
        SEL_CallFuncO selector = nullptr;
        std::string name;
        Ref* object = nullptr;
        bool alive = true;
    };
    std::vector<Observer> observers_;
    int posting_ = 0;
    void compact();
};

// A small integer carried as a notification object (the game's "object 8", "object 1").
class Integer : public Ref {
public:
    static Integer* create(int v) { auto* p = new Integer(v); p->autorelease(); return p; }
    explicit Integer(int v) : value(v) {}
    int getValue() const { return value; }
    int value = 0;
};

}  // namespace mc
