// The desktop program in a real window under Xvfb, driven by xdotool the way a player's mouse
// drives it: the pointer aims, clicks fire and swap, and a window of another shape keeps the
// picture round and the buttons where they are drawn.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Texture2D.h"
#include "support/ScratchDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// A child process with its output in a file; killed (and waited for) when it goes.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out) {
        pid_ = fork();
        if (pid_ != 0) return;
        for (const std::string& kv : env) putenv(const_cast<char*>(kv.c_str()));
        int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ~Child() { stop(); }
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        return true;
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

bool OnPath(const char* program) {
    std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string Shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

void Sleep(double s) { std::this_thread::sleep_for(std::chrono::milliseconds(long(s * 1000))); }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/deps.sh)";
        // -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb_ = fork();
        if (xvfb_ == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) GTEST_SKIP() << "Xvfb cannot start here; the window tests need an X server";
        display_ = ":" + number;
    }

    void TearDown() override {
        game_.reset();
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            int status = 0;
            waitpid(xvfb_, &status, 0);
        }
    }

    std::string x(const std::string& args) const { return Shell("DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null"); }

    // Starts the game in its window and waits for the window; its id, or "" after 20 s.
    std::string start(const std::vector<std::string>& extra) {
        std::vector<std::string> argv = {MC_RUNNER, "--store", scratch_.file("progress.db"), "--dump", "every:2",
                                         "--close-after", "9000"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        game_.reset(new Child(argv, {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
                              scratch_.file("out")));
        const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end && game_->running()) {
            std::string id = x("search --onlyvisible --name 'Marble Chain'");
            if (!id.empty()) return id.substr(0, id.find('\n'));
            Sleep(0.1);
        }
        return "";
    }

    // The state lines printed so far (a line still being written is left out).
    std::vector<nlohmann::json> states() const {
        std::vector<nlohmann::json> out;
        std::string text = scratch_.read("out");
        size_t at = 0;
        while (true) {
            size_t nl = text.find('\n', at);
            if (nl == std::string::npos) break;
            std::string line = text.substr(at, nl - at);
            at = nl + 1;
            if (line.empty() || line[0] != '{') continue;
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded()) out.push_back(j);
        }
        return out;
    }

    nlohmann::json last() const {
        std::vector<nlohmann::json> s = states();
        return s.empty() ? nlohmann::json() : s.back();
    }

    // Waits until the latest state line meets the test (true), or 15 s pass (false).
    template <class Pred>
    bool waitFor(Pred pred, double seconds = 45.0) const {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(long(seconds * 1000));
        while (Clock::now() < end) {
            nlohmann::json s = last();
            if (!s.is_null() && pred(s)) return true;
            Sleep(0.05);
        }
        return false;
    }

    // Moves the pointer to window pixels, as a mouse does (XTest).
    void pointer(const std::string& win, int px, int py) const {
        x("mousemove --window " + win + " " + std::to_string(px) + " " + std::to_string(py));
    }

    static bool stageReady(const nlohmann::json& s) {
        return s["stage"].is_object() && !s["stage"]["touchForbidden"].get<bool>() && s["overlays"].empty();
    }

    static double rotation(const nlohmann::json& s) { return s["stage"]["gun"]["rotation"].get<double>(); }

    // Swings the pointer from A to B and back until the gun follows it there and back (the
    // stage's opening clouds keep the gun still for a moment); the rotations at A and B.
    bool aimAtBoth(const std::string& win, int ax, int ay, int bx, int by, double& ra, double& rb) const {
        const Clock::time_point end = Clock::now() + std::chrono::seconds(45);
        while (Clock::now() < end) {
            pointer(win, ax, ay);
            Sleep(0.25);
            ra = rotation(last());
            pointer(win, bx, by);
            Sleep(0.25);
            rb = rotation(last());
            pointer(win, ax, ay);
            Sleep(0.25);
            double back = rotation(last());
            if (std::fabs(ra - rb) > 20.0 && std::fabs(back - ra) < 0.5) return true;
        }
        return false;
    }

    testsupport::ScratchDir scratch_;
    std::string display_;
    pid_t xvfb_ = -1;
    std::unique_ptr<Child> game_;
};

TEST_F(WindowTest, PointerAimsLeftClickFiresOnceRightClickSwaps) {
    std::string win = start({"--stage", "3", "--seed", "5"});
    ASSERT_FALSE(win.empty()) << "no window:\n" << scratch_.read("out");
    ASSERT_TRUE(waitFor(stageReady)) << "the stage never took input";

    // Moving the pointer with no button held turns the gun, and back again.
    double ra = 0, rb = 0;
    ASSERT_TRUE(aimAtBoth(win, 120, 90, 690, 90, ra, rb)) << "the gun does not follow the pointer";
    EXPECT_TRUE(last()["stage"]["shots"].empty()) << "moving the pointer fired";

    // A right click swaps the two balls of the gun.
    nlohmann::json before = last()["stage"]["gun"];
    ASSERT_NE(before["current"], before["next"]) << "this seed should start with two colours";
    x("click 3");
    EXPECT_TRUE(waitFor([&](const nlohmann::json& s) {
        return s["stage"]["gun"]["current"] == before["next"] && s["stage"]["gun"]["next"] == before["current"];
    })) << "right click did not swap: " << last()["stage"]["gun"].dump();
    EXPECT_TRUE(last()["stage"]["shots"].empty()) << "the right click fired";

    // A left click fires exactly one shot, towards the pointer.
    const size_t seen = states().size();
    x("click 1");
    // Counted over a second of game frames after the shot appears, however slowly the machine runs.
    ASSERT_TRUE(waitFor([](const nlohmann::json& s) { return !s["stage"]["shots"].empty(); }))
        << "the left click fired nothing";
    const long fired = last()["frame"].get<long>();
    ASSERT_TRUE(waitFor([&](const nlohmann::json& s) { return s["frame"].get<long>() > fired + 60; }));
    std::set<int> ids;
    std::vector<nlohmann::json> after = states();
    for (size_t i = seen; i < after.size(); ++i)
        for (const auto& shot : after[i]["stage"]["shots"]) ids.insert(shot[0].get<int>());
    EXPECT_EQ(ids.size(), 1u) << "shots after one click";
}

