// A touch: a layer takes the finger (the mouse's left button) and the sprite follows it while
// it is down. Touch points arrive in scene coordinates, y up.
#include "ExampleLoop.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {

class FollowLayer : public engine::Layer {
public:
    static FollowLayer* create() { return engine::createAutoreleased<FollowLayer>(); }

    bool init() override
    {
        if (!engine::Layer::init()) return false;
        m_coin = engine::Sprite::create("coin.png");
        const engine::Size window = engine::Director::instance().getWinSize();
        m_coin->setPosition(window.width / 2, window.height / 2);
        m_coin->setScale(3);
        addChild(m_coin);
        setTouchEnabled(true);
        return true;
    }

    bool touchBegan(engine::Touch* touch) override
    {
        m_coin->setPosition(touch->getLocation());
        return true; // the moves and the end of this touch come here too
    }
    void touchMoved(engine::Touch* touch) override { m_coin->setPosition(touch->getLocation()); }

private:
    engine::Sprite* m_coin = nullptr; // a child of the layer
};

} // namespace

int main(int argc, char** argv)
{
    return example::run(argc, argv, "example_touch", [] {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(FollowLayer::create());
        return scene;
    });
}
