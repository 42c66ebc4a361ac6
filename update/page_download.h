// The download of one team page into the scratch file "temp.html", and the
// connectivity probe that runs before the first page. HTTP goes through
// libcurl; the window handles its messages while a transfer waits.
#ifndef KANABOSHI_UPDATE_PAGE_DOWNLOAD_H_
#define KANABOSHI_UPDATE_PAGE_DOWNLOAD_H_

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "update/update_job.h"

namespace kanaboshi {

// The most body bytes a page keeps, counted after any decoding. The scan
// reads 38,000 at most; a body that never ends, or a small one that unpacks
// into a huge one, must not fill the disk.
inline constexpr size_t kPageBodyMaxBytes = 1 << 20;

// A chunk as "temp.html" receives it: a NUL-terminated text right-aligned in
// a field as wide as the chunk. The bytes before the first NUL are kept and
// one space goes ahead of them for every byte from that NUL on; a chunk
// without NUL is written as it came.
std::string ChunkAsWritten(std::string_view chunk);

struct PageDownload {
  int chunks = 0;    // reads that delivered at least one byte to "temp.html"
  size_t bytes = 0;  // body bytes in "temp.html"
};

// Fetches `address` over a connection of its own into `temp_html`, once the
// answer's header has come: the page is written to a new file beside it,
// chunk by chunk, each handed to the system before the next read, and that
// file then replaces `temp_html`, so that whatever stands at that name (a
// link, a FIFO) is never written through or waited on. The body ends with
// what has arrived when a receive stalls or fails, or when it reaches
// kPageBodyMaxBytes. The HTTP status is not looked at.
// An address that does not open, or a transfer still under way
// `settings.page_timeout_ms` after its connection was made, gives 0 chunks
// and leaves `temp_html` as it was. Throws the input/output error when the
// page cannot be written or put in place; `temp_html` is then as it was and
// the new file is gone.
PageDownload DownloadTeamPage(const UpdateJob& settings, const std::string& address,
                              const std::filesystem::path& temp_html,
                              const ProcessEvents& process_events);

// Whether a connection to `settings.team_page_host` opens within the
// connect time-out.
bool ProbeTeamPageHost(const UpdateJob& settings, const ProcessEvents& process_events);

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_PAGE_DOWNLOAD_H_
