// The repair order's prints: "Nyomtatás" saves the order's header where it may, chooses
// the layout, the copies and their titles, the footers, the calculation lines and the PDF
// copy, and hands each copy to the repair-order print; "Árajánlat" makes a tender of the
// whole order or of the chosen jobs under a tender prefix, which the tenders page lists and
// prints; "Print" of the payer sheets prints the drafts as proforma documents, which never
// stay; the invoices page hands a repair order over and prints the warranty certificate.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/requiredfield.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "documents/output/warrantyprint.h"
#include "documents/prefixes/prefixchooser.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/invoicingservices.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/attachments/attachmentframe.h"
#include "parts/common/partsservices.h"
#include "repairorder/core/payersheetrules.h"
#include "repairorder/core/printrules.h"
#include "repairorder/neighbours.h"
#include "repairorder/printservices.h"
#include "repairorder/workform/backgroundrequest.h"
#include "repairorder/workform/printformatchoice.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace qiro::repairorder;

namespace {

// Gives the field's text without outer blanks, so a value of blanks alone counts as empty wherever
// the callers test isEmpty() or compare with a literal such as "Y".
QString wpText(const TDataSet *set, const char *name)
{
    return WfField(set, name).toString().trimmed();
}

// Accepts a real date value or its text. Text is cut to 19 characters and read as date and time,
// which drops fractions of a second; failing that, the first 10 characters are read as a date at
// midnight. "2024-03-05 10:20:30.5" gives 10:20:30, while "2024-03-05T10:20:30" does not fit the
// first pattern and gives 2024-03-05 00:00. Other text gives an invalid date, so callers test
// isValid() where it matters.
QDateTime wpDate(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDateTime();
    const QString t = v.toString().trimmed();
    QDateTime d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d;
}

QString wpYN(bool value)
{
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

// The payer's title and name as printed.
QString wpPayerName(const TDataSet *workform)
{
    const QString title = wpText(workform, "CUS_TITLE_AKT"), name = wpText(workform, "PAYERNAME_AKT");
    // The blank is added only with a title, so a payer without one does not start with a space.
    return title.isEmpty() ? name : title + QLatin1Char(' ') + name;
}

// Decides for the printed head whether the warranty kinds, the claim numbers and the previous
// parts change are filled in, and for b_print_mlClick whether a claim number is asked for. The KIA
// count there uses its own, narrower test: 3 and 5, without 10.
bool wpWarrantyPayType(int payType)
{
    return payType == 3 || payType == 5 || payType == 10;
}

// The footer rows of the cached list (tender footers with "y").
QList<TFooterRow> wpFooterRows(const QString &kind)
{
    // Ends with an empty list when the session's lists, the source or its rows are not there, so a
    // print then simply gets no rows to choose a footer from.
    QList<TFooterRow> rows;
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    TDataSource *source = lists ? lists->GetWkfFootersDS(kind) : nullptr;
    TDataSet *set = source ? source->DataSet() : nullptr;
    if (!WfHasRows(set))
        return rows;
    // The three columns are looked up once. A column that is absent gives an empty text or brand 0
    // in each row instead of stopping the print.
    const TField *prefix = set->FindField(QStringLiteral("prefix_value"));
    const TField *brand = set->FindField(QStringLiteral("brand_id"));
    const TField *text = set->FindField(QStringLiteral("description"));
    // The rows are read by index, without stepping the cursor of a list that is cached for the
    // session.
    for (int r = 0; r < set->RecordCount(); ++r)
        rows.append({prefix ? set->ValueAt(r, prefix).toString().trimmed() : QString(),
                     brand ? set->ValueAt(r, brand).toInt() : 0, text ? set->ValueAt(r, text).toString() : QString()});
    return rows;
}

} // namespace

// Builds the tenders page and adds the print controls to pages that already exist. It must run
// after b_print, b_print_aj, btn_custpay, b_refresh_invoices, pg_jobs_to_inv, chk_tendervalue and
// m_payerButtonColumn are created, because it uses them without a null test. The tender datasets
// made here are also what refresh_tender and q_tendersAfterScroll work on.
void Tworkform_frm::BuildPrintControls()
{
    // The tenders page: the list with its totals beside, the chosen tender's items below.
    auto *outer = new QVBoxLayout(ts_tenders);
    auto *split = new QSplitter(Qt::Vertical, ts_tenders);
    outer->addWidget(split);
    // The unique_ptr members own the datasets and their sources; q_tenders and q_wkf_tender_item
    // are plain pointers to the same objects for the rest of the window and must not be deleted.
    m_tenders = std::make_unique<TZRpcClientDBDataset>();
    q_tenders = m_tenders.get();
    m_tendersSource = std::make_unique<TDataSource>();
    m_tendersSource->SetDataSet(q_tenders);
    m_tenderItems = std::make_unique<TZRpcClientDBDataset>();
    q_wkf_tender_item = m_tenderItems.get();
    m_tenderItemsSource = std::make_unique<TDataSource>();
    m_tenderItemsSource->SetDataSet(q_wkf_tender_item);
    // These two have no grid: b_print_mlClick loads them, the first with the calculation lines and
    // the second with the copy texts of the order's prefix.
    m_printItems = std::make_unique<TZRpcClientDBDataset>();
    m_copyTexts = std::make_unique<TZRpcClientDBDataset>();
    auto *upper = new QWidget(split);
    auto *upperLayout = new QHBoxLayout(upper);
    m_tenderView.list = WfGrid(upper, "gr_tenders", m_tendersSource.get(),
                               {{"ten_prefix", WfText(2212720, "Árajánlat száma")},
                                {"cre_date", WfText(2212201, "Dátum")},
                                {"netto", WfText(2212193, "Nettó")},
                                {"brutto", WfText(2212187, "Bruttó")},
                                {"cus_link_name", WfText(2212721, "Kiállította")}});
    upperLayout->addWidget(m_tenderView.list, 1);
    auto *totals = new QGridLayout;
    // Rows are parts, labour, other and total; columns are net and gross. kFields in
    // q_tendersAfterScroll follows the same order and fills the edits by the same indices, so a
    // change of order here has to be made there too.
    static const char *const kTotalNames[4][2] = {{"ne_ten_parts_netto", "ne_ten_parts_brutto"},
                                                  {"ne_ten_lab_netto", "ne_ten_lab_brutto"},
                                                  {"ne_ten_other_netto", "ne_ten_other_brutto"},
                                                  {"ne_ten_netto", "ne_ten_brutto"}};
    const QString rowCaptions[4] = {WfText(2212722, "Alkatrész"), WfText(2212723, "Munkadíj"),
                                    WfText(2212724, "Egyéb"), WfText(2212725, "Összesen")};
    totals->addWidget(new QLabel(WfText(2212193, "Nettó"), upper), 0, 1);
    totals->addWidget(new QLabel(WfText(2212187, "Bruttó"), upper), 0, 2);
    for (int r = 0; r < 4; ++r) {
        totals->addWidget(new QLabel(rowCaptions[r], upper), r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            // A reference to the slot in m_tenderView, so the new edit is stored there at once and
            // q_tendersAfterScroll can reach it by row and column.
            TZCustomNumEdit *&edit = m_tenderView.totals[r][c];
            edit = WfMake<TZCustomNumEdit>(upper, kTotalNames[r][c]);
            edit->setReadOnly(true);
            totals->addWidget(edit, r + 1, c + 1);
        }
    }
    b_print_wkf_tender = new TZButton(WfText(2212726, "Print"), upper);
    b_print_wkf_tender->setObjectName(QStringLiteral("b_print_wkf_tender"));
    b_print_wkf_tender->setAutoDefault(false);
    // Stays off until q_tendersAfterScroll finds a tender to print.
    b_print_wkf_tender->setEnabled(false);
    totals->addWidget(b_print_wkf_tender, 5, 2);
    totals->setRowStretch(6, 1);
    upperLayout->addLayout(totals);
    m_tenderView.items = WfGrid(split, "tv_tender_items", m_tenderItemsSource.get(),
                                {{"item_no", WfText(2212188, "Tétel")},
                                 {"ART_NUMBER", WfText(2212727, "Cikkszám")},
                                 {"description", WfText(2212189, "Megnevezés")},
                                 {"quantity", WfText(2212190, "Mennyiség")},
                                 {"price", WfText(2212191, "Egységár")},
                                 {"netto", WfText(2212193, "Nettó")},
                                 {"brutto", WfText(2212187, "Bruttó")}});
    // The jobs' lines in one highlight, the lines of their menus in another; the article
    // number in bold.
    m_tenderView.items->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // The grid's row is translated to the dataset's position before the value is read, since
        // the row number in the view must not be taken as a record number. A negative position
        // means there is no record behind the row and leaves its colours alone.
        const int position = m_tenderView.items->RowPosition(row);
        const TField *menu = WfHasRows(q_wkf_tender_item) ? q_wkf_tender_item->FindField(QStringLiteral("menutype"))
                                                          : nullptr;
        if (position < 0 || !menu)
            return;
        const int m = q_wkf_tender_item->ValueAt(position, menu).toInt();
        // menutype 1 and 2 take style 1, and 3 to 5 take style 2; a row with 0 or anything above 5
        // keeps the grid's normal colours. The selection and the focus are passed on so that a
        // selected row can still be told apart.
        if (m >= 1 && m <= 5)
            ApplyGridRowStyle(text, brush, m <= 2 ? 1 : 2, selected, m_tenderView.items->hasFocus());
    };
    if (TZcxGridDBColumn *column = m_tenderView.items->ColumnByFieldName(QStringLiteral("ART_NUMBER")))
        column->ContentBold = true;
    // refresh_tender raises m_state.loading while it loads the list and looks for its row. Without
    // the test, each row change on the way would fetch the items of a tender that is not going to
    // stay current.
    connect(m_tenderView.list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_state.loading)
            q_tendersAfterScroll();
    });
    connect(b_print_wkf_tender, &QPushButton::clicked, this, [this] {
        // Number and date come from the current row, the same row from which print_wkf_tender
        // takes the totals.
        print_wkf_tender(wpText(q_tenders, "ten_prefix"), wpDate(WfField(q_tenders, "cre_date")));
    });

    // "Árajánlat" offers the whole order or the chosen jobs.
    auto *tenderMenu = new QMenu(b_print_aj);
    tenderMenu->setObjectName(QStringLiteral("pmntender"));
    mntender_full = tenderMenu->addAction(WfText(2212728, "Teljes árajánlat"));
    mntender_full->setObjectName(QStringLiteral("mntender_full"));
    mntender_job = tenderMenu->addAction(WfText(2212729, "Rész árajánlat"));
    mntender_job->setObjectName(QStringLiteral("mntender_job"));
    // With a menu set, the button opens it when pressed, so the two actions are what starts a
    // tender and not the button's own click.
    b_print_aj->setMenu(tenderMenu);
    connect(mntender_full, &QAction::triggered, this, [this] { print_worform_tender(true); });
    connect(mntender_job, &QAction::triggered, this, [this] { print_worform_tender(false); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_print_mlClick(); });
    // Listens to clicked and not to toggled, so setting the box from code does not reread the
    // jobs; the loading test covers a click during a load.
    connect(chk_tendervalue, &QCheckBox::clicked, this, [this] {
        if (!m_state.loading && WfHasRows(q_job))
            RefreshWorkformJobs(QVariant(), true, false, true);
    });

    // The Citroen layouts' choices beside the print button, for the Citroen and Peugeot sites.
    chk_new_citroen_workform = WfCheck(b_print->parentWidget(), "chk_new_citroen_workform",
                                       WfText(2212730, "Új Citroen munkalap forma"));
    chk_citroen_date_repeat = WfCheck(b_print->parentWidget(), "chk_citroen_date_repeat",
                                      WfText(2212731, "Citroen munkalapon dátumok ismétlése"));
    // Offered by the order's brand once it is read.
    chk_new_citroen_workform->hide();
    // The second box depends on the first, so every click on the first works out its visibility
    // anew.
    connect(chk_new_citroen_workform, &QCheckBox::clicked, this, [this] { chk_new_citroen_workformClick(); });
    // Called once by hand for the starting state. It has to follow the hide() above, because it
    // looks at whether the first box is hidden; at this point the date box is therefore hidden as
    // well.
    chk_new_citroen_workformClick();

    // The proforma print among the payer buttons; the documents' prints beside the invoices.
    btn_proforma = new TZButton(WfText(2212726, "Print"), btn_custpay->parentWidget());
    btn_proforma->setObjectName(QStringLiteral("btn_proforma"));
    btn_proforma->setAutoDefault(false);
    btn_proforma->setEnabled(false);
    // Inserted one place before the end, so the column's last item stays last. The request button
    // below goes in the same way and so lands after this one.
    m_payerButtonColumn->insertWidget(m_payerButtonColumn->count() - 1, btn_proforma);
    connect(btn_proforma, &QPushButton::clicked, this, [this] { btn_proformaClick(); });
    bprint_request = new TZButton(WfText(0, "igény nyomtatása"), btn_custpay->parentWidget());
    bprint_request->setObjectName(QStringLiteral("bprint_request"));
    bprint_request->setAutoDefault(false);
    bprint_request->setEnabled(false);
    bprint_request->hide();
    m_payerButtonColumn->insertWidget(m_payerButtonColumn->count() - 1, bprint_request);
    // Shares PrintProformaDrafts with btn_proforma. Each passes itself, because that method tests
    // the enabled state of the button that was pressed and moves the focus to it.
    connect(bprint_request, &QPushButton::clicked, this, [this] { PrintProformaDrafts(bprint_request); });
    // What may be printed, added, changed or deleted depends on the sheet in front, so every
    // change of page works out the buttons again.
    connect(pg_jobs_to_inv, &QTabWidget::currentChanged, this, [this] { make_inv_button_enable(); });
    // Looks among the layouts directly inside the page's upper layout for the box that holds
    // b_refresh_invoices, and stops at the first match. If there is none, the pointer stays null
    // and the insertion below is skipped.
    QBoxLayout *invoiceButtons = nullptr;
    if (QLayout *upperLayout = b_refresh_invoices->parentWidget()->layout())
        for (int i = 0; i < upperLayout->count() && !invoiceButtons; ++i)
            if (auto *box = qobject_cast<QBoxLayout *>(upperLayout->itemAt(i)->layout());
                box && box->indexOf(b_refresh_invoices) >= 0)
                invoiceButtons = box;
    btn_print_wkfinvoice = new TZButton(WfText(2212732, "ML átadás"), b_refresh_invoices->parentWidget());
    btn_print_wkfinvoice->setObjectName(QStringLiteral("btn_print_wkfinvoice"));
    b_print_warranty = new TZButton(WfText(2212733, "Jótállás nyomt."), b_refresh_invoices->parentWidget());
    b_print_warranty->setObjectName(QStringLiteral("b_print_warranty"));
    b_print_elegedett = new TZButton(WfText(2212734, "Elégedettség nyomtatvány"), b_refresh_invoices->parentWidget());
    b_print_elegedett->setObjectName(QStringLiteral("b_print_elegedett"));
    b_print_elegedett->hide();
    for (TZButton *b : {btn_print_wkfinvoice, b_print_warranty, b_print_elegedett}) {
        b->setAutoDefault(false);
        if (invoiceButtons)
            invoiceButtons->insertWidget(invoiceButtons->count() - 1, b);
    }
    connect(btn_print_wkfinvoice, &QPushButton::clicked, this, [this] { btn_print_wkfinvoiceClick(); });
    connect(b_print_warranty, &QPushButton::clicked, this, [this] { b_print_warrantyClick(); });
    connect(b_print_elegedett, &QPushButton::clicked, this, [this] { b_print_elegedettClick(); });
}

