#pragma once
// What the program hands the desktop to open (QDesktopServices::openUrl) while a catcher
// lives, for one URL scheme or every one. No test process opens anything: the process's
// recorder (tests/support/process/desktopurls.cpp) takes every address and passes it to
// the catchers that live.

#include <QList>
#include <QString>
#include <QUrl>

namespace qiro::test {

class UrlCatcher
{
public:
    // An empty scheme: every address.
    explicit UrlCatcher(const QString &scheme = QString()) : m_scheme(scheme) { catchers().append(this); }
    ~UrlCatcher() { catchers().removeOne(this); }
    UrlCatcher(const UrlCatcher &) = delete;
    UrlCatcher &operator=(const UrlCatcher &) = delete;

    QList<QUrl> urls;

    // The recorder's report of an address the program handed the desktop.
    static void Opened(const QUrl &url)
    {
        for (UrlCatcher *catcher : catchers())
            if (catcher->m_scheme.isEmpty() || url.scheme().compare(catcher->m_scheme, Qt::CaseInsensitive) == 0)
                catcher->urls << url;
    }

private:
    static QList<UrlCatcher *> &catchers()
    {
        static QList<UrlCatcher *> list;
        return list;
    }
    QString m_scheme;
};

} // namespace qiro::test
