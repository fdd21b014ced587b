/*
 * Lists ordered new vehicles and sets the sum of their supplier net purchase prices against a
 * limit. One form serves two modes: the Financing flag picks the last SQL condition, shows or
 * hides the finance type and decides where Limit comes from. btnSearchClick checks the criteria,
 * binds them, opens the query, adds up Total and lets showTotals fill the labels. A changed
 * criterion goes through ClearResult, which closes the query and disables the buttons that need
 * rows until the next search. The deal card opens from the query's current row, and the search
 * then runs again.
 */
#include "vehiclesales/parameters/ncarstockquery.h"
#include "base/numbertext.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::masterdata;

namespace {

QString nsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Rounds halves away from zero, so 1234.5 is shown as 1235. Each amount is rounded on its own, so
// the labels can differ by one: a limit of 100.4 and a total of 50.6 show as 100 and 51, but the
// remaining 49.8 shows as 50.
QString nsWhole(double value)
{
    return qiro::AmountText(double(std::llround(value)), 0);
}

} // namespace

namespace qiro::vhcparams {

// Gives what is left of the limit and its share in whole percent, both negative once the total
// exceeds the limit. A limit of 8,000,000 and a total of 10,000,000 leave -2,000,000 and -25
// percent. A limit of 0 gives 0 percent instead of a division by zero, while the remainder is
// still minus the total.
TLimitRemainder LimitRemainder(double limit, double total)
{
    TLimitRemainder r;
    r.remaining = limit - total;
    r.percent = limit == 0 ? 0 : int(std::lround(r.remaining * 100 / limit));
    return r;
}

} // namespace qiro::vhcparams

