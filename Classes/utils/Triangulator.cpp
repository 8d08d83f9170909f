#include "utils/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Relative tolerance below which three corners count as lying on one line.
constexpr float kCollinear = 1e-6f;

float cross(const Vector2d& a, const Vector2d& b, const Vector2d& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool isCollinear(const Vector2d& a, const Vector2d& b, const Vector2d& c)
{
    float ab = std::hypot(b.x - a.x, b.y - a.y);
    float bc = std::hypot(c.x - b.x, c.y - b.y);
    return std::fabs(cross(a, b, c)) <= kCollinear * ab * bc;
}

// Borders count as inside, so that a corner lying on a candidate diagonal blocks the ear.
bool insideTriangle(const Vector2d& p, const Vector2d& a, const Vector2d& b, const Vector2d& c)
{
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

class EarClipper {
public:
    explicit EarClipper(const Vector2dList& polygon) : m_points(polygon)
    {
        for (std::size_t i = 0; i < polygon.size(); ++i) m_ring.push_back(i);
        if (Triangulator::signedArea(polygon) < 0) std::reverse(m_ring.begin(), m_ring.end());
    }

    Vector2dList run()
    {
        Vector2dList triangles;
        std::size_t i = 0;
        std::size_t misses = 0;
        // A simple polygon always has an ear; a full round without one means the input
        // crosses itself, and the triangles found so far are kept.
        while (m_ring.size() >= 3 && misses < m_ring.size()) {
            i %= m_ring.size();
            if (removable(i)) {
                m_ring.erase(m_ring.begin() + std::ptrdiff_t(i));
                misses = 0;
            } else if (isEar(i)) {
                triangles.push_back(at(i - 1 + m_ring.size()));
                triangles.push_back(at(i));
                triangles.push_back(at(i + 1));
                m_ring.erase(m_ring.begin() + std::ptrdiff_t(i));
                misses = 0;
            } else {
                ++i;
                ++misses;
            }
        }
        return triangles;
    }

private:
    const Vector2d& at(std::size_t i) const { return m_points[m_ring[i % m_ring.size()]]; }

    // A repeated point or one on a straight stretch adds no area.
    bool removable(std::size_t i) const
    {
        const Vector2d& a = at(i - 1 + m_ring.size());
        const Vector2d& b = at(i);
        const Vector2d& c = at(i + 1);
        return a == b || isCollinear(a, b, c);
    }

    bool isEar(std::size_t i) const
    {
        const Vector2d& a = at(i - 1 + m_ring.size());
        const Vector2d& b = at(i);
        const Vector2d& c = at(i + 1);
        if (cross(a, b, c) <= 0) return false;
        for (std::size_t k = 0; k < m_ring.size(); ++k) {
            const Vector2d& p = at(k);
            if (p == a || p == b || p == c) continue;
            if (insideTriangle(p, a, b, c)) return false;
        }
        return true;
    }

    const Vector2dList& m_points;
    std::vector<std::size_t> m_ring;
};

} // namespace

float Triangulator::signedArea(const Vector2dList& polygon)
{
    float twice = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vector2d& p = polygon[i];
        const Vector2d& q = polygon[(i + 1) % n];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice * 0.5f;
}

Vector2dList Triangulator::triangulate(const Vector2dList& polygon)
{
    if (polygon.size() < 3) return {};
    return EarClipper(polygon).run();
}
