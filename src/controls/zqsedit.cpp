/*
 * Completes typed text from a list data set and keeps the edits of a group in step with its
 * current row. A text change runs Change, which goes by m_state: typed text is looked up, filling
 * is ignored, and in an edit that was left the row of the held key is sought again.
 * FillFromDataSet shows the row and takes its key, both after a lookup and when the group's data
 * link reports a change. m_state has to be set before setText, because it decides what the
 * resulting Change does.
 */
#include "controls/zqsedit.h"

#include <QKeyEvent>

void TSmartDataLink::DataSetChanged()
{
    m_group->DataSetChanged();
}

void TSmartDataLink::DataSetScrolled()
{
    m_group->DataSetChanged();
}

TZSmartEditGroup::TZSmartEditGroup(int number) : m_number(number) {}

void TZSmartEditGroup::DataSetChanged()
{
    if (!DataSet() || DataSet()->RecordCount() == 0 || m_edits.isEmpty())
        return;
    TZSmartEdit *current = CurrentEdit();
    switch (m_mode) {
    case gmSwitch:
        // stLeft is set before the fill because FillFromDataSet puts back the state it found; the
        // next key press returns to stTyping.
        if (current) {
            current->m_state = TZSmartEdit::stLeft;
            current->FillFromDataSet();
        }
        break;
    case gmLink:
        for (TZSmartEdit *edit : std::as_const(m_edits))
            edit->FillFromDataSet();
        break;
    case gmLinkCascade: {
        bool anyTyping = false;
        for (TZSmartEdit *edit : std::as_const(m_edits))
            anyTyping = anyTyping || edit->m_state == TZSmartEdit::stTyping;
        for (TZSmartEdit *edit : std::as_const(m_edits)) {
            // With no edit typing, the whole group follows the row and forgets what was typed.
            // Otherwise a typed edit that holds a key keeps its text, as that key can narrow the
            // lookups of the others.
            if (!anyTyping) {
                edit->m_typed = false;
                edit->FillFromDataSet();
                edit->m_typedText = edit->text();
            } else if (!edit->m_typed) {
                edit->FillFromDataSet();
            } else if (edit->m_state != TZSmartEdit::stTyping && edit->m_value.isNull()) {
                edit->FillFromDataSet();
                edit->m_typed = false;
            }
        }
        break;
    }
    }
    if (current)
        current->setSelection(0, qMin(int(current->text().size()), 1000));
}

TZSmartEdit::TZSmartEdit(QWidget *parent) : TZCustomComboEdit(parent)
{
    JoinGroup();
}

// Other edits may keep the group alive, and its list holds plain pointers, so the edit must take
// itself out.
TZSmartEdit::~TZSmartEdit()
{
    LeaveGroup();
}

// Takes over the group of the first edit in the window with the same number; without such an edit,
// or without a parent, it starts a group of its own.
void TZSmartEdit::JoinGroup()
{
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner) {
        for (TZSmartEdit *other : owner->findChildren<TZSmartEdit *>()) {
            if (other != this && other->m_group && other->m_groupNumber == m_groupNumber) {
                m_group = other->m_group;
                m_group->m_edits.append(this);
                return;
            }
        }
    }
    m_group = std::make_shared<TZSmartEditGroup>(m_groupNumber);
    m_group->m_edits.append(this);
}

void TZSmartEdit::LeaveGroup()
{
    if (!m_group)
        return;
    QList<TZSmartEdit *> &edits = m_group->m_edits;
    const int position = int(edits.indexOf(this));
    if (position >= 0) {
        // The last edit takes the leaving edit's place.
        edits[position] = edits.last();
        edits.removeLast();
    }
    // An index past the end falls back to 0; on an empty list CurrentEdit then gives null.
    if (m_group->m_current >= edits.size())
        m_group->m_current = 0;
    m_group.reset();
}

void TZSmartEdit::SetGroup(int number)
{
    if (number == m_groupNumber)
        return;
    // If JoinGroup has to make a new group, that one starts in gmSwitch without a list source; the
    // old group's source does not move along.
    LeaveGroup();
    m_groupNumber = number;
    JoinGroup();
}

TDataSource *TZSmartEdit::ListSource() const
{
    return m_group ? m_group->m_link.DataSource() : nullptr;
}

void TZSmartEdit::SetListSource(TDataSource *source)
{
    if (m_group)
        m_group->m_link.SetDataSource(source);
}

void TZSmartEdit::SetKeyValueNull()
{
    m_value = QVariant();
    emit OnKeyValueChanged(this);
}

void TZSmartEdit::SetValue(const QVariant &value)
{
    m_value = value;
    TDataSet *dataSet = m_group ? m_group->DataSet() : nullptr;
    bool found = false;
    if (dataSet && !value.isNull() && !m_keyField.isEmpty()) {
        try {
            found = dataSet->Locate(m_keyField, value, 0);
        } catch (const Exception &) {
            // A key of another type than the key field matches no row.
            found = false;
        }
    }
    if (found) {
        FillFromDataSet();
    } else {
        m_state = stTyping;
        setText(QString());
        // The setText above may already have cleared the value through Change; the test avoids a
        // second OnKeyValueChanged.
        if (!text().isEmpty() || !m_value.isNull())
            SetKeyValueNull();
    }
}