// The order of steps matters: the query and its source exist before the view is created on them,
// and all widgets exist before the boxes are filled and ClearResult touches the buttons.
TfrmNcarStockQuery::TfrmNcarStockQuery(QWidget *owner, bool financing) : TZForm(owner), Financing(financing)
{
    setObjectName(financing ? QStringLiteral("ncar_finance_frm") : QStringLiteral("ncar_showroom_frm"));
    setWindowTitle(financing ? nsText(2204621, "Új jármű finanszírozás lekérdezés")
                             : nsText(2000043, "Új jármű Showroom lekérdezés"));
    resize(1200, 680);
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(RegisterSession());
    // The inner join drops orders that have no vehicle record or a deleted one. The make and site
    // conditions switch themselves off when their parameter is null, so one statement serves both
    // a single site and all sites.
    QStringList sql = {
        QStringLiteral("select tbl.BASIC_DATA_ID, car.VIN_NUMBER VIN, car.MOTOR_SERIAL, tbl.OWN_ORDER_NUMBER, "
                       "tbl.CUSTOMER_STATUS, tbl.FACTORY_ORDER_NUMBER, GET_CAR_BRAND_DESC(tbl.BRAND_ID) BRAND, "
                       "GET_CAR_MODEL_DESC(tbl.MODEL_ID) MODEL, GET_CAR_MODEL_YEAR_DESC(tbl.MODEL_YEAR_ID) MODEL_YEAR, "
                       "GET_CAR_TYPE_DESC(tbl.CAR_TYPE_ID) TYPE, GET_CAR_DESIGN_DESC(tbl.DESIGN_ID) DESIGN, "
                       "GET_CAR_MOTORTYPE_DESC(tbl.NCAR_MOTORTYPE_ID) MOTORTYPE, GET_CAR_COLOR_DESC(tbl.BASIC_DATA_ID) "
                       "COLOR, tbl.SITE_ID, GET_SITE_NAME(tbl.SITE_ID) SITE_NAME, "
                       "VHC_PRICE_PCK.VHC_PURCHASE_PRICE_VALUE(1, tbl.OWN_ORDER_NUMBER, NULL, NULL) "
                       "PURCHASE_PRICE_SUPPLIER_NE"),
        QStringLiteral("from vehicle_order tbl join CAR car on car.CAR_GUID = tbl.CAR_GUID and car.DELETED is null"),
        QStringLiteral("where tbl.BASIC_DATA_ID NOT LIKE '-TEMPXXX%' and tbl.OWN_ORDER_NUMBER is not null and "
                       "tbl.BID is null"),
        QStringLiteral("and (:pBRAND_ID is null or tbl.BRAND_ID = :pBRAND_ID) and (:pSITE_ID is null or tbl.SITE_ID = "
                       ":pSITE_ID)")};
    // This condition separates the two modes. The parameter pNCAR_FINANCE_TYPE_ID exists only in
    // the financing text, so btnSearchClick may bind it only in that mode.
    sql << (financing ? QStringLiteral("and tbl.FINANCE_CLEARING_DATE IS NULL and tbl.NCAR_FINANCE_TYPE_ID = "
                                       ":pNCAR_FINANCE_TYPE_ID")
                      : QStringLiteral("and tbl.FACTORY_STATUS_ID = get_factory_Status_id_by_code('SHOWROOM')"));
    sql << QStringLiteral("order by tbl.OWN_ORDER_NUMBER");
    m_query->SetSql(sql);
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    auto *layout = new QVBoxLayout(this);
    auto *criteria = new QHBoxLayout;
    // Creates a label and its box, and connects the box to ClearResult at once. The connection
    // therefore already exists when the boxes are filled further down, which is why m_loading is
    // needed there.
    const auto combo = [&](QComboBox *&box, QLabel *&label, const char *name, int id, const char *caption) {
        label = new QLabel(nsText(id, caption), this);
        box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        label->setBuddy(box);
        criteria->addWidget(label);
        criteria->addWidget(box);
        connect(box, &QComboBox::currentIndexChanged, this, [this] { ClearResult(); });
    };
    combo(dblcmbBrand, lbBrand, "dblcmbBrand", 2204566, "Márka");
    combo(dblcmbSite, lbSite, "dblcmbSite", 1000101, "Telephely");
    lbFinanceType = new QLabel(nsText(0, "Finansz. típus"), this);
    ceFinanceType = new TZComboEdit(this);
    ceFinanceType->setObjectName(QStringLiteral("ceFinanceType"));
    // The custom value holds the id of the finance type and the text is only its name; 0 means
    // that none has been chosen.
    ceFinanceType->SetCustomValue(0);
    criteria->addWidget(lbFinanceType);
    criteria->addWidget(ceFinanceType);
    lbFinanceType->setVisible(financing);
    ceFinanceType->setVisible(financing);
    connect(ceFinanceType, &TZComboEdit::OnButtonClick, this, [this] { FinanceTypeButtonClick(); });
    // Typing makes the stored id invalid, so it falls back to 0 until a type is picked. textEdited
    // fires for the user's typing but not for setText, so the name written by
    // FinanceTypeButtonClick does not wipe the id.
    connect(ceFinanceType, &QLineEdit::textEdited, this, [this] {
        ceFinanceType->SetCustomValue(0);
        ClearResult();
    });
    // Text that was typed but not matched to an id opens the chooser when the user leaves the edit
    // or presses Enter. An empty edit is left alone.
    connect(ceFinanceType, &QLineEdit::editingFinished, this, [this] {
        if (!ceFinanceType->text().trimmed().isEmpty() && ceFinanceType->CustomValue().toInt() <= 0)
            FinanceTypeButtonClick();
    });
    btnSearch = new QPushButton(nsText(0, "&Keresés"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setDefault(true);
    criteria->addWidget(btnSearch);
    criteria->addStretch();
    layout->addLayout(criteria);

    grid = new TZcxGrid(this);
    tv = CreateRegisterView(grid,
                            {{QStringLiteral("OWN_ORDER_NUMBER"), 0, QStringLiteral("Rendelési szám"), true},
                             {QStringLiteral("BRAND"), 0, QStringLiteral("Márka")},
                             {QStringLiteral("MODEL"), 0, QStringLiteral("Modell")},
                             {QStringLiteral("MODEL_YEAR"), 0, QStringLiteral("Model év")},
                             {QStringLiteral("DESIGN"), 0, QStringLiteral("Kivitel")},
                             {QStringLiteral("TYPE"), 0, QStringLiteral("Felszereltség")},
                             {QStringLiteral("MOTORTYPE"), 0, QStringLiteral("Motortípus")},
                             {QStringLiteral("COLOR"), 0, QStringLiteral("Szín")},
                             {QStringLiteral("VIN"), 0, QStringLiteral("Alvázszám")},
                             {QStringLiteral("PURCHASE_PRICE_SUPPLIER_NE"), 0, QStringLiteral("Besz. nettó"), false,
                              false, true, 0, false, QStringLiteral(",0")},
                             {QStringLiteral("SITE_NAME"), 0, QStringLiteral("Telephely")}},
                            m_source.get());
    layout->addWidget(grid, 1);

    auto *totals = new QHBoxLayout;
    const auto total = [&](QLabel *&value, const char *name, const char *caption) {
        totals->addWidget(new QLabel(nsText(0, caption), this));
        value = new QLabel(this);
        value->setObjectName(QLatin1String(name));
        totals->addWidget(value);
    };
    total(lbLimit, "lbLimit", "Limit:");
    total(lbTotal, "lbTotal", "Összesen:");
    total(lbRemaining, "lbRemaining", "Marad:");
    lbPercent = new QLabel(this);
    lbPercent->setObjectName(QStringLiteral("lbPercent"));
    totals->addWidget(lbPercent);
    totals->addStretch();
    const auto button = [&](QPushButton *&b, const char *name, const char *caption) {
        b = new QPushButton(nsText(0, caption), this);
        b->setObjectName(QLatin1String(name));
        // With autoDefault on, a focused button would take over the Enter key, which belongs to
        // btnSearch here.
        b->setAutoDefault(false);
        totals->addWidget(b);
    };
    button(btnDetails, "btnDetails", "Részletek");
    button(btnPrint, "btnPrint", "&Nyomtatás");
    button(btnExport, "btnExport", "Export");
    button(btnClose, "btnClose", "K&ilépés");
    layout->addLayout(totals);

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnDetails, &QPushButton::clicked, this, [this] { btnDetailsClick(); });
    // Print and export share one dialog and differ in the last two flags. Subtitle is read at the
    // click, so it carries the criteria of the last search.
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, windowTitle(), Subtitle, true, false); });
    connect(btnExport, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, windowTitle(), Subtitle, false, true); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    // The button's state also guards the double click, so a closed or empty list opens no card.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnDetails->isEnabled())
            btnDetailsClick();
    });

    // The session's make and site; the make changes only with modify_system_brand.
    Tdata_mod *dm = Tdata_mod::Instance();
    {
        // Filling the boxes fires currentIndexChanged, and ClearResult returns at once while
        // m_loading is true. The inner block must end before the ClearResult call below, otherwise
        // that call would do nothing and the buttons would stay enabled.
        const QScopedValueRollback<bool> loading(m_loading, true);
        for (const QVariantMap &b : RegisterQueryRows(QStringLiteral("select brand_id, brand from ncar_brand order by brand")))
            dblcmbBrand->addItem(b.value(QStringLiteral("BRAND")).toString(), b.value(QStringLiteral("BRAND_ID")));
        // The blank first item with null data stands for all sites. The make box has no such item,
        // because a make is compulsory.
        dblcmbSite->addItem(QString(), QVariant());
        for (const QVariantMap &s : RegisterQueryRows(QStringLiteral("select site_id, site_name from site order by site_id")))
            dblcmbSite->addItem(s.value(QStringLiteral("SITE_NAME")).toString(), s.value(QStringLiteral("SITE_ID")));
        if (dm) {
            // A make that is not in the list gives index -1, so nothing is selected and the search
            // is refused. A missing site falls back to index 0, the blank item.
            dblcmbBrand->setCurrentIndex(dblcmbBrand->findData(dm->CurrentBrandId()));
            dblcmbSite->setCurrentIndex(qMax(0, dblcmbSite->findData(dm->CurrentSiteId())));
        }
    }
    dblcmbBrand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    // The make and the site are chosen here only where the main window offers them too.
    const TMainForm *main = TMainForm::Instance();
    // isHidden tells whether the widget itself was hidden, regardless of whether the main window
    // is on screen at the moment. Without a main window both boxes are hidden here, yet their
    // values still go into the query.
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    const bool siteShown = main && main->e_site && !main->e_site->isHidden();
    for (QWidget *w : {static_cast<QWidget *>(dblcmbBrand), static_cast<QWidget *>(lbBrand)})
        w->setVisible(brandShown);
    for (QWidget *w : {static_cast<QWidget *>(dblcmbSite), static_cast<QWidget *>(lbSite)})
        w->setVisible(siteShown);
    // The showroom list is read across the whole screen.
    if (!financing)
        setWindowState(windowState() | Qt::WindowMaximized);
    // In showroom mode the limit is a system parameter of the session's make and site. In
    // financing mode it arrives with the chosen type in FinanceTypeButtonClick.
    if (!financing && dm)
        Limit = dm->GetSysParamFloat(QStringLiteral("showroom_limit"), dm->CurrentBrandId(), dm->CurrentSiteId());
    ClearResult();
    showTotals();
}