void Tworkform_frm::chk_new_citroen_workformClick()
{
    Tdata_mod *dm = WfDm();
    // Visible when the session's brand is Citroen and the new layout is both offered and ticked.
    // isHidden() is asked instead of isVisible(), which would also be false while the window
    // itself is not yet on screen. The state of the hidden date box is kept, but b_print_mlClick
    // reads it just for the new layout, the one it belongs to.
    chk_citroen_date_repeat->setVisible(dm && dm->CurrentBrandName().toUpper() == u"CITROEN" &&
                                        !chk_new_citroen_workform->isHidden() &&
                                        chk_new_citroen_workform->isChecked());
}

// Rereads the order before a repeated print, so the second print carries what is stored after the
// first. m_printed is set at the end of the copies in b_print_mlClick; before that the data in the
// window is taken as it is.
void Tworkform_frm::init_print_items()
{
    if (m_printed)
        read_workform(QVariant());
}

// Fills the head from three sources: the stored row in q_workform, the window's controls, and the
// session's own site data. The row and the controls must therefore agree when it is called, which
// b_print_mlClick sees to by saving and rereading first. documentTitle is not set here, since it
// differs from copy to copy and the caller sets it.
void Tworkform_frm::FillWorkformPrintHead(THeadRec_Workform &h, const QString &pdfPath)
{
    Tdata_mod *dm = WfDm();
    const TDataSet *w = q_workform;
    const auto t = [w](const char *name) { return wpText(w, name); };
    const QString country = dm ? dm->DefaultCountryData().country_code_iso_code.toUpper() : QString();
    const int payType = dbc_wptype->KeyValue().toInt();
    const bool warranty = wpWarrantyPayType(payType);
    // Starts from a fresh record, so what is skipped below, such as the warranty fields of an
    // ordinary order, keeps its default and not the value of an earlier print.
    h = THeadRec_Workform();
    // The customer's document language counts in the Czech Republic and Slovakia; for other
    // countries 0 is passed.
    h.documentLanguageId = country == u"CZ" || country == u"SK" ? WfField(w, "INV_LANG_ID").toInt() : 0;
    if (dm) {
        const TOwnSiteData &site = dm->OwnSiteData();
        h.ownCompanyName = site.name;
        h.ownPostcode = site.postcode;
        h.ownCity = site.city;
        h.ownStreetAddress = site.address;
        h.ownTaxNumber = site.tax_number;
        h.ownPhone = site.phone;
        h.ownOpeningHours = site.opening_hours;
        h.ownDealerCode = site.self_dealer_code;
        h.ownEMail = site.email;
        h.ownRegistrationNumber = site.corporate_registration_number;
        h.unsubscribeEMailAddress = dm->GetSysParamStr(QStringLiteral("undo_e_mail"));
    }
    h.ownerName = t("OWNERNAME");
    h.ownerPostcode = t("OWNERPOSTCODE");
    h.ownerCity = t("OWNERCITY");
    h.ownerStreetAddress = t("OWNERADDRESS");
    h.ownerPhone = t("OWNERTELNO");
    h.payerName = wpPayerName(w);
    h.payerPostcode = t("PAYERPOSTCODE_AKT");
    h.payerCity = t("PAYERCITY_AKT");
    h.payerStreetAddress = t("PAYERADDRESS_AKT");
    h.payerPhone = t("PAYERTELNO");
    h.payerEMail = t("payer_email");
    // An order without a separate orderer is printed with the payer in that place. The payer's
    // fields are copied from the head itself, so they must be filled before this point. The test
    // is on the name alone: with a name present, an empty address stays empty and is not borrowed
    // from the payer.
    if (t("ORDERNAME").isEmpty()) {
        h.ordererName = h.payerName;
        h.ordererPostcode = h.payerPostcode;
        h.ordererCity = h.payerCity;
        h.ordererStreetAddress = h.payerStreetAddress;
        h.ordererPhone = h.payerPhone;
        h.ordererEMail = h.payerEMail;
    } else {
        h.ordererName = t("ORDERNAME");
        h.ordererPostcode = t("ORDERPOSTCODE");
        h.ordererCity = t("ORDERCITY");
        h.ordererStreetAddress = t("ORDERADDRESS");
        h.ordererPhone = t("ORDERTELNO");
        h.ordererEMail = t("order_email");
    }
    // A Romanian customer without the firm flag is a private person, who has a personal number and
    // an identity card in place of the tax and registration numbers. Elsewhere, and for firms, the
    // company's numbers are used. The second registration number below is not affected by this.
    const bool romanianPrivate = country == u"RO" && t("cus_firm_flg").isEmpty();
    h.customerTaxNumber = romanianPrivate ? t("cus_Person_Number") : t("cus_cessnum");
    h.customerRegistrationNumber = romanianPrivate ? t("identity_card_number") : t("cus_ksh_ico");
    h.customerRegistrationNumber2 = t("cus_ksh_ico");
    h.licencePlate = t("LIC_PLATE_NUM");
    h.vin = t("VIN_NUMBER");
    h.vehicleTypeDescription = t("CARTYPE_DESC");
    h.brandAndModel = (TBrand->text().trimmed() + QLatin1Char(' ') + TModel->text().trimmed()).trimmed();
    h.typeAndDesign = (TType->text().trimmed() + QLatin1Char(' ') + TDesign->text().trimmed()).trimmed();
    h.colour = t("COLOUR");
    h.manufacturerModelName = dbc_fcj_model->Text();
    h.engineType = t("MOTOR_TYPE");
    h.engineNumber = t("MOTOR_SERIAL");
    // A mileage of "0" means it was not recorded and is printed as an empty place.
    h.mileage = t("KM_NO") == u"0" ? QString() : t("KM_NO");
    h.voucherPrefix = t("WKF_PREFIX");
    h.voucherYear = WfField(w, "WKF_YEAR").toInt();
    h.voucherSerial = WfField(w, "WKF_SERIAL").toInt();
    h.fuelQuantity = t("BENZIN");
    h.phoneNotificationFlag = wpYN(chk_note_telno->isChecked());
    h.homeDeliveryFlag = wpYN(chk_supplyTo_home->isChecked());
    h.hireCarFlag = wpYN(chk_hire_car->isChecked());
    h.extraGuarantee = t("EXTRA_GUAR");
    const QString workTypeName = dbc_worktype->Text().trimmed(), payTypeName = dbc_wptype->Text().trimmed();
    // The comma is put in only between two names: "Repair" and "Cash" give "Repair, Cash", while
    // "Repair" with no pay type gives just "Repair".
    h.workTypeAndPayTypeNames = workTypeName.isEmpty() || payTypeName.isEmpty()
                                    ? workTypeName + payTypeName
                                    : workTypeName + QStringLiteral(", ") + payTypeName;
    h.payTypeOrWorkTypeName = warranty ? payTypeName : workTypeName;
    h.workTypeId = dbc_worktype->KeyValue().toInt();
    // The warranty pay types are folded into one class for the layouts: 3, 5 and 10 all give 3,
    // while another type, say 1, passes unchanged.
    h.payTypeClass = warranty ? 3 : payType;
    h.returnedPartsFlag = wpYN(chk_return_part->isChecked());
    h.productionDate = t("PRODUCT_DATE");
    h.firstRegistration = wpDate(WfField(w, "FIRST_INSTALL_DATE"));
    h.carArrived = WfHasDate(de_car_arrived) ? WfDateTime(de_car_arrived, dtp_car_arrived) : QDateTime();
    // Asked from the server each time. If the call fails, the date stays invalid and the print
    // goes on without it, since this one detail is no reason to refuse the document.
    h.firstPrint = [this] {
        try {
            return wpDate(WfCall(QStringLiteral("service.wkf_first_print_date"), {m_state.workOrderId}));
        } catch (const std::exception &) {
            return QDateTime();
        }
    }();
    h.repairDeadline = WfHasDate(de_closedate) ? WfDateTime(de_closedate, dtp_closedate) : QDateTime();
    h.created = wpDate(WfField(w, "WKF_CRE_DATE"));
    // The totals come from the window's fields and count as 0 where the field was not built. VAT
    // is not read but derived: with 100000 net and 127000 gross it is 27000, so the three printed
    // figures agree with each other.
    h.netTotal = m_totals[0][3] ? m_totals[0][3]->Value() : 0;
    h.grossTotal = ne_sum_brutto ? ne_sum_brutto->Value() : 0;
    h.vatTotal = h.grossTotal - h.netTotal;
    // The estimate wins when one was entered; an estimate of 0 counts as none, and the gross total
    // is printed as the expected cost.
    h.expectedCost = ne_estameted_price->Value() != 0 ? ne_estameted_price->Value() : h.grossTotal;
    h.maximumCost = ne_maxprice->Value();
    h.serviceAdviserName = t("ADVISORNAME");
    h.serviceAdviserPhone = t("advisortelno");
    h.repairOrderIdAsText = QString::number(m_state.workOrderId);
    h.voucherFormatId = WfField(w, "VOUCHER_FORMAT_ID").toInt();
    h.defaultFormatId = WfField(w, "DEFAULT_FORMAT_ID").toInt();
    h.formatId = WfField(w, "FORM_ID").toInt();
    h.printCount = WfField(w, "PRINT_COUNT").toInt();
    h.damage = e_demage->text();
    h.vehicleMemo = mCarMemo->toPlainText();
    h.customerMemo = mCustomerMemo->toPlainText();
    h.serviceMemo = mServiceMemo->toPlainText();
    h.paymentMethod = t("FIZ_MOD");
    h.labourPriceName = t("LABOUR_NAME");
    h.labourHourPrice = WfField(w, "LABOUR_HOURPRICE").toDouble();
    h.labourTaxId = WfField(w, "LABOUR_TAX").toInt();
    h.warrantyConfirmation = t("GUAR_CONFIRM");
    // The name shown in the list is used when an adviser is chosen, otherwise a text saying there
    // is none. serviceAdviserName above comes from the stored row and can stay empty.
    h.serviceAdviserDisplayName =
        dbc_advice->KeyValue().toInt() > 0 ? dbc_advice->Text() : WfText(1005198, "Nincs munkafelvevő");
    // The footer is chosen while the status is below 12; from 12 on footerText stays empty. It
    // needs voucherPrefix, which is set above, to pick the row that belongs to the order's prefix
    // and brand.
    if (m_state.status < 12)
        h.footerText = WorkformFooterText(wpFooterRows(QString()), h.voucherPrefix, m_state.prefixBrandId);
    h.serviceAdviserPersonNumber = t("ADVISOR_PERSON_NUMBER");
    h.repairOrderStatus = m_state.status;
    h.labourHours = ne_sum_hours ? ne_sum_hours->Value() : 0;
    h.parkingPlace = t("PARKING_PLACE");
    h.closingUser = t("close_user");
    h.customerCode = t("pcus_code");
    // The warranty kinds count only with a warranty pay type, so a box left ticked from before the
    // pay type was changed does not reach the print.
    h.preDeliveryInspection = warranty && chk_pdi->isChecked();
    h.warrantyRepair = warranty && chk_jotallas->isChecked();
    h.goodwill = warranty && chk_meltanyossag->isChecked();
    h.paintWarranty = warranty && chk_fenyezes->isChecked();
    h.partsWarranty = warranty && chk_alkatresz_garancia->isChecked();
    h.brandLogoFlag = chk_suzuki_pro_logo->isChecked();
    h.registrationCertificate = wpYN(chk_vhc_licence->isChecked());
    h.serviceBook = wpYN(chk_servicebook->isChecked());
    h.partsReplacement = wpYN(chk_return_part->isChecked());
    // No box stands behind this one: a replacement car is taken as given when its licence plate is
    // filled in.
    h.replacementCar = wpYN(!e_csere_rendszam->text().trimmed().isEmpty());
    h.delivery = wpYN(chk_assistance_supply_0->isChecked());
    h.preliminaryInspection = wpYN(chk_elozetes_vizsgalat->isChecked());
    const QDateTime extraUntil = WfDateTime(d_extra_guar, nullptr);
    // The guarantee counts as valid when both dates are known and it does not end before the day
    // of arrival. Only the days are compared: with an end of 10 May and an arrival on 10 May at
    // 14:00 the answer is "Y", though the end is stored as midnight. A missing date gives "N".
    h.extraGuaranteeValid = wpYN(extraUntil.isValid() && h.carArrived.isValid() && extraUntil.date() >= h.carArrived.date());
    // The consents, each "Y" where the partner gave it; all empty without a statement.
    if (!t("pdp_statement_exists").isEmpty()) {
        // Whatever non-empty text the field holds counts as given; the content itself is not
        // looked at.
        const auto yn = [&t](const char *name) { return wpYN(!t(name).isEmpty()); };
        h.consentToNonMarketingPost = yn("pdp_non_marketing_postal");
        h.consentToNonMarketingEMail = yn("pdp_non_marketing_email");
        h.consentToNonMarketingZIZ = yn("pdp_non_marketing_ziz");
        h.consentToNonMarketingPhoneCalls = yn("pdp_non_marketing_phone");
        h.consentToNonMarketingFax = yn("pdp_non_marketing_fax");
        h.consentToNonMarketingSocialMediaContact = yn("pdp_non_marketing_social");
        h.consentToMarketingPost = yn("pdp_marketing_postal");
        h.consentToMarketingEMail = yn("pdp_marketing_email");
        h.consentToMarketingZIZ = yn("pdp_marketing_ziz");
        h.consentToMarketingPhoneCalls = yn("pdp_marketing_phone");
        h.consentToMarketingFax = yn("pdp_marketing_fax");
        h.consentToMarketingSocialMediaContact = yn("pdp_marketing_social");
        // Folds six consents into one flag: a single "Y" is enough. It compares the values just
        // written into the head, so the two summary flags must come after the single ones.
        const auto any = [](std::initializer_list<QString> values) {
            for (const QString &v : values)
                if (v == u"Y")
                    return QStringLiteral("Y");
            return QStringLiteral("N");
        };
        h.anyNonMarketingConsent = any({h.consentToNonMarketingPost, h.consentToNonMarketingEMail,
                                        h.consentToNonMarketingZIZ, h.consentToNonMarketingPhoneCalls,
                                        h.consentToNonMarketingFax, h.consentToNonMarketingSocialMediaContact});
        h.anyMarketingConsent = any({h.consentToMarketingPost, h.consentToMarketingEMail, h.consentToMarketingZIZ,
                                     h.consentToMarketingPhoneCalls, h.consentToMarketingFax,
                                     h.consentToMarketingSocialMediaContact});
    }
    h.captionOfTheRegistrationCertificateCheckBox = chk_vhc_licence->text();
    h.captionOfTheServiceBookCheckBox = chk_servicebook->text();
    h.captionOfTheReturnPartCheckBox = chk_return_part->text();
    h.captionOfTheHireCarCheckBox = chk_hire_car->text();
    h.captionOfTheHomeDeliveryCheckBox = chk_supplyTo_home->text();
    h.captionOfTheExtraGuaranteeCheckBox = chk_extra_guar->text();
    h.captionOfTheDeliveryCheckBox = chk_assistance_supply_0->text();
    h.captionOfThePreliminaryInspectionCheckBox = chk_elozetes_vizsgalat->text();
    // An empty path means no PDF copy is wanted.
    h.pdfFilePath = pdfPath;
    h.warrantyConfirmationNumber = e_guarconfirm->text().trimmed();
    // The confirmation number above is passed for every pay type, but the claim's request number
    // and the previous parts change belong to a warranty order. The dates are passed as the text
    // shown in their fields, and a mileage of 0 as an empty text.
    if (warranty) {
        h.warrantyRequestNumber = e_guarrequest->text().trimmed();
        h.warrantyConfirmationDate = WfHasDate(d_guarconfirm) ? d_guarconfirm->text() : QString();
        h.previousPartChangeMileage = e_prev_partchange_km->Value() != 0 ? e_prev_partchange_km->text() : QString();
        h.previousPartChangeDate = WfHasDate(d_prev_partchange) ? d_prev_partchange->text() : QString();
    }
    h.replacementCarPlate = e_csere_rendszam->text().trimmed();
    h.vehicleValidUntil = wpDate(WfField(w, "CAR_VALID"));
    h.maskArticleNumbers = t("encrypt_artnumber") == u"Y";
    // The copy says when the recalls were last asked about only where the window shows none open.
    h.lastFieldServiceActionCheck =
        p_fsa && !p_fsa->isHidden() && m_fsaIcon == 3 ? LastRecallCheck() : QDateTime();
    h.engineCapacity = WfField(w, "ENGINE_CYLINDER_CAPACITY").toDouble();
    h.enginePowerKw = WfField(w, "ENGINE_POWER_KW").toDouble();
    h.fuel = t("FUEL_DESC");
    h.guaranteeValidUntil = wpDate(WfField(w, "GUARANTEE_VALIDITY_DATE"));
    h.corrosionGuaranteeUntil = wpDate(WfField(w, "CORROSION_GUARANTEE_DATE"));
    h.extraGuaranteeUntil = extraUntil;
    h.assistanceUntil = WfDateTime(d_assistance, nullptr);
    h.responsibleWorker = dbc_responsible_worker->KeyValue().toInt() > 0 ? dbc_responsible_worker->Text()
                                                                          : QString();
    h.vehicleSaleDate = wpDate(WfField(w, "SALE_DATE"));
    h.highVoltageVehicle = !t("high_voltage").isEmpty();
    h.damageNumber = e_demageno->text().trimmed();
    h.insurer = e_insurance->text().trimmed();
    // Compulsory insurance is tested first and wins if both boxes are ticked; with neither, the
    // kind stays empty.
    h.insuranceKind = chk_obligatory->isChecked() ? chk_obligatory->text()
                      : chk_casco->isChecked()    ? chk_casco->text()
                                                  : QString();
    h.newCarSalesman = t("ugk_salesman");
    h.radioNumber = t("RADIO_NUMBER");
    h.eVignetteValidUntil = wpDate(WfField(w, "TOLLS_DATE"));
}

