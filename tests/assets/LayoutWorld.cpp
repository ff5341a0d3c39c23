/*
 * Puts the engine into the state the layout tests need, takes it back afterwards, and offers ways
 * to find, describe and compare nodes. SetUp saves the file settings, points them at the built
 * assets and starts a scene; TearDown restores them and empties the shared caches. In between, a
 * test advances time with frames() and collects messages with takeLog(). To see whether an
 * animation moves, it takes a snapshot() before and after and gives both to changedNodes().
 */
#include "tests/assets/LayoutWorld.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramState.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "tests/assets/AssetFolder.h"

namespace assettest {

namespace {

// Calls itself for each subfolder with `rel` grown by one name, so the paths in `out` stay
// relative to `root`. A folder that cannot be opened adds nothing.
void listLayouts(const std::string& root, const std::string& rel, std::vector<std::string>& out) {
    DIR* dir = opendir((root + "/" + rel).c_str());
    if (dir == nullptr) {
        return;
    }
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        // Following these two would lead back to the same folder or its parent without end.
        if (name == "." || name == "..") {
            continue;
        }
        const std::string relPath = rel.empty() ? name : rel + "/" + name;
        struct stat st;
        if (stat((root + "/" + relPath).c_str(), &st) != 0) {
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // The length test keeps `size() - 4` from wrapping below zero on short names, and
            // leaves out a file called just ".csb".
            listLayouts(root, relPath, out);
        } else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".csb") == 0) {
            out.push_back(relPath);
        }
    }
    closedir(dir);
}

// Visits a node before its children, in child order, so two walks over an unchanged tree give the
// same sequence; changedNodes relies on that.
void walk(engine::Node* node, const std::string& path,
          const std::function<void(engine::Node*, const std::string&)>& visit) {
    visit(node, path);
    for (engine::Node* c : node->getChildren()) {
        walk(c, path.empty() ? c->getName() : path + "/" + c->getName(), visit);
    }
}

}  // namespace

