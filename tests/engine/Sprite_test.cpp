#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "support/HeadlessFixture.h"
#include "engine/PictureFile.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

std::string plist(const std::string& frames, const std::string& image = "sheet.png")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" + frames + "</dict>"
           "<key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>" + image + "</string></dict></dict></plist>\n";
}

std::string frame(const std::string& name, const std::string& rect)
{
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string>"
           "<key>rotated</key><false/></dict>";
}

// Pixels of `a` more than two levels apart from `b` in some channel. Triangles split elsewhere
// may round a channel the other way, and a tile wholly inside one is shaded row by row, which
// filters up to two levels apart from the pixel-by-pixel shading of a tile an edge crosses.
int pixelsApart(const picture_file::Pixels& a, const picture_file::Pixels& b)
{
    int apart = 0;
    for (std::size_t i = 0; i < a.data.size(); ++i) {
        const Color4B p = a.data[i], q = b.data[i];
        apart += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 2;
    }
    return apart;
}

const std::string kGoodFrames = frame("strip.png", "{{10,4},{90,45}}") + frame("dot.png", "{{102,4},{20,20}}");

class SpriteTest : public HeadlessTest {
protected:
    // 90 × 45: left half red, right half blue, like a two-state button picture.
    std::string twoTiles()
    {
        const auto path = dataDir() / "two_tiles.png";
        picture_file::write(path, 90, 45, [](int x, int) { return x < 45 ? kRed : kBlue; });
        return path.string();
    }
    // A sheet image holding a 90 x 45 red|blue strip at (10, 4) and a green 20 x 20 frame
    // beside it, 2 px apart, with the plist that names both frames.
    std::string sheet(const std::string& plistText)
    {
        picture_file::write(dataDir() / "sheet.png", 128, 64, [](int x, int y) {
            if (y >= 4 && y < 49 && x >= 10 && x < 100) return x < 55 ? kRed : kBlue;
            if (y >= 4 && y < 24 && x >= 102 && x < 122) return kGreen;
            return kBlack;
        });
        const auto path = dataDir() / "sheet.plist";
        std::ofstream(path) << plistText;
        return path.string();
    }
    picture_file::Pixels drawn(Scene* scene)
    {
        // Each picture shows only this scene, not the one of an earlier case.
        Director::instance().popToNothing();
        Director::instance().runWithScene(scene);
        const auto path = dataDir() / "shot.png";
        EXPECT_TRUE(screenshot(path.string()));
        return picture_file::read(path);
    }
    struct Placement {
        float scale, rotation;
        bool flipX, flipY;
        Vec2 position;
    };
    struct TrimmedAndWhole {
        double trimmedPixels, wholePixels;
        int differing; // pixels more than two levels apart (pixelsApart)
    };
    // The picture at `path` drawn once as its visible bands and once as the whole square.
    TrimmedAndWhole drawnTrimmedAndWhole(const std::string& path, const Placement& at)
    {
        Texture2D* texture = TextureCache::instance().addImage(path);
        EXPECT_NE(texture, nullptr);
        if (!texture) return {};
        const auto draw = [&] {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setScale(at.scale);
            sprite->setRotation(at.rotation);
            sprite->setFlipX(at.flipX);
            sprite->setFlipY(at.flipY);
            sprite->setPosition(at.position);
            Scene* scene = Scene::create();
            scene->addChild(sprite);
            return drawn(scene);
        };
        TrimmedAndWhole result{};
        const auto trimmed = draw();
        result.trimmedPixels = Director::instance().lastFrameStats().pixels;
        texture->setCells({}, 0); // as a picture without transparency: the whole square
        const auto whole = draw();
        result.wholePixels = Director::instance().lastFrameStats().pixels;
        result.differing = pixelsApart(trimmed, whole);
        TextureCache::instance().removeAllTextures(); // the next case reads the file afresh
        return result;
    }
};

