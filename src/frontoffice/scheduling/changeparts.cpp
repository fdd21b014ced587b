/*
 * Three modal windows for exchange parts: a settings window, a small site and store picker, and a
 * monitor of exchange part quantities and movements. The settings are read as one document, edited
 * in the widgets and written back as one document on OK; the picker only returns a store to the
 * settings table. The monitor works in two stages: a search fills the summary, and a movement
 * button loads the details of the focused summary row. Changing the criteria or the focused row
 * drops what was loaded for the former choice. The functions at the end create each window on the
 * stack and run it.
 */
#include "frontoffice/scheduling/changeparts.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/core/scheduleboard.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/mainform.h"
#include "shell/partselection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The window methods make their server calls inside try blocks and show a std::exception through
// ShowRegisterError, so this wrapper lets exceptions through.
QVariant cpCall(const char *method, const QVariantList &args)
{
    return qiro::masterdata::RegisterCall(QString::fromLatin1(method), args);
}

// The name is ASCII and becomes the object name; the caption is UTF-8 because the Hungarian texts
// hold accented letters, which fromLatin1 would garble.
TZButton *cpButton(QWidget *parent, const char *name, int textId, const char *text)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(text)), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QComboBox *cpCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// The main window shows its site selector only where the user may change sites; the
// exchange-part windows follow it.
bool cpSiteSelectorShown()
{
    // Without a main window the selector counts as shown, so the site can still be chosen.
    // isHidden tells whether the label itself was hidden, and does not depend on the main window
    // being on screen at the moment.
    TMainForm *main = TMainForm::Instance();
    return !main || (main->lb_site && !main->lb_site->isHidden());
}

// The first empty required box of the list: the required-fields message, the focus on it.
bool cpRequiredFilled(const QList<QComboBox *> &boxes)
{
    // An entry counts as filled only with an id above 0. An empty box has no current data, which
    // converts to 0, so it fails in the same way as a blank entry. The check stops at the first
    // failing box, so one message appears per call.
    for (QComboBox *box : boxes)
        if (box->currentData().toInt() <= 0) {
            AppMessageDlg(GetLangText(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!")), mtCustom,
                          mbOK);
            box->setFocus();
            return false;
        }
    return true;
}

void cpFillSites(QComboBox *box, int siteId)
{
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance())
        FillPartsCombo(box, bd->GetSiteDS(QString(), QString(), 0), "SITE_ID", "SITE_NAME");
    // findData gives -1 for a site that is not in the list, and the maximum turns that into 0, the
    // first entry. Both callers fill the box before connecting its change signal, so this
    // selection starts no reload.
    box->setCurrentIndex(std::max(0, box->findData(siteId)));
}

} // namespace

// ---------------------------------------------------------------- settings

