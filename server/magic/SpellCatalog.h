#pragma once

#include "server/accounts/Account.h"
#include "server/battle/BattleSpell.h"

#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

// One spell or ability the game knows.
struct SpellKind {
    // The list of the "magic" answer it is shown in.
    enum class List { Abilities, Knight, BattleBook, MagicBook };
    // Where it may be cast.
    enum class Place { Battle, World, Anywhere };

    std::string Pid;
    std::string Name;
    List In = List::MagicBook;
    Place Where = Place::Battle;
    // Known to every player; the others are learnt (from scrolls).
    bool Default = true;
    // A world spell that moves the player to a town; otherwise what it does in a battle.
    bool Teleport = false;
    BattleSpell Battle;

    int Mana() const { return Battle.Mana; }
};

// A town a teleport reaches: its number as the client sends it ("1"), its name and where the player
// stands there.
struct Town {
    std::string Number;
    std::string Name;
    SpawnPlace Place;
};

// Every spell and ability, and the teleport's towns; read from magic.json with the other rules
// (SpellCatalogReader).
class SpellCatalog {
public:
    SpellCatalog() = default;
    SpellCatalog(std::vector<SpellKind> spells, std::vector<Town> towns)
        : _spells(std::move(spells)), _towns(std::move(towns)) {}

    const SpellKind* Find(std::string_view pid) const;
    const Town* FindTown(std::string_view number) const;
    // In the file's order.
    const std::vector<SpellKind>& Spells() const { return _spells; }
    const std::vector<Town>& Towns() const { return _towns; }

    // Whether a player who has learnt `learnt` knows spell `spell`.
    static bool Knows(const SpellKind& spell, const std::vector<std::string>& learnt);

private:
    std::vector<SpellKind> _spells;
    std::vector<Town> _towns;
};

} // namespace TuvraServer
