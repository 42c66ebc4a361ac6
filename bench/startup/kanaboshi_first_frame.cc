// The program's start-up order, ended at its first shown frame.
#include <QApplication>

#include "app/window/main_form.h"
#include "app/window/start_up.h"
#include "app/window/window_services.h"
#include "bench/startup/first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kanaboshi::SetUpApplication();
  kanaboshi::TMainForm form(kanaboshi::ProgramServices());
  kanaboshi::ExitAfterFirstFrame(&form);
  kanaboshi::ShowWhenLoopStarts(&form);
  return app.exec();
}
