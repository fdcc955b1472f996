/*
 * Exercises the node tree: child order, ownership, transforms, cascading opacity and colour, and
 * the enter and exit calls. Most expectations are literal tables, while drawn transforms are
 * captured by a recording renderer and compared with a separate calculation in doubles. Several
 * tests depend on frames, since running one draws the scene and also empties the pool that holds
 * newly created nodes. Ownership is checked through a shared count of live objects, which each
 * test using it sets to zero first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {
// Counts its own destruction so ownership tests can see frees.
struct Counted : Node
{
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

struct Interface
{
    virtual ~Interface() = default;
    virtual int answer() const = 0;
};

// Two polymorphic bases, so a pointer to one can reach the other only by a cast at run time.
struct LayerWithInterface : Layer, Interface
{
    int answer() const override { return 42; }
};

// Reads the names in the order getChildren() gives at the moment of the call, so it can be used
// between changes to catch a stale sort.
std::vector<std::string> childNames(const Node* n)
{
    std::vector<std::string> out;
    for (const Node* c : n->getChildren()) out.push_back(c->getName());
    return out;
}
}  // namespace

using NodeTreeTest = EngineTest;

TEST_F(NodeTreeTest, ChildrenOrderedByZThenInsertion)
{
    struct Case
    {
        std::vector<std::pair<std::string, int>> adds;  // name, z
        std::vector<std::string> expected;
    };
    // In the last case b (-10) comes first, then d (1), then a and c, which share 10 and keep the
    // order they were added in.
    const Case cases[] = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, {"a", "b", "c"}},
        {{{"a", 1}, {"b", 0}, {"c", -1}}, {"c", "b", "a"}},
        {{{"a", 10}, {"b", -10}, {"c", 10}, {"d", 1}}, {"b", "d", "a", "c"}},
    };
    for (const Case& c : cases)
    {
        Node* root = Node::create();
        for (const auto& [name, z] : c.adds)
        {
            Node* n = Node::create();
            root->addChild(n, z, name);
        }
        EXPECT_EQ(childNames(root), c.expected);
    }

    // Changing a z after the children were sorted moves the child; it then counts
    // as the latest among equals. The order is read before and after each change.
    Node* root = Node::create();
    for (const char* name : {"a", "b", "c", "d"}) root->addChild(Node::create(), 0, name);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The rows build on each other. After "a" goes to 5 and "c" to -1 the order is c, b, d, a.
    // Putting "a" back to 0 leaves the list as it is, but now because "a" is the latest at 0; "c"
    // then joins the same group behind it, giving b, d, a, c.
    const struct
    {
        const char* child;
        int z;
        std::vector<std::string> expected;
    } changes[] = {
        {"a", 5, {"b", "c", "d", "a"}},  {"c", -1, {"c", "b", "d", "a"}},
        {"a", 0, {"c", "b", "d", "a"}},  {"c", 0, {"b", "d", "a", "c"}},
        {"b", 0, {"b", "d", "a", "c"}},  // an unchanged z keeps the child's place
        {"d", -3, {"d", "b", "a", "c"}},
    };
    for (const auto& c : changes)
    {
        root->getChildByName(c.child)->setLocalZOrder(c.z);
        EXPECT_EQ(childNames(root), c.expected) << c.child << " to " << c.z;
    }
}

TEST_F(NodeTreeTest, DrawOrderFollowsChildOrder)
{
    // The headless renderer counts quads; visit order numbers show the order.
    Scene* scene = startScene();
    Sprite* back = Sprite::create("test/red_64.png");
    Sprite* front = Sprite::create("test/red_64.png");
    Sprite* under = Sprite::create("test/red_64.png");
    // Added in an order unlike the drawing order, so insertion alone cannot give the expected
    // result.
    scene->addChild(front, 1);
    scene->addChild(back, 0);
    scene->addChild(under, -1);
    frames(1);
    EXPECT_LT(under->getVisitOrder(), scene->getVisitOrder());  // z < 0 before the parent
    EXPECT_LT(scene->getVisitOrder(), back->getVisitOrder());
    EXPECT_LT(back->getVisitOrder(), front->getVisitOrder());
    // One per sprite, although all three use the same picture; the scene draws nothing itself.
    EXPECT_EQ(director()->getRenderer()->getDrawCalls(), 3u);
}

TEST_F(NodeTreeTest, PlainNewAddRemoveDeleteIsSafe)
{
    Counted::alive = 0;
    Node* parent = Node::create();
    // Keeps the parent alive independently of the pool; the release() at the end of the test
    // balances it.
    parent->retain();
    // Made with plain `new`, so it is not in the pool and the test holds the only reference.
    auto* owned = new Counted();
    owned->init();
    EXPECT_EQ(owned->getReferenceCount(), 1u);
    parent->addChild(owned);
    EXPECT_EQ(owned->getReferenceCount(), 2u);
    parent->removeAllChildren();
    EXPECT_EQ(Counted::alive, 1) << "removal must not free a node its owner holds";
    EXPECT_EQ(owned->getReferenceCount(), 1u);
    delete owned;
    EXPECT_EQ(Counted::alive, 0);

    // Deleting a node that is still attached detaches it first.
    auto* attached = new Counted();
    parent->addChild(attached);
    // A direct delete ignores the reference the parent still holds, so the destructor has to take
    // the node out of the parent's list, or the parent would keep a dangling pointer.
    delete attached;
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->release();
}

TEST_F(NodeTreeTest, CreatedNodesLiveUntilThePoolDrains)
{
    Counted::alive = 0;
    // The scene is started before the nodes are made, because starting it runs a frame, which
    // would drain the pool and free them too early.
    Scene* scene = startScene();
    auto* loose = createHelper(new Counted());
    auto* kept = createHelper(new Counted());
    scene->addChild(kept);
    EXPECT_EQ(Counted::alive, 2);
    frames(1);  // end of frame: the pool lets go
    EXPECT_EQ(Counted::alive, 1);
    (void)loose;
    kept->removeFromParent();
    // The pool let go at the end of the frame, so the scene held the last reference and removal
    // frees the node at once.
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(NodeTreeTest, CrossCastToASecondBase)
{
    Node* n = createHelper(new LayerWithInterface());
    // Node and Interface are unrelated types, so only dynamic_cast can get across, by way of the
    // complete object.
    Interface* i = dynamic_cast<Interface*>(n);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->answer(), 42);
    EXPECT_EQ(dynamic_cast<Node*>(i), n);
}

TEST_F(NodeTreeTest, TransformsAndBoundingBoxes)
{
    struct Case
    {
        Vec2 pos, anchor;
        Size size;
        float sx, sy, rot;
        Rect box;
    };
    // Row two doubles the width from a corner anchor: 40 becomes 80 and the origin stays. In row
    // four the 40-long side turns from right to down, so the box is 20 wide and runs from y -40 to
    // 0. In row five the half-size 20 by 10 box hangs from its top right corner at (10, 10), so it
    // starts at (-10, 0).
    const Case cases[] = {
        {{100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {80, 40, 40, 20}},
        {{100, 50}, {0, 0}, {40, 20}, 2, 1, 0, {100, 50, 80, 20}},
        {{100, 50}, {0.5f, 0.5f}, {40, 20}, -1, 1, 0, {80, 40, 40, 20}},  // mirrored: same box
        {{0, 0}, {0, 0}, {40, 20}, 1, 1, 90, {0, -40, 20, 40}},           // clockwise
        {{10, 10}, {1, 1}, {40, 20}, 0.5f, 0.5f, 0, {-10, 0, 20, 10}},
    };
    for (const Case& c : cases)
    {
        Node* n = Node::create();
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->setRotation(c.rot);
        Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.origin.x, c.box.origin.x, 1e-3);
        EXPECT_NEAR(b.origin.y, c.box.origin.y, 1e-3);
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3);
    }

    // Space conversion through a scaled, mirrored parent and back.
    Node* parent = Node::create();
    parent->setPosition(200, 100);
    parent->setScale(-2.0f, 2.0f);
    Node* child = Node::create();
    child->setPosition(10, 5);
    parent->addChild(child);
    Vec2 world = child->convertToWorldSpace(Vec2(1, 1));
    // The point (1, 1) is (11, 6) in the parent once the child's position is added. The parent's
    // scale of -2 and 2 then gives 200 - 22 = 178 and 100 + 12 = 112.
    EXPECT_NEAR(world.x, 200 - 2 * 11, 1e-3);
    EXPECT_NEAR(world.y, 100 + 2 * 6, 1e-3);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 1, 1e-3);
    EXPECT_NEAR(back.y, 1, 1e-3);

    // The x-axis 3-D rotation shrinks the drawn height by cos(angle).
    Node* banner = Node::create();
    banner->setContentSize(Size(100, 100));
    banner->setRotationX(60.0f);
    // cos(60°) is 0.5, so 100 becomes 50.
    EXPECT_NEAR(banner->getBoundingBox().size.height, 50.0f, 1e-3);
    EXPECT_FLOAT_EQ(banner->getRotationX(), 60.0f);
}

namespace {
// Keeps the transform of every quad drawn, in drawing order.
class TransformRecorder : public Renderer
{
public:
    // Cleared at the start of a frame, so after frames(1) the list holds the quads of that frame
    // only.
    void beginFrame(Rgba) override { drawn.clear(); }
    void drawQuad(const Texture2D*, const Rect&, const AffineTransform& toWorld, const Size&, Rgb,
                  uint8, bool, bool, bool) override
    {
        drawn.push_back(toWorld);
    }
    void drawRect(const AffineTransform&, const Size&, Rgba) override {}
    void endFrame() override {}
    std::vector<AffineTransform> drawn;
};

// Node space to world of `n`, worked out in doubles from the properties of the node
// and of every parent, with none of the engine's transform code.
struct Exact
{
    // An affine map, the identity by default: x' = a * x + c * y + tx and y' = b * x + d * y + ty.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // Composes two maps: `in` is applied first and this one to its result. Swapping them gives a
    // different map as soon as rotation or scale is involved.
    Exact after(const Exact& in) const
    {
        return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
                b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
    }
};

// Builds the node's local map and puts it under its parent's, recursing up to the root. It reads
// only plain properties and caches nothing, so it cannot share a stale value with the engine.
Exact fromScratch(const Node* n)
{
    const double rad = 3.14159265358979323846 / 180.0;
    const double rot = n->getRotation() * rad;
    const double sx = n->getScaleX();
    // Tilting about the x axis is seen only as a flatter height, so it becomes a factor on the y
    // scale.
    const double sy = n->getScaleY() * std::cos(n->getRotationX() * rad);
    // Clockwise rotation (y up) after the scale.
    const Exact rs{
        std::cos(rot) * sx, -std::sin(rot) * sx, std::sin(rot) * sy, std::cos(rot) * sy, 0, 0};
    const double apx = n->getAnchorPoint().x * n->getContentSize().width;
    const double apy = n->getAnchorPoint().y * n->getContentSize().height;
    // When the anchor is ignored, the position names the unturned, unscaled bottom left corner.
    // Adding the anchor offset here keeps the anchor as the pivot for rotation and scale.
    const double px = n->getPositionX() + (n->isIgnoreAnchorPointForPosition() ? apx : 0);
    const double py = n->getPositionY() + (n->isIgnoreAnchorPointForPosition() ? apy : 0);
    // Read from right to left: move the anchor point to the origin, scale and rotate about it,
    // then move it to the position.
    const Exact local = Exact{1, 0, 0, 1, px, py}.after(rs).after(Exact{1, 0, 0, 1, -apx, -apy});
    return n->getParent() ? fromScratch(n->getParent()).after(local) : local;
}
}  // namespace

TEST_F(NodeTreeTest, DrawnTransformsFollowEveryChangeOfANodeOrItsParents)
{
    Scene* scene = startScene();
    Node* grand = Node::create();
    Node* parent = Node::create();
    Sprite* left = Sprite::create("test/red_64.png");
    Sprite* right = Sprite::create("test/round_48.png");
    scene->addChild(grand);
    grand->addChild(parent);
    parent->addChild(left);
    // The higher z puts this sprite second in drawing order, which the comparison by index below
    // relies on.
    parent->addChild(right, 1);
    grand->setPosition(300, 200);
    parent->setContentSize(Size(100, 50));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    right->setPosition(40, 10);

    // Each step changes one property of one node of the chain, then a frame is drawn.
    const std::vector<std::function<void()>> steps = {
        [] {},
        [&] { grand->setPosition(320, 180); },
        [&] { grand->setRotation(30); },
        [&] { parent->setScale(2.0f); },
        [&] { parent->setScale(-1.5f, 0.5f); },
        [&] { parent->setAnchorPoint(Vec2(0.0f, 1.0f)); },
        [&] { parent->setContentSize(Size(60, 80)); },
        [&] { parent->setIgnoreAnchorPointForPosition(true); },
        [&] { left->setRotation(-75); },
        [&] { left->setScaleX(3.0f); },
        [&] { left->setScaleY(0.25f); },
        [&] { right->setPositionX(-12); },
        [&] { right->setPositionY(90); },
        [&] { right->setRotationX(40); },
        [&] { right->setRotation3D(10, 0, 200); },
        [&] {
            right->setSpriteFrame(
                SpriteFrame::createWithTexture(left->getTexture(), Rect(0, 0, 20, 30)));
        },  // a new content size
        [&] { grand->setScaleY(1.25f); },
        [&] { grand->setRotation(0); },  // back to a value drawn before
    };
    TransformRecorder recorder;
    director()->setRenderer(&recorder);
    // The steps add up and nothing is reset between them, so a transform cached from an earlier
    // step and not renewed shows as a difference.
    for (std::size_t step = 0; step < steps.size(); ++step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        steps[step]();
        frames(1);
        // Only the two sprites draw quads; the scene and the plain nodes above them add none.
        ASSERT_EQ(recorder.drawn.size(), 2u);
        const Sprite* sprites[] = {left, right};
        for (int i = 0; i < 2; ++i)
        {
            const Exact want = fromScratch(sprites[i]);
            const AffineTransform& got = recorder.drawn[static_cast<std::size_t>(i)];
            EXPECT_NEAR(got.a, want.a, 1e-4);
            EXPECT_NEAR(got.b, want.b, 1e-4);
            EXPECT_NEAR(got.c, want.c, 1e-4);
            EXPECT_NEAR(got.d, want.d, 1e-4);
            // The offsets run into the hundreds, where a float is coarser, so they get a wider
            // tolerance than the factors.
            EXPECT_NEAR(got.tx, want.tx, 1e-3);
            EXPECT_NEAR(got.ty, want.ty, 1e-3);
        }
    }
    // Takes the local recorder out of the director before it goes out of scope.
    director()->setRenderer(nullptr);
}

TEST_F(NodeTreeTest, OpacityAndColourCascadeOnlyWhereEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(100);
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);  // plain nodes do not cascade
    parent->setCascadeOpacityEnabled(true);
    // Turning the cascade on takes effect without setting an opacity again. Integer division gives
    // 20000 / 255 = 78.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 100 / 255);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Rgb(255, 0, 0));
    EXPECT_EQ(child->getDisplayedColor(), Rgb(255, 0, 0));
}

TEST_F(NodeTreeTest, EnterAndExitReachTheWholeSubtree)
{
    std::vector<std::string> events;
    struct Probe : Node
    {
        std::vector<std::string>* out = nullptr;
        void onEnter() override
        {
            // Recorded before the base call, which is what passes the event on to the children.
            // That is why "enter a" precedes "enter b"; recording afterwards would turn them
            // round.
            out->push_back("enter " + getName());
            Node::onEnter();
        }
        void onExit() override
        {
            out->push_back("exit " + getName());
            Node::onExit();
        }
    };
    auto make = [&](const char* name) {
        auto* p = createHelper(new Probe());
        // Must be set before the node joins a running scene, since onEnter writes through this
        // pointer.
        p->out = &events;
        p->setName(name);
        return p;
    };
    Scene* scene = startScene();
    Probe* a = make("a");
    // The parent is not running yet, so "b" records nothing here and enters only together with
    // "a".
    a->addChild(make("b"));
    scene->addChild(a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(a->getChildByName("b")->isRunning());
    a->removeFromParent();
    EXPECT_EQ(events, (std::vector<std::string>{"enter a", "enter b", "exit a", "exit b"}));
}