TEST_F(SpriteTest, ImageGivesItsSizeAndACentredAnchor)
{
    Sprite* sprite = Sprite::create(twoTiles());
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(90, 45));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 90, 45));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SpriteTest, MissingImageGivesAnEmptySpriteThatDrawsNothing)
{
    Sprite* sprite = Sprite::create("no/such/picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size());
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    Director::instance().runWithScene(scene);
    stepFrames(1);
    EXPECT_EQ(Director::instance().lastFrameStats().drawCalls, 0);
}

TEST_F(SpriteTest, TextureRectShowsThatPartOfThePicture)
{
    Texture2D* texture = TextureCache::instance().addImage(twoTiles());
    Sprite* right = Sprite::createWithTexture(texture, Rect(45, 0, 45, 45));
    right->setAnchorPoint({0, 0});
    right->setPosition(10, 10);
    Scene* scene = Scene::create();
    scene->addChild(right);
    const auto pixels = drawn(scene);
    ASSERT_EQ(pixels.width, 480);
    // Scene y is up: the sprite covers window rows 320-55 .. 320-10.
    EXPECT_EQ(pixels.at(30, 320 - 30), kBlue);
    EXPECT_EQ(pixels.at(5, 320 - 30), kBlack);
    EXPECT_EQ(pixels.at(30, 320 - 60), kBlack);
}

TEST_F(SpriteTest, FlipXMirrorsThePicture)
{
    Sprite* sprite = Sprite::create(twoTiles());
    sprite->setAnchorPoint({0, 0});
    sprite->setFlipX(true);
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    const auto pixels = drawn(scene);
    EXPECT_EQ(pixels.at(10, 320 - 20), kBlue);
    EXPECT_EQ(pixels.at(80, 320 - 20), kRed);
}

TEST_F(SpriteTest, TransparentMarginsAreNotDrawnAndFlipsKeepTheVisiblePartInPlace)
{
    // 80 x 40, clear but for a red 8 x 8 square at (12, 4) from the top-left corner.
    const auto path = dataDir() / "margins.png";
    picture_file::write(path, 80, 40, [](int x, int y) {
        return x >= 12 && x < 20 && y >= 4 && y < 12 ? kRed : Color4B{0, 0, 0, 0};
    });
    struct Case {
        bool flipX, flipY;
        int column, row; // a pixel of the square in the window (480 x 320, y down)
    };
    for (const Case& c : {Case{false, false, 15, 320 - 40 + 7}, Case{true, false, 80 - 16, 320 - 40 + 7},
                          Case{false, true, 15, 320 - 8}, Case{true, true, 80 - 16, 320 - 8}}) {
        Sprite* sprite = Sprite::create(path.string());
        sprite->setAnchorPoint({0, 0});
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        Scene* scene = Scene::create();
        scene->addChild(sprite);
        const auto pixels = drawn(scene);
        EXPECT_EQ(pixels.at(c.column, c.row), kRed) << c.flipX << c.flipY;
        EXPECT_EQ(pixels.at(40, 320 - 20), kBlack) << c.flipX << c.flipY;
        // One cell beside the square may be drawn: smooth filtering reads a texel across it.
        EXPECT_LE(Director::instance().lastFrameStats().pixels, 16 * 16) << "the margins were drawn";
    }
    const Texture2D* texture = TextureCache::instance().addImage(path.string());
    EXPECT_TRUE(texture->visibleBands(Rect(40, 0, 40, 40)).empty()) << "a clear part draws nothing";
}

TEST_F(SpriteTest, RoundPicturesDrawFewerPixelsAndLookAsIfDrawnWhole)
{
    // A disc with a soft rim on a clear 160 x 160 square: its corners are a fifth of the square.
    const auto path = dataDir() / "disc.png";
    picture_file::write(path, 160, 160, [](int x, int y) {
        const float distance = std::hypot(float(x) - 79.5f, float(y) - 79.5f);
        const auto alpha = std::uint8_t(std::clamp((79.5f - distance) * 128, 0.f, 255.f));
        return Color4B{std::uint8_t(x), std::uint8_t(y), 200, alpha};
    });
    for (const Placement& c : {Placement{1, 0, false, false, {100, 100}}, Placement{0.37f, 0, false, false, {40.3f, 60.6f}},
                               Placement{0.73f, 23, true, false, {200.25f, 150.5f}},
                               Placement{1.5f, -41, false, false, {240.7f, 160.2f}}}) {
        const TrimmedAndWhole drawnAs = drawnTrimmedAndWhole(path.string(), c);
        EXPECT_EQ(drawnAs.differing, 0) << "scale " << c.scale;
        EXPECT_LT(drawnAs.trimmedPixels, 0.9 * drawnAs.wholePixels) << "scale " << c.scale;
    }
}

// A band ends at the pixel that its picture, and the texel around it that filtering reads,
// reaches, not at the edge of a 4-pixel cell: thin strokes off the cells cost what they show.
TEST_F(SpriteTest, BandsEndWherePicturesEndNotWhereTheirCellsDo)
{
    // On a clear 64 x 48 square, three strokes of 3 x 8 pixels one below the other, each
    // starting a pixel past the edges of the 4-pixel cells.
    const auto path = dataDir() / "strokes.png";
    const auto shows = [](int x, int y) {
        const int k = y / 16;
        return x >= 5 + 20 * k && x < 8 + 20 * k && y >= 2 + 16 * k && y < 10 + 16 * k;
    };
    picture_file::write(path, 64, 48, [&](int x, int y) {
        return shows(x, y) ? Color4B{std::uint8_t(4 * x), std::uint8_t(5 * y), 90, 255} : Color4B{0, 0, 0, 0};
    });
    // Each stroke and a texel around it, 5 x 10; whole cells would be 8 x 12.
    constexpr double kShown = 3 * 5 * 10;
    for (const Placement& c : {Placement{1, 0, false, false, {100, 100}}, Placement{0.61f, 0, true, false, {40.3f, 60.6f}},
                               Placement{1.7f, 0, false, true, {200.5f, 150.25f}},
                               Placement{0.9f, 31, true, true, {300.7f, 160.2f}}}) {
        const TrimmedAndWhole drawnAs = drawnTrimmedAndWhole(path.string(), c);
        EXPECT_EQ(drawnAs.differing, 0) << "scale " << c.scale;
        EXPECT_LE(drawnAs.trimmedPixels, kShown * c.scale * c.scale * 1.001) << "scale " << c.scale;
    }
}

TEST_F(SpriteTest, OnlyPicturesDrawnTexelForPixelSampleTheNearestTexel)
{
    struct Case {
        Vec2 position;
        float scale;
        bool flipX, nearest;
    };
    // Bottom-left corners; the red | blue seam is 45 texels in from the left.
    for (const Case& c : {Case{{10, 10}, 1, false, true}, Case{{10.5f, 10}, 1, false, false},
                          Case{{10, 10}, 1.5f, false, false}, Case{{10, 10}, 1, true, false}}) {
        Texture2D* texture = TextureCache::instance().addImage(twoTiles());
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(c.position);
        sprite->setScale(c.scale);
        sprite->setFlipX(c.flipX);
        Scene* scene = Scene::create();
        scene->addChild(sprite);
        const auto pixels = drawn(scene);
        EXPECT_EQ(texture->samplesNearest(), c.nearest) << c.position.x << " x" << c.scale << " " << c.flipX;
        if (c.nearest) {
            EXPECT_EQ(pixels.at(10 + 44, 320 - 30), kRed);
            EXPECT_EQ(pixels.at(10 + 45, 320 - 30), kBlue);
        }
    }
    // In a window scaled to fit (resized, or a high-DPI back buffer) a point is not a pixel.
    SDL_Renderer* native = Director::instance().getRenderer().native();
    SDL_RenderSetScale(native, 2, 2);
    Texture2D* texture = TextureCache::instance().addImage(twoTiles());
    Sprite* scaled = Sprite::createWithTexture(texture);
    scaled->setAnchorPoint({0, 0});
    Scene* scene = Scene::create();
    scene->addChild(scaled);
    drawn(scene);
    EXPECT_FALSE(texture->samplesNearest()) << "drawn at twice its size";
    SDL_RenderSetScale(native, 1, 1);
    // Half a pixel off, the seam's pixel is a blend of both: filtered.
    const auto blended = drawn([&] {
        Sprite* sprite = Sprite::create(twoTiles());
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(10.5f, 10);
        Scene* scene = Scene::create();
        scene->addChild(sprite);
        return scene;
    }());
    const Color4B seam = blended.at(10 + 45, 320 - 30);
    EXPECT_GT(seam.r, 0);
    EXPECT_GT(seam.b, 0);
}

// Draws its children inside a clip, as a scrolling view does.
class ClippedNode : public Node {
public:
    static ClippedNode* create(const Rect& clip)
    {
        ClippedNode* node = createAutoreleased<ClippedNode>();
        node->m_clip = clip;
        return node;
    }
    void visit(Renderer& renderer, const AffineTransform& parent) override
    {
        renderer.pushClip(m_clip);
        Node::visit(renderer, parent);
        renderer.popClip();
    }

private:
    Rect m_clip;
};

TEST_F(SpriteTest, ABackdropLeavesOutOnlyWhatOpaqueSpritesOverItHide)
{
    // Every pixel of the backdrop differs from its neighbours, so a misplaced cut shows.
    const auto backdropPath = dataDir() / "backdrop.png";
    picture_file::write(backdropPath, 480, 320, [](int x, int y) {
        return Color4B{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), 255};
    });
    // 120 x 120: an opaque middle with a soft rim, a translucent hole and clear corners.
    const auto shieldPath = dataDir() / "shield.png";
    picture_file::write(shieldPath, 120, 120, [](int x, int y) {
        const float distance = std::hypot(float(x) - 59.5f, float(y) - 59.5f);
        const bool hole = x >= 50 && x < 70 && y >= 30 && y < 45;
        const auto alpha = std::uint8_t(hole ? 128 : std::clamp((58.f - distance) * 64, 0.f, 255.f));
        return Color4B{std::uint8_t(x * 2), 90, std::uint8_t(y * 2), alpha};
    });
    struct Case {
        const char* name;
        std::function<void(Sprite&)> setUp;
        bool hides;
        Rect clip = Rect(); // none when empty
        int z = 1; // above the backdrop
        float windowScale = 1; // a window scaled to fit: the backdrop is filtered, cut as any quad is
    };
    const Case cases[] = {
        {"upright", [](Sprite&) {}, true},
        {"scaled, off the pixel grid, flipped", [](Sprite& s) { s.setScale(0.61f); s.setPosition(140.3f, 97.7f); s.setFlipX(true); s.setFlipY(true); }, true},
        {"tinted as by a hit", [](Sprite& s) { s.setColor({255, 40, 40}); }, true},
        {"clipped", [](Sprite&) {}, true, Rect(100, 100, 61.5f, 200)},
        {"fading", [](Sprite& s) { s.setOpacity(254); }, false},
        {"turned", [](Sprite& s) { s.setRotation(30); }, false},
        {"added", [](Sprite& s) { s.setBlendMode(BlendMode::Additive); }, false},
        {"below the backdrop", [](Sprite&) {}, false, Rect(), -1},
        {"in a scaled window", [](Sprite&) {}, true, Rect(), 1, 0.75f},
    };
    Renderer& renderer = Director::instance().getRenderer();
    for (const Case& c : cases) {
        SDL_RenderSetScale(renderer.native(), c.windowScale, c.windowScale);
        const auto draw = [&](bool leavesOutHidden) {
            renderer.setLeavesOutHidden(leavesOutHidden);
            Scene* scene = Scene::create();
            Sprite* backdrop = Sprite::create(backdropPath.string());
            backdrop->setAnchorPoint({0, 0});
            backdrop->setBlendMode(BlendMode::Opaque);
            backdrop->setBackdrop(true);
            scene->addChild(backdrop);
            Sprite* shield = Sprite::create(shieldPath.string());
            shield->setPosition(150, 160);
            c.setUp(*shield);
            Node* parent = scene;
            if (c.clip.size.width > 0) scene->addChild(parent = ClippedNode::create(c.clip), c.z);
            parent->addChild(shield, c.z);
            const auto pixels = drawn(scene);
            return std::pair(pixels, Director::instance().lastFrameStats().pixels);
        };
        const auto [cut, cutPixels] = draw(true);
        const auto [whole, wholePixels] = draw(false);
        // Sampled texel for pixel, the cut backdrop is exact; filtered, it is cut as any quad.
        if (c.windowScale == 1) {
            EXPECT_TRUE(cut.data == whole.data) << c.name << ": the backdrop shows where it did";
        }
        EXPECT_EQ(pixelsApart(cut, whole), 0) << c.name << ": the backdrop shows where it did";
        if (c.hides) EXPECT_LT(cutPixels, wholePixels) << c.name;
        else EXPECT_EQ(cutPixels, wholePixels) << c.name;
    }
    SDL_RenderSetScale(renderer.native(), 1, 1);
    renderer.setLeavesOutHidden(true);
}

