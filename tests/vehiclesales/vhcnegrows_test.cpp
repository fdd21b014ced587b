// The row sections of the negotiation editor against the reference server: vehicles,
// trade-ins and financing offers inserted, modified, deleted and restored in the editor's
// memory, written with the negotiation and kept in their row histories; the keys the
// editor hands to them, the save question on leaving a row, the required fields, the
// trade-in taken from the vehicle register and the customer's financing need.

#include "vhcnegfixture.h"

#include "controls/zcomboedit.h"
#include "widgets/widgettestsupport.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zdbgrid.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/runslot.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcneghistory.h"
#include "vehiclesales/negotiation/vhcnegrows.h"
#include "vehiclesales/negotiation/vhcnegsections.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "base/jsondoc.h"
#include "base/rpcmessage.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <tuple>

namespace {

using vhcnegtest::OnModal;

// Drives the negotiation editor over rows put straight into the server's tables and checks them at
// three depths: the section's controls, the in-memory row tables behind them and, once the editor
// has closed, the server's tables. A test seeds first, then logs in, works inside the callback it
// hands to openEditor and reads the server after that call has returned. A failed ASSERT inside a
// callback leaves just the callback, so an "answered" flag is carried out and asserted afterwards.
// Modal questions block the code that raises them, so their answer is queued in dialogs before the
// step that asks.
class VhcNegotiationRows : public vhcnegtest::VhcNegotiationEditor
{
protected:
    // The numbers are the editor's own section indexes, passed both to btnNavigateClick and to
    // Section(). A number that belongs to another section makes the qobject_cast after it return
    // null, which the ASSERT_NE in each test reports.
    enum { secFinancing = 5, secVehicle = 6, secCompensation = 7, secBid = 12 };

    // Writes one wanted vehicle past the editor. A live row has NULL in deleted and a deleted one
    // 'y'. The type and kind are fixed at 1, and the id is repeated in the model, so id 18702
    // gives "Modell 18702", the text the server check looks for later.
    static void seedVehicle(int id, int negotiation, const QString &guid, const QString &brand, bool deleted)
    {
        serverSql(QStringLiteral("insert into vhc_neg_vehicle (id, negotiation_id, vhc_negotiation_id, guid, deleted, "
                                 "vhc_neg_vehicle_type_id, vhc_neg_vehicle_kind_id, brand, model) values (%1, %2, %2, "
                                 "'%3', %4, 1, 1, '%5', 'Modell %1')")
                      .arg(id)
                      .arg(negotiation)
                      .arg(guid, deleted ? QStringLiteral("'y'") : QStringLiteral("NULL"), brand));
    }
    // Presses a key where the editor's focus is, as the user does.
    static void press(TfrmVhcNegotiationDetails *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A key goes to the widget that has the focus, so the editor must be the active window;
        // with no focus, or with the focus in another window, the key is not sent. The ASSERT
        // returns from this helper alone and the calling test runs on.
        QWidget *target = QApplication::focusWidget();
        ASSERT_TRUE(target && target->window() == w);
        QTest::keyClick(target, key, modifiers);
    }
    // Joins one column over the rows the table shows at the moment; hidden deleted rows are left
    // out and an empty table gives an empty string. The walk uses the table's own cursor and
    // leaves it at the end, so a caller that next acts on a certain row has to Locate it again.
    static QString rowTexts(TZMemTable *rows, const char *column)
    {
        QStringList texts;
        for (rows->First(); !rows->Eof(); rows->Next())
            texts << rows->FieldByName(QLatin1String(column))->AsString();
        return texts.join(u',');
    }
    // Sets the text together with a key, which is what tells a chosen entry from a typed one.
    // Tests that want an unchosen text call setText alone, as with the fuel and the financier, and
    // expect the value to be dropped.
    static void chosen(TZComboEdit *edit, const QString &text)
    {
        edit->setText(text);
        edit->SetCustomValue(-1);
    }
    // Saves the negotiation in the editor: the save question answered Yes.
    void saveEditor(TfrmVhcNegotiationDetails *w)
    {
        // The answer has to be waiting before the click, because the question is raised inside
        // btnSaveClick and that call does not return until it is answered.
        dialogs.answerNext(mrYes);
        w->btnSaveClick(w->btnSave);
    }
};

// Takes rows through insert, modify and delete in one session. The counts follow from the seed:
// one live row and one deleted row show 1, inserting the Ford shows 2, deleting the Škoda leaves
// 1, and asking for the deleted rows shows all 3. Nothing is written to the server until
// saveEditor at the end.
TEST_F(VhcNegotiationRows, VehicleRowsAreEditedByTheKeysAndWrittenWithTheNegotiation)
{
    seedNegotiation(18701, QStringLiteral("R18701"), 1, 1, 1);
    seedVehicle(18701, 18701, QStringLiteral("V18701"), QStringLiteral("Škoda"), false);
    seedVehicle(18702, 18701, QStringLiteral("V18702"), QStringLiteral("Opel"), true);
    login();
    // Both are declared outside the callback because they are judged after the editor has closed.
    // Here openEditor itself receives the flag's address; the other tests that open the editor set
    // their flag in the callback.
    QStringList questions;
    bool answered = false;
    const bool saved = openEditor(
        1, 18701,
        [&](TfrmVhcNegotiationDetails *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->btnNavigateClick(secVehicle);
            auto *v = qobject_cast<TframeVhcNegotiationVehicle *>(w->Section(secVehicle));
            ASSERT_NE(v, nullptr);
            // This is the same in-memory table the section edits, reached through the data
            // module's single instance, so a stored row can be seen here before anything is sent
            // to the server.
            TZMemTable *rows = TdmVhcNegotiation::Instance()->mdVHC_NEG_VEHICLE;
            // The deleted row stays hidden until asked for; one row: the simple view.
            EXPECT_EQ(rows->RecordCount(), 1);
            EXPECT_FALSE(v->ExtendedView());
            EXPECT_EQ(v->cmbeBrand->text(), QStringLiteral("Škoda"));
            EXPECT_TRUE(v->cmbeBrand->SoftDisabled());
            EXPECT_TRUE(v->btnBidInsert->isVisibleTo(v));

            // Insert starts a new row: the section holds the editor's navigation meanwhile.
            press(w, Qt::Key_Insert);
            EXPECT_EQ(v->RowMode(), TframeVhcNegRowSection::rowInsert);
            EXPECT_FALSE(w->pnlFramesNavigationButtons->isEnabled());
            EXPECT_TRUE(v->cmbeBrand->text().isEmpty());
            EXPECT_TRUE(v->rbtnVehicleTypeNew->isChecked());
            EXPECT_TRUE(v->grpbVehicleType->isEnabled());
            // Texts as a chooser leaves them (a typed one would open the chooser on leaving).
            chosen(v->cmbeBrand, QStringLiteral("Ford"));
            chosen(v->cmbeModel, QStringLiteral("Kuga"));
            v->rbtnVehicleTypeUsed->setChecked(true);
            // A card kind without a card is stored as free text.
            v->rbtnVehicleKindStock->setChecked(true);
            v->mMemo->setPlainText(QStringLiteral("Vonóhorog"));
            v->btnOkClick();
            EXPECT_EQ(v->RowMode(), TframeVhcNegRowSection::rowBrowse);
            EXPECT_TRUE(w->pnlFramesNavigationButtons->isEnabled());
            EXPECT_EQ(rows->RecordCount(), 2);
            // The view follows the number of visible rows: the single seeded live row gave the
            // simple view, and the second row switches to the extended one.
            EXPECT_TRUE(v->ExtendedView());
            // Storing the row with OK changes memory alone; the enabled Save button is the sign
            // that the negotiation now has something to write.
            EXPECT_TRUE(w->btnSave->isEnabled());
            // With a card linked, the stock choice is stored as kind 2 and a type selection as
            // kind 3, as the deal card test shows. No card was linked to the Ford, so its kind
            // falls back to 1 although the stock button is checked. The type is not affected: used
            // is stored as 2.
            EXPECT_EQ(rows->FieldByName(QStringLiteral("VHC_NEG_VEHICLE_KIND_ID"))->AsInteger(), 1);
            EXPECT_EQ(rows->FieldByName(QStringLiteral("VHC_NEG_VEHICLE_TYPE_ID"))->AsInteger(), 2);
            EXPECT_EQ(rows->FieldByName(QStringLiteral("DELETED_INDICATOR"))->AsString(), QStringLiteral("N"));

            // Ctrl+Enter modifies the focused row; new or used is fixed then.
            rows->Locate(QStringLiteral("BRAND"), QStringLiteral("Škoda"), {});
            // The shortcut works on the table's current row, so the cursor is placed on the Škoda
            // first; otherwise the row just inserted could be the one modified.
            press(w, Qt::Key_Return, Qt::ControlModifier);
            ASSERT_EQ(v->RowMode(), TframeVhcNegRowSection::rowModify);
            EXPECT_FALSE(v->grpbVehicleType->isEnabled());
            chosen(v->cmbeModel, QStringLiteral("Superb"));
            // Escape asks whether to keep the change; Yes stores it.
            dialogs.answerNext(mrYes);
            press(w, Qt::Key_Escape);
            // The last message is read through a guard, because last() must not be called on an
            // empty list. If no question came up, an empty string takes its place and the
            // comparison after the editor has closed fails with a readable difference.
            questions << (dialogs.messages().isEmpty() ? QString() : dialogs.messages().last());
            EXPECT_EQ(v->RowMode(), TframeVhcNegRowSection::rowBrowse);
            // While a row is open, Escape ends the row edit and must go no further; with no row
            // open the same key closes the window.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(rows->FieldByName(QStringLiteral("MODEL"))->AsString(), QStringLiteral("Superb"));
            // Modifying stamps the row in memory already, before the negotiation is saved.
            EXPECT_FALSE(rows->FieldByName(QStringLiteral("RECORD_MODIFY_DATE"))->IsNull());

            // Delete asks and hides the row; the box shows it again, marked, as restorable.
            dialogs.answerNext(mrYes);
            press(w, Qt::Key_Delete);
            questions << (dialogs.messages().isEmpty() ? QString() : dialogs.messages().last());
            // Deleting marks the row and hides it; it is not removed from the table. That is why
            // the box below brings the count back to 3, and why the server later still holds the
            // Škoda with deleted = 'y'.
            EXPECT_EQ(rowTexts(rows, "BRAND"), QStringLiteral("Ford"));
            v->cbShowDeletedRecord->setChecked(true);
            EXPECT_EQ(rows->RecordCount(), 3);
            rows->Locate(QStringLiteral("BRAND"), QStringLiteral("Škoda"), {});
            // One button serves both directions: its caption depends on the focused row and offers
            // restoring on a deleted one. Modifying is switched off for such a row until it has
            // been restored.
            EXPECT_EQ(v->btnDelete->text(), QStringLiteral("Visszaállítás"));
            EXPECT_FALSE(v->btnUpdate->isEnabled());
            // "Törölt" is a tick: set on the deleted rows, clear on the live one.
            int deletedColumn = -1;
            // The column is found by its field name, so the check does not depend on the order of
            // the grid's columns. If the column is absent the index stays -1 and the ASSERT stops
            // before it is used in the model.
            for (int c = 0; c < v->tvItems->ColumnCount(); ++c)
                if (v->tvItems->Columns(c)->FieldName() == QLatin1String("DELETED_INDICATOR"))
                    deletedColumn = c;
            ASSERT_GE(deletedColumn, 0);
            QStringList ticks;
            const TField *brandField = rows->FindField(QStringLiteral("BRAND"));
            // Row r of the grid's model is taken as record r of the table. ValueAt reads the brand
            // by that index without moving the cursor, so looking at a row does not change which
            // one is focused.
            for (int r = 0; r < v->tvItems->model()->rowCount(); ++r) {
                const QModelIndex cell = v->tvItems->model()->index(r, deletedColumn);
                // The display text must be empty, or the stored letter would be painted next to
                // the tick.
                EXPECT_TRUE(v->tvItems->model()->data(cell, Qt::DisplayRole).toString().isEmpty());
                // The check state is noted as Qt's number, 0 for unchecked and 2 for checked, so a
                // deleted Opel reads "Opel=2". The list is sorted before it is compared, which
                // makes the result independent of the order of the rows.
                ticks << rows->ValueAt(r, brandField).toString() + u'=' +
                             QString::number(v->tvItems->model()->data(cell, Qt::CheckStateRole).toInt());
            }
            ticks.sort();
            EXPECT_EQ(ticks.join(u','), QStringLiteral("Ford=0,Opel=2,Škoda=2"));
            // The deleted rows are hidden again before saving. The server check after the editor
            // has closed still finds the Škoda with its new model and the deleted mark, so writing
            // the rows does not depend on which of them are shown.
            v->cbShowDeletedRecord->setChecked(false);
            saveEditor(w);
        },
        &answered);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(saved);
    // The size is asserted first because the two lines below index the list; an early exit from
    // the callback could have left it shorter.
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0], QStringLiteral("Elmenti a Jármű adataiban végrehajtott változtatásokat?"));
    EXPECT_EQ(questions[1], QStringLiteral("Törli a kijelölt rekordot?"));
    // The new row carries the negotiation's id and a guid of its own; the deleted ones stay
    // as deleted rows.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(brand || ':' || model || ':' || nvl(deleted, '-') || ':' "
                                         "|| vhc_neg_vehicle_type_id || vhc_neg_vehicle_kind_id || ':' || "
                                         "nvl(memo, ''), ';') from (select * from vhc_neg_vehicle where "
                                         "vhc_negotiation_id = 18701 order by id)")),
              QStringLiteral("Škoda:Superb:y:11:;Opel:Modell 18702:y:11:;Ford:Kuga:-:21:Vonóhorog"));
    EXPECT_FALSE(serverValue(QStringLiteral("select guid from vhc_neg_vehicle where vhc_negotiation_id = 18701 and "
                                            "brand = 'Ford'"))
                     .isEmpty());
    // Every row written left its state in the row history.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_neg_vehicle_hist where vhc_negotiation_id = 18701")),
              QStringLiteral("3"));
}

