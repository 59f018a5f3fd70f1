#pragma once

#include "map/data/ChunkTable.h"

#include <cstddef>
#include <iterator>

namespace Environment::Map::Provider {

// The existing chunks of a square of chunk coordinates, visited lazily: x from center.x - range to
// center.x + range in the outer loop, z likewise in the inner loop, skipping coordinates without a
// chunk. Each chunk is looked up in the table when the walk reaches it.
class ChunkArea {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Chunk;
        using difference_type = std::ptrdiff_t;
        using pointer = const Chunk*;
        using reference = const Chunk&;

        Iterator() = default;
        const Chunk& operator*() const { return *_current; }
        const Chunk* operator->() const { return _current; }
        Iterator& operator++() {
            Step();
            FindNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const Iterator& other) const { return _current == other._current; }

    private:
        friend class ChunkArea;
        Iterator(const ChunkArea* area, int i, int j) : _area(area), _i(i), _j(j) { FindNext(); }

        void Step() {
            if (++_j > _area->_range) {
                _j = -_area->_range;
                ++_i;
            }
        }
        void FindNext() {
            _current = nullptr;
            for (; _i <= _area->_range; Step()) {
                _current = _area->_chunks->Find({_area->_center.x + _i, _area->_center.y + _j});
                if (_current != nullptr) {
                    return;
                }
            }
        }

        const ChunkArea* _area = nullptr;
        int _i = 0;
        int _j = 0;
        const Chunk* _current = nullptr;
    };

    ChunkArea(const ChunkTable& chunks, TuvraClient::Network::IntPoint center, int range)
        : _chunks(&chunks), _center(center), _range(range) {}

    Iterator begin() const { return Iterator(this, -_range, -_range); }
    Iterator end() const { return Iterator(); }

private:
    const ChunkTable* _chunks;
    TuvraClient::Network::IntPoint _center;
    int _range;
};

} // namespace Environment::Map::Provider
