// Saving the repair order's head against the reference server: OK writes one document
// the server keeps the head from, a new repair order is numbered, locked once and shown
// with its number, and the checks before the save and the server's refusals stop it
// with their texts while the window keeps what was typed.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zduallist.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/requiredfield.h"
#include "controls/zstdctrls.h"
#include "repairorder/common/repairordermodule.h"
#include "shell/moduleopeners.h"
#include "vehicles/register/nextrevision.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>

using namespace workformtest;
using choosertest::OnModal;

namespace {

class WorkformSaveTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }


    // A repair order of this case with its advisor and sales direction.
    void seedSavable(int id)
    {
        seedWorkform(id, site(), 4, {4}, id % 1000,
                     QStringLiteral("update workform set advisor = 3, export_type = 1, parking_place = 'P1' "
                                    "where wkf_id = %1")
                         .arg(id));
    }
};

TEST_F(WorkformSaveTest, OkWritesTheHeadAndShowsTheJobs)
{
    login();
    seedSavable(12660);
    QWidget *page = nullptr;
    int locksAfterSave = -1;
    open(12660, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        savedDocuments();
        typeInto(w->e_parkplace, QStringLiteral("B12"));
        w->mServiceMemo->setFocus();
        qiro::test::typeText(w->mServiceMemo, QStringLiteral("Fékpedál kopog"));
        QTest::mouseClick(w->b_ok1, Qt::LeftButton);
        page = w->PageControl1->currentWidget() == w->ts_jobs ? w->ts_jobs : nullptr;
        locksAfterSave = lockCount(12660);
    });
    const QList<QJsonObject> docs = savedDocuments();
    ASSERT_EQ(docs.size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QJsonObject &doc = docs.first();
    EXPECT_EQ(doc.value(QStringLiteral("repair_order_id")).toInt(), 12660);
    EXPECT_EQ(doc.value(QStringLiteral("parking_place")).toString(), QStringLiteral("B12"));
    // Empty texts go as one blank, raw ones as typed, ids of none as -1.
    EXPECT_EQ(doc.value(QStringLiteral("guaranty_request")).toString(), QStringLiteral(" "));
    EXPECT_EQ(doc.value(QStringLiteral("fin")).toString(), QString());
    EXPECT_EQ(doc.value(QStringLiteral("contact_customer_id")).toInt(), 0) << "no ordering customer, a vehicle";
    EXPECT_EQ(doc.value(QStringLiteral("payer_id")).toInt(), 2);
    EXPECT_FALSE(doc.contains(QStringLiteral("use_ows"))) << "the OWS box is hidden";
    EXPECT_EQ(serverValue(QStringLiteral("select parking_place || '|' || memo from workform where wkf_id = 12660")),
              QStringLiteral("B12|Fékpedál kopog"));
    EXPECT_NE(page, nullptr) << "the jobs page follows a save";
    EXPECT_EQ(locksAfterSave, 1) << "an existing repair order is not locked twice";
    EXPECT_EQ(lockCount(12660), 0);
}

