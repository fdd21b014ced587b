// The vehicle window's side pages and actions offscreen against the reference server:
// the tasks of the plate with their filters, the next-revision editor, the question
// that links a new contact to the payer or owner, the SAP report and the insurance log
// after a save, the WLTP editor, the e-mail to the customers of selected vehicles, the
// "!" buttons of the customers and the move to the newest version after a choice.

#include "vhcwindowfixture.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/zizdm.h"
#include "vehicles/register/nextrevision.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/register/vhcwltp.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

using namespace registertest;
using namespace vhctest;
using qiro::test::paramsOf;
using qiro::test::typeText;

namespace {

// The value of the named parameter anywhere in a request's parameters.
QJsonValue vsParam(const QJsonValue &v, const QString &name)
{
    // Searches depth first and returns the first hit. An object matches when one of its members
    // equals the name, and its "value" member is the result: {"name": "pX", "value": " "} gives
    // one blank for pX. A parameter sent as null comes back as null, while one not found comes
    // back as undefined, so callers test isUndefined to tell the two apart. The comparison is case
    // sensitive.
    if (v.isArray()) {
        for (const QJsonValue &item : v.toArray())
            if (const QJsonValue found = vsParam(item, name); !found.isUndefined())
                return found;
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.value() == QJsonValue(name))
                return o.value(QStringLiteral("value"));
        for (auto it = o.begin(); it != o.end(); ++it)
            if (const QJsonValue found = vsParam(it.value(), name); !found.isUndefined())
                return found;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// A routine of a later area, recorded instead of run, for the time of a test.
class RecordedOpener
{
public:
    // The registered function holds this and returns true, so the caller sees the routine as
    // having run. The object must stay in place while registered, which is why the tests keep it
    // as a local for the whole case.
    explicit RecordedOpener(const QString &name) : m_name(name)
    {
        TModuleOpeners::Register(name, [this](QWidget *, const QVariantList &args) {
            calls << args;
            return true;
        });
    }
    // The registration has to go with the object, or a later call would write into a destroyed
    // list.
    ~RecordedOpener() { TModuleOpeners::Unregister(m_name); }
    QList<QVariantList> calls;

private:
    QString m_name;
};

// Adds a customer chooser that answers by itself to the window fixture: the test names a customer,
// and opening the chooser from a field picks that one at once, with no dialog to handle. Tests
// that need to see how the chooser was called replace the hook again; TearDown restores the one
// found at the start in either case.
class VehicleSideTest : public VehicleWindowFixture
{
protected:
    void SetUp() override
    {
        VehicleWindowFixture::SetUp();
        m_previousChooser = TNeighbourServices::CustomerChooserHook();
        // Stands in for a user's pick: the name goes back through the text reference and the id as
        // the result, so both must belong to the same customer. The hook is set after the base
        // SetUp, and the previous one is saved just before.
        TNeighbourServices::CustomerChooserHook() = [this](QWidget *, int, QString &text, int) {
            const int id = nextCustomer;
            text = serverValue(QStringLiteral("select cus_name from customer where cus_id = %1").arg(id));
            return id;
        };
    }
    void TearDown() override
    {
        // The hook captures this, so it is taken out before the rest of the fixture is torn down.
        TNeighbourServices::CustomerChooserHook() = m_previousChooser;
        VehicleWindowFixture::TearDown();
    }
    // Finds the plate and opens its record for change.
    void modify(TfrmVHC *w, const QString &plate)
    {
        search(w, plate);
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
    }
    void chooseCustomer(TZComboEdit *edit, int id)
    {
        // The id is set before the key press, because Alt+Down opens the chooser and the hook
        // reads nextCustomer during that call.
        nextCustomer = id;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    }
    int nextCustomer = 0;

private:
    std::function<int(QWidget *, int, QString &, int)> m_previousChooser;
};

TEST_F(VehicleSideTest, TasksOfThePlateWithTheirFilters)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList all, done, otherPlate;
    // Both flags start as the opposite of what is expected, so a callback that never ran would
    // fail the checks. The results are gathered in locals and checked after the window is closed.
    bool showEnabled = false, showAfterFilter = true;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        modify(w, QStringLiteral("NFR"));
        w->pctrlCarOthersData->setCurrentWidget(w->ts_task);
        QTest::mouseClick(w->b_task_search, Qt::LeftButton);
        all = viewColumn(w->tv_task, QStringLiteral("SUBJECT"));
        showEnabled = w->b_task_show->isEnabled();
        // A status chosen closes the list until the next search.
        w->dbcmb_task_category->setCurrentIndex(
            w->dbcmb_task_category->findText(QStringLiteral("Elvégzett")));
        showAfterFilter = w->b_task_show->isEnabled();
        QTest::mouseClick(w->b_task_search, Qt::LeftButton);
        done = viewColumn(w->tv_task, QStringLiteral("SUBJECT"));
        // The tasks follow the plate on the record.
        w->dbcmb_task_category->setCurrentIndex(0);
        // The status filter was moved off "Elvégzett" just before, so the empty list that follows
        // can be put down to the new plate. The plate is merely typed, not saved: the search takes
        // it from the field.
        replaceText(w->Edit(QStringLiteral("ebLICENSE_PLATE_NUMBER")), QStringLiteral("PLM-908"));
        QTest::mouseClick(w->b_task_search, Qt::LeftButton);
        otherPlate = viewColumn(w->tv_task, QStringLiteral("SUBJECT"));
        // Leaves the edit without Save or Cancel by clearing both mode flags before the window
        // goes.
        w->Inserting = w->Modifying = false;
    }));
    // The newest first.
    EXPECT_EQ(all, (QStringList{"Flottaajánlat átadása", "Visszahívás: szervizidőpont egyeztetés"}));
    EXPECT_TRUE(showEnabled);
    EXPECT_FALSE(showAfterFilter);
    EXPECT_EQ(done, QStringList{"Flottaajánlat átadása"});
    EXPECT_TRUE(otherPlate.isEmpty()) << otherPlate.join(u'|').toStdString();
}

