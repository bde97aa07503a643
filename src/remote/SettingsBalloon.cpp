#include "remote/SettingsBalloon.h"

#include "ui/PlainText.h"

#include <QCursor>
#include <QToolTip>

namespace cloud {

namespace {

SettingsBalloon::Display &installedDisplay()
{
    static SettingsBalloon::Display display;
    return display;
}

} // namespace

void SettingsBalloon::setDisplay(Display display)
{
    installedDisplay() = std::move(display);
}

SettingsBalloon::SettingsBalloon(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("气球提示框1"));
}

void SettingsBalloon::show(const QString &text)
{
    if (const Display &display = installedDisplay()) {
        display(text);
        return;
    }
    // Hiding first makes a repeated text show again at the new position.
    QToolTip::hideText();
    QToolTip::showText(QCursor::pos(), PlainText::toolTip(text), nullptr, {}, 2500);
}

} // namespace cloud
