// The missing financing document kinds: kept per language with a name unique whatever the
// case, deleted and restored, viewed without saving, chosen from the deal card; changes
// only with car_params.

#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "vehiclesales/quotation/financingmissingdocs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QtTest/QTest>

#include <functional>

namespace {

class FinancingMissingDocs : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        cleanUp();
        serverSql(QStringLiteral("insert into financing_missing_doc (id, code, deleted) values (26401, 'T26A', null), "
                                 "(26402, 'T26B', 'y')"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                                 "('FINANCING_MISSING_DOC', 1, 26401, 'T26 Adóigazolás', 'NAV'), "
                                 "('FINANCING_MISSING_DOC', 1, 26402, 'T26 Bérjegyzék', null)"));
        login();
        SetIsSuperUser(true);
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    static void cleanUp()
    {
        serverSql(QStringLiteral("delete from financing_missing_doc where id in (select record_id from params_name "
                                 "where table_id = 'FINANCING_MISSING_DOC' and description like 'T26%') or id between "
                                 "26401 and 26499"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'FINANCING_MISSING_DOC' and description "
                                 "like 'T26%'"));
    }
    void onRegister(const std::function<void(Tfinancing_missing_doc_frm *)> &check)
    {
        choosertest::OnModal<Tfinancing_missing_doc_frm> window([&](Tfinancing_missing_doc_frm *w) {
            check(w);
            w->close();
        });
        ShowFinancingMissingDocs();
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    static QLineEdit *description(TMasterEditDialog *d)
    {
        return qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
    }
};

TEST_F(FinancingMissingDocs, AKindIsAddedOnceWhateverTheCaseAndViewedWithoutSaving)
{
    onRegister([&](Tfinancing_missing_doc_frm *w) {
        EXPECT_FALSE(w->b_ok->isVisible());
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 26402));
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Description required!"));
            // The deleted kind's name in capitals is taken as well.
            QTest::keyClicks(description(d), QStringLiteral("T26 BERJEGYZEK"));
            description(d)->setText(QStringLiteral("T26 BÉRJEGYZÉK"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(dialogs.messages().value(1), QStringLiteral("Duplicated description!"));
            description(d)->clear();
            QTest::keyClicks(description(d), QStringLiteral("T26 Hitelbiztositek"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T26 Hitelbiztositek"));
        // Viewing (Enter in browse mode) saves nothing.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 26401));
        choosertest::OnModal<TMasterEditDialog> view([&](TMasterEditDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Jármű finanszírozás - Hiányzó dokumentum adatok"));
            EXPECT_FALSE(d->pnl_edit->isEnabled());
            EXPECT_EQ(description(d)->text(), QStringLiteral("T26 Adóigazolás"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return);
        ASSERT_TRUE(view.answered());
    });
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from financing_missing_doc f join params_name p on "
                                         "p.record_id = f.id and p.table_id = 'FINANCING_MISSING_DOC' where "
                                         "p.description = 'T26 Hitelbiztositek' and p.lang_id = 1 and f.deleted is null")),
              QStringLiteral("1"));
    EXPECT_TRUE(procedureCalls(QStringLiteral("UPDATE_financing_missing_doc")).isEmpty());
}

TEST_F(FinancingMissingDocs, ADeletedKindIsRestoredAndNotModified)
{
    onRegister([&](Tfinancing_missing_doc_frm *w) {
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 26402));
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        EXPECT_EQ(dialogs.messages().last(),
                  GetLangText(1001095, QStringLiteral("Restoring deleted record - are you sure?")));
    });
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from financing_missing_doc where id = 26402")),
              QStringLiteral("-"));
}

TEST_F(FinancingMissingDocs, AnEmptyListOffersNeitherItsPrintNorALog)
{
    // Every kind but the fixture's deleted one set aside: the live list is empty.
    const QString live =
        serverValue(QStringLiteral("select group_concat(id) from financing_missing_doc where deleted is null"));
    serverSql(QStringLiteral("update financing_missing_doc set deleted = 'y' where deleted is null"));
    const auto restore = qScopeGuard([&] {
        if (live != u"<null>")
            serverSql(QStringLiteral("update financing_missing_doc set deleted = null where id in (%1)").arg(live));
    });
    onRegister([&](Tfinancing_missing_doc_frm *w) {
        EXPECT_FALSE(w->b_list->isEnabled());
        EXPECT_FALSE(w->b_log->isEnabled());
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 26402));
        EXPECT_TRUE(w->b_list->isEnabled());
        EXPECT_TRUE(w->b_log->isEnabled());
    });
}

TEST_F(FinancingMissingDocs, TheDealCardChoosesAKindAndChangesNeedTheEditRight)
{
    // As a chooser, positioned by the start of a description.
    QString chosenName = QStringLiteral("t26 adó");
    choosertest::OnModal<Tfinancing_missing_doc_frm> chooser([&](Tfinancing_missing_doc_frm *w) {
        EXPECT_TRUE(w->b_ok->isVisible());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("ID")).toInt(), 26401);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseFinancingMissingDoc(0, chosenName, true, true, false), 26401);
    EXPECT_EQ(chosenName, QStringLiteral("T26 Adóigazolás"));

    // With the view right only: listed, but a new kind stops at the right check.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("CAR_PARAMS_VIEW"));
    onRegister([&](Tfinancing_missing_doc_frm *w) {
        EXPECT_TRUE(w->LocateBy(QStringLiteral("ID"), 26401));
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    });
    // Without either right nothing opens: both are reported.
    SetUserRights(QString());
    QString none;
    EXPECT_EQ(ChooseFinancingMissingDoc(7, none, true, true, false), 7);
    EXPECT_EQ(dialogs.messages().size(), 3);
}

} // namespace
