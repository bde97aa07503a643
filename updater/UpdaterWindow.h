#pragma once

#include "platform/Installation.h"

#include <QFutureWatcher>
#include <QWidget>

#include <string>

class QLabel;
class QPushButton;

namespace updater {

// Tells the user which version the service offers and opens the service's web site,
// where the new client is downloaded. It changes no file. For a client installed from
// a package it names the new package and how to install it; for one the Windows setup
// program installed, the new setup program.
class UpdaterWindow : public QWidget
{
    Q_OBJECT

public:
    // `updateAddress`: the client-information address ("http://host/khd?act="),
    // empty when the client left none. `installation`: how the client was installed.
    UpdaterWindow(const std::string &updateAddress, cloud::Installation installation,
                  QWidget *parent = nullptr);

private:
    void showVersion();
    void openSite();
    void showInstallHint(const std::string &version);

    std::string m_site;
    cloud::Installation m_installation = cloud::Installation::Unpacked;
    QLabel *m_status = nullptr;
    QLabel *m_packageHint = nullptr;
    QPushButton *m_download = nullptr;
    QFutureWatcher<std::string> m_query;
};

} // namespace updater
