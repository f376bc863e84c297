#include "platform/physics/StaticGridBroadphase.h"

#include <algorithm>
#include <cmath>

namespace hatch {
namespace {

constexpr long kMostCellsPerQuery = 4096;  // past this a bounds query looks at every static
constexpr long kMostCellsListed = 64;      // a tree proxy over more looks its statics up each step
constexpr std::size_t kLeastCompacted = 256;  // left-behind entries worth moving the lists for

bool RayMeets(const btVector3& from, const btBroadphaseRayCallback& callback,
              const btBroadphaseProxy& p, const btVector3& aabbMin, const btVector3& aabbMax) {
  const btVector3 bounds[2] = {p.m_aabbMin - aabbMax, p.m_aabbMax - aabbMin};
  btScalar t = 0;
  return btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, t, 0,
                    callback.m_lambda_max);
}

bool Meets(const btVector3& min, const btVector3& max, const CellTable::Entry& e) {
  return min.x() <= e.max[0] && e.min[0] <= max.x() && min.y() <= e.max[1] && e.min[1] <= max.y() &&
         min.z() <= e.max[2] && e.min[2] <= max.z();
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
  CellTable::Entry entry() {
    return {{m_aabbMin.x(), m_aabbMin.y(), m_aabbMin.z()},
            {m_aabbMax.x(), m_aabbMax.y(), m_aabbMax.z()},
            this};
  }
  btDbvtNode node;
  CellRange cells{};
  bool large = false;
  std::size_t index = 0;    // in statics_
  std::uint32_t stamp = 0;  // the last ray that met it
};

StaticGridBroadphase::StaticGridBroadphase(int staticGroups, float cellSize, int largestSpan)
    : staticGroups_(staticGroups), cellSize_(cellSize), largestSpan_(largestSpan) {}

StaticGridBroadphase::~StaticGridBroadphase() = default;

bool StaticGridBroadphase::IsStatic(const btBroadphaseProxy* proxy) const {
  return static_cast<const btDbvtProxy*>(proxy)->stage < 0;
}

int StaticGridBroadphase::CellOf(btScalar v) const {
  constexpr float kLimit = CellTable::kCoordinateLimit;
  return static_cast<int>(std::clamp(std::floor(v / cellSize_), -kLimit, kLimit - 1));
}

StaticGridBroadphase::CellRange StaticGridBroadphase::CellsOf(const btVector3& min,
                                                              const btVector3& max) const {
  CellRange r;
  for (int axis = 0; axis < 3; ++axis) {
    r.min[axis] = CellOf(min[axis]);
    r.max[axis] = CellOf(max[axis]);
  }
  return r;
}

bool StaticGridBroadphase::IsLarge(const CellRange& cells) const {
  for (int axis = 0; axis < 3; ++axis)
    if (cells.max[axis] - cells.min[axis] >= largestSpan_) return true;
  return false;
}

template <class Visit>
void StaticGridBroadphase::ForEachCell(const CellRange& r, Visit&& visit) const {
  for (int x = r.min[0]; x <= r.max[0]; ++x)
    for (int y = r.min[1]; y <= r.max[1]; ++y)
      for (int z = r.min[2]; z <= r.max[2]; ++z) visit(CellTable::KeyOf(x, y, z), x, y, z);
}

void StaticGridBroadphase::Bin(StaticProxy& p) {
  StaticsChanged();
  p.cells = CellsOf(p.m_aabbMin, p.m_aabbMax);
  p.large = IsLarge(p.cells);
  if (p.large) {
    large_.push_back(&p);
    return;
  }
  const CellTable::Entry entry = p.entry();
  ForEachCell(p.cells, [&](std::uint64_t key, int, int, int) { cells_.Insert(key, entry); });
  Widen(p);
}

void StaticGridBroadphase::Unbin(StaticProxy& p) {
  StaticsChanged();
  if (p.large) {
    *std::find(large_.begin(), large_.end(), &p) = large_.back();
    large_.pop_back();
    return;
  }
  ForEachCell(p.cells, [&](std::uint64_t key, int, int, int) { cells_.Erase(key, &p); });
}

void StaticGridBroadphase::Widen(const StaticProxy& p) {
  binnedMin_.setMin(p.m_aabbMin);
  binnedMax_.setMax(p.m_aabbMax);
  binnedCells_ = CellsOf(binnedMin_, binnedMax_);
}

template <class Visit>
void StaticGridBroadphase::ForEachBinned(const btVector3& min, const btVector3& max,
                                         Visit&& visit) {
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
      if (!p->large && TestAabbAgainstAabb2(min, max, p->m_aabbMin, p->m_aabbMax)) visit(*p);
    return;
  }
  // A static met in several cells counts in one: the cell of the low corner of where the two
  // overlap, which both cover.
  ForEachCell(r, [&](std::uint64_t key, int x, int y, int z) {
    cells_.ForEach(key, [&](const CellTable::Entry& e) {
      if (!Meets(min, max, e)) return;
      if (std::max(r.min[0], CellOf(e.min[0])) != x || std::max(r.min[1], CellOf(e.min[1])) != y ||
          std::max(r.min[2], CellOf(e.min[2])) != z)
        return;
      visit(*static_cast<StaticProxy*>(e.item));
    });
  });
}

