#pragma once

#include "platform/json/JsonError.h"
#include "platform/json/Node.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraClient::Network::Responses {

// An array of compact rows as the server sent it (mixed numbers and texts), converted only when read.
using RawRows = std::optional<std::vector<Platform::Json::Node>>;

// A lazy reading of RawRows: each step converts one row, in array order, so a bad row (too short, null, not
// a number) throws Platform::Json::JsonError at that row, after the rows before it were handed out.
// An absent array reads as empty. The record holding the rows must outlive the iteration.
template <class Row> class RowSequence {
public:
    using Converter = Row (*)(const Platform::Json::Node& row);

    class Iterator {
    public:
        using value_type = Row;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;

        const Row& operator*() const { return *_current; }
        const Row* operator->() const { return &*_current; }
        Iterator& operator++() {
            ++_index;
            Load();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !_current.has_value(); }

    private:
        friend class RowSequence;

        Iterator(const std::vector<Platform::Json::Node>* rows, std::string_view key, Converter convert)
            : _rows(rows), _key(key), _convert(convert) {
            Load();
        }

        void Load() {
            _current.reset();
            if (_rows == nullptr || _index >= _rows->size()) {
                return;
            }
            try {
                _current = _convert((*_rows)[_index]);
            } catch (const Platform::Json::JsonError& error) {
                throw error.Within("key '" + std::string(_key) + "': row " + std::to_string(_index));
            }
        }

        const std::vector<Platform::Json::Node>* _rows = nullptr;
        std::string_view _key;
        Converter _convert = nullptr;
        std::size_t _index = 0;
        std::optional<Row> _current;
    };

    RowSequence(const RawRows& rows, std::string_view key, Converter convert)
        : _rows(rows ? &*rows : nullptr), _key(key), _convert(convert) {}

    // Converts the first row (and so may throw).
    Iterator begin() const { return Iterator(_rows, _key, _convert); }
    std::default_sentinel_t end() const { return {}; }

private:
    const std::vector<Platform::Json::Node>* _rows;
    std::string_view _key;
    Converter _convert;
};

} // namespace TuvraClient::Network::Responses
