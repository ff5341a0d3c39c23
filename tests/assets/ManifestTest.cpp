// Every asset name the game refers to must resolve in the built asset folder: as a file
// (through the game's search paths) or as a frame of one of the sheets it loads at start-up.
// The names come from the manifest lists and, so that a name added to the code is checked the
// day it appears, from the game's own tables and from every string literal of its code.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "game/level/CandyTables.h"
#include "game/pieces/EffectTable.h"
#include "game/shell/SoundManager.h"
#include "tests/assets/AssetFolder.h"
#include "tests/assets/CodeNames.h"
#include "tests/assets/FrameIndex.h"

using namespace assettest;

namespace {

std::vector<std::string> entriesOfKind(const std::vector<std::string>& lines,
                                       const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (l.compare(0, kind.size() + 1, kind + " ") == 0) {
            out.push_back(l.substr(kind.size() + 1));
        }
    }
    return out;
}

std::vector<std::string> missingFrames(const FrameIndex& index,
                                       const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& n : names) {
        if (!index.has(n)) {
            missing.push_back(n);
        }
    }
    return missing;
}

std::vector<std::string> missingFiles(const AssetFolder& folder,
                                      const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& n : names) {
        if (folder.find(n).empty()) {
            missing.push_back(n);
        }
    }
    return missing;
}

// A name the game shows: a sprite frame when it ends in ".png" and a sheet has it, otherwise a
// file (layouts, pictures, fonts, sounds).
std::vector<std::string> unresolved(const AssetFolder& folder, const FrameIndex& index,
                                    const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& n : names) {
        if (!index.has(n) && folder.find(n).empty()) {
            missing.push_back(n);
        }
    }
    return missing;
}

std::vector<std::string> tableNames(const char* const* table, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        if (table[i] != nullptr) {
            names.push_back(table[i]);
        }
    }
    return names;
}

class AssetManifest : public ::testing::Test {
protected:
    void SetUp() override {
        sheets = readNameList(manifestPath("sheets.txt"));
        ASSERT_FALSE(sheets.empty()) << "manifest sheets.txt is missing or empty";
        index.load(folder, sheets);
    }

    AssetFolder folder = AssetFolder::forBuild();
    std::vector<std::string> sheets;
    FrameIndex index;
};

}  // namespace

TEST_F(AssetManifest, EverySheetLoads) {
    EXPECT_TRUE(index.errors().empty()) << joinNames(index.errors());
}

TEST_F(AssetManifest, EveryFrameTheGameNamesIsOnALoadedSheet) {
    std::vector<std::string> frames = readNameList(manifestPath("frames.txt"));
    ASSERT_GT(frames.size(), 100u);
    std::vector<std::string> missing = missingFrames(index, frames);
    EXPECT_TRUE(missing.empty()) << missing.size() << " frames missing: " << joinNames(missing);
}

TEST_F(AssetManifest, EveryFileTheGameOpensResolves) {
    std::vector<std::string> files = readNameList(manifestPath("files.txt"));
    ASSERT_GT(files.size(), 70u);
    std::vector<std::string> missing = missingFiles(folder, files);
    EXPECT_TRUE(missing.empty()) << missing.size() << " files missing: " << joinNames(missing);
}

TEST_F(AssetManifest, EveryPieceOfArtForTheLayoutsResolves) {
    std::vector<std::string> lines = readNameList(manifestPath("layout-art.txt"));
    std::vector<std::string> missing = missingFrames(index, entriesOfKind(lines, "frame"));
    for (const std::string& f : missingFiles(folder, entriesOfKind(lines, "file"))) {
        missing.push_back(f);
    }
    EXPECT_FALSE(lines.empty());
    EXPECT_TRUE(missing.empty()) << joinNames(missing);
}

// The outline code adds "images/plist/10001.plist" to the frame cache itself, so its frames
// must be on exactly that sheet, not just on any loaded one.
TEST_F(AssetManifest, OutlineFramesAreOnTheOutlineSheet) {
    std::vector<std::string> wrong;
    for (const std::string& f : readNameList(manifestPath("frames.txt"))) {
        if (f.rfind("images/plist/borders/", 0) == 0 &&
            index.sheetOf(f) != "images/plist/10001.plist") {
            wrong.push_back(f + " (on '" + index.sheetOf(f) + "')");
        }
    }
    EXPECT_TRUE(wrong.empty()) << joinNames(wrong);
}

TEST_F(AssetManifest, EveryLayoutTheGameLoadsResolves) {
    std::vector<std::string> layouts =
        entriesOfKind(readNameList(manifestPath("layouts.txt")), "layout");
    ASSERT_GT(layouts.size(), 100u);
    std::vector<std::string> missing = missingFiles(folder, layouts);
    EXPECT_TRUE(missing.empty()) << missing.size() << " layouts missing: " << joinNames(missing);
}

