// The reasons of the sales pipeline and the action sources: opened from the menu, kept per
// language with a name unique whatever the case (deleted rows included), the
// manufacturer's withdrawal reasons kept from deletion and from renaming, the chooser
// positioned by key or by the start of a name, changes only with car_params.

#include "../vehicles/vhcsalesfixture.h"
#include "languagefilescope.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "shell/crmdatamod.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/parameters/ncaractionstatistic.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"
#include "vehiclesales/records/vhcreasons.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include <functional>

namespace {

class VhcReasons : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        cleanUp();
        RegisterVhcReasonRegisters();
        serverSql(QStringLiteral("insert into vhc_delay_reason (id, deleted) values (19401, null), (19402, 'y'), "
                                 "(19403, null)"));
        serverSql(QStringLiteral("insert into vhc_cancellation_reason (id, mb_crm_code) values (19411, 'T19X'), "
                                 "(19412, null)"));
        serverSql(QStringLiteral("insert into action_source (action_source_id, deleted) values (19421, null), "
                                 "(19422, null)"));
        serverSql(QStringLiteral(
            "insert into params_name (table_id, lang_id, record_id, description, memo) values "
            "('VHC_DELAY_REASON', 1, 19401, 'T19 Finanszírozás', 'Bank'), "
            "('VHC_DELAY_REASON', 1, 19402, 'T19 Költözés', null), "
            "('VHC_DELAY_REASON', 2, 19403, 'T19 Holiday', null), "
            "('VHC_CANCELLATION_REASON', 1, 19411, 'T19 Gyártói ok', 'CRM'), "
            "('VHC_CANCELLATION_REASON', 1, 19412, 'T19 Saját ok', null), "
            "('ACTION_SOURCE', 1, 19421, 'T19 Rádió', null), ('ACTION_SOURCE', 1, 19422, 'T19 Plakát', null)"));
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
        for (const auto &[table, key] : {std::pair{"vhc_delay_reason", "id"}, std::pair{"vhc_cancellation_reason", "id"},
                                         std::pair{"action_source", "action_source_id"}}) {
            serverSql(QStringLiteral("delete from %1 where %2 in (select record_id from params_name where table_id "
                                     "= upper('%1') and description like 'T19%') or %2 between 19401 and 19499")
                          .arg(QLatin1String(table), QLatin1String(key)));
            serverSql(QStringLiteral("delete from params_name where table_id = upper('%1') and (description like "
                                     "'T19%' or record_id between 19401 and 19499)")
                          .arg(QLatin1String(table)));
        }
    }
    static QLineEdit *description(TMasterEditDialog *d)
    {
        return qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
    }
    static void retype(TMasterEditDialog *d, const QString &text)
    {
        description(d)->clear();
        QTest::keyClicks(description(d), text);
    }
};

TEST_F(VhcReasons, TheMenuListAddsAReasonOnceInItsLanguageWhateverTheCase)
{
    ASSERT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("Open_vhc_delay_reason")));
    int step = 0;
    choosertest::OnModal<Tvhc_delay_reason_frm> window([&](Tvhc_delay_reason_frm *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Jármű értékesítés / Tárgyalási napló - Elhalasztás oka"));
        EXPECT_FALSE(w->b_ok->isVisible());
        // The deleted reason and the one named in another language only are not listed.
        EXPECT_TRUE(w->LocateBy(QStringLiteral("ID"), 19401));
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 19402));
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 19403));
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Tárgyalási napló - Új elhalasztási ok"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Description required!"));
            // A live name and a deleted one block in any letter case.
            for (const QString &taken : {QStringLiteral("t19 FINANSZÍROZÁS"), QStringLiteral("T19 KÖLTÖZÉS")}) {
                retype(d, taken);
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                EXPECT_TRUE(d->isVisible()) << taken.toStdString();
                EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Duplicated description!"));
                ++step;
            }
            // The name of another language's reason is free in this one.
            retype(d, QStringLiteral("T19 Holiday"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T19 Holiday"));
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_delay_reason"), {}, QStringLiteral("vehicles"));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(step, 2);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_delay_reason r join params_name p on p.record_id "
                                         "= r.id and p.table_id = 'VHC_DELAY_REASON' where p.description = 'T19 "
                                         "Holiday' and p.lang_id = 1 and r.deleted is null")),
              QStringLiteral("1"));
    const QList<QJsonObject> inserts = procedureCalls(QStringLiteral("INSERT_vhc_delay_reason"));
    ASSERT_EQ(inserts.size(), 1);
    EXPECT_EQ(inserts.at(0).value(QStringLiteral("PLANG")).toVariant().toInt(), 1);
}

