#pragma once

#include "remote/RemoteDesktopSettings.h"

#include <QObject>
#include <QString>

#include <string>

class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QWidget;

namespace cloud {

// "显示选项" of the settings window: window or full screen, the window size and the
// colour depth, on two stepped sliders whose labels follow them.
class DisplayOptions : public QObject
{
    Q_OBJECT
public:
    // `storedSize` is the 窗口数据 stored when the window opened: choosing the window
    // mode again returns to it.
    DisplayOptions(QWidget *parent, std::string storedSize);

    QGroupBox *group() const { return m_group; }
    // Where further option rows go, below the sliders.
    QGridLayout *layout() const { return m_layout; }

    void apply(const RemoteDesktopSettings &values);
    // Takes a stored size as the size shown in the window mode when it is one offered.
    void keepSize(const std::string &size);
    // Brings the labels in line with the sliders.
    void refresh();
    void store(RemoteDesktopSettings &values) const;

signals:
    void tip(const QString &text);

private:
    QSlider *makeSlider(const QString &name, int maximum);
    void sizeSliderMoved();
    void colourSliderMoved();
    void windowModeClicked();
    void fullScreenClicked();

    std::string m_storedSize;
    std::string m_sizeValue;
    std::string m_colourValue;
    QGroupBox *m_group = nullptr;
    QGridLayout *m_layout = nullptr;
    QRadioButton *m_windowRadio = nullptr;
    QRadioButton *m_fullScreenRadio = nullptr;
    QSlider *m_colourSlider = nullptr;
    QLabel *m_colourLabel = nullptr;
    QSlider *m_sizeSlider = nullptr;
    QLabel *m_sizeLabel = nullptr;
};

} // namespace cloud
