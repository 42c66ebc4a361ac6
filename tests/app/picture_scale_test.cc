// The window's pictures at the device pixel ratio of the screen that shows
// them. ctest runs this on the offscreen platform once per ratio
// (QT_SCALE_FACTOR) and once on two screens of different ratios.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <QtMath>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/window/main_form.h"
#include "app/window/picture_data.h"
#include "app/window/start_up.h"
#include "app/window/window_services.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::kTeamsUtf8;

// The ratings of all 28 teams and one round not yet played, so that start-up
// shows the result screen.
void WriteData(const test_support::ScratchDir& dir) {
  std::string ratings;
  for (std::string_view team : kTeamsUtf8) ratings += test_support::RatingLine(team, "30", " 0");
  std::vector<test_support::TestMatch> matches;
  for (size_t k = 0; k < 13; ++k) {
    matches.push_back({std::string(kTeamsUtf8[2 * k]), std::string(kTeamsUtf8[2 * k + 1]), '-'});
  }
  dir.Write("Kanaboshi.dat", ratings);
  dir.Write("Toto.dat", test_support::RoundLines(32, matches));
}

QSize DeviceSize(QSize size, qreal ratio) {
  return {qCeil(size.width() * ratio), qCeil(size.height() * ratio)};
}

// The compiled pixels, read one by one.
QImage CompiledPixels(const PicturePixels& pixels) {
  QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      image.setPixel(x, y, pixels.pixels[y * pixels.width + x]);
    }
  }
  return image;
}

// The vector art in full colour at `size`, stretched as the build does.
QImage VectorArt(const PictureData& picture, QSize size) {
  QSvgRenderer renderer(
      QByteArray::fromRawData(picture.svg.data(), static_cast<qsizetype>(picture.svg.size())));
  renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(image.rect()));
  painter.end();
  return image.convertToFormat(QImage::Format_RGB32);
}

// The picture of ratio 1 blown up to `size`, every pixel repeated.
QImage BlownUp(const PictureData& picture, QSize size) {
  return CompiledPixels(picture.one_x).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Mean difference of two images of one size, per colour channel (0-255).
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * a.width() * a.height());
}

// The share of the n x n blocks, laid from the top left corner, whose pixels
// are all of one colour: every block of a picture blown up n times.
double UniformBlockShare(const QImage& image, int n) {
  int blocks = 0;
  int uniform = 0;
  for (int top = 0; top + n <= image.height(); top += n) {
    for (int left = 0; left + n <= image.width(); left += n) {
      bool alike = true;
      for (int y = top; y < top + n && alike; ++y) {
        for (int x = left; x < left + n && alike; ++x) {
          alike = image.pixel(x, y) == image.pixel(left, top);
        }
      }
      ++blocks;
      uniform += alike ? 1 : 0;
    }
  }
  return static_cast<double>(uniform) / blocks;
}

// The widget as the screen shows it, in device pixels.
QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct ShownPicture {
  const char* name;
  const PictureData* picture;
};
const ShownPicture kShownPictures[] = {
    {"Image4", &pictures::kMarkSheet},
    {"Image3", &pictures::kTenColumnSheet},
    {"Image2", &pictures::kProductLogo},
    {"Image1", &pictures::kMakerLogo},
};

}  // namespace

class PictureScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void PicturesHaveTheScreensPixels();
  void MarkSheetIsNoBlownUpPicture();
  void IconHasTheScreensPixels();
  void ListArrowHasTheScreensPixels();
  void PicturesFollowTheWindowToAScreenOfAnotherRatio();

 private:
  // Checks that `shown` is `picture` drawn for `ratio`.
  void CheckPixels(const QImage& shown, const PictureData& picture, qreal ratio, const char* name);
  qreal Ratio() const { return form_->devicePixelRatioF(); }

  std::unique_ptr<test_support::ScratchDir> dir_;
  std::unique_ptr<TMainForm> form_;
};

void PictureScaleTest::initTestCase() {
  SetUpApplication();
  dir_ = std::make_unique<test_support::ScratchDir>();
  WriteData(*dir_);
  WindowServices services{
      .data_folder = {dir_->path()},
      .run_message_box = [](QMessageBox&) { QFAIL("no box expected"); },
      .open_url = [](const QUrl&) { return true; },
      .addresses = DefaultWebAddresses(),
      .ask_save_path = [](QWidget*, const QString&, const QStringList&) { return QString(); },
      .run_print_dialog = [](QWidget*, QPrinter&) { return false; }};
  form_ = std::make_unique<TMainForm>(std::move(services));
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  qInfo("device pixel ratio %.2f", Ratio());
}

void PictureScaleTest::cleanupTestCase() {
  form_.reset();
  dir_.reset();
}

