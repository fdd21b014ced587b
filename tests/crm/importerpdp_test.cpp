// The importer data-supply limitation of a document against the reference server: a new
// record starts with all five reference tabs, keeps the one with a key, loses it when
// its number is typed over; the two questions and a document are required; the document
// ban brings the partner-data ban with it; a stored record opens to modify, or to view
// for a user with the view right only.

#include "crmregisterfixture.h"
#include "controls/zbuttons.h"
#include "crm/importerpdp.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTest>

using namespace crmregistertest;

namespace {

class ImporterPdp : public CrmRegisterSuite
{
protected:
    static QList<bool> visibleTabs(Timporter_pdp_limitation_show_frm *w)
    {
        QList<bool> out;
        for (int i = 0; i < w->pc_refs->count(); ++i)
            out << w->pc_refs->isTabVisible(i);
        return out;
    }
};

} // namespace

TEST_F(ImporterPdp, ANewRecordNeedsBothAnswersAndAChosenDocumentAndIsWrittenWithIt)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TPdpDocRef refs[pdpRefCount];
    refs[pdpInvoice] = {QStringLiteral("SZ2026/41"), QStringLiteral("9F3A0C11D2E34B5F8A7B6C5D4E3F2A10")};
    QList<bool> atOpen, afterTyping;
    int activeAtOpen = -1;
    OnModalWindow<Timporter_pdp_limitation_show_frm> user([&](Timporter_pdp_limitation_show_frm *w) {
        atOpen = visibleTabs(w);
        activeAtOpen = w->pc_refs->currentIndex();
        EXPECT_FALSE(w->b_log->isVisible());
        QTest::mouseClick(w->b_ok, Qt::LeftButton); // no answers
        QTest::mouseClick(w->rb_tr_yes, Qt::LeftButton);
        EXPECT_TRUE(w->rb_hide_yes->isChecked()); // a document not sent carries no partner data
        QTest::mouseClick(w->rb_tr_no, Qt::LeftButton);
        EXPECT_TRUE(w->rb_hide_yes->isChecked());
        // Typing over the chosen number drops the document: every tab again, save refused.
        w->e_ref[pdpInvoice]->setFocus();
        w->e_ref[pdpInvoice]->selectAll();
        qiro::test::typeText(w->e_ref[pdpInvoice], QStringLiteral("x"));
        afterTyping = visibleTabs(w);
        EXPECT_EQ(w->e_ref[pdpInvoice]->text(), QStringLiteral("X"));
        w->Load([] {
            TImporterPdpLimitation r;
            r.refs[pdpInvoice] = {QStringLiteral("SZ2026/41"), QStringLiteral("9F3A0C11D2E34B5F8A7B6C5D4E3F2A10")};
            r.refs[pdpUsedVehicle] = {QStringLiteral("H2600007"), QStringLiteral("5E2B7A90C1D84F36A2B9C0D1E2F3A4B5")};
            r.disableTransmission = QStringLiteral("N");
            r.hideCustomerData = QStringLiteral("Y");
            return r;
        }(), 0);
        w->m_memo->setFocus();
        qiro::test::typeText(w->m_memo, QStringLiteral("Ügyfél kérése"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    int saved = 0;
    ASSERT_TRUE(ShowImporterPdpLimitation(refs, false, false, &saved)) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(atOpen, (QList<bool>{true, false, false, false, false}));
    EXPECT_EQ(activeAtOpen, 0);
    EXPECT_EQ(afterTyping, (QList<bool>{true, true, true, true, true}));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.at(0), QStringLiteral("Importőri adatszolgáltatásban bizonylat küldés tiltása kötelező!"));
    EXPECT_EQ(stored(QStringLiteral("select coalesce(pdp_disable_data_transmission, '-') || pdp_hide_customer_data || "
                                    "'|' || invoice_guid || '|' || used_vehicle_order_no || '|' || memo from "
                                    "importer_pdp_limitation where id = ") +
                     QString::number(saved)),
              QStringLiteral("-y|9F3A0C11D2E34B5F8A7B6C5D4E3F2A10|H2600007|Ügyfél kérése"));
}

TEST_F(ImporterPdp, NoDocumentIsRefusedAStoredRecordOpensToModifyOrOnlyToView)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModalWindow<Timporter_pdp_limitation_show_frm> empty([&](Timporter_pdp_limitation_show_frm *w) {
        QTest::mouseClick(w->rb_tr_no, Qt::LeftButton);
        QTest::mouseClick(w->rb_hide_no, Qt::LeftButton);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        w->reject();
    });
    TPdpDocRef none[pdpRefCount];
    EXPECT_FALSE(ShowImporterPdpLimitation(none, false, false));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.at(0), QStringLiteral("Számla/Munkalap/Tárgyalási napló/Rendelés szám kötelező!"));

    TPdpDocRef order[pdpRefCount];
    order[pdpRepairOrder].text = QStringLiteral("M2600015");
    QString memo;
    bool hideYes = false, logShown = false, dataEnabled = true;
    QList<bool> tabs;
    OnModalWindow<Timporter_pdp_limitation_show_frm> modify([&](Timporter_pdp_limitation_show_frm *w) {
        memo = w->m_memo->toPlainText();
        hideYes = w->rb_hide_yes->isChecked();
        logShown = w->b_log->isVisible();
        tabs = visibleTabs(w);
        w->reject();
    });
    EXPECT_FALSE(ShowImporterPdpLimitation(order, false, false));
    EXPECT_EQ(memo, QStringLiteral("Az ügyfél kérésére, telefonon (2026.11.20)"));
    EXPECT_TRUE(hideYes);
    EXPECT_TRUE(logShown);
    EXPECT_EQ(tabs, (QList<bool>{false, true, false, false, false}));
    // Only when missing: the stored record opens nothing.
    {
        OnModalWindow<Timporter_pdp_limitation_show_frm> never([](Timporter_pdp_limitation_show_frm *w) { w->reject(); });
        EXPECT_TRUE(ShowImporterPdpLimitation(order, true, false));
        EXPECT_FALSE(never.answered());
    }

    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    OnModalWindow<Timporter_pdp_limitation_show_frm> view([&](Timporter_pdp_limitation_show_frm *w) {
        dataEnabled = w->rb_tr_yes->isEnabled() && w->m_memo->isEnabled();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_FALSE(ShowImporterPdpLimitation(order, false, false));
    EXPECT_TRUE(view.answered()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_FALSE(dataEnabled);
}

// The register's entry takes the record's flags as stored: "Y" and "N" tick their answer,
// another text ticks neither; the importer's "None" hides the limitation; asked only to
// fill a missing limitation, a user who may not edit passes without a window.
TEST_F(ImporterPdp, DialogFlagsTheNoneAnswerAndOnlyWhenMissingWithoutTheEditRight)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    struct Case
    {
        const char *transmission, *hide;
        bool trYes, trNo, hideYes, hideNo;
    } cases[] = {{"Y", "Y", true, false, true, false},
                 {"N", "Y", false, true, true, false},
                 {"N", "N", false, true, false, true},
                 // Stored so (the partner-data ban undone after the document ban): kept.
                 {"Y", "N", true, false, false, true},
                 {"X", "N", false, false, false, true}};
    for (const Case &c : cases) {
        TImporterPdpLimitation record;
        record.id = 41901;
        record.disableTransmission = QString::fromLatin1(c.transmission);
        record.hideCustomerData = QString::fromLatin1(c.hide);
        record.refs[pdpRepairOrder] = {QStringLiteral("M2600015"), 15};
        QList<bool> ticked;
        bool logShown = false;
        OnModalWindow<Timporter_pdp_limitation_show_frm> window([&](Timporter_pdp_limitation_show_frm *w) {
            ticked = {w->rb_tr_yes->isChecked(), w->rb_tr_no->isChecked(), w->rb_hide_yes->isChecked(),
                      w->rb_hide_no->isChecked()};
            logShown = w->b_log->isVisible();
            w->reject();
        });
        EXPECT_FALSE(ShowImporterPdpLimitationDialog(record, 2));
        ASSERT_TRUE(window.answered()) << c.transmission;
        EXPECT_EQ(ticked, (QList<bool>{c.trYes, c.trNo, c.hideYes, c.hideNo})) << c.transmission;
        EXPECT_TRUE(logShown);
    }
    // The importer's interface, which the demo installs, is there.
    {
        qiro::test::RpcTestClient admin(s_server->port());
        ASSERT_TRUE(admin.login());
        const QJsonObject reply = admin.query(
            QStringLiteral("select count(*) from installed_interface where name = 'ImporterPdpLimitationInterface'"));
        EXPECT_EQ(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray().at(0).toArray().at(0).toInt(), 1);
    }
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_TRUE(ImporterPdpLimitationVisible(QStringLiteral("TN")));
    EXPECT_FALSE(ImporterPdpLimitationVisible(QStringLiteral("NDS")));
    EXPECT_FALSE(ImporterPdpLimitationVisible(QStringLiteral("QQ")));

    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    TPdpDocRef order[pdpRefCount];
    order[pdpRepairOrder] = {QStringLiteral("M2600099"), 99};
    OnModalWindow<Timporter_pdp_limitation_show_frm> never([](Timporter_pdp_limitation_show_frm *w) { w->reject(); });
    dialogs.texts.clear();
    EXPECT_TRUE(ShowImporterPdpLimitation(order, true, false));
    EXPECT_FALSE(never.answered());
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
}

// The importer's answer cannot be had: the server's error is told, and the document
// offers no limitation.
TEST_F(ImporterPdp, AFailingVisibilityQuestionTellsTheServersErrorAndHidesTheButton)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("alter table importer_pdp_limitation_prefix rename to importer_pdp_limitation_prefix_away"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("alter table importer_pdp_limitation_prefix_away rename to importer_pdp_limitation_prefix"));
    });
    dialogs.texts.clear();
    EXPECT_FALSE(ImporterPdpLimitationVisible(QStringLiteral("TN")));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.at(0).contains(QStringLiteral("importer_pdp_limitation_prefix")))
        << dialogs.texts.at(0).toStdString();
}
