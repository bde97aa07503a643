/*
 * Shows the version the service offers and opens its web site. The constructor derives m_site
 * once, builds the labels and the button, and starts fetchVersionText on a pool thread through
 * QtConcurrent. m_query's finished signal then brings the reply back to the window's thread in
 * showVersion, which updates the status and rebuilds the install hint. The hint is first written
 * with an empty version and written again once the reply arrives. When no site address can be
 * derived, no query is started and the download button stays disabled.
 */
#include "UpdaterWindow.h"

#include "UpdateSettings.h"
#include "VersionQuery.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace updater {

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Unpacked, and any value not listed, falls through to the generic caption.
QString downloadCaption(cloud::Installation installation)
{
    switch (installation) {
    case cloud::Installation::LinuxPackage:
        return QStringLiteral("打开官网下载新版软件包");
    case cloud::Installation::WindowsSetup:
        return QStringLiteral("打开官网下载新版安装程序");
    case cloud::Installation::Unpacked:
        break;
    }
    return QStringLiteral("打开官网下载新版本");
}

} // namespace

UpdaterWindow::UpdaterWindow(const std::string &updateAddress, cloud::Installation installation,
                             QWidget *parent)
    : QWidget(parent), m_site(siteAddressOf(updateAddress)), m_installation(installation)
{
    setWindowTitle(QStringLiteral("软件更新"));
    setObjectName(QStringLiteral("UpdaterWindow"));
    auto *layout = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    auto *address = new QLabel(this);
    address->setObjectName(QStringLiteral("address"));
    address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_packageHint = new QLabel(this);
    m_packageHint->setObjectName(QStringLiteral("packageHint"));
    m_packageHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Only package and setup installations get the hint label, and the window is made taller for
    // them.
    const bool installed = m_installation != cloud::Installation::Unpacked;
    m_packageHint->setVisible(installed);
    m_download = new QPushButton(downloadCaption(m_installation), this);
    m_download->setObjectName(QStringLiteral("download"));
    // The version comes from the service: every label shows its text as it is, never as
    // markup.
    for (QLabel *label : {m_status, address, m_packageHint})
        label->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);
    layout->addWidget(address);
    layout->addWidget(m_packageHint);
    layout->addWidget(m_download);
    resize(360, installed ? 220 : 140);
    // Written before any reply so the hint is already filled. For a package install, the empty
    // version puts "<版本>" in the file name until showVersion runs.
    showInstallHint({});

    connect(m_download, &QPushButton::clicked, this, &UpdaterWindow::openSite);
    connect(&m_query, &QFutureWatcher<std::string>::finished, this, &UpdaterWindow::showVersion);

    // m_site is empty when the address is not http(s), or when its host part is empty or holds
    // '@'. The query is then skipped, so showVersion never runs.
    if (m_site.empty()) {
        m_status->setText(QStringLiteral("找不到服务地址，请重新安装客户端。"));
        m_download->setEnabled(false);
        return;
    }
    address->setText(QStringLiteral("服务地址: ") + fromUtf8(m_site));
    m_status->setText(QStringLiteral("正在查询新版本…"));
    m_query.setFuture(QtConcurrent::run(fetchVersionText, updateAddress + "ver"));
}

void UpdaterWindow::showVersion()
{
    // The result is empty when the fetch failed, when the status was outside 200–399, or when the
    // reply was over 64 KiB.
    const std::string version = m_query.result();
    if (version.empty())
        m_status->setText(QStringLiteral("无法连接服务，请检查网络。"));
    else
        m_status->setText(QStringLiteral("新版本: Ver ") + fromUtf8(version));
    showInstallHint(version);
}

void UpdaterWindow::showInstallHint(const std::string &version)
{
    // The setup hint names one file for every version, so it ignores the version.
    if (m_installation == cloud::Installation::WindowsSetup) {
        // The setup program replaces the installed files; what the client wrote stays.
        m_packageHint->setText(QStringLiteral("此客户端由安装程序安装，不能自行替换程序文件。\n"
                                              "请从官网下载新版安装程序 %1，\n"
                                              "运行它即可更新（无需先卸载），\n"
                                              "您的设置、连接记录和记住的账号都会保留。")
                                   .arg(QString::fromLatin1(kSetupFileName)));
        return;
    }
    // Unpacked clients keep the hint hidden and empty.
    if (m_installation != cloud::Installation::LinuxPackage)
        return;
    // The program files belong to the system's package manager: the new version comes
    // as a new package, installed by the user.
    const QString file = fromUtf8(packageFileName(version));
    // Both %1 markers take the same file name.
    m_packageHint->setText(QStringLiteral("此客户端由软件包安装，不能自行替换程序文件。\n"
                                          "请从官网下载新版软件包 %1，\n"
                                          "然后在终端执行：\n"
                                          "sudo apt install ./%1")
                               .arg(file));
}

void UpdaterWindow::openSite()
{
    // Reached only when m_site is set, because the button is disabled otherwise.
    QDesktopServices::openUrl(QUrl(fromUtf8(m_site)));
}

} // namespace updater
