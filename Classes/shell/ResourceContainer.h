#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "shell/ResourceId.h"
#include "shell/ResourceItem.h"

/// The registry of picture files and sprite sheets with their design sizes, indexed by
/// `ResourceId`. It loads nothing itself: users build their sprites from the name and size.
class ResourceContainer {
public:
    /// Fills the registry once; later calls do nothing.
    static void initialize();
    static void shutdown();
    static void addItem(int id, const char* name, const engine::Size& size);
    /// An item at its natural size.
    static void addItem(int id, const char* name);
    /// The item of a registered id; null for an id without a row (a programming error).
    static ResourceItem* resourceById(int id);

    static std::vector<engine::Ref<ResourceItem>> mResources;
};
