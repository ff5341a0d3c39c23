/*
 * Checks refCast, the class test and cast for reference-counted objects, on nodes, widgets and
 * actions. Two sprite classes defined here supply the hard cases: one declares no kind, the other
 * declares one above it and has its node part away from the object's start. The child lookup by
 * name is tested along with it, since it must give null when the class does not match.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/base/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/TimelineData.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "tests/engine/content/layout/LayoutTestSupport.h"

using engine::Node;
using engine::refCast;
using engine::Sprite;
namespace ui = engine::ui;

namespace {

// A sprite of the game's own that declares no kind: it is asked about as a Sprite.
class PlainSubSprite : public Sprite {
public:
    // The creator's reference is handed to autorelease, so a caller who wants to keep the object
    // must retain it or give it to a parent.
    static PlainSubSprite* create() {
        auto* s = new PlainSubSprite();
        s->init();
        s->autorelease();
        return s;
    }
};

// Another base before the node, so the node part does not start at the object's address;
// and its own kind over an ancestor (PlainSubSprite) that has none.
class Interface {
public:
    virtual ~Interface() = default;
    virtual int answer() const { return 42; }
    // Gives this base data of its own, so it takes up real room in front of the node part.
    int mPadding[3] = {1, 2, 3};
};

// Interface must stay the first base: swapping the two would put the node part at the object's
// start and leave the address test nothing to check.
class OwnKindSprite : public Interface, public PlainSubSprite {
    // Classes start out private and no access label follows, yet the tests call create(): the
    // macro has to leave the access public.
    JM_REF_KIND(OwnKindSprite, PlainSubSprite);

    static OwnKindSprite* create() {
        auto* s = new OwnKindSprite();
        s->init();
        s->autorelease();
        return s;
    }
};

using RefCastTest = jmtest::LayoutTest;

TEST_F(RefCastTest, AnObjectIsOfItsOwnClassAndEveryAncestorWithAKindButNoOther) {
    // All five are held as Node*, so the static type gives no hint and the answer has to come from
    // the object.
    Node* node = Node::create();
    Node* sprite = Sprite::create();
    Node* plain = PlainSubSprite::create();
    Node* image = ui::ImageView::create();
    Node* label = ui::TextBMFont::create();

    struct Case {
        std::string what;
        Node* object;
        bool isSprite, isWidget, isImageView, isTextBMFont, isOwnKind;
    };
    const Case cases[] = {
        {"a node", node, false, false, false, false, false},
        {"a sprite", sprite, true, false, false, false, false},
        {"a subclass without a kind", plain, true, false, false, false, false},
        {"an image view", image, false, true, true, false, false},
        {"a bitmap-font text", label, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refCast<Node>(c.object), c.object);
        EXPECT_EQ(refCast<engine::Ref>(c.object), c.object);
        EXPECT_EQ(refCast<Sprite>(c.object) != nullptr, c.isSprite);
        EXPECT_EQ(refCast<ui::Widget>(c.object) != nullptr, c.isWidget);
        EXPECT_EQ(refCast<ui::ImageView>(c.object) != nullptr, c.isImageView);
        EXPECT_EQ(refCast<ui::TextBMFont>(c.object) != nullptr, c.isTextBMFont);
        EXPECT_EQ(refCast<OwnKindSprite>(c.object) != nullptr, c.isOwnKind);
    }
}

TEST_F(RefCastTest, TheCastPointsAtTheObjectEvenWhenItsNodeIsNotItsFirstBase) {
    OwnKindSprite* own = OwnKindSprite::create();
    Node* asNode = own;
    // The casts to void* compare raw addresses. Comparing the typed pointers would convert own to
    // Node* first and find them equal.
    ASSERT_NE(static_cast<void*>(asNode), static_cast<void*>(own));

    // Merely reinterpreting the node's address would miss the object's start by the size of the
    // Interface part; answer() then goes through that very part.
    EXPECT_EQ(refCast<OwnKindSprite>(asNode), own);
    EXPECT_EQ(refCast<OwnKindSprite>(asNode)->answer(), 42);
    // Its ancestors without a kind of their own answer through the nearest one that has.
    EXPECT_EQ(refCast<Sprite>(asNode), static_cast<Sprite*>(own));
    EXPECT_EQ(refCast<ui::Widget>(asNode), nullptr);

    const Node* constant = asNode;
    const OwnKindSprite* back = refCast<const OwnKindSprite>(constant);
    EXPECT_EQ(back, own);
}

TEST_F(RefCastTest, NullStaysNull) {
    Node* none = nullptr;
    EXPECT_EQ(refCast<Sprite>(none), nullptr);
    // The lookup finds no child, and that null must pass through the cast as well.
    EXPECT_EQ(Node::create()->getChildByName<Sprite*>("missing"), nullptr);
}

TEST_F(RefCastTest, ChildByNameIsTheChildWhenItIsOfTheAskedClass) {
    Node* parent = Node::create();
    Sprite* sprite = Sprite::create();
    sprite->setName("picture");
    parent->addChild(sprite);
    EXPECT_EQ(parent->getChildByName<Sprite*>("picture"), sprite);
    // The name matches but the class does not, so the result is null and not a Sprite under a
    // wrong type.
    EXPECT_EQ(parent->getChildByName<ui::Widget*>("picture"), nullptr);
}

TEST_F(RefCastTest, ActionsAnswerToo) {
    engine::Action* pause = engine::DelayTime::create(0.5f);
    engine::Action* timeline =
        engine::ActionTimeline::create(std::make_shared<engine::TimelineData>());
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(refCast<engine::ActionTimeline>(timeline), timeline);
    EXPECT_EQ(refCast<engine::ActionTimeline>(pause), nullptr);
    // Ref is the base that actions and nodes share, so the question is put through it.
    EXPECT_EQ(refCast<Node>(static_cast<engine::Ref*>(pause)), nullptr);
}

}  // namespace
