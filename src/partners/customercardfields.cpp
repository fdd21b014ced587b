// The partner card's personal data, identifiers, county, invoicing and shipment fields,
// and the handlers that keep the card's fields in step while it is edited: the
// partner-type switch, the name composition, the tax numbers and their required mark,
// the country, county, postcode and city lookups, the phone lists, the salutation
// template, the invoice transmission type and the cash-settlement ("KATA") series.

#include "partners/customerform.h"

#include "base/fieldtype.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "framework/sessionvalues.h"
#include "masterdata/contacts/addresskinds.h"
#include "masterdata/contacts/phones.h"
#include "masterdata/registers/countrycode.h"
#include "masterdata/sites/versioneddata.h"
#include "office/ovchooser.h"
#include "partners/cardpagetools.h"
#include "partners/cusmanager.h"
#include "partners/customeraddresses.h"
#include "partners/customercardrules.h"
#include "partners/customercarpark.h"
#include "partners/customercsipage.h"
#include "partners/customerextrapages.h"
#include "partners/customerpdppage.h"
#include "partners/customerpages.h"
#include "partners/partnersearchhooks.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/dmcustomer.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <tuple>

using namespace qiro::partners;

namespace {

// Hands out the one data module. It can be null, so the callers here test the pointer before using
// it; where it is missing they take the cautious branch, such as no flag, no lookup or no home
// country.
Tdata_mod *ccfDm()
{
    return Tdata_mod::Instance();
}

// Reads a yes/no system parameter. Without a data module the answer is false, so a missing module
// looks the same as a switched-off parameter, and whatever depends on the flag stays hidden or
// unchecked.
bool ccfFlag(const char *code)
{
    Tdata_mod *dm = ccfDm();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

// A control of the card made with its name; edits get their length.
template <class T> T *ccfMake(QWidget *parent, const char *name)
{
    // The parent owns the new control. The object name matters beyond styling: the caption of a
    // control is looked up later as "l_" plus this name, so renaming a control breaks the hiding
    // of its label together with it.
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The limit acts while typing and pasting; text set by code is cut to it as well, as QLineEdit
// does. Give the limit at creation so that loading a record meets it too.
TZEdit *ccfText(QWidget *parent, const char *name, int maxLength)
{
    auto *e = ccfMake<TZEdit>(parent, name);
    e->setMaxLength(maxLength);
    return e;
}

QDate ccfDate(TZDateEdit *edit)
{
    return CardPageDate(edit);
}

// An invalid QDate becomes NoDate, so callers can pass an empty date from a record directly and
// get an empty control. ccfDate is the way back.
void ccfSetDate(TZDateEdit *edit, const QDate &date)
{
    edit->SetDate(date.isValid() ? qiro::ToDateTime(date) : NoDate);
}

// Fills a combo from a lookup data source: an empty first item, then the rows.
void ccfFillLookup(QComboBox *combo, TDataSource *source, const char *keyField)
{
    // The blank first item gives index 0 the meaning of no choice. Later code relies on it:
    // qMax(0, findData(...)) turns the -1 of an unknown code into this empty item.
    combo->clear();
    combo->addItem(QString(), QString());
    TDataSet *ds = source ? source->DataSet() : nullptr;
    if (!ds)
        return;
    // Both fields have to exist, otherwise the loop does not start and the combo keeps just its
    // blank item. The key is stored as a string, so later findData calls must search with a
    // string, not a number.
    const TField *key = ds->FindField(QString::fromLatin1(keyField));
    const TField *name = ds->FindField(QStringLiteral("DESCRIPTION"));
    for (int i = 0; key && name && i < ds->RecordCount(); ++i)
        combo->addItem(ds->ValueAt(i, name).toString(), ds->ValueAt(i, key).toString());
}

// Puts a button beside a control of the grid (the control keeps its cell).
void ccfAddButtonBeside(QGridLayout *grid, QWidget *control, TZButton *button)
{
    // indexOf gives -1 for a control that is not directly in this grid; then nothing is moved and
    // the button is left where it was created. Otherwise the cell is remembered before the control
    // is taken out, because the position is lost with removeWidget.
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    const int index = grid->indexOf(control);
    if (index < 0)
        return;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(control);
    button->setMaximumWidth(28);
    // The control gets stretch 1 and the button none, so when the card widens the edit grows and
    // the button keeps its small width.
    auto *box = new QHBoxLayout;
    box->addWidget(control, 1);
    box->addWidget(button);
    grid->addLayout(box, row, column);
}

// The box layout below `root` that holds `widget` (null when none).
QBoxLayout *ccfBoxOf(QLayout *root, QWidget *widget)
{
    // Searches depth first. Items that are widgets or spacers have no layout, so the recursive
    // call receives null and ends here at once; this is what makes calling it for every item
    // possible.
    if (!root)
        return nullptr;
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem *item = root->itemAt(i);
        // The widget may sit directly in a grid rather than in a box. The cast then yields null
        // and the callers, which want to insert beside it, skip the insertion.
        if (item->widget() == widget)
            return qobject_cast<QBoxLayout *>(root);
        if (QBoxLayout *found = ccfBoxOf(item->layout(), widget))
            return found;
    }
    return nullptr;
}

} // namespace

// Adds the second half of the card's controls to the layouts made by the caller, then fills the
// combos, applies rights and switches, and connects the handlers. The order counts: controls must
// exist before the rights and switches hide them, and the hidden state is recorded after both. The
// handlers come last, so most of them do not run while the lists are being filled.
void TfrmCustomer::buildCardFields(QGridLayout *basic, QBoxLayout *card)
{
    QWidget *p = ts_customer_data;
    // Both labels are found by object name and can be null when no such label was made, which is
    // why refreshEuVisibility and cardCountryChange test them before use.
    l_eu_tax_number = p->findChild<QLabel *>(QStringLiteral("l_e_eu_tax_number"));
    l_third_country_tax_number = p->findChild<QLabel *>(QStringLiteral("l_e_third_country_tax_number"));

    // County beside the country.
    sme_county = ccfMake<TZComboEdit>(p, "sme_county");
    // The custom value holds the county's id; 0 means that the text shown is not tied to a county
    // record. CountyId and the handlers below read it that way.
    sme_county->SetCustomValue(0);
    basic->addWidget(cpCaption(p, sme_county, 4000204, "Megye"), 12, 2);
    basic->addWidget(sme_county, 12, 3);

    // The phone editors beside the phone, fax and mobile lists.
    btn_ce_cus_phone = new TZButton(QStringLiteral("..."), p);
    btn_ce_cus_phone->setObjectName(QStringLiteral("btn_ce_cus_phone"));
    btn_ce_cus_fax = new TZButton(QStringLiteral("..."), p);
    btn_ce_cus_fax->setObjectName(QStringLiteral("btn_ce_cus_fax"));
    btn_ce_cus_mobil = new TZButton(QStringLiteral("..."), p);
    btn_ce_cus_mobil->setObjectName(QStringLiteral("btn_ce_cus_mobil"));
    // The kind numbers 3, 4 and 5 choose which of the partner's number lists is edited and read.
    // RefreshPhoneText, RefreshFaxText and RefreshMobileText pass the same numbers, so both places
    // have to change together.
    const struct
    {
        TZEdit *edit;
        TZButton *button;
        int kind;
    } phones[] = {{ce_cus_phone, btn_ce_cus_phone, 3}, {ce_cus_fax, btn_ce_cus_fax, 4}, {ce_cus_mobil, btn_ce_cus_mobil, 5}};
    for (const auto &ph : phones) {
        ph.button->setAutoDefault(false);
        ccfAddButtonBeside(basic, ph.edit, ph.button);
        // The edit and the kind are copied into the handler. The table is local to this method and
        // gone by the time anybody clicks, so a reference to the loop variable would dangle.
        connect(ph.button, &QPushButton::clicked, this, [this, edit = ph.edit, kind = ph.kind] {
            cardPhoneButton(edit, kind);
        });
    }

    // The postcode chooser beside the postcode (in postcode order) and the city (by name).
    for (const auto &[edit, name, byCity] : {std::tuple{sme_postcode, "btn_postcode", false},
                                             std::tuple{sme_domiciliation, "btn_domiciliation", true}}) {
        auto *button = new TZButton(QStringLiteral("..."), p);
        // These two buttons are not kept in members. applyCardFieldRights finds them again by
        // these object names, so the names have to agree in both places.
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        ccfAddButtonBeside(basic, edit, button);
        connect(button, &QPushButton::clicked, this, [this, by = byCity] { chooseCardPostcode(by); });
    }

    // The users who may rename the partner, beside a full name the user may not change.
    b_users_may_mod_name = new TZButton(QStringLiteral("?"), p);
    b_users_may_mod_name->setObjectName(QStringLiteral("b_users_may_mod_name"));
    b_users_may_mod_name->setAutoDefault(false);
    // Starts hidden; cb_firmClick shows it while a card is edited whose full name is locked, and
    // hides it again when the card is just viewed.
    b_users_may_mod_name->setVisible(false);
    ccfAddButtonBeside(basic, e_full_name, b_users_may_mod_name);
    connect(b_users_may_mod_name, &QPushButton::clicked, this, [this] { b_users_may_mod_nameClick(); });

    // The parts of the main address, where the installation keeps the address in parts.
    Tdata_mod *dmAddress = ccfDm();
    // Read once, when the card is built, and kept for its life. The flag decides whether the
    // address is composed from parts, whether the parts are loaded, and whether they travel with
    // the record on saving.
    m_addressFieldsSeparated = dmAddress && dmAddress->GetSysParamFlag(QStringLiteral("cus_partner_address_fields_separated"));
    btn_address_details = new TZButton(QStringLiteral("..."), p);
    btn_address_details->setObjectName(QStringLiteral("btn_address_details"));
    btn_address_details->setAutoDefault(false);
    ccfAddButtonBeside(basic, e_address, btn_address_details);
    btn_address_details->setVisible(m_addressFieldsSeparated);
    connect(btn_address_details, &QPushButton::clicked, this, [this] { btn_address_detailsClick(); });

    // The partner's events ("!") beside the type, in the colour of the classification.
    ZSpb_cusevents = new TZButton(QStringLiteral("!"), p);
    ZSpb_cusevents->setObjectName(QStringLiteral("ZSpb_cusevents"));
    ZSpb_cusevents->setAutoDefault(false);
    ZSpb_cusevents->setMaximumWidth(28);
    if (QBoxLayout *top = ccfBoxOf(card, g_custype))
        top->insertWidget(top->indexOf(g_custype) + 1, ZSpb_cusevents);
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] { ZSpb_cuseventsClick(); });
    // The office templates printed for the partner shown.
    btnReports = new TZButton(GetLangText(4300140, QStringLiteral("Partner sablonok")), p);
    btnReports->setObjectName(QStringLiteral("btnReports"));
    btnReports->setAutoDefault(false);
    // The search goes by the events button, which was put into its box just above; the report
    // button therefore lands right after it. Swapping the two steps would leave nothing to find.
    if (QBoxLayout *top = ccfBoxOf(card, ZSpb_cusevents))
        top->insertWidget(top->indexOf(ZSpb_cusevents) + 1, btnReports);
    connect(btnReports, &QPushButton::clicked, this, [this] { btnReportsClick(); });
    connect(rgrp_vip, &TZRadioGroup::OnClick, this, [this] { rgrp_vipClick(); });

    // The female gender beside the male one.
    rb_female = new TZCheckBox(GetLangText(4000177, QStringLiteral("Nő")), p);
    rb_female->setObjectName(QStringLiteral("rb_female"));
    if (QBoxLayout *box = ccfBoxOf(card, rb_male))
        box->insertWidget(box->indexOf(rb_male) + 1, rb_female);
    // Two boxes that act as one choice: checking one clears the other.
    connect(rb_male, &QCheckBox::toggled, this, [this](bool on) {
        // Clearing a box does nothing to the other one, so both can be empty. That is a wanted
        // state: a company has no gender, and cb_firmClick and loadCardFields leave both boxes
        // clear for it.
        if (on)
            rb_female->setChecked(false);
    });
    connect(rb_female, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            rb_male->setChecked(false);
    });

    // Personal data.
    grpb_personal_data = new QGroupBox(GetLangText(0, QStringLiteral("Személyes adatok")), p);
    grpb_personal_data->setObjectName(QStringLiteral("grpb_personal_data"));
    {
        QWidget *g = grpb_personal_data;
        dbcmb_cus_title = ccfMake<QComboBox>(g, "dbcmb_cus_title");
        dbcmb_cus_suffix = ccfMake<QComboBox>(g, "dbcmb_cus_suffix");
        ce_salutation = ccfMake<TZComboEdit>(g, "ce_salutation");
        ce_salutation->setMaxLength(100);
        e_birth_name = ccfText(g, "e_birth_name", 100);
        e_mother_name = ccfText(g, "e_mother_name", 100);
        ce_BIRTH_PLACE = ccfMake<TZComboEdit>(g, "ce_BIRTH_PLACE");
        ce_BIRTH_PLACE->setMaxLength(60);
        ce_BIRTH_PLACE->SetCustomValue(0);
        de_birthday = ccfMake<TZDateEdit>(g, "de_birthday");
        cb_birthday_with_year = new TZCheckBox(GetLangText(0, QStringLiteral("évvel")), g);
        cb_birthday_with_year->setObjectName(QStringLiteral("cb_birthday_with_year"));
        de_nameday = ccfMake<TZDateEdit>(g, "de_nameday");
        e_place = ccfText(g, "e_place", 60);
        e_employment = ccfText(g, "e_employment", 60);
        auto *grid = new QGridLayout(g);
        // The place of an entry in this table is its grid row, counted from 0. The labels of the
        // two dates are also kept in members, because the timer flashes them later.
        const struct
        {
            QWidget *control;
            int id;
            const char *text;
        } rows[] = {{dbcmb_cus_title, 4000198, "Titulus"},     {dbcmb_cus_suffix, 4000254, "Utótag"},
                    {ce_salutation, 4000213, "Megszólítás"},   {e_birth_name, 4000217, "Születési név"},
                    {e_mother_name, 4000218, "Anyja neve"},    {ce_BIRTH_PLACE, 0, "Születési hely"},
                    {de_birthday, 4000229, "Születésnap"},     {de_nameday, 4000230, "Névnap"},
                    {e_place, 4000225, "Beosztás"},            {e_employment, 4000226, "Foglalkozás"}};
        int row = 0;
        for (const auto &r : rows) {
            QLabel *label = cpCaption(g, r.control, r.id, r.text);
            if (r.control == de_birthday)
                l_birthday = label;
            if (r.control == de_nameday)
                l_nameday = label;
            grid->addWidget(label, row, 0);
            grid->addWidget(r.control, row, 1);
            ++row;
        }
        // Row 6 is where the loop put de_birthday, and row 3 below is that of e_birth_name. An
        // entry added above them in the table shifts those rows, so both numbers have to be moved
        // with it.
        grid->addWidget(cb_birthday_with_year, 6, 2);
        ua1 = new TZButton(QStringLiteral("ua."), g);
        ua1->setObjectName(QStringLiteral("ua1"));
        ua1->setAutoDefault(false);
        ua1->setMaximumWidth(40);
        grid->addWidget(ua1, 3, 2);
        connect(ua1, &QPushButton::clicked, this, [this] { ua1Click(); });
    }

    // Identifiers and invoicing.
    grpb_data_identifiers = new QGroupBox(GetLangText(0, QStringLiteral("Azonosítók")), p);
    grpb_data_identifiers->setObjectName(QStringLiteral("grpb_data_identifiers"));
    {
        QWidget *g = grpb_data_identifiers;
        e_IDENTITY_CARD_NUMBER = ccfText(g, "e_IDENTITY_CARD_NUMBER", 30);
        e_excise_number = ccfText(g, "e_excise_number", 30);
        ebCONTRACTOR_LICENSE_NUMBER = ccfText(g, "ebCONTRACTOR_LICENSE_NUMBER", 30);
        e_business_license_number = ccfText(g, "e_business_license_number", 30);
        e_group_tax_number = ccfText(g, "e_group_tax_number", 20);
        e_tax_identification_number = ccfText(g, "e_tax_identification_number", 20);
        dbc_inv_transmission_type = ccfMake<QComboBox>(g, "dbc_inv_transmission_type");
        bt_CASH_SETTLEMENT = new TZButton(GetLangText(0, QStringLiteral("A \"KATA\" adózás beállítása")), g);
        bt_CASH_SETTLEMENT->setObjectName(QStringLiteral("bt_CASH_SETTLEMENT"));
        bt_CASH_SETTLEMENT->setAutoDefault(false);
        auto *grid = new QGridLayout(g);
        const struct
        {
            QWidget *control;
            int id;
            const char *text;
        } rows[] = {{e_IDENTITY_CARD_NUMBER, 0, "Szem. ig. szám"},
                    {e_excise_number, 4000076, "Jövedéki eng.sz."},
                    {ebCONTRACTOR_LICENSE_NUMBER, 0, "Vállalkozói ig.sz."},
                    {e_business_license_number, 4000181, "Működési engedély szám"},
                    {e_group_tax_number, 4300281, "Csop.azonosító szám"},
                    {e_tax_identification_number, 4300283, "Adóazonosító jel"},
                    {dbc_inv_transmission_type, 1013336, "Számla kézbesítési mód"}};
        int row = 0;
        for (const auto &r : rows) {
            grid->addWidget(cpCaption(g, r.control, r.id, r.text), row, 0);
            grid->addWidget(r.control, row, 1);
            ++row;
        }
        // After the seven entries row is 7, so the button stands in its own line below them and
        // spans the caption and the control columns.
        grid->addWidget(bt_CASH_SETTLEMENT, row, 0, 1, 2);
    }

    // Driving licence.
    grpb_driving_licence = new QGroupBox(GetLangText(0, QStringLiteral("Vezetői engedély")), p);
    grpb_driving_licence->setObjectName(QStringLiteral("grpb_driving_licence"));
    {
        QWidget *g = grpb_driving_licence;
        e_DRIVING_LICENCE_NUMBER = ccfText(g, "e_DRIVING_LICENCE_NUMBER", 30);
        e_DRIVING_LICENCE_ISSUED_BY = ccfText(g, "e_DRIVING_LICENCE_ISSUED_BY", 100);
        de_DRIVING_LICENCE_ISSUE_DATE = ccfMake<TZDateEdit>(g, "de_DRIVING_LICENCE_ISSUE_DATE");
        de_DRIVING_LICENCE_VALIDITY_DATE = ccfMake<TZDateEdit>(g, "de_DRIVING_LICENCE_VALIDITY_DATE");
        auto *grid = new QGridLayout(g);
        grid->addWidget(cpCaption(g, e_DRIVING_LICENCE_NUMBER, 4000233, "Vezetői engedély - sorszám"), 0, 0);
        grid->addWidget(e_DRIVING_LICENCE_NUMBER, 0, 1);
        grid->addWidget(cpCaption(g, e_DRIVING_LICENCE_ISSUED_BY, 4000234, "Vezetői engedély - Kibocsátó hatóság"), 1, 0);
        grid->addWidget(e_DRIVING_LICENCE_ISSUED_BY, 1, 1);
        grid->addWidget(cpCaption(g, de_DRIVING_LICENCE_ISSUE_DATE, 4000235, "Vezetői engedély - Kibocsátási dátum"), 2, 0);
        grid->addWidget(de_DRIVING_LICENCE_ISSUE_DATE, 2, 1);
        grid->addWidget(cpCaption(g, de_DRIVING_LICENCE_VALIDITY_DATE, 4000236, "Vezetői engedély - Érvényességi idő"),
                        3, 0);
        grid->addWidget(de_DRIVING_LICENCE_VALIDITY_DATE, 3, 1);
        // The empty row takes up the spare height, so the four lines stay together at the top when
        // the neighbouring groups are taller.
        grid->setRowStretch(4, 1);
    }
    auto *groups = new QHBoxLayout;
    groups->addWidget(grpb_personal_data);
    groups->addWidget(grpb_data_identifiers);
    groups->addWidget(grpb_driving_licence);
    card->addLayout(groups);

    // The memo of a contact (whose sub-pages are hidden) shows here.
    GB_memo = new QGroupBox(GetLangText(4000239, QStringLiteral("Megjegyzés")), p);
    GB_memo->setObjectName(QStringLiteral("GB_memo"));
    // The empty layout is needed even though nothing is added here: placeMemo moves the memo into
    // a group or page through that container's layout, and without one the memo would stay where
    // it was.
    new QVBoxLayout(GB_memo);
    GB_memo->setVisible(false);
    card->addWidget(GB_memo, 1);

    // Transit time on the finance page.
    cue_finance_def_transit_time = ccfMake<TZCurrencyEdit>(ts_finance, "cue_finance_def_transit_time");
    cue_finance_def_transit_time->SetDecimalPlaces(0);
    cue_finance_def_transit_time->SetDisplayFormat(QStringLiteral(",0"));
    if (auto *grid = qobject_cast<QGridLayout *>(ts_finance->layout())) {
        // rowCount is the first free row below what the page already holds. It is read once,
        // before the caption is added, because adding the caption raises it and the control would
        // then end up one line lower.
        const int row = grid->rowCount();
        grid->addWidget(cpCaption(ts_finance, cue_finance_def_transit_time, 0, "Szállítási idő"), row, 0);
        grid->addWidget(cue_finance_def_transit_time, row, 1);
    }

    // The shipment note's file on the others page.
    grpb_shipment = new QGroupBox(GetLangText(2102639, QStringLiteral("Szállítólevél")), ts_others_body);
    grpb_shipment->setObjectName(QStringLiteral("grpb_shipment"));
    {
        dbc_shipment_note_file_format = ccfMake<QComboBox>(grpb_shipment, "dbc_shipment_note_file_format");
        cb_auto_shipment = new TZCheckBox(GetLangText(0, QStringLiteral("Elektronikus szállítólevél automatikusan")),
                                          grpb_shipment);
        cb_auto_shipment->setObjectName(QStringLiteral("cb_auto_shipment"));
        auto *grid = new QGridLayout(grpb_shipment);
        grid->addWidget(cpCaption(grpb_shipment, dbc_shipment_note_file_format, 0, "Fájl formátum"), 0, 0);
        grid->addWidget(dbc_shipment_note_file_format, 0, 1);
        grid->addWidget(cb_auto_shipment, 1, 0, 1, 2);
    }
    if (auto *grid = qobject_cast<QGridLayout *>(ts_others_body->layout()))
        grid->addWidget(grpb_shipment, grid->rowCount(), 0);

    buildCardSettings(basic);

    // Lists of the combos.
    Tdata_mod *dm = ccfDm();
    if (dm) {
        TZRpcClientDBQuery q;
        q.SetSession(dm->GetAppSession());
        // One query serves both lists with a different type letter, so it has to be closed before
        // its text and parameter are set again. The order is by the second column, which is the
        // translated description the user reads.
        for (const auto &[combo, kind] : {std::pair{dbcmb_cus_title, "T"}, std::pair{dbcmb_cus_suffix, "S"}}) {
            q.Close();
            q.SetSql({QStringLiteral("select t.cus_title_id, paramsname('CUS_TITLE', NULL, t.cus_title_id) AS "
                                     "description"),
                      QStringLiteral("  from cus_title t"),
                      QStringLiteral(" where t.cus_title_type = :ptype and t.deleted is null"),
                      QStringLiteral(" order by 2")});
            q.ParamByName(QStringLiteral("ptype"))->value = QString::fromLatin1(kind);
            q.ParamByName(QStringLiteral("ptype"))->dataType = ftString;
            q.Open();
            // The blank item carries 0 as its id. cardFieldValues turns that 0 into -1, its mark
            // for no title, while a real id greater than 0 is passed on unchanged.
            combo->addItem(QString(), 0);
            for (q.First(); !q.Eof(); q.Next())
                combo->addItem(q.FieldByName(QStringLiteral("description"))->AsString(),
                               q.FieldByName(QStringLiteral("cus_title_id"))->AsInteger());
        }
    }
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        // The key field is CODE, so currentData gives the code itself. Loading and saving compare
        // and store that code, not the position in the list, which may differ between
        // installations.
        ccfFillLookup(dbc_inv_transmission_type, base->GetInvTransmissionTypesDS(), "CODE");
        ccfFillLookup(dbc_shipment_note_file_format,
                      base->GetFileFormatDS(QStringLiteral("shipment_write"), QString()), "CODE");
    }
    // The transmission type shows with the exchange service; the cash-settlement
    // series is a Hungarian scheme.
    const bool exchange = dm && dm->CheckInterface(QStringLiteral("Qexchange"), QString(), QStringLiteral("rpc"));
    // This visibility also decides about saving: cardFieldValues passes the transmission type on
    // only while the combo is not hidden, so without the exchange service the combo's value is not
    // handed over with the record.
    dbc_inv_transmission_type->setVisible(exchange);
    if (QLabel *l = p->findChild<QLabel *>(QStringLiteral("l_dbc_inv_transmission_type")))
        l->setVisible(exchange);
    bt_CASH_SETTLEMENT->setVisible(dm && dm->LocalityVersion() == QLatin1String("HU"));

    // Fields the user's data-protection rights withhold, then fields the installation
    // switches off; what either hides stays hidden whatever the partner type shows.
    applyCardFieldRights();

    // Fields an installation may switch off.
    const struct
    {
        QWidget *control;
        const char *flag;
    } optional[] = {{e_birth_name, "customer_birth_name_enabled"},
                    {e_mother_name, "customer_mother_name_enabled"},
                    {ce_cus_fax, "customer_telefax_enabled"},
                    {e_excise_number, "customer_excise_number_enabled"},
                    {ebCONTRACTOR_LICENSE_NUMBER, "customer_contractor_license_number_enabled"},
                    {e_group_tax_number, "customer_group_tax_number_enabled"},
                    {e_tax_identification_number, "customer_tax_identification_number_enabled"},
                    {e_business_license_number, "customer_business_license_number_enabled"}};
    // A switched-on field is skipped, not shown, so a field that the rights pass has already
    // hidden is not brought back here. The fax additionally takes its editor button with it, as
    // that button is a separate widget without a caption.
    for (const auto &o : optional) {
        if (ccfFlag(o.flag))
            continue;
        o.control->setVisible(false);
        if (QLabel *l = p->findChild<QLabel *>(QStringLiteral("l_") + o.control->objectName()))
            l->setVisible(false);
        if (o.control == ce_cus_fax)
            btn_ce_cus_fax->setVisible(false);
    }

    // The button copies the full name into the birth name, so it is useless without that field. It
    // is decided after the rights and the switches, since either may have hidden the field.
    // isHidden is asked because isVisible is false for everything until the card is on the screen.
    ua1->setVisible(!e_birth_name->isHidden());
    // The address is composed from its parts, never typed.
    if (m_addressFieldsSeparated)
        e_address->setReadOnly(true);

    // The sub-pages the installation shows.
    applyCardPageFlags(true);
    // Records which controls are hidden at this point, so that cb_firmClick, which shows and hides
    // fields by partner type, can tell a withheld field from one it hid itself. Widgets inside the
    // page control are left out: a tab widget hides the pages that are not in front, which says
    // nothing about rights. A control hidden later than this is not covered.
    for (QWidget *w : ts_customer_data->findChildren<QWidget *>())
        if (w->isHidden() && !pc_others->isAncestorOf(w))
            w->setProperty("qiroCardHidden", true);

    // The birthday timer flashes the labels of today's dates.
    tmrBirthDay_NameDay = new QTimer(this);
    tmrBirthDay_NameDay->setObjectName(QStringLiteral("tmrBirthDay_NameDay"));
    tmrBirthDay_NameDay->setInterval(1000);
    // The timer is not started here. updateBirthdayMarks starts it when one of the dates falls on
    // today and stops it otherwise, so on most days nothing ticks.
    connect(tmrBirthDay_NameDay, &QTimer::timeout, this, [this] {
        const QDate today = qiro::ClockNow().date();
        for (const auto &[label, edit] : {std::pair{l_birthday, de_birthday}, std::pair{l_nameday, de_nameday}}) {
            // Each label is judged by its own date, so the second date is passed empty. With both
            // dates given, a birthday today would make the name-day label flash as well.
            if (!BirthdayOrNamedayToday(ccfDate(edit), QDate(), today))
                continue;
            // The state of the flash is kept on the label itself. An unset property reads as
            // false, so the first tick paints the label red, the second restores the normal
            // colour, and so on once a second.
            const bool red = label->property("flash").toBool();
            label->setStyleSheet(red ? QString() : QStringLiteral("color: red"));
            label->setProperty("flash", !red);
        }
    });

    // Handlers.
    connect(g_custype, &TZRadioGroup::OnClick, this, [this] {
        // While the card is being filled by code the switch must not run, because it also empties
        // fields the type does not have. Code that changes the type under Busy and needs the
        // switch calls cb_firmClick itself, as ComposeNameParts does.
        if (!Busy)
            cb_firmClick();
    });
    for (TZEdit *e : {e_full_name, e_SurName, e_ForeName, e_birth_name})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // The flag tells cardNameExit that the user has touched a name since the last
            // analysis; it becomes the force argument of ComposeNameParts. Names written by code
            // under Busy do not count as touched.
            if (!Busy)
                NameChanged = true;
        });
    connect(sme_county, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseCardCounty(); });
    // textEdited comes from typing, not from setText, so choosing a county keeps its id while
    // typing over its name drops it. Without this the old id would be saved with the new text.
    // Leaving the field with text but no id then opens the chooser.
    connect(sme_county, &QLineEdit::textEdited, this, [this] {
        if (!Busy)
            sme_county->SetCustomValue(0);
    });
    connect(sme_postcode, &QLineEdit::textEdited, this, [this] { cardPostcodeChange(); });
    connect(ce_salutation, &TZCustomComboEdit::OnButtonClick, this, [this] {
        auto &chooser = TPartnerSearchHooks::Salutation();
        if (!chooser || cardFieldLocked(ce_salutation))
            return;
        // Handing back the same text means that nothing was chosen, so it is not run through the
        // template a second time. A new choice may be a template, and it is completed with the
        // trimmed forename and surname now on the card.
        const QString chosen = chooser(ce_salutation->text());
        if (chosen != ce_salutation->text())
            ce_salutation->setText(
                SalutationOfTemplate(chosen, e_ForeName->text().trimmed(), e_SurName->text().trimmed()));
    });
    connect(ce_BIRTH_PLACE, &TZCustomComboEdit::OnButtonClick, this, [this] {
        auto &chooser = TPartnerSearchHooks::Settlement();
        if (!chooser || cardFieldLocked(ce_BIRTH_PLACE))
            return;
        QString name = ce_BIRTH_PLACE->text();
        const int key = ce_BIRTH_PLACE->CustomValue().toInt();
        const int id = chooser(key, sme_country->text(), name, m_countryId);
        // The name is handed to the chooser and may come back changed. Text and id are taken over
        // together, and only for a different, positive id; a cancelled choice or the same
        // settlement leaves both as they were.
        if (id != key && id > 0) {
            ce_BIRTH_PLACE->setText(name);
            ce_BIRTH_PLACE->SetCustomValue(id);
        }
    });
    for (TZDateEdit *d : {de_birthday, de_nameday})
        connect(d, &QLineEdit::textChanged, this, [this, d] {
            // Changes of the birthday under Busy are passed over, changes of the name day are not.
            // The methods that set both dates in one go, loadCardFields and ComposeNameParts, call
            // updateBirthdayMarks at their end, when both dates are in place.
            if (!Busy || d == de_nameday)
                updateBirthdayMarks();
        });
    // activated comes only when the user picks an item, so the resetting of the index in
    // transmissionTypeChanged does not set off the check again. The shipment format uses
    // currentIndexChanged instead, because its check box has to follow loaded values too.
    connect(dbc_inv_transmission_type, &QComboBox::activated, this, [this] { transmissionTypeChanged(); });
    connect(dbc_shipment_note_file_format, &QComboBox::currentIndexChanged, this, [this] { shipmentFormatChanged(); });
    connect(bt_CASH_SETTLEMENT, &QPushButton::clicked, this, [this] { cashSettlementClick(); });
    // cardFieldEventFilter answers for these controls. A control handled there but missing from
    // this list would get no entering or leaving treatment at all.
    for (QWidget *w : std::initializer_list<QWidget *>{e_full_name, e_SurName, e_ForeName, e_birth_name, e_tax_number,
                                                       e_eu_tax_number, e_third_country_tax_number, sme_county,
                                                       sme_postcode, sme_domiciliation, ce_cus_phone, ce_cus_mobil,
                                                       ce_cus_fax, ce_cus_email, sme_country, e_address})
        w->installEventFilter(this);
    connect(sme_country, &QLineEdit::textEdited, this, [this] { cardCountryChange(); });
}

