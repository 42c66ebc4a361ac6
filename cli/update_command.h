// "kanaboshi-cli update": the player data update from the command line.
#ifndef KANABOSHI_CLI_UPDATE_COMMAND_H_
#define KANABOSHI_CLI_UPDATE_COMMAND_H_

#include <filesystem>
#include <string>

namespace kanaboshi {

// The team page host built in with KANABOSHI_TEAM_PAGE_HOST.
std::string DefaultTeamPageHost();

// Runs the update in `dir` against `host`, printing one line per page to
// standard output and, when there is no connection or an input/output error
// ends the command, its message to standard error. Returns the exit status:
// 0 when every page was tried, 1 otherwise. Texts are printed as UTF-8.
int RunUpdateCommand(const std::filesystem::path& dir, const std::string& host);

}  // namespace kanaboshi

#endif  // KANABOSHI_CLI_UPDATE_COMMAND_H_
