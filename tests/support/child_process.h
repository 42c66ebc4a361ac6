// Faults that only a process of its own may bring about: a limit on the file
// size (a disk that fills up mid-write) and the rights of a plain user (a
// folder or a file that may not be written, also when the tests run as root).
#ifndef KANABOSHI_TESTS_SUPPORT_CHILD_PROCESS_H_
#define KANABOSHI_TESTS_SUPPORT_CHILD_PROCESS_H_

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace kanaboshi::test_support {

// Runs `body` in a child process and returns the text it returned, so that
// a test can lower limits or drop rights without touching its own process.
std::string RunInChild(const std::function<std::string()>& body);

// For a child: writes that would make a file longer than `bytes` fail, as on
// a full disk.
void LimitFileSize(off_t bytes);

// For a child: run on as the user "nobody" when root, so that permissions
// bind. Folders that the child must reach need to be open to others.
void DropRootRights();

// Makes `dir` and everything in it readable and writable by others, so that
// a child without root's rights can work in it.
void OpenToOthers(const std::filesystem::path& dir);

}  // namespace kanaboshi::test_support

#endif  // KANABOSHI_TESTS_SUPPORT_CHILD_PROCESS_H_
