/*
 * Keeps one warning label on the running scene in step with SaveState. No label is remembered
 * here: each call looks it up by tag on the scene running at that moment, so a scene that takes
 * over during a failure gets its own notice at the next call.
 */
#include "shell/SaveNotice.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/SaveState.h"

namespace {

// Above every layer and panel a scene has.
constexpr int kNoticeZOrder = 10000;
constexpr int kNoticeTag = 0x5A7E;
const engine::Color3B kNoticeColor{255, 120, 90};

engine::Label* createNotice()
{
    engine::Label* label = FontUtility::create("notice.unsaved", GlobalUtility::applyDimension(11));
    label->setFontColor(kNoticeColor);
    label->setOutline(2);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(GlobalUtility::screenWidth() * 0.5f, GlobalUtility::screenHeight() * 0.8f);
    return label;
}

} // namespace

void SaveNotice::update()
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    // Without this lookup a new label would be added every frame for as long as the failure lasts.
    engine::Node* shown = scene->getChildByTag(kNoticeTag);
    if (SaveState::isFailing() && !shown) scene->addChild(createNotice(), kNoticeZOrder, kNoticeTag);
    if (!SaveState::isFailing() && shown) shown->removeFromParent();
}