// The two parameters set different strengths: 3 on the brand refuses the row, 2 on the model
// merely asks. The first OK is given with both empty and has to name the brand alone, since the
// refusal comes before the question about recommended fields. Once the brand is filled, the second
// OK reaches the question about the model.
TEST_F(VhcNegotiationRows, RequiredFieldsRefuseTheRowAndRecommendedOnesAsk)
{
    seedNegotiation(18711, QStringLiteral("R18711"), 1, 1, 1);
    setParam("vhc_neg_vhc_required_field_brand", 3);
    setParam("vhc_neg_vhc_required_field_model", 2);
    login();
    QStringList messages;
    bool answered = false;
    openEditor(1, 18711, [&](TfrmVhcNegotiationDetails *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->btnNavigateClick(secVehicle);
        auto *v = qobject_cast<TframeVhcNegotiationVehicle *>(w->Section(secVehicle));
        ASSERT_NE(v, nullptr);
        // Set after the ASSERTs above it, so a true value also tells that the section was found
        // and the checks below were started.
        answered = true;
        TZMemTable *rows = TdmVhcNegotiation::Instance()->mdVHC_NEG_VEHICLE;
        v->btnInsertClick();
        v->btnOkClick();
        // The text is copied at once, because the next OK adds another message and last() would
        // then return that one.
        messages << dialogs.messages().last();
        EXPECT_EQ(v->RowMode(), TframeVhcNegRowSection::rowInsert);
        EXPECT_EQ(rows->RecordCount(), 0);
        // With the brand only the model is missing: declining the question keeps the row open.
        chosen(v->cmbeBrand, QStringLiteral("Kia"));
        dialogs.answerNext(mrNo);
        v->btnOkClick();
        messages << dialogs.messages().last();
        EXPECT_EQ(v->RowMode(), TframeVhcNegRowSection::rowInsert);
        EXPECT_EQ(rows->RecordCount(), 0);
        // The row is still open with its brand, so the same OK is tried once more. Yes to the
        // question stores it without a model.
        dialogs.answerNext(mrYes);
        v->btnOkClick();
        EXPECT_EQ(rows->RecordCount(), 1);
        // Cancelling a new row leaves nothing behind.
        v->btnInsertClick();
        chosen(v->cmbeBrand, QStringLiteral("Dacia"));
        v->btnCancelClick();
        EXPECT_EQ(rowTexts(rows, "BRAND"), QStringLiteral("Kia"));
        // Leaves an answer for the question that comes when the editor closes after the callback:
        // the Kia row is in memory unsaved, and No discards it, so the server count below stays 0.
        dialogs.answerNext(mrNo);
    });
    // The parameters are shared by the whole server, so they are dropped outside the callback and
    // ahead of the first ASSERT. An early exit at either place would otherwise leave the brand
    // required in the tests that follow.
    dropParam("vhc_neg_vhc_required_field_brand");
    dropParam("vhc_neg_vhc_required_field_model");
    ASSERT_TRUE(answered);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("kötelelző mező"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Gyártmány"))) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(QStringLiteral("Modell"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains(QStringLiteral("ajánlott mező"))) << messages[1].toStdString();
    EXPECT_TRUE(messages[1].contains(QStringLiteral("Modell"))) << messages[1].toStdString();
    // The editor was closed without saving: nothing reached the server.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_neg_vehicle where vhc_negotiation_id = 18711")),
              QStringLiteral("0"));
}

