/*
 * Ties visible texts to ids: a link resolves its id through the global language source, and its
 * subclasses add a default caption, a target property or a list of items. Setters leave an
 * unchanged value alone and otherwise store it between Changing() and Changed(). Changed() also
 * pushes the text onward, into the property or into the item list. For item lists the flow runs
 * both ways, since edited items are joined and written back to the source, and a flag keeps the
 * two directions from calling each other endlessly.
 */
#include "base/languagelink.h"

#include "base/langtext.h"
#include "base/languagesource.h"

#include <QMetaProperty>

namespace {

// True while a link prepares the in-place editor: no other link may start editing.
bool g_opening = false;

qiro::InPlaceEditor &inPlaceEditor()
{
    static qiro::InPlaceEditor *editor = new qiro::InPlaceEditor;
    return *editor;
}

// Sets a flag for the lifetime of the guard and clears it again, also on an error.
class FlagGuard
{
public:
    explicit FlagGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    // Clears the flag rather than restoring its former value, so an inner guard on the same flag
    // would end the outer one's protection. TZLangStrings therefore tests m_updating before it
    // creates a guard.
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

private:
    bool &m_flag;
};

// Removes one occurrence only, matching case: "ab-ab" without "ab" is "-ab".
QString removeFirst(const QString &value, const QString &what)
{
    if (what.isEmpty())
        return value;
    const qsizetype pos = value.indexOf(what, 0, Qt::CaseSensitive);
    if (pos < 0)
        return value;
    QString result = value;
    result.remove(pos, what.size());
    return result;
}

} // namespace

namespace qiro {

InPlaceEditor SetInPlaceEditor(InPlaceEditor editor)
{
    InPlaceEditor previous = std::move(inPlaceEditor());
    inPlaceEditor() = std::move(editor);
    return previous;
}

} // namespace qiro

// ---------------------------------------------------------------------------------
// TZLanguageLink

TZLanguageLink::TZLanguageLink(QObject *owner) : QObject(owner)
{
    RegisterLanguageLink(this);
}

TZLanguageLink::~TZLanguageLink()
{
    UnregisterLanguageLink(this);
}

// The two setters report separately, so one Assign can send up to two pairs of change signals.
// SetLanguageID does not look at the read-only flag, so a read-only link takes over the id too.
void TZLanguageLink::Assign(const TZLanguageLink &source)
{
    SetLanguageID(source.LanguageID());
    SetReadOnly(source.ReadOnly());
}

void TZLanguageLink::SetLanguageID(int value)
{
    if (value == m_languageId)
        return;
    Changing();
    m_languageId = value;
    Changed();
}

void TZLanguageLink::SetReadOnly(bool value)
{
    if (value == m_readOnly)
        return;
    Changing();
    m_readOnly = value;
    Changed();
}

TZLanguageSource *TZLanguageLink::GetLanguageData() const
{
    return GetLanguageSource();
}

void TZLanguageLink::Changing()
{
    emit OnChanging();
}

void TZLanguageLink::Changed()
{
    emit OnChange();
}

// A translation made only of numbers is a list of other ids: "12,15" gives the text of 12, a comma
// and the text of 15. A lone "12" is already such a list, while "12,abc" and "12," are plain text.
// An id unknown to the source raises out of here, and the subclasses catch that.
QString TZLanguageLink::GetText()
{
    if (!IsActive())
        return QString();
    TZLanguageSource *source = GetLanguageSource();
    QString text = source->GetTextByID(m_languageId);
    // Cleared before the early return below, so a default text is not left with the ids of an
    // earlier call.
    m_idParts.clear();
    if (text.isEmpty()) {
        // Not translated into this language: never an empty caption.
        const QString own = DefaultText();
        if (!own.isEmpty())
            return own;
        text = source->FirstLanguageText(m_languageId);
    }

    // Cut at each ',' from the left; every piece, the last one too, must be a number
    // for the text to be a list of ids.
    bool composite = true;
    // For "12,15" the first round finds the comma at 2, takes "12" and sets start to 3; the second
    // finds no comma, takes "15" and ends.
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), start);
        const QString piece = comma < 0 ? text.mid(start) : text.mid(start, comma - start);
        if (!IsNumericText(piece)) {
            composite = false;
            break;
        }
        m_idParts.append(piece);
        if (comma < 0)
            break;
        start = comma + 1;
    }
    if (!composite) {
        // Numeric pieces ahead of the failing one were already collected: "12,abc" has stored "12"
        // by now.
        m_idParts.clear();
        return text;
    }
    // One level only: the texts of the part ids are taken as they stand.
    QStringList parts;
    parts.reserve(m_idParts.size());
    for (const QString &part : std::as_const(m_idParts)) {
        // Cannot fail, because IsNumericText accepted the piece through the same conversion.
        const int id = part.toInt();
        const QString partText = source->GetTextByID(id);
        parts.append(partText.isEmpty() ? source->FirstLanguageText(id) : partText);
    }
    return parts.join(QLatin1Char(','));
}

