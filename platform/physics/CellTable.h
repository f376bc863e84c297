#pragma once
// Grid cells keyed by position, each holding the bounds of what lies in it. A look-up reads
// one slot of an open-addressed table, then the cell's entries, which sit side by side with
// their bounds inline: finding what a box meets touches no object outside the table. Cells
// that empty are taken out, and their blocks reused, so a steady set of inserts and erases
// allocates nothing.
//
//   CellTable cells;
//   cells.Insert(CellTable::KeyOf(x, y, z), {{0, 0, 0}, {1, 1, 1}, &item});
//   cells.ForEach(CellTable::KeyOf(x, y, z), [](const CellTable::Entry& e) { ... });
//   cells.Erase(CellTable::KeyOf(x, y, z), &item);
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hatch {

class CellTable {
 public:
  struct Entry {
    float min[3], max[3];
    void* item;  // what the bounds are of; one entry per item in a cell
  };

  // Cell coordinates are kept in 21 bits each.
  static constexpr int kCoordinateLimit = 1 << 20;
  static std::uint64_t KeyOf(int x, int y, int z);

  void Insert(std::uint64_t key, const Entry& entry);
  // Takes `item`'s entry out of the cell; it must be there.
  void Erase(std::uint64_t key, const void* item);
  // Writes `entry`'s bounds over those its item has in the cell; it must be there.
  void Update(std::uint64_t key, const Entry& entry);
  int cellCount() const { return used_; }

  template <class Visit>
  void ForEach(std::uint64_t key, Visit&& visit) const {
    const Slot* slot = Find(key);
    if (!slot) return;
    // The head block holds the remainder, every later one is full.
    int n = (slot->count - 1) % kPerBlock + 1;
    for (std::uint32_t b = slot->head; b != kNone; b = blocks_[b].next, n = kPerBlock)
      for (int i = 0; i < n; ++i) visit(blocks_[b].entries[i]);
  }

 private:
  static constexpr int kPerBlock = 3;
  static constexpr std::uint32_t kNone = ~0u;
  struct alignas(64) Block {
    Entry entries[kPerBlock];
    std::uint32_t next;
  };
  struct Slot {
    std::uint64_t key;
    std::uint32_t head;   // block of the newest entries
    std::uint32_t count;  // 0: the slot is free
  };

  std::size_t Home(std::uint64_t key) const;
  const Slot* Find(std::uint64_t key) const;
  Slot& Existing(std::uint64_t key);  // a cell that must be there
  Entry& EntryOf(Slot& slot, const void* item);
  void Grow();
  void Remove(std::size_t at);  // frees the slot, moving later ones of its run back
  std::uint32_t NewBlock();

  std::vector<Slot> slots_;  // a power of two in size, at most half used
  int used_ = 0;
  int shift_ = 64;  // 64 less the table's size in bits
  std::vector<Block> blocks_;
  std::vector<std::uint32_t> freeBlocks_;
};

}  // namespace hatch
