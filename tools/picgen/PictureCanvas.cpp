/*
 * Draws edged shapes, shadows, text and other pictures onto a cairo image and saves it as a PNG.
 * Callers give design units; one scale set at construction turns them into pixels. A shape lays
 * down a path, and its colour, looked up in the palette by name or given directly, is shaded by
 * Lit before the fill and again for the edge. Later calls paint over earlier ones, so drawings
 * work from back to front. The palette is held by reference and must outlive the canvas.
 */
#include "tools/picgen/PictureCanvas.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Tuvra::Tools {
namespace {

constexpr double DesignWidth = 64;
constexpr double EdgeWidth = 1.1;
constexpr double EdgeShade = -1.6;
const Rgb White{255, 255, 255};
const Rgb Black{0, 0, 0};

} // namespace

PictureCanvas::PictureCanvas(int width, int height, const Palette& palette)
    : _palette(palette), _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)), _designHeight(DesignWidth * height / width), _edgeWidth(EdgeWidth),
      _edgeShade(EdgeShade) {
    // Cairo reports a failed surface through its status, not through a null pointer, so the size
    // is checked here before any drawing.
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " picture");
    }
    // Both axes take the width's scale, which keeps circles round: at 128 × 160 one unit is 2
    // pixels and the height is 80 units.
    cairo_scale(_cr, width / DesignWidth, width / DesignWidth);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
}

PictureCanvas::~PictureCanvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

// Light mixes towards white and shade towards black, at 0.35 per unit: the default edge shade of
// -1.6 gives a mix amount of 0.56.
Rgb PictureCanvas::Lit(Rgb color, double light) {
    return light >= 0 ? Palette::Mix(color, White, 0.35 * light) : Palette::Mix(color, Black, -0.35 * light);
}

void PictureCanvas::SetColor(Rgb color, double alpha) {
    cairo_set_source_rgba(_cr, color[0] / 255.0, color[1] / 255.0, color[2] / 255.0, alpha);
}

void PictureCanvas::Path(const std::vector<Point>& points) {
    cairo_new_path(_cr);
    for (const Point& point : points) {
        // With no current point yet, cairo treats the first line_to as a move_to, so the outline
        // needs no special start.
        cairo_line_to(_cr, point.X, point.Y);
    }
    cairo_close_path(_cr);
}

void PictureCanvas::SetEdge(double width, double shade) {
    _edgeWidth = width;
    _edgeShade = shade;
}

void PictureCanvas::FillAndEdge(Rgb color) {
    SetColor(color);
    // Keeps the path for the stroke below, which goes over the fill and so lies half inside the
    // outline, half outside.
    cairo_fill_preserve(_cr);
    SetColor(Lit(color, _edgeShade));
    cairo_set_line_width(_cr, _edgeWidth);
    cairo_stroke(_cr);
}

void PictureCanvas::Facet(const std::vector<Point>& points, std::string_view color, double light) {
    Facet(points, _palette.Color(color), light);
}

void PictureCanvas::Facet(const std::vector<Point>& points, Rgb color, double light) {
    Path(points);
    FillAndEdge(Lit(color, light));
}

// Corners start at `turn` and go clockwise on the picture, since y grows downwards: 4 sides with
// no turn give right, bottom, left, top.
std::vector<Point> PictureCanvas::Round(Point centre, double radiusX, double radiusY, int sides,
                                        double turn) {
    std::vector<Point> points;
    for (int i = 0; i < sides; ++i) {
        const double angle = turn + 2 * M_PI * i / sides;
        points.push_back({centre.X + radiusX * std::cos(angle), centre.Y + radiusY * std::sin(angle)});
    }
    return points;
}

void PictureCanvas::Disc(Point centre, double radius, std::string_view color, double light) {
    cairo_new_path(_cr);
    cairo_arc(_cr, centre.X, centre.Y, radius, 0, 2 * M_PI);
    FillAndEdge(Lit(_palette.Color(color), light));
}

void PictureCanvas::Ring(Point centre, double radius, double width, std::string_view color) {
    cairo_new_path(_cr);
    cairo_arc(_cr, centre.X, centre.Y, radius, 0, 2 * M_PI);
    const Rgb rgb = _palette.Color(color);
    SetColor(Lit(rgb, _edgeShade));
    // The dark stroke goes first and wider; the coloured one covers its middle. A width of 2.5
    // with an edge of 1.1 gives 4.7, leaving 1.1 dark on each side.
    cairo_set_line_width(_cr, width + 2 * _edgeWidth);
    cairo_stroke_preserve(_cr);
    SetColor(rgb);
    cairo_set_line_width(_cr, width);
    cairo_stroke(_cr);
}

void PictureCanvas::Line(Point from, Point to, double width, std::string_view color) {
    const Rgb rgb = _palette.Color(color);
    cairo_new_path(_cr);
    cairo_move_to(_cr, from.X, from.Y);
    cairo_line_to(_cr, to.X, to.Y);
    SetColor(Lit(rgb, _edgeShade));
    cairo_set_line_width(_cr, width + 2 * _edgeWidth);
    cairo_stroke_preserve(_cr);
    SetColor(rgb);
    cairo_set_line_width(_cr, width);
    cairo_stroke(_cr);
}

void PictureCanvas::Shadow(Point centre, double halfWidth, double halfHeight) {
    cairo_save(_cr);
    cairo_translate(_cr, centre.X, centre.Y);
    cairo_scale(_cr, halfWidth, halfHeight);
    cairo_new_path(_cr);
    cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
    // The ellipse survives the restore, because cairo's path is not part of the saved state.
    cairo_restore(_cr);
    SetColor(_palette.Color("ui.panel"), 0.28);
    cairo_fill(_cr);
}

void PictureCanvas::Fill(std::string_view color) {
    SetColor(_palette.Color(color));
    cairo_paint(_cr);
}

void PictureCanvas::Backdrop(std::string_view sky, std::string_view ground, double horizon) {
    Fill(sky);
    cairo_rectangle(_cr, 0, horizon, DesignWidth, _designHeight - horizon);
    SetColor(_palette.Color(ground));
    cairo_fill(_cr);
}

void PictureCanvas::Place(cairo_surface_t* picture, Point corner, double width, double height) {
    cairo_save(_cr);
    cairo_translate(_cr, corner.X, corner.Y);
    // Each axis is scaled on its own, so a box of other proportions stretches the picture.
    cairo_scale(_cr, width / cairo_image_surface_get_width(picture),
                height / cairo_image_surface_get_height(picture));
    cairo_set_source_surface(_cr, picture, 0, 0);
    cairo_paint(_cr);
    cairo_restore(_cr);
}

void PictureCanvas::Label(std::string_view text, Point centre, double size, std::string_view color) {
    // Cairo needs a terminated string, which a string_view does not promise.
    const std::string owned(text);
    cairo_select_font_face(_cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(_cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(_cr, owned.c_str(), &extents);
    // Centres the inked box, not the pen position: for a width of 10 and a bearing of 1 around x =
    // 32, the pen starts at 26 and the ink spans 27 to 37.
    cairo_move_to(_cr, centre.X - extents.width / 2 - extents.x_bearing,
                  centre.Y - extents.height / 2 - extents.y_bearing);
    SetColor(_palette.Color(color));
    cairo_show_text(_cr, owned.c_str());
}

void PictureCanvas::SavePng(const std::filesystem::path& file) const {
    cairo_surface_flush(_surface);
    if (cairo_surface_write_to_png(_surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace Tuvra::Tools
