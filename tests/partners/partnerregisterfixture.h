#pragma once
// The partner register's window tests: the reference server, a session logged in as
// the administrator, the register window and a second client for locks.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "partners/customerform.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QLineEdit>

#include <QTest>

#include <memory>

// The texts of the column of a grid shown from the field, top to bottom.
inline QStringList GridFieldColumn(TZcxGridDBTableView *tv, const char *field)
{
    QStringList out;
    for (int c = 0; c < tv->ColumnCount(); ++c)
        if (tv->GetColumn(c)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            for (int r = 0; r < tv->RowCount(); ++r)
                out << tv->CellText(r, c);
    return out;
}

class PartnerRegisterTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The card's address is typed here; a test that keeps it in parts (whose dialog
        // opens on entering the address) switches that on itself.
        serverSql(QStringLiteral("update system_params set flag = null where code = "
                                 "'cus_partner_address_fields_separated'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        window.reset();
        ChooserSessionTest::TearDown();
    }

    TfrmCustomer *open()
    {
        window = std::make_unique<TfrmCustomer>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window.get();
    }

    // The card of the partner of that name, found by typing the search text and opened
    // for editing (Ctrl+Enter on its row).
    TfrmCustomer *openCardToEdit(const QString &search, const QString &name)
    {
        TfrmCustomer *w = open();
        qiro::test::typeText(w->e_search_full_name, search);
        qiro::test::pressKey(w->e_search_full_name, Qt::Key_Return);
        focusRow(name);
        qiro::test::pressKey(w->tvSearch, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(w->b_save->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        return w;
    }

    // Kovács Péter's card, viewed or (modify) being edited, found by typing his name,
    // on the sub-page.
    template <class Page> Page *openKovacsPage(Page *TfrmCustomer::*page, bool modify)
    {
        TfrmCustomer *w = open();
        w->e_search_full_name->setFocus();
        qiro::test::typeText(w->e_search_full_name, QStringLiteral("kovacs p"));
        qiro::test::pressKey(w->e_search_full_name, Qt::Key_Return);
        qiro::test::pressKey(w->tvSearch, Qt::Key_Return, modify ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data) << dialogs.messages().join(u'|').toStdString();
        w->pc_others->setCurrentWidget(w->*page);
        return w->*page;
    }

    // The texts of a column of the result, top to bottom.
    QStringList column(const QString &caption) { return column(window.get(), caption); }
    // The texts of the column of that caption in the search list of a register or chooser.
    static QStringList column(TfrmCustomer *form, const QString &caption)
    {
        QStringList out;
        TZcxGridDBTableView *tv = form->tvSearch;
        for (int c = 0; c < tv->ColumnCount(); ++c) {
            if (tv->GetColumn(c)->Caption() != caption)
                continue;
            for (int r = 0; r < tv->RowCount(); ++r)
                out << tv->CellText(r, c);
        }
        return out;
    }

    // Finds a row by its name and makes it current.
    void focusRow(const QString &name)
    {
        const QStringList names = column(QStringLiteral("Név"));
        const int row = int(names.indexOf(name));
        ASSERT_GE(row, 0) << names.join(u'|').toStdString();
        window->tvSearch->setFocus();
        window->tvSearch->SetFocusedRowIndex(row);
    }

    // Saves the window's criteria as a named set, the user's default, through the save
    // form; gives the set's id.
    QString saveCriteriaSet(const QString &name)
    {
        choosertest::OnModal<Tssc_saveform> save([name](Tssc_saveform *form) {
            form->e_sscname->setFocus();
            qiro::test::typeText(form->e_sscname, name);
            qiro::test::click(form->chk_default_user);
            qiro::test::click(form->ZButton1);
            if (form->isVisible())
                form->reject();
        });
        qiro::test::click(window->btnSaveFilter);
        EXPECT_TRUE(save.answered());
        return serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_form_id = 105 and "
                                          "ssc_field_id is null and ssc_field_value = '%1'")
                               .arg(name));
    }

    // The stored values of a field of a saved set, comma-separated.
    QString storedCriterion(const QString &setId, int fieldId)
    {
        return serverValue(QStringLiteral("select group_concat(ssc_field_value, ',') from saved_search_crit "
                                          "where ssc_id = '%1' and ssc_field_id = %2")
                               .arg(setId)
                               .arg(fieldId));
    }

    bool lockAs(const QString &user, const QString &password, int id)
    {
        other = std::make_unique<qiro::test::RpcTestClient>(server.port());
        if (!other->login(user, password))
            return false;
        const QJsonObject reply = other->call(
            QStringLiteral("ClientSupportInterface.lock_record"),
            QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("CUSTOMER")},
                                   {QStringLiteral("record_id"), QString::number(id)},
                                   {QStringLiteral("info"), QStringLiteral("Szerkesztés")}}});
        return qiro::test::errorMessage(reply).isEmpty();
    }

    std::unique_ptr<TfrmCustomer> window;
    std::unique_ptr<qiro::test::RpcTestClient> other;
};

