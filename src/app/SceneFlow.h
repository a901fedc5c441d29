#pragma once
// The moves between scenes and the screens opened over them. The stage and the screens call
// these instead of each other, so neither of those folders includes the other; only the
// implementation here knows both.
namespace mc {
class Node;
class Scene;
}  // namespace mc

namespace sceneflow {

// The stage map's scene, and the replacement of the running scene with it.
mc::Scene* StageMapScene();
void OpenStageMap();
// Replaces the running scene with the current stage's scene (the map when the stage is refused).
void EnterCurrentStage();
// Replaces the running scene with the main menu.
void OpenMainMenu();

// The item mall on parent at z (and tag, when one is given); null when it could not be built.
mc::Node* OpenItemMall(mc::Node* parent, int z, int tag = -1);
// A scene whose item mall closed: its lesson ends (a boss's last words stay) and its stage takes
// over again (its touches, or its ending).
void ItemMallClosed(mc::Node* scene);

// The item choice on parent at z with its own tag; null when it could not be built.
mc::Node* OpenItemChoice(mc::Node* parent, int z);
bool ItemChoiceOpen(const mc::Node* parent);
// The pause overlay of a scene whose item choice closed answers touches again.
void ItemChoiceClosed(mc::Node* scene);

// The health popups on parent at z: the recovery offer, and the health pack with who opened it.
void OpenRecoverPopup(mc::Node* parent, int z);
void OpenHealthPack(mc::Node* parent, int z, int opener);

}  // namespace sceneflow
