// The VOLM mobility services list against the reference server as the administrator, on
// services this case keeps: moves up and down (nothing at the ends), deletion without a
// question, and a change through the service's edit dialog.

#include "chooserfixture.h"

#include "accounting/common/accountingmodule.h"
#include "accounting/ledger/volmmobilities.h"
#include "serviceadmin/registers/volmsettings.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QLineEdit>

namespace {

class VolmMobilities : public choosertest::ChooserSessionTest
{
protected:
    static void SetUpTestSuite() { RegisterAccountingModule(); }
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The case's own services only.
        serverSql(QStringLiteral("delete from volm_mobilities"));
        serverSql(QStringLiteral("insert into volm_mobilities values ('TA', 'Taxi', 'Hazavisszük', 1), ('CS', "
                                 "'Csereautó', 'Kis autó', 2), ('BU', 'Busz', 'Városi járat', 3)"));
        takeSent();
    }
    static QString order(Tvolm_mobilities_frm *f)
    {
        QStringList out;
        TZRpcClientDBDataset *q = f->Services();
        for (q->First(); q->Active() && !q->Eof(); q->Next())
            out << q->FieldByName(QStringLiteral("category"))->AsString() + u'=' +
                       q->FieldByName(QStringLiteral("priority"))->AsString();
        return out.join(u' ');
    }
    static void focus(Tvolm_mobilities_frm *f, const QString &category)
    {
        ASSERT_TRUE(f->Services()->Locate(QStringLiteral("category"), category, {})) << category.toStdString();
    }
    int moves()
    {
        int n = 0;
        for (const auto &s : takeSent())
            n += s.method == u"VolmInterface.write_volm_mobilities_priorty" ? 1 : 0;
        return n;
    }
};

TEST_F(VolmMobilities, MovesDeletesAndChangesInPriorityOrder)
{
    bool ran = false;
    qiro::test::OnModal<Tvolm_mobilities_frm> window([&](Tvolm_mobilities_frm *f) {
        ran = true;
        EXPECT_EQ(order(f), QStringLiteral("TA=1 CS=2 BU=3"));
        takeSent();
        focus(f, QStringLiteral("TA"));
        QTest::mouseClick(f->btnFel, Qt::LeftButton);
        focus(f, QStringLiteral("BU"));
        QTest::mouseClick(f->btnLe, Qt::LeftButton);
        EXPECT_EQ(moves(), 0);
        focus(f, QStringLiteral("TA"));
        QTest::mouseClick(f->btnLe, Qt::LeftButton);
        EXPECT_EQ(order(f), QStringLiteral("CS=1 TA=2 BU=3"));
        focus(f, QStringLiteral("BU"));
        QTest::mouseClick(f->btnFel, Qt::LeftButton);
        EXPECT_EQ(order(f), QStringLiteral("CS=1 BU=2 TA=3"));
        EXPECT_EQ(moves(), 2);

        dialogs.clear();
        focus(f, QStringLiteral("BU"));
        QTest::mouseClick(f->btnTorol, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(order(f), QStringLiteral("CS=1 TA=2"));

        qiro::test::OnModal<Tvolm_mobilities_insupd_frm> edit([](Tvolm_mobilities_insupd_frm *d) {
            EXPECT_EQ(d->e_title->text(), QStringLiteral("Taxi"));
            d->e_description->setText(QStringLiteral("Reptéri transzfer"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        focus(f, QStringLiteral("TA"));
        QTest::mouseClick(f->btnModify, Qt::LeftButton);
        EXPECT_TRUE(edit.answered());
        EXPECT_EQ(f->Field("description"), QStringLiteral("Reptéri transzfer"));
        EXPECT_EQ(order(f), QStringLiteral("CS=1 TA=2"));
        f->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_volm_mobilities"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

// The list stands by priority, a tie by the code.
TEST_F(VolmMobilities, TheGridStandsByPriorityThenCode)
{
    serverSql(QStringLiteral("insert into volm_mobilities values ('AA', 'Zebra', 'Utolsó', 4), ('ZZ', 'Alfa', "
                             "'Első', 4)"));
    bool ran = false;
    qiro::test::OnModal<Tvolm_mobilities_frm> window([&](Tvolm_mobilities_frm *f) {
        ran = true;
        QStringList shown;
        for (int row = 0; row < f->tv->RowCount(); ++row)
            shown << f->tv->CellText(row, 1);
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Taxi"), QStringLiteral("Csereautó"), QStringLiteral("Busz"),
                                      QStringLiteral("Alfa"), QStringLiteral("Zebra")}));
        f->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_volm_mobilities"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

} // namespace