// A save reached while the focus is still in the field typed last (OK by its key, the
// make's caption, which stands for OK, or the jobs tab with Yes to saving): the field's
// exit runs before the save. A reading below the last one is asked about; No keeps the
// focus there and saves nothing, Yes saves the typed reading once.
TEST_F(WorkformSaveTest, SavesRunTheExitOfTheFieldTypedLastFirst)
{
    login();
    enum Path { OkKey, MakeCaption, JobsTab };
    const struct
    {
        int id;
        int answer;
        Path path;
        int saved;
    } cases[] = {{42810, mrNo, OkKey, 0},      {42811, mrYes, OkKey, 1},   {42812, mrYes, MakeCaption, 1},
                 {42813, mrNo, JobsTab, 0}, {42814, mrYes, JobsTab, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedSavable(c.id);
        int asked = -1;
        bool focusKept = false;
        const int before = int(dialogs.messages().size());
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            savedDocuments();
            typeInto(w->ce_kmno, QStringLiteral("900"));
            ASSERT_EQ(w->focusWidget(), w->ce_kmno);
            dialogs.answerNext(c.answer);
            if (c.path == MakeCaption) {
                QLabel *caption = w->LabelOf(w->TBrand);
                ASSERT_NE(caption, nullptr);
                QTest::mouseClick(caption, Qt::LeftButton);
            } else if (c.path == JobsTab) {
                if (c.answer == mrYes)
                    dialogs.answerNext(mrYes); // "Menti a változásokat?"
                QTabBar *tabs = w->PageControl1->tabBar();
                QTest::mouseClick(tabs, Qt::LeftButton, {},
                                  tabs->tabRect(w->PageControl1->indexOf(w->ts_jobs)).center());
            } else {
                // The key reaches the button while the field keeps the focus.
                QTest::keyPress(w->b_ok1, Qt::Key_Space);
                QTest::keyRelease(w->b_ok1, Qt::Key_Space);
            }
            asked = int(dialogs.messages().mid(before).filter(QStringLiteral("kisebb az utolsó")).size());
            focusKept = w->focusWidget() == w->ce_kmno;
        });
        EXPECT_EQ(asked, 1) << dialogs.messages().mid(before).join(u'|').toStdString();
        const QList<QJsonObject> docs = savedDocuments();
        ASSERT_EQ(docs.size(), c.saved);
        const QString stored =
            serverValue(QStringLiteral("select km_no from workform where wkf_id = %1").arg(c.id));
        if (c.saved) {
            EXPECT_EQ(docs.first().value(QStringLiteral("km_no")).toInt(), 900);
            EXPECT_EQ(stored, QStringLiteral("900"));
        } else {
            EXPECT_TRUE(focusKept);
            EXPECT_EQ(stored, QStringLiteral("1000"));
        }
    }
}

// The checks before the save: each stops it with its text, sends nothing and keeps what
// was typed.
TEST_F(WorkformSaveTest, ChecksBeforeTheSaveStopItAndKeepTheInput)
{
    login();
    const struct
    {
        int id;
        const char *name;
        std::function<void(Tworkform_frm *)> spoil;
        const char *message;
    } cases[] = {
        {12661, "no end voucher type", [](Tworkform_frm *w) { w->dbc_wptype->SetKeyValue(0); },
         "végbizonylat típus kötelező"},
        {12662, "an advisor no longer listed", [](Tworkform_frm *w) { w->dbc_advice->SetKeyValue(99); },
         "munkafelvevő"},
        {12663, "no sales direction", [](Tworkform_frm *w) { w->dbc_export_type->SetKeyValue(0); },
         "Értékesítés iránya kötelező"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seedSavable(c.id);
        QString parkingShown;
        QVariant advisorAfter;
        const int before = int(dialogs.messages().size());
        open(c.id, true, [&](Tworkform_frm *w) {
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            savedDocuments();
            typeInto(w->e_parkplace, QStringLiteral("C7"));
            c.spoil(w);
            EXPECT_FALSE(w->write_workform());
            parkingShown = w->e_parkplace->text();
            advisorAfter = w->dbc_advice->KeyValue();
        });
        EXPECT_TRUE(savedDocuments().isEmpty());
        const QStringList shown = dialogs.messages().mid(before);
        EXPECT_FALSE(shown.filter(QString::fromUtf8(c.message), Qt::CaseInsensitive).isEmpty())
            << shown.join(u'|').toStdString();
        EXPECT_EQ(parkingShown, QStringLiteral("C7"));
        EXPECT_EQ(serverValue(QStringLiteral("select parking_place from workform where wkf_id = %1").arg(c.id)),
                  QStringLiteral("P1"));
        if (c.id == 12662) {
            EXPECT_NE(advisorAfter.toInt(), 99) << "the unlisted advisor is cleared";
        }
    }
}

// The server's refusals by code: each shows its text, the head stays as stored and the
// window keeps its ids.
TEST_F(WorkformSaveTest, TheServersRefusalsShowTheirTexts)
{
    login();
    const struct
    {
        int code;
        const char *message;
        const char *shown;
    } cases[] = {
        {-20111, "ORA-20111: foglalt", "A sorszám foglalt"},
        {-20500, "ORA-20500: változott", "másik munkamenetben"},
        {-20987, "ORA-20987: nincs", "Alap munkadíj"},
        {-20988, "ORA-20988: törölt", "alap munkadíj kategória"},
        // The two values in braces fill the text.
        {-20333, "ORA-20333: Foglalt {WF0AXXGCDA7612999}{KLM-999}", "WF0AXXGCDA7612999 KLM-999"},
    };
    seedSavable(12664);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        int idAfter = -1;
        bool saved = true;
        const int before = int(dialogs.messages().size());
        open(12664, true, [&](Tworkform_frm *w) {
            typeInto(w->e_parkplace, QStringLiteral("D9"));
            s_server->injectFault(QStringLiteral("error"), 1, 0, QString::fromUtf8(c.message), c.code,
                                  QStringLiteral("write_repair_order"));
            saved = w->write_workform();
            idAfter = w->State().workOrderId;
        });
        s_server->clearFaults();
        EXPECT_FALSE(saved);
        EXPECT_EQ(idAfter, 12664);
        const QStringList shown = dialogs.messages().mid(before);
        EXPECT_FALSE(shown.filter(QString::fromUtf8(c.shown)).isEmpty()) << shown.join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select parking_place from workform where wkf_id = 12664")),
                  QStringLiteral("P1"));
    }
}

