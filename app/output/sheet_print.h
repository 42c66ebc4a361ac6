// The result screen's sheet printed.
#ifndef KANABOSHI_APP_OUTPUT_SHEET_PRINT_H_
#define KANABOSHI_APP_OUTPUT_SHEET_PRINT_H_

class QPrinter;
class QWidget;

namespace kanaboshi {

// Prints the sheet fitted to the printer's page at 300 dots per inch; a
// printer that prints to a file writes it safely as a PDF. Throws the core's
// Error when the printer cannot be started or the file written.
void PrintSheet(QWidget* result_screen, QPrinter* printer);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_OUTPUT_SHEET_PRINT_H_
