/*
 * Searches cash documents and their items by many criteria and lets the user open, print, resend
 * or reverse the documents found. Criteria() takes a snapshot of the controls, the search turns it
 * into a query, and the replies fill a head and an item dataset that feed the two grids. Changing
 * a criterion calls torol(), which empties both datasets, so the rows on show belong to the
 * criteria on show. The head query is remembered, so that the list can be read again after a
 * change, and the row is then found by its guid. Moving between heads sets what the buttons may do
 * and, in the layout with both grids, loads the items.
 */
#include "finance/desks/cashquery.h"

#include "base/clock.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/print/cashdocprint.h"
#include "finance/common/financeservices.h"
#include "finance/desks/currencystock.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/cash/cashreplies.h"
#include "invoicing/cash/cashvoucher.h"
#include "invoicing/eet/czeetcommunication.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/search/billheadersearch.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "controls/zdbchecklist.h"
#include "controls/lookuphelpers.h"
#include "masterdata/registers/invbookingcode.h"
#include "shell/basedatasmodul.h"
#include "shell/mainform.h"
#include "controls/zcomboedit.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QString cqText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QString cqDateText(TZDateEdit *edit)
{
    // The date stays text here; Criteria() sends the short date format beside it so that it can be
    // read.
    return edit->HasDateText() ? edit->MaskedText().trimmed() : QString();
}

qiro::Decimal cqAmount(const QLineEdit *edit)
{
    // Spaces go and the comma becomes a dot: "1 500,50" is parsed as "1500.50".
    QString t = edit->text().simplified();
    t.remove(u' ').remove(QChar(0xa0));
    t.replace(u',', u'.');
    return qiro::Decimal::FromString(t);
}

} // namespace

