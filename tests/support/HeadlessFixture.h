#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

/// Base of every test that needs the engine: a headless director on an off-screen surface
/// (no window, no audio device), resources from the source tree's Resources/, and a fresh
/// temporary data folder removed after the test. Frames are stepped by hand.
class HeadlessTest : public ::testing::Test {
protected:
    /// Surface size of the headless director; override to test other screens.
    virtual engine::Size surfaceSize() const { return {480, 320}; }

    void SetUp() override;
    void TearDown() override;

    /// Runs `count` frames of 1/60 s.
    void stepFrames(int count);
    /// Runs frames until `seconds` of game time have passed.
    void stepSeconds(float seconds);

    /// Injects a finger at scene coordinates (y up).
    void touchBegin(engine::Vec2 location, int finger = 0);
    void touchMove(engine::Vec2 location, int finger = 0);
    void touchEnd(engine::Vec2 location, int finger = 0);
    void touchCancel(engine::Vec2 location, int finger = 0);
    void pressBack();
    /// A finger down and up at the middle of `node` (a button, a menu item) as it shows on screen.
    void tap(const engine::Node* node);

    const std::filesystem::path& dataDir() const { return m_dataDir; }
    /// Writes the current frame as PNG (for golden images and eyeballing).
    bool screenshot(const std::string& path);
    /// Where screenshots meant for looking at go: the folder named by STONEWATCH_SCREENS_DIR
    /// (`make screens` sets it to docs/screens), else `fallback`; made when missing.
    static std::filesystem::path screensFolder(const std::filesystem::path& fallback);
    /// "name-WxH.png" for a screen of `size`.
    static std::string screenFile(const std::string& name, engine::Size size);

private:
    std::filesystem::path m_dataDir;
};