// A VIN another vehicle carries stops the save before anything is sent.
TEST_F(WorkformSaveTest, AVinOfAnotherVehicleStopsTheSave)
{
    login();
    serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num) values (12665, "
                             "'WF0AXXGCDA7612665', 'MÁS-665')"));
    seedSavable(12666);
    bool saved = true;
    const int before = int(dialogs.messages().size());
    open(12666, true, [&](Tworkform_frm *w) {
        typeInto(w->eb_vin, QStringLiteral("WF0AXXGCDA7612665"));
        savedDocuments();
        saved = w->write_workform();
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(savedDocuments().isEmpty());
    EXPECT_FALSE(dialogs.messages().mid(before).filter(QStringLiteral("alvázszám")).isEmpty())
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_NE(serverValue(QStringLiteral("select c.vin_number from workform w join car c on c.car_id = w.car_id "
                                         "where w.wkf_id = 12666")),
              QStringLiteral("WF0AXXGCDA7612665"));
}

// A repair order opened new from a prefix is numbered by its first save, locked once
// while the window holds it and shown with its number; closing keeps it.
TEST_F(WorkformSaveTest, ANewRepairOrderIsNumberedLockedAndKept)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12667, 'Mentésteszt Pál')"));
    const int before = serverValue(QStringLiteral("select count(*) from workform")).toInt();
    QString number;
    int id = 0, locks = -1;
    bool saved = false;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->ce_payer->setFocus();
        w->ce_payer->insert(QStringLiteral("Mentésteszt"));
        QTest::keyClick(w->ce_payer, Qt::Key_Tab);
        w->dbc_wptype->SetKeyValue(1);
        w->dbc_worktype->SetKeyValue(1);
        w->dbc_export_type->SetKeyValue(1);
        w->ce_kmno->SetValue(45210);
        saved = w->write_workform();
        number = w->e_wkf_number->text();
        id = w->State().workOrderId;
        locks = id > 0 ? lockCount(id) : -1;
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"),
                         {QStringLiteral("MU"), QStringLiteral("WF0AXXGCDA7612667"), QStringLiteral("TST-667"),
                          QString()},
                         QStringLiteral("service"));
    ASSERT_TRUE(driver.answered());
    ASSERT_TRUE(saved) << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(id, 0);
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(lockCount(id), 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from workform")).toInt(), before + 1);
    const QString stored = serverValue(
        QStringLiteral("select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) || '|' || w.payer || '|' || "
                       "w.km_no || '|' || c.lic_plate_num || '|' || c.vin_number from workform w join car c on "
                       "c.car_id = w.car_id where w.wkf_id = %1")
            .arg(id));
    EXPECT_EQ(stored, number + QStringLiteral("|12667|45210|TST-667|WF0AXXGCDA7612667"));
    // The number in the one form the search lists and finds.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^MU-\\d{4}/\\d{6}$")).match(number).hasMatch())
        << number.toStdString();
}

