// The negotiation list of a deal: open negotiations of its partners, of its vehicle or
// of the given id, never those in another state; a reload replaces the list.

#include "vhcsalesfixture.h"

#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/vhcabrpickers.h"
#include "controls/zcomboedit.h"
#include "shell/shareddatamod.h"
#include "vehicles/basictypes/basictypemerge.h"

#include <QPlainTextEdit>
#include <QtTest/QTest>

#include "controls/zdbchecklist.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using vhcsalestest::VhcSalesSuite;

// Adds a reader for the loaded list to the shared sales fixture, which supplies the seeding of
// deals, the direct SQL on the server and the login used below.
class VhcLists : public VhcSalesSuite
{
protected:
    // Reads the serial numbers by walking the list itself, so the list's cursor ends up behind the
    // last row. The result is sorted, which keeps the expectations independent of the order in
    // which the server returns the rows.
    static QStringList serials(TZMemTable *list)
    {
        QStringList out;
        // A list that is not open reads as empty. An empty result therefore means "no rows shown",
        // whether the list was opened without rows or not opened at all.
        if (!list->Active())
            return out;
        for (list->First(); !list->Eof(); list->Next())
            out << list->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString();
        out.sort();
        return out;
    }
};

// One call passes a negotiation id, a vehicle key and two partner ids, and a negotiation has to
// meet just one of them to be listed, provided its state is 1. Later calls pass 0 for the ids to
// show that a missing condition matches nothing.
TEST_F(VhcLists, NegotiationsOfTheDealsPartnersVehicleOrIdAreListedOnlyWhileOpen)
{
    seedDeal(97101, QStringLiteral("97101"), 1, 0);
    // Each row tests one path of the first call: 97/1 has the customer 97101, 97/2 has only the
    // contact 97102, 97/4 comes in through its vehicle and 97/5 through its own id 97105. 97/3 has
    // the right customer but state 2, and 97/6 the right vehicle but state 3, so both must stay
    // out. 97/4 and 97/5 have customers the deal does not know, so they can't come in as a
    // partner's.
    serverSql(
        QStringLiteral("insert into vhc_negotiation (id, serial_number, cus_id, cus_contact_id, state_id, "
                       "salesman_usr_id) values "
                       "(97101, 'TN/97/1', 97101, NULL, 1, 2), (97102, 'TN/97/2', NULL, 97102, 1, NULL), "
                       "(97103, 'TN/97/3', 97101, NULL, 2, NULL), (97104, 'TN/97/4', 97199, NULL, 1, NULL), "
                       "(97105, 'TN/97/5', 97198, NULL, 1, NULL), (97106, 'TN/97/6', 97197, NULL, 3, NULL)"));
    // Both links point at the vehicle 97101, one from an open negotiation (97104) and one from a
    // negotiation in state 3 (97106), so the state is tested on the vehicle path as well as on the
    // customer path.
    serverSql(QStringLiteral("insert into vhc_neg_vehicle (id, negotiation_id, ncar_basic_data_id) values "
                             "(97101, 97104, '97101'), (97102, 97106, '97101')"));
    login();
    ASSERT_TRUE(EnsureDmVHC());
    TdmVHC *vhc = TdmVHC::Instance();
    // The customer (as customer or contact of a negotiation), the vehicle, the id.
    vhc->LoadVhcNegotiationList(97105, QStringLiteral("97101"), 97101, 97102);
    EXPECT_EQ(serials(vhc->mdVHC_NEGOTIATION),
              (QStringList{QStringLiteral("TN/97/1"), QStringLiteral("TN/97/2"), QStringLiteral("TN/97/4"),
                           QStringLiteral("TN/97/5")}));
    // Only the presence of the column is checked. The salesman is filled in just one of the seeded
    // rows, so the list has to carry the name column for negotiations without a salesman too.
    EXPECT_NE(vhc->mdVHC_NEGOTIATION->FindField(QStringLiteral("SALESMAN_USR_NAME")), nullptr);

    // A deal without partners: only its vehicle's open negotiation.
    vhc->LoadVhcNegotiationList(0, QStringLiteral("97101"), 0, 0);
    // The rows 97/2 and 97/4 to 97/6 and their empty or foreign partners must not match the zeros.
    // The three rows that the first call found by partner or id are gone, which shows that the
    // reload replaced the list and did not add to it.
    EXPECT_EQ(serials(vhc->mdVHC_NEGOTIATION), QStringList{QStringLiteral("TN/97/4")});
    vhc->LoadVhcNegotiationList(0, QStringLiteral("97999"), 0, 0);
    EXPECT_EQ(serials(vhc->mdVHC_NEGOTIATION), QStringList());
}

