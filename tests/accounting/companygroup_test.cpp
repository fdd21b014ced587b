// The company group against the reference server as the demo accountant, on partners this
// case seeds: a member added from the partner picker (nothing on cancel), removed after the
// question (every row of its guid), the list read again either way.

#include "accountingsession.h"

#include "accounting/common/accountingservices.h"
#include "accounting/ledger/companygroup.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "qtwait.h"

#include <QApplication>
#include <QPointer>

namespace {

// Drives the company group window with real key presses and clicks, and checks the outcome on its
// member query and, after the removal, on the server table. SetUp seeds two partners and makes one
// of them a member, so the case starts from one row and has another to add. The opened window is
// kept in form until the case has closed it, which lets TearDown close it when the case stops
// early. Reading the members moves the query's current row, so a row must be located again before
// it is acted on.
class CompanyGroup : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before anything is seeded.
        if (HasFatalFailure())
            return;
        serverSql(QStringLiteral("insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_varos, "
                                 "country_iso_kod, cus_guid) values (97011, 'Csoport Tag Kft.', 'Tata', 'HU', "
                                 "'cg-97011'), (97012, 'Csoport Másik Zrt.', 'Pápa', 'HU', 'cg-97012')"));
        serverSql(QStringLiteral("insert into company_group (cus_guid) values ('cg-97012')"));
        takeSent();
    }
    void TearDown() override
    {
        if (form)
            form->close();
        // Carries out pending deleteLater calls now, so that a window closed above is gone before
        // the base class tears down the session.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccountingSession::TearDown();
    }
    // Keeps only guids starting with cg-970, so members from other data do not disturb the counts.
    // The loop leaves the query past its last row.
    QStringList members() const
    {
        QStringList out;
        TZRpcClientDBQuery *q = km()->Lookup(QStringLiteral("qcompany_group"));
        for (q->First(); q->Active() && !q->Eof(); q->Next()) {
            const QString guid = q->FieldByName(QStringLiteral("CUS_GUID"))->AsString();
            if (guid.startsWith(QLatin1String("cg-970")))
                out << q->FieldByName(QStringLiteral("KNYVCIM_NEV"))->AsString();
        }
        return out;
    }
    Tfrm_company_group *form = nullptr;
};

TEST_F(CompanyGroup, AddsFromThePickerAndRemovesAfterTheQuestion)
{
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_company_group"), {}, QStringLiteral("accounting"));
    // The opener's call hands back no window, so it is searched among the visible top-level
    // widgets.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Tfrm_company_group *>(w); f && f->isVisible())
            form = f;
    ASSERT_NE(form, nullptr) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(members(), QStringList{QStringLiteral("Csoport Másik Zrt.")});

    QString chosen;
    // The lambda reads chosen by reference: while it is empty the picker acts as cancelled, and
    // once it is set the same override returns that partner.
    TSlotOverride picker(TAccountingServices::SelectAccountingPartnerSlot(),
                         [&](QWidget *, AccountingPartnerRecord &p) {
                             if (chosen.isEmpty())
                                 return false;
                             p.cus_guid = chosen;
                             return true;
                         });
    QTest::keyClick(form->tv, Qt::Key_Insert);
    EXPECT_EQ(members().size(), 1);
    chosen = QStringLiteral("cg-97011");
    QTest::mouseClick(form->btnFelvitel, Qt::LeftButton);
    EXPECT_EQ(members(), (QStringList{QStringLiteral("Csoport Másik Zrt."), QStringLiteral("Csoport Tag Kft.")}));

    // Cancel keeps the member; OK removes it.
    form->tv->SetFocusedRowIndex(0);
    const int row = members().indexOf(QStringLiteral("Csoport Másik Zrt."));
    ASSERT_GE(row, 0);
    // The answer is queued before the key press, because the question is asked and answered while
    // the key is being handled.
    dialogs.answerNext(mrCancel);
    QTest::keyClick(form->tv, Qt::Key_Delete);
    EXPECT_EQ(members().size(), 2);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Biztosan töröltté teszi a kijelölt tételt?"));
    TZRpcClientDBQuery *q = km()->Lookup(QStringLiteral("qcompany_group"));
    // members() has run the query to its end, so the row to be removed is made current again.
    q->Locate(QStringLiteral("CUS_GUID"), QStringLiteral("cg-97012"), {});
    dialogs.answerNext(mrOk);
    QTest::mouseClick(form->btnTorol, Qt::LeftButton);
    EXPECT_EQ(members(), QStringList{QStringLiteral("Csoport Tag Kft.")});
    // Counts on the server itself, so a row that had merely left the window's list would be
    // noticed.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from company_group where cus_guid = 'cg-97012'")),
              QStringLiteral("0"));
    // Escape closes the window wherever its focus is.
    QPointer<Tfrm_company_group> open(form);
    form->btnLista->setFocus();
    QTest::keyClick(form->btnLista, Qt::Key_Escape);
    // The pointer turns null if closing deletes the window, so either a deleted or a hidden window
    // counts as closed.
    QIRO_WAIT_TRUE(open.isNull() || !open->isVisible(), 5000);
    form = nullptr;
}

} // namespace