// A new order shows as required what its save refuses without; an order read back is
// marked by the installation only, so opening one without a sales direction says nothing.
TEST_F(WorkformSaveTest, ANewOrderMarksWhatItsSaveAsksFor)
{
    login();
    const auto marked = [](QWidget *field) {
        const TZCustomRequiredField *marker = GetRequiredField(field);
        return marker && marker->Required();
    };
    QStringList unmarked;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        for (QWidget *field : std::initializer_list<QWidget *>{w->dbc_wptype, w->dbc_advice, w->dbc_export_type})
            if (!marked(field))
                unmarked << field->objectName();
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"),
                         {QStringLiteral("MU"), QStringLiteral("WF0AXXGCDA7612668"), QStringLiteral("TST-668"),
                          QString()},
                         QStringLiteral("service"));
    ASSERT_TRUE(driver.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u',').toStdString();

    seedWorkform(12669, site(), 2, {2}, 669,
                 QStringLiteral("update workform set advisor = 3, export_type = null where wkf_id = 12669"));
    const int before = int(dialogs.messages().size());
    bool exportMarked = true;
    open(12669, true, [&](Tworkform_frm *w) { exportMarked = marked(w->dbc_export_type); });
    EXPECT_FALSE(exportMarked);
    EXPECT_EQ(dialogs.messages().mid(before), QStringList());
}

// The server's side of the save as any caller meets it: a VIN another vehicle carries is
// refused with the VIN and that vehicle's plate in braces, an unknown repair order or
// prefix is refused, a user without the right is refused, and nothing is written then.
TEST_F(WorkformSaveTest, TheServerRefusesWhatItCannotSave)
{
    serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num) values (12668, "
                             "'WF0AXXGCDA7612668', 'ELS-668')"));
    const int workforms = serverValue(QStringLiteral("select count(*) from workform")).toInt();
    const int cars = serverValue(QStringLiteral("select count(*) from car")).toInt();
    const struct
    {
        const char *user, *password;
        QJsonObject doc;
        int code;
        const char *mentions;
    } cases[] = {
        {"nagyb", "secret2",
         {{"prefix", "MU"}, {"vin_number", "WF0AXXGCDA7612668"}, {"licence_plate_num", "UJ-668"}}, -20333,
         "{ELS-668}"},
        {"nagyb", "secret2", {{"repair_order_id", 12669000}, {"prefix", "MU"}}, -20900, "12669000"},
        {"nagyb", "secret2", {{"prefix", "XX"}, {"licence_plate_num", "UJ-669"}}, -20900, "XX"},
        {"kissa", "secret", {{"prefix", "MU"}, {"licence_plate_num", "UJ-670"}}, -20403, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        qiro::test::RpcTestClient client(s_server->port());
        ASSERT_TRUE(client.login(QString::fromLatin1(c.user), QString::fromLatin1(c.password)));
        const QJsonObject reply = client.call(QStringLiteral("service.write_repair_order"), {c.doc});
        const QJsonObject error = reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("dict")).toObject();
        EXPECT_EQ(error.value(QStringLiteral("code")).toInt(), c.code) << qiro::test::errorMessage(reply).toStdString();
        EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QString::fromLatin1(c.mentions)))
            << qiro::test::errorMessage(reply).toStdString();
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from workform")).toInt(), workforms);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from car")).toInt(), cars);
}

