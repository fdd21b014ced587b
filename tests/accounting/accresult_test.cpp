// The result of fixed-asset cars against the reference server as the demo accountant, on
// accounts this case seeds: the accounts the system parameters name, a collector typed
// opening the picker, the refusals, and the booking by the server.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/ledger/accresult.h"
#include "accounting/masterdata/chartofaccounts.h"

#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "shell/moduleopeners.h"
#include "qtwait.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QLineEdit>

namespace {

// Accounts 8761 to 8763 serve as transit, profit and loss account, in that order. 876 is the
// collector above them, which the window does not accept as it stands.
class FixedAssetCarResult : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        // Only 97104 has 'Y' in fkv_gyujtoszam, which makes 876 the collector; the other three can
        // be booked on.
        serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                                 "fkv_ervenyessegiev, fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, "
                                 "fkv_folyoszamlas) values (97101, '8761', 'Teszt átfutó', %1, 'N', 'N', 'KKNNNNNN', "
                                 "'N'), (97102, '8762', 'Teszt nyereség', %1, 'N', 'N', 'KKNNNNNN', 'N'), (97103, "
                                 "'8763', 'Teszt veszteség', %1, 'N', 'N', 'KKNNNNNN', 'N'), (97104, '876', 'Teszt "
                                 "gyűjtő', %1, 'Y', 'N', 'KKNNNNNN', 'N')")
                      .arg(KMGlobals().workingYear));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                                 "'FOKONYVI_KARTON', 1, fkv_id, fkv_megnevezes from fokonyvi_karton where fkv_id "
                                 "between 97101 and 97104"));
        // The else branch serves 'targyi_veszt' alone, because the where clause lets only the
        // three codes through.
        serverSql(QStringLiteral("update system_params set str_value = case code when 'targyi_tech' then '8761' when "
                                 "'targyi_nyer' then '8762' else '8763' end where code in ('targyi_tech', "
                                 "'targyi_nyer', 'targyi_veszt')"));
        // The parameters were changed directly in the database, so values cached earlier have to
        // be dropped before the window reads them.
        km()->KMResetSysParamCache();
        // Discards the calls recorded during set-up, so the counts in the cases cover the window's
        // own calls.
        takeSent();
    }
};

TEST_F(FixedAssetCarResult, TakesTheParameterAccountsRefusesGapsAndBooks)
{
    bool ran = false;
    qiro::test::OnModal<Taccresult_Form> window([&](Taccresult_Form *w) {
        ran = true;
        // Nothing has been typed yet: the name and the two ids come from the parameters, 8761 to
        // 97101, 8762 to 97102 and 8763 to 97103.
        EXPECT_EQ(w->tech.name->text(), QStringLiteral("Teszt átfutó"));
        EXPECT_EQ(w->profit.id, 97102);
        EXPECT_EQ(w->loss.id, 97103);
        // A collector typed: the picker takes over.
        qiro::test::OnModal<Tfokszamfu> picker([](Tfokszamfu *p) {
            ASSERT_TRUE(p->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("8761")));
            QTest::keyClick(p->tv, Qt::Key_Return);
        });
        // Setting the text alone does not bring the picker up here; the click on the button does.
        w->loss.number->setText(QStringLiteral("876"));
        QTest::mouseClick(w->loss.pick, Qt::LeftButton);
        EXPECT_TRUE(picker.answered());
        EXPECT_EQ(w->loss.number->text(), QStringLiteral("8761"));
        // The loss account is now the same as the transit account, which is why the booking below
        // expects 97101 for both.
        EXPECT_EQ(w->loss.id, 97101);

        dialogs.clear();
        // The note is still empty, so this press stops at the first message. The next press has a
        // note but no profit account and stops at the second.
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        w->nev->setText(QStringLiteral("Flotta autók eredménye"));
        w->profit.number->clear();
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("A megjegyzés kitöltése kötelező!"),
                                                   QStringLiteral("A főkönyvi szám megadása kötelező!")}));
        // takeSent() also empties the record, so the count after the successful press starts from
        // zero.
        EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("fkv_forgalom_targyi_eredmeny")).size(), 0);

        // Only the number is set, without the picker; pressing OK has to accept it as typed.
        w->profit.number->setText(QStringLiteral("8762"));
        dialogs.clear();
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kész")});
        const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("fkv_forgalom_targyi_eredmeny"));
        // Fatal, because the lines below read the first call and need it to exist.
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls.at(0).value(QStringLiteral("fkv_tech")).toInteger(), 97101);
        // The profit account is checked by its number, the other two by their ids.
        EXPECT_EQ(calls.at(0).value(QStringLiteral("fkv_nyereseg_code")).toString(), QStringLiteral("8762"));
        EXPECT_EQ(calls.at(0).value(QStringLiteral("fkv_veszteseg")).toInteger(), 97101);
        // Finds the booked document by the note typed above, which shows that the server stored it
        // once.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from k_vegyes_fej where megjegyzes1 = 'Flotta autók "
                                             "eredménye'")),
                  QStringLiteral("1"));
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_acc_result"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

// A click on an account's name opens the picker; entering a field that holds a collector
// opens it too.
TEST_F(FixedAssetCarResult, TheNameClickAndEnteringACollectorOpenThePicker)
{
    bool ran = false;
    qiro::test::OnModal<Taccresult_Form> window([&](Taccresult_Form *w) {
        ran = true;
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        {
            // The inner block ends this watch before the second one for the same window class is
            // set up.
            qiro::test::OnModal<Tfokszamfu> picker([](Tfokszamfu *p) {
                ASSERT_TRUE(p->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("8763")));
                QTest::keyClick(p->tv, Qt::Key_Return);
            });
            QTest::mouseClick(w->profit.name, Qt::LeftButton);
            // The picker may come up after the click has returned, so its answer is waited for.
            QIRO_WAIT_TRUE(picker.answered(), 5000);
        }
        EXPECT_EQ(w->profit.number->text(), QStringLiteral("8763"));
        EXPECT_EQ(w->profit.id, 97103);
        // The picker was the active window in between. The form has to be active again, or the Tab
        // below would not move the focus as needed.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->loss.number->setText(QStringLiteral("876"));
        {
            qiro::test::OnModal<Tfokszamfu> picker([](Tfokszamfu *p) {
                ASSERT_TRUE(p->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("8762")));
                QTest::keyClick(p->tv, Qt::Key_Return);
            });
            // The profit account's button is the stop just before the loss number, so one Tab
            // enters the field that holds 876.
            w->profit.pick->setFocus();
            QTest::keyClick(w->profit.pick, Qt::Key_Tab);
            QIRO_WAIT_TRUE(picker.answered(), 5000);
        }
        EXPECT_EQ(w->loss.number->text(), QStringLiteral("8762"));
        // The field ends with the picked account 8762 and its id, not with the collector's 97104.
        EXPECT_EQ(w->loss.id, 97102);
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_acc_result"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

} // namespace
