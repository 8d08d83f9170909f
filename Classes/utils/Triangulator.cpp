#include "utils/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <vector>

// A sweep from top to bottom cuts the polygon into pieces monotone in y with diagonals
// (split and merge corners get one each), then each piece is triangulated in one pass with
// a stack. Both steps are O(n log n) at most, whatever the shape.

namespace {

// Relative tolerance below which three corners count as lying on one line.
constexpr float kCollinear = 1e-6f;

double cross(const Vector2d& a, const Vector2d& b, const Vector2d& c)
{
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

bool isCollinear(const Vector2d& a, const Vector2d& b, const Vector2d& c)
{
    double ab = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    double bc = std::hypot(double(c.x) - b.x, double(c.y) - b.y);
    return std::fabs(cross(a, b, c)) <= kCollinear * ab * bc;
}

// The sweep's order: higher first, and on one height the left first.
bool above(const Vector2d& p, const Vector2d& q)
{
    return p.y > q.y || (p.y == q.y && p.x < q.x);
}

// The corners that add area, counter-clockwise: repeats and points on a straight stretch
// are dropped, and so are the ones that become such when a neighbour goes.
std::vector<Vector2d> corners(const Vector2dList& polygon)
{
    const std::size_t n = polygon.size();
    std::vector<std::size_t> prev(n), next(n), pending(n);
    std::vector<bool> gone(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
        pending[i] = n - 1 - i;
    }
    std::size_t left = n;
    while (!pending.empty() && left >= 3) {
        const std::size_t i = pending.back();
        pending.pop_back();
        if (gone[i]) continue;
        const Vector2d &a = polygon[prev[i]], &b = polygon[i], &c = polygon[next[i]];
        if (a != b && !isCollinear(a, b, c)) continue;
        gone[i] = true;
        --left;
        next[prev[i]] = next[i];
        prev[next[i]] = prev[i];
        pending.push_back(prev[i]);
        pending.push_back(next[i]);
    }
    std::vector<Vector2d> kept;
    if (left < 3) return kept;
    std::size_t first = 0;
    while (gone[first]) ++first;
    for (std::size_t i = first;; i = next[i]) {
        kept.push_back(polygon[i]);
        if (next[i] == first) break;
    }
    if (Triangulator::signedArea(kept) < 0) std::reverse(kept.begin(), kept.end());
    return kept;
}

class Triangulation {
public:
    explicit Triangulation(std::vector<Vector2d> points)
        : m_points(std::move(points)), m_n(m_points.size()), m_neighbours(m_n), m_status(LeftToRight{this})
    {
        for (std::size_t i = 0; i < m_n; ++i) m_neighbours[i] = {prev(i), next(i)};
    }

    Vector2dList run()
    {
        sweep();
        for (std::size_t v = 0; v < m_n; ++v) sortAround(v);
        for (const std::vector<std::size_t>& piece : pieces()) triangulateMonotone(piece);
        return std::move(m_triangles);
    }

private:
    static constexpr std::size_t kNone = std::size_t(-1);

    std::size_t prev(std::size_t i) const { return (i + m_n - 1) % m_n; }
    std::size_t next(std::size_t i) const { return (i + 1) % m_n; }
    const Vector2d& at(std::size_t i) const { return m_points[i]; }
    bool reflex(std::size_t i) const { return cross(at(prev(i)), at(i), at(next(i))) < 0; }

    // Edge i runs from corner i to corner i + 1. The x where it crosses the height y.
    double xAt(std::size_t edge, double y) const
    {
        const Vector2d& p = at(edge);
        const Vector2d& q = at(next(edge));
        if (p.y == q.y) return std::max(p.x, q.x);
        if (y == p.y) return p.x;
        if (y == q.y) return q.x;
        return p.x + (y - p.y) / (double(q.y) - p.y) * (double(q.x) - p.x);
    }

    // The edges the sweep line crosses with the inside on their right, left to right at the
    // corner being swept; a corner's key finds the edges on either side of it.
    struct LeftToRight {
        using is_transparent = void;
        const Triangulation* owner;
        bool operator()(std::size_t a, std::size_t b) const
        {
            return owner->xAt(a, owner->m_sweepY) < owner->xAt(b, owner->m_sweepY);
        }
        bool operator()(std::size_t edge, const Vector2d& p) const { return owner->xAt(edge, p.y) < p.x; }
        bool operator()(const Vector2d& p, std::size_t edge) const { return p.x < owner->xAt(edge, p.y); }
    };
    using Status = std::set<std::size_t, LeftToRight>;

    void sweep()
    {
        std::vector<std::size_t> order(m_n);
        for (std::size_t i = 0; i < m_n; ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return above(at(a), at(b)); });
        m_inStatus.assign(m_n, m_status.end());
        m_helper.assign(m_n, kNone);
        for (std::size_t v : order) {
            m_sweepY = at(v).y;
            const bool prevBelow = above(at(v), at(prev(v)));
            const bool nextBelow = above(at(v), at(next(v)));
            if (prevBelow && nextBelow) {
                if (reflex(v)) connectToLeft(v); // a split corner
                insert(v, v);
            } else if (!prevBelow && !nextBelow) {
                closeEdge(prev(v), v);
                if (reflex(v)) connectToLeft(v); // a merge corner
            } else if (!prevBelow) { // the inside lies to the right
                closeEdge(prev(v), v);
                insert(v, v);
            } else {
                connectToLeft(v);
            }
        }
    }

    bool isMerge(std::size_t v) const
    {
        return v != kNone && !above(at(v), at(prev(v))) && !above(at(v), at(next(v))) && reflex(v);
    }

    void insert(std::size_t edge, std::size_t helper)
    {
        // An edge that meets another on the sweep line only comes with a polygon that
        // crosses itself; it is left out rather than confused with the other.
        const auto [where, added] = m_status.insert(edge);
        if (added) m_inStatus[edge] = where;
        m_helper[edge] = helper;
    }

    // The edge ending at v leaves the sweep; a merge corner waiting on it gets its diagonal.
    void closeEdge(std::size_t edge, std::size_t v)
    {
        if (isMerge(m_helper[edge])) addDiagonal(v, m_helper[edge]);
        if (m_inStatus[edge] != m_status.end()) m_status.erase(m_inStatus[edge]);
        m_inStatus[edge] = m_status.end();
        m_helper[edge] = kNone;
    }

    // v becomes the helper of the edge just left of it. A split corner always gets a diagonal
    // to the old helper, any other corner only when that helper is a merge corner.
    void connectToLeft(std::size_t v)
    {
        auto right = m_status.lower_bound(at(v));
        if (right == m_status.begin()) return; // only when the polygon crosses itself
        const std::size_t edge = *std::prev(right);
        const bool split = above(at(v), at(prev(v))) && above(at(v), at(next(v)));
        if (split || isMerge(m_helper[edge])) addDiagonal(v, m_helper[edge]);
        m_helper[edge] = v;
    }

    void addDiagonal(std::size_t a, std::size_t b)
    {
        if (b == kNone || a == b) return;
        std::vector<std::size_t>& around = m_neighbours[a];
        if (std::find(around.begin(), around.end(), b) != around.end()) return;
        around.push_back(b);
        m_neighbours[b].push_back(a);
    }

    // Counter-clockwise by direction from v, starting at the positive x axis.
    void sortAround(std::size_t v)
    {
        std::vector<std::size_t>& around = m_neighbours[v];
        if (around.size() <= 2) return;
        const Vector2d& o = at(v);
        auto upperHalf = [&](std::size_t w) { return at(w).y > o.y || (at(w).y == o.y && at(w).x > o.x); };
        std::sort(around.begin(), around.end(), [&](std::size_t a, std::size_t b) {
            if (upperHalf(a) != upperHalf(b)) return upperHalf(a);
            return cross(o, at(a), at(b)) > 0;
        });
    }

    // The faces the diagonals cut the polygon into, each counter-clockwise. Arriving at v
    // from u, a face goes on along the next edge clockwise from the one back to u.
    std::vector<std::vector<std::size_t>> pieces() const
    {
        std::vector<std::size_t> offset(m_n + 1, 0);
        for (std::size_t v = 0; v < m_n; ++v) offset[v + 1] = offset[v] + m_neighbours[v].size();
        std::vector<bool> walked(offset[m_n], false);
        auto slot = [&](std::size_t from, std::size_t to) {
            const std::vector<std::size_t>& around = m_neighbours[from];
            return std::size_t(std::find(around.begin(), around.end(), to) - around.begin());
        };
        // The outside's edges run clockwise: a walk that reaches one, or any edge walked
        // before, is no face inside (only a polygon that crosses itself has such walks).
        for (std::size_t v = 0; v < m_n; ++v) walked[offset[v] + slot(v, prev(v))] = true;
        std::vector<std::vector<std::size_t>> faces;
        for (std::size_t v = 0; v < m_n; ++v) {
            for (std::size_t k = 0; k < m_neighbours[v].size(); ++k) {
                if (walked[offset[v] + k]) continue;
                std::vector<std::size_t> face;
                std::size_t from = v, to = m_neighbours[v][k], edge = offset[v] + k;
                while (!walked[edge]) {
                    walked[edge] = true;
                    face.push_back(from);
                    const std::vector<std::size_t>& around = m_neighbours[to];
                    const std::size_t back = slot(to, from);
                    const std::size_t onward = (back + around.size() - 1) % around.size();
                    from = to;
                    to = around[onward];
                    edge = offset[from] + onward;
                }
                if (edge == offset[v] + k) faces.push_back(std::move(face));
            }
        }
        return faces;
    }

    void addTriangle(std::size_t a, std::size_t b, std::size_t c)
    {
        const double turn = cross(at(a), at(b), at(c));
        if (turn == 0) return; // adds no area
        m_triangles.push_back(at(a));
        m_triangles.push_back(at(turn > 0 ? b : c));
        m_triangles.push_back(at(turn > 0 ? c : b));
    }

    // A counter-clockwise piece monotone in y: its corners from top to bottom, each marked
    // with its side, then a stack of the corners that still wait for a diagonal.
    void triangulateMonotone(const std::vector<std::size_t>& piece)
    {
        const std::size_t m = piece.size();
        if (m < 3) return;
        std::size_t top = 0, bottom = 0;
        for (std::size_t k = 1; k < m; ++k) {
            if (above(at(piece[k]), at(piece[top]))) top = k;
            if (above(at(piece[bottom]), at(piece[k]))) bottom = k;
        }
        // Forward from the top runs down the left side, backward down the right side.
        std::vector<std::size_t> sorted{piece[top]};
        std::vector<bool> onLeft{true};
        std::size_t l = (top + 1) % m, r = (top + m - 1) % m;
        while (sorted.size() < m) {
            const bool takeLeft = r == bottom || (l != bottom && above(at(piece[l]), at(piece[r])));
            if (l == bottom && r == bottom) {
                sorted.push_back(piece[bottom]);
                onLeft.push_back(false);
                break;
            }
            sorted.push_back(piece[takeLeft ? l : r]);
            onLeft.push_back(takeLeft);
            if (takeLeft) l = (l + 1) % m;
            else r = (r + m - 1) % m;
        }
        std::vector<std::size_t> stack{0, 1};
        for (std::size_t j = 2; j + 1 < sorted.size(); ++j) {
            if (onLeft[j] != onLeft[stack.back()]) {
                for (std::size_t k = 0; k + 1 < stack.size(); ++k) addTriangle(sorted[j], sorted[stack[k]], sorted[stack[k + 1]]);
                stack = {j - 1, j};
                continue;
            }
            std::size_t last = stack.back();
            stack.pop_back();
            while (!stack.empty()) {
                const Vector2d& u = at(sorted[j]);
                const Vector2d& s = at(sorted[stack.back()]);
                const Vector2d& p = at(sorted[last]);
                if ((onLeft[j] ? cross(s, p, u) : cross(u, p, s)) <= 0) break;
                addTriangle(sorted[j], sorted[last], sorted[stack.back()]);
                last = stack.back();
                stack.pop_back();
            }
            stack.push_back(last);
            stack.push_back(j);
        }
        for (std::size_t k = 0; k + 1 < stack.size(); ++k)
            addTriangle(sorted.back(), sorted[stack[k]], sorted[stack[k + 1]]);
    }

    std::vector<Vector2d> m_points;
    std::size_t m_n;
    std::vector<std::vector<std::size_t>> m_neighbours; // the corners each corner has an edge or diagonal to
    Status m_status;
    std::vector<Status::iterator> m_inStatus;           // per edge: where it is in m_status, or its end
    std::vector<std::size_t> m_helper;                  // per edge: the corner a diagonal from below would reach
    double m_sweepY = 0;
    Vector2dList m_triangles;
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
    std::vector<Vector2d> kept = corners(polygon);
    if (kept.empty()) return {};
    return Triangulation(std::move(kept)).run();
}
