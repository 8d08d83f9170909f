#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/HeadlessFixture.h"
#include "engine/PictureFile.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

const std::filesystem::path kGolden = std::filesystem::path(STONEWATCH_ENGINE_TEST_DIR) / "golden" / "scene.png";

// A background of vertex colours and a few lines: the untextured half of the renderer.
class Backdrop : public Node {
public:
    static Backdrop* create() { return createAutoreleased<Backdrop>(); }
    void draw(Renderer& renderer, const AffineTransform& world) override
    {
        const Color4B dusk{40, 30, 90, 255}, glow{200, 110, 60, 255};
        const Vertex quad[6] = {{world.apply({0, 0}), {}, glow},    {world.apply({160, 0}), {}, glow},
                                {world.apply({0, 120}), {}, dusk},  {world.apply({0, 120}), {}, dusk},
                                {world.apply({160, 0}), {}, glow},  {world.apply({160, 120}), {}, dusk}};
        renderer.drawTriangles(nullptr, quad, 6);
        renderer.drawLine(world, {0, 20}, {160, 28}, {0.2f, 0.8f, 0.3f, 1}, 3);
        renderer.drawCircle(world, {130, 95}, 14, 0, 24, true, {0.3f, 0.9f, 1, 1}, 2);
        const Vec2 roof[3] = {{8, 96}, {28, 116}, {48, 96}};
        renderer.drawSolidPolygon(world, roof, 3, {0.9f, 0.8f, 0.2f, 0.8f});
    }
};

// Four 8 x 8 quarters of distinct colours: any turn, flip or misplaced texture shows.
Color4B quarter(int x, int y)
{
    static const Color4B colors[4] = {{230, 50, 50, 255}, {50, 200, 60, 255}, {60, 80, 230, 255}, {240, 240, 240, 255}};
    return colors[(x / 8) + 2 * (y / 8)];
}

int channelDistance(Color4B p, Color4B q)
{
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
}

// How many pixels of `shot` match no pixel of `golden` within one pixel of the same place
// by `tolerance` in every channel. Renderers put edges half a pixel apart (OpenGL and SDL's
// software rasteriser do); a wrong transform, texture rectangle, tint or blend moves or
// changes far more than that.
int pixelsUnmatched(const picture_file::Pixels& shot, const picture_file::Pixels& golden, int tolerance)
{
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            int best = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int gx = std::clamp(x + dx, 0, golden.width - 1), gy = std::clamp(y + dy, 0, golden.height - 1);
                    best = std::min(best, channelDistance(shot.at(x, y), golden.at(gx, gy)));
                }
            if (best > tolerance) ++count;
        }
    return count;
}

class GoldenImageTest : public HeadlessTest {
protected:
    Size surfaceSize() const override { return {160, 120}; }

    Scene* scene()
    {
        const auto quarters = dataDir() / "quarters.png";
        picture_file::write(quarters, 16, 16, quarter);
        // Renderers filter smoothly each in their own way; nearest texels look alike everywhere.
        Texture2D* texture = TextureCache::instance().addImage(quarters.string());
        texture->setAliasTexParameters();
        Scene* scene = Scene::create();
        scene->addChild(Backdrop::create());

        // A turned, scaled parent carries a child placed in its own space.
        Node* arm = Node::create();
        arm->setPosition(50, 60);
        arm->setRotation(30);
        arm->setScale(1.5f);
        scene->addChild(arm);
        Sprite* held = Sprite::create(quarters.string());
        held->setPosition(12, 0);
        arm->addChild(held);

        Sprite* mirrored = Sprite::create(quarters.string());
        mirrored->setPosition(100, 60);
        mirrored->setFlipX(true);
        mirrored->setColor({255, 200, 120});
        mirrored->setOpacity(160);
        mirrored->setScaleY(2);
        scene->addChild(mirrored);

        Sprite* glow = Sprite::create(quarters.string());
        glow->setPosition(128, 40);
        glow->setBlendMode(BlendMode::Additive);
        scene->addChild(glow);

        Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 16, 16)));
        panel->setPreferredSize({60, 22});
        panel->setPosition(40, 18);
        scene->addChild(panel);

        Label* title = Label::create("Stone", "font/helveticaneueltstdbd.ttf", 14);
        title->setAnchorPoint({0, 0});
        title->setPosition(70, 92);
        title->setFontColor({255, 220, 120});
        scene->addChild(title);
        return scene;
    }
};

TEST_F(GoldenImageTest, SceneLooksAsCommitted)
{
    Director::instance().runWithScene(scene());
    stepFrames(1);
    const auto shotPath = dataDir() / "scene.png";
    ASSERT_TRUE(screenshot(shotPath.string()));
    if (std::getenv("STONEWATCH_UPDATE_GOLDEN")) std::filesystem::copy_file(shotPath, kGolden, std::filesystem::copy_options::overwrite_existing);

    const auto golden = picture_file::read(kGolden);
    const auto shot = picture_file::read(shotPath);
    ASSERT_EQ(golden.width, 160) << "cannot read " << kGolden;
    ASSERT_EQ(shot.width, golden.width);
    ASSERT_EQ(shot.height, golden.height);
    const int unmatched = pixelsUnmatched(shot, golden, 6);
    if (unmatched > int(shot.data.size() / 200)) {
        const auto kept = std::filesystem::temp_directory_path() / "stonewatch-golden-actual.png";
        std::filesystem::copy_file(shotPath, kept, std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << unmatched << " pixels differ from " << kGolden << "; this run's picture: " << kept;
    }
}

} // namespace