TEST_F(VehicleSideTest, NextRevisionIsStoredAsANewVersionOrOnlyHandedBack)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool saved = false;
    QString loadedName;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        replaceText(w->eLicensePlateNumber_Search, QStringLiteral("NFR"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The handler for the dialog is set up before the click that opens it, because a modal
        // dialog holds the click until it is closed. answered() tells afterwards whether the
        // dialog did appear.
        OnModal<TNext_revision_edit_frm> editor([&](TNext_revision_edit_frm *e) {
            loadedName = e->eNAME->text();
            e->deDATE->SetDate(qiro::ToDateTime(QDate(2027, 3, 15)));
            replaceText(e->eNAME, QStringLiteral("Olajcsere"));
            e->mMemo->clear();
            QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnNextRevisionEdit, Qt::LeftButton);
        saved = editor.answered();
    }));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(loadedName.isEmpty());
    // The rows of one vehicle share ref_id, and each version has its own car_id, so the highest
    // car_id is the newest version. It was 21 before the save; a different number shows that a row
    // was added rather than changed in place.
    const QString newest = serverValue(QStringLiteral("select max(car_id) from car where ref_id = 20"));
    EXPECT_NE(newest, QStringLiteral("21"));
    // An emptied memo is sent as one blank, which clears it.
    QString memoSent = QStringLiteral("<none>");
    for (const QJsonArray &call : paramsOf(server.requests(), QStringLiteral("db.execute_procedure")))
        if (const QJsonValue v = vsParam(call, QStringLiteral("pNEXT_REVISION_MEMO")); !v.isUndefined())
            memoSent = v.toString();
    EXPECT_EQ(memoSent, QStringLiteral(" "));
    // The date is cut to its first ten characters to drop a time part, and a null memo is shown as
    // "-". The blank sent for the memo must therefore have been stored as null.
    EXPECT_EQ(
        serverValue(QStringLiteral("select substr(next_revision_date, 1, 10) || '/' || next_revision_name || "
                                   "'/' || nvl(next_revision_memo, '-') from car where car_id = ") +
                    newest),
        QStringLiteral("2027-03-15/Olajcsere/-"));
    // An empty lock table shows that the save gave back the lock it took.
    EXPECT_EQ(serverValues(QStringLiteral("select record_id from lock_table")), QStringList());

    // Without writing, the values come back and the server keeps its own.
    int carId = newest.toInt();
    // The date goes in unset and the name with a value of its own, unlike the register's call
    // above, where the editor was filled from the record.
    QDate date;
    QString name = QStringLiteral("Első"), memo;
    OnModal<TNext_revision_edit_frm> editor([&](TNext_revision_edit_frm *e) {
        EXPECT_FALSE(e->btn_car_history->isVisibleTo(e));
        replaceText(e->eNAME, QStringLiteral("Fékbetét"));
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
    });
    // With both flags false the typed name comes back through the reference, carId stays at the
    // version passed in, and the server still holds "Olajcsere" from the first part.
    EXPECT_TRUE(EditNextRevision(carId, date, name, false, false, QString(), memo));
    EXPECT_EQ(name, QStringLiteral("Fékbetét"));
    EXPECT_EQ(QString::number(carId), newest);
    EXPECT_EQ(serverValue(QStringLiteral("select next_revision_name from car where car_id = ") + newest),
              QStringLiteral("Olajcsere"));
}

