#pragma once
// Instant actions: they act on their first step (or when a sequence reaches them).
#include <functional>

#include "engine/Action.h"
#include "engine/Types.h"

namespace mc {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(double) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(double) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(double) override;

private:
    explicit Place(const Vec2& p) : position_(p) {}
    Vec2 position_;
};

// Removes the node from its parent (with cleanup by default, which stops its actions).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(double) override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

// Calls a member of a target (retained by the action) or a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> fn);
    ~CallFunc() override;
    void update(double) override;

private:
    CallFunc() = default;
    Ref* callTarget_ = nullptr;
    SEL_CallFunc selector_ = nullptr;
    std::function<void()> fn_;
};

// As CallFunc, with the node running the action as the argument.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> fn);
    ~CallFuncN() override;
    void update(double) override;

private:
    CallFuncN() = default;
    Ref* callTarget_ = nullptr;
    SEL_CallFuncN selector_ = nullptr;
    std::function<void(Node*)> fn_;
};

}  // namespace mc
