// Tyre storage: the depth, quantity and article rules and the search statement as
// tables, and the list and voucher windows against the reference server: a set taken in
// under the vehicle and the locator, found in the list, given back (also shown with
// "Returned too"), the refusals before saving, a working copy put aside, reopened and
// dropped, and the two looks: touch fields through the touch chooser and picture flags,
// or lookups on the uniform desktop font.

#include "../base/testlanguagesource.h"
#include "../repairorder/workformfixture.h"

#include "base/formatsettings.h"
#include "flows/deskflows.h"
#include "widgets/widgettestsupport.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "documents/output/bigquestion.h"
#include "documents/prefixes/prefixchooser.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/touch/tabletpicks.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/core/tyrerules.h"
#include "serviceadmin/tyres/tyrestoragelist.h"
#include "serviceadmin/tyres/tyrevoucher.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "workshop/wsdata.h"

#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace qiro::serviceadmin;

namespace {

// Pins both edges of the yellow band. The order of the limits shows in the cases: 4 and 6 bound
// yellow for winter, 1.6 and 3 for any other type. A depth equal to a bound already belongs to the
// better colour, so winter 6.0 is lime and 4.0 is yellow, while 5.9 and 3.9 drop one colour. A
// missing depth is white, not red, so an unmeasured wheel can't be read as a worn one.
TEST(TyreRules, DepthColoursFollowTheSeasonsLimits)
{
    const TTyreDepthLimits limits{4, 6, 1.6, 3};
    const struct
    {
        // An empty optional means not measured, which must stay distinct from a measured 0.
        std::optional<double> depth;
        const char *type;
        TTyreDepthColour colour;
    } cases[] = {
        {6.0, "WINTER", TTyreDepthColour::Lime},    {5.9, "WINTER", TTyreDepthColour::Yellow},
        {4.0, "WINTER", TTyreDepthColour::Yellow},  {3.9, "WINTER", TTyreDepthColour::Red},
        {std::nullopt, "WINTER", TTyreDepthColour::White},
        // Any other type, and no type at all, is measured against the summer limits.
        {3.9, "SUMMER", TTyreDepthColour::Lime},    {2.0, "", TTyreDepthColour::Yellow},
        {1.5, "SUMMER", TTyreDepthColour::Red},
    };
    // The -1 is just what a failure prints for a missing depth; the rule itself gets the empty
    // optional.
    for (const auto &c : cases)
        EXPECT_EQ(TyreDepthColour(c.depth, QLatin1String(c.type), limits), c.colour)
            << (c.depth ? *c.depth : -1) << " " << c.type;
}

// Filling and counting are tested together because the window derives its quantity from the
// depths. The array starts with the front-left wheel, and filling returns a new set and leaves its
// argument alone.
TEST(TyreRules, FrontLeftFillsTheWheelsNotMeasuredAndTheQuantityCountsThem)
{
    const TTyreDepths onlyFrontLeft{6.0, std::nullopt, std::nullopt, std::nullopt};
    const TTyreDepths filled = FillTyreDepthsFromFrontLeft(onlyFrontLeft);
    EXPECT_EQ(TyreDepthCount(filled), 4);
    // value_or(-1) turns a wheel left empty into a failed comparison instead of a read of an empty
    // optional.
    for (const auto &d : filled)
        EXPECT_DOUBLE_EQ(d.value_or(-1), 6.0);
    // Measured wheels keep their depth; a front-left 0 fills nothing.
    const TTyreDepths mixed = FillTyreDepthsFromFrontLeft({7.0, 5.5, std::nullopt, 4.0});
    // The front-left 7.0 goes into the one gap at index 2, while index 1 keeps its own 5.5.
    EXPECT_DOUBLE_EQ(mixed[1].value_or(-1), 5.5);
    EXPECT_DOUBLE_EQ(mixed[2].value_or(-1), 7.0);
    // The typed 0 still counts as a measured wheel, so the result is 1, not 0, and the three empty
    // wheels stay empty.
    EXPECT_EQ(TyreDepthCount(FillTyreDepthsFromFrontLeft({0.0, std::nullopt, std::nullopt, std::nullopt})), 1);
    // A gap in the middle doesn't stop the count: three measured wheels out of four give 3.
    EXPECT_EQ(TyreDepthCount({6.0, 6.0, std::nullopt, 6.0}), 3);
}

// Two independent choices build the parameter name. WINTER gives the teli_gumi stem and the other
// types tried give nyari_gumi; PNEU adds nothing, while RIM and an empty unit add _felnivel. Empty
// type and unit therefore still name an article, nyari_gumi_felnivel.
TEST(TyreRules, TheArticleFollowsTypeAndUnit)
{
    const struct
    {
        // The parameter is the name under which the article is looked up, not an article id; the
        // window tests below check the ids that come out of it.
        const char *type, *unit, *parameter;
    } cases[] = {{"WINTER", "PNEU", "teli_gumi"},
                 {"WINTER", "RIM", "teli_gumi_felnivel"},
                 {"SUMMER", "PNEU", "nyari_gumi"},
                 {"", "", "nyari_gumi_felnivel"}};
    for (const auto &c : cases)
        EXPECT_EQ(TyreArticleParameter(QLatin1String(c.type), QLatin1String(c.unit)), QLatin1String(c.parameter));
}

// A code maps to a text id and to whether the server's own message is shown with it. In this table
// -20100 is the one code whose text stands alone, and -20001 has no text id (0), so there the
// server's message has to carry the meaning.
TEST(TyreRules, GiveBackErrorsHaveTheirTexts)
{
    const struct
    {
        int code, textId;
        bool withMessage;
    } cases[] = {{-20900, 1000996, true}, {-20444, 1003838, true}, {-20122, 1011361, true},
                 {-20121, 1011464, true}, {-20100, 1011476, false}, {-20001, 0, true}};
    for (const auto &c : cases) {
        const TTyreStornoMessage m = TyreStornoMessage(c.code);
        EXPECT_EQ(m.textId, c.textId) << c.code;
        EXPECT_EQ(m.withServerMessage, c.withMessage) << c.code;
    }
}

// Joins with a line break, so a searched fragment matches only when it lies within one line of the
// statement. Moving a condition across lines in the rules can fail these tests though the SQL
// stays equivalent.
QString joined(const TTyreStatement &st)
{
    return st.lines.join(u'\n');
}

// Keeps the bind order and any duplicates, so comparing the whole list also proves that nothing is
// bound twice or left over.
QStringList paramNames(const TTyreStatement &st)
{
    QStringList names;
    for (const auto &p : st.params)
        names << p.first;
    return names;
}

// Fills in competing criteria on purpose: with a vehicle guid set, the plate and payer texts must
// leave neither a condition nor a parameter behind. A parameter without its placeholder would be
// as wrong as the condition itself.
TEST(TyreSearchStatement, AChosenVehicleOverridesPlateAndCustomersAndTheMemoMatchesFromItsStart)
{
    TTyreSearchFilter f;
    f.carGuid = QStringLiteral("GUID-1");
    f.plate = QStringLiteral("ABC");
    f.payerText = QStringLiteral("Kovács");
    f.memo = QStringLiteral("felni");
    // Set to show that it doesn't change the pattern: the wildcard still stands behind the text
    // alone, so the search for felni finds memos that begin with it.
    f.memoAnywhere = true;
    const TTyreStatement st = TyreSearchStatement(f);
    const QString sql = joined(st);
    EXPECT_TRUE(sql.contains(QStringLiteral("car.car_guid = :carguid")));
    EXPECT_FALSE(sql.contains(QStringLiteral("lic_plate_num like")));
    EXPECT_FALSE(sql.contains(QStringLiteral("car.payer")));
    EXPECT_TRUE(sql.contains(QStringLiteral("upper(sm.memo) like upper(:pmemo) || '%'")));
    EXPECT_FALSE(sql.contains(QStringLiteral("'%' || upper(:pmemo)")));
    // The guid is bound once although its placeholder stands twice in the statement, and LANGID is
    // bound even though no filter field asks for it.
    EXPECT_EQ(paramNames(st), (QStringList{QStringLiteral("carguid"), QStringLiteral("pmemo"), QStringLiteral("LANGID")}));
    // The vehicle limits the stock moves and the stock rows alike.
    EXPECT_EQ(sql.count(QStringLiteral("car.car_guid = :carguid")), 2);
}

// Separates what is bound from what is written into the SQL: free text such as plate, payer,
// locator and depth goes through parameters, while the numeric ids of registers and worker are
// written out. The apostrophes in the sample names would show up if a text were pasted in.
TEST(TyreSearchStatement, TypedTextsAreBoundAndTickedRegistersLimit)
{
    TTyreSearchFilter f;
    f.plate = QStringLiteral("O'BR-1");
    f.payerText = QStringLiteral("D'Artagnan");
    // Two ids make an "in" list, tested against both brand columns so that a set matches on either
    // axle. The single type id below becomes a plain equality instead.
    f.brands = {94611, 94612};
    f.types = {94621};
    f.locator = QStringLiteral("G-1");
    f.workerId = 7;
    f.depthFrom = 3.5;
    const TTyreStatement st = TyreSearchStatement(f);
    const QString sql = joined(st);
    // Looks for the quoted, doubled-apostrophe form, which would mean that the plate was escaped
    // into the text rather than bound.
    EXPECT_FALSE(sql.contains(u'\'' + QStringLiteral("O''BR")));
    EXPECT_FALSE(sql.contains(QStringLiteral("Artagnan")));
    EXPECT_TRUE(sql.contains(QStringLiteral("(sm.tire_brand_id_1 in (94611,94612) or sm.tire_brand_id_2 in (94611,94612))")));
    EXPECT_TRUE(sql.contains(QStringLiteral("sm.tire_type_id = 94621")));
    EXPECT_TRUE(sql.contains(QStringLiteral("s.location like :ploc || '%'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("sm.worker_id = 7")));
    // The lower bound is strict: a search from 3.5 leaves out a set whose front-left depth is
    // exactly 3.5. The upper bound was not set, so its parameter must not appear at all.
    EXPECT_TRUE(sql.contains(QStringLiteral("sm.tire_state_fl > :depth_from")));
    EXPECT_FALSE(sql.contains(QStringLiteral("depth_to")));
    EXPECT_TRUE(paramNames(st).contains(QStringLiteral("pplate")));
    EXPECT_TRUE(paramNames(st).contains(QStringLiteral("ppayer")));
    // Unticked, the brand limits nothing.
    f.brands.clear();
    EXPECT_FALSE(joined(TyreSearchStatement(f)).contains(QStringLiteral("or sm.tire_brand_id_2")));
}

// Compares the same filter with and without the switch. Without it the statement joins the store
// and keeps moves that have no return; with it the moves leaving storage type 8 come in and the
// store join goes, which is why site and location turn into nulls.
TEST(TyreSearchStatement, ReturnedTooTakesMovesOutOfTheStoreAndLeavesTheStockRowsOut)
{
    TTyreSearchFilter f;
    f.plate = QStringLiteral("NFR");
    f.locator = QStringLiteral("G-1");
    // The first half is the baseline: it proves that the fragments are there to be removed, so
    // that the later absence checks mean something.
    const QString stored = joined(TyreSearchStatement(f));
    EXPECT_TRUE(stored.contains(QStringLiteral("join store s")));
    EXPECT_TRUE(stored.contains(QStringLiteral("vv.vou_st_id is null")));
    f.returnedToo = true;
    const QString all = joined(TyreSearchStatement(f));
    EXPECT_FALSE(all.contains(QStringLiteral("join store s")));
    EXPECT_FALSE(all.contains(QStringLiteral("vou_st_id is null")));
    EXPECT_TRUE(all.contains(QStringLiteral("ss.from_storetype_id = 8")));
    EXPECT_TRUE(all.contains(QStringLiteral("null site_id, null location")));
    // The plate filter still works here, but by way of the guids of the matching vehicles rather
    // than through the joined car row.
    EXPECT_TRUE(all.contains(QStringLiteral("c.car_guid in (select distinct car.car_guid")));
    // With no location column left, the typed locator has nothing to limit, so its placeholder
    // must go as well. The window mirrors this by disabling the locator field.
    EXPECT_FALSE(all.contains(QStringLiteral(":ploc")));
}

// A depth as the window shows it: with the session's decimal separator.
QString shownDepth(const char *depth)
{
    // Expected texts are written with a point and converted here, so "6.0" is compared as "6,0"
    // under a comma session. Comparing with the raw literal would tie the tests to one regional
    // setting.
    return QString::fromLatin1(depth).replace(u'.', TFormatSettings::Current().DecimalSeparator);
}

// Fixture for the window tests. A test seeds its own vehicle id, sets up the answers for the
// windows that are about to open, then opens the list or the voucher; the opening call returns
// after the window has closed, so outcomes are kept in locals and checked afterwards.
class TyreStorageWindows : public workformtest::WorkformSuite
{
protected:
    // The login comes before the module registration, and the test that takes away a right repeats
    // both in the same order after its change.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login();
        RegisterServiceAdminModule();
    }

    // A vehicle of this suite, its customer and no stored set from an earlier run.
    void seedVehicle(int id)
    {
        // One id drives everything: 94611 gives customer 94611, plate GTT-94611, VIN VINGTT94611
        // and guid TYRE-TEST-94611, with the customer as both payer and owner. A single arg() call
        // fills every %1, and "insert or replace" lets the seeding run again on a used database.
        serverSql(QStringLiteral("insert or replace into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, "
                                 "cus_tel) values (%1, 'Gumi Teszt %1 Kft.', '9021', 'Győr', 'Baross út 4.', '06-96-111')")
                      .arg(id));
        serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number, payer, owner, car_guid, "
                                 "cartype_desc, stock_type, ref_id, brand_id) values (%1, 'GTT-%1', 'VINGTT%1', %1, %1, "
                                 "'TYRE-TEST-%1', 'Opel Astra', 0, %1, 1)")
                      .arg(id));
        // Memos and vouchers are found through the stock moves of the vehicle, so they have to go
        // first; once the moves are deleted, nothing here would lead to them any more.
        serverSql(QStringLiteral("delete from storemove_memo where voucher_id in (select voucher_id from storemove where "
                                 "serial_number = 'TYRE-TEST-%1')")
                      .arg(id));
        serverSql(QStringLiteral("delete from voucher where voucher_id in (select voucher_id from storemove where "
                                 "serial_number = 'TYRE-TEST-%1')")
                      .arg(id));
        // The moves and the store rows carry the vehicle's guid as their serial number, which
        // makes the vehicle the key of the stored set. Clearing them also lets tests insert
        // vouchers with fixed ids on every run.
        serverSql(QStringLiteral("delete from storemove where serial_number = 'TYRE-TEST-%1'").arg(id));
        serverSql(QStringLiteral("delete from store where serial_number = 'TYRE-TEST-%1'").arg(id));
    }

    // Chooses by the item's data, not by its position, so the order of the lookups doesn't matter.
    static void pick(QComboBox *box, int id)
    {
        const int i = box->findData(id);
        // The assertion returns from this helper alone. After an unknown id the calling test goes
        // on with the box unchanged, so look at this failure first when later checks fail too.
        ASSERT_GE(i, 0) << box->objectName().toStdString() << " " << id;
        // setCurrentIndex() doesn't emit activated(), which Qt reserves for a choice made by the
        // user. It is emitted by hand so that handlers hanging on a user's choice run as well.
        box->setCurrentIndex(i);
        emit box->activated(i);
    }

    // Delivers the focus-out event straight to the widget without moving the focus. sendEvent() is
    // synchronous, so the leave handler has finished on return, and a focus found elsewhere
    // afterwards was moved by that handler.
    static void leave(QWidget *w)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w, &out);
    }

    // Counts in the data set behind the grid, so neither the grid's sorting nor its focused row
    // plays a part. A set without a CAR_ID field gives 0.
    static int rowsOfCar(Tgumitarolas_frm *w, int carId)
    {
        int n = 0;
        const TField *car = w->q_gumi()->FindField(QStringLiteral("CAR_ID"));
        for (int i = 0; car && i < w->q_gumi()->RecordCount(); ++i)
            n += w->q_gumi()->ValueAt(i, car).toInt() == carId ? 1 : 0;
        return n;
    }

    // Reads a column of the focused grid row. The view index is first turned into a data set
    // position, since the two need not be the same; an empty grid gives an empty string instead of
    // a read of a row that isn't there.
    static QString cell(Tgumitarolas_frm *w, const char *column)
    {
        return w->tv->RowCount() > 0 ? w->q_gumi()
                                           ->ValueAt(w->tv->RowPosition(w->tv->FocusedRowIndex()),
                                                     w->q_gumi()->FindField(QLatin1String(column)))
                                           .toString()
                                     : QString();
    }
};