TEST_F(VehicleSideTest, AContactNotLinkedIsOfferedForLinking)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Linking is recorded instead of opened, so the test can read which pair of partners the
    // window asked to link.
    RecordedOpener link(QStringLiteral("EditCusContact"));
    QString threeNames;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        // Payer and owner are the same partner: a Yes or No question.
        modify(w, QStringLiteral("NFR"));
        // The answer is queued before the choice, because the question appears while the customer
        // is being chosen. Answering No for customer 5 must leave no call behind; Yes for customer
        // 2 gives the first recorded one.
        dialogs.answerNext(mrNo);
        chooseCustomer(w->ce_order, 5);
        dialogs.answerNext(mrYes);
        chooseCustomer(w->ce_order, 2);
        // Another payer: the question names both and offers either.
        chooseCustomer(w->ce_payer, 5);
        // With payer 5 and owner 6 the question is a form of its own with a button for each, not a
        // message box, so it needs a modal handler instead of a queued answer.
        OnModal<TZForm> question([&](TZForm *q) {
            threeNames = q->findChild<QLabel *>(QStringLiteral("lblQuestion"))->text();
            QTest::mouseClick(q->findChild<TZButton *>(QStringLiteral("btnOwner")), Qt::LeftButton);
        });
        chooseCustomer(w->ce_order, 4);
        w->Inserting = w->Modifying = false;
    }));
    // Two messages for three contact choices: the third question was the form and is not among the
    // recorded messages.
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("\"Nagy Bt.\" kapcsolatai")))
        << dialogs.messages().at(0).toStdString();
    // Yes links the contact under the payer; the owner chosen in the other question.
    ASSERT_EQ(link.calls.size(), 2);
    // Puts the three arguments that matter into one text: positions 7 and 8 are the superior and
    // the inferior partner, position 2 the mode. Values 6, 2 and 0 read "6>2 mode 0". A position
    // missing from the list reads as 0 instead of failing.
    const auto superiorAndInferior = [](const QVariantList &args) {
        return QStringLiteral("%1>%2 mode %3")
            .arg(args.value(7).toInt())
            .arg(args.value(8).toInt())
            .arg(args.value(2).toInt());
    };
    EXPECT_EQ(superiorAndInferior(link.calls.at(0)), QStringLiteral("6>2 mode 0"));
    // The superior is 6, the owner, although the payer was 5 by then, so the button pressed
    // decided the link.
    EXPECT_EQ(superiorAndInferior(link.calls.at(1)), QStringLiteral("6>4 mode 0"));
    EXPECT_TRUE(threeNames.contains(QStringLiteral("(tulajdonos)"))) << threeNames.toStdString();
}

TEST_F(VehicleSideTest, ASaveReportsThePayersToSapAndLogsTheInsurance)
{
    // Seeded before login, so the interface is already on the server however early the client asks
    // for it.
    serverSql(QStringLiteral(
        "insert into installed_interface (name, method) values ('MotorligaInterface', 'send_customer')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RecordedOpener log(QStringLiteral("ShowMixedLog"));
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        modify(w, QStringLiteral("NFR"));
        chooseCustomer(w->ce_payer, 5);
        // The customer organisation's register takes a vehicle only with its class.
        w->dblcmbVehicleClass->setCurrentIndex(1);
        replaceText(w->ce_casco_number, QStringLiteral("CAS-2026-0001"));
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // The log is opened from the saved record: the vehicle is viewed again after the save, and
        // the history button then calls the recorded opener.
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        QTest::mouseClick(w->btn_history, Qt::LeftButton);
    }));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The new payer first, then the one the vehicle had.
    EXPECT_EQ(serverValues(
                  QStringLiteral("select cus_id || ':' || cus_code from sap_customer_send order by send_id")),
              (QStringList{"5:P00005", "6:P00006"}));
    // The opener gets the log's kind first and the vehicle's GUID at position 3. The same GUID is
    // then used to find the log row on the server, which ties the button to the entry written by
    // the save.
    ASSERT_EQ(log.calls.size(), 1);
    EXPECT_EQ(log.calls.at(0).value(0).toString(), QStringLiteral("car_insurance"));
    const QString guid = QStringLiteral("7E1C0A52-0000-4000-8000-000000000020");
    EXPECT_EQ(log.calls.at(0).value(3).toString(), guid);
    // The percent signs around the policy number are left alone by arg, which replaces marks made
    // of a percent sign and a digit, here just %1.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from mixed_log where record_guid = '%1' and "
                                         "mixlog_chgdata like '%CAS-2026-0001%'")
                              .arg(guid)),
              QStringLiteral("1"));
}

