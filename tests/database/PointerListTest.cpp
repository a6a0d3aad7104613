/*
 * Tests PointerList, a vector-like list of pointers that keeps up to two elements in place and
 * uses a heap block once a third element arrives. A model test applies every step to the list and
 * to a std::vector and compares them. Further tests cover swap and move between in-place and heap
 * lists. Where the allocation probe works, a test also shows that two elements allocate nothing.
 * All pointers point into g_items, and the tests only compare them.
 */
#include "database/PointerList.h"
#include "support/AllocationProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Sixteen distinct addresses; the values stored there are never read.
int g_items[16];

// i must be below 16; there is no bounds check.
int* Item(int i)
{
    return &g_items[i];
}

// Copies the elements in order so gtest can compare them with a vector.
std::vector<int*> Contents(const PointerList<int*>& list)
{
    return std::vector<int*>(list.begin(), list.end());
}

// Each step applied to a list and to a vector, which must then hold the
// same: in place, across the move to the heap, and on the heap.
TEST(PointerList, EveryStepKeepsWhatAVectorKeeps)
{
    struct Step
    {
        const char* name;
        std::function<void(PointerList<int*>&)> list;
        std::function<void(std::vector<int*>&)> vector;
    };
    // The steps share one list, so each step starts where the last one ended. The sizes run 1, 2,
    // 3, 7, 6, 3, 3, 2, 0, 5, 2, 3, which takes the list from in place to the heap and back down
    // to small sizes after it was on the heap.
    const std::vector<Step> steps = {
        {"first in place", [](auto& l) { l.push_back(Item(0)); }, [](auto& v) { v.push_back(Item(0)); }},
        {"second in front", [](auto& l) { l.insert(l.begin(), Item(1)); },
         [](auto& v) { v.insert(v.begin(), Item(1)); }},
        {"third moves to the heap", [](auto& l) { l.insert(l.begin() + 1, Item(2)); },
         [](auto& v) { v.insert(v.begin() + 1, Item(2)); }},
        {"a run in the middle",
         [](auto& l) {
             const std::vector<int*> run = {Item(3), Item(4), Item(5), Item(6)};
             l.insert(l.begin() + 2, run.begin(), run.end());
         },
         [](auto& v) {
             const std::vector<int*> run = {Item(3), Item(4), Item(5), Item(6)};
             v.insert(v.begin() + 2, run.begin(), run.end());
         }},
        {"erase the first", [](auto& l) { l.erase(l.begin()); }, [](auto& v) { v.erase(v.begin()); }},
        {"erase a run", [](auto& l) { l.erase(l.begin() + 1, l.begin() + 4); },
         [](auto& v) { v.erase(v.begin() + 1, v.begin() + 4); }},
        {"replace by index", [](auto& l) { l[1] = Item(7); }, [](auto& v) { v[1] = Item(7); }},
        {"erase the last", [](auto& l) { l.erase(l.end() - 1); }, [](auto& v) { v.erase(v.end() - 1); }},
        {"clear", [](auto& l) { l.clear(); }, [](auto& v) { v.clear(); }},
        {"fill again", [](auto& l) { l.assign(5, Item(8)); }, [](auto& v) { v.assign(5, Item(8)); }},
        {"assign a range in place",
         [](auto& l) {
             const std::vector<int*> run = {Item(9), Item(10)};
             l.assign(run.begin(), run.end());
         },
         [](auto& v) { v.assign({Item(9), Item(10)}); }},
        {"assign a longer range",
         [](auto& l) {
             const std::vector<int*> run = {Item(11), Item(12), Item(13)};
             l.assign(run.begin(), run.end());
         },
         [](auto& v) { v.assign({Item(11), Item(12), Item(13)}); }},
    };
    PointerList<int*> list;
    std::vector<int*> model;
    for (const Step& step : steps)
    {
        step.list(list);
        step.vector(model);
        EXPECT_EQ(Contents(list), model) << step.name;
        EXPECT_EQ(list.size(), model.size()) << step.name;
        // Capacity must never fall below size, in place or on the heap.
        EXPECT_GE(list.capacity(), list.size()) << step.name;
        if (!model.empty())
        {
            EXPECT_EQ(list.front(), model.front()) << step.name;
            EXPECT_EQ(list.back(), model.back()) << step.name;
        }
    }
}

// Swapping moves the elements whether they are in place or on the heap.
TEST(PointerList, SwapsInPlaceAndHeapLists)
{
    PointerList<int*> small, large;
    small.push_back(Item(0));
    for (int i = 1; i <= 5; ++i)
        large.push_back(Item(i));
    // After the swap, small holds five elements and large holds one, and large must still be able
    // to grow past two.
    small.swap(large);
    EXPECT_EQ(Contents(small), (std::vector<int*>{Item(1), Item(2), Item(3), Item(4), Item(5)}));
    EXPECT_EQ(Contents(large), std::vector<int*>{Item(0)});
    large.push_back(Item(6));
    large.push_back(Item(7));
    EXPECT_EQ(Contents(large), (std::vector<int*>{Item(0), Item(6), Item(7)}));
}

// A moved list takes the elements, in place or on the heap, with no copy;
// the list moved from is empty and usable.
TEST(PointerList, AMoveTakesTheElementsAndLeavesAnEmptyList)
{
    PointerList<int*> small;
    small.push_back(Item(0));
    std::vector<PointerList<int*>> lists;
    lists.push_back(std::move(small));
    PointerList<int*> large;
    for (int i = 1; i <= 5; ++i)
        large.push_back(Item(i));
    // Records the heap block's address to show that the move hands that block over rather than
    // copying it.
    const int* const* heap = large.data();
    lists.push_back(std::move(large));
    EXPECT_EQ(Contents(lists[0]), std::vector<int*>{Item(0)});
    EXPECT_EQ(Contents(lists[1]), (std::vector<int*>{Item(1), Item(2), Item(3), Item(4), Item(5)}));
    EXPECT_EQ(lists[1].data(), heap);
    // Both lists that were moved from are empty and accept a new element.
    for (PointerList<int*>* from : {&small, &large})
    {
        EXPECT_TRUE(from->empty());
        from->push_back(Item(6));
        EXPECT_EQ(Contents(*from), std::vector<int*>{Item(6)});
    }
}

// Lists of up to two take no memory of their own: most lists of a person's
// parts hold one or two.
TEST(PointerList, TwoElementsTakeNoHeapMemory)
{
    // The test is skipped where LargestAllocationDuring cannot see allocations.
    GS_SKIP_WITHOUT_ALLOCATION_PROBE();
    int* first = nullptr;
    int* second = nullptr;
    // The elements are copied out so that the list can be destroyed inside the probe; the largest
    // allocation must be 0.
    EXPECT_EQ(LargestAllocationDuring([&] {
                  PointerList<int*> list;
                  list.push_back(Item(0));
                  list.insert(list.begin(), Item(1));
                  first = list[0];
                  second = list[1];
              }),
              0u);
    EXPECT_EQ(first, Item(1));
    EXPECT_EQ(second, Item(0));
    // Three elements must allocate.
    EXPECT_GT(LargestAllocationDuring([] {
                  PointerList<int*> list;
                  list.assign(3, Item(0));
              }),
              0u);
}
}
