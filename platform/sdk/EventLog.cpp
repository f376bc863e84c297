/*
 * Turns analytics, attribution and social calls into events of one form and passes them to a
 * single sink. A reporting method picks the source, kind, name and number, with further details as
 * string pairs; Write then stamps the game time, encodes the pairs as a JSON object and calls the
 * sink, or drops the event when there is none.
 */
#include "platform/sdk/EventLog.h"

#include <fmt/format.h>

#include "platform/time/Time.h"

namespace hatch {
namespace {

// The last enumerator breaks out to the final return, so a new one without its own case would be
// reported as "Complete".
std::string_view Name(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Fail:
      return "Fail";
    case ProgressionStatus::Complete:
      break;
  }
  return "Complete";
}

std::string_view Name(AdAction action) {
  switch (action) {
    case AdAction::Request:
      return "request";
    case AdAction::Show:
      return "show";
    case AdAction::FailedShow:
      return "failed_show";
    case AdAction::Clicked:
      return "clicked";
    case AdAction::RewardReceived:
      break;
  }
  return "reward_received";
}

std::string_view Name(AdType type) {
  switch (type) {
    case AdType::RewardedVideo:
      return "rewarded_video";
    case AdType::Interstitial:
      return "interstitial";
    case AdType::Banner:
      break;
  }
  return "banner";
}

// A JSON string literal; params are short plain texts, so no JSON library is pulled in here.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += fmt::format("\\u{:04x}", static_cast<int>(c));
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string ToJson(const EventParams& params) {
  std::string out = "{";
  for (const auto& [key, text] : params) {
    // Only the brace precedes the first pair, so commas start at the second: a=1, b=2 gives
    // {"a":"1","b":"2"}, and no pairs give {}.
    if (out.size() > 1) out += ',';
    AppendQuoted(out, key);
    out += ':';
    AppendQuoted(out, text);
  }
  return out + "}";
}

}  // namespace

void EventLog::Write(std::string_view sdk, std::string_view kind, std::string name, double value,
                     const EventParams& params) {
  if (!sink_) return;
  sink_(StoredEvent{.gameTime = Time::timeAsDouble(),
                    .sdk = std::string(sdk),
                    .kind = std::string(kind),
                    .name = std::move(name),
                    .value = value,
                    .params = ToJson(params)});
}

void EventLog::DesignEvent(std::string_view eventId, float value) {
  Write("analytics", "design", std::string(eventId), value);
}

void EventLog::ProgressionEvent(ProgressionStatus status, std::string_view progression) {
  Write("analytics", "progression", fmt::format("{}:{}", Name(status), progression), 0);
}

void EventLog::AdEvent(AdAction action, AdType type, std::string_view sdkName,
                       std::string_view placement) {
  // The SDK's name goes only into the params: Show of a Banner at "menu" is named
  // "show:banner:menu".
  Write("analytics", "ad", fmt::format("{}:{}:{}", Name(action), Name(type), placement), 0,
        {{"sdk", std::string(sdkName)}, {"placement", std::string(placement)}});
}

void EventLog::SetCustomDimension01(std::string_view dimension) {
  Write("analytics", "dimension", "dimension01", 0, {{"value", std::string(dimension)}});
}

void EventLog::NamedEvent(std::string_view name, const EventParams& params) {
  Write("attribution", "named", std::string(name), 0, params);
}

void EventLog::AdRevenue(const AdRevenueReport& report) {
  EventParams params = report.params;
  // The report is const, so its params are copied; the three fixed pairs go in front and the
  // report's own follow, without a check for repeated keys.
  params.insert(params.begin(), {{"network", report.network},
                                 {"mediation", report.mediation},
                                 {"currency", report.currency}});
  Write("attribution", "revenue", "ad_revenue", report.revenue, params);
}

void EventLog::Initialize(std::function<void()> onDone) {
  // Set before onDone runs, which happens inside this call, so the callback already finds the flag
  // true.
  socialReady_ = true;
  if (onDone) onDone();
}

void EventLog::ActivateApp() {
  Write("social", "activation", "activation", 0);
}

}  // namespace hatch