// The prefix chooser of a new set answered with the suite's prefix.
struct PrefixAnswer
{
    // Must be constructed before the voucher is opened, because the chooser comes up within that
    // call.
    choosertest::OnModal<TPrefix_chose_frm> chooser{[](TPrefix_chose_frm *c) {
        // The choice is read for the focused row, so the focus walks down until the value is GT
        // and stays there. If GT isn't offered, the last row remains focused and is the one
        // confirmed.
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("GT"))
                break;
        }
        // Confirms the focused row. Should the click not close the chooser, the reject below does,
        // since an open modal window would keep the test from ever returning.
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    }};
};

// The full round trip in one test, with the handlers nested as the windows are: the list handler
// sets up the voucher handler and then clicks the button that opens it. The data on the server is
// checked twice, once with the set stored and once after it was given back.
TEST_F(TyreStorageWindows, ASetTakenInIsListedUnderItsVehicleAndGivenBackWithItsReturnVoucher)
{
    seedVehicle(94611);
    const QString guid = QStringLiteral("TYRE-TEST-94611");
    EXPECT_FALSE(TRepairOrderNeighbours::HasStoredTyres(guid));
    // An ASSERT inside a handler leaves only that handler. These flags, checked after the list has
    // closed, tell a window that never opened from one that opened and passed.
    bool reached = false, voucherShown = false;
    choosertest::OnModal<Tgumitarolas_frm> drive([&](Tgumitarolas_frm *w) {
        reached = true;
        workformtest::typeInto(w->ce_lic_plate_num, QStringLiteral("GTT-94611"));
        ASSERT_TRUE(w->ChooseVehicleByText(false)) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->CarGuid(), guid);
        // The vehicle is known but has nothing stored, so the later count of 1 can come from the
        // new voucher alone.
        EXPECT_EQ(rowsOfCar(w, 94611), 0);
        ASSERT_TRUE(w->B_new_rec->isVisible() && w->B_new_rec->isEnabled());

        // Both answers have to be in place before the click on the new button: the prefix is asked
        // for first, then the voucher window shows.
        PrefixAnswer prefix;
        choosertest::OnModal<Tgumitarolas_biz_frm> voucher([&](Tgumitarolas_biz_frm *v) {
            voucherShown = true;
            // The vehicle came from the list: its payer is filled by the vehicle choice.
            EXPECT_EQ(v->ce_payer->text(), QStringLiteral("Gumi Teszt 94611 Kft."));
            EXPECT_EQ(v->e_prefix->text(), QStringLiteral("GT"));
            // A vehicle without a stored set is asked nothing about its earlier sets.
            EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("két legutóbbi")))
                << dialogs.messages().join(u'|').toStdString();
            ASSERT_TRUE(v->DetailsMode());
            // The quantity is not typed but follows the number of measured wheels, as the next
            // checks show.
            EXPECT_TRUE(v->ne_q->isReadOnly());
            EXPECT_TRUE(v->cb_gumi->isHidden() && v->lb_gumi->isHidden()) << "details mode picks the article";
            EXPECT_FALSE(v->dbc_tires_brand->isEnabled()) << "the front is not measured yet";
            // Every choice the save asks for one by one is marked required beforehand.
            for (QWidget *field : std::initializer_list<QWidget *>{v->dbc_tires_brand, v->dbc_tires_size,
                                                                  v->dbc_tires_type, v->dbc_tires_unit}) {
                const TZCustomRequiredField *marker = GetRequiredField(field);
                EXPECT_TRUE(marker && marker->Required()) << field->objectName().toStdString();
            }
            // Only the front-left depth, then leaving it: every wheel takes it.
            workformtest::typeInto(v->ce_tire_depth_fl, QStringLiteral("6.0"));
            // Leaving the field is what copies the depth to the empty wheels, and four measured
            // wheels make the quantity 4.
            leave(v->ce_tire_depth_fl);
            EXPECT_EQ(v->ce_tire_depth_rr->text(), shownDepth("6.0"));
            EXPECT_EQ(v->ne_q->value(), 4);
            // Clearing the rear-left depth drops a wheel and empties the rear axle.
            pick(v->dbc_tires_brand2, 94612);
            v->ce_tire_depth_rl->setFocus();
            // Select all and Backspace go through the real key handling, as a user would clear the
            // field.
            QTest::keyClick(v->ce_tire_depth_rl, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(v->ce_tire_depth_rl, Qt::Key_Backspace);
            // The rear-right wheel still holds 6.0, so three wheels count. The rear brand is
            // emptied and locked all the same: it depends on the rear-left depth, not on the rear
            // axle having some depth left.
            EXPECT_EQ(v->ne_q->value(), 3);
            EXPECT_EQ(v->dbc_tires_brand2->currentIndex(), -1);
            EXPECT_FALSE(v->dbc_tires_brand2->isEnabled());
            // The rear-left wheel is measured again with another value; this 5 comes back in the
            // stored memo at the end of the test.
            workformtest::typeInto(v->ce_tire_depth_rl, QStringLiteral("5.0"));
            EXPECT_EQ(v->ne_q->value(), 4);
            // The front brand without the type: refused, nothing written.
            pick(v->dbc_tires_brand, 94611);
            pick(v->dbc_tires_size, 94631);
            // Exactly one new message is expected: the check stops at the first missing field
            // instead of listing them all.
            const int before = int(dialogs.messages().size());
            QTest::mouseClick(v->b_ok, Qt::LeftButton);
            ASSERT_EQ(int(dialogs.messages().size()), before + 1);
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Adja meg a gumi típusát!"));
            pick(v->dbc_tires_type, 94621);
            pick(v->dbc_tires_unit, 94601);
            // The code comes from the chosen type and, together with the unit, picks the article.
            // Here WINTER with 94601 gives article 94601 although the article box is hidden in
            // details mode.
            EXPECT_EQ(v->TypeCode(), QStringLiteral("WINTER"));
            EXPECT_EQ(v->cb_gumi->currentData().toInt(), 94601) << "teli_gumi";
            // The rear brand follows the front one while the rear is measured.
            EXPECT_EQ(v->dbc_tires_brand2->currentData().toInt(), 94611);
            QTest::mouseClick(v->b_ok, Qt::LeftButton);
            // The locator is asked for once the tyre fields are complete, and the refusal leaves
            // the window open with its data.
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A lokátor megadása kötelező!"));
            EXPECT_TRUE(v->isVisible());
            // Typed in small letters on purpose; the list and the store must show T-94-611.
            workformtest::typeInto(v->e_locator, QStringLiteral("t-94-611"));
            v->e_wheel_nuts->setValue(16);
            QTest::mouseClick(v->b_ok, Qt::LeftButton);
            EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("A bizonylat elkészült:\nGT")))
                << dialogs.messages().last().toStdString();
            // Keeps a refused save from leaving the modal window open, which would hang the run
            // instead of failing it.
            if (v->isVisible())
                v->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(voucher.answered());
        // The list searched again and stands on the new set.
        ASSERT_EQ(rowsOfCar(w, 94611), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(cell(w, "LOCATION"), QStringLiteral("T-94-611"));
        EXPECT_EQ(cell(w, "QUANTYTY").toDouble(), 4.0);
        EXPECT_EQ(cell(w, "TIRE_BRAND_1"), QStringLiteral("Michelin"));
        EXPECT_TRUE(w->b_modify->isEnabled());
        EXPECT_TRUE(TRepairOrderNeighbours::HasStoredTyres(guid));
        // The set lies in the store of the site that took it in, not of the prefix's site.
        ASSERT_NE(qiro::workshop::WsSiteId(), 1) << "the advisor works at Győr";
        // Joins the three places that keep a site: voucher, stock move and store row. All must
        // name the user's own site, and one differing part breaks the n/n/n pattern.
        EXPECT_EQ(serverValue(QStringLiteral("select v.site_id || '/' || s.to_site || '/' || t.site_id from voucher v "
                                             "join storemove s on s.voucher_id = v.voucher_id join store t on "
                                             "t.serial_number = s.serial_number and t.storetype_id = 8 where "
                                             "s.serial_number = 'TYRE-TEST-94611'")),
                  QStringLiteral("%1/%1/%1").arg(qiro::workshop::WsSiteId()));
        EXPECT_EQ(cell(w, "SITE_ID").toInt(), qiro::workshop::WsSiteId());

        // Give it back: the question, the return voucher, the store row emptied.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        // The list refreshes itself after the give-back, and without the returned sets the vehicle
        // has no row left.
        EXPECT_EQ(rowsOfCar(w, 94611), 0) << dialogs.messages().join(u'|').toStdString();
        w->chk_returned->click();
        EXPECT_FALSE(w->e_loc->isEnabled());
        // Ticking the box doesn't fill the list by itself here; the search has to run with the new
        // condition.
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The set was one row while it was stored. With the returned ones it shows as two moves,
        // the receipt and its return.
        EXPECT_EQ(rowsOfCar(w, 94611), 2);
        double sum = 0;
        const TField *q = w->q_gumi()->FindField(QStringLiteral("QUANTYTY"));
        const TField *loc = w->q_gumi()->FindField(QStringLiteral("LOCATION"));
        // The quantities cancel out, 4 and -4 giving 0, which proves a real pair of moves rather
        // than a receipt listed twice. The location is empty in both rows because this form of the
        // search selects null for it.
        for (int i = 0; i < w->q_gumi()->RecordCount(); ++i) {
            sum += w->q_gumi()->ValueAt(i, q).toDouble();
            EXPECT_TRUE(w->q_gumi()->ValueAt(i, loc).toString().isEmpty());
        }
        EXPECT_DOUBLE_EQ(sum, 0.0);
        // Neither the set given back nor its return voucher can be given back again.
        for (int r = 0; r < w->tv->RowCount(); ++r) {
            w->tv->SetFocusedRowIndex(r);
            EXPECT_FALSE(w->b_modify->isEnabled());
        }
        w->reject();
    });
    // Opens the list by way of a menu command, so the registration of the opener is tested along
    // with the window.
    TMenuCommand command;
    command.calls.append(
        TMenuCall{QStringLiteral("Tgumitarolas_frm"), {}, QString(), QStringLiteral("ShowModal(Tgumitarolas_frm)")});
    // Returns once the list has closed; from here on everything the handlers noted is final.
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(reached);
    ASSERT_TRUE(voucherShown);

    // What reached the stock: the receipt and its return, both under the vehicle and the rack.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher v join storemove s on s.voucher_id = v.voucher_id "
                                         "where s.serial_number = 'TYRE-TEST-94611' and s.location = 'T-94-611' and "
                                         "s.to_storetype_id = 8 and v.movetype = 20 and v.car_id = 94611")),
              QStringLiteral("2"));
    // Giving back doesn't delete the store row but takes it down to 0. Code that asks whether a
    // vehicle has stored tyres must therefore look at the quantity and not at the row's existence,
    // as the last check of this test does.
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where serial_number = 'TYRE-TEST-94611' and "
                                         "storetype_id = 8")),
              QStringLiteral("0"));
    // The voucher's details as typed: front-left 6, the rear-left 5 that was entered again, the
    // rear brand 94611 taken over from the front, and 16 wheel nuts. They lie under item 2 of the
    // voucher.
    EXPECT_EQ(serverValue(QStringLiteral("select m.tire_state_fl || '/' || m.tire_state_rl || '/' || m.tire_brand_id_2 || "
                                         "'/' || m.wheel_nuts from storemove_memo m join voucher v on v.voucher_id = "
                                         "m.voucher_id where v.car_id = 94611 and m.item_no = 2")),
              QStringLiteral("6/5/94611/16"));
    EXPECT_FALSE(TRepairOrderNeighbours::HasStoredTyres(guid));
}

