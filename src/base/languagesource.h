#pragma once
// The abstract language source: for each text id one text per language, and one
// active language. At most one source exists in the process; the data-set based
// store is the concrete one.

#include "base/exception.h"
#include "base/langtext.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

QIRO_DECLARE_EXCEPTION(EZLanguageError, Exception)
QIRO_DECLARE_EXCEPTION(EZLanguageIdError, Exception)

using TLanguageIDs = QList<qint32>;
// Fired around every change with the text id concerned (0 = all texts).
using TChangeEvent = std::function<void(QObject *sender, int aLanguageId)>;
// Replaces the built-in in-place editor; sender is the link, id its text id.
using TEditingEvent = std::function<void(QObject *sender, int aLanguageId)>;

class TZLanguageSource : public QObject
{
    Q_OBJECT
public:
    // Raises Exception "There can be only one TZLanguageSource" when a source exists
    // already; the existing one stays the global source.
    explicit TZLanguageSource(QObject *owner = nullptr);
    ~TZLanguageSource() override;

    // The text of id in the active language; an unknown id raises EZLanguageIdError.
    virtual QString GetTextByID(int id) = 0;
    // Stores the text of id in the active language.
    virtual void SetTextByID(int id, const QString &text) = 0;
    // Tell the links (every one with id, or all of them for 0), then fire the event.
    // An implementation must not hold a lock of its own while it notifies.
    virtual void NotifyChanging(int id);
    virtual void NotifyChanged(int id);
    virtual void SetActiveLanguage(int index);
    virtual void GetLanguageIDs(TLanguageIDs &ids) = 0;
    // Appends the texts of one language for all ids.
    virtual void GetLanguageTexts(QStringList &strings, int languageIndex) = 0;
    // Appends the texts of one id, one per language in Languages order.
    virtual void GetTextsOfID(QStringList &strings, int id) = 0;
    virtual void SetTextsOfID(const QStringList &strings, int id) = 0;
    virtual bool IsActive() const;
    virtual bool HasTextID(int id) = 0;

    // The text of id in the first language (the reference language the translations
    // are made from); empty for an unknown id. What an empty translation falls back
    // to when the caller has no default text of its own.
    QString FirstLanguageText(int id);

    // The language names; the position is the language index.
    const QStringList &Languages() const { return m_languages; }
    // Deactivates the source first, then takes a copy of the list.
    void SetLanguages(const QStringList &languages);
    int ActiveLanguage() const { return m_activeLanguage; }

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    // Translation mode: in-place editing is allowed.
    bool Editable() const { return m_editable; }
    void SetEditable(bool value);
    // An editor window is open.
    bool Editing() const { return m_editing; }
    void SetEditing(bool value) { m_editing = value; }
    // An editor asks for the language data to be saved.
    void DoSave();

    // The object name goes through the house naming rule first.
    void SetName(const QString &name);

    TChangeEvent OnChanging;
    TChangeEvent OnChanged;
    TEditingEvent OnEditing;
    std::function<void(QObject *sender)> OnSave;

protected:
    // Stops being the global source and lets the links fall back to their defaults.
    // A concrete source calls it first in its destructor: lookups from other threads
    // then never reach a half-destroyed source. The base destructor calls it too.
    void Detach();

private:
    QStringList m_languages;
    int m_activeLanguage = -1;
    bool m_readOnly = false;
    bool m_editable = false;
    bool m_editing = false;
};
