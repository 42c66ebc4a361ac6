// libcurl, loaded the first time the update needs it. Linked in, its
// libraries (TLS, Kerberos, LDAP and more) were relocated at every start of
// the window, which added about a fifth to the time before its first frame,
// for a command that most runs never use.
#ifndef KANABOSHI_UPDATE_CURL_LIBRARY_H_
#define KANABOSHI_UPDATE_CURL_LIBRARY_H_

#include <curl/curl.h>

namespace kanaboshi {

// The libcurl functions the update calls, resolved from the shared library.
struct CurlLibrary {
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

// Loads libcurl and runs its global set-up once; nothing when the library or
// one of its functions is missing, or the set-up fails. The library stays
// loaded until the process ends.
const CurlLibrary* Curl();

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_CURL_LIBRARY_H_