// A user who may look at the stored sets but not take them in or give them back sees the
// list without those buttons, and without being told about the right he lacks.
TEST_F(TyreStorageWindows, WithoutTheRightToMoveSetsTheListOpensQuietlyWithoutTakeInAndGiveBack)
{
    // The right is taken away on the server, after the login of SetUp has already run.
    serverSql(QStringLiteral(
        "delete from zsm_user_right where user_id = 3 and function_code = 'W-MOVETYPE_Tarol_atv'"));
    // Gives the right back on any way out of the test, a failed assertion included, so that the
    // following tests can move sets again. "insert or ignore" does no harm if the right is there.
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (3, "
                                 "'W-MOVETYPE_Tarol_atv')"));
    });
    // A fresh login and registration after the change, so that the session works with the reduced
    // rights.
    login();
    RegisterServiceAdminModule();
    seedVehicle(94617);
    const qsizetype before = dialogs.messages().size();
    // The two button flags start with the opposite of what is expected. If the list never opened,
    // the test would fail rather than pass on untouched values.
    bool listed = false, takeIn = true, giveBack = true;
    QStringList told;
    choosertest::OnModal<Tgumitarolas_frm> list([&](Tgumitarolas_frm *w) {
        listed = true;
        // Takes just the messages added since the test began its own work, so earlier ones can't
        // be blamed on the list.
        told = dialogs.messages().mid(before);
        // isVisibleTo() asks whether the button was hidden itself, independent of whether the
        // window is already on the screen.
        takeIn = w->B_new_rec->isVisibleTo(w);
        giveBack = w->b_modify->isVisibleTo(w);
        w->reject();
    });
    TRepairOrderNeighbours::ShowTyreStorageForVehicle(nullptr, QStringLiteral("GTT-94617"),
                                                      QStringLiteral("TYRE-TEST-94617"));
    EXPECT_TRUE(listed);
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
    EXPECT_FALSE(takeIn);
    EXPECT_FALSE(giveBack);
}

