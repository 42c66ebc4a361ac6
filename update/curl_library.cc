#include "update/curl_library.h"

#include <dlfcn.h>

namespace kanaboshi {
namespace {

constexpr char kSoname[] = "libcurl.so.4";

template <typename Function>
bool Resolve(void* library, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(dlsym(library, name));
  return *function != nullptr;
}

bool ResolveAll(void* library, CurlLibrary* curl) {
  return Resolve(library, "curl_global_init", &curl->global_init) &&
         Resolve(library, "curl_easy_init", &curl->easy_init) &&
         Resolve(library, "curl_easy_setopt", &curl->easy_setopt) &&
         Resolve(library, "curl_easy_getinfo", &curl->easy_getinfo) &&
         Resolve(library, "curl_easy_cleanup", &curl->easy_cleanup) &&
         Resolve(library, "curl_multi_init", &curl->multi_init) &&
         Resolve(library, "curl_multi_add_handle", &curl->multi_add_handle) &&
         Resolve(library, "curl_multi_perform", &curl->multi_perform) &&
         Resolve(library, "curl_multi_poll", &curl->multi_poll) &&
         Resolve(library, "curl_multi_info_read", &curl->multi_info_read) &&
         Resolve(library, "curl_multi_remove_handle", &curl->multi_remove_handle) &&
         Resolve(library, "curl_multi_cleanup", &curl->multi_cleanup) &&
         Resolve(library, "curl_slist_append", &curl->slist_append) &&
         Resolve(library, "curl_slist_free_all", &curl->slist_free_all);
}

const CurlLibrary* Load() {
  static CurlLibrary curl;
  void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  if (!ResolveAll(library, &curl) || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    return nullptr;
  }
  return &curl;
}

}  // namespace

const CurlLibrary* Curl() {
  static const CurlLibrary* const curl = Load();
  return curl;
}

}  // namespace kanaboshi
