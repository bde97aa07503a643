/*
 * Works out the help address, falling back to the session's base URL plus "/". It opens it only
 * when it parses, has a host and its lowered scheme is http or https.
 */
#include "shell/HelpSite.h"

#include "app/AppSession.h"

#include <QDesktopServices>

namespace cloud {

QUrl HelpSite::url() const
{
    if (!m_url.isEmpty())
        return QUrl(m_url);
    return QUrl(QString::fromStdString(AppSession::instance().baseUrl()) + QStringLiteral("/"));
}

void HelpSite::open() const
{
    const QUrl site = url();
    const QString scheme = site.scheme().toLower();
    if (!site.isValid() || site.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        return;
    QDesktopServices::openUrl(site);
}

} // namespace cloud
