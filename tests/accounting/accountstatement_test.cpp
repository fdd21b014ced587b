// The account statement list against the reference server as the demo accountant, on
// accounts, customers and items this case seeds: the account list's refusals (another
// statement kind, no statement dimension), the statement grouped by account and
// customer with open items only or all, the remainder as of the last settlement date,
// one customer, and emptying the list.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/core/kmsettlementrules.h"
#include "accounting/ledger/folylfelt.h"
#include "accounting/ledger/kmdimval.h"
#include "accounting/masterdata/chartofaccounts.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "qtwait.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QListWidget>

namespace {

// Both cases run inside a callback on the modal window. The watch must exist before the opener is
// called, and the callback ends with reject() so the opener can return. The seeded ids start at
// 969 and the account numbers at 874, and the expectations name these rows directly.
class AccountStatement : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // checked here before anything is seeded.
        if (HasFatalFailure())
            return;
        // The accounts are valid for the working year, so the item dates and the search dates are
        // built from the same year.
        year = KMGlobals().workingYear;
        // 8741 and 8742 share kind 'S' and dimension 3. 8743 differs in kind, and 8744 has the
        // right kind but a null dimension, so each refusal has a single cause. The one arg() fills
        // all four %1 places.
        serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                                 "fkv_ervenyessegiev, fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, "
                                 "fkv_folyoszamlas, fkv_folyoszamla_dim_no) values "
                                 "(96901, '8741', 'Teszt szállítók A', %1, 'N', 'N', 'KKKNNNNN', 'S', 3),"
                                 "(96902, '8742', 'Teszt szállítók B', %1, 'N', 'N', 'KKKNNNNN', 'S', 3),"
                                 "(96903, '8743', 'Teszt vevők C', %1, 'N', 'N', 'KKKNNNNN', 'V', 3),"
                                 "(96904, '8744', 'Teszt szállítók D', %1, 'N', 'N', 'KKKNNNNN', 'S', null)")
                      .arg(year));
        // The names are copied from the account rows just inserted, so this statement has to come
        // after them.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                                 "'FOKONYVI_KARTON', 1, fkv_id, fkv_megnevezes from fokonyvi_karton where fkv_id "
                                 "between 96901 and 96904"));
        serverSql(QStringLiteral("insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_varos, "
                                 "country_iso_kod) values (96911, 'Alfa Beszállító Kft.', 'Vác', 'HU'), (96912, "
                                 "'Béta Szállító Zrt.', 'Zalaegerszeg', 'HU')"));
        // An invoice paid in March, two open ones of the other customer on both accounts.
        item(96921, 96901, "8741", "K", 500, QDate(year, 3, 1), 96911);
        // The payment stands on the opposite side ('T' against 'K') for the same 500 and the same
        // customer, nine days after the invoice.
        item(96922, 96901, "8741", "T", 500, QDate(year, 3, 10), 96911);
        item(96923, 96902, "8742", "K", 200, QDate(year, 4, 1), 96912);
        item(96924, 96901, "8741", "K", 300, QDate(year, 5, 1), 96912);
        // The link carries the full 500, which brings both 96921 and 96922 to zero. 96923 and
        // 96924 get no link and stay open.
        serverSql(QStringLiteral("insert into fkv_kiegyenlites (kapcsolo_id, kont_id_tartozik, kont_id_kovetel, "
                                 "kapcsolo_osszeg, kapcsolo_status) values (96931, 96922, 96921, 500, 'E')"));
        takeSent();
    }
    // The account is passed twice, as id and as number, and the two must belong to the same
    // account row.
    void item(int id, int account, const char *number, const char *side, double amount, const QDate &day,
              int customer)
    {
        // The placeholders are filled from the lowest number up, so the order of the arg() calls
        // matters. %1 appears three times: item 96924 also gets the voucher numbers VF-96924 and
        // E-96924, which keeps them distinct per item.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim9_knyvcim_id, bizonylattipus, "
                                 "t_egyebfej_id) values (%1, '%2', 'VF-%1', %3, 'K', %4, '%5', '%6', %7, 'E', 'E-%1')")
                      .arg(id)
                      .arg(QLatin1String(side))
                      .arg(amount)
                      .arg(account)
                      .arg(QLatin1String(number), accountingtest::SqlDay(day))
                      .arg(customer));
    }
    // Adds the account by its number through the picker; the messages shown.
    QStringList add(Tfolyosz_felt *f, const char *number)
    {
        // Cleared first, so the returned list holds only what this one attempt brought up.
        dialogs.clear();
        // The watch has to stand before the click, because the picker opens during it.
        qiro::test::OnModal<Tfokszamfu> picker([number](Tfokszamfu *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QString::fromLatin1(number)));
            QTest::keyClick(w->tv, Qt::Key_Return);
        });
        QTest::mouseClick(f->btnAdd, Qt::LeftButton);
        EXPECT_TRUE(picker.answered()) << number;
        return dialogs.messages();
    }
    // Keeps the order of the dataset, which the expectations compare along with the ids. A query
    // that is not active gives an empty list.
    static QList<qint64> listed(Tfolyosz_felt *f)
    {
        QList<qint64> out;
        TZRpcClientDBQuery *q = f->qryFrg();
        for (q->First(); q->Active() && !q->Eof(); q->Next())
            out << itemId(q);
        return out;
    }
    static qint64 itemId(TZRpcClientDBQuery *q) { return q->FieldByName(QStringLiteral("KONT_ID"))->AsInteger(); }
    // Gives a null string when the item is not listed. That differs from "0", so a missing row
    // cannot pass for a settled one.
    static QString remainderOf(Tfolyosz_felt *f, qint64 id)
    {
        TZRpcClientDBQuery *q = f->qryFrg();
        for (q->First(); q->Active() && !q->Eof(); q->Next())
            if (itemId(q) == id)
                return whole(q->FieldByName(QStringLiteral("KIEGYENLITENDO"))->AsFloat());
        return QString();
    }
    // Rounds to no decimals, so -500.0 becomes "-500" and compares as plain text.
    static QString whole(double v) { return QString::number(v, 'f', 0); }

    int year = 0;
};