TEST_F(VhcReasons, AReasonKeepsItsOwnNameAndTickingDeletedHidesIt)
{
    choosertest::OnModal<Tvhc_delay_reason_frm> window([&](Tvhc_delay_reason_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19401));
        // Its own name in another case is no duplicate; "Törölt" ticked saves it deleted.
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            EXPECT_EQ(description(d)->text(), QStringLiteral("T19 Finanszírozás"));
            retype(d, QStringLiteral("T19 FINANSZÍROZÁS"));
            auto *deleted = qobject_cast<QCheckBox *>(d->Field(QStringLiteral("cb_deleted")));
            ASSERT_NE(deleted, nullptr);
            deleted->setFocus();
            QTest::keyClick(deleted, Qt::Key_Space);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible()) << dialogs.messages().join(u'|').toStdString();
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(dialog.answered());
        const QList<QJsonObject> updates = procedureCalls(QStringLiteral("UPDATE_vhc_delay_reason"));
        ASSERT_EQ(updates.size(), 1);
        EXPECT_EQ(updates.at(0).value(QStringLiteral("PDELETED")).toString(), QStringLiteral("y"));
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 19401));
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        EXPECT_TRUE(w->LocateBy(QStringLiteral("ID"), 19401));
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        w->close();
    });
    ShowVhcDelayReasons();
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select r.deleted || '|' || p.description from vhc_delay_reason r join "
                                         "params_name p on p.record_id = r.id and p.table_id = 'VHC_DELAY_REASON' and "
                                         "p.lang_id = 1 where r.id = 19401")),
              QStringLiteral("y|T19 FINANSZÍROZÁS"));
}

TEST_F(VhcReasons, TheManufacturersWithdrawalReasonIsNeitherDeletedNorRenamed)
{
    choosertest::OnModal<Tvhc_cancellation_reason_frm> window([&](Tvhc_cancellation_reason_frm *w) {
        EXPECT_FALSE(w->chk_mb_crm->isVisible());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19411));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("SYSTEM_CATEGORY")).toString(), QStringLiteral("*"));
        QTest::keyClick(w->tv, Qt::Key_Delete);
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Rendszer által használt adat. Nem törölhető!"));
        EXPECT_EQ(dialogs.messages().size(), 1) << "no question after the refusal";
        // Modifying it changes the memo only.
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            EXPECT_FALSE(description(d)->isEnabled() && !description(d)->isReadOnly());
            EXPECT_FALSE(d->Field(QStringLiteral("cb_deleted"))->isEnabled());
            auto *memo = qobject_cast<QPlainTextEdit *>(d->Field(QStringLiteral("m_memo")));
            ASSERT_NE(memo, nullptr);
            memo->selectAll();
            QTest::keyClicks(memo, QStringLiteral("CRM lista 2027"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        // An own reason is deleted after the question.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19412));
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        w->close();
    });
    ShowVhcCancellationReasons();
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(r.deleted, '-') || '|' || p.description || '|' || p.memo from "
                                         "vhc_cancellation_reason r join params_name p on p.record_id = r.id and "
                                         "p.table_id = 'VHC_CANCELLATION_REASON' and p.lang_id = 1 where r.id = "
                                         "19411")),
              QStringLiteral("-|T19 Gyártói ok|CRM lista 2027"));
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from vhc_cancellation_reason where id = 19412")),
              QStringLiteral("y"));
}

