// The deal search's result fields: the default columns, the field dialog changing what
// the search asks the server for, an empty choice, the export of a result into a folder
// (a name with a folder refused), the chosen fields and export names in a saved set, the
// used-vehicle price entry refused for a deal that is not a recorded vehicle, and the GO
// order states and the current location as filters.

#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "framework/columndefs.h"
#include "rpc/rpcdataset.h"
#include "shell/savedsearch.h"
#include "vehiclesales/core/ncarsearchfields.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

using choosertest::OnModal;

// Each test opens the deal card, works in it from a handler, and copies what it saw into local
// variables that are checked after the card has closed.
class NcarFields : public ncartest::NcarDealSuite
{
protected:
    // The deals are inserted once for the whole suite and the tests only search them. The order
    // numbers keep the tests apart: "NCX-161" finds the single deal 16101, "NCY-161" finds the
    // pair 16102 and 16103.
    static void SetUpTestSuite()
    {
        NcarDealSuite::SetUpTestSuite();
        // The first customer is the buyer of deal 16101. The second is the partner at whose place
        // the vehicle of deal 16102 stands.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16151, 'Csongrádi Mezőválasztó'), "
                                 "(16152, 'Kecskeméti Logisztika')"));
        // Two deals with their GO state and where their vehicles are.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, factory_status_id, "
                                 "daimler_go_status, current_location_id, current_location_name) values (16102, "
                                 "'16102', 'NCY-16102', 'new', 1, 1, 0, 2, 'PRD', 16152, NULL), (16103, '16103', "
                                 "'NCY-16103', 'new', 1, 1, 0, 2, 'SHP', NULL, 'Kézi parkoló')"));
        // This deal fills the two columns the field dialog adds later, the orbit number and the
        // credit. The half in 1234567.5 lets a formatted amount be told from the raw number.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, customer_id, factory_status_id, "
                                 "fin_credit_amount, orbitnumber) values (16101, '16101', 'NCX-16101', 'new', 1, 1, "
                                 "0, 16151, 2, 1234567.5, 'ORB-16101')"));
    }
    // Searches by the beginning of the order number, which matches deal 16101 and neither of the
    // NCY ones. Callers set the other inputs first, because the click runs the search at once.
    static void search(TfrmNcar *w)
    {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCX-161"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
    }
    // Captions in the grid's column order, without the hidden columns, so both the choice of the
    // fields and their order can be compared.
    static QStringList visibleCaptions(const TfrmNcar *w)
    {
        QStringList out;
        for (int i = 0; i < w->tvSearch->ColumnCount(); ++i)
            if (w->tvSearch->GetColumn(i)->Visible())
                out << w->tvSearch->GetColumn(i)->Caption();
        return out;
    }
    static QString cell(const TfrmNcar *w, const char *field)
    {
        // The visible column of the field (the hidden ones come first).
        for (int i = w->tvSearch->ColumnCount() - 1; i >= 0; --i)
            if (w->tvSearch->GetColumn(i)->FieldName() == QLatin1String(field))
                return w->tvSearch->RowCount() > 0 ? w->tvSearch->CellText(0, i) : QString();
        // Three results are kept apart: the text in the first row, an empty text when the search
        // has no rows, and this mark when the grid has no column for the field at all.
        return QStringLiteral("<no column>");
    }
    // Moves the captions into the dialog's chosen list (or every one out) and confirms.
    static void defineFields(TfrmNcar *w, const QStringList &add, bool removeAll = false)
    {
        // Prepared before the button is clicked, since the click at the end returns only when the
        // dialog has closed.
        OnModal<TZDualListForm> define([&](TZDualListForm *d) {
            // Taking everything out first makes the captions in add the whole choice. With an
            // empty add, nothing is left chosen.
            if (removeAll)
                QTest::mouseClick(d->ExclAllBtn, Qt::LeftButton);
            for (const QString &caption : add) {
                // A caption must be among the fields not yet chosen, exactly once. The ASSERT
                // leaves only this handler, so a wrong caption means the dialog is not confirmed
                // here.
                const QList<QListWidgetItem *> items = d->SrcList->findItems(caption, Qt::MatchExactly);
                ASSERT_EQ(items.size(), 1) << caption.toStdString();
                // Any earlier selection is dropped so that the button moves this one item and not
                // others with it.
                d->SrcList->clearSelection();
                d->SrcList->setCurrentItem(items.first());
                items.first()->setSelected(true);
                QTest::mouseClick(d->IncBtn, Qt::LeftButton);
            }
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnDefineFields, Qt::LeftButton);
        EXPECT_TRUE(define.answered());
    }
};

