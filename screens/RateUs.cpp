#include "screens/RateUs.h"

#include <algorithm>

#include "core/Data.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(RateUs, [](auto& f) { f("levels", &RateUs::levels); })

bool RateUs::canShow() const {
  const int world = Data::world();
  if (Data::rated() || Data::rateShowed() >= world) return false;
  return std::find(levels.begin(), levels.end(), world) != levels.end();
}

void RateUs::Show(bool) {
  Data::SetRateShowed(Data::world());
  Panel::Show();
  Analytics::Event("Settings", "Rate", 1.f);
}

}  // namespace hatch
