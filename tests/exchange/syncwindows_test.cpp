// The synchronisation windows over the reference server: destinations saved after the host
// test (a dead host answered No sends nothing), data-type and link toggles, the send queue's
// filter object, its clearing and deleting by site, the countdown, and a run.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "base/programerror.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/sync/syncwindows.h"
#include "rpc/rpcdataset.h"
#include "shell/lookupadapters.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using namespace choosertest;

namespace {

// Fixture for the synchronisation windows. SetUp seeds one destination, one data type, one link
// between them and three packages with fixed ids, so a test can find its own rows among whatever
// else the lists hold. Each test logs in, hands an OnModal callback the steps to do inside the
// window, opens the window by its module name, and afterwards checks both the calls sent and the
// rows left on the server.
class SyncWindowsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Our own destination, type, link and packages, beside whatever the start-up data holds.
        serverSql(QStringLiteral(
            "insert into sync_dest (id, description, host, customid, enabled, to_booking, booking) values "
            "(937601, 'Teszt cél A', 'gyor.demo.example', 'TA', 'y', 'n', 'n')"));
        serverSql(QStringLiteral("insert into sync_datatype (id, name, enabled, booking) values "
                                 "(937611, 'Teszt típus', 'y', 'n')"));
        // The link starts as lower-case y, the same spelling as the data type, and the toggle test
        // relies on both being counted as switched on.
        serverSql(QStringLiteral("insert into sync_dest_link (destid, datatypeid, enabled) values (937601, 937611, 'y')"));
        // The three packages differ on purpose. 937621 is untouched (n/n), 937622 failed in
        // sending (s/f), and 937623 failed in generating (f/n) and belongs to site 002 instead of
        // 001. The filter test needs the different states, the clearing test needs the two sites.
        // Changing a state here changes the expected texts in several tests.
        serverSql(QStringLiteral(
            "insert into sync_package (id, self_sitecode, datatype_id, ident, creationdate, destid, rec_state, "
            "send_state, lasterror, booking) values "
            "(937621, '001', 937611, 'TSZ-ELSO', datetime('now'), 937601, 'n', 'n', null, 'n'), "
            "(937622, '001', 937611, 'TSZ-MASODIK', datetime('now'), 937601, 's', 'f', 'időtúllépés', 'n'), "
            "(937623, '002', 937611, 'TSZ-HARMADIK', datetime('now'), 937601, 'f', 'n', 'hiányzó adat', 'n')"));
        // Every test opens its window through TModuleOpeners::Call with the module name exchange,
        // so the registration has to be done before a test body starts.
        RegisterExchangeModule();
    }

    // Keeps the calls of one ZSyncInterface method in the order they were sent. The method is
    // given without the interface prefix; no match gives an empty list, so callers check the size
    // before they take first().
    static QList<Sent> callsOf(const QList<Sent> &sent, const char *method)
    {
        QList<Sent> out;
        for (const Sent &s : sent)
            if (s.method == QLatin1String("ZSyncInterface.") + QLatin1String(method))
                out << s;
        return out;
    }

    // The view row showing the id (read from the cells, the cursor left alone); -1 when none.
    static int rowOf(TZcxGridDBTableView *view, TZRpcClientDBDataset *, int id)
    {
        // A view without an id column gives column -1, and the loop then matches nothing, so the
        // caller gets -1 just as for an id that isn't listed.
        const int column = view->ColumnByFieldName(QStringLiteral("id")) ? view->ColumnByFieldName(QStringLiteral("id"))->Index() : -1;
        for (int r = 0; r < view->RowCount(); ++r)
            if (column >= 0 ? view->CellValue(r, column).toInt() == id : false)
                return r;
        return -1;
    }

    // The field has to be a column of the view: unlike rowOf, there is no -1 answer for a missing
    // one.
    static int columnOf(TZcxGridDBTableView *view, const char *field)
    {
        return view->ColumnByFieldName(QLatin1String(field))->Index();
    }

    static void doubleClick(TZcxGridDBTableView *view, int row, int column)
    {
        // visualRect answers in viewport coordinates, which is why the mouse events go to the
        // viewport and not to the view itself.
        const QRect cell = view->visualRect(view->GridModel()->index(row, column));
        // The plain click first makes the cell current, so the double click lands on a row that
        // already has the focus.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The idents the queue shows, in order; "<closed>" for a closed list.
    static QString idents(Tsend_qry_form *w)
    {
        TZRpcClientDBDataset *rows = w->Packages();
        // A closed list gets its own marker because an open list without matching packages gives
        // an empty string, and the filter test has to tell the two apart.
        if (!rows->Active())
            return QStringLiteral("<closed>");
        QStringList out;
        for (int r = 0; r < w->view->RowCount(); ++r) {
            // RowPosition counts from 0 and record numbers from 1: the row at position 0 is record
            // 1. This moves the dataset's cursor, which is left on the last row shown.
            rows->SetRecNo(w->view->RowPosition(r) + 1);
            const QString ident = rows->FieldByName(QStringLiteral("ident"))->AsString();
            // Packages from the start-up data are skipped, so the expected strings hold only the
            // seeded ones.
            if (ident.startsWith(QLatin1String("TSZ-")))
                out << ident + u'/' + rows->FieldByName(QStringLiteral("rec_state"))->AsString() + u'/' +
                           rows->FieldByName(QStringLiteral("send_state"))->AsString();
        }
        return out.join(u',');
    }
};

} // namespace

