#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

/// Named frames of the sprite sheets loaded so far. A sheet is an XML property list holding a
/// "frames" dictionary (name → {"frame": "{{x,y},{w,h}}"}) and "metadata"/"textureFileName",
/// the sheet image beside it.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    /// Loads every frame of a sheet; false (reported once) when the sheet or its image is
    /// missing or damaged.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Null (reported once, naming the frame) when no loaded sheet has it.
    SpriteFrame* spriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();

private:
    std::map<std::string, Ref<SpriteFrame>> m_frames;
    std::set<std::string> m_reported;
};

} // namespace engine
