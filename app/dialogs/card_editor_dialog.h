// 組み合わせを登録: the next round's 13 pairings in two columns of team
// boxes, filled from the input screen's boxes, checked as the user types,
// pasted from lines copied elsewhere, and registered through the core.
#ifndef KANABOSHI_APP_DIALOGS_CARD_EDITOR_DIALOG_H_
#define KANABOSHI_APP_DIALOGS_CARD_EDITOR_DIALOG_H_

#include <QDialog>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "app/window/window_services.h"
#include "data/format/team_match.h"
#include "data/store/round_card_edit.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace kanaboshi {

class CardEditorDialog : public QDialog {
  Q_OBJECT

 public:
  // Offers the teams of the ratings file in the services' folder and shows
  // `card` (Shift-JIS, home sides first; a box's 未選択 shows blank). Throws
  // the input/output error when the ratings file cannot be read.
  CardEditorDialog(const WindowServices& services, const RoundPairings& card, QWidget* parent);
  ~CardEditorDialog() override;

  // Asks first when the boxes hold something else than they opened with.
  void reject() override;

 signals:
  void registered();  // the round card file has a new round

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildRows(QGridLayout* grid);
  void BuildButtons();
  void ShowCard(const RoundPairings& card);
  RoundPairings TypedCard() const;
  QStringList ShownTexts() const;
  void Recheck();
  void ShowAsFiled(QComboBox* box);
  void PasteCard();
  void Clear();
  void Register();

  const WindowServices services_;
  TeamAliases aliases_;             // first: filed_ is read with it
  std::vector<std::string> filed_;  // the TeamNames of the ratings file
  QStringList opened_with_;
  std::array<QComboBox*, 2 * round_card_format::kMatches> boxes_{};  // home sides first
  std::array<QLabel*, round_card_format::kMatches> faults_{};
  QPushButton* ok_ = nullptr;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_CARD_EDITOR_DIALOG_H_