// Follows three trade-ins: a registered car merged with typed values, a free entry with values
// beyond their limits, and a van with hardly any data in the register. All three are stored in
// memory first, read back through the controls or the table, and compared with the server's
// columns after saving.
TEST_F(VhcNegotiationRows, ATradeInTakesTheRegisteredCarWithoutOverwritingWhatWasTyped)
{
    seedNegotiation(18721, QStringLiteral("R18721"), 1, 1, 1);
    serverSql(QStringLiteral("insert into code_list (list_name, item_id, code, description) values ('colour', 18721, "
                             "'G18', 'Gyöngyház 18721')"));
    // The values differ from what the test types and from the defaults of a new row: model Focus
    // against Mondeo, owners 3 against 2, seats 7 against 5. Each expected value therefore tells
    // whether it came from the register, from typing or from a default.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, vin_number, brand_id, modell, "
                             "felszereltseg, colour, fuel_id, product_date, odometer_reading, number_of_owners, "
                             "number_of_passengers, car_memo, fajta) values (18721, 'NEG-R-CAR-18721', 'RTR-721', "
                             "'VF1ROWSNEG0018721', 1, 'Focus', 'Titanium', 'Kék', 1, '2019.04', 123456, 3, 7, "
                             "'Vonóhorog', 0)"));
    // This car has a plate and a class and nothing else, so whatever else its row holds later
    // comes from the defaults of a new trade-in: one owner and five seats, as the last part of the
    // server check shows.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, fajta) values (18722, "
                             "'NEG-R-CAR-18722', 'RTR-722', 1)"));
    login();
    bool answered = false;
    const bool saved = openEditor(
        1, 18721,
        [&](TfrmVhcNegotiationDetails *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->btnNavigateClick(secCompensation);
            auto *c = qobject_cast<TframeVhcNegotiationCompensation *>(w->Section(secCompensation));
            ASSERT_NE(c, nullptr);
            answered = true;
            c->btnInsertClick();
            // A new trade-in starts as a passenger car with one owner and five seats.
            EXPECT_EQ(c->dblcmbVehicleClass->Text().toStdString(), "Személygépkocsi");
            EXPECT_EQ(c->cueNumberOfOwners->Value(), 1.0);
            EXPECT_EQ(c->cueNUMBER_OF_PASSENGERS->Value(), 5.0);
            chosen(c->cmbeModel, QStringLiteral("Mondeo"));
            // The default here was 1, so 2 counts as entered by the user and must outlast the
            // register's 3. The seats are left at their default of 5, which counts as untouched
            // and gives way to the register's 7.
            c->cueNumberOfOwners->SetValue(2);
            // Stands for choosing a car in the register and passes its car_id. The call also
            // switches the kind to stock, while fields the user has changed keep their values.
            c->FillFromVehicle(18721);
            EXPECT_TRUE(c->rbtnCompensationKindStock->isChecked());
            EXPECT_EQ(c->cmbeLicPlateNo->text(), QStringLiteral("RTR-721"));
            EXPECT_EQ(c->cmbeModel->text(), QStringLiteral("Mondeo"));
            EXPECT_EQ(c->cmbeType->text(), QStringLiteral("Titanium"));
            EXPECT_EQ(c->ebColor->text(), QStringLiteral("Kék"));
            EXPECT_EQ(c->cueOdometerReading->Value(), 123456.0);
            EXPECT_EQ(c->cueNumberOfOwners->Value(), 2.0);
            EXPECT_EQ(c->cueNUMBER_OF_PASSENGERS->Value(), 7.0);
            // The register's fuel must arrive as a key and not as mere text, because a fuel
            // without a key is dropped when the row is stored.
            EXPECT_GT(c->cmbeFuel->CustomValue().toInt(), 0);
            // The registered Focus is a passenger car, class 0.
            EXPECT_EQ(c->dblcmbVehicleClass->Text().toStdString(), "Személygépkocsi");
            // The registered date "2019.04" has a month, so the box for a year alone starts
            // unticked.
            EXPECT_FALSE(c->cb_product_date_only_year->isChecked());
            // The production date as a year alone; a licence date without a first registration.
            c->cb_product_date_only_year->setChecked(true);
            // ToDateTime turns the date into the number the edit works with. The server check
            // reads it back as a date with the time at midnight, "2027-05-31 00:00:00".
            c->deVehicleLicenceValidityDate->SetDate(qiro::ToDateTime(QDate(2027, 5, 31)));
            c->cueAgreedPrice->SetValue(4250000);
            c->cbCreditExists->setChecked(true);
            c->btnOkClick();
            TZMemTable *rows = TdmVhcNegotiation::Instance()->mdVHC_NEG_COMPENSATION;
            ASSERT_EQ(rows->RecordCount(), 1);
            // With the box ticked, the month is cut off when the row is stored: "2019.04" becomes
            // "2019".
            EXPECT_EQ(rows->FieldByName(QStringLiteral("PRODUCT_DATE"))->AsString(), QStringLiteral("2019"));
            EXPECT_EQ(rows->FieldByName(QStringLiteral("CREDIT_EXISTS_IND"))->AsString(), QStringLiteral("Y"));
            EXPECT_EQ(rows->FieldByName(QStringLiteral("VEHICLE_CLASS_NAME"))->AsString().toStdString(),
                      "Személygépkocsi");

            // A fuel typed but not chosen is no fuel; seats outside 1 to 99 are held to it.
            press(w, Qt::Key_Insert);
            ASSERT_EQ(c->RowMode(), TframeVhcNegRowSection::rowInsert);
            chosen(c->cmbeLicPlateNo, QStringLiteral("ABC-123"));
            {
                // The colour register answers an id: the edit shows that colour's name.
                TSlotOverride colours(TRepairOrderNeighbours::ChooseColourCodeSlot(),
                                      [](QWidget *, int, bool, bool) { return 18721; });
                // The override of the colour register is in force until the block closes. The
                // typed beginning of a name must be replaced by the description the code list
                // holds under the returned id, and the id becomes the edit's key.
                c->ebColor->setText(QStringLiteral("gyöngy"));
                c->LookupButtonClick(6);
                EXPECT_EQ(c->ebColor->text(), QStringLiteral("Gyöngyház 18721"));
                EXPECT_EQ(c->ebColor->CustomValue().toInt(), 18721);
            }
            // Plain setText gives the edit a text without a key. Storing the row then leaves both
            // the id and the name of the fuel null, so the typed word is lost and does not remain
            // as a name without an id.
            c->cmbeFuel->setText(QStringLiteral("Hidrogén"));
            // Values out of range are pulled to the nearest limit without refusing the row: 150
            // seats become 99, and the credit duration of 1200 below becomes 999.
            c->cueNUMBER_OF_PASSENGERS->SetValue(150);
            c->cueCreditDuration->SetValue(1200);
            c->btnOkClick();
            EXPECT_TRUE(rows->FieldByName(QStringLiteral("FUEL_ID"))->IsNull());
            EXPECT_TRUE(rows->FieldByName(QStringLiteral("FUEL_NAME"))->IsNull());
            EXPECT_EQ(rows->FieldByName(QStringLiteral("NUMBER_OF_PASSENGERS"))->AsString(), QStringLiteral("99"));
            EXPECT_EQ(rows->FieldByName(QStringLiteral("CREDIT_DURATION"))->AsFloat(), 999.0);
            EXPECT_EQ(rows->FieldByName(QStringLiteral("VEHICLE_CLASS_NAME"))->AsString().toStdString(),
                      "Személygépkocsi");
            // A van from the register replaces the new row's passenger car.
            press(w, Qt::Key_Insert);
            // The new row starts as a passenger car by default, not by the user's choice, so the
            // register's class may replace it. The van's class reaches the server as 1, against 0
            // for the passenger car.
            c->FillFromVehicle(18722);
            EXPECT_EQ(c->dblcmbVehicleClass->Text().toStdString(), "Kishaszonjármű");
            c->btnOkClick();
            // The first row shown again: the year alone with its box ticked.
            rows->Locate(QStringLiteral("LIC_PLATE_NO"), QStringLiteral("RTR-721"), {});
            // Opening the row for modification loads the stored values into the controls. "2019"
            // has no month, which is what ticks the box again.
            c->btnUpdateClick();
            EXPECT_TRUE(c->cb_product_date_only_year->isChecked());
            EXPECT_EQ(c->cueAgreedPrice->Value(), 4250000.0);
            EXPECT_EQ(c->dblcmbVehicleClass->Text().toStdString(), "Személygépkocsi");
            // The row was opened just to be looked at; cancelling closes it without storing
            // anything, so the save that follows finds no row in edit.
            c->btnCancelClick();
            saveEditor(w);
        },
        nullptr);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(saved);
    // The odometer, owners and seats reach the table's own columns; the passenger car is class 0
    // and so is a trade-in without a class.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(lic_plate_no || ':' || nvl(model, '') || ':' || "
                                         "nvl(product_date, '') || ':' || tachometer_state || ':' || number_of_owner "
                                         "|| ':' || seating_configuration || ':' || vehicle_class_id || ':' || "
                                         "nvl(fuel_id, 0) || ':' || nvl(vehicle_licence_validity_date, ''), ';') from "
                                         "(select * from vhc_neg_compensation where vhc_negotiation_id = 18721 order "
                                         "by id)")),
              QStringLiteral("RTR-721:Mondeo:2019:123456:2:7:0:1:2027-05-31 00:00:00;ABC-123:::0:1:99:0:0:;"
                             "RTR-722:::0:1:5:1:0:"));
    // The colour is written by its name. The second row holds the description of code list item
    // 18721 and not the number the register returned.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(nvl(color, ''), ';') from (select * from "
                                         "vhc_neg_compensation where vhc_negotiation_id = 18721 order by id)")),
              QStringLiteral("Kék;Gyöngyház 18721"));
}