// The module is bound to a session: repeated calls of EnsureDmVHC within one login keep the same
// instance, and another login brings a fresh one. The look-up queries start closed, and whoever
// needs one opens it.
TEST_F(VhcLists, TheModuleExistsOncePerSessionAndItsLookUpsAreNotOpenedByIt)
{
    login();
    ASSERT_TRUE(EnsureDmVHC());
    TdmVHC *first = TdmVHC::Instance();
    ASSERT_TRUE(EnsureDmVHC());
    EXPECT_EQ(TdmVHC::Instance(), first);
    EXPECT_FALSE(first->qNcarCustomerStatus->Active());
    EXPECT_FALSE(first->qryExportType->Active());
    // A control opens the sale directions; the demo knows the seven of them.
    first->qryExportType->Open();
    EXPECT_EQ(first->qryExportType->RecordCount(), 7);
    first->qNcarCustomerStatus->Open();
    // A lower bound, unlike the exact count above, so further customer statuses in the seed don't
    // break the test.
    EXPECT_GE(first->qNcarCustomerStatus->RecordCount(), 6);
    // A new session gets a module of its own.
    login();
    ASSERT_TRUE(EnsureDmVHC());
    EXPECT_NE(TdmVHC::Instance(), nullptr);
    // The closed query is the evidence for a new module, because the same query was opened on the
    // first one. The two pointers are not compared: a new object may be given the address of a
    // freed one, so unequal addresses can't be relied on.
    EXPECT_FALSE(TdmVHC::Instance()->qryExportType->Active());
}

} // namespace

namespace {

class VhcAbrPickers : public vhcsalestest::VhcSalesSuite
{
protected:
    // Catalogue rows of this suite, each found by a name no other row has.
    static void seedAbrCatalogue();
};

// The edit, the id and the lines are both input and output of the picker. The second half reuses
// them as the first pick left them, so a cancelled pick has something to destroy if it writes too
// early.
TEST_F(VhcAbrPickers, ASingleMatchIsTakenWithItsFilledColumnsAndCancellingChangesNothing)
{
    login();
    QLineEdit edit;
    edit.setText(QStringLiteral("FORD"));
    int id = 0;
    QStringList lines;
    ASSERT_TRUE(PickNcarBrandAbr(&edit, true, id, lines));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("FORD"));
    // The id, then only the filled ones of DEFAULT_TYPE, DEF_NETO, MEMO, DELETED, FROM_SERVICE.
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    // Only the ends of the lines are compared, which ties the test to the values and their order
    // but not to the labels. The brand fills the id, DEFAULT_TYPE and MEMO; the other three
    // columns give no line.
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral(": 1")));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(": Y")));
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(": Fő márka")));

    edit.setText(QStringLiteral("Nincs ilyen márka"));
    // The handler has to exist before the picker is called, because the picker does not return
    // until its modal dialog is closed. Without it the call would wait for a user.
    choosertest::OnModal<QDialog> cancel([](QDialog *d) { d->reject(); });
    EXPECT_FALSE(PickNcarBrandAbr(&edit, true, id, lines));
    EXPECT_EQ(edit.text(), QStringLiteral("Nincs ilyen márka"));
    // Still the id and the three lines of the FORD pick: a refused choice leaves the outputs alone
    // and does not reset them to 0 and empty.
    EXPECT_EQ(id, 1);
    EXPECT_EQ(lines.size(), 3);
}