// A payer typed and left without a choice is chosen then: the chooser gets the typed
// text, the box shows the customer and its address, and the result is stale again. The
// owner box keeps a typed name as a search text. Typing as many letters as the quick
// search asks (3 here) chooses at once, and the address stays.
TEST_F(TyreStorageWindows, APayerTypedAndLeftIsChosenThenAndTheOtherNamesStaySearchTexts)
{
    seedVehicle(94618);
    QStringList asked;
    // Stands in for the customer chooser. It notes the text handed to it, replaces it through the
    // reference with the customer's full name and returns the id, so the test can see both when it
    // is asked and with what.
    TSlotOverride customer(TNeighbourServices::CustomerChooserHook(), [&asked](QWidget *, int, QString &text, int) {
        asked << text;
        text = QStringLiteral("Gumi Teszt 94618 Kft.");
        return 94618;
    });
    const QString address = QStringLiteral("9021 Győr, Baross út 4.");
    Tgumitarolas_frm w;
    // The window has to be active, or the focus changes below would not reach the fields as they
    // do for a user.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // The owner and payer boxes are on different pages; a field on a hidden page can't take the
    // focus, so the page is switched first.
    w.pg_customers->setCurrentIndex(1);
    w.ce_owner->setFocus();
    // Two letters, one below the quick search's three, so any chooser call could come from leaving
    // the field alone.
    QTest::keyClicks(w.ce_owner, QStringLiteral("gu"));
    w.e_memo->setFocus();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // A finished search switches the button off, and the changed criterion must switch it on
    // again. This gives the later check a known starting point.
    EXPECT_FALSE(w.btn_search->isEnabled());
    w.pg_customers->setCurrentIndex(0);
    w.ce_payer->setFocus();
    QTest::keyClicks(w.ce_payer, QStringLiteral("gu"));
    w.e_memo->setFocus();
    // One call with the two typed letters: leaving the payer box triggers it, while the owner box
    // before it added nothing to the list.
    EXPECT_EQ(asked, QStringList{QStringLiteral("gu")});
    EXPECT_EQ(w.ce_payer->text(), QStringLiteral("Gumi Teszt 94618 Kft."));
    EXPECT_EQ(w.m_payer->toPlainText(), address);
    // Choosing a payer makes the shown result out of date, so the search becomes possible again
    // and also the default button.
    EXPECT_TRUE(w.btn_search->isEnabled() && w.btn_search->isDefault());
    // A chosen payer is not asked again on the next leaving.
    w.ce_payer->setFocus();
    w.e_memo->setFocus();
    EXPECT_EQ(asked.size(), 1);
    // The quick search.
    w.ce_payer->setFocus();
    w.ce_payer->clear();
    // The third letter starts the chooser without the field being left, which is why there is no
    // focus change before the check.
    QTest::keyClicks(w.ce_payer, QStringLiteral("gum"));
    // value(1) gives an empty string when there was no second call, so a missing quick search
    // fails here without an index out of range.
    EXPECT_EQ(asked.value(1), QStringLiteral("gum"));
    EXPECT_EQ(w.m_payer->toPlainText(), address);
}

// Follows one working copy through its life: created with the window, kept on closing, refused
// while another session holds it, reopened and finally deleted. The temporary id is the thread
// through it all.
TEST_F(TyreStorageWindows, AWorkingCopyPutAsideIsReopenedWithItsDataAndDroppedOnRequest)
{
    seedVehicle(94612);
    Tgumitarolas_frm list;
    // Only the plate is given, with no guid, and the voucher opened below still finds the vehicle:
    // its VIN is filled in.
    list.SetVehicle(QStringLiteral("GTT-94612"), QString());
    int tempId = 0;
    {
        PrefixAnswer prefix;
        choosertest::OnModal<Tgumitarolas_biz_frm> voucher([&](Tgumitarolas_biz_frm *v) {
            // Noted while the window exists, since the id is needed after it has closed.
            tempId = v->TempId();
            EXPECT_EQ(v->eb_vin->text(), QStringLiteral("VINGTT94612"));
            workformtest::typeInto(v->ce_tire_depth_fl, QStringLiteral("3.9"));
            workformtest::typeInto(v->e_locator, QStringLiteral("P-12"));
            v->e_memo->setPlainText(QStringLiteral("Felni karcos"));
            // Attachments wait for the saved voucher.
            v->Pages->setCurrentWidget(v->ts_attachments);
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Before connect attachment save voucher"));
            EXPECT_EQ(v->Pages->currentWidget(), v->ts_details);
            // Back first: the window stays; then put aside.
            choosertest::OnModal<Tbigqfrm> back([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton3, Qt::LeftButton); });
            v->reject();
            EXPECT_TRUE(back.answered());
            EXPECT_TRUE(v->isVisible());
            choosertest::OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            v->reject();
            EXPECT_TRUE(keep.answered());
        });
        TTyreVoucherArgs args;
        args.plate = QStringLiteral("GTT-94612");
        // False although the data was kept: the return value tells whether a voucher was saved,
        // and a copy put aside is not one.
        EXPECT_FALSE(OpenTyreStorageVoucher(&list, args));
        EXPECT_TRUE(voucher.answered());
    }
    ASSERT_GT(tempId, 0);
    // The copy is spread over head, item and memo, tied together by the temporary id. The inner
    // joins give a value only if all three parts were written, and the depth is stored with a
    // point whatever the session shows.
    EXPECT_EQ(serverValue(QStringLiteral("select i.locator || '/' || m.tire_state_fl || '/' || m.memo || '/' || h.car_id "
                                         "from move_temp_head h join move_temp_item i on i.temp_head_id = h.temp_head_id "
                                         "join move_temp_memo m on m.temp_id = h.temp_head_id where h.temp_head_id = %1")
                              .arg(tempId)),
              QStringLiteral("P-12/3.9/Felni karcos/94612"));

    {
        // Held by another session: the refusal is headed by the voucher's own text.
        TestLanguageSource language;
        // The heading is put in as a text of the test's own, so that the check doesn't depend on
        // the texts of the server.
        language.Put(1003455, {QStringLiteral("A bizonylatot más szerkeszti."), QString()});
        language.SetActiveLanguage(0);
        // A second connection is needed because the lock has to belong to a session other than the
        // window's.
        qiro::test::RpcTestClient other(s_server->port());
        ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("kissa")) || other.login());
        // The lock names the head table and the temporary id; unlocking below must repeat the same
        // two values.
        const QJsonObject lock{{QStringLiteral("tablename"), QStringLiteral("MOVE_TEMP_HEAD")},
                               {QStringLiteral("record_id"), QString::number(tempId)},
                               {QStringLiteral("info"), QStringLiteral("GTT-94612")}};
        ASSERT_TRUE(qiro::test::errorMessage(other.call(QStringLiteral("ClientSupportInterface.lock_record"), {lock}))
                        .isEmpty());
        // Answers the refusal with No, which ends the attempt to open the copy.
        dialogs.answerNext(mrNo);
        TModuleOpeners::Call(nullptr, QStringLiteral("ReopenTyreStorageTempVoucher"), {tempId}, QStringLiteral("parts"));
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("A bizonylatot más szerkeszti.")))
            << dialogs.messages().last().toStdString();
        // Without the release, the reopening below would be refused in the same way.
        other.call(QStringLiteral("ClientSupportInterface.unlock_record"),
                   {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("MOVE_TEMP_HEAD")},
                                {QStringLiteral("record_id"), QString::number(tempId)}}});
    }
    // Reopened from the unfinished vouchers: the copy's data, then dropped.
    bool reopened = false;
    choosertest::OnModal<Tgumitarolas_biz_frm> again([&](Tgumitarolas_biz_frm *v) {
        reopened = true;
        EXPECT_EQ(v->TempId(), tempId);
        EXPECT_EQ(v->e_locator->text(), QStringLiteral("P-12"));
        EXPECT_EQ(v->ce_tire_depth_fl->text(), shownDepth("3.9"));
        EXPECT_EQ(v->ce_lic_plate_num->text(), QStringLiteral("GTT-94612"));
        // No type was chosen, so the depth is measured against the summer limits, where 3.9 is
        // good. With the limits of the first test, a winter type would turn it red.
        EXPECT_EQ(v->ce_tire_depth_fl->palette().color(QPalette::Base), QColor(0, 255, 0)) << "summer limits";
        choosertest::OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        // This time the question is answered with the drop button, which removes the copy from the
        // server as well as closing the window.
        v->reject();
        EXPECT_TRUE(drop.answered());
    });
    // The unfinished-vouchers chooser resumes it by its opener name.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ReopenTyreStorageTempVoucher"), {tempId},
                                     QStringLiteral("parts")));
    EXPECT_TRUE(reopened);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(tempId)),
              QStringLiteral("0"));
}

