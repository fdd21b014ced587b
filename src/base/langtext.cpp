/*
 * Holds one process-wide registry with the language source, the living links, the change handlers
 * and the message hook, all guarded by one mutex. Text lookups ask the source while the lock is
 * held, so removing the source waits for a lookup running on another thread. Handlers and the
 * message hook take the other path: they are copied under the lock and called after it is
 * released, since they run foreign code that may take long or come back here.
 */
#include "base/langtext.h"

#include "base/format.h"
#include "base/langregistry_p.h"
#include "base/languagesource.h"

#include <QHash>
#include <QMutex>
#include <QRecursiveMutex>
#include <QVariantList>
#include <map>

namespace {

// links and serials mirror each other: an entry is added to or erased from both under one lock.
// The map by serial gives the order, the hash finds a link by its address.
struct Registry
{
    // Recursive: a source answering a lookup may itself ask for texts.
    QRecursiveMutex mutex;
    TZLanguageSource *source = nullptr;
    std::map<quint64, TZLanguageLink *> links; // by serial = creation order
    QHash<TZLanguageLink *, quint64> serials;
    // Starts at 1, so the serial 0 of a default LanguageLinkRef matches no link.
    quint64 nextSerial = 1;
    QList<TLanguageChangeHandler> handlers;
    qiro::MessageBoxHook messageHook;
};

// Never destroyed: links and lookups may still run while static objects go away.
Registry &registry()
{
    static Registry *r = new Registry;
    return *r;
}

} // namespace

namespace qiro::detail {

bool InstallLanguageSource(TZLanguageSource *source)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    if (r.source)
        return false;
    r.source = source;
    return true;
}

bool RemoveLanguageSource(TZLanguageSource *source)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    if (r.source != source)
        return false;
    r.source = nullptr;
    return true;
}

QList<LanguageLinkRef> LanguageLinksSnapshot()
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    QList<LanguageLinkRef> result;
    result.reserve(qsizetype(r.links.size()));
    for (const auto &[serial, link] : r.links)
        result.append({link, serial});
    return result;
}

bool IsLanguageLinkAlive(const LanguageLinkRef &ref)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.serials.constFind(ref.link);
    // Both parts must match. If the link at address A had serial 5, was destroyed, and a new link
    // at A got serial 9, the ref {A, 5} finds 9 and counts as dead.
    return it != r.serials.cend() && *it == ref.serial;
}

} // namespace qiro::detail

QString GetLangText(int id, const QString &defaultText, bool stripAmpersands)
{
    QString result = defaultText;
    {
        Registry &r = registry();
        // Held during the lookup so that the source cannot go away under a caller
        // on another thread.
        QMutexLocker lock(&r.mutex);
        TZLanguageSource *source = r.source;
        // HasTextID comes before GetTextByID because the latter raises for an unknown id, and this
        // function must fall back to defaultText instead.
        if (source && source->IsActive() && source->HasTextID(id)) {
            QString text = source->GetTextByID(id);
            // A text without a translation never reads as an empty caption: the
            // caller's default, else the reference language's text.
            if (text.isEmpty() && defaultText.isEmpty())
                text = source->FirstLanguageText(id);
            if (!text.isEmpty())
                result = text;
        }
    }
    // Also applies to the caller's default. A doubled ampersand goes as well: "R&&D" becomes "RD".
    if (stripAmpersands)
        result.remove(QLatin1Char('&'));
    return result;
}

void LookupLangText(int id, QString &text)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    TZLanguageSource *source = r.source;
    // No HasTextID test and no fallback here, unlike GetLangText: an unknown id raises, and an
    // empty translation replaces what text held.
    if (source && source->IsActive())
        text = source->GetTextByID(id);
}

TZLanguageSource *GetLanguageSource()
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.source;
}

void RegisterLanguageHandler(TLanguageChangeHandler handler)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.handlers.append(handler);
}

void UnregisterLanguageHandler(TLanguageChangeHandler handler)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.handlers.removeAll(handler);
}

void NotifyLanguageHandlers()
{
    QList<TLanguageChangeHandler> handlers;
    TZLanguageSource *source = nullptr;
    {
        Registry &r = registry();
        QMutexLocker lock(&r.mutex);
        handlers = r.handlers;
        source = r.source;
    }
    if (!source)
        return;
    // A handler may register or unregister handlers; this run keeps the list it began with.
    for (TLanguageChangeHandler handler : handlers) {
        // Registration accepts a null handler, so it is skipped here.
        if (handler)
            handler(source);
    }
}

void RegisterLanguageLink(TZLanguageLink *link)
{
    if (!link)
        return;
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    // A repeated registration keeps the first serial, and with it the link's place in the creation
    // order.
    if (r.serials.contains(link))
        return;
    const quint64 serial = r.nextSerial++;
    r.serials.insert(link, serial);
    r.links.emplace(serial, link);
}

void UnregisterLanguageLink(TZLanguageLink *link)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.serials.find(link);
    if (it == r.serials.end())
        return;
    // Must come before the erase from serials: *it is the serial stored in that entry.
    r.links.erase(*it);
    r.serials.erase(it);
}

void ShowLanguageIdNotFound(int id)
{
    qiro::ShowBaseMessage(qiro::MessageBoxKind::Plain,
                          FormatB(QStringLiteral("Language id not found:%b%d"), QVariantList{id}));
}

void ShowMultipleTextIdInvalid(int id, int index)
{
    qiro::ShowBaseMessage(qiro::MessageBoxKind::Plain,
                          FormatB(QStringLiteral("Multiple text language id invalid:%b%d (index: %d)"),
                                  QVariantList{id, index}));
}

bool IsNumericText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    // toInt alone would accept surrounding blanks, so this loop turns " 12" away. "1.5" and "1E3"
    // pass the loop and fail in toInt, as does 2147483648, which overflows an int.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool allowed =
            (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.' || u == u'E' || u == u'e';
        if (!allowed)
            return false;
    }
    bool ok = false;
    text.toInt(&ok, 10);
    return ok;
}

namespace qiro {

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    MessageBoxHook previous = std::move(r.messageHook);
    r.messageHook = std::move(hook);
    return previous;
}

void ShowBaseMessage(MessageBoxKind kind, const QString &text)
{
    MessageBoxHook hook;
    {
        Registry &r = registry();
        QMutexLocker lock(&r.mutex);
        // Called through a copy, so a hook may install another one while it runs, and this
        // function holds no lock while a box stays open.
        hook = r.messageHook;
    }
    if (hook)
        hook(kind, text);
    else
        qWarning("%s", qUtf8Printable(text));
}

} // namespace qiro
