#pragma once
// Bullet's broadphase with statics kept apart: moving proxies live in Bullet's tree broadphase,
// static ones (the groups in `staticGroups`) in a hash grid of fixed cells that holds their
// bounds. Each step every tree proxy meets the statics of the cells its bounds touch, so the
// work per moving proxy stays the same however big the world gets, where a tree walk grows
// with its depth. New pairs go into the tree broadphase's pair cache (through its filter),
// which also drops them once they part. Statics never pair with statics. Ray and bounds
// queries see both sides.
//
// Each tree proxy keeps a copy of the statics in its cells (their bounds, side by side in one
// array, in the order of the proxies), made again only when it crosses into other cells or a
// static changes: a step reads that array front to back instead of a table slot and a block
// per cell scattered over the grid, and skips the pair cache for a static it already met at
// the last step (the pair is still held: the cache drops a pair only once its bounds part).
//
//   StaticGridBroadphase broadphase(kStaticSolid | kStaticTrigger);
//   btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
//   broadphase.tree().m_deferedcollide = true;  // the tree's own settings
// Only platform/physics sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/CellTable.h"

namespace hatch {

class StaticGridBroadphase final : public btBroadphaseInterface {
 public:
  // Cells are `cellSize` on a side; a static wider than `largestSpan` cells on any axis (a
  // ground plate) is kept in a short list that every query looks at.
  explicit StaticGridBroadphase(int staticGroups, float cellSize = 8.f, int largestSpan = 8);
  ~StaticGridBroadphase() override;

  btDbvtBroadphase& tree() { return tree_; }
  int staticCount() const { return static_cast<int>(statics_.size()); }
  int cellCount() const { return cells_.cellCount(); }  // cells holding a static

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0),
               const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override;
  const btOverlappingPairCache* getOverlappingPairCache() const override;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override {}

 private:
  struct StaticProxy;
  struct CellRange {
    int min[3], max[3];
    friend bool operator==(const CellRange&, const CellRange&) = default;
  };
  // A static near a tree proxy, as it was when the proxy's list was made.
  struct Near {
    CellTable::Entry entry;
    bool met = false;  // at the last step, so their pair is held
  };
  // A tree proxy and where its list of near statics sits in near_.
  struct Mover {
    btDbvtProxy* proxy;
    CellRange cells{{0, 0, 0}, {-1, -1, -1}};  // the list's
    std::uint32_t epoch = 0;                   // of the statics when it was made; 0: none
    std::uint32_t first = 0, count = 0;
  };

  bool IsStatic(const btBroadphaseProxy* proxy) const;
  int CellOf(btScalar v) const;
  CellRange CellsOf(const btVector3& min, const btVector3& max) const;
  bool IsLarge(const CellRange& cells) const;
  // Calls `visit` for each cell of the range (clipped to the binned statics) with its key.
  template <class Visit>
  void ForEachCell(const CellRange& cells, Visit&& visit) const;
  void Bin(StaticProxy& p);
  void Unbin(StaticProxy& p);
  void Widen(const StaticProxy& p);  // the binned bounds take in p's
  void NextRay();                    // statics stamped before count as unmet
  void StaticsChanged();             // every near list is made again
  // Makes `m`'s list for `cells` at the end of near_, keeping the marks of statics it met.
  void List(Mover& m, const CellRange& cells);
  void Compact();  // drops the lists left behind
  // Calls `visit` once for each binned static (not a large one) whose bounds meet [min, max].
  template <class Visit>
  void ForEachBinned(const btVector3& min, const btVector3& max, Visit&& visit);
  // The same for every static, large ones too.
  template <class Visit>
  void ForEachNear(const btVector3& min, const btVector3& max, Visit&& visit);

  btDbvtBroadphase tree_;
  int staticGroups_;
  float cellSize_;
  int largestSpan_;
  CellTable cells_;
  std::vector<StaticProxy*> large_;                    // too wide for the cells
  std::vector<std::unique_ptr<StaticProxy>> statics_;  // every static, in no order
  btVector3 binnedMin_{BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};  // of the binned ones
  btVector3 binnedMax_{-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
  CellRange binnedCells_{{0, 0, 0}, {-1, -1, -1}};  // empty until one is binned
  std::uint32_t ray_ = 0;                           // stamps statics met by the current ray
  std::vector<Mover> movers_;                       // every tree proxy
  std::unordered_map<const btBroadphaseProxy*, std::size_t> moverIndex_;
  std::vector<Near> near_, spare_;  // the movers' lists; spare_ is for compacting
  std::size_t leftBehind_ = 0;      // entries of near_ no list holds
  std::uint32_t epoch_ = 1;         // goes up whenever a static is binned, moved or taken out
};

}  // namespace hatch
