/*
 * Paints a ListeningPicture as one or two rows of loudness envelopes on a rounded panel.
 * setPicture stores the picture and asks Qt for a repaint. paintEvent splits the panel into rows
 * and gives every strip the same span, the longer duration, so both share one time scale.
 * drawStrip then lays out each row's name, axis, length and shape.
 */
#include "view/loudness_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

#include "view/arabic_font.h"

namespace hifz {
namespace {

const QColor kPanel(0x0e, 0x3f, 0x38, 238);
const QColor kEdge(0xc9, 0xa6, 0x46);
const QColor kName(0xf6, 0xe7, 0xb0);
const QColor kLength(0xd8, 0xc2, 0x83);
const QColor kAxis(0xf6, 0xe7, 0xb0, 60);
const QColor kReciter(0xe0, 0xb8, 0x4c);
const QColor kLearner(0x8f, 0xd6, 0xc1);

constexpr qreal kMargin = 10;
constexpr qreal kNameWidth = 54;
constexpr qreal kLengthWidth = 56;
constexpr qreal kRowGap = 6;
constexpr qreal kGap = 6;
// Silence still shows as a thread, so the strip's length can be seen.
constexpr qreal kThinnest = 0.6;

QFont arabic(double points, bool bold) {
  QFont font(kArabicFont);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The sound's loudness mirrored about the row's middle line, from the right.
QPainterPath envelope(const std::vector<float>& levels, const QRectF& axis) {
  // Each level gets a fixed column width, so a strip with fewer than kColumns levels stops short
  // of the axis's left end.
  const qreal column = axis.width() / ListeningPicture::kColumns;
  const qreal middle = axis.center().y();
  const qreal half = axis.height() / 2;
  auto reach = [&](float level) {
    // Maps kQuietestDb to 0 and 0 dB to 1: were kQuietestDb -60, a level of -15 would reach 45/60
    // = 0.75 of the half-height.
    const qreal loudness = (level - ListeningPicture::kQuietestDb) / -ListeningPicture::kQuietestDb;
    return std::max(kThinnest, std::clamp<qreal>(loudness, 0, 1) * half);
  };
  QPainterPath path;
  // Traced leftward along the top edge at each column's centre, down to the middle where the last
  // column ends, then back rightward along the bottom, so the shape mirrors about the middle line.
  path.moveTo(axis.right(), middle);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const qreal x = axis.right() - (static_cast<qreal>(i) + 0.5) * column;
    path.lineTo(x, middle - reach(levels[i]));
  }
  const qreal end = axis.right() - static_cast<qreal>(levels.size()) * column;
  path.lineTo(end, middle);
  // Counts down from size-1 to 0 without unsigned wrap-around, and runs no times for empty levels.
  for (std::size_t i = levels.size(); i-- > 0;) {
    const qreal x = axis.right() - (static_cast<qreal>(i) + 0.5) * column;
    path.lineTo(x, middle + reach(levels[i]));
  }
  path.closeSubpath();
  return path;
}

// The strip's length is written just past its end, where the sound ends.
void drawStrip(QPainter& painter, const LoudnessStrip& strip, double span, const QRectF& row,
               QColor colour) {
  const QRectF name(row.right() - kNameWidth, row.top(), kNameWidth, row.height());
  const QRectF axis(row.left() + kLengthWidth, row.top(),
                    name.left() - kGap - row.left() - kLengthWidth, row.height());
  const qreal middle = axis.center().y();
  // Where the sound ends, scaled by the shared span: a 2 s strip on a 300-pixel axis with a 4 s
  // span ends 150 pixels left of the right edge; a zero span puts the end at the right edge
  // instead of dividing by zero.
  const qreal end = axis.right() - (span > 0 ? axis.width() * strip.seconds / span : 0);
  const QString length = QString::fromStdString(strip.length);
  const QFont lengthFont = arabic(10, false);
  // The room left of the axis holds the longest length.
  const qreal lengthRight = end - kGap;
  const qreal lengthLeft = lengthRight - QFontMetricsF(lengthFont).horizontalAdvance(length);
  // The axis both strips share, where no strip or length covers it.
  painter.setPen(QPen(kAxis, 1));
  // Drawn before the envelope, which paints over this part.
  painter.drawLine(QPointF(end, middle), QPointF(axis.right(), middle));
  if (lengthLeft - kGap > axis.left()) {
    painter.drawLine(QPointF(axis.left(), middle), QPointF(lengthLeft - kGap, middle));
  }
  // Levels give a filled envelope with no outline; without them a known duration gives a dashed
  // line; with neither, only the axis and name are drawn.
  if (!strip.levels.empty()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(envelope(strip.levels, axis));
  } else if (strip.seconds > 0) {
    // Known only by its length.
    painter.setPen(QPen(colour, 2, Qt::DashLine));
    painter.drawLine(QPointF(axis.right(), middle), QPointF(end, middle));
  }
  painter.setPen(kName);
  painter.setFont(arabic(11, true));
  // AlignAbsolute keeps AlignRight on the right although the constructor makes the widget
  // right-to-left.
  painter.drawText(name, Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(strip.name));
  painter.setPen(kLength);
  painter.setFont(lengthFont);
  painter.drawText(QRectF(row.left(), row.top(), lengthRight - row.left(), row.height()),
                   Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter, length);
}

}  // namespace

LoudnessPicture::LoudnessPicture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setLayoutDirection(Qt::RightToLeft);
}

void LoudnessPicture::setPicture(ListeningPicture picture) {
  picture_ = std::move(picture);
  update();
}

void LoudnessPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF panel = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(QPen(kEdge, 2));
  painter.setBrush(kPanel);
  painter.drawRoundedRect(panel, 10, 10);

  const QRectF inside = panel.adjusted(kMargin, kMargin, -kMargin, -kMargin);
  const double span = std::max(picture_.take.seconds, picture_.verse.seconds);
  if (!picture_.hasVerse) {
    drawStrip(painter, picture_.take, span, inside, kLearner);
    return;
  }
  const qreal rowHeight = (inside.height() - kRowGap) / 2;
  drawStrip(painter, picture_.verse, span,
            QRectF(inside.topLeft(), QSizeF(inside.width(), rowHeight)), kReciter);
  drawStrip(painter, picture_.take, span,
            QRectF(inside.left(), inside.top() + rowHeight + kRowGap, inside.width(), rowHeight),
            kLearner);
}

}  // namespace hifz
