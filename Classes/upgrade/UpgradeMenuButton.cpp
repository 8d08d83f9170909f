/*
 * Lets code select a button: base state first, then the tiles, then the selector.
 */
#include "upgrade/UpgradeMenuButton.h"

void UpgradeMenuButton::activate()
{
    Button::activate();
    updateShow(m_selectedImage, m_normalImage);
    if (isEnabled()) callSelector(getTarget(), getDownSelector(), this);
}

void UpgradeMenuButton::disable()
{
    Button::disable();
}
