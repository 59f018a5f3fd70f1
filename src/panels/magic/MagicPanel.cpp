/*
 * Supplies SpellPanel with three tabs and turns three lists of a magic response into its rows. The
 * base class picks a tab by index and asks EntriesOf for that tab's entries. Entries of the first
 * two tabs start as items, which are requested by id alone. Book entries start as spells and carry
 * both cid and pid, since Cast chooses the request by pid.
 */
#include "panels/magic/MagicPanel.h"

#include "panels/magic/SpellListLayout.h"
#include "platform/scene/GameObject.h"

namespace TuvraClient::UI {
namespace {

using Network::Responses::MagicResponse;

// Items of the magic and battle magic lists are used by their id.
// A magic item shows its own picture; a battle magic entry the icon of its spell, by its id.
std::string PictureOf(const Network::Responses::Magic& item) {
    return item.pic.value_or("");
}
std::string PictureOf(const Network::Responses::BmBook& entry) {
    return SpellPanel::PictureOf(entry.id.value_or(""));
}

// Serves both item lists; the overload of PictureOf follows from the item type. Nullopt means the
// response had no such list, an empty vector that the list had nothing in it.
template <class Item>
std::optional<std::vector<SpellPanel::Entry>> ItemEntries(const std::optional<std::vector<Item>>& list) {
    if (!list) {
        return std::nullopt;
    }
    std::vector<SpellPanel::Entry> entries;
    for (const Item& item : *list) {
        // Without a count the row shows the name alone. Pid stays empty because Start passes only
        // Id to UseItem for items.
        entries.push_back({.Name = item.name,
                           .Count = std::nullopt,
                           .CanUse = item.canuse,
                           .Starts = SpellPanel::Entry::Use::Item,
                           .Id = item.id.value_or(""),
                           .Pid = {},
                           .Picture = PictureOf(item)});
    }
    return entries;
}

std::optional<std::vector<SpellPanel::Entry>>
BookEntries(const std::optional<std::vector<Network::Responses::MagBook>>& list) {
    if (!list) {
        return std::nullopt;
    }
    std::vector<SpellPanel::Entry> entries;
    for (const auto& spell : *list) {
        // Id holds the cid that goes into the request; Pid decides the kind of cast and the
        // picture.
        entries.push_back({.Name = spell.name,
                           .Count = std::nullopt,
                           .CanUse = spell.canuse,
                           .Starts = SpellPanel::Entry::Use::Spell,
                           .Id = spell.cid.value_or(""),
                           .Pid = spell.pid.value_or(""),
                           .Picture = SpellPanel::PictureOf(spell.pid.value_or(""))});
    }
    return entries;
}

} // namespace

MagicPanel& MagicPanel::Create(Platform::Scene::GameObject& parent) {
    Platform::Scene::GameObject& root = Components::PanelWidgets::Screen(parent, "MagicPanel", true);
    auto& panel = root.AddComponent<MagicPanel>();
    // Each new button is stored through the field addresses given here, so the component has to
    // exist first.
    const SpellListLayout layout =
        SpellListLayout::Build(root, "Магия",
                               {{"MagicButton", "Магия", &panel.MagicButton},
                                {"BattleMagicButton", "Боевая магия", &panel.BattleMagicButton},
                                {"MagicBookButton", "Книга магии", &panel.MagicBookButton}});
    panel.Content = layout.Content;
    panel.CloseButton = layout.CloseButton;
    return panel;
}

std::vector<SpellPanel::TabButton> MagicPanel::TabButtons() const {
    return {{"magic", MagicButton}, {"battleMagic", BattleMagicButton}, {"magicBook", MagicBookButton}};
}

std::optional<std::vector<SpellPanel::Entry>> MagicPanel::EntriesOf(const MagicResponse& magic,
                                                                    std::size_t index) const {
    // The cases follow the order of TabButtons and the numbers in UpdateMagic, UpdateBattleMagic
    // and UpdateMagBook; change them together.
    switch (index) {
    case 0:
        return ItemEntries(magic.magic);
    case 1:
        return ItemEntries(magic.bm_book);
    case 2:
        return BookEntries(magic.mag_book);
    default:
        return std::nullopt;
    }
}

} // namespace TuvraClient::UI