Tchangepart_params_frm::Tchangepart_params_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("changepart_params_frm"));
    setWindowTitle(QStringLiteral("Cseredarab kezelés beállításai"));
    auto *page = new QVBoxLayout(this);
    auto *base = new QGroupBox(QStringLiteral("Alapadatok"), this);
    base->setObjectName(QStringLiteral("gb_base"));
    auto *bf = new QFormLayout(base);
    tv_stock = new QTableWidget(0, 2, base);
    tv_stock->setObjectName(QStringLiteral("tv_stock"));
    tv_stock->setHorizontalHeaderLabels({QStringLiteral("Telephely"), QStringLiteral("Raktár")});
    tv_stock->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv_stock->setSelectionBehavior(QAbstractItemView::SelectRows);
    tv_stock->setSelectionMode(QAbstractItemView::SingleSelection);
    tv_stock->horizontalHeader()->setStretchLastSection(true);
    b_modify = cpButton(base, "b_modify", 2050022, "&Módosít");
    auto *stockRow = new QHBoxLayout;
    stockRow->addWidget(tv_stock, 1);
    stockRow->addWidget(b_modify, 0, Qt::AlignTop);
    bf->addRow(QStringLiteral("Használt csere darabok raktára"), stockRow);
    dbc_artgroup = cpCombo(base, "dbc_artgroup");
    bf->addRow(QStringLiteral("Csere darabok cikkcsoportja"), dbc_artgroup);
    e_deadline_def_sup = new QSpinBox(base);
    e_deadline_def_sup->setObjectName(QStringLiteral("e_deadline_def_sup"));
    e_deadline_other_sup = new QSpinBox(base);
    e_deadline_other_sup->setObjectName(QStringLiteral("e_deadline_other_sup"));
    // A spin box ends at 99 by default, and setValue in load() would silently cut a longer
    // deadline to that limit; with this range a stored 120 stays 120.
    for (QSpinBox *s : {e_deadline_def_sup, e_deadline_other_sup})
        s->setRange(0, 9999);
    bf->addRow(QStringLiteral("Csere darab visszaküldési határidő alapszállítónak"), e_deadline_def_sup);
    bf->addRow(QStringLiteral("Csere darab visszaküldési más szállítónak"), e_deadline_other_sup);
    page->addWidget(base);
    // The box pointers are taken by reference, so each call creates one group and stores its two
    // combos in the members named by the caller. load() and b_okClick() rely on all six being set.
    const auto group = [&](const char *caption, const char *name, QComboBox *&invoice, const char *invoiceName,
                           QComboBox *&stock, const char *stockName) {
        auto *g = new QGroupBox(QString::fromUtf8(caption), this);
        g->setObjectName(QLatin1String(name));
        auto *f = new QFormLayout(g);
        invoice = cpCombo(g, invoiceName);
        stock = cpCombo(g, stockName);
        f->addRow(QStringLiteral("Számlán"), invoice);
        f->addRow(QStringLiteral("Készletváltozás"), stock);
        page->addWidget(g);
    };
    group("Cseredarab ügyfélnek eladás jogcíme", "gb_sell", dbc_sell_invoice, "dbc_sell_invoice", dbc_sell_stock,
          "dbc_sell_stock");
    group("Cseredarab beszerzés jogcíme", "gb_purchase", dbc_purchase_invoice, "dbc_purchase_invoice",
          dbc_purchase_stock, "dbc_purchase_stock");
    group("Cseredarab visszaküldés jogcíme", "gb_return", dbc_return_invoice, "dbc_return_invoice", dbc_return_stock,
          "dbc_return_stock");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    b_ok = cpButton(this, "b_ok", 1000035, "Ok");
    b_cancel = cpButton(this, "b_cancel", 1000036, "Mégsem");
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    page->addLayout(buttons);
    connect(b_modify, &QPushButton::clicked, this, &Tchangepart_params_frm::b_modifyClick);
    // The signal carries the row and column, which the slot does not take; it works from the
    // current row, as it does for the button.
    connect(tv_stock, &QTableWidget::cellDoubleClicked, this, &Tchangepart_params_frm::b_modifyClick);
    connect(b_ok, &QPushButton::clicked, this, &Tchangepart_params_frm::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 640);
    // Loading comes after every widget exists, because load() writes to all the boxes and sets the
    // state of the modify button.
    load();
    FinishCreate();
}

// Fills the choice lists first and then selects the stored ids in them; the other order would find
// nothing to select. An error is shown and ends the loading, but the window still opens with
// whatever was filled before it.
void Tchangepart_params_frm::load()
{
    try {
        if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
            FillPartsCombo(dbc_artgroup, bd->GetArtgroupDS(0, QString(), QString()), "ARTGROUP_ID", "DESCRIPTION");
            // Sales are out (2), purchases and returns in (1); the invoice's (1) and the
            // stock change's (2) booking categories.
            const struct
            {
                QComboBox *box;
                int direction, category;
            } books[] = {{dbc_sell_invoice, 2, 1},     {dbc_sell_stock, 2, 2},     {dbc_purchase_invoice, 1, 1},
                         {dbc_purchase_stock, 1, 2}, {dbc_return_invoice, 1, 1}, {dbc_return_stock, 1, 2}};
            // One call per box: the sell invoice box, for example, asks for direction 2 and
            // category 1, the return stock box for direction 1 and category 2.
            for (const auto &b : books)
                FillPartsCombo(b.box, bd->GetInvbookDS(b.direction, QString(), b.category, 0), "BOOK_ID",
                               "DESCRIPTION");
        }
        const QVariant doc = cpCall("stock.get_changepart_params", {});
        const QVariant stocks = JsonReadVar(doc, QStringLiteral("def_stock"));
        tv_stock->setRowCount(0);
        for (int i = 0; i < JsonCount(stocks); ++i) {
            QVariant row;
            JsonGetItem(stocks, i, row);
            const int r = tv_stock->rowCount();
            tv_stock->insertRow(r);
            // Each row shows names, while the ids travel in the user role: the site id in column
            // 0, the store id in column 1. b_modifyClick() and b_okClick() read the ids from
            // there, so both cells must exist in every row.
            auto *site = new QTableWidgetItem(JsonReadStr(row, QStringLiteral("site_name")));
            site->setData(Qt::UserRole, JsonReadInt(row, QStringLiteral("site_id")));
            auto *stock = new QTableWidgetItem(JsonReadStr(row, QStringLiteral("stock_name")));
            stock->setData(Qt::UserRole, JsonReadInt(row, QStringLiteral("stock_id")));
            tv_stock->setItem(r, 0, site);
            tv_stock->setItem(r, 1, stock);
        }
        // With a row current from the start, the modify button works without a prior click in the
        // table.
        if (tv_stock->rowCount() > 0)
            tv_stock->setCurrentCell(0, 0);
        // A stored id that is missing from the list falls back to the first entry, as a search
        // result of -1 becomes index 0. The key is also read as an integer, so the lists must
        // carry integer ids.
        const auto select = [&doc](QComboBox *box, const char *key) {
            box->setCurrentIndex(std::max(0, box->findData(JsonReadInt(doc, QLatin1String(key)))));
        };
        select(dbc_artgroup, "def_changepart_artgroup");
        select(dbc_sell_invoice, "book_sell_invoice");
        select(dbc_sell_stock, "book_sell_stock");
        select(dbc_purchase_invoice, "book_purchase_invoice");
        select(dbc_purchase_stock, "book_purchase_stock");
        select(dbc_return_invoice, "book_return_invoice");
        select(dbc_return_stock, "book_return_stock");
        e_deadline_def_sup->setValue(JsonReadInt(doc, QStringLiteral("changepart_deadline_def_sup")));
        e_deadline_other_sup->setValue(JsonReadInt(doc, QStringLiteral("changepart_deadline_other_sup")));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // Outside the try block, so the button matches the table after a failed load too.
    b_modify->setEnabled(tv_stock->rowCount() > 0);
}

