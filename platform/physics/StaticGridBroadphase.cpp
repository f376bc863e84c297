#include "platform/physics/StaticGridBroadphase.h"

#include <algorithm>
#include <cmath>

namespace hatch {
namespace {

constexpr int kCellLimit = 1 << 20;        // cell coordinates are kept in 21 bits each
constexpr long kMostCellsPerQuery = 4096;  // past this a bounds query looks at every static

std::uint64_t KeyOf(int x, int y, int z) {
  constexpr std::uint64_t kMask = (1u << 21) - 1;
  return ((static_cast<std::uint64_t>(x) & kMask) << 42) |
         ((static_cast<std::uint64_t>(y) & kMask) << 21) | (static_cast<std::uint64_t>(z) & kMask);
}

bool RayMeets(const btVector3& from, const btBroadphaseRayCallback& callback,
              const btBroadphaseProxy& p, const btVector3& aabbMin, const btVector3& aabbMax) {
  const btVector3 bounds[2] = {p.m_aabbMin - aabbMax, p.m_aabbMax - aabbMin};
  btScalar t = 0;
  return btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, t, 0,
                    callback.m_lambda_max);
}

}  // namespace

// A btDbvtProxy with a leaf of its own outside the trees, so the tree broadphase's clean-up
// of parted pairs can read its bounds like any other.
struct StaticGridBroadphase::StaticProxy : btDbvtProxy {
  StaticProxy(const btVector3& min, const btVector3& max, void* user, int group, int mask)
      : btDbvtProxy(min, max, user, group, mask) {
    node.volume = btDbvtVolume::FromMM(min, max);
    node.parent = nullptr;
    node.childs[0] = node.childs[1] = nullptr;
    leaf = &node;
    stage = -1;  // tells it from the tree's proxies
  }
  btDbvtNode node;
  CellRange cells{};
  bool large = false;
  std::size_t index = 0;    // in statics_
  std::uint32_t stamp = 0;  // the last query that met it
};

StaticGridBroadphase::StaticGridBroadphase(int staticGroups, float cellSize, int largestSpan)
    : staticGroups_(staticGroups), cellSize_(cellSize), largestSpan_(largestSpan) {}

StaticGridBroadphase::~StaticGridBroadphase() = default;

bool StaticGridBroadphase::IsStatic(const btBroadphaseProxy* proxy) const {
  return static_cast<const btDbvtProxy*>(proxy)->stage < 0;
}

StaticGridBroadphase::CellRange StaticGridBroadphase::CellsOf(const btVector3& min,
                                                              const btVector3& max) const {
  CellRange r;
  for (int axis = 0; axis < 3; ++axis) {
    const auto cell = [&](btScalar v) {
      const float c = std::floor(v / cellSize_);
      return static_cast<int>(std::clamp(c, float(-kCellLimit), float(kCellLimit - 1)));
    };
    r.min[axis] = cell(min[axis]);
    r.max[axis] = cell(max[axis]);
  }
  return r;
}

void StaticGridBroadphase::Bin(StaticProxy& p) {
  p.cells = CellsOf(p.m_aabbMin, p.m_aabbMax);
  p.large = false;
  for (int axis = 0; axis < 3; ++axis)
    if (p.cells.max[axis] - p.cells.min[axis] >= largestSpan_) p.large = true;
  if (p.large) {
    large_.push_back(&p);
    return;
  }
  const CellRange& r = p.cells;
  for (int x = r.min[0]; x <= r.max[0]; ++x)
    for (int y = r.min[1]; y <= r.max[1]; ++y)
      for (int z = r.min[2]; z <= r.max[2]; ++z) CellAt(KeyOf(x, y, z)).push_back(&p);
  binnedMin_.setMin(p.m_aabbMin);
  binnedMax_.setMax(p.m_aabbMax);
  binnedCells_ = CellsOf(binnedMin_, binnedMax_);
}

