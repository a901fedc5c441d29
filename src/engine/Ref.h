#pragma once
// Intrusive reference counting. create() factories return autoreleased objects; the pool
// drained at the end of every frame releases them, so an object nobody retained dies then.
#include <cstddef>
#include <type_traits>
#include <vector>

namespace mc {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release();       // deletes the object when the count reaches 0
    Ref* autorelease();   // hands one reference to the current pool
    unsigned getReferenceCount() const { return refCount_; }

private:
    unsigned refCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* obj) { objects_.push_back(obj); }
    // Releases every pooled object once; objects autoreleased during the drain wait for the next one.
    void drain();
    bool contains(const Ref* obj) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// Keeps a retained reference for as long as the holder lives.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr& operator=(const RefPtr& o) { reset(o.p_); return *this; }
    ~RefPtr() { if (p_) p_->release(); }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        if (p_) p_->release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// Member call-backs of any Ref-derived class, as the game's timers, actions, menus and
// notifications name them: schedule_selector(HelloWorld::CheckCollisionScheduleSelector).
typedef void (Ref::*SEL_SCHEDULE)(float);
typedef void (Ref::*SEL_CallFunc)();
typedef void (Ref::*SEL_CallFuncN)(class Node*);
typedef void (Ref::*SEL_MenuHandler)(Ref*);
typedef void (Ref::*SEL_CallFuncO)(Ref*);

// A part of a create(a, b, ..., nullptr) list; a NULL written as an integer is a null part.
template <class To, class T>
To* listPart(T p) {
    if constexpr (std::is_integral_v<T>) return nullptr;
    else return p;
}

}  // namespace mc

#define schedule_selector(_SELECTOR) static_cast<mc::SEL_SCHEDULE>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<mc::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<mc::SEL_CallFuncN>(&_SELECTOR)
#define menu_selector(_SELECTOR) static_cast<mc::SEL_MenuHandler>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<mc::SEL_CallFuncO>(&_SELECTOR)
