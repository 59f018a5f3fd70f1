#pragma once

#include "platform/json/Scalar.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Json {

class Value;
class Writer;

// An owned JSON value of any kind. Records keep mixed rows (an item row holds numbers and a text) as Nodes
// and convert them only when asked, and a writer of answers builds such rows from plain values.
class Node {
public:
    using Array = std::vector<Node>;
    using Object = std::vector<std::pair<std::string, Node>>;

    Node() = default;
    Node(std::nullptr_t) {}
    Node(bool value) : _value(value) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Node(I value) {
        if constexpr (std::is_unsigned_v<I>) {
            if (static_cast<std::uint64_t>(value) >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                _value = static_cast<std::uint64_t>(value);
                return;
            }
        }
        _value = static_cast<std::int64_t>(value);
    }
    Node(float value) : _value(value) {}
    Node(double value) : _value(value) {}
    Node(std::string value) : _value(std::move(value)) {}
    Node(std::string_view value) : _value(std::string(value)) {}
    Node(const char* value) : _value(std::string(value)) {}
    Node(Array value) : _value(std::move(value)) {}
    Node(Object value) : _value(std::move(value)) {}
    // Any other pointer would silently become a boolean.
    template <class T> Node(const T*) = delete;

    // A deep copy of a value of a parsed document, so it outlives the document.
    static Node From(const Value& value);

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    // Element `index` of an array; throws JsonError when this is not an array or it is too short.
    const Node& At(std::size_t index) const;
    // Throw JsonError when the node is of another kind.
    const Array& Elements() const;
    const Object& Members() const;
    // An exact key first, otherwise one matching ignoring ASCII case; nullptr when none (or not an object).
    const Node* Find(std::string_view key) const;

    // The same coercions as Value (see Scalar.h).
    std::string AsText() const { return ToText(ToScalar()); }
    std::int64_t AsInteger() const { return ToInteger(ToScalar()); }
    float AsFloat32() const { return ToFloat32(ToScalar()); }
    double AsFloat64() const { return ToFloat64(ToScalar()); }
    bool AsBool() const { return ToBoolean(ToScalar()); }

    void Write(Writer& writer) const;
    std::string ToJson() const;

    bool operator==(const Node& other) const = default;

private:
    Scalar ToScalar() const;

    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string, Array, Object>
        _value;
};

} // namespace Platform::Json
