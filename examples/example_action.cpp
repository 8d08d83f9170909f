// An action: the sprite walks to the right and back, turning, for ever. Actions are timed by
// the frames, so the same number of frames always ends in the same place.
#include "ExampleLoop.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

int main(int argc, char** argv)
{
    return example::run(argc, argv, "example_action", [] {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* coin = engine::Sprite::create("coin.png");
        const engine::Size window = engine::Director::instance().getWinSize();
        coin->setPosition(window.width / 4, window.height / 2);
        coin->setScale(3);
        scene->addChild(coin);
        const engine::Vec2 step(window.width / 2, 0);
        coin->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::Spawn::create({engine::MoveBy::create(1.5f, step), engine::RotateTo::create(1.5f, 180)}),
            engine::Spawn::create({engine::MoveBy::create(1.5f, step * -1), engine::RotateTo::create(1.5f, 360)}),
        })));
        return scene;
    });
}
