#pragma once

#include <string>

#include "shell/TiledSpriteButton.h"

class MagicEnergySprite;

/// A spell button: dark while its refill sweep runs, and it remembers whether the last touch
/// on it ended inside (the magic manager's casting rule reads that).
class MagicMenuItem : public TiledSpriteButton {
public:
    /// `size` is the design size of the button; `timeDelay` the seconds its sweep derives from.
    static MagicMenuItem* create(const char* sheetName, const std::string& frameName, const engine::Size& size,
                                 float timeDelay);
    static MagicMenuItem* create(const char* sheetName, const std::string& frameName, const engine::Size& size,
                                 float timeDelay, engine::Object* target, Selector selector);
    using TiledSpriteButton::init;
    bool init(const char* sheetName, const std::string& frameName, const engine::Size& size, float timeDelay,
              engine::Object* target, Selector selector);

    /// Disables the button and starts its sweep.
    void reset();
    /// Shows the normal look while `point` is over the button (a spell being aimed).
    void updateActive(engine::Vec2 point);

    /// Shows the button armed (a tap chose its spell; the next press on the field casts it) or
    /// back to its usual look. Arming forgets that the tap ended on the button.
    void setArmed(bool armed);
    bool isArmed() const { return m_armed; }

    void up(engine::Touch* touch) override;
    /// Ignored while the sweep runs or when already lit.
    void activate() override;
    void cleanup() override;

    virtual bool getInTouch() const { return m_inTouch; }
    virtual void setInTouch(bool inTouch) { m_inTouch = inTouch; }

    MagicEnergySprite* getEnergySprite() const { return m_energySprite; }

private:
    MagicEnergySprite* m_energySprite = nullptr; // child of the button, under its pictures
    bool m_inTouch = false;
    bool m_armed = false;
};
