#include "update/page_download.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>

#include "data/io/error.h"
#include "data/io/posix_file.h"
#include "update/http_transfer.h"

namespace kanaboshi {
namespace {

// `path` with a random suffix, for a new file beside it.
std::filesystem::path UniqueSibling(const std::filesystem::path& path) {
  std::random_device random;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
  std::filesystem::path sibling = path;
  sibling += suffix;
  return sibling;
}

// A page on its way to "temp.html": a new file of its own until PutInPlace()
// renames it over "temp.html"; removed when it never gets there.
class NewPageFile {
 public:
  explicit NewPageFile(const std::filesystem::path& temp_html)
      : temp_html_(temp_html),
        path_(UniqueSibling(temp_html)),
        file_(path_, O_WRONLY | O_CREAT | O_EXCL) {}
  ~NewPageFile() {
    std::error_code ignored;
    if (!placed_) std::filesystem::remove(path_, ignored);
  }
  NewPageFile(const NewPageFile&) = delete;
  NewPageFile& operator=(const NewPageFile&) = delete;

  // Straight to the system, so each chunk is on disk before the next read.
  void Append(std::string_view bytes) { file_.Write(bytes); }

  void PutInPlace() {
    file_.Close();
    if (std::rename(path_.c_str(), temp_html_.c_str()) != 0) throw IoError(errno);
    placed_ = true;
  }

 private:
  std::filesystem::path temp_html_;
  std::filesystem::path path_;
  PosixFile file_;
  bool placed_ = false;
};

}  // namespace

std::string ChunkAsWritten(std::string_view chunk) {
  const size_t text_end = std::min(chunk.find('\0'), chunk.size());
  std::string written(chunk.size() - text_end, ' ');
  written.append(chunk.substr(0, text_end));
  return written;
}

PageDownload DownloadTeamPage(const UpdateJob& settings, const std::string& address,
                              const std::filesystem::path& temp_html,
                              const ProcessEvents& process_events) {
  PageDownload download;
  std::optional<NewPageFile> page;
  // The address has opened once the answer's header is in: only then is an
  // earlier page's "temp.html" to be replaced.
  auto open_page = [&] {
    if (!page) page.emplace(temp_html);
  };
  HttpHandlers handlers;
  handlers.header_end = open_page;
  handlers.body_chunk = [&](std::string_view chunk) {
    open_page();
    const std::string_view kept = chunk.substr(0, kPageBodyMaxBytes - download.bytes);
    if (!kept.empty()) {
      page->Append(ChunkAsWritten(kept));
      ++download.chunks;
      download.bytes += kept.size();
    }
    return download.bytes < kPageBodyMaxBytes;
  };
  if (RunHttpGet(address, settings, handlers, process_events) == HttpEnd::kOutOfTime) {
    download = PageDownload();
  } else if (page) {
    page->PutInPlace();
  }
  LetWindowHandleMessages(process_events);
  return download;
}

bool ProbeTeamPageHost(const UpdateJob& settings, const ProcessEvents& process_events) {
  return CanConnect(settings.team_page_host, settings.connect_timeout_ms, process_events);
}

}  // namespace kanaboshi
