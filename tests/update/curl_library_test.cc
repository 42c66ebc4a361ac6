/*
 * Checks how the program judges a libcurl, first from version data made up in the test, then by
 * loading real libraries by name. Each refusal is compared by its message, and an empty message
 * means that the library will do.
 */
#include "update/curl_library.h"

#include <string>

#include "gtest/gtest.h"
#include "update/player_update.h"

namespace kanaboshi {
namespace {

TEST(CurlVersionProblemTest, NamesWhatAnUnfitLibcurlLacks) {
  constexpr int kBoth = CURL_VERSION_THREADSAFE | CURL_VERSION_ASYNCHDNS;
  const struct {
    // The version holds one byte each for major, minor and patch: 0x075400 is 7, 0x54 = 84 and 0,
    // thus 7.84.0. The second case sits exactly on the lowest accepted version, 7.85.0.
    unsigned version;
    int features;
    std::string problem;
  } cases[] = {
      {0x075801, kBoth, ""},
      {0x075500, kBoth, ""},
      {0x075400, kBoth, "libcurl 7.84.0 is older than 7.85.0"},
      {0x074A00, kBoth, "libcurl 7.74.0 is older than 7.85.0"},
      {0x075801, CURL_VERSION_ASYNCHDNS, "libcurl 7.88.1 has no thread-safe set-up"},
      {0x075801, CURL_VERSION_THREADSAFE, "libcurl 7.88.1 has no asynchronous name resolver"},
  };
  for (const auto& c : cases) {
    // Only these two fields are filled in, so the version in the expected message has to come from
    // version_num and not from the version text, which is null here.
    curl_version_info_data info{};
    info.version_num = c.version;
    info.features = c.features;
    EXPECT_EQ(CurlVersionProblem(info), c.problem) << std::hex << c.version;
  }
}

TEST(LoadCurlLibraryTest, TellsWhyALibraryCannotServe) {
  const struct {
    std::string soname;
    std::string problem_start;
  } cases[] = {
      {"libkanaboshi-none.so.4", "libkanaboshi-none.so.4: cannot open shared object file"},
      {"libz.so.1", "libz.so.1 has no function curl_version_info"},
      {KANABOSHI_OLD_LIBCURL_DIR "/libcurl.so.4", "libcurl 7.74.0 is older than 7.85.0"},
  };
  for (const auto& c : cases) {
    const std::string problem = LoadCurlLibrary(c.soname.c_str()).problem;
    // rfind from position 0 tests for a prefix, which leaves room for the system's own wording
    // after it.
    EXPECT_EQ(problem.rfind(c.problem_start, 0), 0u) << c.soname << ": " << problem;
  }
}

// Needs a system libcurl that meets the version and feature demands of the cases above.
TEST(LoadCurlLibraryTest, SystemLibcurlServes) {
  const CurlLoad load = LoadCurlLibrary("libcurl.so.4");
  EXPECT_EQ(load.problem, "");
  EXPECT_NE(load.library.multi_poll, nullptr);
  EXPECT_NE(Curl(), nullptr);
  EXPECT_EQ(HttpClientProblem(), "");
}

}  // namespace
}  // namespace kanaboshi