// Close on the base page offers to save edited head data: Yes saves and closes, No closes
// and keeps the stored head, and a save the checks stop keeps the window open.
TEST_F(WorkformSaveTest, CloseOffersToSaveEditedHeadData)
{
    login();
    const struct
    {
        int id;
        int answer;
        bool spoil;
        const char *stored;
        bool closes;
    } cases[] = {{12671, mrYes, false, "E5", true}, {12672, mrNo, false, "P1", true}, {12673, mrYes, true, "P1", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedSavable(c.id);
        bool stillOpen = false;
        const int before = int(dialogs.messages().size());
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            typeInto(w->e_parkplace, QStringLiteral("E5"));
            if (c.spoil)
                w->dbc_export_type->SetKeyValue(0);
            dialogs.answerNext(c.answer);
            QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
            stillOpen = w->isVisible();
        });
        EXPECT_EQ(stillOpen, !c.closes);
        EXPECT_EQ(dialogs.messages().mid(before).filter(QStringLiteral("Menti")).size(), 1)
            << dialogs.messages().mid(before).join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select parking_place from workform where wkf_id = %1").arg(c.id)),
                  QString::fromLatin1(c.stored));
    }
    // Nothing edited: Close asks nothing.
    seedSavable(12674);
    const int before = int(dialogs.messages().size());
    open(12674, true, [&](Tworkform_frm *w) { QTest::mouseClick(w->BitBtn5, Qt::LeftButton); });
    EXPECT_TRUE(dialogs.messages().mid(before).filter(QStringLiteral("Menti")).isEmpty());
}

// The reception check list and the discount ticks come back as saved: handed in, not
// handed in, and not asked yet stay apart.
TEST_F(WorkformSaveTest, TheReceptionCheckListIsKeptAsSaved)
{
    login();
    seedSavable(12675);
    // The contact's discount is ticked only on an order with a contact.
    serverSql(QStringLiteral("update workform set contact_cus_id = 2 where wkf_id = 12675"));
    open(12675, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        EXPECT_EQ(w->chk_vhc_licence->checkState(), Qt::PartiallyChecked) << "not asked yet";
        QTest::mouseClick(w->chk_vhc_licence, Qt::LeftButton);
        QTest::mouseClick(w->chk_servicebook, Qt::LeftButton);
        QTest::mouseClick(w->chk_servicebook, Qt::LeftButton);
        QTest::mouseClick(w->chk_order_discount, Qt::LeftButton);
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(vhc_licence, '-') || coalesce(szervizfuzet, '-') || "
                                         "coalesce(return_part, '-') || coalesce(order_discount, '-') from workform "
                                         "where wkf_id = 12675")),
              QStringLiteral("YN-Y"));
    Qt::CheckState licence = Qt::PartiallyChecked, booklet = Qt::PartiallyChecked, parts = Qt::Checked;
    bool discount = false;
    open(12675, false, [&](Tworkform_frm *w) {
        licence = w->chk_vhc_licence->checkState();
        booklet = w->chk_servicebook->checkState();
        parts = w->chk_return_part->checkState();
        discount = w->chk_order_discount->isChecked();
    });
    EXPECT_EQ(licence, Qt::Checked);
    EXPECT_EQ(booklet, Qt::Unchecked);
    EXPECT_EQ(parts, Qt::PartiallyChecked);
    EXPECT_TRUE(discount);
}

