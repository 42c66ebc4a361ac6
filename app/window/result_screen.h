// The result screen Panel1: the round shown over the mark sheet picture.
#ifndef KANABOSHI_APP_WINDOW_RESULT_SCREEN_H_
#define KANABOSHI_APP_WINDOW_RESULT_SCREEN_H_

#include <QFrame>
#include <QString>
#include <array>
#include <functional>

#include "forecast/ticket.h"
#include "predict/backtest.h"
#include "screens/screen_texts.h"

class QLabel;

namespace kanaboshi {

class TextLabel;

class ResultScreen : public QFrame {
 public:
  // Builds Panel1, hidden and refusing input, at its design values.
  explicit ResultScreen(QWidget* parent);

  // Runs `leave` on a click on the bare picture Image4 or on the red bar
  // Label92, both of which lead back.
  void OnClickToLeave(const std::function<void()>& leave);

  // Lays the round over the sheet: round number, digit marks, `names` (as the
  // team boxes show them, home sides first) and the match marks.
  void Fill(const ResultSheet& sheet, const std::array<QString, kTeamBoxes>& names);

  // Marks `marks` (as a ticket's: "1", "10", "102", ...) over the match rows
  // in place of the run's picks, two or three marks in a row where the ticket
  // has them. The next Fill draws the run's picks again.
  void DrawTicket(const TicketMarks& marks);

  // The picture and then the bar follow `previous` in the keyboard order.
  void ChainKeyboardOrderAfter(QWidget* previous);

  // Accepts input, shows and gives the bar the keyboard focus, so that the
  // keyboard leads back as directly as the mouse.
  void ShowAndTakeFocus();

 private:
  void AddNamesAndMarks();

  QWidget* sheet_;  // Image4
  QLabel* bar_;     // Label92

  std::array<TextLabel*, kTeamBoxes> names_{};                      // Label51-76
  QLabel* round_number_;                                            // Label1
  QLabel* tens_mark_;                                               // Label77
  QLabel* units_mark_;                                              // Label78
  std::array<QLabel*, round_card_format::kMatches> match_marks_{};  // Label79-91
  // A ticket's second and third marks in each row, made when first drawn.
  std::array<std::array<QLabel*, 2>, round_card_format::kMatches> ticket_marks_{};
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_RESULT_SCREEN_H_
