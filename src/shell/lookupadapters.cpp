/*
 * Adapters that pass the filter builders' questions on to a lookup combo or a check combo and keep
 * no state of their own beyond the combo pointer. CheckedFieldText and CheckRow move the cursor of
 * the combo's list data set and leave it there, while RowCount and RowFieldText read by count and
 * position.
 */
#include "shell/lookupadapters.h"

#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "rpc/dataset.h"

namespace qiro {

bool LookupComboChoice::IsShown() const
{
    return m_combo && m_combo->isVisible();
}

QVariant LookupComboChoice::KeyValue() const
{
    return m_combo ? m_combo->KeyValue() : QVariant();
}

QString CheckComboOf::KeyField() const
{
    return m_combo->KeyField();
}

QString CheckComboOf::ListField() const
{
    return m_combo->ListField();
}

int CheckComboOf::CheckedCount() const
{
    return m_combo->GetCheckedList()->Count();
}

QString CheckComboOf::CheckedFieldText(int index, const QString &fieldName) const
{
    TDataSet *list = m_combo->ListDataSet();
    list->GotoBookmark(m_combo->GetCheckedList()->Items(index));
    return list->FieldByName(fieldName)->AsString();
}

bool CheckComboOf::IsShown() const
{
    return m_combo->isVisible();
}

bool CheckComboOfUnhidden::IsShown() const
{
    return !m_combo->isHidden();
}

int CheckComboOf::RowCount() const
{
    const TDataSet *list = m_combo->ListDataSet();
    return list && list->Active() ? list->RecordCount() : 0;
}

QString CheckComboOf::RowFieldText(int row, const QString &fieldName) const
{
    const TDataSet *list = m_combo->ListDataSet();
    return list->ValueAt(row, list->FieldByName(fieldName)).toString();
}

void CheckComboOf::CheckRow(int row)
{
    // SetCurrentChecked is given no row, so the cursor has to stand on the wanted record before it
    // is called.
    TDataSet *list = m_combo->ListDataSet();
    list->GotoBookmark(list->BookmarkAt(row));
    m_combo->GetCheckedList()->SetCurrentChecked(true);
}

void CheckComboOf::ClearChecked()
{
    m_combo->GetCheckedList()->Clear();
}

} // namespace qiro
