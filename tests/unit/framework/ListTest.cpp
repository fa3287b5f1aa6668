// pro::List: growth in steps of 8, clamped insertion, setSize, the exchange sort and doAction.
#include "framework/List.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/IntVec2.h"

namespace {

// The tests fill lists through listOf or add and compare them as vectors read from begin to end.
// Between them they fix the storage rules: a new list has 8 slots, a full one gains 8 more, and
// setSize raises the capacity to exactly what is asked. They also fix what happens to elements
// when storage is replaced, copied, moved or emptied, and the order that the exchange sort leaves.
std::vector<int> contents(const pro::List<int>& list) {
    return std::vector<int>(list.begin(), list.end());
}

pro::List<int> listOf(std::initializer_list<int> values) {
    pro::List<int> list;
    for (int v : values) list.add(v);
    return list;
}

}  // namespace

TEST(List, NinthAddGrowsByEightAndKeepsElements) {
    pro::List<int> list;
    EXPECT_EQ(list.capacity(), 8);
    EXPECT_EQ(list.count(), 0);
    for (int i = 0; i < 8; ++i) list.add(i * 10);
    EXPECT_EQ(list.capacity(), 8);
    list.add(80);
    EXPECT_EQ(list.capacity(), 16);
    EXPECT_EQ(contents(list), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
}

TEST(List, InsertClampsItsIndex) {
    struct Case {
        int index;
        std::vector<int> expected;
    };
    // With three elements, -3 acts as 0 and 7 acts as 3, which is the same as adding at the end.
    const Case cases[] = {
        {-3, {9, 1, 2, 3}}, {0, {9, 1, 2, 3}}, {1, {1, 9, 2, 3}}, {3, {1, 2, 3, 9}}, {7, {1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        pro::List<int> list = listOf({1, 2, 3});
        list.insert(9, c.index);
        EXPECT_EQ(contents(list), c.expected);
    }
}

TEST(List, InsertIntoAFullListGrows) {
    pro::List<int> list = listOf({0, 1, 2, 3, 4, 5, 6, 7});
    // Index 0 in a full list makes it grow and shift all eight elements in one call.
    list.insert(-1, 0);
    EXPECT_EQ(list.capacity(), 16);
    EXPECT_EQ(contents(list), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(List, AddingOneOfItsOwnElementsWhileGrowingCopiesIt) {
    pro::List<std::string> list;
    for (int i = 0; i < 8; ++i) list.add("element " + std::to_string(i));
    // The argument refers to a slot in the storage that this ninth add replaces, so its value must
    // be taken before the old slots go.
    list.add(list[3]);
    // There is room this time, but the shift overwrites the very slot the argument refers to. It
    // also moves the copy of element 3 from index 8 to 9.
    list.insert(list[0], 0);
    EXPECT_EQ(list.count(), 10);
    EXPECT_EQ(list[9], "element 3");
    EXPECT_EQ(list[0], "element 0");
}

TEST(List, SetSizeOnlyRaisesTheCapacity) {
    struct Case {
        int size;
        int capacity;
    };
    // Up to 8 nothing changes. 9 gives exactly 9 slots, not the 16 that growth by adding would
    // give, and the count stays at 3.
    const Case cases[] = {{0, 8}, {5, 8}, {8, 8}, {9, 9}, {40, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        pro::List<int> list = listOf({4, 5, 6});
        list.setSize(c.size);
        EXPECT_EQ(list.capacity(), c.capacity);
        EXPECT_EQ(contents(list), (std::vector<int>{4, 5, 6}));
    }
}

TEST(List, SortSwapsWhenTheComparatorSaysSo) {
    pro::List<int> list = listOf({5, 3, 9, 1, 3, 7});
    // The comparator says when a pair is in the wrong order, the reverse of the convention of
    // std::sort, so "greater than" sorts upwards.
    list.sort([](const int& a, const int& b) { return a > b; });
    EXPECT_EQ(contents(list), (std::vector<int>{1, 3, 3, 5, 7, 9}));
    list.sort([](const int& a, const int& b) { return a < b; });
    EXPECT_EQ(contents(list), (std::vector<int>{9, 7, 5, 3, 3, 1}));
}

TEST(List, DoActionVisitsAcceptedElementsIncludingOnesAddedOnTheWay) {
    pro::List<int> list = listOf({1, 2, 3, 4});
    std::vector<int> seen;
    list.doAction([](const int& v) { return v % 2 == 0; },
                  [&](int& v) {
                      seen.push_back(v);
                      // 2 adds a 4, then both 4s add an 8, and the 8s add nothing, which ends the
                      // walk. The list reaches seven elements, so it never grows while v refers
                      // into its storage.
                      if (v < 8) list.add(v * 2);  // the count is read again, so 8 is visited too
                  });
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 4, 8, 8}));
}

TEST(List, RemoveAtKeepsOrderAndIgnoresBadIndices) {
    pro::List<int> list = listOf({1, 2, 3, 4});
    list.removeAt(1);
    list.removeAt(-1);
    // Three elements remain by now, so index 3 is one past the last and is ignored.
    list.removeAt(3);
    EXPECT_EQ(contents(list), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(list.indexOf(4), 2);
    EXPECT_EQ(list.indexOf(2), -1);
}

TEST(List, ListsOfListsCopyDeeplyAndAMovedFromListAllocatesAgain) {
    pro::List<pro::List<pro::IntVec2>> chains;
    pro::List<pro::IntVec2> chain;
    chain.add(pro::IntVec2(1, 2));
    chains.add(chain);
    pro::List<pro::List<pro::IntVec2>> copy = chains;
    // Adding to the inner list of the copy leaves the original's inner list at one element, so the
    // two share no storage.
    copy[0].add(pro::IntVec2(3, 4));
    EXPECT_EQ(chains[0].count(), 1);
    EXPECT_EQ(copy[0].count(), 2);

    pro::List<pro::List<pro::IntVec2>> moved = std::move(copy);
    EXPECT_EQ(copy.capacity(), 0);  // NOLINT(bugprone-use-after-move): the moved-from state is specified
    // A moved-from list has no slots at all, so the first add must allocate the usual 8 and not
    // write into nothing.
    copy.add(pro::List<pro::IntVec2>());
    EXPECT_EQ(copy.capacity(), 8);
    EXPECT_EQ(moved[0][1], pro::IntVec2(3, 4));
}

TEST(List, TheFreeSlotsOfAListOfListsAreEmptyListsWithoutStorage) {
    pro::List<pro::List<pro::IntVec2>> chains;
    pro::List<pro::IntVec2> chain;
    chain.add(pro::IntVec2(1, 2));
    chains.add(chain);
    // Raises the capacity beyond the first 8 slots, so that slots made by setSize are checked as
    // well.
    chains.setSize(20);
    // Slot 0 held a list with storage of its own, which the removal has to give up.
    chains.removeAt(0);
    // Past the count every slot is an empty list that has allocated nothing, also after a removal.
    for (int i = 0; i < chains.capacity(); ++i) {
        // A list made in the ordinary way starts with 8 slots, so a capacity of 0 tells these free
        // slots apart from such lists.
        EXPECT_EQ(chains.begin()[i].capacity(), 0) << "slot " << i;
        EXPECT_EQ(chains.begin()[i].count(), 0) << "slot " << i;
    }
}

TEST(List, SortLeavesEqualElementsInTheOrderOfItsExchanges) {
    // Sorting (value, tag) pairs by value alone: the tags show where equal values end.
    pro::List<std::pair<int, char>> list;
    for (auto e : {std::pair{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}}) list.add(e);
    // (2, a) trades places with (1, b) and then with (1, d), which puts it behind (2, c). The
    // result is bdca, where a stable sort would give bdac.
    list.sort([](const std::pair<int, char>& x, const std::pair<int, char>& y) { return x.first > y.first; });
    std::string tags;
    for (const auto& e : list) tags += e.second;
    EXPECT_EQ(tags, "bdca");
}