// Puts one motor type, model, model year and design into the catalogue, all with the id 16101. It
// may be called by several tests of the suite: once the model row is there it returns at once, so
// the fixed keys are not inserted a second time.
void VhcAbrPickers::seedAbrCatalogue()
{
    if (serverValue(QStringLiteral("select count(*) from ncar_model where model_id = 16101")) == u"1")
        return;
    serverSql(QStringLiteral(
        "insert into ncar_motortype (ncar_motortype_id, brand_id, motortype, memo, from_service, ccm, power_le, "
        "power_kw, nm) values (16101, 1, 'Abr 1.5 EcoBoost', 'Próba motor', NULL, 1498, 150, 110, 240)"));
    // The memo holds three blanks on purpose; a case below expects no memo line for it. The model
    // year that follows refers to this model by its id, so the model goes in first.
    serverSql(QStringLiteral(
        "insert into ncar_model (model_id, brand_id, model, memo) values (16101, 1, 'Abr modell', '   ')"));
    serverSql(QStringLiteral("insert into ncar_model_year (model_year_id, model_id, model_year_str, "
                                            "memo) values (16101, 16101, 'Abr 2031', 'Próba év')"));
    serverSql(QStringLiteral("insert into ncar_design (design_id, design, memo, from_service) values "
                                            "(16101, 'Abr kivitel', 'Próba kivitel', NULL)"));
}

// Runs the general picker over four kinds of basic type with a table of cases. Each text fits
// exactly one seeded row, so the pick has to succeed without showing a list, and the lines have to
// come in the order given.
TEST_F(VhcAbrPickers, EachKindTakesItsSingleMatchWithTheLinesOfItsTable)
{
    seedAbrCatalogue();
    login();
    SetIsSuperUser(true);
    struct Case
    {
        qiro::vehicles::TBasicType type;
        const char *text;
        bool engineDetails;
        QStringList lines;
    };
    using qiro::vehicles::TBasicType;
    // The first two cases differ only in engineDetails. With it, three lines come between the id
    // and the memo, built from the seeded ccm 1498, the pair power_le/power_kw as 150/110 and nm
    // 240.
    const Case cases[] = {
        {TBasicType::MotorType, "Abr 1.5", false, {"Azonosító: 16101", "Megjegyzés: Próba motor"}},
        {TBasicType::MotorType,
         "Abr 1.5",
         true,
         {"Azonosító: 16101", "Hengerűrtartalom: 1498", "Teljesítmény: 150/110", "Forgatónyomaték: 240",
          "Megjegyzés: Próba motor"}},
        // A memo of blanks is left out.
        {TBasicType::Model, "Abr modell", false, {"Azonosító: 16101"}},
        {TBasicType::ModelYear, "Abr 2031", false, {"Azonosító: 16101", "Megjegyzés: Próba év"}},
        {TBasicType::Design, "Abr kivitel", false, {"Azonosító: 16101", "Megjegyzés: Próba kivitel"}},
    };
    // Edit, id and lines are new for each case, so a value left by the previous case can't make
    // the next one pass. That matters because all cases expect the same id.
    for (const Case &c : cases) {
        QLineEdit edit;
        edit.setText(QString::fromUtf8(c.text));
        int id = 0;
        QStringList lines;
        TAbrPickOptions options;
        options.engineDetails = c.engineDetails;
        // A single match opens no list; one that opens is a failure and is closed.
        bool listOpened = false;
        choosertest::OnModal<QDialog> unexpected([&](QDialog *d) {
            listOpened = true;
            d->reject();
        }, 3000);
        EXPECT_TRUE(PickBasicTypeAbr(c.type, &edit, true, id, lines, options)) << c.text;
        EXPECT_FALSE(listOpened) << c.text;
        EXPECT_EQ(id, 16101) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text << ": " << lines.join(u'|').toStdString();
    }
    // Fuel has no picker: nothing opens, nothing changes.
    QLineEdit edit;
    // Starts at 7 and not at 0, so that a picker which merely cleared the id would be noticed.
    int id = 7;
    QStringList lines;
    EXPECT_FALSE(PickBasicTypeAbr(TBasicType::Fuel, &edit, true, id, lines));
    EXPECT_EQ(id, 7);
    EXPECT_TRUE(lines.isEmpty());
}

