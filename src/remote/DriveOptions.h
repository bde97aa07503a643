#pragma once

#include "platform/DriveList.h"
#include "remote/RemoteDesktopSettings.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QTreeWidget;
class QWidget;

namespace cloud {

// The drives of "本地资源": the drive list, and 磁盘映射 and 智能卡, which go on and off
// together and take the list with them.
class DriveOptions : public QObject
{
    Q_OBJECT
public:
    using DriveSource = std::function<std::vector<DriveEntry>()>;

    // Places its controls in the first two rows of `layout`. `storedDrives` is the
    // 本地驱动器 stored when the window opened: those drives are checked when listed.
    DriveOptions(QWidget *group, QGridLayout *layout, DriveSource drives, std::string storedDrives);

    void apply(const RemoteDesktopSettings &values, bool fillDrives);
    // Clears the drive list and fills it anew, checking the stored drives.
    void fill();
    void store(RemoteDesktopSettings &values) const;

signals:
    void tip(const QString &text);

private:
    void couplingClicked(bool checked, const QString &onText, const QString &offText);
    void setMapping(bool on);
    std::string selection() const;

    DriveSource m_drives;
    std::string m_storedDrives;
    std::vector<DriveEntry> m_listed;
    QTreeWidget *m_list = nullptr;
    QCheckBox *m_mappingBox = nullptr;
    QCheckBox *m_smartCardBox = nullptr;
};

} // namespace cloud
