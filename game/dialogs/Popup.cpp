/*
 * Runs the life of a dialog, from sliding in over a dimming mask to sliding out and being removed.
 * show attaches the dialog and queues the way in followed by onShow; close replaces whatever is
 * playing with the way out, then detaches the dialog and calls onClose. mClosing guards that path,
 * so a dialog closes once per show. Key and touch listeners are added when the enter transition
 * has finished and dropped in onExit. Subclasses call initWithMask first and then add their
 * content.
 */
#include "game/dialogs/Popup.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounce.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"

const engine::Color4B Popup::kMaskColor(0, 0, 0, 180);

Popup* Popup::create() {
    return createWithMask(false, kMaskColor);
}

Popup* Popup::createWithMask(bool visible, const engine::Color4B& color) {
    auto* popup = new Popup();
    if (!popup->initWithMask(visible, color)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

Popup::Popup() = default;

// The node's own destructor drops its listeners.
Popup::~Popup() = default;

bool Popup::initWithMask(bool visible, const engine::Color4B& color) {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mMask = engine::LayerColor::create(color);
    if (mMask == nullptr) {
        return false;
    }
    // Scaled about its centre, the mask reaches far past every edge, so it still covers the
    // screen while the dialog slides.
    mMask->setPosition(win.width / 2, win.height / 2);
    mMask->setScale(kMaskScale);
    mMask->setVisible(visible);
    // The very low order keeps the mask beneath the dialog's own content.
    addChild(mMask, kMaskZOrder);
    return true;
}

void Popup::show(engine::Node* parent, int zOrder, engine::FiniteTimeAction* action, bool delayed,
                 float delay) {
    // A kept dialog that is still on screen is not shown a second time.
    if (parent == nullptr || getParent() != nullptr) {
        return;
    }
    // A kept dialog still carries the flag from its last close; left set, close would ignore every
    // call.
    mClosing = false;
    // Must come before the action runs, because the default slide is relative. With a window 1000
    // high the dialog is put at y = 1000 and moves by -1000 to y = 0. A custom action starts from
    // the same raised place and has to bring the dialog down itself, unless onBeforeShow is
    // overridden.
    onBeforeShow();
    if (action == nullptr) {
        action = getDefaultShowAction();
    }
    // An override may return null; Show then stands in, so the sequence still has a step before
    // onShow.
    if (action == nullptr) {
        action = engine::Show::create();
    }
    parent->addChild(this, zOrder);
    std::vector<engine::FiniteTimeAction*> steps;
    if (delayed) {
        steps.push_back(engine::DelayTime::create(delay));
    }
    steps.push_back(action);
    // Last in the sequence, so onShow runs only when the way in is complete.
    steps.push_back(engine::CallFunc::create([this] { onShow(); }));
    runAction(engine::Sequence::create(steps));
}

void Popup::close(engine::FiniteTimeAction* action) {
    if (mClosing) {
        return;
    }
    // Set before anything else is started, so a tap or key during the slide out cannot begin a
    // second close.
    mClosing = true;
    if (action == nullptr) {
        action = getDefaultCloseAction();
    }
    if (action == nullptr) {
        action = engine::Hide::create();
    }
    // The show may still be playing (Back pressed at once): the way out replaces it.
    stopAllActions();
    // Stopping the show also drops its pending onShow, so a dialog closed early never reports
    // being shown. The slide out starts from wherever the dialog is: stopped at y = 400 in a
    // window 1000 high, it ends at 1400, still off the screen.
    runAction(engine::Sequence::create(action, engine::CallFunc::create([this] {
                                           // Removal drops the parent's reference; the callbacks
                                           // still need the dialog.
                                           engine::RefPtr<Popup> self(this);
                                           // Detached before the callbacks run, so one of them may
                                           // show the dialog again; show refuses a dialog that
                                           // still has a parent.
                                           removeFromParentAndCleanup(true);
                                           onClose();
                                       })));
}

void Popup::onShow() {
    if (mOnShow) {
        mOnShow();
    }
}

void Popup::onClose() {
    // Copies: a callback may drop the last reference to this dialog.
    std::function<void()> onCloseFn = mOnClose;
    // mOnBackKeyClose comes in addition to mOnClose, not in its place, and runs after it.
    std::function<void()> onBackFn = mClosedByBackKey ? mOnBackKeyClose : nullptr;
    if (onCloseFn) {
        onCloseFn();
    }
    if (onBackFn) {
        onBackFn();
    }
}

void Popup::onBeforeShow() {
    setPosition(0, engine::Director::getInstance()->getWinSize().height);
}

engine::FiniteTimeAction* Popup::getDefaultShowAction() {
    const float h = engine::Director::getInstance()->getWinSize().height;
    return engine::EaseBounceIn::create(engine::MoveBy::create(kSlideDuration, {0, -h}));
}

// Mirrors the way in: up by one window height, back to where onBeforeShow placed the dialog.
engine::FiniteTimeAction* Popup::getDefaultCloseAction() {
    const float h = engine::Director::getInstance()->getWinSize().height;
    return engine::EaseBounceOut::create(engine::MoveBy::create(kSlideDuration, {0, h}));
}

// Claiming the touch makes the swallowing listener keep it from whatever lies behind.
bool Popup::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void Popup::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (event != nullptr) {
        event->stopPropagation();
    }
    // Back while a button's close is under way leaves that close as it is.
    if (key == engine::KeyCode::BACK && !mClosing) {
        // Set before close, since onClose reads it later to decide on mOnBackKeyClose.
        mClosedByBackKey = true;
        close(nullptr);
    }
}

// Registering here rather than in onEnter leaves the dialog deaf to input while a scene transition
// is still running.
void Popup::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    registerListeners();
}

void Popup::onExit() {
    // A kept dialog shown again registers anew; the old listeners must not stay behind.
    unregisterListeners();
    engine::Layer::onExit();
}

void Popup::registerListeners() {
    // Makes a repeated call harmless: the old pair is removed before its pointers are overwritten.
    unregisterListeners();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    mKeyListener = engine::EventListenerKeyboard::create();
    // The callbacks hold a bare this, so the listeners must be gone before the dialog is.
    mKeyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    // The press is consumed too, so nothing behind reacts to it; the dialog itself acts on the
    // release.
    mKeyListener->onKeyPressed = [](engine::KeyCode, engine::Event* event) {
        event->stopPropagation();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(mKeyListener, this);

    mTouchListener = engine::EventListenerTouchOneByOne::create();
    mTouchListener->setSwallowTouches(true);
    mTouchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(mTouchListener, this);
}

void Popup::unregisterListeners() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (dispatcher != nullptr) {
        if (mKeyListener != nullptr) {
            dispatcher->removeEventListener(mKeyListener);
        }
        if (mTouchListener != nullptr) {
            dispatcher->removeEventListener(mTouchListener);
        }
    }
    // The dispatcher's hold ends with the removal, so the pointers must not be used afterwards.
    // Null also marks that nothing is registered.
    mKeyListener = nullptr;
    mTouchListener = nullptr;
}