// The frame's pixel count is what the window shows: parts beyond its edges or the clip cost
// nothing, so they must not count.
TEST_F(SpriteTest, PixelsCountOnlyWhatReachesTheWindowAndTheClip)
{
    struct Case {
        const char* name;
        Vec2 position; // of the 90 x 45 picture's centre
        float rotation;
        Rect clip; // none when empty
        double pixels;
    };
    const Case cases[] = {
        {"inside", {240, 160}, 0, Rect(), 90 * 45},
        {"half beyond the left edge", {0, 160}, 0, Rect(), 45 * 45},
        {"a quarter in the bottom-left corner", {0, 0}, 0, Rect(), 45 * 22.5},
        {"turned across the top-right corner", {480, 320}, 90, Rect(), 22.5 * 45},
        {"clipped to its left third", {240, 160}, 0, Rect(195, 0, 30, 320), 30 * 45},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::create(twoTiles());
        sprite->setPosition(c.position);
        sprite->setRotation(c.rotation);
        Node* parent = scene;
        if (c.clip.size.width > 0) scene->addChild(parent = ClippedNode::create(c.clip));
        parent->addChild(sprite);
        drawn(scene);
        EXPECT_NEAR(Director::instance().lastFrameStats().pixels, c.pixels, 0.5) << c.name;
    }
}