TEST_F(VehicleSideTest, WltpValuesAreEditedWhileModifyingAndStoredWithTheRecord)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Kept as a subquery, not as a number, so it is worked out anew at each use: the update below
    // marks the version current now, and the last check reads whichever version is newest after
    // the save. The source C has to be carried along to it.
    const QString carOf20 = QStringLiteral("(select max(car_id) from car where ref_id = 20)");
    serverSql(QStringLiteral("update car set co2_source = 'C' where car_id = %1").arg(carOf20));
    // The vehicle window opens the shared values dialog without its source group: the
    // viewer has every field disabled, the editor takes the NEDC consumptions back into
    // the window's own fields and keeps the record's source as it came.
    bool viewerDisabled = false, sourceHiddenInView = false, sourceHiddenInEdit = false;
    bool cancelledKeeps = false;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        replaceText(w->eLicensePlateNumber_Search, QStringLiteral("NFR"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        {
            // Each handler lives in its own block, so it is gone before the next one for the same
            // dialog class is set up.
            OnModal<TfrmVhcWltpInsUpd> viewer([&](TfrmVhcWltpInsUpd *d) {
                viewerDisabled = !d->Value(QStringLiteral("wltp_fe_overall"))->isEnabled() &&
                                 !d->nedcFuelCombined->isEnabled() && !d->eVin->isEnabled();
                sourceHiddenInView = !d->gbSource->isVisibleTo(d);
                QTest::mouseClick(d->btnCancel, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_wltp, Qt::LeftButton);
        }
        // Switches the viewed record to editing; the same WLTP button opens the viewer before this
        // and the editor after it.
        QTest::mouseClick(w->b_mod_bitbtn1, Qt::LeftButton);
        // The cast is not checked at run time: it relies on this name belonging to a double spin
        // box.
        auto *combined =
            static_cast<QDoubleSpinBox *>(w->Field(QStringLiteral("cueFUEL_CONSUMPTION_COMBINED")));
        const double before = combined->value();
        {
            OnModal<TfrmVhcWltpInsUpd> editor([&](TfrmVhcWltpInsUpd *d) {
                d->nedcFuelCombined->setValue(9.9);
                QTest::mouseClick(d->btnCancel, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_wltp, Qt::LeftButton);
        }
        // An exact comparison is right here, as the field must not have been written at all; the
        // 9.9 typed before Cancel would show up as a difference.
        cancelledKeeps = combined->value() == before;
        {
            OnModal<TfrmVhcWltpInsUpd> editor([&](TfrmVhcWltpInsUpd *d) {
                sourceHiddenInEdit = !d->gbSource->isVisibleTo(d);
                // Two values take two ways: 6.1 belongs to the WLTP data, while 5.4 must return to
                // the window's own consumption field. Both reach the server with the window's save
                // and are read back as "6.1/5.4/C".
                d->Value(QStringLiteral("wltp_fe_overall"))->setValue(6.1);
                d->nedcFuelCombined->setValue(5.4);
                QTest::mouseClick(d->btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_wltp, Qt::LeftButton);
        }
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    }));
    EXPECT_TRUE(viewerDisabled);
    EXPECT_TRUE(sourceHiddenInView);
    EXPECT_TRUE(sourceHiddenInEdit);
    EXPECT_TRUE(cancelledKeeps);
    EXPECT_EQ(serverValue(QStringLiteral("select wltp_fe_overall || '/' || fuel_consumption_combined || '/' || "
                                         "co2_source from car where car_id = %1")
                              .arg(carOf20)),
              QStringLiteral("6.1/5.4/C"));
}

TEST_F(VehicleSideTest, AnEmailPerSelectedVehicleGoesToItsFirstCustomerWithAnAddress)
{
    // The template and the subject carry numbered marks in brackets, which have to be filled for
    // each vehicle. In the expected subjects [ 49 ] has become the plate, for example ZZE-003.
    serverSql(QStringLiteral("insert into ziz_type (ziz_type_id, message_type_id, template, subject) values "
                             "(25, 2, 'A(z) [ 49 ] ([ 51 ] [ 52 ]) műszaki érvényessége [ 53 ] napon lejár. "
                             "[ 46 ] [ 47 ] [ 48 ]', 'Műszaki vizsga emlékeztető: [ 49 ]')"));
    // A partner of this test's own with three cars: the contact, the payer or the owner
    // is the first with an address; a customer without one is passed over.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, main_email) values "
                             "(98401, 'ZZVS Tulajdonos Kft.', 'zz.owner@example.hu'), "
                             "(98402, 'ZZVS Fizető Bt.', 'zz.payer@example.hu'), "
                             "(98403, 'ZZVS Cím Nélkül', null), "
                             "(98404, 'ZZVS Kapcsolat', 'zz.contact@example.hu')"));
    // Each car tests one step of the order contact, payer, owner. ZZE-001 has contact 98403
    // without an address, so payer 98402 gets the mail. ZZE-002 has no contact and payer 98403, so
    // it falls to owner 98401. ZZE-003 has contact 98404 with an address, who comes before both
    // others.
    serverSql(QStringLiteral("insert into car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, owner, "
                             "payer, contact_cus_id) values "
                             "(98411, 98411, 'zzvs-mail-1', 'ZZE-001', 'ZZVIN000000000001', 1, 98401, 98402, 98403), "
                             "(98412, 98412, 'zzvs-mail-2', 'ZZE-002', 'ZZVIN000000000002', 1, 98401, 98403, null), "
                             "(98413, 98413, 'zzvs-mail-3', 'ZZE-003', 'ZZVIN000000000003', 1, 98401, 98402, 98404)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<TZizSendRequest> sent;
    auto previous = TsmsDM::SendZizDialogHook();
    // Collects the requests instead of showing the dialog, and returns true as if each had been
    // sent. It holds a reference to a local list, so the previous hook is put back within the
    // test.
    TsmsDM::SendZizDialogHook() = [&sent](QWidget *, const TZizSendRequest &r) {
        sent << r;
        return true;
    };
    bool emailShown = false;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        // The filter is filled directly with name and id, without the chooser. The three cars
        // share owner 98401, so the search finds them together whichever customer will get the
        // mail.
        w->cmbeCusOwner_Search->setText(QStringLiteral("ZZVS Tulajdonos Kft."));
        w->cmbeCusOwner_Search->SetCustomValue(98401);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        w->tvSearch->SelectAll();
        emailShown = w->mi_email->isVisible() && w->btn_ziz->isEnabled();
        w->mi_email->trigger();
    }));
    TsmsDM::SendZizDialogHook() = previous;
    EXPECT_TRUE(emailShown);
    QStringList got;
    for (const TZizSendRequest &r : sent)
        got << QStringLiteral("%1|%2|%3|%4").arg(r.recipient, r.events, r.subject).arg(r.zizTypeId);
    // Sorted because the order of sending is not part of what is checked; the expected list is in
    // the same sorted order.
    got.sort();
    ASSERT_EQ(sent.size(), 3) << got.join(u'\n').toStdString();
    EXPECT_EQ(got,
              (QStringList{"zz.contact@example.hu|ZZVIN000000000003|Műszaki vizsga emlékeztető: ZZE-003|25",
                           "zz.owner@example.hu|ZZVIN000000000002|Műszaki vizsga emlékeztető: ZZE-002|25",
                           "zz.payer@example.hu|ZZVIN000000000001|Műszaki vizsga emlékeztető: ZZE-001|25"}));
    // A bracket left in the text would mean a mark that was not filled in.
    for (const TZizSendRequest &r : sent)
        EXPECT_FALSE(r.text.contains(u'[')) << r.text.toStdString();
}

} // namespace

