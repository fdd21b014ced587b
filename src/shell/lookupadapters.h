#pragma once
// The program's lookup and check combos seen through the small interfaces of the
// filter builders, so that search windows hand their controls over as they are.

#include "shell/filterbuilders.h"

class TZCustomDBLookupComboBox;
class TZDBCheckComboBox;

namespace qiro {

class LookupComboChoice : public LookupChoice
{
public:
    explicit LookupComboChoice(const TZCustomDBLookupComboBox *combo) : m_combo(combo) {}
    bool IsShown() const override;
    QVariant KeyValue() const override;

private:
    const TZCustomDBLookupComboBox *m_combo;
};

// Rows are the positions of the combo's list data set; checked rows are its bookmarks.
class CheckComboOf : public CheckComboAccess
{
public:
    explicit CheckComboOf(TZDBCheckComboBox *combo) : m_combo(combo) {}
    QString KeyField() const override;
    QString ListField() const override;
    int CheckedCount() const override;
    QString CheckedFieldText(int index, const QString &fieldName) const override;
    bool IsShown() const override;
    int RowCount() const override;
    QString RowFieldText(int row, const QString &fieldName) const override;
    void CheckRow(int row) override;
    void ClearChecked() override;

protected:
    TZDBCheckComboBox *m_combo;
};

// The same for a combo of a window not shown yet (a filter read before the window
// opens): it counts unless it has been hidden.
class CheckComboOfUnhidden : public CheckComboOf
{
public:
    using CheckComboOf::CheckComboOf;
    bool IsShown() const override;
};

} // namespace qiro
