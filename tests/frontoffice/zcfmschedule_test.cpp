// The appointment planner against the reference server: a day's slots with their
// capacities and the day's summary; an edit saved as the changed slot and cells only,
// under the slot's lock; capacity beyond what is free refused, a booking without
// capacity not saved; a slot with a ticket never emptied, an emptied one marked deleted;
// the day memo stored once however often it is saved. Every case uses a service type,
// capacity types and slots of its own, on tomorrow's date.
#include "../masterdata/registertestsupport.h"
#include "formatscope.h"
#include "stylesheetscope.h"
#include "qtwait.h"
#include "widgets/urlcatcher.h"
#include "widgets/widgettestsupport.h"
#include "frontoffice/reception/zcfmschedulesearch.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "controls/zgridlookup.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/reception/zcfmschedule.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "shell/zizdm.h"
#include "partners/sentmessages.h"
#include "controls/zcomboedit.h"
#include "documents/prefixes/prefixchooser.h"
#include "frontoffice/scheduling/scheduleworkers.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "shell/texteditordialog.h"

#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QUrl>
#include <QCheckBox>
#include <QComboBox>
#include <QMap>
#include <QScopeGuard>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace registertest;

namespace {

// Records the addresses handed to the desktop instead of opening a program.
class ZcfmSchedule : public RegisterTest
{
protected:
    // The date is worked out from the clock at each call and not stored. The seeded rows, the
    // windows opened by open() and the expected texts all go through this method, so they agree on
    // one day. Slots a case wants elsewhere are placed relative to it, for example
    // day().addDays(1) for the navigator.
    QDate day() const { return qiro::ClockNow().date().addDays(1); }

    // Every message the window showed, by either path.
    QString said() { return (errors + dialogs.messages()).join(u'|'); }

    // Service type 18651 with an hours type (mandatory) and an appointment-count type of
    // one a day; a booked slot that takes the day's one appointment, an empty slot and a
    // slot whose customer drew a ticket.
    void seed()
    {
        // The login comes first. A setting that the session must know from its start therefore has
        // to be inserted before seed() is called, as seedVehicles() and the case about the marks
        // do.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        serverSql(QStringLiteral("insert into zcfm_service_type (service_type_id, scheduled_flg) values (18651, 'y')"));
        // The two types cover both ways a day's capacity is found. With day_limit 0 the hours type
        // takes its total from the workers' rows in zcfm_pred_capacity, while 18652 has its total
        // of 1 from day_limit itself. The 'y' in no_empty is what makes Save refuse a booking that
        // has no hours.
        serverSql(QStringLiteral("insert into zcfm_pred_capacity_type (capacity_type_id, day_limit, no_empty) values "
                                 "(18651, 0, 'y'), (18652, 1, null)"));
        serverSql(QStringLiteral("insert into zcfm_pred_capacity_type_link (capacity_type_id, service_type_id) values "
                                 "(18651, 18651), (18652, 18651)"));
        // The names decide the order of the capacity table: "Időpont 18652" sorts before "Óra
        // 18651". Cases therefore find the count type at index 0 of Capacities() and the hours
        // type at index 1, the reverse of the id order. Renaming either type can swap those
        // indexes.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('ZCFM_SERVICE_TYPE', 1, 18651, 'Tervezett szerviz 18651'), "
                                 "('ZCFM_PRED_CAPACITY_TYPE', 1, 18651, 'Óra 18651'), "
                                 "('ZCFM_PRED_CAPACITY_TYPE', 1, 18652, 'Időpont 18652')"));
        // Two workplaces of the service type.
        serverSql(QStringLiteral("insert into terminal (terminal_id, computer_name, zcfm_display_name) values (18651, "
                                 "'TERV-18651', 'Pult 18651'), (18652, 'TERV-18652', 'Pult 18652')"));
        // Both workplaces are linked to the service type although the seeded slots all stand at
        // 18651. The second one gives the lookup case another workplace to choose, so that a saved
        // change can be told from the seeded value.
        serverSql(QStringLiteral("insert into terminal_zcfm_service (terminal_id, service_type_id) values (18651, "
                                 "18651), (18652, 18651)"));
        const QString d = day().toString(Qt::ISODate);
        // The single arg(d) fills all three dates, because QString::arg replaces every occurrence
        // of the lowest place marker. Slot 18651 has a name and a phone but no customer_memo,
        // which makes it an incomplete booking. Cases that need a complete one add the memo
        // themselves.
        serverSql(QStringLiteral("insert into zcfm_queue (queue_id, service_type_id, schedule_date, terminal_id, "
                                 "temp_lic_plate_num, temp_cus_name, temp_cus_tel, ticket_number) values (18651, 18651, "
                                 "'%1 08:00:00', 18651, 'TRV-651', 'Terv Tamás', '+36301118651', null), (18652, 18651, "
                                 "'%1 08:30:00', 18651, null, null, null, null), (18653, 18651, '%1 09:00:00', 18651, "
                                 "'TRV-653', 'Sorszámos Sára', null, 'T653')")
                      .arg(d));
        // The hours add up to 1.5 + 1 = 2.5 for the day, and the one appointment is held by 18651.
        // Slot 18652 has no capacity rows at all, so a case that saves hours into it also shows
        // that the first value of a slot gets stored.
        serverSql(QStringLiteral("insert into zcfm_queue_predcap (queue_id, capacity_type_id, capacity) values "
                                 "(18651, 18651, 1.5), (18651, 18652, 1), (18653, 18651, 1)"));
        // Two workers give four hours of the hours type that day.
        serverSql(QStringLiteral("insert into zcfm_pred_capacity (capacity_type_id, worker_id, work_date, hours) values "
                                 "(18651, 18651, '%1 00:00:00', 3), (18651, 18652, '%1 00:00:00', 1)")
                      .arg(d));
    }

    // Sets a flag setting (null: unset) for this case; the setting as it was comes back
    // when the case ends, as do rows the case added.
    void setFlag(const QString &code, const char *flag)
    {
        // The old value is read at the first call for a code and kept from then on. A case may set
        // the same flag several times, as the one about the notification marks does in its loop,
        // and TearDown must still bring back the value from before the case. Reading it again
        // would record the case's own value.
        if (!m_flags.contains(code)) {
            const QStringList had =
                serverValues(QStringLiteral("select coalesce(flag, '<null>') from system_params where code = '%1'").arg(code));
            // Three states have to be told apart later: an empty string means there was no row,
            // "<null>" means a row whose flag was null, and other text is the flag itself. The
            // coalesce in the query is what keeps a null flag from looking like a missing row.
            m_flags.insert(code, had.isEmpty() ? QString() : had.first());
        }
        // The update below changes nothing when the code has no row, so a row is made first.
        // TearDown recognises such a row by the empty string in m_flags and deletes it again.
        if (serverValues(QStringLiteral("select code from system_params where code = '%1'").arg(code)).isEmpty())
            serverSql(QStringLiteral("insert into system_params (code, params_type) values ('%1', 'F')").arg(code));
        // The flag is put in as a quoted text or as the bare word null, since a quoted 'null'
        // would be a four-letter value. Both arguments go into one arg() call, which fills the
        // markers in a single pass.
        serverSql(QStringLiteral("update system_params set flag = %1 where code = '%2'")
                      .arg(flag ? QStringLiteral("'%1'").arg(QLatin1String(flag)) : QStringLiteral("null"), code));
        // After the write the session's data module, if there is one, is asked for the flag; the
        // answer itself is not used. Windows have to be created after setFlag() for a case to see
        // the new setting in them, which is the order the cases keep.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->GetSysParamFlag(code, 0, 0, true);
    }
    void TearDown() override
    {
        // The settings are put back before the base class's TearDown, while the fixture that
        // serverSql() belongs to is still set up. A code with an empty old value had no row, so
        // its row is deleted; the others get their old flag or null back.
        for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it) {
            if (it.value().isEmpty())
                serverSql(QStringLiteral("delete from system_params where code = '%1'").arg(it.key()));
            else
                serverSql(QStringLiteral("update system_params set flag = %1 where code = '%2'")
                              .arg(it.value() == QLatin1String("<null>") ? QStringLiteral("null")
                                                                         : QStringLiteral("'%1'").arg(it.value()),
                                   it.key()));
        }
        RegisterTest::TearDown();
    }
    // Setting code to the flag as it was before the case touched it, filled by setFlag() and read
    // by TearDown(). The empty string and "<null>" are markers with a meaning of their own there.
    QMap<QString, QString> m_flags;

    void open(TZCFM_schedule_frm &w)
    {
        // The order is that of a user: the window is on the screen, a service type is chosen, then
        // the day is set. An ASSERT in here leaves this helper and not the calling case, so a case
        // that depends on loaded rows checks RowCount() itself before going on.
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The service type is found by its id in the item data, not by position, because the box
        // may hold other planned types of the reference data. findData gives -1 when the type is
        // missing, which the next check turns into a readable failure.
        const int index = w.cb_service_type->findData(18651);
        ASSERT_GE(index, 0) << "a planned service type is offered";
        w.cb_service_type->setCurrentIndex(index);
        w.SetDay(day());
    }

    static int column(TZCFM_schedule_frm &w, const char *field)
    {
        // Columns are looked up by field name since their positions are not fixed: the capacity
        // columns, named WKS_ plus the capacity type's id, depend on the service type. The result
        // is -1 when there is no such column, which one case uses to prove that a column exists.
        TZcxGridDBColumn *c = w.cxg_planTV1->ColumnByFieldName(QLatin1String(field));
        return c ? c->Index() : -1;
    }

    static int rowOf(TZCFM_schedule_frm &w, int queue)
    {
        // A row of the grid is not a row of the data set, because the grid can leave rows out.
        // RowPosition() translates the visible row into the data set's position before QUEUE_ID is
        // read there. Cases call this anew for each access, since a reload or the filter for empty
        // rows moves the slots.
        TDataSet *rows = w.cxg_planTV1->DataSource()->DataSet();
        for (int r = 0; r < w.cxg_planTV1->RowCount(); ++r)
            if (rows->ValueAt(w.cxg_planTV1->RowPosition(r), rows->FieldByName(QStringLiteral("QUEUE_ID"))).toInt() ==
                queue)
                return r;
        // A slot that is not shown gives -1. Cases rely on this to prove that a slot was filtered
        // out, and clickSlot() stops on it before it asks for a cell.
        return -1;
    }

    // Clicks the slot's row as the user does.
    static void clickSlot(TZCFM_schedule_frm &w, int queue)
    {
        const int row = rowOf(w, queue);
        ASSERT_GE(row, 0);
        // The TIME cell is the target because a slot has a time even when it is not booked. The
        // click goes to the viewport, the widget that receives mouse events in an item view, at
        // the centre of the cell's rectangle.
        const QModelIndex at = w.cxg_planTV1->model()->index(row, column(w, "TIME"));
        QTest::mouseClick(w.cxg_planTV1->viewport(), Qt::LeftButton, {}, w.cxg_planTV1->visualRect(at).center());
        // In edit mode this click also makes the window lock the slot, so a case clicks a slot
        // before it writes into it. The check proves that the focus really moved; otherwise a
        // later button press would act on another slot.
        ASSERT_EQ(w.CurrentQueueId(), queue);
    }

    bool setCell(TZCFM_schedule_frm &w, int queue, const char *field, const QVariant &value)
    {
        // False means the grid refused the edit, as it does outside edit mode or for a slot locked
        // by another user. True does not mean that the value stayed: the window may correct it
        // afterwards, for example a ZIZ mark without a phone goes back to "n". Cases therefore
        // read SlotValue() as well.
        return w.cxg_planTV1->SetCellValue(rowOf(w, queue), column(w, field), value);
    }

    // The procedures Save sent, each with its parameters by name.
    QList<QPair<QString, QVariantMap>> procedures()
    {
        // takeSent() hands over the requests recorded so far and empties the record. A case calls
        // it just before Save, so that the traffic of loading and locking is dropped and this list
        // holds what Save sent. A second call without new requests gives an empty list.
        QList<QPair<QString, QVariantMap>> out;
        // The first parameter of db.execute_procedure is the procedure's name and the second an
        // array of objects with "name" and "value". They are turned into a map so that a case can
        // ask for one parameter without depending on the order in which the window sends them.
        for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure"))) {
            QVariantMap params;
            for (const QJsonValue &param : p.at(1).toArray())
                params.insert(param.toObject().value(QStringLiteral("name")).toString(),
                              param.toObject().value(QStringLiteral("value")).toVariant());
            out << qMakePair(p.at(0).toString(), params);
        }
        return out;
    }
};

} // namespace

