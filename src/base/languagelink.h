#pragma once
// Language links: a control owns a link that knows the text id of one of its texts,
// follows language changes and tells the control (OnChanging / OnChange) so that the
// control shows the link's text. The control is the link's QObject parent.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class TZLanguageSource;
class TZLangStrings;

class TZLanguageLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int LanguageID READ LanguageID WRITE SetLanguageID)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    explicit TZLanguageLink(QObject *owner = nullptr);
    ~TZLanguageLink() override;

    // Copies LanguageID and ReadOnly through their setters.
    virtual void Assign(const TZLanguageLink &source);

    // 0 and -1 mean that the link has no text id.
    int LanguageID() const { return m_languageId; }
    void SetLanguageID(int value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    // The ids of the last composite text read.
    const QStringList &IdParts() const { return m_idParts; }
    TZLanguageSource *GetLanguageData() const;

    virtual void Changing();
    virtual void Changed();
    // The translation of LanguageID; a text made only of ids separated by commas
    // ("12,13") is the texts of those ids joined by ','. Empty while not active.
    // An id without a translation in the active language gives DefaultText(), else
    // its text in the first language. An unknown id raises the source's
    // EZLanguageIdError.
    virtual QString GetText();
    // Stores value as the translation of LanguageID (not when read-only or inactive).
    virtual void SetText(const QString &value);
    // A source is active and the link has a text id.
    virtual bool IsActive() const;

    QString Text() { return GetText(); }

    // Translation mode allows editing this link's text in place.
    virtual bool CanEdit() const;
    // Opens the in-place editor for this link over control (or the source's OnEditing).
    virtual void Edit(QObject *control);

signals:
    void OnChanging();
    void OnChange();

protected:
    // The program's own text for this link, shown where a language has no
    // translation; empty when the link has none.
    virtual QString DefaultText() const { return QString(); }

private:
    int m_languageId = 0;
    bool m_readOnly = false;
    QStringList m_idParts;
};

// A link with a default text: the control's caption when no translation applies.
class TZCaption : public TZLanguageLink
{
    Q_OBJECT
    Q_PROPERTY(QString DefCaption READ GetDefCaption WRITE SetDefCaption)
public:
    explicit TZCaption(QObject *owner = nullptr);

    void Assign(const TZLanguageLink &source) override;

    QString DefCaption() const { return m_defCaption; }
    virtual void SetDefCaption(const QString &value);
    virtual QString GetDefCaption() const;
    // The first occurrence of StripText is removed from texts put into the caption.
    const QString &StripText() const { return m_stripText; }
    void SetStripText(const QString &text);

    // An unknown id shows "Language id not found" and gives DefCaption.
    QString GetText() override;
    void SetText(const QString &value) override;

protected:
    QString stripped(const QString &value) const;
    QString DefaultText() const override { return m_defCaption; }

private:
    QString m_defCaption;
    QString m_stripText;
};

// A caption bound to a string property of another object, which it sets on every
// change (a sub-object whose caption property the owning control does not set).
class TZPublishedCaption : public TZCaption
{
    Q_OBJECT
public:
    TZPublishedCaption(QObject *target, const QString &propertyName, QObject *owner = nullptr);

    void Changed() override;

private:
    // Guarded: the target may be destroyed before the caption.
    QPointer<QObject> m_target;
    int m_propertyIndex = -1;
};

// A list of texts joined by a separator character; its text ends with a separator
// ("a,b,") and reading an item outside the list gives "ERROR".
class TZSepStringList
{
public:
    explicit TZSepStringList(TZLangStrings *owner = nullptr, QChar separator = QLatin1Char(','));

    TZLangStrings *Owner() const { return m_owner; }
    QChar Separator() const { return m_separator; }
    void SetSeparator(QChar separator);

    qsizetype Count() const { return m_items.size(); }
    // Outside 0 .. Count() - 1 shows "Multiple text language id invalid" and gives "ERROR".
    QString Get(qsizetype index) const;
    QString operator[](qsizetype index) const { return Get(index); }
    const QStringList &Items() const { return m_items; }
    void SetItems(const QStringList &items);
    void Add(const QString &item);
    void Clear();

    QString Text() const;
    // Cut at every separator and at a zero character; a separator at the very end
    // adds no empty item, two in a row give one.
    void SetText(const QString &text);

    void BeginUpdate();
    void EndUpdate();

    std::function<void()> OnChanging;
    std::function<void()> OnChange;

private:
    void changing();
    void changed();

    TZLangStrings *m_owner = nullptr;
    QChar m_separator;
    QStringList m_items;
    int m_updateCount = 0;
};

// A link for a list of texts (combo items, radio items): the translation is one
// text holding the items joined by ItemSeparator.
class TZLangStrings : public TZLanguageLink
{
    Q_OBJECT
public:
    explicit TZLangStrings(QObject *owner = nullptr);
    ~TZLangStrings() override;

    void Assign(const TZLanguageLink &source) override;
    void Changed() override;

    // The items given at design time.
    TZSepStringList &DefaultItems() { return m_defaultItems; }
    const TZSepStringList &DefaultItems() const { return m_defaultItems; }
    // The translated items.
    TZSepStringList &LangItems() { return m_langItems; }
    const TZSepStringList &LangItems() const { return m_langItems; }
    void SetDefaultItems(const QStringList &items);
    void SetLangItems(const QStringList &items);
    QChar ItemSeparator() const { return m_langItems.Separator(); }
    void SetItemSeparator(QChar separator);
    // LangItems while the link is active, else DefaultItems.
    const TZSepStringList &GetStrings() const;

protected:
    QString DefaultText() const override;

private:
    void LangItemsChanged();

    TZSepStringList m_langItems;
    TZSepStringList m_defaultItems;
    bool m_updating = false;
};

namespace qiro {

// The in-place translation window belongs to the widget layer, which installs it
// here. prepare builds the window on first use and fills it for the link and the
// control's tree of texts; showModal shows it until the translator closes it.
struct InPlaceEditor
{
    std::function<void(TZLanguageLink *link, QObject *control)> prepare;
    std::function<void()> showModal;
};
// Installs editor (empty members: none) and returns the previous one.
InPlaceEditor SetInPlaceEditor(InPlaceEditor editor);

} // namespace qiro
