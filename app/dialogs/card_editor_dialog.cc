#include "app/dialogs/card_editor_dialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

#include "app/dialogs/dialog_look.h"
#include "app/dialogs/register_round.h"
#include "app/dialogs/team_choice.h"
#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"
#include "data/csv/league_csv.h"
#include "data/store/journaled_change.h"
#include "screens/card_entry.h"
#include "screens/pasted_pairings.h"
#include "screens/screen_texts.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// Grid columns: match, home, dash, away, fault.
enum Column { kMatch, kHome, kDash, kAway, kFault };

QByteArray NumberedName(const char* stem, size_t number) {
  return QByteArray(stem) + QByteArray::number(static_cast<qulonglong>(number));
}

// The TeamNames on file, and `aliases` of them, read under one lock.
std::vector<std::string> TeamsOnFile(const std::filesystem::path& folder, TeamAliases* aliases) {
  const auto lock = LockForReading(folder);
  std::vector<std::string> filed = FiledTeams(folder);
  *aliases = FolderAliases(folder, filed);
  return filed;
}

// Red, and as wide as the widest reason, so that the dialog keeps its size
// while the user types.
void ShowAsFaultText(QLabel* label) {
  ColourAsFault(label);
  int widest = 0;
  for (const CardFault::Kind kind :
       {CardFault::kEmpty, CardFault::kNotRated, CardFault::kSameSides, CardFault::kRepeated}) {
    const QString text = FromSjis(CardFaultText({kind, 0, f::kMatches}));
    widest = std::max(widest, label->fontMetrics().horizontalAdvance(text));
  }
  label->setMinimumWidth(widest);
}

}  // namespace

CardEditorDialog::CardEditorDialog(const WindowServices& services, const RoundPairings& card,
                                   QWidget* parent)
    : QDialog(parent),
      services_(services),
      filed_(TeamsOnFile(services.data_folder.dir, &aliases_)) {
  SetUpDialog(this, "CardEditorDialog", QStringLiteral("組み合わせを登録"));
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(QStringLiteral("次の回の組み合わせです。チーム名は一部を入力すると候補が"
                                         "出ます。\n表計算ソフトなどからコピーした「ホーム"
                                         "　アウェイ」の行は Ctrl+V で貼り付けられます。"),
                          this);
  layout->addWidget(hint);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  grid->setColumnStretch(kFault, 1);  // room to spare goes beside the reasons
  layout->addLayout(grid);
  BuildRows(grid);
  BuildButtons();

  ShowCard(card);
  opened_with_ = ShownTexts();
  auto* paste = new QShortcut(QKeySequence::Paste, this);
  connect(paste, &QShortcut::activated, this, &CardEditorDialog::PasteCard);
  boxes_[0]->setFocus();
}

// A box that still has the focus loses it while QDialog closes, after the
// names its handlers read are gone.
CardEditorDialog::~CardEditorDialog() {
  for (QComboBox* box : boxes_) {
    box->disconnect(this);
    box->lineEdit()->disconnect(this);
  }
}

// Created row by row, home before away, which is also the Tab order.
void CardEditorDialog::BuildRows(QGridLayout* grid) {
  QAbstractItemModel* teams = MakeTeamList(filed_, this);
  auto* home = new QLabel(QStringLiteral("ホーム(&H)"), this);
  auto* away = new QLabel(QStringLiteral("アウェイ(&W)"), this);
  grid->addWidget(home, 0, kHome);
  grid->addWidget(away, 0, kAway);
  for (size_t k = 0; k < f::kMatches; ++k) {
    const int row = static_cast<int>(k) + 1;
    const QString match = QStringLiteral("第%1試合").arg(k + 1);
    grid->addWidget(new QLabel(match, this), row, kMatch, Qt::AlignRight | Qt::AlignVCenter);
    for (const bool at_home : {true, false}) {
      QComboBox* box = MakeTeamChoice(teams, this);
      Named(box, NumberedName(at_home ? "Home" : "Away", k + 1).constData(),
            match + (at_home ? QStringLiteral("のホーム") : QStringLiteral("のアウェイ")));
      // The box takes the keys while it has the focus and hands them on to
      // its line edit past any filter there, so both are watched.
      box->installEventFilter(this);
      box->lineEdit()->installEventFilter(this);
      connect(box, &QComboBox::editTextChanged, this, &CardEditorDialog::Recheck);
      connect(box->lineEdit(), &QLineEdit::editingFinished, this,
              [this, box] { ShowAsFiled(box); });
      boxes_[at_home ? k : f::kMatches + k] = box;
      grid->addWidget(box, row, at_home ? kHome : kAway);
    }
    grid->addWidget(new QLabel(QStringLiteral("-"), this), row, kDash, Qt::AlignCenter);
    faults_[k] = Named(new QLabel(this), NumberedName("Fault", k + 1).constData(),
                       match + QStringLiteral("の問題"));
    ShowAsFaultText(faults_[k]);
    grid->addWidget(faults_[k], row, kFault);
  }
  home->setBuddy(boxes_[0]);
  away->setBuddy(boxes_[f::kMatches]);
}

