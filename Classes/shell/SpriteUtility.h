#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

/// Sprite helpers: tiles cut from a picture (row by row from the top-left), sizing to pixel or
/// design sizes (anchor at the bottom-left corner), animation frames and nine-slice frames.
/// Rectangles are in pixels of the picture, y down; sizes in pixels unless called design sizes.
class SpriteUtility {
public:
    using Sprites = std::vector<engine::Ref<engine::Sprite>>;
    using Frames = std::vector<engine::Ref<engine::SpriteFrame>>;

    /// A new sprite showing `rect` of the sprite's own picture.
    static engine::Sprite* initFromSprite(engine::Sprite* sprite, const engine::Rect& rect);
    static engine::Sprite* initFromFile(const std::string& fileName, const engine::Rect& rect);
    /// Empty with 0 columns or rows.
    static Sprites initFromFile(const std::string& fileName, int columns, int rows);
    /// Tile size: the sprite's size divided by columns and by rows.
    static engine::Size getSize(engine::Sprite* sprite, int columns, int rows);

    /// Loads the sheet into the frame cache unless it was the last one loaded.
    static void initPlist(const std::string& sheet);
    static engine::Sprite* initFromPlist(const std::string& sheet, const std::string& frameName);
    static engine::Sprite* initFromPlist(const std::string& sheet, const std::string& frameName,
                                         const engine::Rect& rect);
    static Sprites initFromPlist(const std::string& sheet, const std::string& frameName, int columns, int rows);

    /// Scales the sprite to `size` pixels with smooth filtering; (0, 0) keeps its scale and
    /// switches to pixelated filtering. Either way the anchor becomes (0, 0).
    static void sizeSprite(engine::Sprite* sprite, const engine::Size& size);
    /// `sizeSprite` with a design size scaled by the screen's height factor.
    static void sizeSpriteProp(engine::Sprite* sprite, const engine::Size& size);
    /// As `sizeSprite` for any node, leaving textures alone.
    static void setNodeSize(engine::Node* node, const engine::Size& size);
    static void setWidth(engine::Node* node, float width);
    static void setHeight(engine::Node* node, float height);
    /// (content width / horizontal scale, content height / vertical scale).
    static engine::Size sizeNode(engine::Node* node);

    /// Animation frames of a texture, row by row.
    static Frames initSpriteFrames(engine::Texture2D* texture, int columns, int rows);
    /// A nine-slice sprite of a sheet frame, anchored at (0, 0).
    static engine::Scale9Sprite* initScale9Sprite(const std::string& sheet, const std::string& frameName);

    /// The sheet last loaded into the frame cache ("" before any).
    static std::string currentPlist;
};