TEST_F(ZcfmSchedule, TheDaysSlotsShowWithTheirCapacitiesAndTheSummaryOfTheDay)
{
    // The expected figures follow from the seed. For the count type the total is the day limit 1,
    // used 1, free 0. For the hours type the total is 3 + 1 = 4 from two workers, used 1.5 + 1 =
    // 2.5, free 4 - 2.5 = 1.5.
    seed();
    TZCFM_schedule_frm w;
    open(w);
    ASSERT_EQ(w.cxg_planTV1->RowCount(), 3) << said().toStdString();
    EXPECT_EQ(w.cxg_planTV1->CellText(rowOf(w, 18651), column(w, "TEMP_CUS_NAME")), QStringLiteral("Terv Tamás"));
    EXPECT_EQ(w.cxg_planTV1->CellText(rowOf(w, 18652), column(w, "TIME")), QStringLiteral("08:30"));
    EXPECT_EQ(w.cxg_planTV1->CellText(rowOf(w, 18652), column(w, "TERMINAL_ID")), QStringLiteral("Pult 18651"))
        << "the workplace by its name";
    // The third band holds the capacity columns and is shown when the service type has capacity
    // types. The table beside the grid then has one row for each of the two seeded types.
    EXPECT_TRUE(w.cxg_planTV1->Bands(2)->Visible()) << "the service type has capacity types";
    ASSERT_EQ(w.cxg_kapacity->rowCount(), 2);
    // Sorted by name: "Időpont" then "Óra"; one appointment a day, taken by the booked slot.
    EXPECT_EQ(w.cxg_kapacity->item(0, 0)->text(), QStringLiteral("Időpont 18652"));
    const QList<TZCFM_schedule_frm::TCapacityRow> caps = w.Capacities();
    EXPECT_DOUBLE_EQ(caps[0].full, 1);
    EXPECT_DOUBLE_EQ(caps[0].used, 1);
    EXPECT_DOUBLE_EQ(caps[0].free, 0);
    EXPECT_DOUBLE_EQ(caps[1].full, 4) << "the workers' predicted hours";
    EXPECT_DOUBLE_EQ(caps[1].used, 2.5) << "the hours of both slots";
    EXPECT_DOUBLE_EQ(caps[1].free, 1.5);
    // The empty slots left out on request.
    QTest::mouseClick(w.chk_no_empty_rows, Qt::LeftButton);
    // Slots 18651 and 18653 carry a customer and stay; 18652 has none and goes. Counting alone
    // would not tell which slot was dropped, so the next check asks for 18652 by its id.
    EXPECT_EQ(w.cxg_planTV1->RowCount(), 2);
    EXPECT_EQ(rowOf(w, 18652), -1);
    // Outside edit mode nothing is edited.
    EXPECT_FALSE(setCell(w, 18651, "TEMP_CUS_NAME", QStringLiteral("Senki")));
}

// Figures and dates in the session's format: the capacity table's hours with two decimals,
// a slot's hours with the decimals they have, its record date as the grids write dates.
TEST_F(ZcfmSchedule, HoursAndRecordDatesShowInTheSessionsFormat)
{
    // The format scope is declared before the window, so it is in force when the cells are first
    // formatted. It is also destroyed after the window, as locals go in reverse order, and the
    // window never outlives the format it was built with.
    qiro::test::HungarianFormatScope hungarian;
    seed();
    // A date three days before the slot's own day, so that the text in RECORD_CREATE_DATE cannot
    // be taken from schedule_date by mistake. The time 09:05:07 shows that the hour loses its
    // leading zero while minutes and seconds keep theirs.
    const QDate made = day().addDays(-3);
    serverSql(QStringLiteral("update zcfm_queue set record_create_date = '%1 09:05:07' where queue_id = 18651")
                  .arg(made.toString(Qt::ISODate)));
    TZCFM_schedule_frm w;
    open(w);
    ASSERT_EQ(w.cxg_kapacity->rowCount(), 2);
    ASSERT_EQ(w.cxg_kapacity->item(1, 0)->text(), QStringLiteral("Óra 18651"));
    // The table writes 4, 2.5 and 1.5 with two decimals each, as "4,00", "2,50" and "1,50". The
    // same kind of value in a slot's own cell keeps just the decimals it has, so 1.5 is "1,5" and
    // 1 is "1".
    EXPECT_EQ(w.cxg_kapacity->item(1, 1)->text(), QStringLiteral("4,00"));
    EXPECT_EQ(w.cxg_kapacity->item(1, 2)->text(), QStringLiteral("2,50"));
    EXPECT_EQ(w.cxg_kapacity->item(1, 3)->text(), QStringLiteral("1,50"));
    EXPECT_EQ(w.cxg_planTV1->CellText(rowOf(w, 18651), column(w, "WKS_18651")), QStringLiteral("1,5"));
    EXPECT_EQ(w.cxg_planTV1->CellText(rowOf(w, 18653), column(w, "WKS_18651")), QStringLiteral("1"));
    EXPECT_EQ(w.cxg_planTV1->CellText(rowOf(w, 18651), column(w, "RECORD_CREATE_DATE")),
              made.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 9:05:07"));
    // The hours stay as they were read, so that the day's sums still add them up.
    EXPECT_DOUBLE_EQ(w.Capacities()[1].used, 2.5);
}

TEST_F(ZcfmSchedule, SaveSendsOnlyTheChangedSlotAndCellUnderTheSlotsLock)
{
    seed();
    TZCFM_schedule_frm w;
    open(w);
    // Modify alone locks nothing that this case looks for; the lock row appears once slot 18652 is
    // focused. The record's id is compared as text because lock_table is asked with the quoted
    // '18652'.
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    ASSERT_TRUE(w.EditMode());
    clickSlot(w, 18652);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'ZCFM_QUEUE' and "
                                         "record_id = '18652'")),
              QStringLiteral("1"))
        << "the focused slot is locked for the edit";
    ASSERT_TRUE(setCell(w, 18652, "TEMP_CUS_NAME", QStringLiteral("Új Ügyfél"))) << said().toStdString();
    ASSERT_TRUE(setCell(w, 18652, "TEMP_LIC_PLATE_NUM", QStringLiteral("NEW-652")));
    // One hour fits into the 1.5 still free, so it is not refused. The count type's box is left
    // alone on purpose: Save must then send one capacity call and not one for each capacity type.
    ASSERT_TRUE(setCell(w, 18652, "WKS_18651", QStringLiteral("1")));
    // Empties the record of requests, which by now holds the loading of the day and the taking of
    // the lock. Without this, procedures() below could include calls that Save did not make.
    takeSent();
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_FALSE(w.EditMode()) << said().toStdString();
    const auto sent = procedures();
    // Three cells were changed in one slot, yet two calls are expected: one for the single changed
    // capacity, one for the slot's own fields together. The capacity is written before the slot,
    // and the case pins that order.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].first, QStringLiteral("WRITE_ZCFM_QUEUE_PREDCAP"));
    EXPECT_EQ(sent[1].first, QStringLiteral("ZCFM_UPDATE_QUEUE"));
    EXPECT_EQ(sent[1].second.value(QStringLiteral("pQUEUE_ID")).toInt(), 18652);
    // The two typed fields and the user who changed the row are read in one query. The expected
    // user id is looked up by the name "admin", so the case does not depend on the id the
    // reference data gives that user.
    EXPECT_EQ(serverValue(QStringLiteral("select temp_cus_name || '|' || temp_lic_plate_num || '|' || "
                                         "record_modify_usr from zcfm_queue where queue_id = 18652")),
              QStringLiteral("Új Ügyfél|NEW-652|") + serverValue(QStringLiteral("select user_id from users where "
                                                                               "username = 'admin'")));
    EXPECT_EQ(serverValue(QStringLiteral("select capacity from zcfm_queue_predcap where queue_id = 18652 and "
                                         "capacity_type_id = 18651")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'ZCFM_QUEUE' and "
                                         "record_id = '18652'")),
              QStringLiteral("0"))
        << "Save releases the slot";
    // A second Save with nothing changed sends nothing.
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    // After the first Save the window has to treat the stored values as unchanged. If it went on
    // comparing with the values read at opening, this second Save would send the same slot again.
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_TRUE(procedures().isEmpty());
}

TEST_F(ZcfmSchedule, CapacityBeyondWhatIsFreeIsRefusedAndABookingWithoutCapacityIsNotSaved)
{
    seed();
    TZCFM_schedule_frm w;
    open(w);
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    clickSlot(w, 18652);
    // The day's one appointment is held by slot 18651, so nothing is free for 18652. The result of
    // setCell() is not checked here: what matters is the message naming the capacity type and the
    // value 0 that the slot ends up with.
    setCell(w, 18652, "WKS_18652", QStringLiteral("1"));
    EXPECT_TRUE(said().contains(QStringLiteral("Időpont 18652"))) << said().toStdString();
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("WKS_18652")).toDouble(), 0) << "the box returns to unticked";
    // Messages reach the user by two paths, the error list and the recorded dialogs, so their
    // counts are added. Comparing this sum later shows that an edit was silent, whichever path a
    // message would have taken.
    const qsizetype shownBefore = errors.size() + dialogs.records().size();
    // Lowering is never refused.
    clickSlot(w, 18651);
    ASSERT_TRUE(setCell(w, 18651, "WKS_18652", QStringLiteral("0")));
    EXPECT_EQ(errors.size() + dialogs.records().size(), shownBefore) << said().toStdString();
    // The cell itself accepts the 0, as lowering frees hours. The refusal comes at Save, because
    // slot 18651 still has a customer and its service type demands the hours type.
    ASSERT_TRUE(setCell(w, 18651, "WKS_18651", QStringLiteral("0")));
    takeSent();
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_TRUE(w.EditMode()) << "Save stops";
    EXPECT_TRUE(said().contains(QStringLiteral("Óra 18651"))) << said().toStdString();
    // The check runs before anything is written: the count lowered a moment ago was a valid
    // change, but it is not sent either. The database still has 1.5 hours, and Cancel reads that
    // value back into the grid.
    EXPECT_TRUE(procedures().isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select capacity from zcfm_queue_predcap where queue_id = 18651 and "
                                         "capacity_type_id = 18651")),
              QStringLiteral("1.5"));
    QTest::mouseClick(w.btn_cancel, Qt::LeftButton);
    EXPECT_FALSE(w.EditMode());
    EXPECT_EQ(w.SlotValue(18651, QStringLiteral("WKS_18651")).toDouble(), 1.5) << "Nem ment reloads";
}

TEST_F(ZcfmSchedule, ASlotWithATicketIsNeverEmptiedAndAnEmptiedSlotIsMarkedDeleted)
{
    seed();
    TZCFM_schedule_frm w;
    open(w);
    // Delete is pressed without pressing Modify first. The refused slot keeps its customer, and
    // Cancel then leaves whatever edit the button began, so that the second half starts from a
    // fresh state.
    clickSlot(w, 18653);
    QTest::mouseClick(w.btn_del, Qt::LeftButton);
    EXPECT_TRUE(said().contains(QStringLiteral("already exist"))) << said().toStdString();
    EXPECT_EQ(w.SlotValue(18653, QStringLiteral("TEMP_CUS_NAME")).toString(), QStringLiteral("Sorszámos Sára"));
    QTest::mouseClick(w.btn_cancel, Qt::LeftButton);
    clickSlot(w, 18651);
    QTest::mouseClick(w.btn_del, Qt::LeftButton);
    EXPECT_TRUE(w.SlotValue(18651, QStringLiteral("TEMP_CUS_NAME")).toString().isEmpty());
    // The emptying is a change in the window until this Save; the row on the server is not touched
    // by the button. Afterwards the row still exists, with its name null and record_deleted set,
    // which the query shows as "-y".
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(temp_cus_name, '-') || record_deleted from zcfm_queue where "
                                         "queue_id = 18651")),
              QStringLiteral("-y"));
    // The seeded 1.5 and 1 must have become zeros in rows that are kept. In SQL a sum over no rows
    // is null and not 0, so the expected "0" also shows that the capacity rows were not removed.
    EXPECT_EQ(serverValue(QStringLiteral("select sum(capacity) from zcfm_queue_predcap where queue_id = 18651")),
              QStringLiteral("0"));
    // The slot with the ticket is looked at once more in the database, because the Save belonged
    // to the same window in which its deletion had been tried and refused.
    EXPECT_EQ(serverValue(QStringLiteral("select temp_cus_name from zcfm_queue where queue_id = 18653")),
              QStringLiteral("Sorszámos Sára"));
}

TEST_F(ZcfmSchedule, TheDayMemoIsStoredOnceHoweverOftenItIsSaved)
{
    seed();
    TZCFM_schedule_frm w;
    open(w);
    EXPECT_TRUE(w.de_date_memo->isReadOnly()) << "outside edit mode";
    // The first pass creates the memo's row and the second has to change that same row.
    // selectAll() before typing makes the new text replace the old one; without it the second text
    // would be mixed into the first.
    for (const char *text : {"Reggel emeles foglalt", "Delutan karbantartas"}) {
        QTest::mouseClick(w.btn_edit, Qt::LeftButton);
        w.de_date_memo->setFocus();
        w.de_date_memo->selectAll();
        QTest::keyClicks(w.de_date_memo, QString::fromUtf8(text));
        QTest::mouseClick(w.btn_save, Qt::LeftButton);
    }
    // serverValues() gives a value for each row found, so comparing with a list of one text checks
    // two things together: that a single row exists and that it holds the later memo.
    EXPECT_EQ(serverValues(QStringLiteral("select day_memo from zcfm_queue_memo where service_type_id = 18651")),
              QStringList{QStringLiteral("Delutan karbantartas")});
}