TEST_F(NcarFields, TheChosenFieldsAreTheColumnsTheSearchAsksForAndTheDialogChangesThem)
{
    QStringList captions, captionsAfter;
    int columns = 0, rowsAfterDefine = -1;
    QString buyer, orbitBefore, orbit, credit;
    // Starts as true, the opposite of what is expected, so the check fails if the handler never
    // gets this far.
    bool orbitFieldBefore = true;
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        captions = visibleCaptions(w);
        columns = w->tvSearch->ColumnCount();
        search(w);
        buyer = cell(w, "CUS_NAME");
        orbitBefore = cell(w, "ORBITNUMBER");
        // Looks in the search's data set and not in the grid: a field that was not chosen is not
        // even asked for, which is more than its column being hidden.
        orbitFieldBefore = w->qrySearch->FindField(QStringLiteral("ORBITNUMBER")) != nullptr;
        defineFields(w, {QStringLiteral("Orbitnumber"), QStringLiteral("Fin. hitelösszeg")});
        // The result waits for the next search with the new columns.
        rowsAfterDefine = w->tvSearch->RowCount();
        captionsAfter = visibleCaptions(w);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        orbit = cell(w, "ORBITNUMBER");
        credit = cell(w, "FIN_CREDIT_AMOUNT");
        w->close();
    });
    // The card opens, runs the handler and closes within this call, so the variables above are
    // filled only after it.
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(captions, qiro::vhc::NcarSearchDefaultFields());
    // The count and the first caption are written out because the comparison above takes its
    // expected list from the program itself and would follow a change made there.
    EXPECT_EQ(captions.size(), 20);
    EXPECT_EQ(captions.value(0), QStringLiteral("Rendelési szám"));
    // The five hidden columns stand beside the chosen ones.
    EXPECT_EQ(columns, 25);
    EXPECT_EQ(buyer, QStringLiteral("Csongrádi Mezőválasztó"));
    EXPECT_EQ(orbitBefore, QStringLiteral("<no column>"));
    EXPECT_FALSE(orbitFieldBefore);
    // The old rows are gone as soon as the dialog is confirmed; they lack the values of the newly
    // chosen columns.
    EXPECT_EQ(rowsAfterDefine, 0);
    // mid(20) skips the 20 default captions, so the added fields must stand after them, in the
    // order in which they were moved over.
    EXPECT_EQ(captionsAfter.mid(20), (QStringList{QStringLiteral("Orbitnumber"), QStringLiteral("Fin. hitelösszeg")}));
    EXPECT_EQ(orbit, QStringLiteral("ORB-16101"));
    // The expected text is made with the grid's own formatting and not spelled out. The next check
    // makes sure that formatting did change the number, as otherwise a raw 1234567.5 could pass.
    EXPECT_EQ(credit, FormatGridValue(1234567.5, QString::fromLatin1(DefaultCalcDisplayFormat)));
    EXPECT_NE(credit, QStringLiteral("1234567.5"));
}

TEST_F(NcarFields, TheResetWithoutADefaultSetBringsTheDefaultFieldsBack)
{
    QStringList chosen, afterReset;
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        defineFields(w, {QStringLiteral("Orbitnumber")});
        chosen = visibleCaptions(w);
        // No default set is stored for the user at this point, so the reset has only the built-in
        // field list to go back to.
        QTest::mouseClick(w->Btn_del, Qt::LeftButton);
        afterReset = visibleCaptions(w);
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    // Without this the test could pass with a dialog that changed nothing, since the default
    // fields would then be there before the reset too.
    EXPECT_TRUE(chosen.contains(QStringLiteral("Orbitnumber")));
    EXPECT_EQ(afterReset, qiro::vhc::NcarSearchDefaultFields());
}