// The unsaved row gets a host that can't be reached, and the save is pressed twice: first answered
// No, then Yes. The first press may test hosts but must not write; the second must send the
// complete list in one call.
TEST_F(SyncWindowsTest, ADeadHostAnsweredNoSendsNothingAndYesSavesEveryRowInListOrder)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<Sent> afterNo, afterYes;
    bool saveOnAfterNo = false, saveOffAfterYes = false;
    int rowsBefore = 0, rowsAfterUnsavedDelete = 0;
    QString unsavedDeleteDialogs;
    // The callback must be in place before the opener is called, because the window is modal: the
    // steps run while Call is still waiting, and reject() at their end lets it return. The locals
    // captured by reference are therefore filled by the time the checks below run, and answered()
    // proves that the steps were reached.
    OnModal<Tfrm_Send_data_erditor> shown([&](Tfrm_Send_data_erditor *w) {
        TZRpcClientDBDataset *dest = w->Destinations();
        rowsBefore = dest->RecordCount();
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        // The new row takes the focus, so the focused index is the row to fill in and also the one
        // the delete button acts on.
        const int row = w->csatorna_view->FocusedRowIndex();
        w->csatorna_view->SetCellValue(row, columnOf(w->csatorna_view, "description"), QStringLiteral("Új fióktelep"));
        w->csatorna_view->SetCellValue(row, columnOf(w->csatorna_view, "host"), QStringLiteral("nem.elerheto.example"));
        // A row never saved is not removed by the delete button, and nobody is asked.
        dialogs.clear();
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        rowsAfterUnsavedDelete = dest->RecordCount();
        unsavedDeleteDialogs = dialogs.messages().join(u'|');
        // takeSent also empties the record, so calling it just before a click leaves only that
        // click's calls in the next result. The same pattern is used throughout these tests.
        takeSent();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->bsave, Qt::LeftButton);
        afterNo = takeSent();
        saveOnAfterNo = w->bsave->isEnabled();
        // A default answer is used this time, not a single one, since the question may come once
        // for each unreachable host and the start-up data may hold several.
        dialogs.setDefaultAnswer(mrYes);
        QTest::mouseClick(w->bsave, Qt::LeftButton);
        afterYes = takeSent();
        saveOffAfterYes = !w->bsave->isEnabled();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_send_data_editor"), {0}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(rowsAfterUnsavedDelete, rowsBefore + 1);
    EXPECT_TRUE(unsavedDeleteDialogs.isEmpty()) << unsavedDeleteDialogs.toStdString();
    EXPECT_TRUE(callsOf(afterNo, "write_changes_dest").isEmpty());
    // A No ends the host testing at the dead host it was given for, and where that host stands
    // depends on the start-up data. So the count is only bounded: at least 1, at most all rows.
    // With Yes nothing stops early; with 3 rows before, for example, exactly 4 tests are expected.
    EXPECT_GE(callsOf(afterNo, "host_test").size(), 1);
    EXPECT_LE(callsOf(afterNo, "host_test").size(), rowsBefore + 1);
    EXPECT_EQ(callsOf(afterYes, "host_test").size(), rowsBefore + 1);
    EXPECT_TRUE(saveOnAfterNo);
    ASSERT_EQ(callsOf(afterYes, "write_changes_dest").size(), 1);
    const QJsonArray rows = callsOf(afterYes, "write_changes_dest").first().params.at(0).toArray();
    // The save sends all rows and not just the changed ones: the old rows plus the new one.
    ASSERT_EQ(rows.size(), rowsBefore + 1);
    const QJsonObject last = rows.last().toObject();
    // The new row comes last, and its id 0 marks it as not yet stored.
    EXPECT_EQ(last.value(QStringLiteral("id")).toInt(), 0);
    EXPECT_EQ(last.value(QStringLiteral("host")).toString(), QStringLiteral("nem.elerheto.example"));
    // QJsonObject returns its keys sorted, so the expected list must be alphabetical. The
    // comparison is exact: an extra field in the row fails it too.
    EXPECT_EQ(QStringList(last.keys()), (QStringList{"customid", "description", "enabled", "host", "id", "to_booking"}));
    EXPECT_EQ(callsOf(afterYes, "write_changes_dest").first().params.at(1).toString(), QString());
    EXPECT_TRUE(saveOffAfterYes);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sync_dest where host = 'nem.elerheto.example' "
                                         "and description = 'Új fióktelep'")),
              QStringLiteral("1"));
    // The seeded destination was sent along unchanged, so it must come back from the save with its
    // description intact.
    EXPECT_EQ(serverValue(QStringLiteral("select description from sync_dest where id = 937601")),
              QStringLiteral("Teszt cél A"));
}

