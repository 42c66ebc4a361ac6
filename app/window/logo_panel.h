// The logo panel Panel3: the product logo over the maker's logo. Nothing
// changes it after start-up.
#ifndef KANABOSHI_APP_WINDOW_LOGO_PANEL_H_
#define KANABOSHI_APP_WINDOW_LOGO_PANEL_H_

class QWidget;

namespace kanaboshi {

void BuildLogoPanel(QWidget* parent);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_LOGO_PANEL_H_