// Changes the store of the current site row in the table only; nothing is sent until OK, so Cancel
// drops these changes as well.
void Tchangepart_params_frm::b_modifyClick()
{
    const int r = tv_stock->currentRow();
    if (r < 0)
        return;
    // The id goes in as the store to preselect and comes back as the chosen one. When the picker
    // is cancelled, the row keeps its old id and name.
    int stockId = tv_stock->item(r, 1)->data(Qt::UserRole).toInt();
    QString stockName;
    if (!ChooseExchangePartStore(tv_stock->item(r, 0)->data(Qt::UserRole).toInt(), stockId, stockName, this))
        return;
    // Id and text are replaced together, since the text is what the user sees and the id is what
    // gets saved.
    tv_stock->item(r, 1)->setData(Qt::UserRole, stockId);
    tv_stock->item(r, 1)->setText(stockName);
}

// Checks, collects and saves, and closes the window only after the server call has returned
// without an exception. The groups are checked with short-circuiting, so only the first empty box
// is reported and focused.
void Tchangepart_params_frm::b_okClick()
{
    // Each group's required boxes, in the window's order.
    if (!cpRequiredFilled({dbc_artgroup}) || !cpRequiredFilled({dbc_sell_invoice, dbc_sell_stock}) ||
        !cpRequiredFilled({dbc_purchase_invoice, dbc_purchase_stock}) ||
        !cpRequiredFilled({dbc_return_invoice, dbc_return_stock}))
        return;
    QVariantList stocks;
    for (int r = 0; r < tv_stock->rowCount(); ++r) {
        const int stock = tv_stock->item(r, 1)->data(Qt::UserRole).toInt();
        // Both ids are sent as text, and a site without a store gets an empty text instead of a
        // zero: site 3 with store 12 gives "3" and "12", site 3 with store 0 gives "3" and "". The
        // table's own rows are not required fields, so such a site does not block saving.
        stocks << qiro::frontoffice::ScheduleDocument(
            {{QStringLiteral("site_id"), QString::number(tv_stock->item(r, 0)->data(Qt::UserRole).toInt())},
             {QStringLiteral("stock_id"), stock > 0 ? QString::number(stock) : QString()}});
    }
    QVariant stockArray;
    JsonNewArrayOf(stocks, stockArray);
    QVariant doc = qiro::frontoffice::ScheduleDocument({});
    JsonPut(doc, QStringLiteral("def_stock"), stockArray);
    // The lambda writes into the same document that already holds the store list. The keys must
    // match those read in load(), or a setting would not come back the next time.
    const auto put = [&doc](const char *key, const QVariant &value) { JsonPut(doc, QLatin1String(key), value); };
    put("def_changepart_artgroup", dbc_artgroup->currentData().toInt());
    put("changepart_deadline_def_sup", e_deadline_def_sup->value());
    put("changepart_deadline_other_sup", e_deadline_other_sup->value());
    put("book_sell_invoice", dbc_sell_invoice->currentData().toInt());
    put("book_sell_stock", dbc_sell_stock->currentData().toInt());
    put("book_purchase_invoice", dbc_purchase_invoice->currentData().toInt());
    put("book_purchase_stock", dbc_purchase_stock->currentData().toInt());
    put("book_return_invoice", dbc_return_invoice->currentData().toInt());
    put("book_return_stock", dbc_return_stock->currentData().toInt());
    try {
        cpCall("stock.set_changepart_params", {doc});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        // Leaving without accept() keeps the window open with the entries intact, so the user can
        // try again or cancel.
        return;
    }
    accept();
}

