/*
 * Shows the stored settings as rows and writes each change back at once. A button or a drag
 * changes the stored value, applies it where something must follow, and calls build(), which
 * throws the content away and makes every row anew from the stored values. The row buttons and
 * strips are therefore valid only until the next build(), and code that has just changed a setting
 * must not go on using them. A change of language is also remembered, so that the scene underneath
 * can be told when the panel closes.
 */
#include "menus/SettingsPanel.h"

#include <algorithm>

#include "engine/runtime/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "shell/FontUtility.h"
#include "shell/GameSpeed.h"
#include "shell/GlobalUtility.h"
#include "shell/Language.h"
#include "shell/LocalizedString.h"
#include "shell/SettingsManager.h"
#include "shell/SoundId.h"
#include "shell/SoundManager.h"
#include "utils/Rectangle.h"

namespace {

const engine::Color4B kStripBack{12, 14, 20, 255};
const engine::Color4B kStripTrim{214, 170, 74, 255};
const engine::Color4B kStripFill{70, 200, 240, 255}; // the magic's cyan
constexpr int kVolumeStep = 10;
// Shares of the panel's box.
constexpr float kEndShare = 0.45f; // of a button's width, for the volume's - and +
// Seven rows reach 0.13 + 7 * 0.092 = 0.774 of the box's height down from its top; another row or
// a taller band must still fit the box.
constexpr float kTitleBand = 0.13f, kRowBand = 0.092f, kMargin = 0.05f, kControls = 0.46f;

std::string onOff(bool on)
{
    return localizedString(on ? "settings.on" : "settings.off");
}

std::string languageName()
{
    for (const Language::Entry& entry : Language::available())
        if (Language::current() == entry.code) return entry.name;
    // A current language that is not in the list is shown by its code.
    return Language::current();
}

} // namespace

SettingsPanel* SettingsPanel::open(std::function<void()> afterLanguageChange)
{
    // Asked before opening, since afterwards there is a current panel either way. A panel that was
    // already open keeps the callback it was first given.
    const bool wasOpen = OverlayPanel::current() != nullptr;
    SettingsPanel* panel = OverlayPanel::open<SettingsPanel>();
    if (panel && !wasOpen) panel->m_afterLanguageChange = std::move(afterLanguageChange);
    return panel;
}

bool SettingsPanel::init()
{
    if (!OverlayPanel::init()) return false;
    // Set before build(), which places and sizes every row by it.
    m_rowHeight = m_box.size.height * kRowBand;
    build();
    return true;
}

// The bottom edge of a row, hence row + 1. With a box from 0 to 500, row 0 lies at 500 - 65 - 46 =
// 389 and row 1 at 343.
float SettingsPanel::rowY(int row) const
{
    return m_box.maxY() - m_box.size.height * kTitleBand - m_rowHeight * float(row + 1);
}

// The old buttons went with the old content, so both lists are emptied before they are filled
// again. The rows must be added in the order of the Row enum, because valueButton() and stripBox()
// find them by index, and the two volume rows must stay first for the strips.
void SettingsPanel::build()
{
    m_content = freshContent();
    m_values.clear();
    m_strips.clear();
    addTitleAndBack("settings.title");
    addVolumeRow(RowMusic, "settings.music", PrefMusicVolume, selectorOf(&SettingsPanel::musicDown),
                 selectorOf(&SettingsPanel::musicUp));
    addVolumeRow(RowEffects, "settings.effects", PrefEffectsVolume, selectorOf(&SettingsPanel::effectsDown),
                 selectorOf(&SettingsPanel::effectsUp));
    addRow(RowFullscreen, "settings.fullscreen", onOff(engine::Director::instance().isFullscreen()),
           selectorOf(&SettingsPanel::toggleFullscreen));
    addRow(RowSpeed, "settings.speed", std::to_string(GameSpeed::current()) + "x", selectorOf(&SettingsPanel::nextSpeed));
    addRow(RowFeedback, "settings.feedback", onOff(SettingsManager::prefsOrDefault(PrefHitFeedback)),
           selectorOf(&SettingsPanel::toggleFeedback));
    addRow(RowContrast, "settings.contrast", onOff(SettingsManager::prefsOrDefault(PrefHighContrast)),
           selectorOf(&SettingsPanel::toggleContrast));
    addRow(RowLanguage, "settings.language", languageName(), selectorOf(&SettingsPanel::nextLanguage));
}