TEST_F(VehicleSideTest, TheExclamationButtonsOpenTheEventsOfTheirCustomer)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RecordedOpener events(QStringLiteral("ShowCustomerEvents"));
    QString stored;
    // Starts at -1, so a callback that did not run cannot pass for a count.
    qsizetype afterViewing = -1;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("NFR-311"));
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        // Payer, owner and contact are read in the order in which the buttons are pressed below,
        // so the recorded customers can be joined and compared with this text as a whole.
        stored = serverValue(
            QStringLiteral("select payer || '/' || owner || '/' || contact_cus_id from car where car_id = %1")
                .arg(w->CurrentCarId));
        for (TZButton *b : {w->btnPayerVIP, w->btnOwnerVIP, w->btnOrderVIP})
            QTest::mouseClick(b, Qt::LeftButton);
        afterViewing = events.calls.size();
        // A typed payer clears the payer and the contact: their buttons open nothing.
        QTest::mouseClick(w->b_mod_bitbtn1, Qt::LeftButton);
        replaceText(w->ce_payer, QStringLiteral("Kov"));
        QTest::mouseClick(w->btnPayerVIP, Qt::LeftButton);
        QTest::mouseClick(w->btnOrderVIP, Qt::LeftButton);
        w->Inserting = w->Modifying = false;
    }));
    ASSERT_EQ(afterViewing, 3);
    // Still three after the two further clicks, so the buttons of the cleared payer and contact
    // opened nothing.
    ASSERT_EQ(events.calls.size(), 3);
    QStringList opened;
    for (const QVariantList &args : events.calls) {
        opened << args.value(0).toString();
        EXPECT_FALSE(args.value(1).toBool());
    }
    EXPECT_EQ(opened.join(u'/'), stored);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(VehicleSideTest, APayerOrOwnerChoiceMovesAnOldVersionOnToTheNewest)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A superseded version carries deleted = 'Y'. The assertion stops the test if the demo data
    // has no such row, as the loop would have nothing to open.
    const QString oldVersion =
        serverValue(QStringLiteral("select car_id from car where lic_plate_num = 'NFR-310' and deleted = 'Y'"));
    ASSERT_FALSE(oldVersion.isEmpty());
    for (const char *field : {"ce_payer", "ce_owner", "ce_order"}) {
        // Names the field in a failure message, since the same checks run for three fields.
        SCOPED_TRACE(field);
        int opened = 0, afterChoice = 0;
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            // The old versions have to be switched on before the search, because the row wanted is
            // one marked deleted.
            QTest::mouseClick(w->cb_oldversions, Qt::LeftButton);
            search(w, QStringLiteral("NFR-310"));
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            opened = w->CurrentCarId;
            chooseCustomer(w->findChild<TZComboEdit *>(QLatin1String(field)), 5);
            afterChoice = w->CurrentCarId;
            w->Inserting = w->Modifying = false;
        }));
        // The newest version is the highest undeleted row with the same ref_id as the old one. It
        // is looked up again in each round and not taken from the window.
        const QString newest = serverValue(
            QStringLiteral("select max(r.car_id) from car r, car c where r.deleted is null and r.ref_id = c.ref_id "
                           "and c.car_id = %1")
                .arg(oldVersion));
        EXPECT_EQ(QString::number(opened), oldVersion);
        // The contact choice leaves the version the window refers to.
        EXPECT_EQ(QString::number(afterChoice), QLatin1String(field) == u"ce_order" ? oldVersion : newest);
        // Without this the comparisons above would also hold if the old and the newest version
        // were the same row, and would prove nothing.
        EXPECT_NE(newest, oldVersion);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// The demo vehicles seeded without a GUID are locked by the GUID they now carry:
