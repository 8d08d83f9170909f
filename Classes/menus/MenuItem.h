#pragma once

#include "menus/SceneItem.h"

/// A descriptor whose pressed look is a frame of its own rather than a tile (title buttons).
class MenuItem : public SceneItem {
public:
    static MenuItem* create(std::uint32_t id, const char* buttonName, const char* buttonSelectedName,
                            Selector selector);
    bool init(std::uint32_t id, const char* buttonName, const char* buttonSelectedName,
              Selector selector);

    virtual const char* getButtonSelectedName() const;
    virtual void setButtonSelectedName(const char* buttonSelectedName);

private:
    const char* m_buttonSelectedName = nullptr;
};
