// The accounting register of sites as the administrator: a new site refused in the
// order of its checks and then saved, a modification keeping the own-company mark, and
// deleting and restoring a site with its own values.

#include "accountingsession.h"

#include "accounting/masterdata/accountingsites.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Drives the register of sites through its real windows and then checks the outcome in the
// server's tables, the shown messages and the journal of requests. Each test hands its steps to
// onRegister, which opens the modal register, runs them inside it and closes it. Dialogs opened
// from there are handled by a nested OnModal, set up before the key press that opens them. What
// was stored is read back with site, past the windows' own data.
class AccountingSites : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        // The base of AccountingSession is called directly, since AccountingSession::SetUp would
        // log in as the accountant and these cases need the administrator.
        ChooserSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TNeighbourServices::AccountingModulesFactory(session.get());
        // Drops the requests of the login, so that a later takeSent holds only what the test
        // itself caused.
        takeSent();
    }
    // The register runs modally: the check drives it, then it is closed.
    void onRegister(const std::function<void(Tfrm_Telephely_Karb *)> &check)
    {
        // Has to exist before the call below, which does not return until the register is closed.
        qiro::test::OnModal<Tfrm_Telephely_Karb> window([&](Tfrm_Telephely_Karb *w) {
            check(w);
            // Stands outside the check, so a failed ASSERT that leaves the check early still
            // closes the window and ends the modal run.
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_KM_Telephely_Karb"), {},
                             QStringLiteral("accounting"));
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // The name must be that of a line edit: for another kind of control the cast gives null, and
    // the callers use the result unchecked.
    static QLineEdit *edit(TMasterEditDialog *d, const char *name)
    {
        return qobject_cast<QLineEdit *>(d->Field(QString::fromLatin1(name)));
    }
    // Reads one column of a site, prefixed t. for the site's row or c. for its company data. The
    // left join keeps a site without company data, and a null reads as '-', so it can't be
    // mistaken for 'Y' or 'N'.
    QString site(const char *column, const char *code)
    {
        return serverValue(
            QStringLiteral("select nvl(%1, '-') from k_telephely t left join sajat_cegadatok c on "
                           "c.telephely = t.telephely where t.telephely = '%2'")
                .arg(QLatin1String(column), QLatin1String(code)));
    }
};

TEST_F(AccountingSites, ANewSiteIsRefusedInTheOrderOfItsChecksThenSaved)
{
    onRegister([&](Tfrm_Telephely_Karb *w) {
        EXPECT_FALSE(w->b_log->isVisible());
        qiro::test::OnModal<Tfrm_Telephely_Karb_INSUPD> dialog([&](Tfrm_Telephely_Karb_INSUPD *d) {
            EXPECT_EQ(d->windowTitle(), GetLangText(9000699, QStringLiteral("Új telephely")));
            // The first OK meets an empty form, yet only the name is reported: the checks stop at
            // the first failure and the dialog stays open for the next try.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            QTest::keyClicks(edit(d, "ebxNev"), QStringLiteral("Szeged"));
            QTest::keyClicks(edit(d, "ebxOrszKod"), QStringLiteral("XQ"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // An empty country code passes where the unknown XQ did not, so the next OK gets as
            // far as the missing identifier.
            edit(d, "ebxOrszKod")->clear();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            QTest::keyClicks(edit(d, "ebxTelephely"), QStringLiteral("001"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // keyClicks types onto the existing text; without clearing, the field would get
            // 001T31.
            edit(d, "ebxTelephely")->clear();
            QTest::keyClicks(edit(d, "ebxTelephely"), QStringLiteral("T31"));
            QTest::keyClicks(edit(d, "ebxCegnev"), QStringLiteral("Qiro Szeged Kft."));
            QTest::keyClicks(edit(d, "aim"), QStringLiteral("AIM-31"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        EXPECT_TRUE(w->LocateBy(QStringLiteral("TELEPHELY"), QStringLiteral("T31")));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("NEV")).toString(), QStringLiteral("Szeged"));
    });
    // Four refusals in this exact order; the equality also shows that the fifth OK, the saving
    // one, raised no message.
    EXPECT_EQ(dialogs.messages(),
              QStringList({GetLangText(9001290, QStringLiteral("A név nem lehet üres!")),
                           GetLangText(9002031, QStringLiteral("Ismeretlen országkód!")),
                           GetLangText(9001280, QStringLiteral("Az azonosító nem lehet üres!")),
                           GetLangText(9001302, QStringLiteral("Ilyen azonosítójú telephely már van!"))}));
    EXPECT_EQ(site("t.status", "T31"), QStringLiteral("E"));
    // Company data alone does not mark a site as own: T31 has a company name and still gets 'N'.
    EXPECT_EQ(site("t.sajat_ceg", "T31"), QStringLiteral("N"));
    EXPECT_EQ(site("c.cegnev", "T31"), QStringLiteral("Qiro Szeged Kft."));
    EXPECT_EQ(site("t.aim_kod", "T31"), QStringLiteral("AIM-31"));
}

TEST_F(AccountingSites, AModificationKeepsTheOwnMarkAndDeletingKeepsTheRowsValues)
{
    // The own mark starts as null, which site would show as '-'.
    serverSql(
        QStringLiteral("insert into k_telephely (telephely, nev, status, sajat_ceg, aim_kod) values ('T32', "
                       "'Pécs', 'E', null, 'AIM-32')"));
    onRegister([&](Tfrm_Telephely_Karb *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TELEPHELY"), QStringLiteral("T32")));
        qiro::test::OnModal<Tfrm_Telephely_Karb_INSUPD> modify([&](Tfrm_Telephely_Karb_INSUPD *d) {
            // The identifier is the row's key, so a modification can't change it.
            EXPECT_FALSE(edit(d, "ebxTelephely")->isEnabled());
            QTest::keyClicks(edit(d, "ebxVaros"), QStringLiteral("Pecs"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(modify.answered());
        // The null mark has become 'Y', so saving a modification writes a null as own, unlike the
        // 'N' of a new site.
        EXPECT_EQ(site("t.sajat_ceg", "T32"), QStringLiteral("Y"));
        EXPECT_EQ(site("c.varos", "T32"), QStringLiteral("Pecs"));

        // Deleted, then shown with the deleted ones, not open to a change, and restored.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TELEPHELY"), QStringLiteral("T32")));
        // The answer is queued first because the question comes up during the click.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // Deleting only turns the status from 'E' to 'N'; the row stays, which makes restoring
        // possible.
        EXPECT_EQ(site("t.status", "T32"), QStringLiteral("N"));
        EXPECT_FALSE(w->LocateBy(QStringLiteral("TELEPHELY"), QStringLiteral("T32")));
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TELEPHELY"), QStringLiteral("T32")));
        // A deleted site is not modified: the register offers no modification for it.
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        dialogs.answerNext(mrYes);
        // The same button restores when the current row is a deleted one.
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        EXPECT_EQ(site("t.status", "T32"), QStringLiteral("E"));
        EXPECT_EQ(site("t.aim_kod", "T32"), QStringLiteral("AIM-32"));
    });
    // In order: 0 is the modification, 1 the deletion, 2 the restoring. The row put in by plain
    // SQL adds no call.
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("K_TELEPHELY_UPD"));
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.at(1).value(QStringLiteral("pstatus")).toString(), QStringLiteral("N"));
    EXPECT_EQ(calls.at(2).value(QStringLiteral("pstatus")).toString(), QStringLiteral("E"));
    // The restoring call carries the row's own code along with the status, so the update does not
    // blank it.
    EXPECT_EQ(calls.at(2).value(QStringLiteral("paim")).toString(), QStringLiteral("AIM-32"));
}

} // namespace
