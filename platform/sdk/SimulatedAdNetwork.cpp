/*
 * Simulates ad mediation as a queue of delayed callbacks over a clock of its own. Requests hand
 * their outcome to Later, which files it by due time; Pump advances the clock, collects what is
 * due and runs it. Load outcomes are drawn when the load ends, display and hang outcomes inside
 * Show, all from one generator state, so the order of events decides which draw each gets.
 * Full-screen ads share the single showing_ slot, which Show fills and Close empties.
 */
#include "platform/sdk/SimulatedAdNetwork.h"

// Sections: the configuration text; set-up and the draws; loading and showing; the clock and
// the player's hand.
#include <fmt/format.h>
#include <algorithm>
#include <charconv>

namespace hatch {

// ---- The configuration text ----

namespace {

// Exactly one of the three member pointers must be set in each row: Parse tests chance, then
// seconds, and uses dollars unchecked when both are null.
struct Key {
  std::string_view name;
  float SimulatedAdConfig::*chance = nullptr;   // a chance from 0 to 1
  float SimulatedAdConfig::*seconds = nullptr;  // seconds, at least 0
  double SimulatedAdConfig::*dollars = nullptr;
};

constexpr Key kKeys[] = {
    {"fill", &SimulatedAdConfig::fill},
    {"fail", &SimulatedAdConfig::fail},
    {"hang", &SimulatedAdConfig::hang},
    {"initDelay", nullptr, &SimulatedAdConfig::initDelay},
    {"loadDelay", nullptr, &SimulatedAdConfig::loadDelay},
    {"countdown", nullptr, &SimulatedAdConfig::countdown},
    {"revenue", nullptr, nullptr, &SimulatedAdConfig::revenue},
};

std::string KeyList() {
  std::string list;
  for (const Key& key : kKeys) list += fmt::format("{}{}", list.empty() ? "" : ", ", key.name);
  return list;
}

// from_chars ignores the locale, and the whole text must be consumed: "0.8" gives 0.8, while
// "0.8x" stops before the x and gives nullopt.
std::optional<double> Number(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SimulatedAdConfig> SimulatedAdConfig::Parse(std::string_view text,
                                                          std::string* error) {
  SimulatedAdConfig config;
  auto fail = [&](std::string message) -> std::optional<SimulatedAdConfig> {
    if (error)
      *error =
          fmt::format("{} (the keys: {}; e.g. fill=0.8,fail=0.1,hang=0.02)", message, KeyList());
    return std::nullopt;
  };
  // For "fill=0.8,fail=0.1" the first comma is at 8, so item is "fill=0.8" and text becomes
  // "fail=0.1", which has no comma and ends the loop. A trailing comma leaves one empty item,
  // which fails for want of '='; a repeated key takes its last value.
  for (bool more = !text.empty(); more;) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    more = comma != std::string_view::npos;
    if (more) text.remove_prefix(comma + 1);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) return fail(fmt::format("'{}' is not key=value", item));
    const std::string_view name = item.substr(0, equals);
    const std::string_view valueText = item.substr(equals + 1);
    const auto key = std::ranges::find(kKeys, name, &Key::name);
    if (key == std::end(kKeys)) return fail(fmt::format("unknown key '{}'", name));
    const std::optional<double> value = Number(valueText);
    if (key->chance) {
      if (!value || *value < 0 || *value > 1)
        return fail(fmt::format("{} takes a chance from 0 to 1, not '{}'", name, valueText));
      config.*key->chance = static_cast<float>(*value);
    } else if (key->seconds) {
      if (!value || *value < 0)
        return fail(fmt::format("{} takes seconds of at least 0, not '{}'", name, valueText));
      config.*key->seconds = static_cast<float>(*value);
    } else {
      if (!value || *value < 0)
        return fail(fmt::format("{} takes US dollars of at least 0, not '{}'", name, valueText));
      config.*key->dollars = *value;
    }
  }
  return config;
}

// ---- Set-up and the draws ----

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdConfig config, std::uint64_t seed) {
  Configure(config, seed);
}

