#pragma once
// The gate between one business object and the controls of a window: a list of named
// links, each with a getter, a setter and a getter of its list of choices. "Recall" shows
// the object's values in the bound controls, "store" writes the controls' values back.
// Each control kind is served by a small control link chosen by the control's class; an
// object holds a back-reference (TGUIObjLink) through which it asks its gate to show it
// again. The projects register and the trip log use it instead of data-aware controls.

#include <QListWidget>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QWidget;

namespace qiro::fleet {

// One byte passed with every value from a link to its control link.
enum TGUIValueFlag : quint8
{
    gvShown = 1,
    gvEditable = 2,
    gvDisabled = 8,
    gvTextValue = 32,
    gvIndexValue = 64,
    gvNotAvailable = 128,
};
using TGUIValueFlags = quint8;
constexpr TGUIValueFlags kGUIDefaultFlags = gvShown | gvEditable;
constexpr TGUIValueFlags kGUINotAvailableFlags = gvDisabled | gvNotAvailable;

using TGUIGetProc = std::function<void(TGUIValueFlags &flags, QVariant &value)>;
using TGUISetProc = std::function<void(const QVariant &value, bool &accept)>;

class EGUIGateError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
class EGUILinkNotFound : public EGUIGateError
{
public:
    using EGUIGateError::EGUIGateError;
};
class EGUIInvalidControlClass : public EGUIGateError
{
public:
    using EGUIGateError::EGUIGateError;
};
class EGUIInvalidObjectClass : public EGUIGateError
{
public:
    using EGUIGateError::EGUIGateError;
};

class TGUIGate;
class TGUILink;

// The base of every object a gate shows.
class TGUIObject
{
public:
    virtual ~TGUIObject() = default;
};

// A check-list box and a list view of check items: list widgets of their own classes, so
// that the gate can tell them from a plain list box.
class TCheckListBox : public QListWidget
{
    Q_OBJECT
public:
    using QListWidget::QListWidget;
};
class TListView : public QListWidget
{
    Q_OBJECT
public:
    using QListWidget::QListWidget;
};

// The adapter of one control kind. The base accepts every control and exchanges text.
class TControlLink
{
public:
    explicit TControlLink(TGUILink *owner) : m_owner(owner) {}
    virtual ~TControlLink() = default;

    virtual void SetValue(const QVariant &value, TGUIValueFlags flags);
    virtual void GetValue(QVariant &value);
    virtual void SetItems(const QVariant &items);
    virtual TGUIValueFlags ValueKind() const { return gvTextValue; }

    // Raises EGUIInvalidControlClass with the control's name for a control of another class.
    void SetControl(QWidget *control);
    QWidget *Control() const { return m_control; }
    TGUILink *Owner() const { return m_owner; }

protected:
    virtual bool IsOfControlClass(QWidget *control) const;

private:
    TGUILink *m_owner;
    QWidget *m_control = nullptr;
};

// A control-link class: makes a link for an owner.
using TControlLinkClass = std::function<std::unique_ptr<TControlLink>(TGUILink *owner)>;
template <class T> TControlLinkClass LinkClassOf()
{
    return [](TGUILink *owner) { return std::make_unique<T>(owner); };
}
// True when a link of the class takes the control (a temporary link tries it).
bool LinkClassAccepts(const TControlLinkClass &linkClass, QWidget *control);

class TLabelLink : public TControlLink
{
public:
    using TControlLink::TControlLink;
    void SetValue(const QVariant &value, TGUIValueFlags flags) override;
    void GetValue(QVariant &value) override;

protected:
    bool IsOfControlClass(QWidget *control) const override;
};

class TEditLink : public TControlLink
{
public:
    using TControlLink::TControlLink;
    void SetValue(const QVariant &value, TGUIValueFlags flags) override;
    void GetValue(QVariant &value) override;

protected:
    bool IsOfControlClass(QWidget *control) const override;
};

class TComboBoxLink : public TControlLink
{
public:
    using TControlLink::TControlLink;
    void SetValue(const QVariant &value, TGUIValueFlags flags) override;
    void GetValue(QVariant &value) override;
    void SetItems(const QVariant &items) override;
    TGUIValueFlags ValueKind() const override { return gvIndexValue; }

protected:
    bool IsOfControlClass(QWidget *control) const override;
};

class TListBoxLink : public TControlLink
{
public:
    using TControlLink::TControlLink;
    void SetValue(const QVariant &value, TGUIValueFlags flags) override;
    void GetValue(QVariant &value) override;
    void SetItems(const QVariant &items) override;
    TGUIValueFlags ValueKind() const override { return gvIndexValue; }

protected:
    bool IsOfControlClass(QWidget *control) const override;
};

class TGUILink
{
public:
    TGUILink(TGUIGate *gate, const QString &name, TGUIGetProc getter, TGUISetProc setter,
             TGUIGetProc itemsGetter);