TpnezForm::TpnezForm(QWidget *owner, const QString &projectCode) : TZForm(owner), m_projectCode(projectCode)
{
    setObjectName(QStringLiteral("pnezForm"));
    setWindowTitle(cqText(1005052, "Pénztár adatok lekérdezése"));
    // The datasets and their sources come first, because the grids built below are bound to them.
    m_heads = std::make_unique<TZRpcClientDBDataset>();
    m_items = std::make_unique<TZRpcClientDBDataset>();
    m_headSource = std::make_unique<TDataSource>();
    m_itemSource = std::make_unique<TDataSource>();
    m_headSource->SetDataSet(m_heads.get());
    m_itemSource->SetDataSet(m_items.get());

    const auto named = [this](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    penztComboBox = named(new QComboBox(this), "penztComboBox");
    // The blank first entry carries id 0, which stands for no chosen desk.
    penztComboBox->addItem(QString(), 0);
    for (const QVariantMap &row : qiro::invoicing::CashDeskRows())
        penztComboBox->addItem(row.value(QStringLiteral("description")).toString(),
                               row.value(QStringLiteral("id")));
    const QStringList kinds =
        DeskItems(1005042, {QStringLiteral("Bevétel bizonylat"), QStringLiteral("Kiadás bizonylat")});
    rb_in = named(new QRadioButton(kinds.at(0), this), "rb_in");
    rb_out = named(new QRadioButton(kinds.at(1), this), "rb_out");
    dattol = named(new TZDateEdit(this), "dattol");
    datig = named(new TZDateEdit(this), "datig");
    sorsz = named(new QLineEdit(this), "sorsz");
    szszEdit = named(new QLineEdit(this), "szszEdit");
    megjEdit = named(new QLineEdit(this), "megjEdit");
    mennytol = named(new QLineEdit(this), "mennytol");
    mennyig = named(new QLineEdit(this), "mennyig");
    e_project = named(new QLineEdit(this), "e_project");
    e_project->setReadOnly(true);
    ComboEdit3 = named(new QLineEdit(this), "ComboEdit3");
    b_customer = NewDeskChooserButton(this, "b_customer");
    dbc_site = NewDeskCheckCombo(this, "dbc_site", "SITE_ID", "SITE_NAME");
    chk_all = named(new QCheckBox(cqText(1003298, "Mind"), this), "chk_all");
    cbjogcimek = NewDeskCheckCombo(this, "cbjogcimek", "book_id", "DESCRIPTION");
    spbjogcim = NewDeskChooserButton(this, "spbjogcim");
    b_prjsel = NewDeskChooserButton(this, "b_prjsel");
    RG_tetel = named(new QComboBox(this), "RG_tetel");
    RG_tetel->addItems(
        DeskItems(1005862, {QStringLiteral("Csak fej adatok"), QStringLiteral("Fej és tétel adatok"),
                            QStringLiteral("Csak tétel adatok")}));
    grgp_manual_doc = named(new QComboBox(this), "grgp_manual_doc");
    grgp_manual_doc->addItems(
        DeskItems(1003718, {QStringLiteral("Igen"), QStringLiteral("Nem"), QStringLiteral("Mind")}));
    // Index 2 is "Mind", the choice that does not restrict. It is set before the signal is
    // connected, so it resets nothing.
    grgp_manual_doc->setCurrentIndex(2);
    cb_curr_manual =
        named(new QCheckBox(cqText(1005958, "Valutás pénztárnál kézzel megadott árfolyamú tételek"), this),
              "cb_curr_manual");
    chk_deposit = named(new QCheckBox(cqText(1005079, "Előleg"), this), "chk_deposit");
    // Deposits can be searched in the items-only layout alone; chbtetelekClick() shows the box
    // there.
    chk_deposit->setVisible(false);

    auto *criteria = new QGridLayout;
    int row = 0;
    // Puts a label into the given column and its control into the next one, on the current row;
    // the caller moves the row on.
    const auto add = [&](int column, const QString &caption, QWidget *w) {
        criteria->addWidget(DeskLabel(caption, w), row, column);
        criteria->addWidget(w, row, column + 1);
    };
    add(0, cqText(1005001, "Pénztár:"), penztComboBox);
    criteria->addWidget(rb_in, row, 2);
    criteria->addWidget(rb_out, row, 3);
    ++row;
    lbl_site = DeskLabel(cqText(1000101, "Telephely"), dbc_site);
    criteria->addWidget(lbl_site, row, 0);
    criteria->addWidget(dbc_site, row, 1);
    criteria->addWidget(chk_all, row, 2);
    ++row;
    add(0, cqText(1005047, "Dátumtól"), dattol);
    add(2, cqText(1005048, "Dátumig"), datig);
    // The period dialog proposes the current month.
    b_interval =
        DeskDateIntervalButton(this, dattol, datig, 4, cqText(1005047, "Dátumtól"), [this] { torol(); });
    criteria->addWidget(b_interval, row, 4);
    ++row;
    add(0, cqText(1005012, "Partner"), ComboEdit3);
    criteria->addWidget(b_customer, row, 2);
    ++row;
    add(0, cqText(1005013, "Bizonylatszám"), sorsz);
    add(2, cqText(1005018, "Számlaszám"), szszEdit);
    ++row;
    add(0, cqText(1005038, "Megjegyzés"), megjEdit);
    lbl_project = DeskLabel(cqText(1000104, "Projekt"), e_project);
    criteria->addWidget(lbl_project, row, 2);
    criteria->addWidget(e_project, row, 3);
    criteria->addWidget(b_prjsel, row, 4);
    ++row;
    lbl_jogcimek = DeskLabel(cqText(1005191, "Jogcimek"), cbjogcimek);
    criteria->addWidget(lbl_jogcimek, row, 0);
    criteria->addWidget(cbjogcimek, row, 1, 1, 3);
    criteria->addWidget(spbjogcim, row, 4);
    ++row;
    add(0, cqText(1005010, "Érték"), mennytol);
    criteria->addWidget(mennyig, row, 2, 1, 2);
    ++row;
    criteria->addWidget(RG_tetel, row, 1);
    add(2, cqText(1012923, "Nem Qiro-ban rögzített kézi pénztárbizonylat"), grgp_manual_doc);
    ++row;
    criteria->addWidget(cb_curr_manual, row, 0, 1, 3);
    criteria->addWidget(chk_deposit, row, 3);

    m_headGrid = new TZcxGrid(this);
    pDBGrid = m_headGrid->CreateView();
    pDBGrid->setObjectName(QStringLiteral("pDBGrid"));
    AddDeskColumns(pDBGrid, {{"BIZSZ", 1005013, "Bizonylatszám"},
                             {"cash_machine_num", 2002285, "Pénzt.gép szám"},
                             {"CUS_NAME", 1005012, "Partner"},
                             {"document_date", 1005029, "Dátum"},
                             {"document_amount", 1005010, "Összeg"},
                             {"document_amount_curr", 1005637, "Dev. összeg"},
                             {"ISO_CODE", 1000106, "Devizanem"},
                             {"in_out_desc", 1005011, "Tipus"},
                             {"memo", 1005016, "Szöveg"},
                             {"document_print_count", 1010063, "Nyomtatás"},
                             {"UGYN", 1005687, "Ügyintéző"},
                             {"STORNO", 1000589, "Storno"},
                             {"STORNOZOTT", 1003300, "Stornózott"},
                             {"cash_reg_paid_by_cash", 2003091, "Készpénz"},
                             {"cash_reg_paid_by_card_amount", 2003092, "Kártya"}});
    pDBGrid->ColumnByFieldName(QStringLiteral("BIZSZ"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    // These formats touch the display only: the first amount is shown without decimals, the
    // currency amount with two.
    pDBGrid->ColumnByFieldName(QStringLiteral("document_amount"))->DisplayFormat =
        QStringLiteral(",##0;-,##0");
    pDBGrid->ColumnByFieldName(QStringLiteral("document_amount_curr"))->DisplayFormat =
        QStringLiteral(",##0.00;-,##0.00");
    // The three cash register columns stay hidden when the parameter is off, and also when there
    // is no data module to ask.
    if (!Tdata_mod::Instance() ||
        !Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("paragon_create_from_cashier")))
        for (const char *f : {"cash_machine_num", "cash_reg_paid_by_cash", "cash_reg_paid_by_card_amount"})
            pDBGrid->ColumnByFieldName(QLatin1String(f))->SetVisible(false);
    pDBGrid->SetMultiSelect(true);
    pDBGrid->SetDataSource(m_headSource.get());
    // Documents of another site stand out.
    pDBGrid->OnCustomDrawRow = [this](int r, bool selected, QColor &, QColor &brush) {
        // The grid sorts its rows, so a grid row has to be turned into a dataset position before
        // its site can be read. A negative position has no record behind it, and a selected row
        // keeps its selection colour.
        const int position = pDBGrid->RowPosition(r);
        const TField *site = m_heads->FindField(QStringLiteral("SITE_CODE"));
        if (selected || position < 0 || !site)
            return;
        // "-" is the one SITE_CODE that leaves the row in its normal colour.
        if (m_heads->ValueAt(position, site).toString() != QLatin1String("-"))
            brush = QColor(0xFF, 0xE1, 0xE1);
    };

    m_itemGrid = new TZcxGrid(this);
    tetgrid = m_itemGrid->CreateView();
    tetgrid->setObjectName(QStringLiteral("tetgrid"));
    AddDeskColumns(tetgrid, {{"ref_document_number", 1005156, "Számlaszám"},
                             {"item_description", 1005157, "Megjegyzés"},
                             {"booking_code", 9200179, "Jkod"},
                             {"pretence_description", 1005158, "Jogcím"},
                             {"item_amount_f", 1005034, "Összeg"},
                             {"item_amount_curr_f", 1005036, "Dev. összeg"},
                             {"cus_name", 1005012, "Partner"},
                             {"proj_name", 1000104, "Projekt"},
                             {"document_number", 1005013, "Bizonylatszám"},
                             {"document_date", 1005029, "Dátum"}});
    tetgrid->ColumnByFieldName(QStringLiteral("item_amount_f"))->DisplayFormat = QStringLiteral(",##0;-,##0");
    tetgrid->ColumnByFieldName(QStringLiteral("item_amount_curr_f"))->DisplayFormat =
        QStringLiteral(",##0.00;-,##0.00");
    // The two amounts are summed in the footer and per group.
    for (const char *f : {"item_amount_f", "item_amount_curr_f"}) {
        tetgrid->ColumnByFieldName(QLatin1String(f))->FooterKind = qiro::grid::skSum;
        tetgrid->ColumnByFieldName(QLatin1String(f))->GroupFooterKind = qiro::grid::skSum;
    }
    tetgrid->SetDataSource(m_itemSource.get());

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->addWidget(m_headGrid);
    m_splitter->addWidget(m_itemGrid);

    const auto button = [&](const char *name, int id, const char *caption) {
        auto *b = new QPushButton(cqText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        // No button made here answers Enter by itself; the search button is made the default
        // explicitly below.
        b->setAutoDefault(false);
        return b;
    };
    keresBitBtn = button("keresBitBtn", 1005045, "Keresés");
    ftorlBitBtn = button("ftorlBitBtn", 1005046, "Feltétel törlés");
    stornobtn = button("stornobtn", 1005007, "Stornó");
    PrintBtn = button("PrintBtn", 1005006, "Nyomtatás");
    bt_ujrakuld = button("bt_ujrakuld", 1005787, "Ujraküldés");
    rbtetel = button("rbtetel", 1005777, "&Biz.megtekint");
    b_paragon_mod = button("b_paragon_mod", 1012901, "Blokk módosítás");
    listaBitBtn = button("listaBitBtn", 1005044, "Lista");
    BT_anal = button("BT_anal", 1005935, "Anal");
    BT_anal->setVisible(false);
    kilepbtn = button("kilepbtn", 1005022, "Kilép");
    keresBitBtn->setDefault(true);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {keresBitBtn, ftorlBitBtn, stornobtn, PrintBtn, bt_ujrakuld, rbtetel, b_paragon_mod,
                           BT_anal, listaBitBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(kilepbtn);
    auto *hint =
        new QLabel(cqText(1005150, "Bizonylat megtekintése, modositása <ENTER>   Kilépés <ESC> Lista <ALT P> "
                                   "Storno <ALT F8> Nyomtatás <ALT N> Új keresés <ALT J> "),
                   this);
    hint->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    resize(1100, 660);

    connect(keresBitBtn, &QPushButton::clicked, this, &TpnezForm::keresBitBtnClick);
    connect(ftorlBitBtn, &QPushButton::clicked, this, &TpnezForm::ftorlBitBtnClick);
    connect(stornobtn, &QPushButton::clicked, this, &TpnezForm::stornobtnClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TpnezForm::PrintBtnClick);
    connect(rbtetel, &QPushButton::clicked, this, &TpnezForm::rbtetelClick);
    connect(bt_ujrakuld, &QPushButton::clicked, this, &TpnezForm::bt_ujrakuldClick);
    connect(kilepbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(listaBitBtn, &QPushButton::clicked, this, [this] {
        // Layout 0 lists the heads and layout 2 the items. Layout 1 shows both grids and takes the
        // one focused last, which eventFilter() remembers because a click on this button can move
        // the focus away.
        const int layoutKind = RG_tetel->currentIndex();
        const bool items = layoutKind == 2 || (layoutKind == 1 && m_itemsFocusedLast);
        ShowGridExportPrint(this, items ? static_cast<QWidget *>(tetgrid) : pDBGrid,
                            cqText(1005052, "Pénztár adatok lekérdezése"), m_description, true, true);
    });
    connect(b_paragon_mod, &QPushButton::clicked, this, [this] {
        // The dialog is narrowed to the one invoice of the focused row. q_tetelekAfterScroll()
        // shows this button only where inv_id is above 0.
        TInvoiceHeaderSearchArgs args;
        args.owner = this;
        args.onlyInvId = headText("inv_id").toInt();
        args.directSearch = true;
        args.action = QStringLiteral("M");
        ShowInvoiceHeaderSearch(args);
    });
    connect(BT_anal, &QPushButton::clicked, this, [this] {
        if (m_items->Active() && !m_items->IsEmpty())
            ShowCurrencyStockAnalysis(this, m_items->FieldByName(QStringLiteral("guid"))->AsString(),
                                      QStringLiteral("C"),
                                      m_items->FieldByName(QStringLiteral("in_out"))->AsInteger());
    });
    // Whether the analysis button applies depends on the focused item, so it is decided again at
    // each move.
    m_items->AfterScroll = [this](TDataSet *) { updateAnal(); };
    connect(pDBGrid, &QAbstractItemView::doubleClicked, this, [this] { rbtetelClick(); });
    pDBGrid->installEventFilter(this);
    tetgrid->installEventFilter(this);
    ComboEdit3->installEventFilter(this);
    e_project->installEventFilter(this);
    connect(RG_tetel, &QComboBox::currentIndexChanged, this, [this] { chbtetelekClick(); });
    connect(chk_deposit, &QCheckBox::clicked, this, [this] { torol(); });
    // textEdited is sent for typing and not for text set by code, so filling or clearing these
    // fields in the program does not reset the search through them.
    for (QLineEdit *e : {megjEdit, mennytol, mennyig})
        connect(e, &QLineEdit::textEdited, this, [this] { torol(); });
    // A number searched for clears the dates: it is looked up in the working year.
    for (QLineEdit *e : {sorsz, szszEdit})
        connect(e, &QLineEdit::textEdited, this, [this](const QString &t) {
            // Emptying the number again does not bring the dates back; they remain cleared.
            torol();
            if (!t.isEmpty()) {
                dattol->SetDate(NoDate);
                datig->SetDate(NoDate);
            }
        });
    for (TZDateEdit *e : {dattol, datig})
        connect(e, &TZDateEdit::OnChange, this, [this] { torol(); });
    connect(penztComboBox, &QComboBox::currentIndexChanged, this, [this] { torol(); });
    // A typed name is no chosen customer.
    connect(ComboEdit3, &QLineEdit::textEdited, this, [this] {
        // Text written into the field by code does not come through here, so a chosen customer
        // keeps the id until the user types.
        m_customerId = 0;
        torol();
    });
    connect(b_customer, &QPushButton::clicked, this, &TpnezForm::b_customerClick);
    connect(b_prjsel, &QPushButton::clicked, this, &TpnezForm::b_prjselClick);
    // The sites: the user's, the session's checked; the desks follow the choice.
    TMainForm *main = TMainForm::Instance();
    // isHidden() tells whether the widget itself is hidden, regardless of whether its window is on
    // screen. The site controls follow the state of e_brand.
    const bool sitesShown = main && main->e_brand && !main->e_brand->isHidden();
    for (QWidget *w : std::initializer_list<QWidget *>{dbc_site, chk_all, lbl_site})
        w->setVisible(sitesShown);
    if (sitesShown) {
        try {
            dbc_site->SetListSource(Tbase_datas_modul::Instance()->GetUserSitesDS());
            OpenLookupListQuiet(dbc_site);
            CheckComboSelectKeys(dbc_site, QString::number(Tdata_mod::Instance()->CurrentSiteId()),
                                 QStringLiteral(","), true);
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
        // Called by hand because OnCloseUp is connected only below, and the desk list must already
        // match the checked site.
        sitesChanged();
    }
    connect(dbc_site, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { sitesChanged(); });
    connect(chk_all, &QCheckBox::clicked, this, [this](bool checked) {
        // Unticking the box leaves the checked sites as they are.
        if (!checked)
            return;
        // Walks the whole site list and checks all its keys in one go, as in "1,2,3".
        if (TDataSet *sites = dbc_site->ListSource() ? dbc_site->ListSource()->DataSet() : nullptr) {
            QStringList all;
            for (sites->First(); !sites->Eof(); sites->Next())
                all << sites->FieldByName(QStringLiteral("SITE_ID"))->AsString();
            CheckComboSelectKeys(dbc_site, all.join(u','), QStringLiteral(","), true);
        }
        sitesChanged();
    });
    connect(chk_deposit, &QCheckBox::clicked, this, [this] { sitesChanged(); });
    connect(spbjogcim, &QPushButton::clicked, this, [this] {
        // The direction code is the same throughout the form: 1 for income, 2 for expense, 0 when
        // neither button is checked, as at the start.
        const int kind = rb_in->isChecked() ? 1 : rb_out->isChecked() ? 2 : 0;
        AddBookingCodeToCheckCombo(cbjogcimek, kind, 5);
        torol();
    });
    connect(grgp_manual_doc, &QComboBox::currentIndexChanged, this, [this] { torol(); });
    connect(cbjogcimek, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { torol(); });
    connect(cb_curr_manual, &QCheckBox::clicked, this, [this] { torol(); });
    for (QRadioButton *b : {rb_in, rb_out})
        connect(b, &QRadioButton::clicked, this, [this] {
            // The booking codes on offer depend on the direction, so they are loaded anew along
            // with the reset.
            torol();
            loadBookingCodes();
        });
    m_heads->AfterScroll = [this](TDataSet *) {
        // Loading a result can move the cursor. Without this test such moves could ask the server
        // for items while the list is still being filled; runHeadQuery() makes the one call needed
        // at the end.
        if (!m_loading)
            q_tetelekAfterScroll();
    };

    const QDate today = qiro::ClockNow().date();
    // The search starts with today for both ends of the period.
    dattol->SetDate(qiro::ToDateTime(today));
    datig->SetDate(qiro::ToDateTime(today));
    // When the form is opened for a project, the name is shown, or the code if no name is found.
    // The project fields are on show only in layouts with items, hence the switch to layout 1.
    if (!m_projectCode.isEmpty()) {
        const QString name = TNeighbourServices::GetProjectName(m_projectCode);
        e_project->setText(name.isEmpty() ? m_projectCode : name);
        RG_tetel->setCurrentIndex(1);
    }
    // Needed for the plain opening, where the layout index stays 0 and sends no change signal. It
    // runs last because it touches the grids, the labels and the buttons.
    chbtetelekClick();
}

TpnezForm::~TpnezForm() = default;

bool TpnezForm::eventFilter(QObject *watched, QEvent *event)
{
    // Focus on anything other than the two grids leaves the memory unchanged, so the list button
    // still finds the grid used last.
    if (event->type() == QEvent::FocusIn && (watched == tetgrid || watched == pDBGrid))
        m_itemsFocusedLast = watched == tetgrid;
    // Leaving the field with a typed name but no chosen customer opens the chooser. An empty field
    // is left alone, since it means no restriction.
    if (watched == ComboEdit3)
        DeskChooseOnLeave(this, event, ComboEdit3, m_customerId != 0, kilepbtn, [this] {
            if (m_customerId == 0 && !ComboEdit3->text().trimmed().isEmpty())
                b_customerClick();
        });
    // The project field is read-only, so Delete is the key that empties it. The stored code has to
    // go with the text, and the key is consumed.
    if (watched == e_project && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_projectCode.clear();
        e_project->clear();
        torol();
        return true;
    }
    if (watched == pDBGrid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Returning true consumes Enter, so it does not travel on to the dialog, where it could
        // press the default search button. With an empty list the key takes its normal way.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !m_heads->IsEmpty()) {
            rbtetelClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void TpnezForm::keyPressEvent(QKeyEvent *event)
{
    // Enter moves to the next field, and with Shift to the previous one. The event ends here,
    // because QDialog would otherwise press the default button.
    if (DeskEnterStepsFocus(this, event, pDBGrid)) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

QString TpnezForm::headText(const char *field) const
{
    // A closed dataset or a missing field gives an empty string. Callers rely on that: toInt()
    // then yields 0 and the text comparisons fail without a separate test.
    const TField *f = m_heads->Active() ? m_heads->FindField(QLatin1String(field)) : nullptr;
    return f ? f->AsString() : QString();
}

TCashQueryCriteria TpnezForm::Criteria() const
{
    // Collects the state of the controls at this moment without changing anything;
    // keresBitBtnClick() and tet_nyit() both build their queries from it.
    TCashQueryCriteria c;
    c.inOut = rb_in->isChecked() ? 1 : rb_out->isChecked() ? 2 : 0;
    c.dateFrom = cqDateText(dattol);
    c.dateTo = cqDateText(datig);
    c.shortDateFormat = TFormatSettings::Current().ShortDateFormat;
    c.documentNumber = sorsz->text().trimmed();
    c.invoiceNumber = szszEdit->text().trimmed();
    c.memo = megjEdit->text().trimmed();
    c.manualDocument = grgp_manual_doc->currentIndex();
    c.valueFrom = cqAmount(mennytol);
    c.valueTo = cqAmount(mennyig);
    c.cashDeskId = penztComboBox->currentData().toInt();
    // The code counts only while the field shows a project, so an emptied field means no
    // restriction.
    c.projectId = e_project->text().isEmpty() ? QString() : m_projectCode;
    c.customerId = m_customerId;
    c.siteCondition = m_siteCondition;
    // Booking codes apply to items. In the layout with heads only the list is hidden, and codes
    // still checked in it must not narrow the search unseen.
    if (!cbjogcimek->isHidden())
        for (const QString &key : CheckComboSelectedKeys(cbjogcimek))
            c.pretenceIds << key.toInt();
    c.manualRate = cb_curr_manual->isChecked();
    c.deposit = chk_deposit->isChecked();
    // A default year above 0 from the ini values wins; with 0 there the current year is used.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        c.workingYear =
            dm->IniFileValues().default_year > 0 ? dm->IniFileValues().default_year : dm->CurrentYear();
    // These words are sent along so that the rows come back with descriptions in the user's
    // language.
    c.inStr = cqText(1006108, "Bevét");
    c.outStr = cqText(1006109, "Kiadás");
    c.stornoStr = cqText(1000589, "Storno");
    c.stornozottStr = cqText(1003300, "Stornózott");
    return c;
}

void TpnezForm::torol()
{
    // Rows found with the old criteria must not stay on show beside the new ones. The search
    // becomes possible again, and the buttons that act on a row are hidden until a new search
    // brings rows. Calling it several times in a row does no harm, which matters because one user
    // action can reach it by more than one signal.
    m_heads->Close();
    m_items->Close();
    keresBitBtn->setEnabled(true);
    keresBitBtn->setDefault(true);
    ftorlBitBtn->setVisible(true);
    for (QPushButton *b : {PrintBtn, rbtetel, bt_ujrakuld, stornobtn, b_paragon_mod, BT_anal})
        b->setVisible(false);
}

void TpnezForm::chbtetelekClick()
{
    // The index means 0 for heads only, 1 for both and 2 for items only; the grids and the item
    // criteria follow from it.
    const int kind = RG_tetel->currentIndex();
    torol();
    m_headGrid->setVisible(kind != 2);
    m_itemGrid->setVisible(kind != 0);
    tetgrid->setEnabled(kind != 0);
    // Criteria() reads this box even while it is hidden, so it must be unchecked when its layout
    // is left. Unchecking by code sends no clicked signal.
    if (kind != 2)
        chk_deposit->setChecked(false);
    chk_deposit->setVisible(kind == 2);
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbjogcimek, spbjogcim, lbl_jogcimek, e_project, lbl_project, b_prjsel})
        w->setVisible(kind != 0);
    loadBookingCodes();
}

void TpnezForm::sitesChanged()
{
    torol();
    QList<int> sites;
    // isHidden() and not isVisible(): the constructor calls this before the window is on screen,
    // when isVisible() is still false for all its controls.
    if (!dbc_site->isHidden())
        for (const QString &key : CheckComboSelectedKeys(dbc_site))
            sites << key.toInt();
    QStringList ids;
    for (int site : sites)
        ids << QString::number(site);
    // Site 3 alone gives "site_id = 3", sites 3 and 5 give "site_id in(3,5)", and no site gives no
    // condition. The keys went through toInt(), so only numbers get into the text.
    m_siteCondition = sites.isEmpty()     ? QString()
                      : sites.size() == 1 ? QStringLiteral("site_id = ") + ids.first()
                                          : QStringLiteral("site_id in(") + ids.join(u',') + u')';
    // The desks of the chosen sites; without a choice the session's desks.
    const QSignalBlocker block(penztComboBox);
    // Clearing and refilling the list changes its index, which would call torol() again; the
    // blocker above holds those signals back, and the reset at the top has already been done.
    penztComboBox->clear();
    penztComboBox->addItem(QString(), 0);
    if (sites.isEmpty()) {
        for (const QVariantMap &r : qiro::invoicing::CashDeskRows())
            penztComboBox->addItem(r.value(QStringLiteral("description")).toString(), r.value(QStringLiteral("id")));
        return;
    }
    // The query brings the desks of all sites and the loop keeps those of the chosen ones. A desk
    // without a name in the user's language shows its own ptar_nev. The keys are in upper case
    // here, unlike those of CashDeskRows().
    for (const QVariantMap &r : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select ptar_id, nvl(paramsname('PTAR_ROGZ', :plang, ptar_id), ptar_nev) description, "
                            "site_id from ptar_rogz where deleted is null order by ptar_id"),
             {{QStringLiteral("plang"), qiro::masterdata::RegisterLanguageId()}}))
        if (sites.contains(r.value(QStringLiteral("SITE_ID")).toInt()))
            penztComboBox->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(), r.value(QStringLiteral("PTAR_ID")));
}

void TpnezForm::loadBookingCodes()
{
    // Runs again after a change of layout or direction, so that the codes match the checked
    // direction.
    LoadDeskBookingCodes(this, cbjogcimek, rb_in->isChecked() ? 1 : rb_out->isChecked() ? 2 : 0, 5);
}

void TpnezForm::keresBitBtnClick()
{
    // One snapshot serves the head query and the description. m_description gathers the criteria
    // as text and later goes with the printed list.
    const TCashQueryCriteria c = Criteria();
    m_description = QStringLiteral(" ");
    if (c.cashDeskId > 0)
        m_description += cqText(1005001, "Pénztár:") + penztComboBox->currentText() + u';';
    if (c.inOut > 0)
        m_description += (c.inOut == 1 ? rb_in : rb_out)->text() + u';';
    try {
        // With items only, no head query runs. The heads are closed at this point, since changing
        // the layout or a criterion closes them, and that makes tet_nyit() search by the criteria.
        if (RG_tetel->currentIndex() == 2) {
            tet_nyit();
            if (tetgrid->isEnabled())
                tetgrid->setFocus();
        } else {
            // Kept in a member so that runHeadQuery() can repeat the same search after printing,
            // editing or a reversal.
            m_headQuery = BuildCashHeadQuery(c);
            if (!c.dateFrom.isEmpty() || !c.dateTo.isEmpty())
                m_description += c.dateFrom + u'-' + c.dateTo + u'-';
            if (!c.documentNumber.isEmpty())
                m_description +=
                    cqText(1005013, "Bizonylatszám") + QStringLiteral(": ") + c.documentNumber + u';';
            // Index 0 adds ": Y" and index 1 adds ": N"; index 2 restricts nothing and is left
            // out.
            if (c.manualDocument < 2)
                m_description += cqText(1012923, "Nem Qiro-ban rögzített kézi pénztárbizonylat") +
                                 (c.manualDocument == 0 ? QStringLiteral(": Y") : QStringLiteral(": N"));
            if (c.customerId > 0)
                m_description +=
                    cqText(1005012, "Partner") + QStringLiteral(": ") + ComboEdit3->text().trimmed() + u';';
            if (!c.invoiceNumber.isEmpty())
                m_description +=
                    cqText(1005018, "Számlaszám") + QStringLiteral(": ") + c.invoiceNumber + u';';
            runHeadQuery();
            // Visibility depends on whether there are rows at all; which of the buttons are
            // enabled was set for the focused row inside runHeadQuery().
            const bool rows = !m_heads->IsEmpty();
            for (QPushButton *b : {PrintBtn, rbtetel, bt_ujrakuld, stornobtn})
                b->setVisible(rows);
            pDBGrid->setFocus();
        }
    } catch (const std::exception &e) {
        // Leaving here keeps the search button enabled, so the same search can be tried again.
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // The same criteria need no second search; torol() enables the button once something changes.
    keresBitBtn->setEnabled(false);
}

void TpnezForm::runHeadQuery()
{
    // While this is set, moves of the cursor do not load items. It is cleared on the error path
    // too, before the error goes on to the caller; otherwise later moves would be ignored for
    // good.
    m_loading = true;
    try {
        // Needs m_headQuery from an earlier search. Callers that want to return to a row must note
        // its guid beforehand, because the cursor ends on the first record.
        m_heads->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("cash_document.get_cash_document_list"), {m_headQuery}));
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    pDBGrid->ApplyArrangement();
    m_heads->First();
    // Called outright so that the buttons are set even when the result is empty.
    q_tetelekAfterScroll();
}

void TpnezForm::tet_nyit()
{
    TZRpcClientDBSession *session = Tdata_mod::Instance()->GetAppSession();
    // The state of the heads picks the source: open heads give the items of the focused document
    // by its guid, closed heads give a search by the criteria. An empty head list closes the
    // items, so none stay from a former document.
    if (m_heads->Active()) {
        if (m_heads->IsEmpty())
            m_items->Close();
        else
            m_items->LoadJsonResult(session->Call(
                QStringLiteral("cash_document.get_cache_document_item_datas"), {headText("GUID")}));
    } else {
        // In this layout the period joins the description here, as the head branch of the search
        // is not run.
        const TCashQueryCriteria c = Criteria();
        m_description += c.dateFrom + u'-' + c.dateTo + u';';
        m_items->LoadJsonResult(session->Call(
            QStringLiteral("cash_document.get_cache_document_and_item_list"), {BuildCashItemQuery(c)}));
    }
    tetgrid->ApplyArrangement();
    // keresBitBtnClick() looks at this state before it gives the grid the focus.
    tetgrid->setEnabled(m_items->Active() && !m_items->IsEmpty() && RG_tetel->currentIndex() != 0);
    updateAnal();
}

void TpnezForm::updateAnal()
{
    // A currency item's stock parcels.
    const bool items = m_items->Active() && !m_items->IsEmpty() && RG_tetel->currentIndex() != 0;
    // With HUF as the default currency, an EUR item shows the button and a HUF item hides it. The
    // items flag is tested first, so no field is read from an empty dataset.
    BT_anal->setVisible(items && m_items->FieldByName(QStringLiteral("currency_iso_code"))->AsString() !=
                                     Tdata_mod::Instance()->DefaultCurrencyData().currency_iso_code);
}

void TpnezForm::q_tetelekAfterScroll()
{
    // Sets the buttons for the focused head. It must also run for an empty list, where rows is
    // false and they are disabled.
    const bool rows = m_heads->Active() && !m_heads->IsEmpty();
    const QString manual = headText("is_manually_recorded_document");
    // A reversal needs a row with an empty storno field, dep equal to 0 and the user's right.
    // stornobtnClick() checks the row again, because this is only the state of the button.
    stornobtn->setEnabled(rows && headText("storno").isEmpty() && headText("dep").toInt() == 0 &&
                          HasRight(QStringLiteral("cashier_storno"), false));
    // Printing is open to documents with an empty is_manually_recorded_document or with "C" in it.
    PrintBtn->setEnabled(rows && (manual.isEmpty() || manual == QLatin1String("C")));
    for (QPushButton *b : {listaBitBtn, bt_ujrakuld, rbtetel})
        b->setEnabled(rows);
    b_paragon_mod->setVisible(rows && headText("inv_id").toInt() > 0);
    // Layout 0 shows no items and layout 2 has no heads to follow, so items are loaded per head in
    // layout 1 alone. An error is reported here and goes no further.
    if (RG_tetel->currentIndex() == 1) {
        try {
            tet_nyit();
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    }
}

QVariantMap TpnezForm::deskOf(int deskId) const
{
    return qiro::invoicing::CashDeskRow(deskId);
}

bool TpnezForm::locateGuid(const QString &guid)
{
    // Gives false for an empty guid, a closed list or a guid not among the rows, so callers can
    // use the answer without testing these first.
    return !guid.isEmpty() && m_heads->Active() && m_heads->Locate(QStringLiteral("guid"), guid, {});
}

void TpnezForm::rbtetelClick()
{
    if (!m_heads->Active() || m_heads->IsEmpty())
        return;
    const int invoice = headText("INV_ID").toInt();
    // A receipt with no manual mark is opened as its invoice: the supplier's when inv_in_out is 1,
    // a sales invoice otherwise. Any other row goes on to the cash voucher below.
    if (headText("is_receipt") == QLatin1String("y") && headText("is_manually_recorded_document").isEmpty()) {
        if (headText("inv_in_out").toInt() == 1) {
            TPartsServices::ShowSupplierInvoice(this, 0, invoice);
        } else {
            int id = invoice;
            ShowSellInvoice(this, 0, id, QString(), false, true, false, false, false, false, 0, false, false,
                            QString());
        }
        return;
    }
    const QVariantMap desk = deskOf(headText("tid").toInt());
    // The print type and the decimals come from the desk's own record, the rest from the focused
    // row.
    TCashVoucherArgs args;
    args.cashDeskId = headText("tid").toInt();
    args.kind = headText("beki");
    args.currencyId = headText("currency_id").toInt();
    args.printType = desk.value(QStringLiteral("print_typ")).toInt();
    args.decimals = desk.value(QStringLiteral("dec")).toInt();
    args.documentGuid = headText("GUID");
    args.editable = true;
    if (ShowCashVoucher(this, args)) {
        // The guid is taken from the arguments, because reading the list again replaces the row it
        // was opened from.
        const QString guid = args.documentGuid;
        try {
            runHeadQuery();
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            return;
        }
        locateGuid(guid);
    }
}

void TpnezForm::printRow()
{
    const QVariantMap desk = deskOf(headText("tid").toInt());
    const int printType = desk.value(QStringLiteral("print_typ")).toInt();
    // Noted before anything is printed: after runHeadQuery() the cursor stands on the first record
    // and headText() would answer for that one.
    const QString guid = headText("GUID");
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString country = dm->DefaultCountryData().country_code_iso_code.toUpper();
    const bool sk = country == QLatin1String("SK");
    // This Slovak case goes straight to print: neither the clerk nor the receipt flag is looked
    // at, and the list is not read again.
    if (sk && !headText("cashmachine").isEmpty()) {
        PrintCashDocument(guid, printType, false);
        return;
    }
    // Takes documents that are no receipts and, for Slovakia, receipts as well. What is left after
    // this block is a receipt in another country, which is shown as its invoice.
    if (headText("is_receipt") != QLatin1String("y") || sk) {
        // A document nobody recorded has no clerk to sign it and is not printed.
        if (headText("ugyn").isEmpty())
            return;
        PrintCashDocument(guid, printType, false);
        // Reading the list again brings the print count up to date, and the cursor then goes back
        // to the printed document.
        runHeadQuery();
        locateGuid(guid);
        return;
    }
    const int invoice = headText("INV_ID").toInt();
    // With inv_in_out equal to 1 the supplier invoice opens, except for CZ, where the sales
    // invoice is opened as for the other values.
    if (headText("inv_in_out").toInt() == 1 && country != QLatin1String("CZ")) {
        TPartsServices::ShowSupplierInvoice(this, 0, invoice);
    } else {
        int id = invoice;
        ShowSellInvoice(this, 0, id, QString(), false, true, false, false, false, false, 0, false, false,
                        QString());
    }
}

void TpnezForm::PrintBtnClick()
{
    if (!m_heads->Active() || m_heads->IsEmpty())
        return;
    try {
        // printRow() lets its errors through; they are reported here, and in a reversal by
        // stornobtnClick().
        printRow();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void TpnezForm::stornobtnClick()
{
    if (!m_heads->Active() || m_heads->IsEmpty() || !stornobtn->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The deciding fields are copied before any question is asked, so all the checks below work on
    // the same values.
    TCashStornoRow row;
    row.storno = headText("storno");
    row.originalDocumentGuid = headText("original_document_guid");
    row.dep = headText("dep").toInt();
    row.invId = headText("inv_id").toInt();
    row.wkfId = headText("wkf_id").toInt();
    row.inOut = headText("in_out").toInt();
    row.currencyId = headText("currency_id").toInt();
    row.amount = qiro::Decimal::FromString(headText("document_amount"));
    row.amountCurr = qiro::Decimal::FromString(headText("document_amount_curr"));
    const TCashStornoRefusal refusal =
        CheckCashStorno(row, dm->GetSysParamFlag(QStringLiteral("receipt_merge_cachier")));
    // A text id of 0 means that nothing speaks against the reversal.
    if (refusal.textId) {
        // The Hungarian texts are the fallback for the ids that the check can return.
        static const QHash<int, const char *> texts = {
            {1005389, "Stornózott vagy storno bizonylat nem stornózható!"},
            {1005784, "Előleg bizonylat itt nem stornózható!"},
            {2001779, "Számla kiegyenlítés bizonylata a számlán stornózható!"},
            {1003574, "Munkalapról készült számla, a munkalapon stornózható!"}};
        AppMessageDlg(GetLangText(refusal.textId, QString::fromUtf8(texts.value(refusal.textId))), mtWarning,
                      mbOK);
        // Some refusals also close the query window; the check decides which.
        if (refusal.closesWindow)
            reject();
        return;
    }
    // Only one reversal runs at a time, whatever is clicked meanwhile.
    stornobtn->setEnabled(false);
    // Runs on each way out from here, be it a return, an error or success, and sets the button for
    // the row focused by then.
    const auto restore = qScopeGuard([this] { q_tetelekAfterScroll(); });
    try {
        // Where the row calls for it, the present balance of the desk is asked from the server
        // first. A non-empty line explains why the money does not allow the reversal, and an empty
        // one lets it go on.
        if (CashStornoNeedsBalance(row)) {
            const qiro::Decimal balance = qiro::Decimal::FromVariant(RunFormatProc(
                dm->GetAppSession(), QStringLiteral("pkg_cash_document.get_akt_cash_value"),
                {{QStringLiteral("pcash_desk_id"), headText("tid").toInt()}}, QStringLiteral("RESULT")));
            const int home = dm->DefaultCurrencyData().currency_id;
            const QString line = CashStornoBalanceLine(
                row, home, dm->DefaultCurrencyData().currency_decimal == 0, headText("pnev"), balance);
            if (!line.isEmpty()) {
                AppMessageDlg(line, mtWarning, mbOK);
                return;
            }
        }
        if (AppMessageDlg(cqText(1005363, "Biztosan stornózza a bizonylatot?"), mtConfirmation,
                          mbYes | mbNo) != mrYes)
            return;
        QString newGuid;
        // A document tied to an invoice is reversed through the invoice, by the dialog with action
        // "S". If that returns false, nothing more happens here; otherwise the guid of the new
        // cash document is asked for by the invoice id.
        if (row.invId != 0) {
            TInvoiceHeaderSearchArgs args;
            args.owner = this;
            args.onlyInvId = row.invId;
            args.directSearch = true;
            args.action = QStringLiteral("S");
            if (!ShowInvoiceHeaderSearch(args))
                return;
            QVariant doc;
            JsonNewObject(doc);
            JsonPut(doc, QStringLiteral("pid"), row.invId);
            newGuid = dm->GetAppSession()
                          ->Call(QStringLiteral("invoice_document.get_invoiice_storno_cash_guid"), {doc})
                          .toString();
        } else {
            const QString manual = headText("is_manually_recorded_document");
            // The proposed number is the old one with "-s": "K100" becomes "K100-s". The dialog
            // asks for it only when the manual mark is set and is not "C".
            QString memo, number = headText("BIZSZ") + QStringLiteral("-s");
            AskCashStornoMemo(this, !manual.isEmpty() && manual != QLatin1String("C"), memo, number);
            QVariant doc;
            JsonNewObject(doc);
            JsonPut(doc, QStringLiteral("pguid"), headText("GUID"));
            // A memo "téves" is sent as " Stornó: téves" when the label is "Stornó:".
            JsonPut(doc, QStringLiteral("pmemo"), u' ' + cqText(1005603, "Stornó:") + u' ' + memo);
            JsonPut(doc, QStringLiteral("pstorno"), u' ' + cqText(1005604, "Stornózva"));
            JsonPut(doc, QStringLiteral("pstorno_doc_number"), number);
            JsonPut(doc, QStringLiteral("puser_id"), dm->LoggedUserData().id);
            JsonPut(doc, QStringLiteral("pitem_description"), cqText(1005182, "Pénztári bizonylat"));
            try {
                newGuid = JsonReadStr(
                    dm->GetAppSession()->Call(QStringLiteral("cash_document.cash_document_storno"), {doc}),
                    QStringLiteral("NEW_GUID"));
            } catch (const std::exception &e) {
                const QString message = QString::fromUtf8(e.what());
                // Two codes from Oracle's range for application errors get a message of their own,
                // and 100 goes to the NAV handler with the full text. Any other code is thrown on
                // and reported by the outer catch.
                switch (Tdata_mod::ExtractOraErrorCode(message)) {
                case -20104:
                    AppMessageDlg(cqText(1011807, "Lezárt időszakba eső bizonylat nem stornózható!"),
                                  mtWarning, mbOK);
                    return;
                case -20101:
                    AppMessageDlg(cqText(1011775, "Stornózott tétel nem választható!"), mtWarning, mbOK);
                    return;
                case 100:
                    HandleNavOnlineInvoiceError(message);
                    return;
                default:
                    throw;
                }
            }
            // Runs after the reversal has been recorded, because it needs the new guid, and only
            // when the country is CZ and the interface is switched on.
            if (dm->CheckInterface(QStringLiteral("cz_eet_interface"), QStringLiteral("rpc")) &&
                dm->DefaultCountryData().country_code_iso_code.compare(QLatin1String("CZ"),
                                                                       Qt::CaseInsensitive) == 0)
                RunCzEetCommunication(newGuid);
        }
        // The reversal is found among today's documents and printed.
        ftorlBitBtnClick();
        // The criteria were cleared just before, so that the old desk, partner or number cannot
        // hide the new document; today's date is what narrows the list again.
        const QDate today = qiro::ClockNow().date();
        dattol->SetDate(qiro::ToDateTime(today));
        datig->SetDate(qiro::ToDateTime(today));
        keresBitBtnClick();
        // The search reports its own errors and does not throw, so after a failed one the list is
        // closed, the guid is not found and nothing is printed.
        if (locateGuid(newGuid)) {
            printRow();
            // Some paths of printRow() do not read the list again, so it is done here for all of
            // them.
            runHeadQuery();
            locateGuid(newGuid);
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void TpnezForm::bt_ujrakuldClick()
{
    // The grid allows several rows to be selected, so it is handed over together with the dataset.
    ResendChosenDocuments(this, pDBGrid, m_heads.get(),
                          QStringLiteral("pkg_cash_document.SYNC_CASH_document"));
}

void TpnezForm::ftorlBitBtnClick()
{
    // Qt does not let the checked button of an exclusive pair be unchecked, so the exclusiveness
    // is lifted for the moment and then set again.
    rb_in->setAutoExclusive(false);
    rb_out->setAutoExclusive(false);
    rb_in->setChecked(false);
    rb_out->setChecked(false);
    rb_in->setAutoExclusive(true);
    rb_out->setAutoExclusive(true);
    dattol->SetDate(NoDate);
    datig->SetDate(NoDate);
    // Clearing by code sends no textEdited, so the customer id and the project code behind the
    // fields are reset separately below.
    for (QLineEdit *e : {sorsz, szszEdit, megjEdit, mennytol, mennyig, e_project, ComboEdit3})
        e->clear();
    cbjogcimek->GetCheckedList()->Clear();
    cbjogcimek->update();
    m_projectCode.clear();
    m_customerId = 0;
    // Index 0 is the blank entry, so no desk is chosen. The checked sites and the layout are kept.
    penztComboBox->setCurrentIndex(0);
    torol();
}

void TpnezForm::b_customerClick()
{
    // Rows already found stay on show when no partner is chosen; the same holds for the project
    // below.
    if (ChooseDeskPartner(this, ComboEdit3, m_customerId))
        torol();
}

void TpnezForm::b_prjselClick()
{
    if (ChooseDeskProject(this, e_project, m_projectCode))
        torol();
}

Tstr_megj_frm::Tstr_megj_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("str_megj_frm"));
    setWindowTitle(cqText(1005133, "Stornó megjegyzés"));
    smegj = new QLineEdit(this);
    smegj->setObjectName(QStringLiteral("smegj"));
    smegj->setMaxLength(80);
    e_doc_number = new QLineEdit(this);
    e_doc_number->setObjectName(QStringLiteral("e_doc_number"));
    e_doc_number->setMaxLength(80);
    // The label is a member because AskCashStornoMemo() hides it together with its field.
    l_doc_number = DeskLabel(cqText(1005013, "Bizonylatszám"), e_doc_number);
    b_ok = new QPushButton(cqText(1005021, "Felir"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_cancel = new QPushButton(cqText(1005009, "Kilép"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(DeskLabel(cqText(1005133, "Stornó megjegyzés"), smegj), 0, 0);
    grid->addWidget(smegj, 0, 1, 1, 2);
    grid->addWidget(l_doc_number, 1, 0);
    grid->addWidget(e_doc_number, 1, 1, 1, 2);
    grid->addWidget(b_ok, 2, 1);
    grid->addWidget(b_cancel, 2, 2);
    resize(460, 130);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void AskCashStornoMemo(QWidget *owner, bool askNumber, QString &memo, QString &number)
{
    Tstr_megj_frm w(owner);
    // The number comes in as a proposal that the user may change, and it goes back through the
    // same parameter.
    w.e_doc_number->setText(number);
    w.e_doc_number->setVisible(askNumber);
    w.l_doc_number->setVisible(askNumber);
    if (w.exec() == QDialog::Accepted) {
        memo = w.smegj->text();
        number = askNumber ? w.e_doc_number->text() : QString();
    } else {
        memo.clear();
    }
}

void ShowCashQuery(QWidget *owner, const QString &projectCode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the right nothing opens, and the callers are not told.
    if (!dm || !dm->CheckRight(QStringLiteral("penzt_lekerd")))
        return;
    TpnezForm w(owner ? owner : QApplication::activeWindow(), projectCode);
    w.exec();
}

void RegisterCashQuery()
{
    // The slots let other modules open this window without knowing the form.
    TFinanceServices::ShowCashQuerySlot() = [](QWidget *owner, const QString &project) {
        ShowCashQuery(owner, project);
    };
    // The project's cash documents: the same query on the project's items.
    TFinanceServices::ShowCashDocumentListSlot() = [](QWidget *owner, int, const QString &project) {
        ShowCashQuery(owner, project);
    };
    // The menu opener starts without a project and reports true whether or not the right let the
    // window open.
    TModuleOpeners::Register(QStringLiteral("Open_pnez"), [](QWidget *owner, const QVariantList &) {
        ShowCashQuery(owner, QString());
        return true;
    });
}
