/*
 * Reads sprite sheets into one map from frame name to frame and answers lookups from it. The XML
 * parser feeds SheetReader, which keeps names and rectangles as text; addSpriteFramesWithFile then
 * finds the image beside the sheet, loads it if the director is initialized, and adds the frames.
 * A sheet must be loaded before its names are asked for. Failed loads and failed lookups share
 * m_reported, where a prefix keeps the two kinds apart.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SaxParser.h"

namespace engine {

namespace {

// Reads the two parts of a sheet that matter: every frame's rectangle and the image name.
class SheetReader : public SaxDelegator {
public:
    std::vector<std::pair<std::string, std::string>> frames; // name, "{{x,y},{w,h}}"
    std::string imageName;

    void startElement(const char* name, const char**) override
    {
        m_text.clear();
        // The key read last names the dictionary now opening. Inside the entry for a frame "hero",
        // m_path holds an empty string, "frames" and "hero".
        if (std::string_view(name) == "dict") m_path.push_back(m_key);
    }
    void endElement(const char* name) override
    {
        const std::string_view element(name);
        if (element == "dict" && !m_path.empty()) m_path.pop_back();
        else if (element == "key") m_key = m_text;
        else if (element == "string") takeString();
        m_text.clear();
    }
    // A parser may deliver one text in several pieces, so they are joined until the element ends.
    void textHandler(const char* text, int length) override { m_text.append(text, std::size_t(length)); }

private:
    void takeString()
    {
        // m_path[0] is the root dictionary, which has no key.
        if (m_path.size() == 3 && m_path[1] == "frames" && m_key == "frame")
            frames.emplace_back(m_path[2], m_text);
        else if (m_path.size() == 2 && m_path[1] == "metadata" && m_key == "textureFileName")
            imageName = m_text;
    }

    std::vector<std::string> m_path;
    std::string m_key;
    std::string m_text;
};

bool parseRect(std::string text, Rect& rect)
{
    // "{{2,4},{30,40}}" becomes "2,4,30,40", which the pattern below can read.
    std::erase_if(text, [](char c) { return c == '{' || c == '}' || c == ' '; });
    float x, y, w, h;
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f", &x, &y, &w, &h) != 4) return false;
    // sscanf takes "nan" and "inf" as numbers: a rectangle of them is as damaged as a negative one.
    const bool finite = std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h);
    if (!finite || w < 0 || h < 0) return false;
    rect = Rect(x, y, w, h);
    return true;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance()
{
    // Never destroyed: the director empties it at shutdown, whatever the order of exit.
    static SpriteFrameCache& cache = *new SpriteFrameCache();
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath)
{
    const std::string fullPath = FileUtils::fullPathForFilename(plistPath);
    auto fail = [&](const std::string& problem) {
        // insert succeeds only the first time, so a sheet that later fails for another reason
        // stays silent.
        if (m_reported.insert("sheet:" + fullPath).second)
            std::fprintf(stderr, "stonewatch: sprite sheet %s: %s\n", fullPath.c_str(), problem.c_str());
        return false;
    };

    SaxParser parser;
    SheetReader reader;
    parser.init("UTF-8");
    parser.setDelegator(&reader);
    if (!parser.parse(fullPath)) return fail(parser.lastError().empty() ? "cannot be read" : parser.lastError());
    if (reader.imageName.empty()) return fail("names no textureFileName");
    // Checked before the join below, because an absolute name on the right of a path's / operator
    // would replace the sheet's folder.
    if (!FileUtils::isConfinedName(reader.imageName))
        return fail("its textureFileName \"" + reader.imageName + "\" leaves the sheet's folder");

    const std::string imagePath = (std::filesystem::path(fullPath).parent_path() / reader.imageName).string();
    if (!FileUtils::fileExists(imagePath)) return fail("its image " + imagePath + " is missing");
    // Without a renderer (logic-only runs) the frames keep their sizes but have no texture.
    Texture2D* texture = nullptr;
    if (Director::instance().isInitialized()) {
        texture = TextureCache::instance().addImage(imagePath);
        if (!texture) return fail("its image " + imagePath + " cannot be loaded");
    }

    for (const auto& [name, rectText] : reader.frames) {
        Rect rect;
        // Frames ahead of a bad one are already in the cache and stay there, although the call
        // returns false.
        if (!parseRect(rectText, rect)) return fail("frame " + name + " has a bad rectangle \"" + rectText + "\"");
        addSpriteFrame(SpriteFrame::create(texture, rect), name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    // A name already present gets the new frame, so the sheet loaded last wins.
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name)
{
    if (auto found = m_frames.find(name); found != m_frames.end()) return found->second.get();
    if (m_reported.insert("frame:" + name).second)
        std::fprintf(stderr, "stonewatch: no loaded sprite sheet has the frame %s\n", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeAllSpriteFrames()
{
    // m_reported is kept, so problems already told are not repeated after a reload.
    m_frames.clear();
}

} // namespace engine