// ---------------------------------------------------------------- store dialog

Tchangepart_stock_frm::Tchangepart_stock_frm(int siteId, int stockId, QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("changepart_stock_frm"));
    setWindowTitle(QStringLiteral("Használt csere darabok raktára"));
    auto *page = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    dbc_site = cpCombo(this, "dbc_site");
    dbc_stock = cpCombo(this, "dbc_stock");
    auto *siteLabel = new QLabel(QStringLiteral("Telephely"), this);
    form->addRow(siteLabel, dbc_site);
    form->addRow(QStringLiteral("Raktár"), dbc_stock);
    page->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    b_ok = cpButton(this, "b_ok", 1000035, "Ok");
    b_cancel = cpButton(this, "b_cancel", 1000036, "Mégsem");
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    page->addLayout(buttons);
    // The site must be selected before the stores are filled, because fillStores() reads it from
    // this box.
    cpFillSites(dbc_site, siteId);
    const bool siteShown = cpSiteSelectorShown();
    // Hiding the box and its label does not clear the selection: the hidden site still decides
    // which stores are listed.
    dbc_site->setVisible(siteShown);
    siteLabel->setVisible(siteShown);
    fillStores(stockId);
    // Connected after the first fill, so the store passed in is not lost while the window is
    // built. A later site change passes 0, which selects the blank entry and forces a new choice,
    // as the old store belongs to another site.
    connect(dbc_site, &QComboBox::currentIndexChanged, this, [this] { fillStores(0); });
    connect(b_ok, &QPushButton::clicked, this, &Tchangepart_stock_frm::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// Rebuilds the store list for the chosen site and selects the given store, or the blank entry when
// that store is not among them.
void Tchangepart_stock_frm::fillStores(int stockId)
{
    // The used parts are kept in stores of kind "4" of the chosen site.
    const int site = dbc_site->currentData().toInt();
    // Clearing and refilling would otherwise send an index change for intermediate states of the
    // list.
    const QSignalBlocker quiet(dbc_stock);
    dbc_stock->clear();
    // The blank entry carries id 0, which cpRequiredFilled() treats as not filled, so OK is
    // refused until a real store is chosen.
    dbc_stock->addItem(QString(), 0);
    Tbase_datas_modul *bd = Tbase_datas_modul::Instance();
    TDataSource *source = bd ? bd->GetSiteStockDS(QString::number(site), QStringLiteral("4"), 0, QStringLiteral("N"))
                             : nullptr;
    // A missing data module, source or data set, or one that is not open, leaves the field
    // pointers null. The loop below then does not run and only the blank entry remains.
    const TDataSet *rows = source ? source->DataSet() : nullptr;
    const TField *key = rows && rows->Active() ? rows->FindField(QStringLiteral("STOCK_ID")) : nullptr;
    const TField *name = rows && rows->Active() ? rows->FindField(QStringLiteral("NAME")) : nullptr;
    const TField *siteField = rows && rows->Active() ? rows->FindField(QStringLiteral("SITE_ID")) : nullptr;
    // The id and name columns are needed, the site column is optional. Where it exists, rows of
    // other sites are skipped: with site 3 chosen, a row of site 5 is left out.
    for (int r = 0; key && name && r < rows->RecordCount(); ++r)
        if (!siteField || rows->ValueAt(r, siteField).toInt() == site)
            dbc_stock->addItem(rows->ValueAt(r, name).toString(), rows->ValueAt(r, key).toInt());
    // Store 0 finds the blank entry at index 0; an unknown store gives -1 and is raised to 0, so
    // it ends on the blank entry too.
    dbc_stock->setCurrentIndex(std::max(0, dbc_stock->findData(stockId)));
}

void Tchangepart_stock_frm::b_okClick()
{
    // The site is checked only when the user can see it, since a message about a hidden box could
    // not be acted on. It comes first in the list, so the focus goes to it before the store.
    QList<QComboBox *> required;
    if (dbc_site->isVisible())
        required << dbc_site;
    required << dbc_stock;
    if (!cpRequiredFilled(required))
        return;
    // ChooseExchangePartStore() reads the choice from the store box after exec() returns, so the
    // box must stay unchanged from here on.
    accept();
}

// ---------------------------------------------------------------- monitor

Tchangepart_summary_frm::Tchangepart_summary_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("changepart_summary_frm"));
    setWindowTitle(GetLangText(1013301, QStringLiteral("Cseredarab monitor")));
    // The window owns both data sets and their sources; the sources and the grid views work with
    // plain pointers to them, so the data sets are reloaded or closed but not replaced while the
    // window lives.
    q_summary = std::make_unique<TZRpcClientDBDataset>();
    q_detail = std::make_unique<TZRpcClientDBDataset>();
    m_summarySource = std::make_unique<TDataSource>();
    m_summarySource->SetDataSet(q_summary.get());
    m_detailSource = std::make_unique<TDataSource>();
    m_detailSource->SetDataSet(q_detail.get());

    auto *page = new QVBoxLayout(this);
    auto *criteria = new QGridLayout;
    e_art_number = new TZComboEdit(this);
    e_art_number->setObjectName(QStringLiteral("e_art_number"));
    e_art_name = new QLineEdit(this);
    e_art_name->setObjectName(QStringLiteral("e_art_name"));
    dbc_site = cpCombo(this, "dbc_site");
    auto *siteLabel = new QLabel(QStringLiteral("Telephely"), this);
    b_search = cpButton(this, "b_search", 1005305, "Keresés");
    criteria->addWidget(new QLabel(QStringLiteral("Cikkszám"), this), 0, 0);
    criteria->addWidget(e_art_number, 0, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Megnevezés"), this), 0, 2);
    criteria->addWidget(e_art_name, 0, 3);
    criteria->addWidget(siteLabel, 1, 0);
    criteria->addWidget(dbc_site, 1, 1);
    criteria->addWidget(b_search, 1, 3, Qt::AlignRight);
    page->addLayout(criteria);

    using qiro::masterdata::TRegisterColumn;
    grid_summary = new TZcxGrid(this);
    tv_summary = qiro::masterdata::CreateRegisterView(
        grid_summary,
        {TRegisterColumn{QStringLiteral("SITE_NAME"), 0, QStringLiteral("Telephely")},
         TRegisterColumn{QStringLiteral("ART_NUMBER"), 0, QStringLiteral("Cikkszám")},
         TRegisterColumn{QStringLiteral("AVAILABLE_Q"), 0, QStringLiteral("Bevételezett mennyiség összesen")},
         TRegisterColumn{QStringLiteral("RECEIVED_FROM_DEF_SUP"), 0, QStringLiteral("Bevételezett mennyiség alapszállítótól")},
         TRegisterColumn{QStringLiteral("RECEIVED_FROM_OTHER_SUP"), 0,
                         QStringLiteral("Bevételezett mennyiség más szállítótól")},
         TRegisterColumn{QStringLiteral("SELL_Q"), 0, QStringLiteral("Eladott mennyiség")},
         TRegisterColumn{QStringLiteral("RETURN_Q"), 0, QStringLiteral("Visszavett mennyiség")},
         TRegisterColumn{QStringLiteral("MIN_DEADLINE"), 0, QStringLiteral("Visszaküldési határidő")}},
        m_summarySource.get());
    tv_summary->setObjectName(QStringLiteral("tv_summary"));
    page->addWidget(grid_summary, 1);
    auto *detailButtons = new QHBoxLayout;
    b_all = cpButton(this, "b_all", 0, "Minden mozgás ");
    b_received = cpButton(this, "b_received", 0, "Bevételek");
    b_sold = cpButton(this, "b_sold", 0, "Eladások");
    b_taken_back = cpButton(this, "b_taken_back", 0, "Visszavételek");
    b_returned = cpButton(this, "b_returned", 0, "Visszaküldések");
    b_return_store = cpButton(this, "b_return_store", 0, "Visszavett készlet");
    for (TZButton *b : {b_all, b_received, b_sold, b_taken_back, b_returned, b_return_store})
        detailButtons->addWidget(b);
    detailButtons->addStretch(1);
    page->addLayout(detailButtons);

    gb_detail = new QGroupBox(this);
    gb_detail->setObjectName(QStringLiteral("gb_detail"));
    auto *dl = new QVBoxLayout(gb_detail);
    grid_detail = new TZcxGrid(gb_detail);
    tv_detail = qiro::masterdata::CreateRegisterView(
        grid_detail,
        {TRegisterColumn{QStringLiteral("RECORD_CREATE_DATE"), 0, QStringLiteral("Forgalom dátuma")},
         TRegisterColumn{QStringLiteral("MOVETYPE"), 0, QStringLiteral("Mozgásnem")},
         TRegisterColumn{QStringLiteral("VOUCHER_NUMBER"), 0, QStringLiteral("Bizonylat szám")},
         TRegisterColumn{QStringLiteral("CUS_NAME"), 0, QStringLiteral("Partner")},
         TRegisterColumn{QStringLiteral("SUPLIER_NAME"), 0, QStringLiteral("Alkatrész szállító")},
         TRegisterColumn{QStringLiteral("QUANTITY"), 0, QStringLiteral("Mennyiség")},
         TRegisterColumn{QStringLiteral("AVAIBLE_QUANTITY"), 0, QStringLiteral("Kiadható mennyiség")},
         TRegisterColumn{QStringLiteral("FROM_PLACENAME"), 0, QStringLiteral("Ind. raktárhely")},
         TRegisterColumn{QStringLiteral("TO_PLACENAME"), 0, QStringLiteral("Cél raktárhely")},
         TRegisterColumn{QStringLiteral("RECEIVE_VOUCHER_NUMBER"), 0, QStringLiteral("Bevételi biz. szám")},
         TRegisterColumn{QStringLiteral("RECEIVE_DATE"), 0, QStringLiteral("Bevétel dátuma")},
         TRegisterColumn{QStringLiteral("DEADLINE"), 0, QStringLiteral("Visszaküldési határidő")}},
        m_detailSource.get());
    tv_detail->setObjectName(QStringLiteral("tv_detail"));
    dl->addWidget(grid_detail, 1);
    auto *db = new QHBoxLayout;
    b_view = cpButton(gb_detail, "b_view", 0, "Bizonylat megtekintése");
    b_detail_cancel = cpButton(gb_detail, "b_detail_cancel", 1000036, "Mégsem");
    db->addWidget(b_view);
    db->addStretch(1);
    db->addWidget(b_detail_cancel);
    dl->addLayout(db);
    page->addWidget(gb_detail, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    b_close = cpButton(this, "b_close", 1000037, "&Bezárás");
    bottom->addWidget(b_close);
    page->addLayout(bottom);

    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module the wanted site is 0, and the first entry is taken if that id is not
    // in the list.
    cpFillSites(dbc_site, dm ? dm->CurrentSiteId() : 0);
    const bool siteShown = cpSiteSelectorShown();
    dbc_site->setVisible(siteShown);
    siteLabel->setVisible(siteShown);

    connect(e_art_number, &TZCustomComboEdit::OnButtonClick, this, &Tchangepart_summary_frm::choosePart);
    // textEdited comes only from typing, not from setText() or clear(), so choosePart() can fill
    // both boxes without losing the picked id, and clearing the other box here does not call back.
    // Typing over a picked part drops its id and the paired text; otherwise the search would still
    // go by the old id.
    connect(e_art_number, &QLineEdit::textEdited, this, [this] {
        if (m_artId > 0) {
            m_artId = 0;
            e_art_name->clear();
        }
        criteriaChanged();
    });
    // The mirror of the handler above: editing the name of a picked part drops the id and the
    // number that belonged to it.
    connect(e_art_name, &QLineEdit::textEdited, this, [this] {
        if (m_artId > 0) {
            m_artId = 0;
            e_art_number->clear();
        }
        criteriaChanged();
    });
    connect(dbc_site, &QComboBox::currentIndexChanged, this, [this] { criteriaChanged(); });
    connect(b_search, &QPushButton::clicked, this, &Tchangepart_summary_frm::b_searchClick);
    // Details belong to the row they were loaded for, so moving to another row hides them. While a
    // search is filling the grid, focus changes come from the load and are ignored.
    connect(tv_summary, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_filling)
            hideDetails();
    });
    // The number is the function sent with the detail request; -1 is not sent but makes
    // ShowDetails() ask for the return store instead.
    const struct
    {
        TZButton *button;
        int function;
    } moves[] = {{b_all, 0}, {b_received, 1}, {b_sold, 2}, {b_taken_back, 3}, {b_returned, 4}, {b_return_store, -1}};
    // Button and function are copied into each lambda, because the loop variable is gone when the
    // click comes. The button's text becomes the title of the detail group, trimmed since one
    // caption ends with a blank.
    for (const auto &m : moves)
        connect(m.button, &QPushButton::clicked, this,
                [this, b = m.button, f = m.function] { ShowDetails(f, b->text().trimmed()); });
    connect(b_view, &QPushButton::clicked, this, &Tchangepart_summary_frm::b_viewClick);
    connect(tv_detail, &QAbstractItemView::doubleClicked, this, [this] { b_viewClick(); });
    connect(b_detail_cancel, &QPushButton::clicked, this, &Tchangepart_summary_frm::hideDetails);
    connect(b_close, &QPushButton::clicked, this, &QWidget::close);

    // The default size is set first, so that dimensions loaded afterwards can replace it.
    resize(980, 640);
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this, false, QStringLiteral("changepart_summary"));
    // The layout names are keys shared with closeEvent(); a change of spelling on one side only
    // would separate loading from saving.
    LoadGridLayout(QStringLiteral("CHANHEPART_SUMMARY"), tv_summary);
    LoadGridLayout(QStringLiteral("CHANHEPART_DETAIL"), tv_detail);
    // Puts the new window into the state before a search: no rows, no details, only the search
    // button enabled.
    criteriaChanged();
    FinishCreate();
}

