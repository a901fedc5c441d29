#pragma once
// The runner's hold on the stage scene: --stage N enters it, --until reads its result, --dump
// fills the state line's "stage" object from it.
#include <nlohmann/json.hpp>

enum class StageOutcome { None, Won, Lost };

// Makes n the current stage and enters its stage scene (after the application start); false
// when its set-up refused it (the reason is on stderr) and nothing was entered.
bool EnterStage(int n);
// The running stage's result so far.
StageOutcome RunningStageOutcome();
// Fills "stage" from the running stage layer; left as it is (null) when no stage runs. Ordered
// objects keep the keys in the order they are written.
void FillStageState(nlohmann::ordered_json& out);
