// The sample's data files copied once for a benchmark's run, so that the
// readers' recovery never touches the sources.
#ifndef KANABOSHI_BENCH_SAMPLE_COPY_H_
#define KANABOSHI_BENCH_SAMPLE_COPY_H_

#include <filesystem>
#include <memory>

#include "data/csv/league_csv.h"
#include "data/csv/pools_csv.h"
#include "data/format/rating_format.h"
#include "data/format/round_card_format.h"
#include "tests/support/test_files.h"

namespace kanaboshi::bench {

inline const std::filesystem::path& SampleCopy() {
  static const auto folder = [] {
    auto scratch = std::make_unique<test_support::ScratchDir>();
    scratch->CopyFrom(KANABOSHI_SAMPLE_DIR, {rating_format::kFileName, round_card_format::kFileName,
                                             kLeagueFile, kAliasesFile, pools_csv::kFileName});
    return scratch;
  }();
  return folder->path();
}

}  // namespace kanaboshi::bench

#endif  // KANABOSHI_BENCH_SAMPLE_COPY_H_