// Sets the listed tabs afresh from the installation's flags; with typeHasPages false they are all
// hidden. It runs when the card is built and again from cb_firmClick on installations with the
// sales-platform link. Tabs not named here, such as the data-protection page, keep their state.
void TfrmCustomer::applyCardPageFlags(bool typeHasPages)
{
    const struct
    {
        QWidget *page;
        const char *flag;
    } pages[] = {{sa_finance, "customer_visible_frames_finance"},
                 {ts_others, "customer_visible_frames_others"},
                 {ts_custype, "customer_visible_frames_types"},
                 {ts_contact, "customer_visible_frames_links"},
                 {ts_customer_csi_data, "customer_visible_frames_csi"},
                 {ts_cusmanager, "customer_visible_frames_manager"},
                 {ts_cus_address, "customer_visible_frames_address"},
                 {ts_activity, "customer_visible_frames_activity"},
                 {ts_task, "customer_visible_frames_tasks"},
                 {ts_tender, "customer_visible_frames_bids"},
                 {ts_sale, "customer_visible_frames_sales"},
                 {ts_car_park, "customer_visible_frames_car_park"},
                 {ts_car_park_own, "customer_visible_frames_car_park_own"},
                 {ts_customer_origin, "customer_visible_frames_customer_origin"}};
    for (const auto &pg : pages)
        pc_others->setTabVisible(pc_others->indexOf(pg.page), typeHasPages && ccfFlag(pg.flag));
    static const char *const accountRights[] = {"account_query_customer_all", "account_query_supplier_all",
                                                "account_mod_customer",       "account_mod_supplier",
                                                "account_query_customer",     "account_query_supplier"};
    // Any one of the six account rights is enough for the page. It is an addition to the
    // installation's flag, so a user with the right still sees no page where the flag is off.
    const bool accounts = std::any_of(std::begin(accountRights), std::end(accountRights), [](const char *right) {
        return HasRight(QString::fromLatin1(right), false);
    });
    pc_others->setTabVisible(pc_others->indexOf(ts_account),
                             typeHasPages && ccfFlag("customer_visible_frames_accounts") && accounts);
    pc_others->setTabVisible(pc_others->indexOf(ts_memo), typeHasPages);
    Tdata_mod *dm = ccfDm();
    pc_others->setTabVisible(pc_others->indexOf(ts_ziz), typeHasPages && ccfFlag("customer_visible_frames_messages") &&
                                                             dm && dm->IsZizOrEmailEnabled());
    pc_others->setTabVisible(pc_others->indexOf(ts_attachment),
                             typeHasPages && ccfFlag("customer_visible_frames_attachments") &&
                                 ccfFlag("attachment_enabled"));
}

