/*
 * Asks the user to confirm a set of pairings and, on OK, appends them to the data folder as the
 * next round. The round number is worked out once, before the question, so the number shown is the
 * number written. Cancelling returns false before AppendRound is reached.
 */
#include "app/register_round.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/error_box.h"
#include "app/sjis_text.h"

namespace kanaboshi {
namespace {

QString Question(int32_t round, const RoundPairings& pairings) {
  QString text = QStringLiteral("次の組み合わせを第%1回として登録しますか？\n").arg(round);
  for (size_t k = 0; k < round_card_format::kMatches; ++k) {
    // The list holds the left-hand teams first, then their opponents in the same order, so match k
    // pairs entries k and kMatches + k. Both names go in through one arg call, so a '%' sequence
    // in the first is not replaced by the second.
    text += QStringLiteral("\n%1  %2 - %3")
                .arg(k + 1, 2)
                .arg(FromSjis(pairings[k]), FromSjis(pairings[round_card_format::kMatches + k]));
  }
  return text;
}

bool UserSaysOk(const MessageBoxRunner& run, QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Question, QString::fromUtf16(kApplicationTitle), question,
                  QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.setObjectName(QStringLiteral("RegisterQuestion"));
  box.setDefaultButton(QMessageBox::Ok);
  // Escape or closing the box thus counts as Cancel.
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
  if (!UserSaysOk(services.run_message_box, parent, Question(round, pairings))) return false;
  AppendRound(folder, pairings, round);
  return true;
}

}  // namespace kanaboshi
