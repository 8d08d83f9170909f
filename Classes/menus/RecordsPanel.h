#pragma once

#include "menus/OverlayPanel.h"

/// The player's local records, opened by the leaderboard button: the best stage won, the most
/// kills in a stage, the coins earned in all and the fastest wins of the highest stages, each
/// with the day it was set.
class RecordsPanel : public OverlayPanel {
public:
    static RecordsPanel* open() { return OverlayPanel::open<RecordsPanel>(); }
    bool init() override;
    /// The rows as shown, top first (tests read them).
    const std::vector<std::string>& rows() const { return m_rows; }

private:
    std::vector<std::string> m_rows;
};
