/*
 * Fills the lower rows of the display group with the drive list and the two coupled check boxes,
 * and turns the checked rows back into the 本地驱动器 text. fill calls the drive source, keeps its
 * entries in m_listed and adds one checkable row per entry in the same order, so selection can
 * pair row i with entry i. A click on either box sets both boxes and the list's enabled state, and
 * refills the list when turned on.
 */
#include "remote/DriveOptions.h"

#include "ui/PlainText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QTreeWidget>

namespace cloud {

namespace {

QString text(const std::string &utf8)
{
    // fromStdString reads the bytes as UTF-8.
    return QString::fromStdString(utf8);
}

} // namespace

DriveOptions::DriveOptions(QWidget *group, QGridLayout *layout, DriveSource drives,
                           std::string storedDrives)
    : QObject(group), m_drives(std::move(drives)), m_storedDrives(std::move(storedDrives))
{
    m_list = new QTreeWidget(group);
    m_list->setObjectName(QStringLiteral("超级列表框_磁盘"));
    m_list->setHeaderLabels(
        {QStringLiteral("盘符"), QStringLiteral("卷标"), QStringLiteral("类型")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setColumnWidth(0, 95);
    m_list->setColumnWidth(1, 60);
    m_list->setColumnWidth(2, 40);
    m_list->setMinimumHeight(60);
    layout->addWidget(m_list, 0, 0, 1, 2);
    layout->setRowStretch(0, 1);

    m_mappingBox = new QCheckBox(QStringLiteral("磁盘映射"), group);
    m_mappingBox->setObjectName(QStringLiteral("选择框_映射"));
    m_smartCardBox = new QCheckBox(QStringLiteral("智能卡"), group);
    m_smartCardBox->setObjectName(QStringLiteral("选择框_智能卡"));
    layout->addWidget(m_mappingBox, 1, 0);
    layout->addWidget(m_smartCardBox, 1, 1);

    // clicked comes only from the user, not from setChecked, so the calls made inside the handler
    // do not raise it again.
    connect(m_mappingBox, &QCheckBox::clicked, this, [this](bool checked) {
        couplingClicked(checked, QStringLiteral("磁盘映射被开启,请在安全环境使用!"),
                        QStringLiteral("磁盘映射被关闭!"));
    });
    connect(m_smartCardBox, &QCheckBox::clicked, this, [this](bool checked) {
        couplingClicked(checked, QStringLiteral("远程智能卡被开启!"),
                        QStringLiteral("远程智能卡被关闭!"));
    });
}

void DriveOptions::apply(const RemoteDesktopSettings &values, bool fillDrives)
{
    // Only "1" and "0" change the boxes; any other text leaves them as they are.
    if (values.driveMapping == "1" || values.driveMapping == "0")
        setMapping(values.driveMapping == "1");
    if (fillDrives)
        fill();
    if (values.smartCards == "1" || values.smartCards == "0")
        m_smartCardBox->setChecked(values.smartCards == "1");
}

void DriveOptions::couplingClicked(bool checked, const QString &onText, const QString &offText)
{
    m_smartCardBox->setChecked(checked);
    setMapping(checked);
    if (checked)
        fill();
    emit tip(checked ? onText : offText);
}

void DriveOptions::setMapping(bool on)
{
    m_mappingBox->setChecked(on);
    m_list->setEnabled(on);
}

void DriveOptions::fill()
{
    m_list->clear();
    // A source that is not set counts as one that lists no drive.
    m_listed = m_drives ? m_drives() : std::vector<DriveEntry>();
    if (m_listed.empty()) {
        emit tip(QStringLiteral("磁盘列表为空!"));
        return;
    }
    const std::vector<bool> checked = DriveList::checkedRows(m_listed, m_storedDrives);
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        const DriveEntry &drive = m_listed[i];
        auto *item = new QTreeWidgetItem(
            m_list, {text(drive.name), text(drive.label), text(drive.fileSystem)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Drives named in the stored text come up checked on each refill, not the rows that were
        // checked before it.
        item->setCheckState(0, checked[i] ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(0, PlainText::toolTip(text(drive.name)));
    }
}

std::string DriveOptions::selection() const
{
    std::vector<bool> checked;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        checked.push_back(m_list->topLevelItem(i)->checkState(0) == Qt::Checked);
    return DriveList::selectionText(m_listed, checked);
}

void DriveOptions::store(RemoteDesktopSettings &values) const
{
    const bool mapping = m_mappingBox->isChecked();
    values.driveMapping = mapping ? "1" : "0";
    // 智能卡 is written from 磁盘映射, not from its own box.
    values.smartCards = values.driveMapping;
    // With mapping off, 本地驱动器 is stored empty whatever rows are checked.
    values.localDrives = mapping ? selection() : std::string();
}

} // namespace cloud
