/*
 * Hash table from a packed grid cell to the entries stored in it, open-addressed with linear
 * probing. Each used slot heads a chain of blocks in which only the front one may be partly full,
 * so the count alone tells where the newest entry sits. A count of zero marks a free slot and ends
 * a probe. Blocks link by index, which stays valid when the pool reallocates, and emptied ones are
 * reused.
 */
#include "platform/physics/CellTable.h"

#include <bit>
#include <cassert>

namespace hatch {

std::uint64_t CellTable::KeyOf(int x, int y, int z) {
  // Keeps the low 21 bits of each coordinate, so -1 becomes 2097151 and cells 2^21 apart on an
  // axis share a key.
  constexpr std::uint64_t kMask = (1u << 21) - 1;
  return ((static_cast<std::uint64_t>(x) & kMask) << 42) |
         ((static_cast<std::uint64_t>(y) & kMask) << 21) | (static_cast<std::uint64_t>(z) & kMask);
}

std::size_t CellTable::Home(std::uint64_t key) const {
  // The product's top bits pick the slot: with 64 slots the shift is 58, leaving 0 to 63.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
}

const CellTable::Slot* CellTable::Find(std::uint64_t key) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Home(key);; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.count == 0) return nullptr;
    if (s.key == key) return &s;
  }
}

CellTable::Entry& CellTable::EntryOf(Slot& slot, const void* item) {
  // Entries used in the head block, 1 to kPerBlock; the blocks behind it are full.
  int n = (slot.count - 1) % kPerBlock + 1;
  for (std::uint32_t b = slot.head; b != kNone; b = blocks_[b].next, n = kPerBlock)
    for (int i = 0; i < n; ++i)
      if (blocks_[b].entries[i].item == item) return blocks_[b].entries[i];
  assert(false && "the item is not in this cell");
  return blocks_[slot.head].entries[0];
}

std::uint32_t CellTable::NewBlock() {
  if (!freeBlocks_.empty()) {
    const std::uint32_t b = freeBlocks_.back();
    freeBlocks_.pop_back();
    return b;
  }
  blocks_.emplace_back();
  return static_cast<std::uint32_t>(blocks_.size() - 1);
}

void CellTable::Grow() {
  std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2, Slot{0, kNone, 0});
  old.swap(slots_);
  shift_ = 64 - std::countr_zero(slots_.size());
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.count == 0) continue;
    std::size_t i = Home(s.key);
    while (slots_[i].count != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void CellTable::Insert(std::uint64_t key, const Entry& entry) {
  // Keeps at least half the slots free, so probes always meet an empty one; 64 slots double before
  // a 33rd cell.
  if (static_cast<std::size_t>(used_ + 1) * 2 > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(key);
  while (slots_[i].count != 0 && slots_[i].key != key) i = (i + 1) & mask;
  Slot& s = slots_[i];
  if (s.count == 0) {
    s = {key, kNone, 0};
    ++used_;
  }
  // An empty cell counts as a full head, so its first entry also opens a block.
  const int inHead = s.count == 0 ? kPerBlock : (s.count - 1) % kPerBlock + 1;
  if (inHead == kPerBlock) {  // the head is full: a new one goes in front
    const std::uint32_t b = NewBlock();
    blocks_[b].next = s.head;
    s.head = b;
    blocks_[b].entries[0] = entry;
  } else {
    blocks_[s.head].entries[inHead] = entry;
  }
  ++s.count;
}

CellTable::Slot& CellTable::Existing(std::uint64_t key) {
  const Slot* s = Find(key);
  assert(s && "no such cell");
  return *const_cast<Slot*>(s);
}

void CellTable::Erase(std::uint64_t key, const void* item) {
  Slot& s = Existing(key);
  Block& head = blocks_[s.head];
  const int last = (s.count - 1) % kPerBlock;
  EntryOf(s, item) = head.entries[last];  // the newest takes its place
  // The head held just that one entry, so its block returns to the pool.
  if (last == 0) {
    freeBlocks_.push_back(s.head);
    s.head = head.next;
  }
  if (--s.count == 0) Remove(static_cast<std::size_t>(&s - slots_.data()));
}

void CellTable::Update(std::uint64_t key, const Entry& entry) {
  EntryOf(Existing(key), entry.item) = entry;
}

// Linear probing keeps every key reachable from its home without a gap: the slots after the
// hole that could sit in it move back.
void CellTable::Remove(std::size_t at) {
  const std::size_t mask = slots_.size() - 1;
  --used_;
  slots_[at].count = 0;
  for (std::size_t i = (at + 1) & mask; slots_[i].count != 0; i = (i + 1) & mask) {
    // With the hole at 5 and a key at 7, home 6 stays but home 5 moves back, and 7 becomes the
    // hole.
    const std::size_t home = Home(slots_[i].key);
    // Moves back unless its home lies after the hole, up to where it sits.
    const bool stays = at <= i ? (at < home && home <= i) : (at < home || home <= i);
    if (stays) continue;
    slots_[at] = slots_[i];
    slots_[i].count = 0;
    at = i;
  }
}

}  // namespace hatch
