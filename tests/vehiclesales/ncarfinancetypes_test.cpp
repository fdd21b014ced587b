// The financing types and the storing positions of new vehicles: opened from the menu,
// a financing type with its partner and one of the partner's bank accounts, its limit
// given back by the chooser; names unique whatever the case (a financing type's per
// language, a storing position's over all), deleted rows included.

#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/dealcard/ncarchoosers.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

// Covers two registers that share the same kind of window and dialog. The seeded rows pair a live
// entry with a deleted one in each, and for the financing types add one named only in another
// language.
class NcarFinanceTypes : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        cleanUp();
        // The first partner has two accounts in one column, divided by a line feed, and the second
        // has one. The bank account list is built from this text, so the two partners give the
        // cases of several accounts and of a single one.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, bank_accountno) values (19291, 'T19 Bank Zrt.', "
                                 "'11111111-22222222-33333333' || char(10) || '44444444-55555555-66666666'), "
                                 "(19292, 'T19 Lízing Kft.', '77777777-88888888-99999999')"));
        // 19281 is the live type with a partner and a limit of 5000000, 19282 is deleted, and
        // 19283 has no name in language 1.
        serverSql(QStringLiteral("insert into ncar_finance_type (id, name, limit_, cus_id, account_no, deleted) values "
                                 "(19281, 'T19 Keret', 5000000, 19292, '77777777-88888888-99999999', null), "
                                 "(19282, 'T19 Régi keret', 0, null, null, 'y'), (19283, 'T19 Angol keret', 0, null, "
                                 "null, null)"));
        // 19283 is named only in language 2, so its name may be used again in language 1.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('NCAR_FINANCE_TYPE', 1, 19281, 'T19 Keret'), ('NCAR_FINANCE_TYPE', 1, 19282, "
                                 "'T19 Régi keret'), ('NCAR_FINANCE_TYPE', 2, 19283, 'T19 Credit line')"));
        // A storing position carries its name in its own row, with no entry in params_name, so
        // there is no language to tell names apart by.
        serverSql(QStringLiteral("insert into ncar_storing_position (ncar_storing_position_id, description, deleted) "
                                 "values (19284, 'T19 C-01', null), (19285, 'T19 Régi sor', 'y')"));
        login();
        SetIsSuperUser(true);
        RegisterVehicleSalesModule();
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    static void cleanUp()
    {
        // Comes first in case a run stopped after hideLiveRows: otherwise the live rows of both
        // tables would stay marked 'x'.
        showHiddenRows();
        // Types added by a test are found through their T19 name, so they must be deleted before
        // the names are.
        serverSql(QStringLiteral("delete from ncar_finance_type where id between 19281 and 19299 or id in (select "
                                 "record_id from params_name where table_id = 'NCAR_FINANCE_TYPE' and description "
                                 "like 'T19%')"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'NCAR_FINANCE_TYPE' and (description like "
                                 "'T19%' or record_id between 19281 and 19299)"));
        serverSql(QStringLiteral("delete from ncar_storing_position where description like 'T19%' or "
                                 "ncar_storing_position_id between 19281 and 19299"));
        serverSql(QStringLiteral("delete from customer where cus_id in (19291, 19292)"));
    }
    // Every live row marked apart, so the lists open empty; the mark is taken back after.
    static void hideLiveRows()
    {
        // The lists leave out rows with 'x' just as they do those with 'y'. The separate letter
        // lets showHiddenRows bring back exactly these rows and leave the really deleted ones
        // alone.
        serverSql(QStringLiteral("update ncar_finance_type set deleted = 'x' where deleted is null"));
        serverSql(QStringLiteral("update ncar_storing_position set deleted = 'x' where deleted is null"));
    }
    static void showHiddenRows()
    {
        serverSql(QStringLiteral("update ncar_finance_type set deleted = null where deleted = 'x'"));
        serverSql(QStringLiteral("update ncar_storing_position set deleted = null where deleted = 'x'"));
    }
    // Serves the dialogs of both registers, since each calls its name field eDescription. Gives
    // null if the field is not a line edit.
    static QLineEdit *description(TMasterEditDialog *d)
    {
        return qobject_cast<QLineEdit *>(d->Field(QStringLiteral("eDescription")));
    }
};

