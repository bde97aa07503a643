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
    // Where the tips go instead of next to the pointer; tests set one to read them back.
    using Presenter = std::function<void(const QString &text)>;

    explicit SettingsBalloon(QObject *parent = nullptr);

    void show(const QString &text);

    // Every balloon made from now on hands its tips to `presenter`; an empty one restores
    // the tip next to the pointer.
    static void setPresenter(Presenter presenter);
};

} // namespace cloud
