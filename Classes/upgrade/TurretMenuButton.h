#pragma once

#include <string>

#include "db/DBTurret.h"
#include "engine/core/Geometry.h"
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
    static TurretMenuButton* create(const DBTurret& turret, const std::string& fileName,
                                    const engine::Size& size, Scene* scene, Selector selector);
    using UpgradeMenuButton::init;
    virtual bool init(const DBTurret& turret, const std::string& fileName, const engine::Size& size,
                      Scene* scene, Selector selector);

    /// Writes on the card whether its turret is equipped, owned, or neither (nothing written).
    void showOwnership();
    engine::Label* getOwnershipLabel() const { return m_ownership; }

    /// The button's own copy of the record; buying and equipping update it with the database.
    DBTurret& getDBTurret() { return m_turret; }
    const DBTurret& getDBTurret() const { return m_turret; }

private:
    DBTurret m_turret;
    engine::Label* m_ownership = nullptr; // a child of the button
};
