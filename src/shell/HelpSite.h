#pragma once

#include <QString>
#include <QUrl>

namespace cloud {

// "帮助": the service's web site in the browser. The address comes from the settings and the
// service, so only http and https addresses with a host are handed on.
class HelpSite
{
public:
    // Empty text means the service's home page (baseUrl + "/").
    void setUrl(const QString &url) { m_url = url; }
    QUrl url() const;
    void open() const;

private:
    QString m_url;
};

} // namespace cloud