// A quad drawn before an opaque sprite over it leaves out what that sprite hides, as a crowd's
// bodies and shadows do under the bodies in front of them.
TEST_F(SpriteTest, QuadsLeaveOutWhatOpaqueSpritesDrawnLaterHide)
{
    // 160 x 80, translucent, every pixel its own colour: a misplaced cut shows.
    const auto lowerPath = dataDir() / "lower.png";
    picture_file::write(lowerPath, 160, 80, [](int x, int y) {
        return Color4B{std::uint8_t(x), std::uint8_t(3 * y), std::uint8_t(x ^ y), 200};
    });
    // 60 x 60, opaque inside a clear rim of two pixels.
    const auto upperPath = dataDir() / "upper.png";
    picture_file::write(upperPath, 60, 60, [](int x, int y) {
        const bool inside = x >= 2 && x < 58 && y >= 2 && y < 58;
        return Color4B{std::uint8_t(4 * x), 200, std::uint8_t(4 * y), std::uint8_t(inside ? 255 : 0)};
    });
    struct Case {
        const char* name;
        std::function<void(Sprite& lower, Sprite& upper)> setUp;
        bool hides;
        int z = 1; // the upper sprite's, the lower one's being 0
    };
    const Case cases[] = {
        {"over the middle", [](Sprite&, Sprite&) {}, true},
        {"off the pixel grid, scaled and flipped",
         [](Sprite& lower, Sprite& upper) {
             lower.setPosition(150.3f, 140.6f);
             lower.setScale(1.3f);
             lower.setFlipX(true);
             upper.setFlipY(true);
         },
         true},
        {"over a corner", [](Sprite&, Sprite& upper) { upper.setPosition(90.5f, 130.25f); }, true},
        {"tinted as by a hit", [](Sprite&, Sprite& upper) { upper.setColor({255, 40, 40}); }, true},
        {"fading", [](Sprite&, Sprite& upper) { upper.setOpacity(254); }, false},
        {"turned", [](Sprite&, Sprite& upper) { upper.setRotation(30); }, false},
        {"over a turned one", [](Sprite& lower, Sprite&) { lower.setRotation(10); }, false},
        {"below", [](Sprite&, Sprite&) {}, false, -1},
    };
    Renderer& renderer = Director::instance().getRenderer();
    for (const Case& c : cases) {
        const auto draw = [&](bool leavesOutHidden) {
            renderer.setLeavesOutHidden(leavesOutHidden);
            Scene* scene = Scene::create();
            Sprite* lower = Sprite::create(lowerPath.string());
            lower->setPosition(160, 140);
            Sprite* upper = Sprite::create(upperPath.string());
            upper->setPosition(170, 150);
            c.setUp(*lower, *upper);
            scene->addChild(lower, 0);
            scene->addChild(upper, c.z);
            const auto pixels = drawn(scene);
            return std::pair(pixels, Director::instance().lastFrameStats().pixels);
        };
        const auto [cut, cutPixels] = draw(true);
        const auto [whole, wholePixels] = draw(false);
        EXPECT_EQ(pixelsApart(cut, whole), 0) << c.name;
        if (c.hides) EXPECT_LT(cutPixels, wholePixels - 40 * 40) << c.name;
        else EXPECT_EQ(cutPixels, wholePixels) << c.name;
    }
    renderer.setLeavesOutHidden(true);
}

