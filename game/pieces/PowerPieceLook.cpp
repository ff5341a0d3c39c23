/*
 * Builds the look in two parts, the CandyNone picture on the piece itself and the layout of its
 * own kind as a child.
 */
#include "game/pieces/PowerPieceLook.h"

#include <string>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "game/level/CandyTables.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/PieceNames.h"

void PowerPieceLook::show(CandySprite& piece, bool backed) {
    // Without this, a second call for the same piece would stack another layout on the first.
    piece.removeAllChildren();
    piece.setTexture(piecenames::candySprite(CandyNone));
    const std::string& file = piecenames::candySprite(piece.mType);
    // An empty or very short name leaves just the CandyNone picture, and the scale of 0.9 is still
    // set.
    if (file.size() > 4) {
        if (engine::Node* tree = engine::LayoutReader::createNode(file)) {
            if (engine::Node* highlight = tree->getChildByName(kHighlight)) {
                highlight->setVisible(backed);
            }
            if (engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(file)) {
                timeline->setTag(CandySprite::kImageTimelineTag);
                tree->runAction(timeline);
                timeline->play(CandySprite::kLayoutAnimation, true);
            }
            tree->setPosition(piece.getContentSize().width / 2, piece.getContentSize().height / 2);
            piece.addChild(tree);
        }
    }
    piece.setScale(kScale);
}