TEST_F(NcarFinanceTypes, ANewTypeTakesItsPartnerAndOneOfItsAccounts)
{
    // Takes the place of the customer chooser while the test runs: it opens no window, writes the
    // partner's name into text and returns the id 19291.
    TSlotOverride customers(TNeighbourServices::CustomerChooserHook(), [](QWidget *, int, QString &text, int) {
        text = QStringLiteral("T19 Bank Zrt.");
        return 19291;
    });
    QStringList offered;
    // Starts at -2 because -1 is a real answer here, the index of a combo box with nothing
    // selected.
    int selectedAtFirst = -2;
    choosertest::OnModal<Tncar_finance_type_frm> window([&](Tncar_finance_type_frm *w) {
        // Opened from the menu there is nobody to hand a choice to, so the OK button is hidden.
        EXPECT_FALSE(w->b_ok->isVisible());
        EXPECT_TRUE(w->LocateBy(QStringLiteral("ID"), 19281));
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 19282));
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The partner and account controls belong to this dialog's own class, so the general
            // dialog pointer has to be converted first.
            auto *f = qobject_cast<Tncar_finance_type_insupd_frm *>(d);
            ASSERT_NE(f, nullptr);
            // The deleted type's name in capitals is taken; another language's is free.
            QTest::keyClicks(description(d), QStringLiteral("T19 REGI"));
            description(d)->setText(QStringLiteral("T19 RÉGI KERET"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Duplicated description!"));
            // Status of this name in language 2 is taken by 19283, yet it is accepted here because
            // the new name is for language 1.
            description(d)->setText(QStringLiteral("T19 Credit line"));
            auto *limit = qobject_cast<QDoubleSpinBox *>(d->Field(QStringLiteral("ceLimit")));
            limit->setValue(75000000);
            // Grouped as the desk reads an amount.
            EXPECT_EQ(limit->text(), QStringLiteral("75\u00A0000\u00A0000"));
            f->ce_customer->ClickButton();
            EXPECT_EQ(f->ce_customer->text(), QStringLiteral("T19 Bank Zrt."));
            // The accounts are filled in when the list receives the focus. The events are
            // processed so that this has happened before the items are read.
            f->e_banknumber->setFocus();
            QCoreApplication::processEvents();
            for (int i = 0; i < f->e_banknumber->count(); ++i)
                offered << f->e_banknumber->itemText(i);
            selectedAtFirst = f->e_banknumber->currentIndex();
            // Picks the second account, so the saved value cannot be explained by the first one
            // being taken by default.
            f->e_banknumber->setCurrentIndex(1);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_finance_type"), {}, QStringLiteral("vehicles"));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("11111111-22222222-33333333"),
                                    QStringLiteral("44444444-55555555-66666666")}));
    // With two accounts on offer none is preselected; the user has to decide.
    EXPECT_EQ(selectedAtFirst, -1);
    // The language belongs in the join: 19283 has the same name in language 2 and would otherwise
    // come back as a second row.
    EXPECT_EQ(serverValue(QStringLiteral("select t.cus_id || '|' || t.account_no || '|' || t.limit_ from "
                                         "ncar_finance_type t join params_name p on p.record_id = t.id and p.table_id "
                                         "= 'NCAR_FINANCE_TYPE' and p.lang_id = 1 where p.description = 'T19 Credit "
                                         "line'")),
              QStringLiteral("19291|44444444-55555555-66666666|75000000"));
}

TEST_F(NcarFinanceTypes, AnotherPartnerEmptiesTheAccountsAndNoPartnerIsKeptAsNull)
{
    choosertest::OnModal<Tncar_finance_type_frm> window([&](Tncar_finance_type_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19281));
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *f = qobject_cast<Tncar_finance_type_insupd_frm *>(d);
            ASSERT_NE(f, nullptr);
            // The partner's name is not stored in the type, which holds only the id 19292, so the
            // dialog has looked it up.
            EXPECT_EQ(f->ce_customer->text(), QStringLiteral("T19 Lízing Kft."));
            EXPECT_EQ(f->e_banknumber->currentText(), QStringLiteral("77777777-88888888-99999999"));
            // A partner's single account is taken when the list is entered.
            f->e_banknumber->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(f->e_banknumber->count(), 1);
            EXPECT_EQ(f->e_banknumber->currentIndex(), 0);
            // Typing another partner's name clears the partner and its accounts.
            f->ce_customer->setFocus();
            // Selects the whole name so that one Backspace empties it.
            f->ce_customer->selectAll();
            QTest::keyClick(f->ce_customer, Qt::Key_Backspace);
            EXPECT_EQ(f->e_banknumber->count(), 0);
            // The field holds 0 for no partner, while the table must get null. The query at the
            // end sees the difference: a stored 0 would read "0", not "-1".
            EXPECT_EQ(f->ce_customer->CustomValue().toInt(), 0);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(dialog.answered());
        w->close();
    });
    ShowNcarFinanceTypes();
    ASSERT_TRUE(window.answered());
    // The account goes along with the partner: both are null after saving, shown as "-1|-".
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(cus_id, -1) || '|' || nvl(account_no, '-') from "
                                         "ncar_finance_type where id = 19281")),
              QStringLiteral("-1|-"));
}

