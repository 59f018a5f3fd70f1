/*
 * Holds a JSON value as a variant that owns its content, and nests by keeping Nodes inside its
 * arrays and objects. From copies a parsed Value into this form and Write walks it back out to a
 * Writer, both by recursing through the nesting. Conversions to plain types go through ToScalar to
 * the functions of Scalar.h, so this class holds no conversion rules of its own.
 */
#include "platform/json/Node.h"

#include "platform/json/Value.h"
#include "platform/json/Writer.h"

#include <algorithm>
#include <cctype>

namespace Platform::Json {

namespace {

// Taking unsigned char keeps std::tolower defined for UTF-8 bytes above 127, which would be
// negative as a signed char. Texts of different length are never equal.
bool EqualsIgnoringAsciiCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(
        left, right, [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

// Merges the lambdas into one callable, so std::visit picks the one whose parameter fits the held
// alternative.
template <class... F> struct Overloaded : F... { using F::operator()...; };
// Spelled out for compilers without aggregate deduction (clang 14, used by the fuzzing build).
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

Node Node::From(const Value& value) {
    const Scalar scalar = value.AsScalar();
    switch (scalar.Type) {
    case Kind::Null:
        return Node();
    case Kind::Boolean:
        return Node(scalar.Boolean);
    case Kind::Integer:
        return Node(scalar.Integer);
    case Kind::Unsigned:
        // The integral constructor stores anything up to 9223372036854775807 as int64, so the
        // Unsigned kind means a larger number, and Node(5u) equals Node(5).
        return Node(scalar.Unsigned);
    case Kind::Float:
        return Node(scalar.Number);
    case Kind::Text:
        return Node(scalar.Text);
    case Kind::Array: {
        Array elements;
        elements.reserve(value.Size());
        for (const Value element : value.Elements()) {
            elements.push_back(From(element));
        }
        return Node(std::move(elements));
    }
    case Kind::Object: {
        Object members;
        members.reserve(value.Size());
        for (const Value::Member member : value.Members()) {
            // Pairs in a vector keep the members in the order they are read, and a repeated key is
            // not merged.
            members.emplace_back(std::string(member.Key), From(member.Item));
        }
        return Node(std::move(members));
    }
    }
    return Node();
}

// Float and double both report Kind::Float, although Write hands them to different Writer calls.
Kind Node::GetKind() const {
    return std::visit(
        Overloaded{[](std::monostate) { return Kind::Null; }, [](bool) { return Kind::Boolean; },
                   [](std::int64_t) { return Kind::Integer; }, [](std::uint64_t) { return Kind::Unsigned; },
                   [](float) { return Kind::Float; }, [](double) { return Kind::Float; },
                   [](const std::string&) { return Kind::Text; }, [](const Array&) { return Kind::Array; },
                   [](const Object&) { return Kind::Object; }},
        _value);
}

std::size_t Node::Size() const {
    if (const auto* elements = std::get_if<Array>(&_value)) {
        return elements->size();
    }
    if (const auto* members = std::get_if<Object>(&_value)) {
        return members->size();
    }
    return 0;
}

const Node::Array& Node::Elements() const {
    if (const auto* elements = std::get_if<Array>(&_value)) {
        return *elements;
    }
    throw JsonError(std::string("expected array, got ") + KindName(GetKind()));
}

const Node::Object& Node::Members() const {
    if (const auto* members = std::get_if<Object>(&_value)) {
        return *members;
    }
    throw JsonError(std::string("expected object, got ") + KindName(GetKind()));
}

const Node& Node::At(std::size_t index) const {
    const Array& elements = Elements();
    // Index 2 in an array of two gives "expected at least 3 elements, got 2".
    if (index >= elements.size()) {
        throw JsonError("expected at least " + std::to_string(index + 1) + " elements, got " +
                        std::to_string(elements.size()));
    }
    return elements[index];
}

// Two passes, so an exact match wins even when a looser one stands earlier: with members "ID" and
// "id", the key "id" finds the second and "Id" the first. The pointer leads into this node and
// lasts only while its members are left unchanged.
const Node* Node::Find(std::string_view key) const {
    const auto* members = std::get_if<Object>(&_value);
    if (members == nullptr) {
        return nullptr;
    }
    for (const auto& [name, item] : *members) {
        if (name == key) {
            return &item;
        }
    }
    for (const auto& [name, item] : *members) {
        if (EqualsIgnoringAsciiCase(name, key)) {
            return &item;
        }
    }
    return nullptr;
}

// Arrays and objects pass on just their kind, which is enough for a conversion to fail with a
// message such as "expected integer, got array".
Scalar Node::ToScalar() const {
    Scalar scalar;
    scalar.Type = GetKind();
    std::visit(Overloaded{[](std::monostate) {}, [&](bool value) { scalar.Boolean = value; },
                          [&](std::int64_t value) { scalar.Integer = value; },
                          [&](std::uint64_t value) { scalar.Unsigned = value; },
                          [&](float value) { scalar.Number = value; },
                          [&](double value) { scalar.Number = value; },
                          [&](const std::string& value) { scalar.Text = value; }, [](const Array&) {},
                          [](const Object&) {}},
               _value);
    return scalar;
}

void Node::Write(Writer& writer) const {
    std::visit(Overloaded{[&](std::monostate) { writer.Null(); }, [&](bool value) { writer.Bool(value); },
                          [&](std::int64_t value) { writer.Integer(value); },
                          [&](std::uint64_t value) { writer.Unsigned(value); },
                          [&](float value) { writer.Float(value); },
                          [&](double value) { writer.Double(value); },
                          [&](const std::string& value) { writer.String(value); },
                          [&](const Array& elements) {
                              writer.BeginArray();
                              for (const Node& element : elements) {
                                  element.Write(writer);
                              }
                              writer.EndArray();
                          },
                          [&](const Object& members) {
                              writer.BeginObject();
                              // A member holding null is written with its key, unlike an unset
                              // optional field of a record, which is left out.
                              for (const auto& [name, item] : members) {
                                  writer.Key(name);
                                  item.Write(writer);
                              }
                              writer.EndObject();
                          }},
               _value);
}

std::string Node::ToJson() const {
    Writer writer;
    Write(writer);
    return writer.Take();
}

} // namespace Platform::Json
