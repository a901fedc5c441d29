// The desktop window: mouse as the finger, Escape as Back, focus as background/foreground,
// frames paced to 60 a second whatever the display does (its vsync only where it runs at 60 Hz).
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/SdlRenderer.h"
#include "host/Autoplay.h"
#include "host/DesktopControl.h"
#include "host/FramePacer.h"
#include "host/Host.h"
#include "host/ModeHooks.h"
#include "host/StageHooks.h"
#include "host/WindowInput.h"
#include "host/WindowRecord.h"
#include "host/WindowView.h"
#include "progress/DesktopSettings.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMaxFrameSeconds = 0.25;

struct WindowState {
    mc::SdlRenderer* renderer = nullptr;
    AppDelegate* app = nullptr;
    WindowInput input;
    DesktopControl controls;
    std::vector<HostCommand> commands;
    bool quit = false;
};

void UpdateFrameSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) mc::Director::instance().setFrameSize(float(w), float(h));
}

void ToggleFullscreen(SDL_Window* window) {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    desktopsettings::SetFullscreen(!full);  // kept for the next start; the window view switches
    UpdateFrameSize(window);
}

void Apply(WindowState& s, const HostCommand& c) {
    mc::Director& director = mc::Director::instance();
    mc::Vec2 p = director.frameToDesign(mc::Vec2(float(c.x), float(c.y)));
    switch (c.action) {
        case HostAction::TouchBegan: director.queueTouch(mc::TouchPhase::Began, 0, p); break;
        case HostAction::TouchMoved: director.queueTouch(mc::TouchPhase::Moved, 0, p); break;
        case HostAction::TouchEnded: director.queueTouch(mc::TouchPhase::Ended, 0, p); break;
        case HostAction::TouchCancelled: director.queueTouch(mc::TouchPhase::Cancelled, 0, mc::Vec2()); break;
        case HostAction::Back: director.queueBackKey(); break;
        case HostAction::ToggleFullscreen: ToggleFullscreen(s.renderer->window()); break;
        case HostAction::Resized: UpdateFrameSize(s.renderer->window()); break;
        case HostAction::EnterBackground:
            s.controls.release();
            s.app->applicationDidEnterBackground();
            break;
        case HostAction::EnterForeground: s.app->applicationWillEnterForeground(); break;
        case HostAction::Quit: s.quit = true; break;
    }
}

void PollEvents(WindowState& s) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        s.commands.clear();
        s.input.translate(e, s.commands);
        for (const HostCommand& c : s.commands) Apply(s, c);
        if (!s.input.background) s.controls.handle(e);
    }
}

// The last sliver before a deadline is spun rather than slept (the kernel wakes a little late).
constexpr int64_t kSpinNs = 100000;

}  // namespace

int RunWindow(const Options& options, const SceneFactory& firstScene) {
    // Pictures pass through buffers of a megabyte or more while they load: with a fixed mmap
    // threshold each goes back to the system when freed, instead of raising glibc's threshold
    // and staying in a heap that never shrinks.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::unique_ptr<mc::SdlRenderer> renderer = mc::SdlRenderer::createWindowed("Marble Chain", 800, 480, true);
    if (!renderer) {
        std::fprintf(stderr, "marblechain: cannot open the window (try --headless)\n");
        return 1;
    }
    mc::Director& director = mc::Director::instance();
    director.setRenderer(renderer.get());
    SetUpWindowView(*renderer);
    UpdateFrameSize(renderer->window());
    {
        AppDelegate app;
        app.setFirstSceneFactory(firstScene);
        app.applicationDidFinishLaunching();
        if (options.stage > 0 && !EnterStage(options.stage)) {
            std::fprintf(stderr, "marblechain: stage %d cannot be entered\n", options.stage);
        }
        if (!options.mode.empty() && !EnterMode(options.mode)) {
            std::fprintf(stderr, "marblechain: mode %s cannot be entered\n", options.mode.c_str());
        }
        WindowState state;
        state.renderer = renderer.get();
        state.app = &app;
        state.controls.start();

        // The display's own 60 Hz where it has one; the clock everywhere else (and whenever a
        // present comes back early because the driver ignores vsync).
        const int64_t period = int64_t(kFrameSeconds * 1e9 + 0.5);
        FramePacer pacer(period);
        pacer.setVsync(renderer->useVsyncAt60Hz());
        FrameGapLog gaps(options.frameStats ? 1u << 20 : 0u);
        int64_t lastStart = MonotonicNs();
        pacer.start(lastStart);
        bool pausedBefore = false;
        long frame = 0;
        while (!state.quit) {
            PollEvents(state);
            if (state.quit) break;
            const int64_t start = MonotonicNs();
            const double measured = double(start - lastStart) / 1e9;
            if (options.frameStats) gaps.add(start - lastStart);
            lastStart = start;
            // On time the game gets exactly one frame's time; a slow machine gets what passed,
            // so the game keeps its speed.
            double dt = measured <= kFrameSeconds * 1.1 ? kFrameSeconds : std::min(measured, kMaxFrameSeconds);
            if (pausedBefore || director.isPaused()) dt = kFrameSeconds;  // time away is not game time
            if (options.autoplay && !state.input.background) AutoplayStep();
            if (!state.input.background) state.controls.frame(dt, renderer->window());
            WindowFrameStarts(options, ++frame, *renderer);
            director.mainLoop(float(dt));
            if (!WindowFrameEnds(options, frame, *renderer)) break;
            pausedBefore = director.isPaused();
            if (state.input.background) SDL_WaitEventTimeout(nullptr, 100);
            if (int64_t wake = pacer.wakeAfterFrame(MonotonicNs())) {
                SleepUntilNs(wake, kSpinNs);
                pacer.woke(wake, MonotonicNs());
            }
        }
        if (options.frameStats) {
            std::fprintf(stderr, "marblechain: %s, vsync %s (display %d Hz)\n", gaps.summary().c_str(),
                         pacer.vsync() ? "on" : "off", renderer->displayRefreshRate());
        }
        state.controls.stop();
        TearDownWindowView();
        director.end();
    }
    director.setRenderer(nullptr);
    return 0;
}