int TfrmCustomer::CountyId() const
{
    // An emptied field means no county even if an id is still attached to the control. The text is
    // therefore asked first, and saving uses this method rather than the bare custom value.
    return sme_county->text().isEmpty() ? 0 : sme_county->CustomValue().toInt();
}

bool TfrmCustomer::cardFieldLocked(const QWidget *w) const
{
    // Line edits are locked by being read-only, so that their text can still be selected and
    // copied; being disabled counts as locked too. Combos, check boxes and buttons know just the
    // enabled state.
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly() || !e->isEnabled();
    return !w->isEnabled();
}

void TfrmCustomer::setCardFieldLocked(QWidget *w, bool locked)
{
    // The order of the casts matters. A combo edit is also a line edit, so tested second it would
    // become read-only but keep a button that still offers a choice.
    if (auto *c = qobject_cast<TZCustomComboEdit *>(w)) {
        c->SetReadOnly(locked);
        c->SetButtonVisible(!locked);
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setReadOnly(locked);
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        // The group itself stays enabled and its direct children are locked one by one, each by
        // the rule for its kind; a group inside the group is handled by the same recursion. Labels
        // are passed over so that captions do not turn grey.
        for (QWidget *child : g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            // The cash-settlement series also opens, read-only, on a viewed card.
            if (!qobject_cast<QLabel *>(child) && child != bt_CASH_SETTLEMENT)
                setCardFieldLocked(child, locked);
    } else {
        w->setEnabled(!locked);
    }
}

// Brings these fields to the state of a new partner. loadCardFields does not write every field
// when a value is missing, so a reset has to come before loading; otherwise a date or a
// transmission type of the partner shown earlier would remain.
void TfrmCustomer::resetCardFields()
{
    for (TZComboEdit *e : {sme_county, ce_salutation, ce_BIRTH_PLACE}) {
        e->clear();
        e->SetCustomValue(0);
    }
    dbcmb_cus_title->setCurrentIndex(0);
    dbcmb_cus_suffix->setCurrentIndex(0);
    for (TZDateEdit *d : {de_birthday, de_nameday, de_DRIVING_LICENCE_ISSUE_DATE, de_DRIVING_LICENCE_VALIDITY_DATE})
        d->SetDate(NoDate);
    cb_birthday_with_year->setChecked(true);
    rb_female->setChecked(false);
    // The timer is stopped before the label styles are cleared, which leaves both captions in
    // their normal colour however far the flashing had got.
    tmrBirthDay_NameDay->stop();
    for (QLabel *l : {l_birthday, l_nameday})
        l->setStyleSheet(QString());
    cue_finance_def_transit_time->SetValue(0);
    dbc_shipment_note_file_format->setCurrentIndex(0);
    cb_auto_shipment->setChecked(false);
    // A new partner starts with the "print" type. Where the list does not have that code, findData
    // gives -1 and qMax selects index 0, the blank item.
    const int print = dbc_inv_transmission_type->findData(QStringLiteral("print"));
    dbc_inv_transmission_type->setCurrentIndex(qMax(0, print));
    // Holds the last accepted transmission type. transmissionTypeChanged goes back to it when a
    // choice is refused, so it has to be set whenever code changes the combo, here and at the end
    // of loading.
    TransmissionTypeKey = dbc_inv_transmission_type->currentData().toString();
    HasValidatedNotificationEmail = false;
    NameChanged = false;
    bt_CASH_SETTLEMENT->setStyleSheet(QString());
    SetVipButtonColor(ZSpb_cusevents, QStringLiteral("0"));
    loadCardSettings();
    for (TZEdit *e : {e_create_site, e_modify_site, de_create_date, de_modify_date})
        e->clear();
    // Nine empty parts, in the order of the column list in loadAddressDetails. The list keeps this
    // length so that the parts can be read and written by position.
    m_addressDetails = QStringList(9, QString());
    m_addressKindId = 0;
    markAddressDetails();
    loadMakerIds(true);
    UpdateMemoIndicator();
    refreshEuVisibility();
}

void TfrmCustomer::loadCardFields()
{
    // The values were read into m_loadedValues beforehand; a few columns that are not part of it
    // are taken from the card's query. Both must belong to the same partner when this runs.
    const TPartnerCardValues &v = m_loadedValues;
    const auto column = [this](const char *name) {
        // A column that the query lacks and one that is null both give an empty string, so the
        // uses below need no tests of their own.
        const TField *f = m_qCus->FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsString().trimmed() : QString();
    };
    sme_county->setText(v.countyId > 0 ? column("county_desc") : QString());
    sme_county->SetCustomValue(v.countyId);
    ce_salutation->setText(v.salutation);
    ce_BIRTH_PLACE->setText(v.birthPlace);
    e_birth_name->setText(v.birthName);
    e_mother_name->setText(v.motherName);
    e_place->setText(v.place);
    e_employment->setText(v.employment);
    e_IDENTITY_CARD_NUMBER->setText(v.identityCardNumber);
    e_excise_number->setText(v.exciseNumber);
    ebCONTRACTOR_LICENSE_NUMBER->setText(v.contractorLicence);
    e_business_license_number->setText(v.businessLicence);
    e_group_tax_number->setText(v.groupTaxNumber);
    e_tax_identification_number->setText(v.taxIdentificationNumber);
    e_DRIVING_LICENCE_NUMBER->setText(v.drivingLicenceNumber);
    e_DRIVING_LICENCE_ISSUED_BY->setText(v.drivingLicenceIssuedBy);
    ccfSetDate(de_DRIVING_LICENCE_ISSUE_DATE, v.drivingLicenceIssueDate);
    ccfSetDate(de_DRIVING_LICENCE_VALIDITY_DATE, v.drivingLicenceValidityDate);
    // An id that is no longer in the list, for instance a deleted title, is not found and shows as
    // the blank item. The same line of thought holds for the suffix below and for the shipment
    // format.
    dbcmb_cus_title->setCurrentIndex(qMax(0, dbcmb_cus_title->findData(v.titleId)));
    dbcmb_cus_suffix->setCurrentIndex(qMax(0, dbcmb_cus_suffix->findData(v.suffixId)));
    const QDate today = qiro::ClockNow().date();
    // A birthday without its year shows in this year (1976 when this year lacks the day).
    if (v.birthday.isValid())
        ccfSetDate(de_birthday, v.birthdayWithYear ? v.birthday
                                                   : MonthDayDate(0, v.birthday.month(), v.birthday.day(), today));
    // A partner without a birthday gets the box checked, the same default as a new card, so that a
    // date entered later keeps its year unless the user clears the box.
    cb_birthday_with_year->setChecked(v.birthdayWithYear || !v.birthday.isValid());
    if (v.nameday.isValid())
        ccfSetDate(de_nameday, MonthDayDate(0, v.nameday.month(), v.nameday.day(), today));
    // Type 2 is a company: both boxes are cleared whatever the record says about gender. For the
    // others exactly one is checked, so that the choice is complete from the start.
    rb_female->setChecked(v.type != 2 && !v.male);
    rb_male->setChecked(v.type != 2 && v.male);
    cue_finance_def_transit_time->SetValue(v.transitTime.value_or(0));
    dbc_shipment_note_file_format->setCurrentIndex(qMax(0, dbc_shipment_note_file_format->findData(v.shipmentFileFormat)));
    cb_auto_shipment->setChecked(v.autoShipment);
    // A hidden combo or an empty code leaves the value set by the reset. A code missing from the
    // list is added as an item that shows the code itself; otherwise the combo would fall back to
    // another entry and saving the card would overwrite the partner's type unnoticed.
    if (!dbc_inv_transmission_type->isHidden() && !v.transmissionType.isEmpty()) {
        int index = dbc_inv_transmission_type->findData(v.transmissionType);
        if (index < 0) {
            dbc_inv_transmission_type->addItem(v.transmissionType, v.transmissionType);
            index = dbc_inv_transmission_type->count() - 1;
        }
        dbc_inv_transmission_type->setCurrentIndex(index);
    }
    TransmissionTypeKey = dbc_inv_transmission_type->currentData().toString();
    // Any text in the column counts as validated. The flag is used by verify_transmission_type, so
    // it must be loaded before the user can change the transmission type.
    HasValidatedNotificationEmail = !column("inv_email_validated").isEmpty();
    bt_CASH_SETTLEMENT->setStyleSheet(column("ver_data") == QLatin1String("y") ? QStringLiteral("color: fuchsia")
                                                                                 : QString());
    SetVipButtonColor(ZSpb_cusevents, QString::number(qMax(0, rgrp_vip->ItemIndex())));
    loadCardSettings();
    loadMakerIds(false);
    UpdateMemoIndicator();
    loadAddressDetails();
    refreshEuVisibility();
    updateBirthdayMarks();
}

// Collects what this part of the card shows into the record that is to be saved. It changes
// nothing on the card. Fields that are hidden are read as well, except where a flag in the record
// says that the group is left out, as with the address parts and the transmission type.
void TfrmCustomer::cardFieldValues(TPartnerCardValues &c) const
{
    c.countyText = sme_county->text();
    c.countyId = CountyId();
    c.salutation = ce_salutation->text();
    c.birthPlace = ce_BIRTH_PLACE->text();
    c.birthName = e_birth_name->text();
    c.motherName = e_mother_name->text();
    c.place = e_place->text();
    c.employment = e_employment->text();
    c.identityCardNumber = e_IDENTITY_CARD_NUMBER->text();
    c.exciseNumber = e_excise_number->text();
    c.contractorLicence = ebCONTRACTOR_LICENSE_NUMBER->text();
    c.businessLicence = e_business_license_number->text();
    c.groupTaxNumber = e_group_tax_number->text();
    c.taxIdentificationNumber = e_tax_identification_number->text();
    c.drivingLicenceNumber = e_DRIVING_LICENCE_NUMBER->text();
    c.drivingLicenceIssuedBy = e_DRIVING_LICENCE_ISSUED_BY->text();
    c.drivingLicenceIssueDate = ccfDate(de_DRIVING_LICENCE_ISSUE_DATE);
    c.drivingLicenceValidityDate = ccfDate(de_DRIVING_LICENCE_VALIDITY_DATE);
    // The blank item has the id 0 and an unselected combo has no data, which also converts to 0.
    // Both become -1, the mark for none, while 12 stays 12. The suffix follows the same rule.
    c.titleId = dbcmb_cus_title->currentData().toInt() > 0 ? dbcmb_cus_title->currentData().toInt() : -1;
    c.suffixId = dbcmb_cus_suffix->currentData().toInt() > 0 ? dbcmb_cus_suffix->currentData().toInt() : -1;
    c.birthday = ccfDate(de_birthday);
    c.birthdayWithYear = cb_birthday_with_year->isChecked();
    c.nameday = ccfDate(de_nameday);
    // Derived from the female box alone, so a company, which has neither box checked, is passed on
    // as male. Loading ignores the value for type 2, so it does not come back to the card.
    c.male = !rb_female->isChecked();
    // A transit time never given stays so: the 0 the card shows is not written over it.
    const double transit = cue_finance_def_transit_time->Value();
    // If the record had no time and the card shows 0, nothing is passed on and it stays unset. If
    // the record had 5 and the user enters 0, the 0 is written, because a loaded value exists. Any
    // other number is written in both cases.
    c.transitTime = transit == 0 && !m_loadedValues.transitTime ? std::nullopt : std::optional<double>(transit);
    c.shipmentFileFormat = dbc_shipment_note_file_format->currentData().toString();
    c.autoShipment = cb_auto_shipment->isChecked();
    cardSettingValues(c);
    // The address parts go with the record only where the address is kept in parts.
    c.addressDetailsVisible = m_addressFieldsSeparated;
    if (c.addressDetailsVisible)
        c.addressDetails = m_addressDetails;
    // A combo that the installation does not show must not decide the stored type. The flag tells
    // the receiver that the field took no part, which is different from an empty type.
    c.transmissionVisible = !dbc_inv_transmission_type->isHidden();
    if (c.transmissionVisible)
        c.transmissionType = dbc_inv_transmission_type->currentData().toString();
}

// Adds this part's texts to the values checked before saving, and extends the two lookup functions
// that are already in v. The caller's own fields must therefore be set up before this call, or
// their functions would replace these.
void TfrmCustomer::cardFieldCheckValues(TPartnerCheckValues &v) const
{
    v.countyText = sme_county->text();
    v.birthName = e_birth_name->text();
    v.motherName = e_mother_name->text();
    v.identityCardNumber = e_IDENTITY_CARD_NUMBER->text();
    v.exciseNumber = e_excise_number->text();
    v.contractorLicence = ebCONTRACTOR_LICENSE_NUMBER->text();
    v.businessLicence = e_business_license_number->text();
    v.taxIdentificationNumber = e_tax_identification_number->text();
    v.groupTaxNumber = e_group_tax_number->text();
    v.bankAccounts = BankAccounts().value(0);
    v.birthPlace = ce_BIRTH_PLACE->text();
    // The text counts just when it makes a valid date. A half-typed date is passed as empty and so
    // is treated like a missing birthday by the required-field check.
    v.birthday = ccfDate(de_birthday).isValid() ? de_birthday->text() : QString();
    v.originType = cmbe_customer_origin_type->text();
    v.originReason = cmbe_customer_origin_reason->text();
    // Runs parallel to the labels below: the same position means the same field, 14 entries in
    // each. An entry added to one list only would pair every later label with the wrong control.
    const QWidget *shown[] = {sme_county,        e_birth_name,       e_mother_name, e_IDENTITY_CARD_NUMBER,
                              e_excise_number,   ebCONTRACTOR_LICENSE_NUMBER,       e_business_license_number,
                              e_tax_identification_number,          e_group_tax_number, ce_BIRTH_PLACE,
                              de_birthday,       m_finance_bank_accounts, cmbe_customer_origin_type,
                              cmbe_customer_origin_reason};
    // The keys the required-field list names its fields by, whatever the language.
    const QString labels[] = {QStringLiteral("Megye"),
                              QStringLiteral("Születési név"),
                              QStringLiteral("Anyja neve"),
                              QStringLiteral("Szem. ig. szám"),
                              QStringLiteral("Jövedéki eng.sz."),
                              QStringLiteral("Vállalkozói ig.sz."),
                              QStringLiteral("Működési engedély szám"),
                              QStringLiteral("Adóazonosító jel"),
                              QStringLiteral("Csop.azonosító szám"),
                              QStringLiteral("Születési hely"),
                              QStringLiteral("Születésnap"),
                              QStringLiteral("Bankszámlaszámok"),
                              QStringLiteral("Partner eredete"),
                              QStringLiteral("Partner eredete oka")};
    // The function set by the caller is copied before it is replaced, so the new one can pass on
    // the labels it does not know. Without the copy it would end up calling itself.
    const auto earlier = v.visible;
    QList<QPair<QString, const QWidget *>> mine;
    for (size_t i = 0; i < std::size(labels); ++i)
        mine.append({labels[i], shown[i]});
    v.visible = [this, earlier, mine](const QString &label) {
        for (const auto &[text, widget] : mine)
            if (text == label) {
                // A field on a page the installation hides, or switched off itself, is
                // not asked for; a page merely not in front still counts.
                for (const QWidget *w = widget; w && w != ts_customer_data; w = w->parentWidget()) {
                    // The page test has to come before the hidden test: a page that is not in
                    // front is hidden by the tab widget, yet its fields must still be filled. On
                    // reaching a page the visibility of its tab decides; below that, a hidden
                    // group or control ends the search with no.
                    const int page = pc_others->indexOf(const_cast<QWidget *>(w));
                    if (page >= 0)
                        return pc_others->isTabVisible(page);
                    if (w->isHidden())
                        return false;
                }
                return true;
            }
        return earlier ? earlier(label) : false;
    };
    // Works like the visibility function above, but gives the control itself, so that the focus
    // can be set on the field that failed the check. An unknown label without an earlier function
    // gives null.
    const auto earlierControl = v.control;
    v.control = [earlierControl, mine](const QString &label) -> QWidget * {
        for (const auto &[text, widget] : mine)
            if (text == label)
                return const_cast<QWidget *>(widget);
        return earlierControl ? earlierControl(label) : nullptr;
    };
}

// --- The partner-type switch ---------------------------------------------------------

void TfrmCustomer::cb_firmClick()
{
    // A group without a selection has index -1 and is treated as type 0. Types 2 and 3 are the
    // special ones: 2 is a company, without gender or personal data, and 3 is a contact, which
    // shows neither pages nor the fields listed below.
    const int type = qMax(0, g_custype->ItemIndex());
    Tdata_mod *dm = ccfDm();
    // The sub-pages: with the sales-platform link each page follows its flag and a
    // contact has none; a contact's card shows no page control, as it has no page on it.
    if (ccfFlag("qiroconnect_salesforce_enabled"))
        applyCardPageFlags(type != 3);
    pc_others->setVisible(type != 3);
    // A contact has no identifiers, address, classification or birth data of its own.
    const bool contact = type == 3;
    QList<QWidget *> contactHides{grpb_data_identifiers, rgrp_vip,     e_web_address, e_birth_name, e_mother_name,
                                  sme_postcode,          sme_domiciliation, e_address, sme_country,  btn_country,
                                  sme_county,            ua1,          ZSpb_cusevents, btnReports,
                                  ZOVChooser1,           sb_web_address};
    if (m_addressFieldsSeparated)
        contactHides << btn_address_details;
    for (QWidget *w : contactHides) {
        // The recorded mark is asked as well as the type. Showing by type alone would bring back
        // fields that the user's rights or the installation had hidden when the card was built.
        w->setVisible(!contact && !w->property("qiroCardHidden").toBool());
        // The caption follows the real state of its control rather than the type, so a withheld
        // field does not leave a label standing alone.
        if (QLabel *l = ts_customer_data->findChild<QLabel *>(QStringLiteral("l_") + w->objectName()))
            l->setVisible(!w->isHidden());
    }
    // The pages of a contact are hidden together with the memo among them, so the memo itself is
    // moved to the card for a contact and back to its page for the other types.
    placeMemo(contact);
    UpdateMemoIndicator();

    QWidget *const personal[] = {dbcmb_cus_title, dbcmb_cus_suffix, e_birth_name,
                                 e_mother_name,   grpb_driving_licence, ce_salutation,
                                 e_place,         e_employment,     de_nameday,
                                 de_birthday,     ce_BIRTH_PLACE};
    const struct
    {
        TCardIdentifier id;
        TZEdit *edit;
    } identifiers[] = {{ciPersonNumber, e_person_number},
                       {ciIdentityCardNumber, e_IDENTITY_CARD_NUMBER},
                       {ciExciseNumber, e_excise_number},
                       {ciBusinessLicence, e_business_license_number},
                       {ciGroupTaxNumber, e_group_tax_number},
                       {ciEuTaxNumber, e_eu_tax_number},
                       {ciRegistryNumber, e_ksh_ico},
                       {ciThirdCountryTaxNumber, e_third_country_tax_number},
                       {ciContractorLicence, ebCONTRACTOR_LICENSE_NUMBER},
                       {ciTaxIdentificationNumber, e_tax_identification_number},
                       {ciTaxNumber, e_tax_number}};
    // On a viewed card everything is locked and the method ends before the emptying at its end.
    // This return matters: locked fields are cleared further down, so without it merely showing a
    // partner would wipe its personal data from the card.
    if (!Inserting && !Editing) {
        for (QWidget *w : personal)
            setCardFieldLocked(w, true);
        for (const auto &i : identifiers)
            setCardFieldLocked(i.edit, true);
        for (QWidget *w : std::initializer_list<QWidget *>{grpb_data_identifiers, sme_county, rb_female,
                                                           cb_birthday_with_year, btn_ce_cus_phone, btn_ce_cus_fax,
                                                           btn_ce_cus_mobil, cue_finance_def_transit_time,
                                                           grpb_shipment, ua1})
            setCardFieldLocked(w, true);
        for (QWidget *w : cardSettingControls())
            setCardFieldLocked(w, true);
        b_users_may_mod_name->setVisible(false);
        return;
    }
    // Opens whole groups first and narrows them afterwards. Unlocking the identifiers group also
    // opens the identity card and excise numbers in it, which the loop over the identifiers then
    // locks again where type or right forbids them. Reversing the two steps would leave them open.
    for (QWidget *w : std::initializer_list<QWidget *>{grpb_data_identifiers, sme_county, btn_ce_cus_phone,
                                                       btn_ce_cus_fax, btn_ce_cus_mobil, cue_finance_def_transit_time,
                                                       grpb_shipment})
        setCardFieldLocked(w, false);
    for (QWidget *w : cardSettingControls())
        setCardFieldLocked(w, false);
    // The tax stock place ties the partner to the excise stock: only its own right sets it.
    if (!HasRight(QStringLiteral("connect_to_tax_stock"), false))
        setCardFieldLocked(e_tax_stock_place, true);
    const bool personalOpen = CardPersonalFieldsEditable(type);
    for (QWidget *w : personal)
        setCardFieldLocked(w, !personalOpen);
    // Disabled rather than locked through the helper above because these are boxes and a button,
    // for which the enabled state is the whole lock.
    for (QWidget *w : std::initializer_list<QWidget *>{rb_male, rb_female, cb_birthday_with_year, ua1})
        w->setEnabled(personalOpen);
    // A type without personal data loses its gender; a type with it must have one, so male is
    // filled in when neither box is checked. An existing choice is kept. ComposeNameParts sets the
    // gender after this method for the same reason.
    if (!personalOpen) {
        rb_male->setChecked(false);
        rb_female->setChecked(false);
    } else if (!rb_male->isChecked() && !rb_female->isChecked()) {
        rb_male->setChecked(true);
    }
    // Names.
    const TCardNameLocks names = CardNameLocks(
        InsertedFromSearch, HasRight(QStringLiteral("customer_name_edit"), false),
        dm && dm->CheckInterface(QStringLiteral("MotorligaInterface"), QString(), QStringLiteral("rpc")));
    setCardFieldLocked(e_full_name, names.fullNameLocked);
    // The question mark explains who can change the name, so it is of use only while the name is
    // locked and actually shown.
    b_users_may_mod_name->setVisible(names.fullNameLocked && !e_full_name->isHidden());
    setCardFieldLocked(e_SurName, names.partsLocked);
    setCardFieldLocked(e_ForeName, names.partsLocked);
    // Identifiers.
    TCardTypeContext context;
    // The rules for the identifiers depend on these four facts alone. The same context is used for
    // locking here and for emptying below, so the two decisions cannot be based on different
    // states.
    context.type = type;
    context.identRight = HasRight(QStringLiteral("customer_ident_edit"), false);
    context.locality = dm ? dm->LocalityVersion() : QString();
    context.individualHasTaxNumber = ccfFlag("individual_person_has_cessnum");
    for (const auto &i : identifiers)
        setCardFieldLocked(i.edit, !CardIdentifierEditable(i.id, context));
    // Has to follow the locking and the type, since the required mark of the tax number depends on
    // the partner type and the country.
    applyTaxNumberMark();
    // What the type no longer has is emptied; a user who may not edit identifiers keeps
    // the ones shown.
    for (QLineEdit *e : {static_cast<QLineEdit *>(ce_salutation), static_cast<QLineEdit *>(e_birth_name),
                         static_cast<QLineEdit *>(e_place), static_cast<QLineEdit *>(e_employment),
                         static_cast<QLineEdit *>(e_mother_name), static_cast<QLineEdit *>(ce_BIRTH_PLACE),
                         static_cast<QLineEdit *>(e_DRIVING_LICENCE_NUMBER),
                         static_cast<QLineEdit *>(e_DRIVING_LICENCE_ISSUED_BY)})
        if (cardFieldLocked(e))
            e->clear();
    // The lock states set above decide what is emptied. The licence dates belong to a group whose
    // children were locked or opened together with the other personal data, so they follow the
    // same rule.
    for (TZDateEdit *d : {de_nameday, de_birthday, de_DRIVING_LICENCE_ISSUE_DATE, de_DRIVING_LICENCE_VALIDITY_DATE})
        if (cardFieldLocked(d))
            d->SetDate(NoDate);
    // Being locked is not enough here, unlike above: the rule also knows why the field is locked,
    // and keeps a number that is locked merely because the user lacks the right to edit it.
    for (const auto &i : identifiers)
        if (CardIdentifierClearedWhenLocked(i.id, context))
            i.edit->clear();
    // The names have to be analysed again for the new type, even if the user does not change them;
    // the next leaving of a name field then composes them with force.
    NameChanged = true;
}

void TfrmCustomer::applyTaxNumberMark()
{
    Tdata_mod *dm = ccfDm();
    // A country not yet known counts as home, so a new card asks for the tax number as a domestic
    // partner would. Without a data module there is no home to compare with and the answer is no.
    const bool home = dm && (m_countryIso.isEmpty() || m_countryIso == dm->LocalityVersion());
    // Visibility and text of the two foreign numbers both go into the rule, so refreshEuVisibility
    // has to run first when the country changes. When the rule says no, the third argument below
    // switches the installation's setting off, as QuickEntry does in applyRequiredMarks.
    const bool fromParameter = TaxNumberMarkFromParameter(
        qMax(0, g_custype->ItemIndex()), home, !e_eu_tax_number->isHidden(), e_eu_tax_number->text(),
        !e_third_country_tax_number->isHidden(), e_third_country_tax_number->text());
    ApplyRequiredSetting(e_tax_number, QStringLiteral("cus_required_field_cus_tax_number"), !fromParameter, false);
}

void TfrmCustomer::refreshEuVisibility()
{
    // The two foreign numbers exclude each other: an EU country shows the first, any other
    // country, including none, the second. m_countryEu has to be up to date before the call.
    e_eu_tax_number->setVisible(m_countryEu);
    e_third_country_tax_number->setVisible(!m_countryEu);
    if (l_eu_tax_number)
        l_eu_tax_number->setVisible(m_countryEu);
    if (l_third_country_tax_number)
        l_third_country_tax_number->setVisible(!m_countryEu);
}

bool TfrmCustomer::IsEuCountry(int countryId)
{
    Tdata_mod *dm = ccfDm();
    // No country and no data module both mean not in the EU, without asking the database. Below, a
    // non-null eu column is what makes a member, whatever its value; a country that is not found
    // is no member either.
    if (countryId == 0 || !dm)
        return false;
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    q.SetSql({QStringLiteral("SELECT eu FROM country_code WHERE country_code_id = :pcountry_code_id")});
    q.ParamByName(QStringLiteral("pcountry_code_id"))->value = countryId;
    q.ParamByName(QStringLiteral("pcountry_code_id"))->dataType = ftInteger;
    q.Open();
    return q.RecordCount() > 0 && !q.FieldByName(QStringLiteral("eu"))->IsNull();
}

// --- Names -------------------------------------------------------------------------------

void TfrmCustomer::ComposeNameParts(bool force, QWidget *editedControl)
{
    // Hands the names and related data to the analysis and writes back what it returns. Without
    // force it mostly completes the card; with force it may also change the partner type, the
    // gender and dates already typed. Nothing on the card is touched until the analysis has
    // succeeded.
    if (!dmCustomer)
        return;
    const int type = g_custype->ItemIndex();
    TFullNameParts parts;
    // Tells the analysis which field the user has just left: 3 surname, 2 forename, 5 birth name,
    // 1 any other control, which in this file is the full name, and 0 when no field started it.
    parts.EditedPart = editedControl == e_SurName        ? 3
                       : editedControl == e_ForeName     ? 2
                       : editedControl == e_birth_name   ? 5
                       : editedControl != nullptr        ? 1
                                                         : 0;
    parts.Name.FullName = e_full_name->text();
    parts.Name.ForeName = e_ForeName->text();
    parts.Name.SurName = e_SurName->text();
    parts.Salutation = ce_salutation->text();
    parts.CountryName = sme_country->text();
    parts.CountryId = m_countryId;
    parts.MotherName = e_mother_name->text();
    parts.BirthName.FullName = e_birth_name->text();
    const QDate birthday = ccfDate(de_birthday), nameday = ccfDate(de_nameday);
    // Month and day 0 stand for no date. On the way back a month of 0 likewise means that the
    // analysis has nothing to propose.
    parts.BirthdayMonth = birthday.isValid() ? birthday.month() : 0;
    parts.BirthdayDay = birthday.isValid() ? birthday.day() : 0;
    parts.NamedayMonth = nameday.isValid() ? nameday.month() : 0;
    parts.NamedayDay = nameday.isValid() ? nameday.day() : 0;
    parts.TitleId = qMax(0, dbcmb_cus_title->currentData().toInt());
    parts.SuffixId = qMax(0, dbcmb_cus_suffix->currentData().toInt());
    parts.CustomerType = PartnerTypeLetter(type);
    // A company is sent without a gender. For the others an unchecked male box means female, so
    // the pair of boxes must be settled before the call.
    parts.Gender = type == 2 ? QString() : rb_male->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    if (!dmCustomer->AnalyzeCustomerName(parts, force))
        return;
    // The former value is restored at the end instead of false, because the caller may itself be
    // filling the card under Busy. While it is set, the names written below do not raise
    // NameChanged and the type group does not start its handler.
    const bool wasBusy = Busy;
    Busy = true;
    for (const auto &[edit, value] : {std::pair{e_full_name, parts.Name.FullName},
                                      std::pair{e_ForeName, parts.Name.ForeName},
                                      std::pair{e_SurName, parts.Name.SurName}})
        if (NamePartTaken(force, edit->text(), parts.CustomerType, parts.Name.WordCount))
            edit->setText(value);
    ce_salutation->setText(parts.Salutation);
    // A country is taken over just when the analysis found a different, real one. The EU mark is
    // renewed with it, because refreshEuVisibility below works from that mark.
    if (parts.CountryId != m_countryId && parts.CountryId > 0) {
        m_countryId = parts.CountryId;
        sme_country->setText(parts.CountryName);
        m_countryEu = IsEuCountry(m_countryId);
    }
    e_mother_name->setText(parts.MotherName);
    e_birth_name->setText(parts.BirthName.FullName);
    refreshEuVisibility();
    dbcmb_cus_title->setCurrentIndex(qMax(0, dbcmb_cus_title->findData(parts.TitleId)));
    dbcmb_cus_suffix->setCurrentIndex(qMax(0, dbcmb_cus_suffix->findData(parts.SuffixId)));
    // The year of a typed birthday survives a forced change of day: with 1980 typed and the year
    // box checked, 1980 is passed on with the proposed month and day. Otherwise 0 is passed, which
    // stands for a date without its own year.
    const QDate today = qiro::ClockNow().date();
    // Only a day the analysis knows is proposed: without one the typed date stays.
    if ((force || !birthday.isValid()) && parts.BirthdayMonth > 0)
        ccfSetDate(de_birthday, MonthDayDate(cb_birthday_with_year->isChecked() && birthday.isValid() ? birthday.year() : 0,
                                             parts.BirthdayMonth, parts.BirthdayDay, today));
    if ((force || !nameday.isValid()) && parts.NamedayMonth > 0)
        ccfSetDate(de_nameday, MonthDayDate(0, parts.NamedayMonth, parts.NamedayDay, today));
    // A contact remains a contact whatever its name looks like. For the other types the handler of
    // the group is silent under Busy, so the switch is called directly to lock, open and empty the
    // fields of the new type.
    if (force && type != 3) {
        g_custype->SetItemIndex(PartnerTypeOfLetter(parts.CustomerType));
        cb_firmClick();
    }
    // Comes after the type switch, which fills in male when neither box is checked; set earlier, a
    // cleared pair could be overwritten. Anything but F counts as male, except for a company,
    // which gets neither.
    if (force) {
        const bool company = g_custype->ItemIndex() == 2;
        rb_female->setChecked(!company && parts.Gender == QLatin1String("F"));
        rb_male->setChecked(!company && parts.Gender != QLatin1String("F"));
    }
    Busy = wasBusy;
    // Called after Busy is restored, since the birthday's own handler passed over the changes made
    // above.
    updateBirthdayMarks();
}

void TfrmCustomer::cardNameExit(TZEdit *edit)
{
    QWidget *next = QApplication::focusWidget();
    // Leaving for the Cancel button must not start an analysis or propose a code for a card that
    // is about to be dropped. A locked field cannot have been changed by the user.
    if (next == b_cancel || cardFieldLocked(edit))
        return;
    // When the focus goes to the partner type, the analysis waits and NameChanged stays set: the
    // user is about to state the type, and a forced analysis could change it first.
    const bool toType = next && (next == g_custype || g_custype->isAncestorOf(next));
    if (!toType) {
        // Surname and forename are of use only as a pair, so leaving the first one of an empty
        // card composes nothing; the analysis runs once both have text. The full name and the
        // birth name need just their own text.
        const bool compose = edit == e_SurName || edit == e_ForeName
                                 ? !e_SurName->text().trimmed().isEmpty() && !e_ForeName->text().trimmed().isEmpty()
                                 : !edit->text().trimmed().isEmpty();
        if (compose)
            ComposeNameParts(NameChanged, edit);
        // Cleared after the analysis, not before: a forced one runs cb_firmClick, which sets the
        // flag again. Left set, the next leaving of a name field would force another analysis
        // without any change by the user.
        NameChanged = false;
    }
    // A code is proposed from the full name, but an existing one is kept, and nothing is proposed
    // where the installation numbers its partners automatically. The partner's own id goes along
    // with the request.
    if (edit == e_full_name && e_identifier->text().isEmpty() && !ccfFlag("auto_cuscode") &&
        !e_full_name->text().trimmed().isEmpty())
        e_identifier->setText(GetUniqueCustomerCode(e_full_name->text().trimmed(), CurrentCusId));
}

void TfrmCustomer::updateBirthdayMarks()
{
    for (QLabel *l : {l_birthday, l_nameday}) {
        // Both captions go back to normal before the decision. The timer may be stopped in the
        // middle of a flash, and the label would otherwise stay red.
        l->setStyleSheet(QString());
        l->setProperty("flash", false);
    }
    const bool today = BirthdayOrNamedayToday(ccfDate(de_birthday), ccfDate(de_nameday), qiro::ClockNow().date());
    // A running timer is left alone, because start would begin its interval anew and typing in a
    // date field would hold up the flashing.
    if (today && !tmrBirthDay_NameDay->isActive())
        tmrBirthDay_NameDay->start();
    else if (!today)
        tmrBirthDay_NameDay->stop();
}

// --- Tax numbers -------------------------------------------------------------------------

void TfrmCustomer::cardTaxNumberExit()
{
    // The text is compared with what the field held on entering, noted by the event filter, so
    // just passing through the field does not start the search. The result is wanted only while
    // the contact page is in front.
    if (e_tax_number->text() != TaxNumberOnEnter && pc_others->currentWidget() == ts_contact)
        get_customer_partner_outer();
    // Where tax numbers must be validated, the number is checked online as soon as it is left.
    if (Tdata_mod *dm = ccfDm();
        dm && dm->GetSysParamFlag(QStringLiteral("customer_validation_tax_number_require_validation")))
        chk_vat_reg_num_with_company_checkerClick();
}

void TfrmCustomer::cardEuTaxNumberExit()
{
    Tdata_mod *dm = ccfDm();
    const bool home = dm && m_countryIso == dm->LocalityVersion();
    // The domestic number can be derived from the EU number of a home partner. The lock state, the
    // country and the number already present go into the decision; an empty result means that the
    // tax number is left as it is.
    const QString domestic =
        DomesticTaxNumberFromEu(!cardFieldLocked(e_tax_number), home, e_tax_number->text(), e_eu_tax_number->text());
    if (!domestic.isEmpty())
        e_tax_number->setText(domestic);
    // Runs even when nothing was derived, because the EU number itself takes part in deciding
    // whether the tax number is required.
    applyTaxNumberMark();
}

// --- Country, county, postcode and city ---------------------------------------------------

void TfrmCustomer::chooseCardCountry()
{
    if (CardReadOnly())
        return;
    QString text = sme_country->text(), iso = m_countryIso;
    // Works on copies of the text and the country code, so a cancelled choice leaves the card
    // untouched. The members are replaced together further down, after the id has been accepted.
    const int id = ChooseCountryCode(m_countryId, text, false, false, iso);
    // Typing in the field sets m_countryId to 0 first. Choosing the former country again is
    // therefore a change from 0 to its id, and it restores the foreign tax number that was hidden
    // by the typing.
    if (id <= 0 || id == m_countryId)
        return;
    m_countryId = id;
    m_countryIso = iso;
    sme_country->setText(text);
    m_countryEu = IsEuCountry(id);
    refreshEuVisibility();
    // The number whose field has just been hidden is emptied, since the user can no longer see it
    // and it would otherwise be saved with the new country.
    if (!m_countryEu)
        e_eu_tax_number->clear();
    else
        e_third_country_tax_number->clear();
    // Last, when the country code, the EU mark and both numbers are settled: it may derive the
    // domestic number and it renews the required mark from all of them.
    cardEuTaxNumberExit();
}

void TfrmCustomer::cardCountryChange()
{
    // Loading and composing write the country together with its id, and must not lose that id
    // here.
    if (Busy)
        return;
    // A typed country is no country until one is chosen: no foreign tax number applies.
    m_countryId = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{e_eu_tax_number, e_third_country_tax_number,
                                                       l_eu_tax_number, l_third_country_tax_number})
        if (w)
            w->setVisible(false);
}

