/*
 * Plays bone animations on a tree of nodes. Armature builds a node for each bone and, once in a
 * scene, passes each frame's time to its ArmatureAnimation. That advances a frame counter within
 * the current movement and calls back into Armature::pose, which samples the tracks and writes the
 * result to the bone nodes. Movement events go out last in their branch of update, or are followed
 * by a check of serial_, since a call-back may start another movement.
 */
#include "engine/Armature.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace mc {

// ---- ArmatureAnimation

int ArmatureAnimation::getMovementCount() const { return int(owner_->data_->movements.size()); }

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    playByIndex(owner_->data_->movementIndex(name), durationTo, loop);
}

// A negative loop takes the movement's own setting, 0 plays once and anything else repeats. An
// index out of range leaves the current movement running. The first pose is applied at once, but
// the START event waits for the next update.
void ArmatureAnimation::playByIndex(int index, int /*durationTo*/, int loop) {
    const auto& movements = owner_->data_->movements;
    if (index < 0 || index >= int(movements.size())) return;
    ++serial_;
    current_ = index;
    currentName_ = movements[size_t(index)].name;
    loop_ = loop < 0 ? movements[size_t(index)].loop : loop != 0;
    playing_ = true;
    paused_ = false;
    startPending_ = true;
    frame_ = 0.f;
    applyPose();
}

// The bones hold the pose they have, and no COMPLETE is sent. A START still waiting is dropped.
void ArmatureAnimation::stop() {
    playing_ = false;
    startPending_ = false;
}

void ArmatureAnimation::emit(MovementEventType type) {
    if (target_ && selector_) (target_->*selector_)(owner_, type, currentName_);
}

void ArmatureAnimation::applyPose() { owner_->pose(current_, frame_); }

void ArmatureAnimation::update(float dt) {
    if (current_ < 0 || paused_) return;
    unsigned serial = serial_;
    if (startPending_) {
        startPending_ = false;
        emit(START);
        // The call-back played something else, so this dt must not advance it; its own START
        // follows in the next update.
        if (serial != serial_) return;
    }
    if (!playing_) return;
    const MovementData& m = owner_->data_->movements[size_t(current_)];
    // Movement lengths are counted in frames of 1/60 s: 0.5 s at speed 1 adds 30.
    frame_ += dt * 60.f * speed_;
    // Frame counts come from dt sums, so allow for rounding at the end of a movement.
    const float eps = 1e-3f;
    if (frame_ + eps < m.frames) {
        applyPose();
        return;
    }
    // A movement without length cannot wrap, so it falls through and completes even when set to
    // loop.
    if (loop_ && m.frames > 0.f) {
        // The surplus carries over: 62 of 60 frames goes on at 2. A counter accepted slightly
        // early, such as 59.9995, would turn negative, hence the max.
        frame_ = std::max(0.f, frame_ - m.frames);
        // After a very long dt one subtraction is not enough: 130 of 60 leaves 70, so the movement
        // restarts at 0, with a single LOOP_COMPLETE.
        if (frame_ + eps >= m.frames) frame_ = 0.f;
        applyPose();
        emit(LOOP_COMPLETE);
        return;
    }
    // Lands exactly on the last frame, whatever the overshoot. playing_ is cleared before the
    // event, so a call-back that plays again is not undone.
    frame_ = m.frames;
    playing_ = false;
    applyPose();
    emit(COMPLETE);
}

// ---- Armature

Armature* Armature::create(const std::string& name) {
    auto data = ArmatureDataManager::instance().getArmatureData(name);
    if (!data) return nullptr;
    auto* a = new Armature();
    if (!a->build(data)) {
        a->release();
        return nullptr;
    }
    a->autorelease();
    return a;
}

Armature::~Armature() {
    for (auto& kv : bones_) kv.second->release();
}

// A bone's picture: a loaded sprite frame of that name, else a picture beside the file, else a
// picture found by its bare name.
static Sprite* boneDisplay(const ArmatureData& d, const std::string& image) {
    if (SpriteFrame* f = SpriteFrameCache::instance().findSpriteFrame(image)) return Sprite::createWithSpriteFrame(f);
    if (!d.folder.empty() && FileUtils::instance().isFileExist(d.folder + image))
        return Sprite::create(d.folder + image);
    return Sprite::create(image);
}

bool Armature::build(std::shared_ptr<const ArmatureData> data) {
    data_ = std::move(data);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (const BoneData& b : data_->bones) {
        Node* bone = Node::create();
        // This reference belongs to bones_ and is given back in the destructor.
        bone->retain();
        bones_[b.name] = bone;
        bone->setCascadeOpacityEnabled(true);
        bone->setCascadeColorEnabled(true);
        if (!b.image.empty()) {
            if (Sprite* s = boneDisplay(*data_, b.image)) bone->addChild(s, 0);
        }
        // A parent has to come before its children in the data, because its node is looked up
        // among those already built. A bone with no parent name hangs from the armature itself.
        Node* parent = b.parent.empty() ? static_cast<Node*>(this) : bones_[b.parent];
        parent->addChild(bone, b.z);
    }
    // Movement -1 means none, so the bones are posed from their rest data before anything plays.
    pose(-1, 0.f);
    return true;
}

Node* Armature::getBone(const std::string& name) const {
    auto it = bones_.find(name);
    return it == bones_.end() ? nullptr : it->second;
}

void Armature::pose(int movement, float frame) {
    static const std::vector<BoneKey> kNoKeys;
    const MovementData* m = movement >= 0 ? &data_->movements[size_t(movement)] : nullptr;
    for (const BoneData& b : data_->bones) {
        // A bone without a track in this movement is still posed, with no keys and its rest pose,
        // so it does not keep what the previous movement gave it.
        const std::vector<BoneKey>* keys = &kNoKeys;
        if (m) {
            auto t = m->tracks.find(b.name);
            if (t != m->tracks.end()) keys = &t->second;
        }
        BonePose p = samplePose(*keys, frame, b.rest);
        Node* n = bones_[b.name];
        n->setPosition(Vec2(p.x, p.y));
        n->setRotation(p.rotation);
        n->setScaleX(p.scaleX);
        n->setScaleY(p.scaleY);
        // Clamping first keeps the conversion in range, and the added half rounds: 127.6 becomes
        // 128, and 300 becomes 255.
        n->setOpacity(uint8_t(std::min(255.f, std::max(0.f, p.opacity)) + 0.5f));
    }
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::update(float dt) {
    // A movement call-back may remove this armature; keep it alive until the frame ends.
    retain();
    animation_.update(dt);
    autorelease();
}

}  // namespace mc