// The section edits two things at once: the customer's need, kept in the negotiation's own record,
// and the offers, kept as rows of their own. The first part changes the need and watches the Save
// button; the second stores an offer with values past their limits. The two server checks at the
// end read the two tables separately.
TEST_F(VhcNegotiationRows, TheFinancingNeedMarksTheRecordOnlyWhenChangedAndOffersAreHeldToTheirLimits)
{
    seedNegotiation(18731, QStringLiteral("R18731"), 1, 1, 1);
    serverSql(QStringLiteral("update vhc_negotiation set fin_max_purchase_price = 9000000 where id = 18731"));
    login();
    bool answered = false;
    const bool saved = openEditor(
        1, 18731,
        [&](TfrmVhcNegotiationDetails *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->btnNavigateClick(secFinancing);
            auto *f = qobject_cast<TframeVhcNegotiationFinancing *>(w->Section(secFinancing));
            ASSERT_NE(f, nullptr);
            answered = true;
            EXPECT_EQ(f->cueMaxPurchasePrice->Value(), 9000000.0);
            EXPECT_FALSE(f->cbFinancedVehicle->isChecked());
            EXPECT_FALSE(f->cueMaxPurchasePrice->SoftDisabled());
            // Leaving an unchanged amount is no change.
            f->cueMaxPurchasePrice->setFocus();
            f->cmbeFinancier->setFocus();
            // The exit is also signalled by hand, so the handler has run before the Save button is
            // looked at. The amount is still the seeded 9000000, and leaving the field must not
            // count as a change.
            emit f->cueMaxPurchasePrice->OnExit();
            EXPECT_FALSE(w->btnSave->isEnabled());
            // Setting a value in code does not move the focus, so the exit has to be signalled
            // again. The amount now differs from the stored 9000000, and this time Save is
            // enabled.
            f->cueMaxPurchasePrice->SetValue(8500000);
            emit f->cueMaxPurchasePrice->OnExit();
            EXPECT_TRUE(w->btnSave->isEnabled());
            f->cbFinancedVehicle->setChecked(true);

            press(w, Qt::Key_Insert);
            ASSERT_EQ(f->RowMode(), TframeVhcNegRowSection::rowInsert);
            EXPECT_EQ(f->btnInsert->text(), QStringLiteral("Új fin. ajánlat"));
            // While an offer is edited the need above it is read-only.
            EXPECT_TRUE(f->cueMaxPurchasePrice->SoftDisabled());
            // A financier typed without being chosen has no key, so both the customer id and the
            // name stay null in the stored offer; the server check shows the missing id as 0.
            f->cmbeFinancier->setText(QStringLiteral("Bank, nem választva"));
            f->cueCreditAmount->SetValue(5000000);
            // A percentage is held to 100, so 140 is stored as 100; in the same way the duration
            // of 1500 becomes 999.
            f->cueSelfSourcePercent->SetValue(140);
            f->cueDuration->SetValue(1500);
            f->rbtnCasco->setChecked(true);
            f->cbFinOfferMade->setChecked(true);
            f->btnOkClick();
            TZMemTable *rows = TdmVhcNegotiation::Instance()->mdVHC_NEG_FINANCING;
            ASSERT_EQ(rows->RecordCount(), 1);
            EXPECT_TRUE(rows->FieldByName(QStringLiteral("FIN_CUSTOMER_ID"))->IsNull());
            EXPECT_TRUE(rows->FieldByName(QStringLiteral("FIN_CUSTOMER_NAME"))->IsNull());
            EXPECT_EQ(rows->FieldByName(QStringLiteral("FIN_SELF_SOURCE_PERCENT"))->AsFloat(), 100.0);
            EXPECT_EQ(rows->FieldByName(QStringLiteral("FIN_DURATION"))->AsFloat(), 999.0);
            // The choice of casco is spread over separate indicator columns. In memory the
            // unchosen one is "N", while on the server it is NULL and the chosen one 'y', hence
            // the "y-" in the expected text below.
            EXPECT_EQ(rows->FieldByName(QStringLiteral("FIN_CASCO_CASCO_IND"))->AsString(), QStringLiteral("Y"));
            EXPECT_EQ(rows->FieldByName(QStringLiteral("FIN_CASCO_NO_CASCO_IND"))->AsString(), QStringLiteral("N"));
            // A row not yet written has no event log.
            EXPECT_TRUE(f->btnHistory->isEnabled());
            // The button stays enabled for an unwritten offer, but the click has to return without
            // opening a log window; no handler is prepared here that would close one.
            f->btnHistoryClick();
            saveEditor(w);
        },
        nullptr);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(saved);
    // The need is found in the negotiation's own record: the changed amount, and the tick as 'y'.
    EXPECT_EQ(serverValue(QStringLiteral("select fin_max_purchase_price || ':' || fin_financed_vehicle from "
                                         "vhc_negotiation where id = 18731")),
              QStringLiteral("8500000:y"));
    EXPECT_EQ(serverValue(QStringLiteral("select fin_credit_amount || ':' || fin_self_source_percent || ':' || "
                                         "fin_duration || ':' || nvl(fin_casco_casco, '-') || nvl(fin_casco_no_casco, "
                                         "'-') || ':' || fin_offer_made || ':' || nvl(fin_customer_id, 0) from "
                                         "vhc_neg_financing where vhc_negotiation_id = 18731")),
              QStringLiteral("5000000:100:999:y-:y:0"));
}

