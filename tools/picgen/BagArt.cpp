// The bag's own pictures: the worn items and scrolls the other families lack, and the figure the worn
// items are laid out on.
#include "tools/picgen/Art.h"

namespace Tuvra::Tools::Art {

void Trousers(PictureCanvas& c, double) {
    c.Facet({{14, 6}, {50, 6}, {50, 14}, {14, 14}}, "leather", 0.2);
    c.Facet({{14, 14}, {32, 14}, {30, 58}, {16, 58}}, "cloth.brown", 0.3);
    c.Facet({{32, 14}, {50, 14}, {48, 58}, {34, 58}}, "cloth.brown", -0.3);
    c.Line({20, 36}, {28, 36}, 2, "leather");
    c.Line({36, 36}, {44, 36}, 2, "leather");
    c.Disc({32, 10}, 2.5, "gold", 0.3);
}

void FireballScroll(PictureCanvas& c, double) {
    c.Shadow({32, 56}, 22, 4);
    c.Facet({{14, 14}, {50, 14}, {50, 50}, {14, 50}}, "bark.birch", 0.2);
    c.Facet(PictureCanvas::Round({14, 32}, 5, 20, 8), "sand", 0.4);
    c.Facet(PictureCanvas::Round({50, 32}, 5, 20, 8), "sand", -0.3);
    for (const double y : {22.0, 28.0, 34.0}) {
        c.Line({22, y}, {42, y}, 1.5, "stone.dark");
    }
    c.Facet(PictureCanvas::Round({32, 42}, 6, 6, 8), "leaves.autumn", 0.3);
    c.Facet(PictureCanvas::Round({32, 42}, 3, 3, 6), "meadow.flower.a", 0.4);
}

// A standing figure seen from the front, in shaded stone, 64 x 96 design units: the head at the top,
// the arms a little away from the body, so that the worn places (head, neck, body, both hands, legs,
// feet) fall on it.
void BagFigure(PictureCanvas& c, double) {
    c.Facet(PictureCanvas::Round({32, 94}, 24, 2.5, 12), "stone.dark", -0.7);
    // Legs and feet.
    c.Facet({{22, 46}, {31, 46}, {30, 82}, {23, 82}}, "stone", 0.2);
    c.Facet({{33, 46}, {42, 46}, {41, 82}, {34, 82}}, "stone", -0.2);
    c.Facet({{21, 82}, {30, 82}, {30, 90}, {18, 90}}, "stone.dark", 0.1);
    c.Facet({{34, 82}, {43, 82}, {46, 90}, {34, 90}}, "stone.dark", -0.2);
    // Arms and hands.
    c.Facet({{19, 20}, {23, 23}, {14, 48}, {9, 46}}, "stone", 0.3);
    c.Facet({{45, 20}, {41, 23}, {50, 48}, {55, 46}}, "stone", -0.3);
    c.Facet(PictureCanvas::Round({11, 50}, 4, 4, 8), "stone", 0.1);
    c.Facet(PictureCanvas::Round({53, 50}, 4, 4, 8), "stone", -0.1);
    // Body, neck and head.
    c.Facet({{19, 20}, {32, 18}, {32, 48}, {22, 48}}, "stone", 0.4);
    c.Facet({{45, 20}, {32, 18}, {32, 48}, {42, 48}}, "stone", -0.1);
    c.Facet({{29, 14}, {35, 14}, {35, 19}, {29, 19}}, "stone.dark", 0.0);
    c.Facet(PictureCanvas::Round({32, 8}, 6.5, 7.5, 10), "stone", 0.3);
}

} // namespace Tuvra::Tools::Art
