/*
 * Opens libcurl at run time and turns it into a table of function pointers or a problem text.
 * LoadCurlLibrary opens the library; SetUp then checks its version and features, resolves the
 * remaining functions and runs the global set-up, stopping at the first problem. ProcessCurl keeps
 * one such outcome for the process, and Curl hands out the table only when the problem text is
 * empty.
 */
#include "update/curl_library.h"

#include <dlfcn.h>

namespace kanaboshi {
namespace {

constexpr char kSoname[] = "libcurl.so.4";

// One byte per part: 0x075500 gives 7, 0x55 = 85 and 0, thus "7.85.0".
std::string VersionText(unsigned version) {
  return std::to_string(version >> 16 & 0xFF) + "." + std::to_string(version >> 8 & 0xFF) + "." +
         std::to_string(version & 0xFF);
}

template <typename Function>
bool Resolve(void* library, const char* name, Function* function, const char** missing) {
  *function = reinterpret_cast<Function>(dlsym(library, name));
  if (*function == nullptr) *missing = name;
  return *function != nullptr;
}

// The name of the first function that `library` lacks; none when it has
// them all.
const char* ResolveAll(void* library, CurlLibrary* curl) {
  const char* missing = nullptr;
  // The && chain stops at the first failure, so `missing` names that function; the pointers after
  // it stay null, as CurlLoad initialised them.
  const bool complete =
      Resolve(library, "curl_global_init", &curl->global_init, &missing) &&
      Resolve(library, "curl_easy_init", &curl->easy_init, &missing) &&
      Resolve(library, "curl_easy_setopt", &curl->easy_setopt, &missing) &&
      Resolve(library, "curl_easy_getinfo", &curl->easy_getinfo, &missing) &&
      Resolve(library, "curl_easy_cleanup", &curl->easy_cleanup, &missing) &&
      Resolve(library, "curl_multi_init", &curl->multi_init, &missing) &&
      Resolve(library, "curl_multi_add_handle", &curl->multi_add_handle, &missing) &&
      Resolve(library, "curl_multi_perform", &curl->multi_perform, &missing) &&
      Resolve(library, "curl_multi_poll", &curl->multi_poll, &missing) &&
      Resolve(library, "curl_multi_info_read", &curl->multi_info_read, &missing) &&
      Resolve(library, "curl_multi_remove_handle", &curl->multi_remove_handle, &missing) &&
      Resolve(library, "curl_multi_cleanup", &curl->multi_cleanup, &missing) &&
      Resolve(library, "curl_slist_append", &curl->slist_append, &missing) &&
      Resolve(library, "curl_slist_free_all", &curl->slist_free_all, &missing);
  return complete ? nullptr : missing;
}

// What keeps the library loaded at `library` from serving the update.
std::string SetUp(void* library, const char* soname, CurlLibrary* curl) {
  const char* missing = nullptr;
  // The version comes first: an old libcurl may also lack a function, and
  // its version says more than the function's name.
  if (!Resolve(library, "curl_version_info", &curl->version_info, &missing)) {
    return std::string(soname) + " has no function " + missing;
  }
  const std::string problem = CurlVersionProblem(*curl->version_info(CURLVERSION_NOW));
  if (!problem.empty()) return problem;
  if ((missing = ResolveAll(library, curl)) != nullptr) {
    return std::string(soname) + " has no function " + missing;
  }
  // Comes last, so that an earlier failure leaves no global state behind when LoadCurlLibrary
  // closes the library.
  if (curl->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return "libcurl's global set-up failed";
  return std::string();
}

}  // namespace

std::string CurlVersionProblem(const curl_version_info_data& info) {
  const std::string name = "libcurl " + VersionText(info.version_num);
  if (info.version_num < kOldestCurlVersion) {
    return name + " is older than " + VersionText(kOldestCurlVersion);
  }
  if ((info.features & CURL_VERSION_THREADSAFE) == 0) {
    return name + " has no thread-safe set-up";
  }
  if ((info.features & CURL_VERSION_ASYNCHDNS) == 0) {
    return name + " has no asynchronous name resolver";
  }
  return std::string();
}

CurlLoad LoadCurlLibrary(const char* soname) {
  CurlLoad load;
  // RTLD_NOW binds the library's undefined symbols here, so an unresolved one fails this call and
  // not a later transfer; RTLD_LOCAL keeps libcurl's symbols out of the lookup for libraries
  // loaded afterwards.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // dlerror() clears the message it returns, so it is called once and its result kept.
    const char* reason = dlerror();
    load.problem = reason != nullptr ? reason : std::string(soname) + " cannot be loaded";
    return load;
  }
  load.problem = SetUp(library, soname, &load.library);
  // From here on, pointers already resolved into load.library dangle; only an empty problem makes
  // them usable.
  if (!load.problem.empty()) dlclose(library);
  return load;
}

const CurlLoad& ProcessCurl() {
  // Initialised once even when threads race here; a failed load is kept too and not tried again.
  static const CurlLoad load = LoadCurlLibrary(kSoname);
  return load;
}

const CurlLibrary* Curl() {
  const CurlLoad& load = ProcessCurl();
  return load.problem.empty() ? &load.library : nullptr;
}

}  // namespace kanaboshi
