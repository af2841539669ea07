/*
 * Builds pictures as grids of on/off pixels and puts them on a window of the screen. The figures,
 * from single pixels to polygons, change a shape in place and return it, so calls can be chained;
 * the queries that derive a shape, such as its edge, return a new grid and leave the old one
 * alone. Curves and slanted edges are decided by whole-number comparisons. Painting sends each set
 * pixel through Canvas::plot, which clips to the window and adds its origin.
 */
#include "studio/paint.h"

#include <algorithm>
#include <cstdlib>

namespace zk::studio {
namespace {

// A crossing of a polygon's edge with a row, at x = numerator / denominator.
struct Crossing {
    std::int64_t numerator, denominator;  // denominator > 0
    bool operator<(const Crossing& other) const {
        // Cross-multiplying compares the fractions without rounding, and keeps the order only
        // because both denominators are positive: 10/3 sorts before 7/2 since 10 * 2 < 7 * 3.
        return numerator * other.denominator < other.numerator * denominator;
    }
};

// C++ division cuts towards zero, so one is taken off when there is a remainder and the signs
// differ: -7 / 2 gives -3, corrected to -4.
std::int64_t floorDivide(std::int64_t n, std::int64_t d) {
    return n / d - ((n % d != 0) && ((n < 0) != (d < 0)) ? 1 : 0);
}

std::int64_t ceilDivide(std::int64_t n, std::int64_t d) {
    return -floorDivide(-n, d);
}

}  // namespace

// The window may hang over the screen's border, so both are checked before reading; pixelsOf()
// then never matches such a place for a real palette index.
int Canvas::colour(int x, int y) const {
    const int sx = left_ + x, sy = top_ + y;
    if (!inside(x, y) || sx < 0 || sy < 0 || sx >= kScreenWidth || sy >= kScreenHeight) return -1;
    return screen_.pixel(sx, sy);
}

void Canvas::plot(int x, int y, int colour) {
    if (inside(x, y)) screen_.setPixel(left_ + x, top_ + y, colour);
}

void Canvas::box(int x1, int y1, int x2, int y2, int colour) {
    // The corners may come in either order. A box wholly outside ends up reversed and is skipped:
    // in a window 10 wide, x from 12 to 15 gives left 12 and right 9.
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), width_ - 1);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
    if (left <= right && top <= bottom)
        screen_.fillBox(left_ + left, top_ + top, left_ + right, top_ + bottom, colour);
}

Shape Canvas::pixelsOf(int colour) const {
    Shape result(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (this->colour(x, y) == colour) result.addPixel(x, y);
    return result;
}

Shape::Shape(int width, int height)
    : width_(width), height_(height), on_(static_cast<std::size_t>(width * height), 0) {}

bool Shape::contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && on_[at(x, y)] != 0;
}

bool Shape::empty() const {
    return std::none_of(on_.begin(), on_.end(), [](auto on) { return on; });
}

Shape& Shape::addPixel(int x, int y) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) on_[at(x, y)] = 1;
    return *this;
}

Shape& Shape::addSpan(int y, int x1, int x2) {
    if (y < 0 || y >= height_) return *this;
    for (int x = std::max(std::min(x1, x2), 0); x <= std::min(std::max(x1, x2), width_ - 1); ++x)
        on_[at(x, y)] = 1;
    return *this;
}

Shape& Shape::addBox(int x1, int y1, int x2, int y2) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) addSpan(y, x1, x2);
    return *this;
}

// A box 12 pixels wide and high has rx = ry = 12, and its leftmost column has dx = -11. There 121
// + dy * dy may not exceed 144, which leaves only rows 4 to 7. The products grow with the fourth
// power of the size, hence 64 bits.
Shape& Shape::addEllipse(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // In doubled coordinates the centre and the radii (to the box's outer
    // pixel edges) are whole numbers.
    const std::int64_t rx = x2 - x1 + 1, ry = y2 - y1 + 1;
    for (int y = y1; y <= y2; ++y) {
        const std::int64_t dy = 2 * y - (y1 + y2);
        for (int x = x1; x <= x2; ++x) {
            const std::int64_t dx = 2 * x - (x1 + x2);
            if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) addPixel(x, y);
        }
    }
    return *this;
}

