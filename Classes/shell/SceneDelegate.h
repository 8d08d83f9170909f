#pragma once

/// How a modal panel freezes the scene beneath it while it is shown and unfreezes it after.
class SceneDelegate {
public:
    virtual ~SceneDelegate() = default;
    /// The panel closed.
    virtual void activateDelegates() {}
    /// A panel opened.
    virtual void deactivateDelegates() {}
};