// Runs from saving to attaching in a fixed order, since each step uses what the one before left in
// the window. A refusal or a missing entry returns at once, which also leaves out the tender and
// the attachment at the end. The brand layouts take the place of steps 4 to 10, but the tender
// step still follows them.
void Tworkform_frm::b_print_mlClick()
{
    // An order that was never saved has no id, and the server calls below are all made by that id.
    if (m_state.workOrderId <= 0)
        return;
    Tdata_mod *dm = WfDm();
    // 1. The header is saved by a step to the same status while the order is open.
    const bool byItems = chk_print_by_items->isChecked();
    // Up to status 11 the print has to show what is stored, so a failed save ends it here. From 12
    // on no save is tried. The choice of printing by items was noted above and is put back after
    // the reread, so this step does not change what the user asked for.
    if (m_state.status <= 11) {
        if (!setstatus(m_state.status))
            return;
        read_workform(QVariant());
        chk_print_by_items->setChecked(byItems);
    }
    // 2. A required first registration must be there.
    if (TZCustomRequiredField *marker = GetRequiredField(de_firstinstall);
        marker && marker->Required() && !WfHasDate(de_firstinstall)) {
        // The page with the field is brought to the front before the check, so on failure the user
        // is left at the field to be filled; on success the jobs page comes back and the print
        // goes on.
        PageControl1->setCurrentWidget(ts_basedata);
        if (!RequiredFieldsFilled(ts_basedata))
            return;
        PageControl1->setCurrentWidget(ts_jobs);
    }
    const int payType = dbc_wptype->KeyValue().toInt();
    const QString sessionBrand = dm ? dm->CurrentBrandName().toUpper() : QString();
    const QString orderBrand = TBrand->text().trimmed().toUpper();
    // 3. The brands' own layouts.
    const auto sheet = [&](TBrandSheetPrint::Sheet kind, bool dateRepeat, const QString &memo) {
        TBrandSheetPrint p;
        p.sheet = kind;
        p.workform = q_workform;
        p.jobs = q_job;
        p.fuelLevel = ce_fuel_q->currentText();
        p.damageMemo = memo;
        p.duplicateDates = dateRepeat;
        p.estimatedPrice = ne_estameted_price->Value();
        p.horizontalShift = WfField(q_workform, "shift_hor").toDouble();
        p.verticalShift = WfField(q_workform, "shift_ver").toDouble();
        TRepairOrderNeighbours::PrintBrandWorkformSheet(p);
    };
    // Chooses between the brand layouts: 2 prints the leaser's sheet for the three brands, 1 the
    // Peugeot and Citroen sheets, anything else the common print. In both cases the session's
    // brand must equal the order's: with the value 1, a Peugeot order opened under Citroen goes to
    // the common print.
    const int leaserParam = dm ? dm->GetSysParamInt(QStringLiteral("citr_peug_fiat_leaser_workform")) : 0;
    bool brandLayout = false;
    for (const char *b : {"PEUGEOT", "CITROEN", "FIAT"})
        if (sessionBrand == QLatin1String(b) && orderBrand == QLatin1String(b) && leaserParam == 2) {
            sheet(TBrandSheetPrint::Leaser, false, QString());
            brandLayout = true;
        }
    // Under the value 1, Fiat has no sheet of its own and falls through to the common print. The
    // new-layout box selects the Citroen2 sheet for both brands, but the repeated dates are passed
    // for Citroen alone, and the damage text just with Citroen1.
    if (!brandLayout && leaserParam == 1 && sessionBrand == orderBrand) {
        if (orderBrand == u"PEUGEOT") {
            sheet(chk_new_citroen_workform->isChecked() ? TBrandSheetPrint::Citroen2 : TBrandSheetPrint::Peugeot, false,
                  QString());
            brandLayout = true;
        } else if (orderBrand == u"CITROEN") {
            if (chk_new_citroen_workform->isChecked())
                sheet(TBrandSheetPrint::Citroen2, chk_citroen_date_repeat->isChecked(), QString());
            else
                sheet(TBrandSheetPrint::Citroen1, false, e_demage->text());
            brandLayout = true;
        }
    }
    // A path left in pdfPath is what makes the last step write an attachment. A brand layout never
    // sets it, so nothing is attached after one.
    QString pdfPath, pdfAttachmentGuid;
    int pdfAttachmentId = 0;
    if (!brandLayout) {
        if (orderBrand == u"KIA" && dm && dm->SystemBrandsContain(QStringLiteral("KIA"))) {
            // A KIA order may need two prints. Jobs of pay type 3 or 5 go on the KIA sheet, and
            // the common print follows if there are jobs of another type. With two warranty jobs
            // and one other both are printed; with three warranty jobs the method ends after the
            // KIA sheet. Without jobs both counts are 0 and it ends with nothing printed.
            int warrantyJobs = 0, others = 0;
            const TField *pay = WfHasRows(q_job) ? q_job->FindField(QStringLiteral("WPTYPE_ID")) : nullptr;
            for (int r = 0; pay && r < q_job->RecordCount(); ++r) {
                const int p = q_job->ValueAt(r, pay).toInt();
                (p == 3 || p == 5 ? warrantyJobs : others) += 1;
            }
            if (warrantyJobs > 0)
                sheet(TBrandSheetPrint::Kia, false, QString());
            if (others == 0)
                return;
        }
        // 4. The payer's data-protection statement.
        if (m_state.payerId > 0) {
            // The check may have the statement recorded. The order is reread afterwards because
            // the head takes the consents from q_workform and would otherwise print them as they
            // were before.
            if (!CheckCusPdpBeforeVouchering(m_state.payerId, wpText(q_workform, "WKF_PREFIX"), orderBrand))
                return;
            read_workform(QVariant());
        }
        // 5. The numbering of a Hungarian Ford warranty claim.
        if (wpText(q_workform, "format_system_type") == u"F" && dm &&
            dm->DefaultCountryData().country_code_iso_code.toUpper() == u"HU" && wpWarrantyPayType(payType)) {
            // The claim number is not requested until at least one kind of warranty is ticked.
            if (!chk_pdi->isChecked() && !chk_jotallas->isChecked() && !chk_meltanyossag->isChecked() &&
                !chk_extra_guar->isChecked() && !chk_fenyezes->isChecked() && !chk_alkatresz_garancia->isChecked()) {
                WfWarn(WfText(1012141, "Jelölje be a garancia fajtáját!"));
                return;
            }
            // A warranty on a replaced part needs the mileage and the date of the previous change.
            // Both are required: a mileage of 0 or an empty date stops the print.
            if (chk_alkatresz_garancia->isChecked() &&
                (e_prev_partchange_km->Value() == 0 || !WfHasDate(d_prev_partchange))) {
                WfWarn(WfText(1012142, "Adja meg az előző alkatrészcsere km-állását és dátumát!"));
                return;
            }
            // A number is asked for only when the field is empty, so a repeated print keeps the
            // number the claim already has instead of drawing another.
            if (e_guarrequest->text().trimmed().isEmpty()) {
                TZRpcClientDBStoredProc sp;
                WfPrepareProc(sp, QStringLiteral("SET_WKF_GWE_EXPORT_FIELD"));
                WfSetParam(sp, "pwkf_id", ftInteger, m_state.workOrderId);
                WfSetParam(sp, "pgwe_export_flag", ftString, QString());
                // Set as a whole because the direction matters: the parameter goes in empty, and
                // the procedure's number comes back in it.
                sp.ParamByName(QStringLiteral("pgwe_identification_no")) = {
                    QStringLiteral("pgwe_identification_no"), ftString, qiro::ParamType::InputOutput, QString()};
                WfSetParam(sp, "pbrand_id", ftInteger, dm->CurrentBrandId());
                try {
                    sp.ExecProc();
                } catch (const std::exception &e) {
                    // Oracle leaves -20000 to -20999 to errors raised by an application's own
                    // procedures. Code -20001 is therefore told to the user as a refusal and ends
                    // the print; a different error is thrown on, so a technical failure is not
                    // passed off as one.
                    if (Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what())) != -20001)
                        throw;
                    WfWarn(WfText(1012140, "A garanciális igény száma nem adható ki!"));
                    return;
                }
                const QString number = sp.ParamByName(QStringLiteral("pgwe_identification_no")).value.toString();
                // Written into both fields. FillWorkformPrintHead reads the number from
                // e_guarrequest, so this must happen before the head is filled.
                e_guarrequest->setText(number);
                e_guarrequest_f->setText(number);
            }
        }
        // 6. The order as now stored once it was printed in this window.
        init_print_items();
        // 8. The PDF copy in the attachment folder, overwriting the earlier one when asked.
        if (dm && dm->GetSysParamFlag(QStringLiteral("save_workform_print_pdf"))) {
            pdfPath = WorkformPdfPath(dm->GetSysParamStr(QStringLiteral("attachment_server_dir")),
                                      e_wkf_number->text());
            // Asks whether the order already has a PDF. With a yes, the stored id and guid are
            // kept so that the attachment step replaces that entry; with a no, the path is
            // cleared, which means no PDF and no attachment while the paper copies are still
            // printed. With nothing stored, the id stays 0 and the guid empty.
            const QVariant stored = WfCall(QStringLiteral("service.get_wkf_pdf_attachment"), {m_state.workOrderId});
            if (JsonReadVar(stored, QStringLiteral("id")).toInt() > 0) {
                if (WfAskYesNo(WfText(2212735, "A pdf csatolmány már elkészült. felülírja ?"))) {
                    pdfAttachmentId = JsonReadVar(stored, QStringLiteral("attachment_id")).toInt();
                    pdfAttachmentGuid = JsonReadVar(stored, QStringLiteral("attachment_guid")).toString();
                } else {
                    pdfPath.clear();
                }
            }
        }
        THeadRec_Workform h;
        // Filled once for all copies, and not earlier: the statement, the claim number, the reread
        // and the PDF path above all change what goes into it.
        FillWorkformPrintHead(h, pdfPath);
        // 9. The calculation lines of the customer copy.
        TZRpcClientDBDataset *detail = nullptr;
        // isVisibleTo(this) makes a ticked box count only when it is really offered on its page,
        // whether or not that page is in front.
        if (chk_print_by_items->isVisibleTo(this) && chk_print_by_items->isChecked()) {
            m_printItems->LoadJsonResult(WfCall(
                QStringLiteral("service.wkf_item_details_for_print"),
                {WfDoc({{"wkfid", m_state.workOrderId},
                        {"pdec", dm ? dm->AmountDecimals() : 2},
                        {"pexport", dbc_export_type->KeyValue()},
                        {"overhead_value", e_overhead->Value()}})}));
            // Nothing to calculate ends the whole print, not just the customer's copy.
            if (!WfHasRows(m_printItems.get())) {
                WfWarn(WfText(0, "Nincs nyomtatható tétel!"));
                return;
            }
            detail = m_printItems.get();
        }
        // 10. The copies, with the lists held still and the current job kept.
        m_copyTexts->LoadJsonResult(WfCall(QStringLiteral("ClientSupportInterface.get_copy_text"), {h.voucherPrefix}));
        // The facts on which WorkformCopies settles the number of copies, their titles and their
        // contents. The rules themselves are kept there, and this method just carries them out.
        TWorkformCopyFacts facts;
        facts.vehicleOrigin = m_state.carOrigin;
        facts.firstCopyTextEmpty = wpText(m_copyTexts.get(), "COPYTEXT1").isEmpty();
        facts.status = m_state.status;
        facts.customerAndServiceCopy = dm && dm->GetSysParamFlag(QStringLiteral("ml_print_cust_serv_copy"));
        facts.complaintReference = wpText(q_workform, "ref_flag") == u"R";
        int answer = 0;
        // The user is asked only when the rules need a choice; otherwise the answer stays 0.
        if (WorkformCopyAsked(facts))
            answer = ChooseWorkformPrintFormat(true);
        // The current job is noted before printing, because the copies are given the live job and
        // item datasets and may move them.
        const int jobId = WfField(q_job, "JOB_ID").toInt();
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        // Declared after the loading flag, so it runs before the flag is put back: the job is
        // found again while the window still ignores row changes. As a scope guard it also runs
        // when a copy throws. The detail lines are closed here, so they must not be used after the
        // copies.
        const auto release = qScopeGuard([&] {
            m_printItems->Close();
            LocateJobItem(jobId, 0);
        });
        // ServiceTitle leaves the switch and takes the return at the end. The titles come from the
        // installation's parameters, except the complaint's; without the data module those are
        // empty.
        const auto titleOf = [dm](TWorkformCopy::Title title) {
            switch (title) {
            case TWorkformCopy::CustomerTitle:
                return dm ? dm->GetSysParamStr(QStringLiteral("workform_name")) : QString();
            case TWorkformCopy::ClaimServiceTitle:
                return dm ? dm->GetSysParamStr(QStringLiteral("claim_workform_service_name")) : QString();
            case TWorkformCopy::ComplaintTitle:
                return WfText(2002354, "Reklamációs munkalap");
            case TWorkformCopy::ServiceTitle:
                break;
            }
            return dm ? dm->GetSysParamStr(QStringLiteral("workform_service_name")) : QString();
        };
        bool printed = false;
        for (const TWorkformCopy &copy : WorkformCopies(facts, answer)) {
            // The same head serves every copy, and its title is exchanged before each one.
            h.documentTitle = titleOf(copy.title);
            TWorkformPrintRequest request;
            request.header = &h;
            // A null dataset tells the print to leave that part out. printItems is also null when
            // the calculation lines were not asked for, even on a copy that could show them.
            request.jobs = copy.jobs ? q_job : nullptr;
            request.workItems = copy.items ? q_jobitem : nullptr;
            request.printItems = copy.itemDetail ? detail : nullptr;
            request.prefixRow = m_copyTexts.get();
            request.orderAccessories = q_acc;
            request.workOrderId = m_state.workOrderId;
            request.serviceCopy = copy.serviceFlag;
            request.brandId = dm ? dm->CurrentBrandId() : 0;
            request.siteId = dm ? dm->CurrentSiteId() : 0;
            request.formatId = copy.formatId;
            printed = TRepairOrderNeighbours::PrintWorkform(request);
        }
        // Once set, the mark stays set, so later prints from this window reread the order first in
        // init_print_items.
        m_printed = printed || m_printed;
    }
    // 11. A full tender goes with the print where the installation says so.
    if (dm && dm->GetSysParamFlag(QStringLiteral("print_wkf_tender_with_repir_order")))
        print_worform_tender(true);
    // Comes last because it brings the marketing page to the front, while the tender step before
    // it ends on the tenders page.
    if (!pdfPath.isEmpty())
        write_wkf_attachment(pdfPath, pdfAttachmentGuid, pdfAttachmentId);
}