// The view is a child widget, destroyed by the QWidget base only after the members, the data
// source and the query among them. Detaching it first keeps it from reaching a source that is
// already gone.
TfrmNcarStockQuery::~TfrmNcarStockQuery()
{
    tv->SetDataSource(nullptr);
}

// Drops the rows and disables the buttons that work on them; btnSearchClick enables them again.
// Total and the labels are not touched here.
void TfrmNcarStockQuery::ClearResult()
{
    if (m_loading)
        return;
    m_query->Close();
    for (QPushButton *b : {btnDetails, btnPrint, btnExport})
        b->setEnabled(false);
}

// The chooser starts from the current id and text. A result of 0 or less changes nothing, so the
// earlier type, its limit and the list all stay.
void TfrmNcarStockQuery::FinanceTypeButtonClick()
{
    QString name = ceFinanceType->text();
    const int id = TVehicleSalesServices::ChooseNcarFinanceType(this, ceFinanceType->CustomValue().toInt(), name);
    if (id <= 0)
        return;
    ceFinanceType->setText(name);
    ceFinanceType->SetCustomValue(id);
    // A type without a limit gives 0, because an empty QVariant converts to 0.0.
    Limit = RegisterQueryRow(QStringLiteral("select limit_ from ncar_finance_type where id = :pid"),
                             {{QStringLiteral("pid"), id}})
                .value(QStringLiteral("LIMIT_"))
                .toDouble();
    // Only the limit of the new type is known until the next search, so the other labels are
    // blanked and do not show a zero that nobody counted.
    Total = 0;
    ClearResult();
    lbTotal->clear();
    lbRemaining->clear();
    lbPercent->clear();
    lbLimit->setText(nsWhole(Limit));
}

