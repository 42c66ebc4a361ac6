#include "app/start_up.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "app/application_style.h"
#include "app/error_box.h"
#include "app/picture.h"
#include "app/picture_data.h"

namespace kanaboshi {
namespace {

// A little more than the start allocates up to the first frame, backing
// store and start-up run included.
constexpr size_t kStartUpHeapBytes = size_t{3} << 20;
// Blocks up to this size come from the heap, the backing store among them,
// rather than from mappings of their own, each faulted in page by page.
constexpr int kLargestHeapBlock = 8 << 20;

}  // namespace

void ReserveStartUpMemory() {
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  // The block freed below stays in the heap for the start to use.
  mallopt(M_TRIM_THRESHOLD, 2 * kStartUpHeapBytes);
  void* block = malloc(kStartUpHeapBytes);
  if (!block) return;
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + kStartUpHeapBytes) & ~(page - 1);
  // Kernels before 5.14 refuse the advice; the pages then fault in as used.
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
  free(block);
}

void SetUpApplication() {
  QApplication::setStyle(new ApplicationStyle);
  QApplication::setApplicationName(QString::fromUtf16(kApplicationTitle));
  QApplication::setWindowIcon(PictureIcon(pictures::kIcon));
}

void ShowWhenLoopStarts(QWidget* window) { QTimer::singleShot(0, window, &QWidget::show); }

}  // namespace kanaboshi