// The workplace, worker, job category, model and engine cells offer the service type's
// and the brand's entries; a workplace chosen in the cell's list is saved as its id.
TEST_F(ZcfmSchedule, LookupCellsOfferTheServiceTypesEntriesAndSaveTheChosenId)
{
    seed();
    // The workers offered are those linked to the customer type named by the service type. Szilárd
    // gets that link through custype_link; Kata gets none, so she is the counterexample that must
    // not show up.
    serverSql(QStringLiteral("insert into custype (custype_id, description) values (18651, 'Szerelők 18651')"));
    serverSql(QStringLiteral("update zcfm_service_type set custype_id = 18651 where service_type_id = 18651"));
    serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name) values (18651, 1, 'Szerelő "
                             "Szilárd 18651'), (18652, 1, 'Kívülálló Kata 18652')"));
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values (18651, 18651, "
                             "18651)"));
    serverSql(QStringLiteral("insert into zcfm_queue_item_cat (queue_item_cat_id, service_type_id) values (18651, "
                             "18651)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_QUEUE_ITEM_CAT', 1, 18651, 'Olajcsere 18651')"));
    // A model and an engine of the session's brand (any brand when it has none).
    const int brand = Tdata_mod::Instance() && Tdata_mod::Instance()->CurrentBrandId() > 0
                          ? Tdata_mod::Instance()->CurrentBrandId()
                          : 1;
    // Both models have the same brand, filled in by one arg() as the marker %1 occurs twice. They
    // differ in the deleted mark alone, so the missing second model can be put down to that mark.
    serverSql(QStringLiteral("insert into ncar_model (model_id, brand_id, model, deleted) values (18651, %1, "
                             "'Tervmodell 18651', null), (18652, %1, 'Törölt modell 18652', 'y')")
                  .arg(brand));
    serverSql(QStringLiteral("insert into ncar_motortype (ncar_motortype_id, brand_id, motortype) values (18651, %1, "
                             "'TRV 1.6 18651')")
                  .arg(brand));
    TZCFM_schedule_frm w;
    open(w);
    // Gives the texts that a column's list offers. Each lookup item is a pair of the stored value
    // and the text shown, and the text is the second part.
    const auto names = [&](const char *field) {
        QStringList out;
        for (const auto &item : ColumnLookupItems(w.cxg_planTV1->ColumnByFieldName(QLatin1String(field))))
            out << item.second;
        return out;
    };
    // The workplaces, workers and job categories are compared as whole lists, since they depend on
    // rows of this service type and an extra entry would be an error. Models and engines belong to
    // a brand that may have others, so these are checked with contains().
    EXPECT_EQ(names("TERMINAL_ID"), (QStringList{QStringLiteral("Pult 18651"), QStringLiteral("Pult 18652")}));
    EXPECT_EQ(names("CUS_LINK_ID"), QStringList{QStringLiteral("Szerelő Szilárd 18651")})
        << "only the workers of the service type's group";
    EXPECT_EQ(names("QUEUE_ITEM_CAT_ID"), QStringList{QStringLiteral("Olajcsere 18651")});
    EXPECT_TRUE(names("TEMP_MODEL").contains(QStringLiteral("Tervmodell 18651")));
    EXPECT_FALSE(names("TEMP_MODEL").contains(QStringLiteral("Törölt modell 18652"))) << "deleted models are not offered";
    EXPECT_TRUE(names("TEMP_MOTORTYPE").contains(QStringLiteral("TRV 1.6 18651")));

    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    clickSlot(w, 18652);
    QIRO_WAIT_TRUE(w.cxg_planTV1->isVisible(), 5000);
    w.cxg_planTV1->setFocus();
    // The cell is made current and then opened with F2, the way a user without a mouse does it.
    // The focus is set first because the key press is meant for the grid's current cell.
    const QModelIndex cell = w.cxg_planTV1->model()->index(rowOf(w, 18652), column(w, "TERMINAL_ID"));
    w.cxg_planTV1->setCurrentIndex(cell);
    QTest::keyClick(w.cxg_planTV1, Qt::Key_F2);
    QComboBox *editor = nullptr;
    // The grid may have more than one child called CellEditor, so the visible one is taken. If
    // none is open, the pointer stays null and the case stops at the check with a clear message.
    for (QComboBox *e : w.cxg_planTV1->findChildren<QComboBox *>(QStringLiteral("CellEditor")))
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr) << "the workplace cell opens a list";
    const int other = editor->findText(QStringLiteral("Pult 18652"));
    ASSERT_GE(other, 0);
    editor->setCurrentIndex(other);
    // QComboBox sends activated() when the user picks an entry, not when setCurrentIndex() is
    // called. The signal is therefore sent by hand, so that code listening for a user's choice
    // sees one.
    emit editor->activated(other);
    QCoreApplication::processEvents();
    QTest::keyClick(w.cxg_planTV1, Qt::Key_Return);
    EXPECT_EQ(w.cxg_planTV1->CellText(rowOf(w, 18652), column(w, "TERMINAL_ID")), QStringLiteral("Pult 18652"));
    takeSent();
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_EQ(said(), QString());
    bool sent = false;
    // The id and not the shown text must be sent, so pTERMINAL_ID is compared as a number for the
    // one slot that was edited. The flag stays false when no such call is found, and the case
    // fails in that situation as well.
    for (const auto &[procedure, params] : procedures())
        if (procedure == QLatin1String("ZCFM_UPDATE_QUEUE") && params.value(QStringLiteral("pQUEUE_ID")).toInt() == 18652)
            sent = params.value(QStringLiteral("pTERMINAL_ID")).toInt() == 18652;
    EXPECT_TRUE(sent);
    EXPECT_EQ(serverValue(QStringLiteral("select terminal_id from zcfm_queue where queue_id = 18652")),
              QStringLiteral("18652"));
}

// The window's header: the navigator and the date edit keep in step and either loads the
// day; "Rögzítve hamarabb mint" keeps only slots booked before that day; Insert in the
// grid starts an edit; the grid's column widths come back at the next opening.
TEST_F(ZcfmSchedule, NavigatorCreatedBeforeInsertAndTheSavedLayout)
{
    seed();
    // The neighbour day gets a single slot, 18654, while the planned day has three. The row counts
    // 1 and 3 are thus enough to tell which of the two days is loaded after each move.
    const QDate other = day().addDays(1);
    serverSql(QStringLiteral("insert into zcfm_queue (queue_id, service_type_id, schedule_date, terminal_id, "
                             "temp_lic_plate_num, temp_cus_name) values (18654, 18651, '%1 10:00:00', 18651, 'TRV-654', "
                             "'Másnapi Márta')")
                  .arg(other.toString(Qt::ISODate)));
    // Slot 18651 was recorded ten days before the planned day and the two others one day before
    // it. The limit used below lies five days before, between the two dates, so the filter keeps
    // one slot of three.
    serverSql(QStringLiteral("update zcfm_queue set record_create_date = '%1 09:00:00' where queue_id = 18651")
                  .arg(day().addDays(-10).toString(Qt::ISODate)));
    serverSql(QStringLiteral("update zcfm_queue set record_create_date = '%1 09:00:00' where queue_id in (18652, "
                             "18653)")
                  .arg(day().addDays(-1).toString(Qt::ISODate)));
    int width = 0;
    {
        TZCFM_schedule_frm w;
        open(w);
        ASSERT_EQ(w.cx_DateNavigator->SelectionFirst(), day()) << "the navigator shows the day";
        QIRO_WAIT_TRUE(w.cx_DateNavigator->isVisible(), 5000);
        // PointOfDate() gives a negative x when the date is not on the month shown. This happens
        // when the planned day is the last of its month and the next day falls into the following
        // one; the navigator is then turned to that month before the click.
        const QPoint at = w.cx_DateNavigator->PointOfDate(other);
        if (at.x() < 0)
            w.cx_DateNavigator->ShowMonth(other);
        QTest::mouseClick(w.cx_DateNavigator, Qt::LeftButton, {}, w.cx_DateNavigator->PointOfDate(other));
        EXPECT_EQ(qiro::ToOptionalQDate(w.de_date->Date()), other);
        ASSERT_EQ(w.cxg_planTV1->RowCount(), 1);
        EXPECT_EQ(w.SlotValue(18654, QStringLiteral("TEMP_CUS_NAME")).toString(), QStringLiteral("Másnapi Márta"));
        // The other direction of the same link: the day is set from the program and the
        // navigator's selection has to follow. Returning here also gives the filter checks below
        // the three seeded slots again.
        w.SetDay(day());
        EXPECT_EQ(w.cx_DateNavigator->SelectionFirst(), day());
        ASSERT_EQ(w.cxg_planTV1->RowCount(), 3);

        // Setting the date does not reload by itself in this case; the refresh button applies the
        // limit. Clearing works in the same way, with an empty date converted from a null QDate.
        w.de_create_before->SetDate(qiro::ToDateTime(day().addDays(-5)));
        QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
        ASSERT_EQ(w.cxg_planTV1->RowCount(), 1) << "only the slot booked ten days before";
        EXPECT_EQ(w.SlotValue(18651, QStringLiteral("TEMP_CUS_NAME")).toString(), QStringLiteral("Terv Tamás"));
        w.de_create_before->SetDate(qiro::ToDateTime(QDate()));
        QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
        EXPECT_EQ(w.cxg_planTV1->RowCount(), 3) << "an empty date keeps every slot";

        QIRO_WAIT_TRUE(w.cxg_planTV1->isVisible(), 5000);
        w.cxg_planTV1->setFocus();
        QTest::keyClick(w.cxg_planTV1, Qt::Key_Insert);
        EXPECT_TRUE(w.EditMode());
        QTest::mouseClick(w.btn_cancel, Qt::LeftButton);

        TZcxGridDBColumn *name = w.cxg_planTV1->ColumnByFieldName(QStringLiteral("TEMP_CUS_NAME"));
        // The new width is taken relative to the present one, so it differs from the default
        // whatever that is. A fixed number could happen to equal the default, and the case would
        // then pass without anything being stored.
        width = name->Width() + 47;
        name->SetWidth(width);
        QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
        EXPECT_EQ(w.cxg_planTV1->ColumnByFieldName(QStringLiteral("TEMP_CUS_NAME"))->Width(), width)
            << "a reload keeps the width";
        // The layout is written when the window closes. The block around it ends right after, so
        // the first window is gone before the second one is created and reads the layout.
        QTest::mouseClick(w.btn_close, Qt::LeftButton);
    }
    TZCFM_schedule_frm again;
    open(again);
    EXPECT_EQ(again.cxg_planTV1->ColumnByFieldName(QStringLiteral("TEMP_CUS_NAME"))->Width(), width)
        << "the layout saved at closing";
}

// Light commercial customers carry '#' where the installation names their customer type,
// problematic ones '!'; Print hands the slot grid to the export and print window and the
// log opens the slot's change log headed by the service type, workplace, day and time.
TEST_F(ZcfmSchedule, MarksPrintAndTheSlotsChangeLog)
{
    // The setting stands in the database before seed() logs in. It is a numeric one and not set
    // through setFlag(), so TearDown knows nothing of it and the guard below removes it, also when
    // an ASSERT ends the case early.
    serverSql(QStringLiteral("insert into system_params (code, params_type, num_value) values "
                             "('light_commercial_vhc_custype', 'N', 18651)"));
    const auto unset = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from system_params where code = 'light_commercial_vhc_custype'"));
    });
    seed();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, problematic_flag) values (18651, 'Terv Tamás', "
                             "'y'), (18652, 'Sorszámos Sára', null)"));
    // Customer 18652 is linked to the type that the setting names and so gets '#'. Customer 18651
    // is problematic but has no such link, so each of the two marks is seen on its own.
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (18652, 18652, "
                             "18651)"));
    serverSql(QStringLiteral("update zcfm_queue set cus_id = 18651 where queue_id = 18651"));
    serverSql(QStringLiteral("update zcfm_queue set cus_id = 18652 where queue_id = 18653"));
    TZCFM_schedule_frm w;
    open(w);
    EXPECT_TRUE(w.cxg_planTV1->ColumnByFieldName(QStringLiteral("LCV"))->Visible());
    // For each slot the two marks are given side by side, with an empty text where no mark is due.
    // The slot without a customer has neither, which shows that a missing customer does not count
    // as a marked one.
    struct Case { int queue; const char *lcv; const char *problem; } cases[] = {
        {18651, "", "!"}, {18652, "", ""}, {18653, "#", ""}};
    for (const Case &c : cases) {
        EXPECT_EQ(w.cxg_planTV1->CellText(rowOf(w, c.queue), column(w, "LCV")), QLatin1String(c.lcv)) << c.queue;
        EXPECT_EQ(w.cxg_planTV1->CellText(rowOf(w, c.queue), column(w, "PROBLEMATIC_FLAG")), QLatin1String(c.problem))
            << c.queue;
    }

    QWidget *printed = nullptr;
    // The handler that would open the export and print window is replaced by one that notes the
    // control it was given. The former handler is put back by the guard, because the replacement
    // refers to a local variable of this case.
    const GridExportPrintHandler before =
        SetGridExportPrintHandler([&printed](const TGridExportPrintArgs &args) { printed = args.control; });
    const auto restore = qScopeGuard([before] { SetGridExportPrintHandler(before); });
    QTest::mouseClick(w.btn_print, Qt::LeftButton);
    EXPECT_EQ(printed, w.cxg_planTV1);

    QVariantList logged;
    const bool had = TModuleOpeners::IsRegistered(QStringLiteral("ShowMixedLog"));
    ASSERT_FALSE(had) << "the admin area is not part of these tests";
    // The opener notes its arguments and reports success by returning true. It refers to a local
    // list, so it has to be unregistered before the case ends; the guard is declared after the
    // list and therefore runs before the list is destroyed.
    TModuleOpeners::Register(QStringLiteral("ShowMixedLog"), [&logged](QWidget *, const QVariantList &args) {
        logged = args;
        return true;
    });
    const auto unregister = qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("ShowMixedLog")); });
    clickSlot(w, 18652);
    QTest::mouseClick(w.btn_log, Qt::LeftButton);
    ASSERT_EQ(logged.size(), 3);
    EXPECT_EQ(logged.at(0).toString(), QStringLiteral("ZCFM_QUEUE"));
    EXPECT_EQ(logged.at(1).toInt(), 18652);
    // The third argument is the log's heading. With the fallback word it reads "Tervezett szerviz
    // 18651 - Terminal 18651 - " followed by the short date, two blanks, a dash and "08:30". The
    // workplace appears by its id here, not by its display name as in the grid.
    EXPECT_EQ(logged.at(2).toString(), QStringLiteral("Tervezett szerviz 18651 - %1 18651 - %2  - 08:30")
                                           .arg(GetLangText(1000893, QStringLiteral("Terminal")),
                                                qiro::ShortDateText(day())));
}

