#pragma once

/// Shapes of the connectors between skill buttons: frames of "upgrade_menu_lines.plist".
enum MenuLine : int {
    MenuLineSingle = 0, // "one.png": to the one skill that hangs from a button
    MenuLineFork = 1,   // "triple.png": to the three skills that hang from a button
};
