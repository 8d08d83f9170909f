#pragma once

#include <optional>

#include "controls/MenuFocus.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "utils/Circle.h"

class PlayedBattle;

/// Keys and pads played through the touch path a finger takes, so that no device has game
/// logic of its own. In a battle in play 1, 2 and 3 (pad A, X, Y) press the spell's button and
/// drag its aim to the mouse pointer (the pad's reticle) while held, releasing casts and Escape
/// cancels; the right trigger holds a finger on the reticle, which the left stick moves; Space,
/// P and Start pause and resume; M mutes. In menus and panels the arrows or the d-pad move a
/// visible focus and Enter or A taps it.
class PlayerControls : public engine::KeypadDelegate {
public:
    /// Listens to the keypad dispatcher until destroyed.
    PlayerControls();
    ~PlayerControls() override;
    PlayerControls(const PlayerControls&) = delete;
    PlayerControls& operator=(const PlayerControls&) = delete;

    /// Moves the reticle by the stick and drags the held aim or trigger finger after the
    /// pointer or the reticle; call once before each frame.
    void beforeFrame();
    bool keyChanged(engine::Key key, bool pressed) override;

    const MenuFocus& focus() const { return m_focus; }
    /// The reticle in scene coordinates; none until a pad aims in this battle.
    std::optional<engine::Vec2> reticle() const;

private:
    enum class Aim { Pointer, Reticle };
    struct HeldSpell {
        engine::Key key;
        Aim aim;
        bool aimed;           // the spell has an aim to drag (the shield has none)
        engine::Vec2 button;  // centre of its button
        engine::Vec2 at;      // where the finger is
    };

    /// The battle when one is in play (no panel over it); null otherwise.
    static PlayedBattle* battleInPlay();
    bool spellKey(engine::Key key, unsigned spell, Aim aim, bool pressed);
    void trigger(bool pressed);
    bool togglePause();
    void mute();
    engine::Vec2 aimPoint(Aim aim) const;
    void moveReticle(PlayedBattle* battle);
    void forgetBattle();

    MenuFocus m_focus;
    std::optional<HeldSpell> m_spell;
    std::optional<engine::Vec2> m_firingAt; // the trigger's finger, while down
    engine::Ref<Circle> m_reticle;
    engine::Vec2 m_reticlePoint;
    const PlayedBattle* m_battle = nullptr; // only compared: the battle the held touches went to
};
