// An editable drop-down box of the input screen that shows a TeamName: an
// edit field with a drop-down button whose list is built when it opens.
//
// Built on a line edit rather than QComboBox: 26 combo boxes would each make
// their list view, completer and model at start-up, and these lists are
// needed only once opened (bench/README.md measures the start-up).
#ifndef KANABOSHI_APP_WINDOW_TEAM_BOX_H_
#define KANABOSHI_APP_WINDOW_TEAM_BOX_H_

#include <QLineEdit>
#include <string>
#include <string_view>
#include <vector>

class QListWidget;

namespace kanaboshi {

class TeamBox : public QLineEdit {
  Q_OBJECT

 public:
  // Shows its text in the font of `parent`, the window's font.
  // `accessible_name` names the box and its list button for a screen reader.
  TeamBox(const char* name, const QString& accessible_name, const QRect& area, QWidget* parent);

  // The text as Shift-JIS bytes. Bytes that a run or a pick set are kept
  // as they came while the box shows them, so bytes that do not decode
  // still compare as the files hold them; typed text is encoded.
  std::string SjisText() const;
  void SetSjisText(std::string_view sjis);

  // The list that the next opening shows: `names` (Shift-JIS) in order.
  void SetTeamList(std::vector<std::string> names);

  // Opens the list, as the button, Alt+Down or F4 do; aboutToOpen comes
  // first, so the list can be rebuilt before it shows.
  void OpenList();
  void CloseList();
  // The open list's popup, or null before the first opening.
  QListWidget* list_popup() const { return popup_; }

 signals:
  void aboutToOpen();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakePopup();
  void TakePick(int row);

  std::string sjis_;
  QString shown_;  // what sjis_ decodes to
  std::vector<std::string> team_list_;
  QListWidget* popup_ = nullptr;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_TEAM_BOX_H_
