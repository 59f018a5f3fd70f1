/*
 * Converts compact JSON arrays to typed rows and back, where a value's position alone decides its
 * meaning. Each FromNode first checks the array's shape, then reads the elements by index through
 * helpers that add the index to a failure; RowSequence adds the key and row number around that.
 * The ToNode methods write the same positions, so both directions have to change together.
 */
#include "network/responses/ItemResponses.h"
#include "network/responses/ListResponse.h"

namespace TuvraClient::Network::Responses {

namespace {

using Platform::Json::JsonError;
using Platform::Json::Node;

// The size is a minimum: for 7, a row of 8 passes and its last element is ignored, while a row of
// 5 throws "expected at least 7 elements, got 5".
void RequireRow(const Node& row, std::size_t size) {
    if (!row.IsArray()) {
        throw JsonError(std::string("expected array, got ") + Platform::Json::KindName(row.GetKind()));
    }
    if (row.Size() < size) {
        throw JsonError("expected at least " + std::to_string(size) + " elements, got " +
                        std::to_string(row.Size()));
    }
}

// Element `index` read by one of Node's conversions, with the element named in the failure.
template <class Read> auto Element(const Node& row, std::size_t index, Read read) {
    try {
        return read(row.At(index));
    } catch (const JsonError& error) {
        throw error.Within("element " + std::to_string(index));
    }
}

std::string Text(const Node& row, std::size_t index) {
    return Element(row, index, [](const Node& element) { return element.AsText(); });
}

int Integer(const Node& row, std::size_t index) {
    return Element(row, index, [](const Node& element) {
        // Narrowing happens inside the callback, so a JsonError it raises also gets the element
        // index.
        return Platform::Json::NarrowInteger<int>(element.AsInteger());
    });
}

float Float(const Node& row, std::size_t index) {
    return Element(row, index, [](const Node& element) { return element.AsFloat32(); });
}

} // namespace

ItemRow ItemRow::FromNode(const Node& row) {
    RequireRow(row, 3);
    return ItemRow{Float(row, 0), Float(row, 1), Text(row, 2)};
}

Node ItemRow::ToNode() const {
    return Node(Node::Array{x, y, type});
}

UserRow UserRow::FromNode(const Node& row) {
    RequireRow(row, 7);
    // Braced initialisation evaluates left to right, so with bad elements 2 and 4 the error names
    // element 2. The order must match the member declarations.
    return UserRow{Text(row, 0),    Text(row, 1),    Integer(row, 2), Integer(row, 3),
                   Integer(row, 4), Integer(row, 5), Text(row, 6)};
}

Node UserRow::ToNode() const {
    // Numbers go out as decimal text, so a `lvl` of 12 becomes "12", which FromNode reads back as
    // 12.
    return Node(Node::Array{uid, name, std::to_string(lvl), std::to_string(race), std::to_string(acclvl),
                            std::to_string(male), platform});
}

ChatRow ChatRow::FromNode(const Node& row) {
    RequireRow(row, 7);
    return ChatRow{Text(row, 0), Text(row, 1), Text(row, 2), Text(row, 3),
                   Text(row, 4), Text(row, 5), Text(row, 6)};
}

Node ChatRow::ToNode() const {
    return Node(Node::Array{id, time, message, fromid, fromnick, toid, tonick});
}

// An absent chunk gives nullopt, but a short one throws. [5, 7, 9] gives {5, 7}, and [5] fails
// with "got 1".
std::optional<IntPoint> ReadChunk(const std::optional<std::vector<int>>& chunk) {
    if (!chunk) {
        return std::nullopt;
    }
    if (chunk->size() < 2) {
        throw JsonError("key 'chunk': expected at least 2 elements, got " + std::to_string(chunk->size()));
    }
    return IntPoint{(*chunk)[0], (*chunk)[1]};
}

} // namespace TuvraClient::Network::Responses