TEST_F(NcarFinanceTypes, TheChooserGivesTheLimitAndCancelKeepsTheCallers)
{
    // A beginning of the name in small letters. The chooser must open on 19281, the live type it
    // fits, as no id is passed in.
    QString name = QStringLiteral("t19 ker");
    double limit = 1;
    choosertest::OnModal<Tncar_finance_type_frm> chooser([&](Tncar_finance_type_frm *w) {
        EXPECT_EQ(w->CurrentValue(QStringLiteral("ID")).toInt(), 19281);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // On OK the id is returned, while the name and the limit come back through the caller's
    // variables: "t19 ker" becomes 'T19 Keret' and 1 becomes 5000000.
    EXPECT_EQ(ChooseNcarFinanceType(0, name, limit, false, true, true), 19281);
    EXPECT_EQ(name, QStringLiteral("T19 Keret"));
    EXPECT_EQ(limit, 5000000.0);

    QString kept = QStringLiteral("valami");
    // Values the chooser would not produce by itself, so any writing on cancel would be noticed.
    double keptLimit = 42;
    choosertest::OnModal<Tncar_finance_type_frm> cancel([&](Tncar_finance_type_frm *w) {
        // Without may add neither the button nor Insert opens a new row.
        EXPECT_FALSE(w->b_new_rec->isEnabled());
        QTest::keyClick(w->tv, Qt::Key_Insert);
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    // Cancel returns the id that was passed in and leaves both variables alone, so the caller
    // needs no separate check for it.
    EXPECT_EQ(ChooseNcarFinanceType(19281, kept, keptLimit, false, true, false), 19281);
    ASSERT_TRUE(cancel.answered());
    EXPECT_EQ(kept, QStringLiteral("valami"));
    EXPECT_EQ(keptLimit, 42.0);
    // No insert was sent to the server, which confirms that the Insert key did nothing.
    EXPECT_TRUE(procedureCalls(QStringLiteral("INSERT_NCAR_FINANCE_TYPE")).isEmpty());
}

TEST_F(NcarFinanceTypes, AStoringPositionIsNamedOnceWhateverTheCaseAndMarkedDeleted)
{
    choosertest::OnModal<Tncar_storing_position_frm> window([&](Tncar_storing_position_frm *w) {
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The first is the live 'T19 C-01' in small letters, the second the deleted 'T19 Régi
            // sor' in capitals. Both must be refused with the dialog left open for the next try.
            for (const char *taken : {"t19 c-01", "T19 RÉGI SOR"}) {
                description(d)->setText(QString::fromUtf8(taken));
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                EXPECT_TRUE(d->isVisible()) << taken;
                EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Duplicated description!"));
            }
            description(d)->setText(QStringLiteral("T19 C-02"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        // After saving, the list stands on the new row and not on the one that was current before.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T19 C-02"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19284));
        // The answer is queued before the key is pressed, because the question comes up and is
        // answered inside the key click.
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 19284));
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_storing_position"), {}, QStringLiteral("vehicles"));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_storing_position where description = 'T19 C-02' "
                                         "and deleted is null")),
              QStringLiteral("1"));
    // The deleted position is gone from the list but its row stays, marked 'y'. That is why its
    // name would still count as taken.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from ncar_storing_position where ncar_storing_position_id = "
                                         "19284")),
              QStringLiteral("y"));
}

TEST_F(NcarFinanceTypes, AnEmptyListOffersNeitherItsListingNorALog)
{
    // Hides the live rows of both tables, the server's own as well as the seeded ones, since a
    // single one left would keep a list from being empty.
    hideLiveRows();
    QStringList seen;
    // Takes the windows' common base class, so the same steps check both registers. It notes the
    // buttons twice, first with no rows and then with the deleted ones shown, and closes the
    // window.
    auto check = [&seen](const char *list, TMasterRegisterForm *w) {
        seen << QStringLiteral("%1 empty list %2 log %3")
                    .arg(QLatin1String(list))
                    .arg(w->b_list->isEnabled())
                    .arg(w->b_log->isEnabled());
        // The rows of "deleted too" bring both back.
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        seen << QStringLiteral("%1 rows %2 list %3 log %4")
                    .arg(QLatin1String(list))
                    .arg(w->HasCurrentRow())
                    .arg(w->b_list->isEnabled())
                    .arg(w->b_log->isEnabled());
        w->close();
    };
    choosertest::OnModal<Tncar_finance_type_frm> types([&](Tncar_finance_type_frm *w) { check("types", w); });
    ShowNcarFinanceTypes();
    choosertest::OnModal<Tncar_storing_position_frm> positions([&](Tncar_storing_position_frm *w) { check("positions", w); });
    ShowNcarStoringPositions();
    // Placed before the ASSERTs, which may leave the test, so that the live rows are back in
    // either case.
    showHiddenRows();
    ASSERT_TRUE(types.answered());
    ASSERT_TRUE(positions.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("types empty list 0 log 0"), QStringLiteral("types rows 1 list 1 log 1"),
                                 QStringLiteral("positions empty list 0 log 0"),
                                 QStringLiteral("positions rows 1 list 1 log 1")}));
}

} // namespace