// Unlike the picker on its own, the merge window shows the list even when one record fits, and the
// user confirms it there. The window is then rejected, so nothing is merged and the test can run
// on a shared catalogue.
TEST_F(VhcAbrPickers, TheMergeWindowShowsTheListForASingleMatchAndTheEngineDataOfTheRecordToDelete)
{
    seedAbrCatalogue();
    login();
    SetIsSuperUser(true);
    // The flags start with the opposite of what is expected. mergeButtonShown becomes false only
    // if the button is found and hidden; a list without such a button would leave it true and fail
    // the test.
    bool listShown = false, mergeButtonShown = true;
    QString source, detail;
    choosertest::OnModal<Tfrm_basic_type> dialog([&](Tfrm_basic_type *d) {
        // Nested inside the handler of the merge window because the list opens from there. It must
        // be in place before ClickButton, which returns only after the list has been answered.
        choosertest::OnModal<TMasterRegisterForm> list([&](TMasterRegisterForm *l) {
            listShown = true;
            if (auto *merge = l->findChild<QWidget *>(QStringLiteral("btn_abridgement")))
                mergeButtonShown = merge->isVisible();
            QTest::mouseClick(l->b_ok, Qt::LeftButton);
        });
        d->ceSource->setText(QStringLiteral("Abr 1.5"));
        d->ceSource->ClickButton();
        // The texts are copied out while the window is open; the checks that follow
        // ShowBasicTypeMerge can't rely on its widgets any more.
        source = d->ceSource->text();
        detail = d->mSource->toPlainText();
        EXPECT_EQ(d->SourceId, 16101);
        d->reject();
    });
    EXPECT_FALSE(ShowBasicTypeMerge(qiro::vehicles::TBasicType::MotorType, 1, QStringLiteral("1.6 Duratec"),
                                    QString()));
    ASSERT_TRUE(dialog.answered());
    EXPECT_TRUE(listShown);
    EXPECT_FALSE(mergeButtonShown);
    EXPECT_EQ(source, QStringLiteral("Abr 1.5 EcoBoost"));
    // The same five lines as the picker case with engineDetails, joined by line breaks, so this
    // window asks for the engine data itself.
    EXPECT_EQ(detail, QStringLiteral("Azonosító: 16101\nHengerűrtartalom: 1498\nTeljesítmény: 150/110\n"
                                     "Forgatónyomaték: 240\nMegjegyzés: Próba motor"));
}

} // namespace

namespace {

class VhcPickLists : public vhcsalestest::VhcSalesSuite
{
};

// Covers three helpers of the sales windows that move data between queries and controls: filling a
// combo from a query, ticking the items of a check combo by key, and translating a radio group to
// a one-letter code and back.
TEST_F(VhcPickLists, PickListsLeaveBlanksOutAndCheckCombosTurnKeysToText)
{
    login();
    QComboBox combo;
    // An item from an earlier fill. It must be gone afterwards, so the helper has to clear the
    // combo before it adds rows.
    combo.addItems({QStringLiteral("régi")});
    FillPickListFromQuery(
        QStringLiteral("select 'Focus' result from dual union all select NULL from dual union all "
                       "select '   ' from dual union all select ' Kuga ' from dual"),
        &combo, nullptr, QStringLiteral("ucar_models"));
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    // NULL and the text of three blanks are dropped, but " Kuga " keeps its outer blanks:
    // blankness is tested on the trimmed text while the original value is added.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Focus"), QStringLiteral(" Kuga ")}));
    FillPickListFromQuery(QStringLiteral("select 'x' result from dual where 1 = 0"), &combo, nullptr,
                          QStringLiteral("ucar_models"));
    EXPECT_EQ(combo.count(), 0);

    TZMemTable list;
    list.FieldDefs().Add("ID", ftInteger);
    list.FieldDefs().Add("NAME", ftString, 20);
    list.Open();
    for (int id : {5, 6, 7})
        list.AppendRecord({id, QStringLiteral("Akció %1").arg(id)});
    // The order of these declarations matters: C++ destroys locals in reverse, so the check combo
    // goes first, then the source it reads through, then the table behind it.
    TDataSource source;
    source.SetDataSet(&list);
    TZDBCheckComboBox check;
    check.SetKeyField(QStringLiteral("ID"));
    check.SetListField(QStringLiteral("NAME"));
    check.SetListSource(&source);
    // Holds the keys to be ticked, out of order and with 9, which the list does not offer. Of 7, 5
    // and 9 only 5 and 7 can be selected. Its column has another name than the combo's key field.
    TZMemTable from;
    from.FieldDefs().Add("from_id", ftInteger);
    from.Open();
    from.AppendRecord({7});
    from.AppendRecord({5});
    from.AppendRecord({9});
    CheckComboSelectFromQuery(&check, &from);
    QString text;
    CheckComboKeysToText(&check, text);
    QStringList keys = text.split(u',');
    // Sorted because the order of the keys in the comma-separated text is not part of what is
    // tested.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("5"), QStringLiteral("7")}));
    // The percent, net and gross radio items of a discount item.
    QButtonGroup group;
    // The order of adding ties the buttons to the codes: percent to P, net to N, gross to B.
    QRadioButton percent, net, gross;
    for (QRadioButton *b : {&percent, &net, &gross})
        group.addButton(b);
    QString code;
    GetPnbRadioCode(&group, code);
    // No button is checked yet, and the code still comes out as P, the default.
    EXPECT_EQ(code, QStringLiteral("P"));
    SetPnbRadioIndex(QStringLiteral("B"), &group);
    EXPECT_TRUE(gross.isChecked());
    GetPnbRadioCode(&group, code);
    EXPECT_EQ(code, QStringLiteral("B"));
    // An unknown code falls back to percent. Gross was checked just before, so the call has to
    // change the selection and can't simply ignore the code.
    SetPnbRadioIndex(QStringLiteral("?"), &group);
    EXPECT_TRUE(percent.isChecked());

    // With no keys left, the earlier ticks have to be removed. The comparison with QString()
    // accepts both a null and an empty text, since Qt treats the two as equal.
    from.EmptyTable();
    CheckComboSelectFromQuery(&check, &from);
    CheckComboKeysToText(&check, text);
    EXPECT_EQ(text, QString());
}

} // namespace

