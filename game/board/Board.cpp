#include "game/board/Board.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"

Board* Board::_instance = nullptr;

Board* Board::getInstance() {
    if (_instance == nullptr) {
        create();
    }
    return _instance;
}

Board* Board::create() {
    auto* board = new Board();
    if (!board->init()) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

Board::Board() {
    _instance = this;
    mSpawnManager = SpawnManager::getInstance();
}

Board::~Board() {
    for (CandyList* group : mExplodeQueue) {
        delete group;
    }
    mExplodeQueue.clear();
    // The pending list only points at pieces the layers own.
    mPendingList.clear();
    releaseStandingPieces();
    for (CandySprite* candy : mRetiredCandies) {
        candy->release();
    }
    mRetiredCandies.clear();
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool Board::init() {
    return engine::Layer::init();
}

void Board::releaseStandingPieces() {
    // Pieces that stand on the board still carry the reference the factory took for it;
    // pieces in flight or dying on the front layer drop theirs on their own.
    engine::Node* layers[] = {mCandyLayer, mPaperLayer, mLockLayer, mMarkLayer};
    for (engine::Node* layer : layers) {
        if (layer == nullptr) {
            continue;
        }
        for (engine::Node* child : layer->getChildren()) {
            if (auto* candy = dynamic_cast<CandySprite*>(child)) {
                candy->release();
            }
        }
    }
}

void Board::releaseLater(CandySprite* candy) {
    if (candy == nullptr) {
        return;
    }
    mRetiredCandies.add(candy);
    runAction(engine::Sequence::create(engine::DelayTime::create(CandySprite::kReleaseDelay),
                                       engine::CallFunc::create([this, candy] {
                                           if (mRetiredCandies.remove(candy)) {
                                               candy->release();
                                           }
                                       })));
}
