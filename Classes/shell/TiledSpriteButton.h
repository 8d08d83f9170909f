#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "shell/Button.h"

/// A button whose normal, selected and (with 3 or more tiles) disabled looks are tiles cut from
/// one picture: an image file, or a frame of a sprite sheet. Tiles come row by row from the
/// top-left. Sizes are design sizes ((0, 0): the tile's natural size).
class TiledSpriteButton : public Button {
public:
    /// `sheet` is a sprite sheet name and `fileName` one of its frames, or `sheet` is null and
    /// `fileName` an image file. Null when the picture yields fewer than 2 tiles.
    static TiledSpriteButton* create(const char* sheet, const std::string& fileName, int columns, int rows,
                                     const engine::Size& size, engine::Object* target, Selector selector);
    /// 3 by 1 tiles of a sheet frame.
    static TiledSpriteButton* create(const char* sheet, const std::string& fileName, const engine::Size& size,
                                     engine::Object* target, Selector selector);
    /// Tiles of an image file.
    static TiledSpriteButton* create(const std::string& fileName, int columns, int rows, const engine::Size& size,
                                     engine::Object* target, Selector selector);
    /// 3 by 1 tiles of a sheet frame, no target.
    static TiledSpriteButton* create(const char* sheet, const std::string& fileName, const engine::Size& size);

    using Button::init;
    virtual bool init(const char* sheet, const std::string& fileName, int columns, int rows,
                      const engine::Size& size, engine::Object* target, Selector selector);
    bool init(const char* sheet, const std::string& fileName, const engine::Size& size, engine::Object* target,
              Selector selector);
    bool init(const std::string& fileName, int columns, int rows, const engine::Size& size,
              engine::Object* target, Selector selector);

    bool down(engine::Touch* touch) override;
    void up(engine::Touch* touch) override;
    void cancel(engine::Touch* touch) override;
    /// Shows the normal picture, enabled or not; calls no selector.
    void cancel() override;
    void activate() override;
    void disable() override;
    void cleanup() override;

    virtual engine::Sprite* getNormalImage() const { return m_normalImage.get(); }
    virtual void setNormalImage(engine::Sprite* image) { m_normalImage = image; }
    virtual engine::Sprite* getSelectedImage() const { return m_selectedImage.get(); }
    virtual void setSelectedImage(engine::Sprite* image) { m_selectedImage = image; }
    virtual engine::Sprite* getDisabledImage() const { return m_disabledImage.get(); }
    virtual void setDisabledImage(engine::Sprite* image) { m_disabledImage = image; }

    /// Adds `shown` as a child unless it has a parent; takes `hidden` off the button (without
    /// clean-up) if it has one. Either may be null.
    void updateShow(engine::Sprite* shown, engine::Sprite* hidden);

protected:
    engine::Ref<engine::Sprite> m_normalImage;
    engine::Ref<engine::Sprite> m_selectedImage;
    engine::Ref<engine::Sprite> m_disabledImage; // null for a two-tile picture
};