template <class Visit>
void StaticGridBroadphase::ForEachNear(const btVector3& min, const btVector3& max, Visit&& visit) {
  for (StaticProxy* p : large_)
    if (TestAabbAgainstAabb2(min, max, p->m_aabbMin, p->m_aabbMax)) visit(*p);
  ForEachBinned(min, max, visit);
}

void StaticGridBroadphase::StaticsChanged() {
  if (++epoch_ != 0) return;
  for (Mover& m : movers_) m.epoch = 0;  // wrapped round: no list may look current
  epoch_ = 1;
}

void StaticGridBroadphase::List(Mover& m, const CellRange& cells) {
  // The statics' pairs with it are still held only if no static changed since.
  const bool keepMarks = m.epoch == epoch_;
  const std::size_t first = near_.size();
  const auto add = [&](const CellTable::Entry& e) {
    Near n{e};
    if (keepMarks)
      for (std::uint32_t i = m.first; i < m.first + m.count; ++i)
        if (near_[i].entry.item == e.item) {
          n.met = near_[i].met;
          break;
        }
    near_.push_back(n);
  };
  for (StaticProxy* p : large_) add(p->entry());
  CellRange r = cells;
  bool any = true;
  for (int axis = 0; axis < 3; ++axis) {
    r.min[axis] = std::max(r.min[axis], binnedCells_.min[axis]);
    r.max[axis] = std::min(r.max[axis], binnedCells_.max[axis]);
    any = any && r.min[axis] <= r.max[axis];
  }
  // A static in several of the cells is listed once: in the first of them it covers.
  if (any)
    ForEachCell(r, [&](std::uint64_t key, int x, int y, int z) {
      cells_.ForEach(key, [&](const CellTable::Entry& e) {
        if (std::max(r.min[0], CellOf(e.min[0])) == x &&
            std::max(r.min[1], CellOf(e.min[1])) == y && std::max(r.min[2], CellOf(e.min[2])) == z)
          add(e);
      });
    });
  leftBehind_ += m.count;
  m.first = static_cast<std::uint32_t>(first);
  m.count = static_cast<std::uint32_t>(near_.size() - first);
  m.cells = cells;
  m.epoch = epoch_;
}

void StaticGridBroadphase::Compact() {
  spare_.clear();
  spare_.reserve(near_.capacity());
  for (Mover& m : movers_) {
    const std::size_t first = spare_.size();
    spare_.insert(spare_.end(), near_.begin() + m.first, near_.begin() + m.first + m.count);
    m.first = static_cast<std::uint32_t>(first);
  }
  near_.swap(spare_);
  leftBehind_ = 0;
}

void StaticGridBroadphase::NextRay() {
  if (++ray_ != 0) return;
  for (auto& p : statics_) p->stamp = 0;  // wrapped round: no stamp may look current
  ray_ = 1;
}

btBroadphaseProxy* StaticGridBroadphase::createProxy(const btVector3& aabbMin,
                                                     const btVector3& aabbMax, int shapeType,
                                                     void* userPtr, int collisionFilterGroup,
                                                     int collisionFilterMask,
                                                     btDispatcher* dispatcher) {
  if (!(collisionFilterGroup & staticGroups_)) {
    auto* proxy = static_cast<btDbvtProxy*>(tree_.createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                                              collisionFilterGroup,
                                                              collisionFilterMask, dispatcher));
    moverIndex_[proxy] = movers_.size();
    movers_.push_back({proxy});
    return proxy;
  }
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
    const auto found = moverIndex_.find(proxy);
    const std::size_t at = found->second;
    moverIndex_.erase(found);
    leftBehind_ += movers_[at].count;
    movers_[at] = movers_.back();
    movers_.pop_back();
    if (at < movers_.size()) moverIndex_[movers_[at].proxy] = at;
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