// The box of a ball as drawn: every pixel reached from its centre without crossing its dark
// outline (dark in every channel; the balls' own colours keep one bright channel), within 40
// pixels of the centre so that a gap in the outline cannot run off over the screen.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

Box BallBox(const std::vector<uint8_t>& px, int w, int h, double cx, double cy) {
    Box box;
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    std::vector<std::pair<int, int>> todo = {{int(cx), int(cy)}};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= w || y >= h || seen[size_t(y) * size_t(w) + size_t(x)]) continue;
        seen[size_t(y) * size_t(w) + size_t(x)] = 1;
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > 40.0 * 40.0) continue;
        const uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        if (std::max({p[0], p[1], p[2]}) < 75) continue;
        box.x0 = std::min(box.x0, x);
        box.x1 = std::max(box.x1, x);
        box.y0 = std::min(box.y0, y);
        box.y1 = std::max(box.y1, y);
        todo.push_back({x + 1, y});
        todo.push_back({x - 1, y});
        todo.push_back({x, y + 1});
        todo.push_back({x, y - 1});
    }
    return box;
}

TEST_F(WindowTest, WideWindowKeepsBallsRoundAndClicksThroughTheBarsHit) {
    const std::string shot = scratch_.file("wide.png");
    std::string win = start({"--stage", "3", "--seed", "5", "--screenshot", "240:" + shot});
    ASSERT_FALSE(win.empty()) << "no window:\n" << scratch_.read("out");
    // Resized only once the game runs its frames: a size set while the window is still being set
    // up can be overridden by the window's own first size, and the picture comes out 800 wide.
    ASSERT_TRUE(waitFor([](const nlohmann::json&) { return true; })) << "the game never drew a frame";
    // The X server may take a moment to map the window: ask until it has the new size.
    bool resized = false;
    for (int i = 0; i < 50 && !resized; ++i) {
        x("windowsize " + win + " 1280 720");
        Sleep(0.1);
        resized = x("getwindowgeometry " + win).find("1280x720") != std::string::npos;
    }
    ASSERT_TRUE(resized);
    nlohmann::json now = last();
    ASSERT_LT(now.is_null() ? 0L : now["frame"].get<long>(), 220L) << "resized too late for the screenshot";
    ASSERT_TRUE(waitFor([](const nlohmann::json& s) { return s["frame"].get<long>() > 240; }, 90.0));
    ASSERT_TRUE(std::ifstream(shot).good()) << "no screenshot";

    std::vector<nlohmann::json> all = states();
    nlohmann::json shown;
    for (const auto& s : all)
        if (s["frame"] == 240) shown = s;
    ASSERT_FALSE(shown.is_null());
    const auto& balls = shown["stage"]["paths"][0]["balls"];
    ASSERT_GE(balls.size(), 2u);

    mc::Texture2D* picture = mc::Texture2D::createWithImageData(testsupport::ReadFile(shot));
    ASSERT_NE(picture, nullptr);
    picture->retain();
    const int w = picture->getPixelsWide(), h = picture->getPixelsHigh();
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    // One scale (720 / 480 = 1.5), centred: bars of 40 pixels left and right.
    const double scale = 1.5, ox = 40.0;
    // Every ball on screen, measured inside its outline. A single ball's box can be a pixel off
    // either way where its turning pattern reaches the outline, and the art's outline is a little
    // heavier below (its inside is about one pixel wider than high at the design size, so one and
    // a half here): the chain's median may differ by up to two pixels. Stretched to this window
    // without the fit, balls would come out 1.6 / 1.5 as wide, some three pixels more.
    std::vector<int> differences;
    std::string sizes;
    for (const auto& b : balls) {
        const double bx = b[6].get<double>(), by = b[7].get<double>();
        if (bx < 40 || bx > 760 || by < 40 || by > 420) continue;
        Box box = BallBox(picture->pixels(), w, h, ox + bx * scale, (480.0 - by) * scale);
        if (box.width() < 30 || box.width() >= 70 || box.height() < 30 || box.height() >= 70) continue;
        differences.push_back(box.width() - box.height());
        sizes += std::to_string(box.width()) + "x" + std::to_string(box.height()) + " ";
    }
    picture->release();
    ASSERT_GE(differences.size(), 4u) << "too few balls on screen to measure: " << sizes;
    // The median, so that a ball half hidden by a passing shot or an effect does not count.
    std::sort(differences.begin(), differences.end());
    EXPECT_LE(std::abs(differences[differences.size() / 2]), 2) << "balls drawn " << sizes;

    // The pause button (44 x 46 points at 780, 455) clicked near its left edge, through the fit.
    ASSERT_TRUE(waitFor(stageReady)) << last().dump();
    pointer(win, int(ox + 764 * scale), int((480 - 440) * scale));
    x("click 1");
    EXPECT_TRUE(waitFor([](const nlohmann::json& s) {
        for (const auto& o : s["overlays"])
            if (o == "PauseLayer") return true;
        return false;
    })) << "the click missed the pause button";
}

}  // namespace
