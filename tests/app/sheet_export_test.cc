// The program's own options: the headless export of the result screen, run
// as a separate process without a display, and --version with the
// information page.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/kanaboshi_version.h"
#include "app/window/command_line.h"
#include "app/window/main_form.h"
#include "app/window/shift_jis_text.h"
#include "app/window/start_up.h"
#include "forecast/ticket.h"
#include "screens/screen_texts.h"
#include "tests/app/window_test_support.h"

namespace kanaboshi {
namespace {

// Runs the built program as a child process and checks its exit code, standard error and output
// files against figures made in the test's own process: the window's panel, the core's ticket, the
// project's version. init() gives every test, and every data row, a fresh scratch folder;
// RunProgram makes it the working directory, so a relative export name lands there and Path()
// finds it. The sample files have to be copied in before the program runs. The options test starts
// no process and calls ParseCommandLine directly.
struct Finished {
  int exit_code = -1;
  QString error_output;
};

// Runs the program in `dir` with `arguments`, with no display to open and no
// platform named.
Finished RunProgram(const std::filesystem::path& dir, const QStringList& arguments) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The child would otherwise inherit these from the session that runs the tests, and an export
  // that needs a display could pass unnoticed.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QLatin1String(name));
  }
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(QString::fromStdString(dir.string()));
  program.start(QStringLiteral(KANABOSHI_PROGRAM_PATH), arguments);
  // Gives up after 30 seconds. The default Finished has exit code -1, which no test expects, so a
  // timeout or a program that did not start fails the caller's comparison.
  if (!program.waitForFinished(30000)) return {};
  // exitCode() means something only after a normal exit, so a crash is reported as -1 too.
  return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
          QString::fromUtf8(program.readAllStandardError())};
}

}  // namespace

class SheetExportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  // A new folder per data row, so a sheet written by one row cannot satisfy the next.
  void init() { dir_ = std::make_unique<test_support::ScratchDir>(); }
  void cleanup() { dir_.reset(); }

  // Qt Test does not run the _data slots as tests; it calls each one to fill the table of rows for
  // the slot of the same name.
  void ExportedPngIsTheWindowsResultScreen_data();
  void ExportedPngIsTheWindowsResultScreen();
  void ExportedPdfIsOnePage();
  void ExportedTicketMarksEveryOutcomeItCovers();
  void PdfDrawsTheSheetAsVectorArt();
  void NoRoundShownOrNoWayToWriteGivesNoFile_data();
  void NoRoundShownOrNoWayToWriteGivesNoFile();
  void OptionsAreReadOnlyWhenTheProgramsOwn_data();
  void OptionsAreReadOnlyWhenTheProgramsOwn();
  void VersionIsTheProjectsAndTheInformationPageShowsIt();

 private:
  QString Path(const char* name) const {
    return QString::fromStdString((dir_->path() / name).string());
  }

  std::unique_ptr<test_support::ScratchDir> dir_;
};

void SheetExportTest::ExportedPngIsTheWindowsResultScreen_data() {
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<QString>("round");  // typed into the window; empty: start-up's
  QTest::addColumn<int>("level_index");
  // The level index is not used in this row: with an empty round the test leaves the window as it
  // came up.
  QTest::newRow("as at start-up") << QStringList() << QString() << 2;
  // --level counts from 1 and the combo box from 0, so level 5 is index 4.
  QTest::newRow("round and level")
      << QStringList({"--round", "60", "--level", "5"}) << QStringLiteral("60") << 4;
}

// Exports the sheet in a child process, then brings the real window to the same round and level
// over the same folder and compares pixel by pixel.
void SheetExportTest::ExportedPngIsTheWindowsResultScreen() {
  QFETCH(QStringList, options);
  QFETCH(QString, round);
  QFETCH(int, level_index);
  test_support::CopySampleData(*dir_);
  const Finished run =
      RunProgram(dir_->path(), QStringList({"--export-sheet", "sheet.png"}) + options);
  QCOMPARE(run.exit_code, 0);
  const QImage sheet(Path("sheet.png"));
  // An image that could not be loaded has size 0 x 0, so a missing or broken file fails here as
  // well.
  QCOMPARE(sheet.size(), QSize(483, 411));

  // Declared before the form, which is handed its address, so that the log outlives it.
  test_support::ServiceLog log;
  TMainForm form(test_support::RecordingServices(&log, dir_->path()));
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  auto* panel = form.findChild<QWidget*>(QStringLiteral("Panel1"));
  if (!round.isEmpty()) {
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("Image4")), Qt::LeftButton, {},
                      QPoint(20, 200));
    // Round and level are both set before the click on Button1, which runs the forecast with them.
    form.findChild<QLineEdit*>(QStringLiteral("EditNum"))->setText(round);
    form.findChild<QComboBox*>(QStringLiteral("ShiBoriLebelBox"))->setCurrentIndex(level_index);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
  }
  // grab() would render a hidden panel as well, so its visibility is checked separately.
  QVERIFY(panel->isVisible());
  QVERIFY(log.boxes.empty());
  // Both images need the same pixel format before they are compared; the loaded PNG's is taken.
  const QImage shown = panel->grab().toImage().convertToFormat(sheet.format());
  // The sheet is larger than the panel, so the panel's rectangle is cut out of it first. An empty
  // string means no difference.
  QCOMPARE(test_support::FirstDifference(sheet.copy(panel->geometry()), shown), QString());
}

