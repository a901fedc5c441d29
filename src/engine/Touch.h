#pragma once
// One finger (or the mouse) in design points, origin bottom left.
#include "engine/Types.h"

namespace mc {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch {
public:
    Touch(int id, const Vec2& p) : id_(id), start_(p), previous_(p), location_(p) {}
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(const Vec2& p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

// Carries nothing; kept so that handlers have the usual shape.
class Event {};

}  // namespace mc
