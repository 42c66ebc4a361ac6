#include "app/start_up.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <cstdint>

#include "app/application_style.h"
#include "app/error_box.h"
#include "app/picture.h"
#include "app/picture_data.h"

namespace kanaboshi {
namespace {

// More than the start allocates up to the first frame, backing store and
// start-up run included, so that at least one huge page lies within.
constexpr size_t kStartUpHeapBytes = size_t{4} << 20;
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// Blocks up to this size come from the heap, the backing store among them,
// rather than from mappings of their own, each faulted in page by page.
constexpr int kLargestHeapBlock = 8 << 20;

uintptr_t RoundDown(uintptr_t address, uintptr_t unit) { return address & ~(unit - 1); }
uintptr_t RoundUp(uintptr_t address, uintptr_t unit) { return RoundDown(address + unit - 1, unit); }

void Advise(uintptr_t begin, uintptr_t end, int advice) {
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

}  // namespace

void ReserveStartUpMemory() {
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  // The block freed below stays in the heap for the start to use.
  mallopt(M_TRIM_THRESHOLD, 2 * kStartUpHeapBytes);
  void* block = malloc(kStartUpHeapBytes);
  if (!block) return;
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<uintptr_t>(block);
  const uintptr_t begin = RoundUp(start, page);
  const uintptr_t end = RoundDown(start + kStartUpHeapBytes, page);
  // Where the system allows huge pages on request, the whole 2 MB pages of
  // the block take one each; the rest is mapped page by page, in one call.
  // Kernels that know neither advice refuse it, and pages fault in as used.
  Advise(RoundUp(begin, kHugePage), RoundDown(end, kHugePage), MADV_HUGEPAGE);
  Advise(begin, end, MADV_POPULATE_WRITE);
  free(block);
}

void LoadQtJapanese() {
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Installing takes no ownership; the translator's parent, the application, frees it.
    QApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

void SetUpApplication() {
  QApplication::setStyle(new ApplicationStyle);
  LoadQtJapanese();
  QApplication::setApplicationName(QString::fromUtf16(kApplicationTitle));
  QApplication::setWindowIcon(PictureIcon(pictures::kIcon));
}

// With the window as receiver, the call is dropped if the window is destroyed first.
void ShowWhenLoopStarts(QWidget* window) { QTimer::singleShot(0, window, &QWidget::show); }

}  // namespace kanaboshi
