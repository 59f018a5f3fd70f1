/*
 * Builds the "magic" answer for one player and decides whether a spell can be cast now. For walks
 * the spell catalog, keeps the spells the player knows and lets AddSpell put each into the list
 * its kind names, then adds the usable bag items. Refusal is the one rule behind a spell's
 * `canuse`, and CastsLeft supplies both the shown count and Refusal's last check. Nothing is kept
 * between calls; the player's state comes in through the Caster.
 */
#include "server/magic/MagicList.h"

namespace TuvraServer {

namespace {

using namespace TuvraClient::Network::Responses;

// Refusal's texts, in the order it checks them: castable only in battle, not castable in battle,
// not enough mana, no casts of this spell left in this battle.
constexpr std::string_view OnlyInBattle = "Это можно применить только в бою";
constexpr std::string_view NotInBattle = "В бою это применить нельзя";
constexpr std::string_view NoMana = "Не хватает маны";
constexpr std::string_view NoCastsLeft = "В этом бою это заклинание больше не применить";

// Null without a battle, and also when the battle finds no fighter for the player's Uid. Refusal
// treats both as being out of battle.
const BattleFighter* FighterOf(const MagicList::Caster& caster) {
    return caster.InBattle != nullptr ? caster.InBattle->Find(caster.Player.Uid) : nullptr;
}

Ability AbilityOf(const SpellKind& spell, const MagicList::Caster& caster) {
    Ability ability;
    ability.cid = spell.Pid;
    ability.pid = spell.Pid;
    ability.name = spell.Name;
    ability.cnt = MagicList::CastsLeft(spell, caster);
    ability.canuse = MagicList::Refusal(spell, caster) ? 0 : 1;
    return ability;
}

void AddSpell(MagicResponse& answer, const SpellKind& spell, const MagicList::Caster& caster) {
    const int canuse = MagicList::Refusal(spell, caster) ? 0 : 1;
    switch (spell.In) {
    case SpellKind::List::Abilities:
        answer.abils->push_back(AbilityOf(spell, caster));
        break;
    case SpellKind::List::Knight:
        answer.knight->push_back(AbilityOf(spell, caster));
        break;
    case SpellKind::List::BattleBook: {
        BmBook entry;
        // This list carries the prefixed id instead of the bare pid; PidOfBattleMagicItem turns it
        // back.
        entry.id = MagicList::BattleMagicItemId(spell.Pid);
        entry.name = spell.Name;
        entry.canuse = canuse;
        entry.cnt = MagicList::CastsLeft(spell, caster);
        answer.bm_book->push_back(entry);
        break;
    }
    case SpellKind::List::MagicBook: {
        MagBook entry;
        entry.cid = spell.Pid;
        entry.pid = spell.Pid;
        entry.name = spell.Name;
        entry.mana = spell.Mana();
        entry.canuse = canuse;
        entry.cnt = MagicList::CastsLeft(spell, caster);
        answer.mag_book->push_back(entry);
        break;
    }
    }
}

// Potions and scrolls in the bag (not worn), used by their item id.
void AddItems(MagicResponse& answer, const ItemCatalog& items, const MagicList::Caster& caster) {
    for (const StoredItem& stored : caster.Items) {
        // A bag row whose kind the catalog does not list is skipped, so it does not spoil the rest
        // of the answer.
        const ItemKind* kind = items.Find(stored.Kind);
        if (kind == nullptr || !kind->Usable() || stored.Worn || stored.Count <= 0) {
            continue;
        }
        Magic entry;
        entry.id = std::to_string(stored.Id);
        entry.name = kind->Name;
        entry.cnt = static_cast<int>(stored.Count);
        entry.pic = kind->Picture;
        // Items do not pass through Refusal: what is listed here is marked usable both in and out
        // of battle.
        entry.canuse = 1;
        answer.magic->push_back(entry);
    }
}

} // namespace

// The first failed check gives the reason, so a spell in the wrong place is refused for that even
// when mana is short too.
std::optional<std::string> MagicList::Refusal(const SpellKind& spell, const Caster& caster) {
    const BattleFighter* fighter = FighterOf(caster);
    if (spell.Where == SpellKind::Place::Battle && fighter == nullptr) {
        return std::string(OnlyInBattle);
    }
    if (spell.Where == SpellKind::Place::World && fighter != nullptr) {
        return std::string(NotInBattle);
    }
    // A fighter has its own mana during a battle. With 10 there and 40 on the account, a spell
    // costing 20 is refused in battle; mana equal to the cost is enough.
    const double mana = fighter != nullptr ? fighter->Mana : caster.Player.Mana;
    if (mana < spell.Mana()) {
        return std::string(NoMana);
    }
    // Only 0 refuses; -1 means no limit and passes. Out of battle this tests the spell's own Uses.
    if (CastsLeft(spell, caster) == 0) {
        return std::string(NoCastsLeft);
    }
    return std::nullopt;
}

int MagicList::CastsLeft(const SpellKind& spell, const Caster& caster) {
    if (caster.InBattle == nullptr) {
        return spell.Battle.Uses;
    }
    return caster.InBattle->CastsLeft(caster.Player.Uid, spell.Battle);
}

MagicResponse MagicList::For(const SpellCatalog& spells, const ItemCatalog& items, const Caster& caster) {
    MagicResponse answer;
    answer.r = "1";
    // AddSpell and AddItems push straight into these lists, so they must exist first. A list
    // without entries is then present but empty.
    answer.abils.emplace();
    answer.knight.emplace();
    answer.bm_book.emplace();
    answer.mag_book.emplace();
    answer.magic.emplace();
    for (const SpellKind& spell : spells.Spells()) {
        if (SpellCatalog::Knows(spell, caster.Player.Spells)) {
            AddSpell(answer, spell, caster);
        }
    }
    AddItems(answer, items, caster);
    return answer;
}

namespace {
constexpr std::string_view BattleMagicPrefix = "bm";
}

std::string MagicList::BattleMagicItemId(std::string_view pid) {
    return std::string(BattleMagicPrefix) + std::string(pid);
}

std::optional<std::string_view> MagicList::PidOfBattleMagicItem(std::string_view itemId) {
    // The bare prefix is no valid id: "bm12" gives "12", while "bm" and "12" give nothing.
    if (!itemId.starts_with(BattleMagicPrefix) || itemId.size() == BattleMagicPrefix.size()) {
        return std::nullopt;
    }
    // A view into the caller's text, valid only as long as that text is.
    return itemId.substr(BattleMagicPrefix.size());
}

} // namespace TuvraServer