void LayoutWorld::SetUp() {
    // Set first, so that messages from the rest of the setup are caught. The sink holds `this` and
    // must not outlive the fixture.
    engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
    engine::Director::reset();
    engine::LayoutReader::purgeCache();
    auto& files = engine::FileUtils::getInstance();
    // Saved before the next lines overwrite them, for TearDown to put back.
    mSavedRoot = files.getResourceRoot();
    mSavedPaths = files.getSearchPaths();
    files.setResourceRoot(JM_ASSET_DIR);
    files.setSearchPaths({"", "effect", "dialog"});
    for (const std::string& sheet : readNameList(manifestPath("sheets.txt"))) {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
    mScene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(mScene);
    frames(1);
}

void LayoutWorld::TearDown() {
    engine::Director::reset();
    engine::LayoutReader::purgeCache();
    engine::AutoreleasePool::getInstance().clear();
    // The caches are process-wide: leave them as a fresh start would find them.
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::BMFontConfiguration::purgeCache();
    engine::TextureCache::getInstance().removeAll();
    engine::GLProgramState::purgeCache();
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(mSavedRoot);
    files.setSearchPaths(mSavedPaths);
    // Comes last, so lines logged while clearing up still have a live fixture to go to.
    engine::setLogSink(nullptr);
}

void LayoutWorld::frames(int n) {
    // The step is fixed, so 60 frames are one second of game time however long they take to run.
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
}

std::vector<std::string> LayoutWorld::takeLog() {
    std::vector<std::string> out;
    // The swap leaves mLog empty, so a second call straight after gives nothing.
    out.swap(mLog);
    return out;
}

std::vector<std::string> builtLayoutFiles() {
    std::vector<std::string> out;
    listLayouts(JM_ASSET_DIR, "", out);
    // readdir promises no order; sorting makes runs and their reports repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

engine::Node* nodeAt(engine::Node* root, const std::string& path) {
    engine::Node* node = root;
    size_t start = 0;
    // For "a/b" the first round looks up "a" and moves `start` to 2; the second finds no slash,
    // looks up "b" and sets `start` to the length, which ends the loop. An empty path never enters
    // it and gives `root`.
    while (node != nullptr && start < path.size()) {
        size_t slash = path.find('/', start);
        const std::string step =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        node = node->getChildByName(step);
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return node;
}

std::string layoutTypeOf(engine::Node* node) {
    // The first cast that succeeds decides, and a cast also succeeds for derived classes, so a
    // class must be tested before any it derives from.
    if (dynamic_cast<engine::ui::Button*>(node)) {
        return "Button";
    }
    if (dynamic_cast<engine::ui::TextBMFont*>(node)) {
        return "TextBMFont";
    }
    if (dynamic_cast<engine::ui::Text*>(node)) {
        return "Text";
    }
    if (dynamic_cast<engine::ui::ImageView*>(node)) {
        return "ImageView";
    }
    if (dynamic_cast<engine::ui::LoadingBar*>(node)) {
        return "LoadingBar";
    }
    if (dynamic_cast<engine::Sprite*>(node)) {
        return "Sprite";
    }
    return "Node";
}

bool hasLayoutType(engine::Node* node, const std::string& type) {
    // "Node" accepts every type, as all of them are nodes. Other names must match exactly: a
    // TextBMFont does not pass for "Text".
    return type.empty() || type == "Node" || layoutTypeOf(node) == type;
}

std::vector<NodeState> snapshot(engine::Node* root) {
    std::vector<NodeState> out;
    walk(root, "", [&](engine::Node* n, const std::string& path) {
        const engine::Color3B& c = n->getColor();
        out.push_back({path, n->getPositionX(), n->getPositionY(), n->getScaleX(), n->getScaleY(),
                       n->getRotation(), n->getOpacity(), n->isVisible(), c.r, c.g, c.b});
    });
    return out;
}

std::vector<std::string> changedNodes(const std::vector<NodeState>& a,
                                      const std::vector<NodeState>& b) {
    std::vector<std::string> out;
    // States are paired by position and the paths are not compared, so both snapshots must come
    // from the same tree with no node added, removed or moved in between.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const NodeState& p = a[i];
        const NodeState& q = b[i];
        // What cannot be seen in either state may change as it likes.
        auto unseen = [](const NodeState& n) {
            return !n.visible || n.opacity == 0 || n.sx == 0 || n.sy == 0;
        };
        if (unseen(p) && unseen(q)) {
            continue;
        }
        // Rotations of 359.8 and 0.1 differ by 359.7; the shorter way round is 0.3, which counts
        // as the same.
        const double turn = std::fmod(std::fabs(p.rotation - q.rotation), 360.0);
        const bool same = std::fabs(p.x - q.x) < 0.5 && std::fabs(p.y - q.y) < 0.5 &&
                          std::fabs(p.sx - q.sx) < 0.01 && std::fabs(p.sy - q.sy) < 0.01 &&
                          std::min(turn, 360 - turn) < 0.5 &&
                          std::abs(p.opacity - q.opacity) <= 2 && p.visible == q.visible &&
                          p.r == q.r && p.g == q.g && p.b == q.b;
        if (!same) {
            out.push_back(p.path);
        }
    }
    return out;
}

std::vector<std::string> shownSprites(engine::Node* root) {
    std::vector<std::string> out;
    // A std::function because the lambda has to call itself. The factors are passed by value, so
    // one child's opacity or scale does not leak into its siblings.
    std::function<void(engine::Node*, const std::string&, double, double, double)> visit =
        [&](engine::Node* n, const std::string& path, double alpha, double sx, double sy) {
            if (!n->isVisible()) {
                // Returning here leaves out the whole subtree, as a hidden node hides its
                // children.
                return;
            }
            // Two nested nodes at opacity 128 come to about 0.25; one at opacity 2 comes to 0.008
            // and falls below the limit.
            alpha *= n->getOpacity() / 255.0;
            sx *= n->getScaleX();
            sy *= n->getScaleY();
            // fabs because a mirrored sprite has a negative scale and still shows.
            if (dynamic_cast<engine::Sprite*>(n) && alpha > 0.01 && std::fabs(sx) > 1e-3 &&
                std::fabs(sy) > 1e-3) {
                out.push_back(path);
            }
            for (engine::Node* c : n->getChildren()) {
                visit(c, path + "/" + c->getName(), alpha, sx, sy);
            }
        };
    visit(root, root->getName(), 1, 1, 1);
    return out;
}

}  // namespace assettest
