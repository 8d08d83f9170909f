/*
 * Draws text by rendering it with SDL_ttf into a surface, fitting that surface to the label's box
 * and uploading it as the sprite's texture. The setters here store their value and call render,
 * which rebuilds the texture from all the fields. Fonts come from one table shared by the labels,
 * so the line alignment is set again before each rendering. When text was rendered but has no
 * texture yet, m_dirty sends the next draw back to render.
 */
#include "engine/scene/Label.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

using OpenFonts = std::map<std::tuple<std::string, int, int>, TTF_Font*>;

OpenFonts& openFonts()
{
    static auto& fonts = *new OpenFonts();
    return fonts;
}

// Open fonts by full path, pixel size and outline, kept for the run; a font that cannot be
// opened is reported once and stays null. Each outline has its own font because changing a
// font's outline drops every glyph it has rendered.
TTF_Font* font(const std::string& file, int pixelSize, int outline = 0)
{
    OpenFonts& fonts = openFonts();
    static auto& reported = *new std::set<std::string>();
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    const std::string path = FileUtils::fullPathForFilename(file);
    const auto key = std::make_tuple(path, pixelSize, outline);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
    if (!opened && reported.insert(path).second)
        std::fprintf(stderr, "stonewatch: cannot open font %s: %s\n", path.c_str(), TTF_GetError());
    if (opened) TTF_SetFontOutline(opened, outline);
    // Null is stored as well, so a missing font costs one open attempt per size and outline, not
    // one per text change.
    fonts[key] = opened;
    return opened;
}

// The code points of a UTF-8 text; a broken sequence gives U+FFFD.
std::u32string decodeUtf8(const std::string& text)
{
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + std::size_t(length) > text.size()) {
            result += U'\uFFFD';
            // Skips a single byte, so decoding picks up at the next possible lead: a text ending
            // in the bytes E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9 the length is 2: C3 & 1F
        // gives 3, then 3 << 6 | 29 gives E9, the letter é.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        result += point;
        i += std::size_t(length);
    }
    return result;
}

int wrappedAlign(TextHAlignment align)
{
    switch (align) {
    case TextHAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextHAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// `format` is the one the renderer takes best (`Renderer::pictureFormat`).
SDL_Surface* renderText(TTF_Font* face, const std::string& text, int wrapWidth, SDL_Color color, Uint32 format)
{
    // A wrap width of 0 breaks lines only at newlines.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), color, Uint32(wrapWidth));
    if (!rendered || rendered->format->format == format) return rendered;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, format, 0);
    SDL_FreeSurface(rendered);
    return converted;
}

// White glyphs (the node colour tints them) over a dark copy grown by the outline, which
// `outlined` draws (null without an outline).
SDL_Surface* renderGlyphs(TTF_Font* face, TTF_Font* outlined, const std::string& text, int wrapWidth, int outline,
                          Uint32 format)
{
    SDL_Surface* fill = renderText(face, text, wrapWidth, {255, 255, 255, 255}, format);
    if (!fill || !outlined) return fill;
    SDL_Surface* dark = renderText(outlined, text, wrapWidth, {0, 0, 0, 255}, format);
    if (!dark) return fill;
    // The outlined glyphs are larger by the outline on each side, so the fill moves right and down
    // by that much: an outline of 2 puts it at (2, 2).
    SDL_Rect at{outline, outline, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, dark, &at);
    SDL_FreeSurface(fill);
    return dark;
}

// Room is negative when the text is larger than the box: centred with -5 it gives -3, so the text
// overhangs both sides and the blit clips it. The numbers follow the order of the alignment enums,
// which boxed casts to int.
float offset(float room, int alignment)
{
    // alignment: 0 start, 1 centre, 2 end
    return alignment == 0 ? 0 : alignment == 1 ? std::floor(room / 2) : room;
}

// Places the text block inside the label's box; a zero side of the box takes the text's.
SDL_Surface* boxed(SDL_Surface* text, Size box, TextHAlignment hAlign, TextVAlignment vAlign)
{
    const int width = box.width > 0 ? int(std::lround(box.width)) : text->w;
    const int height = box.height > 0 ? int(std::lround(box.height)) : text->h;
    // The caller hands over the text surface: it is either returned as it is or freed below.
    if (width == text->w && height == text->h) return text;
    SDL_Surface* result = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, text->format->format);
    SDL_FillRect(result, nullptr, SDL_MapRGBA(result->format, 255, 255, 255, 0));
    SDL_Rect at{int(offset(float(width - text->w), int(hAlign))), int(offset(float(height - text->h), int(vAlign))),
                text->w, text->h};
    // Copies colour and alpha unchanged; blending would mix the white background into the
    // half-transparent edges of a dark outline.
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(text, nullptr, result, &at);
    SDL_FreeSurface(text);
    return result;
}

} // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign)
{
    return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (!Sprite::init()) return false;
    m_text = text;
    m_fontFile = fontFile;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    render();
    return true;
}

