// Report probe: the program's start-up order; once the window's first frame
// is drawn, opens the report (データ > 成績表) and prints the nanoseconds from
// the command to the report's first drawn frame, which include loading the
// report module.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <cstdio>

#include "app/main_form.h"
#include "app/report_module.h"
#include "app/start_up.h"
#include "app/window_services.h"
#include "bench/startup/first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kanaboshi::SetReportModuleFolder(QStringLiteral(KANABOSHI_REPORT_MODULE_DIR));
  kanaboshi::SetUpApplication();
  kanaboshi::TMainForm form(kanaboshi::ProgramServices());
  kanaboshi::OnFirstFrame(&form, [&form] {
    const long long start = kanaboshi::MonotonicNs();
    form.findChild<QAction*>(QStringLiteral("LedgerReport"))->trigger();
    auto* report = form.findChild<QDialog*>(QStringLiteral("ReportDialog"));
    if (!report) {
      QCoreApplication::exit(1);
      return;
    }
    kanaboshi::OnFirstFrame(report, [start] {
      std::printf("%lld\n", kanaboshi::MonotonicNs() - start);
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  });
  kanaboshi::ShowWhenLoopStarts(&form);
  return app.exec();
}
