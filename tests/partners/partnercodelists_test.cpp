// The partners' code tables on the register pattern against the reference server: a
// new activity written with its name in the language, a name taken in another case
// refused, a vehicle category refused without its code, and an origin type deleted
// and restored through its write procedure.

#include "../masterdata/registertestsupport.h"

#include "partners/partnercodelists.h"

#include <QCheckBox>
#include <QComboBox>

using namespace registertest;
using qiro::test::click;
using qiro::test::pressKey;

namespace {

class PartnerCodeListTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
};

} // namespace

TEST_F(PartnerCodeListTest, ANewActivityIsStoredUnderItsNameAndADuplicateInAnyCaseIsRefused)
{
    QStringList names, refusals;
    OnModal<Tactivity_frm> user([&](Tactivity_frm *w) {
        names = columnTexts(w, QStringLiteral("DESCRIPTION"));
        OnModal<Tactivity_insupd_frm> dialog([&](Tactivity_insupd_frm *d) {
            typeInto(d, "e_description", QStringLiteral("ÉPÍTŐIPAR"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.messages();
            typeInto(d, "e_description", QStringLiteral("Kereskedelem"));
            typeInto(d, "m_memo", QStringLiteral("Autókereskedők"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Kereskedelem"));
        pressKey(w->tv, Qt::Key_Return);
    });
    QString name;
    const int chosen = ChooseActivity(0, name);
    ASSERT_TRUE(user.answered());
    names.sort();
    EXPECT_EQ(names, (QStringList{"Mezőgazdaság", "Személyszállítás", "Építőipar"}));
    EXPECT_EQ(refusals, QStringList{"Duplicated description!"});
    EXPECT_EQ(name, QStringLiteral("Kereskedelem"));
    EXPECT_EQ(serverValues(QStringLiteral("select description || '/' || memo from params_name where table_id = "
                                          "'ACTIVITY' and lang_id = 1 and record_id = %1")
                               .arg(chosen)),
              QStringList{QStringLiteral("Kereskedelem/Autókereskedők")});
}

TEST_F(PartnerCodeListTest, AVehicleCategoryNeedsItsOwnCode)
{
    QStringList refusals;
    OnModal<Tvhc_segmentation_frm> user([&](Tvhc_segmentation_frm *w) {
        OnModal<Tvhc_segmentation_insupd_frm> dialog([&](Tvhc_segmentation_insupd_frm *d) {
            typeInto(d, "e_description", QStringLiteral("Prémium"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "e_code", QStringLiteral("a")); // Kisautó has A
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.messages();
            typeInto(d, "e_code", QStringLiteral("F"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    QString name;
    ChooseVhcSegmentation(0, name);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusals, (QStringList{"Code required !", "Duplicated code !"}));
    EXPECT_EQ(serverValues(QStringLiteral("select car_segmentation_code from car_segmentation c, params_name p "
                                          "where p.table_id = 'CAR_SEGMENTATION' and p.record_id = "
                                          "c.car_segmentation_id and p.description = 'Prémium'")),
              QStringList{QStringLiteral("F")});
}

TEST_F(PartnerCodeListTest, AnAddressTypeIsChosenWithItsCode)
{
    QStringList refusals;
    OnModal<Tcus_address_type_frm> user([&](Tcus_address_type_frm *w) {
        OnModal<Tcus_address_type_insupd_frm> dialog([&](Tcus_address_type_insupd_frm *d) {
            typeInto(d, "e_description", QStringLiteral("Számlázási cím"));
            typeInto(d, "e_code", QStringLiteral("POST")); // the postal type has it
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.messages();
            typeInto(d, "e_code", QStringLiteral("bill"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        pressKey(w->tv, Qt::Key_Return);
    });
    QString name, code;
    const int chosen = ChooseCusAddressType(0, name, code);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusals, QStringList{"Duplicated code !"});
    EXPECT_GT(chosen, 3);
    EXPECT_EQ(name, QStringLiteral("Számlázási cím"));
    EXPECT_EQ(code, QStringLiteral("bill"));
}

TEST_F(PartnerCodeListTest, AnOriginTypeIsDeletedAndRestoredThroughItsWriteProcedure)
{
    const auto deleted = [this] {
        return serverValues(QStringLiteral("select coalesce(deleted, '-') from customer_origin_type where id = 2"));
    };
    for (const QString &expected : {QStringLiteral("y"), QStringLiteral("-")}) {
        OnModal<Tcustomer_origin_type_frm> user([&](Tcustomer_origin_type_frm *w) {
            click(w->cbx_deleted_too); // the deleted row stays in the list
            ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 2));
            dialogs.answerNext(mrYes);
            pressKey(w->tv, Qt::Key_Delete);
            w->reject();
        });
        ShowCustomerOriginTypes();
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(deleted(), QStringList{expected}) << dialogs.messages().join(u'|').toStdString();
    }
}

TEST_F(PartnerCodeListTest, TitlesKeepTheirKindAndATitleInUseIsNotDeleted)
{
    serverSql(QStringLiteral("update customer set cus_title_id = 1 where cus_id = 101"));
    QStringList refusals, kinds;
    OnModal<Tcus_title_frm> user([&](Tcus_title_frm *w) {
        kinds = columnTexts(w, QStringLiteral("CUS_TITLE_TYPE_DESC"));
        OnModal<Tcus_title_insupd_frm> dialog([&](Tcus_title_insupd_frm *d) {
            typeInto(d, "e_description", QStringLiteral("DR."));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals << dialogs.messages();
            typeInto(d, "e_description", QStringLiteral("Prof."));
            auto *kind = d->findChild<QComboBox *>(QStringLiteral("cmb_cus_title_type"));
            ASSERT_NE(kind, nullptr);
            kind->setFocus();
            pressKey(kind, Qt::Key_Home); // Előtag
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Prof."));
        EXPECT_EQ(current(w, QStringLiteral("CUS_TITLE_TYPE_DESC")), QStringLiteral("Előtag"));
        // Dr. is carried by a partner: not deleted, and nothing is asked.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CUS_TITLE_ID"), 1));
        pressKey(w->tv, Qt::Key_Delete);
        refusals << dialogs.messages().mid(1);
        // Ifj. is free: deleted after the question.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CUS_TITLE_ID"), 2));
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        w->reject();
    });
    ShowCusTitles();
    ASSERT_TRUE(user.answered());
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"Előtag/Utótag", "Előtag/Utótag", "Utótag"}));
    EXPECT_EQ(refusals.mid(0, 2), (QStringList{"Duplicated description! (T)",
                                               "A rekord nem törölhető, mert partner hivatkozás van rá."}));
    EXPECT_EQ(serverValues(QStringLiteral("select t.cus_title_type from cus_title t, params_name p where "
                                          "p.table_id = 'CUS_TITLE' and p.record_id = t.cus_title_id and "
                                          "p.description = 'Prof.'")),
              QStringList{QStringLiteral("P")});
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(deleted, '-') from cus_title where cus_title_id in "
                                          "(1, 2) order by cus_title_id")),
              (QStringList{QStringLiteral("-"), QStringLiteral("y")}));
}