void PictureScaleTest::CheckPixels(const QImage& shown, const PictureData& picture, qreal ratio,
                                   const char* name) {
  // Drawn over whole device pixels; the screen shows them as far as the area
  // reaches.
  const QSize one_x(picture.one_x.width, picture.one_x.height);
  const QSize drawn_size = DeviceSize(one_x, ratio);
  QCOMPARE(shown.size(), one_x * ratio);
  const auto seen = [&shown](const QImage& image) { return image.copy(shown.rect()); };
  if (ratio == 1) {
    QVERIFY2(shown == CompiledPixels(picture.one_x), name);
  } else if (ratio == 2) {
    QVERIFY2(shown == CompiledPixels(picture.two_x), name);
  } else {
    // Drawn from the vector art: as near to it as the palette of the
    // compiled pixels is, and far nearer than the blown-up picture.
    const QImage art = seen(VectorArt(picture, drawn_size));
    const double drawn = MeanDifference(shown, art);
    const double blown_up = MeanDifference(seen(BlownUp(picture, drawn_size)), art);
    qInfo("%s: %.2f from the vector art, the blown-up picture %.2f", name, drawn, blown_up);
    QVERIFY2(drawn < 1.0, name);
    QVERIFY2(drawn < blown_up / 4, name);
  }
}

// Each picture has one device pixel for each of the screen's, of the
// build's pixels on ratio 1 and 2, drawn from the vector art on any other.
void PictureScaleTest::PicturesHaveTheScreensPixels() {
  for (const ShownPicture& shown : kShownPictures) {
    auto* widget = form_->findChild<QWidget*>(QLatin1String(shown.name));
    QVERIFY(widget);
    CheckPixels(Grab(widget), *shown.picture, Ratio(), shown.name);
  }
}

// A picture blown up n times is made of n x n blocks of one colour each; the
// mark sheet drawn for the screen is not.
void PictureScaleTest::MarkSheetIsNoBlownUpPicture() {
  const int n = qRound(Ratio());
  if (n < 2 || n != Ratio()) QSKIP("needs a whole ratio above 1");
  QImage sheet = Grab(form_->findChild<QWidget*>(QStringLiteral("Image4")));
  const double shown = UniformBlockShare(sheet, n);
  const double blown_up = UniformBlockShare(BlownUp(pictures::kMarkSheet, sheet.size()), n);
  qInfo("uniform %d x %d blocks of the mark sheet: %.1f%%, blown up from ratio 1: %.1f%%", n, n,
        100 * shown, 100 * blown_up);
  QCOMPARE(blown_up, 1.0);
  QVERIFY(shown < 0.9);
}

void PictureScaleTest::IconHasTheScreensPixels() {
  const QIcon icon = QApplication::windowIcon();
  // The window system takes the icon at its one size, at the screen's ratio.
  QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(64, 64)}));
  const QPixmap pixmap = icon.pixmap(QSize(64, 64), Ratio());
  QCOMPARE(pixmap.devicePixelRatio(), Ratio());
  const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(shown.size(), DeviceSize(QSize(64, 64), Ratio()));
  // Its corners are transparent: the alpha channel is kept.
  QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
  CheckPixels(shown.convertToFormat(QImage::Format_RGB32), pictures::kIcon, Ratio(), "icon");
}

// The team boxes' list arrow is drawn for the screen, not blown up.
void PictureScaleTest::ListArrowHasTheScreensPixels() {
  auto* button = form_->findChild<QWidget*>(QStringLiteral("ComboBox1"))->findChild<QToolButton*>();
  QVERIFY(button);
  const QPixmap arrow = button->icon().pixmap(QSize(16, 16), Ratio());
  QCOMPARE(arrow.size(), QSize(16, 16) * Ratio());
  QCOMPARE(arrow.devicePixelRatio(), Ratio());
}

// Moved to a screen of another ratio, the window draws its pictures again.
void PictureScaleTest::PicturesFollowTheWindowToAScreenOfAnotherRatio() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) QSKIP("needs two screens");
  QScreen* other = screens[0] == form_->screen() ? screens[1] : screens[0];
  const qreal ratio_before = Ratio();
  QVERIFY(other->devicePixelRatio() != ratio_before);
  auto* sheet = form_->findChild<QWidget*>(QStringLiteral("Image4"));
  Grab(sheet);  // drawn once at the first screen's ratio

  form_->move(other->geometry().topLeft() + QPoint(20, 20));
  QTRY_COMPARE(form_->screen(), other);
  QCOMPARE(Ratio(), other->devicePixelRatio());
  CheckPixels(Grab(sheet), pictures::kMarkSheet, Ratio(), "Image4");
}

}  // namespace kanaboshi

QTEST_MAIN(kanaboshi::PictureScaleTest)
#include "picture_scale_test.moc"