// Makes the frame on first use and afterwards just shows it with a new filter. Nothing happens for
// an unsaved order or where attachments are switched off; attachment_frame then stays null, which
// write_wkf_attachment relies on.
void Tworkform_frm::ShowAttachmentFrame()
{
    Tdata_mod *dm = WfDm();
    if (m_state.workOrderId <= 0 || !dm || !dm->GetSysParamFlag(QStringLiteral("attachment_enabled")))
        return;
    if (!attachment_frame) {
        grp_attachments = new QGroupBox(WfText(2212737, "Mellékletek"), ts_marketing);
        grp_attachments->setObjectName(QStringLiteral("grp_attachments"));
        // Above the page's closing stretch and its buttons.
        if (auto *page = qobject_cast<QBoxLayout *>(WfPageLayout(ts_marketing)))
            page->insertWidget(std::max(0, page->count() - 2), grp_attachments, 1);
        attachment_frame = EmbedAttachmentFrame(grp_attachments, TAttachmentOwner::RepairOrder, m_state.workOrderId,
                                                e_wkf_number->text());
    }
    // The filter is set on every call, not just at creation, because the order's number, its owner
    // and the right to modify may have changed since.
    TAttachmentFilterRec filter;
    filter.WkfId = m_state.workOrderId;
    filter.WkfNumber = e_wkf_number->text();
    filter.CusId = m_state.ownerId;
    filter.CusName = ce_owner->text().trimmed();
    attachment_frame->ApplyFilter(filter, m_state.modify, m_state.modify);
    grp_attachments->show();
}