    void SetControl(QWidget *control);
    QWidget *GetControl() const;
    void RecallValue();
    void StoreValue();
    void RecallItems();
    void ShowNotAvailable();

    TGUIGate *Gate() const { return m_gate; }
    const QString &Name() const { return m_name; }
    TControlLink *ControlLink() const { return m_controlLink.get(); }
    bool Linked() const { return m_controlLink != nullptr; }
    bool ReadOnly = false;

private:
    TGUIValueFlags PreparedFlags(TGUIValueFlags flags) const;

    TGUIGate *m_gate;
    QString m_name;
    TGUIGetProc m_getter;
    TGUISetProc m_setter;
    TGUIGetProc m_itemsGetter;
    std::unique_ptr<TControlLink> m_controlLink;
};

class TGUIGate
{
public:
    // Registers the label, edit, combo-box and list-box links. A descendant adds its links
    // and then sets its object.
    TGUIGate();
    virtual ~TGUIGate();
    TGUIGate(const TGUIGate &) = delete;
    TGUIGate &operator=(const TGUIGate &) = delete;

    // Names are not checked for duplicates: the first link of a name wins.
    TGUILink &AddLink(const QString &name, TGUIGetProc getter, TGUISetProc setter = {},
                      TGUIGetProc itemsGetter = {});
    void RegisterLinkClass(TControlLinkClass linkClass);
    // Binds without showing: the window recalls (or sets the object) afterwards.
    void BindControl(const QString &name, QWidget *control);
    int IndexOfLink(const QString &name) const;
    TGUILink &LinkByName(const QString &name) const;
    // The last registered class that accepts the control, the base link when none does.
    TControlLinkClass FindLinkClass(QWidget *control) const;

    void SetObject(TGUIObject *object);
    TGUIObject *Object() const { return m_object; }

    void RecallValues();
    void RecallItems();
    void Recall();
    void StoreValues();
    void Store() { StoreValues(); }
    void ShowNotAvailable();
    void SetReadOnly(bool value);

protected:
    // Called before the object changes, and after a new, non-nil object is set; a
    // descendant checks the object's class there.
    virtual void UnhookObject() {}
    virtual void HookObject() {}

private:
    std::vector<std::unique_ptr<TGUILink>> m_links;
    std::vector<TControlLinkClass> m_linkClasses;
    TGUIObject *m_object = nullptr;
};

// The object's back-reference to the gate that shows it.
class TGUIObjLink
{
public:
    ~TGUIObjLink();
    void SetGate(TGUIGate *gate) { m_gate = gate; }
    TGUIGate *Gate() const { return m_gate; }
    void NotifyChanged();
    void NotifyStoring();
    void NotifyCleared();

private:
    TGUIGate *m_gate = nullptr;
};

// A scalar: its text read as comma text; a list: each element as text.
QStringList VariantToStrings(const QVariant &items);

} // namespace qiro::fleet
