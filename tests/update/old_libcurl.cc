// A stand-in libcurl.so.4 that only tells its version: 7.74.0, older than
// CURLOPT_PROTOCOLS_STR, which it would ignore. Put on LD_LIBRARY_PATH, it
// shows how the update meets an old libcurl.
#include <curl/curl.h>

extern "C" curl_version_info_data* curl_version_info(CURLversion) {
  static curl_version_info_data info = [] {
    curl_version_info_data data{};
    data.age = CURLVERSION_SEVENTH;
    data.version = "7.74.0";
    data.version_num = 0x074A00;
    data.features = CURL_VERSION_ASYNCHDNS | CURL_VERSION_IPV6;
    return data;
  }();
  return &info;
}