// The log can be read by guid, across versions, or by row, within one version. Both versions get
// one trade-in with the same guid and one history state, Focus in the earlier and Kuga in the
// current one. The current version must list both states and the archived one its own alone.
TEST_F(VhcNegotiationRows, InViewModeRowsCannotChangeButTheirLogFollowsTheRowAcrossVersions)
{
    // Two versions of one negotiation share the trade-in's guid; the current one is shown.
    seedNegotiation(18741, QStringLiteral("R18741"), 1, 2, 1);
    // Both records carry the guid R18741 with different version numbers, which makes them two
    // versions of one negotiation.
    seedNegotiation(18742, QStringLiteral("R18741"), 2, 1, 1);
    // The two rows have ids of their own but share the guid C18741, and that guid is all that ties
    // the trade-in of one version to that of the other.
    for (const auto &[id, negotiation, model] : {std::tuple{18741, 18741, "Focus"}, std::tuple{18742, 18742, "Kuga"}})
        serverSql(QStringLiteral("insert into vhc_neg_compensation (id, guid, vhc_negotiation_id, lic_plate_no, "
                                 "model) values (%1, 'C18741', %2, 'HIS-741', '%3')")
                      .arg(id)
                      .arg(negotiation)
                      .arg(QLatin1String(model)));
    // Each history state names its row by id and by guid. The days 3 and 4 put Focus before Kuga,
    // the order the log is expected to list them in.
    for (const auto &[hist, row, model, day] :
         {std::tuple{18741, 18741, "Focus", 3}, std::tuple{18742, 18742, "Kuga", 4}})
        serverSql(QStringLiteral("insert into vhc_neg_compensation_hist (id, vhc_neg_compensation_id, "
                                 "vhc_neg_compensation_guid, vhc_negotiation_id, lic_plate_no, model, "
                                 "record_modify_date) values (%1, %2, 'C18741', %2, 'HIS-741', '%3', "
                                 "'2026-03-0%4 10:00:00')")
                      .arg(hist)
                      .arg(row)
                      .arg(QLatin1String(model))
                      .arg(day));
    login();
    QStringList logs;
    bool answered = false;
    // The first argument is the opening mode: 2 opens the negotiation for viewing, while the other
    // tests pass 1 to edit it.
    openEditor(2, 18742, [&](TfrmVhcNegotiationDetails *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->btnNavigateClick(secCompensation);
        auto *c = qobject_cast<TframeVhcNegotiationCompensation *>(w->Section(secCompensation));
        ASSERT_NE(c, nullptr);
        answered = true;
        // Each row section names its list over the grid.
        auto *v = qobject_cast<TframeVhcNegotiationVehicle *>(w->Section(secVehicle));
        ASSERT_NE(v, nullptr);
        // Both sections are cast to their common base because the entries of a braced list in a
        // range loop must all have the same type. The label is then looked up by its object name
        // within its own section.
        for (const auto &[section, name, title] :
             {std::tuple{static_cast<TframeVhcNegRowSection *>(c), "lbCompensation", "Beszámítandó járművek"},
              std::tuple{static_cast<TframeVhcNegRowSection *>(v), "lbVehicle", "Járművek"}}) {
            const auto *shown = section->findChild<QLabel *>(QLatin1String(name));
            ASSERT_NE(shown, nullptr) << name;
            EXPECT_EQ(shown->text(), QString::fromUtf8(title));
            // isVisibleTo asks whether the label would be visible if the panel were. That matters
            // for the vehicle section, which is not the page on display, so a plain isVisible
            // would be false there.
            EXPECT_TRUE(shown->isVisibleTo(section->pnlGrid));
        }
        for (QPushButton *b : {c->btnInsert, c->btnUpdate, c->btnDelete})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // Insert and Delete do nothing here; Escape closes the window as always.
        press(w, Qt::Key_Insert);
        EXPECT_EQ(c->RowMode(), TframeVhcNegRowSection::rowBrowse);
        ASSERT_TRUE(c->btnHistory->isEnabled());
        // The handler must exist before the click: the log window is modal, and the click does not
        // return until the handler has closed it.
        OnModal<TfrmVhcNegotiationCompensationHistory> onLog([&](TfrmVhcNegotiationCompensationHistory *h) {
            // The first 40 characters are compared, up to the second dash and the two letters
            // after it.
            EXPECT_EQ(h->windowTitle().left(40), QStringLiteral("Jármű tárgyalási napló - Beszámítás - Es"));
            TZMemTable *t = h->mdSearch;
            // The table is walked only if it is open. A log that loaded nothing leaves the list
            // empty, and the comparison after the editor has closed then reports it.
            if (t->Active())
                for (t->First(); !t->Eof(); t->Next())
                    logs << t->FieldByName(QStringLiteral("MODEL"))->AsString();
            // Closes the log from within; without it the mouse click below would go on waiting for
            // the modal window.
            h->reject();
        });
        QTest::mouseClick(c->btnHistory, Qt::LeftButton);
        EXPECT_TRUE(onLog.answered());
    });
    ASSERT_TRUE(answered);
    // The current version's row follows its guid into the earlier version.
    EXPECT_EQ(logs.join(u','), QStringLiteral("Focus,Kuga"));
    // The same list collects the second log, so the two states of the first must be removed or
    // they would be counted again.
    logs.clear();
    // An archived version's row shows only its own states.
    OnModal<TfrmVhcNegotiationCompensationHistory> onLog([&](TfrmVhcNegotiationCompensationHistory *h) {
        for (h->mdSearch->First(); !h->mdSearch->Eof(); h->mdSearch->Next())
            logs << h->mdSearch->FieldByName(QStringLiteral("MODEL"))->AsString();
        h->reject();
    });
    // Asks for row 18741 with the guid both versions share. Kuga belongs to row 18742, so it must
    // not appear although the guid matches.
    ShowVhcNegCompensationHistory(nullptr, 18741, QStringLiteral("C18741"), QString(), 0, true);
    EXPECT_TRUE(onLog.answered());
    EXPECT_EQ(logs.join(u','), QStringLiteral("Focus"));
}

// Moving the focus out of an open row raises the save question, and the test gives its three
// answers in turn. Cancel keeps the row open, No drops "Piros" and leaves 0 rows, and Yes stores
// "Fekete" from a fresh row.
TEST_F(VhcNegotiationRows, LeavingAnEditedRowAsksToSaveAndCancelKeepsTheUserInTheRow)
{
    seedNegotiation(18751, QStringLiteral("R18751"), 1, 1, 1);
    login();
    QStringList questions;
    bool answered = false;
    openEditor(1, 18751, [&](TfrmVhcNegotiationDetails *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->btnNavigateClick(secVehicle);
        auto *v = qobject_cast<TframeVhcNegotiationVehicle *>(w->Section(secVehicle));
        ASSERT_NE(v, nullptr);
        answered = true;
        TZMemTable *rows = TdmVhcNegotiation::Instance()->mdVHC_NEG_VEHICLE;
        v->btnInsertClick();
        v->ebColor->setFocus();
        // The text is typed key by key into the focused edit, so the row is changed the way a user
        // changes it before the focus moves away.
        QTest::keyClicks(v->ebColor, QStringLiteral("Piros"));
        // Cancel stays in the row with the focus back on the first field.
        dialogs.answerNext(mrCancel);
        // This box lies outside the row's fields, so giving it the focus means leaving the row.
        // The question is answered while the focus is still moving, which is why the answer was
        // queued one step earlier.
        v->cbShowDeletedRecord->setFocus();
        // If no question came up, the failure text names the widget that has the focus, which
        // tells whether the move happened at all.
        ASSERT_FALSE(dialogs.messages().isEmpty())
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        questions << dialogs.messages().last();
        EXPECT_EQ(v->RowMode(), TframeVhcNegRowSection::rowInsert);
        // The typing was done in the colour edit, but after Cancel the focus goes to the brand and
        // not back to where it was.
        EXPECT_EQ(QApplication::focusWidget(), v->cmbeBrand);
        // No leaves the row unsaved; Yes would have saved it.
        dialogs.answerNext(mrNo);
        v->cbShowDeletedRecord->setFocus();
        EXPECT_EQ(v->RowMode(), TframeVhcNegRowSection::rowBrowse);
        EXPECT_EQ(rows->RecordCount(), 0);
        // Answering No closed the earlier row, so a new one has to be started. The final list
        // holds "Fekete" alone, which also shows that nothing of "Piros" was kept.
        v->btnInsertClick();
        v->ebColor->setFocus();
        QTest::keyClicks(v->ebColor, QStringLiteral("Fekete"));
        dialogs.answerNext(mrYes);
        v->cbShowDeletedRecord->setFocus();
        EXPECT_EQ(rowTexts(rows, "COLOR"), QStringLiteral("Fekete"));
        // For the question on closing the editor: the stored row is still unsaved in memory, and
        // No discards it.
        dialogs.answerNext(mrNo);
    });
    ASSERT_TRUE(answered);
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_EQ(questions[0], QStringLiteral("Felírja a Jármű adatait?"));
}

} // namespace

