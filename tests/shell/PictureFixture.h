#pragma once

#include <string>

#include "ShellFiles.h"
#include "engine/services/FileUtils.h"
#include "shell/GlobalUtility.h"
#include "shell/SpriteUtility.h"
#include "support/HeadlessFixture.h"
#include "tests/engine/PictureFile.h"

/// A headless 800 by 480 screen (height factor 1.5) whose packaged files are a few small
/// pictures: "pair.png" 90x45 (two tiles), "grid.png" 90x40 (3 by 2 cells of 30x20), and the
/// sheet "sheet.plist" whose frame "row.png" is a 90x30 strip at (10, 5) of "sheet.png".
class PictureTest : public HeadlessTest {
protected:
    engine::Size surfaceSize() const override { return {800, 480}; }

    void SetUp() override
    {
        HeadlessTest::SetUp();
        auto grey = [](int, int) { return engine::Color4B{128, 128, 128, 255}; };
        picture_file::write(m_resources.path() / "pair.png", 90, 45, grey);
        picture_file::write(m_resources.path() / "grid.png", 90, 40, grey);
        picture_file::write(m_resources.path() / "sheet.png", 128, 64, grey);
        writeResource(m_resources, "sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
<key>row.png</key><dict><key>frame</key><string>{{10,5},{90,30}}</string></dict>
</dict>
<key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>
)");
        engine::FileUtils::setResourceRoot(m_resources.path().string());
        SpriteUtility::currentPlist.clear();
        GlobalUtility::initialize();
        GlobalUtility::initScreenSize();
    }

    TempFolder m_resources;
};
