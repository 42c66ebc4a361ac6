#include "update/page_download.h"

#include <fcntl.h>

#include <optional>

#include "data/posix_file.h"
#include "update/http_transfer.h"

namespace kanaboshi {

std::string ChunkAsWritten(std::string_view chunk) {
  const size_t text_end = std::min(chunk.find('\0'), chunk.size());
  std::string written(chunk.size() - text_end, ' ');
  written.append(chunk.substr(0, text_end));
  return written;
}

PageDownload DownloadTeamPage(const UpdateSettings& settings, const std::string& address,
                              const std::filesystem::path& temp_html,
                              const ProcessEvents& process_events) {
  PageDownload download;
  std::optional<PosixFile> file;
  // The address has opened once the answer's header is in: only then is an
  // earlier page's "temp.html" replaced.
  auto create_file = [&] {
    if (!file) file.emplace(temp_html, O_WRONLY | O_CREAT | O_TRUNC);
  };
  HttpHandlers handlers;
  handlers.header_end = create_file;
  handlers.body_chunk = [&](std::string_view chunk) {
    if (chunk.empty()) return;
    create_file();
    // Each chunk goes straight to the system, so it is on disk before the
    // next read.
    file->Write(ChunkAsWritten(chunk));
    ++download.chunks;
    download.bytes += chunk.size();
  };
  RunHttpGet(address, settings, handlers, process_events);
  if (file) file->Close();
  LetWindowHandleMessages(process_events);
  return download;
}

bool ProbeTeamPageHost(const UpdateSettings& settings, const ProcessEvents& process_events) {
  return CanConnect(settings.team_page_host, settings.connect_timeout_ms, process_events);
}

}  // namespace kanaboshi
