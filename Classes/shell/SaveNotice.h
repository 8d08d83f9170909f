#pragma once

/// The line over every scene that tells the player their progress is not being saved, for as
/// long as `SaveState` reports a failing save.
class SaveNotice {
public:
    /// Puts the notice on the running scene or takes it away, as `SaveState` says; once a frame.
    static void update();
};
