#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"

namespace engine {
class Texture2D;
}

namespace jmtest {

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return mLines; }
    void clear() { mLines.clear(); }
    std::string joined() const;

private:
    std::vector<std::string> mLines;
    engine::LogSink mPrevious;
};

using PixelFn = std::function<engine::Color4B(int x, int y)>;

// A PNG file's bytes; `pixel` gives straight (not premultiplied) RGBA, row 0 at the top.
std::vector<uint8_t> makePng(int width, int height, const PixelFn& pixel);

// The texel under texture coordinates (u, v) with nearest filtering; a texture from a file
// reads its pixels back first.
engine::Color4B sampleTexture(engine::Texture2D* texture, float u, float v);

std::string readSourceFile(const std::string& relativePath);
std::vector<uint8_t> readSourceBytes(const std::string& relativePath);
// The folder of committed sample files.
std::string dataDir();

// Gives each test clean caches and a private folder of in-memory files, and drains the
// autorelease pool afterwards.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds an in-memory file under this test's folder and returns its name.
    std::string addFile(const std::string& name, const std::string& text);
    std::string addFile(const std::string& name, const std::vector<uint8_t>& bytes);
    // Names inside this test's folder ("t123/name").
    std::string path(const std::string& name) const;

private:
    std::string mFolder;
    std::vector<std::string> mFiles;
};

}  // namespace jmtest
