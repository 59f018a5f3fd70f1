/*
 * Describes a reply listing a player's abilities, spells and usable items as plain records without
 * logic of their own. Each struct ties its members to JSON keys in a constexpr Fields(), and the
 * reply's Fields() joins the pairs of APIResponse with five list keys whose elements are the other
 * structs. Texts and lists are optional, so a reader has to test them before dereferencing, while
 * the integers start at 0. A new member needs its own entry in Fields(), or no key is tied to it.
 */
#pragma once

#include "network/APIResponse.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace TuvraClient::Network::Responses {

// `canuse` above 0 when it can be used now; `pid` the spell kind, which decides how it is cast.
struct Ability {
    std::optional<std::string> cid;
    int canuse = 0;
    int cnt = 0;
    std::optional<std::string> name;
    std::optional<std::string> status;
    std::optional<std::string> pid;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cid", &Ability::cid),       Field("canuse", &Ability::canuse),
                          Field("cnt", &Ability::cnt),       Field("name", &Ability::name),
                          Field("status", &Ability::status), Field("pid", &Ability::pid)};
    }
};

// `id`: the item id used with UseItemRequest.
struct Magic {
    int max_dmg = 0;
    std::optional<std::string> status;
    int canuse = 0;
    std::optional<std::string> id;
    int cnt = 0;
    std::optional<std::string> name;
    int min_dmg = 0;
    std::optional<std::string> pic;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        // Pairs bind through member pointers, so their order need not follow the declarations; the
        // key text is what has to match the JSON.
        return std::tuple{Field("max_dmg", &Magic::max_dmg), Field("status", &Magic::status),
                          Field("canuse", &Magic::canuse),   Field("id", &Magic::id),
                          Field("cnt", &Magic::cnt),         Field("name", &Magic::name),
                          Field("min_dmg", &Magic::min_dmg), Field("pic", &Magic::pic)};
    }
};

// Carries `pid` and `cid` as Ability does, plus the integer `mana`.
struct MagBook {
    std::optional<std::string> pid;
    int canuse = 0;
    std::optional<std::string> cid;
    std::optional<std::string> status;
    int mana = 0;
    std::optional<std::string> name;
    int cnt = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("pid", &MagBook::pid),   Field("canuse", &MagBook::canuse),
                          Field("cid", &MagBook::cid),   Field("status", &MagBook::status),
                          Field("mana", &MagBook::mana), Field("name", &MagBook::name),
                          Field("cnt", &MagBook::cnt)};
    }
};

// Identified by `id` like Magic, but with no damage range or picture, and without the `pid` of
// Ability and MagBook.
struct BmBook {
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> status;
    int canuse = 0;
    int cnt = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("id", &BmBook::id), Field("name", &BmBook::name),
                          Field("status", &BmBook::status), Field("canuse", &BmBook::canuse),
                          Field("cnt", &BmBook::cnt)};
    }
};

struct MagicResponse : APIResponse {
    std::optional<std::vector<Ability>> abils;
    std::optional<std::vector<Magic>> magic;
    // Same element type as `abils`, so a change to Ability::Fields() affects both lists.
    std::optional<std::vector<Ability>> knight;
    std::optional<std::vector<BmBook>> bm_book;
    std::optional<std::vector<MagBook>> mag_book;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        // The base pairs have to be joined in here, since this Fields() hides the inherited one.
        // An unset list (nullopt) stays distinct from a set list with 0 elements.
        return std::tuple_cat(APIResponse::Fields(), std::tuple{Field("abils", &MagicResponse::abils),
                                                                Field("magic", &MagicResponse::magic),
                                                                Field("knight", &MagicResponse::knight),
                                                                Field("bm_book", &MagicResponse::bm_book),
                                                                Field("mag_book", &MagicResponse::mag_book)});
    }
};

} // namespace TuvraClient::Network::Responses
