/*
 * Builds a list model in which each item carries two texts, the name to show and its folded form
 * to search by. Typed text is folded the same way before the completer compares it, so both sides
 * of a match have one form. ShownTeamName stands apart from the model and resolves a given text
 * against the filed names and aliases.
 */
#include "app/dialogs/team_choice.h"

#include <QComboBox>
#include <QCompleter>
#include <QStandardItemModel>

#include "app/window/shift_jis_text.h"
#include "data/format/team_name.h"
#include "screens/card_entry.h"

namespace kanaboshi {
namespace {

// Where each team's folded name (FoldTeamName) waits for the completer.
constexpr int kFoldedNameRole = Qt::UserRole + 1;

// Completes on the folded names, so that "f東" finds Ｆ東京, and puts the
// name as filed into the box.
class TeamCompleter : public QCompleter {
 public:
  TeamCompleter(QAbstractItemModel* teams, QObject* parent) : QCompleter(teams, parent) {
    setCompletionRole(kFoldedNameRole);
    setFilterMode(Qt::MatchContains);
    setCaseSensitivity(Qt::CaseInsensitive);
    setCompletionMode(QCompleter::PopupCompletion);
  }

  // The completer searches for what this returns, not for the typed text; the single element keeps
  // the search to one level.
  QStringList splitPath(const QString& typed) const override {
    return {FromSjis(FoldTeamName(ToSjis(typed)))};
  }

  // By default the completion role's text would land in the box, which here is the folded name.
  QString pathFromIndex(const QModelIndex& index) const override {
    return index.data(Qt::DisplayRole).toString();
  }
};

}  // namespace

QAbstractItemModel* MakeTeamList(std::span<const std::string> filed, QObject* parent) {
  auto* teams = new QStandardItemModel(parent);
  for (const std::string& name : filed) {
    auto* item = new QStandardItem(FromSjis(TeamNameText(name)));
    item->setData(FromSjis(FoldTeamName(name)), kFoldedNameRole);
    teams->appendRow(item);
  }
  return teams;
}

QComboBox* MakeTeamChoice(QAbstractItemModel* teams, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setModel(teams);
  // Needs the line edit that setEditable(true) made.
  box->setCompleter(new TeamCompleter(teams, box));
  // Comes after setModel, which selects the first row of a filled list.
  box->setCurrentIndex(-1);
  return box;
}

QString ShownTeamName(std::string_view sjis, std::span<const std::string> filed,
                      const TeamAliases& aliases) {
  const std::optional<std::string> name = MatchTeamName(sjis, filed, aliases);
  return FromSjis(name ? TeamNameText(*name) : sjis);
}

}  // namespace kanaboshi
