/*
 * Draws a gauge by resizing one coloured strip inside a frame. The three-argument path runs
 * through init and the two-argument updateBar, which builds the children when needed and then
 * hands the fraction to the one-argument updateBar, which sets the width. Names of the frame
 * pictures and the inset are static, filled by the first bar created and read by the later ones.
 */
#include "utils/Bar.h"

#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SpriteUtility.h"
#include "utils/Rectangle.h"

std::map<int, std::string> Bar::mBars;
float Bar::mDeltaLine = 0;

namespace {
constexpr int kFrameZ = 0;
constexpr int kStripZ = 1;
} // namespace

Bar* Bar::create(BarId id, const engine::Size& size, const engine::Color4B& leftColor,
                 const engine::Color4B& backColor)
{
    return engine::createAutoreleased<Bar>(id, size, leftColor, backColor);
}

bool Bar::init(BarId id, const engine::Size& size, const engine::Color4B& leftColor,
               const engine::Color4B& backColor)
{
    if (!engine::Node::init()) return false;
    // Shared by every bar for the whole run; the inset keeps the first bar's screen factor.
    if (mBars.empty()) {
        mBars = {{BarBlue, "bar_blue.png"}, {BarGreen, "bar_green.png"},
                 {BarRed, "bar_red.png"}, {BarYellow, "bar_yellow.png"}};
        mDeltaLine = GlobalUtility::applyDimension(2);
    }
    // The size and both colours have to be set before updateBar, which builds the frame and the
    // strips from them.
    setContentSize(size);
    m_leftColor = leftColor;
    m_backColor = backColor;
    setAnchorPoint({0, 0});
    updateBar(id, 1.0f);
    return true;
}

engine::Color4B Bar::getLeftColor() const { return m_leftColor; }
void Bar::setLeftColor(const engine::Color4B& color) { m_leftColor = color; }
engine::Color4B Bar::getBackColor() const { return m_backColor; }
void Bar::setBackColor(const engine::Color4B& color)
{
    m_backColor = color;
    // No strip exists until the first updateBar; until then the stored colour is enough, as the
    // strip is created with it.
    if (m_back) m_back->setColor(color);
}

void Bar::updateBar(BarId id, float fraction)
{
    // Checking the fill as well forces the first build: m_barId starts as BarBlue, so a blue bar
    // would otherwise look finished and the width update would use a null strip.
    if (id != m_barId || !m_fill) {
        m_barId = id;
        const std::string sheet = ResourceContainer::resourceById(ResourceBars)->getName();
        if (m_frame) removeChild(m_frame, true);
        m_frame = SpriteUtility::initScale9Sprite(sheet, mBars[id]);
        if (m_frame) { // a missing sheet leaves the strips without their frame
            m_frame->setAnchorPoint({0, 0});
            m_frame->setContentSize(getContentSize());
            addChild(m_frame, kFrameZ);
        }

        const float d = mDeltaLine;
        const engine::Size size = getContentSize();
        // The inset is taken off both sides: a bar 200 wide with an inset of 2 has a full width of
        // 196, and a fraction of 0.5 then fills 98.
        m_fullWidth = size.width - 2 * d;
        const engine::Rect strip(d, d, size.width - 2 * d, size.height - 2 * d);
        m_back = Rectangle::create(strip, m_backColor);
        addChild(m_back, kStripZ);
        m_fill = Rectangle::create(strip, m_leftColor);
        addChild(m_fill, kStripZ);
    }
    updateBar(fraction);
}

void Bar::updateBar(float fraction)
{
    // Starts from the present rectangle so that the left edge and height stay and the strip grows
    // to the right. Needs the fill, so it cannot come before the first build.
    engine::Rect rect = m_fill->getRect();
    rect.size.width = m_fullWidth * fraction;
    m_fill->setRect(rect);
}
