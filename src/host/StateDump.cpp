#include "host/StateDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <set>
#include <typeinfo>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "host/StageHooks.h"
#include "progress/CGameStatusMgr.h"

namespace {

// Layers that are opened over a screen (on the scene or on the screen's layer) and close again.
const std::set<std::string>& OverlayClasses() {
    static const std::set<std::string> names = {
        "PauseLayer",    "GameVictoryLayer", "GameFailureLayer", "WordsLayer",   "ChooseItemLayer",
        "GunsPropLayer", "GetMoneyLayer",    "RecoverLayer",     "GoodPlayLayer", "GuideLayer",
        "GameInLoadingLayer", "ScoreTableLayer", "TaskBoardLayer", "SignInAwardLayer", "DailyBossLayer",
        "ModeOverLayer", "DesktopBoard"};
    return names;
}

// Tags of the screen layers: stage map, main menu, stage.
bool IsScreenTag(int tag) { return tag == 101 || tag == 110 || tag == 121; }

// The screen: the child carrying a screen tag, else the first child that is not an overlay.
const mc::Node* ScreenLayer(const mc::Node* scene) {
    for (const mc::Node* child : scene->getChildren()) {
        if (IsScreenTag(child->getTag())) return child;
    }
    for (const mc::Node* child : scene->getChildren()) {
        if (!OverlayClasses().count(NodeClassName(child))) return child;
    }
    return scene->getChildren().empty() ? nullptr : scene->getChildren().front();
}

// Overlays among parent's children in drawing order, each followed by the overlays opened on it
// (a message box over the pause overlay, say).
void CollectOverlays(const mc::Node* parent, const mc::Node* skip, nlohmann::ordered_json& out) {
    for (const mc::Node* child : parent->getChildren()) {
        if (child == skip) continue;
        std::string name = NodeClassName(child);
        if (!OverlayClasses().count(name)) continue;
        out.push_back(name);
        CollectOverlays(child, nullptr, out);
    }
}

}  // namespace

std::string NodeClassName(const mc::Node* node) {
    if (!node) return "";
    const char* raw = typeid(*node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : raw;
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// An ordered object, so that "frame" comes first when a person reads the line.
nlohmann::ordered_json BuildStateLine(long frame) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["frame"] = frame;
    const mc::Node* scene = mc::Director::instance().getRunningScene();
    const mc::Node* screen = scene ? ScreenLayer(scene) : nullptr;
    line["scene"] = screen ? NodeClassName(screen) : scene ? NodeClassName(scene) : "";
    // What the stage plays (the mode the player status holds for the stage scene).
    static const char* const kModes[] = {"campaign", "endless", "daily-boss"};
    const int mode = CGameStatusMgr::instance().playMode;
    line["mode"] = mode >= 0 && mode <= 2 ? kModes[mode] : "campaign";
    nlohmann::ordered_json overlays = nlohmann::ordered_json::array();
    if (scene) CollectOverlays(scene, screen, overlays);
    if (screen) CollectOverlays(screen, nullptr, overlays);
    line["overlays"] = overlays;
    line["stage"] = nullptr;
    FillStageState(line["stage"]);
    line["status"] = nlohmann::ordered_json::object();
    FillStatusState(line["status"]);
    return line;
}
