// The headless runner: the same game with a fixed frame time, driven by the command line.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/SdlRenderer.h"
#include "engine/StaticLayer.h"
#include "engine/TextureCache.h"
#include "host/Autoplay.h"
#include "host/Host.h"
#include "host/InputScript.h"
#include "host/ModeHooks.h"
#include "host/StageHooks.h"
#include "host/StateDump.h"

namespace {

// Queues the script's events for this frame, which must happen before mainLoop runs it. Touches
// all use id 0, so a script plays a single finger.
void QueueInput(const InputScript& input, long frame) {
    mc::Director& director = mc::Director::instance();
    for (const InputEvent& e : input.eventsAt(frame)) {
        mc::Vec2 p(e.x, e.y);
        switch (e.kind) {
            case InputEvent::Down: director.queueTouch(mc::TouchPhase::Began, 0, p); break;
            case InputEvent::Move: director.queueTouch(mc::TouchPhase::Moved, 0, p); break;
            case InputEvent::Up: director.queueTouch(mc::TouchPhase::Ended, 0, p); break;
            case InputEvent::Back: director.queueBackKey(); break;
        }
    }
}

void PrintState(long frame) {
    std::string line = BuildStateLine(frame).dump();
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed line by line, so that a program reading the pipe sees each state as soon as its
    // frame is done.
    std::fflush(stdout);
}

bool UntilReached(UntilResult until) {
    if (until == UntilResult::None) return false;
    StageOutcome r = RunningStageOutcome();
    if (until == UntilResult::Won) return r == StageOutcome::Won;
    if (until == UntilResult::Lost) return r == StageOutcome::Lost;
    // With neither Won nor Lost asked for by name, either outcome ends the run.
    return r != StageOutcome::None;
}

long FrameLimit(const Options& o) {
    // An explicit count, 0 included, overrides both defaults, so it can also end a run before its
    // awaited result.
    if (o.frames >= 0) return o.frames;
    return o.until != UntilResult::None ? kUntilFrameCap : kDefaultHeadlessFrames;
}

bool TakeScreenshots(const Options& o, long frame, mc::SdlRenderer* sdl) {
    // A failed write does not stop the loop: other pictures asked for at this frame are still
    // tried. sdl must not be null when a shot matches.
    bool ok = true;
    for (const Screenshot& shot : o.screenshots) {
        if (shot.frame != frame) continue;
        if (!sdl->writePng(shot.file)) {
            std::fprintf(stderr, "marblechain: cannot write the screenshot %s\n", shot.file.c_str());
            ok = false;
        }
    }
    return ok;
}

bool WantsShotAt(const Options& o, long frame) {
    for (const Screenshot& shot : o.screenshots) {
        if (shot.frame == frame) return true;
    }
    return false;
}

}  // namespace

// Returns 1 when the renderer, stage or mode is unavailable or a picture cannot be written, else
// 0. Hitting the frame limit without the awaited result also returns 0.
int RunHeadless(const Options& o, const InputScript& input, const SceneFactory& firstScene) {
    std::unique_ptr<mc::Renderer> renderer;
    mc::SdlRenderer* sdl = nullptr;
    if (!o.screenshots.empty()) {
        // The last argument 0 leaves a driver already set in the environment alone. This has to
        // come before the renderer is created, since SDL picks its driver when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::unique_ptr<mc::SdlRenderer> offscreen = mc::SdlRenderer::createOffscreen(800, 480);
        if (!offscreen) {
            std::fprintf(stderr, "marblechain: --screenshot needs the offscreen renderer, which is unavailable\n");
            return 1;
        }
        // Taken before ownership moves to renderer below; it stays valid as long as renderer does.
        sdl = offscreen.get();
        if (o.plainDraw) {
            mc::StaticLayer::setCachingEnabled(false);
            sdl->setDrawShortcuts(false);
        }
        renderer = std::move(offscreen);
    } else {
        // Nobody looks at these frames: the director runs without a renderer and skips the draw
        // step (about half of a stage frame), and pictures are only measured unless the game
        // reads their pixels. Scene tests still draw every frame through the null renderer.
        mc::TextureCache::instance().setDeferredDecoding(true);
    }
    mc::Director& director = mc::Director::instance();
    director.setRenderer(renderer.get());
    director.setFrameSize(800.f, 480.f);

    int status = 0;
    {
        // The inner scope destroys app while the renderer still exists and is still set on the
        // director.
        AppDelegate app;
        app.setFirstSceneFactory(firstScene);
        app.applicationDidFinishLaunching();
        if (o.stage > 0 && !EnterStage(o.stage)) {
            std::fprintf(stderr, "marblechain: stage %d cannot be entered\n", o.stage);
            status = 1;
        }
        if (status == 0 && !o.mode.empty() && !EnterMode(o.mode)) {
            std::fprintf(stderr, "marblechain: mode %s cannot be entered\n", o.mode.c_str());
            status = 1;
        }
        const double dt = 1.0 / o.fps;
        // A failed entry gives a limit of 0, so no frame runs, but director.end() is still
        // reached.
        const long limit = status == 0 ? FrameLimit(o) : 0;
        long frame = 0;
        bool lastPrinted = false;
        while (status == 0 && frame < limit) {
            // Counted up before use, so the first frame is 1, as in input scripts.
            ++frame;
            QueueInput(input, frame);
            if (o.autoplay) AutoplayStep();
            bool shot = sdl && WantsShotAt(o, frame);
            // Must be set before mainLoop, which draws the frame that writePng then saves.
            if (shot) sdl->setKeepLastFrame(true);
            director.mainLoop(float(dt));
            if (shot) {
                if (!TakeScreenshots(o, frame, sdl)) status = 1;
                sdl->setKeepLastFrame(false);
            }
            lastPrinted = o.dump.wants(frame);
            if (lastPrinted) PrintState(frame);
            // Tested after the dump, so the state of the deciding frame can still be printed.
            if (UntilReached(o.until)) break;
        }
        // lastPrinted prevents a second copy when the final frame was already dumped.
        if (status == 0 && o.dump.atEnd && !lastPrinted) PrintState(frame);
        director.end();
    }
    // The director is a singleton and outlives the local renderer, so its pointer is cleared
    // before renderer is freed.
    director.setRenderer(nullptr);
    return status;
}
