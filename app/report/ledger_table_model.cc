/*
 * Presents its own copy of the ledger's rows to Qt's views as a flat, read-only table. Figure
 * picks the raw value for a column, and data hands it out unchanged for the edit role or as text
 * for the display role, so both roles agree. The headings and Figure's switch follow LedgerColumn,
 * so a new column needs an entry in both. The rows are const, so the model has no changes to
 * signal.
 */
#include "app/report/ledger_table_model.h"

#include <QColor>
#include <QFontDatabase>
#include <array>

#include "app/report/report_texts.h"

namespace kanaboshi {
namespace {

// A column added to the enum without a heading here still compiles and leaves a null entry at the
// end.
const std::array<const char16_t*, kLedgerColumns> kHeadings = {
    u"回", u"予想", u"組数", u"掛金", u"的中数", u"等級", u"払戻金", u"収支"};

}  // namespace

LedgerTableModel::LedgerTableModel(std::vector<LedgerRow> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {}

int LedgerTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent asks for the children of a cell; cells have none, and 0 keeps the table flat.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LedgerTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kLedgerColumns;
}

QVariant LedgerTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const LedgerRow& row = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::EditRole:
      return Figure(row, index.column());
    case Qt::DisplayRole: {
      const QVariant figure = Figure(row, index.column());
      if (index.column() == kPicksColumn) return figure;
      // The other columns hold integers: a payout of 1234567 reads "1,234,567" here and stays
      // 1234567 in the edit role.
      return NumberText(figure.toLongLong());
    }
    case Qt::TextAlignmentRole:
      if (index.column() == kPicksColumn) return int(Qt::AlignLeft | Qt::AlignVCenter);
      return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
      // The 13 picks line up from row to row.
      if (index.column() != kPicksColumn) return {};
      return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    case Qt::ForegroundRole:
      if (index.column() == kBalanceColumn && row.balance < 0) return QColor(Qt::red);
      return {};
    default:
      return {};
  }
}

QVariant LedgerTableModel::Figure(const LedgerRow& row, int column) {
  const RoundScore& s = row.score;
  switch (column) {
    case kRoundColumn:
      return s.round;
    case kPicksColumn:
      return QString::fromStdString(PicksText(s.picks));
    case kCombinationsColumn:
      // QVariant has a constructor for qlonglong, and the braces refuse a narrowing conversion at
      // compile time.
      return qlonglong{s.combinations};
    case kStakeColumn:
      return qlonglong{s.stake};
    case kHitsColumn:
      return s.hits;
    case kClassColumn:
      return s.prize_class;
    case kPayoutColumn:
      return qlonglong{s.payout};
    case kBalanceColumn:
      return qlonglong{row.balance};
  }
  return {};
}

QVariant LedgerTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section < 0 || section >= kLedgerColumns) return {};
  return QString::fromUtf16(kHeadings[static_cast<size_t>(section)]);
}

}  // namespace kanaboshi