TEST_F(NcarFields, WithNoFieldChosenTheSearchSaysSoAndAsksNothing)
{
    bool active = true;
    QStringList shown;
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // Moves every field out and none back, then confirms, which the dialog accepts: the empty
        // choice is reported only by the search.
        defineFields(w, {}, true);
        // Only the messages after this point are compared, so the text must come from the search
        // and not from opening the card or defining the fields.
        const qsizetype before = dialogs.messages().size();
        search(w);
        shown = dialogs.messages().mid(before);
        active = w->qrySearch->Active();
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Nincs megjelenítendő mező kiválasztva")});
    // The data set was never opened, so nothing was requested from the server.
    EXPECT_FALSE(active);
}

TEST_F(NcarFields, TheExportBringsTheShownColumnsIntoTheFolderAndANameWithAFolderIsRefused)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // One attempt to export: the file name and folder typed in, whether the search itself still
    // runs, and the single message expected.
    struct Case
    {
        const char *name, *file;
        QString dir;
        bool searched;
        QString message;
    };
    // Only the name containing a folder stops the search as well. With no folder or a missing one
    // the deals are still listed and just the export fails. The last case alone writes a file,
    // which is read after the loop.
    const Case cases[] = {
        {"a name with a folder", "../ncx-deals.csv", folder.path(), false,
         QStringLiteral("Az export fájlnév nem tartalmazhat könyvtárat: ../ncx-deals.csv")},
        {"no folder", "ncx-nofolder.csv", QString(), true, QStringLiteral("Export könyvtár required!")},
        {"a missing folder", "ncx-missing.csv", folder.path() + QStringLiteral("/nincs"), true,
         QStringLiteral("Directory \"%1/nincs\" does not found.").arg(folder.path())},
        {"into the folder", "ncx-deals.csv", folder.path(), true, QStringLiteral("file exported")},
    };
    // A new card is opened for each case, so no result of an earlier search can be taken for this
    // one's.
    for (const Case &c : cases) {
        QStringList shown;
        int rows = -1;
        OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            w->e_export_filename->setText(QString::fromLatin1(c.file));
            w->deExportFileDir->setText(c.dir);
            const qsizetype before = dialogs.messages().size();
            search(w);
            shown = dialogs.messages().mid(before);
            // A search that did not run gives -1, so it cannot be mistaken for one that ran and
            // found nothing.
            rows = w->qrySearch->Active() ? w->tvSearch->RowCount() : -1;
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
        ASSERT_TRUE(card.answered()) << c.name;
        EXPECT_EQ(shown, QStringList{c.message}) << c.name;
        // A search that runs finds one row, deal 16101, whatever became of the export.
        EXPECT_EQ(rows, c.searched ? 1 : -1) << c.name;
    }
    // Nothing left the folder it was asked into.
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/../ncx-deals.csv")));
    QFile file(folder.path() + QStringLiteral("/ncx-deals.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The lines end in CR LF, and the empty piece after the last line end is dropped so it does
    // not count as a line.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The headings and the one deal found.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Rendelési szám;Model;Model év;"))) << lines[0].toStdString();
    // 19 separators stand between 20 columns, so the five hidden columns of the grid are not
    // exported.
    EXPECT_EQ(lines[0].count(u';'), 19);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("NCX-16101;"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Csongrádi Mezőválasztó")));
}

TEST_F(NcarFields, ASavedSetKeepsTheChosenFieldsAndTheExportNames)
{
    // Runs even when an ASSERT leaves the test early. A default set left behind would change the
    // fields and export names of cards opened by other tests.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 158"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 158"));
    });
    OnModal<TfrmNcar> saving([&](TfrmNcar *w) {
        // Leaves Orbitnumber as the only field, so the stored value and the restored columns can
        // be compared as a whole.
        defineFields(w, {QStringLiteral("Orbitnumber")}, true);
        w->e_export_filename->setText(QStringLiteral("ncx-set.csv"));
        w->deExportFileDir->setText(QStringLiteral("/tmp/ncx-export"));
        // Group footers switched on from the column header's menu are kept as shown.
        std::unique_ptr<QMenu> header(w->tvSearch->CreateHeaderMenu(0, nullptr));
        for (QAction *a : header->actions())
            if (a->text() == QStringLiteral("Csoportláblécek"))
                a->trigger();
        OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
            qiro::test::typeText(d->e_sscname, QStringLiteral("Orbit számok"));
            // Saved as the user's default, which lets the second card below come up with the set
            // although nobody picks it there.
            d->chk_default_user->setChecked(true);
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, true, QStringLiteral("new"));
    ASSERT_TRUE(saving.answered());
    // Reads one stored value of the set by its field number. The query names only the form, not
    // the set, so it relies on this being the one set saved for form 158.
    const auto saved = [](int id) {
        return serverValue(QStringLiteral("select ssc_field_value from saved_search_crit where ssc_form_id = 158 and "
                                          "ssc_field_id = %1")
                               .arg(id));
    };
    EXPECT_EQ(saved(1100), QStringLiteral("Orbitnumber"));
    EXPECT_EQ(saved(171), QStringLiteral("/tmp/ncx-export"));
    EXPECT_EQ(saved(172), QStringLiteral("ncx-set.csv"));
    EXPECT_EQ(saved(9997), QStringLiteral("1"));
    QStringList captions, chosen;
    QString file, dir;
    int groupFooters = -1;
    // This handler changes nothing and only reads, so everything it sees was brought back by
    // opening the card.
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        captions = visibleCaptions(w);
        groupFooters = w->tvSearch->GroupFootersMode();
        chosen = w->ChosenSearchFields();
        file = w->e_export_filename->text();
        dir = w->deExportFileDir->text();
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, true, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    // The visible columns and the list of chosen fields are checked separately, as both the grid
    // and the choice behind it have to follow the set.
    EXPECT_EQ(captions, QStringList{QStringLiteral("Orbitnumber")});
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Orbitnumber")});
    EXPECT_EQ(file, QStringLiteral("ncx-set.csv"));
    EXPECT_EQ(dir, QStringLiteral("/tmp/ncx-export"));
    EXPECT_EQ(groupFooters, qiro::grid::gfVisibleWhenExpanded);
}

TEST_F(NcarFields, TheIntakeAndPriceEntryAreForUsedVehiclesAndThePriceOnlyForARecordedOne)
{
    // Each flag starts as the opposite of its expected value, so a handler that never ran cannot
    // pass.
    bool newShown = true, purchaseShown = true, newShownAll = false, purchaseShownAll = false;
    QStringList shown;
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // isVisibleTo asks whether the button would show when the card does, so the answer depends
        // on the button's own state and not on whether the card is already on the screen.
        newShown = w->btnNew->isVisibleTo(w);
        purchaseShown = w->btnPurchase->isVisibleTo(w);
        // The card was opened for new vehicles. Switching the search to all cars is what brings
        // the two buttons out.
        QTest::mouseClick(w->rgSearchALLCAR, Qt::LeftButton);
        newShownAll = w->btnNew->isVisibleTo(w);
        purchaseShownAll = w->btnPurchase->isVisibleTo(w);
        // Finds deal 16101, a new vehicle's order, so the price button that is now visible is
        // pressed on a deal it must refuse.
        search(w);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnPurchase, Qt::LeftButton);
        shown = dialogs.messages().mid(before);
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_FALSE(newShown);
    EXPECT_FALSE(purchaseShown);
    EXPECT_TRUE(newShownAll);
    EXPECT_TRUE(purchaseShownAll);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Csak FELVETT állapotú gépkocsi esetén lehetséges!")});
}