// Defined here, where the included headers give the complete data set types that the owning
// pointers need for deletion.
Tchangepart_summary_frm::~Tchangepart_summary_frm() = default;

// Reads a field of the focused summary row, translating the view's row index into a position in
// the data set. A closed data set, an unknown field or no focused row gives an invalid value,
// which the callers' conversions turn into 0 or an empty text.
QVariant Tchangepart_summary_frm::summaryValue(const char *field) const
{
    const int row = tv_summary->RowPosition(tv_summary->FocusedRowIndex());
    const TField *f = q_summary->Active() ? q_summary->FindField(QLatin1String(field)) : nullptr;
    return f && row >= 0 ? q_summary->ValueAt(row, f) : QVariant();
}

// Results on screen must match the criteria, so any change of them closes the summary and the
// details. The search button becomes the default, so Enter starts the next search, and the
// movement buttons wait for rows.
void Tchangepart_summary_frm::criteriaChanged()
{
    q_summary->Close();
    hideDetails();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    for (TZButton *b : {b_all, b_received, b_sold, b_taken_back, b_returned, b_return_store})
        b->setEnabled(false);
}

// Closing the data set as well as hiding the group makes b_viewClick() return early, so no voucher
// of the former row can be opened.
void Tchangepart_summary_frm::hideDetails()
{
    q_detail->Close();
    gb_detail->hide();
    b_view->setEnabled(false);
}

