#pragma once
// How the built-in player (--autoplay) plays: its skill and whether it takes a revive.

// expert: the full-strength player (it sees every frame, leads moving balls exactly and fires
// as fast as the gun allows). casual and novice play as people do: they take time to see and
// aim, miss by a little, and cannot tap as fast.
enum class AutoplaySkill { Novice, Casual, Expert };

struct AutoplayProfile {
    int reactionFrames = 0;   // from the gun being ready to the tap, at 60 frames a second
    float aimErrorDeg = 0.f;  // standard deviation of the shot's angle around the intended one
    int minShotFrames = 0;    // fewest frames between two taps
    float leadFraction = 1.f; // how much of a moving ball's travel the aim allows for
    bool swaps = true;        // swaps the gun's two balls for the better target
    bool usesItems = true;    // presses an item button when a chain nears its hole
};

AutoplayProfile ProfileFor(AutoplaySkill skill);

// Set once before the run: the skill, whether revives are declined (so a loss counts), and the
// seed of the player's own random draws (aim errors), which never touch the game's draws.
void ConfigureAutoplay(AutoplaySkill skill, bool declineRevive, long seed);
// The built-in player's turn, once before every frame of an --autoplay run.
void AutoplayStep();
