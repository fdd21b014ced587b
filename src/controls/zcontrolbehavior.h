#pragma once
// What every framework control shares, kept in one place: its component name, its
// help topic, following a container's soft-disabling (SoftDisabledAutoControl),
// Enter-key navigation (ExtendedKeys taken from the form through ParentExtKeys), and
// the two enabled states of the framework:
//   - extended enabling: a disabled control that can still be focused, selected and
//     copied from (ExtEnabled; the widget itself stays enabled);
//   - soft-disabling: a read-only look instead of a disabled one (SoftDisabled).
//
// A control class derives from its Qt widget first and from TZControlBehavior second,
// publishes the properties it has with the macros below (moc expands them), and fills
// the hooks of the states it supports:
//   - editors keep the default ApplyEnabled and give UpdateEnabledLook,
//     ExtEnabledLeft and ApplySoftDisabled;
//   - containers (group box, panel, tab sheet, page control) are created with
//     Kind::Container: their enabling and soft-disabling go to their controls.
// A control calls EnabledChangeEvent from changeEvent and ExtendedEnter first in
// keyPressEvent.
//
// The caption link helpers at the end serve every control that owns a caption link
// (see zcontrols.h for the contract).

#include <QList>
#include <QString>

class QEvent;
class QKeyEvent;
class QObject;
class QLineEdit;
class QWidget;
class TZCtrlCaption;
class TZCustomRequiredField;
class TZHighlite;

#define QIRO_CONTROL_PROPERTIES                                                                                \
    Q_PROPERTY(bool SoftDisabledAutoControl READ SoftDisabledAutoControl WRITE SetSoftDisabledAutoControl)     \
    Q_PROPERTY(QString Topic READ Topic WRITE SetTopic)                                                        \
    Q_PROPERTY(bool UseFormTopic READ UseFormTopic WRITE SetUseFormTopic)
#define QIRO_TOPIC_PROPERTIES                                                                                  \
    Q_PROPERTY(QString Topic READ Topic WRITE SetTopic)                                                        \
    Q_PROPERTY(bool UseFormTopic READ UseFormTopic WRITE SetUseFormTopic)
#define QIRO_EXTKEYS_PROPERTIES                                                                                \
    Q_PROPERTY(bool ExtendedKeys READ ExtendedKeys WRITE SetExtendedKeys)                                      \
    Q_PROPERTY(bool ParentExtKeys READ ParentExtKeys WRITE SetParentExtKeys)
#define QIRO_EXTENABLED_PROPERTY Q_PROPERTY(bool ExtEnabled READ ExtEnabled WRITE SetExtEnabled)
#define QIRO_ENABLED_PROPERTY Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
#define QIRO_SOFTDISABLED_PROPERTY Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
#define QIRO_ENABLING_PROPERTIES QIRO_EXTENABLED_PROPERTY QIRO_ENABLED_PROPERTY QIRO_SOFTDISABLED_PROPERTY

class TZControlBehavior
{
public:
    enum class Kind
    {
        Editor,
        Container
    };

    explicit TZControlBehavior(QWidget *self, Kind kind = Kind::Editor);
    virtual ~TZControlBehavior();
    TZControlBehavior(const TZControlBehavior &) = delete;
    TZControlBehavior &operator=(const TZControlBehavior &) = delete;

    // The name passes through the component-name rule.
    void SetName(const QString &name);

    bool SoftDisabledAutoControl() const { return m_softDisabledAutoControl; }
    void SetSoftDisabledAutoControl(bool value) { m_softDisabledAutoControl = value; }
    QString Topic() const { return m_topic; }
    void SetTopic(const QString &value) { m_topic = value; }
    bool UseFormTopic() const { return m_useFormTopic; }
    void SetUseFormTopic(bool value) { m_useFormTopic = value; }

    bool ExtendedKeys() const { return m_extendedKeys; }
    // Setting it directly clears ParentExtKeys.
    void SetExtendedKeys(bool value);
    bool ParentExtKeys() const { return m_parentExtKeys; }
    // Takes the window's ExtendedKeys when the window declares one (a base form);
    // on any other window the flag stays off.
    void SetParentExtKeys(bool value);

    bool ExtEnabled() const { return m_extEnabled; }
    void SetExtEnabled(bool value);
    // The enabled state as the window sees it (with ExtEnabled the widget itself
    // stays enabled).
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool SoftDisabled() const { return m_softDisabled; }
    void SetSoftDisabled(bool value);

    // Re-applies the colours and read-only state of the enabled state.
    virtual void UpdateEnabledLook() {}

protected:
    QWidget *Self() const { return m_self; }
    Kind ControlKind() const { return m_kind; }
    bool SettingEnabled() const { return m_settingEnabled; }

    // Enter without modifiers while ExtendedKeys is on moves the focus on; true when
    // the key was taken.
    bool ExtendedEnter(QKeyEvent *event);
    // The highlighted label and the required-field marker of an input control:
    // entering highlights, leaving unhighlights and beeps when required and empty.
    void SetFocusMarks(TZHighlite *highlite, TZCustomRequiredField *required);
    void FocusEntered();
    void FocusLeaving();
    // From changeEvent: an enabled change made by the platform (a parent) is taken
    // as the control's own unless ExtEnabled holds it.
    void EnabledChangeEvent(QEvent *event);

    // Editors: the widget is enabled while ExtEnabled, then UpdateEnabledLook.
    // Containers: with ExtEnabled the container stays enabled and its ExtEnabled
    // controls follow.
    virtual void ApplyEnabled(bool value);
    // ExtEnabled was switched off.
    virtual void ExtEnabledLeft() {}
    // Editors: their read-only look; containers: their controls follow.
    virtual void ApplySoftDisabled(bool value);
    // The controls a container hands its states to: its child widgets.
    virtual QList<QObject *> ContainedControls() const;

private:
    QWidget *m_self;
    Kind m_kind;
    TZHighlite *m_highlite = nullptr;
    TZCustomRequiredField *m_required = nullptr;
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
    bool m_extendedKeys = false;
    bool m_parentExtKeys = false;
    bool m_extEnabled = false;
    bool m_enabled = true;
    bool m_settingEnabled = false;
    bool m_softDisabled = false;
};

namespace qiro::detail {
bool isEnterKey(const QKeyEvent *event);
// Upper or lower case conversion of an edit's text (0 none, 1 upper, 2 lower), the
// caret kept.
void applyCharCase(QLineEdit *edit, int charCase);
// A caption link that ignores the control until it is ready.
TZCtrlCaption *newCaptionLink(QWidget *control);
// The control's text is set: the link listens again and takes it as its default.
void captionLinkReady(TZCtrlCaption *link, const QString &text);
// A click on a control with a caption link: in translation mode with Ctrl held the
// translation editor opens instead; true when it did.
bool editCaptionInstead(TZCtrlCaption *link, QObject *control);
} // namespace qiro::detail
