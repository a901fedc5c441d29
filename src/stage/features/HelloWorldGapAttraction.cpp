// Gap attraction: every 0.3 s a gap in a chain whose two sides would match (the same colour, or
// a wave-end ball behind it) pulls the part in front back onto the part behind, with the same
// roll-back a match leaves. Only paths 0 and 1 have the roll-back.
#include "stage/HelloWorld.h"

void HelloWorld::CheckAndDoSpecialBackSelector(float) {
    if (reverseMove) return;
    const int s = ballSpacing();
    for (int l = 0; l < 2 && l < int(paths.size()); ++l) {
        OnePathDesInfo& path = paths[size_t(l)];
        const std::vector<BallDes>& balls = path.balls;
        if (balls.empty() || path.pushing || !path.chainFree) continue;
        // From the rear towards the front: B = balls[k], F = balls[k - 1] just in front of it.
        int anchor = -1;
        for (int k = int(balls.size()) - 1; k > 0; --k) {
            const BallDes& b = balls[size_t(k)];
            const BallDes& f = balls[size_t(k - 1)];
            if ((b.type == f.type || b.type == balltype::kWaveEnd) && b.pos < f.pos - s - 10) {
                anchor = k - 1;
                break;
            }
        }
        if (anchor < 0 || path.rollingBack) continue;
        path.rollBackId = balls[size_t(anchor)].id;
        path.rollBackTicks = 0;
        path.rollBackSpeed = 0;
        path.rollingBack = true;
        schedule(l == 0 ? schedule_selector(HelloWorld::BackScheduleSelector)
                        : schedule_selector(HelloWorld::BackScheduleSelector1),
                 0.01f);
    }
}
