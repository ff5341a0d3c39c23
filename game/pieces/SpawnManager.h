#pragma once

#include <vector>

#include "game/level/BoosterType.h"
#include "game/level/CandyAndTargetID.h"
#include "game/level/ExplosionAnimType.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class Board;
class CandySprite;

// The factory of everything the board shows that is not a cell: pieces of the right class
// for their kind, the one-shot effects, and the floating score labels. Labels appear for
// nearly every blast, so they are pooled; pieces and effects are built fresh.
class SpawnManager {
public:
    static constexpr int kClassCount = 30;
    static constexpr int kEffectCount = 223;
    static constexpr int kLabelPoolCapacity = 64;
    static constexpr int kLabelPoolGrowth = 16;
    static constexpr const char* kScoreFont = "Font/fnt_commen.fnt";
    static constexpr float kScoreLabelScale = 0.33f;
    // Tag of the timeline an effect layout runs on its root.
    static constexpr int kEffectTimelineTag = 1;

    // The factory, created on first use; it lives until the process ends.
    static SpawnManager* getInstance();
    // Deletes the factory and its label pool; for tests that need a fresh one.
    static void destroyInstance();

    SpawnManager();
    ~SpawnManager();
    SpawnManager(const SpawnManager&) = delete;
    SpawnManager& operator=(const SpawnManager&) = delete;

    // ---- pieces -------------------------------------------------------------------------
    // A piece of class `classNumber` (0..29), sprite set up; null for other numbers.
    CandySprite* createCandySprite(int classNumber);
    // The normal way to make a piece: right class, one reference for the board, kind and
    // image set, upright and visible. Not yet on any cell or layer.
    CandySprite* spawnCandySprite(CandyAndTargetID kind, Board* board, int facing);
    // The same, but always a plain CandySprite (the portal markers).
    CandySprite* candySpriteSafeRetain(CandyAndTargetID kind, Board* board);

    // The class number that serves `kind`; 0 (colour piece) for kinds without a class.
    static int getCandyClassNumber(int kind);

    // ---- effects ------------------------------------------------------------------------
    // Effect number `number` built from its file; null when the table has none. The flag
    // is not used.
    engine::Node* createEffect(int number, bool flag);
    engine::Node* spawnCandyExplosionEffect(ExplosionAnimType anim, CandyAndTargetID kind);
    // The same without a kind: the per-kind animations give none.
    engine::Node* spawnFiveExplosionEffect(ExplosionAnimType anim);
    engine::Node* spawnEffect(int number);
    engine::Node* spawnBoosterUseEffect(BoosterType type);

    // File of effect `number`, or null.
    static const char* getEffectFileName(int number);
    // Death effect of a piece of `kind` dying with AnimDie; 0 for none.
    static int getDeathEffectNumber(int kind);
    // Effect number for `anim` on a piece of `kind`; 0 for none.
    static int getExplosionEffectNumber(ExplosionAnimType anim, int kind);

    // ---- score labels -------------------------------------------------------------------
    engine::Label* createScoreLabel(int score);
    // A pooled label when there is one (last returned first), otherwise a new one.
    engine::Label* spawnScoreLabel(int score);
    // Gives a label back once its show is over and it has left its layer.
    void returnScoreLabel(engine::Label* label);
    int getPooledLabelCount() const { return static_cast<int>(mScoreLabels.size()); }

private:
    static SpawnManager* _instance;

    // Each pooled label holds one reference, taken when it was created.
    std::vector<engine::Label*> mScoreLabels;
};