void TfrmCustomer::cardCountryExit()
{
    // An empty field is a valid answer, no country, and opens nothing. Text without an id was
    // typed, so the user has to choose the country it stands for.
    if (m_countryId == 0 && !sme_country->text().trimmed().isEmpty())
        chooseCardCountry();
}

void TfrmCustomer::chooseCardCounty()
{
    auto &chooser = TPartnerSearchHooks::County();
    // The chooser comes from another module through a hook and can be unset; the button then does
    // nothing. The field's lock is tested here as well, since this is also called on leaving the
    // field.
    if (!chooser || cardFieldLocked(sme_county))
        return;
    QString name = sme_county->text();
    const int key = sme_county->CustomValue().toInt();
    const int id = chooser(key, sme_country->text(), name, m_countryId);
    if (id != key && id > 0) {
        sme_county->setText(name);
        sme_county->SetCustomValue(id);
    }
}

void TfrmCustomer::chooseCardPostcode(bool byCity)
{
    auto &chooser = TPartnerSearchHooks::Postcode();
    if (!chooser || cardFieldLocked(byCity ? sme_domiciliation : sme_postcode))
        return;
    TPartnerPostcode p;
    // Only the field whose button was pressed goes into the request, so the other one does not
    // narrow the list: from the city button the city is filled and the postcode stays empty.
    p.countryId = m_countryId;
    p.countryName = sme_country->text();
    (byCity ? p.city : p.postcode) = (byCity ? sme_domiciliation : sme_postcode)->text();
    if (!chooser(p, !byCity))
        return;
    // Postcode, city and county belong to one record and are written together. Under Busy the
    // card's handlers do not react to a half-changed address, and the former state is restored
    // because the caller may have set it already.
    const bool wasBusy = Busy;
    Busy = true;
    sme_postcode->setText(p.postcode);
    sme_domiciliation->setText(p.city);
    sme_county->setText(p.county);
    sme_county->SetCustomValue(p.countyId);
    Busy = wasBusy;
}

