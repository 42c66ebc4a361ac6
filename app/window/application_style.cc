/*
 * Passes standard icon requests on to the proxy style, except for the tool bar extension button,
 * whose icon gets an engine that holds a loading function instead of pictures. The first call that
 * needs pixels or sizes runs the function, and the engine keeps the icon for later calls.
 */
#include "app/window/application_style.h"

#include <QIconEngine>
#include <QPainter>
#include <functional>
#include <optional>
#include <utility>

namespace kanaboshi {
namespace {

// An icon made by `load` when something first asks for its pixels or sizes.
class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> load) : load_(std::move(load)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // This QIcon::pixmap multiplies the size by the ratio itself, so the scale is divided out
    // first: 32x32 at scale 2 is asked for as 16x16 at ratio 2.
    return Icon().pixmap(size / scale, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // Answered without loading: the styles give this icon.
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  DeferredIconEngine(const DeferredIconEngine& other) = default;

  const QIcon& Icon() {
    if (!icon_) icon_ = load_();
    return *icon_;
  }

  std::function<QIcon()> load_;
  std::optional<QIcon> icon_;
};

}  // namespace

QIcon ApplicationStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                                     const QWidget* widget) const {
  if (pixmap != SP_ToolBarHorizontalExtensionButton) {
    return QProxyStyle::standardIcon(pixmap, option, widget);
  }
  // The function runs after this call has returned, when `option` and `widget` may be gone, so it
  // captures neither. The base style must still exist when the icon is first drawn.
  const QStyle* base = baseStyle();
  return QIcon(new DeferredIconEngine([base, pixmap] { return base->standardIcon(pixmap); }));
}

}  // namespace kanaboshi
