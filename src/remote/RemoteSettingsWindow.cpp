/*
 * Builds the settings window from tables: each check box and radio button is made from a row of
 * kFlags or a ChoiceOption and recorded in m_flags or m_choices with the setting member it keeps,
 * so applyValues and currentValues walk the same lists in opposite directions. The constructor
 * reads config.ini once, builds the layout, applies the design defaults and then, when the file
 * exists, the stored values over them. Each click on a check box or radio button shows its tip
 * through the window's balloon. done() collects currentValues and writes them before the dialog
 * closes.
 */
#include "remote/RemoteSettingsWindow.h"

#include "remote/DisplayOptions.h"
#include "remote/DriveOptions.h"
#include "remote/SettingsBalloon.h"
#include "remote/SettingsLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace cloud {

using S = RemoteDesktopSettings;

// The groups of the window.
enum class OptionGroup { Display, Resources, Session, Audio, Keyboard };

// A check box: its control name, caption, the setting it keeps ("1" or "0"), and the
// tips that confirm checking and unchecking it.
struct FlagOption
{
    const char *name;
    const char *caption;
    // A member pointer into RemoteDesktopSettings, so one table row both puts the stored text into
    // the box and writes the box back into the same member.
    std::string S::*value;
    const char *checkedTip;
    const char *uncheckedTip;
    OptionGroup group;
};

// A radio button: its control name, caption, the text it stores and its tip.
struct RadioOption
{
    const char *name;
    const char *caption;
    const char *value;
    const char *tip;
};

// A group of radio buttons that keeps one setting (and the check boxes of that group
// below them).
struct ChoiceOption
{
    OptionGroup group;
    const char *name;
    const char *title;
    std::string S::*value;
    // Radio buttons to a row: with 2, radio 0 goes to (0,0), radio 1 to (0,1) and radio 2 to
    // (1,0), from index / columns and index % columns.
    int columns;
    std::array<RadioOption, 3> radios;
};

