// Small drawing tools for the studio's pictures: shapes built from boxes,
// ellipses, polygons and thick lines as sets of pixels, painted in one
// colour or outlined, onto a clipped window of the screen. All arithmetic is
// on integers, so a picture is the same on every machine.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "machine/screen.h"
#include "state/layout.h"

namespace zk::studio {

// A window of the screen with its own origin; nothing is drawn outside it.
class Shape;

class Canvas {
public:
    Canvas(Screen& screen, int left, int top, int width, int height)
        : screen_(screen), left_(left), top_(top), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // The colour at (x, y); -1 outside the canvas or the screen.
    int colour(int x, int y) const;
    void plot(int x, int y, int colour);
    void fill(int colour) { box(0, 0, width_ - 1, height_ - 1, colour); }
    void box(int x1, int y1, int x2, int y2, int colour);
    // The pixels now painted in `colour`.
    Shape pixelsOf(int colour) const;

private:
    Screen& screen_;
    int left_, top_, width_, height_;
};

// A set of pixels on a width x height grid (the canvas' coordinates).
// Figures take their corners and end points inclusive, like the screen's.
class Shape {
public:
    Shape(int width, int height);

    bool contains(int x, int y) const;
    bool empty() const;

    Shape& addPixel(int x, int y);
    Shape& addSpan(int y, int x1, int x2);
    Shape& addBox(int x1, int y1, int x2, int y2);
    // The ellipse inscribed in the box.
    Shape& addEllipse(int x1, int y1, int x2, int y2);
    // Every pixel whose centre lies inside the polygon or on its edges.
    Shape& addPolygon(std::span<const Point> corners);
    Shape& addPolygon(std::initializer_list<Point> corners) {
        return addPolygon(std::span<const Point>(corners.begin(), corners.size()));
    }
    // A line drawn with a square pen `thickness` pixels wide, centred on
    // every point of the line, its end points included.
    Shape& addLine(Point from, Point to, int thickness = 1);
    Shape& add(const Shape& other);
    Shape& cut(const Shape& other);
    Shape& keepWithin(const Shape& other);

    // The pixels of the shape that touch a pixel outside it (4-connected);
    // the grid's border counts as outside.
    Shape edge() const;
    // The pixels of the shape that touch a pixel of `outside` not in the shape.
    Shape edgeFacing(const Shape& outside) const;
    // Every pixel of the grid not in the shape.
    Shape inverted() const;
    // The shape moved by (dx, dy); what leaves the grid is lost.
    Shape shifted(int dx, int dy) const;

    void paint(Canvas& canvas, int colour) const;
    // Filled in `colour`, its edge in `border`.
    void paint(Canvas& canvas, int colour, int border) const;

private:
    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_, height_;
    std::vector<std::uint8_t> on_;
};

}  // namespace zk::studio
