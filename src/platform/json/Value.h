#pragma once

#include "platform/json/Scalar.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Json {

namespace Detail {
// Room for one of the parser's handles (a document pointer and a position in it), so the views below keep
// the parser's headers out of every file that reads JSON.
struct Handle {
    alignas(8) unsigned char Bytes[16];
};
} // namespace Detail

// A view of one value inside a parsed Document. Cheap to copy; valid as long as its Document lives.
class Value {
public:
    class ArrayIterator;
    class ArrayRange;
    struct Member;
    class ObjectIterator;
    class ObjectRange;

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsText() const { return GetKind() == Kind::Text; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }
    bool IsNumber() const;

    // The member named `key`: an exact match first, otherwise the first whose name matches ignoring ASCII
    // letter case. Nothing when this is not an object or no member matches.
    std::optional<Value> Find(std::string_view key) const;

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;

    // Iteration in document order; both throw JsonError when the value is of another kind.
    ArrayRange Elements() const;
    ObjectRange Members() const;

    // The coercions of the wire (see Scalar.h); each throws JsonError "expected ..., got ..." on a mismatch.
    std::string AsText() const;
    std::int64_t AsInteger() const;
    float AsFloat32() const;
    double AsFloat64() const;
    bool AsBool() const;
    // The value as a scalar (the payload fields are unset for arrays and objects).
    Scalar AsScalar() const;

    // The value written back as compact JSON, e.g. to hand a raw member to another reader.
    std::string ToJson() const;

private:
    friend class Document;
    friend class ArrayIterator;
    friend class ObjectIterator;

    Value() = default;

    Detail::Handle _handle;
};

class Value::ArrayIterator {
public:
    using value_type = Value;
    using difference_type = std::ptrdiff_t;

    Value operator*() const;
    ArrayIterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(const ArrayIterator& other) const;

private:
    friend class Value;
    Detail::Handle _handle;
};

class Value::ArrayRange {
public:
    ArrayIterator begin() const { return _begin; }
    ArrayIterator end() const { return _end; }

private:
    friend class Value;
    ArrayIterator _begin;
    ArrayIterator _end;
};

struct Value::Member {
    std::string_view Key;
    Value Item;
};

class Value::ObjectIterator {
public:
    using value_type = Member;
    using difference_type = std::ptrdiff_t;

    Member operator*() const;
    ObjectIterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(const ObjectIterator& other) const;

private:
    friend class Value;
    Detail::Handle _handle;
};

class Value::ObjectRange {
public:
    ObjectIterator begin() const { return _begin; }
    ObjectIterator end() const { return _end; }

private:
    friend class Value;
    ObjectIterator _begin;
    ObjectIterator _end;
};

} // namespace Platform::Json
