// Fixtures of the window's report and sheet tests: services that record what
// the window asks of the desktop and answer from a script, a folder that no
// one may write, and round card files.
#ifndef KANABOSHI_TESTS_APP_WINDOW_TEST_SUPPORT_H_
#define KANABOSHI_TESTS_APP_WINDOW_TEST_SUPPORT_H_

#include <QImage>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/window_services.h"
#include "tests/support/test_files.h"

namespace kanaboshi::test_support {

struct ShownBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
};

struct ServiceLog {
  std::vector<ShownBox> boxes;
  // Answers of the file boxes in turn; a box asked when none is left is
  // cancelled.
  std::deque<QString> save_paths;
  std::vector<QStringList> save_filters;  // offered by each box asked
  // When set, the print dialog is accepted with the printer printing to
  // this PDF file; otherwise it is cancelled.
  QString print_to_pdf;
  int print_dialogs = 0;
};

// Services over the data files in `data_dir` that record into `log`.
WindowServices RecordingServices(ServiceLog* log, const std::filesystem::path& data_dir);

// Copies the sample data's Kanaboshi.dat and Toto.dat into `dir`, writable.
void CopySampleData(const ScratchDir& dir);

// Rounds 32 to `last_round` of the 26 first pick-list teams, every match
// decided. Match 1 of round `bad_round` (when given) has the result "x".
std::string DecidedRounds(int last_round, int bad_round = 0);

// A folder in which no file can be made: /sys/kernel for root, who may
// write anywhere else; otherwise `dir`'s subfolder "locked" without write
// bits. Empty when neither is there.
std::filesystem::path UnwritableFolder(const ScratchDir& dir);

// The first pixel where `a` and `b` differ, as "x,y"; empty when equal.
QString FirstDifference(const QImage& a, const QImage& b);

// The file's bytes; empty when it cannot be read.
std::string FileBytes(const QString& path);

// A PDF: the header, the end marker and `pages` pages.
bool IsPdfOfPages(const std::string& bytes, int pages);

}  // namespace kanaboshi::test_support

#endif  // KANABOSHI_TESTS_APP_WINDOW_TEST_SUPPORT_H_
