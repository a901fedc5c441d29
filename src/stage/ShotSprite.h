#pragma once
// The gun: its picture with the parts of the current gun level, the current and the next ball,
// the shot status that limits the rate of fire, and the power-ball state of its two balls.
#include <cstdint>
#include <vector>

#include "engine/Sprite.h"

struct GunDes;

class ShotSprite : public mc::Sprite {
public:
    static ShotSprite* create();

    // Both colours, through UpdateNextBall twice.
    void UpdateBalls(int current, int next);
    // current = next, next = c; the next ball grows in from 0.1 in 0.1 s.
    void UpdateNextBall(int c);
    // The two balls trade places (with their power flags).
    void SwitchBall();
    // -1 keeps a ball; a power ball is never recoloured.
    void UpdateBallType(int current, int next);
    void UpdateNextPowerBall(bool flag);
    // The recoil picture for 0.2 s; shot status is 1 meanwhile.
    void ShowShooting();
    void ShotScheduleSelector(float dt);
    void ShotAnimate();
    int AcquireShotStatus() const { return shotStatus; }
    int GetCurrentPropType() const { return propType; }
    int GetCurrentColor() const { return currentColour; }
    int GetNextColor() const { return nextColour; }
    bool IsCurrentPower() const { return currentPower; }
    void ResetAllPropInfo();
    // The current ball (count 1) or both balls (count 2) become power balls of that kind.
    void UpdateToPowerBall(int kind, int count);
    // Colours a power ball may take: list less the coin and bird balls, or [1] when none is left.
    void UpdateCurBallColor(const std::vector<int>& list);
    // Power-ball picture on ball 1 (current) or 2 (next); child tag 100 of the ball.
    void ShowPropsViewInPos(int which);
    void ShowPlainPowerLook(mc::Sprite* ball);

    // Gun picture coordinates of the two ball spots.
    mc::Vec2 currentSpot;
    mc::Vec2 nextSpot;
    float currentScale = 1.f;
    float nextScale = 1.f;
    mc::Sprite* gunPicture = nullptr;   // child of this sprite
    mc::Sprite* currentBall = nullptr;  // children of the gun picture, z 1, tag 2
    mc::Sprite* nextBall = nullptr;
    int currentColour = 0;
    int nextColour = 0;
    bool currentPower = false;
    bool nextPower = false;
    uint8_t shotStatus = 0;
    int propType = 0;
    int propColour = 0;
    std::vector<int> powerColours;

private:
    ShotSprite() = default;
    bool BuildGun();
    void AddLevelParts(const GunDes& des);
    // Shows colour c on a ball sprite with its gun look, looped.
    void ShowBallColour(mc::Sprite* ball, int c);
    void ShowPower(mc::Sprite* ball, bool power, int which);
    const GunDes* stageGun_ = nullptr;  // the gun of the stage's Gun ID: the ball scales
    const GunDes* currentGun_ = nullptr;
};