// Writes the row's name at the left and centres its value button in the controls' column at the
// right.
void SettingsPanel::addRow(int row, const char* key, const std::string& value, Selector selector, float widthShare)
{
    const float y = rowY(row);
    engine::Label* label = FontUtility::create(key, m_rowHeight * 0.45f);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(m_box.minX() + m_box.size.width * kMargin, y + m_rowHeight / 2);
    m_content->addChild(label);
    engine::MenuItemSprite* item = button(value, selector, m_rowHeight * 0.85f, widthShare);
    // Kept even when null, so that later rows still match their index.
    m_values.push_back(item);
    if (!item) return;
    const float right = m_box.maxX() - m_box.size.width * kMargin;
    // Positions are lower left corners, so half the button's width is taken off the column's
    // middle. A height of 0.85 leaves 0.075 of the row free above and below.
    item->setPosition(right - m_box.size.width * kControls / 2 - item->getContentSize().width / 2,
                      y + m_rowHeight * 0.075f);
    menu()->addChild(item);
}

// [-] strip [+], across the controls' column.
void SettingsPanel::addVolumeRow(int row, const char* key, int pref, Selector down, Selector up)
{
    // addRow() makes the minus button and records it as the row's value button; it is then moved
    // from the column's middle to its left end. The plus button is not recorded, which keeps one
    // entry per row.
    addRow(row, key, "-", down, kEndShare);
    engine::MenuItemSprite* minus = m_values.back();
    engine::MenuItemSprite* plus = button("+", up, m_rowHeight * 0.85f, kEndShare);
    if (!minus || !plus) return;
    const float right = m_box.maxX() - m_box.size.width * kMargin;
    const float left = right - m_box.size.width * kControls;
    const float width = minus->getContentSize().width;
    minus->setPosition(left, minus->getPosition().y);
    plus->setPosition(right - width, minus->getPosition().y);
    menu()->addChild(plus);

    const float gap = m_box.size.width * 0.015f;
    // What the buttons and gaps leave of the column. In a box 1000 wide starting at 0, with
    // buttons 60 wide, the column runs from 490 to 950 and the strip from 565 to 875.
    const engine::Rect strip(left + width + gap, rowY(row) + m_rowHeight * 0.3f, right - left - 2 * (width + gap),
                             m_rowHeight * 0.4f);
    const float share = float(SettingsManager::numberById(pref)) / 100;
    m_content->addChild(Rectangle::create(strip, kStripBack, true));
    // Grows from the left edge: at volume 40 a strip 310 wide is filled for 124.
    m_content->addChild(Rectangle::create({strip.origin, {strip.size.width * share, strip.size.height}}, kStripFill, true));
    m_content->addChild(Rectangle::create(strip, kStripTrim, false));
    m_strips.push_back({pref, strip});
}

engine::MenuItemSprite* SettingsPanel::valueButton(int row) const
{
    return row >= 0 && row < int(m_values.size()) ? m_values[row] : nullptr;
}

engine::Rect SettingsPanel::stripBox(int row) const
{
    return row >= 0 && row < int(m_strips.size()) ? m_strips[row].box : engine::Rect();
}

// The one way a volume changes, for the buttons and the drag alike. The number is read back after
// it is stored, so the sound follows the value that was kept and not the one asked for. The
// closing build() replaces m_strips, so a caller may not touch a strip after this returns.
void SettingsPanel::setVolume(int pref, int volume)
{
    SettingsManager::setNumberById(pref, volume);
    const float share = float(SettingsManager::numberById(pref)) / 100;
    engine::Audio& audio = engine::Audio::instance();
    if (pref == PrefMusicVolume) {
        audio.setMusicVolume(share);
    } else {
        audio.setEffectsVolume(share);
        SoundManager::playSound(SoundTurretShot); // heard at the new volume
    }
    build();
}