void TZSmartEdit::FillFromDataSet()
{
    TDataSet *dataSet = m_group ? m_group->DataSet() : nullptr;
    if (!dataSet || dataSet->RecordCount() == 0)
        return;
    const TState previous = m_state;
    // Change returns at once in stFilling, so the completed text is not looked up as if it had
    // been typed.
    m_state = stFilling;
    if (!m_listField.isEmpty())
        setText(dataSet->FieldByName(m_listField)->AsString().trimmed());
    if (!m_keyField.isEmpty()) {
        m_value = dataSet->FieldByName(m_keyField)->Value();
        emit OnKeyValueChanged(this);
    }
    m_state = previous;
    emit OnValidLookup(this);
    // Keeps the typed part, not the completion: after "Be" found "Berlin", a refused "Bex" goes
    // back to "Be".
    m_lastValidText = m_typedText;
}

void TZSmartEdit::LookupTypedText()
{
    TDataSet *dataSet = m_group ? m_group->DataSet() : nullptr;
    if (m_typedText.isEmpty() || !dataSet || m_listField.isEmpty())
        return;
    bool found = false;
    try {
        if (m_group->m_mode == TZSmartEditGroup::gmLinkCascade) {
            QStringList fields{m_listField};
            QVariantList values{m_typedText};
            for (TZSmartEdit *other : std::as_const(m_group->m_edits)) {
                if (other == this || !other->m_typed || other->m_value.isNull() || other->m_keyField.isEmpty())
                    continue;
                // Another edit's key narrows the search while the current row still carries that
                // key; after a move to a row with a different key it is left out.
                if (dataSet->RecordCount() > 0 && dataSet->FieldByName(other->m_keyField)->Value() == other->m_value) {
                    fields.append(other->m_keyField);
                    values.append(other->m_value);
                }
            }
            found = fields.size() == 1
                        ? dataSet->Locate(m_listField, m_typedText, loCaseInsensitive | loPartialKey)
                        : dataSet->Locate(fields.join(QLatin1Char(';')), values, loCaseInsensitive | loPartialKey);
        } else {
            found = dataSet->Locate(m_listField, m_typedText, loCaseInsensitive | loPartialKey);
        }
    } catch (const Exception &) {
        found = false;
    }
    if (found) {
        // A change notice during the search can have set stLeft; FillFromDataSet restores the
        // state it finds, so stTyping must be set first.
        m_state = stTyping;
        FillFromDataSet();
        return;
    }
    // Text that matches no row has no key. With m_allowNew it stays as a new entry, otherwise the
    // last typed text that found a row comes back.
    SetKeyValueNull();
    emit OnInValidLookup(this);
    if (!m_allowNew) {
        m_state = stFilling;
        setText(m_lastValidText);
        m_state = stTyping;
        m_typedText = m_lastValidText;
    }
}

void TZSmartEdit::LocateKeyValue()
{
    m_typed = false;
    TDataSet *dataSet = m_group ? m_group->DataSet() : nullptr;
    if (!dataSet || m_value.isNull() || m_keyField.isEmpty())
        return;
    try {
        if (dataSet->Locate(m_keyField, m_value, 0))
            FillFromDataSet();
    } catch (const Exception &) {
    }
}

void TZSmartEdit::Change()
{
    if (m_group && m_group->DataSet()) {
        switch (m_state) {
        case stTyping: {
            m_typed = true;
            m_typedText = text();
            LookupTypedText();
            // Selects the completion so that the next key overwrites it: "Be" completed to
            // "Berlin" gets 6 - 2 = 4 characters selected.
            const int typed = int(m_typedText.size());
            setCursorPosition(int(text().size()));
            cursorBackward(true, int(text().size()) - typed);
            break;
        }
        case stFilling:
            return;
        case stLeft:
            LocateKeyValue();
            selectAll();
            break;
        }
    }
    TZCustomComboEdit::Change();
    // LookupTypedText returns early on empty text and leaves the key alone, so it is dropped here.
    if (text().isEmpty() && !m_value.isNull())
        SetKeyValueNull();
}

void TZSmartEdit::keyPressEvent(QKeyEvent *event)
{
    m_state = stTyping;
    TDataSet *dataSet = m_group ? m_group->DataSet() : nullptr;
    switch (event->key()) {
    case Qt::Key_Backspace:
        // Shortens the typed part, as deleting just the selected completion would let the lookup
        // add it again: "Ber" shown as "Berlin" becomes "Be".
        setText(m_typedText.chopped(qMin<qsizetype>(1, m_typedText.size())));
        event->accept();
        return;
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Moves the row and sets no text itself; the edits follow through the group's data link.
        // With Alt, or without an active data set, the key goes to the base class.
        if (dataSet && !(event->modifiers() & Qt::AltModifier)) {
            if (event->key() == Qt::Key_End)
                dataSet->Last();
            else if (event->key() == Qt::Key_Home)
                dataSet->First();
            else if (event->key() == Qt::Key_Up)
                dataSet->Prior();
            else
                dataSet->Next();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
        m_typedText.clear();
        // stFilling keeps setText from starting a lookup, so the key has to be cleared separately
        // below.
        m_state = stFilling;
        setText(QString());
        m_state = stTyping;
        SetKeyValueNull();
        event->accept();
        return;
    default:
        break;
    }
    TZCustomComboEdit::keyPressEvent(event);
}

void TZSmartEdit::focusInEvent(QFocusEvent *event)
{
    if (m_group)
        m_group->m_current = int(m_group->m_edits.indexOf(this));
    m_state = stTyping;
    TZCustomComboEdit::focusInEvent(event);
}

void TZSmartEdit::focusOutEvent(QFocusEvent *event)
{
    m_state = stLeft;
    // The completion counts as typed from here on, so a later Backspace shortens the whole text.
    m_typedText = text();
    TZCustomComboEdit::focusOutEvent(event);
}