// The piece image table holds frames and animated layouts; the goal table frames only.
TEST_F(AssetManifest, ThePieceAndGoalImageTablesResolve) {
    std::vector<std::string> pieces = tableNames(szCandySpriteNames, kCandySpriteNameCount);
    std::vector<std::string> goals = tableNames(gTargetSpriteNames, kTargetSpriteNameCount);
    ASSERT_GT(pieces.size(), 120u);
    ASSERT_GT(goals.size(), 80u);
    std::vector<std::string> missing = unresolved(folder, index, pieces);
    for (const std::string& g : goals) {
        if (!index.has(g)) {
            missing.push_back("goal frame " + g);
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing: " << joinNames(missing);
}

TEST_F(AssetManifest, TheEffectTableResolves) {
    std::vector<std::string> effects = tableNames(szEffectNames, kEffectNameCount);
    ASSERT_GT(effects.size(), 100u);
    std::vector<std::string> missing = unresolved(folder, index, effects);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing: " << joinNames(missing);
}

TEST_F(AssetManifest, TheSoundTablesResolve) {
    std::vector<std::string> sounds =
        tableNames(SoundManager::szEffectFiles, SoundManager::kEffectCount);
    for (const std::string& m : tableNames(SoundManager::szMusicFiles, SoundManager::kMusicCount)) {
        sounds.push_back(m);
    }
    ASSERT_EQ(sounds.size(), 67u);
    std::vector<std::string> missing = missingFiles(folder, sounds);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing: " << joinNames(missing);
}

// Every file or frame name spelled out in the game's code. The title scene's skeletal
// animation is optional: the scene plays it only when its files exist.
TEST_F(AssetManifest, EveryNameInTheGamesCodeResolves) {
    const std::vector<std::string> optional = {"ani/skeleton.json", "ani/skeleton.atlas"};
    std::vector<std::string> missing;
    size_t names = 0;
    for (const std::string& file : sourceFilesBelow(std::string(JM_SOURCE_DIR) + "/game")) {
        std::string source;
        ASSERT_TRUE(readFile(file, source)) << file;
        for (const std::string& n : assetNamesInSource(source)) {
            ++names;
            bool isOptional = false;
            for (const std::string& o : optional) {
                isOptional = isOptional || n == o;
            }
            if (!isOptional && !index.has(n) && folder.find(n).empty()) {
                missing.push_back(n + " (" + file.substr(std::string(JM_SOURCE_DIR).size() + 1) +
                                  ")");
            }
        }
    }
    EXPECT_GT(names, 300u);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing: " << joinNames(missing);
}

// The scan must find names in literals only, and leave out comments, bare extensions and
// format strings.
TEST(CodeNames, TakesAssetLiteralsAndSkipsTheRest) {
    const std::string source =
        "// \"commented.png\" is not code\n"
        "const char* a = \"images/plist/ui/ui_coin.png\";  /* \"also.csb\" */\n"
        "bool b = endsWith(name, \".csb\");\n"
        "std::string c = format(\"booster%d.csb\", n);\n"
        "char q = '\"'; const char* d = \"dialog/Win.csb\";\n"
        "const char* e = \"music/sound_game_win.mp3\", *f = \"Level %d\", *g = \"plain\";\n";
    EXPECT_EQ(assetNamesInSource(source),
              (std::vector<std::string>{"images/plist/ui/ui_coin.png", "dialog/Win.csb",
                                        "music/sound_game_win.mp3"}));
}

// The sound table has 65 effects and two music files; the sheet list has eleven sheets.
TEST_F(AssetManifest, ListsTheFixedNumberOfSoundsAndSheets) {
    int effects = 0;
    int music = 0;
    for (const std::string& f : readNameList(manifestPath("files.txt"))) {
        effects +=
            f.rfind("music/", 0) == 0 && f.size() > 4 && f.compare(f.size() - 4, 4, ".mp3") == 0;
        music +=
            f.rfind("music/", 0) == 0 && f.size() > 4 && f.compare(f.size() - 4, 4, ".ogg") == 0;
    }
    EXPECT_EQ(effects, 65);
    EXPECT_EQ(music, 2);
    EXPECT_EQ(sheets.size(), 12u);
}

// The checks above must be able to fail: a tiny asset folder with one sheet of one frame.
TEST(AssetResolver, FindsFramesAndFilesAndReportsTheRest) {
    char dirTemplate[] = "/tmp/jm_assets_fixture_XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string root = dirTemplate;
    ASSERT_EQ(mkdir((root + "/sheets").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/effect").c_str(), 0755), 0);
    std::ofstream(root + "/sheets/s.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
           "<key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
           "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceColorRect</key><string>{{0,0},{4,4}}</string>"
           "<key>sourceSize</key><string>{4,4}</string></dict></dict>"
           "<key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>size</key><string>{4,4}</string><key>textureFileName</key><string>s.png</string>"
           "</dict></dict></plist>";
    std::ofstream(root + "/effect/fx.csb") << "{}";

    AssetFolder folder({root});
    FrameIndex index;
    index.load(folder, {"sheets/s.plist", "sheets/absent.plist"});
    EXPECT_TRUE(index.has("a.png"));
    EXPECT_FALSE(index.has("b.png"));
    ASSERT_EQ(index.errors().size(), 1u);
    EXPECT_NE(index.errors()[0].find("absent.plist"), std::string::npos);
    EXPECT_EQ(missingFrames(index, {"a.png", "b.png"}), std::vector<std::string>{"b.png"});
    // Files in the "effect" folder are found by bare name, as through the game's search path.
    EXPECT_EQ(missingFiles(folder, {"fx.csb", "gone.csb"}), std::vector<std::string>{"gone.csb"});

    std::remove((root + "/sheets/s.plist").c_str());
    std::remove((root + "/effect/fx.csb").c_str());
    rmdir((root + "/sheets").c_str());
    rmdir((root + "/effect").c_str());
    rmdir(root.c_str());
}