// Both checks come before the query is touched, so a refused search leaves the present list and
// totals as they were.
void TfrmNcarStockQuery::btnSearchClick()
{
    // The label doubles as the field's name in the message, so its mnemonic ampersand is removed.
    // The make box may be disabled for lack of right, and then the focus stays where it was.
    const auto refuse = [](QLabel *label, QWidget *focus) {
        AppMessageDlg(FormatB(nsText(2205198, "%s kötelező!"), {label->text().remove(QLatin1Char('&'))}), mtInformation,
                      mbOK);
        if (focus->isEnabled())
            focus->setFocus();
    };
    if (dblcmbBrand->currentData().isNull()) {
        refuse(lbBrand, dblcmbBrand);
        return;
    }
    if (Financing && ceFinanceType->CustomValue().toInt() <= 0) {
        refuse(lbFinanceType, ceFinanceType);
        return;
    }
    QStringList parts;
    // The subtitle names a criterion only where there was a real choice. The site box also counts
    // its blank item: one site makes 2 items and is left out, two sites make 3 and are named.
    if (dblcmbBrand->count() > 1)
        parts << QStringLiteral("%1 = %2").arg(lbBrand->text().remove(u'&'), dblcmbBrand->currentText());
    const QVariant site = dblcmbSite->currentData();
    if (!site.isNull() && dblcmbSite->count() > 2)
        parts << QStringLiteral("%1 = %2").arg(lbSite->text().remove(u'&'), dblcmbSite->currentText());
    if (Financing)
        parts << QStringLiteral("%1 = %2").arg(lbFinanceType->text(), ceFinanceType->text());
    Subtitle = parts.join(QStringLiteral(", "));
    m_query->Close();
    SetRegisterParam(*m_query, QStringLiteral("pBRAND_ID"), dblcmbBrand->currentData().toInt());
    // A null parameter means all sites; a 0 would look for orders whose SITE_ID is 0.
    SetRegisterParam(*m_query, QStringLiteral("pSITE_ID"), site.isNull() ? QVariant() : QVariant(site.toInt()));
    if (Financing)
        SetRegisterParam(*m_query, QStringLiteral("pNCAR_FINANCE_TYPE_ID"), ceFinanceType->CustomValue().toInt());
    m_query->Open();
    Total = 0;
    // Summing runs the cursor to the end of the query, so the current record is remembered here
    // and found again afterwards. Otherwise btnDetailsClick, which reads the current record, would
    // not start from the row where the query opened.
    const QString kept = m_query->IsEmpty() ? QString() : m_query->FieldByName(QStringLiteral("BASIC_DATA_ID"))->AsString();
    for (m_query->First(); !m_query->Eof(); m_query->Next())
        Total += m_query->FieldByName(QStringLiteral("PURCHASE_PRICE_SUPPLIER_NE"))->AsFloat();
    if (!kept.isEmpty())
        m_query->Locate(QStringLiteral("BASIC_DATA_ID"), kept, {});
    showTotals();
    const bool any = !m_query->IsEmpty();
    for (QPushButton *b : {btnDetails, btnPrint, btnExport})
        b->setEnabled(any);
}