// A wanted vehicle linked to a deal card, unlinked again, and the quotation made from it
// on a copy of the card's basic data; a type selection only for a brand of the site.
TEST_F(VhcNegotiationRows, AVehicleLinksADealCardAndItsQuotationWorksOnACopyOfTheCard)
{
    seedNegotiation(18431, QStringLiteral("R18431"), 1, 1, 1);
    serverSql(QStringLiteral("insert into vhc_neg_vehicle (id, negotiation_id, vhc_negotiation_id, guid, "
                             "vhc_neg_vehicle_type_id, vhc_neg_vehicle_kind_id, brand, model) values (18431, 18431, "
                             "18431, 'V18431', 1, 1, 'FORD', 'Puma')"));
    // The car and the order below are tied by the car's guid, so the card found by its order
    // number leads to this vehicle as well.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, vin_number, brand_id, modell) values "
                             "(18431, 'NEG-LINK-CAR-18431', 'LNK-731', 'WF0LINKNEG0018431', 1, 'Puma')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, car_guid, "
                             "new_used_flag, brand_id, site_id, customer_status, model_code) values (18431, 18431, "
                             "'UJ-18431', 'NEG-LINK-CAR-18431', 'new', 1, 1, 0, 'MC18431')"));
    // Gives the card an option, so the quotation made from it has more to copy than the card's
    // main record.
    serverSql(QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                             "options_name) values (18431, 18431, 'C', 'Magnetit 18431')"));
    // A composed type selection of the order form.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, model_code) values (18432, 18432, 'new', 1, 1, 'TS18432')"));
    login();
    // Receives the request of the last quotation opened. Its basicDataId stays empty as long as
    // the override below has not been called.
    TNcarBidDetail opened;
    QString bidRowsAfterClose;
    bool answered = false;
    const bool saved = openEditor(
        1, 18431,
        [&](TfrmVhcNegotiationDetails *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->btnNavigateClick(secVehicle);
            auto *v = qobject_cast<TframeVhcNegotiationVehicle *>(w->Section(secVehicle));
            ASSERT_NE(v, nullptr);
            answered = true;
            // Takes the place of the quotation window. It keeps the request for the checks and
            // numbers the quotation the editor has prepared, so that there is something to find
            // when the list is read again; returning true reports success.
            TSlotOverride quotation(TVehicleSalesServices::OpenNcarBidDetailSlot(), [&](TNcarBidDetail &request) {
                opened = request;
                // The quotation window saves it for the negotiation's customer.
                serverSql(QStringLiteral("update ncar_bid set cus_id = 6, bid_number = 'AJ-18431' where "
                                         "ncar_basic_datas_id = %1")
                              .arg(request.basicDataId));
                return true;
            });
            // A free-text vehicle gets no quotation; nothing opens.
            ASSERT_TRUE(v->btnBidInsert->isVisibleTo(v));
            v->btnBidInsertClick();
            EXPECT_EQ(lastMessage(dialogs),
                      QStringLiteral("\"Szövegesen megadott\" jármű esetén árajánlat adás nem lehetséges!"));
            // The override would have filled this field, so an empty value shows that the refusal
            // came before any quotation was opened.
            EXPECT_TRUE(opened.basicDataId.isEmpty());

            // The deal card chosen in the vehicle search fills the description; the memo typed stays.
            v->btnUpdateClick();
            // The kind decides what the search button does: with stock chosen it opens the card
            // search, with an order it composes a type selection, and with a card already linked
            // it asks whether to unlink. The kind is therefore set before each use of the button.
            v->rbtnVehicleKindStock->setChecked(true);
            v->mMemo->setPlainText(QStringLiteral("Tetőablak"));
            {
                // Stays at -1 if the handler never got to count. The later ASSERT thus tells a
                // search that did not open from one that found nothing or too much.
                int found = -1;
                OnModal<TfrmCarSearch> search([&found](TfrmCarSearch *s) {
                    s->eOwnOrderNo->setText(QStringLiteral("UJ-18431"));
                    s->b_searchClick(true);
                    found = s->RowCount();
                    // With any result but exactly one the window is closed at once, since a modal
                    // window left open would block the test.
                    if (found != 1) {
                        s->reject();
                        return;
                    }
                    // OK takes the focused row, so the single hit is focused before the button is
                    // clicked.
                    s->tvSearch->SetFocusedRowIndex(0);
                    QTest::mouseClick(s->b_ok, Qt::LeftButton);
                    // If OK did not close the window, it is rejected here so that the modal call
                    // can return.
                    if (s->isVisible())
                        s->reject();
                });
                v->btnVehicleSearchOrderClick();
                EXPECT_TRUE(search.answered());
                ASSERT_EQ(found, 1);
            }
            EXPECT_EQ(v->cmbeOrderNo->text(), QStringLiteral("UJ-18431"));
            // The edit shows the own order number while its key is the id that is stored in
            // NCAR_BASIC_DATA_ID when the row is accepted.
            EXPECT_EQ(v->cmbeOrderNo->CustomValue().toString(), QStringLiteral("18431"));
            EXPECT_EQ(v->ebModelCode->text(), QStringLiteral("MC18431"));
            EXPECT_EQ(v->cmbeBrand->CustomValue().toInt(), 1);
            EXPECT_EQ(v->mMemo->toPlainText(), QStringLiteral("Tetőablak"));
            // A linked card's description is the card's.
            EXPECT_TRUE(v->cmbeBrand->SoftDisabled());
            v->btnOkClick();
            ASSERT_EQ(v->RowMode(), TframeVhcNegRowSection::rowBrowse);
            TZMemTable *rows = TdmVhcNegotiation::Instance()->mdVHC_NEG_VEHICLE;
            EXPECT_EQ(rows->FieldByName(QStringLiteral("NCAR_BASIC_DATA_ID"))->AsString(), QStringLiteral("18431"));
            // Now that a card is linked the stock choice is kept as kind 2; the same choice
            // without a card ended as 1 in the first test.
            EXPECT_EQ(rows->FieldByName(QStringLiteral("VHC_NEG_VEHICLE_KIND_ID"))->AsInteger(), 2);

            // "Új árajánlat" opens the quotation on a copy of the card, then reads the quotations again.
            v->btnBidInsertClick();
            // Read right after the quotation was closed, with no refresh asked for by the test.
            // The number AJ-18431 was written by the override, so it can be here only if the
            // editor read the list again.
            bidRowsAfterClose = rowTexts(TdmVhcNegotiation::Instance()->mdVHC_NEG_BID, "BID_NUMBER");
            EXPECT_EQ(opened.bidType, 2);
            EXPECT_EQ(opened.origBasicDataId, QStringLiteral("18431"));
            EXPECT_FALSE(opened.basicDataId.isEmpty());
            // The request names two records: the card as the origin and a new id to work on. Were
            // they the same, changes in the quotation would fall on the card itself.
            EXPECT_NE(opened.basicDataId, QStringLiteral("18431"));
            EXPECT_TRUE(opened.editMode && opened.keepDraft && opened.newVehicle);
            EXPECT_EQ(opened.customerId, 6);

            // Unlinking keeps the description, editable again.
            v->btnUpdateClick();
            // The button now finds a linked card and asks before it unlinks. Yes empties the order
            // number and returns the kind to free text, but the model code filled from the card
            // stays.
            dialogs.answerNext(mrYes);
            v->btnVehicleSearchOrderClick();
            EXPECT_TRUE(v->rbtnVehicleKindText->isChecked());
            EXPECT_TRUE(v->cmbeOrderNo->text().isEmpty());
            EXPECT_EQ(v->ebModelCode->text(), QStringLiteral("MC18431"));
            EXPECT_FALSE(v->cmbeBrand->SoftDisabled());

            // A type selection needs a brand, and one of the site's.
            v->rbtnVehicleKindOrder->setChecked(true);
            TNcarTypeSelection composed;
            // Takes the place of the order form: it records the request and hands back record
            // 18432, seeded above as a finished configuration. The editor has to read the
            // description from that record, hence the model code TS18432.
            TSlotOverride order(TVehicleSalesServices::ComposeNcarTypeSelectionSlot(), [&](TNcarTypeSelection &r) {
                composed = r;
                r.basicDataId = QStringLiteral("18432");
                return true;
            });
            // The cases are the two refusals: no brand at all, and a brand with a valid-looking
            // key that does not belong to the site. Both must stop before the order form is
            // called.
            const struct
            {
                const char *brand;
                int key;
                QString message;
            } refused[] = {{"", 0, QStringLiteral("Kérem válasszon gyártmányt!")},
                           {"MAZDA", 3,
                            QStringLiteral("FIGYELEM! A(z) MAZDA gyártmány nem szerepel a telephely rendszermárkái "
                                           "között, ezért a művelet nem engedélyezett!")}};
            for (const auto &r : refused) {
                v->cmbeBrand->setText(QLatin1String(r.brand));
                v->cmbeBrand->SetCustomValue(r.key);
                v->btnVehicleSearchOrderClick();
                EXPECT_EQ(lastMessage(dialogs), r.message) << r.brand;
                // The override copies the request as soon as it is called, so a brand still empty
                // after the click shows the form was not opened. This holds because the cases run
                // before the successful call.
                EXPECT_TRUE(composed.brand.isEmpty()) << r.brand;
            }
            v->cmbeBrand->setText(QStringLiteral("FORD"));
            v->cmbeBrand->SetCustomValue(1);
            v->btnVehicleSearchOrderClick();
            EXPECT_EQ(composed.mode, 3);
            EXPECT_EQ(composed.brandId, 1);
            // Record 18432 was seeded without an own order number, so the edit shows this fixed
            // text where a deal card shows its number.
            EXPECT_EQ(v->cmbeOrderNo->text(), QStringLiteral("EGYEDI RENDELÉS"));
            EXPECT_EQ(v->ebModelCode->text(), QStringLiteral("TS18432"));
            v->btnOkClick();
            ASSERT_EQ(v->RowMode(), TframeVhcNegRowSection::rowBrowse);
            // A type selection's quotation works on the configuration itself.
            opened = TNcarBidDetail();
            // The request was reset just above, so values left from the first quotation cannot
            // pass for this one. Type 1 works on record 18432 directly and names no origin, unlike
            // type 2 with its copy.
            v->btnBidInsertClick();
            EXPECT_EQ(opened.bidType, 1);
            EXPECT_EQ(opened.basicDataId, QStringLiteral("18432"));
            EXPECT_TRUE(opened.origBasicDataId.isEmpty());
            v->btnCancelClick();
            saveEditor(w);
        },
        nullptr);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(saved);
    // Assigned inside the callback and compared here, so an early exit leaves it empty and fails
    // the check.
    EXPECT_EQ(bidRowsAfterClose, QStringLiteral("AJ-18431"));
    EXPECT_EQ(serverValue(QStringLiteral("select vhc_neg_vehicle_kind_id || ':' || nvl(ncar_basic_data_id, '') from "
                                         "vhc_neg_vehicle where id = 18431")),
              QStringLiteral("3:18432"));
}

