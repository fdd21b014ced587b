/*
 * A data link turns data set events into callbacks, and each control reloads its display from the
 * bound field when OnDataChange runs. In the edit and the memo, typing first puts the data set
 * into edit state and marks the link modified; losing focus then writes the text to the field. Two
 * flags keep these directions apart: the link's m_updating suppresses reloads while it starts
 * editing or writes, and the control's m_loading marks text set by the reload itself.
 */
#include "controls/zdbedit.h"

#include "controls/zstdctrls.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QShortcutEvent>

// ---------------------------------------------------------------------------------
// TZFieldDataLink

void TZFieldDataLink::SetFieldName(const QString &name)
{
    m_fieldName = name;
    Reset();
}

// Looked up by name on each call, so no field pointer is kept that could outlive a closed or
// rebuilt data set.
TField *TZFieldDataLink::Field() const
{
    TDataSet *dataSet = DataSet();
    if (!Active() || !dataSet || m_fieldName.isEmpty())
        return nullptr;
    return dataSet->FindField(m_fieldName);
}

bool TZFieldDataLink::CanModify() const
{
    TField *field = Field();
    // A non-null field implies a data set, so DataSet() can be dereferenced here.
    return field && !field->ReadOnly && DataSet()->CanModify();
}

bool TZFieldDataLink::Edit()
{
    if (!CanModify())
        return false;
    if (!Editing()) {
        // The record is the one shown: what the user typed stays.
        QScopedValueRollback<bool> guard(m_updating, true);
        DataSet()->Edit();
    }
    return Editing();
}

// Drops the modified mark before the control reloads, so unsaved text is discarded and will not be
// written later.
void TZFieldDataLink::Reset()
{
    if (m_updating)
        return;
    m_modified = false;
    if (OnDataChange)
        OnDataChange();
}

void TZFieldDataLink::RecordChanged(TField *field)
{
    if (m_updating)
        return;
    // A null field stands for the whole record; a change to another field leaves the typed text
    // alone.
    if (!field || field == Field())
        Reset();
}

void TZFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange();
}

void TZFieldDataLink::UpdateData()
{
    if (m_modified && OnUpdateData) {
        // Writing the field can report a record change back to this link; the guard stops that
        // from reloading the control midway. If the callback throws, m_modified stays set.
        QScopedValueRollback<bool> guard(m_updating, true);
        OnUpdateData();
    }
    m_modified = false;
}

void TZFieldDataLink::UpdateRecord()
{
    UpdateData();
}

namespace {

// Shared by the edit and the memo: typing starts editing the record, or is refused.
bool beginTyping(TZFieldDataLink &link, bool loading)
{
    // Text put in by dataChange() must neither start editing nor count as modified. The memo
    // depends on this, since textChanged also fires for setPlainText().
    if (loading)
        return true;
    if (!link.Edit())
        return false;
    link.SetModified();
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------
// TZDBEdit

TZDBEdit::TZDBEdit(QWidget *parent)
    : QLineEdit(parent), TZControlBehavior(this), m_highlite(new TZHighlite(this)),
      m_required(new TZEditRequiredField(this))
{
    SetFocusMarks(m_highlite, m_required);
    SetParentExtKeys(true);
    m_link.OnDataChange = [this] { dataChange(); };
    m_link.OnUpdateData = [this] {
        // Empty text is stored as null: clearing "12" writes a null value, not "".
        if (TField *field = m_link.Field())
            field->SetValue(text().isEmpty() ? QVariant() : QVariant(text()));
    };
    connect(this, &QLineEdit::textEdited, this, [this] {
        // A refused edit puts the field's text back over what was typed.
        if (!beginTyping(m_link, m_loading))
            dataChange();
        m_required->UpdateMark();
    });
    // With no field bound yet, this leaves the control empty and read-only.
    dataChange();
}

void TZDBEdit::dataChange()
{
    QScopedValueRollback<bool> guard(m_loading, true);
    TField *field = m_link.Field();
    setText(field ? field->AsString() : QString());
    setReadOnly(!m_link.CanModify());
    m_required->UpdateMark();
}

void TZDBEdit::keyPressEvent(QKeyEvent *event)
{
    if (ExtendedEnter(event))
        return;
    if (event->key() == Qt::Key_Escape && m_link.Modified()) {
        // Escape restores the field's text, but the data set stays in edit state.
        m_link.Reset();
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TZDBEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    FocusEntered();
}

void TZDBEdit::focusOutEvent(QFocusEvent *event)
{
    // Writes only when the user has typed since the last reload or write.
    m_link.UpdateRecord();
    FocusLeaving();
    QLineEdit::focusOutEvent(event);
}

// ---------------------------------------------------------------------------------
// TZDBMemo

TZDBMemo::TZDBMemo(QWidget *parent)
    : QPlainTextEdit(parent), TZControlBehavior(this), m_highlite(new TZHighlite(this)),
      m_required(new TZEditRequiredField(this))
{
    SetFocusMarks(m_highlite, m_required);
    SetParentExtKeys(true);
    setTabChangesFocus(true);
    m_link.OnDataChange = [this] { dataChange(); };
    m_link.OnUpdateData = [this] {
        if (TField *field = m_link.Field())
            field->SetValue(toPlainText().isEmpty() ? QVariant() : QVariant(toPlainText()));
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // The reload after a refusal fires textChanged again; m_loading is true by then, which
        // ends the recursion.
        if (!beginTyping(m_link, m_loading))
            dataChange();
        m_required->UpdateMark();
    });
    dataChange();
}

void TZDBMemo::dataChange()
{
    QScopedValueRollback<bool> guard(m_loading, true);
    TField *field = m_link.Field();
    setPlainText(field ? field->AsString() : QString());
    setReadOnly(!m_link.CanModify());
    m_required->UpdateMark();
}

void TZDBMemo::keyPressEvent(QKeyEvent *event)
{
    // While returns are wanted, the default, Enter reaches the editor and breaks the line.
    if (!m_wantReturns && ExtendedEnter(event))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void TZDBMemo::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    FocusEntered();
}

void TZDBMemo::focusOutEvent(QFocusEvent *event)
{
    m_link.UpdateRecord();
    FocusLeaving();
    QPlainTextEdit::focusOutEvent(event);
}

// ---------------------------------------------------------------------------------
// TZDBText and TZDBImage

TZDBText::TZDBText(QWidget *parent) : QLabel(parent), TZControlBehavior(this)
{
    m_link.OnDataChange = [this] {
        TField *field = m_link.Field();
        setText(field ? field->AsString() : QString());
    };
}

bool TZDBText::event(QEvent *event)
{
    // The accelerator of a field's text works only with Alt held.
    if (event->type() == QEvent::Shortcut &&
        !(static_cast<QShortcutEvent *>(event)->key()[0].keyboardModifiers() & Qt::AltModifier))
        return false;
    return QLabel::event(event);
}

TZDBImage::TZDBImage(QWidget *parent) : QLabel(parent), TZControlBehavior(this)
{
    m_link.OnDataChange = [this] {
        TField *field = m_link.Field();
        QPixmap picture;
        if (field && !field->IsNull())
            picture.loadFromData(field->Value().toByteArray());
        // A missing, null or undecodable value leaves the pixmap null, which clears the previous
        // record's picture.
        setPixmap(picture);
    };
}