void TZLanguageLink::SetText(const QString &value)
{
    // A refused write is silent. IsActive() also guarantees the source that the next statement
    // uses without a test.
    if (m_readOnly || !IsActive())
        return;
    GetLanguageSource()->SetTextByID(m_languageId, value);
}

bool TZLanguageLink::IsActive() const
{
    const TZLanguageSource *source = GetLanguageSource();
    // The ids 0 and -1 both stand for a link without a text id.
    return source && source->IsActive() && m_languageId != 0 && m_languageId != -1;
}

bool TZLanguageLink::CanEdit() const
{
    if (g_opening)
        return false;
    const TZLanguageSource *source = GetLanguageSource();
    // The id is not tested, so a link that has none yet can still be edited.
    return source && source->Editable() && source->IsActive() && !source->ReadOnly() && !m_readOnly;
}

void TZLanguageLink::Edit(QObject *control)
{
    TZLanguageSource *source = GetLanguageSource();
    if (!source)
        return;
    // A handler on the source replaces the in-place editor entirely: neither the opening flag nor
    // SetEditing is touched on this path.
    if (source->OnEditing) {
        source->OnEditing(this, m_languageId);
        return;
    }
    // Copied: the window may install another editor while it is shown.
    const qiro::InPlaceEditor editor = inPlaceEditor();
    if (!editor.prepare || !editor.showModal)
        return;
    {
        // The inner block ends the guard before the window is shown, so g_opening covers prepare
        // only.
        FlagGuard opening(g_opening);
        editor.prepare(this, control);
    }
    source->SetEditing(true);
    struct EditingReset
    {
        TZLanguageSource *source;
        // A destructor, so that the editing state is also reset when showModal leaves by an
        // exception.
        ~EditingReset()
        {
            // The source may have gone while the window was shown.
            if (GetLanguageSource() == source)
                source->SetEditing(false);
        }
    } reset{source};
    editor.showModal();
}

// ---------------------------------------------------------------------------------
// TZCaption

TZCaption::TZCaption(QObject *owner) : TZLanguageLink(owner) {}

void TZCaption::Assign(const TZLanguageLink &source)
{
    TZLanguageLink::Assign(source);
    // Another kind of link yields null here and hands over only its id and read-only flag.
    if (const auto *caption = qobject_cast<const TZCaption *>(&source)) {
        // Copied as it stands: a read-only flag just taken over must not block it.
        if (caption->m_defCaption != m_defCaption) {
            Changing();
            m_defCaption = caption->m_defCaption;
            Changed();
        }
    }
}

QString TZCaption::stripped(const QString &value) const
{
    return removeFirst(value, m_stripText);
}

void TZCaption::SetDefCaption(const QString &value)
{
    // Stripped before the comparison, so a value that differs from the stored caption only by the
    // strip text causes no change signals.
    const QString text = stripped(value);
    if (ReadOnly() || text == m_defCaption)
        return;
    Changing();
    m_defCaption = text;
    Changed();
}

QString TZCaption::GetDefCaption() const
{
    return m_defCaption;
}

