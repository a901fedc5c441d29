// Entry points of the stage features (items, energy, bosses, creatures, tutorial) that the
// core calls. Each does nothing yet; the feature work fills them in.
#include "stage/HelloWorld.h"

// Gun energy bar and the stage progress frame around it.
void HelloWorld::LoadPowerAndProcessBar() {}

// Counter of a counted target (birds, beetles, coins).
void HelloWorld::LoadSpecialUI() {}

// Boss of a kill-the-boss or save-the-boss stage with its health bars.
void HelloWorld::LoadBossInfo() {}

void HelloWorld::CheckBirdEatBugsScheduleSelector(float) {}
void HelloWorld::CheckAndHandleItemOutScheduleSelector(float) {}
void HelloWorld::CheckBossSpeedBugsScheduleSelector(float) {}
void HelloWorld::StoneCheckScheduleSelector(float) {}
void HelloWorld::CheckRandomAwardScheduleSelector(float) {}
void HelloWorld::CheckAndHandleBugDeathSelector(float) {}
void HelloWorld::CheckAndDoSpecialBackSelector(float) {}
void HelloWorld::CheckBossSkillsScheduleSelector(float) {}
