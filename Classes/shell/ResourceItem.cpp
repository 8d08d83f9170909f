/*
 * Makes autoreleased registry entries; the one-argument form hands on an empty size, which stands
 * for the picture's natural size.
 */
#include "shell/ResourceItem.h"

ResourceItem* ResourceItem::create(const char* name)
{
    return create(name, {});
}

ResourceItem* ResourceItem::create(const char* name, const engine::Size& size)
{
    return engine::createAutoreleased<ResourceItem>(name, size);
}

bool ResourceItem::init(const char* name, const engine::Size& size)
{
    m_name = name;
    m_size = size;
    return true;
}
