/*
 * Builds the outgoing records for viewing the bag and for wearing, removing and using items. Each
 * record starts with its command and the shared channel tag filled in, so a caller sets only the
 * item or category before ToString() turns the Fields() list into text. Some records share a
 * command and are told apart by an extra key, so the command alone does not identify the record
 * type.
 */
#pragma once

#include "network/APIRequest.h"

#include <optional>
#include <string>
#include <tuple>

namespace TuvraClient::Network::Requests {

// Bag requests. Ids and numbers travel as decimal text.

struct BagRequest : TypedRequest<BagRequest> {
    // The same command as BagTypeRequest; this form has no `type` key and so names no category.
    std::optional<std::string> cmd = "bag";
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &BagRequest::cmd), Field("ch", &BagRequest::ch)};
    }
};

// `type`: the index of the chosen item category.
struct BagTypeRequest : TypedRequest<BagTypeRequest> {
    std::optional<std::string> cmd = "bag";
    // Has no default, so set it before sending: index 2 goes out as "2". For a request without a
    // category use BagRequest.
    std::optional<std::string> type;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &BagTypeRequest::cmd), Field("type", &BagTypeRequest::type),
                          Field("ch", &BagTypeRequest::ch)};
    }
};

struct BagWearRequest : TypedRequest<BagWearRequest> {
    std::optional<std::string> cmd = "wear";
    // Text, not a number: item 57 is set as "57". It starts unset, and nothing here checks that it
    // was filled in.
    std::optional<std::string> item_id;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &BagWearRequest::cmd), Field("item_id", &BagWearRequest::item_id),
                          Field("ch", &BagWearRequest::ch)};
    }
};

// Wears an item with the same "wear" command as BagWearRequest; the additional `left` key is the
// whole difference between the two.
struct BagWearLeftRequest : TypedRequest<BagWearLeftRequest> {
    std::optional<std::string> cmd = "wear";
    std::optional<std::string> item_id;
    // Preset, so choosing this type is enough. Resetting it would leave the same keys set as in a
    // BagWearRequest.
    std::optional<std::string> left = "1";
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &BagWearLeftRequest::cmd),
                          Field("item_id", &BagWearLeftRequest::item_id),
                          Field("left", &BagWearLeftRequest::left), Field("ch", &BagWearLeftRequest::ch)};
    }
};

struct BagTakeOffRequest : TypedRequest<BagTakeOffRequest> {
    // The counterpart of "wear". There is no `left` variant: the item is named by `item_id` alone.
    std::optional<std::string> cmd = "unwear";
    std::optional<std::string> item_id;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &BagTakeOffRequest::cmd),
                          Field("item_id", &BagTakeOffRequest::item_id), Field("ch", &BagTakeOffRequest::ch)};
    }
};

struct UseItemRequest : TypedRequest<UseItemRequest> {
    std::optional<std::string> cmd = "use_item";
    // The record carries no count or target, so one request names one item and nothing more.
    std::optional<std::string> item_id;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &UseItemRequest::cmd), Field("item_id", &UseItemRequest::item_id),
                          Field("ch", &UseItemRequest::ch)};
    }
};

} // namespace TuvraClient::Network::Requests
