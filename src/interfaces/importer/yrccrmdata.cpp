/*
 * Shows and edits the price, discount, partner and invoice data the importer holds for one card,
 * with two lists of priced lines: extras and accessories. ShowImporterCrmData opens the modal
 * window after LoadImporterCrmData has filled it from a single reply. Changes to lines go to the
 * importer at once and are followed by a reload of the lists, while the header fields are sent
 * together only by bOkClick. Recompute derives the read-only totals from the typed amounts and the
 * list sums; m_loading holds it back while fields are being filled.
 */
#include "interfaces/importer/yrccrmdata.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "interfaces/importer/yrcgrid.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;
using qiro::workshop::WsButton;
using qiro::workshop::WsNumEdit;
using qiro::workshop::WsShowError;

namespace {

// Gives the amount fields of the window and of the line dialog the same money format. Read-only
// fields refuse typing but still take SetValue from code, which is how Recompute fills the totals.
TZCustomNumEdit *cdAmount(QWidget *parent, const char *name, bool readOnly = false)
{
    TZCustomNumEdit *e = WsNumEdit(parent, name, 2);
    e->SetDisplayFormat(YrcMoneyFormat());
    e->setReadOnly(readOnly);
    return e;
}

// Adds up one column over all rows, reading by row index so that the grid's current row does not
// matter. A closed set or an unknown field gives 0, and a null value counts as 0: rows of 100,
// null and 250 give 350.
double cdSum(const TZRpcClientDBDataset &lines, const char *field)
{
    const TField *f = lines.Active() ? lines.FindField(QString::fromLatin1(field)) : nullptr;
    double sum = 0;
    for (int r = 0; f && r < lines.RecordCount(); ++r)
        sum += lines.ValueAt(r, f).toDouble();
    return sum;
}

// Writes the date in the form the importer is sent, with the time fixed at midnight: 5 March 2024
// becomes "2024-03-05 00:00:00". An empty date field gives an empty text.
QString cdDay(TZDateEdit *edit)
{
    const QDate d = qiro::ToOptionalQDate(edit->Date());
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) : QString();
}

// The counterpart of cdDay: only the first ten characters are parsed, so "2024-03-05 00:00:00" and
// "2024-03-05" give the same day. Null, empty or unreadable values clear the field.
void cdSetDay(TZDateEdit *edit, const QVariant &value)
{
    const QDate d = QDate::fromString(value.toString().left(10), Qt::ISODate);
    edit->SetDate(d.isValid() ? qiro::ToDateTime(d) : NoDate);
}

} // namespace

// Works out the price ladder from plain numbers, without touching the window. With a net base of
// 10000, extras of 500, discounts of 300, 200 and 0 and accessories of 400, the list price is
// 10500, the discounted price 10000 and the total 10400. Net and gross run side by side from their
// own inputs; neither is derived from the other by a tax rate.
TImporterCrmTotals ImporterCrmTotals(double baseNe, double baseBr, const double discountsNe[3],
                                     const double discountsBr[3], double extrasNe, double extrasBr,
                                     double accessoriesNe, double accessoriesBr)
{
    TImporterCrmTotals t;
    t.extrasNe = extrasNe;
    t.extrasBr = extrasBr;
    t.accessoriesNe = accessoriesNe;
    t.accessoriesBr = accessoriesBr;
    // Extras belong to the vehicle's list price, so they are in before the discounts are taken
    // off.
    t.listNe = baseNe + extrasNe;
    t.listBr = baseBr + extrasBr;
    // Discounts larger than the price make it negative: nothing stops them.
    t.discountedNe = t.listNe - discountsNe[0] - discountsNe[1] - discountsNe[2];
    t.discountedBr = t.listBr - discountsBr[0] - discountsBr[1] - discountsBr[2];
    // Accessories come in after the discounts and are therefore not part of the discounted price.
    t.totalNe = t.discountedNe + accessoriesNe;
    t.totalBr = t.discountedBr + accessoriesBr;
    return t;
}

