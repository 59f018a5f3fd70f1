#pragma once

#include "tools/mapgen/Palette.h"

#include <cairo.h>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Tuvra::Tools {

struct Point {
    double X = 0;
    double Y = 0;
};

// One picture being drawn, in the look every game picture shares: flat low-poly facets in palette
// colours, lit from the upper left, each edged with a darker line of its own colour, on a transparent
// ground. Drawings work in a design space 64 units wide (the height keeps the picture's proportion), so
// one drawing serves any pixel size.
class PictureCanvas {
public:
    PictureCanvas(int width, int height, const Palette& palette);
    ~PictureCanvas();
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;

    // The design height: 64 × height / width.
    double Height() const { return _designHeight; }
    const Palette& Colors() const { return _palette; }
    // The darker line around each facet: its width in design units and how much darker than the facet
    // it is (as `light` below). Icons keep the bold default; a wide scene wants a finer, softer one.
    void SetEdge(double width, double shade);

    // A filled facet; `light` from -1 (in shade) to 1 (towards the light) brightens or darkens the colour.
    void Facet(const std::vector<Point>& points, std::string_view color, double light = 0);
    void Facet(const std::vector<Point>& points, Rgb color, double light = 0);
    // A regular polygon: the low-poly circle.
    static std::vector<Point> Round(Point centre, double radiusX, double radiusY, int sides, double turn = 0);
    void Disc(Point centre, double radius, std::string_view color, double light = 0);
    void Ring(Point centre, double radius, double width, std::string_view color);
    void Line(Point from, Point to, double width, std::string_view color);
    // The soft shadow an object casts on the ground below it.
    void Shadow(Point centre, double halfWidth, double halfHeight);
    // The whole picture in one colour (a backdrop), before anything else is drawn.
    void Fill(std::string_view color);
    // A band of sky over ground: the backdrop of the scene pictures.
    void Backdrop(std::string_view sky, std::string_view ground, double horizon);
    // Draws a picture made for another canvas into this one, scaled to fit the box.
    void Place(cairo_surface_t* picture, Point corner, double width, double height);
    // Text in the picture's own font, centred on `centre`.
    void Label(std::string_view text, Point centre, double size, std::string_view color);

    cairo_surface_t* Surface() const { return _surface; }
    void SavePng(const std::filesystem::path& file) const;

    static Rgb Lit(Rgb color, double light);

private:
    void Path(const std::vector<Point>& points);
    void SetColor(Rgb color, double alpha = 1);
    void FillAndEdge(Rgb color);

    const Palette& _palette;
    cairo_surface_t* _surface;
    cairo_t* _cr;
    double _designHeight;
    double _edgeWidth;
    double _edgeShade;
};

} // namespace Tuvra::Tools