// A depth is typed with the decimal comma as well as with the point; it shows, copies and is
// written as the tenth of a millimetre it is, and nothing but such a depth can be typed. The
// fields the save needs are marked while they are empty.
TEST_F(TyreStorageWindows, ADepthTypedWithTheDecimalCommaIsKeptAsTyped)
{
    seedVehicle(94613);
    Tgumitarolas_frm list;
    list.SetVehicle(QStringLiteral("GTT-94613"), QString());
    const QChar sep = TFormatSettings::Current().DecimalSeparator;
    // The expected text is built with the session's separator, whichever of the two was typed.
    const QString seven = QStringLiteral("7") + sep + QStringLiteral("5");
    int tempId = 0;
    PrefixAnswer prefix;
    choosertest::OnModal<Tgumitarolas_biz_frm> voucher([&](Tgumitarolas_biz_frm *v) {
        tempId = v->TempId();
        // A typed plate forgets the vehicle; the VIN's button chooses it again by the plate.
        workformtest::typeInto(v->ce_lic_plate_num, QStringLiteral("GTT-94613"));
        EXPECT_FALSE(v->btn_car_history->isEnabled());
        // The button is reached by its object name, so renaming it breaks this test at run time
        // and not when it is built.
        QPushButton *vinButton = v->findChild<QPushButton *>(QStringLiteral("b_vin"));
        ASSERT_NE(vinButton, nullptr);
        QTest::mouseClick(vinButton, Qt::LeftButton);
        EXPECT_TRUE(v->btn_car_history->isEnabled());
        // Leaving the plate of an identified vehicle goes on to the front-left depth.
        ASSERT_TRUE(v->DetailsMode());
        v->ce_lic_plate_num->setFocus();
        leave(v->ce_lic_plate_num);
        // focusWidget() of the window is asked, not the application's, so the answer doesn't
        // depend on the window being active.
        EXPECT_EQ(v->focusWidget(), v->ce_tire_depth_fl);
        workformtest::typeInto(v->ce_tire_depth_fl, QStringLiteral("7,5"));
        EXPECT_EQ(v->ce_tire_depth_fl->text(), seven);
        leave(v->ce_tire_depth_fl);
        EXPECT_EQ(v->ce_tire_depth_fr->text(), seven);
        EXPECT_EQ(v->ce_tire_depth_rr->text(), seven);
        // The point types the same separator; letters and a second decimal are refused.
        workformtest::typeInto(v->ce_tire_depth_rl, QStringLiteral("6.5"));
        EXPECT_EQ(v->ce_tire_depth_rl->text(), QStringLiteral("6") + sep + QStringLiteral("5"));
        // Empties the messages so that the counts below start from zero.
        dialogs.clear();
        // Four refusals: the 7 would be a second decimal after 6.5, and a, b and c are not digits.
        QTest::keyClicks(v->ce_tire_depth_rl, QStringLiteral("7abc"));
        EXPECT_EQ(v->ce_tire_depth_rl->text(), QStringLiteral("6") + sep + QStringLiteral("5"));
        // Each refused key says so: nothing vanishes unseen.
        EXPECT_EQ(dialogs.messages().count(QStringLiteral("Ide csak szám írható.")), 4);
        // Traced key by key: 1 is taken, e refused, 3 taken, and both zeros refused because 13
        // takes no third digit. That leaves 13 and adds three messages to the four before, giving
        // 7.
        workformtest::typeInto(v->ce_tire_depth_rr, QStringLiteral("1e300"));
        EXPECT_EQ(v->ce_tire_depth_rr->text(), QStringLiteral("13"));
        EXPECT_EQ(dialogs.messages().count(QStringLiteral("Ide csak szám írható.")), 7);
        workformtest::typeInto(v->ce_tire_depth_rr, QStringLiteral("8"));
        EXPECT_EQ(v->ne_q->value(), 4);
        // What the save needs is marked while it is empty: the locator and, the front being
        // measured, its brand and size.
        const QColor empty = qiro::ColorFromBGR(0xB0B0FF);
        EXPECT_EQ(v->e_locator->palette().color(QPalette::Base), empty);
        EXPECT_EQ(v->dbc_tires_brand->palette().color(QPalette::Base), empty);
        EXPECT_EQ(v->dbc_tires_size->palette().color(QPalette::Base), empty);
        // The quantity already has its value from the four depths, so it isn't marked.
        EXPECT_NE(v->ne_q->palette().color(QPalette::Base), empty);
        workformtest::typeInto(v->e_locator, QStringLiteral("P-13"));
        EXPECT_NE(v->e_locator->palette().color(QPalette::Base), empty);
        choosertest::OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        v->reject();
        EXPECT_TRUE(keep.answered());
    });
    TTyreVoucherArgs args;
    args.plate = QStringLiteral("GTT-94613");
    EXPECT_FALSE(OpenTyreStorageVoucher(&list, args));
    ASSERT_TRUE(voucher.answered());
    ASSERT_GT(tempId, 0);
    // Read from the working copy, since nothing was saved: 7.5 typed with a comma and 6.5 typed
    // with a point are stored in the same form, and the copied front-right value equals the typed
    // one.
    EXPECT_EQ(serverValue(QStringLiteral("select m.tire_state_fl || '/' || m.tire_state_fr || '/' || m.tire_state_rl || "
                                         "'/' || m.tire_state_rr from move_temp_memo m where m.temp_id = %1")
                              .arg(tempId)),
              QStringLiteral("7.5/7.5/6.5/8"));
    // The copy was put aside and would stay on the server after the test, so its memo, item and
    // head are removed by their common id.
    serverSql(QStringLiteral("delete from move_temp_memo where temp_id = %1").arg(tempId));
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1").arg(tempId));
    serverSql(QStringLiteral("delete from move_temp_head where temp_head_id = %1").arg(tempId));
}