// The ZIZ and EMAIL marks show only where messages can be sent and the planner's
// notification of that kind is on.
TEST_F(ZcfmSchedule, NotificationMarksFollowTheSendingSettings)
{
    seed();
    // A null pointer stands for a setting that is unset. The third row shows that either sending
    // system is enough for both columns: with only e-mail enabled the ZIZ column still appears.
    // The second and fourth rows show that each column also needs the notification setting of its
    // own kind.
    struct Case { const char *ziz, *email, *zizNote, *emailNote; bool zizShown, emailShown; } cases[] = {
        {nullptr, nullptr, "y", "y", false, false},
        {"y", nullptr, "y", nullptr, true, false},
        {nullptr, "y", "y", "y", true, true},
        {"y", "y", nullptr, "y", false, true},
    };
    for (const Case &c : cases) {
        setFlag(QStringLiteral("ZIZ_system_enabled"), c.ziz);
        setFlag(QStringLiteral("EMail_system_enabled"), c.email);
        setFlag(QStringLiteral("ZCFM_ziz_notification"), c.zizNote);
        setFlag(QStringLiteral("ZCFM_email_notification"), c.emailNote);
        // A new window is opened for each row of the table, after the four flags are written, so
        // its columns are arranged under the settings of that row.
        TZCFM_schedule_frm w;
        open(w);
        EXPECT_EQ(w.cxg_planTV1->ColumnByFieldName(QStringLiteral("ZIZ"))->Visible(), c.zizShown)
            << c.ziz << c.email << c.zizNote << c.emailNote;
        EXPECT_EQ(w.cxg_planTV1->ColumnByFieldName(QStringLiteral("EMAIL"))->Visible(), c.emailShown)
            << c.ziz << c.email << c.zizNote << c.emailNote;
    }
}

// With notification after booking on, Save opens the sending window for every slot whose
// ZIZ or EMAIL mark is set, filled with the slot's appointment; a slot already told at
// that address is passed over without a question.
TEST_F(ZcfmSchedule, SaveNotifiesMarkedSlotsOnceAtTheirAddress)
{
    seed();
    setFlag(QStringLiteral("ZCFM_notification_after_order"), "y");
    // The slot already has a phone from the seed; the address and both marks are added here. The
    // other slots keep their marks unset, so the requests seen below can come from this slot
    // alone.
    serverSql(QStringLiteral("update zcfm_queue set ziz = 'y', email = 'y', temp_cus_email = 'terv18651@pelda.hu', "
                             "customer_memo = 'Olajcsere' where queue_id = 18651"));
    QList<TZizSendRequest> sent;
    // The hook is taken by reference, so assigning to it changes what the window will call. The
    // replacement collects the requests and returns true as if each had been sent, and the guard
    // restores the former hook before the list it writes to goes away.
    auto &hook = TsmsDM::SendZizDialogHook();
    const auto before = hook;
    hook = [&sent](QWidget *, const TZizSendRequest &request) {
        sent << request;
        return true;
    };
    const auto restore = qScopeGuard([&hook, before] { hook = before; });
    TZCFM_schedule_frm w;
    open(w);
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    // Nothing was edited between Modify and Save, and the sending window is still expected. The
    // marks of the slot decide about notification and not whether the slot was changed in this
    // edit.
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_EQ(said(), QString());
    ASSERT_EQ(sent.size(), 2) << "one ZIZ and one e-mail for the one marked slot";
    // The ZIZ is offered before the e-mail. Here type 24 goes with the phone number and type 23
    // with the e-mail address, and both name the slot by its id in the events text, which later
    // links a sent message to its slot.
    EXPECT_EQ(sent.at(0).zizTypeId, 24);
    EXPECT_EQ(sent.at(0).recipient, QStringLiteral("+36301118651"));
    EXPECT_EQ(sent.at(0).events, QStringLiteral("18651"));
    EXPECT_EQ(sent.at(1).zizTypeId, 23);
    EXPECT_EQ(sent.at(1).recipient, QStringLiteral("terv18651@pelda.hu"));
    EXPECT_FALSE(w.EditMode());

    // The ZIZ went out earlier to that phone; only the e-mail is offered again.
    serverSql(QStringLiteral("insert into ziz (id, ziz_type_id, ziz_recipient) values (18651, 24, '+36301118651')"));
    // Whether a slot was already told is found through three tables: the message with its
    // recipient, the event whose text is the slot's id, and the link between them. Type, phone and
    // slot all match here, so the ZIZ is passed over; no e-mail was recorded, so that one comes
    // again.
    serverSql(QStringLiteral("insert into ziz_event (id, event, ziz_type_id) values (18651, '18651', 24)"));
    serverSql(QStringLiteral("insert into ziz_event_lnk (event_id, ziz_id) values (18651, 18651)"));
    sent.clear();
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).zizTypeId, 23);
    // By hand (the grid's pop-up menu) the told slot is asked about first; No sends
    // nothing, Yes opens the sending window again.
    clickSlot(w, 18651);
    ASSERT_TRUE(w.cxg_planTV1->actions().contains(w.m_send_ziz));
    sent.clear();
    // The answer has to be prepared before the action is triggered, because the question is asked
    // inside trigger(). The action is run directly after checking that it belongs to the grid's
    // actions.
    dialogs.answerNext(mrNo);
    w.m_send_ziz->trigger();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(said().contains(QStringLiteral("+36301118651"))) << said().toStdString();
    dialogs.answerNext(mrYes);
    w.m_send_ziz->trigger();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).zizTypeId, 24);
}

// "Show all messages" lists what the slot's customer was sent about this slot, not what
// went about the customer's other slots.
TEST_F(ZcfmSchedule, AllMessagesOfASlotAreTheOnesSentAboutIt)
{
    seed();
    const QString customer = serverValue(QStringLiteral("select min(cus_id) from customer"));
    serverSql(QStringLiteral("update zcfm_queue set cus_id = %1 where queue_id = 18651").arg(customer));
    // Both messages went to the same customer and are of the same type. They differ in the event,
    // 18651 against 18653, so a list chosen by customer alone would show two texts and fail the
    // case.
    serverSql(QStringLiteral("insert into ziz (id, ziz_type_id, recipient_id, ziz_recipient, ziz_text) values (18671, "
                             "24, %1, '+36301118651', 'Időpont 18651'), (18672, 24, %1, '+36301118653', 'Időpont "
                             "18653')")
                  .arg(customer));
    serverSql(QStringLiteral("insert into ziz_event (id, event, ziz_type_id) values (18671, '18651', 24), (18672, "
                             "'18653', 24)"));
    serverSql(QStringLiteral("insert into ziz_event_lnk (event_id, ziz_id) values (18671, 18671), (18672, 18672)"));
    // The messages are removed at the end of the case, the links first and then the events and
    // messages they refer to. The guard does this even when a check above stops the case.
    const auto drop = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from ziz_event_lnk where event_id in (18671, 18672)"));
        serverSql(QStringLiteral("delete from ziz_event where id in (18671, 18672)"));
        serverSql(QStringLiteral("delete from ziz where id in (18671, 18672)"));
    });
    TZCFM_schedule_frm w;
    open(w);
    clickSlot(w, 18651);
    QStringList texts;
    // The handler is set up before the action, since trigger() does not return while the modal
    // window is open. It searches, collects the text column and closes the window with reject(),
    // which lets the case go on.
    OnModal<Tsms_allshow_frm> list([&texts](Tsms_allshow_frm *f) {
        QTest::mouseClick(f->btn_search, Qt::LeftButton);
        // The column is found by its field name without regard to case, so the check does not
        // depend on where the column stands in the list.
        for (int c = 0; c < f->tv->ColumnCount(); ++c)
            if (f->tv->GetColumn(c)->FieldName().compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
                for (int r = 0; r < f->tv->RowCount(); ++r)
                    texts << f->tv->CellText(r, c);
        f->reject();
    });
    ASSERT_TRUE(w.cxg_planTV1->actions().contains(w.m_show_messages));
    w.m_show_messages->trigger();
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(texts, QStringList{QStringLiteral("Időpont 18651")});
}

// Where the marks are offered: a phone typed sets ZIZ, a ZIZ mark without a phone is
// refused with its message; an address that is no e-mail address is refused and clears
// EMAIL; a typed customer name drops the register customer.
TEST_F(ZcfmSchedule, ContactCellsKeepTheNotificationMarksHonest)
{
    seed();
    // The e-mail system is not enabled here, yet the EMAIL mark works in this case. One enabled
    // sending system is enough to offer both marks when their notification settings are on.
    for (const char *code : {"ZIZ_system_enabled", "ZCFM_ziz_notification", "ZCFM_email_notification"})
        setFlag(QLatin1String(code), "y");
    serverSql(QStringLiteral("update zcfm_queue set cus_id = 18651 where queue_id = 18651"));
    TZCFM_schedule_frm w;
    open(w);
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    clickSlot(w, 18652);
    // The grid accepts the value, hence true, and the window then takes it back to "n" because the
    // slot has no phone. Reading SlotValue() afterwards is what shows the refusal.
    ASSERT_TRUE(setCell(w, 18652, "ZIZ", QStringLiteral("y")));
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("ZIZ")).toString(), QStringLiteral("n"));
    EXPECT_TRUE(said().contains(QStringLiteral("legalább egy telefonszám"))) << said().toStdString();
    // The planner is taken to the phone the message needs.
    QIRO_WAIT_EQ(w.cxg_planTV1->currentIndex().column(), column(w, "TEMP_CUS_TEL"), 5000);
    // Typing the phone sets the ZIZ mark without a further click, and the address below does the
    // same for EMAIL. The message count is taken after both, so that the next message can be put
    // down to the bad address.
    ASSERT_TRUE(setCell(w, 18652, "TEMP_CUS_TEL", QStringLiteral("+36301118652")));
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("ZIZ")).toString(), QStringLiteral("y"));
    ASSERT_TRUE(setCell(w, 18652, "TEMP_CUS_EMAIL", QStringLiteral("ugyfel18652@pelda.hu")));
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("EMAIL")).toString(), QStringLiteral("y"));
    const qsizetype shown = errors.size() + dialogs.records().size();
    ASSERT_TRUE(setCell(w, 18652, "TEMP_CUS_EMAIL", QStringLiteral("nem-cim")));
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("EMAIL")).toString(), QStringLiteral("n"));
    EXPECT_GT(errors.size() + dialogs.records().size(), shown) << "the address is refused with a message";
    // The focus is first moved away to the TIME column. The wait below would otherwise prove
    // nothing if the address cell had already been the current one.
    w.cxg_planTV1->setCurrentIndex(w.cxg_planTV1->model()->index(rowOf(w, 18652), column(w, "TIME")));
    ASSERT_TRUE(setCell(w, 18652, "EMAIL", QStringLiteral("y")));
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("EMAIL")).toString(), QStringLiteral("n"));
    QIRO_WAIT_EQ(w.cxg_planTV1->currentIndex().column(), column(w, "TEMP_CUS_EMAIL"), 5000);
    clickSlot(w, 18651);
    // The slot was linked to a customer of the register. A name typed over it no longer belongs to
    // that customer, so the link has to go, or the slot would show one name and point to another
    // person's record.
    ASSERT_TRUE(setCell(w, 18651, "TEMP_CUS_NAME", QStringLiteral("Más Név")));
    EXPECT_TRUE(w.SlotValue(18651, QStringLiteral("CUS_ID")).toString().isEmpty());
    QTest::mouseClick(w.btn_cancel, Qt::LeftButton);
}

