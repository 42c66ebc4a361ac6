/*
 * Turns the program's arguments into a CommandLineRequest and carries it out. ParseCommandLine
 * only decides and reports: it prints nothing and starts no application, so a refused option comes
 * back as a request with an error text. RunCommandLine then prints, exports or returns nothing, in
 * which case argc and argv are still untouched for the window's own QApplication.
 */
#include "app/window/command_line.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "app/kanaboshi_version.h"
#include "app/output/picture_file.h"
#include "app/window/shift_jis_text.h"
#include "forecast/ticket.h"
#include "predict/prediction.h"
#include "screens/analysis_request.h"

namespace kanaboshi {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;

// Parsing and the help text both build their parser from these definitions, so the two list the
// same options.
struct Options {
  QCommandLineOption export_sheet{QStringLiteral("export-sheet"),
                                  QStringLiteral("Draw the result screen to FILE (.png or .pdf) "
                                                 "without a window, then exit."),
                                  QStringLiteral("FILE")};
  QCommandLineOption round{QStringLiteral("round"),
                           QStringLiteral("The round box's text (default: the last round)."),
                           QStringLiteral("TEXT")};
  QCommandLineOption level{QStringLiteral("level"),
                           QStringLiteral("Narrowing level 1-5 (default: 3)."),
                           QStringLiteral("LEVEL")};
  QCommandLineOption budget{QStringLiteral("budget"),
                            QStringLiteral("Draw the best ticket within YEN (100 or more) instead "
                                           "of the level's picks."),
                            QStringLiteral("YEN")};
  QCommandLineOption ratings{
      QStringLiteral("ratings"),
      QStringLiteral("With --budget: the ratings the forecast rests on, file (default) or refit."),
      QStringLiteral("file|refit")};
  QCommandLineOption window{QStringLiteral("window"),
                            QStringLiteral("With --budget: earlier rounds that train the "
                                           "forecast (default 0: every round from 32)."),
                            QStringLiteral("W")};
  QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Print the version.")};
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Print this help.")};
};

void AddOptions(QCommandLineParser* parser, const Options& options) {
  parser->setApplicationDescription(
      QStringLiteral("Kanaboshi: toto predictions. Without options it opens its window."));
  // Qt's own single-dash options, such as -stylesheet, stay whole words, so
  // none of their letters reads as -h.
  parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser->addOptions({options.export_sheet, options.round, options.level, options.budget,
                      options.ratings, options.window, options.version, options.help});
}

CommandLineRequest UsageError(const QString& error) {
  return {CommandLineAction::kUsageError, {}, error};
}

// An option missing from this list would, when given alone, count as none of the program's own and
// start the window.
bool AnyOwnOptionSet(const QCommandLineParser& parser, const Options& options) {
  for (const QCommandLineOption* option :
       {&options.export_sheet, &options.round, &options.level, &options.budget, &options.ratings,
        &options.window, &options.version, &options.help}) {
    if (parser.isSet(*option)) return true;
  }
  return false;
}

// The value of `option` as a whole number, or nothing.
std::optional<qlonglong> NumberOf(const QCommandLineParser& parser,
                                  const QCommandLineOption& option) {
  // toLongLong clears `ok` for an empty text, trailing letters or a number beyond 64 bits, so 0 is
  // returned only when 0 was typed.
  bool ok = false;
  const qlonglong value = parser.value(option).toLongLong(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

// The ticket that --budget, --ratings and --window ask for; nothing, with
// `error` set, when one of them is refused.
std::optional<SheetTicket> TicketRequest(const QCommandLineParser& parser, const Options& options,
                                         QString* error) {
  SheetTicket ticket;
  const auto budget = NumberOf(parser, options.budget);
  // Text that is no number and a number outside the accepted range get the same message.
  if (!budget || !IsTicketBudget(*budget)) {
    *error = QStringLiteral("--budget: ") + FromSjis(BudgetRefusal());
    return std::nullopt;
  }
  ticket.budget = *budget;
  const QString ratings = parser.value(options.ratings);
  // An absent --ratings and the word file both leave the default that SheetTicket starts with. The
  // comparison is exact, so Refit is refused.
  if (ratings == QLatin1String("refit")) {
    ticket.options.ratings = RatingsInForce::kRefit;
  } else if (parser.isSet(options.ratings) && ratings != QLatin1String("file")) {
    *error = QStringLiteral("--ratings: file or refit");
    return std::nullopt;
  }
  if (parser.isSet(options.window)) {
    const auto window = NumberOf(parser, options.window);
    if (!window || !IsTrainingWindow(*window)) {
      *error = QStringLiteral("--window: ") + FromSjis(TrainingWindowRefusal());
      return std::nullopt;
    }
    // The cast checks nothing itself; it relies on IsTrainingWindow having accepted only values
    // that fit 32 bits.
    ticket.options.window = static_cast<int32_t>(*window);
  }
  return ticket;
}

// Checks the options one after another and returns the first refusal, before anything is drawn.
// Options that were not given leave the defaults of SheetExportRequest in place.
CommandLineRequest ExportRequest(const QCommandLineParser& parser, const Options& options) {
  CommandLineRequest request{CommandLineAction::kExportSheet, {}, {}};
  request.sheet.file = parser.value(options.export_sheet);
  if (!PictureFormatOf(request.sheet.file)) {
    return UsageError(QStringLiteral("--export-sheet: the file name must end in .png or .pdf"));
  }
  if (parser.isSet(options.round)) request.sheet.round_text = ToSjis(parser.value(options.round));
  if (parser.isSet(options.level)) {
    bool ok = false;
    const int level = parser.value(options.level).toInt(&ok);
    // The 5 in the message and in the option's help is plain text, so both must follow a change to
    // kLevels.
    if (!ok || level < 1 || level > kLevels) {
      return UsageError(QStringLiteral("--level: a level from 1 to 5"));
    }
    // The option counts from 1 and the index from 0: --level 3 becomes index 2.
    request.sheet.level_index = level - 1;
  }
  if (parser.isSet(options.budget)) {
    QString error;
    request.sheet.ticket = TicketRequest(parser, options, &error);
    // An empty ticket here can only mean a refusal, and TicketRequest has then filled `error`.
    if (!request.sheet.ticket) return UsageError(error);
  } else if (parser.isSet(options.ratings) || parser.isSet(options.window)) {
    // Both options act only on a ticket, which exists only with --budget, so they are refused
    // rather than silently ignored.
    return UsageError(QStringLiteral("--ratings and --window go with --budget"));
  }
  return request;
}

// A core application is enough to supply the name, so the help needs no display. helpText returns
// the text, where showHelp would end the process before RunCommandLine could return its status.
void PrintHelp(int& argc, char** argv) {
  // The help names the program as it was started, which Qt takes from the
  // application object.
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  Options options;
  AddOptions(&parser, options);
  std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
}

int ExportSheetOffscreen(int& argc, char** argv, const SheetExportRequest& request) {
  // Qt picks its platform while QApplication is constructed, so the variable has to be set before
  // the next line.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return ExportSheet(".", request);
}

}  // namespace

CommandLineRequest ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  Options options;
  AddOptions(&parser, options);
  // parse reports a failure through its result, where process would print it and exit. That
  // matters because Qt's own options fail here as unknown: `-platform offscreen` alone must still
  // reach the window, while together with --version it is a usage error.
  const bool parsed = parser.parse(arguments);
  // Options that are not the program's own belong to Qt, as they always did.
  if (!AnyOwnOptionSet(parser, options)) return {};
  if (!parsed) return UsageError(parser.errorText());
  // Stray words are refused only next to one of the program's own options; alone they start the
  // window.
  if (!parser.positionalArguments().isEmpty()) {
    return UsageError(QStringLiteral("unexpected argument: ") + parser.positionalArguments()[0]);
  }
  // Help comes before version and both come before the sheet options, so --help --version prints
  // the help.
  if (parser.isSet(options.help)) return {CommandLineAction::kPrintHelp, {}, {}};
  if (parser.isSet(options.version)) return {CommandLineAction::kPrintVersion, {}, {}};
  if (!parser.isSet(options.export_sheet)) {
    return UsageError(QStringLiteral(
        "--round, --level, --budget, --ratings and --window go with --export-sheet"));
  }
  return ExportRequest(parser, options);
}

std::optional<int> RunCommandLine(int& argc, char** argv) {
  QStringList arguments;
  // No application object exists yet, so the arguments are decoded from argv here instead of being
  // asked from Qt.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const CommandLineRequest request = ParseCommandLine(arguments);
  switch (request.action) {
    case CommandLineAction::kStartWindow:
      return std::nullopt;
    case CommandLineAction::kPrintVersion:
      std::printf("Kanaboshi %s\n", kProgramVersion);
      return kExitOk;
    case CommandLineAction::kPrintHelp:
      PrintHelp(argc, argv);
      return kExitOk;
    case CommandLineAction::kExportSheet:
      return ExportSheetOffscreen(argc, argv, request.sheet);
    case CommandLineAction::kUsageError:
      std::fprintf(stderr, "kanaboshi: %s\n", request.error.toLocal8Bit().constData());
      return kExitUsage;
  }
  // Reached only if `action` holds none of the enumerators. The switch has no default, so a
  // compiler can warn about an enumerator it does not handle.
  return kExitUsage;
}

}  // namespace kanaboshi