// The stored set is written straight into the tables, so the test can choose its date, article and
// depths without going through the window. It then enters by the repair order's call and takes in
// a new set based on the old one.
TEST_F(TyreStorageWindows, TheRepairOrdersVehicleListsItsSetAndANewSetOffersTheEarlierOne)
{
    seedVehicle(94614);
    const QString guid = QStringLiteral("TYRE-TEST-94614");
    // Receipt of a stored set in four parts: voucher, stock move, memo and store row. Plain
    // inserts with a fixed id work on a repeated run because the seeding has removed the former
    // rows of this vehicle.
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, prefix_id, "
                             "cus_id, movetype, in_out_flag, voucher_date, site_id, car_id) values (94614, 'GT', 2026, "
                             "94614, 94601, 94614, 20, 1, '2026-04-10 00:00:00', 1, 94614)"));
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, movetype_id, "
                             "to_site, to_storetype_id, memo, serial_number, location) values (94614, 94614, 1, 94602, 4, "
                             "20, 1, 8, ' Locator = E-14', '%1', 'E-14')")
                  .arg(guid));
    // The memo hangs on the voucher under item 2, while the stock move is item 1. Just the two
    // front depths are filled, yet the set counts as 4 by its stock quantity.
    serverSql(QStringLiteral("insert or replace into storemove_memo (storemove_memo_id, voucher_id, item_no, memo, "
                             "tire_state_fl, tire_state_fr, tire_type_id, tire_unit_id, tire_brand_id_1, tire_size_id_1) "
                             "values (94614, 94614, 2, 'Tavalyi téli', 7.0, 7.0, 94621, 94602, 94613, 94632)"));
    // This row makes the set stored rather than merely received; its serial number is the
    // vehicle's guid and its quantity is above 0.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, quantyty, site_id, serial_number, "
                             "location) values (94614, 94602, 8, 4, 1, '%1', 'E-14')")
                  .arg(guid));
    // A deleted record of the same vehicle shares its guid: the set is counted once.
    serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, payer, car_guid, deleted) values (94616, "
                             "'GTT-94614', 94614, '%1', 'Y')")
                  .arg(guid));
    EXPECT_TRUE(TRepairOrderNeighbours::HasStoredTyres(guid));

    bool listed = false, offered = false, loaded = false;
    choosertest::OnModal<Tgumitarolas_frm> list([&](Tgumitarolas_frm *w) {
        listed = true;
        // The repair order's vehicle is chosen as a vehicle chosen here: its VIN and model show.
        EXPECT_EQ(w->eb_vin->text(), QStringLiteral("VINGTT94614"));
        EXPECT_EQ(w->ce_cartype_desc->text(), QStringLiteral("Opel Astra"));
        // One row in spite of two car records with this guid; a plain join on the guid would have
        // doubled the set.
        ASSERT_EQ(rowsOfCar(w, 94614), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(cell(w, "LOCATION"), QStringLiteral("E-14"));
        EXPECT_EQ(cell(w, "TIRE_BRAND_1"), QStringLiteral("Bridgestone"));
        EXPECT_EQ(cell(w, "QUANTYTY").toDouble(), 4.0);
        // A new set for the same vehicle: its one earlier set is offered without a question,
        // under the dialog's own caption.
        TestLanguageSource language;
        language.Put(1014082, {QStringLiteral("Earlier sets"), QString()});
        language.SetActiveLanguage(0);
        // The dialog is recognised by its object name, so a timer looks for it. The timer also
        // fires inside the dialog's own event loop, while the click that opened it hasn't returned
        // yet.
        QTimer earlier;
        earlier.setInterval(20);
        QObject::connect(&earlier, &QTimer::timeout, [&] {
            // Until the dialog is up, or while another modal window is in front, the tick does
            // nothing and the next one looks again.
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("ChooseEarlierTyreSet"))
                return;
            // Stopped before anything else, so that no further tick works on the dialog a second
            // time.
            earlier.stop();
            offered = true;
            EXPECT_EQ(modal->windowTitle(), QStringLiteral("Earlier sets"));
            // A question to the user, with its sign beside the list.
            auto *sign = modal->findChild<QLabel *>(QStringLiteral("img_question"));
            EXPECT_TRUE(sign && !sign->pixmap().isNull());
            auto *sets = modal->findChild<QTreeWidget *>(QStringLiteral("lv_sets"));
            auto *ok = modal->findChild<QPushButton *>(QStringLiteral("b_ok"));
            ASSERT_TRUE(sets && ok);
            ASSERT_EQ(sets->topLevelItemCount(), 1);
            // Nothing is chosen beforehand, even with a single set in the list; the button waits
            // for the user's choice.
            EXPECT_FALSE(ok->isEnabled());
            EXPECT_EQ(sets->topLevelItem(0)->text(1), QStringLiteral("Téli -> Gumi felnivel"));
            EXPECT_EQ(sets->topLevelItem(0)->background(1).color(), QColor(Qt::yellow)) << "still stored";
            sets->setCurrentItem(sets->topLevelItem(0));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        // Must run before the new button is clicked, since the click doesn't return until the
        // voucher is closed.
        earlier.start();
        PrefixAnswer prefix;
        choosertest::OnModal<Tgumitarolas_biz_frm> voucher([&](Tgumitarolas_biz_frm *v) {
            loaded = true;
            // The chosen set fills locator, depths, brand and article, so taking it over saves
            // typing the same set again.
            EXPECT_EQ(v->e_locator->text(), QStringLiteral("E-14"));
            EXPECT_EQ(v->ce_tire_depth_fl->text(), shownDepth("7.0"));
            EXPECT_EQ(v->dbc_tires_brand->currentData().toInt(), 94613);
            EXPECT_EQ(v->cb_gumi->currentData().toInt(), 94602);
            EXPECT_EQ(v->e_prefix->text(), QStringLiteral("GT")) << "the new voucher keeps its own number";
            // The id of the earlier voucher must not come along with its data: 0 keeps this a new
            // voucher and not a change of the old one.
            EXPECT_EQ(v->Row().value(QStringLiteral("VOUCHER_ID")).toInt(), 0);
            choosertest::OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            v->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        w->reject();
    });
    TRepairOrderNeighbours::ShowTyreStorageForVehicle(nullptr, QStringLiteral("GTT-94614"), guid);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(loaded);
}

// Covers the second way into the voucher window, by voucher id. The first opening creates the set,
// the second one changes its rack.
TEST_F(TyreStorageWindows, AStoredSetEditedKeepsTypeUnitAndQuantityAndMovesToItsNewRackWithoutTheNewMessage)
{
    seedVehicle(94615);
    Tgumitarolas_frm list;
    // The set is taken in through the window, then opened again from its voucher id.
    TTyreVoucherArgs args;
    int voucherId = 0;
    {
        PrefixAnswer prefix;
        choosertest::OnModal<Tgumitarolas_biz_frm> take([&](Tgumitarolas_biz_frm *v) {
            // The depth comes first, because the front brand stays locked until the front is
            // measured.
            workformtest::typeInto(v->ce_tire_depth_fl, QStringLiteral("8.0"));
            leave(v->ce_tire_depth_fl);
            pick(v->dbc_tires_brand, 94612);
            pick(v->dbc_tires_size, 94633);
            pick(v->dbc_tires_type, 94622);
            pick(v->dbc_tires_unit, 94601);
            // The other type with the same unit as in the round trip gives another article, 94603
            // instead of 94601.
            EXPECT_EQ(v->cb_gumi->currentData().toInt(), 94603) << "nyari_gumi";
            workformtest::typeInto(v->e_locator, QStringLiteral("S-1"));
            QTest::mouseClick(v->b_ok, Qt::LeftButton);
            if (v->isVisible())
                v->reject();
        });
        args.plate = QStringLiteral("GTT-94615");
        // After a saved voucher the opener returns true and leaves the new id in args, which is
        // what the second opening needs.
        ASSERT_TRUE(OpenTyreStorageVoucher(&list, args)) << dialogs.messages().join(u'|').toStdString();
        voucherId = args.voucherId;
    }
    ASSERT_GT(voucherId, 0);
    const int messages = int(dialogs.messages().size());
    bool edited = false;
    choosertest::OnModal<Tgumitarolas_biz_frm> edit([&](Tgumitarolas_biz_frm *v) {
        edited = true;
        // What determines article and stock quantity is locked once the set is stored; the locator
        // remains open to change.
        EXPECT_FALSE(v->dbc_tires_type->isEnabled());
        EXPECT_FALSE(v->dbc_tires_unit->isEnabled());
        EXPECT_FALSE(v->ne_q->isEnabled());
        EXPECT_EQ(v->ne_q->value(), 4);
        // Labels and contract can be printed here, since the voucher exists on the server.
        EXPECT_TRUE(v->b_labels->isEnabled() && v->b_contract->isEnabled());
        EXPECT_TRUE(v->e_prefix->text().startsWith(QStringLiteral("GT")));
        EXPECT_EQ(v->ce_payer->text(), QStringLiteral("Gumi Teszt 94615 Kft."));
        workformtest::typeInto(v->e_locator, QStringLiteral("S-7"));
        QTest::mouseClick(v->b_ok, Qt::LeftButton);
        if (v->isVisible())
            v->reject();
    });
    TTyreVoucherArgs again;
    again.voucherId = voucherId;
    EXPECT_TRUE(OpenTyreStorageVoucher(&list, again)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(edited);
    // The id stays the same: the change is written to the existing voucher rather than as another
    // one.
    EXPECT_EQ(again.voucherId, voucherId);
    // Saving a change is silent, so the number of messages must be the one noted before the second
    // opening.
    EXPECT_EQ(int(dialogs.messages().size()), messages) << dialogs.messages().join(u'|').toStdString();
    // The new rack has to reach the store row as well as the voucher, with the quantity still 4
    // and not added a second time.
    EXPECT_EQ(serverValue(QStringLiteral("select location || '/' || quantyty from store where serial_number = "
                                         "'TYRE-TEST-94615'")),
              QStringLiteral("S-7/4"));
}

TEST_F(TyreStorageWindows, ANewSetWithoutAPrefixMakesNoWorkingCopy)
{
    seedVehicle(94613);
    // A second storage prefix, so that the chooser is shown (one alone is taken at once).
    serverSql(QStringLiteral("insert or replace into prefix (prefix_id, prefix_value, site_id, in_out, movetype_id, "
                             "description, prefix_group_id, ser_length) values (94619, 'GTX', 1, 1, 20, 'Gumi teszt', 4, "
                             "6)"));
    Tgumitarolas_frm list;
    // The number of copies is compared before and after, so copies left by other tests don't
    // disturb the check.
    const QString before = serverValue(QStringLiteral("select count(*) from move_temp_head"));
    // Cancels the chooser. Without a prefix the voucher must not go on, and the server must not be
    // left with an empty copy.
    choosertest::OnModal<TPrefix_chose_frm> cancel([](TPrefix_chose_frm *c) { c->reject(); });
    TTyreVoucherArgs args;
    EXPECT_FALSE(OpenTyreStorageVoucher(&list, args));
    EXPECT_TRUE(cancel.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head")), before);
    // Removed again, or it would remain among the choices offered to other tests.
    serverSql(QStringLiteral("delete from prefix where prefix_id = 94619"));
}

TEST_F(TyreStorageWindows, AVoucherTheServerCannotCopyIsReportedUnderTheDatabaseErrorHeading)
{
    TestLanguageSource language;
    language.Put(1001098, {QStringLiteral("Adatbázis hiba:"), QString()});
    language.SetActiveLanguage(0);
    Tgumitarolas_frm list;
    TTyreVoucherArgs args;
    // An id with no voucher behind it, so the server's copying fails. The message has to name it,
    // which shows that the server's own text is passed on after the heading.
    args.voucherId = 94699;
    EXPECT_FALSE(OpenTyreStorageVoucher(&list, args));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    const QString shown = dialogs.messages().last();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Adatbázis hiba: ")) && shown.contains(QStringLiteral("94699")))
        << shown.toStdString();
}

// The touch look of the voucher: the flag switched on for the case (and back after it).
class TyreStorageTouchLook : public TyreStorageWindows
{
protected:
    // The flag is changed after the base set-up, which has logged in already; the reload makes the
    // client read the new value instead of the one it has cached.
    void SetUp() override
    {
        TyreStorageWindows::SetUp();
        // nvl() turns a missing flag into "-", so that it can be told from an empty one when it is
        // put back.
        m_lookBefore = serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = "
                                                  "'gumi_storage_look'"));
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'gumi_storage_look'"));
        dm->ReloadSysParamCache();
    }
    void TearDown() override
    {
        // "-" is written back as an unquoted null, anything else as a quoted text. Quoting both
        // would store the word null.
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'gumi_storage_look'")
                      .arg(m_lookBefore == u"-" ? QStringLiteral("null") : u'\'' + m_lookBefore + u'\''));
        TyreStorageWindows::TearDown();
    }

    // The chooser's next opening: its caption and ticks kept, the row of the text tapped
    // (none: the ticked row tapped again), then Done.
    struct Choice
    {
        // Filled in while the chooser is open and read by the test afterwards, when the window is
        // gone.
        QString caption, ticked;
        bool codeShown = true;
    };
    // Returned through a unique_ptr so that a test can end the handler with a block of its own.
    // The text is copied into the handler but seen is held by reference, so it has to outlive the
    // handler.
    static std::unique_ptr<choosertest::OnModal<Tchecklist_tablet_choose_value_frm>> tapOnNext(const QString &text,
                                                                                               Choice &seen)
    {
        return std::make_unique<choosertest::OnModal<Tchecklist_tablet_choose_value_frm>>(
            [text, &seen](Tchecklist_tablet_choose_value_frm *w) {
                seen.caption = w->l_r_header->text();
                // In this grid column 0 carries the tick, column 1 the code and column 2 the text.
                seen.codeShown = !w->grid->isColumnHidden(1);
                // Stays -1 if no row matches. Then just Done is clicked, and the test fails on its
                // values instead of hanging in an open window.
                int target = -1;
                for (int r = 0; r < w->grid->rowCount(); ++r) {
                    if (!w->grid->item(r, 0)->text().isEmpty())
                        seen.ticked = w->grid->item(r, 2)->text();
                    // With a text given, the row showing it is the target; without one, the ticked
                    // row is, and tapping that takes the tick away.
                    if (text.isEmpty() ? !w->grid->item(r, 0)->text().isEmpty() : w->grid->item(r, 2)->text() == text)
                        target = r;
                }
                if (target >= 0)
                    QTest::mouseClick(w->grid->viewport(), Qt::LeftButton, {},
                                      w->grid->visualItemRect(w->grid->item(target, 2)).center());
                QTest::mouseClick(w->b_done, Qt::LeftButton);
            });
    }

    QString m_lookBefore;
};

// Goes through one voucher by touch alone. For the choices both the field's text and the row
// behind it are checked, because the text could be right while the id to be saved is not.
TEST_F(TyreStorageTouchLook, TouchFieldsChooseThroughTheTouchChooserAndTheFlagsArePictures)
{
    seedVehicle(94617);
    TSlotOverride chooser(TFrontOfficeServices::ChooseTabletValueSlot(), &ChooseTabletValueFor);
    int keyboardsAsked = 0;
    // Counts the requests for the keyboards' data module; opening the voucher must ask for it
    // once.
    TSlotOverride keyboards(TFrontOfficeServices::CreateChecklistDataModuleSlot(), [&keyboardsAsked] {
        ++keyboardsAsked;
        return true;
    });
    Tgumitarolas_frm list;
    bool shown = false;
    PrefixAnswer prefix;
    choosertest::OnModal<Tgumitarolas_biz_frm> voucher([&](Tgumitarolas_biz_frm *v) {
        shown = true;
        ASSERT_TRUE(v->TouchLook());
        EXPECT_EQ(keyboardsAsked, 1);
        // The touch fields and pictures stand in for the lookups and check boxes.
        for (QWidget *hidden : std::initializer_list<QWidget *>{v->dbc_tires_brand, v->dbc_tires_type, v->dbc_worker,
                                                                v->ch_auto_print, v->ch_print_labels})
            EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
        for (QWidget *shownField : std::initializer_list<QWidget *>{v->e_tire_brand, v->e_tire_type, v->e_worker,
                                                                    v->img_auto_print, v->lb_auto_print})
            EXPECT_FALSE(shownField->isHidden()) << shownField->objectName().toStdString();
        EXPECT_FALSE(v->e_tire_brand->isEnabled()) << "the front is not measured yet";

        // Leaving the front-left depth in the touch look goes on to the wheel covers.
        workformtest::typeInto(v->ce_tire_depth_fl, QStringLiteral("6.0"));
        leave(v->ce_tire_depth_fl);
        EXPECT_EQ(v->ce_tire_depth_rl->text(), shownDepth("6.0"));
        EXPECT_EQ(v->focusWidget(), v->e_wheel_covers);
        // 5.0 is picked so that the colour depends on the type: good for summer, but between 4 and
        // 6 for winter with the limits of the first test. Choosing winter further down must turn
        // it yellow.
        workformtest::typeInto(v->ce_tire_depth_fr, QStringLiteral("5.0"));
        EXPECT_EQ(v->ce_tire_depth_fr->palette().color(QPalette::Base), QColor(0, 255, 0)) << "summer limits";

        // Space on the front brand: the chooser captioned by the label, without codes.
        Choice brand;
        {
            // The handler lives in its own block, so it is gone before the next field sets up
            // another one.
            auto next = tapOnNext(QStringLiteral("Michelin"), brand);
            v->e_tire_brand->setFocus();
            QTest::keyClick(v->e_tire_brand, Qt::Key_Space);
            EXPECT_TRUE(next->answered());
        }
        EXPECT_EQ(brand.caption, QStringLiteral("Brand"));
        EXPECT_FALSE(brand.codeShown);
        EXPECT_TRUE(brand.ticked.isEmpty());
        EXPECT_EQ(v->e_tire_brand->text(), QStringLiteral("Michelin"));
        // The id is in the row straight after the choice, without waiting for the save.
        EXPECT_EQ(v->Row().value(QStringLiteral("TIRE_BRAND_ID_1")).toInt(), 94611);
        // The rear is measured: it takes the same brand.
        EXPECT_EQ(v->e_tire_brand2->text(), QStringLiteral("Michelin"));
        EXPECT_EQ(v->Row().value(QStringLiteral("TIRE_BRAND_ID_2")).toInt(), 94611);

        // Enter on the size; the current value comes ticked.
        Choice size;
        {
            auto next = tapOnNext(QStringLiteral("205/55 R16"), size);
            v->e_tire_size->setFocus();
            QTest::keyClick(v->e_tire_size, Qt::Key_Return);
            EXPECT_TRUE(next->answered());
        }
        EXPECT_EQ(v->Row().value(QStringLiteral("TIRE_SIZE_ID_1")).toInt(), 94631);
        Choice again;
        {
            auto next = tapOnNext(QStringLiteral("195/65 R15"), again);
            // The keypad's Enter must open the chooser as the main Return key does, and it
            // replaces the earlier size.
            QTest::keyClick(v->e_tire_size, Qt::Key_Enter);
            EXPECT_TRUE(next->answered());
        }
        EXPECT_EQ(again.ticked, QStringLiteral("205/55 R16"));
        EXPECT_EQ(v->e_tire_size->text(), QStringLiteral("195/65 R15"));
        // The rear size follows the second choice too, so the rear keeps up with a changed front
        // and not just with the first value.
        EXPECT_EQ(v->Row().value(QStringLiteral("TIRE_SIZE_ID_2")).toInt(), 94632);

        // Without a type the check stops on the type's touch field.
        QTest::mouseClick(v->b_ok, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Adja meg a gumi típusát!"));
        EXPECT_EQ(v->focusWidget(), v->e_tire_type);

        // A tap on the type: winter, the depths recoloured, the article follows type and unit.
        Choice type, unit;
        {
            auto next = tapOnNext(QStringLiteral("Téli"), type);
            QTest::mouseClick(v->e_tire_type, Qt::LeftButton);
            EXPECT_TRUE(next->answered());
        }
        EXPECT_EQ(v->TypeCode(), QStringLiteral("WINTER"));
        EXPECT_EQ(v->ce_tire_depth_fr->palette().color(QPalette::Base), QColor(255, 255, 0)) << "winter limits";
        {
            auto next = tapOnNext(QStringLiteral("Gumi"), unit);
            QTest::mouseClick(v->e_tire_unit, Qt::LeftButton);
            EXPECT_TRUE(next->answered());
        }
        EXPECT_EQ(v->UnitCode(), QStringLiteral("PNEU"));
        // Type and unit were chosen through touch fields, yet the hidden article box ends on the
        // same article as in the desktop look.
        EXPECT_EQ(v->cb_gumi->currentData().toInt(), 94601) << "teli_gumi";

        // A load chosen, then unticked again: the empty choice writes 0 and empty.
        Choice load, unload, worker;
        {
            auto next = tapOnNext(QStringLiteral("91 (615 kg)"), load);
            QTest::keyClick(v->e_load_code, Qt::Key_Space);
            EXPECT_TRUE(next->answered());
        }
        EXPECT_EQ(v->Row().value(QStringLiteral("TIRE_LOAD_ID")).toInt(), 94641);
        {
            // An empty text makes the handler tap the ticked row again, which is how a choice is
            // taken back.
            auto next = tapOnNext(QString(), unload);
            QTest::keyClick(v->e_load_code, Qt::Key_Space);
            EXPECT_TRUE(next->answered());
        }
        EXPECT_EQ(unload.ticked, QStringLiteral("91 (615 kg)"));
        EXPECT_TRUE(v->e_load_code->text().isEmpty());
        EXPECT_EQ(v->Row().value(QStringLiteral("TIRE_LOAD_ID")).toInt(), 0);
        // The worker comes from the list's own register, so no fixed id is assumed; an empty
        // register would make the next line read past the end.
        ASSERT_FALSE(list.Workers().isEmpty());
        {
            auto next = tapOnNext(list.Workers().first().description, worker);
            QTest::mouseClick(v->e_worker, Qt::LeftButton);
            EXPECT_TRUE(next->answered());
        }
        EXPECT_EQ(v->Row().value(QStringLiteral("WORKER_ID")).toInt(), list.Workers().first().id);

        // The print flag: a tap on its picture sets it, a tap on its label clears it.
        const QImage empty = v->img_auto_print->pixmap().toImage();
        QTest::mouseClick(v->img_auto_print, Qt::LeftButton);
        EXPECT_EQ(v->AutoPrintFlag(), QStringLiteral("y"));
        EXPECT_NE(v->img_auto_print->pixmap().toImage(), empty);
        QTest::mouseClick(v->lb_auto_print, Qt::LeftButton);
        EXPECT_TRUE(v->AutoPrintFlag().isEmpty());
        EXPECT_EQ(v->img_auto_print->pixmap().toImage(), empty);

        workformtest::typeInto(v->e_locator, QStringLiteral("t-94-617"));
        QTest::mouseClick(v->b_ok, Qt::LeftButton);
        if (v->isVisible())
            v->reject();
    });
    TTyreVoucherArgs args;
    args.plate = QStringLiteral("GTT-94617");
    EXPECT_TRUE(OpenTyreStorageVoucher(&list, args)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(shown);
    // What the taps finally wrote: brand and size for both axles, type, unit, the load taken back,
    // and the worker. nvl() accepts both 0 and null for the load, since either means that none was
    // chosen.
    EXPECT_EQ(serverValue(QStringLiteral("select m.tire_brand_id_1 || '/' || m.tire_size_id_1 || '/' || m.tire_brand_id_2 "
                                         "|| '/' || m.tire_size_id_2 || '/' || m.tire_type_id || '/' || m.tire_unit_id "
                                         "|| '/' || nvl(m.tire_load_id, 0) || '/' || m.worker_id from storemove_memo m "
                                         "join voucher v on v.voucher_id = m.voucher_id where v.car_id = 94617 and "
                                         "m.item_no = 2")),
              QStringLiteral("94611/94632/94611/94632/94621/94601/0/%1").arg(list.Workers().first().id));
}

// The counterpart of the touch test: with the flag left alone the same window must show lookups
// and check boxes and hide the touch fields. The heights are compared as pixels, so changes of
// font or style show up here.
TEST_F(TyreStorageWindows, TheDesktopLookKeepsLookupsAndCheckBoxesOnAUniformSmallFont)
{
    seedVehicle(94618);
    Tgumitarolas_frm list;
    bool shown = false;
    PrefixAnswer prefix;
    choosertest::OnModal<Tgumitarolas_biz_frm> voucher([&](Tgumitarolas_biz_frm *v) {
        shown = true;
        EXPECT_FALSE(v->TouchLook());
        EXPECT_EQ(v->font().families().value(0), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(v->font().pointSize(), 8);
        for (QWidget *w : std::initializer_list<QWidget *>{v->e_locator, v->ce_tire_depth_fl, v->dbc_tires_brand,
                                                           v->dbc_worker, v->e_wheel_nuts})
            EXPECT_EQ(w->height(), 21) << w->objectName().toStdString();
        // The arrow's width is asked from the box's own style, which decides where it is drawn;
        // the option has to be initialised from the box for a correct rectangle.
        QStyleOptionComboBox option;
        option.initFrom(v->dbc_tires_brand);
        const QRect arrow = v->dbc_tires_brand->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                        QStyle::SC_ComboBoxArrow, v->dbc_tires_brand);
        EXPECT_EQ(arrow.width(), 17);
        for (QWidget *hidden : std::initializer_list<QWidget *>{v->e_tire_brand, v->e_worker, v->img_auto_print,
                                                                v->lb_auto_print})
            EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
        EXPECT_FALSE(v->ch_auto_print->isHidden());
        // The check box carries the same flag.
        EXPECT_TRUE(v->AutoPrintFlag().isEmpty()) << "the prefix prints nothing by itself";
        // Picture and check box are two views of one flag, so the same "y" and empty values are
        // expected as in the touch look.
        QTest::mouseClick(v->ch_auto_print, Qt::LeftButton);
        EXPECT_TRUE(v->ch_auto_print->isChecked());
        EXPECT_EQ(v->AutoPrintFlag(), QStringLiteral("y"));
        QTest::mouseClick(v->ch_auto_print, Qt::LeftButton);
        EXPECT_TRUE(v->AutoPrintFlag().isEmpty());
        choosertest::OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        v->reject();
    });
    TTyreVoucherArgs args;
    args.plate = QStringLiteral("GTT-94618");
    // The working copy is dropped, so no voucher comes out and the opener returns false.
    EXPECT_FALSE(OpenTyreStorageVoucher(&list, args));
    EXPECT_TRUE(shown);
}

} // namespace

// The other give-back test looks at the stock; this one looks at the paper. The stored set is
// written straight into the tables so that the return voucher is the one document printed.
TEST_F(TyreStorageWindows, TheGiveBackSlipNamesTheCustomerAndTheSetGivenBack)
{
    seedVehicle(94617);
    const QString guid = QStringLiteral("TYRE-TEST-94617");
    // Uses the voucher, move, memo and store layout of the earlier-set test, but at site 2. The
    // move's 4 pieces come back on the slip with a minus sign.
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, prefix_id, "
                             "cus_id, movetype, in_out_flag, voucher_date, site_id, car_id) values (94617, 'GT', 2026, "
                             "94617, 94601, 94617, 20, 1, '2026-04-10 00:00:00', 2, 94617)"));
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, movetype_id, "
                             "to_site, to_storetype_id, memo, serial_number, location) values (94617, 94617, 1, 94602, 4, "
                             "20, 2, 8, ' Locator = E-17', '%1', 'E-17')")
                  .arg(guid));
    serverSql(QStringLiteral("insert or replace into storemove_memo (storemove_memo_id, voucher_id, item_no, memo, "
                             "tire_state_fl, tire_state_fr, tire_type_id, tire_unit_id, tire_brand_id_1, tire_size_id_1) "
                             "values (94617, 94617, 2, 'Tavalyi téli', 7.0, 7.0, 94621, 94602, 94613, 94632)"));
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, quantyty, site_id, serial_number, "
                             "location) values (94617, 94602, 8, 4, 2, '%1', 'E-17')")
                  .arg(guid));
    RegisterPartsModule();
    // Has to be in place before the give-back, since the documents printed in the meantime are
    // collected in its files.
    qiro::test::flows::PdfWorkstation desk;
    bool listed = false;
    choosertest::OnModal<Tgumitarolas_frm> list([&](Tgumitarolas_frm *w) {
        listed = true;
        ASSERT_EQ(rowsOfCar(w, 94617), 1) << dialogs.messages().join(u'|').toStdString();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        w->reject();
    });
    TRepairOrderNeighbours::ShowTyreStorageForVehicle(nullptr, QStringLiteral("GTT-94617"), guid);
    ASSERT_TRUE(listed);
    // Exactly one document: the give-back must print its slip, and neither a second copy nor the
    // original receipt.
    ASSERT_EQ(desk.files.size(), 1) << dialogs.messages().join(u'|').toStdString();
    // The return voucher says it is one, with the customer's whole address and no footer
    // the prefix has none of.
    const QString slip = qiro::test::PdfText(desk.files.first());
    EXPECT_TRUE(slip.contains(QStringLiteral("STORNO"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("Gumi Teszt 94617 Kft., 9021 Győr, Baross út 4.")))
        << slip.toStdString();
    // The negative quantity with its unit shows that the slip describes the return move and not
    // the receipt of 4.
    EXPECT_TRUE(slip.contains(QStringLiteral("-4 DB"))) << slip.toStdString();
    EXPECT_FALSE(slip.contains(QStringLiteral("lábléc"))) << slip.toStdString();
}
