#include "app/report/chart_page.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QLegend>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "app/output/picture_file.h"
#include "app/window/error_box.h"

namespace kanaboshi {
namespace {

QFont InFamiliesOf(QFont font, const QFont& face) {
  font.setFamilies(face.families());
  return font;
}

}  // namespace

ChartPage::ChartPage(QChart* chart, const QString& name, WindowServices services, QWidget* parent)
    : QWidget(parent), view_(new QChartView(this)), services_(std::move(services)) {
  setObjectName(name + QStringLiteral("Page"));
  view_->setObjectName(name + QStringLiteral("Chart"));
  ShowChart(chart);
  view_->setRenderHint(QPainter::Antialiasing);
  // Without a frame the viewport is the whole view, and the saved picture
  // is what the page shows.
  view_->setFrameShape(QFrame::NoFrame);
  auto* save = new QPushButton(QStringLiteral("グラフを保存(&G)..."), this);
  save->setObjectName(QStringLiteral("Save") + name + QStringLiteral("Chart"));
  save->setAccessibleName(QStringLiteral("グラフを保存"));
  connect(save, &QPushButton::clicked, this, &ChartPage::SaveChart);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
}

void ChartPage::ShowChart(QChart* chart) {
  // The view lets go of the chart it showed without deleting it.
  std::unique_ptr<QChart> shown(view_->chart());
  // The chart's theme takes the system's face, whose fallback for kana sets
  // the figures beside them apart; the page's face keeps them as elsewhere.
  chart->setTitleFont(InFamiliesOf(chart->titleFont(), font()));
  chart->legend()->setFont(InFamiliesOf(chart->legend()->font(), font()));
  view_->setChart(chart);
  view_->setAccessibleName(chart->title());
}

void ChartPage::SaveChart() {
  RunGuarded(services_.run_message_box, this, [this] {
    const QString path =
        services_.ask_save_path(this, QStringLiteral("グラフを保存"), PictureFileFilters());
    if (path.isEmpty()) return;
    const QSize size = view_->viewport()->size();
    SavePicture(path, size, [this, size](QPainter& painter) {
      painter.setRenderHint(QPainter::Antialiasing);
      view_->render(&painter, QRectF(QPointF(0, 0), size), view_->viewport()->rect());
    });
  });
}

}  // namespace kanaboshi
