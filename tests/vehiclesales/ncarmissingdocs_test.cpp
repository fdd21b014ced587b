// The missing financing documents of a deal on the card over the reference server: a kind
// moved to the missing list is written at once and listed there, and ">>" takes every
// missing kind of the deal back; rows dragged onto the other list move, onto their own list
// not; a kind already missing is refused by the server.

#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/dmvhc.h"

#include <QDropEvent>
#include <QMimeData>
#include <QtTest/QTest>

namespace {

// The fixture seeds two document kinds and a deal with none of them missing, so at the start both
// kinds belong in the list of the others. The tests change the lists by button, by drag or by
// calling the server procedure, and compare the result with the links stored on the server.
class NcarMissingDocs : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        cleanUp();
        serverSql(QStringLiteral("insert into financing_missing_doc (id, code) values (17781, 'T17781'), "
                                 "(17782, 'T17782')"));
        // The readable names of the kinds are stored separately in params_name, under the same
        // record ids.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('FINANCING_MISSING_DOC', 1, 17781, 'Próba jövedelem'), "
                                 "('FINANCING_MISSING_DOC', 1, 17782, 'Próba lakcím')"));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status) values (17781, '17781', "
                                 "'NMD-17781', 'new', 1, 1, 0)"));
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    void cleanUp()
    {
        // The links go first, before the kinds and the deal they refer to.
        serverSql(QStringLiteral("delete from financing_missing_doc_link where ncar_basic_data_id = '17781'"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'FINANCING_MISSING_DOC' and record_id in "
                                 "(17781, 17782)"));
        serverSql(QStringLiteral("delete from financing_missing_doc where id in (17781, 17782)"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 17781"));
    }
    // The view row of the kind (or link) whose column has the value; -1 when not listed.
    static int rowOf(TZcxGrid *grid, TZMemTable *rows, const char *field, int value)
    {
        // The row number in the view and the position in the table can differ, so the search walks
        // the view and asks RowPosition for the record behind the row. Rows with a negative
        // position have no record to read and are passed over. If the field does not exist the
        // loop does not start and the result is -1.
        TZcxGridDBTableView *view = qobject_cast<TZcxGridDBTableView *>(grid->ActiveView());
        const TField *f = rows->FindField(QLatin1String(field));
        for (int row = 0; f && row < view->model()->rowCount(); ++row)
            if (view->RowPosition(row) >= 0 && rows->ValueAt(view->RowPosition(row), f).toInt() == value)
                return row;
        return -1;
    }
    // The live links are returned as sorted ids in square brackets, for example [17781,17782]. The
    // brackets are added after the null has been replaced, so a deal without links gives [] and
    // not a null value. Links marked as deleted do not count.
    QString missing() const
    {
        return serverValue(QStringLiteral("select '[' || coalesce(group_concat(financing_missing_doc_id, ','), '') || ']' from (select "
                                          "financing_missing_doc_id from financing_missing_doc_link where "
                                          "ncar_basic_data_id = '17781' and deleted is null order by 1)"));
    }
};

TEST_F(NcarMissingDocs, KindsMoveBetweenTheListsAndAreWrittenAtOnce)
{
    onDeal("NMD-17781", [&](TfrmNcar *w) {
        // The two lists of the card are backed by tables of this shared data module, so the test
        // reads the rows there and the positions in the grids.
        TdmVHC *vhc = TdmVHC::Instance();
        // The list of the others holds kinds and is searched by id. The missing list holds links,
        // so the kind has to be looked for there in financing_missing_doc_id.
        const int row = rowOf(w->gridFinancingMissingDocNotRelated, vhc->mdFinancingMissingDocNotRelated, "id", 17781);
        ASSERT_GE(row, 0);
        EXPECT_LT(rowOf(w->gridFinancingMissingDocRelated, vhc->mdFinancingMissingDocRelated,
                        "financing_missing_doc_id", 17781),
                  0);
        // Nothing selected: "<" does nothing.
        qobject_cast<TZcxGridDBTableView *>(w->gridFinancingMissingDocNotRelated->ActiveView())->ClearSelection();
        // A list may have selected a row on its own, so the selection is cleared before the click;
        // otherwise a kind could move and the check for an empty result would fail.
        QTest::mouseClick(w->btnFinancingMissingDoc_AddOne, Qt::LeftButton);
        EXPECT_EQ(missing(), QStringLiteral("[]"));

        qobject_cast<TZcxGridDBTableView *>(w->gridFinancingMissingDocNotRelated->ActiveView())->selectRow(row);
        QTest::mouseClick(w->btnFinancingMissingDoc_AddOne, Qt::LeftButton);
        EXPECT_EQ(missing(), QStringLiteral("[17781]"));
        // The kind must have changed sides in both lists: found among the missing ones, and no
        // longer found among the others.
        EXPECT_GE(rowOf(w->gridFinancingMissingDocRelated, vhc->mdFinancingMissingDocRelated,
                        "financing_missing_doc_id", 17781),
                  0);
        EXPECT_LT(rowOf(w->gridFinancingMissingDocNotRelated, vhc->mdFinancingMissingDocNotRelated, "id", 17781), 0);

        // The second row is looked up only now, because the list lost a row when the first kind
        // moved and an earlier number could point elsewhere.
        const int second = rowOf(w->gridFinancingMissingDocNotRelated, vhc->mdFinancingMissingDocNotRelated, "id", 17782);
        ASSERT_GE(second, 0);
        qobject_cast<TZcxGridDBTableView *>(w->gridFinancingMissingDocNotRelated->ActiveView())->selectRow(second);
        QTest::mouseClick(w->btnFinancingMissingDoc_AddOne, Qt::LeftButton);
        EXPECT_EQ(missing(), QStringLiteral("[17781,17782]"));

        // ">>" takes every missing kind of the deal back.
        QTest::mouseClick(w->btnFinancingMissingDoc_DelAll, Qt::LeftButton);
        EXPECT_EQ(missing(), QStringLiteral("[]"));
        // Besides the server, the table behind the card must be empty too, and the kind must be
        // back in the other list.
        EXPECT_TRUE(vhc->mdFinancingMissingDocRelated->IsEmpty());
        EXPECT_GE(rowOf(w->gridFinancingMissingDocNotRelated, vhc->mdFinancingMissingDocNotRelated, "id", 17782), 0);
    });
    // The moves need neither a question nor a warning, so any message at all is a failure; its
    // text is printed.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(NcarMissingDocs, TheServerRefusesAKindAlreadyMissingForTheDeal)
{
    // The lambda builds a new procedure object on both calls, so the second call differs from the
    // first only in what the server already holds.
    const auto write = [] {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(qiro::masterdata::RegisterSession());
        sp.SetStoredProcName(QStringLiteral("WRITE_FINANCING_MISS_DOC_LINK"));
        // A link belongs to a new or a used car deal by separate inputs. The used car one is
        // passed as a null that still has the string type, so the parameter keeps its type without
        // having a value.
        SetVhcProcInputs(sp, {{QStringLiteral("pFINANCING_MISSING_DOC_ID"), 17781},
                              {QStringLiteral("pNCAR_BASIC_DATA_ID"), QStringLiteral("17781")},
                              {QStringLiteral("pUCAR_BASIC_DATA_ID"), QVariant(QMetaType(QMetaType::QString))},
                              {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
        return ExecVhcProc(sp);
    };
    // No card is opened in this test, so the data module has to be made sure of before the
    // procedure is called.
    ASSERT_TRUE(EnsureDmVHC());
    EXPECT_TRUE(write());
    // The same inputs are accepted once and refused the second time, and the check below shows
    // that the refusal left the first link as it was.
    EXPECT_FALSE(write());
    EXPECT_EQ(missing(), QStringLiteral("[17781]"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Ez a kapcsolat már létezik!")));
}

// Delivers a drag of rows taken from the named list onto the view, as the platform does:
// enter, move and, when the move was accepted, the drop. True when the drop was taken.
bool dropOn(TZcxGridDBTableView *view, const char *from)
{
    QMimeData data;
    // The data carries only the name of the list the drag started from, not the rows. The rows to
    // move are therefore those selected in that list, and a caller has to select them before
    // calling this.
    data.setData(QStringLiteral("application/x-qiro-financing-missing-doc"), QByteArray(from));
    // The events go to the viewport, because that is the widget of a scrolling view that receives
    // drag and drop.
    const QPoint at = view->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    // Qt sends no drop after a refused move, so the helper stops here as well; going on would test
    // a case that does not occur in use.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    // Acceptance says only that the view took the drop. What was written has to be checked
    // separately, as the tests do with missing().
    return drop.isAccepted();
}

TEST_F(NcarMissingDocs, RowsDraggedOntoTheOtherListMoveAndOntoTheirOwnListStay)
{
    onDeal("NMD-17781", [&](TfrmNcar *w) {
        TdmVHC *vhc = TdmVHC::Instance();
        auto *others = qobject_cast<TZcxGridDBTableView *>(w->gridFinancingMissingDocNotRelated->ActiveView());
        auto *missingView = qobject_cast<TZcxGridDBTableView *>(w->gridFinancingMissingDocRelated->ActiveView());
        const int row = rowOf(w->gridFinancingMissingDocNotRelated, vhc->mdFinancingMissingDocNotRelated, "id", 17782);
        ASSERT_GE(row, 0);
        // Only this row is dragged: a row the list selected on its own is not.
        others->clearSelection();
        // Exactly one row is selected, so a successful drop must give [17782] and not both kinds.
        others->selectRow(row);
        // Onto its own list nothing happens.
        EXPECT_FALSE(dropOn(others, "tvFinancingMissingDocNotRelated"));
        EXPECT_EQ(missing(), QStringLiteral("[]"));
        EXPECT_TRUE(dropOn(missingView, "tvFinancingMissingDocNotRelated"));
        EXPECT_EQ(missing(), QStringLiteral("[17782]"));
        // The row number in the missing list is its own, so the kind is looked up there again
        // before it is dragged back.
        const int link = rowOf(w->gridFinancingMissingDocRelated, vhc->mdFinancingMissingDocRelated,
                               "financing_missing_doc_id", 17782);
        ASSERT_GE(link, 0);
        // And dragged back it is no longer missing.
        missingView->clearSelection();
        missingView->selectRow(link);
        EXPECT_FALSE(dropOn(missingView, "tvFinancingMissingDocRelated"));
        EXPECT_EQ(missing(), QStringLiteral("[17782]"));
        // The drag back runs through the same helper with the names exchanged, and the link is
        // gone from the server at once, without saving the card.
        EXPECT_TRUE(dropOn(others, "tvFinancingMissingDocRelated"));
        EXPECT_EQ(missing(), QStringLiteral("[]"));
        // Something else dragged in is not taken.
        QMimeData text;
        text.setText(QStringLiteral("17781"));
        // The dragged text looks like the id of a kind but does not have the format of the lists.
        // The refusal comes at the enter event already, so no move or drop needs to be sent.
        QDragEnterEvent enter(missingView->viewport()->rect().center(), Qt::MoveAction, &text, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(missingView->viewport(), &enter);
        EXPECT_FALSE(enter.isAccepted());
    });
    // Refused drags are silent too: neither the drop on the own list nor the foreign text may
    // bring up a message.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

} // namespace