// Modify opens the record for editing with no message, and Cancel releases the lock.
// The next-revision editor holds no lock of its own: the vehicle is held for its save
// and given back after; while another user holds the vehicle the save is refused, said
// so, and the editor keeps what was typed.
TEST_F(VehicleSideTest, ANextRevisionOfAVehicleAnotherUserHoldsIsRefusedAndTheTypedValuesStay)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString guid = serverValue(QStringLiteral("select car_guid from car where lic_plate_num = 'SPT-941'"));
    ASSERT_FALSE(guid.isEmpty());
    const qiro::test::KeptRows kept(server.port(), QStringLiteral("car"),
                                    QStringLiteral("car_guid = '%1'").arg(guid));
    // Kept as text and run twice, before the editor opens and while the other user holds the lock,
    // so equal counts show that the refused save wrote no version.
    const QString versions = QStringLiteral("select count(*) from car where car_guid = '%1'").arg(guid);
    const QString versionsBefore = serverValue(versions);
    // The same parameters serve for locking and unlocking: the table, the vehicle's GUID as the
    // record id, and an information text.
    const QJsonArray lock{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("CAR")},
                                      {QStringLiteral("record_id"), guid},
                                      {QStringLiteral("info"), QStringLiteral("Jármű adatok - SPT-941")}}};
    // A second connection with its own user, so the lock belongs to somebody other than the admin
    // who edits.
    qiro::test::RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    ASSERT_TRUE(qiro::test::errorMessage(kissa.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)).isEmpty());
    QString shown, versionsWhileHeld;
    bool typedKept = false;
    OnModal<TNext_revision_edit_frm> editor([&](TNext_revision_edit_frm *e) {
        replaceText(e->eNAME, QStringLiteral("Vezérműszíj"));
        // Remembers how many messages there were, so that only those raised by the first OK are
        // looked at.
        const qsizetype seen = dialogs.messages().size();
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        shown = dialogs.messages().mid(seen).join(u'|');
        // Must be read before the second OK, which closes the editor. A refused save has to leave
        // it open with the typed name.
        typedKept = e->isVisible() && e->eNAME->text() == QStringLiteral("Vezérműszíj");
        versionsWhileHeld = serverValue(versions);
        // Given back by its holder, the same values are saved.
        ASSERT_TRUE(
            qiro::test::errorMessage(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)).isEmpty());
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
    });
    int carId = serverValue(QStringLiteral("select max(car_id) from car where car_guid = '%1' and deleted is null")
                                .arg(guid))
                    .toInt();
    QDate date;
    QString name, memo;
    // Here the flags are true and the plate is given, so the call saves, unlike the one that only
    // hands the values back. It returns after the second OK, once the lock is free.
    EXPECT_TRUE(EditNextRevision(carId, date, name, true, true, QStringLiteral("SPT-941"), memo));
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(shown.contains(QLatin1String("kissa"))) << shown.toStdString();
    EXPECT_TRUE(typedKept);
    EXPECT_EQ(versionsWhileHeld, versionsBefore);
    // carId is read after the call, so this looks at the version the editor reports back.
    EXPECT_EQ(serverValue(QStringLiteral("select next_revision_name from car where car_id = %1").arg(carId)),
              QStringLiteral("Vezérműszíj"));
    EXPECT_EQ(serverValues(QStringLiteral("select record_id from lock_table")), QStringList());
}

