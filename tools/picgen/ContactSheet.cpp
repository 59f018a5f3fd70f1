/*
 * Lays pictures out in titled groups on one sheet and saves it as a PNG. Arrange goes first and
 * fixes the titles, cells and total height, because the cairo surface needs its height when it is
 * created. Write then paints the ground, the titles and the cells from that plan, drawing each
 * frame on a canvas of its own.
 */
#include "tools/picgen/ContactSheet.h"

#include <algorithm>
#include <cairo.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tuvra::Tools {
namespace {

constexpr int SheetWidth = 1800;
constexpr int Margin = 16;
constexpr int LabelHeight = 18;
constexpr int TitleHeight = 26;
constexpr int Scale = 2;

void SetColor(cairo_t* cr, Rgb color) {
    cairo_set_source_rgb(cr, color[0] / 255.0, color[1] / 255.0, color[2] / 255.0);
}

// Where each cell goes: rows by kind, wrapping at the sheet's width.
struct Cell {
    // Points into the span given to Arrange, so a cell is good only while the caller's entries
    // live.
    const PictureEntry* Entry;
    int Frame;
    int X;
    int Y;
};

struct Layout {
    std::vector<Cell> Cells;
    std::vector<std::pair<PictureKind, int>> Titles; // kind, y
    int Height = 0;
};

// Only neighbours of one kind share a title; a kind that returns later gets a second one. The
// inner loop advances the same i, which is why the outer loop has no step.
Layout Arrange(std::span<const PictureEntry> pictures) {
    Layout layout;
    int y = Margin;
    for (std::size_t i = 0; i < pictures.size();) {
        const PictureKind kind = pictures[i].Kind;
        layout.Titles.emplace_back(kind, y);
        y += TitleHeight;
        int x = Margin;
        int rowHeight = 0;
        for (; i < pictures.size() && pictures[i].Kind == kind; ++i) {
            for (int frame = 0; frame < pictures[i].Frames; ++frame) {
                // At least 96 pixels, to leave a small picture's name some room: a width of 32
                // would give only 64.
                const int width = std::max(pictures[i].Width * Scale, 96);
                // Cells must end by 1784. Pictures 64 wide take 128 and step by 144, so twelve fit
                // in a row; an animation may break between frames.
                if (x + width > SheetWidth - Margin) {
                    x = Margin;
                    y += rowHeight;
                    rowHeight = 0;
                }
                layout.Cells.push_back({&pictures[i], frame, x, y});
                x += width + Margin;
                rowHeight = std::max(rowHeight, pictures[i].Height * Scale + LabelHeight + Margin);
            }
        }
        // The last row never reaches the wrap above, so its height is added here.
        y += rowHeight;
    }
    layout.Height = y + Margin;
    return layout;
}

} // namespace

void ContactSheet::Write(std::span<const PictureEntry> pictures, const Palette& palette,
                         const std::filesystem::path& file) {
    const Layout layout = Arrange(pictures);
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sheet(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SheetWidth, layout.Height), &cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(sheet.get()), &cairo_destroy);
    SetColor(cr.get(), palette.Color("ui.panel"));
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (const auto& [kind, y] : layout.Titles) {
        cairo_set_font_size(cr.get(), 16);
        SetColor(cr.get(), palette.Color("ui.accent"));
        cairo_move_to(cr.get(), Margin, y + 17);
        cairo_show_text(cr.get(), std::string(KindName(kind)).c_str());
    }
    cairo_set_font_size(cr.get(), 11);
    for (const Cell& cell : layout.Cells) {
        PictureCanvas canvas(cell.Entry->Width, cell.Entry->Height, palette);
        // The phase stays below 1: four frames get 0, 0.25, 0.5 and 0.75.
        cell.Entry->Draw(canvas, static_cast<double>(cell.Frame) / cell.Entry->Frames);
        // Without the save and restore, the label and the next cells would be shifted and doubled
        // too.
        cairo_save(cr.get());
        cairo_translate(cr.get(), cell.X, cell.Y);
        cairo_scale(cr.get(), Scale, Scale);
        cairo_set_source_surface(cr.get(), canvas.Surface(), 0, 0);
        // The filter belongs to the source pattern, so it is set after the source. Nearest keeps
        // every pixel a sharp 2 by 2 block.
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
        std::string name(cell.Entry->Name);
        if (cell.Entry->Frames > 1) {
            name += " " + std::to_string(cell.Frame + 1) + "/" + std::to_string(cell.Entry->Frames);
        }
        SetColor(cr.get(), palette.Color("ui.text"));
        cairo_move_to(cr.get(), cell.X, cell.Y + cell.Entry->Height * Scale + 13);
        cairo_show_text(cr.get(), name.c_str());
    }
    if (cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace Tuvra::Tools
