// The window without its report module (kanaboshi_report.so): the report and
// the printing of the sheet each end in the error box that names the module,
// and the window goes on. A process of its own, since a module once loaded
// stays loaded.
#include "app/report_module.h"

#include <QAction>
#include <QDialog>
#include <QTest>
#include <memory>

#include "app/main_form.h"
#include "app/start_up.h"
#include "tests/app/window_test_support.h"

namespace kanaboshi {

class ReportModuleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void MissingModuleIsAnErrorBox();
};

void ReportModuleTest::MissingModuleIsAnErrorBox() {
  testing::ScratchDir dir;
  testing::CopySampleData(dir);
  testing::ServiceLog log;
  log.print_to_pdf = QString::fromStdString((dir.path() / "printed.pdf").string());
  TMainForm form(testing::RecordingServices(&log, dir.path()));
  // A folder without the module.
  SetReportModuleFolder(QString::fromStdString(dir.path().string()));
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const size_t boxes_before = log.boxes.size();

  for (const char* entry : {"LedgerReport", "PrintSheet"}) {
    QAction* action = form.findChild<QAction*>(QLatin1String(entry));
    QVERIFY(action && action->isEnabled());
    action->trigger();
    QVERIFY(!form.findChild<QDialog*>(QStringLiteral("ReportDialog")));
  }
  QCOMPARE(log.boxes.size(), boxes_before + 2);
  for (size_t i = boxes_before; i < log.boxes.size(); ++i) {
    const testing::ShownBox& box = log.boxes[i];
    QCOMPARE(box.caption, QStringLiteral("Kanaboshi"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.startsWith(QStringLiteral("成績表と印刷の部品を読み込めません: ")),
             qPrintable(box.text));
    QVERIFY2(box.text.contains(QLatin1String(kReportModuleFile)), qPrintable(box.text));
  }
  QCOMPARE(log.print_dialogs, 0);
  QVERIFY(!dir.Exists("printed.pdf"));
  QVERIFY(form.isVisible());
}

}  // namespace kanaboshi

QTEST_MAIN(kanaboshi::ReportModuleTest)
#include "report_module_test.moc"
