#pragma once

#include <optional>
#include <vector>

/// The stack of shown battle panel ids (the last one is on top).
class MenuContainer {
public:
    static void push(unsigned id);
    /// Removes the top id and returns it; nothing on an empty stack.
    static std::optional<unsigned> pop();
    static bool isEmpty();
    static void reset();
    /// The ids from bottom to top.
    static const std::vector<unsigned>& ids();

private:
    static std::vector<unsigned> mMenus;
};
