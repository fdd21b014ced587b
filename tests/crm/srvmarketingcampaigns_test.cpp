// The service marketing campaigns against the reference server: the campaigns valid
// today (those not valid and the deleted ones on request), the REACT column only for
// FORD, a new campaign refused without its description or with a code or description
// another campaign has in any letter case, saved with open validity, an importer's
// campaign neither changed nor deleted outside importer mode, a deleted one restored.

#include "crmregisterfixture.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "crm/srvmarketingcampaigns.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace crmregistertest;

namespace {

class SrvMarketingCampaigns : public CrmRegisterSuite
{
protected:
    void SetUp() override
    {
        CrmRegisterSuite::SetUp();
        // The cases add, delete and restore campaigns the first one lists.
        keepRows(QStringLiteral("srv_marketing_campaign"));
        // login returns a reference; dm keeps its address and has to be taken again after a
        // further login.
        dm = &login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // Runs the action in the register window. Results leave it through captured locals, which the
    // cases check after the call.
    void open(const std::function<void(Tsrv_marketing_campaign_frm *)> &action)
    {
        openRegister<Tsrv_marketing_campaign_frm>(action, [] { OpenSrvMarketingCampaigns(); });
    }
    // The list is taken by value, so the caller's own keeps its order.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
    // Null until SetUp has logged in.
    Tdata_mod *dm = nullptr;
};

} // namespace

TEST_F(SrvMarketingCampaigns, TodaysCampaignsFirstTheOthersOnRequestAndReactOnlyForFord)
{
    // The brand is set before the register opens, and the same steps are done again under another
    // brand further down.
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    QStringList today, notValid, deleted;
    bool reactShown = false;
    open([&](Tsrv_marketing_campaign_frm *w) {
        today = columnTexts(w, QStringLiteral("DESCRIPTION"));
        reactShown = w->tv->ColumnByFieldName(QStringLiteral("REACT_SEND_FLAG_IND"))->Visible();
        // The two boxes add up: this one brings the campaigns outside their dates, and the next
        // one adds the deleted ones to those, giving three, then four, then five names.
        QTest::mouseClick(w->cbx_not_valid_too, Qt::LeftButton);
        notValid = columnTexts(w, QStringLiteral("DESCRIPTION"));
        w->cbx_deleted_too->click();
        deleted = columnTexts(w, QStringLiteral("DESCRIPTION"));
    });
    // In Hungarian order on every machine: "Ő" after "O", before "T".
    EXPECT_EQ(today, (QStringList{"Importőri visszahívási akció", "Őszi átvizsgálás", "Téli gumiabroncs akció"}))
        << "ended yesterday, deleted: left out; no dates: always valid";
    // Sorting both sides drops the order on the screen, so from here on only the names count; the
    // order is held to in the check of today's list alone.
    EXPECT_EQ(sorted(notValid), sorted(today + QStringList{"Klímatisztítás tavasszal"}));
    EXPECT_EQ(sorted(deleted), sorted(notValid + QStringList{"Nyári ingyenes átvizsgálás"}));
    EXPECT_TRUE(reactShown);

    dm->SetCurrentBrand(2, QStringLiteral("KIA"));
    // Starts as true, so that the false expected below can come only from the dialog having been
    // opened and looked at.
    bool reactOffered = true;
    open([&](Tsrv_marketing_campaign_frm *w) {
        reactShown = w->tv->ColumnByFieldName(QStringLiteral("REACT_SEND_FLAG_IND"))->Visible();
        OnModalWindow<Tsrv_marketing_campaign_insupd_frm> dialog([&](Tsrv_marketing_campaign_insupd_frm *d) {
            reactOffered = d->findChild<QCheckBox *>(QStringLiteral("cbREACT_SEND_FLAG"))->isVisible();
            d->reject();
        });
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
    });
    // The first half left this at true, so false shows that the column was really hidden for the
    // second brand.
    EXPECT_FALSE(reactShown);
    EXPECT_FALSE(reactOffered);
}

TEST_F(SrvMarketingCampaigns, ANewCampaignNeedsADescriptionAndCodesAndDescriptionsOfItsOwn)
{
    // A dealer's installation: the importer's campaigns come from outside.
    const qiro::test::FlagSetting dealer(s_server->port(), QStringLiteral("vhc_importer_functions_enabled"),
                                         false);
    // SetUp logged in before the flag was changed. This login starts a session with the flag off,
    // and the setting lasts until the end of the case.
    dm = &login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    QString current;
    bool unchangedSaved = false;
    open([&](Tsrv_marketing_campaign_frm *w) {
        OnModalWindow<Tsrv_marketing_campaign_insupd_frm> dialog([&](Tsrv_marketing_campaign_insupd_frm *d) {
            EXPECT_FALSE(d->findChild<QCheckBox *>(QStringLiteral("cbIMPORTER_FLAG"))->isEnabled());
            EXPECT_FALSE(d->deVALIDITY_DATE_FROM->HasDateText()) << "the validity starts open";
            // The code is already another campaign's, written in other letters. With the
            // description empty the first click tells only of that; the clash of the code comes
            // with the second click.
            typeInto(d, "ebCODE", QStringLiteral("teli-gumi"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no description
            typeInto(d, "ebDESCRIPTION", QStringLiteral("Tavaszi 'csomag'"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // the code in other letters
            // A free code, so that the description is now the one thing in the way. The apostrophe
            // in it must also get through to the database as typed.
            typeInto(d, "ebCODE", QStringLiteral("O'TAVASZ"));
            // Differs from "Őszi átvizsgálás" in letter case alone, accented letters included, so
            // a comparison that folds only plain ASCII letters would let it through.
            typeInto(d, "ebDESCRIPTION", QStringLiteral("őszi ÁTVIZSGÁLÁS"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // the description in other letters
            // Copied before the save that succeeds, so that it holds just what the three refused
            // clicks brought.
            refusals = dialogs.texts;
            typeInto(d, "ebDESCRIPTION", QStringLiteral("Tavaszi 'csomag'"));
            d->deVALIDITY_DATE_TO->setFocus();
            qiro::test::typeText(d->deVALIDITY_DATE_TO, QStringLiteral("2099.05.31"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // After the save the register must stand on the new campaign; the Ctrl+Enter below opens
        // this row.
        current = w->CurrentValue(QStringLiteral("DESCRIPTION")).toString();
        // Saved unchanged, its own code and description pass.
        OnModalWindow<Tsrv_marketing_campaign_insupd_frm> again([&](Tsrv_marketing_campaign_insupd_frm *d) {
            // The search for a campaign with the same code or description must leave out the
            // record being edited, or nothing could be saved twice. A dialog hidden right after
            // the click has accepted the data.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            unchangedSaved = !d->isVisible();
        });
        qiro::test::pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(again.answered());
    });
    // The messages quote the text as typed, not as the other campaign has it.
    EXPECT_EQ(refusals, (QStringList{"Megnevezés kötelező!", "Van már ilyen adat: Kód - teli-gumi!",
                                     "Van már ilyen adat: Megnevezés - őszi ÁTVIZSGÁLÁS!"}));
    EXPECT_EQ(current, QStringLiteral("Tavaszi 'csomag'"));
    EXPECT_TRUE(unchangedSaved) << dialogs.texts.join(u'|').toStdString();
    // The fields are joined into one string: code, start, end, length of the guid, importer flag.
    // The open start and the unset flag are null, and a null would make the whole string null,
    // hence the '-' in their place. The doubled apostrophes stand for single ones within the SQL
    // text.
    EXPECT_EQ(stored(QStringLiteral("select code || '/' || coalesce(validity_date_from, '-') || '/' || "
                                    "substr(validity_date_to, 1, 10) || '/' || length(guid) || '/' || "
                                    "coalesce(importer_flag, '-') from srv_marketing_campaign where description = "
                                    "'Tavaszi ''csomag'''")),
              QStringLiteral("O'TAVASZ/-/2099-05-31/32/-"));
    // Neither the new record nor the edited one may leave a lock behind.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from lock_table")), QStringLiteral("0"));
}

TEST_F(SrvMarketingCampaigns, AnImportersCampaignStaysAsItCameAndADeletedOneComesBack)
{
    // A dealer's installation: the importer's campaigns come from outside.
    const qiro::test::FlagSetting dealer(s_server->port(), QStringLiteral("vhc_importer_functions_enabled"),
                                         false);
    // The login is repeated for the same reason as in the case before: the session has to start
    // with the flag off.
    dm = &login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The first two start opposite to what is expected, so a dialog that does not open cannot pass
    // for a good result.
    bool codeEnabled = true, codeMarked = false, newByMinus = false;
    QStringList askedByFullStop;
    open([&](Tsrv_marketing_campaign_frm *w) {
        // Campaign 3 is the importer's. An ASSERT here leaves only the lambda; the checks after
        // open() still run.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 3));
        OnModalWindow<Tsrv_marketing_campaign_insupd_frm> dialog([&](Tsrv_marketing_campaign_insupd_frm *d) {
            auto *code = d->findChild<QLineEdit *>(QStringLiteral("ebCODE"));
            codeEnabled = code->isEnabled();
            // An importer's campaign needs its code: the field is marked as required.
            const TZCustomRequiredField *mark = GetRequiredField(code);
            // GetRequiredField may find no mark, so the pointer is tested before it is asked.
            codeMarked = mark && mark->Required();
            d->reject();
        });
        qiro::test::pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(dialog.answered());
        qiro::test::pressKey(w->tv, Qt::Key_Delete);
        // value(0) gives an empty string when there was no message, so the check fails cleanly
        // where at(0) would stop the run.
        EXPECT_EQ(dialogs.texts.value(0), QStringLiteral("\"Importőri\" típusú rekord nem törölhető!"));

        w->cbx_deleted_too->click();
        // Campaign 5 is deleted and can be found only after the box above is ticked. On such a row
        // the delete button offers to restore.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 5));
        EXPECT_EQ(w->b_del_rec->text(), QStringLiteral("Visszaállít"));
        // The yes is set before the key, since the question comes while the key is being handled.
        // The same Delete key that was refused on campaign 3 restores this one.
        dialogs.answers = {mrYes};
        qiro::test::pressKey(w->tv, Qt::Key_Delete);

        // The minus key starts a new campaign, the full stop deletes the current one.
        OnModalWindow<Tsrv_marketing_campaign_insupd_frm> added([&](Tsrv_marketing_campaign_insupd_frm *d) {
            newByMinus = d->isVisible();
            d->reject();
        });
        qiro::test::pressKey(w->tv, Qt::Key_Minus);
        EXPECT_TRUE(added.answered());
        // The full stop acts on the current row, so campaign 5 is located again after the dialog
        // for a new one.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 5));
        dialogs.texts.clear();
        // Answered no: the question must come up, but the campaign just restored has to stay.
        dialogs.answers = {mrNo};
        qiro::test::pressKey(w->tv, Qt::Key_Period);
        askedByFullStop = dialogs.texts;
    });
    EXPECT_FALSE(codeEnabled);
    EXPECT_TRUE(codeMarked);
    EXPECT_TRUE(newByMinus);
    EXPECT_EQ(askedByFullStop.size(), 1) << "the delete question";
    EXPECT_EQ(stored(QStringLiteral("select coalesce(deleted, '-') from srv_marketing_campaign where id = 3")),
              QStringLiteral("-"));
    // Rests on both answers: the yes removed the deletion mark, and the no kept it from coming
    // back.
    EXPECT_EQ(stored(QStringLiteral("select coalesce(deleted, '-') from srv_marketing_campaign where id = 5")),
              QStringLiteral("-"));
}