TEST_F(VehicleSideTest, AVehicleOfTheDemoCarParkIsLockedByItsGuidForEditing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A precondition of the test: the lock is looked up by GUID, so the demo data must have no
    // vehicle without one.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from car where car_guid is null or car_guid = ''")),
              QStringLiteral("0"));
    const QString guid = serverValue(QStringLiteral("select car_guid from car where lic_plate_num = 'SPT-941'"));
    QStringList lockedWhileEditing;
    bool editable = false;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("SPT-941"));
        ASSERT_EQ(w->SearchRowCount(), 1);
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        QTest::mouseClick(w->b_mod_bitbtn1, Qt::LeftButton);
        editable = w->b_save->isEnabled();
        // Read from the server while the edit is still open, as Cancel removes the row. Table name
        // and GUID are joined, giving CAR: followed by the GUID, and comparing the whole list also
        // shows that no second lock is held.
        lockedWhileEditing = serverValues(QStringLiteral("select upper(table_name) || ':' || record_id from lock_table"));
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    }));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(editable);
    EXPECT_EQ(lockedWhileEditing, QStringList{QStringLiteral("CAR:") + guid});
    EXPECT_EQ(serverValues(QStringLiteral("select record_id from lock_table")), QStringList());

    // A typed change is asked about on Cancel; No leaves the record as it was.
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("SPT-941"));
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        QTest::mouseClick(w->b_mod_bitbtn1, Qt::LeftButton);
        replaceText(static_cast<QLineEdit *>(w->Field(QStringLiteral("ebMOTOR_SERIAL_NUMBER"))),
                    QStringLiteral("G4FJ-941"));
        // Queued before Cancel, because the question comes up during the click.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    }));
    // The first part raised no message, so this single record must come from the second Cancel,
    // and its type shows it was a question.
    ASSERT_EQ(dialogs.records().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.records().first().DlgType, mtConfirmation);
    // The newest version is read, and "-" stands for null: a saved G4FJ-941 would appear here
    // instead.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(motor_serial, '-') from car where lic_plate_num = "
                                         "'SPT-941' and car_id = (select max(car_id) from car where lic_plate_num = "
                                         "'SPT-941')")),
              QStringLiteral("-"));
    EXPECT_EQ(serverValues(QStringLiteral("select record_id from lock_table")), QStringList());
}

