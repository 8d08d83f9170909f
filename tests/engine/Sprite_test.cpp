#include <gtest/gtest.h>

#include "support/HeadlessFixture.h"
#include "engine/PictureFile.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

class SpriteTest : public HeadlessTest {
protected:
    // 90 × 45: left half red, right half blue, like a two-state button picture.
    std::string twoTiles()
    {
        const auto path = dataDir() / "two_tiles.png";
        picture_file::write(path, 90, 45, [](int x, int) { return x < 45 ? kRed : kBlue; });
        return path.string();
    }
    picture_file::Pixels drawn(Scene* scene)
    {
        Director::instance().runWithScene(scene);
        const auto path = dataDir() / "shot.png";
        EXPECT_TRUE(screenshot(path.string()));
        return picture_file::read(path);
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

} // namespace
