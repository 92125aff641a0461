/*
 * Pins the capacity and version numbers that SerialList keeps beside its elements. Lists are
 * started empty, with a given capacity or through Restored with stored numbers, then changed and
 * compared with values worked out by hand or with an equal list built another way.
 */
#include <gtest/gtest.h>

#include "storage/serial_list.h"

namespace storage {
namespace {

TEST(SerialListTest, GrowsFromNothingToFourThenDoubles) {
  SerialList<int> list;
  EXPECT_EQ(list.capacity(), 0);
  // Capacity moves only when an addition finds the list full: at the first, fifth and ninth.
  const int expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
  for (int i = 0; i < 9; ++i) {
    list.Add(i);
    EXPECT_EQ(list.capacity(), expected[i]) << "after " << i + 1 << " additions";
  }
  EXPECT_EQ(list.version(), 9);
}

TEST(SerialListTest, EveryChangeCountsAndClearingKeepsTheCapacity) {
  SerialList<int> list;
  for (int i = 0; i < 5; ++i) list.Add(i);
  list.RemoveAt(0);
  list.Insert(0, 7);
  EXPECT_EQ(list.items(), (std::vector<int>{7, 1, 2, 3, 4}));
  list.Clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.capacity(), 8);
  // Five additions, one removal, one insertion and one clearing make eight changes. The capacity
  // of 8 dates from the fifth addition.
  EXPECT_EQ(list.version(), 8);
}

TEST(SerialListTest, ACreatedCapacityHoldsUntilItIsFull) {
  SerialList<int> list(3);
  for (int i = 0; i < 3; ++i) list.Add(i);
  EXPECT_EQ(list.capacity(), 3);
  list.Add(3);
  // Growth doubles the capacity in use, so it goes from 3 to 6 and does not return to the series
  // 4, 8, 16.
  EXPECT_EQ(list.capacity(), 6);
}

TEST(SerialListTest, ARestoredListContinuesFromItsStoredNumbers) {
  auto list = SerialList<int>::Restored({1, 2}, 300, 41);
  list.Add(3);
  EXPECT_EQ(list.capacity(), 300);
  EXPECT_EQ(list.version(), 42);
  // A stored capacity of 1 is raised to 3, the number of elements.
  EXPECT_EQ(SerialList<int>::Restored({1, 2, 3}, 1, 0).capacity(), 3) << "never below the elements held";
}

TEST(SerialListTest, CapacityAfterAdditions) {
  // The result is zero for no additions, otherwise the first of 4, 8, 16 and so on that holds the
  // count: 44 passes 32 and needs 64.
  const std::pair<std::size_t, std::int32_t> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {44, 64}, {19200, 32768}};
  for (auto [count, capacity] : cases) EXPECT_EQ(SerialList<int>::CapacityAfterAdditions(count), capacity) << count;
}

// Adding many at once ends with the elements, capacity and counter that
// adding them one by one would: from a new list, a created capacity, a
// list holding elements, a counter about to wrap and a capacity at the limit.
TEST(SerialListTest, AddingManyAtOnceIsAddingEachInTurn) {
  const SerialList<int> starts[] = {SerialList<int>(), SerialList<int>(3), SerialList<int>::Restored({1, 2}, 4, 9),
                                    SerialList<int>::Restored({5}, 1, 0x7FFFFFFE),
                                    SerialList<int>::Restored({}, 0x7FEFFFFF, 0)};
  const std::vector<int> additions[] = {{}, {8}, {1, 2, 3}, {4, 5, 6, 7, 8, 9, 10, 11, 12}};
  for (const auto& start : starts)
    for (const auto& added : additions) {
      SerialList<int> each = start;
      // The one-by-one list is the reference, so AddAll must match it even when nothing is added.
      for (int item : added) each.Add(item);
      SerialList<int> all = start;
      all.AddAll(added);
      EXPECT_EQ(all, each) << "capacity " << start.capacity() << ", " << added.size() << " added";
    }
}

TEST(SerialListTest, AHugeCapacityIsOnlyANumber) {
  // This many four-byte integers would take about 8 GB, so the test can only pass if the number is
  // stored without reserving memory for it.
  auto list = SerialList<int>::Restored({}, 0x7FFFFFFF, 0);
  list.Add(1);
  EXPECT_EQ(list.capacity(), 0x7FFFFFFF);
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace storage
