// BackendTypes: text forms of the records. See BackendTypes.h.
#include "platform/backend/BackendTypes.h"

#include <nlohmann/json.hpp>

namespace sd {

using json = nlohmann::json;

namespace {
// Turns backend results and errors into text for logs. Each ToText builds a JSON object and hands
// it to DumpForReport, which writes it without line breaks and replaces invalid UTF-8 instead of
// throwing, so a malformed display name cannot make logging fail. GenerateErrorReport builds plain
// text instead, leaving out the details that are not set.
std::string DumpForReport(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}
}  // namespace

std::string BackendError::GenerateErrorReport() const {
  std::string out = (Operation.empty() ? std::string("Backend call") : Operation) + " failed: " +
                    (ErrorMessage.empty() ? std::string("unknown error") : ErrorMessage);
  std::string detail;
  // Skips empty parts and puts a comma only between two parts, so the order of the calls is the
  // order in the text.
  auto add = [&](const std::string& part) {
    if (part.empty()) return;
    if (!detail.empty()) detail += ", ";
    detail += part;
  };
  if (HttpCode) add("HTTP " + std::to_string(HttpCode));
  add(ErrorCode);
  // The emptiness test has to come before the prefix is added: "field " alone would not count as
  // empty in add.
  if (!Field.empty()) add("field " + Field);
  if (RetryAfterSeconds > 0) add("retry after " + std::to_string(RetryAfterSeconds) + " s");
  if (!TransportDetail.empty()) add("transport: " + TransportDetail);
  std::string where;
  if (!Method.empty() || !Url.empty()) where = Method + (Method.empty() ? "" : " ") + Url;
  if (!detail.empty() || !where.empty()) {
    // HTTP 429 with a 30 s retry and method POST gives " (HTTP 429, retry after 30 s; POST ...)";
    // without details the "; " is dropped as well.
    out += " (" + detail;
    if (!where.empty()) out += (detail.empty() ? "" : "; ") + where;
    out += ")";
  }
  return out;
}

std::string ToText(const LoginResult& r) {
  // Fields are picked by hand, so a new member of the record stays out of the log until it is
  // listed here.
  return DumpForReport({{"PlayerId", r.PlayerId},
                        {"DisplayName", r.DisplayName},
                        {"NewlyCreated", r.NewlyCreated},
                        {"SessionExpiresInSeconds", r.SessionExpiresInSeconds}});
}

std::string ToText(const RegisterUserResult& r) {
  return DumpForReport({{"PlayerId", r.PlayerId},
                        {"DisplayName", r.DisplayName},
                        {"SessionExpiresInSeconds", r.SessionExpiresInSeconds}});
}

std::string ToText(const GetLeaderboardResult& r) {
  // Starts as an explicit array so that an empty leaderboard prints as [] and not as null.
  json list = json::array();
  for (const auto& e : r.Leaderboard) {
    list.push_back({{"Position", e.Position},
                    {"PlayerId", e.PlayerId},
                    {"DisplayName", e.DisplayName},
                    {"StatValue", e.StatValue}});
  }
  return DumpForReport({{"Leaderboard", list}});
}

std::string ToText(const GetPlayerStatisticsResult& r) {
  json list = json::array();
  for (const auto& s : r.Statistics) {
    list.push_back({{"StatisticName", s.StatisticName}, {"Value", s.Value}});
  }
  return DumpForReport({{"Statistics", list}});
}

}  // namespace sd