// Pictures that alternate (a shop row's icon, its level, its badge) are drawn a texture at a
// time where nothing drawn between them is met, and every pixel stays as drawn in order.
TEST_F(SpriteTest, PicturesThatMeetNothingBetweenJoinTheCallOfTheirTexture)
{
    // Translucent, so that a changed order shows where two meet.
    const auto firstPath = dataDir() / "first.png";
    picture_file::write(firstPath, 40, 40, [](int x, int y) { return Color4B{std::uint8_t(6 * x), 40, std::uint8_t(6 * y), 180}; });
    const auto secondPath = dataDir() / "second.png";
    picture_file::write(secondPath, 40, 40, [](int x, int y) { return Color4B{200, std::uint8_t(6 * y), std::uint8_t(6 * x), 160}; });
    struct Case {
        const char* name;
        Vec2 last; // where the third picture, of the first one's texture, goes
        std::function<void(Sprite& last, Node& scene)> setUp;
        int calls;
        int callsInOrder = 3;
    };
    // The first picture is at (40, 40), the second at (120, 40).
    const Case cases[] = {
        {"apart", {200, 40}, [](Sprite&, Node&) {}, 2},
        {"touching the one between", {160, 40}, [](Sprite&, Node&) {}, 2},
        {"over the one between", {140, 50}, [](Sprite&, Node&) {}, 3},
        {"over the one between only by its corner", {159, 79}, [](Sprite&, Node&) {}, 3},
        {"added", {200, 40}, [](Sprite& last, Node&) { last.setBlendMode(BlendMode::Additive); }, 3},
        {"under another drawn between", {200, 40},
         [&](Sprite&, Node& scene) {
             Sprite* other = Sprite::create(twoTiles());
             other->setPosition(220, 60);
             scene.addChild(other, 1);
         },
         4, 4},
    };
    Renderer& renderer = Director::instance().getRenderer();
    for (const Case& c : cases) {
        const auto draw = [&](bool joins) {
            renderer.setJoinsBatches(joins);
            Scene* scene = Scene::create();
            const auto add = [&](const std::filesystem::path& path, Vec2 at, int z) {
                Sprite* sprite = Sprite::create(path.string());
                sprite->setPosition(at);
                scene->addChild(sprite, z);
                return sprite;
            };
            add(firstPath, {40, 40}, 0);
            add(secondPath, {120, 40}, 0);
            c.setUp(*add(firstPath, c.last, 2), *scene);
            const auto pixels = drawn(scene);
            return std::pair(pixels, Director::instance().lastFrameStats().drawCalls);
        };
        const auto [joined, joinedCalls] = draw(true);
        const auto [inOrder, inOrderCalls] = draw(false);
        EXPECT_TRUE(joined.data == inOrder.data) << c.name;
        EXPECT_EQ(joinedCalls, c.calls) << c.name;
        EXPECT_EQ(inOrderCalls, c.callsInOrder) << c.name;
    }
    renderer.setJoinsBatches(true);
}