void Tchangepart_summary_frm::choosePart()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    TItemFormContext context;
    // The selection writes its results through these pointers; the label is a local that is never
    // shown and only catches the part name.
    QLabel name;
    context.partEdit = e_art_number;
    context.nameLabel = &name;
    if (!dm->SelectPartForItem(context, 0, TPartSelectOptions()) || context.partId <= 0)
        return;
    // The id is stored only after a successful pick. A cancelled selection, or one without a part
    // id, returns before this and leaves the results as they were.
    m_artId = context.partId;
    // The pick comes as "number name": the name goes to its own box.
    const QString picked = e_art_number->text().trimmed();
    // Splits at the first blank: "A123 Oil filter" gives number "A123" and name "Oil filter". The
    // text is trimmed beforehand, so a blank is never at position 0; without one the result is -1
    // and the name comes from the label.
    const qsizetype blank = picked.indexOf(u' ');
    if (blank > 0) {
        e_art_number->setText(picked.left(blank));
        e_art_name->setText(picked.mid(blank + 1).trimmed());
    } else {
        e_art_name->setText(name.text());
    }
    criteriaChanged();
}

// Builds the request from the criteria, loads the summary and switches the buttons over from
// searching to showing movements.
void Tchangepart_summary_frm::b_searchClick()
{
    QVariantMap args;
    // A visible site box decides by its selection, and without a valid one no site is sent. When
    // the box is hidden, the current site of the data module is used, if there is one.
    if (dbc_site->isVisible() && dbc_site->currentData().toInt() > 0)
        args.insert(QStringLiteral("site"), dbc_site->currentData().toInt());
    else if (!dbc_site->isVisible())
        if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->CurrentSiteId() > 0)
            args.insert(QStringLiteral("site"), dm->CurrentSiteId());
    // A picked part goes by id, which takes precedence over the number; a typed number is sent
    // only when there is no id. With neither, the request names no part.
    if (m_artId > 0)
        args.insert(QStringLiteral("art_id"), m_artId);
    else if (!e_art_number->text().trimmed().isEmpty())
        args.insert(QStringLiteral("art_number"), e_art_number->text().trimmed());
    try {
        m_filling = true;
        q_summary->LoadJsonResult(cpCall("stock.get_changepart_summary", {qiro::frontoffice::ScheduleDocument(args)}));
        m_filling = false;
    } catch (const std::exception &e) {
        // The flag must be reset on the error path too, or later row changes would no longer hide
        // the details. The search button stays enabled for another attempt.
        m_filling = false;
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    if (q_summary->RecordCount() > 0)
        tv_summary->SetFocusedRowIndex(0);
    hideDetails();
    // Searching again is blocked until criteriaChanged() runs, as the same criteria are already on
    // screen. The movement buttons open only if there is a row to ask about.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    for (TZButton *b : {b_all, b_received, b_sold, b_taken_back, b_returned, b_return_store})
        b->setEnabled(q_summary->RecordCount() > 0);
}