void SettingsPanel::musicDown(engine::Object*) { setVolume(PrefMusicVolume, SettingsManager::numberById(PrefMusicVolume) - kVolumeStep); }
void SettingsPanel::musicUp(engine::Object*) { setVolume(PrefMusicVolume, SettingsManager::numberById(PrefMusicVolume) + kVolumeStep); }
void SettingsPanel::effectsDown(engine::Object*) { setVolume(PrefEffectsVolume, SettingsManager::numberById(PrefEffectsVolume) - kVolumeStep); }
void SettingsPanel::effectsUp(engine::Object*) { setVolume(PrefEffectsVolume, SettingsManager::numberById(PrefEffectsVolume) + kVolumeStep); }

void SettingsPanel::toggleFullscreen(engine::Object*)
{
    engine::Director& director = engine::Director::instance();
    const bool wanted = !director.isFullscreen();
    director.setFullscreen(wanted);
    // Kept for the next start even where this window cannot follow (off-screen runs).
    SettingsManager::storePrefsById(PrefFullscreen, wanted);
    // The row shows the director's actual state, which can differ from the stored wish.
    build();
}

void SettingsPanel::nextSpeed(engine::Object*)
{
    GameSpeed::next();
    build();
}

void SettingsPanel::toggleFeedback(engine::Object*)
{
    SettingsManager::storePrefsById(PrefHitFeedback, !SettingsManager::prefsOrDefault(PrefHitFeedback));
    build();
}

void SettingsPanel::toggleContrast(engine::Object*)
{
    SettingsManager::storePrefsById(PrefHighContrast, !SettingsManager::prefsOrDefault(PrefHighContrast));
    build();
}

// Steps to the next language, from the last back to the first, and starts at the first when the
// current one is not listed. When the language cannot be set, nothing changes.
void SettingsPanel::nextLanguage(engine::Object*)
{
    const auto& languages = Language::available();
    auto found = std::find_if(languages.begin(), languages.end(),
                              [](const Language::Entry& entry) { return Language::current() == entry.code; });
    const auto next = found == languages.end() || found + 1 == languages.end() ? languages.begin() : found + 1;
    if (!Language::set(next->code)) return;
    // Stays set even if the player steps round to the language he began with, so the callback
    // still runs then.
    m_languageChanged = true;
    build();
}

// The scene's words are made again once, at the close, however many languages were stepped
// through.
void SettingsPanel::closed()
{
    if (m_languageChanged && m_afterLanguageChange) m_afterLanguageChange();
}

std::optional<int> SettingsPanel::stripAt(engine::Vec2 point) const
{
    for (const Strip& strip : m_strips) {
        // A little taller than drawn, so that a finger finds it.
        engine::Rect grip = strip.box;
        // One strip height is added below and one above. The strip covers 0.3 to 0.7 of its row,
        // so the grip covers -0.1 to 1.1; where the two volume grips overlap, the music strip wins
        // because it comes first.
        grip.origin.y -= strip.box.size.height;
        grip.size.height *= 3;
        if (grip.containsPoint(point)) return strip.pref;
    }
    return std::nullopt;
}

bool SettingsPanel::grab(engine::Touch* touch)
{
    // Set anew with each touch, so one that misses the strips ends any earlier drag. The
    // preference is held rather than the strip, because strips are replaced while the drag goes
    // on. A hit sets the volume at once, which makes a plain tap work.
    m_dragging = stripAt(touch->getLocation());
    if (m_dragging) dragStrip(*m_dragging, touch->getLocation());
    return m_dragging.has_value();
}

void SettingsPanel::touchMoved(engine::Touch* touch)
{
    // Only the horizontal place counts from here on, so the finger may wander above or below the
    // strip.
    if (m_dragging) dragStrip(*m_dragging, touch->getLocation());
}

void SettingsPanel::dragStrip(int pref, engine::Vec2 point)
{
    for (const Strip& strip : m_strips) {
        if (strip.pref != pref || strip.box.size.width <= 0) continue;
        // Beyond the ends the volume stays at 0 or 100. On a strip from 565 to 875, x = 689 gives
        // 124 / 310 = 0.4, so 40.
        const float share = std::clamp((point.x - strip.box.minX()) / strip.box.size.width, 0.f, 1.f);
        const int volume = int(share * 100 + 0.5f);
        // Moves within the same percent are passed over, which spares a rebuild and, for effects,
        // a test sound each time.
        if (volume != SettingsManager::numberById(pref)) setVolume(pref, volume);
        // Must follow setVolume() directly: the rebuild has changed the list this loop walks, and
        // `strip` no longer refers to a valid entry.
        return;
    }
}