// What a picture hides ends a texel inside its opaque pixels (filtering reads a texel across),
// to the pixel, not at the edge of a 4-pixel cell: an off-grid outline hides what it covers.
TEST_F(SpriteTest, OpaquePartsEndWhereThePictureStopsBeingOpaque)
{
    // On a clear 48 x 48 square, opaque pixels [5, 43) both ways: none of its edges on a cell's.
    const auto path = dataDir() / "block.png";
    picture_file::write(path, 48, 48, [](int x, int y) {
        const bool inside = x >= 5 && x < 43 && y >= 5 && y < 43;
        return Color4B{90, 90, 90, std::uint8_t(inside ? 255 : 0)};
    });
    const Texture2D* texture = TextureCache::instance().addImage(path.string());
    ASSERT_NE(texture, nullptr);
    struct Case {
        Rect asked, hidden; // whole cells would give (8, 8) to (40, 40)
        float area; // the corners of two by two pixels are not known to be opaque
    };
    for (const Case& c : {Case{Rect(0, 0, 48, 48), Rect(6, 6, 36, 36), 36 * 36 - 4 * 4},
                          Case{Rect(0, 0, 24, 48), Rect(6, 6, 18, 36), 18 * 36 - 2 * 4},
                          Case{Rect(10, 20, 38, 28), Rect(10, 20, 32, 22), 32 * 22 - 4}}) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, area = 0;
        for (const Rect& part : texture->opaqueParts(c.asked)) {
            x0 = std::min(x0, part.minX());
            y0 = std::min(y0, part.minY());
            x1 = std::max(x1, part.maxX());
            y1 = std::max(y1, part.maxY());
            area += part.size.width * part.size.height;
        }
        EXPECT_EQ(Rect(x0, y0, x1 - x0, y1 - y0), c.hidden) << c.asked.minX() << "," << c.asked.minY();
        EXPECT_EQ(area, c.area) << "parts overlap or leave gaps";
    }
}

TEST_F(SpriteTest, PicturesKnowWhetherTheyAreWhollyOpaque)
{
    struct Case {
        const char* name;
        std::uint8_t alpha; // of one pixel, the others are opaque
        bool opaque;
    };
    for (const Case& c : {Case{"opaque.png", 255, true}, Case{"nearly.png", 254, false}, Case{"hole.png", 0, false}}) {
        const auto path = dataDir() / c.name;
        picture_file::write(path, 20, 10, [&](int x, int y) { return Color4B{9, 9, 9, x == 7 && y == 3 ? c.alpha : std::uint8_t(255)}; });
        const Texture2D* texture = TextureCache::instance().addImage(path.string());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->isOpaque(), c.opaque) << c.name;
    }
}

TEST_F(SpriteTest, PrefetchedPicturesLoadAsTheyWouldAtOnce)
{
    TextureCache& cache = TextureCache::instance();
    const std::string tiles = twoTiles();
    cache.prefetch(tiles, Size(45, 45)); // halved on the worker thread
    cache.prefetch((dataDir() / "missing.png").string());
    cache.prefetch((dataDir() / "never-asked.png").string());
    Texture2D* half = cache.addImage(tiles, Size(45, 45));
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(std::pair(half->getPixelsWide(), half->getPixelsHigh()), std::pair(45, 45));
    EXPECT_EQ(half->getContentSize(), Size(90, 45)) << "rectangles on it stay in the file's pixels";
    EXPECT_EQ(cache.addImage(tiles, Size(45, 45)), half) << "kept like any other";
    EXPECT_NE(cache.addImage(tiles), half) << "the file's own size is another texture";
    EXPECT_EQ(cache.addImage((dataDir() / "missing.png").string()), nullptr);
    Sprite* sprite = Sprite::createWithTexture(half);
    sprite->setAnchorPoint({0, 0});
    Sprite* blueTile = Sprite::createWithTexture(half, Rect(45, 0, 45, 45));
    blueTile->setAnchorPoint({0, 0});
    blueTile->setPosition(100, 0);
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    scene->addChild(blueTile);
    const auto pixels = drawn(scene);
    EXPECT_EQ(pixels.at(5, 320 - 20), kRed);
    EXPECT_EQ(pixels.at(80, 320 - 20), kBlue);
    EXPECT_EQ(pixels.at(105, 320 - 20), kBlue) << "a tile of the file's right half";
    cache.prefetch(tiles, Size(30, 30));
    cache.removeAllTextures(); // waits for what is still being decoded
}

// Kept at half its size, each texel is the average of the four it stands for, colours weighed
// by their alpha; the visible cells stay in the file's pixels, one smaller texel around.
TEST_F(SpriteTest, PicturesKeptSmallerAverageTheirTexelsAndStillTrim)
{
    // Left: red and blue columns in turn. Right: red columns and transparent black ones.
    // Below them a transparent margin, with a 16 x 16 red square at (24, 56).
    const auto path = dataDir() / "stripes.png";
    picture_file::write(path, 80, 96, [](int x, int y) {
        if (y >= 40) return x >= 24 && x < 40 && y >= 56 && y < 72 ? kRed : Color4B{0, 0, 0, 0};
        if (x < 40) return x % 2 ? kBlue : kRed;
        return x % 2 ? Color4B{0, 0, 0, 0} : kRed;
    });
    Texture2D* texture = TextureCache::instance().addImage(path.string(), Size(40, 48));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(std::pair(texture->getPixelsWide(), texture->getPixelsHigh()), std::pair(40, 48));

    const std::vector<Rect>& square = texture->visibleBands(Rect(0, 48, 80, 48));
    ASSERT_EQ(square.size(), 1u);
    EXPECT_TRUE(square[0].containsPoint({24, 56}) && square[0].containsPoint({39.5f, 71.5f})) << "the square is cut";
    EXPECT_GE(square[0].minX(), 16);
    EXPECT_LE(square[0].maxX(), 48) << "the margin is drawn";

    Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 80, 40));
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(0.5f); // its drawn size: a texel on each pixel
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    const auto pixels = drawn(scene);
    const auto near = [](Color4B c, Color4B expected) {
        return std::abs(c.r - expected.r) <= 2 && std::abs(c.g - expected.g) <= 2 && std::abs(c.b - expected.b) <= 2;
    };
    EXPECT_TRUE(near(pixels.at(5, 320 - 10), {128, 0, 128, 255})) << "red and blue average to purple";
    EXPECT_TRUE(near(pixels.at(30, 320 - 10), {128, 0, 0, 255})) << "half-covered red over black; darker if the "
                                                                     "transparent black were averaged in";
}

