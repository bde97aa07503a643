#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace cloud {

// The short tip the settings window confirms every choice with, shown next to the
// mouse pointer.
class SettingsBalloon : public QObject
{
    Q_OBJECT
public:
    // Where every balloon's tips go; empty: next to the mouse pointer. Tests record them.
    using Display = std::function<void(const QString &text)>;
    static void setDisplay(Display display);

    explicit SettingsBalloon(QObject *parent = nullptr);

    void show(const QString &text);
};

} // namespace cloud