// The quotation of a linked deal card: a copy with its options, the card untouched.
TEST_F(VhcNegotiationRows, TheQuotationCopyOfACardKeepsItsOptionsAndLeavesTheCardAsItWas)
{
    // The source card has an own order number and two options of different types. Both matter
    // below: the number must not be repeated on the copy, and the options must both arrive.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, model_code) values (18441, 18441, "
                             "'UJ-18441', 'new', 1, 1, 0, 'MC18441')"));
    serverSql(QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                             "options_name) values (18441, 18441, 'C', 'Kék 18441'), (18442, 18441, 'E', "
                             "'Vonóhorog 18441')"));
    login();
    // No editor is opened in this test, so the data module has to be created by hand before the
    // copy is made.
    ASSERT_TRUE(EnsureDmVhcNegotiation());
    const QString copy = TframeVhcNegotiationVehicle::CopyBasicDataForBid(QStringLiteral("18441"));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, QStringLiteral("18441"));
    // The copy takes over the model code, is marked as a bid and has no own order number, shown
    // here as '-'. The number stays with the card alone.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(own_order_number, '-') || ':' || bid || ':' || model_code from "
                                         "vehicle_order where basic_data_id = %1")
                              .arg(copy)),
              QStringLiteral("-:1:MC18441"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(options_type || options_name, ',') from (select * "
                                         "from ncar_options_price where basic_data_id = %1 order by options_type)")
                              .arg(copy)),
              QStringLiteral("CKék 18441,EVonóhorog 18441"));
    // Making the copy also creates its quotation. It carries the card's order number, status 1 and
    // the id of the logged-in user, but no quotation number yet.
    EXPECT_EQ(serverValue(QStringLiteral("select own_order_number || ':' || bid_status || ':' || bid_usr || ':' || "
                                         "nvl(bid_number, '-') from ncar_bid where ncar_basic_datas_id = %1")
                              .arg(copy)),
              QStringLiteral("UJ-18441:1:%1:-").arg(serverValue(QStringLiteral("select user_id from users where "
                                                                             "username = 'admin'"))));
    // The card is still there once and still has its number, so the copying neither doubled it nor
    // took anything from it.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || ':' || own_order_number from vehicle_order where "
                                         "basic_data_id = 18441")),
              QStringLiteral("1:UJ-18441"));
    // An order the server does not know is refused by name, and no copy is made.
    const QString before = serverValue(QStringLiteral("select count(*) from ncar_bid"));
    EXPECT_THROW(TframeVhcNegotiationVehicle::CopyBasicDataForBid(QStringLiteral("987654321")), EZClientDBError);
    // The count is compared with the one taken before the failing call, so quotations from other
    // tests do not matter.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_bid")), before);
}

// The quotations of the negotiation's partner: live and realised ones by default, the
// status boxes and "own only" narrowing the list, a quotation opened by its id and the
// list read again afterwards.
TEST_F(VhcNegotiationRows, TheQuotationsSectionListsThePartnersQuotationsByStatusAndOpensOne)
{
    seedNegotiation(18451, QStringLiteral("R18451"), 1, 1, 1);
    // The demo installs the GO interface: the quotations of an installation without it.
    serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesGoInterface'"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18451, 'Ajánlatkérő 18451')"));
    // The negotiation gets a partner of its own, so the list holds the four quotations seeded
    // below and none of another test.
    serverSql(QStringLiteral("update vhc_negotiation set cus_id = 18451 where id = 18451"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, bid) values (18451, 18451, 'new', 1, 1, 1), (18452, 18452, 'new', 1, 1, 1), "
                             "(18453, 18453, 'new', 1, 1, 1), (18454, 18454, 'new', 1, 1, 1)"));
    const QString admin = serverValue(QStringLiteral("select user_id from users where username = 'admin'"));
    // The four rows differ in what the filters look at: 18451 is live, 18452 cancelled and 18453
    // realised and entered by user 2, while 18454 has no status. The last one is in none of the
    // expected lists below.
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, cus_id, bid_status, ncar_basic_datas_id, "
                             "bid_usr, create_date) values (18451, 'AJ-18451', 18451, 1, 18451, %1, '2026-03-01 "
                             "10:00:00'), (18452, 'AJ-18452', 18451, 2, 18452, %1, '2026-03-02 10:00:00'), (18453, "
                             "'AJ-18453', 18451, 3, 18453, 2, '2026-03-03 10:00:00'), (18454, 'AJ-18454', 18451, "
                             "NULL, 18454, %1, '2026-03-04 10:00:00')")
                  .arg(admin));
    login();
    QStringList opened;
    bool answered = false;
    openEditor(
        1, 18451,
        [&](TfrmVhcNegotiationDetails *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->btnNavigateClick(secBid);
            auto *b = qobject_cast<TframeVhcNegotiationBid *>(w->Section(secBid));
            ASSERT_NE(b, nullptr);
            answered = true;
            TZMemTable *rows = TdmVhcNegotiation::Instance()->mdVHC_NEG_BID;
            // Sorted, so it tells which quotations are listed and not in what order; the order is
            // checked once on its own. Skipping empty parts makes an empty list compare equal to
            // an empty string.
            const auto shown = [&] {
                QStringList numbers = rowTexts(rows, "BID_NUMBER").split(u',', Qt::SkipEmptyParts);
                numbers.sort();
                return numbers.join(u',');
            };
            EXPECT_FALSE(b->btnGoFunctions->isVisibleTo(b));
            EXPECT_EQ(shown(), QStringLiteral("AJ-18451,AJ-18453"));
            // The newest first.
            EXPECT_EQ(rowTexts(rows, "BID_NUMBER"), QStringLiteral("AJ-18453,AJ-18451"));
            // The steps build on each other, so their order counts. Showing cancelled ones adds
            // 18452; own records only removes 18453 of user 2; hiding live ones removes 18451;
            // hiding cancelled ones again leaves nothing, since the one realised quotation belongs
            // to the other user.
            const struct
            {
                QCheckBox *box;
                bool checked;
                QString expected;
            } steps[] = {{b->chkStatusCancelled, true, QStringLiteral("AJ-18451,AJ-18452,AJ-18453")},
                         {b->chkShowCurrentUserRecords, true, QStringLiteral("AJ-18451,AJ-18452")},
                         {b->chkStatusLive, false, QStringLiteral("AJ-18452")},
                         {b->chkStatusCancelled, false, QString()}};
            for (const auto &s : steps) {
                s.box->setChecked(s.checked);
                EXPECT_EQ(shown(), s.expected) << s.box->objectName().toStdString();
            }
            // With no row in the list there is nothing to open, so the button has to be off.
            EXPECT_FALSE(b->btnDetails->isEnabled());
            b->chkShowCurrentUserRecords->setChecked(false);
            b->chkStatusLive->setChecked(true);
            ASSERT_TRUE(b->btnDetails->isEnabled());
            // Takes the place of the quotation window: it notes the id it was given and changes
            // the status on the server, which the editor can learn only by reading the list again.
            TSlotOverride show(TVehicleSalesServices::ShowNcarBidByIdSlot(), [&](QWidget *, const QString &id) {
                opened << id;
                // Realised meanwhile: it stays in the list read again.
                serverSql(QStringLiteral("update ncar_bid set bid_status = 3 where bid_id = %1").arg(id));
            });
            ASSERT_TRUE(rows->Locate(QStringLiteral("BID_ID"), 18451, {}));
            b->btnDetailsClick();
            // The list was read anew, yet the cursor must stand on the same quotation as before.
            // The new status 3 shows that the row is fresh; it is still listed because realised
            // quotations are shown.
            EXPECT_EQ(rows->FieldByName(QStringLiteral("BID_ID"))->AsInteger(), 18451);
            EXPECT_EQ(rows->FieldByName(QStringLiteral("BID_STATUS_ID"))->AsInteger(), 3);
        },
        nullptr);
    ASSERT_TRUE(answered);
    EXPECT_EQ(opened, QStringList{QStringLiteral("18451")});
}

