// libcurl, loaded the first time the update needs it. Linked in, its
// libraries (TLS, Kerberos, LDAP and more) would be relocated at every start
// of the window, before its first frame, for a command that most runs never
// use (see bench/README.md).
#ifndef KANABOSHI_UPDATE_CURL_LIBRARY_H_
#define KANABOSHI_UPDATE_CURL_LIBRARY_H_

#include <curl/curl.h>

#include <string>

namespace kanaboshi {

// The libcurl functions the update calls, resolved from the shared library.
struct CurlLibrary {
  decltype(&curl_version_info) version_info;
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
};

// 7.85.0 brought CURLOPT_PROTOCOLS_STR; an older libcurl would ignore the
// limit to HTTP and HTTPS.
inline constexpr unsigned kOldestCurlVersion = 0x075500;

// Why the libcurl that `info` describes cannot serve the update, in English;
// empty when it can. Besides its version it needs a thread-safe global
// set-up and an asynchronous resolver: without signals (the window's thread
// must not get them) a blocking name lookup heeds no time-out.
std::string CurlVersionProblem(const curl_version_info_data& info);

struct CurlLoad {
  CurlLibrary library{};
  std::string problem;  // empty when `library` is ready for use
};

// Loads the shared library `soname`, checks its version and features,
// resolves every function and runs the global set-up.
CurlLoad LoadCurlLibrary(const char* soname);

// libcurl.so.4, loaded and set up once, or the problem that LoadCurlLibrary
// found. The library stays loaded until the process ends.
const CurlLoad& ProcessCurl();

// The functions of ProcessCurl(); nothing when it found a problem.
const CurlLibrary* Curl();

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_CURL_LIBRARY_H_
