#pragma once
// The CRM registers' window tests: one reference server per suite, the register
// opened modally and answered from inside the test, readers of the grid and of what the
// server stored, typing into a dialog's field.

#include "../shell/crmfixture.h"
#include "crmmodal.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "widgets/widgettestsupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace crmregistertest {

class CrmRegisterSuite : public shelltest::CrmServerSuite
{
protected:
    // The first column of the first row (as text), "<none>" without a row.
    static QString stored(const QString &sql)
    {
        const QJsonArray row = serverRow(sql);
        return row.isEmpty() ? QStringLiteral("<none>") : row.at(0).toVariant().toString();
    }

    // Opens the register window modally (or through `open`) and runs action in it.
    template <class W>
    void openRegister(const std::function<void(W *)> &action, const std::function<void()> &open = {})
    {
        OnModalWindow<W> user([&](W *w) {
            action(w);
            if (w->isVisible())
                w->reject();
        });
        if (open)
            open();
        else
            qiro::masterdata::OpenRegister([](QWidget *owner) { return new W(owner); });
        EXPECT_TRUE(user.answered());
    }
};

// The texts of a column of the register's grid, top to bottom (the masterdata
// fixture's reader; its header cannot join the CRM fixture's in one test program).
inline QStringList columnTexts(TMasterRegisterForm *w, const QString &field)
{
    QStringList out;
    TZcxGridDBColumn *column = w->tv->ColumnByFieldName(field);
    for (int row = 0; column && row < w->tv->RowCount(); ++row)
        out << w->tv->CellText(row, column->Index());
    return column ? out : QStringList{QStringLiteral("<no column>")};
}

// Types into a dialog field, replacing its text.
inline void typeInto(QWidget *dialog, const char *name, const QString &text)
{
    QWidget *field = dialog->findChild<QWidget *>(QLatin1String(name));
    ASSERT_NE(field, nullptr) << name;
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->clear();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        memo->clear();
    field->setFocus();
    qiro::test::typeText(field, text);
}

} // namespace crmregistertest
