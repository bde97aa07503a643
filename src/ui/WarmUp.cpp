/*
 * Each function does one piece of first-use work ahead: listing the font families and measuring
 * the sample loads fonts, polishing applies the style, and rendering into a throwaway image lays
 * out and paints.
 */
#include "ui/WarmUp.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <QStringList>

namespace cloud {

void warmUpFonts(const QFont &font, const QString &sample)
{
    QFontDatabase::families();
    QFontMetrics(font).horizontalAdvance(sample);
}

void warmUpStyle(const QWidget &probe, const QString &sample)
{
    probe.ensurePolished();
    QFontMetrics(probe.font()).horizontalAdvance(sample);
}

void paintAside(QWidget *widget, QWidget::RenderFlags flags)
{
    QImage scratch(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&scratch, QPoint(), QRegion(), flags);
}

} // namespace cloud
