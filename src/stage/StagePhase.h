#pragma once
// Where a stage stands. One phase answers the questions the gates used to answer with separate
// flags (is the opening over, may the player shoot, is the revive offer up, is the stage decided).
//
//   Opening  --first fast entry ends-->  Playing  --ball at the hole at the limit-->  Offer
//   Offer  --revive-->  the phase before the offer;  Offer --decline--> Ending
//   Opening/Playing --won / drained--> Ending --result overlay--> Decided
//
// A pause (touchForbidden) is not a phase: the stage keeps its phase under a pause overlay.
enum class StagePhase { Opening, Playing, Offer, Ending, Decided };

// How the stage's result stands, for the runner (set when DoGameAward or GameFailureShow runs,
// or when set-up refuses the stage).
enum class StageResult { None, Won, Lost, Refused };

// The stage's flow through its phases, the revive and the pause.
struct StageFlowRecord {
    StagePhase phase = StagePhase::Opening;
    StagePhase phaseBeforeOffer = StagePhase::Playing;  // where a revive returns to
    bool freezeOnEnd = true;     // a won stage keeps its balls where they are
    bool reviveRetreat = false;  // the chains are driven back after a revive
    bool reviveDeclined = false;
    bool touchForbidden = false; // paused: touches off, the layer's timers and actions paused
    // Set by StartGame. Until then the opening runs with the touches off, also after a pause
    // opened and closed during the opening has resumed the layer.
    bool playStarted = false;
    int reviveCount = 0;
    // A target is met (the boss is beaten, a counted goal reached): items, chests, beetles and
    // the boss stop, as during the opening.
    bool targetMet = false;
    StageResult result = StageResult::None;

    // The opening fast entry has not finished yet.
    bool InOpening() const { return phase == StagePhase::Opening; }
    // Items, chests, beetles and boss attacks wait: the opening runs or the target is met.
    bool FeaturesHeld() const { return InOpening() || targetMet; }
    // The revive offer is on screen: nothing on a path moves.
    bool ReviveOffered() const { return phase == StagePhase::Offer; }
    // The stage is decided: input is ignored and speeds are no longer capped.
    bool StageEnding() const { return phase == StagePhase::Ending || phase == StagePhase::Decided; }
    // The chains may not move this frame (the offer is open, or a won stage stands still).
    bool ChainsHeld() const { return ReviveOffered() || (StageEnding() && freezeOnEnd); }

    void OpenReviveOffer() {
        if (phase == StagePhase::Offer) return;
        phaseBeforeOffer = phase;
        phase = StagePhase::Offer;
    }
    void CloseReviveOffer() {
        if (phase == StagePhase::Offer) phase = phaseBeforeOffer;
    }
    void EndStage() {
        if (phase != StagePhase::Decided) phase = StagePhase::Ending;
    }
    // The result overlay is up.
    void Decide(StageResult r) {
        result = r;
        phase = StagePhase::Decided;
    }
    void EndOpening() {
        if (phase == StagePhase::Opening) phase = StagePhase::Playing;
        if (phase == StagePhase::Offer && phaseBeforeOffer == StagePhase::Opening) phaseBeforeOffer = StagePhase::Playing;
    }
};
