#pragma once

#include <functional>

#include "menus/StageSummary.h"

namespace engine {
class Layer;
class Node;
} // namespace engine

/// What the battle panels are bound to at a stage's start; the panels know no battle class.
struct PanelBinding {
    engine::Layer* battle = nullptr;       // frozen while a panel shows; owned by the running scene
    engine::Node* panelLayer = nullptr;    // holds the shade and the panels; a child of the battle
    std::function<StageSummary()> summary; // the stage's figures, read as an end panel opens
    std::function<void()> replay;          // starts the stage again
    std::function<void()> relabel;         // draws the battle's own words again, after a change of language
};