// Attaches a file by driving the frame as the user would: the page is opened, the AutoAttach
// fields are filled and the New button is clicked from code.
void Tworkform_frm::write_wkf_attachment(const QString &fileName, const QString &guid, int attachmentId)
{
    PageControl1->setCurrentWidget(ts_marketing);
    if (!attachment_frame)
        ShowAttachmentFrame();
    // Still null after the attempt to show it means attachments are not available here, and the
    // file is left unattached without a message.
    if (!attachment_frame)
        return;

    // All four AutoAttach fields must be set before the click below, since click() runs the
    // button's handler at once. An id of 0 with an empty guid stands for a new entry, other values
    // for the one the user agreed to overwrite.
    attachment_frame->AutoAttachTypeId =
        WfCall(QStringLiteral("ClientSupportInterface.get_attachment_type_id"), {QStringLiteral("REPAIT_ORDER_PDF")})
            .toInt();
    attachment_frame->AutoAttachFileName = fileName;
    attachment_frame->AutoAttachGuid = guid;
    attachment_frame->AutoAttachId = attachmentId;
    attachment_frame->btnNew->click();
}

// Writes a tender on the server and prints it: the jobs are gathered, the prefix chosen, the
// tender stored, the list reread on the new row, and that row printed. Leaving at any point before
// WRITE_WKF_TENDER stores nothing.
void Tworkform_frm::print_worform_tender(bool full)
{
    Tdata_mod *dm = WfDm();
    // A tender is addressed to the payer, so none is made without one.
    if (m_state.payerId <= 0) {
        WfWarn(WfText(1013176, "Nincs megadva fizető!"));
        return;
    }
    QList<TTenderJob> jobs;
    int open = 0;
    // The positions in q_job of the rows selected in the grid. With no selection the current job
    // counts as chosen; RecNo() starts at 1, hence the 1 taken off.
    const QSet<int> chosen = [this] {
        QSet<int> rows;
        if (g_job->selectionModel())
            for (const QModelIndex &i : g_job->selectionModel()->selectedRows())
                rows.insert(g_job->RowPosition(i.row()));
        if (rows.isEmpty() && WfHasRows(q_job))
            rows.insert(q_job->RecNo() - 1);
        return rows;
    }();
    // Null when there are no jobs, and then the loop is skipped, nothing is collected and the
    // warning below ends the method. An absent status or item column is read as 0.
    const TField *id = WfHasRows(q_job) ? q_job->FindField(QStringLiteral("JOB_ID")) : nullptr;
    const TField *status = id ? q_job->FindField(QStringLiteral("WKSTAT_ID")) : nullptr;
    const TField *items = id ? q_job->FindField(QStringLiteral("max_itemno")) : nullptr;
    for (int r = 0; id && r < q_job->RecordCount(); ++r) {
        TTenderJob j;
        j.jobId = q_job->ValueAt(r, id).toInt();
        j.status = status ? q_job->ValueAt(r, status).toInt() : 0;
        j.maxItemNo = items ? q_job->ValueAt(r, items).toInt() : 0;
        j.selected = chosen.contains(r);
        // Counts the open jobs of the whole order, chosen or not, for the question further down.
        open += TenderJobOpen(j.status) ? 1 : 0;
        jobs << j;
    }
    int collected = 0;
    // Builds the list of jobs for the server and reports through its last argument how many went
    // in. Which jobs qualify is decided there, from status, item number, selection and the full
    // flag.
    const QString list = TenderJobList(jobs, full, collected);
    if (collected == 0) {
        WfWarn(WfText(0, "Nincs nyomtatható tétel!"));
        return;
    }
    // Guards against a partial tender made from a single row by oversight. One job out of three
    // open ones asks first; when it is the only open job, or the whole order was chosen, there is
    // no question.
    if (collected == 1 && open > 1 && !full &&
        !WfAskYesNo(WfText(1004870, "Csak egy munkából készül árajánlat. Folytatja?")))
        return;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    // The four numbers are outputs the call requires; only the returned prefix is used here. An
    // empty one ends the method without a tender.
    const QString prefix =
        ChoosePrefix(1, 0, 0, 0, 0, QString(), QString(), prefixId, moveType, payType, invoiceType);
    if (prefix.isEmpty())
        return;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("WRITE_WKF_TENDER"));
    WfSetParam(sp, "pwkf_id", ftInteger, m_state.workOrderId);
    WfSetParam(sp, "pdec", ftInteger, dm ? dm->AmountDecimals() : 2);
    WfSetParam(sp, "pexport", ftString, dbc_export_type->KeyValue());
    WfSetParam(sp, "pjob_id_s", ftString, list);
    WfSetParam(sp, "pprefix", ftString, prefix);
    sp.ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftInteger, qiro::ParamType::Output, QVariant()};
    // A refusal by the server ends here with its message, which goes through HideSecrets before it
    // is shown.
    try {
        sp.ExecProc();
    } catch (const std::exception &e) {
        WfWarn(Tdata_mod::HideSecrets(QString::fromUtf8(e.what())));
        return;
    }
    const int tenderId = sp.ParamByName(QStringLiteral("result")).value.toInt();
    m_tendersRead = true;
    // The id returned by the server makes the new tender the current row, and its items are loaded
    // with it. The two fields read from q_tenders for the print below therefore belong to the
    // tender just written.
    refresh_tender(tenderId);
    PageControl1->setCurrentWidget(ts_tenders);
    print_wkf_tender(wpText(q_tenders, "ten_prefix"), wpDate(WfField(q_tenders, "cre_date")));
}

