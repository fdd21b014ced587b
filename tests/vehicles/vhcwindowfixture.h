#pragma once
// The vehicle window tests' fixture: the register opened as the menu opens it, a
// search by plate, and readers of a grid's column.

#include "../masterdata/registertestsupport.h"

#include "controls/zgrid.h"
#include "vehicles/register/vhcform.h"

namespace vhctest {

using registertest::OnModal;

inline QStringList viewColumn(TZcxGridDBTableView *view, const QString &field)
{
    QStringList out;
    TZcxGridDBColumn *column = view->ColumnByFieldName(field);
    for (int row = 0; column && row < view->RowCount(); ++row)
        out << view->CellText(row, column->Index());
    return out;
}

// Replaces the edit's text as a user would.
inline void replaceText(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    qiro::test::typeText(edit, text);
}

class VehicleWindowFixture : public registertest::RegisterTest
{
protected:
    // Opens the register as the menu does and runs action on it.
    bool openRegister(const std::function<void(TfrmVHC *)> &action)
    {
        OnModal<TfrmVHC> user([&](TfrmVHC *w) {
            action(w);
            if (w->isVisible())
                w->reject();
        });
        ShowVehicleRegister();
        return user.answered();
    }
    void search(TfrmVHC *w, const QString &plate)
    {
        replaceText(w->eLicensePlateNumber_Search, plate);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
    }
};

} // namespace vhctest
