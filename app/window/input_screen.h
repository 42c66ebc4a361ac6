// The input screen Panel4: the round's heading, its 13 pairings in 26 team
// boxes with the pick column, the round box, the level box and the button.
#ifndef KANABOSHI_APP_WINDOW_INPUT_SCREEN_H_
#define KANABOSHI_APP_WINDOW_INPUT_SCREEN_H_

#include <QString>
#include <array>

#include "predict/backtest.h"
#include "screens/screen_texts.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace kanaboshi {

class RoundBox;
class TeamBox;
class TextLabel;

struct InputScreen {
  QFrame* panel = nullptr;                                            // Panel4
  QLabel* heading = nullptr;                                          // LabelKumi
  std::array<TeamBox*, kTeamBoxes> team_boxes{};                      // ComboBox1-26
  std::array<TextLabel*, round_card_format::kMatches> pick_column{};  // Label37-49
  QLabel* round_caption = nullptr;                                    // Label15
  RoundBox* round_box = nullptr;                                      // EditNum
  QComboBox* level_box = nullptr;                                     // ShiBoriLebelBox
  QPushButton* predict_button = nullptr;                              // Button1
};

// Builds Panel4 in `parent` with the design texts, in the keyboard order.
InputScreen BuildInputScreen(QWidget* parent);

// Writes `text` into the pick column for match `k` (0-12).
void ShowPick(const InputScreen& screen, size_t k, const QString& text);

// The 26 texts as Shift-JIS bytes, home boxes first.
TeamBoxTexts ReadTeamBoxes(const InputScreen& screen);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_INPUT_SCREEN_H_
