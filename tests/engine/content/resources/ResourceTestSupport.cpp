/*
 * Supplies the resource tests with a log capture, generated PNG bytes, texel sampling, readers for
 * files in the source tree, and a fixture that keeps tests apart. makePng lays out pixels and lets
 * stb_image_write encode them into a byte vector, which ResourceTest::addFile can register as an
 * in-memory file. The fixture empties the engine's shared caches on both sides of a test and uses
 * a new folder each time, so that one test's sheets and textures do not answer another's lookups.
 */
#include "tests/engine/content/resources/ResourceTestSupport.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramState.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

// Static so that another test file may compile its own copy without a clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wall"
#pragma clang diagnostic ignored "-Wextra"
#pragma clang diagnostic ignored "-Wunused-function"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace jmtest {

LogCapture::LogCapture() {
    // The lambda holds this, so the object must stay at its address for as long as the sink is
    // installed. setLogSink returns the sink it replaces, which is kept for the destructor.
    mPrevious = engine::setLogSink([this](const std::string& line) { mLines.push_back(line); });
}

LogCapture::~LogCapture() {
    // Ends the use of this before mLines is destroyed. Nested captures must end in reverse order,
    // as local variables do, or an outdated sink is put back.
    engine::setLogSink(mPrevious);
}

std::string LogCapture::joined() const {
    std::string all;
    for (const std::string& line : mLines) {
        all += line + "\n";
    }
    return all;
}

namespace {
// Callback for the PNG writer, with makePng's output vector as context. It appends, so the result
// does not depend on how many pieces the data comes in.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::vector<uint8_t> rgba(int width, int height, const PixelFn& pixel) {
    std::vector<uint8_t> p(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = pixel(x, y);
            // Rows follow each other without padding, four bytes a pixel: in a 16 wide picture,
            // pixel (3, 2) starts at byte (2 * 16 + 3) * 4 = 140.
            uint8_t* q = &p[static_cast<size_t>((y * width + x) * 4)];
            q[0] = c.r;
            q[1] = c.g;
            q[2] = c.b;
            q[3] = c.a;
        }
    }
    return p;
}
}  // namespace

std::vector<uint8_t> makePng(int width, int height, const PixelFn& pixel) {
    const std::vector<uint8_t> p = rgba(width, height, pixel);
    std::vector<uint8_t> out;
    stbi_write_png_to_func(appendBytes, &out, width, height, 4, p.data(), width * 4);
    return out;
}

engine::Color4B sampleTexture(engine::Texture2D* texture, float u, float v) {
    texture->ensurePixels();
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    int x = static_cast<int>(std::floor(u * static_cast<float>(w)));
    int y = static_cast<int>(std::floor(v * static_cast<float>(h)));
    // A coordinate of 1.0 gives w, one past the last texel, and is pulled back to w - 1; negative
    // ones go to 0. On a 16 wide texture u = 0.5 picks column 8.
    x = x < 0 ? 0 : (x >= w ? w - 1 : x);
    y = y < 0 ? 0 : (y >= h ? h - 1 : y);
    const uint8_t* q = &texture->getPixels()[static_cast<size_t>((y * w + x) * 4)];
    return engine::Color4B(q[0], q[1], q[2], q[3]);
}

std::string dataDir() {
    return std::string(JM_SOURCE_DIR) + "/tests/engine/content/data/";
}

std::string readSourceFile(const std::string& relativePath) {
    // Binary mode keeps the bytes as stored, which readSourceBytes relies on. A file that cannot
    // be opened gives an empty string, not an error.
    std::ifstream in(std::string(JM_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> readSourceBytes(const std::string& relativePath) {
    const std::string text = readSourceFile(relativePath);
    return std::vector<uint8_t>(text.begin(), text.end());
}

void ResourceTest::SetUp() {
    static int counter = 0;
    mFolder = "/jmtest-resources/t" + std::to_string(++counter) + "/";
    // Entries may remain from an earlier test in the same process, including one that does not use
    // this fixture.
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::BMFontConfiguration::purgeCache();
    engine::TextureCache::getInstance().removeAll();
    engine::GLProgramState::purgeCache();
}

void ResourceTest::TearDown() {
    // Drained before the caches are emptied, so that objects waiting in the pool are let go first.
    engine::AutoreleasePool::getInstance().clear();
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::BMFontConfiguration::purgeCache();
    engine::TextureCache::getInstance().removeAll();
    engine::GLProgramState::purgeCache();
    // A name added twice, as when a test overwrites its own file, is listed twice, so its second
    // removal meets a name already gone.
    for (const std::string& file : mFiles) {
        engine::FileUtils::getInstance().removeMemoryFile(file);
    }
}

std::string ResourceTest::path(const std::string& name) const {
    return mFolder + name;
}

std::string ResourceTest::addFile(const std::string& name, const std::string& text) {
    const std::string full = path(name);
    engine::FileUtils::getInstance().addMemoryFile(full, text);
    mFiles.push_back(full);
    return full;
}

std::string ResourceTest::addFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string full = path(name);
    engine::FileUtils::getInstance().addMemoryFile(full, bytes);
    mFiles.push_back(full);
    return full;
}

}  // namespace jmtest