void TfrmCustomer::cardPostcodeChange()
{
    homePostcodeTyped(sme_postcode, sme_domiciliation, m_countryId);
}

// Shared by postcode fields, which is why it takes the edit, the city control and the country as
// arguments. Country 0 means not chosen and counts as home; postcodes of other countries are left
// as typed, as they may hold letters.
void TfrmCustomer::homePostcodeTyped(QLineEdit *postcode, QWidget *city, int countryId)
{
    Tdata_mod *dm = ccfDm();
    if (Busy || !dm)
        return;
    const int home = dm->DefaultCountryData().country_code_id;
    if (countryId != 0 && countryId != home)
        return;
    // A home postcode holds digits only; a complete one moves on to the city.
    DeleteFirstNonDigit(postcode);
    const QString locality = dm->LocalityVersion();
    // Measured after the non-digit has been removed. In a Hungarian installation the third digit
    // does nothing and the fourth moves the focus; Czech and Slovak ones wait for the fifth. On
    // the card this move also ends the postcode field, so cardPostcodeExit looks the city up.
    const int length = int(postcode->text().size());
    if (((locality == QLatin1String("HU") && length == 4) ||
         ((locality == QLatin1String("CZ") || locality == QLatin1String("SK")) && length == 5)) &&
        city->isEnabled() && city->isVisible())
        city->setFocus();
}

