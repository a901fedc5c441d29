#pragma once
// Stage tests of the beetles, birds, coins, stones, covers and effects: the stages of
// tests/fixtures/creatures (see its comment), every lesson marked as seen so that no tutorial
// runs. The straight roads are visible from step 19200 to the hole at 19900.
#include <string>
#include <vector>

#include "stage/StageFixture.h"

namespace stagetest {

class CreaturesTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        useFixtures("creatures");
        CConfigFileMgr& data = CConfigFileMgr::instance();
        ASSERT_EQ(data.LoadSkillConfig(), 1);
        data.LoadSpecialStageShowConfig();
        for (int stage = 1; stage <= 8; ++stage) CGameStatusMgr::instance().SetStageBeGuided(stage);
    }

    // Appends a ball at the rear of a path, its sprite shown on the path; returns its id.
    static int add(HelloWorld* w, int type, int pos, int group, int path = 0) {
        return addBall(w, type, pos, group, path).id;
    }
    // Ids of a path's balls, front to rear.
    static std::vector<int> ids(const HelloWorld* w, int path = 0) {
        std::vector<int> out;
        for (const BallDes& b : w->paths[size_t(path)].balls) out.push_back(b.id);
        return out;
    }
    // Children of the layer at a z-order.
    static std::vector<mc::Node*> atZ(HelloWorld* w, int z) {
        std::vector<mc::Node*> out;
        for (mc::Node* child : w->getChildren()) {
            if (child->getZOrder() == z) out.push_back(child);
        }
        return out;
    }
};

}  // namespace stagetest
