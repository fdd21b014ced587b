#include "base/languagesource.h"

#include "base/componentname.h"
#include "base/langregistry_p.h"
#include "base/languagelink.h"
#include "base/sessionlocale.h"

namespace {

enum class Phase
{
    Changing,
    Changed
};

// Tells the links of id (every link for 0). A link's handler may destroy or create
// links, so the walk runs over a snapshot and skips links that died meanwhile.
void notifyLinks(int id, Phase phase)
{
    const QList<qiro::detail::LanguageLinkRef> links = qiro::detail::LanguageLinksSnapshot();
    for (const qiro::detail::LanguageLinkRef &ref : links) {
        if (!qiro::detail::IsLanguageLinkAlive(ref))
            continue;
        TZLanguageLink *link = ref.link;
        // Every link that shows this id is refreshed, not only the first one found:
        // a caption left behind would show the old text. So is a link whose composite
        // text holds the id as one of its parts.
        if (id != 0 && link->LanguageID() != id && !link->IdParts().contains(QString::number(id)))
            continue;
        if (phase == Phase::Changing)
            link->Changing();
        else
            link->Changed();
    }
}

} // namespace

TZLanguageSource::TZLanguageSource(QObject *owner) : QObject(owner)
{
    if (!qiro::detail::InstallLanguageSource(this))
        throw Exception(QStringLiteral("There can be only one TZLanguageSource"));
    // Links created before the source show their texts from now on.
    NotifyChanging(0);
    NotifyChanged(0);
}

TZLanguageSource::~TZLanguageSource()
{
    Detach();
}

void TZLanguageSource::Detach()
{
    // Waits for a lookup that is running on another thread.
    if (!qiro::detail::RemoveLanguageSource(this))
        return;
    qiro::SetSessionLanguage(QString());
    // Without a source the links fall back to their default texts.
    NotifyChanging(0);
    NotifyChanged(0);
}

void TZLanguageSource::NotifyChanging(int id)
{
    notifyLinks(id, Phase::Changing);
    if (OnChanging)
        OnChanging(this, id);
}

void TZLanguageSource::NotifyChanged(int id)
{
    notifyLinks(id, Phase::Changed);
    if (OnChanged)
        OnChanged(this, id);
}

void TZLanguageSource::SetActiveLanguage(int index)
{
    if (index != -1 && (index < 0 || index >= m_languages.size()))
        throw EZLanguageError(QStringLiteral("Language index not valid"));
    if (index == m_activeLanguage)
        return;
    NotifyChanging(0);
    m_activeLanguage = index;
    // Before the links refresh: what they show again is sorted in the new language.
    qiro::SetSessionLanguage(m_languages.value(index));
    NotifyChanged(0);
    NotifyLanguageHandlers();
}

QString TZLanguageSource::FirstLanguageText(int id)
{
    QStringList texts;
    GetTextsOfID(texts, id);
    return texts.value(0);
}

bool TZLanguageSource::IsActive() const
{
    return m_activeLanguage != -1;
}

void TZLanguageSource::SetLanguages(const QStringList &languages)
{
    // A plain reset of the index: the new list may hold other languages.
    m_activeLanguage = -1;
    m_languages = languages;
    qiro::SetSessionLanguage(QString());
}

void TZLanguageSource::SetEditable(bool value)
{
    if (value == m_editable)
        return;
    NotifyChanging(0);
    m_editable = value;
    NotifyChanged(0);
}

void TZLanguageSource::DoSave()
{
    if (OnSave)
        OnSave(this);
}

void TZLanguageSource::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}
