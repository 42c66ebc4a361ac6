/*
 * Turns a finished RunPrintout into one line of JSON or into plain text. Its texts must be UTF-8
 * already: nothing is converted here, and dump() throws on other bytes. A part that the run did
 * not produce becomes null in the JSON, while the text form leaves a missing score panel out.
 */
#include "cli/report_output.h"

#include <nlohmann/json.hpp>

namespace kanaboshi::cli {
namespace {

using nlohmann::ordered_json;

// The values are the panel's finished texts, so they appear as JSON strings, not numbers.
ordered_json ScorePanelJson(const ScorePanelTexts& t) {
  return {{"stake", t.stake},       {"payout", t.payout}, {"recovery", t.recovery},
          {"hit_rate", t.hit_rate}, {"level", t.level},   {"description", t.description}};
}

ordered_json MarksJson(const MarkPositions& marks) {
  ordered_json match_left = ordered_json::array();
  for (const auto& left : marks.match_left) {
    // A match without a position becomes null and is not skipped, so an entry's index still tells
    // its match.
    match_left.push_back(left ? ordered_json(*left) : ordered_json(nullptr));
  }
  return {{"tens_top", marks.tens_top},
          {"units_top", marks.units_top},
          {"match_left", std::move(match_left)}};
}

}  // namespace

const char* EndName(RunEnd end) {
  switch (end) {
    case RunEnd::kRoundFound:
      return "round";
    case RunEnd::kFileEnd:
      return "file_end";
    case RunEnd::kError:
      break;
  }
  return "error";
}

std::string ReportJson(const RunPrintout& r) {
  // The outcome decides, not the text: "error" is null after a run that did not fail, and a
  // string, even an empty one, after one that did.
  const bool failed = r.end == RunEnd::kError;
  // ordered_json writes the keys in this order, where plain json would sort them; moving a key
  // changes the output.
  ordered_json json = {
      {"outcome", EndName(r.end)},
      {"error", failed ? ordered_json(r.error) : ordered_json(nullptr)},
      {"round", r.round},
      {"heading", r.heading},
      {"home", r.home},
      {"away", r.away},
      {"picks", r.picks},
      {"pick_column", r.pick_column},
      {"stake", r.totals.stake},
      {"payout", r.totals.payout},
      {"matches", r.totals.matches},
      {"hits", r.totals.hits},
      {"score_panel", r.score_panel ? ScorePanelJson(*r.score_panel) : ordered_json(nullptr)},
      {"marks", r.marks ? MarksJson(*r.marks) : ordered_json(nullptr)},
  };
  return json.dump() + "\n";
}

std::string ReportText(const RunPrintout& r) {
  std::string text = r.heading + "\n";
  for (size_t k = 0; k < r.home.size(); ++k) {
    // Room for the longest size_t, 20 digits, with the space and the zero byte. Match 1 gives " 1
    // ", so one- and two-digit numbers line up.
    char number[24];
    std::snprintf(number, sizeof number, "%2zu ", k + 1);
    text += number + r.home[k] + " - " + r.away[k] + "  " + r.pick_column[k] + "\n";
  }
  if (r.score_panel) {
    const ScorePanelTexts& t = *r.score_panel;
    text += t.stake + "\n" + t.payout + "\n";
    text += "回収率 " + t.recovery + " ％\n";
    text += "的中率 " + t.hit_rate + " ％\n";
    text += t.level + "\n" + t.description + "\n";
  }
  return text;
}

}  // namespace kanaboshi::cli
