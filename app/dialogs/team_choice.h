// The editable team boxes of the card editor: every team on file in the
// list, and type-ahead that finds a name by any part of it, with letters
// and digits of either width and case.
#ifndef KANABOSHI_APP_DIALOGS_TEAM_CHOICE_H_
#define KANABOSHI_APP_DIALOGS_TEAM_CHOICE_H_

#include <QString>
#include <span>
#include <string>
#include <string_view>

#include "data/format/team_match.h"

class QAbstractItemModel;
class QComboBox;
class QObject;
class QWidget;

namespace kanaboshi {

// The list of `filed` (TeamNames, in file order) that the boxes share: each
// name shown without its filling.
QAbstractItemModel* MakeTeamList(std::span<const std::string> filed, QObject* parent);

// An editable box over `teams` (of MakeTeamList) that inserts nothing typed
// into the list and starts blank.
QComboBox* MakeTeamChoice(QAbstractItemModel* teams, QWidget* parent);

// What a box shows for `sjis`: the team on file it stands for directly or
// through `aliases`, as filed without filling, or the text itself.
QString ShownTeamName(std::string_view sjis, std::span<const std::string> filed,
                      const TeamAliases& aliases);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_TEAM_CHOICE_H_
