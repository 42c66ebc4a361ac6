/*
 * Builds the score panel's controls once and later rewrites the six texts that change.
 * BuildScorePanel returns plain pointers to just those six; the picture, heading, percent signs
 * and captions stay as built. ShowScoreTexts needs a struct that BuildScorePanel has filled,
 * because a default one holds null pointers, which it does not check.
 */
#include "app/window/score_panel.h"

#include <QFrame>
#include <QLabel>

#include "app/window/controls.h"
#include "app/window/fonts.h"
#include "app/window/picture.h"
#include "app/window/picture_data.h"
#include "app/window/shift_jis_text.h"

namespace kanaboshi {
namespace {

// The captions of the two rates, which also name each rate for a screen
// reader: it reads the captions apart from the numbers.
QString RecoveryRateCaption() { return QStringLiteral("回収率"); }
QString HitRateCaption() { return QStringLiteral("的中率"); }

LabelLook RateSignLook() {
  return {WindowFont(Face::kDhpExtraBoldGothic, 27, Weight::kBold), Qt::blue};
}
LabelLook TotalLook() { return {WindowFont(Face::kJspGothic, 15, Weight::kBold), Qt::red}; }
LabelLook RateCaptionLook(const QColor& colour) {
  return {WindowFont(Face::kJspGothic, 29, Weight::kBold), colour};
}
// Right-aligned, so a longer number grows to the left and its last digit stays put. The rate boxes
// end at x 28 + 141 = 169, just before the percent signs at 175.
LabelLook RateLook() {
  return {WindowFont(Face::kDhpExtraBoldGothic, 35, Weight::kBold), Qt::blue, std::nullopt,
          Qt::AlignRight | Qt::AlignTop};
}

}  // namespace

// Positions are relative to the panel, which clips its children to 217 by 255 pixels. The lowest
// control, the description, ends at 229 + 15 = 244.
ScorePanel BuildScorePanel(QWidget* parent) {
  ScorePanel s;
  s.panel =
      AddPanel(parent, "Panel2", QStringLiteral("成績"), QRect(264, 156, 217, 255), Qt::white);
  QWidget* p = s.panel;
  auto* image3 = new Picture(pictures::kTenColumnSheet, QRect(4, 24, 205, 125), p);
  image3->setObjectName(QStringLiteral("Image3"));
  image3->setAccessibleName(QStringLiteral("マークシート（10列）"));
  AddLabel(p, "Label13", QStringLiteral("％"), {175, 43}, RateSignLook());
  AddFixedLabel(p, "Label14", QStringLiteral("成績"), QRect(1, 1, 215, 21),
                {WindowFont(Face::kDfHeiseiGothicW5, 21, Weight::kBold), Qt::red,
                 QColor(Qt::darkBlue), Qt::AlignCenter});
  s.stake = AddLabel(p, "Label10", QStringLiteral("掛金総額："), {7, 161}, TotalLook());
  s.payout = AddLabel(p, "Label11", QStringLiteral("回収総額："), {7, 189}, TotalLook());
  AddLabel(p, "Label93", QStringLiteral("％"), {175, 95}, RateSignLook());
  // Each rate's caption in fuchsia over a black copy 3 left and 2 up.
  AddLabel(p, "Label95", RecoveryRateCaption(), {28, 24}, RateCaptionLook(Qt::black));
  AddLabel(p, "Label96", HitRateCaption(), {28, 76}, RateCaptionLook(Qt::black));
  // A sibling created later is painted on top, so the fuchsia pair must be added after the black
  // pair, or the shadows would cover the captions.
  AddLabel(p, "Label99", HitRateCaption(), {31, 78}, RateCaptionLook(Qt::magenta));
  AddLabel(p, "Label97", RecoveryRateCaption(), {31, 26}, RateCaptionLook(Qt::magenta));
  s.recovery = AddFixedLabel(p, "Label12", QStringLiteral("0"), QRect(28, 35, 141, 38), RateLook());
  s.hit_rate = AddFixedLabel(p, "Label94", QStringLiteral("0"), QRect(28, 87, 141, 38), RateLook());
  NameByCaption(s.recovery, RecoveryRateCaption());
  NameByCaption(s.hit_rate, HitRateCaption());
  s.level = AddLabel(p, "Label100", QStringLiteral("絞込みレベル"), {22, 214}, TotalLook());
  LabelLook description_look = TotalLook();
  // Texts of different lengths all end at x 20 + 181 = 201.
  description_look.alignment = Qt::AlignRight | Qt::AlignTop;
  s.description = AddFixedLabel(p, "Label101", QStringLiteral("説明"), QRect(20, 229, 181, 15),
                                description_look);
  return s;
}

// Shows each text as passed, adding no heading or unit. Each rate is named again after its number
// is set, in the same order as at build time.
void ShowScoreTexts(const ScorePanel& panel, const ScorePanelTexts& texts) {
  panel.stake->SetText(FromSjis(texts.stake));
  panel.payout->SetText(FromSjis(texts.payout));
  panel.recovery->setText(FromSjis(texts.recovery));
  NameByCaption(panel.recovery, RecoveryRateCaption());
  panel.hit_rate->setText(FromSjis(texts.hit_rate));
  NameByCaption(panel.hit_rate, HitRateCaption());
  panel.level->SetText(FromSjis(texts.level));
  panel.description->setText(FromSjis(texts.description));
}

}  // namespace kanaboshi
