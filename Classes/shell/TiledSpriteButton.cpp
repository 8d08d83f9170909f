/*
 * Builds a button out of tiles cut from one picture and shows a state by attaching that state's
 * sprite as a child. The create overloads end in make, and the shorter init overloads forward to
 * the seven-argument one, which cuts, sizes and stores the tiles. down, up, activate and disable
 * call Button first and then swap pictures through updateShow. The image members hold references,
 * so a sprite taken off the button stays alive for the next swap.
 */
#include "shell/TiledSpriteButton.h"

#include "shell/SpriteUtility.h"

namespace {

/// Makes a button with `init(args...)`; the half-built one is destroyed when init fails.
template <typename... Args>
TiledSpriteButton* make(Args&&... args)
{
    return engine::createAutoreleased<TiledSpriteButton>(static_cast<Args&&>(args)...);
}

} // namespace

TiledSpriteButton* TiledSpriteButton::create(const char* sheet, const std::string& fileName, int columns,
                                             int rows, const engine::Size& size, engine::Object* target,
                                             Selector selector)
{
    return make(sheet, fileName, columns, rows, size, target, selector);
}

TiledSpriteButton* TiledSpriteButton::create(const char* sheet, const std::string& fileName,
                                             const engine::Size& size, engine::Object* target, Selector selector)
{
    return make(sheet, fileName, size, target, selector);
}

TiledSpriteButton* TiledSpriteButton::create(const std::string& fileName, int columns, int rows,
                                             const engine::Size& size, engine::Object* target, Selector selector)
{
    return make(fileName, columns, rows, size, target, selector);
}

TiledSpriteButton* TiledSpriteButton::create(const char* sheet, const std::string& fileName,
                                             const engine::Size& size)
{
    return create(sheet, fileName, size, nullptr, nullptr);
}

bool TiledSpriteButton::init(const char* sheet, const std::string& fileName, int columns, int rows,
                             const engine::Size& size, engine::Object* target, Selector selector)
{
    if (!Button::init(target, selector, size)) return false;
    SpriteUtility::Sprites tiles = sheet ? SpriteUtility::initFromPlist(sheet, fileName, columns, rows)
                                         : SpriteUtility::initFromFile(fileName, columns, rows);
    // One tile cannot give both a normal and a pressed look, so init fails and create returns
    // null. With exactly two tiles the disabled image stays null.
    if (tiles.size() < 2) return false;
    m_normalImage = tiles[0];
    m_selectedImage = tiles[1];
    m_disabledImage = tiles.size() > 2 ? tiles[2].get() : nullptr;
    // sizeSpriteProp also moves each anchor to the bottom-left corner, so the pictures cover the
    // same spot when swapped.
    for (engine::Sprite* image : {m_normalImage.get(), m_selectedImage.get(), m_disabledImage.get()}) {
        if (image) SpriteUtility::sizeSpriteProp(image, size);
    }
    setContentSize(m_normalImage->getContentSize());
    addChild(m_normalImage);
    return true;
}

bool TiledSpriteButton::init(const char* sheet, const std::string& fileName, const engine::Size& size,
                             engine::Object* target, Selector selector)
{
    return init(sheet, fileName, 3, 1, size, target, selector);
}

bool TiledSpriteButton::init(const std::string& fileName, int columns, int rows, const engine::Size& size,
                             engine::Object* target, Selector selector)
{
    return init(nullptr, fileName, columns, rows, size, target, selector);
}

bool TiledSpriteButton::down(engine::Touch* touch)
{
    bool hit = Button::down(touch);
    // A disabled button keeps its picture, yet the hit is still reported to the caller.
    if (hit && m_enabled) updateShow(m_selectedImage, m_normalImage);
    return hit;
}

void TiledSpriteButton::up(engine::Touch* touch)
{
    Button::up(touch);
    // m_enabled is read after Button::up: if that call disabled the button, the disabled picture
    // stays.
    if (m_enabled) updateShow(m_normalImage, m_selectedImage);
}

void TiledSpriteButton::cancel(engine::Touch* touch)
{
    // While the touch is still inside the button, nothing is cancelled and the pressed picture
    // stays.
    if (m_enabled && !containsPoint(touch->getLocation())) Button::cancel(touch);
}

void TiledSpriteButton::cancel()
{
    updateShow(m_normalImage, m_selectedImage);
}

// Without a disabled image the pictures stay as they are; only the state changes.
void TiledSpriteButton::activate()
{
    if (m_enabled) return;
    Button::activate();
    if (m_disabledImage) updateShow(m_normalImage, m_disabledImage);
}

void TiledSpriteButton::disable()
{
    if (!m_enabled) return;
    Button::disable();
    if (!m_disabledImage) return;
    updateShow(m_disabledImage, m_normalImage);
    // Either picture may be attached, so both are taken off; this second call finds the disabled
    // one already added and only removes.
    updateShow(m_disabledImage, m_selectedImage);
}

void TiledSpriteButton::cleanup()
{
    Button::cleanup();
    m_normalImage = nullptr;
    m_selectedImage = nullptr;
    m_disabledImage = nullptr;
}

void TiledSpriteButton::updateShow(engine::Sprite* shown, engine::Sprite* hidden)
{
    // The parent checks let calls repeat: an attached sprite is not added twice, and one that is
    // not this button's child is left where it is.
    if (shown && !shown->getParent()) addChild(shown);
    if (hidden && hidden->getParent() == this) hidden->removeFromParentAndCleanup(false);
}
