#pragma once

#include "engine/core/Object.h"

class Magic;
class SceneItem;

/// Pairs a spell with the descriptor of its button. Both are borrowed: the magic manager
/// holds them.
class MagicButtonBean : public engine::Object {
public:
    static MagicButtonBean* create(Magic* magic, SceneItem* sceneItem);
    bool init(Magic* magic, SceneItem* sceneItem);

    virtual Magic* getMagic() const { return m_magic; }
    virtual void setMagic(Magic* magic) { m_magic = magic; }
    virtual SceneItem* getSceneItem() const { return m_sceneItem; }
    virtual void setSceneItem(SceneItem* sceneItem) { m_sceneItem = sceneItem; }

private:
    Magic* m_magic = nullptr;
    SceneItem* m_sceneItem = nullptr;
};
