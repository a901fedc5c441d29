#pragma once
// The application object: the fixed start order, background, foreground and the end.
#include <functional>

namespace mc {
class Scene;
}

class AppDelegate {
public:
    AppDelegate() = default;
    // The application's end: the sound player is shut down.
    ~AppDelegate();

    // Runs once, after the host has given the director its renderer and frame size.
    // Returns true (start-up goes on whatever the data files hold).
    bool applicationDidFinishLaunching();
    // Stops the frame loop and pauses the music; nothing is saved (every change already was).
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Replaces the first scene (the host's engine demo); without one the start runs the loading scene.
    void setFirstSceneFactory(std::function<mc::Scene*()> factory) { firstScene_ = std::move(factory); }

private:
    std::function<mc::Scene*()> firstScene_;
};
