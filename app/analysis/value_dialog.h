// 期待値: what the round's lines would pay in the pools, as `value` prints
// it: each match's chances against the public's vote shares, the others'
// expected winners, the best line and the public's favourite with their
// chances and returns per 100 yen, and whether any line is worth its 100 yen.
// A round without sales or shares says what is missing and offers the pools
// dialog of the round.
#ifndef KANABOSHI_APP_ANALYSIS_VALUE_DIALOG_H_
#define KANABOSHI_APP_ANALYSIS_VALUE_DIALOG_H_

#include <functional>

#include "app/analysis/round_analysis_dialog.h"
#include "forecast/pools_value.h"

class QTableWidget;
class QPushButton;

namespace kanaboshi {

// The number of a share's or a p/s cell of the matches table: the chances
// keep theirs under kChanceRole, which draws their bars.
inline constexpr int kShareOrValueRole = Qt::UserRole + 1;

class ValueDialog : public RoundAnalysisDialog {
  Q_OBJECT

 public:
  // Opens the pools dialog of a round, where its sales and shares are typed.
  using PoolsOpener = std::function<void(int32_t round)>;

  // Opens beside `parent` on round `round`, or the last on file when it is
  // nothing (round_analysis_dialog.h); `open_pools` serves the button of a
  // round without sales or shares.
  ValueDialog(const WindowServices& services, std::optional<int32_t> round, PoolsOpener open_pools,
              QWidget* parent);

  // True while the forecast or the lines' values are being computed.
  bool computing() const { return busy() || valuing_; }

 private:
  // The round's value, or the core's message of what it lacks.
  struct Valued {
    std::optional<RoundValueInput> round;
    PoolsValue value;
    QString missing;
    std::exception_ptr error;
  };

  void ShowFigures() override;
  // Values `round` off the interface thread: the best line's search takes
  // about a tenth of a second on the sample.
  void StartValuing(const AnalysisRound& round);
  void ShowValue(const Valued& valued);
  void ShowMatches(const RoundValueInput& round);
  void ShowLines(const PoolsValue& value);
  void ShowMissing(const QString& missing);
  void ClearValue();
  void CopyTables() const;

  const std::filesystem::path folder_;
  const MessageBoxRunner run_box_;
  const PoolsOpener open_pools_;
  QTableWidget* matches_ = nullptr;
  QTableWidget* lines_ = nullptr;
  QLabel* pools_ = nullptr;
  QLabel* winners_ = nullptr;
  QLabel* verdict_ = nullptr;
  QLabel* missing_ = nullptr;
  QPushButton* pools_button_ = nullptr;
  QWidget* value_figures_ = nullptr;
  bool valuing_ = false;
  int generation_ = 0;  // of the round shown; a valuing of an older one is dropped
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_VALUE_DIALOG_H_