TEST_F(VhcReasons, TheManufacturersModeListsOnlyItsReasonsAndChangesNone)
{
    QString name = QStringLiteral("t19 gy");
    choosertest::OnModal<Tvhc_cancellation_reason_frm> chooser([&](Tvhc_cancellation_reason_frm *w) {
        EXPECT_TRUE(w->chk_mb_crm->isVisible());
        EXPECT_TRUE(w->chk_mb_crm->isChecked());
        EXPECT_FALSE(w->chk_mb_crm->isEnabled());
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 19412));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19411));
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        EXPECT_FALSE(w->b_del_rec->isEnabled());
        QTest::keyClick(w->tv, Qt::Key_Delete);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(TVehicleSalesServices::ChooseVhcCancellationReason(nullptr, 0, name, true), 19411);
    ASSERT_TRUE(chooser.answered());
    EXPECT_EQ(name, QStringLiteral("T19 Gyártói ok"));
}

TEST_F(VhcReasons, TheActionSourceChooserPositionsByNameAndCancelKeepsTheCallersValues)
{
    ASSERT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("Taction_source_frm")));
    // Positioned by the start of a name in any case; Select is offered.
    QString name = QStringLiteral("t19 pla");
    choosertest::OnModal<Taction_source_frm> chooser([&](Taction_source_frm *w) {
        EXPECT_TRUE(w->b_ok->isVisible());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("ID")).toInt(), 19422);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(TVehicleSalesServices::ChooseActionSource(nullptr, 0, name), 19422);
    EXPECT_EQ(name, QStringLiteral("T19 Plakát"));

    // Opened on a key; without may-add neither the button nor Insert opens a new row;
    // cancelled, the caller keeps its key and text.
    QString kept = QStringLiteral("valami");
    choosertest::OnModal<Taction_source_frm> statistics([&](Taction_source_frm *w) {
        EXPECT_EQ(w->CurrentValue(QStringLiteral("ID")).toInt(), 19421);
        EXPECT_FALSE(w->b_new_rec->isEnabled());
        QTest::keyClick(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialogs.messages().isEmpty());
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseActionSource(19421, kept, false, true), 19421);
    ASSERT_TRUE(statistics.answered());
    EXPECT_EQ(kept, QStringLiteral("valami"));
    EXPECT_TRUE(procedureCalls(QStringLiteral("INSERT_ACTION_SOURCE")).isEmpty());
}

// Each chooser offers its listing only with rows, its log and its choice only on a row (the
// action sources' choice always); the reasons' log button is the accelerated "&Napló".
TEST_F(VhcReasons, AnEmptyListOffersNeitherItsListingNorItsLogNorAChoice)
{
    const struct
    {
        const char *name;
        const char *table;
        std::function<int(QString &)> choose;
        const char *log;
        bool choiceWithoutRow;
    } choosers[] = {
        {"delay", "VHC_DELAY_REASON",
         [](QString &n) { return TVehicleSalesServices::ChooseVhcDelayReason(nullptr, 0, n); }, "&Napló", false},
        {"delete", "VHC_DELETE_REASON",
         [](QString &n) { return TVehicleSalesServices::ChooseVhcDeleteReason(nullptr, 0, n); }, "&Napló", false},
        {"withdrawal", "VHC_CANCELLATION_REASON",
         [](QString &n) { return TVehicleSalesServices::ChooseVhcCancellationReason(nullptr, 0, n, false); },
         "&Napló", false},
        {"source", "ACTION_SOURCE",
         [](QString &n) { return TVehicleSalesServices::ChooseActionSource(nullptr, 0, n); }, "Napló", true},
    };
    // The captions as the language file gives them.
    choosertest::LanguageFileScope language(0);
    for (const auto &c : choosers) {
        QStringList seen;
        const auto look = [&](const char *when) {
            choosertest::OnModal<TMasterRegisterForm> window([&](TMasterRegisterForm *w) {
                seen << QStringLiteral("%1 row %2 list %3 log %4 select %5 %6")
                            .arg(QLatin1String(when))
                            .arg(w->HasCurrentRow())
                            .arg(w->b_list->isEnabled())
                            .arg(w->b_log->isEnabled())
                            .arg(w->b_ok->isVisible() && w->b_ok->isEnabled())
                            .arg(w->b_log->text());
                QTest::mouseClick(w->b_exit, Qt::LeftButton);
            });
            QString name;
            c.choose(name);
            EXPECT_TRUE(window.answered()) << c.name << " " << when;
        };
        look("named");
        // No row of the table has a name in the desk's language: the list is empty.
        serverSql(QStringLiteral("update params_name set lang_id = lang_id + 90 where table_id = '%1'")
                      .arg(QLatin1String(c.table)));
        look("unnamed");
        serverSql(QStringLiteral("update params_name set lang_id = lang_id - 90 where table_id = '%1' and lang_id > 90")
                      .arg(QLatin1String(c.table)));
        const QString log = QString::fromUtf8(c.log);
        EXPECT_EQ(seen, (QStringList{QStringLiteral("named row 1 list 1 log 1 select 1 ") + log,
                                     QStringLiteral("unnamed row 0 list 0 log 0 select %1 ")
                                             .arg(int(c.choiceWithoutRow)) +
                                         log}))
            << c.name;
    }
}