namespace {

// In the order they are laid out in their groups.
const FlagOption kFlags[] = {
    {"选择框_全屏连接栏", "显示全屏连接栏", &S::connectionBar, "远程全屏连接栏被开启!",
     "远程全屏连接栏被关闭!", OptionGroup::Display},
    {"选择框_剪贴板", "剪贴板", &S::clipboard, "远程剪贴板开启!", "远程剪贴板被关闭!",
     OptionGroup::Resources},
    {"选择框_打印机", "打印机", &S::printers, "远程打印机被开启!", "远程打印机被关闭!",
     OptionGroup::Resources},
    {"选择框_串行口", "串行口", &S::serialPorts, "远程串行口被开启!", "远程串行口被关闭!",
     OptionGroup::Resources},
    {"选择框_PnP设备", "PnP设备", &S::pnpDevices, "远程PnP设备被开启!", "远程PnP设备被关闭!",
     OptionGroup::Resources},
    {"选择框_重连", "断开重连", &S::reconnect, "远程断开重连被开启!", "远程断开重连被关闭!",
     OptionGroup::Resources},
    {"选择框_压缩", "屏幕压缩", &S::compression, "远程屏幕压缩被开启!", "远程屏幕压缩被关闭!",
     OptionGroup::Resources},
    {"选择框_桌面背景", "显示桌面背景", &S::wallpaper, "远程桌面背景开启!", "远程桌面背景被关闭!",
     OptionGroup::Resources},
    {"选择框_桌面主题", "显示桌面主题", &S::themes, "远程桌面主题被开启!", "远程磁桌面主题关闭!",
     OptionGroup::Resources},
    {"选择框_录音", "录制远程声音", &S::audioCapture, "远程录音被开启!", "远程录音被关闭!",
     OptionGroup::Audio},
};

// The short login options sit two to a row; the others one to a row.
const ChoiceOption kSessionMode = {
    OptionGroup::Session,
    "分组框3",
    "远程桌面强制登录选项",
    &S::sessionMode,
    2,
    {{{"单选框_admin", "WinXP2以上", "0", "远程强制连接admin被开启!"},
      {"单选框_console", "WinXP2以下", "1", "远程强制连接console被开启!"},
      {"单选框_无强制", "不使用", "2", "远程强制连接被开启!"}}}};
const ChoiceOption kAudioPlayback = {
    OptionGroup::Audio,
    "分组框4",
    "远程音频播放选项",
    &S::audioPlayback,
    1,
    {{{"单选框_客户声音", "在客户端计算机上播放声音", "0", "在客户机播放声音被开启!"},
      {"单选框_本机声音", "在主计算机上播放声音", "1", "在本机播放声音被开启!"},
      {"单选框_无声音", "不播放声音", "2", "远程播放声音被关闭!"}}}};
const ChoiceOption kKeyboardHook = {
    OptionGroup::Keyboard,
    "分组框5",
    "远程Windows 组合键",
    &S::keyboardHook,
    1,
    {{{"单选框_本地组键", "在本地计算机上应用", "0", "本地组合键被开启!"},
      {"单选框_远程组键", "在远程计算机上应用", "1", "远程组合键被开启!"},
      {"单选框_全屏组键", "只在全屏模式下应用", "2", "全屏组合键被开启!"}}}};

// The tables hold UTF-8 literals, and fromUtf8 decodes them as UTF-8 explicitly so the Chinese
// captions and tips come through as written.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

RemoteSettingsWindow::RemoteSettingsWindow(std::string configFile, DriveSource drives,
                                           QWidget *parent)
    : QDialog(parent), m_configFile(std::move(configFile)), m_balloon(new SettingsBalloon(this))
{
    setObjectName(QStringLiteral("RemoteSettingsWindow"));
    setWindowTitle(QStringLiteral("功能设置"));
    setFixedSize(kWidth, kHeight);
    // Read before the layout is built, since DisplayOptions and DriveOptions are handed m_stored's
    // window size and drive list when they are made; with no file m_stored keeps empty texts.
    const std::optional<S> stored = loadStoredRemoteSettings(m_configFile);
    if (stored)
        m_stored = *stored;
    buildLayout(drives);
    // Defaults go in first, so a key missing from the file, read as empty text, leaves the default
    // shown: applyValues changes a check box only for "1" or "0" and a radio only for a matching
    // text.
    applyValues(S::designDefaults(), false);

    // applyValues uses setChecked, which does not emit clicked, so applying the values below
    // raises no tips besides this one.
    m_balloon->show(QStringLiteral("系统设置"));
    if (stored) {
        // A size stored with full screen is kept, so that closing does not lose it.
        m_display->keepSize(stored->windowSize);
        // Only this call passes true, so the drive list is filled from the stored values and not
        // from the defaults.
        applyValues(*stored, true);
    }
    m_display->refresh();
}

void RemoteSettingsWindow::buildLayout(const DriveSource &drives)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 4, 10, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    m_display = new DisplayOptions(this, m_stored.windowSize);
    connect(m_display, &DisplayOptions::tip, m_balloon, &SettingsBalloon::show);
    // The single display check box goes at row 5 of DisplayOptions' layout, spanning the row, and
    // row 6 takes the spare height.
    addFlags(m_display->group(), m_display->layout(), OptionGroup::Display, 5, 1);
    m_display->layout()->setRowStretch(6, 1);
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(m_display->group());
    left->addWidget(buildChoiceGroup(kSessionMode));
    grid->addLayout(left, 0, 0);
    // Two columns of equal stretch: display over session at the left of row 0, resources beside
    // them, audio and keyboard in row 1; row 0 takes any extra height.
    grid->addWidget(buildResourceGroup(drives), 0, 1);
    grid->addWidget(buildChoiceGroup(kAudioPlayback), 1, 0);
    grid->addWidget(buildChoiceGroup(kKeyboardHook), 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
}

QGroupBox *RemoteSettingsWindow::buildResourceGroup(const DriveSource &drives)
{
    auto *group = new QGroupBox(QStringLiteral("本地资源"), this);
    group->setObjectName(QStringLiteral("分组框2"));
    auto *layout = SettingsLayout::compact(new QGridLayout(group));
    m_drives = new DriveOptions(group, layout, drives, m_stored.localDrives);
    connect(m_drives, &DriveOptions::tip, m_balloon, &SettingsBalloon::show);
    // The eight resource check boxes start at row 2, two to a row: boxes 0 to 7 land in rows 2 to
    // 5, columns 0 and 1.
    addFlags(group, layout, OptionGroup::Resources, 2, 2);
    return group;
}

QGroupBox *RemoteSettingsWindow::buildChoiceGroup(const ChoiceOption &option)
{
    auto *group = new QGroupBox(text(option.title), this);
    group->setObjectName(text(option.name));
    auto *layout = SettingsLayout::compact(new QGridLayout(group));
    for (int index = 0; index < static_cast<int>(option.radios.size()); ++index) {
        const RadioOption &entry = option.radios[static_cast<std::size_t>(index)];
        auto *radio = new QRadioButton(text(entry.caption), group);
        radio->setObjectName(text(entry.name));
        layout->addWidget(radio, index / option.columns, index % option.columns);
        // The three radios of a group share one member, so applyValues checks the one whose text
        // matches it and currentValues writes the checked one's text.
        m_choices.push_back({radio, option.value, entry.value});
        connect(radio, &QRadioButton::clicked, this, [this, radio, tip = text(entry.tip)] {
            if (radio->isChecked())
                m_balloon->show(tip);
        });
    }
    // Check boxes of the group go under the radios, from the first free row; only the audio group
    // has one (录制远程声音), at row 3, while the session and keyboard groups have none.
    addFlags(group, layout, option.group, layout->rowCount(), 1);
    // An empty stretching row under the last control keeps the controls together at the top of the
    // group.
    layout->setRowStretch(layout->rowCount(), 1);
    return group;
}

// Adds the check boxes of group `which`, from `row` on, `columns` to a row.
void RemoteSettingsWindow::addFlags(QWidget *group, QGridLayout *layout, OptionGroup which, int row,
                                    int columns)
{
    int placed = 0;
    for (const FlagOption &option : kFlags) {
        if (option.group != which)
            continue;
        auto *box = new QCheckBox(text(option.caption), group);
        box->setObjectName(text(option.name));
        // One to a row, a box takes the whole row.
        const int span = columns == 1 ? layout->columnCount() : 1;
        // placed counts only this group's boxes, so box n goes to row + n / columns, column n %
        // columns; with columns 2, box 3 lands at row + 1, column 1.
        layout->addWidget(box, row + placed / columns, placed % columns, 1, span);
        ++placed;
        m_flags.push_back({box, &option});
        // option refers into the namespace-level kFlags array, so both this capture and the
        // pointer in m_flags stay valid for as long as the window lives.
        connect(box, &QCheckBox::clicked, this, [this, &option](bool checked) {
            m_balloon->show(text(checked ? option.checkedTip : option.uncheckedTip));
        });
    }
}

void RemoteSettingsWindow::applyValues(const RemoteDesktopSettings &values, bool fillDrives)
{
    m_display->apply(values);
    for (const Choice &choice : m_choices) {
        // A text that matches none of the three radios leaves the group as it was, so a missing or
        // unknown value keeps the default.
        if (values.*choice.value == choice.text)
            choice.radio->setChecked(true);
    }
    m_drives->apply(values, fillDrives);
    for (const Flag &flag : m_flags) {
        const std::string &value = values.*flag.option->value;
        // Any other text, empty included, leaves the box as the defaults set it.
        if (value == "1" || value == "0")
            flag.box->setChecked(value == "1");
    }
}

void RemoteSettingsWindow::fillDriveList()
{
    m_drives->fill();
}

RemoteDesktopSettings RemoteSettingsWindow::currentValues() const
{
    // Starts from empty texts; each member is filled only by the control that keeps it, and a
    // radio group with no button checked leaves its member empty.
    RemoteDesktopSettings values;
    m_display->store(values);
    m_drives->store(values);
    for (const Flag &flag : m_flags)
        values.*flag.option->value = flag.box->isChecked() ? "1" : "0";
    for (const Choice &choice : m_choices) {
        if (choice.radio->isChecked())
            values.*choice.value = choice.text;
    }
    return values;
}

void RemoteSettingsWindow::done(int result)
{
    // Failing writes are not reported: the stored file keeps what it had.
    saveRemoteSettings(m_configFile, currentValues());
    m_balloon->show(QStringLiteral("系统配置修改成功!"));
    // accept(), reject() and the window's close button all end in done(), so the values are
    // written however the window closes; QDialog::done comes last, after they are read from the
    // controls.
    QDialog::done(result);
}

} // namespace cloud