// A static that stays in the same cells only has its bounds rewritten there.
void StaticGridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                   const btVector3& aabbMax, btDispatcher* dispatcher) {
  if (!IsStatic(proxy)) {
    tree_.setAabb(proxy, aabbMin, aabbMax, dispatcher);
    return;
  }
  auto& p = *static_cast<StaticProxy*>(proxy);
  const CellRange cells = CellsOf(aabbMin, aabbMax);
  const bool same = !p.large && !IsLarge(cells) &&
                    std::equal(cells.min, cells.min + 3, p.cells.min) &&
                    std::equal(cells.max, cells.max + 3, p.cells.max);
  if (!same) Unbin(p);
  p.m_aabbMin = aabbMin;
  p.m_aabbMax = aabbMax;
  p.node.volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
  if (same) {
    StaticsChanged();
    const CellTable::Entry entry = p.entry();
    ForEachCell(p.cells, [&](std::uint64_t key, int, int, int) { cells_.Update(key, entry); });
    Widen(p);
  } else {
    Bin(p);
  }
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
  for (StaticProxy* p : large_)
    if (RayMeets(rayFrom, callback, *p, aabbMin, aabbMax)) callback.process(p);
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
  NextRay();
  const float length = dir.length();
  const float dt = length > 0 ? cellSize_ / length : 1;
  for (float t = t0; t <= t1; t += dt) {
    const btVector3 a = rayFrom + dir * t, b = rayFrom + dir * std::min(t + dt, t1);
    btVector3 min = a, max = a;
    min.setMin(b);
    max.setMax(b);
    ForEachBinned(min + aabbMin, max + aabbMax, [&](StaticProxy& p) {
      if (p.stamp == ray_) return;  // met in an earlier piece of the segment
      p.stamp = ray_;
      if (RayMeets(rayFrom, callback, p, aabbMin, aabbMax)) callback.process(&p);
    });
  }
}

void StaticGridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                    btBroadphaseAabbCallback& callback) {
  tree_.aabbTest(aabbMin, aabbMax, callback);
  ForEachNear(aabbMin, aabbMax, [&](StaticProxy& p) { callback.process(&p); });
}

// The tree finds the pairs among moving proxies and drops parted ones; then every tree
// proxy, moving or asleep, meets the statics in its cells. A pair already held skips the
// filter: its answer was given when the pair began. One met at the last step and met again
// skips the pair cache too: the tree dropped nothing whose bounds still meet.
void StaticGridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  tree_.calculateOverlappingPairs(dispatcher);
  btOverlappingPairCache& pairs = *tree_.getOverlappingPairCache();
  for (Mover& m : movers_) {
    btDbvtProxy* proxy = m.proxy;
    const btVector3& min = proxy->m_aabbMin;
    const btVector3& max = proxy->m_aabbMax;
    const CellRange cells = CellsOf(min, max);
    if (m.epoch != epoch_ || !(cells == m.cells)) {
      const long count = long(cells.max[0] - cells.min[0] + 1) * (cells.max[1] - cells.min[1] + 1) *
                         (cells.max[2] - cells.min[2] + 1);
      if (count > kMostCellsListed) {  // too wide to keep a copy of
        leftBehind_ += m.count;
        m.count = 0;
        m.epoch = 0;
        ForEachNear(min, max, [&](StaticProxy& p) {
          if (!pairs.findPair(proxy, &p)) pairs.addOverlappingPair(proxy, &p);
        });
        continue;
      }
      List(m, cells);
    }
    for (Near *n = near_.data() + m.first, *end = n + m.count; n != end; ++n) {
      const bool meets = Meets(min, max, n->entry);
      if (meets && !n->met) {
        auto* p = static_cast<StaticProxy*>(n->entry.item);
        if (!pairs.findPair(proxy, p)) pairs.addOverlappingPair(proxy, p);
      }
      n->met = meets;
    }
  }
  if (leftBehind_ > kLeastCompacted && leftBehind_ > near_.size() / 2) Compact();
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
