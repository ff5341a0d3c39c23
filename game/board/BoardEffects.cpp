// Short-lived effect nodes on the front layer, and the blur of pieces during whole-board
// animations.
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramState.h"
#include "game/board/Board.h"

namespace {

constexpr const char* kBlurShader = "blur.fsh";
constexpr float kBlurRadius = 2.0f;
constexpr float kBlurSampleCount = 3.0f;

}  // namespace

void Board::showEffect(engine::Node* effect, const engine::Vec2& position, float lifetime,
                       float scale, bool flag, const std::function<void()>& callback) {
    (void)flag;
    (void)callback;
    if (effect == nullptr || mFrontLayer == nullptr) {
        return;
    }
    effect->setPosition(position);
    effect->setScale(scale * mScale);
    mFrontLayer->addChild(effect);
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(lifetime),
                                               engine::RemoveSelf::create(true)));
}

void Board::showEffectDelay(engine::Node* effect, const engine::Vec2& position, float delay,
                            float lifetime, float scale, bool flag,
                            const std::function<void()>& callback) {
    if (effect == nullptr || mFrontLayer == nullptr) {
        return;
    }
    if (delay <= 0) {
        showEffect(effect, position, lifetime, scale, flag, callback);
        return;
    }
    effect->setPosition(position);
    effect->setScale(scale * mScale);
    // The holder's actions keep the effect alive until it is shown and gone; if the board
    // goes first, dropping those actions lets the effect go too.
    engine::RefPtr<engine::Node> kept(effect);
    engine::Node* front = mFrontLayer;
    engine::Node* holder = engine::Node::create();
    mFrontLayer->addChild(holder);
    holder->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([kept, front] { front->addChild(kept.get()); }),
        engine::DelayTime::create(lifetime), engine::CallFunc::create([callback] {
            if (callback) {
                callback();
            }
        }),
        engine::CallFunc::create([kept] { kept->removeFromParentAndCleanup(true); }),
        engine::RemoveSelf::create(true)));
}

void Board::setBlur(engine::Sprite* sprite, bool on) {
    if (sprite == nullptr) {
        return;
    }
    if (!on) {
        sprite->setGLProgramState(nullptr);
        return;
    }
    // One state per shader file, shared by every blurred piece so that they batch.
    engine::GLProgramState* state =
        engine::GLProgramState::getOrCreateWithFragmentShaderFile(kBlurShader);
    if (state == nullptr) {
        return;
    }
    const engine::Size& size = sprite->getContentSize();
    state->setUniformVec2("resolution", engine::Vec2(size.width, size.height));
    state->setUniformFloat("blurRadius", kBlurRadius);
    state->setUniformFloat("sampleNum", kBlurSampleCount);
    sprite->setGLProgramState(state);
}