// Loads the movements of the focused row's site and part, or its return store for a negative
// function, and shows them under the given caption.
void Tchangepart_summary_frm::ShowDetails(int function, const QString &caption)
{
    if (!q_summary->Active() || q_summary->RecordCount() == 0)
        return;
    QVariantMap args{{QStringLiteral("site_id"), summaryValue("SITE_ID").toInt()},
                     {QStringLiteral("art_id"), summaryValue("ART_ID").toInt()}};
    const bool returnStore = function < 0;
    // The two requests differ in one argument: function 2 sends "function" with 2, while -1 sends
    // "all" with an empty text and no function.
    if (returnStore)
        args.insert(QStringLiteral("all"), QString());
    else
        args.insert(QStringLiteral("function"), function);
    try {
        q_detail->LoadJsonResult(cpCall(returnStore ? "stock.get_changepart_return_store" : "stock.get_changepart_detail",
                                        {qiro::frontoffice::ScheduleDocument(args)}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // The movement columns for the movements; the deadline for the stock still to return.
    for (const char *field : {"RECORD_CREATE_DATE", "MOVETYPE", "VOUCHER_NUMBER", "CUS_NAME", "QUANTITY",
                              "FROM_PLACENAME", "TO_PLACENAME", "RECEIVE_VOUCHER_NUMBER"})
        if (TZcxGridDBColumn *c = tv_detail->ColumnByFieldName(QLatin1String(field)))
            c->SetVisible(!returnStore);
    // The deadline column is the opposite of the movement columns. Both are set on each call,
    // because the same grid serves both kinds and would otherwise keep the columns of the previous
    // one.
    if (TZcxGridDBColumn *c = tv_detail->ColumnByFieldName(QStringLiteral("DEADLINE")))
        c->SetVisible(returnStore);
    gb_detail->setTitle(caption);
    gb_detail->show();
    if (q_detail->RecordCount() > 0)
        tv_detail->SetFocusedRowIndex(0);
    b_view->setEnabled(q_detail->RecordCount() > 0);
}

// Opens the document behind the focused detail row: the invoice where the row has one of its own,
// the stock voucher otherwise. Double-clicking the grid comes here too, so the checks are needed
// even though the button is disabled without rows.
void Tchangepart_summary_frm::b_viewClick()
{
    if (!q_detail->Active() || q_detail->RecordCount() == 0)
        return;
    const int row = tv_detail->RowPosition(tv_detail->FocusedRowIndex());
    if (row < 0)
        return;
    // A field that the loaded result does not contain reads as 0, which matters because movements
    // and return store come from different calls. Without an invoice id the row thus falls through
    // to the voucher.
    const auto value = [&](const char *field) {
        const TField *f = q_detail->FindField(QLatin1String(field));
        return f ? q_detail->ValueAt(row, f).toInt() : 0;
    };
    const int invoice = value("INV_ID");
    const int movetype = value("MOVETYPE_ID");
    // Moves of kinds 12 and 13 carry an invoice id that is not their document.
    if (invoice != 0 && movetype != 12 && movetype != 13) {
        // For example, invoice id 812 with move kind 3 opens invoice 812, while the same id with
        // kind 12 goes on to the voucher below.
        TSellFormArgs args;
        args.owner = this;
        args.invoiceId = invoice;
        ShowSellForm(args);
        return;
    }
    TPartsServices::ViewMoveVoucher(this, value("VOUCHER_ID"));
}

void Tchangepart_summary_frm::keyPressEvent(QKeyEvent *event)
{
    // The main menu's part information key: the part of the current summary row.
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::NoModifier && q_summary->Active() &&
        q_summary->RecordCount() > 0) {
        // Handled here because a modal window keeps the main menu from receiving the key. The
        // event is accepted even without a data module, so it goes no further.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(summaryValue("ART_NUMBER").toString());
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

void Tchangepart_summary_frm::closeEvent(QCloseEvent *event)
{
    // Size and grid layouts are saved while the window and its views still exist, under the same
    // names the constructor loads them with. The base class then finishes the closing.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this, QStringLiteral("changepart_summary"), true);
    SaveGridLayout(QStringLiteral("CHANHEPART_SUMMARY"), tv_summary);
    SaveGridLayout(QStringLiteral("CHANHEPART_DETAIL"), tv_detail);
    TZForm::closeEvent(event);
}

void ShowExchangePartSettings(QWidget *owner)
{
    // Without an owner the active window becomes the parent, so the modal window stays above the
    // one the user is working in.
    Tchangepart_params_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}

// Returns true only after OK, and writes both output arguments only then; on Cancel the caller's
// id and name are untouched. The incoming id serves as the preselection.
bool ChooseExchangePartStore(int siteId, int &stockId, QString &stockName, QWidget *owner)
{
    Tchangepart_stock_frm form(siteId, stockId, owner ? owner : QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    // OK has already required an id above 0, so an accepted choice never returns the blank entry.
    stockId = form.dbc_stock->currentData().toInt();
    stockName = form.dbc_stock->currentText();
    return true;
}

void ShowExchangePartMonitor(QWidget *owner)
{
    // The window and its loaded data live only for this call: exec() blocks until it is closed,
    // and the next opening starts with an empty summary.
    Tchangepart_summary_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