namespace {

class VhcOfferList : public vhcsalestest::VhcSalesSuite
{
protected:
    // Like the reader of the negotiation list, but without a test for an open list, so it may be
    // called only after the offers have been loaded.
    static QStringList numbers(TZMemTable *list)
    {
        QStringList out;
        for (list->First(); !list->Eof(); list->Next())
            out << list->FieldByName(QStringLiteral("BID_NUMBER"))->AsString();
        out.sort();
        return out;
    }
};

// Passes 0 for both partners, so a quotation can only come in through the deal itself. The second
// load adds a partner and changes the deal, to show that the old rows are dropped.
TEST_F(VhcOfferList, ADealWithoutPartnersFindsItsQuotationsByOrderNumberKeyOrFactoryNumber)
{
    seedDeal(97701, QStringLiteral("97701"), 0, 0);
    seedDeal(97702, QStringLiteral("97702"), 0, 97702);
    // The factory number is what leads to AJ/97/3: the quotation's vehicle is 97702, and that
    // vehicle now carries the number FO-97702 passed to the load.
    serverSql(QStringLiteral(
        "update vehicle_order set factory_order_number = 'FO-97702', list_price_full_br = 9000000 "
        "where vehicle_order_id = 97702"));
    // AJ/97/5 has the deal's own vehicle key 97701 in ncar_basic_datas_id and is still not
    // expected: sharing that key is no reason to list a quotation. AJ/97/2 meets two conditions,
    // the origin key and the factory number of its vehicle, and must appear once.
    serverSql(QStringLiteral(
        "insert into ncar_bid (bid_id, bid_number, own_order_number, cus_id, bid_status, "
        "ncar_basic_datas_id, "
        "ncar_orig_id) values "
        "(97701, 'AJ/97/1', 'T-97701', 97799, 1, '97701', NULL), "  // its own order number
        "(97702, 'AJ/97/2', 'T-97798', 97799, 1, '97702', 97701), " // made from this deal
        "(97703, 'AJ/97/3', 'T-97797', 97799, 1, '97702', NULL), "  // its vehicle's factory number
        "(97704, 'AJ/97/4', 'T-97796', 97702, 1, '97701', NULL), "  // another customer's
        "(97705, 'AJ/97/5', 'T-97795', 97799, 1, '97701', NULL)")); // nothing in common
    login();
    ASSERT_TRUE(EnsureDmVHC());
    TdmVHC *vhc = TdmVHC::Instance();
    vhc->LoadVhcOfferList(QStringLiteral("97701"), QStringLiteral("T-97701"), QStringLiteral("FO-97702"), 0,
                          0);
    EXPECT_EQ(numbers(vhc->mdVHC_OFFER),
              (QStringList{QStringLiteral("AJ/97/1"), QStringLiteral("AJ/97/2"), QStringLiteral("AJ/97/3")}));
    EXPECT_NE(vhc->mdVHC_OFFER->FindField(QStringLiteral("SELL_PRICE_FULL_BR")), nullptr);
    // With the customer, its quotations too; a reload replaces the rows.
    vhc->LoadVhcOfferList(QStringLiteral("97799"), QString(), QString(), 97702, 0);
    // The key 97799 is also the customer id of four quotations, yet none of them is listed, so the
    // first argument is not taken for a customer. Only the one whose cus_id is 97702 remains.
    EXPECT_EQ(numbers(vhc->mdVHC_OFFER), QStringList{QStringLiteral("AJ/97/4")});
}

} // namespace