TEST_F(SpriteTest, ColourAndOpacityTintEachVertex)
{
    const auto path = dataDir() / "white.png";
    picture_file::write(path, 8, 8, [](int, int) { return Color4B{255, 255, 255, 255}; });
    Sprite* sprite = Sprite::create(path.string());
    sprite->setAnchorPoint({0, 0});
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(255);
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    const auto pixels = drawn(scene);
    const Color4B c = pixels.at(4, 320 - 4);
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_EQ(c.b, 0);
}

// The engine stores pictures blue-first, which Mesa's CPU renderer shades row by row; drawn
// upright, scaled, tinted and half transparent over another picture, they look as SDL's own
// red-first storage draws them, to the rounding of that path's filtering and blending.
TEST_F(SpriteTest, PicturesStoredBlueFirstLookAsSDLStoresThem)
{
    constexpr int kSide = 64;
    std::vector<Color4B> texels(std::size_t(kSide * kSide));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            texels[std::size_t(y * kSide + x)] = {std::uint8_t(4 * x), std::uint8_t(4 * y), std::uint8_t(255 - 3 * x),
                                                  std::uint8_t(x < 8 ? 0 : 60 + 3 * y)};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    Renderer& renderer = Director::instance().getRenderer();
    Texture2D* ours = Texture2D::create(renderer.createTexture(surface), kSide, kSide);
    Texture2D* sdls = Texture2D::create(SDL_CreateTextureFromSurface(renderer.native(), surface), kSide, kSide);
    SDL_FreeSurface(surface);
    ASSERT_NE(ours->native(), nullptr);
    ASSERT_NE(sdls->native(), nullptr);
    const auto ground = dataDir() / "ground.png";
    picture_file::write(ground, 4, 4, [](int, int) { return Color4B{90, 160, 40, 255}; });

    struct Case {
        float scale;
        Vec2 position;
        Color3B tint;
        std::uint8_t opacity;
    };
    for (const Case& c : {Case{1, {100, 100}, {}, 255}, Case{0.75f, {200.3f, 150.6f}, {}, 255},
                          Case{1.5f, {300.5f, 120.25f}, {255, 200, 120}, 160}}) {
        const auto draw = [&](Texture2D* texture) {
            Scene* scene = Scene::create();
            Sprite* below = Sprite::create(ground.string());
            below->setAnchorPoint({0, 0});
            below->setScale(480.0f / 4);
            scene->addChild(below);
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setScale(c.scale);
            sprite->setPosition(c.position);
            sprite->setColor(c.tint);
            sprite->setOpacity(c.opacity);
            scene->addChild(sprite);
            return drawn(scene);
        };
        const auto stored = draw(ours), asSDL = draw(sdls);
        int worst = 0;
        for (std::size_t i = 0; i < stored.data.size(); ++i) {
            const Color4B p = stored.data[i], q = asSDL.data[i];
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
        EXPECT_LE(worst, 3) << "scale " << c.scale;
    }
}

// Mesa keeps a texture's bytes in the order given only for an unsized internal format; SDL
// asks for GL_RGBA8, which it stores red-first, off the row-by-row path.
TEST_F(SpriteTest, TexturesAskTheDriverToKeepTheirBytesAsGiven)
{
    Renderer& renderer = Director::instance().getRenderer();
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(renderer.native(), &info), 0);
    if (std::strcmp(info.name, "opengl") != 0) GTEST_SKIP() << "drawn without OpenGL";
    EXPECT_EQ(renderer.pictureFormat(), Uint32(SDL_PIXELFORMAT_ARGB8888));
    using GetTexLevelParameteriv = void(APIENTRY*)(GLenum, GLint, GLenum, GLint*);
    using GetTexImage = void(APIENTRY*)(GLenum, GLint, GLenum, GLenum, void*);
    const auto getParameter = reinterpret_cast<GetTexLevelParameteriv>(SDL_GL_GetProcAddress("glGetTexLevelParameteriv"));
    const auto getImage = reinterpret_cast<GetTexImage>(SDL_GL_GetProcAddress("glGetTexImage"));
    const auto pixelStorei = reinterpret_cast<void(APIENTRY*)(GLenum, GLint)>(SDL_GL_GetProcAddress("glPixelStorei"));
    ASSERT_TRUE(getParameter && getImage && pixelStorei);
    pixelStorei(GL_PACK_ROW_LENGTH, 0); // a screenshot leaves its own
    pixelStorei(GL_PACK_ALIGNMENT, 4);
    // Labels come red-first, decoded pictures blue-first, opaque ones without alpha.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, format);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 128));
        SDL_Texture* texture = renderer.createTexture(surface);
        SDL_FreeSurface(surface);
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        ASSERT_EQ(SDL_GL_BindTexture(texture, nullptr, nullptr), 0);
        GLint internalFormat = 0;
        getParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
        std::uint8_t texels[3 * 2 * 4] = {};
        getImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        SDL_GL_UnbindTexture(texture);
        SDL_DestroyTexture(texture);
        EXPECT_EQ(internalFormat, GL_RGBA);
        EXPECT_EQ((std::vector<int>{texels[20], texels[21], texels[22]}), (std::vector<int>{200, 100, 50}));
    }
}

