#pragma once
// The message layer: a short notice picture, or a list of awards one line after another,
// each rising and fading out; the layer removes itself when its last picture or line is gone.
// The opener adds it (as a rule at z-order 10000) and calls one show operation.
#include <vector>

#include "data/AwardInfo.h"
#include "engine/Layer.h"

class WordsLayer : public mc::Layer {
public:
    static constexpr int kDefaultZ = 10000;
    // Award kinds of pictures shown alone, without "you get" and a count.
    static constexpr int kHealthSpeedKind = 100;
    static constexpr int kMaxHealthKind = 101;

    static WordsLayer* create();
    bool init() override;

    void ShowNoMoney();
    void ShowKillDailyBoss();
    void ShowNhHealth();
    void ShowUnlockStage();
    void ShowNeedLastStage();
    // Any notice picture, rising and fading for that many seconds.
    void ShowNotice(const char* picture, float seconds) { ShowPicture(picture, seconds); }
    // The stages cannot be played: a data file was refused at start.
    void ShowDataDamaged();
    // One line per entry, line k starting k x 0.5 s after this call.
    void ShowOtherItemInfo(const std::vector<AwardInfo>& list);
    // A fixed award list: kind 2 the item pack, kind 6 the health pack; other kinds show nothing.
    void ShowAwardInfo(int kind);

    void PictureDoneCallBack(mc::Node* picture);

    int total = 0;     // pictures or lines shown
    int finished = 0;  // of those, already gone

private:
    static constexpr int kRemoveTag = 7001;
    void ShowPicture(const char* file, float seconds);
    // Rises and fades a node for seconds, then counts it finished; null counts at once.
    void ShowNode(mc::Node* picture, float seconds);
    mc::Node* MakeLine(const AwardInfo& entry) const;
    void FinishIfDone();
};