void TfrmCustomer::cardPostcodeExit()
{
    Tdata_mod *dm = ccfDm();
    const QString postcode = sme_postcode->text().trimmed();
    if (!dm || postcode.isEmpty() || cardFieldLocked(sme_postcode))
        return;
    QString town, countryName, countyName;
    int countryId = 0, countyId = 0;
    // Without a chosen country the search is made in the home country, in line with the rule for
    // typing a postcode.
    const int country = m_countryId > 0 ? m_countryId : dm->DefaultCountryData().country_code_id;
    if (!dm->FindPostcode(country, postcode, town, countryId, countyId, countryName, countyName))
        return;
    const QString city = sme_domiciliation->text().trimmed();
    // An empty city is filled without a question and a city that already agrees is left alone. A
    // different one is replaced only if the user confirms, because a postcode can serve more than
    // one place. The county is written only along with the city.
    bool replace = city.isEmpty();
    if (!replace && city != town.trimmed())
        replace = AppMessageDlg(GetLangText(1001091, QStringLiteral("City Name by Postcode")) + QStringLiteral(" \"") +
                                    town + QStringLiteral("\" ") +
                                    GetLangText(1001092, QStringLiteral("is the town/city name by postcode. Please "
                                                                        "confirm!")),
                                mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes;
    if (!replace)
        return;
    sme_domiciliation->setText(town);
    sme_county->setText(countyName);
    sme_county->SetCustomValue(countyId);
}

void TfrmCustomer::cardCityExit()
{
    Tdata_mod *dm = ccfDm();
    const QString city = sme_domiciliation->text().trimmed();
    // Fills an empty postcode and nothing else, so a postcode typed by the user is not replaced by
    // the one found for the city. In the opposite direction cardPostcodeExit asks before it
    // replaces a city.
    if (!dm || city.isEmpty() || !sme_postcode->text().trimmed().isEmpty() || cardFieldLocked(sme_domiciliation))
        return;
    QString postcode, countryName, countyName;
    int countryId = 0, countyId = 0;
    if (!dm->FindZipByTown(m_countryId, postcode, city, countryId, countyId, countryName, countyName))
        return;
    sme_postcode->setText(postcode);
    sme_county->setText(countyName);
    sme_county->SetCustomValue(countyId);
}

// --- Phones ------------------------------------------------------------------------------

void TfrmCustomer::cardPhoneExit(TZEdit *edit)
{
    Tdata_mod *dm = ccfDm();
    if (!dm || cardFieldLocked(edit))
        return;
    // The installation can define a text that stands for data the partner did not give. It is
    // handed to the list clean-up and tested below, since it is not a number and must not be
    // checked as one.
    const QString notProvided = dm->GetSysParamStr(QStringLiteral("cus_default_text_if_data_not_provided"));
    const QString ended = EndPhoneList(edit->text(), notProvided);
    // Written back only when it differs, which spares the field a change signal and a cursor jump
    // each time it is merely passed through.
    if (ended != edit->text())
        edit->setText(ended);
    if (IsNotProvided(edit->text(), notProvided))
        return;
    // Phone and mobile each have their own switch. The fax and the e-mail field use this method
    // for the clean-up of the list, but their contents are not checked as numbers.
    const bool check = (edit == ce_cus_phone && ccfFlag("cus_check_and_format_phone")) ||
                       (edit == ce_cus_mobil && ccfFlag("cus_check_and_format_mobil"));
    // The check knows the number format of the home country, so partners abroad are skipped.
    // Unlike the postcode rule, a country that is not chosen does not count as home here.
    if (!check || m_countryId != dm->DefaultCountryData().country_code_id)
        return;
    // A failure is only reported here; the save refuses it.
    QString checked;
    if (CheckPhoneNumbers(edit->text(), checked))
        edit->setText(checked);
}

void TfrmCustomer::cardPhoneButton(TZEdit *edit, int kind)
{
    Tdata_mod *dm = ccfDm();
    // The numbers are stored under the partner's id, so a partner not yet saved has no list to
    // edit.
    if (!dm || CurrentCusId <= 0)
        return;
    if (IsNotProvided(edit->text(), dm->GetSysParamStr(QStringLiteral("cus_default_text_if_data_not_provided"))))
        return;
    const bool editable = !CardReadOnly();
    // The text is tidied first, because a click on the button may come without the field having
    // been left, and the text is about to be stored in the list.
    if (editable)
        cardPhoneExit(edit);
    try {
        // What the user typed is handed over before the editor opens, so that it is not lost when
        // the field is read again afterwards. If that fails, the editor does not open. On a viewed
        // card this step is skipped and the editor opens read-only.
        if (editable && !InsertCusPhoneText(edit->text(), CurrentCusId, kind, true))
            return;
        // The list is read again only after the editor was left with a number chosen.
        if (EditPartnerPhones(0, CurrentCusId, kind, true, editable, editable) != 0)
            refreshPhoneKind(edit, kind);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void TfrmCustomer::refreshPhoneKind(TZEdit *edit, int kind)
{
    // The whole text of the field is replaced by the stored list, so anything typed but not stored
    // is dropped. The caller must have stored it before.
    QString text;
    GetCusPhoneText(CurrentCusId, true, kind, text);
    edit->setText(text);
}

void TfrmCustomer::RefreshPhoneText()
{
    refreshPhoneKind(ce_cus_phone, 3);
}

void TfrmCustomer::RefreshFaxText()
{
    refreshPhoneKind(ce_cus_fax, 4);
}

void TfrmCustomer::RefreshMobileText()
{
    refreshPhoneKind(ce_cus_mobil, 5);
}

// --- Invoice transmission, shipment note, cash settlement -----------------------------------

bool TfrmCustomer::verify_transmission_type()
{
    // The refusal is 0 when the type is allowed, otherwise the number of the text that explains
    // it. The stored code, the validated e-mail address and the partner type are all it depends
    // on, so it can be asked again after any of them has changed.
    const int refusal = TransmissionTypeRefusal(dbc_inv_transmission_type->currentData().toString(),
                                                HasValidatedNotificationEmail, g_custype->ItemIndex());
    if (refusal == 0)
        return true;
    const QString text = refusal == 1013340
                             ? GetLangText(1013340, QStringLiteral("Nincs jóváhagyott \"Elektronikus értesítés "
                                                                   "e-mailben\" típusú e-mail címe"))
                             : GetLangText(1013345, QStringLiteral("Qiro - Qior küldés csak cégek esetében lehetséges"));
    AppMessageDlg(text, mtWarning, mbOK);
    return false;
}

void TfrmCustomer::transmissionTypeChanged()
{
    if (dbc_inv_transmission_type->isHidden() || Busy)
        return;
    if (verify_transmission_type()) {
        TransmissionTypeKey = dbc_inv_transmission_type->currentData().toString();
        return;
    }
    // A refused choice returns to the last accepted type; index 0 is the way out if that code is
    // not in the list. Setting the index does not raise activated, so the message does not come
    // twice.
    dbc_inv_transmission_type->setCurrentIndex(qMax(0, dbc_inv_transmission_type->findData(TransmissionTypeKey)));
}

void TfrmCustomer::shipmentFormatChanged()
{
    // Automatic sending needs a file format, so without one the box is cleared as well as
    // disabled; a disabled box that was still checked would be saved as checked.
    if (dbc_shipment_note_file_format->currentData().toString().isEmpty()) {
        cb_auto_shipment->setChecked(false);
        cb_auto_shipment->setEnabled(false);
        return;
    }
    // Follows the combo's own state, so choosing a format by code on a viewed card does not open
    // the box for the user.
    cb_auto_shipment->setEnabled(dbc_shipment_note_file_format->isEnabled());
}

void TfrmCustomer::cashSettlementClick()
{
    // The series can be opened on any card, but changing it needs both an edited card and the
    // right. The same value is passed twice, so the window gets one consistent answer for its two
    // switches.
    const bool editable = (Inserting || Editing) && HasRight(QStringLiteral("transmitter_type"), false);
    ShowVersionedData(QStringLiteral("customer"), CurrentCusId, 2,
                      GetLangText(1000849, QStringLiteral("A \"KATA\" adózást választotta")), false, editable,
                      editable);
}

// --- Name buttons, events, classification -------------------------------------------------

void TfrmCustomer::ua1Click()
{
    if (cardFieldLocked(e_birth_name) || e_full_name->text().trimmed().isEmpty())
        return;
    // Replaces a birth name that is already there. An empty full name was turned away above, so
    // the button cannot be used to empty the field by mistake.
    e_birth_name->setText(e_full_name->text());
}

void TfrmCustomer::b_users_may_mod_nameClick()
{
    Tdata_mod *dm = ccfDm();
    // The list is fetched on the first click and kept for the life of the card. The separate flag
    // is needed because an empty list is a valid result and would otherwise be fetched again on
    // each click.
    if (!m_nameEditUsersRead && dm) {
        m_nameEditUsers = dm->GetUsersWithRight(QStringLiteral("customer_name_edit"), QString());
        m_nameEditUsersRead = true;
    }
    AppMessageDlg(GetLangText(1012905, QStringLiteral("A partner nevét a következő felhasználók módosíthatják:")) +
                      QStringLiteral("\n\n") + m_nameEditUsers.join(QLatin1Char('\n')),
                  mtInformation, mbOK);
}

void TfrmCustomer::ZSpb_cuseventsClick()
{
    if (CurrentCusId <= 0)
        return;
    // The events window's own card button stays off: the card is already open.
    TModuleOpeners::Call(this, QStringLiteral("ShowCustomerEvents"), {CurrentCusId, true}, QStringLiteral("crm"));
}

void TfrmCustomer::btnReportsClick()
{
    if (CurrentCusId <= 0)
        return;
    TModuleOpeners::Call(this, QStringLiteral("ShowCustomerPrintTemplates"), {CurrentCusId}, QStringLiteral("crm"));
}

void TfrmCustomer::rgrp_vipClick()
{
    // No selection is shown as class 0. Loading and resetting colour the button on their own, so
    // it is right even when the group was set by code.
    SetVipButtonColor(ZSpb_cusevents, QString::number(qMax(0, rgrp_vip->ItemIndex())));
}

void TfrmCustomer::placeMemo(bool onCard)
{
    // The memo follows the basic data-protection rights wherever it stands.
    const bool allowed = qiro::CurrentSessionValues()->HasAnyRight(
        {QStringLiteral("cus_gdpr_basic_doc_data_read"), QStringLiteral("cus_gdpr_sales_contact_read"),
         QStringLiteral("cus_gdpr_contract_data_read")});
    QWidget *home = onCard ? static_cast<QWidget *>(GB_memo) : ts_memo;
    // Adding the memo to the other layout also gives it a new parent, which takes it out of its
    // former place. The test of the parent makes repeated calls harmless, as cb_firmClick runs
    // this on each change of type.
    if (m_memo->parentWidget() != home && home->layout())
        home->layout()->addWidget(m_memo);
    GB_memo->setVisible(onCard && allowed);
}

// --- The main address in parts -------------------------------------------------------------

void TfrmCustomer::loadAddressDetails()
{
    // Emptied before anything is read, so the parts of the partner shown before cannot remain when
    // this one has none, is not saved yet, or belongs to an installation without address parts.
    m_addressDetails = QStringList(9, QString());
    m_addressKindId = 0;
    Tdata_mod *dm = ccfDm();
    if (m_addressFieldsSeparated && dm && CurrentVersionId > 0) {
        TZRpcClientDBQuery q;
        q.SetSession(dm->GetAppSession());
        q.SetSql({QStringLiteral("select cd.* from cus_address_details cd where cd.cus_version_id = :pversion")});
        q.ParamByName(QStringLiteral("pversion"))->value = CurrentVersionId;
        q.ParamByName(QStringLiteral("pversion"))->dataType = ftInteger;
        q.Open();
        // The order fixes what each position means, and btn_address_detailsClick uses the same
        // positions: 0 is the district, 1 the street name, up to 8 the topographical number. A
        // column added in the middle would shift the parts in the dialog.
        static const char *const columns[9] = {"addr_district",        "addr_street_name", "addr_cus_address_kind",
                                               "addr_building_number", "addr_building_name", "addr_stairway",
                                               "addr_floor",           "addr_door",        "addr_topographical_number"};
        if (q.RecordCount() > 0)
            for (int i = 0; i < 9; ++i) {
                // A missing column and a null both leave the part empty. Only the description of
                // the address kind is read here; its id stays 0 until the dialog has returned one.
                const TField *f = q.FindField(QString::fromLatin1(columns[i]));
                m_addressDetails[i] = f && !f->IsNull() ? f->AsString() : QString();
            }
    }
    markAddressDetails();
}

void TfrmCustomer::markAddressDetails()
{
    // Red: the address of a card being edited has its parts.
    const bool parts = std::any_of(m_addressDetails.cbegin(), m_addressDetails.cend(),
                                   [](const QString &v) { return !v.trimmed().isEmpty(); });
    // Starts from the button's present palette and changes the text colour alone. When the parts
    // are emptied or the card is not being edited, the application's colour is put back, so the
    // red does not remain. It must be called after every change of the parts.
    QPalette palette = btn_address_details->palette();
    palette.setColor(QPalette::ButtonText, parts && b_save && b_save->isEnabled()
                                               ? QColor(Qt::red)
                                               : QApplication::palette().color(QPalette::ButtonText));
    btn_address_details->setPalette(palette);
}

void TfrmCustomer::btn_address_detailsClick()
{
    if (!m_addressFieldsSeparated)
        return;
    // The dialog works on a copy. Only when it is accepted on an editable card do the values go
    // back, so cancelling leaves the address and its parts untouched.
    TAddressDetails d;
    d.composed = e_address->text();
    const QStringList &v = m_addressDetails;
    d.district = v.value(0);
    d.streetName = v.value(1);
    d.kindDescription = v.value(2);
    d.kindId = m_addressKindId;
    d.buildingNumber = v.value(3);
    d.building = v.value(4);
    d.stairway = v.value(5);
    d.floor = v.value(6);
    d.door = v.value(7);
    d.topographicalNumber = v.value(8);
    // Also true while editing has been requested but not yet begun. The dialog then opens in mode
    // 1, otherwise in mode 2, in which its result is ignored.
    const bool edit = Inserting || Editing || EditRequested;
    try {
        if (!EditAddressDetails(CurrentCusId, edit ? 1 : 2, d) || !edit)
            return;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // The composed address and its parts are taken over together, in the order used for loading.
    // The address field shows the text, but the parts are what the next opening of the dialog
    // starts from, so one without the other would drift apart.
    e_address->setText(d.composed);
    m_addressDetails = {d.district, d.streetName,      d.kindDescription, d.buildingNumber, d.building,
                        d.stairway, d.floor,           d.door,            d.topographicalNumber};
    m_addressKindId = d.kindId;
    markAddressDetails();
}

void TfrmCustomer::cardAddressEnter(QEvent *event)
{
    // Coming back from a window (the parts dialog itself) is no entering.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // When the dialog closes, the focus returns to the address field with one of these reasons.
    // Without the test it would open again at once, and the user could not get out of it.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // Where the address is composed it is read-only, and entering it opens the parts instead. An
    // address that can be typed is left to the user, and one whose button is hidden has no parts
    // to show.
    if (cardFieldLocked(e_address) && !btn_address_details->isHidden())
        btn_address_detailsClick();
}

// --- Leaving the fields ------------------------------------------------------------------

bool TfrmCustomer::cardFieldEventFilter(QObject *watched, QEvent *event)
{
    // Returns false on every path: it reacts to the focus events but does not consume them, so the
    // controls still draw their cursor and frame. Entering is handled even on a viewed card, since
    // the parts of the address can be looked at there.
    if (event->type() == QEvent::FocusIn) {
        if (watched == e_tax_number)
            TaxNumberOnEnter = e_tax_number->text();
        else if (watched == e_address && !Busy)
            cardAddressEnter(event);
        return false;
    }
    // Leaving counts only within the window; switching to another program or opening a dialog must
    // not start lookups and questions. Busy and viewed cards are passed over, as there the text
    // did not come from the user.
    if (event->type() != QEvent::FocusOut || !LeftWithinWindow(event) || Busy || CardReadOnly())
        return false;
    // The first match ends the chain, so each control gets one action. The casts rely on the type
    // of the controls compared in the condition; a control added here has to be a TZEdit and must
    // also be given the filter in buildCardFields.
    if (watched == e_full_name || watched == e_SurName || watched == e_ForeName || watched == e_birth_name)
        cardNameExit(static_cast<TZEdit *>(watched));
    else if (watched == e_tax_number)
        cardTaxNumberExit();
    else if (watched == e_eu_tax_number)
        cardEuTaxNumberExit();
    else if (watched == e_third_country_tax_number)
        applyTaxNumberMark();
    else if (watched == sme_postcode)
        cardPostcodeExit();
    else if (watched == sme_domiciliation)
        cardCityExit();
    else if (watched == sme_county && sme_county->CustomValue().toInt() <= 0 && !sme_county->text().trimmed().isEmpty())
        chooseCardCounty();
    else if (watched == sme_country)
        cardCountryExit();
    else if (watched == ce_cus_phone || watched == ce_cus_mobil || watched == ce_cus_fax || watched == ce_cus_email)
        cardPhoneExit(static_cast<TZEdit *>(watched));
    return false;
}

// --- What the user may see and must fill -------------------------------------------------

void TfrmCustomer::applyCardFieldRights()
{
    const QString B = QStringLiteral("cus_gdpr_basic_doc_data_read"), S = QStringLiteral("cus_gdpr_sales_contact_read"),
                  C = QStringLiteral("cus_gdpr_contract_data_read"), P = QStringLiteral("cus_gdpr_prop_sale_data_read");
    const QString ident = QStringLiteral("customer_ident_edit");
    QWidget *p = ts_customer_data;
    // Finds widgets that have no member of their own, such as the postcode buttons, by object
    // name. The result can be null when there is none with that name, and the loop below skips
    // such entries.
    const auto named = [p](const char *name) { return p->findChild<QWidget *>(QString::fromLatin1(name)); };
    // Each entry joins controls with the list of rights that is passed on for them. A control may
    // stand in more than one entry and is then handled once for each, which is how the credit
    // fields come under two conditions.
    const struct
    {
        QList<QWidget *> controls;
        QStringList rights;
    } groups[] = {
        {{e_id, e_guid, e_identifier}, {B, S, C, QStringLiteral("customer_code_edit"), ident}},
        {{e_tax_number, e_eu_tax_number}, {B, S, C, ident}},
        {{e_full_name, sme_postcode, named("btn_postcode"), sme_domiciliation, named("btn_domiciliation"), e_address,
          sme_country, btn_country, sme_county, g_custype, rgrp_vip, dbcmb_cus_title, dbcmb_cus_suffix},
         {B, S, C}},
        {{ce_cus_email, btn_qsearch, sb_cus_email, ce_cus_phone, btn_ce_cus_phone, ce_cus_mobil, btn_ce_cus_mobil,
          ce_cus_fax, btn_ce_cus_fax, e_web_address, ce_salutation, e_SurName, e_ForeName, ebCUPID_ID},
         {S, C}},
        {{grpb_approach, de_birthday, cb_birthday_with_year, de_nameday, rb_male, rb_female, e_place, e_employment,
          cb_PROBLEMATIC_FLAG, cb_MOVED_FLAG, cb_DEAD_FLAG},
         {S}},
        {{e_third_country_tax_number, e_ksh_ico, e_group_tax_number, e_excise_number, e_business_license_number},
         {C, ident}},
        {{dbcmb_finance_paytype, cue_finance_pay_deadline, cb_finance_def_pay_deadline},
         {C, QStringLiteral("customer_paytype_change")}},
        {{m_finance_bank_accounts, b_finance_bank_accounts_insert, b_finance_bank_accounts_update,
          b_finance_bank_accounts_delete, named("l_m_finance_bank_accounts"), cue_finance_def_transit_time,
          grpb_shipment, e_tax_stock_place, grpb_fleet, cdb_currency, dbcmb_language, cb_STOCK_ADV_PAYMENT_NOT_REQ,
          cb_SERVICE_ADV_PAYMENT_NOT_REQ, cb_GATHERER_INVOICE_AVAILABLE, cb_SHIPMENT_NOTE_WITHOUT_PRICE},
         {C}},
        {{e_birth_name}, {C, P}},
        {{ebCONTRACTOR_LICENSE_NUMBER, e_tax_identification_number, e_person_number}, {P, ident}},
        {{e_IDENTITY_CARD_NUMBER, e_mother_name, ce_BIRTH_PLACE}, {P}},
        {{grpb_driving_licence}, {QStringLiteral("cus_gdpr_drv_lic_data_read")}},
        {{cb_CREDIT_MONITORING_DISABLED, cb_STOCK_SERVICE_CREDIT_DISABLED, cb_STOCK_CREDIT_DISABLED,
          cb_SERVICE_CREDIT_DISABLED, cb_VEHICLE_CREDIT_DISABLED, cue_STOCK_SERVICE_CREDIT_AMOUNT,
          cue_STOCK_CREDIT_AMOUNT, cue_SERVICE_CREDIT_AMOUNT, cue_VEHICLE_CREDIT_AMOUNT},
         {C, QStringLiteral("cust_credit"), QStringLiteral("cust_credit_view")}},
        // Beyond the data-protection rights the card's credit data needs a credit right.
        {{cb_CREDIT_MONITORING_DISABLED, cb_STOCK_SERVICE_CREDIT_DISABLED, cb_STOCK_CREDIT_DISABLED,
          cb_SERVICE_CREDIT_DISABLED, cb_VEHICLE_CREDIT_DISABLED, cue_STOCK_SERVICE_CREDIT_AMOUNT,
          cue_STOCK_CREDIT_AMOUNT, cue_SERVICE_CREDIT_AMOUNT, cue_VEHICLE_CREDIT_AMOUNT},
         {QStringLiteral("cust_credit"), QStringLiteral("cust_credit_view")}}};
    for (const auto &g : groups) {
        QList<QWidget *> controls;
        for (QWidget *w : g.controls) {
            if (!w)
                continue;
            controls << w;
            // The caption goes into the same list as its control, so that both are shown or hidden
            // by one decision. Buttons and boxes usually have no such label, and then the control
            // goes alone.
            if (QWidget *label = p->findChild<QLabel *>(QStringLiteral("l_") + w->objectName()))
                controls << label;
        }
        ShowControlsByRights(controls, g.rights);
    }
    // The memo and the data-protection page follow the basic rights too.
    if (!qiro::CurrentSessionValues()->HasAnyRight({B, S, C})) {
        pc_others->setTabVisible(pc_others->indexOf(ts_memo), false);
        pc_others->setTabVisible(pc_others->indexOf(ts_personal_data_protection), false);
        pc_others->setTabVisible(pc_others->indexOf(ts_cus_address), false);
    }
}

void TfrmCustomer::applyRequiredMarks()
{
    // Ties each control to the parameter that says whether it must be filled. The table covers
    // fields of the whole card, including those on the finance and origin pages.
    // applyTaxNumberMark applies the tax number's parameter again with type and country taken into
    // account.
    const struct
    {
        QWidget *control;
        const char *code;
    } fields[] = {{sme_postcode, "cus_required_field_cus_postcode"},
                  {sme_domiciliation, "cus_required_field_cus_city"},
                  {e_address, "cus_required_field_cus_address"},
                  {ce_cus_phone, "cus_required_field_cus_phone"},
                  {ce_cus_fax, "cus_required_field_cus_fax"},
                  {ce_cus_mobil, "cus_required_field_cus_mobile"},
                  {ce_cus_email, "cus_required_field_cus_email"},
                  {sme_country, "cus_required_field_cus_country_code"},
                  {sme_county, "cus_required_field_cus_county"},
                  {e_birth_name, "cus_required_field_cus_birth_name"},
                  {e_mother_name, "cus_required_field_cus_mother_name"},
                  {e_person_number, "cus_required_field_cus_person_number"},
                  {e_IDENTITY_CARD_NUMBER, "cus_required_field_cus_identity_card_number"},
                  {e_excise_number, "cus_required_field_cus_excise_number"},
                  {ebCONTRACTOR_LICENSE_NUMBER, "cus_required_field_cus_contractor_license_number"},
                  {e_business_license_number, "cus_required_field_cus_business_license_number"},
                  {e_tax_identification_number, "cus_required_field_tax_identification_number"},
                  {e_tax_number, "cus_required_field_cus_tax_number"},
                  {e_eu_tax_number, "cus_required_field_cus_eu_tax_number"},
                  {e_third_country_tax_number, "cus_required_field_cus_third_country_tax_number"},
                  {e_group_tax_number, "cus_required_field_group_tax_number"},
                  {e_ksh_ico, "cus_required_field_cus_corporate_ico_number"},
                  {m_finance_bank_accounts, "cus_required_field_cus_bank_account_number"},
                  {ce_BIRTH_PLACE, "cus_required_field_cus_birth_place"},
                  {de_birthday, "cus_required_field_cus_birth_date"},
                  {cmbe_customer_origin_type, "cus_required_field_cus_origin_type_id"},
                  {cmbe_customer_origin_reason, "cus_required_field_cus_origin_reason_id"}};
    // A quick entry asks only for the name and a phone.
    for (const auto &f : fields)
        ApplyRequiredSetting(f.control, QString::fromLatin1(f.code), QuickEntry, false);
    // Has to follow the loop: the phone is in the table too, where a quick entry switches its
    // setting off, and is set here with the last argument true, which requires it whatever the
    // parameter says. The full name is not in the table and is marked here alone.
    if (QuickEntry) {
        ApplyRequiredSetting(ce_cus_phone, QStringLiteral("cus_required_field_cus_phone"), false, true);
        ApplyRequiredSetting(e_full_name, QStringLiteral("cus_required_field_cus_name"), false, true);
    }
}