// The game cuts button states out of a picture or a sheet frame laid out as a strip of tiles.
TEST_F(SpriteTest, TilesCutFromAPictureAndFromASheetFrameShowTheirOwnPart)
{
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(sheet(plist(kGoodFrames))));
    SpriteFrame* strip = SpriteFrameCache::instance().spriteFrameByName("strip.png");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getRect(), Rect(10, 4, 90, 45));
    Texture2D* picture = TextureCache::instance().addImage(twoTiles());
    const Rect& inSheet = strip->getRect();

    struct Case {
        const char* name;
        Texture2D* texture;
        Rect tile;
        Color4B expected;
    };
    const Case cases[] = {
        {"picture, first tile", picture, Rect(0, 0, 45, 45), kRed},
        {"picture, second tile", picture, Rect(45, 0, 45, 45), kBlue},
        {"sheet frame, first tile", strip->getTexture(), Rect(inSheet.origin, {45, 45}), kRed},
        {"sheet frame, second tile", strip->getTexture(), Rect(inSheet.origin.x + 45, inSheet.origin.y, 45, 45), kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* tile = Sprite::createWithTexture(c.texture, c.tile);
        EXPECT_EQ(tile->getContentSize(), Size(45, 45));
        tile->setAnchorPoint({0, 0});
        tile->setPosition(100, 100);
        Scene* scene = Scene::create();
        scene->addChild(tile);
        const auto pixels = drawn(scene);
        // Window pixels 100..144 x 175..219: corners and centre show the tile's own colour,
        // nothing of its neighbour bleeds in, and nothing is drawn beside it.
        for (const auto& [x, y] : {std::pair{100, 175}, {144, 175}, {100, 219}, {144, 219}, {122, 197}})
            EXPECT_EQ(pixels.at(x, y), c.expected) << "at " << x << "," << y;
        EXPECT_EQ(pixels.at(99, 197), kBlack);
        EXPECT_EQ(pixels.at(145, 197), kBlack);
    }
}

TEST_F(SpriteTest, NamedFrameGivesASpriteOfItsSize)
{
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(sheet(plist(kGoodFrames))));
    Sprite* dot = Sprite::createWithSpriteFrameName("dot.png");
    EXPECT_EQ(dot->getContentSize(), Size(20, 20));
    dot->setPosition(50, 50);
    Scene* scene = Scene::create();
    scene->addChild(dot);
    const auto pixels = drawn(scene);
    EXPECT_EQ(pixels.at(50, 320 - 50), kGreen);
    EXPECT_EQ(pixels.at(61, 320 - 50), kBlack);
}

TEST_F(SpriteTest, DamagedSheetsAreRefusedAndUnknownFramesGiveNull)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"not XML", "this is not a property list"},
        {"cut short", plist(kGoodFrames).substr(0, 120)},
        {"no image name", "<plist><dict><key>frames</key><dict>" + kGoodFrames + "</dict></dict></plist>"},
        {"image missing", plist(kGoodFrames, "elsewhere.png")},
        {"bad rectangle", plist(frame("odd.png", "{{1,2},{three,4}}"))},
        {"negative size", plist(frame("odd.png", "{{1,2},{-3,4}}"))},
        {"not a number", plist(frame("odd.png", "{{nan,2},{3,4}}"))},
        {"infinite size", plist(frame("odd.png", "{{1,2},{inf,4}}"))},
        // Real pictures, but outside the sheet's folder as the name is written.
        {"image up a folder", plist(kGoodFrames, "../" + dataDir().filename().string() + "/sheet.png")},
        {"image by absolute path", plist(kGoodFrames, (dataDir() / "sheet.png").string())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(sheet(c.text)));
    }
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile((dataDir() / "absent.plist").string()));
    EXPECT_EQ(SpriteFrameCache::instance().spriteFrameByName("no-such-frame.png"), nullptr);
    Sprite* empty = Sprite::createWithSpriteFrameName("no-such-frame.png");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
}

} // namespace
