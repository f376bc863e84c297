// The static grid's cell table: every entry stays reachable through inserts, erases and
// growth, in-place updates rewrite bounds, and cells that empty are taken out.
#include "platform/physics/CellTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace hatch {
namespace {

std::vector<int> ItemsIn(const CellTable& cells, std::uint64_t key) {
  std::vector<int> items;
  cells.ForEach(key,
                [&](const CellTable::Entry& e) { items.push_back(*static_cast<int*>(e.item)); });
  std::sort(items.begin(), items.end());
  return items;
}

TEST(CellTable, EntriesStayReachableAndEmptiedCellsGo) {
  CellTable cells;
  std::vector<int> ids(600);
  for (int i = 0; i < 600; ++i) ids[i] = i;
  // 200 cells of 3 items each: one full block apiece.
  for (int i = 0; i < 600; ++i)
    cells.Insert(CellTable::KeyOf(i % 200, 0, -(i % 200)), {{0, 0, 0}, {1, 1, 1}, &ids[i]});
  EXPECT_EQ(cells.cellCount(), 200);
  EXPECT_EQ(ItemsIn(cells, CellTable::KeyOf(7, 0, -7)), (std::vector<int>{7, 207, 407}));
  EXPECT_TRUE(ItemsIn(cells, CellTable::KeyOf(7, 0, 7)).empty());

  // Erasing the middle one of a cell, then the newest.
  cells.Erase(CellTable::KeyOf(7, 0, -7), &ids[207]);
  cells.Erase(CellTable::KeyOf(7, 0, -7), &ids[407]);
  EXPECT_EQ(ItemsIn(cells, CellTable::KeyOf(7, 0, -7)), (std::vector<int>{7}));

  // Emptying every even cell: the odd ones, whose probe runs the holes cut through, remain.
  for (int i = 0; i < 600; ++i)
    if (i % 2 == 0) cells.Erase(CellTable::KeyOf(i % 200, 0, -(i % 200)), &ids[i]);
  EXPECT_EQ(cells.cellCount(), 100);
  for (int c = 1; c < 200; c += 2) {
    const std::vector<int> expected =
        c == 7 ? std::vector<int>{7} : std::vector<int>{c, c + 200, c + 400};
    EXPECT_EQ(ItemsIn(cells, CellTable::KeyOf(c, 0, -c)), expected) << "cell " << c;
  }
  EXPECT_TRUE(ItemsIn(cells, CellTable::KeyOf(8, 0, -8)).empty());
}

TEST(CellTable, AnUpdateRewritesTheBoundsInPlace) {
  CellTable cells;
  int a = 1, b = 2;
  const std::uint64_t key = CellTable::KeyOf(-3, 1, 2);
  cells.Insert(key, {{0, 0, 0}, {1, 1, 1}, &a});
  cells.Insert(key, {{0, 0, 0}, {1, 1, 1}, &b});
  cells.Update(key, {{0.5f, 0, 0}, {2, 1, 1}, &a});
  int seen = 0;
  cells.ForEach(key, [&](const CellTable::Entry& e) {
    ++seen;
    EXPECT_EQ(e.max[0], e.item == &a ? 2.f : 1.f);
  });
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(cells.cellCount(), 1);
}

TEST(CellTable, ACellSpillsIntoMoreBlocksAndShrinksBack) {
  CellTable cells;
  std::vector<int> ids{0, 1, 2, 3, 4, 5, 6};
  const std::uint64_t key = CellTable::KeyOf(0, 0, 0);
  for (int& id : ids) cells.Insert(key, {{0, 0, 0}, {1, 1, 1}, &id});
  EXPECT_EQ(ItemsIn(cells, key), ids);
  cells.Erase(key, &ids[0]);  // the oldest, in the last block
  cells.Erase(key, &ids[4]);
  EXPECT_EQ(ItemsIn(cells, key), (std::vector<int>{1, 2, 3, 5, 6}));
  for (int id : {1, 2, 3, 5, 6}) cells.Erase(key, &ids[id]);
  EXPECT_EQ(cells.cellCount(), 0);
  EXPECT_TRUE(ItemsIn(cells, key).empty());
}

}  // namespace
}  // namespace hatch
