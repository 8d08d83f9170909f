#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

/// Text in a TrueType font, rendered once per change into a texture.
/// With zero dimensions the label is as large as its text; otherwise the text wraps at the
/// box width and is aligned inside the box. "\n" breaks lines.
class Label : public Sprite {
public:
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                         TextVAlignment vAlign = TextVAlignment::Top);
    bool init(const std::string& text, const std::string& fontFile, float fontSize,
              const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    float getFontSize() const { return m_fontSize; }
    void setFontSize(float size);
    const Size& getDimensions() const { return m_dimensions; }
    void setDimensions(const Size& dimensions);
    void setHorizontalAlignment(TextHAlignment align);
    /// Text colour (the label's node colour tints it).
    void setFontColor(const Color3B& color) { setColor(color); }
    /// A dark outline of `pixels` around the glyphs, for text over pictures.
    void setOutline(int pixels);

    void draw(Renderer& renderer, const AffineTransform& world) override;

    /// The characters of the UTF-8 `text` that the font `fontFile` has no glyph for, in order;
    /// empty when it draws them all (line breaks need none).
    static std::u32string missingGlyphs(const std::string& text, const std::string& fontFile);
    /// Closes every font opened so far, with the glyphs it rendered: the next text renders as
    /// in a fresh run (benchmarks that start afresh each repetition).
    static void closeAllFonts();

private:
    void render();

    std::string m_text;
    std::string m_fontFile;
    float m_fontSize = 12;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    int m_outline = 0;
    bool m_dirty = true;
};

} // namespace engine