void Label::setString(const std::string& text)
{
    // An unchanged text is still rendered while m_dirty is set, since it has no texture yet.
    if (text == m_text && !m_dirty) return;
    m_text = text;
    render();
}

void Label::setFontSize(float size)
{
    m_fontSize = size;
    render();
}

void Label::setDimensions(const Size& dimensions)
{
    m_dimensions = dimensions;
    render();
}

void Label::setHorizontalAlignment(TextHAlignment align)
{
    m_hAlign = align;
    render();
}

void Label::setOutline(int pixels)
{
    m_outline = pixels;
    render();
}

void Label::render()
{
    // Done first so that the early returns below leave the label with no texture and the size of
    // its box.
    m_texture = nullptr;
    setTextureRect(Rect({0, 0}, m_dimensions));
    const int pixelSize = std::max(1, int(std::lround(m_fontSize)));
    TTF_Font* face = font(m_fontFile, pixelSize);
    TTF_Font* outlined = m_outline > 0 ? font(m_fontFile, pixelSize, m_outline) : nullptr;
    // Cleared before the early return: an empty text or a missing font gives nothing to draw, so
    // draw must not render again every frame.
    m_dirty = false;
    if (!face || m_text.empty()) return;

    TTF_SetFontWrappedAlign(face, wrappedAlign(m_hAlign));
    if (outlined) TTF_SetFontWrappedAlign(outlined, wrappedAlign(m_hAlign));
    Director& director = Director::instance();
    const Uint32 format = director.isInitialized() ? director.getRenderer().pictureFormat() : Uint32(SDL_PIXELFORMAT_RGBA32);
    // A box of 200 by 0 wraps at 200 pixels here, and boxed then takes the height from the text.
    SDL_Surface* text = renderGlyphs(face, outlined, m_text, int(std::lround(m_dimensions.width)), m_outline, format);
    if (!text) return;
    SDL_Surface* surface = boxed(text, m_dimensions, m_hAlign, m_vAlign);
    const Rect whole(0, 0, float(surface->w), float(surface->h));
    // Without a renderer the label still knows its size; the texture comes at the first draw.
    if (director.isInitialized()) {
        SDL_Texture* native = director.getRenderer().createTexture(surface);
        if (native) {
            m_texture = Texture2D::create(native, surface->w, surface->h);
            // Text leaves most of its box clear: bands leave that out.
            TextureCache::readVisibility(surface, *m_texture);
        }
    }
    // True when there is no renderer yet or the texture could not be created; draw then tries
    // again.
    m_dirty = !m_texture;
    SDL_FreeSurface(surface);
    setTextureRect(whole);
}

void Label::draw(Renderer& renderer, const AffineTransform& world)
{
    // The texture is gone when the renderer was re-created.
    if (m_dirty || (m_texture && !m_texture->native())) render();
    Sprite::draw(renderer, world);
}

void Label::closeAllFonts()
{
    for (const auto& [key, opened] : openFonts())
        if (opened) TTF_CloseFont(opened);
    // Dropping the entries makes later calls open the fonts again instead of returning closed
    // pointers; fonts that failed get a new attempt too.
    openFonts().clear();
}

std::u32string Label::missingGlyphs(const std::string& text, const std::string& fontFile)
{
    // Any size would do, as the set of glyphs in a TrueType font does not depend on it.
    TTF_Font* face = font(fontFile, 12);
    if (!face) return decodeUtf8(text);
    std::u32string missing;
    for (char32_t point : decodeUtf8(text))
        if (point != U'\n' && !TTF_GlyphIsProvided32(face, Uint32(point))) missing += point;
    return missing;
}

} // namespace engine