// The accessories handed in with the vehicle and the responsible mechanic are kept as
// saved: the order read again lists the same accessories in the same order and names the
// same mechanic.
TEST_F(WorkformSaveTest, TheAccessoriesAndTheResponsibleMechanicAreKeptAsSaved)
{
    const QString flagBefore = serverValue(
        QStringLiteral("select flag from system_params where code = 'wkf_responsibe_worker_enabled'"));
    const auto restore = qScopeGuard([&] {
        serverSql(
            QStringLiteral("update system_params set flag = %1 where code = 'wkf_responsibe_worker_enabled'")
                .arg(flagBefore == u"<null>" ? QStringLiteral("null") : u'\'' + flagBefore + u'\''));
    });
    serverSql(
        QStringLiteral("insert or ignore into system_params (param_id, ref_id, code, params_type, flag, "
                       "description) values (9944002, 100, 'wkf_responsibe_worker_enabled', 'F', null, "
                       "'Felelős szerelő a munkalapon')"));
    serverSql(
        QStringLiteral("update system_params set flag = 'y' where code = 'wkf_responsibe_worker_enabled'"));
    login();
    seedSavable(12677);
    const QStringList wanted{QStringLiteral("Vonóhorog"), QStringLiteral("Szőnyegkészlet")};
    QVariant mechanic;
    open(12677, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        OnModal<TZDualListForm> choose([&](TZDualListForm *d) {
            for (const QString &name : wanted) {
                const QList<QListWidgetItem *> items = d->SrcList->findItems(name, Qt::MatchExactly);
                ASSERT_EQ(items.size(), 1) << name.toStdString();
                d->SrcList->clearSelection();
                d->SrcList->setCurrentItem(items.first());
                items.first()->setSelected(true);
                QTest::mouseClick(d->IncBtn, Qt::LeftButton);
            }
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_accesories, Qt::LeftButton);
        ASSERT_TRUE(choose.answered());
        ASSERT_TRUE(w->dbc_responsible_worker->isVisibleTo(w));
        TDataSet *workers = w->dbc_responsible_worker->ListSource()
                                ? w->dbc_responsible_worker->ListSource()->DataSet()
                                : nullptr;
        ASSERT_TRUE(workers && workers->RecordCount() > 0);
        const TField *key = workers->FindField(w->dbc_responsible_worker->KeyField());
        ASSERT_NE(key, nullptr) << w->dbc_responsible_worker->KeyField().toStdString();
        mechanic = workers->ValueAt(workers->RecordCount() - 1, key);
        w->dbc_responsible_worker->SetKeyValue(mechanic);
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    QStringList listed;
    QVariant shownMechanic;
    open(12677, false, [&](Tworkform_frm *w) {
        for (int i = 0; i < w->lb_accessories->count(); ++i)
            listed << w->lb_accessories->item(i)->text();
        shownMechanic = w->dbc_responsible_worker->KeyValue();
    });
    EXPECT_EQ(listed, wanted);
    EXPECT_EQ(shownMechanic.toInt(), mechanic.toInt());
    EXPECT_GT(mechanic.toInt(), 0);
}

// The order's kind marks (PDI, warranty by the dealer, goodwill, paintwork, parts warranty)
// are kept as saved, and a later save of the order leaves them so.
TEST_F(WorkformSaveTest, TheKindMarksStayOverTwoSaves)
{
    login();
    seedSavable(12676);
    // A parts warranty is judged by the previous part change, which the order holds.
    serverSql(QStringLiteral("update workform set alk_csere_km = 52000, alk_csere_dat = '2026-06-01 00:00:00' "
                             "where wkf_id = 12676"));
    const auto marks = [] {
        return serverValue(QStringLiteral("select coalesce(pdi, '-') || coalesce(jotallas, '-') || "
                                          "coalesce(meltanyossag, '-') || coalesce(fenyezes, '-') || "
                                          "coalesce(alkatresz_gar, '-') from workform where wkf_id = 12676"));
    };
    open(12676, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        for (QCheckBox *box : {static_cast<QCheckBox *>(w->chk_pdi), static_cast<QCheckBox *>(w->chk_jotallas),
                               static_cast<QCheckBox *>(w->chk_fenyezes),
                               static_cast<QCheckBox *>(w->chk_alkatresz_garancia)}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        }
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_EQ(marks(), QStringLiteral("YY-YY"));
    struct
    {
        bool pdi = false, warranty = false, goodwill = true, paint = false, parts = false;
    } seen;
    QStringList greyed;
    open(12676, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        const auto ticked = [](const QCheckBox *box) { return box->checkState() == Qt::Checked; };
        seen = {ticked(w->chk_pdi), ticked(w->chk_jotallas), ticked(w->chk_meltanyossag), ticked(w->chk_fenyezes),
                ticked(w->chk_alkatresz_garancia)};
        // A saved order's marks are two-state as a new order's are: one left unticked is
        // unticked, never greyed.
        for (const QCheckBox *box : {static_cast<QCheckBox *>(w->chk_pdi), static_cast<QCheckBox *>(w->chk_jotallas),
                                     static_cast<QCheckBox *>(w->chk_meltanyossag),
                                     static_cast<QCheckBox *>(w->chk_fenyezes),
                                     static_cast<QCheckBox *>(w->chk_alkatresz_garancia)})
            if (box->isTristate() || box->checkState() == Qt::PartiallyChecked)
                greyed << box->objectName();
        // Another field changed and saved: the marks go with the save as they are shown.
        typeInto(w->e_parkplace, QStringLiteral("C3"));
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_TRUE(seen.pdi && seen.warranty && seen.paint && seen.parts);
    EXPECT_FALSE(seen.goodwill);
    EXPECT_TRUE(greyed.isEmpty()) << greyed.join(u',').toStdString();
    EXPECT_EQ(marks(), QStringLiteral("YY-YY"));
}

// The payer's payment type the advisor sets on the head, and the next revision's name and
// memo typed on the order, are kept: the reopened order shows the payment type, and a later
// save of the order leaves the next revision as it was typed.
TEST_F(WorkformSaveTest, ThePayersPaymentTypeAndTheNextRevisionTypedStay)
{
    login();
    seedSavable(12678);
    // A vehicle of the case's own, as the demo's one with another VIN and plate.
    serverSql(QStringLiteral("create table case_car_12678 as select * from car where car_id = 12002"));
    serverSql(QStringLiteral("update case_car_12678 set car_id = 12678, ref_id = 12678, vin_number = "
                             "'WF0AXXGCDA1267801', lic_plate_num = 'NRV-678', car_guid = 'case-car-12678', "
                             "next_revision_name = null, next_revision_memo = null"));
    serverSql(QStringLiteral("insert into car select * from case_car_12678"));
    serverSql(QStringLiteral("drop table case_car_12678"));
    serverSql(QStringLiteral("update workform set car_id = 12678 where wkf_id = 12678"));
    int chosen = 0, shown = -1;
    open(12678, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        TDataSet *types = w->cdb_payer_paytype->ListSource()->DataSet();
        const TField *key = types->FindField(w->cdb_payer_paytype->KeyField());
        ASSERT_NE(key, nullptr);
        for (int r = 0; r < types->RecordCount() && chosen == 0; ++r)
            if (types->ValueAt(r, key).toInt() > 0 &&
                types->ValueAt(r, key).toInt() != w->cdb_payer_paytype->KeyValue().toInt())
                chosen = types->ValueAt(r, key).toInt();
        ASSERT_GT(chosen, 0);
        chooseInList(w->cdb_payer_paytype, chosen);
        ASSERT_EQ(w->cdb_payer_paytype->KeyValue().toInt(), chosen) << dialogs.messages().join(u'|').toStdString();
        {
            OnModal<TNext_revision_edit_frm> editor([](TNext_revision_edit_frm *e) {
                typeInto(e->eNAME, QStringLiteral("Nagyszerviz"));
                e->mMemo->setFocus();
                qiro::test::typeText(e->mMemo, QStringLiteral("Vezérműszíj cseréje"));
                QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_next_revision, Qt::LeftButton);
            ASSERT_TRUE(editor.answered());
        }
        {
            // Opened again before the save, the editor shows what was given, and its OK keeps it.
            QString name, memo;
            OnModal<TNext_revision_edit_frm> editor([&](TNext_revision_edit_frm *e) {
                name = e->eNAME->text();
                memo = e->mMemo->toPlainText();
                QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_next_revision, Qt::LeftButton);
            ASSERT_TRUE(editor.answered());
            EXPECT_EQ(name, QStringLiteral("Nagyszerviz"));
            EXPECT_EQ(memo, QStringLiteral("Vezérműszíj cseréje"));
        }
        QTest::mouseClick(w->b_ok1, Qt::LeftButton);
    });
    EXPECT_EQ(serverValue(QStringLiteral("select def_wkf_paytype_id from workform where wkf_id = 12678")),
              QString::number(chosen))
        << dialogs.messages().join(u'|').toStdString();
    const auto nextRevision = [] {
        return serverValue(QStringLiteral("select next_revision_name || '|' || next_revision_memo from car where "
                                          "car_id = (select car_id from workform where wkf_id = 12678)"));
    };
    EXPECT_EQ(nextRevision(), QStringLiteral("Nagyszerviz|Vezérműszíj cseréje"));
    open(12678, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        shown = w->cdb_payer_paytype->KeyValue().toInt();
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        typeInto(w->e_parkplace, QStringLiteral("D4"));
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_EQ(shown, chosen) << "the order's own payment type, not the payer's default";
    EXPECT_EQ(nextRevision(), QStringLiteral("Nagyszerviz|Vezérműszíj cseréje"));
}

} // namespace

// Where a setting requires the damages, the base data are not left with them empty: the
// message names them and the focus waits in them; with the damages typed the leaving goes
// on to the save question.
TEST_F(WorkformSaveTest, LeavingTheBaseDataAsksForRequiredDamages)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) values "
                             "(43210, 100, 'wkf_damage_required', 'N', 3)"));
    struct Cleanup
    {
        ~Cleanup() { serverSql(QStringLiteral("delete from system_params where param_id = 43210")); }
    } cleanup;
    login();
    seedSavable(43205);
    const qsizetype before = dialogs.messages().size();
    bool stayed = false, focused = false, stayedAfterNo = false;
    qsizetype damageMessages = -1;
    open(43205, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        typeInto(w->e_demage, QString());
        typeInto(w->e_parkplace, QStringLiteral("D4"));
        QTabBar *tabs = w->PageControl1->tabBar();
        const QPoint jobsTab = tabs->tabRect(w->PageControl1->indexOf(w->ts_jobs)).center();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, jobsTab);
        stayed = w->PageControl1->currentWidget() == w->ts_basedata;
        focused = w->focusWidget() == w->e_demage;
        damageMessages = dialogs.messages().mid(before).filter(QStringLiteral("sérülések")).size();
        typeInto(w->e_demage, QStringLiteral("Horpadas a jobb hatso ajton"));
        dialogs.answerNext(mrNo);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, jobsTab);
        stayedAfterNo = w->PageControl1->currentWidget() == w->ts_basedata;
    });
    ASSERT_TRUE(m_shown);
    const QStringList shown = dialogs.messages().mid(before);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focused);
    EXPECT_EQ(damageMessages, 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown.filter(QStringLiteral("sérülések")).size(), 1) << "typed damages are not asked for again";
    EXPECT_EQ(shown.filter(QStringLiteral("Menti")).size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(stayedAfterNo);
    EXPECT_EQ(serverValue(QStringLiteral("select parking_place from workform where wkf_id = 43205")),
              QStringLiteral("P1"));
}
