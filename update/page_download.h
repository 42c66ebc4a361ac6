// The download of one team page into the scratch file "temp.html", and the
// connectivity probe that runs before the first page. HTTP goes through
// libcurl; the window handles its messages while a transfer waits.
#ifndef KANABOSHI_UPDATE_PAGE_DOWNLOAD_H_
#define KANABOSHI_UPDATE_PAGE_DOWNLOAD_H_

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "update/update_command.h"

namespace kanaboshi {

// A chunk as "temp.html" receives it: a NUL-terminated text right-aligned in
// a field as wide as the chunk. The bytes before the first NUL are kept and
// one space goes ahead of them for every byte from that NUL on; a chunk
// without NUL is written as it came.
std::string ChunkAsWritten(std::string_view chunk);

struct PageDownload {
  int chunks = 0;    // reads that delivered at least one byte
  size_t bytes = 0;  // body bytes received
};

// Fetches `address` over a connection of its own into `temp_html`, which is
// created (emptied) once the answer's header has come and gets each chunk
// flushed to it before the next read. An address that does not open leaves
// the file as it was and gives 0 chunks. A receive that stalls or fails
// ends the body with what has arrived. The HTTP status is not looked at.
// Throws the input/output error when "temp.html" cannot be created or
// written.
PageDownload DownloadTeamPage(const UpdateSettings& settings, const std::string& address,
                              const std::filesystem::path& temp_html,
                              const ProcessEvents& process_events);

// Whether a connection to `settings.team_page_host` opens within the
// connect time-out.
bool ProbeTeamPageHost(const UpdateSettings& settings, const ProcessEvents& process_events);

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_PAGE_DOWNLOAD_H_