// Creates the widgets, lays them out and connects them, but loads nothing: LoadImporterCrmData has
// to be called before the window is shown. The card id is kept for the whole life of the window
// and goes out with the load, the copy, the saving of a line and the final save.
Tset_data_for_importer_frm::Tset_data_for_importer_frm(const QString &cardId, QWidget *owner)
    : TZForm(owner), m_card(cardId), m_extras(std::make_unique<TZRpcClientDBDataset>()),
      m_accessories(std::make_unique<TZRpcClientDBDataset>()), m_extrasSource(std::make_unique<TDataSource>()),
      m_accSource(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("set_data_for_importer_frm"));
    setWindowTitle(QStringLiteral("Salesforce data"));
    // The sources are tied to their sets once; later loads refill the same set objects, so the
    // grids stay bound.
    m_extrasSource->SetDataSet(m_extras.get());
    m_accSource->SetDataSet(m_accessories.get());
    chk_enable_send = new QCheckBox(GetLangText(0, QStringLiteral("Módosított adatok küldése")), this);
    chk_enable_send->setObjectName(QStringLiteral("chk_enable_send"));
    ne_SFE_BASE_PRICE_NE = cdAmount(this, "ne_SFE_BASE_PRICE_NE");
    ne_SFE_BASE_PRICE_BR = cdAmount(this, "ne_SFE_BASE_PRICE_BR");
    // The order dealer, action, fleet gives the index into ne_perc, ne_netto and ne_brutto. The
    // captions below and the key lists in LoadImporterCrmData and bOkClick follow the same order,
    // so a change must be made in all of them.
    const char *kinds[] = {"dealer", "action", "fleet"};
    for (int i = 0; i < 3; ++i) {
        // The temporary QByteArray lives until the end of the full statement, so the pointer from
        // constData() is valid during the call.
        ne_perc[i] = cdAmount(this, QByteArray("ne_perc_").append(kinds[i]).constData());
        ne_netto[i] = cdAmount(this, QByteArray("ne_netto_").append(kinds[i]).constData());
        ne_brutto[i] = cdAmount(this, QByteArray("ne_brutto_").append(kinds[i]).constData());
    }
    // From here on the amounts are results, written only by Recompute and closed to typing.
    ne_extras_ne = cdAmount(this, "ne_extras_ne", true);
    ne_extras_br = cdAmount(this, "ne_extras_br", true);
    ne_acc_ne = cdAmount(this, "ne_acc_ne", true);
    ne_acc_br = cdAmount(this, "ne_acc_br", true);
    ne_list_ne = cdAmount(this, "ne_list_ne", true);
    ne_list_br = cdAmount(this, "ne_list_br", true);
    ne_disc_ne = cdAmount(this, "ne_disc_ne", true);
    ne_disc_br = cdAmount(this, "ne_disc_br", true);
    ne_total_ne = cdAmount(this, "ne_total_ne", true);
    ne_total_br = cdAmount(this, "ne_total_br", true);
    aCUSTOMER = new QLineEdit(this);
    aCUSTOMER->setObjectName(QStringLiteral("aCUSTOMER"));
    b_customer = WsButton(this, "b_customer", 0, QStringLiteral("..."));
    e_inv_number = new QLineEdit(this);
    e_inv_number->setObjectName(QStringLiteral("e_inv_number"));
    e_inv_number->setMaxLength(30);
    de_inv_date = new TZDateEdit(this);
    de_perf_date = new TZDateEdit(this);
    de_deadl_date = new TZDateEdit(this);

    auto *prices = new QGridLayout;
    // Puts a caption in column 0, the net field in column 1 and the gross field in column 2. The
    // captions are narrow literals with accented letters, hence fromUtf8.
    const auto row = [prices](int r, const char *caption, QWidget *a, QWidget *b) {
        prices->addWidget(new QLabel(GetLangText(0, QString::fromUtf8(caption))), r, 0);
        prices->addWidget(a, r, 1);
        if (b)
            prices->addWidget(b, r, 2);
    };
    row(0, "Alap lista ár", ne_SFE_BASE_PRICE_NE, ne_SFE_BASE_PRICE_BR);
    row(1, "Extra lista ár", ne_extras_ne, ne_extras_br);
    row(2, "Jármű lista ár", ne_list_ne, ne_list_br);
    const char *discountCaptions[] = {"Saját eng.", "Akció eng.", "Flotta eng."};
    for (int i = 0; i < 3; ++i) {
        // The three discounts take rows 3 to 5, between the list price in row 2 and the discounted
        // price in row 6. They are placed by hand because they need a fourth column for the
        // percent.
        prices->addWidget(new QLabel(GetLangText(0, QString::fromUtf8(discountCaptions[i]))), 3 + i, 0);
        auto *line = new QHBoxLayout;
        line->addWidget(new QLabel(QStringLiteral("%")));
        line->addWidget(ne_perc[i]);
        prices->addLayout(line, 3 + i, 3);
        prices->addWidget(ne_netto[i], 3 + i, 1);
        prices->addWidget(ne_brutto[i], 3 + i, 2);
    }
    row(6, "Engedményes ár", ne_disc_ne, ne_disc_br);
    row(7, "Tartozék ár", ne_acc_ne, ne_acc_br);
    row(8, "Mindösszesen", ne_total_ne, ne_total_br);

    auto *partner = new QHBoxLayout;
    partner->addWidget(aCUSTOMER, 1);
    partner->addWidget(b_customer);
    auto *invoice = new QFormLayout;
    invoice->addRow(GetLangText(0, QStringLiteral("Partner")), partner);
    invoice->addRow(GetLangText(0, QStringLiteral("Számlaszám")), e_inv_number);
    invoice->addRow(GetLangText(0, QStringLiteral("Kiállítás dátuma")), de_inv_date);
    invoice->addRow(GetLangText(0, QStringLiteral("Teljesítés dátuma")), de_perf_date);
    invoice->addRow(GetLangText(0, QStringLiteral("Fizetési határidő")), de_deadl_date);

    // Both grids use the same columns. The id is carried along because changing and deleting a
    // line work by it.
    const QList<md::TRegisterColumn> lineColumns{YrcColumn("code", 0, "Kód"), YrcColumn("name", 0, "Megnevezés"),
                                                 YrcColumn("netto", 0, "Nettó"), YrcColumn("brutto", 0, "Bruttó"),
                                                 YrcColumn("id", 0, "id", false)};
    grid_extras = new TZcxGrid(this);
    tv_extras = md::CreateRegisterView(grid_extras, lineColumns, m_extrasSource.get());
    tv_extras->setObjectName(QStringLiteral("tv_extras"));
    grid_acc = new TZcxGrid(this);
    tv_acc = md::CreateRegisterView(grid_acc, lineColumns, m_accSource.get());
    tv_acc->setObjectName(QStringLiteral("tv_acc"));
    b_new_extra = WsButton(this, "b_new_extra", 0, QStringLiteral("Új"));
    b_mod_extra = WsButton(this, "b_mod_extra", 0, QStringLiteral("Módosít"));
    b_del_rec = WsButton(this, "b_del_rec", 0, QStringLiteral("Töröl"));
    b_new_acc = WsButton(this, "b_new_acc", 0, QStringLiteral("Új"));
    b_mod_acc = WsButton(this, "b_mod_acc", 0, QStringLiteral("Módosít"));
    btn_del_tartozek = WsButton(this, "btn_del_tartozek", 0, QStringLiteral("Töröl"));
    btn_set_data_for_importer =
        WsButton(this, "btn_set_data_for_importer", 0, QStringLiteral("Aktuális adatok másolása"));
    bOk = WsButton(this, "bOk", 1000035, QStringLiteral("Ok"));
    bCancel = WsButton(this, "bCancel", 1000036, QStringLiteral("Cancel"));
    // The grid and the buttons are created with the window as parent; adding them to the box's
    // layout moves them into the box.
    const auto lineBox = [this](const char *caption, TZcxGrid *grid, TZButton *n, TZButton *m, TZButton *d) {
        auto *box = new QGroupBox(GetLangText(0, QString::fromUtf8(caption)), this);
        auto *buttons = new QVBoxLayout;
        buttons->addWidget(n);
        buttons->addWidget(m);
        buttons->addWidget(d);
        buttons->addStretch(1);
        auto *layout = new QHBoxLayout(box);
        layout->addWidget(grid, 1);
        layout->addLayout(buttons);
        return box;
    };
    auto *top = new QHBoxLayout;
    top->addLayout(prices, 2);
    top->addLayout(invoice, 1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(lineBox("Extrák", grid_extras, b_new_extra, b_mod_extra, b_del_rec));
    lists->addWidget(lineBox("Tartozékok", grid_acc, b_new_acc, b_mod_acc, btn_del_tartozek));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chk_enable_send);
    bottom->addWidget(btn_set_data_for_importer);
    bottom->addStretch(1);
    bottom->addWidget(bOk);
    bottom->addWidget(bCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(lists, 1);
    main->addLayout(bottom);
    resize(1150, 640);

    // textChanged also fires when code sets a value, not just on typing, which is why loading
    // needs the m_loading guard. The percent fields are left out because no total is computed from
    // them: a percent is loaded and saved beside its amounts.
    for (TZCustomNumEdit *e : {ne_SFE_BASE_PRICE_NE, ne_SFE_BASE_PRICE_BR, ne_netto[0], ne_netto[1], ne_netto[2],
                               ne_brutto[0], ne_brutto[1], ne_brutto[2]})
        connect(e, &QLineEdit::textChanged, this, [this] { Recompute(); });
    // Starts from the current partner and changes the id and the shown name together, only after a
    // choice with a valid id. Cancelling leaves both as they were. The lambda is copied into two
    // connections below, which works since it captures nothing but the window.
    const auto choosePartner = [this] {
        int id = m_customerId;
        TCustomerChooseOptions options;
        if (ChooseCustomer(id, options) && id > 0) {
            m_customerId = id;
            aCUSTOMER->setText(qiro::workshop::WsRow(QStringLiteral("select cus_name from customer where cus_id = :id"),
                                                     {{QStringLiteral("id"), id}})
                                   .value(QStringLiteral("CUS_NAME"))
                                   .toString());
        }
    };
    connect(b_customer, &QPushButton::clicked, this, choosePartner);
    // A typed name is no partner yet: leaving the field with it asks for one.
    connect(aCUSTOMER, &QLineEdit::textEdited, this, [this] { m_customerId = 0; });
    // Asks only when there is text without an id behind it. A chosen partner has a positive id and
    // is not asked for again, and an emptied field simply keeps the id 0.
    connect(aCUSTOMER, &QLineEdit::editingFinished, this, [this, choosePartner] {
        if (m_customerId == 0 && !aCUSTOMER->text().trimmed().isEmpty())
            choosePartner();
    });
    // The first flag picks the list (true for accessories), the second tells a change from a new
    // line. The delete handler takes the list flag alone.
    connect(b_new_extra, &QPushButton::clicked, this, [this] { b_mod_recClick(false, false); });
    connect(b_mod_extra, &QPushButton::clicked, this, [this] { b_mod_recClick(false, true); });
    connect(b_new_acc, &QPushButton::clicked, this, [this] { b_mod_recClick(true, false); });
    connect(b_mod_acc, &QPushButton::clicked, this, [this] { b_mod_recClick(true, true); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(false); });
    connect(btn_del_tartozek, &QPushButton::clicked, this, [this] { b_del_recClick(true); });
    connect(btn_set_data_for_importer, &QPushButton::clicked, this, [this] { btn_set_data_for_importerClick(); });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    // Closes without sending the header. Line changes and a copy made earlier are already at the
    // importer and are not taken back.
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Defaulted here, where the data set and source types are complete, as the unique_ptr members need
// to delete them.
Tset_data_for_importer_frm::~Tset_data_for_importer_frm() = default;

// Fetches everything for the card in one call. With full set, the header fields and both lists are
// refilled; without it only the lists are, so that saving or deleting a line does not wipe header
// values not yet sent. Either way the totals are computed again at the end.
void Tset_data_for_importer_frm::LoadImporterCrmData(bool full)
{
    // Without this flag each SetValue below would start a Recompute on a half-filled window,
    // mixing new header amounts with the old lists.
    m_loading = true;
    QVariant reply;
    try {
        reply = PortalCall(QStringLiteral("connectclient.sf_get_data_for_importer"), {m_card});
    } catch (const std::exception &e) {
        // The flag has to be cleared on this way out too, or the totals would stop following what
        // the user types. The fields and lists have not been touched at this point.
        m_loading = false;
        WsShowError(this, e);
        return;
    }
    // Reads from the reply by reference, so it is usable only within this call.
    const auto value = [&reply](const char *name) { return JsonReadVar(reply, QString::fromLatin1(name)); };
    if (full) {
        chk_enable_send->setChecked(value("SFE_ENABLE_SEND").toString() == QLatin1String("Y"));
        ne_SFE_BASE_PRICE_NE->SetValue(value("SFE_BASE_PRICE_NE").toDouble());
        ne_SFE_BASE_PRICE_BR->SetValue(value("SFE_BASE_PRICE_BR").toDouble());
        const char *kinds[] = {"DEALER", "ACTION", "FLEET"};
        for (int i = 0; i < 3; ++i) {
            const QByteArray k(kinds[i]);
            ne_perc[i]->SetValue(value(QByteArray("SFE_DISC_" + k + "_PERC").constData()).toDouble());
            ne_netto[i]->SetValue(value(QByteArray("SFE_DISC_" + k + "_NETTO").constData()).toDouble());
            ne_brutto[i]->SetValue(value(QByteArray("SFE_DISC_" + k + "_BRUTTO").constData()).toDouble());
        }
        // Setting the name from code does not raise textEdited, so the id stored here is not reset
        // to 0 by the handler that watches typing.
        m_customerId = value("SFE_CUS_ID").toInt();
        aCUSTOMER->setText(value("SFE_CUS_NAME").toString());
        e_inv_number->setText(value("SFE_INV_NUMBER").toString());
        cdSetDay(de_inv_date, value("SFE_INV_DATE"));
        cdSetDay(de_perf_date, value("SFE_INV_PERF_DATE"));
        cdSetDay(de_deadl_date, value("SFE_INV_DEADL_DATE"));
    }
    // The lists are renewed in both modes, since their ids and sums must match what the importer
    // now holds.
    m_extras->Close();
    m_extras->LoadJsonResult(value("extras"));
    m_accessories->Close();
    m_accessories->LoadJsonResult(value("accessories"));
    // Cleared before the call below, because Recompute returns at once while it is set. The totals
    // are thus worked out once, after all inputs are in place.
    m_loading = false;
    Recompute();
}

// Takes the base prices and discount amounts from the fields, sums both lists and writes the
// results to the read-only fields. Those fields are not connected to this method, so writing them
// does not start it again.
void Tset_data_for_importer_frm::Recompute()
{
    if (m_loading)
        return;
    double ne[3], br[3];
    for (int i = 0; i < 3; ++i) {
        ne[i] = ne_netto[i]->Value();
        br[i] = ne_brutto[i]->Value();
    }
    // The arguments go in net and gross pairs: base, discounts, extras, then accessories. All are
    // doubles or arrays of them, so the compiler would not notice a swapped pair.
    const TImporterCrmTotals t =
        ImporterCrmTotals(ne_SFE_BASE_PRICE_NE->Value(), ne_SFE_BASE_PRICE_BR->Value(), ne, br, cdSum(*m_extras, "NETTO"),
                          cdSum(*m_extras, "BRUTTO"), cdSum(*m_accessories, "NETTO"), cdSum(*m_accessories, "BRUTTO"));
    ne_extras_ne->SetValue(t.extrasNe);
    ne_extras_br->SetValue(t.extrasBr);
    ne_acc_ne->SetValue(t.accessoriesNe);
    ne_acc_br->SetValue(t.accessoriesBr);
    ne_list_ne->SetValue(t.listNe);
    ne_list_br->SetValue(t.listBr);
    ne_disc_ne->SetValue(t.discountedNe);
    ne_disc_br->SetValue(t.discountedBr);
    ne_total_ne->SetValue(t.totalNe);
    ne_total_br->SetValue(t.totalBr);
}

// Adds or changes one line of either list. The values are edited in EditImporterCrmExtra, sent as
// one document and then read back from the importer, so the grid shows what was stored and not
// what was typed.
void Tset_data_for_importer_frm::b_mod_recClick(bool accessories, bool modify)
{
    const TZRpcClientDBDataset &lines = accessories ? *m_accessories : *m_extras;
    const TZcxGridDBTableView *view = accessories ? tv_acc : tv_extras;
    // An id of 0 goes out for a new line; a changed line sends its own.
    int id = 0;
    QString code, name;
    double net = 0, gross = 0;
    if (modify) {
        id = YrcCurrentValue(lines, view, "ID").toInt();
        // With no current row there is no usable id, and the click does nothing.
        if (id <= 0)
            return;
        code = YrcCurrentValue(lines, view, "CODE").toString();
        name = YrcCurrentValue(lines, view, "NAME").toString();
        net = YrcCurrentValue(lines, view, "NETTO").toDouble();
        gross = YrcCurrentValue(lines, view, "BRUTTO").toDouble();
    }
    if (!EditImporterCrmExtra(code, name, net, gross))
        return;
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("ID"), id);
    // The card id ties the line to this card, which matters for a new line that has no id yet.
    doc.put(QStringLiteral("BASIC_DATA_ID"), m_card);
    doc.put(QStringLiteral("CODE"), code);
    doc.put(QStringLiteral("NAME"), name);
    doc.put(QStringLiteral("NETTO"), net);
    doc.put(QStringLiteral("BRUTTO"), gross);
    // Extras and accessories go through the same importer method; this letter alone decides which
    // kind the line is: "A" for accessories, "E" for extras.
    doc.put(QStringLiteral("TYPE"), accessories ? QStringLiteral("A") : QStringLiteral("E"));
    try {
        PortalCall(QStringLiteral("connectclient.sf_datas_extra_ins_upd"), {QVariant::fromValue(doc)});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Only the lists: what was typed in the header stays.
    LoadImporterCrmData(false);
}

// Deletes the current line of the chosen list. The id is enough for the importer, so neither the
// card nor the kind of line is sent.
void Tset_data_for_importer_frm::b_del_recClick(bool accessories)
{
    const int id = YrcCurrentValue(accessories ? *m_accessories : *m_extras, accessories ? tv_acc : tv_extras, "ID").toInt();
    if (id <= 0)
        return;
    try {
        PortalCall(QStringLiteral("connectclient.sf_datas_extra_del"), {id});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Reloading also brings the totals up to date, because the load ends with Recompute. The
    // header fields keep their typed values.
    LoadImporterCrmData(false);
}

// Lets the importer copy the data for this card on its side and then shows the result. The copy
// works on stored data, so nothing from the window is sent.
void Tset_data_for_importer_frm::btn_set_data_for_importerClick()
{
    try {
        PortalCall(QStringLiteral("connectclient.sf_copy_data_for_importer"), {m_card});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // The full load is needed since the copy may change the header too; it replaces header values
    // typed but not yet saved.
    LoadImporterCrmData(true);
}

// Sends the header with its totals in one document and closes the window only when the importer
// took it. The lines are not included, as each was stored when it was edited.
void Tset_data_for_importer_frm::bOkClick()
{
    // The net total and the tax below are read back from the total fields, so these must be
    // current before the document is built.
    Recompute();
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("BASIC_DATA_ID"), m_card);
    // The switch travels as "Y" or "N"; the load ticks the box only for exactly "Y".
    doc.put(QStringLiteral("SFE_ENABLE_SEND"), chk_enable_send->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    doc.put(QStringLiteral("SFE_BASE_PRICE_NE"), ne_SFE_BASE_PRICE_NE->Value());
    doc.put(QStringLiteral("SFE_BASE_PRICE_BR"), ne_SFE_BASE_PRICE_BR->Value());
    // This is 0 when no partner was chosen or when the name was typed over without a new choice.
    doc.put(QStringLiteral("SFE_CUS_ID"), m_customerId);
    const char *kinds[] = {"DEALER", "ACTION", "FLEET"};
    double discountNe = 0;
    for (int i = 0; i < 3; ++i) {
        const QString k = QString::fromLatin1(kinds[i]);
        doc.put(QStringLiteral("SFE_DISC_%1_PERC").arg(k), ne_perc[i]->Value());
        doc.put(QStringLiteral("SFE_DISC_%1_NETTO").arg(k), ne_netto[i]->Value());
        doc.put(QStringLiteral("SFE_DISC_%1_BRUTTO").arg(k), ne_brutto[i]->Value());
        // Collects the three net discounts into one sum for SFE_DISC_NE: 300, 200 and 0 give 500.
        // The single amounts are sent as well.
        discountNe += ne_netto[i]->Value();
    }
    doc.put(QStringLiteral("SFE_INV_NUMBER"), e_inv_number->text());
    // A cleared date goes out as an empty text, which cdSetDay turns back into an empty field on
    // the next load.
    doc.put(QStringLiteral("SFE_INV_DATE"), cdDay(de_inv_date));
    doc.put(QStringLiteral("SFE_INV_PERF_DATE"), cdDay(de_perf_date));
    doc.put(QStringLiteral("SFE_INV_DEADL_DATE"), cdDay(de_deadl_date));
    doc.put(QStringLiteral("SFE_NET_VAL"), ne_total_ne->Value());
    // Tax is the difference of the two totals, not a rate applied to the net: a gross total of
    // 12700 and a net total of 10000 give 2700.
    doc.put(QStringLiteral("SFE_VAT_VAL"), ne_total_br->Value() - ne_total_ne->Value());
    doc.put(QStringLiteral("SFE_DISC_NE"), discountNe);
    try {
        PortalCall(QStringLiteral("connectclient.sf_set_data_for_importer"), {QVariant::fromValue(doc)});
    } catch (const std::exception &e) {
        // The window stays with what was typed.
        WsShowError(this, e);
        return;
    }
    // Reached only after a successful call, so an accepted window means the header was stored.
    accept();
}

// A small modal dialog for one line, used for both extras and accessories. The parameters supply
// the starting values and receive the edited ones; on cancel they are left untouched and the
// result is false. Nothing is sent from here, that is up to the caller.
bool EditImporterCrmExtra(QString &code, QString &name, double &net, double &gross)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("importer_crm_extra_dlg"));
    dialog.setWindowTitle(GetLangText(0, QStringLiteral("Extra")));
    auto *eCode = new QLineEdit(code, &dialog);
    eCode->setObjectName(QStringLiteral("e_code"));
    eCode->setMaxLength(40);
    auto *eName = new QLineEdit(name, &dialog);
    eName->setObjectName(QStringLiteral("e_name"));
    eName->setMaxLength(40);
    TZCustomNumEdit *eNet = cdAmount(&dialog, "ne_netto");
    TZCustomNumEdit *eGross = cdAmount(&dialog, "ne_brutto");
    eNet->SetValue(net);
    eGross->SetValue(gross);
    auto *ok = WsButton(&dialog, "b_ok", 0, QStringLiteral("&Rendben"));
    auto *cancel = WsButton(&dialog, "b_cancel", 0, QStringLiteral("&Mégsem"));
    auto *form = new QFormLayout;
    form->addRow(GetLangText(0, QStringLiteral("Kód")), eCode);
    form->addRow(GetLangText(0, QStringLiteral("M&egnevezés")), eName);
    auto *prices = new QHBoxLayout;
    prices->addWidget(eNet);
    prices->addWidget(eGross);
    form->addRow(GetLangText(0, QStringLiteral("Alap lista ár")), prices);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *main = new QVBoxLayout(&dialog);
    main->addLayout(form);
    main->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // The dialog and its fields live on the stack of this call, so the values must be copied out
    // below before it returns.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Blanks around the code and the name are dropped, so " X1 " is handed back as "X1".
    code = eCode->text().trimmed();
    name = eName->text().trimmed();
    net = eNet->Value();
    gross = eGross->Value();
    return true;
}

// Opens the window for one card and waits until it closes. The first argument is not used. True
// means the header was saved with OK; after false, lines may still have been changed, because they
// are stored one by one.
bool ShowImporterCrmData(const QString &, const QString &cardId)
{
    // The window's calls need the importer's data module, so without it nothing is opened.
    if (!EnsureYrcDataModule())
        return false;
    Tset_data_for_importer_frm window(cardId);
    // Loaded before ShowModal, so that the user sees filled fields and finished totals from the
    // start.
    window.LoadImporterCrmData(true);
    return window.ShowModal() == QDialog::Accepted;
}
