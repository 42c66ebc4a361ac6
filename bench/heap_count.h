// Heap accounting for the benchmarks' memory figures: a program that links
// heap_count.cc has every operator new and delete counted.
#ifndef KANABOSHI_BENCH_HEAP_COUNT_H_
#define KANABOSHI_BENCH_HEAP_COUNT_H_

namespace kanaboshi::bench {

long long LiveHeapBytes();

// Starts a new peak at the bytes live now, and returns them.
long long StartHeapPeak();

// The most bytes live since the last StartHeapPeak.
long long PeakHeapBytes();

}  // namespace kanaboshi::bench

#endif  // KANABOSHI_BENCH_HEAP_COUNT_H_
