/*
 * Moves values between one object and the controls bound to its named links. On a recall each
 * TGUILink runs its getter, completes the flags and passes the value to the control link that fits
 * the widget's class; on a store the control link reads the widget and the setter may refuse the
 * value. The gate holds the links, the registered control-link classes and the current object.
 * Links are added before controls are bound to them by name, and values appear only with a recall
 * or a newly set object. TGUIObjLink lets the object start these steps itself.
 */
#include "fleet/projects/guigate.h"

#include "fleet/core/commatext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QWidget>

namespace qiro::fleet {

namespace {

int IndexOf(const QVariant &value)
{
    bool ok = false;
    const int index = value.toInt(&ok);
    // -1 clears the selection in both combo and list boxes, so a value that is no number selects
    // nothing.
    return ok ? index : -1;
}

} // namespace

QStringList VariantToStrings(const QVariant &items)
{
    if (!items.isValid() || items.isNull())
        return {};
    if (items.metaType().id() == QMetaType::QVariantList || items.metaType().id() == QMetaType::QStringList) {
        QStringList out;
        for (const QVariant &v : items.toList())
            out.append(v.toString());
        return out;
    }
    // A plain text is split at blanks too, so a choice of several words must be quoted or come in
    // a list.
    return SplitCommaText(items.toString());
}

// The base link -------------------------------------------------------------------

void TControlLink::SetValue(const QVariant &value, TGUIValueFlags)
{
    if (!m_control)
        return;
    if (m_control->metaObject()->indexOfProperty("text") >= 0)
        m_control->setProperty("text", value.toString());
}

void TControlLink::GetValue(QVariant &value)
{
    // A control without a text property yields an empty text, which a store then passes to the
    // setter.
    value = m_control && m_control->metaObject()->indexOfProperty("text") >= 0 ? m_control->property("text")
                                                                               : QVariant(QString());
}

void TControlLink::SetItems(const QVariant &) {}

bool TControlLink::IsOfControlClass(QWidget *control) const
{
    return control != nullptr;
}

void TControlLink::SetControl(QWidget *control)
{
    // Checked before the pointer is kept: the derived links cast Control() statically and rely on
    // this test. The pointer is a plain one, so the control must outlive the binding.
    if (!IsOfControlClass(control))
        throw EGUIInvalidControlClass(control ? control->objectName().toStdString() : std::string());
    m_control = control;
}

bool LinkClassAccepts(const TControlLinkClass &linkClass, QWidget *control)
{
    try {
        // The probe has no owner, so a link's constructor and its IsOfControlClass must cope with
        // a null Owner().
        std::unique_ptr<TControlLink> probe = linkClass(nullptr);
        probe->SetControl(control);
        return true;
    } catch (...) {
        return false;
    }
}

// Labels, edits, combo and list boxes --------------------------------------------------

bool TLabelLink::IsOfControlClass(QWidget *control) const
{
    return qobject_cast<QLabel *>(control) != nullptr;
}

void TLabelLink::SetValue(const QVariant &value, TGUIValueFlags)
{
    static_cast<QLabel *>(Control())->setText(value.toString());
}

void TLabelLink::GetValue(QVariant &value)
{
    value = static_cast<QLabel *>(Control())->text();
}

bool TEditLink::IsOfControlClass(QWidget *control) const
{
    return qobject_cast<QLineEdit *>(control) != nullptr;
}

void TEditLink::SetValue(const QVariant &value, TGUIValueFlags flags)
{
    auto *edit = static_cast<QLineEdit *>(Control());
    edit->setText(value.toString());
    // Both states are set on every call, so an edit that showed "N/A" becomes usable again with
    // the next recall.
    edit->setEnabled(!(flags & gvDisabled));
    edit->setReadOnly(!(flags & gvEditable));
}

void TEditLink::GetValue(QVariant &value)
{
    value = static_cast<QLineEdit *>(Control())->text();
}

bool TComboBoxLink::IsOfControlClass(QWidget *control) const
{
    return qobject_cast<QComboBox *>(control) != nullptr;
}

void TComboBoxLink::SetValue(const QVariant &value, TGUIValueFlags flags)
{
    auto *combo = static_cast<QComboBox *>(Control());
    combo->setCurrentIndex(IndexOf(value));
    combo->setEnabled(!(flags & gvDisabled));
}

void TComboBoxLink::GetValue(QVariant &value)
{
    value = static_cast<QComboBox *>(Control())->currentIndex();
}

void TComboBoxLink::SetItems(const QVariant &items)
{
    auto *combo = static_cast<QComboBox *>(Control());
    combo->clear();
    combo->addItems(VariantToStrings(items));
}

bool TListBoxLink::IsOfControlClass(QWidget *control) const
{
    // Accepts classes derived from QListWidget too, such as TCheckListBox; a link class of their
    // own must be registered later to be chosen first.
    return qobject_cast<QListWidget *>(control) != nullptr;
}

void TListBoxLink::SetValue(const QVariant &value, TGUIValueFlags flags)
{
    auto *list = static_cast<QListWidget *>(Control());
    list->setCurrentRow(IndexOf(value));
    list->setEnabled(!(flags & gvDisabled));
}

void TListBoxLink::GetValue(QVariant &value)
{
    value = static_cast<QListWidget *>(Control())->currentRow();
}

void TListBoxLink::SetItems(const QVariant &items)
{
    auto *list = static_cast<QListWidget *>(Control());
    list->clear();
    list->addItems(VariantToStrings(items));
}

// Links -------------------------------------------------------------------------------

TGUILink::TGUILink(TGUIGate *gate, const QString &name, TGUIGetProc getter, TGUISetProc setter,
                   TGUIGetProc itemsGetter)
    : m_gate(gate), m_name(name), m_getter(std::move(getter)), m_setter(std::move(setter)),
      m_itemsGetter(std::move(itemsGetter))
{}

void TGUILink::SetControl(QWidget *control)
{
    // The old binding goes first, so a null control simply unbinds the link. The new one is kept
    // only once it has accepted the control.
    m_controlLink.reset();
    if (!control)
        return;
    std::unique_ptr<TControlLink> link = m_gate->FindLinkClass(control)(this);
    link->SetControl(control);
    m_controlLink = std::move(link);
}

QWidget *TGUILink::GetControl() const
{
    return m_controlLink ? m_controlLink->Control() : nullptr;
}

TGUIValueFlags TGUILink::PreparedFlags(TGUIValueFlags flags) const
{
    // A link without a setter is shown disabled: for an edit the flags are 8 + 3 + 32 = 43, for a
    // combo box with a setter 3 + 64 = 67. Callers make sure a control link exists.
    if (!m_setter)
        flags |= gvDisabled;
    return flags | kGUIDefaultFlags | m_controlLink->ValueKind();
}

void TGUILink::RecallValue()
{
    if (!m_getter || !m_controlLink)
        return;
    TGUIValueFlags flags = PreparedFlags(0);
    QVariant value;
    m_getter(flags, value);
    // A getter may change the flags; clearing them all means shown and editable, not hidden.
    if (flags == 0)
        flags = kGUIDefaultFlags;
    m_controlLink->SetValue(value, flags);
}

void TGUILink::RecallItems()
{
    if (!m_itemsGetter || !m_controlLink)
        return;
    TGUIValueFlags flags = PreparedFlags(0);
    QVariant items;
    m_itemsGetter(flags, items);
    try {
        m_controlLink->SetItems(items);
    } catch (...) {
        // A list that cannot be filled stays as far as it got.
    }
}

void TGUILink::ShowNotAvailable()
{
    if (!m_controlLink)
        return;
    const TGUIValueFlags kind = m_controlLink->ValueKind();
    // Index controls get -1, which leaves them without a selection, as they cannot show a text of
    // their own.
    const QVariant value = (kind & gvTextValue) ? QVariant(QStringLiteral("N/A")) : QVariant(-1);
    m_controlLink->SetValue(value, TGUIValueFlags(kind | kGUINotAvailableFlags));
}

void TGUILink::StoreValue()
{
    if (ReadOnly || !m_setter || !m_controlLink)
        return;
    QVariant value;
    m_controlLink->GetValue(value);
    bool accept = true;
    m_setter(value, accept);
    // A refused value is replaced in the control by the one the object still holds.
    if (!accept)
        RecallValue();
}

// The gate ----------------------------------------------------------------------------

TGUIGate::TGUIGate()
{
    RegisterLinkClass(LinkClassOf<TLabelLink>());
    RegisterLinkClass(LinkClassOf<TEditLink>());
    RegisterLinkClass(LinkClassOf<TComboBoxLink>());
    RegisterLinkClass(LinkClassOf<TListBoxLink>());
}

TGUIGate::~TGUIGate()
{
    // A descendant detaches its object in its own destructor, while its hooks still run.
    m_object = nullptr;
}

TGUILink &TGUIGate::AddLink(const QString &name, TGUIGetProc getter, TGUISetProc setter,
                            TGUIGetProc itemsGetter)
{
    m_links.push_back(
        std::make_unique<TGUILink>(this, name, std::move(getter), std::move(setter), std::move(itemsGetter)));
    // The links are held by pointer, so this reference stays valid when the list grows.
    return *m_links.back();
}

void TGUIGate::RegisterLinkClass(TControlLinkClass linkClass)
{
    m_linkClasses.push_back(std::move(linkClass));
}

int TGUIGate::IndexOfLink(const QString &name) const
{
    for (size_t i = 0; i < m_links.size(); ++i)
        if (m_links[i]->Name() == name)
            return int(i);
    // An unknown name raises instead of returning -1, so LinkByName can index without a check.
    throw EGUILinkNotFound("err1");
}

TGUILink &TGUIGate::LinkByName(const QString &name) const
{
    return *m_links[size_t(IndexOfLink(name))];
}

void TGUIGate::BindControl(const QString &name, QWidget *control)
{
    LinkByName(name).SetControl(control);
}

TControlLinkClass TGUIGate::FindLinkClass(QWidget *control) const
{
    // Searched from the newest registration back, so a descendant's more specific class goes
    // before the standard ones.
    for (auto it = m_linkClasses.rbegin(); it != m_linkClasses.rend(); ++it)
        if (LinkClassAccepts(*it, control))
            return *it;
    return LinkClassOf<TControlLink>();
}

// Setting the same object again does nothing, but setting null on an empty gate still runs
// UnhookObject, which must cope with having no object. Clearing the object leaves the controls as
// they are until RecallValues shows them as not available.
void TGUIGate::SetObject(TGUIObject *object)
{
    if (m_object && object && m_object == object)
        return;
    UnhookObject();
    m_object = object;
    if (m_object) {
        HookObject();
        // Choices come before values: refilling a list loses its selection, and an index can only
        // select a row that is there.
        RecallItems();
        RecallValues();
    }
}

void TGUIGate::RecallValues()
{
    for (const auto &link : m_links) {
        if (m_object)
            link->RecallValue();
        else
            link->ShowNotAvailable();
    }
}

void TGUIGate::RecallItems()
{
    // Runs without an object as well, so the items getters must not take one for granted.
    for (const auto &link : m_links)
        link->RecallItems();
}

void TGUIGate::Recall()
{
    RecallValues();
    RecallItems();
}

void TGUIGate::StoreValues()
{
    if (!m_object)
        return;
    // A refusal does not stop the links after it. A setter that leads to NotifyChanged recalls
    // every link, which overwrites entries not yet stored.
    for (const auto &link : m_links)
        link->StoreValue();
}

void TGUIGate::ShowNotAvailable()
{
    if (!m_object)
        return;
    for (const auto &link : m_links)
        link->ShowNotAvailable();
}

void TGUIGate::SetReadOnly(bool value)
{
    // Reaches only the links added so far, and stops storing without changing how the controls
    // look.
    for (const auto &link : m_links)
        link->ReadOnly = value;
}

// The object's back-reference ---------------------------------------------------------

TGUIObjLink::~TGUIObjLink()
{
    // UnhookObject runs here while the gate still holds the old pointer, so it must not use parts
    // of the object that are already destroyed.
    if (m_gate)
        m_gate->SetObject(nullptr);
}

void TGUIObjLink::NotifyChanged()
{
    if (m_gate)
        m_gate->RecallValues();
}

void TGUIObjLink::NotifyStoring()
{
    // Brings the controls' current entries into the object before it is stored; without a gate
    // nothing happens.
    if (m_gate)
        m_gate->StoreValues();
}

void TGUIObjLink::NotifyCleared()
{
    if (m_gate)
        m_gate->ShowNotAvailable();
}

} // namespace qiro::fleet
