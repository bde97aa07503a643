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

} // namespace

UpdaterWindow::UpdaterWindow(const std::string &updateAddress, bool packageInstall, QWidget *parent)
    : QWidget(parent), m_site(siteAddressOf(updateAddress)), m_packageInstall(packageInstall)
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
    m_packageHint->setVisible(m_packageInstall);
    m_download = new QPushButton(m_packageInstall ? QStringLiteral("打开官网下载新版软件包")
                                                  : QStringLiteral("打开官网下载新版本"),
                                 this);
    m_download->setObjectName(QStringLiteral("download"));
    // The version comes from the service: every label shows its text as it is, never as
    // markup.
    for (QLabel *label : {m_status, address, m_packageHint})
        label->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);
    layout->addWidget(address);
    layout->addWidget(m_packageHint);
    layout->addWidget(m_download);
    resize(360, m_packageInstall ? 220 : 140);
    showPackageHint({});

    connect(m_download, &QPushButton::clicked, this, &UpdaterWindow::openSite);
    connect(&m_query, &QFutureWatcher<std::string>::finished, this, &UpdaterWindow::showVersion);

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
    const std::string version = m_query.result();
    if (version.empty())
        m_status->setText(QStringLiteral("无法连接服务，请检查网络。"));
    else
        m_status->setText(QStringLiteral("新版本: Ver ") + fromUtf8(version));
    showPackageHint(version);
}

void UpdaterWindow::showPackageHint(const std::string &version)
{
    if (!m_packageInstall)
        return;
    // The program files belong to the system's package manager: the new version comes
    // as a new package, installed by the user.
    const QString file = fromUtf8(packageFileName(version));
    m_packageHint->setText(QStringLiteral("此客户端由软件包安装，不能自行替换程序文件。\n"
                                          "请从官网下载新版软件包 %1，\n"
                                          "然后在终端执行：\n"
                                          "sudo apt install ./%1")
                               .arg(file));
}

void UpdaterWindow::openSite()
{
    QDesktopServices::openUrl(QUrl(fromUtf8(m_site)));
}

} // namespace updater