Shape& Shape::addPolygon(std::span<const Point> corners) {
    if (corners.empty()) return *this;
    const auto [low, high] = std::minmax_element(corners.begin(), corners.end(),
                                                 [](Point a, Point b) { return a.y < b.y; });
    std::vector<Crossing> crossings;
    for (int y = low->y; y <= high->y; ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point a = corners[i], b = corners[(i + 1) % corners.size()];
            // The lower end of an edge's range counts and the upper does not, so a corner where
            // two edges carry on downwards gives one crossing, not two. Horizontal edges give
            // none, and the number of crossings in a row stays even.
            if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
                const std::int64_t d = b.y - a.y;
                // The crossing's x, kept as a fraction over d: the edge from (1, 0) to (7, 6)
                // meets row 3 at (1 * 6 + 3 * 6) / 6 = 4. An upward edge has d < 0, so both parts
                // are negated for the sort.
                const std::int64_t n = std::int64_t{a.x} * d + std::int64_t{y - a.y} * (b.x - a.x);
                crossings.push_back(d > 0 ? Crossing{n, d} : Crossing{-n, -d});
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up as entry and exit of the interior: 5/2 and 25/4 fill pixels 3
        // to 6.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            addSpan(y,
                    static_cast<int>(ceilDivide(crossings[i].numerator, crossings[i].denominator)),
                    static_cast<int>(
                        floorDivide(crossings[i + 1].numerator, crossings[i + 1].denominator)));
    }
    // The outline adds what the half-open rule leaves out, such as the bottom row and horizontal
    // edges. A single corner becomes one pixel.
    for (std::size_t i = 0; i < corners.size(); ++i)
        addLine(corners[i], corners[(i + 1) % corners.size()]);
    return *this;
}

Shape& Shape::addLine(Point from, Point to, int thickness) {
    const int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    const int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    // An even pen cannot be centred and reaches one pixel further right and down: thickness 2
    // gives 0 before and 1 after, thickness 3 gives 1 and 1.
    const int before = (thickness - 1) / 2, after = thickness / 2;
    int error = dx + dy;
    for (Point p = from;;) {
        addBox(p.x - before, p.y - before, p.x + after, p.y + after);
        if (p.x == to.x && p.y == to.y) return *this;
        // Both tests use the error from before the step, so one pass can move in x and y together.
        // From (0, 0) to (4, 2) the pen visits (1, 1), (2, 1), (3, 2) and (4, 2).
        const int twice = 2 * error;
        if (twice >= dy) error += dy, p.x += sx;
        if (twice <= dx) error += dx, p.y += sy;
    }
}

Shape& Shape::add(const Shape& other) {
    for (int y = 0; y < std::min(height_, other.height_); ++y)
        for (int x = 0; x < std::min(width_, other.width_); ++x)
            if (other.on_[other.at(x, y)]) on_[at(x, y)] = 1;
    return *this;
}

// Pixels beyond the other shape's grid are kept here, but lost in keepWithin(), because contains()
// is false there.
Shape& Shape::cut(const Shape& other) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (other.contains(x, y)) on_[at(x, y)] = 0;
    return *this;
}

Shape& Shape::keepWithin(const Shape& other) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (!other.contains(x, y)) on_[at(x, y)] = 0;
    return *this;
}

Shape Shape::edge() const {
    Shape result(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (contains(x, y) && !(contains(x - 1, y) && contains(x + 1, y) &&
                                    contains(x, y - 1) && contains(x, y + 1)))
                result.on_[at(x, y)] = 1;
    return result;
}

// Unlike in edge(), a neighbour off the grid of `outside` does not count, so a shape cut by the
// border gets no line there.
Shape Shape::edgeFacing(const Shape& outside) const {
    Shape result(width_, height_);
    const auto facing = [&](int x, int y) { return !contains(x, y) && outside.contains(x, y); };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (contains(x, y) &&
                (facing(x - 1, y) || facing(x + 1, y) || facing(x, y - 1) || facing(x, y + 1)))
                result.on_[at(x, y)] = 1;
    return result;
}

Shape Shape::inverted() const {
    Shape result(width_, height_);
    for (std::size_t i = 0; i < on_.size(); ++i) result.on_[i] = on_[i] ? 0 : 1;
    return result;
}

Shape Shape::shifted(int dx, int dy) const {
    Shape result(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (on_[at(x, y)]) result.addPixel(x + dx, y + dy);
    return result;
}

void Shape::paint(Canvas& canvas, int colour) const {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (on_[at(x, y)]) canvas.plot(x, y, colour);
}

void Shape::paint(Canvas& canvas, int colour, int border) const {
    // The fill goes first because the border repaints some of the same pixels; a shape at most two
    // pixels thick shows only its border.
    paint(canvas, colour);
    edge().paint(canvas, border);
}

}  // namespace zk::studio
