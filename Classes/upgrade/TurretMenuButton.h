#pragma once

#include <string>

#include "db/DBTurret.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "shell/Selector.h"
#include "upgrade/UpgradeMenuButton.h"

namespace engine {
class Label;
} // namespace engine

class Scene;

/// One turret of the shop row: its icon, cut from an image file of two tiles. A touch going
/// down on it calls its down selector on the scene.
class TurretMenuButton : public UpgradeMenuButton {
public:
    /// The button of `turret` from the image `fileName`, sized to the design `size` and
    /// registered as a touch area of `scene`; null when the image yields no tiles.
    static TurretMenuButton* create(DBTurret* turret, const std::string& fileName,
                                    const engine::Size& size, Scene* scene, Selector selector);
    using UpgradeMenuButton::init;
    virtual bool init(DBTurret* turret, const std::string& fileName, const engine::Size& size,
                      Scene* scene, Selector selector);

    void cleanup() override;
    /// Writes on the card whether its turret is equipped, owned, or neither (nothing written).
    void showOwnership();
    engine::Label* getOwnershipLabel() const { return m_ownership; }

    virtual DBTurret* getDBTurret() const { return m_turret.get(); }

private:
    engine::Ref<DBTurret> m_turret;
    engine::Label* m_ownership = nullptr; // a child of the button
};
