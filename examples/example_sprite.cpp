// A sprite on screen: a picture from the resources, placed at the middle of a scene.
#include "ExampleLoop.h"
#include "engine/scene/Sprite.h"

int main(int argc, char** argv)
{
    return example::run(argc, argv, "example_sprite", [] {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* coin = engine::Sprite::create("coin.png");
        const engine::Size window = engine::Director::instance().getWinSize();
        coin->setPosition(window.width / 2, window.height / 2); // sprites are anchored at their centre
        coin->setScale(4);
        scene->addChild(coin);
        return scene;
    });
}
