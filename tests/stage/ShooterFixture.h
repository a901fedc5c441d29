#pragma once
// Stage tests of the shooter and the matching: stage 1 of the fixtures (a straight road along
// y = 300 from x = 20, gun at (400, 200)) in play, its chains emptied and standing still, so a
// test lays out its own chain.
#include "stage/ShotSprite.h"
#include "stage/StageFixture.h"

namespace stagetest {

class ShooterTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Emptied paths would win the stage: enterStill also stops the victory check.
        w = enterStill(1);
        ASSERT_NE(w, nullptr);
        // Let the gun's last shot status run out.
        step(15);
    }
    OnePathDesInfo& path() { return w->paths[0]; }
    // Appends a ball at the rear of path 0 with its sprite on the path.
    BallDes& add(int type, int pos, int group = 1) { return addBall(w, type, pos, group); }
    // Types of path 0, front to rear.
    std::vector<int> types() {
        std::vector<int> t;
        for (const BallDes& b : path().balls) t.push_back(b.type);
        return t;
    }
    mc::Vec2 point(int pos) { return path().points[size_t(pos)]; }
    mc::Vec2 gunAt() { return w->gun->getPosition(); }
    // Puts a still shot of a colour at a point (velocity 0, so only the collision acts on it).
    void placeShot(int type, const mc::Vec2& at) {
        FlyingDes f;
        f.id = ++w->nextBallTag;
        f.x = at.x;
        f.y = at.y;
        f.type = type;
        // A ball's picture and shadow, as a fired shot has.
        mc::Sprite* s = w->CreateBallSprite(ball(f.id, type, 0, 0));
        ASSERT_NE(s, nullptr);
        s->setPosition(at);
        s->setVisible(true);
        s->setZOrder(1000000001);
        w->flyingShots.push_back(f);
    }
    HelloWorld* w = nullptr;
};

}  // namespace stagetest
