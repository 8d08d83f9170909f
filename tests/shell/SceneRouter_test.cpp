// Asking for a screen readies the pictures of the screens the player may go to from it.
#include <vector>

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
            SceneRouter::setFactory(id, [] { return engine::Scene::create(); }, [this, id] { prefetched.push_back(id); });
        SceneRouter::setFactory(SceneId::Turrets, [] { return nullptr; }, [this] { prefetched.push_back(SceneId::Turrets); });
        SceneRouter::setNextScreens(SceneId::Title, {SceneId::Battle, SceneId::Skills});
        SceneRouter::setNextScreens(SceneId::Skills, {SceneId::Turrets, SceneId::Title, SceneId::Battle});
    }

    std::vector<SceneId> prefetched;
};

TEST_F(SceneRouterTest, GoingToAScreenPrefetchesItsNextScreensInTheirOrder)
{
    SceneRouter::make(SceneId::Skills);
    EXPECT_TRUE(prefetched.empty()) << "making a scene alone readies nothing";

    SceneRouter::go(SceneId::Title);
    EXPECT_EQ(prefetched, (std::vector<SceneId>{SceneId::Battle, SceneId::Skills})) << "not the turrets, two steps away";

    prefetched.clear();
    SceneRouter::go(SceneId::Skills);
    EXPECT_EQ(prefetched, (std::vector<SceneId>{SceneId::Turrets, SceneId::Title, SceneId::Battle}));

    prefetched.clear();
    SceneRouter::go(SceneId::Battle); // no next screens set: nothing to ready
    SceneRouter::go(SceneId::Turrets); // its scene cannot be made: the player stays, nothing changes
    EXPECT_TRUE(prefetched.empty());
}

} // namespace
