#pragma once
// Data-aware edit, memo, label and image: they show one field of the data set's
// current record and follow it as the record changes (TZFieldDataLink). The edit and
// the memo put the data set into edit state when the user types and write the text
// into the field when they are left; Enter moves the focus on with ExtendedKeys.
// They carry the required-field marking of their plain counterparts.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "controls/zcontrolbehavior.h"
#include "controls/requiredfield.h"
#include "rpc/dataset.h"

class TZHighlite;

// The link of one control to one field of a data source.
class TZFieldDataLink : public TDataLink
{
public:
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    // The field of the open data set, or nullptr.
    TField *Field() const;
    bool CanModify() const;
    // Puts the data set into edit state (when it is browsing); false when it cannot.
    bool Edit();
    // Asks the control to write what it holds (UpdateData).
    void UpdateRecord();
    bool Modified() const { return m_modified; }
    void SetModified() { m_modified = true; }
    void Reset();

    std::function<void()> OnDataChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnEditingChange;

protected:
    void ActiveChanged() override { Reset(); }
    void DataSetChanged() override { Reset(); }
    void DataSetScrolled() override { Reset(); }
    void LayoutChanged() override { Reset(); }
    void RecordChanged(TField *field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    QString m_fieldName;
    bool m_modified = false;
    bool m_updating = false;
};

class TZDBEdit : public QLineEdit, public TZControlBehavior
{
    Q_OBJECT
    QIRO_EXTKEYS_PROPERTIES
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZDBEdit(QWidget *parent = nullptr);

    TZFieldDataLink *DataLink() { return &m_link; }
    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    void SetDataField(const QString &name) { m_link.SetFieldName(name); }
    TField *Field() const { return m_link.Field(); }
    TZEditRequiredField *Required() const { return m_required; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void dataChange();
    TZFieldDataLink m_link;
    TZHighlite *m_highlite;
    TZEditRequiredField *m_required;
    bool m_loading = false;
};

class TZDBMemo : public QPlainTextEdit, public TZControlBehavior
{
    Q_OBJECT
    QIRO_EXTKEYS_PROPERTIES
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZDBMemo(QWidget *parent = nullptr);

    TZFieldDataLink *DataLink() { return &m_link; }
    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    void SetDataField(const QString &name) { m_link.SetFieldName(name); }
    bool WantReturns() const { return m_wantReturns; }
    void SetWantReturns(bool value) { m_wantReturns = value; }
    TZEditRequiredField *Required() const { return m_required; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void dataChange();
    TZFieldDataLink m_link;
    TZHighlite *m_highlite;
    TZEditRequiredField *m_required;
    bool m_wantReturns = true;
    bool m_loading = false;
};

// A read-only caption of a field; its accelerator acts only while Alt is held.
class TZDBText : public QLabel, public TZControlBehavior
{
    Q_OBJECT
public:
    explicit TZDBText(QWidget *parent = nullptr);
    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    void SetDataField(const QString &name) { m_link.SetFieldName(name); }

protected:
    bool event(QEvent *event) override;

private:
    TZFieldDataLink m_link;
};

// A picture field (the stored bytes of an image), stretched when asked.
class TZDBImage : public QLabel, public TZControlBehavior
{
    Q_OBJECT
public:
    explicit TZDBImage(QWidget *parent = nullptr);
    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    void SetDataField(const QString &name) { m_link.SetFieldName(name); }
    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool value) { setScaledContents(value); }

private:
    TZFieldDataLink m_link;
};
