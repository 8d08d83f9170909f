#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "shell/Selector.h"

class Button;

/// Descriptor of one button: its id, the frame or image it is cut from, and the method of the
/// target to call when it is activated. Names are borrowed (the game passes string literals).
class SceneItem : public engine::Object {
public:
    /// A new autoreleased item with no button.
    static SceneItem* create(std::uint32_t id, const char* buttonName, Selector selector);
    bool init(std::uint32_t id, const char* buttonName, Selector selector);

    virtual std::uint32_t getId() const;
    virtual void setId(std::uint32_t id);
    virtual const char* getButtonName() const;
    virtual void setButtonName(const char* buttonName);
    /// The key of the word written on the button; by default the one its frame name gives.
    virtual const char* getWordKey() const;
    virtual void setWordKey(const char* wordKey);
    virtual Selector getSelector() const;
    virtual void setSelector(Selector selector);
    /// The button built for the item (borrowed: the scene owns it); null unless one was built.
    virtual Button* getButton() const;
    virtual void setButton(Button* button);

private:
    std::uint32_t m_id = 0;
    const char* m_buttonName = nullptr;
    Selector m_selector = nullptr;
    const char* m_wordKey = nullptr;
    Button* m_button = nullptr;
};