void SheetExportTest::ExportedPdfIsOnePage() {
  test_support::CopySampleData(*dir_);
  // The capitals check that the extension chooses the format regardless of case.
  QCOMPARE(RunProgram(dir_->path(), {"--export-sheet", "sheet.PDF"}).exit_code, 0);
  QVERIFY(test_support::IsPdfOfPages(dir_->Read("sheet.PDF"), 1));
}

// Looks at one pixel for each of the 13 x 3 places a mark can stand and compares it with the
// ticket the core makes for the same budget and ratings.
void SheetExportTest::ExportedTicketMarksEveryOutcomeItCovers() {
  test_support::CopySampleData(*dir_);
  const Finished run = RunProgram(
      dir_->path(), {"--export-sheet", "ticket.png", "--budget", "10000", "--ratings", "refit"});
  QCOMPARE(run.exit_code, 0);
  const QImage sheet(Path("ticket.png"));
  // The choices of the command above: refit ratings, and window 0, which is what the program takes
  // without --window.
  const WalkForward walk = WalkForwardOnFile(dir_->path(), {RatingsInForce::kRefit, 0});
  // No --round was given, so the exported round is the last one forecast.
  const std::optional<Ticket> ticket = BestTicketFor(walk.forecasts.back(), 10000);
  QVERIFY(ticket);
  int doubled_rows = 0;
  for (size_t k = 0; k < 13; ++k) {
    // A string of outcome digits: one digit is a single, two a double, three a triple.
    const std::string& marks = ticket->marks[k];
    doubled_rows += marks.size() > 1;
    for (const Pick outcome : {kHomeWin, kDraw, kAwayWin}) {
      // The middle of the solid mark, where the sheet itself is never black.
      const QPoint middle(MarkLeft(outcome) + 3, ResultRowTop(k) + 6);
      const bool marked = marks.find(static_cast<char>('0' + outcome)) != std::string::npos;
      // Compared both ways, so a mark too many fails just as a missing one does.
      QCOMPARE(sheet.pixelColor(middle) == QColor(Qt::black), marked);
    }
  }
  // With singles alone the loop would never have met a row with two marks. At 100 yen a line the
  // budget pays for 100 lines; five doubles and a triple, for example, make 96.
  QVERIFY(doubled_rows > 0);  // 10,000 yen buys doubles or triples
}

void SheetExportTest::PdfDrawsTheSheetAsVectorArt() {
  test_support::CopySampleData(*dir_);
  QCOMPARE(RunProgram(dir_->path(), {"--export-sheet", "sheet.pdf", "--budget", "1000"}).exit_code,
           0);
  const std::string pdf = dir_->Read("sheet.pdf");
  QVERIFY(test_support::IsPdfOfPages(pdf, 1));
  // Neither the sheet nor anything on it is a picture of pixels; the texts
  // are text.
  QVERIFY(pdf.find("/Subtype /Image") == std::string::npos);
  // Also backs the check before it: names such as /Font can be read in the file's bytes, so an
  // image would have been found by the same kind of search.
  QVERIFY(pdf.find("/Font") != std::string::npos);
}

void SheetExportTest::NoRoundShownOrNoWayToWriteGivesNoFile_data() {
  QTest::addColumn<QString>("round_file");  // "sample", "decided", "bad" or none
  // The file's name in the data folder; "unwritable" for such a folder.
  QTest::addColumn<QString>("target");
  // A %1 in the message is replaced by the target's folder when the test runs.
  QTest::addColumn<QString>("message");
  QTest::newRow("no data") << ""
                           << "sheet.png"
                           << "kanaboshi: ファイルが見つかりません.";
  QTest::newRow("a result that does not convert") << "bad"
                                                  << "sheet.png"
                                                  << "kanaboshi: 'x' は数値ではありません.";
  QTest::newRow("the file ends before a round to show")
      << "decided"
      << "sheet.pdf"
      << "kanaboshi: the round card file ended without a round to show";
  QTest::newRow("a folder that cannot be written")
      << "sample"
      << "unwritable"
      << "kanaboshi: ファイルへのアクセスが拒否されました.";
  QTest::newRow("a folder that is missing") << "sample"
                                            << "missing/sheet.png"
                                            << "kanaboshi: 書き出し先のフォルダ %1 がありません。";
}

