// The ledger's rows as a table: a row per round scored, its figures in the
// columns below. The edit role holds each figure as a number (the picks as
// their text), the display role as the dialog writes it.
#ifndef KANABOSHI_APP_REPORT_LEDGER_TABLE_MODEL_H_
#define KANABOSHI_APP_REPORT_LEDGER_TABLE_MODEL_H_

#include <QAbstractTableModel>
#include <vector>

#include "predict/ledger.h"

namespace kanaboshi {

enum LedgerColumn {
  kRoundColumn,
  kPicksColumn,
  kCombinationsColumn,
  kStakeColumn,
  kHitsColumn,
  kClassColumn,
  kPayoutColumn,
  kBalanceColumn,
  kLedgerColumns,
};

class LedgerTableModel : public QAbstractTableModel {
 public:
  LedgerTableModel(std::vector<LedgerRow> rows, QObject* parent);

  const std::vector<LedgerRow>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  static QVariant Figure(const LedgerRow& row, int column);

  const std::vector<LedgerRow> rows_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_REPORT_LEDGER_TABLE_MODEL_H_
