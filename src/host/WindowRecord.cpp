/*
 * Brackets each game frame for the window loop. The start hook has the renderer keep the picture
 * when a screenshot is due, and the end hook writes it, prints any state line and says whether to
 * go on; both need the same frame number.
 */
#include "host/WindowRecord.h"

#include <cstdio>

#include "engine/SdlRenderer.h"
#include "host/StateDump.h"
#include "ui/DesktopBoards.h"

namespace {

bool WantsShot(const Options& o, long frame) {
    for (const Screenshot& s : o.screenshots)
        if (s.frame == frame) return true;
    return false;
}

}  // namespace

void WindowFrameStarts(const Options& o, long frame, mc::SdlRenderer& renderer) {
    renderer.setKeepLastFrame(WantsShot(o, frame));
}

bool WindowFrameEnds(const Options& o, long frame, mc::SdlRenderer& renderer) {
    for (const Screenshot& s : o.screenshots) {
        if (s.frame == frame && !renderer.writePng(s.file))
            std::fprintf(stderr, "marblechain: cannot write the screenshot %s\n", s.file.c_str());
    }
    // The loop numbers frames from 1, so closeAfter 0 still plays one frame.
    if (o.dump.wants(frame) || (o.dump.atEnd && o.closeAfter >= 0 && frame >= o.closeAfter)) {
        std::string line = BuildStateLine(frame).dump();
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (DesktopBoard::QuitRequested()) return false;  // "Yes" on the quit board
    return o.closeAfter < 0 || frame < o.closeAfter;
}
