#pragma once
// Catches what the program hands the desktop to open (QDesktopServices::openUrl) for one
// URL scheme while it lives, so that a test sees the address and nothing is opened.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace qiro::test {

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    explicit UrlCatcher(const QString &scheme = QString()) : m_scheme(scheme)
    {
        if (!m_scheme.isEmpty())
            QDesktopServices::setUrlHandler(m_scheme, this, "open");
    }
    ~UrlCatcher() override
    {
        if (!m_scheme.isEmpty())
            QDesktopServices::unsetUrlHandler(m_scheme);
    }

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }

private:
    QString m_scheme;
};

} // namespace qiro::test