namespace {

class VhcLookUps : public vhcsalestest::VhcSalesSuite
{
protected:
    // Takes the parameter name as plain Latin-1 text and hands the query on by reference, so the
    // long list of bindings below stays readable.
    static void set(TZRpcClientDBQuery *q, const char *name, const QVariant &value)
    {
        qiro::masterdata::SetRegisterParam(*q, QLatin1String(name), value);
    }
};

// Opens the module's look-up queries against the server after giving them their parameters, then
// checks the computed columns of a few. A query whose SQL does not fit the schema fails here and
// not when a window first uses it.
TEST_F(VhcLookUps, EveryLookUpOfTheModuleOpensOnTheServerWhenItsControlAsks)
{
    seedDeal(97951, QStringLiteral("97951"), 3, 1);
    // The first claim has a manually entered factual price of 44000. The second differs in its
    // kind, 3, which is passed below as the deleted kind, so it has to be filtered out.
    serverSql(QStringLiteral(
        "insert into vhc_claim (claim_id, description, claim_type_id, claim_kind_id, netto_price, "
        "netto_price_fact, ncar_basic_data_id) values (97951, 'Szállítás', 16004, 1, 45000, 44000, "
        "'97951'), (97952, 'Törölt tétel', 16004, 3, 1000, NULL, '97951')"));
    serverSql(QStringLiteral(
        "insert into vhc_claim_divide (claim_id, invitem_id, amount) values (97951, 1, 30000)"));
    serverSql(QStringLiteral(
        "insert into customer (cus_id, cus_name, cus_firm_flg) values (97951, 'Tóth Ilona', NULL)"));
    serverSql(QStringLiteral(
        "insert into ncar_tartozek (tartozek_id, basic_data_id, fcj_name, chk_szamlara, sell_price_ne, "
        "sell_price_br, sell_tax_id) values (97951, '97951', 'Gumiszőnyeg', '1', 23622, 30000, 1)"));
    login();
    ASSERT_TRUE(EnsureDmVHC());
    // Parameters are bound before the loop, because opening a query runs it with what is bound at
    // that time. The value for pcustype_code is a null that still carries the type int, which is
    // what QVariant built from a meta type gives.
    TdmVHC *vhc = TdmVHC::Instance();
    set(vhc->qVhcClaims, "pbasic_data_id", QStringLiteral("97951"));
    set(vhc->qVhcClaims, "pclaim_type_code", QStringLiteral("TRANSPORT"));
    set(vhc->qVhcClaims, "pclaim_kind_deleted", 3);
    set(vhc->qyrCusLinks, "pcustype_code", QVariant(QMetaType::fromType<int>()));
    set(vhc->qVHC_BID_STATUS, "plangid", 1);
    set(vhc->qry_user_searc_crit, "pformid", 97951);
    set(vhc->qry_user_searc_crit, "puserid", dm->LoggedUserData().id);
    set(vhc->qryAccessories, "pid", QStringLiteral("97951"));
    set(vhc->qryAccessories, "pAccessorries_Invoice_Included", QStringLiteral("1"));
    set(vhc->qryAccessories, "pAccessorries_Invoice_Detailed", QStringLiteral("2"));
    set(vhc->qryAccessories, "pvegosszeg", QStringLiteral("Végösszegben"));
    set(vhc->qryAccessories, "ptetelesen", QStringLiteral("Tételesen"));
    set(vhc->qryAccessories, "pkulon", QStringLiteral("Külön számlán"));
    set(vhc->qryCustomer, "pcus_id", 97951);
    set(vhc->qryCustomer, "pcusaddresstype_postal", 2);
    set(vhc->q_vista, "langid", 1);
    set(vhc->q_vista, "porbitnumber", QStringLiteral("ORB-97951"));
    // EXPECT rather than ASSERT inside the loop lets the remaining queries run after a failure,
    // and the query's name in the message tells which one it was.
    for (TZRpcClientDBQuery *q : {vhc->qNcarCustomerStatus,
                                  vhc->qUcarCustomerStatus,
                                  vhc->qVhcClaims,
                                  vhc->qyrCusLinks,
                                  vhc->qryINSURANCE_BONUS_CLASS_TPI,
                                  vhc->qryINSURANCE_BONUS_CLASS_CASCO,
                                  vhc->qryINSURANCE_PAYM_FREQ_CASCO,
                                  vhc->qryINSURANCE_PAYM_FREQ_TPI,
                                  vhc->qryINSURANCE_PAYM_TYPE,
                                  vhc->qVHC_BID_STATUS,
                                  vhc->qryExportType,
                                  vhc->qry_user_searc_crit,
                                  vhc->qryAGAZAT,
                                  vhc->qryAccessories,
                                  vhc->qryCustomer,
                                  vhc->qrySite,
                                  vhc->q_vista,
                                  vhc->qryVistaStatus,
                                  vhc->qryGyariStatus,
                                  vhc->qryActionSource,
                                  vhc->qryAction,
                                  vhc->qryActionCategory,
                                  vhc->qryClaimKind,
                                  vhc->qry_site_choose}) {
        EXPECT_NO_THROW(q->Open()) << q->Name.toStdString();
    }
    // The claims of the deal's type, the deleted kind left out, with the factual prices.
    ASSERT_EQ(vhc->qVhcClaims->RecordCount(), 1);
    vhc->qVhcClaims->First();
    // The two factual prices have different sources: 30000 is the amount divided to an invoice
    // item in vhc_claim_divide, 44000 the price stored with the claim.
    EXPECT_DOUBLE_EQ(vhc->qVhcClaims->FieldByName(QStringLiteral("NETTO_PRICE_FACT_INV"))->AsFloat(), 30000);
    EXPECT_DOUBLE_EQ(vhc->qVhcClaims->FieldByName(QStringLiteral("NETTO_PRICE_FACT_MAN"))->AsFloat(), 44000);
    ASSERT_EQ(vhc->qryAccessories->RecordCount(), 1);
    vhc->qryAccessories->First();
    // The accessory's chk_szamlara is '1', the value bound as the included kind, so the query
    // returns the text bound to pvegosszeg. The caller thus supplies the wording.
    EXPECT_EQ(vhc->qryAccessories->FieldByName(QStringLiteral("ACC_TYPE_NAME"))->AsString(),
              QStringLiteral("Végösszegben"));
    // The gross price less the net price: 30000 - 23622 = 6378.
    EXPECT_DOUBLE_EQ(vhc->qryAccessories->FieldByName(QStringLiteral("TAX_AMOUNT"))->AsFloat(), 6378);
    ASSERT_EQ(vhc->qryCustomer->RecordCount(), 1);
    EXPECT_EQ(vhc->qryCustomer->FieldByName(QStringLiteral("CUS_NAME"))->AsString(),
              QStringLiteral("Tóth Ilona"));
    // The customer was seeded with cus_firm_flg NULL, and that yields the type code M.
    EXPECT_EQ(vhc->qryCustomer->FieldByName(QStringLiteral("CUSTOMER_TYPE_CODE"))->AsString(),
              QStringLiteral("M"));
    vhc->qrySite->First();
    EXPECT_EQ(vhc->qrySite->FieldByName(QStringLiteral("SELF_FLAG"))->AsString(), QStringLiteral("n"));
    EXPECT_EQ(vhc->qryExportType->RecordCount(), 7);
}

} // namespace
