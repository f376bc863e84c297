#pragma once
// Bullet's broadphase with statics kept apart: moving proxies live in Bullet's tree broadphase,
// static ones (the groups in `staticGroups`) in a hash grid of fixed cells. Each step every
// tree proxy looks up the cells its bounds touch, so the work per moving proxy stays the same
// however big the world gets, where a tree walk grows with its depth. Pairs go into the tree
// broadphase's pair cache (and its filter), which also drops them once they part. Statics
// never pair with statics. Ray and bounds queries see both sides.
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

namespace hatch {

class StaticGridBroadphase final : public btBroadphaseInterface {
 public:
  // Cells are `cellSize` on a side; a static wider than `largestSpan` cells on any axis (a
  // ground plate) is kept in a short list that every query looks at.
  explicit StaticGridBroadphase(int staticGroups, float cellSize = 4.f, int largestSpan = 8);
  ~StaticGridBroadphase() override;

  btDbvtBroadphase& tree() { return tree_; }
  int staticCount() const { return static_cast<int>(statics_.size()); }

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
  };

  bool IsStatic(const btBroadphaseProxy* proxy) const;
  CellRange CellsOf(const btVector3& min, const btVector3& max) const;
  void Bin(StaticProxy& p);
  void Unbin(StaticProxy& p);
  // The cell's list, in a spare node when the cell is new and one is kept.
  std::vector<StaticProxy*>& CellAt(std::uint64_t key);
  void NextQuery();  // a new query: statics stamped before count as unmet
  // Calls `visit` once per query for each static whose bounds may meet [min, max].
  template <class Visit>
  void ForEachNear(const btVector3& min, const btVector3& max, Visit&& visit);

  btDbvtBroadphase tree_;
  int staticGroups_;
  float cellSize_;
  int largestSpan_;
  using Cells = std::unordered_map<std::uint64_t, std::vector<StaticProxy*>>;
  Cells cells_;                                        // only cells that hold a static
  std::vector<Cells::node_type> spareCells_;           // emptied cells' nodes, lists kept
  std::vector<StaticProxy*> large_;                    // too wide for the cells
  std::vector<std::unique_ptr<StaticProxy>> statics_;  // every static, in no order
  btVector3 binnedMin_{BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};  // of the binned ones
  btVector3 binnedMax_{-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
  CellRange binnedCells_{{0, 0, 0}, {-1, -1, -1}};  // empty until one is binned
  std::uint32_t query_ = 0;                         // stamps statics met in the current query
};

}  // namespace hatch
