// The customer-type links: the partners of a type or of a category, adding with the
// partner chooser (a removed link comes back as it was; at most one type of category
// "M"), removing under its question (the system's own groups kept), and the rights.

#include "registertestsupport.h"

#include "masterdata/registers/customer.h"
#include "masterdata/registers/custype.h"
#include "masterdata/registers/custypelink.h"

#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QScopeGuard>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;

namespace {

class CusTypeLinkTest : public RegisterTest
{
protected:
    // The partners shown, "name / type".
    static QStringList shown(Tlink_custype_customer_frm *w)
    {
        QStringList out;
        for (int row = 0; row < w->tv->RowCount(); ++row)
            out << w->tv->CellText(row, 0) + QStringLiteral(" / ") + w->tv->CellText(row, 5);
        return out;
    }
    static void chooseType(Tlink_custype_customer_frm *w, int typeId)
    {
        w->cb_custype->setCurrentIndex(w->cb_custype->findData(typeId));
    }
    // Adds the partner through the partner chooser, picked by the name typed.
    void addPartner(Tlink_custype_customer_frm *w, const QString &name)
    {
        OnModal<Tcustomer_chose_frm> chooser([&](Tcustomer_chose_frm *c) {
            ASSERT_TRUE(c->LocateBy(QStringLiteral("CUS_NAME"), name, true));
            pressKey(c->tv, Qt::Key_Return);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(chooser.answered());
    }
};

TEST_F(CusTypeLinkTest, PartnersAreLinkedOnceAndAtMostToOneTypeOfCategoryM)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList empty, fleet, categoryM, afterRefusal, afterMove;
    bool searchShown = false;
    OnModal<Tlink_custype_customer_frm> user([&](Tlink_custype_customer_frm *w) {
        // From the menu: nothing listed until a type is chosen or "Search" pressed.
        empty = shown(w);
        searchShown = w->b_search->isVisible();
        w->cb_category->setCurrentIndex(w->cb_category->findData(QStringLiteral("M")));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        categoryM = shown(w);
        chooseType(w, 3);
        fleet = shown(w);
        addPartner(w, QStringLiteral("Dunakanyar")); // linked already
        addPartner(w, QStringLiteral("Alpen"));      // has the dealer type of category "M"
        afterRefusal = shown(w);
        // Removing the dealer link lets the partner join the fleet customers.
        chooseType(w, 5);
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        chooseType(w, 3);
        addPartner(w, QStringLiteral("Alpen"));
        // Kovács János's link was removed earlier: it comes back as the same row.
        addPartner(w, QStringLiteral("Kovács János"));
        afterMove = shown(w);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowCusTypeLinks(0, QString(), true, false, true));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(searchShown);
    EXPECT_EQ(categoryM, (QStringList{"Alpen Autohandel GmbH / Márkakereskedő",
                                      "Dunakanyar Flotta Kft. / Flottaügyfél"}));
    EXPECT_EQ(fleet, QStringList{"Dunakanyar Flotta Kft. / Flottaügyfél"});
    EXPECT_EQ(afterRefusal, fleet);
    EXPECT_EQ(
        dialogs.messages().mid(0, 2),
        (QStringList{
            "Group already linked.",
            "\"Egyedi csoport\" kategóriájú partner csoportból maximum 1 lehet hozzárendelve.\n"
            "Szüntesse meg az alábbi hozzárendelést, majd adja hozzá az újat! \n\nMárkakereskedő\n"}));
    EXPECT_EQ(afterMove,
              (QStringList{"Alpen Autohandel GmbH / Flottaügyfél", "Dunakanyar Flotta Kft. / Flottaügyfél",
                           "Kovács János / Flottaügyfél"}));
    EXPECT_EQ(
        serverValues(QStringLiteral("select count(*) from custype_link where cus_id = %1 and custype_id = 3")
                         .arg(kovacsJanosId())),
        QStringList{"1"});
    EXPECT_EQ(
        serverValues(QStringLiteral("select deleted from custype_link where cus_id = 3 and custype_id = 5")),
        QStringList{"y"});
}

TEST_F(CusTypeLinkTest, TheLogShowsTheChangesOfTheLinkItself)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QVariantList logged;
    TModuleOpeners::Register(QStringLiteral("ShowMixedLog"), [&](QWidget *, const QVariantList &args) {
        logged = args;
        return true;
    });
    const auto unregister = qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("ShowMixedLog")); });
    QString current;
    OnModal<Tlink_custype_customer_frm> user([&](Tlink_custype_customer_frm *w) {
        chooseType(w, 3);
        // Kovács János's removed link comes back and becomes the current row.
        addPartner(w, QStringLiteral("Kovács János"));
        current = w->tv->CellText(w->tv->FocusedRowIndex(), 0);
        QTest::mouseClick(w->b_log, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowCusTypeLinks(0, QString(), true, false, true));
    ASSERT_TRUE(user.answered());
    ASSERT_EQ(current, QStringLiteral("Kovács János"));
    const QStringList linkId = serverValues(
        QStringLiteral("select custype_link_id from custype_link where cus_id = %1 and custype_id = 3")
            .arg(kovacsJanosId()));
    ASSERT_EQ(linkId.size(), 1);
    ASSERT_EQ(logged.size(), 3);
    EXPECT_EQ(logged.at(0).toString().toUpper(), QStringLiteral("CUSTYPE_LINK"));
    EXPECT_EQ(logged.at(1).toString(), linkId.first());
    EXPECT_EQ(logged.at(2).toString(), QStringLiteral("Flottaügyfél (Egyedi csoport) - Kovács János"));
    // The restore reached the change log under that id, where the window looks.
    EXPECT_EQ(serverValues(QStringLiteral("select l.mixlog_action from mixed_log l, tables t where t.table_id = "
                                          "l.table_id and t.table_name = 'CUSTYPE_LINK' and l.record_id = ") +
                           linkId.first()),
              QStringList{"UPD"});
}

TEST_F(CusTypeLinkTest, TheRegisterOpensTheLinksOfItsTypeAndTheSystemsGroupsStay)
{
    serverSql(QStringLiteral("update custype set code = '10' where custype_id = 4"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList linked;
    bool searchShown = true;
    OnModal<Tcustype_frm> types([&](Tcustype_frm *t) {
        ASSERT_TRUE(t->LocateBy(QStringLiteral("CUSTYPE_ID"), 4));
        OnModal<Tlink_custype_customer_frm> links([&](Tlink_custype_customer_frm *w) {
            linked = shown(w);
            searchShown = w->b_search->isVisible();
            dialogs.answerNext(mrYes);
            pressKey(w->tv, Qt::Key_Delete);
            w->reject();
        });
        QTest::mouseClick(t->b_partners, Qt::LeftButton);
        EXPECT_TRUE(links.answered());
        t->reject();
    });
    OpenRegister([](QWidget *owner) { return new Tcustype_frm(owner); });
    ASSERT_TRUE(types.answered());
    EXPECT_EQ(linked, QStringList{"Nagy Bt. / Ford kiemelt partner"});
    EXPECT_FALSE(searchShown);
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Biztos, hogy törli a kapcsolatot?",
                           "A(z) \"Ford kiemelt partner\" partnercsoport kapcsolata nem törölhető!"}));
    EXPECT_EQ(serverValues(QStringLiteral(
                  "select count(*) from custype_link where custype_id = 4 and deleted is null")),
              QStringList{"1"});

    // Without any of the three rights each is reported and nothing opens.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const int before = int(dialogs.messages().size());
    EXPECT_FALSE(ShowCusTypeLinks(0, QString(), true, false, true));
    EXPECT_EQ(dialogs.messages().size() - before, 3);
}

} // namespace
