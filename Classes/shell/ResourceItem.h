#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

/// One picture of the registry: a file name and the design size it is shown at.
class ResourceItem : public engine::Object {
public:
    /// `name` is not copied: it must live for the whole run (the registry passes literals).
    static ResourceItem* create(const char* name);
    static ResourceItem* create(const char* name, const engine::Size& size);
    bool init(const char* name, const engine::Size& size);

    virtual const char* getName() const { return m_name; }
    virtual void setName(const char* name) { m_name = name; }
    /// Design size; (0, 0) is the picture's natural size.
    virtual engine::Size getSize() const { return m_size; }
    virtual void setSize(const engine::Size& size) { m_size = size; }

private:
    const char* m_name = nullptr;
    engine::Size m_size;
};
