#pragma once
// Slots through which later parts of the game plug into the runner without changing it.
// A file in src/host fills them at start-up:
//   static HostHookRegistrar reg([](HostHooks& h) { h.enterStage = ...; });
#include <functional>

#include <nlohmann/json.hpp>

enum class StageOutcome { None, Won, Lost };

struct HostHooks {
    // --stage N: make N the current stage and enter its stage scene (after the application start).
    // False when the stage cannot be entered.
    std::function<bool(int)> enterStage;
    // --autoplay: called once before every frame.
    std::function<void()> autoplayStep;
    // --until: the running stage's result so far.
    std::function<StageOutcome()> stageResult;
    // --dump: fills "stage" (left null when the slot is empty or no stage runs). Ordered objects
    // keep the keys in the order they are written.
    std::function<void(nlohmann::ordered_json&)> stageState;
    // --dump: fills "status".
    std::function<void(nlohmann::ordered_json&)> statusState;
};

HostHooks& GetHostHooks();

struct HostHookRegistrar {
    explicit HostHookRegistrar(const std::function<void(HostHooks&)>& fill) { fill(GetHostHooks()); }
};
