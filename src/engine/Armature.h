#pragma once
// A skeletal animation on the stage: one node per bone (nested like the bones), each showing
// its picture, posed every frame by its ArmatureAnimation.
#include <map>
#include <memory>
#include <string>

#include "engine/ArmatureData.h"
#include "engine/Node.h"

namespace mc {

class Armature;
class Sprite;

enum MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

typedef void (Ref::*SEL_MovementEventCallFunc)(Armature*, MovementEventType, const std::string&);

class ArmatureAnimation {
public:
    explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}

    // loop: -1 takes the file's flag, 0 plays once, 1 repeats. An unknown name or index plays
    // nothing. START is reported at the next update, before the movement advances.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void playByIndex(int index, int durationTo = -1, int loop = -1);
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPlaying() const { return current_ >= 0 && playing_ && !paused_; }
    void setSpeedScale(float s) { speed_ = s; }
    float getSpeedScale() const { return speed_; }
    const std::string& getCurrentMovementID() const { return currentName_; }
    int getCurrentMovementIndex() const { return current_; }
    float getCurrentFrame() const { return frame_; }
    int getMovementCount() const;

    // target is not retained: it must clear the call-back (or outlive the armature).
    void setMovementEventCallFunc(Ref* target, SEL_MovementEventCallFunc selector) {
        target_ = target;
        selector_ = selector;
    }

    // Advances by dt seconds at 60 frames a second: the end of a movement reports COMPLETE (and
    // it stops on its last frame) or, when it loops, LOOP_COMPLETE (and it starts over).
    void update(float dt);

private:
    void emit(MovementEventType type);
    void applyPose();

    Armature* owner_;
    int current_ = -1;
    std::string currentName_;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool startPending_ = false;
    unsigned serial_ = 0;  // counts play() calls, so a call-back that plays again is noticed
    float frame_ = 0.f;
    float speed_ = 1.f;
    Ref* target_ = nullptr;
    SEL_MovementEventCallFunc selector_ = nullptr;
};

class Armature : public Node {
public:
    // Null when no loaded file has the armature (ArmatureDataManager::addArmatureFileInfo).
    static Armature* create(const std::string& name);
    ~Armature() override;

    ArmatureAnimation* getAnimation() { return &animation_; }
    const std::string& getName() const { return data_->name; }
    const ArmatureData& getData() const { return *data_; }
    // The node of a bone (children: its picture, then its child bones); null when unknown.
    Node* getBone(const std::string& name) const;

    void onEnter() override;
    void update(float dt) override;

private:
    friend class ArmatureAnimation;
    Armature() : animation_(this) {}
    bool build(std::shared_ptr<const ArmatureData> data);
    void pose(int movement, float frame);

    std::shared_ptr<const ArmatureData> data_;
    std::map<std::string, Node*> bones_;  // children of this node or of other bones
    ArmatureAnimation animation_;
};

}  // namespace mc

#define movementEvent_selector(_SELECTOR) static_cast<mc::SEL_MovementEventCallFunc>(&_SELECTOR)
