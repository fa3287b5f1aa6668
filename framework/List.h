// framework/List.h: pro::List, the growable array of the board's hot lists (grows in steps of 8 slots).
#pragma once

#include <cassert>
#include <functional>
#include <utility>
#include <vector>

namespace pro {

template <typename T>
class List;

/// What a free slot of a list holds: a value-initialised element, and for a list of lists an empty list
/// without storage (so free slots allocate nothing).
template <typename T>
struct ListFreeSlot {
    static T make() { return T(); }
};
template <typename U>
struct ListFreeSlot<List<U>> {
    static List<U> make() { return List<U>(0); }
};

/// A growable array with an explicit capacity: a new list has 8 slots, a full list grows by 8. Slots at or
/// after `count()` always hold a value-initialised element (zero for numbers and pointers, an empty list for
/// a list of lists). The list owns its elements as values; it does not own what pointer elements point to.
/// Copies are deep; a moved-from list is empty without storage and allocates again on its first `add`.
template <typename T>
class List {
public:
    static constexpr int kGrowStep = 8;

    using Compare = std::function<bool(const T&, const T&)>;
    using Filter = std::function<bool(const T&)>;
    using Action = std::function<void(T&)>;

    List() : List(kGrowStep) {}
    /// A list with room for `capacity` elements (0: no storage until the first `add`).
    explicit List(int capacity) { reserveExactly(capacity > 0 ? capacity : 0); }
    List(const List& other) : List(other._capacity) {
        for (int i = 0; i < other._count; ++i) _items[i] = other._items[i];
        _count = other._count;
    }
    List(List&& other) noexcept
        : _items(std::move(other._items)), _capacity(other._capacity), _count(other._count) {
        other._items.clear();
        other._capacity = 0;
        other._count = 0;
    }
    List& operator=(const List& other) {
        if (this != &other) *this = List(other);
        return *this;
    }
    List& operator=(List&& other) noexcept {
        if (this != &other) {
            _items = std::move(other._items);
            other._items.clear();
            _capacity = std::exchange(other._capacity, 0);
            _count = std::exchange(other._count, 0);
        }
        return *this;
    }
    ~List() = default;

    int count() const { return _count; }
    int capacity() const { return _capacity; }
    bool empty() const { return _count == 0; }

    T& operator[](int index) {
        assert(index >= 0 && index < _count);
        return _items[index];
    }
    const T& operator[](int index) const {
        assert(index >= 0 && index < _count);
        return _items[index];
    }
    T* begin() { return _items.data(); }
    T* end() { return _items.data() + _count; }
    const T* begin() const { return _items.data(); }
    const T* end() const { return _items.data() + _count; }

    /// Appends `x`, growing the storage by 8 slots when it is full.
    void add(const T& x) {
        T value = x;  // copied first: x may be an element that growing moves
        growWhenFull();
        _items[_count++] = std::move(value);
    }
    void add(T&& x) {
        growWhenFull();
        _items[_count++] = std::move(x);
    }

    /// Inserts `x` before `index`, clamped to 0..count (below 0 at the front, beyond count at the end).
    void insert(const T& x, int index) {
        T value = x;  // copied first: x may be an element that growing or shifting moves
        growWhenFull();
        if (index < 0) index = 0;
        if (index > _count) index = _count;
        for (int i = _count; i > index; --i) _items[i] = std::move(_items[i - 1]);
        _items[index] = std::move(value);
        ++_count;
    }

    /// Raises the capacity to `n` when it is larger; never shrinks; the count and the elements are kept.
    void setSize(int n) {
        if (n > _capacity) reserveExactly(n);
    }

    /// Removes the element at `index` (ignored outside 0..count-1); the later ones move down in order.
    void removeAt(int index) {
        if (index < 0 || index >= _count) return;
        for (int i = index; i + 1 < _count; ++i) _items[i] = std::move(_items[i + 1]);
        _items[--_count] = ListFreeSlot<T>::make();
    }

    /// Index of the first element equal to `x`, -1 when there is none.
    int indexOf(const T& x) const {
        for (int i = 0; i < _count; ++i) {
            if (_items[i] == x) return i;
        }
        return -1;
    }

    /// Empties the list; the capacity is kept.
    void clear() {
        for (int i = 0; i < _count; ++i) _items[i] = ListFreeSlot<T>::make();
        _count = 0;
    }

    /// Exchange sort: for each i and each later k, the two are swapped when cmp(element i, element k) is
    /// true. A comparator that is true when its first argument belongs after the second sorts accordingly.
    /// Not stable.
    void sort(const Compare& cmp) {
        for (int i = 0; i + 1 < _count; ++i) {
            for (int k = i + 1; k < _count; ++k) {
                if (cmp(_items[i], _items[k])) std::swap(_items[i], _items[k]);
            }
        }
    }

    /// Calls action(element) for every element the filter accepts. The count is read again at each step, so
    /// elements that the action appends are visited too.
    void doAction(const Filter& filter, const Action& action) {
        for (int i = 0; i < _count; ++i) {
            if (filter(_items[i])) action(_items[i]);
        }
    }

    bool operator==(const List& other) const {
        if (_count != other._count) return false;
        for (int i = 0; i < _count; ++i) {
            if (!(_items[i] == other._items[i])) return false;
        }
        return true;
    }

private:
    void growWhenFull() {
        if (_count == _capacity) reserveExactly(_capacity + kGrowStep);
    }
    void reserveExactly(int capacity) {
        std::vector<T> items;
        items.reserve(capacity);
        for (int i = 0; i < _count; ++i) items.push_back(std::move(_items[i]));
        while (static_cast<int>(items.size()) < capacity) items.push_back(ListFreeSlot<T>::make());
        _items = std::move(items);
        _capacity = capacity;
    }

    std::vector<T> _items;  // always exactly _capacity elements
    int _capacity = 0;
    int _count = 0;
};

}  // namespace pro
