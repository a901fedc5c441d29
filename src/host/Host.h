#pragma once
// The two ways marblechain runs once the command line and the services are set up.
#include <functional>

#include "host/Options.h"

namespace mc {
class Scene;
}
class InputScript;

// Makes the first scene handed to the application start.
using SceneFactory = std::function<mc::Scene*()>;

// The window: runs until it is closed. Returns the exit status.
int RunWindow(const Options& options, const SceneFactory& firstScene);
// The headless runner: fixed frame time, scripted input, JSON state lines on stdout.
int RunHeadless(const Options& options, const InputScript& input, const SceneFactory& firstScene);
