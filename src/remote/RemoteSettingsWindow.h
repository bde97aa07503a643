#pragma once

#include "platform/DriveList.h"
#include "remote/RemoteDesktopSettings.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QRadioButton;

namespace cloud {

class DisplayOptions;
class DriveOptions;
class SettingsBalloon;
struct FlagOption;
struct ChoiceOption;
enum class OptionGroup;

// "功能设置": the remote desktop options. Shows the stored choices when it opens,
// confirms every click with a tip at the mouse pointer, and stores every choice
// when it closes, however it is closed (there is no cancel). config.ini is read once,
// when the window opens, and written once, when it closes.
class RemoteSettingsWindow : public QDialog
{
    Q_OBJECT
public:
    using DriveSource = std::function<std::vector<DriveEntry>()>;

    static constexpr int kWidth = 468;
    static constexpr int kHeight = 431;

    // `configFile` is config.ini; `drives` lists this machine's drives.
    RemoteSettingsWindow(std::string configFile, DriveSource drives, QWidget *parent = nullptr);

    // What closing the window would store now.
    RemoteDesktopSettings currentValues() const;

    // Clears the drive list and fills it anew, checking the drives stored in 本地驱动器.
    void fillDriveList();

    SettingsBalloon *balloon() const { return m_balloon; }

    void done(int result) override;

private:
    struct Flag
    {
        QCheckBox *box;
        const FlagOption *option;
    };
    struct Choice
    {
        QRadioButton *radio;
        std::string RemoteDesktopSettings::*value;
        std::string text;
    };

    void buildLayout(const DriveSource &drives);
    QGroupBox *buildResourceGroup(const DriveSource &drives);
    QGroupBox *buildChoiceGroup(const ChoiceOption &option);
    void addFlags(QWidget *group, QGridLayout *layout, OptionGroup which, int row, int columns);
    void applyValues(const RemoteDesktopSettings &values, bool fillDrives);

    std::string m_configFile;
    RemoteDesktopSettings m_stored; // as config.ini held it when the window opened
    SettingsBalloon *m_balloon = nullptr;
    DisplayOptions *m_display = nullptr;
    DriveOptions *m_drives = nullptr;
    std::vector<Flag> m_flags;
    std::vector<Choice> m_choices;
};

} // namespace cloud