void CardEditorDialog::BuildButtons() {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = Named(buttons->button(QDialogButtonBox::Ok), "OkButton", QStringLiteral("OK"));
  ok_->setDefault(true);
  Named(buttons->button(QDialogButtonBox::Cancel), "CancelButton", QStringLiteral("キャンセル"))
      ->setText(QStringLiteral("キャンセル"));
  QPushButton* clear =
      Named(buttons->addButton(QStringLiteral("全部消す(&C)"), QDialogButtonBox::ResetRole),
            "ClearButton", QStringLiteral("全部消す"));
  // Return stays with OK whatever button has the focus.
  clear->setAutoDefault(false);
  connect(clear, &QPushButton::clicked, this, &CardEditorDialog::Clear);
  connect(buttons, &QDialogButtonBox::accepted, this, &CardEditorDialog::Register);
  connect(buttons, &QDialogButtonBox::rejected, this, &CardEditorDialog::reject);
  layout()->addWidget(buttons);
}

void CardEditorDialog::ShowCard(const RoundPairings& card) {
  for (size_t slot = 0; slot < card.size(); ++slot) {
    const bool chosen = card[slot] != kNoTeamChosen;
    boxes_[slot]->setEditText(chosen ? ShownTeamName(card[slot], filed_, aliases_) : QString());
  }
  Recheck();
}

RoundPairings CardEditorDialog::TypedCard() const {
  RoundPairings card;
  for (size_t slot = 0; slot < card.size(); ++slot) {
    card[slot] = ToSjis(boxes_[slot]->currentText());
  }
  return card;
}

QStringList CardEditorDialog::ShownTexts() const {
  QStringList texts;
  for (const QComboBox* box : boxes_) texts << box->currentText();
  return texts;
}

void CardEditorDialog::Recheck() {
  const CheckedCard card = CheckCard(TypedCard(), filed_, aliases_);
  QString first_fault;
  for (size_t k = 0; k < f::kMatches; ++k) {
    const CardFault& fault = card.faults[k];
    const QString text = FromSjis(CardFaultText(fault));
    faults_[k]->setText(text);
    faults_[k]->setAccessibleDescription(text);
    for (const size_t slot : {k, f::kMatches + k}) {
      const bool at_fault = fault.kind != CardFault::kNone && fault.slot == slot;
      MarkFault(boxes_[slot], at_fault ? text : QString());
    }
    if (first_fault.isEmpty() && !text.isEmpty()) {
      first_fault = QStringLiteral("第%1試合：%2").arg(k + 1).arg(text);
    }
  }
  ok_->setEnabled(card.registrable());
  ok_->setAccessibleDescription(first_fault);
  ok_->setToolTip(first_fault);
}

void CardEditorDialog::ShowAsFiled(QComboBox* box) {
  const QString shown = ShownTeamName(ToSjis(box->currentText()), filed_, aliases_);
  if (shown != box->currentText()) box->setEditText(shown);
}

// A paste key in a box: one name goes into the box, as if typed; anything
// else goes to the whole card. A line edit's own paste would keep line ends.
bool CardEditorDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* combo = qobject_cast<QComboBox*>(watched);
  auto* box = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(watched);
  if (!box || event->type() != QEvent::KeyPress ||
      !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
    return QDialog::eventFilter(watched, event);
  }
  if (const auto name = PastedName(ToSjis(QGuiApplication::clipboard()->text()))) {
    box->insert(FromSjis(*name));
  } else {
    PasteCard();
  }
  return true;
}

// Fills the boxes from the first match on, or leaves them all as they are
// and says why.
void CardEditorDialog::PasteCard() {
  const auto pasted = ParsePastedPairings(ToSjis(QGuiApplication::clipboard()->text()));
  if (const auto* reason = std::get_if<std::string>(&pasted)) {
    ShowPlainMessage(services_.run_message_box, this, *reason);
    return;
  }
  const auto& pairings = std::get<std::vector<PastedPairing>>(pasted);
  for (size_t k = 0; k < pairings.size(); ++k) {
    boxes_[k]->setEditText(ShownTeamName(pairings[k].home, filed_, aliases_));
    boxes_[f::kMatches + k]->setEditText(ShownTeamName(pairings[k].away, filed_, aliases_));
  }
}

void CardEditorDialog::Clear() {
  for (QComboBox* box : boxes_) box->setEditText(QString());
  boxes_[0]->setFocus();
}

void CardEditorDialog::Register() {
  // OK is enabled only while the card has no fault.
  const CheckedCard card = CheckCard(TypedCard(), filed_, aliases_);
  bool appended = false;
  RunGuarded(services_.run_message_box, this,
             [&] { appended = RegisterPairingsAsNextRound(this, services_, card.names); });
  if (!appended) return;
  emit registered();
  accept();
}

void CardEditorDialog::reject() {
  const QString question =
      QStringLiteral("入力した組み合わせは登録されていません。登録せずに閉じますか？");
  if (ShownTexts() != opened_with_ && !MayDiscardEdits(services_.run_message_box, this, question)) {
    return;
  }
  QDialog::reject();
}

}  // namespace kanaboshi
