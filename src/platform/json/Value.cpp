/*
 * Reads a parsed simdjson document through small copyable views. Each view keeps one simdjson
 * handle as raw bytes: a Value holds a dom::element, the iterators hold simdjson's own array and
 * object iterators. Store writes such a handle and Load reads it back. Lookups and iteration make
 * new Values that point into the same parsed document, so they own nothing and copy no JSON. The
 * As conversions first turn the element into a Scalar and then leave the coercion to the shared
 * functions.
 */
#include "platform/json/Value.h"

#include <cstring>
#include <new>
#include <simdjson.h>
#include <type_traits>

namespace Platform::Json {

namespace {

namespace dom = simdjson::dom;

// The handle carries no tag for what it holds, so Load must name the same T that was stored.
// Handles are copied byte by byte and never destroyed as a T, which is why T must be trivially
// copyable and destructible. If a simdjson type outgrew the 16 bytes, the build would stop here.
template <class T> void Store(Detail::Handle& handle, const T& item) {
    static_assert(sizeof(T) <= sizeof(handle.Bytes) && alignof(T) <= alignof(Detail::Handle));
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    new (handle.Bytes) T(item);
}

template <class T> const T& Load(const Detail::Handle& handle) {
    // The array is declared as bytes, so std::launder is needed to reach the T that Store
    // constructed in it.
    return *std::launder(reinterpret_cast<const T*>(handle.Bytes));
}

template <class T> T& Load(Detail::Handle& handle) {
    return *std::launder(reinterpret_cast<T*>(handle.Bytes));
}

// Returns the error instead of throwing it, so the throw stays visible at the call. An array asked
// of a text gives "expected array, got text".
JsonError Mismatch(const char* expected, Kind actual) {
    return JsonError(std::string("expected ") + expected + ", got " + KindName(actual));
}

} // namespace

Kind Value::GetKind() const {
    switch (Load<dom::element>(_handle).type()) {
    case dom::element_type::ARRAY:
        return Kind::Array;
    case dom::element_type::OBJECT:
        return Kind::Object;
    // simdjson reports an integer as INT64 when it fits and as UINT64 only above that range:
    // 9223372036854775807 is Integer, 9223372036854775808 is Unsigned.
    case dom::element_type::INT64:
        return Kind::Integer;
    case dom::element_type::UINT64:
        return Kind::Unsigned;
    case dom::element_type::DOUBLE:
        return Kind::Float;
    case dom::element_type::STRING:
        return Kind::Text;
    case dom::element_type::BOOL:
        return Kind::Boolean;
    case dom::element_type::NULL_VALUE:
        return Kind::Null;
    }
    return Kind::Null;
}

bool Value::IsNumber() const {
    const Kind kind = GetKind();
    return kind == Kind::Integer || kind == Kind::Unsigned || kind == Kind::Float;
}

std::optional<Value> Value::Find(std::string_view key) const {
    dom::object object;
    if (Load<dom::element>(_handle).get_object().get(object) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    dom::element found;
    // The second search runs only when the exact one fails. With {"Name":1,"name":2}, "name" finds
    // 2 although "Name" comes first, while "NAME" finds 1.
    if (object.at_key(key).get(found) != simdjson::SUCCESS &&
        object.at_key_case_insensitive(key).get(found) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    // A new Value has an uninitialised handle, so Store must run before anything reads it.
    Value value;
    Store(value._handle, found);
    return value;
}

std::size_t Value::Size() const {
    const dom::element& element = Load<dom::element>(_handle);
    if (dom::array array; element.get_array().get(array) == simdjson::SUCCESS) {
        // simdjson keeps this count in 24 bits and saturates it: 16777215 means that many or more.
        // Iterate when an exact count of a huge container matters.
        return array.size();
    }
    if (dom::object object; element.get_object().get(object) == simdjson::SUCCESS) {
        return object.size();
    }
    return 0;
}

Value::ArrayRange Value::Elements() const {
    dom::array array;
    if (Load<dom::element>(_handle).get_array().get(array) != simdjson::SUCCESS) {
        throw Mismatch("array", GetKind());
    }
    // The range keeps its own pair of iterators, so it may outlive this Value, but not the
    // Document.
    ArrayRange range;
    Store(range._begin._handle, array.begin());
    Store(range._end._handle, array.end());
    return range;
}

Value::ObjectRange Value::Members() const {
    dom::object object;
    if (Load<dom::element>(_handle).get_object().get(object) != simdjson::SUCCESS) {
        throw Mismatch("object", GetKind());
    }
    ObjectRange range;
    Store(range._begin._handle, object.begin());
    Store(range._end._handle, object.end());
    return range;
}

Scalar Value::AsScalar() const {
    const dom::element& element = Load<dom::element>(_handle);
    Scalar scalar;
    scalar.Type = GetKind();
    switch (scalar.Type) {
    case Kind::Boolean:
        // The kind was read from the element just above, so the unchecked value_unsafe reads in
        // this switch cannot meet a type mismatch.
        scalar.Boolean = element.get_bool().value_unsafe();
        break;
    case Kind::Integer:
        scalar.Integer = element.get_int64().value_unsafe();
        break;
    case Kind::Unsigned:
        scalar.Unsigned = element.get_uint64().value_unsafe();
        break;
    case Kind::Float:
        scalar.Number = element.get_double().value_unsafe();
        break;
    case Kind::Text:
        // A view into the document's string storage, not a copy.
        scalar.Text = element.get_string().value_unsafe();
        break;
    default:
        break;
    }
    return scalar;
}

// The result owns its characters, so it stays valid after the Document is gone, unlike
// AsScalar().Text.
std::string Value::AsText() const {
    return ToText(AsScalar());
}
std::int64_t Value::AsInteger() const {
    return ToInteger(AsScalar());
}
float Value::AsFloat32() const {
    return ToFloat32(AsScalar());
}
double Value::AsFloat64() const {
    return ToFloat64(AsScalar());
}
bool Value::AsBool() const {
    return ToBoolean(AsScalar());
}

std::string Value::ToJson() const {
    // Written from the parsed data, not the source text, so the original spacing and number
    // spelling are lost.
    return simdjson::minify(Load<dom::element>(_handle));
}

Value Value::ArrayIterator::operator*() const {
    Value value;
    Store(value._handle, *Load<dom::array::iterator>(_handle));
    return value;
}

Value::ArrayIterator& Value::ArrayIterator::operator++() {
    // Steps over a whole element, nested containers included.
    ++Load<dom::array::iterator>(_handle);
    return *this;
}

bool Value::ArrayIterator::operator==(const ArrayIterator& other) const {
    // Compares positions, so it has meaning only between iterators of the same range.
    return Load<dom::array::iterator>(_handle) == Load<dom::array::iterator>(other._handle);
}

Value::Member Value::ObjectIterator::operator*() const {
    const dom::object::iterator& iterator = Load<dom::object::iterator>(_handle);
    // Item starts without a handle and is filled on the next line. Key is a view into the
    // document.
    Member member{iterator.key(), Value()};
    Store(member.Item._handle, iterator.value());
    return member;
}

Value::ObjectIterator& Value::ObjectIterator::operator++() {
    ++Load<dom::object::iterator>(_handle);
    return *this;
}

bool Value::ObjectIterator::operator==(const ObjectIterator& other) const {
    return Load<dom::object::iterator>(_handle) == Load<dom::object::iterator>(other._handle);
}

} // namespace Platform::Json
