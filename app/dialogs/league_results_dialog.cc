/*
 * Reads pasted league results and the date typed above them, shows the rows they give, and saves
 * them to the league file. Each change to the text or the date runs Reread, which rebuilds
 * `results_` from scratch; the table, the status line, the save button and the later offer of
 * round results all work from that vector. An empty `results_` means there is nothing to save.
 * Saving comes first, then the question about rounds that are now decided, then the signal and the
 * close.
 */
#include "app/dialogs/league_results_dialog.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/dialog_look.h"
#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"
#include "data/csv/league_results.h"
#include "data/csv/pools_edit.h"
#include "data/format/team_name.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/store/round_list.h"
#include "data/text/messages.h"

namespace kanaboshi {
namespace {

enum Column { kLine, kHome, kScore, kAway, kColumns };

// The lock is held in a local until the names have been read, and is let go on return. This runs
// in the constructor's initializer list, so an error here leaves before any widget is built.
LeagueNames NamesOf(const std::filesystem::path& folder) {
  const auto lock = LockForReading(folder);
  return ReadLeagueNames(folder);
}

// The round's date in Pools.csv, else today.
QString OpeningDate(const std::filesystem::path& folder, std::optional<int32_t> round) {
  // Today's date is the fallback in three cases: no round given, no row for the round, or a row
  // without a date.
  if (round) {
    const std::vector<PoolsRound> pools = LoadPoolsRounds(folder);
    const auto row = std::ranges::find(pools, *round, &PoolsRound::round);
    if (row != pools.end() && row->date) return QString::fromStdString(row->date->Format());
  }
  return QDate::currentDate().toString(Qt::ISODate);
}

const QString kUnknownName = QStringLiteral(
    "Kanaboshi.dat にも Aliases.csv にもないチーム名です。"
    "Aliases.csv に別名として加えるか、名前を直してください。");

// A known team shows under its filed name, an unknown one as it was pasted, tinted. The caller
// must hand the item to the table, which then owns it.
QTableWidgetItem* NameItem(const std::string& team, const std::string& as_pasted, bool known) {
  auto* item = new QTableWidgetItem(FromSjis(TeamNameText(known ? team : as_pasted)));
  if (!known) {
    item->setBackground(QColor(0xFF, 0xE0, 0xE0));
    item->setToolTip(kUnknownName);
  } else if (FromSjis(TeamNameText(team)) != FromSjis(as_pasted)) {
    // The pasted spelling is offered only where it reads differently from the name shown, so the
    // user can see what an alias was turned into.
    item->setToolTip(QStringLiteral("貼り付けた名前：%1").arg(FromSjis(as_pasted)));
  }
  return item;
}

}  // namespace

// `names_` is read once, at opening, so an alias added to the folder while the dialog is up does
// not change how Reread matches names. The signals are connected only after the widgets exist,
// because Reread uses the table, the status label and the save button; the direct call then sets
// their first state.
LeagueResultsDialog::LeagueResultsDialog(const WindowServices& services,
                                         std::optional<int32_t> round, QWidget* parent)
    : QDialog(parent), services_(services), names_(NamesOf(services.data_folder.dir)) {
  SetUpDialog(this, "LeagueResultsDialog", QStringLiteral("リーグ戦の結果"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  date_ = Named(new QLineEdit(this), "DateBox", QStringLiteral("試合の日付"));
  opened_date_ = OpeningDate(services.data_folder.dir, round);
  date_->setText(opened_date_);
  date_->setMaxLength(10);
  date_->setFixedWidth(date_->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 16);
  form->addRow(QStringLiteral("試合の日付(&D)："), date_);
  layout->addLayout(form);
  auto* hint = new QLabel(QStringLiteral("結果を 1 試合 1 行で貼り付けてください：「ホーム 2-1 "
                                         "アウェイ」か、タブで区切った「ホーム、得点、得点、"
                                         "アウェイ」。"),
                          this);
  layout->addWidget(hint);
  paste_ = Named(new QPlainTextEdit(this), "PasteArea", QStringLiteral("貼り付けた結果"));
  // The Tab key moves on to the next widget, while tab characters inside pasted text still arrive
  // as separators.
  paste_->setTabChangesFocus(true);
  paste_->setMinimumHeight(paste_->fontMetrics().lineSpacing() * 8);
  hint->setBuddy(paste_);
  layout->addWidget(paste_);
  BuildTable();
  status_ = Named(new QLabel(this), "StatusLabel", QStringLiteral("読み取り結果"));
  status_->setWordWrap(true);
  layout->addWidget(status_);
  BuildButtons();
  connect(date_, &QLineEdit::textChanged, this, &LeagueResultsDialog::Reread);
  connect(paste_, &QPlainTextEdit::textChanged, this, &LeagueResultsDialog::Reread);
  Reread();
  paste_->setFocus();
}

// Adds to the layout that the constructor has already set, so it must run after that; the call's
// place there also puts the table between the paste area and the status line.
void LeagueResultsDialog::BuildTable() {
  table_ =
      Named(new QTableWidget(0, kColumns, this), "ResultsTable", QStringLiteral("保存する試合"));
  table_->setHorizontalHeaderLabels({QStringLiteral("行"), QStringLiteral("ホーム"),
                                     QStringLiteral("得点"), QStringLiteral("アウェイ")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  // A weekend's 13 matches in sight at once, a line each.
  const int line = table_->fontMetrics().height() + 6;
  table_->verticalHeader()->setDefaultSectionSize(line);
  // 14 lines are the 13 matches and the heading row; the frame counts twice, for top and bottom.
  table_->setMinimumHeight(line * 14 + 2 * table_->frameWidth());
  layout()->addWidget(table_);
}

void LeagueResultsDialog::BuildButtons() {
  // Return goes on to the next line of the pasted results.
  QDialogButtonBox* buttons = SaveAndCancelButtons(this, ReturnSaves::kNo);
  save_ = buttons->button(QDialogButtonBox::Save);
  connect(buttons, &QDialogButtonBox::accepted, this, &LeagueResultsDialog::Save);
  connect(buttons, &QDialogButtonBox::rejected, this, &LeagueResultsDialog::reject);
  layout()->addWidget(buttons);
}

std::optional<CalendarDate> LeagueResultsDialog::TypedDate() const {
  return CalendarDate::Parse(date_->text().trimmed().toStdString());
}

// The rows as the text reads now, or why it does not read.
void LeagueResultsDialog::Reread() {
  // Cleared before anything can fail: when the date is bad or the parser throws, `results_` stays
  // empty and the save button goes off.
  results_.clear();
  QString problem;
  const std::optional<CalendarDate> date = TypedDate();
  MarkFault(date_, date ? QString() : FromSjis(messages::kLeagueDate));
  if (!date) {
    // A bad date is reported before the pasted text is looked at, since the parser needs the date.
    // Blank text is no problem and leaves the status line empty.
    problem = FromSjis(messages::kLeagueDate);
  } else if (!paste_->toPlainText().trimmed().isEmpty()) {
    try {
      results_ = ParsePastedResults(paste_->toPlainText().toStdString(), *date, names_.filed,
                                    names_.aliases);
    } catch (const Error& e) {
      problem = FromSjis(e.message());
    }
  }
  ShowRows();
  const std::vector<std::string> unknown = UnknownPastedNames(results_);
  // From here `problem` also carries good news: 13 rows that read give "13 試合", and unknown names
  // are added after it. Unknown names turn the line red but do not block saving.
  if (problem.isEmpty() && !results_.empty()) {
    problem = QStringLiteral("%1 試合").arg(results_.size());
    if (!unknown.empty()) {
      QStringList names;
      for (const std::string& name : unknown) names << QStringLiteral("「%1」").arg(FromSjis(name));
      problem += QStringLiteral("。チーム名がわからないもの：") + names.join(QStringLiteral("、"));
    }
  }
  status_->setText(problem);
  // Takes off the red of an earlier reading, which the label would otherwise keep.
  status_->setPalette(QPalette());
  if (!unknown.empty() || results_.empty()) ColourAsFault(status_);
  save_->setEnabled(!results_.empty());
}

void LeagueResultsDialog::ShowRows() {
  // Shrinking the row count deletes the surplus items, and setItem deletes the item it replaces,
  // so rereading piles nothing up.
  table_->setRowCount(static_cast<int>(results_.size()));
  for (size_t i = 0; i < results_.size(); ++i) {
    const PastedResult& result = results_[i];
    const int row = static_cast<int>(i);
    table_->setItem(row, kLine, new QTableWidgetItem(QString::number(result.line)));
    table_->setItem(row, kHome,
                    NameItem(result.match.home, result.home_as_pasted, result.home_known));
    auto* score = new QTableWidgetItem(QStringLiteral("%1-%2")
                                           .arg(result.match.home_goals.value_or(0))
                                           .arg(result.match.away_goals.value_or(0)));
    score->setTextAlignment(Qt::AlignCenter);
    table_->setItem(row, kScore, score);
    table_->setItem(row, kAway,
                    NameItem(result.match.away, result.away_as_pasted, result.away_known));
  }
}

void LeagueResultsDialog::Save() {
  const std::optional<CalendarDate> date = TypedDate();
  if (!date || results_.empty()) return;  // 保存 is enabled only for rows that read
  // Set only after the write has returned, so a write that throws leaves it false and the dialog
  // stays open with its text.
  bool written = false;
  RunGuarded(services_.run_message_box, this, [&] {
    AddPastedResults(services_.data_folder.dir, paste_->toPlainText().toStdString(), *date);
    written = true;
  });
  if (!written) return;
  // Comes before the signal, so that listeners find both the league file and any round results
  // already changed. The dialog closes last because the questions use it as their parent.
  OfferRoundResults();
  emit saved();
  accept();
}

// The one guard surrounds the whole loop: an error in one round ends the questions for the rounds
// after it, while rounds already set stay set.
void LeagueResultsDialog::OfferRoundResults() {
  RunGuarded(services_.run_message_box, this, [&] {
    LeagueTable pasted;
    for (const PastedResult& result : results_) pasted.matches.push_back(result.match);
    const std::filesystem::path& folder = services_.data_folder.dir;
    for (const int32_t round :
         RoundsDecidedBy(ReadRoundsOnFile(folder), LoadPoolsRounds(folder), pasted)) {
      QMessageBox box(QMessageBox::Question, QString::fromUtf16(kApplicationTitle),
                      QStringLiteral("第%1回の 13 試合の結果がそろいました。"
                                     "第%1回の結果も League.csv から入れますか？")
                          .arg(round),
                      QMessageBox::Ok | QMessageBox::Cancel, this);
      box.setObjectName(QStringLiteral("RoundResultsQuestion"));
      box.button(QMessageBox::Ok)->setText(QStringLiteral("入れる"));
      box.button(QMessageBox::Cancel)->setText(QStringLiteral("入れない"));
      box.setDefaultButton(QMessageBox::Ok);
      services_.run_message_box(box);
      // Escape counts as the cancel button, so only an explicit 入れる sets the results.
      if (box.clickedButton() == box.button(QMessageBox::Ok))
        SetRoundResultsFromLeague(folder, round, std::nullopt);
    }
  });
}

void LeagueResultsDialog::reject() {
  // Any pasted text counts as an edit, even blanks alone, while the date counts only if it differs
  // from the one first shown.
  const bool edited = !paste_->toPlainText().isEmpty() || date_->text() != opened_date_;
  if (edited && !MayDiscardEdits(services_.run_message_box, this)) return;
  QDialog::reject();
}

}  // namespace kanaboshi