void SimulatedAdNetwork::Configure(const SimulatedAdConfig& config, std::uint64_t seed) {
  // Only the settings and the draws change: the clock, the units and the events already queued
  // stay as they are.
  config_ = config;
  state_ = seed;
}

bool SimulatedAdNetwork::Draw(float chance) {
  // splitmix64: the same sequence on every platform, unlike the standard distributions.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly, so the largest roll is 1 - 2^-53: still under a chance
  // of 1, while no roll is under 0.
  const double roll = static_cast<double>(z >> 11) * 0x1.0p-53;  // [0, 1)
  return roll < chance;
}

void SimulatedAdNetwork::Later(double delay, std::function<void()> raise) {
  Pending event{now_ + delay, order_++, std::move(raise)};
  // upper_bound places the event after those with the same due time, so equal times keep the order
  // of the calls: with 1, 2, 2 queued, a new 2 goes last and a new 1.5 goes second.
  const auto at = std::ranges::upper_bound(pending_, event.due, {}, &Pending::due);
  pending_.insert(at, std::move(event));
}

AdInfo SimulatedAdNetwork::Info(std::string_view adUnitId, std::string_view placement) const {
  return {.adUnitId = std::string(adUnitId),
          .networkName = std::string(kNetworkName),
          .placement = std::string(placement),
          .revenue = config_.revenue};
}

void SimulatedAdNetwork::Initialize(std::string_view) {
  // Asked again (a new scene's Ad), it answers again, at once.
  Later(initialized_ ? 0.0 : config_.initDelay, [this] {
    // Set before the event, so that a handler can call Load straight away without getting
    // kNotInitialized.
    initialized_ = true;
    initialized.Invoke();
  });
}

// ---- Loading and showing ----

SimulatedAdNetwork::Unit& SimulatedAdNetwork::UnitOf(AdFormat format, std::string_view adUnitId) {
  for (Unit& unit : units_)
    if (unit.format == format && unit.id == adUnitId) return unit;
  // The reference holds only until units_ next grows, so callers use it at once and don't keep it.
  return units_.emplace_back(Unit{format, std::string(adUnitId)});
}

const SimulatedAdNetwork::Unit* SimulatedAdNetwork::FindUnit(AdFormat format,
                                                             std::string_view adUnitId) const {
  for (const Unit& unit : units_)
    if (unit.format == format && unit.id == adUnitId) return &unit;
  return nullptr;
}

void SimulatedAdNetwork::Load(AdFormat format, std::string_view adUnitId) {
  std::string id(adUnitId);
  AdFormatEvents& events = this->events(format);
  if (!initialized_) {
    Later(0, [&events, id] {
      events.loadFailed.Invoke(id, {kNotInitialized, "the SDK is not initialised"});
    });
    return;
  }
  Unit& unit = UnitOf(format, adUnitId);
  if (unit.state != UnitState::Idle) return;  // loading already, or loaded
  unit.state = UnitState::Loading;
  // The callback carries the id, not the Unit: a Load for another unit may have grown units_ and
  // moved this one.
  Later(config_.loadDelay, [this, format, &events, id] {
    // Drawn when the load ends, so a fill changed meanwhile counts.
    Unit& loading = UnitOf(format, id);
    if (Draw(config_.fill)) {
      loading.state = UnitState::Ready;
      events.loaded.Invoke(id);
    } else {
      // Idle again before the event, so a handler that calls Load to retry isn't ignored as
      // already loading.
      loading.state = UnitState::Idle;
      events.loadFailed.Invoke(id, {kNoFill, "no fill"});
    }
  });
}

bool SimulatedAdNetwork::IsReady(AdFormat format, std::string_view adUnitId) const {
  const Unit* unit = FindUnit(format, adUnitId);
  return unit && unit->state == UnitState::Ready;
}

