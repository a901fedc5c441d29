#pragma once
// One island cell of the stage map's wheel: an 800 x 360 sprite (anchor counted for its
// position) carrying the island picture of one big stage and, on that picture, its lock, star
// plate, star count and the current-island arrow.
#include "engine/Sprite.h"
#include "screens/TwoFloatPair.h"

class CCircleSPrite : public mc::Sprite {
public:
    static constexpr int kPictureTag = 101;
    static constexpr int kLockTag = 102;
    static constexpr int kStarPlateTag = 103;
    static constexpr int kStarLabelTag = 104;
    static constexpr int kArrowTag = 105;

    static CCircleSPrite* create(int tankId, const TwoFloatPair& slot);
    bool initCell(int tankId, const TwoFloatPair& slot);

    void setLock(bool locked);
    bool isLocked() const;
    // Picture frame and star count follow the big stage shown.
    void SetTankId(int tankId);
    int getTankId() const { return tankId_; }
    void ShowArrow(bool on);
    bool isArrowShown() const;

    // The picture and its lock, plate and label fade with the cell.
    void setOpacity(uint8_t o) override;

    float slotScale = 1.f;
    int slotOpacity = 255;
    mc::Vec2 slotPosition;

private:
    mc::Node* picturePart(int tag) const;
    int tankId_ = 1;
};