// Tells whether the member is there at all, whatever its value. A variant that does not hold such
// a document converts to an empty one, so the answer is then false.
bool goHas(const QVariant &doc, const QString &name)
{
    return doc.value<qiro::NamedValueDocument>().exists(name);
}

// The menu is built by one slot and its items run by another, both given a document that describes
// the focused quotation and the negotiation. The test replaces both, lets one item fail and one
// succeed, and compares the Save button and the list after each. The documents are kept and judged
// once the editor has closed.
TEST_F(VhcNegotiationRows, TheGoSessionsFollowTheFocusedQuotationAndASuccessfulOneReadsTheListAgain)
{
    seedNegotiation(18461, QStringLiteral("R18461"), 1, 1, 1);
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18461, 'GO Vevő 18461')"));
    serverSql(QStringLiteral("update vhc_negotiation set cus_id = 18461 where id = 18461"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, bid) values (18461, 18461, 'new', 1, 1, 1), (18462, 18462, 'new', 1, 1, 1)"));
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, cus_id, bid_status, ncar_basic_datas_id, "
                             "create_date) values (18461, 'AJ-18461', 18461, 1, 18461, '2026-03-01 10:00:00')"));
    // The row may be there already, so an existing one is accepted without an error.
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesGoInterface')"));
    // The guard removes the interface however the test ends, including at a failed ASSERT, so it
    // is not left installed by this test.
    const auto cleanup =
        qScopeGuard([] { serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesGoInterface'")); });
    login();
    // The importer connection's menu: the offer export only for a numbered quotation.
    QList<QVariant> built, ran;
    TSlotOverride build(TVehicleSalesServices::MercedesGoBuildMenuSlot(), [&](QMenu *menu, const QVariant &doc) {
        built << doc;
        menu->addAction(QStringLiteral("Ajánlat GO XML import"));
        if (!JsonReadStr(doc, QStringLiteral("offer_number")).isEmpty())
            menu->addAction(QStringLiteral("Ajánlat GO XML export"));
    });
    // The result decides what the editor does next: the export returns false and stands for a
    // failed session, while the import adds a quotation on the server and returns true.
    TSlotOverride run(TVehicleSalesServices::MercedesGoRunMenuFunctionSlot(), [&](QAction *item, const QVariant &doc) {
        ran << doc;
        if (item->text() != QStringLiteral("Ajánlat GO XML import"))
            return false;
        // The session made a second quotation for the partner.
        serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, cus_id, bid_status, ncar_basic_datas_id, "
                                 "create_date) values (18462, 'AJ-18462', 18461, 1, 18462, '2026-03-02 10:00:00')"));
        return true;
    });
    // The flags start with the opposite of what is expected. If the callback ended early, the
    // untouched values would fail the checks below and not pass by chance.
    bool answered = false, shown = false, saveBefore = true, saveAfterFailure = true, saveAfter = false;
    QStringList itemsForRow, listAfter;
    openEditor(
        1, 18461,
        [&](TfrmVhcNegotiationDetails *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->btnNavigateClick(secBid);
            auto *b = qobject_cast<TframeVhcNegotiationBid *>(w->Section(secBid));
            ASSERT_NE(b, nullptr);
            answered = true;
            shown = b->btnGoFunctions->isVisibleTo(b);
            ASSERT_NE(b->btnGoFunctions->menu(), nullptr);
            // The menu is filled when it is about to be shown. Emitting the signal by hand builds
            // it for the focused quotation without opening a popup that would wait for the user.
            b->btnGoFunctions->menu()->aboutToShow();
            for (QAction *a : b->btnGoFunctions->menu()->actions())
                itemsForRow << a->text();
            saveBefore = w->btnSave->isEnabled();
            // A session that fails changes nothing.
            b->btnGoFunctions->menu()->actions().at(1)->trigger();
            saveAfterFailure = w->btnSave->isEnabled();
            // The positions follow the order in which the build override adds the items: import at
            // 0, export at 1. The failing export runs first, so Save is still off when the import
            // is triggered.
            b->btnGoFunctions->menu()->actions().at(0)->trigger();
            saveAfter = w->btnSave->isEnabled();
            listAfter = rowTexts(TdmVhcNegotiation::Instance()->mdVHC_NEG_BID, "BID_NUMBER").split(u',');
        },
        nullptr);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(shown);
    // Built once empty, then for the focused quotation with the negotiation's data.
    ASSERT_GE(built.size(), 2);
    // The first document was built before any quotation was focused, so it has no offer id.
    EXPECT_TRUE(JsonReadStr(built.first(), QStringLiteral("offer_id")).isEmpty());
    EXPECT_EQ(itemsForRow, (QStringList{QStringLiteral("Ajánlat GO XML import"), QStringLiteral("Ajánlat GO XML export")}));
    ASSERT_EQ(ran.size(), 2);
    // Both items must receive the data of the focused quotation 18461, the only one in the list
    // when they were started.
    for (const QVariant &doc : ran) {
        EXPECT_EQ(JsonReadStr(doc, QStringLiteral("offer_id")), QStringLiteral("18461"));
        EXPECT_EQ(JsonReadStr(doc, QStringLiteral("offer_number")), QStringLiteral("AJ-18461"));
        EXPECT_EQ(JsonReadInt(doc, QStringLiteral("customer_id")), 18461);
        EXPECT_EQ(JsonReadInt(doc, QStringLiteral("negotiation_id")), 18461);
        EXPECT_EQ(JsonReadStr(doc, QStringLiteral("negotiation_guid")), QStringLiteral("R18461"));
    }
    EXPECT_FALSE(saveBefore);
    EXPECT_FALSE(saveAfterFailure);
    EXPECT_TRUE(saveAfter);
    listAfter.sort();
    // AJ-18462 was written to the server by the import alone, so its presence shows that the list
    // was read again after the session succeeded.
    EXPECT_EQ(listAfter, (QStringList{QStringLiteral("AJ-18461"), QStringLiteral("AJ-18462")}));
}

TEST_F(VhcNegotiationRows, WithoutTheGoInterfaceAnEmptyListOffersOnlyTheNegotiationsData)
{
    seedNegotiation(18471, QStringLiteral("R18471"), 1, 1, 1);
    // The demo installs the GO interface: the case is of an installation without it.
    serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesGoInterface'"));
    // A partner of its own, without quotations.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18471, 'Új Vevő 18471')"));
    // Without this change the negotiation would keep the partner it was seeded with, who may have
    // quotations from other tests; the list has to be empty here.
    serverSql(QStringLiteral("update vhc_negotiation set cus_id = 18471 where id = 18471"));
    login();
    // The list has no quotation: the document holds the negotiation's four members only.
    QVariant doc;
    // Starts as true because false is expected, so the button check cannot pass without having
    // been made.
    bool answered = false, shown = true;
    openEditor(
        1, 18471,
        [&](TfrmVhcNegotiationDetails *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->btnNavigateClick(secBid);
            auto *b = qobject_cast<TframeVhcNegotiationBid *>(w->Section(secBid));
            ASSERT_NE(b, nullptr);
            answered = true;
            shown = b->btnGoFunctions->isVisibleTo(b);
            // The button is hidden, so no menu can be opened to build the document; it is taken
            // from the section directly.
            doc = b->GoDocument();
        },
        nullptr);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(shown);
    // The member must be missing altogether and not merely empty, which is why its presence is
    // asked for and not its text.
    EXPECT_FALSE(goHas(doc, QStringLiteral("offer_id")));
    EXPECT_EQ(JsonReadInt(doc, QStringLiteral("negotiation_id")), 18471);
    EXPECT_EQ(JsonReadStr(doc, QStringLiteral("negotiation_guid")), QStringLiteral("R18471"));
    EXPECT_EQ(JsonReadInt(doc, QStringLiteral("customer_id")), 18471);
    // Only the presence is checked: the contact belongs to the document even when there is no
    // quotation.
    EXPECT_TRUE(goHas(doc, QStringLiteral("contact_id")));
}
