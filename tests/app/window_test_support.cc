/*
 * Gives window tests scripted desktop services, sample files and generated rounds, and checks the
 * images and PDFs that come out. The services keep only a pointer to the caller's log, so the log
 * must outlive them. A test fills the log's scripted answers before the window asks, then reads
 * the recorded requests.
 */
#include "tests/app/window_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

namespace kanaboshi::test_support {

WindowServices RecordingServices(ServiceLog* log, const std::filesystem::path& data_dir) {
  return {
      .data_folder = {data_dir},
      .run_message_box =
          [log](QMessageBox& box) {
            // The box is recorded and not run, so no test waits for a click.
            log->boxes.push_back({box.windowTitle(), box.text(), box.icon()});
          },
      .open_url = [](const QUrl&) { return true; },
      .addresses = {.team_page_host = "http://127.0.0.1:1",
                    .support_page_address = "https://support.test/",
                    .home_page_address = "https://maker.test/"},
      .ask_save_path =
          [log](QWidget*, const QString&, const QStringList& filters) {
            // Recorded before the empty check, so a cancelled request leaves its filters too.
            log->save_filters.push_back(filters);
            if (log->save_paths.empty()) return QString();
            const QString path = log->save_paths.front();
            log->save_paths.pop_front();
            return path;
          },
      .run_print_dialog =
          [log](QWidget*, QPrinter& printer) {
            ++log->print_dialogs;
            if (log->print_to_pdf.isEmpty()) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(log->print_to_pdf);
            return true;
          },
  };
}

void CopySampleData(const ScratchDir& dir) {
  for (const char* name : {"Kanaboshi.dat", "Toto.dat"}) {
    const std::filesystem::path from = std::filesystem::path(KANABOSHI_SAMPLE_DIR) / name;
    std::filesystem::copy_file(from, dir.path() / name);
    // copy_file carries over the source's permissions, so a read-only sample would give a copy the
    // tests could not write.
    std::filesystem::permissions(dir.path() / name, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
}

std::string DecidedRounds(int last_round, int bad_round) {
  std::vector<TestMatch> matches;
  for (size_t k = 0; k < 13; ++k) {
    // The results cycle 1, 0, 2: k = 0 gives '1', k = 1 gives '0', k = 3 gives '1' again.
    matches.push_back(
        {std::string(kTeamsUtf8[2 * k]), std::string(kTeamsUtf8[2 * k + 1]), "102"[k % 3]});
  }
  std::string file;
  for (int round = 32; round <= last_round; ++round) {
    std::vector<TestMatch> these = matches;
    // Rounds start at 32, so the default 0 matches none.
    if (round == bad_round) these[0].result = 'x';
    file += RoundLines(round, these);
  }
  return file;
}

std::filesystem::path UnwritableFolder(const ScratchDir& dir) {
  if (::geteuid() == 0) {
    const std::filesystem::path sysfs = "/sys/kernel";
    return std::filesystem::is_directory(sysfs) ? sysfs : std::filesystem::path();
  }
  const std::filesystem::path locked = dir.path() / "locked";
  std::filesystem::create_directory(locked);
  ::chmod(locked.c_str(), 0555);
  return locked;
}

QString FirstDifference(const QImage& a, const QImage& b) {
  // Sizes come first because pixel() needs coordinates inside both images.
  if (a.size() != b.size()) return QStringLiteral("sizes differ");
  // Row by row: a difference at 5,0 is reported before one at 0,1.
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return QStringLiteral("%1,%2").arg(x).arg(y);
    }
  }
  return {};
}

std::string FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

bool IsPdfOfPages(const std::string& bytes, int pages) {
  // The lookahead leaves out /Type /Pages, the page tree's nodes, which would inflate the count.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
  const QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const qsizetype end = text.lastIndexOf(QLatin1String("%%EOF"));
  // The marker has 5 characters, so at most 3 may follow it, such as a line break.
  return text.startsWith(QLatin1String("%PDF-")) && end >= text.size() - 8 &&
         text.count(page) == pages;
}

}  // namespace kanaboshi::test_support
