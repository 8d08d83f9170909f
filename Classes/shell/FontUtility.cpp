/*
 * Builds and refills labels whose words come from the localization table, with `format` putting
 * run-time values into the looked-up text.
 */
#include "shell/FontUtility.h"

#include "engine/services/FileUtils.h"
#include "shell/LocalizedString.h"

engine::Label* FontUtility::create(const std::string& key, float size)
{
    engine::Label* label = engine::Label::create(localizedString(key), engine::FileUtils::fullPathForFilename(kFontFile),
                                                 size, {}, engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (label) label->setAnchorPoint({0, 0});
    return label;
}

void FontUtility::update(engine::Label* label, const std::string& key, const std::string& value)
{
    label->setString(format(localizedString(key), {value}));
}

// Copies the text in one pass: "%%" gives "%", and each "%s" takes the next value or vanishes when
// none is left. "%s/%s" with only "3" gives "3/", while a "%" at the very end stays.
std::string FontUtility::format(const std::string& text, std::initializer_list<std::string> values)
{
    std::string result;
    auto next = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == '%')) {
            if (text[i + 1] == '%') result += '%';
            else if (next != values.end()) result += *next++;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
