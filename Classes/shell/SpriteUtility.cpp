/*
 * Cuts sprites and animation frames out of picture files, sprite sheets and textures, and scales
 * nodes to a wanted size. Tile sizes and cutting rectangles are in units multiplied by the content
 * scale factor: getSize() multiplies by it and initFromSprite() divides by it again, so the two
 * belong together. The sheet last asked for is kept in currentPlist, which spares loading it again
 * for each picture cut from it.
 */
#include "shell/SpriteUtility.h"

#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"
#include "shell/GlobalUtility.h"

std::string SpriteUtility::currentPlist;

namespace {

float contentScale()
{
    return engine::Director::instance().getContentScaleFactor();
}

/// Tiles of one whole picture, row by row from the top-left.
SpriteUtility::Sprites cutTiles(engine::Sprite* picture, int columns, int rows)
{
    SpriteUtility::Sprites tiles;
    if (!picture || columns <= 0 || rows <= 0) return tiles;
    // With a scale factor of 2, a picture of 50 by 20 cut into 5 columns and 1 row gives tiles of
    // 20 by 40 here, which initFromSprite() turns back into 10 by 20.
    engine::Size tile = SpriteUtility::getSize(picture, columns, rows);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            tiles.emplace_back(SpriteUtility::initFromSprite(picture, {j * tile.width, i * tile.height,
                                                                       tile.width, tile.height}));
        }
    }
    return tiles;
}

} // namespace

engine::Sprite* SpriteUtility::initFromSprite(engine::Sprite* sprite, const engine::Rect& rect)
{
    if (!sprite) return nullptr;
    float scale = contentScale();
    const engine::Rect& shown = sprite->getTextureRect();
    // The rectangle counts from the corner of what the sprite shows, not of the whole texture, so
    // a frame inside a sheet can be cut further. With a scale factor of 2, a sprite shown from x =
    // 100 and a rectangle at x = 40 give (200 + 40) / 2 = 120.
    engine::Rect part{(shown.origin.x * scale + rect.origin.x) / scale,
                      (shown.origin.y * scale + rect.origin.y) / scale,
                      rect.size.width / scale, rect.size.height / scale};
    return engine::Sprite::createWithTexture(sprite->getTexture(), part);
}

engine::Sprite* SpriteUtility::initFromFile(const std::string& fileName, const engine::Rect& rect)
{
    return initFromSprite(engine::Sprite::create(fileName), rect);
}

SpriteUtility::Sprites SpriteUtility::initFromFile(const std::string& fileName, int columns, int rows)
{
    return cutTiles(engine::Sprite::create(fileName), columns, rows);
}

engine::Size SpriteUtility::getSize(engine::Sprite* sprite, int columns, int rows)
{
    float scale = contentScale();
    const engine::Size& size = sprite->getContentSize();
    return {size.width * scale / columns, size.height * scale / rows};
}

void SpriteUtility::initPlist(const std::string& sheet)
{
    // Only the latest sheet is remembered: going back to an earlier one hands it to the frame
    // cache again.
    if (sheet == currentPlist) return;
    currentPlist = sheet;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(engine::FileUtils::fullPathForFilename(sheet));
}

engine::Sprite* SpriteUtility::initFromPlist(const std::string& sheet, const std::string& frameName)
{
    // The sheet's frames have to be in the cache before one can be found by name.
    initPlist(sheet);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    // A missing frame (already reported by the cache) draws nothing rather than failing its users.
    return sprite ? sprite : engine::createAutoreleased<engine::Sprite>();
}

engine::Sprite* SpriteUtility::initFromPlist(const std::string& sheet, const std::string& frameName,
                                             const engine::Rect& rect)
{
    return initFromSprite(initFromPlist(sheet, frameName), rect);
}

SpriteUtility::Sprites SpriteUtility::initFromPlist(const std::string& sheet, const std::string& frameName,
                                                    int columns, int rows)
{
    return cutTiles(initFromPlist(sheet, frameName), columns, rows);
}

void SpriteUtility::sizeSprite(engine::Sprite* sprite, const engine::Size& size)
{
    engine::Texture2D* texture = sprite->getTexture(); // null for a picture that failed to load
    // An empty size keeps the scale and turns smoothing off; a real size turns it on for the
    // scaled picture. The setting belongs to the texture, so sprites sharing one follow the latest
    // call.
    if (size == engine::Size()) {
        if (texture) texture->setAliasTexParameters();
        sprite->setAnchorPoint({0, 0});
        return;
    }
    if (texture) texture->setAntiAliasTexParameters();
    setNodeSize(sprite, size);
}

void SpriteUtility::sizeSpriteProp(engine::Sprite* sprite, const engine::Size& size)
{
    // The empty size is passed on untouched, because sizeSprite() recognises it as the mark for
    // the natural size.
    sizeSprite(sprite, size == engine::Size() ? size : GlobalUtility::sizeProp(size));
}

// A picture that failed to load has no size to scale from: it keeps its scale (and draws
// nothing) instead of taking an infinite one.
void SpriteUtility::setNodeSize(engine::Node* node, const engine::Size& size)
{
    // Both scales are worked out from the old content size, so setContentSize() has to come after
    // them. A picture 100 wide set to 50 gets scale 0.5 and content width 50; a later call for 25
    // then gives 0.5 * 25 / 50 = 0.25.
    setWidth(node, size.width);
    setHeight(node, size.height);
    node->setContentSize(size);
    node->setAnchorPoint({0, 0});
}

void SpriteUtility::setWidth(engine::Node* node, float width)
{
    float content = node->getContentSize().width;
    if (content > 0) node->setScaleX(node->getScaleX() * width / content);
}

void SpriteUtility::setHeight(engine::Node* node, float height)
{
    float content = node->getContentSize().height;
    if (content > 0) node->setScaleY(node->getScaleY() * height / content);
}

engine::Size SpriteUtility::sizeNode(engine::Node* node)
{
    const engine::Size& content = node->getContentSize();
    // Gives back the size a node had before setNodeSize(), if its scale was 1 then: content width
    // 50 at scale 0.5 gives 100. The scales must not be zero.
    return {content.width / node->getScaleX(), content.height / node->getScaleY()};
}

SpriteUtility::Frames SpriteUtility::initSpriteFrames(engine::Texture2D* texture, int columns, int rows)
{
    Frames frames;
    if (!texture || columns <= 0 || rows <= 0) return frames;
    engine::Size size = texture->getContentSize();
    // The texture's size is divided as it is, without the scale factor cutTiles() uses. A texture
    // of 120 by 60 in 3 columns and 2 rows gives frames of 40 by 30, and the one at i = 1, j = 2
    // starts at (80, 30).
    float w = size.width / columns;
    float h = size.height / rows;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) frames.emplace_back(engine::SpriteFrame::create(texture, {j * w, i * h, w, h}));
    }
    return frames;
}

engine::Scale9Sprite* SpriteUtility::initScale9Sprite(const std::string& sheet, const std::string& frameName)
{
    initPlist(sheet);
    engine::Scale9Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrameName(frameName);
    // A null result is passed on, so callers have to check for it; initFromPlist() puts an empty
    // sprite in its place instead.
    if (sprite) sprite->setAnchorPoint({0, 0});
    return sprite;
}
