#pragma once

#include "platform/json/Document.h"
#include "platform/json/JsonError.h"
#include "platform/json/Node.h"
#include "platform/json/Value.h"
#include "platform/json/Writer.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Wire records: plain structs whose fields are the JSON keys, each declaring ONE ordered field list that both
// reading and writing use, so the two can never disagree:
//
//     struct Ping {
//         std::optional<std::string> cmd = "ping";
//         int id = 0;
//         static constexpr auto Fields() {
//             return std::tuple{Platform::Json::Field("cmd", &Ping::cmd), Platform::Json::Field("id",
//             &Ping::id)};
//         }
//     };
//
// A derived record lists its base first: std::tuple_cat(Base::Fields(), std::tuple{...}).
//
// Field types: std::optional<std::string> (text), integers, float, double, bool,
// std::optional<std::vector<E>> (arrays), std::optional<R> (nested records), Node (any JSON kept as it is),
// std::array<E, N> and positional records (a struct declaring `static constexpr auto Elements()`, a tuple of
// member pointers, written as a JSON array of exactly those members). Array elements may be any of these
// without the optional.
//
// Writing: an unset optional is left out (no key, no null); numbers are always written.
// Reading: keys match exactly first, otherwise ignoring ASCII case; keys without a field are ignored; a field
// without a key keeps its default; null reads as "unset" for optionals and fails for anything else; every
// other mismatch throws JsonError naming the key (and the row of an array).

namespace Platform::Json {

template <class Owner, class M> struct FieldInfo {
    std::string_view Key;
    M Owner::*Member;
};

template <class Owner, class M> constexpr FieldInfo<Owner, M> Field(std::string_view key, M Owner::*member) {
    return {key, member};
}

template <class T>
concept Record = requires {
    T::Fields();
};

template <class T>
concept PositionalRecord = requires {
    T::Elements();
};

namespace Detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> inline constexpr bool AlwaysFalse = false;

inline JsonError Mismatch(const char* expected, const Value& value) {
    return JsonError(std::string("expected ") + expected + ", got " + KindName(value.GetKind()));
}

inline std::string KeyName(std::string_view key) {
    std::string name = "key '";
    name += key;
    name += '\'';
    return name;
}

inline std::string RowName(std::size_t index) {
    return "row " + std::to_string(index);
}

inline void ExpectArrayOfSize(const Value& source, std::size_t size) {
    if (!source.IsArray()) {
        throw Mismatch("array", source);
    }
    if (source.Size() != size) {
        throw JsonError("expected " + std::to_string(size) + " elements, got " +
                        std::to_string(source.Size()));
    }
}

} // namespace Detail

template <class T> void ReadValue(const Value& source, T& out);
template <class T> void WriteValue(Writer& writer, const T& value);

namespace Detail {

template <class T> void ReadElement(const Value& element, std::size_t index, T& out) {
    try {
        ReadValue(element, out);
    } catch (const JsonError& error) {
        throw error.Within(RowName(index));
    }
}

template <class R, class Owner, class M>
void ReadField(const Value& object, R& out, const FieldInfo<Owner, M>& field) {
    const std::optional<Value> member = object.Find(field.Key);
    if (!member) {
        return;
    }
    try {
        ReadValue(*member, out.*field.Member);
    } catch (const JsonError& error) {
        throw error.Within(KeyName(field.Key));
    }
}

template <class T> bool IsPresent(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return value.has_value();
    } else {
        return true;
    }
}

template <class R, class Owner, class M>
void WriteField(Writer& writer, const R& record, const FieldInfo<Owner, M>& field) {
    const M& member = record.*field.Member;
    if (IsPresent(member)) {
        writer.Key(field.Key);
        WriteValue(writer, member);
    }
}

} // namespace Detail