TEST_F(NcarFields, TheGoStatesAndTheCurrentLocationNarrowTheSearch)
{
    // The GO filter page is expected to show while this row exists. "or ignore" keeps the insert
    // from failing when the row is already there.
    serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values ('MercedesGoInterface', "
                             "'get_daimler_go_status')"));
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesGoInterface'"));
    });
    // A null goStates leaves the check list as the card opened it, while a text unchecks
    // everything and then checks only the states it lists. manual tells whether the location is
    // typed freely.
    struct Case
    {
        const char *name, *goStates, *location;
        bool manual;
        QStringList found;
    };
    // Deal 16102 is in state PRD and stands at partner 16152, deal 16103 is in SHP with the typed
    // place 'Kézi parkoló'. So "parkoló" matches in the middle of a typed place, and "Kecskem"
    // finds 16102 through the partner's name although its own place name is null.
    const Case cases[] = {
        {"every GO state: no condition", nullptr, "", false, {"NCY-16102", "NCY-16103"}},
        {"one GO state", "PRD", "", false, {"NCY-16102"}},
        {"two GO states", "PRD,SHP", "", false, {"NCY-16102", "NCY-16103"}},
        {"a state no deal is in", "DLV", "", false, {}},
        {"a typed place", nullptr, "parkoló", true, {"NCY-16103"}},
        {"a partner's name typed", nullptr, "Kecskem", true, {"NCY-16102"}},
    };
    for (const Case &c : cases) {
        QStringList found;
        bool goShown = false, buttonWithManual = true, buttonWithout = false;
        int goRows = -1, goChecked = -1;
        OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            goShown = !w->SearchFilter<QWidget>("ts_search_supplier_brand_daimler_go")->isHidden();
            auto *go = w->SearchFilter<TZDBCheckComboBox>("dbccmb_daimler_go_status");
            // -1 means the list has no data set at all, as opposed to an empty one.
            goRows = go->ListDataSet() ? go->ListDataSet()->RecordCount() : -1;
            // Read before the case changes anything, so this is the state in which the card opens.
            goChecked = int(CheckComboSelectedKeys(go).size());
            if (c.goStates) {
                // All the states are checked at first, so they must be cleared for the case's own
                // ones to narrow anything.
                go->GetCheckedList()->Clear();
                CheckComboSelectKeys(go, QString::fromUtf8(c.goStates), QStringLiteral(","), false);
            }
            auto *manual = w->SearchFilter<QCheckBox>("chkCURRENT_LOCATION_MANUAL");
            auto *location = w->SearchFilter<TZComboEdit>("cmbeCURRENT_LOCATION");
            // Switched on and then off to see both states: the button for choosing a place is
            // there only when the place is not typed by hand.
            manual->setChecked(true);
            buttonWithManual = location->ButtonVisible();
            manual->setChecked(false);
            buttonWithout = location->ButtonVisible();
            // The two probes leave the box off, so the case's own setting has to come after them.
            manual->setChecked(c.manual);
            location->setText(QString::fromUtf8(c.location));
            // Limits the search to the two NCY deals, so the other rows on the server cannot turn
            // up in found.
            w->eOwnOrderNumber_Search->setText(QStringLiteral("NCY-161"));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            // The hidden columns and the chosen fields decide where this column stands, so its
            // index is looked up by field name.
            const int column = w->tvSearch->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"))->Index();
            for (int row = 0; row < w->tvSearch->RowCount(); ++row)
                found << w->tvSearch->CellText(row, column);
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
        ASSERT_TRUE(card.answered()) << c.name << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(goShown) << c.name;
        // Four states are offered and, by the next check, all four are checked on opening. This is
        // why the first case finds both deals.
        EXPECT_EQ(goRows, 4) << c.name;
        EXPECT_EQ(goChecked, 4) << c.name;
        EXPECT_FALSE(buttonWithManual) << c.name;
        EXPECT_TRUE(buttonWithout) << c.name;
        // The lists are compared with their order, so the deals must also come in ascending order
        // number.
        EXPECT_EQ(found, c.found) << c.name;
    }
}

} // namespace
