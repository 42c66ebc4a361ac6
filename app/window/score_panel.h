// The score panel Panel2: a run's totals, rates and level.
#ifndef KANABOSHI_APP_WINDOW_SCORE_PANEL_H_
#define KANABOSHI_APP_WINDOW_SCORE_PANEL_H_

#include "screens/screen_texts.h"

class QFrame;
class QLabel;
class QWidget;

namespace kanaboshi {

class TextLabel;

struct ScorePanel {
  QFrame* panel = nullptr;
  TextLabel* stake = nullptr;     // Label10
  TextLabel* payout = nullptr;    // Label11
  QLabel* recovery = nullptr;     // Label12
  QLabel* hit_rate = nullptr;     // Label94
  TextLabel* level = nullptr;     // Label100
  QLabel* description = nullptr;  // Label101
};

// Builds Panel2 with its design texts, the controls painted in design order.
ScorePanel BuildScorePanel(QWidget* parent);

void ShowScoreTexts(const ScorePanel& panel, const ScorePanelTexts& texts);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_SCORE_PANEL_H_
