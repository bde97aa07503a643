#include "remote/SettingsBalloon.h"

#include "ui/PlainText.h"

#include <QCursor>
#include <QToolTip>

#include <utility>

namespace cloud {

namespace {

// Set and read on the GUI thread only, as the balloons themselves are.
SettingsBalloon::Presenter &presenter()
{
    static SettingsBalloon::Presenter installed;
    return installed;
}

} // namespace

SettingsBalloon::SettingsBalloon(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("气球提示框1"));
}

void SettingsBalloon::setPresenter(Presenter replacement)
{
    presenter() = std::move(replacement);
}

void SettingsBalloon::show(const QString &text)
{
    if (presenter()) {
        presenter()(text);
        return;
    }
    // Hiding first makes a repeated text show again at the new position.
    QToolTip::hideText();
    QToolTip::showText(QCursor::pos(), PlainText::toolTip(text), nullptr, {}, 2500);
}

} // namespace cloud
