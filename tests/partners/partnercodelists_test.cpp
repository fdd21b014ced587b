// The partners' code tables on the register pattern against the reference server: a
// new activity written with its name in the language, a name taken in another case
// refused, a vehicle category refused without its code, and an origin type deleted
// and restored through its write procedure.

#include "../masterdata/registertestsupport.h"

#include "partners/partnercodelists.h"

#include <QCheckBox>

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