// Two planners open the same day before either wrote its first memo: the later Save
// lands on the row the first one made, never a second row of its own.
TEST_F(ZcfmSchedule, TwoPlannersWritingTheFirstMemoOfADayShareOneRow)
{
    // Both windows are opened before either saves, so each has read the day without a memo row.
    // The second Save thus starts from an outdated picture, which is the situation this case is
    // about.
    seed();
    TZCFM_schedule_frm first;
    open(first);
    TZCFM_schedule_frm second;
    open(second);
    // Does one whole edit in the given window: Modify, replace the memo, Save. Each call leaves
    // edit mode again, so the two windows never edit at the same moment and the outdated key is
    // the one thing being tested.
    const auto write = [](TZCFM_schedule_frm &w, const QString &text) {
        QTest::mouseClick(w.btn_edit, Qt::LeftButton);
        w.de_date_memo->setFocus();
        w.de_date_memo->selectAll();
        QTest::keyClicks(w.de_date_memo, text);
        QTest::mouseClick(w.btn_save, Qt::LeftButton);
    };
    write(first, QStringLiteral("Elso tervezo"));
    write(second, QStringLiteral("Masodik tervezo"));
    EXPECT_EQ(said(), QString());
    EXPECT_EQ(serverValues(QStringLiteral("select day_memo from zcfm_queue_memo where service_type_id = 18651")),
              QStringList{QStringLiteral("Masodik tervezo")});
    // The first window keeps the row's key: its next Save updates that row.
    write(first, QStringLiteral("Elso ujra"));
    EXPECT_EQ(serverValues(QStringLiteral("select day_memo from zcfm_queue_memo where service_type_id = 18651")),
              QStringList{QStringLiteral("Elso ujra")});
}

TEST_F(ZcfmSchedule, AMovedBookingChangesPlaceWithTheTargetSlotOfTheDay)
{
    seed();
    TZCFM_schedule_frm w;
    open(w);
    clickSlot(w, 18651);
    // The booking to be moved is the slot focused when the button is pressed; the slot clicked
    // afterwards is the target. Swapping the two clicks would move the empty slot instead.
    QTest::mouseClick(w.btn_move_schedule, Qt::LeftButton);
    ASSERT_TRUE(w.MoveMode());
    EXPECT_TRUE(w.de_date->isEnabled()) << "the target may lie on another day";
    clickSlot(w, 18652);
    takeSent();
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_FALSE(w.EditMode()) << said().toStdString();
    const auto sent = procedures();
    // The move is a single procedure that names both slots, not two separate updates. Source and
    // target can therefore not be left half changed by a second call that fails, and the case pins
    // the number of calls for that reason.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].first, QStringLiteral("ZCFM_move_event"));
    EXPECT_EQ(sent[0].second.value(QStringLiteral("pOriginalQueueID")).toInt(), 18651);
    EXPECT_EQ(sent[0].second.value(QStringLiteral("pNewQueueID")).toInt(), 18652);
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(temp_cus_name, '-') from zcfm_queue where queue_id = 18652")),
              QStringLiteral("Terv Tamás"));
    // The two slots exchange their contents. As the target was empty, the source is empty
    // afterwards; the 1.5 hours are found with the booking in its new slot.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(temp_cus_name, '-') from zcfm_queue where queue_id = 18651")),
              QStringLiteral("-"));
    EXPECT_EQ(serverValue(QStringLiteral("select capacity from zcfm_queue_predcap where queue_id = 18652 and "
                                         "capacity_type_id = 18651")),
              QStringLiteral("1.5"))
        << "the capacity goes with the booking";
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("TEMP_CUS_NAME")).toString(), QStringLiteral("Terv Tamás"))
        << "the day is read again";
    // A move touches two slots, so both ids are checked in the lock table. A lock left on either
    // would keep other users from editing that slot.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'ZCFM_QUEUE' and "
                                         "record_id in ('18651', '18652')")),
              QStringLiteral("0"));
}

TEST_F(ZcfmSchedule, ASlotAnotherUserEditsStaysReadOnly)
{
    seed();
    // The other user's lock is placed before the window opens, so the first attempt to focus the
    // slot in an edit already meets it.
    ASSERT_TRUE(lockAs(QStringLiteral("kissa"), QStringLiteral("secret"), QStringLiteral("ZCFM_QUEUE"), 18652));
    TZCFM_schedule_frm w;
    open(w);
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    // The answer is queued before the click because the question is asked while the click is being
    // handled. No ends the attempt, and the slot stays visible but cannot be edited.
    dialogs.answerNext(mrNo); // "Try again?" given up
    clickSlot(w, 18652);
    EXPECT_TRUE(said().contains(QStringLiteral("Más felhasználó szerkeszti"))) << said().toStdString();
    EXPECT_FALSE(setCell(w, 18652, "TEMP_CUS_NAME", QStringLiteral("Tilos")));
    clickSlot(w, 18651);
    EXPECT_TRUE(setCell(w, 18651, "TEMP_CUS_NAME", QStringLiteral("Szabad Szilvia"))) << "another slot is free";
}

TEST_F(ZcfmSchedule, OnlyASlotWithATicketIsCalledAndTheDayIsReadAgainAfterwards)
{
    seed();
    QList<int> called;
    // While this object lives, the call of a customer goes to the function here and not to the
    // real one. It notes the slot and writes session_start on the server. The window is told
    // nothing but success, so it can show the new value only by reading the day again.
    TSlotOverride call(TFrontOfficeServices::ZCFMCallCustomerSlot(), [&](TQueueCallRequest &request) {
        called << request.queueId;
        serverSql(QStringLiteral("update zcfm_queue set session_start = datetime('now', 'localtime') where queue_id = "
                                 "%1")
                      .arg(request.queueId));
        return true;
    });
    TZCFM_schedule_frm w;
    open(w);
    // The booked slot has a customer but no ticket number, and 18653 has ticket T653. The button
    // must follow the focused slot, so each is clicked before the button is looked at.
    clickSlot(w, 18651);
    EXPECT_FALSE(w.btn_call->isEnabled()) << "no ticket drawn";
    clickSlot(w, 18653);
    ASSERT_TRUE(w.btn_call->isEnabled());
    QTest::mouseClick(w.btn_call, Qt::LeftButton);
    EXPECT_EQ(called, QList<int>{18653});
    EXPECT_FALSE(w.SlotValue(18653, QStringLiteral("SESSION_START")).toString().isEmpty());
    EXPECT_FALSE(w.btn_del->isEnabled()) << "a called slot is not emptied";
}

namespace {

// Two vehicles of the register: ABC-661 of a light commercial payer with a memo, a VIP
// mark and a problem flag, owned by someone else, both consents given; XYZ-663 of a
// payer who refused service ZIZ, with a vehicle memo.
class ZcfmScheduleVehicle : public ZcfmSchedule
{
protected:
    void seedVehicles()
    {
        // Before the login, which reads the settings.
        serverSql(QStringLiteral("insert into system_params (code, params_type, num_value) values "
                                 "('light_commercial_vhc_custype', 'N', 18661)"));
        // seed() logs in, so the setting above is already in the database when the session starts.
        // The slots of the seed belong to no vehicle yet; the cases bring the vehicles in by plate
        // or VIN.
        seed();
        // The columns to watch are the last four. Customer 18661 has VIP mark 2, the problem flag
        // and both consents; 18662 has none of them; 18663 has the consent for e-mail alone. The
        // last one lets a case see that the two consents are judged separately.
        serverSql(QStringLiteral(
            "insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, cus_mobil, main_email, memo, "
            "vip, problematic_flag, pdp_non_marketing_ziz, pdp_non_marketing_email) values (18661, 'Kovács & Társa Kft.', "
            "'9021', 'Győr', 'Fő utca 1.', '+36301118661', 'kovacs18661@pelda.hu', 'Csak előre fizet', '2', 'y', 'y', "
            "'y'), (18662, 'Nagy Olga', '1111', 'Budapest', 'Bartók Béla út 5.', null, null, null, null, null, null, "
            "null), (18663, 'Szabó Béla', '6720', 'Szeged', 'Kárász utca 3.', '+36301118663', 'szabo18663@pelda.hu', "
            "null, null, null, null, 'y')"));
        // Only customer 18661 gets the customer type that the setting names, so the light
        // commercial mark is due for the payer of ABC-661 and not for its owner.
        serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (18661, 18661, "
                                 "18661)"));
        // The first vehicle has a payer and an owner who differ, so a mix-up of the two panels
        // would be seen. Its car_memo is null and the second vehicle has one, so the memo window
        // of a vehicle is expected for XYZ-663 alone.
        serverSql(QStringLiteral(
            "insert into car (car_id, lic_plate_num, vin_number, brand_id, payer, owner, modell, motor_type, "
            "product_date, cartype_desc, avarage_usage, car_memo, stock_type, car_guid, ref_id) values (18661, "
            "'ABC-661', 'TMBJJ7NE1J0018661', 1, 18661, 18662, 'Octavia', '1.6 TDI', '2018', 'Octavia Combi Style', "
            "'18000', null, 0, '7E1C0A52-0000-4000-8000-000000018661', 18661), (18663, 'XYZ-663', "
            "'WVWZZZ1KZ8W018663', 1, 18663, 18663, 'Golf', '1.4 TSI', '2020', 'Golf Variant', '12000', 'Vonóhorog', 0, "
            "'7E1C0A52-0000-4000-8000-000000018663', 18663)"));
    }
    void TearDown() override
    {
        // The setting was inserted directly and not through setFlag(), so it is not in m_flags and
        // has to be deleted here. This happens before the base fixtures are torn down, while the
        // database can still be reached.
        serverSql(QStringLiteral("delete from system_params where code = 'light_commercial_vhc_custype'"));
        ZcfmSchedule::TearDown();
    }

    // A right of the logged-in user besides those the login gave (the login's rights
    // come back at the end of the case).
    static void grant(const char *right) { SetUserRights(UserRights() + u',' + QLatin1String(right)); }

    // Types the plate into the header and presses its search button.
    static void searchPlate(TZCFM_schedule_frm &w, const QString &plate)
    {
        // The text is selected first so that a plate typed earlier is replaced. The search is
        // finished when ClickButton() returns, and callers read ChosenCarId() straight away.
        w.e_licplateNum->setFocus();
        w.e_licplateNum->selectAll();
        QTest::keyClicks(w.e_licplateNum, plate);
        w.e_licplateNum->ClickButton();
    }
};

} // namespace

