// Asking for a screen readies the pictures of the screens the player may go to from it.
#include <map>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "shell/SceneRouter.h"
#include "support/HeadlessFixture.h"

namespace {

class SceneRouterTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        SceneRouter::clear();
        for (SceneId id : {SceneId::Title, SceneId::Skills, SceneId::Battle})
            SceneRouter::setFactory(id, [] { return engine::Scene::create(); }, [this, id] { ++prefetched[id]; });
        SceneRouter::setFactory(SceneId::Turrets, [] { return nullptr; }, [this] { ++prefetched[SceneId::Turrets]; });
    }

    std::map<SceneId, int> prefetched;
};

TEST_F(SceneRouterTest, GoingToAScreenPrefetchesEveryOtherOnce)
{
    SceneRouter::make(SceneId::Skills);
    EXPECT_TRUE(prefetched.empty()) << "making a scene alone readies nothing";

    SceneRouter::go(SceneId::Skills);
    EXPECT_EQ(prefetched, (std::map<SceneId, int>{{SceneId::Title, 1}, {SceneId::Turrets, 1}, {SceneId::Battle, 1}}));

    prefetched.clear();
    SceneRouter::go(SceneId::Turrets); // its scene cannot be made: the player stays, nothing changes
    EXPECT_TRUE(prefetched.empty());
}

} // namespace
