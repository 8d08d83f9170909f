/*
 * Turns the stored stage records into lines of text and lays them out as labels down the panel.
 * init() first sorts the records by kind into m_rows, holding the fastest wins back in a list of
 * their own to be ordered and cut, and then makes one label per row. The rows are read once, as
 * the panel is built.
 */
#include "menus/RecordsPanel.h"

#include <algorithm>
#include <cstdio>

#include "db/DBManager.h"
#include "db/LocalRecords.h"
#include "engine/scene/Label.h"
#include "shell/FontUtility.h"
#include "shell/LocalizedString.h"

namespace {

constexpr float kTitleBand = 0.13f, kRowBand = 0.085f, kMargin = 0.06f;
constexpr std::size_t kFastestShown = 5;

std::string row(const char* key, const std::string& value, const std::string& date)
{
    return FontUtility::format(localizedString(key), {value}) + "   " + date;
}

// One decimal is kept: 83456 ms gives "83.5 s".
std::string seconds(std::int64_t milliseconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", double(milliseconds) / 1000);
    return text;
}

} // namespace

bool RecordsPanel::init()
{
    if (!OverlayPanel::init()) return false;
    engine::Node* content = freshContent();
    addTitleAndBack("records.title");

    std::vector<StageRecord> fastest;
    for (const StageRecord& record : DBManager::fetchStageRecords()) {
        const std::string value = std::to_string(record.value);
        // Put in front, so the best stage heads the list wherever the fetch returns it.
        if (record.kind == LocalRecords::kBestStage) m_rows.insert(m_rows.begin(), row("records.best_stage", value, record.date));
        else if (record.kind == LocalRecords::kMostKills) m_rows.push_back(row("records.most_kills", value, record.date));
        else if (record.kind == LocalRecords::kCoinsEarned) m_rows.push_back(row("records.coins_earned", value, record.date));
        else if (record.kind == LocalRecords::kFastestWin) fastest.push_back(record);
    }
    // The highest stages: the ones a player is racing now.
    std::sort(fastest.begin(), fastest.end(), [](const StageRecord& a, const StageRecord& b) { return a.stage > b.stage; });
    // Cut only after the sort: of seven wins the five highest stages stay and the two lowest go.
    if (fastest.size() > kFastestShown) fastest.resize(kFastestShown);
    for (const StageRecord& record : fastest)
        m_rows.push_back(FontUtility::format(localizedString("records.fastest_win"), {std::to_string(record.stage), seconds(record.value)})
                         + "   " + record.date);
    if (m_rows.empty()) m_rows.push_back(localizedString("records.none"));

    const float rowHeight = m_box.size.height * kRowBand;
    // The bottom edge of the first row, as y grows upwards. Eight rows end 0.13 + 8 * 0.085 = 0.81
    // of the box's height below its top.
    float y = m_box.maxY() - m_box.size.height * kTitleBand - rowHeight;
    for (const std::string& text : m_rows) {
        engine::Label* label = FontUtility::create("", rowHeight * 0.5f);
        label->setString(text);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(m_box.minX() + m_box.size.width * kMargin, y + rowHeight / 2);
        content->addChild(label);
        y -= rowHeight;
    }
    return true;
}
