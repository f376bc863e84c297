#include "platform/sdk/SimulatedAdNetwork.h"

// Placeholder bodies until the simulated network lands: it never initialises.
namespace hatch {

std::optional<SimulatedAdConfig> SimulatedAdConfig::Parse(std::string_view, std::string*) {
  return SimulatedAdConfig{};
}

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdConfig config, std::uint64_t) : config_(config) {}
void SimulatedAdNetwork::Configure(const SimulatedAdConfig& config, std::uint64_t) {
  config_ = config;
}
void SimulatedAdNetwork::Initialize(std::string_view) {}
bool SimulatedAdNetwork::IsInitialized() const {
  return false;
}
void SimulatedAdNetwork::Load(AdFormat, std::string_view) {}
bool SimulatedAdNetwork::IsReady(AdFormat, std::string_view) const {
  return false;
}
void SimulatedAdNetwork::Show(AdFormat, std::string_view, std::string_view) {}
void SimulatedAdNetwork::CreateBanner(std::string_view, BannerPosition, Color) {}
void SimulatedAdNetwork::ShowBanner(std::string_view) {}
void SimulatedAdNetwork::HideBanner(std::string_view) {}
void SimulatedAdNetwork::Advance(float) {}
const ShownAd* SimulatedAdNetwork::showing() const {
  return nullptr;
}
void SimulatedAdNetwork::Close() {}
void SimulatedAdNetwork::Click() {}
bool SimulatedAdNetwork::bannerShown() const {
  return false;
}

}  // namespace hatch