void SimulatedAdNetwork::Show(AdFormat format, std::string_view adUnitId,
                              std::string_view placement) {
  AdFormatEvents& events = this->events(format);
  AdInfo info = Info(adUnitId, placement);
  if (!IsReady(format, adUnitId) || showing_) {
    Later(0, [&events, info] {
      events.displayFailed.Invoke(info, {kNotReady, "no ad ready, or one on screen"});
    });
    return;
  }
  UnitOf(format, adUnitId).state = UnitState::Idle;  // shown ads are spent
  // A failed display has spent the ad too, so the unit needs a new Load. It returns before the
  // hang draw and so uses one draw where a displayed ad uses two.
  if (Draw(config_.fail)) {
    Later(0, [&events, info] {
      events.displayFailed.Invoke(info, {kDisplayError, "the ad failed to display"});
    });
    return;
  }
  hanging_ = Draw(config_.hang);
  // The countdown runs from Show, not from the displayed event: with now_ at 2 and a countdown of
  // 5, the ad is closable at 7.
  closableAt_ = now_ + config_.countdown;
  showing_ = ShownAd{format, info, config_.countdown, false};
  Later(0, [&events, info] {
    events.displayed.Invoke(info);
    events.revenuePaid.Invoke(info);
  });
}

void SimulatedAdNetwork::CreateBanner(std::string_view adUnitId, BannerPosition, Color) {
  banner_ = {std::string(adUnitId), true, false, false};
  Later(config_.loadDelay, [this, id = banner_.id] {
    if (Draw(config_.fill)) {
      banner_.loaded = true;
      banner.loaded.Invoke(id);
    } else {
      banner.loadFailed.Invoke(id, {kNoFill, "no fill"});
    }
  });
}

void SimulatedAdNetwork::ShowBanner(std::string_view adUnitId) {
  // A repeated call while the banner is up stops here, so it pays no second impression.
  if (!banner_.created || banner_.id != adUnitId || banner_.shown) return;
  banner_.shown = true;
  // A banner earns while it is up; the simulation pays one impression a showing.
  if (banner_.loaded)
    Later(0, [this, info = Info(adUnitId, "")] { banner.revenuePaid.Invoke(info); });
}

void SimulatedAdNetwork::HideBanner(std::string_view adUnitId) {
  if (banner_.id == adUnitId) banner_.shown = false;
}

// ---- The clock and the player's hand ----

void SimulatedAdNetwork::Pump(float seconds) {
  now_ += seconds;
  if (showing_ && !showing_->closable) {
    // A long pump may pass closableAt_, and max then holds the countdown at 0: for an ad closable
    // at 7, a pump to 6.5 leaves 0.5 and one to 9 leaves 0.
    showing_->countdown = static_cast<float>(std::max(0.0, closableAt_ - now_));
    if (now_ >= closableAt_) {
      // Set once, so the reward is queued once. Queued with no delay before the pass below, it
      // goes out in this same Pump.
      showing_->closable = true;
      if (showing_->format == AdFormat::Rewarded && !hanging_)
        Later(0, [this, info = showing_->info] { rewarded.rewardReceived.Invoke(info); });
    }
  }
  // Only what was raised before this pass: a handler's new request waits for the next frame.
  const std::uint64_t before = order_;
  // Callbacks are moved out before any of them runs, because a handler that calls Load or Show
  // inserts into pending_ and would invalidate the iterator.
  std::vector<std::function<void()>> due;
  for (auto it = pending_.begin(); it != pending_.end() && it->due <= now_;) {
    if (it->order < before) {
      due.push_back(std::move(it->raise));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& raise : due) raise();
}

void SimulatedAdNetwork::Close() {
  if (!showing_ || !showing_->closable) return;
  // The slot is emptied even for a hanging ad, so another can be shown although hidden is never
  // raised for this one. The copy keeps the format and info the event needs.
  const ShownAd closed = *std::exchange(showing_, std::nullopt);
  if (hanging_) return;
  AdFormatEvents& events = this->events(closed.format);
  Later(0, [&events, info = closed.info] { events.hidden.Invoke(info); });
}

void SimulatedAdNetwork::Click() {
  if (!showing_) return;
  AdFormatEvents& events = this->events(showing_->format);
  Later(0, [&events, info = showing_->info] { events.clicked.Invoke(info); });
}

}  // namespace hatch