// Only a negative remainder turns red, so a limit used up exactly stays blue. The colour follows
// the unrounded value: a remainder of -0.4 is shown as 0, but in red.
void TfrmNcarStockQuery::showTotals()
{
    const qiro::vhcparams::TLimitRemainder r = qiro::vhcparams::LimitRemainder(Limit, Total);
    lbLimit->setText(nsWhole(Limit));
    lbTotal->setText(nsWhole(Total));
    lbRemaining->setText(nsWhole(r.remaining));
    lbPercent->setText(QStringLiteral("%1 %").arg(r.percent));
    const QString colour = r.remaining < 0 ? QStringLiteral("color: red") : QStringLiteral("color: blue");
    lbRemaining->setStyleSheet(colour);
    lbPercent->setStyleSheet(colour);
}

// Takes the order from the query's current record, so it relies on the cursor and not on a row
// index of the view.
void TfrmNcarStockQuery::btnDetailsClick()
{
    if (!m_query->Active() || m_query->IsEmpty())
        return;
    TNcarDealCardRequest request;
    request.owner = this;
    request.ownOrderNumber = m_query->FieldByName(QStringLiteral("OWN_ORDER_NUMBER"))->AsString();
    request.dealState = m_query->FieldByName(QStringLiteral("CUSTOMER_STATUS"))->AsInteger();
    request.kind = QStringLiteral("new");
    request.page = 1;
    TVehicleSalesServices::ShowNcarDealCard(request);
    // The card may have changed the order's price or status, so the search runs again to renew the
    // rows, the total and the buttons.
    btnSearchClick();
}

// The form lives only as long as exec runs, so nothing of the criteria or totals carries over to
// the next opening.
void ShowShowroomQuery()
{
    Tncar_showroom_frm form(QApplication::activeWindow());
    form.exec();
}

void ShowNcarFinanceQuery()
{
    Tncar_finance_frm form(QApplication::activeWindow());
    form.exec();
}
