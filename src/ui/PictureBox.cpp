/*
 * A widget that holds one decoded QImage and draws it scaled to fit and centred, optionally on a
 * rounded panel with a border. Incoming bytes go through decodedPicture(), which reads only the
 * header size first, refuses pictures over kMaxSide, and lets the reader shrink large pictures
 * while decoding. Hover state only changes the border tint. A click is reported on release.
 */
#include "ui/PictureBox.h"

#include "ui/SkinArt.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace cloud {

PictureBox::PictureBox(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
}

bool PictureBox::setImageBytes(const QByteArray &bytes)
{
    // Decoded at most at the size the box shows it in device pixels, so that a large
    // picture costs what is drawn, not what was sent.
    const QImage decoded = decodedPicture(bytes, size() * devicePixelRatioF());
    setImage(decoded);
    // A null result still replaces the previous picture, so a failed update blanks the box.
    return !decoded.isNull();
}

QImage PictureBox::decodedPicture(const QByteArray &bytes, QSize bound)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (bytes.isEmpty() || !buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // size() reads the header alone.
    const QSize claimed = reader.size();
    // An invalid size means the header could not be read or the format is unknown.
    if (!claimed.isValid() || claimed.width() > kMaxSide || claimed.height() > kMaxSide)
        return {};
    if (bound.isValid() && !bound.isEmpty() &&
        (claimed.width() > bound.width() || claimed.height() > bound.height()))
        reader.setScaledSize(claimed.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

void PictureBox::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PictureBox::setPlaceholderText(const QString &text)
{
    m_placeholder = text;
    update();
}

void PictureBox::setClickable(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PictureBox::setPanel(bool panel)
{
    m_panel = panel;
    update();
}

void PictureBox::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void PictureBox::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void PictureBox::paintPanel(QPainter &painter)
{
    // The half-pixel inset puts the 1px antialiased stroke on whole pixels inside the widget.
    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(panel, 8, 8);
    painter.fillPath(shape, QColor(0x22, 0x29, 0x37));
    // Clipping to the rounded shape keeps the picture drawn afterwards inside the corners.
    painter.setClipPath(shape);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_panel)
        paintPanel(painter);
    paintContent(painter);
    if (m_panel) {
        // The clip is turned off first so the border stroke is not cut by it.
        painter.setClipping(false);
        const bool lit = m_clickable && m_hovered;
        painter.setPen(QPen(lit ? QColor(0x46, 0x51, 0x6A) : QColor(0x34, 0x3D, 0x50), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
}

void PictureBox::paintContent(QPainter &painter)
{
    if (m_image.isNull()) {
        if (m_placeholder.isEmpty())
            return;
        painter.setPen(SkinColours::hintText);
        painter.drawText(rect(), Qt::AlignCenter, m_placeholder);
        return;
    }
    // Small pictures are enlarged too. Example: 800x400 in a 200x200 box becomes 200x100, centred
    // from y 50 to 150.
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), fitted);
    target.moveCenter(rect().center());
    painter.drawImage(target, m_image);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    if (!m_clickable)
        return QWidget::mousePressEvent(event);
    // The press is accepted so the release is delivered to this widget.
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_clickable)
        return QWidget::mouseReleaseEvent(event);
    event->accept();
    // A left-button release outside the box, after dragging off it, emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace cloud
