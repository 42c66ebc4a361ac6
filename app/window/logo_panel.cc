/*
 * Builds a panel with two pictures, one above the other, owned by the panel through Qt's parent
 * link.
 */
#include "app/window/logo_panel.h"

#include <QFrame>

#include "app/window/controls.h"
#include "app/window/picture.h"
#include "app/window/picture_data.h"

namespace kanaboshi {

void BuildLogoPanel(QWidget* parent) {
  QFrame* panel =
      AddPanel(parent, "Panel3", QStringLiteral("ロゴ"), QRect(264, 0, 217, 157), ButtonFace());
  auto* product = new Picture(pictures::kProductLogo, QRect(4, 4, 209, 112), panel);
  product->setObjectName(QStringLiteral("Image2"));
  product->setAccessibleName(QStringLiteral("Kanaboshi のロゴ"));
  // Starts at 116, where the picture above ends (4 + 112), and ends at 153, leaving 4 of the
  // panel's 157 pixels below.
  auto* maker = new Picture(pictures::kMakerLogo, QRect(4, 116, 209, 37), panel);
  maker->setObjectName(QStringLiteral("Image1"));
  maker->setAccessibleName(QStringLiteral("Tsukishiro のロゴ"));
}

}  // namespace kanaboshi