TEST_F(ZcfmScheduleVehicle, TheHeaderShowsTheVehiclesPayerAndOwnerAndMailsTheirAddresses)
{
    seedVehicles();
    TZCFM_schedule_frm w;
    open(w);
    // The plate is typed in small letters and still finds ABC-661. Afterwards the edit shows the
    // plate as the register has it, which tells a found vehicle from text that was merely typed.
    searchPlate(w, QStringLiteral("abc-661"));
    ASSERT_EQ(w.ChosenCarId(), 18661) << said().toStdString();
    EXPECT_EQ(w.e_licplateNum->text(), QStringLiteral("ABC-661")) << "the vehicle's own plate";
    EXPECT_EQ(w.ecardesc->text(), QStringLiteral("Octavia Combi Style"));
    EXPECT_TRUE(w.ce_payer->text().contains(QStringLiteral("Kovács & Társa Kft.")));
    EXPECT_EQ(w.ce_payer->CustomValue().toInt(), 18661);
    EXPECT_EQ(w.ce_owner->CustomValue().toInt(), 18662);
    EXPECT_TRUE(w.m_payer->toPlainText().contains(QStringLiteral("Fő utca 1.")));
    EXPECT_TRUE(w.m_owner->toPlainText().contains(QStringLiteral("Bartók Béla út 5.")));
    // Payer and owner have separate boxes, and their expected values are opposite. A window that
    // filled both pairs from one customer would fail in two of the four rows.
    struct Mark { QCheckBox *box; bool checked; } marks[] = {{w.chk_payer_problematic, true}, {w.chk_payer_lcv, true},
                                                         {w.chk_owner_problematic, false}, {w.chk_owner_lcv, false}};
    for (const Mark &m : marks)
        EXPECT_EQ(m.box->isChecked(), m.checked) << m.box->objectName().toStdString();
    EXPECT_TRUE(w.chk_payer_lcv->isVisibleTo(&w)) << "the installation names its light commercial type";
    EXPECT_TRUE(w.btn_payer_memo->font().bold()) << "the payer has a memo";
    EXPECT_FALSE(w.btn_owner_memo->font().bold());
    EXPECT_EQ(w.ce_payer_vip->palette().color(QPalette::ButtonText), QColor(Qt::red)) << "VIP mark 2";

    // The payer's memo, read-only.
    QString shownMemo, shownTitle;
    // The handler is in place before the button is clicked, because the memo window is modal and
    // the click does not return until it is closed. The texts are copied out, as the window is not
    // available afterwards.
    OnModal<TfrmTextEditor> memo([&](TfrmTextEditor *e) {
        shownMemo = e->mData->toPlainText();
        shownTitle = e->windowTitle();
        e->reject();
    });
    QTest::mouseClick(w.btn_payer_memo, Qt::LeftButton);
    EXPECT_TRUE(memo.answered());
    EXPECT_EQ(shownMemo, QStringLiteral("Csak előre fizet"));
    EXPECT_TRUE(shownTitle.contains(QStringLiteral("Társa Kft."))) << shownTitle.toStdString();

    // The mail to the payer: each address line once, the "&" of the name encoded.
    qiro::test::UrlCatcher recorder(QStringLiteral("mailto"));
    QTest::mouseClick(w.sb_cus_email, Qt::LeftButton);
    ASSERT_EQ(recorder.urls.size(), 1);
    const QString url = QString::fromLatin1(recorder.urls.first().toEncoded());
    // In a mail address "&" separates the fields, so the one in the name has to be written as %26
    // or the body would end after "Kovács". Accented letters are two UTF-8 bytes each, for example
    // "á" as %C3%A1, and each line ends in %0D%0A.
    EXPECT_TRUE(url.startsWith(QStringLiteral("mailto:?&body=Kov%C3%A1cs%20%26%20T%C3%A1rsa%20Kft.%0D%0A")))
        << url.toStdString();
    EXPECT_EQ(url.count(QStringLiteral("F%C5%91%20utca%201.")), 1) << url.toStdString();
    // The number of line breaks is compared between the address the window built and the one
    // handed to the desktop, so none was lost or encoded twice on the way. A "#" is excluded
    // because everything after it would be a fragment and not part of the body.
    EXPECT_EQ(url.count(QStringLiteral("%0D%0A")), w.PayerMailUrl().count(QStringLiteral("%0D%0A")));
    EXPECT_FALSE(url.contains(u'#'));

    // A plate that names no vehicle empties the panel.
    OnModal<QDialog> none([](QDialog *d) { d->reject(); });
    // The modal handler must be set up before the search, since a window that opens for the
    // unknown plate would otherwise wait for a user. The panel is then checked field by field, as
    // data left from ABC-661 would be taken for the new plate's.
    searchPlate(w, QStringLiteral("NINCS-661"));
    EXPECT_EQ(w.ChosenCarId(), 0);
    EXPECT_TRUE(w.ce_payer->text().isEmpty());
    EXPECT_EQ(w.ce_payer->CustomValue().toInt(), 0);
    EXPECT_TRUE(w.m_owner->toPlainText().isEmpty());
    EXPECT_FALSE(w.chk_payer_problematic->isChecked());
    EXPECT_FALSE(w.btn_payer_memo->font().bold());
    EXPECT_TRUE(w.ecardesc->text().isEmpty());
}

// Leaving the plate edit searches the typed plate, except on the way to the exit button.
TEST_F(ZcfmScheduleVehicle, LeavingThePlateEditSearchesUnlessTowardsTheExit)
{
    seedVehicles();
    TZCFM_schedule_frm w;
    open(w);
    w.e_licplateNum->setFocus();
    QTest::keyClicks(w.e_licplateNum, QStringLiteral("XYZ-663"));
    // The focus goes to the exit button while an unsearched plate stands in the edit. Events are
    // processed twice so that a search put off until later would have had its chance to run; the
    // check below would otherwise pass merely by being early.
    w.btn_close->setFocus();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.ChosenCarId(), 0) << "towards the exit nothing is searched";
    EXPECT_TRUE(w.ce_payer->text().isEmpty());
    // The plate is still in the edit. Going back and leaving towards the grid is thus the same
    // step with another destination, and this time the vehicle is found a little later, hence the
    // wait.
    w.e_licplateNum->setFocus();
    w.cxg_planTV1->setFocus();
    QIRO_WAIT_TRUE(w.ChosenCarId() == 18663, 5000);
    EXPECT_TRUE(w.ce_payer->text().contains(QStringLiteral("Szabó Béla")));
}

// A plate typed into a slot brings the vehicle's customer and data; the marks follow the
// customer's consent where consent is kept, the vehicle's memo is shown, and Save stores
// the customer of the register.
TEST_F(ZcfmScheduleVehicle, ASlotFilledFromTheVehicleTakesItsCustomerUnderTheConsent)
{
    seedVehicles();
    // The marks are offered, consent is kept, and memos are shown. All flags are set before the
    // window is created, and the modal handlers below answer the memo windows that the last flag
    // brings up.
    for (const char *code : {"ZIZ_system_enabled", "ZCFM_ziz_notification", "ZCFM_email_notification",
                             "customer_visible_frames_pdp", "customer_memo_display_enabled"})
        setFlag(QLatin1String(code), "y");
    TZCFM_schedule_frm w;
    open(w);
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    clickSlot(w, 18652);
    OnModal<TfrmTextEditor> payerMemo([](TfrmTextEditor *e) { e->reject(); });
    // The VIN is typed into the plate's cell and finds the same vehicle. The slot then holds
    // ABC-661, as the table of expected values shows, and not the VIN that was typed.
    ASSERT_TRUE(setCell(w, 18652, "TEMP_LIC_PLATE_NUM", QStringLiteral("TMBJJ7NE1J0018661"))) << "by the VIN";
    // The slot is filled after setCell() has returned, so the case waits for the customer id. The
    // other fields are read after that.
    QIRO_WAIT_TRUE(w.SlotValue(18652, QStringLiteral("CUS_ID")).toInt() == 18661, 5000);
    EXPECT_TRUE(payerMemo.answered()) << "the payer's memo is shown";
    struct Value { const char *field, *value; } values[] = {
        {"TEMP_LIC_PLATE_NUM", "ABC-661"}, {"TEMP_CUS_NAME", "Kovács & Társa Kft."}, {"TEMP_MODEL", "Octavia"},
        {"TEMP_MOTORTYPE", "1.6 TDI"},     {"TEMP_PRODUCT_DATE", "2018"},             {"TEMP_AVARAGE_USAGE", "18000"},
        {"TEMP_CUS_EMAIL", "kovacs18661@pelda.hu"}, {"LCV", "#"}, {"PROBLEMATIC_FLAG", "!"}, {"ZIZ", "y"},
        {"EMAIL", "y"}};
    for (const Value &v : values)
        EXPECT_EQ(w.SlotValue(18652, QLatin1String(v.field)).toString(), QString::fromUtf8(v.value)) << v.field;
    // Only the digits from "301118661" on are compared, so the check does not depend on how the
    // beginning of the phone number is written in the slot.
    EXPECT_TRUE(w.SlotValue(18652, QStringLiteral("TEMP_CUS_TEL")).toString().contains(QStringLiteral("301118661")));

    // No service ZIZ without consent; the e-mail has its own.
    clickSlot(w, 18651);
    QString vehicleMemoTitle;
    OnModal<TfrmTextEditor> vehicleMemo([&](TfrmTextEditor *e) {
        vehicleMemoTitle = e->windowTitle();
        e->reject();
    });
    // This payer has the consent for e-mail and none for service ZIZ. The phone is present, so the
    // ZIZ mark stays "n" because of the missing consent and not for want of a number.
    ASSERT_TRUE(setCell(w, 18651, "TEMP_LIC_PLATE_NUM", QStringLiteral("xyz-663")));
    QIRO_WAIT_TRUE(w.SlotValue(18651, QStringLiteral("CUS_ID")).toInt() == 18663, 5000);
    EXPECT_EQ(w.SlotValue(18651, QStringLiteral("ZIZ")).toString(), QStringLiteral("n"));
    EXPECT_EQ(w.SlotValue(18651, QStringLiteral("EMAIL")).toString(), QStringLiteral("y"));
    EXPECT_EQ(w.SlotValue(18651, QStringLiteral("TEMP_CUS_NAME")).toString(), QStringLiteral("Szabó Béla"));
    EXPECT_TRUE(vehicleMemo.answered());
    EXPECT_EQ(vehicleMemoTitle, GetLangText(4000052, QStringLiteral("Jármű megjegyzés")));

    // A plate of no vehicle leaves the slot as it was.
    ASSERT_TRUE(setCell(w, 18651, "TEMP_LIC_PLATE_NUM", QStringLiteral("NINCS-1")));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.SlotValue(18651, QStringLiteral("CUS_ID")).toInt(), 18663);
    EXPECT_EQ(w.SlotValue(18651, QStringLiteral("TEMP_MODEL")).toString(), QStringLiteral("Golf"));
    // A booking cannot be saved without hours, and 18652 had none. The half hour fits into what is
    // free: 4 in all less 2.5 used leaves 1.5. Slot 18651 keeps the 1.5 hours of the seed and
    // needs nothing.
    clickSlot(w, 18652);
    ASSERT_TRUE(setCell(w, 18652, "WKS_18651", QStringLiteral("0.5")));

    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_FALSE(w.EditMode()) << said().toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id || '|' || temp_cus_name || '|' || ziz || '|' || temp_model "
                                         "from zcfm_queue where queue_id = 18652")),
              QStringLiteral("18661|Kovács & Társa Kft.|y|Octavia"));
    // The grid shows "n" for the ZIZ mark of this slot, but its row still holds null, which the
    // query writes as "-". Code that reads the table has to treat null as not marked.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id || '|' || coalesce(ziz, '-') || '|' || email from zcfm_queue "
                                         "where queue_id = 18651")),
              QStringLiteral("18663|-|y"));
}

// "Munkalap": a slot without a repair order gets a new one with the chosen prefix, its
// plate and requests, linked to the slot; the linked one is opened the next time.
TEST_F(ZcfmScheduleVehicle, TheSlotsRepairOrderIsMadeLinkedAndThenOpened)
{
    seedVehicles();
    serverSql(QStringLiteral("update zcfm_queue set customer_memo = 'Olajcsere, fékbetét' where queue_id = 18651"));
    // The repair order exists in the database from the start. The replaced opening function below
    // makes no row of its own and just returns this id, so the window can link it and read its
    // number.
    serverSql(QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial, wkstat_id) values "
                             "(18661, 'MUN', 2026, 18661, 2)"));
    QList<TWorkformOpenRequest> opened;
    // An id of zero or less in the request asks for a new repair order, and the function answers
    // by writing 18661 into the same request. An id already present is left alone. The copy is
    // stored before the change, so opened holds what the window asked for.
    TSlotOverride openWorkform(TNeighbourServices::OpenWorkformSlot(), [&opened](TWorkformOpenRequest &r) {
        opened << r;
        if (r.workOrderId <= 0)
            r.workOrderId = 18661;
        return true;
    });
    {
        // Where a make must be chosen first, a session without one gets no repair order.
        grant("WORKFORM_EDIT");
        setFlag(QStringLiteral("main_brand_required"), "y");
        ASSERT_LE(Tdata_mod::Instance()->CurrentBrandId(), 0) << "the administrator works without a make";
        TZCFM_schedule_frm w;
        open(w);
        clickSlot(w, 18651);
        // The count of messages is taken before the click. The refusal has to be told to the user,
        // and at the same time the opening function must not have been reached.
        const qsizetype shown = errors.size() + dialogs.records().size();
        QTest::mouseClick(w.btn_workform, Qt::LeftButton);
        EXPECT_GT(errors.size() + dialogs.records().size(), shown);
        EXPECT_TRUE(opened.isEmpty());
        // The flag is unset for the second half of the case. What it was before the case is still
        // in m_flags, so TearDown brings back the real old value and not this null.
        setFlag(QStringLiteral("main_brand_required"), nullptr);
    }
    // The service adviser keeps the repair orders.
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    // Granting comes after the login, because grant() adds to the rights that the present login
    // gave. What was granted to the administrator above does not count for this user.
    grant("ZCFM_FUNC_SCHEDULER_WRITE");
    TZCFM_schedule_frm w;
    open(w);
    clickSlot(w, 18652);
    EXPECT_FALSE(w.btn_workform->isEnabled()) << "an empty slot has nothing to take to the workshop";
    clickSlot(w, 18651);
    ASSERT_TRUE(w.btn_workform->isEnabled());
    EXPECT_TRUE(w.SlotValue(18651, QStringLiteral("WORKFORM_NUMBER")).toString().isEmpty()) << "no repair order yet";
    // The handler steps through the prefixes until the current choice is MUN and confirms it. Were
    // the prefix missing, the last row would stay focused and the check of the prefix below would
    // fail. If OK leaves the window open, it is rejected, so that the case cannot hang.
    OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("MUN"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    QTest::mouseClick(w.btn_workform, Qt::LeftButton);
    EXPECT_TRUE(chooser.answered()) << said().toStdString();
    ASSERT_EQ(opened.size(), 1) << said().toStdString();
    EXPECT_EQ(opened.at(0).prefix, QStringLiteral("MUN"));
    EXPECT_EQ(opened.at(0).plateNumber, QStringLiteral("TRV-651"));
    EXPECT_EQ(opened.at(0).customerComplaint, QStringLiteral("Olajcsere, fékbetét"));
    // The link is written at once, without Modify and Save. The number in the grid is made of the
    // prefix, the year and the serial of the seeded row: MUN, 2026 and 18661 give
    // "MUN/2026/18661".
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from zcfm_queue where queue_id = 18651")), QStringLiteral("18661"));
    EXPECT_EQ(w.SlotValue(18651, QStringLiteral("WORKFORM_NUMBER")).toString(), QStringLiteral("MUN/2026/18661"));
    // The linked order opens without a prefix being asked; a double click does the same.
    opened.clear();
    // No handler waits for the prefix window this time. The request now carries the linked id and
    // an empty prefix, which is how it differs from the request for a new order.
    QTest::mouseClick(w.btn_workform, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).workOrderId, 18661);
    EXPECT_TRUE(opened.at(0).prefix.isEmpty());
    opened.clear();
    const QModelIndex cell = w.cxg_planTV1->model()->index(rowOf(w, 18651), column(w, "TIME"));
    QTest::mouseDClick(w.cxg_planTV1->viewport(), Qt::LeftButton, {}, w.cxg_planTV1->visualRect(cell).center());
    QIRO_WAIT_TRUE(opened.size() == 1, 5000);
    EXPECT_EQ(opened.at(0).workOrderId, 18661);
    // In an edit the slot's repair order waits.
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    EXPECT_FALSE(w.btn_workform->isEnabled());
    QTest::mouseClick(w.btn_cancel, Qt::LeftButton);
}