void StaticGridBroadphase::Unbin(StaticProxy& p) {
  const auto drop = [&p](std::vector<StaticProxy*>& list) {
    auto at = std::find(list.begin(), list.end(), &p);
    *at = list.back();
    list.pop_back();
  };
  if (p.large) {
    drop(large_);
    return;
  }
  const CellRange& r = p.cells;
  for (int x = r.min[0]; x <= r.max[0]; ++x)
    for (int y = r.min[1]; y <= r.max[1]; ++y)
      for (int z = r.min[2]; z <= r.max[2]; ++z) {
        const auto cell = cells_.find(KeyOf(x, y, z));
        drop(cell->second);
        // An emptied cell leaves the table, its node and list kept for the next new cell:
        // statics that travel with the world (a recycled ring) stay on a bounded table and
        // allocate nothing.
        if (cell->second.empty()) spareCells_.push_back(cells_.extract(cell));
      }
}

std::vector<StaticGridBroadphase::StaticProxy*>& StaticGridBroadphase::CellAt(std::uint64_t key) {
  if (auto cell = cells_.find(key); cell != cells_.end()) return cell->second;
  if (spareCells_.empty()) return cells_[key];
  auto node = std::move(spareCells_.back());
  spareCells_.pop_back();
  node.key() = key;
  return cells_.insert(std::move(node)).position->second;
}

template <class Visit>
void StaticGridBroadphase::ForEachNear(const btVector3& min, const btVector3& max, Visit&& visit) {
  for (StaticProxy* p : large_)
    if (p->stamp != query_) {
      p->stamp = query_;
      visit(*p);
    }
  CellRange r = CellsOf(min, max);
  for (int axis = 0; axis < 3; ++axis) {  // no cell outside the binned bounds holds one
    r.min[axis] = std::max(r.min[axis], binnedCells_.min[axis]);
    r.max[axis] = std::min(r.max[axis], binnedCells_.max[axis]);
    if (r.min[axis] > r.max[axis]) return;
  }
  const long count =
      long(r.max[0] - r.min[0] + 1) * (r.max[1] - r.min[1] + 1) * (r.max[2] - r.min[2] + 1);
  if (count > kMostCellsPerQuery) {
    for (auto& p : statics_)
      if (p->stamp != query_) {
        p->stamp = query_;
        visit(*p);
      }
    return;
  }
  for (int x = r.min[0]; x <= r.max[0]; ++x)
    for (int y = r.min[1]; y <= r.max[1]; ++y)
      for (int z = r.min[2]; z <= r.max[2]; ++z) {
        auto cell = cells_.find(KeyOf(x, y, z));
        if (cell == cells_.end()) continue;
        for (StaticProxy* p : cell->second)
          if (p->stamp != query_) {
            p->stamp = query_;
            visit(*p);
          }
      }
}

void StaticGridBroadphase::NextQuery() {
  if (++query_ != 0) return;
  for (auto& p : statics_) p->stamp = 0;  // wrapped round: no stamp may look current
  query_ = 1;
}

btBroadphaseProxy* StaticGridBroadphase::createProxy(const btVector3& aabbMin,
                                                     const btVector3& aabbMax, int shapeType,
                                                     void* userPtr, int collisionFilterGroup,
                                                     int collisionFilterMask,
                                                     btDispatcher* dispatcher) {
  if (!(collisionFilterGroup & staticGroups_))
    return tree_.createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                             collisionFilterMask, dispatcher);
  auto owned = std::make_unique<StaticProxy>(aabbMin, aabbMax, userPtr, collisionFilterGroup,
                                             collisionFilterMask);
  StaticProxy& p = *owned;
  p.m_uniqueId = ++tree_.m_gid;  // the pair cache hashes proxies by it
  p.index = statics_.size();
  statics_.push_back(std::move(owned));
  Bin(p);
  return &p;
}

void StaticGridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (!IsStatic(proxy)) {
    tree_.destroyProxy(proxy, dispatcher);
    return;
  }
  auto& p = *static_cast<StaticProxy*>(proxy);
  tree_.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(&p, dispatcher);
  Unbin(p);
  const std::size_t at = p.index;
  std::swap(statics_[at], statics_.back());
  statics_[at]->index = at;
  statics_.pop_back();
}

void StaticGridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                   const btVector3& aabbMax, btDispatcher* dispatcher) {
  if (!IsStatic(proxy)) {
    tree_.setAabb(proxy, aabbMin, aabbMax, dispatcher);
    return;
  }
  auto& p = *static_cast<StaticProxy*>(proxy);
  Unbin(p);
  p.m_aabbMin = aabbMin;
  p.m_aabbMax = aabbMax;
  p.node.volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
  Bin(p);
  tree_.m_needcleanup = true;  // pairs it left behind are dropped at the next step
}

void StaticGridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                                   btVector3& aabbMax) const {
  if (!IsStatic(proxy)) {
    tree_.getAabb(proxy, aabbMin, aabbMax);
    return;
  }
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

// Walks the segment a cell at a time, within the bounds of the binned statics.
void StaticGridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                   btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                                   const btVector3& aabbMax) {
  tree_.rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
  NextQuery();
  const auto test = [&](StaticProxy& p) {
    if (RayMeets(rayFrom, callback, p, aabbMin, aabbMax)) callback.process(&p);
  };
  for (StaticProxy* p : large_) {
    p->stamp = query_;
    test(*p);
  }
  const btVector3 dir = rayTo - rayFrom;
  // Clip to where the swept bounds can meet a binned static.
  float t0 = 0, t1 = 1;
  const btVector3 lo = binnedMin_ - aabbMax, hi = binnedMax_ - aabbMin;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(dir[axis]) < 1e-12f) {
      if (rayFrom[axis] < lo[axis] || rayFrom[axis] > hi[axis]) return;
      continue;
    }
    float a = (lo[axis] - rayFrom[axis]) / dir[axis], b = (hi[axis] - rayFrom[axis]) / dir[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (t0 > t1) return;
  const float length = dir.length();
  const float dt = length > 0 ? cellSize_ / length : 1;
  for (float t = t0; t <= t1; t += dt) {
    const btVector3 a = rayFrom + dir * t, b = rayFrom + dir * std::min(t + dt, t1);
    btVector3 min = a, max = a;
    min.setMin(b);
    max.setMax(b);
    ForEachNear(min + aabbMin, max + aabbMax, test);
  }
}

void StaticGridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                    btBroadphaseAabbCallback& callback) {
  tree_.aabbTest(aabbMin, aabbMax, callback);
  NextQuery();
  ForEachNear(aabbMin, aabbMax, [&](StaticProxy& p) {
    if (TestAabbAgainstAabb2(aabbMin, aabbMax, p.m_aabbMin, p.m_aabbMax)) callback.process(&p);
  });
}

// The tree finds the pairs among moving proxies and drops parted ones; then every tree
// proxy, moving or asleep, meets the statics in its cells.
void StaticGridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  tree_.calculateOverlappingPairs(dispatcher);
  btOverlappingPairCache& pairs = *tree_.getOverlappingPairCache();
  for (btDbvtProxy* stageRoot : tree_.m_stageRoots)
    for (btDbvtProxy* proxy = stageRoot; proxy; proxy = proxy->links[1]) {
      NextQuery();
      const btVector3& min = proxy->m_aabbMin;
      const btVector3& max = proxy->m_aabbMax;
      ForEachNear(min, max, [&](StaticProxy& p) {
        if (TestAabbAgainstAabb2(min, max, p.m_aabbMin, p.m_aabbMax))
          pairs.addOverlappingPair(proxy, &p);
      });
    }
}

btOverlappingPairCache* StaticGridBroadphase::getOverlappingPairCache() {
  return tree_.getOverlappingPairCache();
}

const btOverlappingPairCache* StaticGridBroadphase::getOverlappingPairCache() const {
  return tree_.getOverlappingPairCache();
}

void StaticGridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  tree_.getBroadphaseAabb(aabbMin, aabbMax);
  aabbMin.setMin(binnedMin_);
  aabbMax.setMax(binnedMax_);
  for (const StaticProxy* p : large_) {
    aabbMin.setMin(p->m_aabbMin);
    aabbMax.setMax(p->m_aabbMax);
  }
}

void StaticGridBroadphase::resetPool(btDispatcher* dispatcher) {
  tree_.resetPool(dispatcher);
}

}  // namespace hatch
