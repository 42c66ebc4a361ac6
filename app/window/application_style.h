// The application's style: the platform's own, with nothing drawn
// differently.
#ifndef KANABOSHI_APP_WINDOW_APPLICATION_STYLE_H_
#define KANABOSHI_APP_WINDOW_APPLICATION_STYLE_H_

#include <QProxyStyle>

namespace kanaboshi {

class ApplicationStyle : public QProxyStyle {
 public:
  // The menu bar's overflow button, which a window of fixed size never shows,
  // gets an icon that loads its pictures only when first drawn. Loading them
  // at once probes every image format plugin before the first frame (see
  // bench/README.md).
  QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_APPLICATION_STYLE_H_