void TZCaption::SetStripText(const QString &text)
{
    // Affects values stripped from now on; the stored caption stays as it is and no change is
    // signalled.
    m_stripText = text;
}

QString TZCaption::GetText()
{
    try {
        return TZLanguageLink::GetText();
    } catch (const EZLanguageIdError &) {
        // The error ends here: the user sees the box and the control still gets its default
        // caption.
        ShowLanguageIdNotFound(LanguageID());
        return m_defCaption;
    }
}

// With an active link the text goes to the source under the link's id and the default caption
// stays untouched; otherwise the text becomes the default caption.
void TZCaption::SetText(const QString &value)
{
    const QString text = stripped(value);
    if (IsActive())
        TZLanguageLink::SetText(text);
    else
        SetDefCaption(text);
}

// ---------------------------------------------------------------------------------
// TZPublishedCaption

TZPublishedCaption::TZPublishedCaption(QObject *target, const QString &propertyName, QObject *owner)
    : TZCaption(owner), m_target(target)
{
    if (target) {
        const int index = target->metaObject()->indexOfProperty(propertyName.toLatin1().constData());
        // An unknown or read-only property leaves the index unset, and Changed() writes nothing
        // while it is negative.
        if (index >= 0 && target->metaObject()->property(index).isWritable())
            m_propertyIndex = index;
    }
    SetStripText(QString());
}

void TZPublishedCaption::Changed()
{
    // The signal goes out first, so its listeners run before the target property has the new text.
    TZCaption::Changed();
    if (m_propertyIndex < 0 || !m_target)
        return;
    const QString value = stripped(IsActive() ? GetText() : DefCaption());
    m_target->metaObject()->property(m_propertyIndex).write(m_target, value);
}

// ---------------------------------------------------------------------------------
// TZSepStringList

TZSepStringList::TZSepStringList(TZLangStrings *owner, QChar separator)
    : m_owner(owner), m_separator(separator)
{}

void TZSepStringList::changing()
{
    if (m_updateCount == 0 && OnChanging)
        OnChanging();
}

void TZSepStringList::changed()
{
    if (m_updateCount == 0 && OnChange)
        OnChange();
}

void TZSepStringList::BeginUpdate()
{
    // changing() is silent unless the count is 0, so it must run before the increment, just as
    // EndUpdate decrements before changed(). Two nested pairs thus give one OnChanging at the
    // first Begin and one OnChange at the last End.
    if (m_updateCount == 0)
        changing();
    ++m_updateCount;
}

void TZSepStringList::EndUpdate()
{
    // A surplus EndUpdate is ignored; a negative count would silence later notices.
    if (m_updateCount == 0)
        return;
    --m_updateCount;
    if (m_updateCount == 0)
        changed();
}

void TZSepStringList::SetSeparator(QChar separator)
{
    if (separator == m_separator)
        return;
    changing();
    // The items are not cut anew; the separator counts for the next Text() or SetText().
    m_separator = separator;
    changed();
}

QString TZSepStringList::Get(qsizetype index) const
{
    if (index < 0 || index >= m_items.size()) {
        ShowMultipleTextIdInvalid(m_owner ? m_owner->LanguageID() : 0, int(index));
        return QStringLiteral("ERROR");
    }
    return m_items.at(index);
}

void TZSepStringList::SetItems(const QStringList &items)
{
    BeginUpdate();
    m_items = items;
    EndUpdate();
}

void TZSepStringList::Add(const QString &item)
{
    changing();
    m_items.append(item);
    changed();
}

void TZSepStringList::Clear()
{
    if (m_items.isEmpty())
        return;
    changing();
    m_items.clear();
    changed();
}

// Every item is followed by the separator, the last one too: "a" and "b" with ';' give "a;b;".
// This lets an empty last item survive SetText(), since "a;;" reads back as "a" and an empty item.
QString TZSepStringList::Text() const
{
    QString result;
    for (const QString &item : m_items) {
        result += item;
        result += m_separator;
    }
    return result;
}

