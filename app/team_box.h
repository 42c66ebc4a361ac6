// An editable drop-down box of the input screen that shows a TeamName.
#ifndef KANABOSHI_APP_TEAM_BOX_H_
#define KANABOSHI_APP_TEAM_BOX_H_

#include <QComboBox>
#include <string>
#include <string_view>
#include <vector>

namespace kanaboshi {

class TeamBox : public QComboBox {
  Q_OBJECT

 public:
  TeamBox(const char* name, const QRect& area, QWidget* parent);

  // The text as Shift-JIS bytes. Bytes that a run or a pick set are kept
  // as they came while the box shows them, so bytes that do not decode
  // still compare as the files hold them; typed text is encoded.
  std::string SjisText() const;
  void SetSjisText(std::string_view sjis);

  // Replaces the list by `names` (Shift-JIS) with no entry chosen.
  void SetTeamList(const std::vector<std::string>& names);

 signals:
  // Sent before the list opens, by the mouse or the keyboard, so the list
  // can be rebuilt first.
  void aboutToOpen();

 protected:
  void showPopup() override;

 private:
  void TakePick(int index);

  std::string sjis_;
  QString shown_;  // what sjis_ decodes to
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_TEAM_BOX_H_
