#include "game/board/Board.h"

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
    mExplodeQueue.clear();
    mPendingList.clear();
    mPieceKeeper.clear();
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool Board::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // A pending special keeps its piece alive, so that its entry never reads a freed piece
    // or another piece made at the same address.
    mPendingHolds = [this](const CandySprite* piece) {
        return mPendingList.indexOf(const_cast<CandySprite*>(piece)) >= 0;
    };
    schedule([this](float dt) { mPieceKeeper.tick(dt, mPendingHolds); }, kPieceKeeperKey);
    return true;
}

void Board::keepPiece(CandySprite* candy) {
    // Only the piece factory calls this, with a piece it has just made.
    mPieceKeeper.keepNew(candy);
}

void Board::retirePiece(CandySprite* candy) {
    if (candy == nullptr) {
        return;
    }
    mPieceKeeper.retire(candy);
}
