#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

/// The targets a pause-all returned, retained until they are resumed.
using TargetSet = std::vector<Ref<Object>>;

} // namespace engine
