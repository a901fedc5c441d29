#pragma once
// The runner's state line: {"frame", "scene", "overlays", "stage", "status"}.
#include <string>

#include <nlohmann/json.hpp>

namespace mc {
class Node;
}

// The node's dynamic class name, demangled and without namespace ("HelloWorld", "Scene").
std::string NodeClassName(const mc::Node* node);
// The state of the running scene at this frame.
nlohmann::ordered_json BuildStateLine(long frame);
// Fills the line's "status" from the player status.
void FillStatusState(nlohmann::ordered_json& out);