// The marketing action statistics picks a source to change it, never to add one.
TEST_F(VhcReasons, TheActionStatisticsChoosesASourceWithoutOfferingANewOne)
{
    RegisterVhcParameters();
    bool offered = true;
    choosertest::OnModal<Tncar_list_action_statistic_frm> window([&](Tncar_list_action_statistic_frm *w) {
        choosertest::OnModal<Taction_source_frm> chooser([&](Taction_source_frm *s) {
            offered = s->b_new_rec->isEnabled();
            QTest::keyClick(s->tv, Qt::Key_Insert);
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(s->b_mod_rec->isEnabled());
            ASSERT_TRUE(s->LocateBy(QStringLiteral("ID"), 19422));
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
        });
        w->ceActionSource->setFocus();
        QTest::keyClick(w->ceActionSource, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(chooser.answered());
        EXPECT_EQ(w->ceActionSource->text(), QStringLiteral("T19 Plakát"));
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_list_action_statistic"), {}, QStringLiteral("vehicles"));
    ASSERT_TRUE(window.answered());
    EXPECT_FALSE(offered);
    EXPECT_TRUE(procedureCalls(QStringLiteral("INSERT_ACTION_SOURCE")).isEmpty());
}

TEST_F(VhcReasons, ChangesNeedCarParams)
{
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("CAR_PARAMS_VIEW"));
    choosertest::OnModal<Tvhc_delay_reason_frm> window([&](Tvhc_delay_reason_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19401));
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        w->close();
    });
    ShowVhcDelayReasons();
    ASSERT_TRUE(window.answered());
    // Without either right nothing opens and the caller's key comes back.
    SetUserRights(QString());
    QString none;
    EXPECT_EQ(TVehicleSalesServices::ChooseVhcDeleteReason(nullptr, 7, none), 7);
    EXPECT_EQ(dialogs.messages().size(), 3);
}

// Leaving the action sources with "Kilép" has the CRM windows read the sources again at
// their next use: one added meanwhile is offered then.
TEST_F(VhcReasons, LeavingTheActionSourcesHasTheCrmListReadThemAgain)
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    ASSERT_NE(crm, nullptr);
    crm->LoadMediaLookup(true);
    const auto offered = [crm](int id) {
        crm->LoadMediaLookup();
        for (int row = 0; crm->m_media->Active() && row < crm->m_media->RecordCount(); ++row)
            if (crm->m_media->ValueAt(row, crm->m_media->FieldByName(QStringLiteral("user_data_id"))).toInt() == id)
                return true;
        return false;
    };
    // Another desk adds a source.
    serverSql(QStringLiteral("insert into action_source (action_source_id, deleted) values (19423, null)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ACTION_SOURCE', 1, 19423, 'T19 Hírlevél')"));
    ASSERT_FALSE(offered(19423)) << "the list is kept until it is read again";
    choosertest::OnModal<Taction_source_frm> chooser([](Taction_source_frm *w) {
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    QString name;
    TVehicleSalesServices::ChooseActionSource(nullptr, 0, name);
    ASSERT_TRUE(chooser.answered());
    EXPECT_TRUE(offered(19423));
}

} // namespace
