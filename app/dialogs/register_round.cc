/*
 * Puts a round's pairings to the user and appends them to the round card file on OK. The round
 * number and any round with the same pairings are looked up first, since both shape the question.
 * Errors are not caught here and pass to the caller.
 */
#include "app/dialogs/register_round.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"

namespace kanaboshi {
namespace {

QString Question(int32_t round, const RoundPairings& pairings, std::optional<int32_t> same_as) {
  QString text;
  if (same_as) {
    text = QStringLiteral(
               "この組み合わせは第%"
               "1回と同じです。同じ組み合わせをもう一度登録することになります。\n\n")
               .arg(*same_as);
  }
  text += QStringLiteral("次の組み合わせを第%1回として登録しますか？\n").arg(round);
  for (size_t k = 0; k < round_card_format::kMatches; ++k) {
    // Home sides come first, so with 13 matches entry 0 plays entry 13. Both names go into one
    // arg() call, so a "%1" inside a name is not taken for a place to fill.
    text += QStringLiteral("\n%1  %2 - %3")
                .arg(k + 1, 2)
                .arg(FromSjis(pairings[k]), FromSjis(pairings[round_card_format::kMatches + k]));
  }
  return text;
}

// `cancel_first` makes キャンセル the default button, for a card that would
// only copy a round on file.
bool UserSaysOk(const MessageBoxRunner& run, QWidget* parent, const QString& question,
                bool cancel_first) {
  QMessageBox box(QMessageBox::Question, QString::fromUtf16(kApplicationTitle), question,
                  QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.setObjectName(QStringLiteral("RegisterQuestion"));
  box.setDefaultButton(cancel_first ? QMessageBox::Cancel : QMessageBox::Ok);
  // Escape or closing the box counts as Cancel, and nothing is written.
  box.setEscapeButton(QMessageBox::Cancel);
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  run(box);
  return box.clickedButton() == box.button(QMessageBox::Ok);
}

}  // namespace

bool RegisterPairingsAsNextRound(QWidget* parent, const WindowServices& services,
                                 const RoundPairings& pairings) {
  const std::filesystem::path& folder = services.data_folder.dir;
  const int32_t round = NextRoundToAppend(folder, pairings);
  const std::optional<int32_t> same_as = RoundWithSamePairings(folder, pairings);
  if (!UserSaysOk(services.run_message_box, parent, Question(round, pairings, same_as),
                  same_as.has_value())) {
    return false;
  }
  // The number the user agreed to is passed on, not looked up again.
  AppendRound(folder, pairings, round);
  return true;
}

}  // namespace kanaboshi