// The number and the date are given by the caller, but the totals, the issuer and the items come
// from the current row of q_tenders and its loaded lines. Both callers pass values of that same
// row; a call for another tender would mix two documents.
void Tworkform_frm::print_wkf_tender(const QString &tenderNumber, const QDateTime &tenderDate)
{
    if (!WfHasRows(q_tenders))
        return;
    Tdata_mod *dm = WfDm();
    const TDataSet *w = q_workform;
    const auto t = [w](const char *name) { return wpText(w, name); };
    const QString country = dm ? dm->DefaultCountryData().country_code_iso_code.toUpper() : QString();
    const bool romanianPrivate = country == u"RO" && t("cus_firm_flg").isEmpty();
    THeadRec_workform_tender h;
    // Here the customer's language is passed on for every country, unlike in the repair order's
    // head.
    h.documentLanguageId = WfField(w, "inv_lang_id").toInt();
    h.formatId = 0;
    h.defaultFormatId = WfField(w, "voucher_format_id").toInt();
    h.voucherPrefix = tenderNumber;
    h.issueDate = tenderDate;
    h.buyerTaxNumber = romanianPrivate ? t("cus_Person_Number") : t("cus_cessnum");
    h.buyerPostcode = t("PAYERPOSTCODE_AKT");
    h.buyerStreetAddress = t("PAYERADDRESS_AKT");
    h.buyerName = wpPayerName(w);
    h.buyerCity = t("PAYERCITY_AKT");
    if (dm) {
        const TOwnSiteData &site = dm->OwnSiteData();
        h.ownTaxNumber = site.tax_number;
        h.ownBankName = site.default_bank_name;
        h.ownBankAccountNumber = site.default_bank_account_number;
        h.ownIBAN = site.default_bank_iban_number;
        h.ownSWIFTCode = site.default_bank_swift_code;
        h.ownPostcode = site.postcode;
        h.ownName = site.name;
        h.ownCity = site.city;
        h.ownStreetAddress = site.address;
        h.ownRegistrationNumber = site.corporate_registration_number;
    }
    h.netTotal = WfField(q_tenders, "netto").toDouble();
    h.grossTotal = WfField(q_tenders, "brutto").toDouble();
    h.vatTotal = h.grossTotal - h.netTotal;
    h.insurer = e_insurance->text().trimmed();
    h.depreciationChargedToTheCustomer = e_obsolate->Value();
    h.excessDiscount = e_franchise_discount->Value();
    // Splits the gross total between customer and insurer. With a gross of 500000, an excess of
    // 50000 less a discount of 10000, a depreciation of 20000 and no customer VAT, the customer
    // pays 40000 + 20000 = 60000 and the insurer 440000. The insurer's part is the remainder, so
    // the two always add up to the gross.
    h.excessChargedToTheCustomer = e_franchise->Value() - h.excessDiscount;
    h.vatChargedToTheCustomer = e_customer_vat->Value();
    h.amountTheCustomerPays =
        h.excessChargedToTheCustomer + h.depreciationChargedToTheCustomer + h.vatChargedToTheCustomer;
    h.amountTheInsurerPays = h.grossTotal - h.amountTheCustomerPays;
    h.vin = t("VIN_NUMBER");
    h.firstRegistration = wpDate(WfField(w, "FIRST_INSTALL_DATE"));
    h.mileage = WfField(w, "KM_NO").toInt();
    h.engineNumber = t("MOTOR_SERIAL");
    h.licencePlate = t("LIC_PLATE_NUM");
    h.vehicleType = t("CARTYPE_DESC");
    h.repairOrderNumber = e_wkf_number->text();
    // The tender's own number (its prefix, year and serial), not its prefix alone.
    h.tenderNumber = tenderNumber;
    h.repairOrderId = m_state.workOrderId;
    h.otherData = t("MEMO");
    h.issuedBy = wpText(q_tenders, "cus_link_name");
    h.issuerPersonNumber = wpText(q_tenders, "usr_person_number");
    h.buyerRegistrationNumber = romanianPrivate ? t("identity_card_number") : t("cus_ksh_ico");
    // Uses the footers kept for tenders and gives both prefixes, the order's and the tender's, for
    // choosing among them.
    h.footerText =
        TenderFooterText(wpFooterRows(QStringLiteral("y")), t("WKF_PREFIX"), wpText(q_tenders, "prefix_str"),
                         m_state.prefixBrandId);
    const int payType = dbc_wptype->KeyValue().toInt();
    // Article numbers are masked when the tender's row asks for it, except under pay types 3 and
    // 6, where they are printed in full.
    h.maskArticleNumbers = payType != 3 && payType != 6 && wpText(q_tenders, "encrypt_artnumber") == u"Y";
    TRepairOrderNeighbours::PrintWorkformTender(h, q_wkf_tender_item, m_state.workOrderId);
}

