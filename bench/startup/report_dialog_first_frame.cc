// Dialog probe: the program's start-up order; once the window's first frame
// is drawn, triggers a menu command and prints the nanoseconds from the
// command to the first drawn frame of the dialog it opens.
//
//   report_dialog_first_frame [COMMAND DIALOG]
//
// COMMAND and DIALOG are the objectNames of the menu command and of the
// dialog; by default the report (データ > 成績表).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <cstdio>

#include "app/window/main_form.h"
#include "app/window/start_up.h"
#include "app/window/window_services.h"
#include "bench/startup/first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kanaboshi::SetUpApplication();
  kanaboshi::TMainForm form(kanaboshi::ProgramServices());
  const QString command = argc > 2 ? QString::fromLatin1(argv[1]) : QStringLiteral("LedgerReport");
  const QString dialog = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("ReportDialog");
  kanaboshi::OnFirstFrame(&form, [&form, command, dialog] {
    const long long start = kanaboshi::MonotonicNs();
    form.findChild<QAction*>(command)->trigger();
    auto* report = form.findChild<QDialog*>(dialog);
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
