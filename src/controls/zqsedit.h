#pragma once
// The type-ahead lookup edit: the user types the beginning of a value, the edit finds
// the first row of its list data set whose list field starts with the typed text (any
// case), completes the text (the completion selected) and takes that row's key.
// Smart edits of one window with the same Group number share the list source; a
// linked group fills all its edits from the row one of them found.

#include "controls/zcomboedit.h"
#include "rpc/dataset.h"

#include <memory>

class TZSmartEdit;
class TZSmartEditGroup;

class TSmartDataLink : public TDataLink
{
public:
    explicit TSmartDataLink(TZSmartEditGroup *group) : m_group(group) {}
    ~TSmartDataLink() override { SetDataSource(nullptr); }

protected:
    void DataSetChanged() override;
    void DataSetScrolled() override;

private:
    TZSmartEditGroup *m_group;
};

class TZSmartEditGroup
{
public:
    enum TZSmartEditGroupMode
    {
        gmSwitch,
        gmLink,
        gmLinkCascade
    };

    explicit TZSmartEditGroup(int number);

    int Number() const { return m_number; }
    TZSmartEditGroupMode GroupMode() const { return m_mode; }
    void SetGroupMode(TZSmartEditGroupMode mode) { m_mode = mode; }
    const QList<TZSmartEdit *> &Edits() const { return m_edits; }
    TZSmartEdit *CurrentEdit() const { return m_edits.value(m_current); }
    TSmartDataLink *DataLink() { return &m_link; }
    TDataSet *DataSet() const { return m_link.Active() ? m_link.DataSet() : nullptr; }

private:
    friend class TZSmartEdit;
    friend class TSmartDataLink;
    void DataSetChanged();

    int m_number;
    TZSmartEditGroupMode m_mode = gmSwitch;
    QList<TZSmartEdit *> m_edits;
    int m_current = 0;
    TSmartDataLink m_link{this};
};

class TZSmartEdit : public TZCustomComboEdit
{
    Q_OBJECT
public:
    enum TState
    {
        stTyping,
        stFilling,
        stLeft
    };

    explicit TZSmartEdit(QWidget *parent = nullptr);
    ~TZSmartEdit() override;

    int Group() const { return m_groupNumber; }
    void SetGroup(int number);
    TZSmartEditGroup *SmartGroup() const { return m_group.get(); }
    QString KeyField() const { return m_keyField; }
    void SetKeyField(const QString &name) { m_keyField = name; }
    QString ListField() const { return m_listField; }
    void SetListField(const QString &name) { m_listField = name; }
    TDataSource *ListSource() const;
    void SetListSource(TDataSource *source);
    bool AllowNew() const { return m_allowNew; }
    void SetAllowNew(bool value) { m_allowNew = value; }
    QVariant Value() const { return m_value; }
    void SetValue(const QVariant &value);
    TState State() const { return m_state; }
    QString TypedText() const { return m_typedText; }
    bool Typed() const { return m_typed; }

    // Shows the current row of the list data set and takes its key.
    void FillFromDataSet();

signals:
    void OnValidLookup(TZSmartEdit *sender);
    void OnInValidLookup(TZSmartEdit *sender);
    void OnKeyValueChanged(TZSmartEdit *sender);

protected:
    friend class TZSmartEditGroup;
    void Change() override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void LookupTypedText();
    void LocateKeyValue();

private:
    void JoinGroup();
    void LeaveGroup();
    void SetKeyValueNull();

    std::shared_ptr<TZSmartEditGroup> m_group;
    int m_groupNumber = 0;
    QString m_keyField;
    QString m_listField;
    QVariant m_value;
    QString m_typedText;
    QString m_lastValidText;
    TState m_state = stTyping;
    bool m_allowNew = true;
    bool m_typed = false;
};