TEST_F(AccountStatement, ListsAccountsOfOneKindByAccountAndCustomer)
{
    // Without this flag a window that never opened would leave all the checks in the callback
    // unrun and the case would still pass.
    bool ran = false;
    qiro::test::OnModal<Tfolyosz_felt> window([&](Tfolyosz_felt *f) {
        ran = true;
        EXPECT_TRUE(add(f, "8741").isEmpty());
        EXPECT_TRUE(add(f, "8742").isEmpty());
        EXPECT_EQ(add(f, "8743"),
                  QStringList{QStringLiteral("A főkönyvi szám folyószámla típusa eltér a listában szereplőkétől!")});
        // 8744 is of the same kind as the listed accounts, so the kind check cannot be what
        // refuses it.
        EXPECT_EQ(add(f, "8744"), QStringList{QStringLiteral("A főkönyvi számhoz nincs folyószámla dimenzió rendelve!")});
        // Adding a listed account again brings no message and no second entry; the id list below
        // still has two.
        EXPECT_TRUE(add(f, "8741").isEmpty());
        EXPECT_EQ(f->AccountIds(), (QList<int>{96901, 96902}));
        EXPECT_TRUE(f->cbMinden->isEnabled());

        f->dattol->SetDate(qiro::ToDateTime(QDate(year, 1, 1)));
        f->datig->SetDate(qiro::ToDateTime(QDate(year, 12, 31)));
        // Year end lies after the payment of March 10, so the paid pair counts as settled and
        // drops out of the open items.
        f->LastCloseDatum->SetDate(qiro::ToDateTime(QDate(year, 12, 31)));
        QTest::mouseClick(f->btnKereses, Qt::LeftButton);
        // Open items only, by account and then customer.
        EXPECT_EQ(listed(f), (QList<qint64>{96924, 96923}));
        EXPECT_EQ(f->ListTitle(), QStringLiteral("8741, 8742"));
        EXPECT_EQ(f->tv->GroupedColumns().size(), 2);

        // All items; the paid invoice's remainder as of a last settlement before the payment.
        f->cbKiegyenlitettek->click();
        // March 5 falls between the invoice (March 1) and its payment (March 10), so the
        // settlement does not count yet and the whole 500 remains, negative for a 'K' item.
        f->LastCloseDatum->SetDate(qiro::ToDateTime(QDate(year, 3, 5)));
        QTest::mouseClick(f->btnKereses, Qt::LeftButton);
        // Account goes before date: 96924 of May on 8741 precedes 96923 of April on 8742. Within
        // 8741 customer 96911 comes before 96912.
        EXPECT_EQ(listed(f), (QList<qint64>{96921, 96922, 96924, 96923}));
        EXPECT_EQ(remainderOf(f, 96921), QStringLiteral("-500"));
        f->LastCloseDatum->SetDate(qiro::ToDateTime(QDate(year, 12, 31)));
        QTest::mouseClick(f->btnKereses, Qt::LeftButton);
        EXPECT_EQ(remainderOf(f, 96921), QStringLiteral("0"));

        // One customer.
        qiro::test::OnModal<TKMDimValForm> value([](TKMDimValForm *w) {
            w->Position(QStringLiteral("96912"));
            QTest::mouseClick(w->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(f->btnDimVal, Qt::LeftButton);
        EXPECT_TRUE(value.answered());
        EXPECT_EQ(f->dim_nev->text(), QStringLiteral("96912 Béta Szállító Zrt."));
        // Choosing a customer clears the check box for all customers by itself.
        EXPECT_FALSE(f->cbMinden->isChecked());
        QTest::mouseClick(f->btnKereses, Qt::LeftButton);
        // Settled items are still included here, so 96921 and 96922 are missing because of the
        // customer and not because they are paid.
        EXPECT_EQ(listed(f), (QList<qint64>{96924, 96923}));

        // Emptied, the list takes an account of any kind again.
        for (int i = 0; i < 2; ++i) {
            // Each deletion moves the next account up to row 0, so the same row is selected twice.
            f->talca_box->setCurrentRow(0);
            QTest::keyClick(f->talca_box, Qt::Key_Delete);
        }
        EXPECT_TRUE(f->AccountIds().isEmpty());
        // The same account was refused above; with the list empty there is no kind left to differ
        // from.
        EXPECT_TRUE(add(f, "8743").isEmpty());
        EXPECT_EQ(f->AccountIds(), QList<int>{96903});
        f->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_folyl_felt"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

// Enter walks the conditions (Shift+Enter back) instead of running the list; tabbing into
// the customer asks for one.
TEST_F(AccountStatement, EnterWalksTheConditionsAndEnteringTheCustomerAsksForOne)
{
    bool ran = false;
    qiro::test::OnModal<Tfolyosz_felt> window([&](Tfolyosz_felt *f) {
        ran = true;
        EXPECT_TRUE(add(f, "8741").isEmpty());
        // QApplication::focusWidget() reports a widget only while a window of the program is
        // active, so the focus checks below depend on this.
        ASSERT_TRUE(qiro::test::showAndActivate(f));
        f->dattol->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), f->dattol);
        QTest::keyClick(f->dattol, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f->datig);
        QTest::keyClick(f->datig, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), f->dattol);
        // An Enter that had started the search would have left the query active.
        EXPECT_FALSE(f->qryFrg()->Active());
        // Set up before the focus moves, since entering the customer field is what brings the
        // dialog up.
        qiro::test::OnModal<TKMDimValForm> value([](TKMDimValForm *w) {
            w->Position(QStringLiteral("96911"));
            QTest::mouseClick(w->btnOk, Qt::LeftButton);
        });
        f->cbMinden->setFocus();
        QTest::keyClick(f->cbMinden, Qt::Key_Tab);
        // Waits up to five seconds, because the dialog need not have been answered by the time the
        // key press returns.
        QIRO_WAIT_TRUE(value.answered(), 5000);
        EXPECT_EQ(f->dim_nev->text(), QStringLiteral("96911 Alfa Beszállító Kft."));
        EXPECT_FALSE(f->cbMinden->isChecked());
        f->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_folyl_felt"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

} // namespace