// Each row has to end in exit code 1, its message on standard error and no file, whether the data
// or the target is at fault.
void SheetExportTest::NoRoundShownOrNoWayToWriteGivesNoFile() {
  QFETCH(QString, round_file);
  QFETCH(QString, target);
  QFETCH(QString, message);
  if (!round_file.isEmpty()) test_support::CopySampleData(*dir_);
  // Replaces the sample's Toto.dat, so it has to come after the copy.
  if (round_file == "decided") dir_->Write("Toto.dat", test_support::DecidedRounds(40));
  if (round_file == "bad") dir_->Write("Toto.dat", test_support::DecidedRounds(40, 35));
  std::filesystem::path file = dir_->path() / target.toStdString();
  if (target == "unwritable") {
    const std::filesystem::path folder = test_support::UnwritableFolder(*dir_);
    // Skips this row only, for systems where such a folder cannot be made.
    if (folder.empty()) QSKIP("no folder that cannot be written");
    file = folder / "sheet.png";
  }
  const Finished run = RunProgram(
      dir_->path(), {"--export-sheet", QString::fromStdString(file.string()), "--round", "99"});
  QCOMPARE(run.exit_code, 1);
  // A message without %1 stays as it is. For missing/sheet.png the folder filled in is the scratch
  // folder's "missing".
  message = message.arg(QString::fromStdString(file.parent_path().string()));
  // The line break pins the end of the message, while contains() allows other lines on standard
  // error.
  QVERIFY2(run.error_output.contains(message + "\n"), qPrintable(run.error_output));
  // A failed export must not leave an empty or partial file either.
  QVERIFY(!std::filesystem::exists(file));
}

void SheetExportTest::OptionsAreReadOnlyWhenTheProgramsOwn_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("action");
  QTest::addColumn<QString>("expected");  // the export's fields, or the error's start
  const int window = static_cast<int>(CommandLineAction::kStartWindow);
  const int usage = static_cast<int>(CommandLineAction::kUsageError);
  const int sheet = static_cast<int>(CommandLineAction::kExportSheet);
  // For rows that start the window, the expected text is not compared.
  QTest::newRow("none") << QStringList() << window << "";
  QTest::newRow("Qt's own") << QStringList({"-platform", "offscreen"}) << window << "";
  // Taken as a cluster of short options, -stylesheet would contain -h and bring up the help
  // instead of the window.
  QTest::newRow("Qt's own, with an h in it")
      << QStringList({"-stylesheet", "x.qss"}) << window << "";
  QTest::newRow("version") << QStringList({"--version"})
                           << static_cast<int>(CommandLineAction::kPrintVersion) << "";
  QTest::newRow("help") << QStringList({"-h"}) << static_cast<int>(CommandLineAction::kPrintHelp)
                        << "";
  // "-" stands for no round given, and 2 is the level index without --level, that is level 3.
  QTest::newRow("export") << QStringList({"--export-sheet", "a.png"}) << sheet << "a.png - 2";
  QTest::newRow("export with round and level")
      << QStringList({"--export-sheet=b.Pdf", "--round", "45", "--level", "1"}) << sheet
      << "b.Pdf 45 0";
  QTest::newRow("export of a ticket") << QStringList({"--export-sheet", "c.png", "--budget", "2500",
                                                      "--ratings", "refit", "--window", "30"})
                                      << sheet << "c.png - 2 ticket 2500 refit 30";
  QTest::newRow("export of a ticket on the file's ratings")
      << QStringList({"--export-sheet", "c.png", "--budget", "100"}) << sheet
      << "c.png - 2 ticket 100 file 0";
  QTest::newRow("another extension")
      << QStringList({"--export-sheet", "a.jpg"}) << usage << "--export-sheet";
  QTest::newRow("level out of range")
      << QStringList({"--export-sheet", "a.png", "--level", "6"}) << usage << "--level";
  QTest::newRow("round without export") << QStringList({"--round", "45"}) << usage << "--round";
  // 99 is the largest budget that does not pay for one line of 100 yen.
  QTest::newRow("budget under 100 yen")
      << QStringList({"--export-sheet", "a.png", "--budget", "99"}) << usage << "--budget";
  // 1e4 would be 10000 as a floating-point number; the budget has to be written in plain digits.
  QTest::newRow("budget not a number")
      << QStringList({"--export-sheet", "a.png", "--budget", "1e4"}) << usage << "--budget";
  QTest::newRow("ratings neither file nor refit")
      << QStringList({"--export-sheet", "a.png", "--budget", "1000", "--ratings", "fit"}) << usage
      << "--ratings";
  // The error names --window, so -1 has to be read as its value and not as another option.
  QTest::newRow("window below 0") << QStringList({"--export-sheet", "a.png", "--budget", "1000",
                                                  "--window", "-1"})
                                  << usage << "--window";
  // The longer text tells this error from the one for a bad --ratings value, which starts with the
  // same option.
  QTest::newRow("window without budget")
      << QStringList({"--export-sheet", "a.png", "--window", "10"}) << usage
      << "--ratings and --window go with --budget";
  // The text comes from Qt's own translations, so the row holds in whichever language is
  // installed.
  QTest::newRow("an unknown option with ours")
      << QStringList({"--export-sheet", "a.png", "--colour"}) << usage
      << QCoreApplication::translate("QCommandLineParser", "Unknown option '%1'.")
             .arg(QStringLiteral("colour"));
  QTest::newRow("an argument left over")
      << QStringList({"--export-sheet", "a.png", "b.png"}) << usage << "unexpected argument";
}