// Opened from the planning board: the given slot is focused; without one the customer's
// requests wait for the first slot edited, and the board's plate is searched in the
// header and brought into that slot with its vehicle.
TEST_F(ZcfmScheduleVehicle, ThePresetOpeningFocusesTheSlotOrBooksTheBoardsVehicleIntoTheFirstEdited)
{
    seedVehicles();
    bool focused = false;
    {
        // As the module fills the slot at start-up.
        TSlotOverride opener(TFrontOfficeServices::ShowZCFMScheduleAtSlot(),
                             [](const TZCFMScheduleAt &request) { ShowZCFMScheduleAt(request); });
        TZCFMScheduleAt at;
        at.queueItemId = 18653;
        at.day = day();
        at.serviceTypes = {18651};
        // The checks are made inside the handler, while the planner is open, because the call that
        // opens it returns after it has been closed. Their result is carried out in a bool
        // declared before the block.
        OnModal<TZCFM_schedule_frm> planner([&](TZCFM_schedule_frm *p) {
            focused = p->ServiceTypeId() == 18651 && p->Day() == day() && p->CurrentQueueId() == 18653 &&
                      p->cx_DateNavigator->SelectionFirst() == day();
            p->btn_close->click();
        });
        TFrontOfficeServices::ShowZCFMScheduleAt(at);
        EXPECT_TRUE(planner.answered());
    }
    EXPECT_TRUE(focused);

    TZCFM_schedule_frm w(nullptr, true);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A slot id of 0 means that no slot is given. The plate is searched in the header immediately,
    // while the request is kept as the pending memo until a slot is edited.
    w.PresetAt(0, QStringLiteral("ABC-661"), QStringLiteral("Fékcsere a táblán"), day(), 18651);
    EXPECT_EQ(w.ChosenCarId(), 18661) << said().toStdString();
    EXPECT_EQ(w.PendingMemo(), QStringLiteral("Fékcsere a táblán"));
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    clickSlot(w, 18652);
    EXPECT_EQ(w.PendingMemo(), QStringLiteral("Fékcsere a táblán")) << "Modify alone books nothing";
    // The user starts typing in the slot's other memo.
    QIRO_WAIT_TRUE(w.cxg_planTV1->isVisible(), 5000);
    w.cxg_planTV1->setFocus();
    w.cxg_planTV1->setCurrentIndex(w.cxg_planTV1->model()->index(rowOf(w, 18652), column(w, "OTHER_MEMO")));
    // F2 opens the cell's editor, and this start of an edit is what books the vehicle into the
    // slot. Pressing Modify and clicking the slot before it left the pending memo untouched.
    QTest::keyClick(w.cxg_planTV1, Qt::Key_F2);
    QIRO_WAIT_TRUE(w.SlotValue(18652, QStringLiteral("CUS_ID")).toInt() == 18661, 5000);
    // Escape closes the editor without writing into OTHER_MEMO. The booking that the start of the
    // edit brought in stays, as the following checks show. The hour is then added because Save
    // refuses a booking without the hours type.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(setCell(w, 18652, "WKS_18651", QStringLiteral("1")));
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("CUSTOMER_MEMO")).toString(), QStringLiteral("Fékcsere a táblán"));
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("TEMP_LIC_PLATE_NUM")).toString(), QStringLiteral("ABC-661"));
    EXPECT_TRUE(w.PendingMemo().isEmpty());
    clickSlot(w, 18651);
    EXPECT_NE(w.SlotValue(18651, QStringLiteral("CUSTOMER_MEMO")).toString(), QStringLiteral("Fékcsere a táblán"))
        << "only the first slot takes it";
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select customer_memo || '|' || temp_lic_plate_num from zcfm_queue where "
                                         "queue_id = 18652")),
              QStringLiteral("Fékcsere a táblán|ABC-661"));
}

// "Szerviz dolgozók" books the slot onto the workshop planning board; Save of a planner
// opened from the menu does it by itself for a slot that has just got its plate.
TEST_F(ZcfmScheduleVehicle, TheBoardBooksTheSlotByHandAndAfterSavingANewBooking)
{
    // Saving the slots writes the queue on the server under the planner's right.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (3, 'zcfm_func_scheduler_write')"));
    // The right is a row of the server's database and outlives the session, so the guard removes
    // it. It is separate from grant(), which changes the rights the client session holds; this
    // case needs both.
    const auto revoke = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = 'zcfm_func_scheduler_write'"));
    });
    seed();
    // An adviser of the workshop books onto the board.
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    grant("SCHEDULERS_VIEW");
    grant("ZCFM_FUNC_SCHEDULER_WRITE");
    setFlag(QStringLiteral("ZCFM_schedule_plan_worker"), "y");
    TZCFM_schedule_frm w;
    // Set before the window is opened and filled, since the automatic booking after Save belongs
    // to a planner that came from the menu.
    w.SetOpenedFromMenu(true);
    open(w);
    clickSlot(w, 18651);
    ASSERT_TRUE(w.btn_workers->isEnabled());
    QString boardPlate;
    {
        // The handler lives in a block of its own, so it is finished before the second one is set
        // up for the board that Save opens. It reads the plate and rejects the board, so nothing
        // is booked.
        OnModal<Tschedule_workers_frm> board([&](Tschedule_workers_frm *b) {
            boardPlate = b->e_licplate->text();
            b->reject();
        });
        QTest::mouseClick(w.btn_workers, Qt::LeftButton);
        ASSERT_TRUE(board.answered()) << said().toStdString();
    }
    EXPECT_EQ(boardPlate, QStringLiteral("TRV-651"));
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    clickSlot(w, 18652);
    // Slot 18652 had no plate, and getting one is what makes it a new booking. Slot 18651 had its
    // plate from the start, so the board opened by Save must show UJ-652.
    ASSERT_TRUE(setCell(w, 18652, "TEMP_LIC_PLATE_NUM", QStringLiteral("UJ-652")));
    ASSERT_TRUE(setCell(w, 18652, "WKS_18651", QStringLiteral("1")));
    // The text still holds the plate from the board opened by hand. Emptying it makes sure that
    // the value compared below was read from the second board.
    boardPlate.clear();
    OnModal<Tschedule_workers_frm> board([&](Tschedule_workers_frm *b) {
        boardPlate = b->e_licplate->text();
        b->reject();
    });
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_TRUE(board.answered()) << said().toStdString();
    EXPECT_EQ(boardPlate, QStringLiteral("UJ-652"));
    EXPECT_FALSE(w.EditMode());
    // Nothing new: Save opens no board.
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_FALSE(w.EditMode());
}

// The colour box offers "Nincs szín" and the basic colours; the slot keeps the colour's
// value, or none.
TEST_F(ZcfmScheduleVehicle, TheColourBoxStoresTheColourOrNone)
{
    seed();
    TZCFM_schedule_frm w;
    open(w);
    const TGridLookupItems items = ColumnLookupItems(w.cxg_planTV1->ColumnByFieldName(QStringLiteral("QUEUE_COLOR")));
    // Seventeen entries are one for no colour and sixteen basic colours. The entry without a
    // colour has a null value, which is different from 0, since 0 is a valid colour value.
    ASSERT_EQ(items.size(), 17);
    EXPECT_TRUE(items.first().first.isNull());
    EXPECT_EQ(items.first().second, GetLangText(2002707, QStringLiteral("Nincs szín")));
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    clickSlot(w, 18651);
    // The value 0x0000FF has its low byte as red, so the cell is called "Piros" and 255 is stored.
    // Read in the usual red-green-blue order the same number would be blue.
    ASSERT_TRUE(setCell(w, 18651, "QUEUE_COLOR", 0x0000FF));
    EXPECT_EQ(w.cxg_planTV1->CellText(rowOf(w, 18651), column(w, "QUEUE_COLOR")),
              GetLangText(2002699, QStringLiteral("Piros")));
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select queue_color from zcfm_queue where queue_id = 18651")),
              QStringLiteral("255"));
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    // A null value takes the colour away. The query turns null into -1, which no box entry stands
    // for here, so a stored 0 would be noticed.
    ASSERT_TRUE(setCell(w, 18651, "QUEUE_COLOR", QVariant()));
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(queue_color, -1) from zcfm_queue where queue_id = 18651")),
              QStringLiteral("-1"));
}

// The brand colours left unset, a booked slot and an arrived one are painted with the
// fallback colour values read as blue-green-red bytes: 67 and 31 are dark reds, not
// entries of a colour table.
TEST_F(ZcfmSchedule, SlotsArePaintedWithTheFallbackColourValuesAsRgb)
{
    seed();
    // The request makes the booking complete, so the style for incomplete rows has no part in the
    // colour. The arrival set on the other slot puts it into the second state whose fallback
    // colour is checked.
    serverSql(QStringLiteral("update zcfm_queue set customer_memo = 'Fékcsere' where queue_id = 18651"));
    serverSql(QStringLiteral("update zcfm_queue set arrival = schedule_date where queue_id = 18653"));
    TZCFM_schedule_frm w;
    open(w);
    ASSERT_EQ(w.cxg_planTV1->RowCount(), 3) << said().toStdString();
    // The focus is put on the empty slot, because the focused row is drawn differently. Both slots
    // whose colours are measured must be unfocused.
    clickSlot(w, 18652);
    // Takes a picture of the grid and reads one pixel of the slot's TIME cell, three pixels in
    // from its right edge and halfway down, where the background is expected instead of the text.
    // This tests the finished drawing and not a value the grid was given.
    const auto painted = [&w](int queue) {
        const QRect cell =
            w.cxg_planTV1->visualRect(w.cxg_planTV1->model()->index(rowOf(w, queue), column(w, "TIME")));
        const QImage image = w.cxg_planTV1->viewport()->grab().toImage();
        return QColor(image.pixel(cell.right() - 3, cell.center().y()));
    };
    const auto bold = [&w](int queue) {
        return w.cxg_planTV1->model()->index(rowOf(w, queue), column(w, "TEMP_CUS_NAME")).data(Qt::FontRole).value<QFont>().bold();
    };
    EXPECT_TRUE(bold(18652)) << "the selected slot stands out in bold";
    EXPECT_FALSE(bold(18651));
    // The number 67 has just its lowest byte set, and that byte is red, so it gives the colour
    // (67, 0, 0). The number 31 gives (31, 0, 0) in the same way.
    EXPECT_EQ(painted(18651), QColor(67, 0, 0)) << "a booked slot without a repair order";
    EXPECT_EQ(painted(18653), QColor(31, 0, 0)) << "an arrived slot";
    // Its own colour box value wins over the fallback, read the same way: 255 is red.
    serverSql(QStringLiteral("update zcfm_queue set queue_color = 255 where queue_id = 18651"));
    // The colour was changed in the database behind the window's back. Going to the next day and
    // returning makes the window read the slots again, after which the empty slot has to be
    // focused anew.
    w.SetDay(day().addDays(1));
    w.SetDay(day());
    clickSlot(w, 18652);
    EXPECT_EQ(painted(18651), QColor(255, 0, 0));
}


