#pragma once

#include "tools/picgen/PictureCanvas.h"

// The drawings of the game's pictures, one function per picture (or per family, with its colours).
namespace Tuvra::Tools::Art {

// Bag items and the resources of chests and gathering.
void Coins(PictureCanvas& canvas, double phase);
void Violet(PictureCanvas& canvas, double phase);
void Yarrow(PictureCanvas& canvas, double phase);
void Calendula(PictureCanvas& canvas, double phase);
void IronOre(PictureCanvas& canvas, double phase);
void CopperOre(PictureCanvas& canvas, double phase);
void GoldOre(PictureCanvas& canvas, double phase);
void Wood(PictureCanvas& canvas, double phase);
void Mushroom(PictureCanvas& canvas, double phase);
void HealthPotion(PictureCanvas& canvas, double phase);
void ManaPotion(PictureCanvas& canvas, double phase);

// Worn items, laid out on the bag's figure.
void Helmet(PictureCanvas& canvas, double phase);
void Armour(PictureCanvas& canvas, double phase);
void Gloves(PictureCanvas& canvas, double phase);
void Boots(PictureCanvas& canvas, double phase);
void Ring(PictureCanvas& canvas, double phase);
void Amulet(PictureCanvas& canvas, double phase);

// The bag's own: the legs' worn item, the fireball scroll and the figure the worn items lie on.
void Trousers(PictureCanvas& canvas, double phase);
void FireballScroll(PictureCanvas& canvas, double phase);
void BagFigure(PictureCanvas& canvas, double phase);

// Weapons in a fighter's hands.
void Sword(PictureCanvas& canvas, double phase);
void Axe(PictureCanvas& canvas, double phase);
void Mace(PictureCanvas& canvas, double phase);
void Dagger(PictureCanvas& canvas, double phase);
void Staff(PictureCanvas& canvas, double phase);
void Shield(PictureCanvas& canvas, double phase);

// Fighters of the battle panel.
void Warrior(PictureCanvas& canvas, double phase);
void Warrioress(PictureCanvas& canvas, double phase);
void Robber(PictureCanvas& canvas, double phase);
void Skeleton(PictureCanvas& canvas, double phase);
void Wolf(PictureCanvas& canvas, double phase);

// Obstacles on the battle field.
void Boulder(PictureCanvas& canvas, double phase);
void Pine(PictureCanvas& canvas, double phase);
void Stump(PictureCanvas& canvas, double phase);
void Bush(PictureCanvas& canvas, double phase);

// Quest pictures.
void Academy(PictureCanvas& canvas, double phase);
void Scroll(PictureCanvas& canvas, double phase);
void ForestPath(PictureCanvas& canvas, double phase);

// Spells of the magic book.
void Fireball(PictureCanvas& canvas, double phase);
void Healing(PictureCanvas& canvas, double phase);
void Lightning(PictureCanvas& canvas, double phase);
void Frost(PictureCanvas& canvas, double phase);
void Teleport(PictureCanvas& canvas, double phase);
void Ward(PictureCanvas& canvas, double phase);

// The chat's platform marks beside a user's name.
void PlatformDefault(PictureCanvas& canvas, double phase);
void PlatformWeb(PictureCanvas& canvas, double phase);
void PlatformAndroid(PictureCanvas& canvas, double phase);

// The chat's smiles, face 0 to 19 in the order of the chat's sprite numbers.
void Smile(PictureCanvas& canvas, int face);

// Pictures the client packages: the stand-in for a picture still on its way, and the gold coin.
void UnknownItem(PictureCanvas& canvas, double phase);
void GoldIcon(PictureCanvas& canvas, double phase);
// The map panel's markers: the player's arrow (pointing up) and the marked point.
void MapArrow(PictureCanvas& canvas, double phase);
void MapCircle(PictureCanvas& canvas, double phase);
// The program's own icon (window and desktop entry).
void AppIcon(PictureCanvas& canvas, double phase);
// The launcher's backdrop: the castle on its hill under the mountains, at 16:9.
void LauncherBackdrop(PictureCanvas& canvas, double phase);

} // namespace Tuvra::Tools::Art