void SheetExportTest::OptionsAreReadOnlyWhenTheProgramsOwn() {
  QFETCH(QStringList, arguments);
  QFETCH(int, action);
  QFETCH(QString, expected);
  // The first entry is the program's name, as in QCoreApplication::arguments(), and is not read as
  // an option.
  const CommandLineRequest request = ParseCommandLine(QStringList({"kanaboshi"}) + arguments);
  QCOMPARE(static_cast<int>(request.action), action);
  if (request.action == CommandLineAction::kExportSheet) {
    const SheetExportRequest& sheet = request.sheet;
    const QString round = sheet.round_text ? FromSjis(*sheet.round_text) : QStringLiteral("-");
    QString fields = QStringLiteral("%1 %2 %3").arg(sheet.file, round).arg(sheet.level_index);
    // The ticket part is added only when a ticket was asked for, so a ticket appearing without
    // --budget changes the text and fails.
    if (const auto& ticket = sheet.ticket) {
      fields += QStringLiteral(" ticket %1 %2 %3")
                    .arg(ticket->budget)
                    .arg(ticket->options.ratings == RatingsInForce::kRefit ? "refit" : "file")
                    .arg(ticket->options.window);
    }
    QCOMPARE(fields, expected);
  }
  if (request.action == CommandLineAction::kUsageError) {
    QVERIFY2(request.error.startsWith(expected), qPrintable(request.error));
  }
}

void SheetExportTest::VersionIsTheProjectsAndTheInformationPageShowsIt() {
  QProcess program;
  program.start(QStringLiteral(KANABOSHI_PROGRAM_PATH), {"--version"});
  QVERIFY(program.waitForFinished(30000));
  QCOMPARE(program.exitCode(), 0);
  QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
           QStringLiteral("Kanaboshi %1\n").arg(QLatin1String(kProgramVersion)));
  // With an empty version the comparison above would still hold, since both sides would lack it.
  QVERIFY(QLatin1String(kProgramVersion).size() > 0);

  // The page beside the program is its source with the version filled in.
  const std::string source =
      test_support::FileBytes(QStringLiteral(KANABOSHI_SOURCE_DIR "/resources/info.html"));
  const std::string built =
      test_support::FileBytes(QFileInfo(QStringLiteral(KANABOSHI_PROGRAM_PATH))
                                  .dir()
                                  .filePath(QStringLiteral("info.html")));
  const std::string placeholder = "@PROJECT_VERSION@";
  const size_t at = source.find(placeholder);
  // replace() below would throw on npos.
  QVERIFY(at != std::string::npos);
  std::string expected = source;
  // Replaces the first placeholder only, so the comparison also requires that the source has just
  // one.
  expected.replace(at, placeholder.size(), kProgramVersion);
  QCOMPARE(built, expected);
  QVERIFY(built.find(std::string("Ver") + kProgramVersion) != std::string::npos);
}

}  // namespace kanaboshi

QTEST_MAIN(kanaboshi::SheetExportTest)
#include "sheet_export_test.moc"
