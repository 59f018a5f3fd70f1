/*
 * Shows a player's bag and carries out wearing, taking off and using items. The three commands
 * that change something hand a callback to Answer, which finds the store, runs the callback on
 * BagActions and turns the result into a reply. Showing the bag answers with data instead and so
 * has its own error handling. Item ids arrive as text, and one that is not a number gets the
 * NotYours refusal instead of an error of its own.
 */
#include "network/requests/BagRequests.h"
#include "platform/common/Log.h"
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"
#include "server/game/MagicCommands.h"
#include "server/inventory/BagActions.h"
#include "server/inventory/BagView.h"

#include <charconv>
#include <string>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Requests::BagTakeOffRequest;
using TuvraClient::Network::Requests::BagTypeRequest;
using TuvraClient::Network::Requests::BagWearRequest;
using TuvraClient::Network::Requests::UseItemRequest;

// Covers both a server without bags and a store that failed; the cause of a failure goes to the
// log only.
constexpr std::string_view NoBag = "Сумка сейчас недоступна";
constexpr std::string_view NoSuchCategory = "Нет такого раздела сумки";

// A decimal number as the client sends ids and indices; nothing for anything else.
std::optional<std::int64_t> NumberOf(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    // from_chars takes a minus sign but no plus sign or leading space, and reports a number too
    // large for 64 bits as an error. The check of `end` refuses leftovers: "12" gives 12, while
    // "12x" stops at the x and gives nothing.
    const auto [end, code] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (code != std::errc() || end != text->data() + text->size()) {
        return std::nullopt;
    }
    return value;
}

// The store, or nothing when the server keeps no bags (the connection is then answered).
InventoryStore* BagOf(CommandContext& context) {
    InventoryStore* store = context.Server().Inventory.get();
    if (store == nullptr) {
        context.Fail(NoBag);
    }
    return store;
}

// Runs a change on the bag, answering the refusal it gives or a store that failed.
template <class Change> void Answer(CommandContext& context, Change change) {
    InventoryStore* store = BagOf(context);
    if (store == nullptr) {
        return;
    }
    try {
        BagActions actions(*store, context.Server().Rules->Items);
        // An empty optional means that the change went through; a text is the refusal and goes to
        // the client as it is.
        if (const std::optional<std::string_view> refusal = change(actions)) {
            context.Fail(*refusal);
            return;
        }
    } catch (const StoreError& error) {
        // Only StoreError is caught here; other exceptions pass on to the caller.
        Platform::Log::Error("bag: " + context.Command() + " of " + context.Session().Player->Login +
                             " not stored: " + error.what());
        context.Fail(NoBag);
        return;
    }
    // Reached only when the change neither refused nor threw, so the request does not get a second
    // reply.
    context.Succeed();
}

// The bag of the category asked for (the first, listing everything, when none is named). The starter
// kit goes in at the player's first look.
void HandleBag(CommandContext& context) {
    const BagTypeRequest request = context.Read<BagTypeRequest>();
    const ItemCatalog& catalog = context.Server().Rules->Items;
    // Only a missing type means category 0. One that is present but empty or not a number gives no
    // category and is refused below.
    const std::optional<std::int64_t> category = request.type ? NumberOf(request.type) : 0;
    // The size is cast to the signed type so that a negative number is not compared as a huge
    // unsigned one. With five categories, 0 to 4 pass; the later cast to int relies on this check.
    if (!category || *category < 0 || *category >= static_cast<std::int64_t>(catalog.Categories().size())) {
        context.Fail(NoSuchCategory);
        return;
    }
    InventoryStore* store = BagOf(context);
    if (store == nullptr) {
        return;
    }
    const Account& player = *context.Session().Player;
    try {
        // Must come before the items and resources are read, or the first look would show the bag
        // without the kit. It happens whichever category is asked for.
        if (store->GiveStarterKit(player.Login, catalog)) {
            Platform::Log::Info("bag: " + player.Login + " got the starter kit");
        }
        context.Answer(BagView(catalog).Of({player.Health, player.Mana}, static_cast<int>(*category),
                                           store->Items(player.Login), store->Resources(player.Login)));
    } catch (const StoreError& error) {
        Platform::Log::Error("bag: the bag of " + player.Login + " cannot be read: " + error.what());
        context.Fail(NoBag);
    }
}

void HandleWear(CommandContext& context) {
    const std::optional<std::int64_t> id = NumberOf(context.Read<BagWearRequest>().item_id);
    // The left-hand record fills `left` in when the key is absent: look at the key itself.
    const std::optional<Platform::Json::Value> leftKey = context.Request().Find("left");
    // Only the JSON text "1" chooses the left hand; a bare number 1, true or a missing key does
    // not.
    const bool left = leftKey && leftKey->IsText() && leftKey->AsText() == "1";
    const std::string login = context.Session().Player->Login;
    Answer(context, [&](BagActions& actions) -> std::optional<std::string_view> {
        return id ? actions.Wear(login, *id, left) : BagActions::NotYours;
    });
}

void HandleUnwear(CommandContext& context) {
    const std::optional<std::int64_t> id = NumberOf(context.Read<BagTakeOffRequest>().item_id);
    const std::string login = context.Session().Player->Login;
    Answer(context, [&](BagActions& actions) -> std::optional<std::string_view> {
        return id ? actions.Unwear(login, *id) : BagActions::NotYours;
    });
}

void HandleUseItem(CommandContext& context) {
    const std::optional<std::string> itemId = context.Read<UseItemRequest>().item_id;
    // Battle magic is asked first and gets the id as it was sent, before it is read as a number,
    // with a missing one passed as an empty text. If it takes the request, the bag is left alone.
    if (UseBattleMagic(context, itemId.value_or(""))) {
        return;
    }
    const std::optional<std::int64_t> id = NumberOf(itemId);
    ServerState& server = context.Server();
    // A reference to the session's own player rather than a copy, so that a change made to the
    // player while using the item stays in the session.
    Account& player = *context.Session().Player;
    Answer(context, [&](BagActions& actions) -> std::optional<std::string_view> {
        if (!id) {
            return BagActions::NotYours;
        }
        const std::optional<std::string_view> refusal =
            actions.Use(player, *id, server.Rules->Healing.Health);
        // The player's condition is stored only after the item was really used; a refusal leaves
        // it as it was.
        if (!refusal) {
            server.StoreCondition(player);
            Platform::Log::Info("bag: " + player.Login + " used item " + std::to_string(*id));
        }
        return refusal;
    });
}

} // namespace

void AddBagCommands(CommandTable& table) {
    // All four need LoggedIn access, as the handlers read Session().Player without checking that
    // there is one.
    table.Add("bag", CommandAccess::LoggedIn, HandleBag);
    table.Add("wear", CommandAccess::LoggedIn, HandleWear);
    table.Add("unwear", CommandAccess::LoggedIn, HandleUnwear);
    table.Add("use_item", CommandAccess::LoggedIn, HandleUseItem);
}

} // namespace TuvraServer