// Rereads the order's tenders and selects the given one; with 0 the row that was current stays
// current, provided it is still in the list.
void Tworkform_frm::refresh_tender(int tenderId)
{
    if (m_state.workOrderId <= 0 || !q_tenders)
        return;
    // Must be read before the load below replaces the rows.
    const int keep = tenderId > 0 ? tenderId : WfField(q_tenders, "ten_id").toInt();
    {
        // Keeps the list's row-change signal from fetching items during the load and the search.
        // The block ends before q_tendersAfterScroll is called, so the items are fetched once, for
        // the final row.
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        q_tenders->LoadJsonResult(WfCall(QStringLiteral("service.wkf_q_tenders"), {m_state.workOrderId}));
        if (keep > 0 && WfHasRows(q_tenders))
            q_tenders->Locate(QStringLiteral("ten_id"), keep, 0);
    }
    m_tendersRead = true;
    q_tendersAfterScroll();
}

// Brings the totals, the print button and the item list into line with the current tender. It does
// not test the loading flag itself; the signal that leads here does.
void Tworkform_frm::q_tendersAfterScroll()
{
    const bool rows = WfHasRows(q_tenders);
    static const char *const kFields[4][2] = {{"parts_netto", "parts_brutto"},
                                              {"lab_netto", "lab_brutto"},
                                              {"other_netto", "other_brutto"},
                                              {"netto", "brutto"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            m_tenderView.totals[r][c]->SetValue(rows ? WfField(q_tenders, kFields[r][c]).toDouble() : 0);
    b_print_wkf_tender->setEnabled(rows);
    // Closed first, so with no tender left the lines of the previous one do not stay on the page.
    q_wkf_tender_item->Close();
    if (rows)
        q_wkf_tender_item->LoadJsonResult(
            WfCall(QStringLiteral("service.wkf_tender_item"),
                   {WfField(q_tenders, "ten_id"),
                    dbc_export_type->KeyValue()}));
}

// Works out the buttons of the payer sheets and of the invoicing from the sheet in front, its
// current row, the order's status and the right to modify. It has to be called after a change in
// one of these, since nothing here is remembered.
void Tworkform_frm::make_inv_button_enable()
{
    // The button is made in BuildPrintControls; a call that comes before that has nothing to set
    // yet.
    if (!btn_proforma)
        return;
    const int kind = ActiveSheetKind();
    const bool allowed = m_state.modify && IsInvoicingStatus(m_state.status);
    // The sheet's index is tested before it is used: a negative kind has no entry in
    // m_payerSheets.
    const bool rows = allowed && kind >= 0 && m_payerSheets[kind].items && WfHasRows(m_payerSheets[kind].items);
    // The sheets on which the user may add a line of his own; the others have their lines from the
    // jobs or the claim.
    const bool textSheet = kind == 1 || kind == 10 || kind == 2 || kind == 4;
    // The VAT summary shown in place of the items leaves nothing to change; otherwise the
    // current row decides.
    const bool items = rows && !VatSummaryShown(kind);
    // Without a usable row this keeps its defaults, and the Modify and Delete buttons below are
    // set from them.
    TSheetRowButtons row;
    if (items) {
        TDataSet *set = m_payerSheets[kind].items;
        TSheetRowKeys keys;
        keys.tempId = WfField(set, "TEMP_ID").toInt();
        keys.itemType = WfField(set, "itemtype").toInt();
        keys.menuType = WfField(set, "menutype").toInt();
        keys.originId = WfField(set, "orign_id").toInt();
        keys.fromInvoice = WfField(set, "original_inv_id").toInt() != 0;
        // The keys describe where the line came from, and the rule in SheetRowButtons turns them
        // into what may be done with it. On sheet 3 with a claim head, the claim has the last word
        // on modifying, but not on deleting.
        row = SheetRowButtons(kind, keys, allowed, m_state.reversalMode);
        if (kind == 3 && m_state.claimHead)
            row.modify = ClaimLineModifiable();
    }
    btn_new_invitem->setEnabled(items && textSheet);
    // The customer is told the work is done once the order is finished.
    if (b_advise)
        b_advise->setEnabled(m_state.modify && (m_state.status == 9 || m_state.status == 18));
    btn_modify_invitem->setEnabled(row.modify);
    // Taking the accepted prices and handing the claim to shipment change its lines as
    // Modify does: they are offered on the same terms.
    if (kind == 3 && btn_ows_price && btn_ows_shipment) {
        btn_ows_price->setEnabled(row.modify);
        btn_ows_shipment->setEnabled(row.modify);
    }
    btn_delete_invitem->setEnabled(row.remove);
    // The online claim's request is printed from its own sheet while the claim is open for
    // the online system.
    bprint_request->setVisible(kind == 3 && grp_export_ows && !grp_export_ows->isHidden());
    bprint_request->setEnabled(allowed && WfHasRows(m_payerSheets[3].items));
    // The bills are generated while any draft has lines, whichever sheet is in front; the
    // print-after-write boxes are offered with them.
    bool drafts = false;
    // Sheet 3 is left out of this list because its lines count under a further condition, applied
    // just below.
    for (int k : {1, 10, 2, 4, 6, 11, 7})
        drafts = drafts || WfHasRows(m_payerSheets[k].items);
    // A claim still to be exported to the online system is not billed before the export.
    const bool claimExportPending = grp_export_ows && !grp_export_ows->isHidden() && btn_export_to_ows &&
                                    btn_export_to_ows->isEnabled();
    // If sheet 3 alone has lines and its export button is still enabled, drafts stays false and
    // billing is off; lines on one other sheet are enough to turn it on again.
    drafts = drafts || (WfHasRows(m_payerSheets[3].items) && !claimExportPending);
    const bool bills = m_state.modify && m_commandStates.generateBills && drafts;
    btn_szamlaz->setEnabled(bills);
    for (int k : {1, 10, 2, 4, 6, 11, 7, 3})
        m_payerSheets[k].printAfterWrite->setVisible(bills);
    // The deposit offsets' own pages print nothing.
    if (kind < 0) {
        btn_proforma->setEnabled(false);
        return;
    }
    const TPayerSheetView &v = m_payerSheets[kind];
    bool enabled = m_commandStates.generateBills && rows;
    // Sheet 1 can be printed while no entry beyond the first is chosen in its prefix list, and
    // sheet 10 while its invoice number field is not shown. Of the rest, 2, 3, 4, 6 and 11 are
    // allowed, which leaves sheet 7 without a proforma.
    if (enabled && kind == 1)
        enabled = !v.prefixList || v.prefixList->currentIndex() <= 0;
    else if (enabled && kind == 10)
        enabled = !e_guarcus_invnumber || e_guarcus_invnumber->isHidden();
    else if (enabled)
        enabled = kind == 2 || kind == 4 || kind == 3 || kind == 6 || kind == 11;
    btn_proforma->setEnabled(enabled);
}

void Tworkform_frm::btn_proformaClick()
{
    PrintProformaDrafts(btn_proforma);
}

// Writes the drafts as proforma documents, prints them, and has them deleted again on the way out.
// It serves both the sheets' Print button and the claim's request button.
void Tworkform_frm::PrintProformaDrafts(TZButton *button)
{
    // The button's state carries the conditions worked out in make_inv_button_enable, so a call
    // for a disabled one does nothing.
    if (!button->isEnabled())
        return;
    // Taking the focus ends an edit still going on in another field, before the drafts are checked
    // and written.
    button->setFocus();
    // The proforma documents never stay, whatever the print did.
    const auto drop = qScopeGuard([this] {
        try {
            TZRpcClientDBStoredProc sp;
            WfPrepareProc(sp, QStringLiteral("delete_wkf_proforma_vouchers"));
            WfSetParam(sp, "pwkf_id", ftInteger, m_state.workOrderId);
            sp.ExecProc();
        } catch (const std::exception &e) {
            WfWarn(Tdata_mod::HideSecrets(QString::fromUtf8(e.what())));
        }
    });
    try {
        if (!verify_before_write(true))
            return;
        // In reversal mode there is a single credit document; a result of 0 or less means none was
        // written and nothing is printed.
        if (m_state.reversalMode) {
            const int credit = write_storno_invoice(true);
            if (credit > 0)
                print_invoic_voucher(QStringLiteral("i"), credit);
            return;
        }
        int status = 0, transaction = 0;
        if (!write_invoices(true, status, transaction))
            return;
        TZRpcClientDBDataset documents;
        // The transaction number given back by write_invoices limits the list to the documents of
        // this run.
        documents.LoadJsonResult(
            WfCall(QStringLiteral("service.wkf_q_proforma_invoices"), {m_state.workOrderId, transaction}));
        // Counts only while sheet 1 is in front and the box is offered there, and it is passed on
        // just for documents of kind "b".
        const bool type2 = ActiveSheetKind() == 1 && chk_vt_2 && chk_vt_2->isVisibleTo(this) && chk_vt_2->isChecked();
        for (int r = 0; WfHasRows(&documents) && r < documents.RecordCount(); ++r) {
            const QString kind = documents.ValueAt(r, documents.FindField(QStringLiteral("VTYPE"))).toString();
            const int id = documents.ValueAt(r, documents.FindField(QStringLiteral("INV_ID"))).toInt();
            print_invoic_voucher(kind, id, false, kind == u"b" && type2);
        }
    } catch (const std::exception &e) {
        WfWarn(Tdata_mod::HideSecrets(QString::fromUtf8(e.what())));
    }
}

// Hands the order over or takes that back. Statuses other than 12, 13 and 19 are left alone.
void Tworkform_frm::btn_print_wkfinvoiceClick()
{
    Tdata_mod *dm = WfDm();
    const int status = m_state.status;
    if (status != 12 && status != 13 && status != 19)
        return;
    // In Slovakia the current invoice is printed first, if it is of kind "i" and still has an
    // amount to pay.
    if (dm && dm->DefaultCountryData().country_code_iso_code.toUpper() == u"SK" &&
        WfField(q_invoices, "VTYPE").toString() == u"i" && WfField(q_invoices, "to_pay").toDouble() > 0)
        TInvoicingServices::PrintInvoice(this, WfField(q_invoices, "INV_ID").toInt(), true);
    if (status == 12 || status == 19) {
        // The button works as a switch: 12 becomes 19 and 19 becomes 12 again, while an order in
        // 13 keeps its status. The caption and the buttons are renewed only after a successful
        // change.
        if (!setstatus(status == 12 ? 19 : 12))
            return;
        status_caption();
        button_enabled();
    }
    // Runs for status 13 as well, where nothing was changed, so the invoice buttons are brought up
    // to date in each case that gets this far.
    q_invoicesAfterScroll();
}

void Tworkform_frm::b_print_warrantyClick()
{
    if (!WfHasRows(q_invoices))
        return;
    Tdata_mod *dm = WfDm();
    const bool rtf = dm && dm->GetSysParamFlag(QStringLiteral("jotallas_rtf"));
    const bool detail = dm && dm->GetSysParamFlag(QStringLiteral("warranty_detail"));
    const int id = WfField(q_invoices, "inv_id").toInt();
    // The filing number is preferred, with the plain identifier where there is none.
    const QString number = wpText(q_invoices, "filing_prefix").isEmpty() ? wpText(q_invoices, "identifier")
                                                                          : wpText(q_invoices, "filing_prefix");
    const QString customer = wpText(q_invoices, "cus_name"), plate = wpText(q_invoices, "lic_plate_num");
    const QString carType = wpText(q_invoices, "cartype_desc");
    // A gross total that is null falls back on the amount to pay; one that is 0 is kept as 0.
    const double gross = WfField(q_invoices, "brutto").isNull() ? WfField(q_invoices, "to_pay").toDouble()
                                                                : WfField(q_invoices, "brutto").toDouble();
    const double km = WfField(q_invoices, "km_no").toDouble();
    const QDateTime arrived = wpDate(WfField(q_invoices, "car_arrived"));
    QDateTime performed = wpDate(WfField(q_invoices, "perform_date"));
    // Without a date of performance the day the invoice was made is used, and the period below is
    // counted from it.
    if (!performed.isValid())
        performed = wpDate(WfField(q_invoices, "cre_date"));
    // Six calendar months, not a number of days. Where the target month is shorter, its last day
    // is taken: 31 August leads to the end of February.
    const QDateTime until = performed.addMonths(6);
    // Two independent parameters choose among four certificates. The detailed ones also need the
    // invoice's id to find its lines; the plain one takes neither the car's type nor the arrival
    // and end dates.
    if (rtf && detail)
        PrintWarrantyCertificateRtfDetail(id, number, customer, plate, carType, gross, km, arrived, performed, until,
                                          false);
    else if (rtf)
        PrintWarrantyCertificateRtf(number, customer, plate, carType, gross, km, arrived, performed, until, false);
    else if (detail)
        PrintWarrantyCertificateDetail(id, number, customer, plate, carType, gross, km, arrived, performed, until, false);
    else
        PrintWarrantyCertificate(number, customer, plate, gross, km, performed, false);
}

void Tworkform_frm::b_print_elegedettClick()
{
    TRepairOrderNeighbours::PrintSatisfactionSheet(q_workform, q_job);
}
