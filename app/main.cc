// The program kanaboshi: the application, its one window, the event loop.
#include <QApplication>

#include "app/main_form.h"
#include "app/start_up.h"
#include "app/window_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kanaboshi::SetUpApplication();
  kanaboshi::TMainForm form(kanaboshi::ProgramServices());
  kanaboshi::ShowWhenLoopStarts(&form);
  return app.exec();
}
