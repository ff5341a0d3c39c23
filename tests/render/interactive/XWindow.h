#pragma once

// Small tools for tests that drive a real window under Xvfb: running a command and reading
// its output, and reading a window's pixels as xwd writes them.
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace xwindow {

inline std::string capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

inline bool onPath(const char* tool) {
    return !capture(std::string("command -v ") + tool).empty();
}

// Whether the game process has ended, reaping it once; its exit code goes to *exitCode
// (128 for a signal), which stays >= 0 from then on.
inline bool reaped(pid_t pid, int* exitCode) {
    if (*exitCode >= 0) {
        return true;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        return true;
    }
    return false;
}

// The window of this process titled "Jellomere", or "" when none shows yet. Only this
// process's window: other programs may have windows of the same name.
inline std::string gameWindowOf(pid_t pid) {
    std::string window = capture("timeout 5 xdotool search --sync --onlyvisible --pid " +
                                 std::to_string(pid) + " --name '^Jellomere$'");
    return window.substr(0, window.find('\n'));
}

inline void clickAt(const std::string& window, int x, int y) {
    capture("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
            std::to_string(y) + " click 1");
}

inline uint32_t be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// One grab of a window as xwd writes it: a big-endian header, the colour map, then rows
// of 32-bit pixels in the server's byte order.
struct WindowPicture {
    bool ok = false;
    int width = 0, height = 0;
    std::string data;
    size_t pixels = 0;
    uint32_t bytesPerLine = 0;
    bool lsbFirst = true;

    static WindowPicture grab(const std::string& window) {
        WindowPicture p;
        p.data = capture("xwd -silent -id " + window);
        if (p.data.size() < 100 || be32(p.data, 4) != 7 || be32(p.data, 8) != 2 ||
            be32(p.data, 44) != 32) {
            return p;  // not a 32-bit ZPixmap: nothing this test can read
        }
        p.width = static_cast<int>(be32(p.data, 16));
        p.height = static_cast<int>(be32(p.data, 20));
        p.lsbFirst = be32(p.data, 28) == 0;
        p.bytesPerLine = be32(p.data, 48);
        p.pixels = be32(p.data, 0) + be32(p.data, 76) * 12;
        p.ok = p.data.size() >= p.pixels + size_t(p.bytesPerLine) * p.height;
        return p;
    }
    // Design points of the 768 x 1356 area stretched over the window.
    engine::Color3B at(engine::Vec2 design) const {
        const int x = static_cast<int>(design.x * width / 768);
        const int y = static_cast<int>((1356 - design.y) * height / 1356);
        const auto* px = reinterpret_cast<const uint8_t*>(
            &data[pixels + size_t(y) * bytesPerLine + size_t(x) * 4]);
        return lsbFirst ? engine::Color3B(px[2], px[1], px[0])
                        : engine::Color3B(px[1], px[2], px[3]);
    }
};

// Polls another program (a window, a file it writes): a wait for it, not a timing of ours.
template <typename F>
bool eventually(F condition, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The picture as RGBA rows from the top, for a PNG.
inline std::vector<uint8_t> toRgba(const WindowPicture& p) {
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(p.width) * p.height * 4);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const auto* px = reinterpret_cast<const uint8_t*>(
                &p.data[p.pixels + size_t(y) * p.bytesPerLine + size_t(x) * 4]);
            const uint8_t r = p.lsbFirst ? px[2] : px[1];
            const uint8_t g = p.lsbFirst ? px[1] : px[2];
            const uint8_t b = p.lsbFirst ? px[0] : px[3];
            rgba.insert(rgba.end(), {r, g, b, 255});
        }
    }
    return rgba;
}

}  // namespace xwindow