// A customer or insurer typed and left without a choice opens its chooser with the typed
// text (the insurers' with their option); leaving it for "Mégsem" opens nothing.
TEST_F(VehicleSideTest, ATypedCustomerOrInsurerIsLookedUpOnLeaving)
{
    // With three characters as the search length the two typed below are too few to open the
    // chooser, so a lookup can only come from leaving the field. It is set before login so that
    // the client starts with it.
    serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'auto_cussearch_char'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // One row of the table: the field, the chooser mode expected for it, whether it is left
    // through Cancel, and whether a record must be open. The last has a default, so only the
    // search filter at the end of the table states it.
    struct Case
    {
        const char *field;
        int mode;
        bool toCancel;
        bool onRecord = true;
    };
    const Case cases[] = {{"ce_payer", 0, false},
                          {"ce_owner", 0, false},
                          {"ce_order", 0, false},
                          {"ce_casco_ins", 60, false},
                          {"ce_third_party_ins", 60, false},
                          {"ce_owner", 0, true},
                          {"ce_casco_ins", 60, true},
                          {"cmbeCusOwner_Search", 0, false, false}};
    QStringList asked;
    // Replaces the fixture's hook to note what was asked. The text is noted before it is
    // overwritten with the chosen name, or the list would show the result instead of what was
    // typed.
    TNeighbourServices::CustomerChooserHook() = [&](QWidget *, int, QString &text, int mode) {
        asked << QStringLiteral("%1/%2").arg(text).arg(mode);
        text = serverValue(QStringLiteral("select cus_name from customer where cus_id = 5"));
        return 5;
    };
    const QString chosenName = serverValue(QStringLiteral("select cus_name from customer where cus_id = 5"));
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.field)).arg(c.toCancel).toStdString());
        asked.clear();
        QString shown;
        bool active = false;
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            // Leaving a field is a change of focus, which needs an active window. The result is
            // checked outside, before the lookups are judged.
            active = qiro::test::showAndActivate(w);
            if (c.onRecord)
                modify(w, QStringLiteral("NFR-311"));
            auto *edit = w->findChild<TZComboEdit *>(QLatin1String(c.field));
            // The insurer fields, whose names end in _ins, are on the insurance page. That page
            // has to be in front, since a field on a hidden page cannot take the focus.
            if (QString(QLatin1String(c.field)).endsWith(QLatin1String("_ins")))
                w->pctrlCarOthersData->setCurrentWidget(w->findChild<QWidget *>(QStringLiteral("ts_insurance")));
            // Shorter than the length that opens the chooser while typing.
            replaceText(edit, QStringLiteral("Ko"));
            if (c.toCancel) {
                QTest::mouseClick(w->b_cancel, Qt::LeftButton);
            } else {
                // Tab moves the focus on and so triggers the lookup; the text is read afterwards
                // and should be the chosen customer's full name.
                QTest::keyClick(edit, Qt::Key_Tab);
                shown = edit->text();
            }
            w->Inserting = w->Modifying = false;
        }));
        ASSERT_TRUE(active);
        // A field left by Tab must ask exactly once, for example "Ko/60" for an insurer; one left
        // for Cancel must not ask at all.
        EXPECT_EQ(asked, c.toCancel ? QStringList() : QStringList{QStringLiteral("Ko/%1").arg(c.mode)});
        if (!c.toCancel) {
            EXPECT_EQ(shown, chosenName);
        }
    }
}

// A customer or insurer field, and a customer filter of the search, opens its chooser once
// the installation's number of characters is typed.
TEST_F(VehicleSideTest, TypingTheSearchLengthOfACustomerOpensItsChooser)
{
    // Three is also the length of the text typed below, so the last character is the one that
    // reaches the limit.
    serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'auto_cussearch_char'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    struct Case
    {
        const char *field;
        int mode;
        bool onRecord;
    };
    const Case cases[] = {{"ce_payer", 0, true},
                          {"ce_order", 0, true},
                          {"ce_third_party_ins", 60, true},
                          {"cmbeCusPayer_Search", 0, false},
                          {"cmbeCusOrder_Search", 0, false}};
    QStringList asked;
    // Notes the text and mode as the chooser receives them, then answers with customer 5.
    TNeighbourServices::CustomerChooserHook() = [&](QWidget *, int, QString &text, int mode) {
        asked << QStringLiteral("%1/%2").arg(text).arg(mode);
        text = serverValue(QStringLiteral("select cus_name from customer where cus_id = 5"));
        return 5;
    };
    const QString chosenName = serverValue(QStringLiteral("select cus_name from customer where cus_id = 5"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        asked.clear();
        QString shown;
        int value = -1;
        bool active = false;
        ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
            active = qiro::test::showAndActivate(w);
            if (c.onRecord)
                modify(w, QStringLiteral("NFR-311"));
            auto *edit = w->findChild<TZComboEdit *>(QLatin1String(c.field));
            if (QString(QLatin1String(c.field)).endsWith(QLatin1String("_ins")))
                w->pctrlCarOthersData->setCurrentWidget(w->findChild<QWidget *>(QStringLiteral("ts_insurance")));
            // The focus stays in the field, unlike in the test of leaving it, so the chooser has
            // to open from the typing itself.
            replaceText(edit, QStringLiteral("Kov"));
            shown = edit->text();
            // Only a search filter has its id read from the edit; for a record's field 0 is a
            // filler that is not checked.
            value = c.onRecord ? 0 : edit->CustomValue().toInt();
            w->Inserting = w->Modifying = false;
        }));
        ASSERT_TRUE(active);
        // A single entry shows that "K" and "Ko" did not open the chooser, and that the chosen
        // name put into the field did not open it a second time.
        EXPECT_EQ(asked, QStringList{QStringLiteral("Kov/%1").arg(c.mode)});
        EXPECT_EQ(shown, chosenName);
        if (!c.onRecord) {
            EXPECT_EQ(value, 5);
        }
    }
}