template <class T> void ReadValue(const Value& source, T& out) {
    if constexpr (Detail::IsOptional<T>::value) {
        if (source.IsNull()) {
            out.reset();
            return;
        }
        typename T::value_type item{};
        ReadValue(source, item);
        out = std::move(item);
    } else if constexpr (std::same_as<T, std::string>) {
        out = source.AsText();
    } else if constexpr (std::same_as<T, bool>) {
        out = source.AsBool();
    } else if constexpr (std::integral<T>) {
        out = NarrowInteger<T>(source.AsInteger());
    } else if constexpr (std::same_as<T, float>) {
        out = source.AsFloat32();
    } else if constexpr (std::same_as<T, double>) {
        out = source.AsFloat64();
    } else if constexpr (std::same_as<T, Node>) {
        out = Node::From(source);
    } else if constexpr (Detail::IsVector<T>::value) {
        if (!source.IsArray()) {
            throw Detail::Mismatch("array", source);
        }
        T items;
        items.reserve(source.Size());
        std::size_t index = 0;
        for (const Value element : source.Elements()) {
            Detail::ReadElement(element, index++, items.emplace_back());
        }
        out = std::move(items);
    } else if constexpr (Detail::IsStdArray<T>::value) {
        Detail::ExpectArrayOfSize(source, std::tuple_size_v<T>);
        std::size_t index = 0;
        for (const Value element : source.Elements()) {
            Detail::ReadElement(element, index, out[index]);
            ++index;
        }
    } else if constexpr (PositionalRecord<T>) {
        constexpr std::size_t size = std::tuple_size_v<decltype(T::Elements())>;
        Detail::ExpectArrayOfSize(source, size);
        auto element = source.Elements().begin();
        std::size_t index = 0;
        std::apply(
            [&](auto... member) {
                ((Detail::ReadElement(*element, index, out.*member), ++element, ++index), ...);
            },
            T::Elements());
    } else if constexpr (Record<T>) {
        if (!source.IsObject()) {
            throw Detail::Mismatch("object", source);
        }
        std::apply([&](const auto&... field) { (Detail::ReadField(source, out, field), ...); }, T::Fields());
    } else {
        static_assert(Detail::AlwaysFalse<T>, "this type has no JSON form");
    }
}

template <class T> void WriteValue(Writer& writer, const T& value) {
    if constexpr (Detail::IsOptional<T>::value) {
        if (value) {
            WriteValue(writer, *value);
        } else {
            writer.Null();
        }
    } else if constexpr (std::same_as<T, std::string>) {
        writer.String(value);
    } else if constexpr (std::same_as<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::signed_integral<T>) {
        writer.Integer(value);
    } else if constexpr (std::unsigned_integral<T>) {
        writer.Unsigned(value);
    } else if constexpr (std::same_as<T, float>) {
        writer.Float(value);
    } else if constexpr (std::same_as<T, double>) {
        writer.Double(value);
    } else if constexpr (std::same_as<T, Node>) {
        value.Write(writer);
    } else if constexpr (Detail::IsVector<T>::value || Detail::IsStdArray<T>::value) {
        writer.BeginArray();
        for (const auto& item : value) {
            WriteValue(writer, item);
        }
        writer.EndArray();
    } else if constexpr (PositionalRecord<T>) {
        writer.BeginArray();
        std::apply([&](auto... member) { (WriteValue(writer, value.*member), ...); }, T::Elements());
        writer.EndArray();
    } else if constexpr (Record<T>) {
        writer.BeginObject();
        std::apply([&](const auto&... field) { (Detail::WriteField(writer, value, field), ...); },
                   T::Fields());
        writer.EndObject();
    } else {
        static_assert(Detail::AlwaysFalse<T>, "this type has no JSON form");
    }
}

// A record read from a value of a parsed tree; throws JsonError when the value does not convert.
template <class T> T ReadRecord(const Value& source) {
    T record{};
    ReadValue(source, record);
    return record;
}

// A record read from a JSON text; throws JsonError when the text is not JSON or does not convert.
template <class T> T FromJson(std::string_view text) {
    const Document document = Document::Parse(text);
    return ReadRecord<T>(document.Root());
}

// Compact JSON text of a record (or of any value with a JSON form).
template <class T> std::string ToJson(const T& value) {
    Writer writer;
    WriteValue(writer, value);
    return writer.Take();
}

} // namespace Platform::Json
