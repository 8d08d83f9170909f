#include "PanelLayout.h"

#include "engine/scene/Node.h"

engine::Rect placedRect(const engine::Node* node)
{
    // Sized sprites keep their shown size as content size.
    return {node->getPosition(), node->getContentSize()};
}

engine::Rect itemRect(const engine::Node* item)
{
    engine::Rect box = item->boundingBox();
    box.origin = box.origin + item->getParent()->getPosition();
    return box;
}