void TZSepStringList::SetText(const QString &text)
{
    BeginUpdate();
    m_items.clear();
    // The text ends at the first NUL character; whatever follows is dropped.
    const qsizetype zero = text.indexOf(QChar(0));
    const QString body = zero < 0 ? text : text.left(zero);
    qsizetype start = 0;
    // A separator at the very end opens no further item: "a;b;" and "a;b" both give two, "a;;b"
    // gives three with an empty middle one, and an empty text gives none.
    while (start < body.size()) {
        const qsizetype sep = body.indexOf(m_separator, start);
        if (sep < 0) {
            m_items.append(body.mid(start));
            break;
        }
        m_items.append(body.mid(start, sep - start));
        start = sep + 1;
    }
    EndUpdate();
}

// ---------------------------------------------------------------------------------
// TZLangStrings

TZLangStrings::TZLangStrings(QObject *owner) : TZLanguageLink(owner), m_langItems(this), m_defaultItems(this)
{
    // Only the language items are wired to the source; changes to the default items stay local.
    m_langItems.OnChange = [this] { LangItemsChanged(); };
}

TZLangStrings::~TZLangStrings()
{
    // The callback captures this and must not fire while the object is being torn down.
    m_langItems.OnChange = nullptr;
}

void TZLangStrings::Assign(const TZLanguageLink &source)
{
    TZLanguageLink::Assign(source);
    if (const auto *strings = qobject_cast<const TZLangStrings *>(&source)) {
        m_defaultItems.SetItems(strings->m_defaultItems.Items());
        // Reports a change, so with an active, writable link the copied items are also written to
        // the source under this link's id.
        m_langItems.SetItems(strings->m_langItems.Items());
    }
}

void TZLangStrings::Changed()
{
    // Filling m_langItems below fires its OnChange, and writing to the source may lead back here;
    // the flag stops both loops. LangItemsChanged() tests the same flag.
    if (m_updating)
        return;
    FlagGuard updating(m_updating);
    // When no source is active GetText() is empty and so is the language list, but GetStrings()
    // then hands out the default items.
    if (LanguageID() != 0) {
        try {
            m_langItems.SetText(GetText());
        } catch (const EZLanguageIdError &e) {
            qiro::ShowBaseMessage(qiro::MessageBoxKind::Error, e.Message());
            m_langItems.SetText(m_defaultItems.Text());
        }
    }
    // Also without an id: a control whose link just lost its id shows the default
    // items again only when it hears of the change.
    TZLanguageLink::Changed();
}

void TZLangStrings::LangItemsChanged()
{
    if (m_updating || !IsActive())
        return;
    FlagGuard updating(m_updating);
    SetText(m_langItems.Text());
}

void TZLangStrings::SetDefaultItems(const QStringList &items)
{
    if (ReadOnly())
        return;
    m_defaultItems.SetItems(items);
}

void TZLangStrings::SetLangItems(const QStringList &items)
{
    if (!IsActive() || ReadOnly()) {
        m_defaultItems.SetItems(items);
        return;
    }
    // Through the text, so that the change reaches the source.
    QString text;
    for (const QString &item : items) {
        text += item;
        text += m_langItems.Separator();
    }
    // Joining and cutting again means that an item containing the separator becomes two: with ';'
    // the single item "a;b" arrives as "a" and "b".
    m_langItems.SetText(text);
}

void TZLangStrings::SetItemSeparator(QChar separator)
{
    Changing();
    // On an active, writable link this already rewrites the source's text: items "a" and "b" going
    // from ';' to '|' are stored as "a|b|". Changed() below then reads that text and cuts it at
    // the new separator, so it has to come last.
    m_langItems.SetSeparator(separator);
    m_defaultItems.SetSeparator(separator);
    Changed();
}

QString TZLangStrings::DefaultText() const
{
    return m_defaultItems.Count() > 0 ? m_defaultItems.Text() : QString();
}

// Which list is returned depends on the state at the call, so a reference kept across a change of
// id or source may name the wrong one; fetch it again after a change.
const TZSepStringList &TZLangStrings::GetStrings() const
{
    return IsActive() ? m_langItems : m_defaultItems;
}