// Deleting a stored destination has two stages: the button takes the row out of the list after a
// Yes, and only the save removes it on the server.
TEST_F(SyncWindowsTest, ASavedDestinationIsDeletedByTheNextSave)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tfrm_Send_data_erditor> shown([&](Tfrm_Send_data_erditor *w) {
        // The delete button works on the focused row, so the seeded destination has to be focused
        // first.
        w->csatorna_view->SetFocusedRowIndex(rowOf(w->csatorna_view, w->Destinations(), 937601));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        EXPECT_EQ(rowOf(w->csatorna_view, w->Destinations(), 937601), -1);
        // Until the save the server keeps it.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sync_dest where id = 937601")), QStringLiteral("1"));
        // The save may still ask about unreachable hosts among the remaining rows; Yes to each
        // lets it go through.
        dialogs.setDefaultAnswer(mrYes);
        QTest::mouseClick(w->bsave, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_send_data_editor"), {0}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sync_dest where id = 937601")), QStringLiteral("0"));
    // The links of the deleted destination must go with it, although no separate call is made for
    // them here.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sync_dest_link where destid = 937601")), QStringLiteral("0"));
}

TEST_F(SyncWindowsTest, OnlyTheEnabledColumnTogglesATypeOrALink)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("update sync_datatype set enabled = 'y' where id = 937611"));
    QList<Sent> onName, onEnabled, onLink;
    QString linksAfter;
    OnModal<Tfrm_Send_data_erditor> shown([&](Tfrm_Send_data_erditor *w) {
        const int typeRow = rowOf(w->tipus_view, w->DataTypes(), 937611);
        ASSERT_GE(typeRow, 0);
        takeSent();
        // A double click on the name column is the counter-example: it must not send a toggle.
        doubleClick(w->tipus_view, typeRow, columnOf(w->tipus_view, "name"));
        onName = takeSent();
        doubleClick(w->tipus_view, rowOf(w->tipus_view, w->DataTypes(), 937611), columnOf(w->tipus_view, "enabled"));
        onEnabled = takeSent();
        // The focused type shows its destinations; the link of ours switches off.
        w->tipus_view->SetFocusedRowIndex(rowOf(w->tipus_view, w->DataTypes(), 937611));
        TZRpcClientDBDataset *links = w->Links();
        int linkRow = -1;
        for (int r = 0; r < w->link_view->RowCount(); ++r) {
            // The links are searched through the dataset, by record number, since destid is read
            // as a field and not from a cell. The loop runs to the end, so the cursor doesn't stay
            // on the row found; the double click below goes by the view row kept in linkRow.
            links->SetRecNo(w->link_view->RowPosition(r) + 1);
            if (links->FieldByName(QStringLiteral("destid"))->AsInteger() == 937601)
                linkRow = r;
        }
        ASSERT_GE(linkRow, 0);
        takeSent();
        doubleClick(w->link_view, linkRow, columnOf(w->link_view, "enabled"));
        onLink = takeSent();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_send_data_editor"), {0}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(callsOf(onName, "set_changes_type").isEmpty());
    ASSERT_EQ(callsOf(onEnabled, "set_changes_type").size(), 1);
    // Lower-case "y" counts as enabled: the empty value goes.
    EXPECT_EQ(callsOf(onEnabled, "set_changes_type").first().params, (QJsonArray{937611, QString(), QString()}));
    // One toggle brings exactly one reload of the types, so the list shows what the server stored.
    EXPECT_EQ(callsOf(onEnabled, "get_changes_types").size(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select enabled from sync_datatype where id = 937611")), QStringLiteral("n"));
    ASSERT_EQ(callsOf(onLink, "set_changes_dest_link").size(), 1);
    // The link call carries y although the link ends up as n: the value sent is the state before
    // the click, and the server turns it round.
    EXPECT_EQ(callsOf(onLink, "set_changes_dest_link").first().params,
              (QJsonArray{937601, 937611, QStringLiteral("y"), QString()}));
    EXPECT_EQ(callsOf(onLink, "get_changes_dest_link_by_datatype").size(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select enabled from sync_dest_link where destid = 937601 and datatypeid = 937611")),
              QStringLiteral("n"));
}

// The links follow the list the user is in: a data type shows its destinations, and going
// back into the destinations shows the focused destination's data types again.
TEST_F(SyncWindowsTest, EnteringTheDestinationsShowsTheirLinksAgain)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString byType, afterEnter;
    QList<Sent> onEnter;
    OnModal<Tfrm_Send_data_erditor> shown([&](Tfrm_Send_data_erditor *w) {
        // Keyboard focus is only given to a widget in an active window, so the window is activated
        // before focus is moved between its lists.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // Tells which kind of links is showing by the bytype field of the current record. A closed
        // or empty list gives a marker, so the field is never read without a record.
        const auto kind = [w] {
            TZRpcClientDBDataset *links = w->Links();
            return links->Active() && !links->IsEmpty() ? links->FieldByName(QStringLiteral("bytype"))->AsString()
                                                         : QStringLiteral("<none>");
        };
        w->tipus_view->setFocus();
        w->tipus_view->SetFocusedRowIndex(rowOf(w->tipus_view, w->DataTypes(), 937611));
        byType = kind();
        takeSent();
        w->csatorna_view->setFocus();
        // The focus change can arrive later through the event loop, so the calls are collected
        // only once the list really has the focus.
        QIRO_WAIT_TRUE(w->csatorna_view->hasFocus(), 5000);
        onEnter = takeSent();
        afterEnter = kind();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_send_data_editor"), {0}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_NE(byType, QStringLiteral("D"));
    // Entering the list must ask for the links once; a second request would mean that focus and
    // row change both trigger a load.
    EXPECT_EQ(callsOf(onEnter, "get_changes_dest_link_by_dest").size(), 1);
    EXPECT_EQ(afterEnter, QStringLiteral("D"));
}

TEST_F(SyncWindowsTest, TheQueueFilterSendsTheTranslatedStatesAndTheLastTickedBoxOfEachGroup)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QJsonObject sent;
    QString found, afterChange, failedOnly;
    OnModal<Tsend_qry_form> shown([&](Tsend_qry_form *w) {
        EXPECT_TRUE(w->chk_autofresh->isChecked());
        EXPECT_TRUE(w->ZProgressBar1->isVisible());
        QTest::mouseClick(w->chk_autofresh, Qt::LeftButton);
        // Typed in lower case on purpose: the filter sent to the server must hold TSZ- in
        // capitals.
        QTest::keyClicks(w->ident_edit, QStringLiteral("tsz-"));
        qiro::CheckComboOf types(w->datatype_edit);
        for (int r = 0; r < types.RowCount(); ++r)
            if (types.RowFieldText(r, QStringLiteral("id")) == QLatin1String("937611"))
                types.CheckRow(r);
        QTest::mouseClick(w->keresbtn, Qt::LeftButton);
        found = idents(w);
        // Changing a state box closes the list until the next search, so old results never stand
        // beside a new filter.
        QTest::mouseClick(w->all_null0, Qt::LeftButton);
        afterChange = idents(w);
        // This box is ticked after all_null0 in the same group, and the later one wins: rec_state
        // goes as f alone.
        QTest::mouseClick(w->all_f0, Qt::LeftButton);
        takeSent();
        QTest::mouseClick(w->keresbtn, Qt::LeftButton);
        // Should there be more than one search, the last one's filter object is kept.
        for (const Sent &s : callsOf(takeSent(), "get_changes_send_data"))
            sent = s.params.at(0).toObject();
        failedOnly = idents(w);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_send_search"), {0}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    // A failed sending with its error shows the language's send-error text, the box's caption without a language.
    const QString failedSend = sent.value(QStringLiteral("send_error")).toString().isEmpty()
                                   ? QStringLiteral("Sikertelen")
                                   : sent.value(QStringLiteral("send_error")).toString();
    // The seeded n, s and f codes come back as texts. For 937622, s/f becomes the processing text
    // followed by the send-error text worked out above.
    EXPECT_EQ(found, QStringLiteral("TSZ-ELSO/Feldolgozatlan/Elküldetlen,TSZ-MASODIK/Feldolgozás alatt/") + failedSend +
                         QStringLiteral(",TSZ-HARMADIK/Hibás generálás/Elküldetlen"))
        << found.toStdString();
    EXPECT_EQ(afterChange, QStringLiteral("<closed>"));
    // 937622 also holds an f, but in send_state; its absence shows that the ticked box filters on
    // rec_state only.
    EXPECT_EQ(failedOnly, QStringLiteral("TSZ-HARMADIK/Hibás generálás/Elküldetlen")) << failedOnly.toStdString();
    EXPECT_EQ(sent.value(QStringLiteral("rec_state")).toString(), QStringLiteral("f"));
    // No box of the sending group was ticked, so the key is left out altogether and not sent with
    // a blank value.
    EXPECT_FALSE(sent.contains(QStringLiteral("send_state")));
    EXPECT_EQ(sent.value(QStringLiteral("ident")).toString(), QStringLiteral("TSZ-"));
    EXPECT_FALSE(sent.contains(QStringLiteral("pid")));
    EXPECT_EQ(sent.value(QStringLiteral("dadatype")).toString(), QStringLiteral("937611"));
    EXPECT_EQ(sent.value(QStringLiteral("destid")).toString(), QString());
    // The texts for the states travel inside the filter object. The key names are compared as they
    // are spelled on the wire, so a respelled key would read as an empty string and fail here.
    EXPECT_EQ(sent.value(QStringLiteral("not_processed")).toString(), QStringLiteral("Feldolgozatlan"));
    EXPECT_EQ(sent.value(QStringLiteral("generete_error")).toString(), QStringLiteral("Hibás generálás"));
    EXPECT_EQ(sent.value(QStringLiteral("succesfull")).toString(), QStringLiteral("Sikeres"));
    EXPECT_EQ(sent.value(QStringLiteral("process_error")).toString(), QStringLiteral("Sikertelen"));
}

TEST_F(SyncWindowsTest, ClearingAndDeletingGoBySiteAndTheCountdownSearchesAtItsEnd)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QJsonObject selection, emptySelection;
    QString afterDelete;
    int searchesBeforeEnd = -1, searchesAtEnd = -1;
    OnModal<Tsend_qry_form> shown([&](Tsend_qry_form *w) {
        // An id typed and then cleared must not narrow the search: the steps below need all three
        // packages in the list.
        QTest::keyClicks(w->id_edit, QStringLiteral("93762"));
        w->id_edit->clear();
        QTest::keyClicks(w->ident_edit, QStringLiteral("TSZ-"));
        QTest::mouseClick(w->keresbtn, Qt::LeftButton);
        // Nothing selected: an empty selection, and the search runs again.
        w->view->ClearSelection();
        takeSent();
        QTest::mouseClick(w->hibatorol, Qt::LeftButton);
        const QList<Sent> none = takeSent();
        if (!callsOf(none, "delete_changes_error").isEmpty())
            emptySelection = callsOf(none, "delete_changes_error").first().params.at(0).toObject();
        EXPECT_EQ(callsOf(none, "get_changes_send_data").size(), 1);
        w->view->ClearSelection();
        // The rows are looked up only now, as the clearing above has just run the search again.
        const int second = rowOf(w->view, w->Packages(), 937622), third = rowOf(w->view, w->Packages(), 937623);
        QTest::mouseClick(w->view->viewport(), Qt::LeftButton, {}, w->view->visualRect(w->view->GridModel()->index(second, 1)).center());
        // Control adds the second row to the selection; a plain click would replace the first.
        QTest::mouseClick(w->view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          w->view->visualRect(w->view->GridModel()->index(third, 1)).center());
        takeSent();
        QTest::mouseClick(w->hibatorol, Qt::LeftButton);
        const QList<Sent> cleared = takeSent();
        if (!callsOf(cleared, "delete_changes_error").isEmpty())
            selection = callsOf(cleared, "delete_changes_error").first().params.at(0).toObject();
        // A plain click leaves 937621 as the only selected row, so the delete button must spare
        // the two packages just cleared.
        QTest::mouseClick(w->view->viewport(), Qt::LeftButton, {},
                          w->view->visualRect(w->view->GridModel()->index(rowOf(w->view, w->Packages(), 937621), 1)).center());
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        afterDelete = idents(w);
        // The countdown: a hundred steps, then the search.
        w->timer_job->stop();
        takeSent();
        for (int i = 0; i < 100; ++i)
            w->TimerTick();
        searchesBeforeEnd = int(callsOf(takeSent(), "get_changes_send_data").size());
        // Tick 101 is the one that searches: the first hundred must send nothing, and afterwards
        // the bar is back at 0.
        w->TimerTick();
        searchesAtEnd = int(callsOf(takeSent(), "get_changes_send_data").size());
        EXPECT_EQ(w->ZProgressBar1->value(), 0);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_send_search"), {0}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(emptySelection.isEmpty());
    // The selection is an object keyed by site code, with an array of id and destid pairs under
    // each. The two rows selected belong to different sites, so each key holds one pair: 937622
    // under 001, 937623 under 002.
    ASSERT_EQ(selection.keys(), (QStringList{"001", "002"}));
    EXPECT_EQ(selection.value(QStringLiteral("001")).toArray(),
              (QJsonArray{QJsonObject{{"id", 937622}, {"destid", 937601}}}));
    EXPECT_EQ(selection.value(QStringLiteral("002")).toArray(),
              (QJsonArray{QJsonObject{{"id", 937623}, {"destid", 937601}}}));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sync_package where id in (937622, 937623) "
                                         "and lasterror is null and rec_state <> 'f' and send_state <> 'f'")),
              QStringLiteral("2"));
    // Clearing resets only the failed state. 937622 keeps its processing state and goes from f to
    // unsent; 937623 goes from f to unprocessed and stays unsent.
    EXPECT_EQ(afterDelete, QStringLiteral("TSZ-MASODIK/Feldolgozás alatt/Elküldetlen,"
                                          "TSZ-HARMADIK/Feldolgozatlan/Elküldetlen"))
        << afterDelete.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sync_package where id = 937621")), QStringLiteral("0"));
    EXPECT_EQ(searchesBeforeEnd, 0);
    EXPECT_EQ(searchesAtEnd, 1);
}

// One run covers a reachable and an unreachable destination, then a second user opens the same
// window to check what is hidden, and finally calls the server directly.
TEST_F(SyncWindowsTest, ARunSendsToReachableDestinationsAndOutsidersSeeNoDeleteButtons)
{
    serverSql(QStringLiteral("insert into sync_dest (id, description, host, enabled, booking) values "
                             "(937602, 'Teszt cél B', 'nem.elerheto.example', 'y', 'n')"));
    serverSql(QStringLiteral("update sync_package set destid = 937602 where id = 937623"));
    // The failed state and the old error are wiped before the run, so whatever is read from this
    // package afterwards was written by the run itself.
    serverSql(QStringLiteral("update sync_package set rec_state = 'n', lasterror = null where id = 937623"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tsend_qry_form> run([&](Tsend_qry_form *w) {
        EXPECT_TRUE(w->hibatorol->isVisible());
        QTest::mouseClick(w->b_send, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_send_search"), {0}, QStringLiteral("exchange")));
    ASSERT_TRUE(run.answered());
    // Both states joined: ss means generated and sent.
    EXPECT_EQ(serverValue(QStringLiteral("select rec_state || send_state from sync_package where id = 937621")),
              QStringLiteral("ss"));
    // In SQL, joining with null gives null, so this check also fails if the run leaves no error
    // text.
    EXPECT_EQ(serverValue(QStringLiteral("select send_state || ':' || lasterror from sync_package where id = 937623")),
              QStringLiteral("f:A cél nem érhető el: nem.elerheto.example"));

    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QStringList errors;
    // The program error is collected instead of being handled the usual way, so its text can be
    // checked below.
    const qiro::ProgramErrorHandler previous = qiro::setProgramErrorHandler([&](const QString &m) { errors << m; });
    // The guard puts the previous handler back even when an ASSERT leaves the test early;
    // otherwise later tests would call a lambda whose captured list is gone.
    const auto restore = qScopeGuard([&] { qiro::setProgramErrorHandler(previous); });
    // Both flags start as true, so the checks for hidden buttons can't pass unless the callback
    // has really read them.
    bool errorShown = true, deleteShown = true;
    OnModal<Tsend_qry_form> outsider([&](Tsend_qry_form *w) {
        errorShown = w->hibatorol->isVisible();
        deleteShown = w->b_delete->isVisible();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_send_search"), {0}, QStringLiteral("exchange")));
    ASSERT_TRUE(outsider.answered());
    EXPECT_FALSE(errorShown);
    EXPECT_FALSE(deleteShown);
    EXPECT_TRUE(errors.join(u'|').contains(QStringLiteral("Support level 1"))) << errors.join(u'|').toStdString();
    // The server refuses an outsider's deleting as well.
    qiro::test::RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    const QJsonObject reply = other.call(QStringLiteral("ZSyncInterface.delete_changes_send_to"),
                                         QJsonArray{QJsonObject{{"001", QJsonArray{QJsonObject{{"id", 937622}, {"destid", 937601}}}}}, QString()});
    EXPECT_FALSE(qiro::test::errorMessage(reply).isEmpty());
    // An error reply alone would not prove that nothing was deleted, so the row itself is counted
    // too.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sync_package where id = 937622")), QStringLiteral("1"));
}
