// The program kanaboshi: the application, its one window, the event loop.
#include <QApplication>

#include "app/window/command_line.h"
#include "app/window/main_form.h"
#include "app/window/start_up.h"
#include "app/window/window_services.h"

int main(int argc, char** argv) {
  // A plain start reads no options, so nothing delays the first frame.
  if (argc > 1) {
    if (const std::optional<int> status = kanaboshi::RunCommandLine(argc, argv)) return *status;
  }
  QApplication app(argc, argv);
  kanaboshi::SetUpApplication();
  kanaboshi::TMainForm form(kanaboshi::ProgramServices());
  kanaboshi::ShowWhenLoopStarts(&form);
  return app.exec();
}