// A booked slot that lacks the customer's request is painted in the user's style sheet's
// style for incomplete rows, as the other lists of the program paint theirs; a slot
// without customer data keeps the grid's colours.
TEST_F(ZcfmSchedule, AnIncompleteBookingTakesTheStyleSheetsIncompleteRowStyle)
{
    seed();
    TZCFM_schedule_frm w;
    open(w);
    ASSERT_EQ(w.cxg_planTV1->RowCount(), 3) << said().toStdString();
    // The drawing function is called directly below, so the case makes sure first that the grid
    // has one. Calling an empty std::function would throw an exception.
    ASSERT_TRUE(w.cxg_planTV1->OnCustomDrawCell);
    // The style is in force while this object lives. It is created after the window has been
    // filled, so the drawing has to look the style up when a cell is painted and not once at the
    // opening.
    const TestStyleSheet styles({{"Hiányos sor", 0x0000FF, 43}});
    // Asks the drawing function for the background of a slot's cell. The colours go in by
    // reference as black and white, so a result that is still white means the function left the
    // grid's own colour alone.
    const auto brushOf = [&w](int queue) {
        QColor text(Qt::black), brush(Qt::white);
        w.cxg_planTV1->OnCustomDrawCell(rowOf(w, queue), column(w, "TIME"), false, text, brush);
        return brush;
    };
    EXPECT_EQ(brushOf(18651), QColor(255, 0, 0)) << "a name and a phone but no request";
    EXPECT_EQ(brushOf(18652), QColor(Qt::white)) << "an empty slot";
}

// What the planner types into a slot stays within what a slot holds: the plate in capitals
// and at most ten characters, hours from 0 to 999; the slot's repair order shows with its
// status, and an emptied slot loses the customer's marks with it.
TEST_F(ZcfmSchedule, TypedCellsKeepTheSlotsLimitsAndAnEmptiedSlotLosesItsMarks)
{
    seed();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, problematic_flag) values (18651, 'Terv Tamás', "
                             "'y')"));
    // The repair order has status 1 and is linked to slot 18653. The expected text is asked of the
    // server with the same id, so the case does not depend on how the status is called in the
    // reference data.
    serverSql(QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial, wkstat_id) values "
                             "(18671, 'MUN', 2026, 18671, 1)"));
    serverSql(QStringLiteral("update zcfm_queue set cus_id = 18651 where queue_id = 18651"));
    serverSql(QStringLiteral("update zcfm_queue set wkf_id = 18671 where queue_id = 18653"));
    TZCFM_schedule_frm w;
    open(w);
    EXPECT_GE(column(w, "WORKFORM_STATUS"), 0) << "the repair order's status has its column";
    EXPECT_EQ(w.cxg_planTV1->CellText(rowOf(w, 18653), column(w, "WORKFORM_STATUS")),
              serverValue(QStringLiteral("select paramsname('WORK_STATUS', 1, 1)")));
    EXPECT_TRUE(w.cxg_planTV1->CellText(rowOf(w, 18652), column(w, "WORKFORM_STATUS")).isEmpty());

    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    clickSlot(w, 18652);
    // Types into the cell's editor as the user does and gives what the editor took; Enter
    // writes it, Escape leaves the cell as it was.
    const auto typeInto = [&w](int queue, const char *field, const QString &text, Qt::Key end) {
        // Waiting events are processed first, so that a focus change still pending from the
        // previous cell cannot close the editor opened here. The text is copied before the closing
        // key, because the editor may be gone after it.
        QCoreApplication::processEvents();
        w.cxg_planTV1->setFocus();
        w.cxg_planTV1->setCurrentIndex(w.cxg_planTV1->model()->index(rowOf(w, queue), column(w, field)));
        QTest::keyClick(w.cxg_planTV1, Qt::Key_F2);
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : w.cxg_planTV1->findChildren<QLineEdit *>(QStringLiteral("CellEditor")))
            if (e->isVisible())
                editor = e;
        if (!editor)
            return QStringLiteral("<no editor>");
        editor->selectAll();
        QTest::keyClicks(editor, text);
        const QString took = editor->text();
        QTest::keyClick(editor, end);
        QCoreApplication::processEvents();
        return took;
    };
    // Eleven characters are typed and ten are kept: "abc-1234567" becomes "ABC-123456". The plate
    // is then read from the slot, so the limit holds for the stored value and not just for the
    // editor.
    typeInto(18652, "TEMP_LIC_PLATE_NUM", QStringLiteral("abc-1234567"), Qt::Key_Return);
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("TEMP_LIC_PLATE_NUM")).toString(), QStringLiteral("ABC-123456"));
    // Enter takes the planner on to the next cell of the slot, as Tab does.
    typeInto(18652, "TEMP_CUS_NAME", QStringLiteral("Uj Ugyfel"), Qt::Key_Return);
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("TEMP_CUS_NAME")).toString(), QStringLiteral("Uj Ugyfel"));
    EXPECT_EQ(w.cxg_planTV1->currentIndex().column(), column(w, "TEMP_MODEL"));
    QTest::keyClick(w.cxg_planTV1, Qt::Key_Tab);
    EXPECT_EQ(w.cxg_planTV1->currentIndex().column(), column(w, "TEMP_MOTORTYPE"));
    // Each key is judged as it is typed. In "1500" the last 0 would pass 999 and is dropped,
    // leaving "150"; the minus of "-2" and the "x" of "1x" are not taken. The comma is accepted.
    // In "999.5" the point still fits, but the 5 would go above 999.
    struct Hours { const char *typed; const char *took; } hours[] = {
        {"1500", "150"}, {"-2", "2"}, {"1x", "1"}, {"12,5", "12,5"}, {"999.5", "999."}};
    // Escape ends each trial, so none of these values reaches the slot. Written with Enter, 150 or
    // 12.5 hours would be refused for another reason, since just 1.5 hours are free that day.
    for (const Hours &h : hours)
        EXPECT_EQ(typeInto(18652, "WKS_18651", QLatin1String(h.typed), Qt::Key_Escape), QLatin1String(h.took)) << h.typed;
    EXPECT_EQ(typeInto(18652, "WKS_18651", QStringLiteral("1"), Qt::Key_Return), QStringLiteral("1"));
    EXPECT_EQ(w.SlotValue(18652, QStringLiteral("WKS_18651")).toDouble(), 1);
    QTest::mouseClick(w.btn_cancel, Qt::LeftButton);

    clickSlot(w, 18651);
    // The mark comes from the customer linked to the slot. It is checked before the deletion, so
    // that the empty mark afterwards is the work of the button and not of a mark that was never
    // there.
    ASSERT_EQ(w.SlotValue(18651, QStringLiteral("PROBLEMATIC_FLAG")).toString(), QStringLiteral("!"));
    QTest::mouseClick(w.btn_del, Qt::LeftButton);
    EXPECT_TRUE(w.SlotValue(18651, QStringLiteral("PROBLEMATIC_FLAG")).toString().isEmpty());
    EXPECT_TRUE(w.SlotValue(18651, QStringLiteral("CUS_ID")).toString().isEmpty());
    QTest::mouseClick(w.btn_cancel, Qt::LeftButton);
}

// In an edit the board's button follows the focused slot: only a slot with the customer's
// requests is booked onto the workers.
TEST_F(ZcfmSchedule, TheBoardsButtonFollowsTheFocusedSlotInAnEdit)
{
    seed();
    // Slot 18651 gets the customer's request and 18652 stays without one. This is the difference
    // the button follows; the other data of the two slots plays no part in what is expected.
    serverSql(QStringLiteral("update zcfm_queue set customer_memo = 'Fékcsere' where queue_id = 18651"));
    TZCFM_schedule_frm w;
    w.SetOpenedFromMenu(true);
    open(w);
    clickSlot(w, 18651);
    // The slot was focused before the edit began, so the first check covers the button's state on
    // entering the edit. The clicks after it go to the empty slot and back, to show that the
    // button is switched in both directions.
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    EXPECT_TRUE(w.btn_workers->isEnabled());
    clickSlot(w, 18652);
    EXPECT_FALSE(w.btn_workers->isEnabled());
    clickSlot(w, 18651);
    EXPECT_TRUE(w.btn_workers->isEnabled());
    QTest::mouseClick(w.btn_cancel, Qt::LeftButton);
}

// "Keres" finds a booking on another day and takes the planner there: the day, the slot
// and the grid to type into.
TEST_F(ZcfmSchedule, TheSearchTakesThePlannerToTheChosenSlotsDay)
{
    seed();
    // Three days later there is a single slot, at the second workplace. The planner therefore has
    // to change the day to reach it, and finding it in the day already loaded is impossible.
    const QDate later = day().addDays(3);
    serverSql(QStringLiteral("insert into zcfm_queue (queue_id, service_type_id, schedule_date, terminal_id, "
                             "temp_lic_plate_num, temp_cus_name) values (18654, 18651, '%1 10:00:00', 18652, "
                             "'KER-654', 'Keresett Kata')")
                  .arg(later.toString(Qt::ISODate)));
    TZCFM_schedule_frm w;
    open(w);
    // The case ends by asking for the keyboard focus, and a window that is not active does not get
    // it reliably. For this reason the window is activated here, beyond what open() does.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // The search is modal, so its handler has to exist before the button is clicked. An ASSERT
    // inside it ends the handler alone; the checks of the day and the slot after the click then
    // show the failure.
    OnModal<TZCFM_schedule_search_frm> search([](TZCFM_schedule_search_frm *d) {
        qiro::test::typeText(d->e_lic_plate, QStringLiteral("ker-654"));
        QTest::mouseClick(d->btn_search, Qt::LeftButton);
        ASSERT_EQ(d->RowCount(), 1);
        QTest::mouseClick(d->btn_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(search.answered());
    EXPECT_EQ(w.Day(), later);
    EXPECT_EQ(w.CurrentQueueId(), 18654);
    EXPECT_EQ(w.SlotValue(18654, QStringLiteral("TEMP_CUS_NAME")).toString(), QStringLiteral("Keresett Kata"));
    QIRO_WAIT_TRUE(w.focusWidget() == w.cxg_planTV1, 5000);
}

// The service types of other sites and makes are left out only where the main window lets
// the user pick the site or the make.
TEST_F(ZcfmSchedule, OtherSitesServiceTypesAreLeftOutOnlyWhereTheMainWindowOffersTheSite)
{
    seed();
    const int site = Tdata_mod::Instance()->CurrentSiteId();
    ASSERT_GT(site, 0) << "the session works at a site";
    // The site of the new service type is the session's own plus 1000, so the two can never be
    // equal. The session's site must be known first, since without one there would be nothing to
    // compare with.
    serverSql(QStringLiteral("insert into zcfm_service_type (service_type_id, scheduled_flg, site_id) values (18661, "
                             "'y', %1)")
                  .arg(site + 1000));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_SERVICE_TYPE', 1, 18661, 'Másik telephely 18661')"));
    // Builds a planner, asks whether its box has the foreign service type and lets it go again.
    // The window need not be shown, as the box is filled by then, and a new one each time picks up
    // the present state of the main window.
    const auto offered = [] {
        TZCFM_schedule_frm w;
        return w.cb_service_type->findData(18661) >= 0;
    };
    EXPECT_TRUE(offered()) << "no main window offers a site";
    // The main window is created after the first check on purpose: until then there is none that
    // could offer a site. With the site box shown the foreign type is left out, and with the box
    // hidden it is offered again.
    TMainForm main(session.get(), dm.get());
    struct Case { bool shown; bool offered; } cases[] = {{true, false}, {false, true}};
    for (const Case &c : cases) {
        main.e_site->setVisible(c.shown);
        EXPECT_EQ(offered(), c.offered) << c.shown;
    }
}

// Hours typed with the session's decimal comma are the same hours as with a point.
TEST_F(ZcfmSchedule, HoursTypedWithADecimalCommaCountAsHours)
{
    // The decimal comma comes from this format, which has to be in force before the window is
    // built and the editor reads what is typed. It is declared first and so ends after the window.
    qiro::test::HungarianFormatScope hungarian;
    seed();
    TZCFM_schedule_frm w;
    open(w);
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    clickSlot(w, 18652);
    QCoreApplication::processEvents();
    w.cxg_planTV1->setFocus();
    w.cxg_planTV1->setCurrentIndex(w.cxg_planTV1->model()->index(rowOf(w, 18652), column(w, "WKS_18651")));
    QTest::keyClick(w.cxg_planTV1, Qt::Key_F2);
    QLineEdit *editor = nullptr;
    // The editor is looked for among the visible ones and then used with real key presses. Setting
    // the cell from the program would not pass through the reading of the typed text, which is the
    // step this case tests.
    for (QLineEdit *e : w.cxg_planTV1->findChildren<QLineEdit *>(QStringLiteral("CellEditor")))
        if (e->isVisible())
            editor = e;
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("0,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(w.SlotValue(18652, QStringLiteral("WKS_18651")).toDouble(), 0.5)
        << w.SlotValue(18652, QStringLiteral("WKS_18651")).toString().toStdString();
    // The day's sum counts the half hour.
    QIRO_WAIT_TRUE(w.Capacities()[1].used == 3.0, 5000);
    ASSERT_TRUE(setCell(w, 18652, "TEMP_CUS_NAME", QStringLiteral("Fél Óra")));
    takeSent();
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    // The half hour is stored with a decimal point although it was typed with a comma. The
    // session's format stays on the screen, and the database keeps one way of writing numbers.
    EXPECT_EQ(serverValue(QStringLiteral("select capacity from zcfm_queue_predcap where queue_id = 18652 and "
                                         "capacity_type_id = 18651")),
              QStringLiteral("0.5"));
}
