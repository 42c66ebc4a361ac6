// A page of the report that shows one chart, with a button that saves the
// chart as PNG or PDF.
#ifndef KANABOSHI_APP_REPORT_CHART_PAGE_H_
#define KANABOSHI_APP_REPORT_CHART_PAGE_H_

#include <QWidget>

#include "app/window/window_services.h"

class QChart;
class QChartView;

namespace kanaboshi {

class ChartPage : public QWidget {
 public:
  // Shows `chart`, which the page takes. For `name` "Balance" the page is
  // "BalancePage", its view "BalanceChart" and its button
  // "SaveBalanceChart".
  ChartPage(QChart* chart, const QString& name, WindowServices services, QWidget* parent);

  // Shows `chart`, which the page takes, in place of the one it showed.
  void ShowChart(QChart* chart);

 private:
  void SaveChart();

  QChartView* view_;
  const WindowServices services_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_REPORT_CHART_PAGE_H_
