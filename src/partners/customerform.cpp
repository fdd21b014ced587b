#include "partners/customerform.h"

#include "admin/worker.h"
#include "base/conversions.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/controlhelpers.h"
#include "controls/scrollpage.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/lookuphelpers.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zextctrls.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zpivotchart.h"
#include "controls/zpivotgrid.h"
#include "controls/zstdctrls.h"
#include "documents/output/bigquestion.h"
#include "framework/appevents.h"
#include "framework/columndefs.h"
#include "framework/sessionvalues.h"
#include "masterdata/attachments/attachmenttypes.h"
#include "masterdata/contacts/phones.h"
#include "masterdata/registers/countrycode.h"
#include "masterdata/sites/brands.h"
#include "partners/alertcardata.h"
#include "partners/bankaccountedit.h"
#include "partners/customerextrapages.h"
#include "partners/customerhistory.h"
#include "partners/cusmanager.h"
#include "partners/customeraddresses.h"
#include "partners/customercarpark.h"
#include "partners/customercsipage.h"
#include "partners/customergdprpage.h"
#include "partners/gdprcontrollers.h"
#include "partners/customerpages.h"
#include "partners/partnercodelists.h"
#include "partners/cusemaillist.h"
#include "partners/customerpdppage.h"
#include "partners/customerselect.h"
#include "partners/customersearchcolumns.h"
#include "partners/externalregisters.h"
#include "partners/partnerchecks.h"
#include "partners/partnermerge.h"
#include "office/ovapi.h"
#include "office/ovchooser.h"
#include "office/ovproviders.h"
#include "partners/partnersearchhooks.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/dmcustomer.h"
#include "shell/moduleopeners.h"
#include "shell/logindialog.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QPalette>
#include <QGridLayout>
#include <QGroupBox>
#include <QRegularExpression>
#include <QScrollArea>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QMouseEvent>
#include <QTabBar>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QUrl>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::partners;

namespace {

int cfWindowCounter = 0;

Tdata_mod *cfDm()
{
    return Tdata_mod::Instance();
}

bool cfFlag(const char *code)
{
    Tdata_mod *dm = cfDm();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

TZEdit *cfEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

TZCheckBox *cfCheck(QWidget *parent, const char *name, int textId, const char *caption, bool tristate = false)
{
    auto *c = new TZCheckBox(GetLangText(textId, QString::fromUtf8(caption)), parent);
    c->setObjectName(QString::fromLatin1(name));
    if (tristate) {
        c->setTristate(true);
        c->setCheckState(Qt::PartiallyChecked);
    }
    return c;
}

TZButton *cfButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

TZLabel *cfLabel(QWidget *parent, int textId, const char *text, QWidget *buddy)
{
    auto *l = new TZLabel(GetLangText(textId, QString::fromUtf8(text)), parent);
    l->setBuddy(buddy);
    return l;
}

TriState cfTri(const TZCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return TriState::Checked;
    case Qt::Unchecked:
        return TriState::Unchecked;
    default:
        return TriState::Grey;
    }
}

void cfShowError(QObject *sender, const Exception &e)
{
    TZAppEventsList::HandleException(sender, e);
}

// A question with three answers of its own captions: left (6), centre (7), right (2,
// where the focus starts). A button with no caption is left out.
int cfBigQuestion(QWidget *owner, const QStringList &lines, const QString &left, const QString &centre,
                  const QString &right)
{
    // The program's question window, the first line bold and the focus on the right-most
    // button; closing it without an answer counts as the right (cancel) button.
    const int focused = !right.isEmpty() ? 3 : !centre.isEmpty() ? 2 : 1;
    const int result = BigQuestionText(owner, lines.value(0), lines.value(1), lines.value(2), true, false, false, left,
                                       centre, right, 6, 7, 2, focused);
    return result == 0 ? 2 : result;
}

} // namespace

TfrmCustomer::TfrmCustomer(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmCustomer_%1").arg(++cfWindowCounter));
    setWindowTitle(GetLangText(1001001, QStringLiteral("Customers")));
    TZRpcClientDBSession *session = cfDm() ? cfDm()->GetAppSession() : nullptr;
    m_qrySearch = std::make_unique<TZRpcClientDBQuery>();
    // A chosen field may share its name with a fixed column (VIP and vip): the views
    // bind each chosen field by its place in the select list.
    m_qrySearch->SetKeepRepeatedColumns(true);
    dmCustomer = new TdmCustomer(this);
    m_qCus = dmCustomer->q_cus;
    m_stp = dmCustomer->stp;
    m_qrySearch->SetSession(session);
    dmCustomer->SetSession(session);
    m_dsSearch = std::make_unique<TDataSource>();
    m_dsSearch->SetDataSet(m_qrySearch.get());
    m_qrySearch->AfterScroll = [this](TDataSet *) { qrySearchAfterScroll(); };

    pc_main = new QTabWidget(this);
    pc_main->setObjectName(QStringLiteral("pc_main"));
    buildSearchPage();
    applySearchCriteriaRights();
    buildCardPage();
    applyModuleSettings();
    pc_main->addTab(ts_customer_search, GetLangText(1001002, QStringLiteral("Partner keresés")));
    pc_main->addTab(ts_customer_data, GetLangText(1001003, QStringLiteral("Partner adatok")));
    // The tabs switch the pages only while the shown result belongs to the criteria, and
    // then as the Show and Back buttons do.
    pc_main->tabBar()->installEventFilter(this);
    pc_main->tabBar()->setFocusPolicy(Qt::NoFocus);
    pc_main->installEventFilter(this);

    b_ok = cfButton(this, "b_ok", 1000035, "&Rendben");
    b_ok->setVisible(false);
    b_close = cfButton(this, "b_close", 1000037, "Close");
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(b_ok);
    bottom->addWidget(b_close);
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_ok->isEnabled())
            done(QDialog::Accepted);
    });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    lbl_banner = new QLabel(this);
    lbl_banner->setObjectName(QStringLiteral("lbl_banner"));
    lbl_banner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_banner->setAutoFillBackground(true);
    QFont bannerFont = lbl_banner->font();
    bannerFont.setBold(true);
    lbl_banner->setFont(bannerFont);
    lbl_banner->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl_banner);
    layout->addWidget(pc_main, 1);
    layout->addLayout(bottom);
    resize(1100, 700);
    // The size the user left the register in, under one name for every register the
    // window counter tells apart.
    if (cfDm())
        crm_Data_Mod()->LoadFormDimensions(this, false, QStringLiteral("frmCustomer"), false);
    ResetSearchCriteria();
    ResetSearchFieldChoice();
    FinishCreate();
}

TfrmCustomer::~TfrmCustomer()
{
    // The criteria lists going away tell their combos; nothing may react any more (a
    // checked partner group would otherwise reach buttons already gone).
    Busy = true;
    m_qrySearch->AfterScroll = nullptr;
    if (m_locked && cfDm())
        cfDm()->UnlockRecord(QStringLiteral("CUSTOMER"), CurrentCusId);
}

void TfrmCustomer::buildSearchPage()
{
    ts_customer_search = new QWidget(this);
    ts_customer_search->setObjectName(QStringLiteral("ts_customer_search"));
    QWidget *p = ts_customer_search;

    btn_search = cfButton(p, "btn_search", 1000038, "Keres");
    cb_include_deleted = cfCheck(p, "cb_include_deleted", 1002023, "Töröltek is");
    cb_include_inactive = cfCheck(p, "cb_include_inactive", 2205278, "Inaktívak is");
    cb_search_in_archive = cfCheck(p, "cb_search_in_archive", 1001023, "Keresés az archívban");
    cb_substring_search = cfCheck(p, "cb_substring_search", 1001022, "Résznév szerint");
    chk_synonym_cus = cfCheck(p, "chk_synonym_cus", 1011871, "Hasonló partnerek is");
    cb_search_alert = cfCheck(p, "cb_search_alert", 2102176, "Figyelmeztetések bekapcsolása");
    btnDefineFieldsTableView = cfButton(p, "btnDefineFieldsTableView", 1003357, "Mezők");
    btnSetViewType = cfButton(p, "btnSetViewType", 4300083, "Normál nézet");
    btnSaveFilter = cfButton(p, "btnSaveFilter", 2102014, "Feltételek mentése");
    btnLoadFilter = cfButton(p, "btnLoadFilter", 1002286, "Feltételek...");
    btnDeleteFilter = cfButton(p, "btnDeleteFilter", 2102015, "Feltételek törlése");
    connect(btnSaveFilter, &QPushButton::clicked, this, [this] { btnSaveFilterClick(); });
    connect(btnLoadFilter, &QPushButton::clicked, this, [this] { btnLoadFilterClick(); });
    connect(btnDeleteFilter, &QPushButton::clicked, this, [this] { btnDeleteFilterClick(); });
    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btn_search, cb_include_deleted, cb_include_inactive,
                                                        cb_search_in_archive, cb_substring_search, chk_synonym_cus,
                                                        cb_search_alert})
        bar->addWidget(w);
    lbExportFileDir = new QLabel(GetLangText(4000858, QStringLiteral("Export könyvtár")), p);
    lbExportFileDir->setObjectName(QStringLiteral("lbExportFileDir"));
    deExportFileDir = cfEdit(p, "deExportFileDir");
    e_export_filename = cfEdit(p, "e_export_filename");
    e_export_filename->setPlaceholderText(QStringLiteral("Export fájlnév"));
    // Wide enough to read a folder and a file name in the crowded bar.
    deExportFileDir->setMinimumWidth(120);
    e_export_filename->setMinimumWidth(100);
    bar->addStretch(1);
    // A second row for the export and the criteria sets: in one row the switches' captions
    // were cut off even on a wide screen.
    auto *bar2 = new QHBoxLayout;
    bar2->addWidget(lbExportFileDir);
    bar2->addWidget(deExportFileDir);
    bar2->addWidget(e_export_filename);
    bar2->addStretch(1);
    bar2->addWidget(btnSaveFilter);
    bar2->addWidget(btnLoadFilter);
    bar2->addWidget(btnDeleteFilter);
    bar2->addWidget(btnDefineFieldsTableView);
    bar2->addWidget(btnSetViewType);
    chkCellMerging = new QCheckBox(GetLangText(2205257, QStringLiteral("Azonos cellák összevonása")), p);
    chkCellMerging->setObjectName(QStringLiteral("chkCellMerging"));

    pc_search = new QTabWidget(p);
    pc_search->setObjectName(QStringLiteral("pc_search"));
    QGridLayout *complexGrid = nullptr, *carGrid = nullptr, *otherGrid = nullptr, *pdpGrid = nullptr,
                *validationGrid = nullptr;
    // Simple page.
    ts_search_simple = new QWidget(pc_search);
    e_search_full_name = cfEdit(ts_search_simple, "e_search_full_name", 100);
    e_search_identifier = cfEdit(ts_search_simple, "e_search_identifier", 30);
    {
        auto *g = new QGridLayout(ts_search_simple);
        g->addWidget(cfLabel(ts_search_simple, 2102017, "Teljes név", e_search_full_name), 0, 0);
        g->addWidget(e_search_full_name, 0, 1);
        g->addWidget(cfLabel(ts_search_simple, 2102019, "Partner kód", e_search_identifier), 0, 2);
        g->addWidget(e_search_identifier, 0, 3);
        g->setColumnStretch(1, 3);
        g->setRowStretch(1, 1);
    }
    // Complex page.
    ts_search_complex = new QWidget(pc_search);
    {
        QWidget *c = ts_search_complex;
        for (auto &[edit, name, length, byCity] :
             {std::tuple{&sme_search_postcode, "sme_search_postcode", 10, false},
              std::tuple{&sme_search_domiciliation, "sme_search_domiciliation", 60, true}}) {
            auto *e = new TZComboEdit(c);
            e->setObjectName(QLatin1String(name));
            e->setMaxLength(length);
            e->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
            connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, byCity = byCity] { chooseSearchPostcode(byCity); });
            connect(e, &QLineEdit::textChanged, this, [this] {
                if (!Busy)
                    search_Change();
            });
            *edit = e;
        }
        connect(sme_search_postcode, &QLineEdit::textEdited, this, [this] { searchPostcodeChange(); });
        e_search_address = cfEdit(c, "e_search_address", 100);
        e_search_tax_number = cfEdit(c, "e_search_tax_number", 30);
        e_search_eu_tax_number = cfEdit(c, "e_search_eu_tax_number", 30);
        e_search_third_country_tax_number = cfEdit(c, "e_search_third_country_tax_number", 30);
        e_search_ksh_ico = cfEdit(c, "e_search_ksh_ico", 30);
        e_search_person_number = cfEdit(c, "e_search_person_number", 30);
        e_search_IDENTITY_CARD_NUMBER = cfEdit(c, "e_search_IDENTITY_CARD_NUMBER", 30);
        e_search_email = cfEdit(c, "e_search_email", 100);
        e_search_phone = cfEdit(c, "e_search_phone", 60);
        e_search_memo = cfEdit(c, "e_search_memo", 100);
        e_search_guid = cfEdit(c, "e_search_guid", 40);
        e_search_id = cfEdit(c, "e_search_id", 20);
        e_search_bank_accounts = cfEdit(c, "e_search_bank_accounts", 40);
        cb_search_phone_no_normalize = cfCheck(c, "cb_search_phone_no_normalize", 4000693, "Nincs normalizálás");
        cb_search_memo_is_not_empty = cfCheck(c, "cb_search_memo_is_not_empty", 4000690, "Megjegyzés rögzítve");
        cb_search_joint_contractor = cfCheck(c, "cb_search_joint_contractor", 1011685, "Társas váll.");
        cb_search_private_person = cfCheck(c, "cb_search_private_person", 1011686, "Magánszemély");
        cb_search_personal_contractor = cfCheck(c, "cb_search_personal_contractor", 1011687, "Egyéni váll.");
        cb_search_joint_contact = cfCheck(c, "cb_search_joint_contact", 1011689, "Kapcsol.");
        cb_search_joint_contact->setVisible(cfFlag("use_customer_contact_type"));
        cb_search_male = cfCheck(c, "cb_search_male", 4000176, "Férfi");
        cb_search_female = cfCheck(c, "cb_search_female", 4000177, "Nő");
        auto *g = new QGridLayout(c);
        complexGrid = g;
        const struct
        {
            int id;
            const char *text;
            QLineEdit *edit;
        } rows[] = {{1005104, "Irányítószám", sme_search_postcode},
                    {1000164, "Város", sme_search_domiciliation},
                    {1000160, "Cím", e_search_address},
                    {1000685, "Adószám", e_search_tax_number},
                    {1001444, "EU adószám", e_search_eu_tax_number},
                    {4000400, "3. országbeli adószám", e_search_third_country_tax_number},
                    {2102230, "Cégjegyzékszám", e_search_ksh_ico},
                    {4000219, "Személyi szám", e_search_person_number},
                    {4000220, "Szem. ig. szám", e_search_IDENTITY_CARD_NUMBER},
                    {1000857, "E-mail", e_search_email},
                    {1000683, "Telefon", e_search_phone},
                    {4000239, "Megjegyzés", e_search_memo},
                    {4300485, "Azonosító (GUID)", e_search_guid},
                    {4300484, "Azonosító (ID)", e_search_id},
                    {4000224, "Bankszámlaszám", e_search_bank_accounts}};
        int i = 0;
        for (const auto &r : rows) {
            g->addWidget(cfLabel(c, r.id, r.text, r.edit), i % 5, (i / 5) * 2);
            g->addWidget(r.edit, i % 5, (i / 5) * 2 + 1);
            ++i;
        }
        auto *kinds = new QHBoxLayout;
        for (QWidget *w : std::initializer_list<QWidget *>{cb_search_joint_contractor, cb_search_private_person,
                                                            cb_search_personal_contractor, cb_search_joint_contact,
                                                            cb_search_male, cb_search_female,
                                                            cb_search_phone_no_normalize, cb_search_memo_is_not_empty})
            kinds->addWidget(w);
        kinds->addStretch(1);
        g->addLayout(kinds, 5, 0, 1, 6);
    }
    // Vehicle page.
    ts_search_car_filters = new QWidget(pc_search);
    {
        QWidget *c = ts_search_car_filters;
        e_search_vin_number = cfEdit(c, "e_search_vin_number", 20);
        e_search_registration_number = cfEdit(c, "e_search_registration_number", 20);
        e_gknum_from = cfEdit(c, "e_gknum_from", 6);
        e_gknum_to = cfEdit(c, "e_gknum_to", 6);
        // A count that is not a whole number is refused as the field is left.
        e_gknum_from->installEventFilter(this);
        e_gknum_to->installEventFilter(this);
        e_search_fleet_code = cfEdit(c, "e_search_fleet_code", 30);
        cb_search_fleet_customer = cfCheck(c, "cb_search_fleet_customer", 4000231, "Flottás ügyfél");
        rgb_search_cus_type_by_car = new TZRadioGroup(c);
        rgb_search_cus_type_by_car->setObjectName(QStringLiteral("rgb_search_cus_type_by_car"));
        rgb_search_cus_type_by_car->setTitle(GetLangText(2102032, QStringLiteral("A keresett partner a gépkocsi")));
        rgb_search_cus_type_by_car->SetItems({GetLangText(2102033, QStringLiteral("Üzemben tartója (ktg.viselő)")),
                                              GetLangText(2102034, QStringLiteral("Tulajdonosa"))});
        rgb_search_cus_type_by_car->SetItemIndex(0);
        auto *g = new QGridLayout(c);
        carGrid = g;
        g->addWidget(cfLabel(c, 1004250, "Alvázszám", e_search_vin_number), 0, 0);
        g->addWidget(e_search_vin_number, 0, 1);
        g->addWidget(cfLabel(c, 2200120, "Rendszám", e_search_registration_number), 1, 0);
        g->addWidget(e_search_registration_number, 1, 1);
        g->addWidget(cfLabel(c, 2102035, "Gépkocsik száma", e_gknum_from), 2, 0);
        auto *counts = new QHBoxLayout;
        counts->addWidget(e_gknum_from);
        counts->addWidget(e_gknum_to);
        g->addLayout(counts, 2, 1);
        g->addWidget(cfLabel(c, 4000232, "Flottakód", e_search_fleet_code), 3, 0);
        g->addWidget(e_search_fleet_code, 3, 1);
        g->addWidget(cb_search_fleet_customer, 4, 1);
        g->addWidget(rgb_search_cus_type_by_car, 0, 2, 3, 1);
        const struct
        {
            int interval;
            const char *from, *to, *button;
            int captionId;
            const char *caption;
            int savedId;
            bool next;
        } dates[] = {
            {sdiProduction, "deProductionDateFrom", "deProductionDateTo", "btnProductionDate", 2204938, "Gyártási év",
             201, false},
            {sdiLastSale, "deLastSaleDateFrom", "deLastSaleDateTo", "btnLastSaleDate", 0, "Eladás dátuma", 202, false},
            {sdiFirstRegistration, "deFirstRegistrationDateFrom", "deFirstRegistrationDateTo",
             "btnFirstRegistrationDate", 2204940, "Első üz.hely.", 203, false},
            {sdiMotValidity, "deMOTValidityDateFrom", "deMOTValidityDateTo", "btnMOTValidityDate", 2204941,
             "Műszaki érv.", 204, true},
            {sdiGreenCardValidity, "deGreenCardValidityDateFrom", "deGreenCardValidityDateTo",
             "btnGreenCardValidityDate", 2204942, "Zöldkártya érv.", 209, true},
            {sdiNextRevision, "deNextRevisionDateFrom", "deNextRevisionDateTo", "btnNextRevisionDate", 2205995,
             "Következő revízió", 205, true},
            {sdiGuaranteeValidity, "deGuaranteeValidityDateFrom", "deGuaranteeValidityDateTo",
             "btnGuaranteeValidityDate", 0, "Gyári garancia érv.", 206, true},
            {sdiExtraGuaranteeValidity, "deExtraGuaranteeValidityDateFrom", "deExtraGuaranteeValidityDateTo",
             "btnExtraGuaranteeValidityDate", 1011712, "Extra garancia érv.", 207, true},
            {sdiAssistanceValidity, "deAssistanceValidityDateFrom", "deAssistanceValidityDateTo",
             "btnAssistanceValidityDate", 1011713, "Assistance érv.", 208, true},
            {sdiLastServiceVisit, "deLastServiceVisitDateFrom", "deLastServiceVisitDateTo",
             "btnLastServiceVisitDate", 0, "Szervízben járt", 210, false},
            {sdiNcarContract, "de_ncar_contract_date_from", "de_ncar_contract_date_to", "btn_ncar_contract_date", 0,
             "Új jármű szerződés", 221, false},
            {sdiNcarRelease, "de_ncar_release_date_from", "de_ncar_release_date_to", "btn_ncar_release_date", 0,
             "Új jármű kiadás", 222, false}};
        int row = 0;
        for (const auto &d : dates)
            addSearchDateRow(c, g, row++, 3, d.interval, d.from, d.to, d.button, d.captionId, d.caption, d.savedId,
                             d.next);
        deLastServiceVisit2DateFrom = new TZDateEdit(c);
        deLastServiceVisit2DateFrom->setObjectName(QStringLiteral("deLastServiceVisit2DateFrom"));
        g->addWidget(cfLabel(c, 0, "Szervízben NEM járt", deLastServiceVisit2DateFrom), row, 3);
        g->addWidget(deLastServiceVisit2DateFrom, row, 4);
    }
    // Other page.
    ts_search_other_filters = new QWidget(pc_search);
    {
        QWidget *c = ts_search_other_filters;
        rgrp_vip_search = new TZRadioGroup(c);
        rgrp_vip_search->setObjectName(QStringLiteral("rgrp_vip_search"));
        rgrp_vip_search->setTitle(GetLangText(4000212, QStringLiteral("Partner besorolása")));
        rgrp_vip_search->SetItems({GetLangText(4000178, QStringLiteral("Alap")), GetLangText(4000179, QStringLiteral("Fontos")),
                                   GetLangText(4000180, QStringLiteral("Nagyon fontos"))});
        rgrp_vip_search->SetItemIndex(-1);
        cb_PROBLEMATIC_FLAG_Search = cfCheck(c, "cb_PROBLEMATIC_FLAG_Search", 4000652, "Problémás partner");
        cb_MOVED_FLAG_Search = cfCheck(c, "cb_MOVED_FLAG_Search", 4000653, "Lakcímet változtatott");
        cb_DEAD_FLAG_Search = cfCheck(c, "cb_DEAD_FLAG_Search", 4000654, "Elhunyt");
        cb_CREDIT_MONITORING_DISABLED_search =
            cfCheck(c, "cb_CREDIT_MONITORING_DISABLED_search", 4300128, "Hitelkeret figyelés tiltott");
        cb_cus_have_email = cfCheck(c, "cb_cus_have_email", 0, "Van e-mail címe");
        cb_cus_have_mobile = cfCheck(c, "cb_cus_have_mobile", 4000695, "Van mobil száma");
        auto *g = new QGridLayout(c);
        otherGrid = g;
        g->addWidget(rgrp_vip_search, 0, 0, 4, 1);
        int row = 0;
        for (QWidget *w : std::initializer_list<QWidget *>{cb_PROBLEMATIC_FLAG_Search, cb_MOVED_FLAG_Search,
                                                            cb_DEAD_FLAG_Search, cb_CREDIT_MONITORING_DISABLED_search,
                                                            cb_cus_have_email, cb_cus_have_mobile})
            g->addWidget(w, row++, 1);
        addSearchDateRow(c, g, row++, 0, sdiModify, "de_search_modify_date_from", "de_search_modify_date_to",
                         "btn_search_modify_date", 0, "Módosítás dátuma", 191, false);
        addSearchDateRow(c, g, row++, 0, sdiCreate, "de_search_create_date_from", "de_search_create_date_to",
                         "btn_search_create_date", 1104540, "Létrehozás dátuma", 192, false);
        // Purchases: the performance period, the net turnover and the invoice numbers
        // in the chosen sales areas.
        grpb_search_invoice_filters = new QGroupBox(GetLangText(2102059, QStringLiteral("Vásárlások")), c);
        grpb_search_invoice_filters->setObjectName(QStringLiteral("grpb_search_invoice_filters"));
        QWidget *b = grpb_search_invoice_filters;
        auto *pg = new QGridLayout(b);
        addSearchDateRow(b, pg, 0, 0, sdiInvoicePerform, "de_search_invoice_perform_date_from",
                         "de_search_invoice_perform_date_to", "btn_search_invoice_perform_date", 1003210, "Teljesítés",
                         104, false);
        cue_search_invoice_amount_from = new TZCurrencyEdit(b);
        cue_search_invoice_amount_from->setObjectName(QStringLiteral("cue_search_invoice_amount_from"));
        cue_search_invoice_amount_to = new TZCurrencyEdit(b);
        cue_search_invoice_amount_to->setObjectName(QStringLiteral("cue_search_invoice_amount_to"));
        pg->addWidget(cfLabel(b, 4000707, "Forgalom összeg (nettó)", cue_search_invoice_amount_from), 1, 0);
        {
            auto *amounts = new QHBoxLayout;
            amounts->addWidget(cue_search_invoice_amount_from);
            amounts->addWidget(new QLabel(QStringLiteral("-"), b));
            amounts->addWidget(cue_search_invoice_amount_to);
            pg->addLayout(amounts, 1, 1);
        }
        e_search_invoice_number_from = cfEdit(b, "e_search_invoice_number_from", 30);
        e_search_invoice_number_to = cfEdit(b, "e_search_invoice_number_to", 30);
        pg->addWidget(cfLabel(b, 1003560, "Számlaszám", e_search_invoice_number_from), 2, 0);
        {
            auto *numbers = new QHBoxLayout;
            numbers->addWidget(e_search_invoice_number_from);
            numbers->addWidget(new QLabel(QStringLiteral("-"), b));
            numbers->addWidget(e_search_invoice_number_to);
            pg->addLayout(numbers, 2, 1);
        }
        cb_search_invoice_sale_new_vehicle = cfCheck(b, "cb_search_invoice_sale_new_vehicle", 1000720, "Új jármű");
        cb_search_invoice_sale_used_vehicle =
            cfCheck(b, "cb_search_invoice_sale_used_vehicle", 1000802, "Használt jármű");
        cb_search_invoice_sale_rent_vehicle = cfCheck(b, "cb_search_invoice_sale_rent_vehicle", 0, "Kölcsönző");
        cb_search_invoice_sale_parts = cfCheck(b, "cb_search_invoice_sale_parts", 1004020, "Alkatrész");
        cb_search_invoice_sale_service = cfCheck(b, "cb_search_invoice_sale_service", 2102046, "Szervíz");
        cb_search_invoice_sale_others = cfCheck(b, "cb_search_invoice_sale_others", 0, "Egyéb");
        cb_search_invoice_sum_other_site_items =
            cfCheck(b, "cb_search_invoice_sum_other_site_items", 0, "Más telephely tételei is");
        auto *areas = new QHBoxLayout;
        for (TZCheckBox *box : PurchaseBoxes()) {
            box->setChecked(true);
            areas->addWidget(box);
        }
        areas->addStretch(1);
        pg->addLayout(areas, 3, 0, 1, 3);
        g->addWidget(grpb_search_invoice_filters, 0, 2, row, 1);
    }
    // Data-protection and data-quality pages: three-state boxes, grey means no filter.
    ts_search_pdp_filters = new QWidget(pc_search);
    ts_search_pdp_filters->setObjectName(QStringLiteral("ts_search_pdp_filters"));
    {
        auto *g = new QGridLayout(ts_search_pdp_filters);
        pdpGrid = g;
        int i = 0;
        for (const char *column : DataProtectionColumns()) {
            const QByteArray name = QByteArray("cb_") + column + "_search";
            // Each box says what it filters as the result column of the same consent does.
            const auto &defs = CustomerSearchColumnDefs();
            const auto def = std::find_if(defs.begin(), defs.end(), [column](const TZColumnDef &d) {
                return d.FieldName.compare(QLatin1String(column), Qt::CaseInsensitive) == 0;
            });
            auto *box = cfCheck(ts_search_pdp_filters, name.constData(), 0, column, true);
            if (def != defs.end())
                box->setText(GetLangText(def->CaptionId, def->Caption));
            pdpSearchBoxes << box;
            g->addWidget(box, i % 7, i / 7);
            ++i;
        }
        addSearchDateRow(ts_search_pdp_filters, g, 0, 2, sdiPdpLicenceBegin, "de_PDP_LICENCE_BEGIN_DATE_from",
                         "de_PDP_LICENCE_BEGIN_DATE_to", "btn_PDP_LICENCE_BEGIN_DATE", 0, "Hozzájárulás kezdete", 815,
                         false);
        addSearchDateRow(ts_search_pdp_filters, g, 1, 2, sdiPdpLicenceEnd, "de_PDP_LICENCE_END_DATE_from",
                         "de_PDP_LICENCE_END_DATE_to", "btn_PDP_LICENCE_END_DATE", 0, "Hozzájárulás vége", 816, false);
        addSearchDateRow(ts_search_pdp_filters, g, 2, 2, sdiPdpLicenceRevocation, "de_PDP_LICENCE_REVOCATION_DATE_from",
                         "de_PDP_LICENCE_REVOCATION_DATE_to", "btn_PDP_LICENCE_REVOCATION_DATE", 0,
                         "Visszavonás dátuma", 817, false);
        for (const int interval : {sdiPdpLicenceBegin, sdiPdpLicenceEnd, sdiPdpLicenceRevocation})
            SearchDates[size_t(interval)].button->setText(QStringLiteral("&---"));
    }
    ts_search_validation_filters = new QWidget(pc_search);
    {
        auto *g = new QGridLayout(ts_search_validation_filters);
        validationGrid = g;
        int i = 0;
        for (const TValidationTest &t : ValidityTests()) {
            auto *box = cfCheck(ts_search_validation_filters, t.control, 0, t.caption, true);
            validitySearchBoxes << box;
            g->addWidget(box, i % 11, i / 11);
            ++i;
        }
        for (const TValidationTest &t : FilledTests()) {
            auto *box = cfCheck(ts_search_validation_filters, t.control, 0, t.caption, true);
            filledSearchBoxes << box;
            g->addWidget(box, i % 11, i / 11);
            ++i;
        }
        for (const auto &[name, caption] :
             {std::pair{"chk_online_tax_number_validation_not_approved",
                        "Online adószám validálás - ügyintéző nem hagyta jóvá"},
              std::pair{"chk_online_tax_number_validation_invalid", "Online adószám validálás - érvénytelen"},
              std::pair{"chk_online_tax_number_validation_done", "Online adószám validálás megtörtént"}}) {
            auto *box = cfCheck(ts_search_validation_filters, name, 0, caption, true);
            onlineSearchBoxes << box;
            g->addWidget(box, i % 11, i / 11);
            ++i;
        }
    }
    buildMoreSearchCriteria(complexGrid, carGrid, otherGrid, pdpGrid, validationGrid);
    // The criteria pages are wider or taller than a small screen leaves under the search
    // bars and over the list: they scroll.
    for (QWidget *page : {ts_search_complex, ts_search_car_filters, ts_search_other_filters, ts_search_pdp_filters,
                          ts_search_validation_filters})
        ScrollPageContent(page);
    pc_search->addTab(ts_search_simple, GetLangText(2102016, QStringLiteral("&1 - Egyszerű keresés")));
    pc_search->addTab(ts_search_complex, GetLangText(2102018, QStringLiteral("&2 - Összetett keresés")));
    pc_search->addTab(ts_search_car_filters, GetLangText(2102029, QStringLiteral("&3 - Jármű szűrőfeltételek")));
    pc_search->addTab(ts_search_other_filters, GetLangText(4000651, QStringLiteral("&4 - Egyéb szűrőfeltételek")));
    pc_search->addTab(ts_search_pdp_filters, GetLangText(4000735, QStringLiteral("&5 - Adatkezelési szűrőfeltételek")));
    pc_search->addTab(ts_search_validation_filters, GetLangText(4000862, QStringLiteral("6 - Validálás")));
    if (!cfFlag("active_car_module"))
        pc_search->setTabVisible(2, false);
    connect(pc_search, &QTabWidget::currentChanged, this, [this](int index) {
        if (Busy)
            return;
        SearchPageIndex = index;
        // A tab chosen by its key or its title goes on in its first criterion.
        if (isVisible())
            FocusFirstSearchCriterion();
    });

    // Result views.
    pctrlSearchGrids = new QStackedWidget(p);
    pctrlSearchGrids->setObjectName(QStringLiteral("pctrlSearchGrids"));
    tvSearch = new TZcxGridDBTableView(pctrlSearchGrids);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetMultiSelect(true);
    tvSearch->SetDataSource(m_dsSearch.get());
    connect(chkCellMerging, &QCheckBox::toggled, this, [this] { mergeResultCells(); });
    // With the warnings switched on, every cell of a partner with a warning text is red.
    tvSearch->OnCustomDrawRow = [this](int row, bool, QColor &, QColor &brush) {
        if (!cb_search_alert->isChecked())
            return;
        for (int c = 0; c < tvSearch->ColumnCount(); ++c)
            if (tvSearch->GetColumn(c)->FieldName().compare(QLatin1String("CUS_ALERT_DESC"), Qt::CaseInsensitive) == 0) {
                if (!tvSearch->CellText(row, c).trimmed().isEmpty())
                    brush = QColor(Qt::red);
                return;
            }
    };
    CardView = new TZcxGridDBCardView(pctrlSearchGrids);
    CardView->setObjectName(QStringLiteral("CardView"));
    CardView->SetDataSource(m_dsSearch.get());
    pctrlSearchGrids->addWidget(tvSearch);
    pctrlSearchGrids->addWidget(CardView);
    // The pivot page: the grid under a panel with its customization switch.
    tsPivotView = new QWidget(pctrlSearchGrids);
    tsPivotView->setObjectName(QStringLiteral("tsPivotView"));
    PivotGrid = new TZcxDBPivotGrid(tsPivotView);
    PivotGrid->setObjectName(QStringLiteral("PivotGrid"));
    PivotGrid->SetDataSource(m_dsSearch.get());
    btnPivotCustomizationSetVisible =
        cfButton(tsPivotView, "btnPivotCustomizationSetVisible", 4300080, "Pivot testreszabás");
    {
        auto *top = new QHBoxLayout;
        top->addWidget(btnPivotCustomizationSetVisible);
        top->addStretch(1);
        auto *v = new QVBoxLayout(tsPivotView);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(top);
        v->addWidget(PivotGrid, 1);
    }
    connect(btnPivotCustomizationSetVisible, &QPushButton::clicked, this,
            [this] { PivotGrid->SetCustomizationVisible(!PivotGrid->CustomizationVisible()); });
    // The chart page: a column diagram of the pivot grid's cells.
    tsPivotChartView = new QWidget(pctrlSearchGrids);
    tsPivotChartView->setObjectName(QStringLiteral("tsPivotChartView"));
    PivotChartView = new TZPivotChartView(tsPivotChartView);
    PivotChartView->setObjectName(QStringLiteral("PivotChartGrid"));
    PivotChartView->SetPivotGrid(PivotGrid);
    CreatePivotChartChoosers(PivotChartView, tsPivotChartView, cbSourceData, cbSourceForCategorites);
    {
        auto *top = new QHBoxLayout;
        top->addWidget(cfLabel(tsPivotChartView, 4300084, "Grafikon adatforrása", cbSourceData));
        top->addWidget(cbSourceData);
        top->addWidget(cfLabel(tsPivotChartView, 4300085, "Grafikon kategóriája", cbSourceForCategorites));
        top->addWidget(cbSourceForCategorites);
        top->addStretch(1);
        auto *v = new QVBoxLayout(tsPivotChartView);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(top);
        v->addWidget(PivotChartView, 1);
    }
    pctrlSearchGrids->addWidget(tsPivotView);
    pctrlSearchGrids->addWidget(tsPivotChartView);
    m_viewPageVisible = {true, cfFlag("using_card_views_enabled"), cfFlag("using_pivot_grids_enabled"), true};
    btnSetViewType->setVisible(std::count(m_viewPageVisible.begin(), m_viewPageVisible.end(), true) > 1);
    connect(btnSetViewType, &QPushButton::clicked, this, [this] { btnSetViewTypeClick(); });
    l_search = new QLabel(GetLangText(1012076, QStringLiteral("Lehetnek további találatok!")), p);
    l_search->setObjectName(QStringLiteral("l_search"));
    l_search->setVisible(false);

    b_customer_insert = cfButton(p, "b_customer_insert", 1000032, "&Uj");
    b_customer_update = cfButton(p, "b_customer_update", 2204003, "&Módosít");
    b_customer_show = cfButton(p, "b_customer_show", 2102020, "Megtekint");
    b_customer_abridgement = cfButton(p, "b_customer_abridgement", 1010616, "Összevezetés");
    // The current row's events, in the colour of its classification.
    ZSpeedButton1 = cfButton(p, "ZSpeedButton1", 0, "!");
    ZSpeedButton1->setMaximumWidth(28);
    ZSpeedButton1->setEnabled(false);
    connect(ZSpeedButton1, &QPushButton::clicked, this, [this] { ZSpb_cuseventsClick(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_customer_insert);
    buttons->addWidget(b_customer_update);
    buttons->addWidget(b_customer_show);
    buttons->addWidget(ZSpeedButton1);
    buttons->addWidget(b_customer_abridgement);
    connect(b_customer_abridgement, &QPushButton::clicked, this, [this] { b_customer_abridgementClick(); });
    buildResultActions(buttons);
    // The partner's expired vehicle documents, after a search with the alerts on.
    b_customer_alert = cfButton(p, "b_customer_alert", 0, "Figyelmeztetések");
    b_customer_alert->setVisible(false);
    buttons->addWidget(b_customer_alert);
    connect(b_customer_alert, &QPushButton::clicked, this, [this] {
        if (CurrentCusId > 0)
            ShowExpiredVehicleDocuments(CurrentCusId, this);
    });
    // The partner's histories.
    b_customer_history = cfButton(p, "b_customer_history", 4000297, "Eseménynapló");
    auto *histories = new QMenu(b_customer_history);
    mi_customer_history = histories->addAction(GetLangText(4000300, QStringLiteral("Partnerek módosítás napló")));
    mi_customer_history->setObjectName(QStringLiteral("mi_customer_history"));
    mi_customer_concatenation_history =
        histories->addAction(GetLangText(4000301, QStringLiteral("Partnerek összevezetés napló")));
    mi_customer_concatenation_history->setObjectName(QStringLiteral("mi_customer_concatenation_history"));
    b_customer_history->setMenu(histories);
    buttons->addWidget(b_customer_history);
    connect(mi_customer_history, &QAction::triggered, this,
            [this] { ShowCustomerHistory(this, CurrentCusId, CurrentName); });
    connect(mi_customer_concatenation_history, &QAction::triggered, this,
            [this] { ShowMergeHistory(this, CurrentCusId, CurrentName); });
    // The list's second row of buttons, so that the page fits a 1366 pixels wide screen.
    auto *moreButtons = new QHBoxLayout;
    moreButtons->addWidget(l_search);
    cb_select_all = cfCheck(p, "cb_select_all", 2204294, "Összes kijelölése");
    connect(cb_select_all, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            tvSearch->SelectAll();
        else
            tvSearch->ClearSelection();
    });
    moreButtons->addWidget(cb_select_all);
    moreButtons->addWidget(chkCellMerging);
    moreButtons->addStretch(1);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(p);
    layout->addLayout(bar);
    layout->addLayout(bar2);
    layout->addWidget(pc_search);
    layout->addWidget(pctrlSearchGrids, 1);
    layout->addLayout(buttons);
    layout->addLayout(moreButtons);

    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(b_customer_insert, &QPushButton::clicked, this, [this] { b_customer_insertClick(false); });
    connect(b_customer_update, &QPushButton::clicked, this, [this] { b_customer_insertClick(true); });
    connect(b_customer_show, &QPushButton::clicked, this, [this] { ShowCard(); });
    connect(btnDefineFieldsTableView, &QPushButton::clicked, this, [this] {
        TZDualListDialog dialog(this);
        dialog.SrcItems = OfferedSearchFieldCaptions();
        for (const QString &c : m_chosenFields)
            dialog.SrcItems.removeAll(c);
        dialog.DstItems = m_chosenFields;
        if (!dialog.Execute())
            return;
        m_qrySearch->Close();
        SetChosenFields(dialog.DstItems);
        search_Change();
    });
    for (TZEdit *e : findChildren<TZEdit *>())
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (Busy)
                return;
            search_Change();
            if (e == e_search_full_name && FastSearch && !e->text().trimmed().isEmpty())
                RunPartnerSearch(true);
        });
    // A switch turned off takes the columns it brought into the result out again; the
    // archive's versions come in the order the server keeps them, not the last sorting.
    const std::pair<TZCheckBox *, QStringList> switchColumns[] = {
        {cb_include_deleted, {QStringLiteral("DELETED_IND")}},
        {cb_include_inactive, {QStringLiteral("INACTIVE_IND")}},
        {cb_search_alert, {QStringLiteral("CUS_ALERT_DESC")}},
        {cb_search_in_archive,
         {QStringLiteral("GUID"), QStringLiteral("ID"), QStringLiteral("RECORD_VALIDITY_DATE_TO")}}};
    for (const auto &[box, fields] : switchColumns)
        connect(box, &QCheckBox::toggled, this, [this, box = box, fields = fields](bool on) {
            if (Busy)
                return;
            if (on && box == cb_search_in_archive)
                ClearGridSorting(tvSearch);
            if (!on)
                for (const QString &f : fields)
                    RemoveDisplayField(f);
        });
    for (TZCheckBox *c : ts_customer_search->findChildren<TZCheckBox *>()) {
        if (c == cb_select_all) // selects rows of the result; no criterion
            continue;
        connect(c, &QCheckBox::stateChanged, this, [this] {
            if (!Busy)
                search_Change();
        });
    }
    for (TZCustomComboEdit *e : std::initializer_list<TZCustomComboEdit *>{
             cue_search_invoice_amount_from, cue_search_invoice_amount_to, deLastServiceVisit2DateFrom})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!Busy)
                search_Change();
        });
    for (TZRadioGroup *r : {rgb_search_cus_type_by_car, rgrp_vip_search})
        connect(r, &TZRadioGroup::OnChange, this, [this] {
            if (!Busy)
                search_Change();
        });
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] { openChosenRow(); });
    tvSearch->installEventFilter(this);
    e_search_full_name->installEventFilter(this);
}

TZDBCheckComboBox *TfrmCustomer::addSearchList(QWidget *page, const char *name, const QString &sql)
{
    TSearchList list;
    list.combo = new TZDBCheckComboBox(page);
    list.combo->SetName(QLatin1String(name));
    list.combo->setObjectName(QLatin1String(name));
    list.combo->SetKeyField(QStringLiteral("ID"));
    list.combo->SetListField(QStringLiteral("TEXT"));
    list.query = std::make_unique<TZRpcClientDBQuery>();
    list.query->SetSession(cfDm() ? cfDm()->GetAppSession() : nullptr);
    list.query->SetSql({sql});
    list.source = std::make_unique<TDataSource>();
    list.source->SetDataSet(list.query.get());
    if (list.query->Session()) {
        try {
            list.query->Open();
            list.combo->SetListSource(list.source.get());
        } catch (const Exception &) {
            // Without its list the criterion stays empty and filters nothing.
        }
    }
    connect(list.combo, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!Busy)
            search_Change();
    });
    TZDBCheckComboBox *combo = list.combo;
    m_searchLists.push_back(std::move(list));
    return combo;
}

void TfrmCustomer::buildMoreSearchCriteria(QGridLayout *complex, QGridLayout *car, QGridLayout *other,
                                           QGridLayout *pdp, QGridLayout *validation)
{
    // A combo edit whose button runs the chooser; typing forgets the chosen id.
    const auto chooser = [this](QWidget *page, const char *name, std::function<void()> click) {
        auto *e = new TZComboEdit(page);
        e->setObjectName(QLatin1String(name));
        e->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [click = std::move(click)] { click(); });
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (Busy)
                return;
            e->SetCustomValue(QVariant());
            search_Change();
        });
        return e;
    };
    // Shows the chooser's answer without forgetting the id it keeps.
    const auto showChosen = [this](TZComboEdit *edit, int id, const QString &text) {
        const bool busy = std::exchange(Busy, true);
        edit->setText(text);
        edit->SetCustomValue(id > 0 ? QVariant(id) : QVariant());
        Busy = busy;
        search_Change();
    };
    const auto addRows = [](QGridLayout *grid, QWidget *page, int firstRow, int rowsPerColumn, int firstColumn,
                            std::initializer_list<std::tuple<int, const char *, QWidget *>> rows) {
        int i = 0;
        for (const auto &[id, text, w] : rows) {
            grid->addWidget(cfLabel(page, id, text, w), firstRow + i % rowsPerColumn, firstColumn + (i / rowsPerColumn) * 2);
            grid->addWidget(w, firstRow + i % rowsPerColumn, firstColumn + (i / rowsPerColumn) * 2 + 1);
            ++i;
        }
    };

    // Complex page: groups, contacts, activities, payment, title and suffix; country,
    // county, manager, linked partner and the licence and card numbers.
    QWidget *c = ts_search_complex;
    dbcmb_search_custype = addSearchList(
        c, "dbcmb_search_custype",
        QStringLiteral("select custype_id id, description text from custype where deleted is null "
                       "and nvl(standard_flag, ' ') <> 'D' order by 2"));
    dbcmb_search_cus_contact_type = addSearchList(
        c, "dbcmb_search_cus_contact_type",
        QStringLiteral("select id, nvl(paramsname('cus_contact_type', NULL, id), code) text from cus_contact_type "
                       "where deleted is null order by 2"));
    dbcmb_search_activity = addSearchList(
        c, "dbcmb_search_activity",
        QStringLiteral("select activity_id id, nvl(paramsname('ACTIVITY', NULL, activity_id), description) text "
                       "from activity where deleted is null order by 2"));
    dbcmb_search_paytype = addSearchList(
        c, "dbcmb_search_paytype", QStringLiteral("select paytype_id id, description text from paytype order by 1"));
    dbcmb_search_cus_title = addSearchList(
        c, "dbcmb_search_cus_title",
        QStringLiteral("select cus_title_id id, paramsname('CUS_TITLE', NULL, cus_title_id) text from cus_title "
                       "where deleted is null and upper(nvl(cus_title_type, 'B')) <> 'S' order by 2"));
    dbcmb_search_cus_suffix = addSearchList(
        c, "dbcmb_search_cus_suffix",
        QStringLiteral("select cus_title_id id, paramsname('CUS_TITLE', NULL, cus_title_id) text from cus_title "
                       "where deleted is null and upper(nvl(cus_title_type, 'B')) in ('S', 'B') order by 2"));
    sme_search_country = chooser(c, "sme_search_country", [this] { chooseSearchCountry(); });
    sme_search_county = chooser(c, "sme_search_county", [this] { chooseSearchCounty(); });
    for (TZComboEdit *e : {sme_search_country, sme_search_county})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // A name typed without choosing is chosen on leaving the edit.
            if (!Busy && !e->text().trimmed().isEmpty() && e->CustomValue().toInt() <= 0)
                e == sme_search_country ? chooseSearchCountry() : chooseSearchCounty();
        });
    ce_search_admin = chooser(c, "ce_search_admin", [this, showChosen] {
        QString name;
        const int id = ChooseWorker(0, ce_search_admin->text(), false, false, &name, nullptr, nullptr, false, true,
                                    0, QString());
        if (id > 0)
            showChosen(ce_search_admin, id, name);
    });
    technical_invisible_memo = new QPlainTextEdit(c);
    technical_invisible_memo->setObjectName(QStringLiteral("technical_invisible_memo"));
    technical_invisible_memo->setReadOnly(true);
    technical_invisible_memo->setVisible(false);
    ce_felettes = chooser(c, "ce_felettes", [this] {
        int id = ce_felettes->CustomValue().toInt();
        TCustomerChooseOptions options;
        options.CallerEdit = ce_felettes;
        options.Owner = this;
        options.AllowInsert = false;
        options.AllowModify = false;
        const bool busy = std::exchange(Busy, true);
        const bool chosen = ChooseCustomer(id, options);
        Busy = busy;
        if (chosen)
            ce_felettes->SetCustomValue(id > 0 ? QVariant(id) : QVariant());
        search_Change();
    });
    // Leaving either with a name typed but none chosen opens its chooser.
    ce_search_admin->installEventFilter(this);
    ce_felettes->installEventFilter(this);
    e_search_business_license_number = cfEdit(c, "e_search_business_license_number", 30);
    eb_search_excise_number = cfEdit(c, "eb_search_excise_number", 30);
    e_search_cupid_id = cfEdit(c, "e_search_cupid_id", 30);
    e_search_group_tax_number = cfEdit(c, "e_search_group_tax_number", 30);
    e_search_tax_identification_number = cfEdit(c, "e_search_tax_identification_number", 30);
    const int complexRow = complex->rowCount();
    addRows(complex, c, complexRow, 5, 0,
            {{2102051, "Partnercsoportok", dbcmb_search_custype},
             {4000634, "Kapcsolat típus", dbcmb_search_cus_contact_type},
             {0, "Tevékenységi kör", dbcmb_search_activity},
             {1000090, "Fizetési mód", dbcmb_search_paytype},
             {4000198, "Titulus", dbcmb_search_cus_title},
             {4000254, "Utótag", dbcmb_search_cus_suffix},
             {4000203, "Ország", sme_search_country},
             {4000204, "Megye", sme_search_county},
             {2102665, "Partner ügyintéző", ce_search_admin},
             {0, "Partner kapcsolat", ce_felettes},
             {4000181, "Működési engedély szám", e_search_business_license_number},
             {0, "Jövedéki engedély szám", eb_search_excise_number},
             {4000238, "CUPID ID", e_search_cupid_id},
             {0, "Csoportos adószám", e_search_group_tax_number},
             {0, "Adóazonosító jel", e_search_tax_identification_number}});
    complex->setRowStretch(complex->rowCount(), 1);
    // The licence and tax-number criteria follow their card fields.
    for (const auto &[w, flag] : {std::pair<QWidget *, const char *>{e_search_business_license_number,
                                                                     "customer_business_license_number_enabled"},
                                  {eb_search_excise_number, "customer_excise_number_enabled"},
                                  {e_search_group_tax_number, "customer_group_tax_number_enabled"},
                                  {e_search_tax_identification_number, "customer_tax_identification_number_enabled"}}) {
        const bool shown = cfFlag(flag);
        w->setVisible(shown);
        for (QLabel *label : c->findChildren<QLabel *>())
            if (label->buddy() == w)
                label->setVisible(shown);
    }

    // Vehicle page: the vehicle's model, engine, body, equipment, make and colour.
    QWidget *v = ts_search_car_filters;
    ce_search_car_model = chooser(v, "ce_search_car_model", [this] { chooseSearchVehicleCode(ce_search_car_model); });
    ce_search_car_motor_type =
        chooser(v, "ce_search_car_motor_type", [this] { chooseSearchVehicleCode(ce_search_car_motor_type); });
    ce_search_car_design = chooser(v, "ce_search_car_design", [this] { chooseSearchVehicleCode(ce_search_car_design); });
    ce_search_car_complement =
        chooser(v, "ce_search_car_complement", [this] { chooseSearchVehicleCode(ce_search_car_complement); });
    ce_search_car_brand = chooser(v, "ce_search_car_brand", [this, showChosen] {
        QString name = ce_search_car_brand->text().trimmed();
        const int id = ChooseBrand(0, name, false, false, false, false, false);
        if (id > 0)
            showChosen(ce_search_car_brand, id, name);
    });
    ce_search_car_colour = cfEdit(v, "ce_search_car_colour", 40);
    addRows(car, v, 5, 6, 0,
            {{1004065, "Beírt modell", ce_search_car_model},
             {1000712, "Motortípus", ce_search_car_motor_type},
             {1004517, "Kivitel", ce_search_car_design},
             {1000704, "Felszereltség", ce_search_car_complement},
             {2002933, "Márka", ce_search_car_brand},
             {1004324, "Szín", ce_search_car_colour}});
    car->setRowStretch(car->rowCount(), 1);

    // Other page: who and where created the partner, KATA, discounts, credit, advance
    // and delivery flags.
    QWidget *o = ts_search_other_filters;
    cmbe_search_create_user = chooser(o, "cmbe_search_create_user", [this, showChosen] {
        QString name;
        const int id = ChooseWorker(0, cmbe_search_create_user->text(), false, false, &name, nullptr, nullptr, true,
                                    true, 0, QString());
        if (id > 0)
            showChosen(cmbe_search_create_user, id, name);
    });
    dbc_search_create_site = addSearchList(
        o, "dbc_search_create_site",
        QStringLiteral("select code id, name text from site where deleted is null order by 2"));
    dbc_search_cus_site = addSearchList(
        o, "dbc_search_cus_site", QStringLiteral("select code id, name text from site where deleted is null order by 2"));
    const int otherRow = other->rowCount();
    addRows(other, o, otherRow, 3, 0,
            {{0, "Létrehozó", cmbe_search_create_user},
             {0, "Létrehozó telephely", dbc_search_create_site},
             {0, "Telephelyi ügyfél", dbc_search_cus_site}});
    rgrp_kata_search = new TZRadioGroup(o);
    rgrp_kata_search->setObjectName(QStringLiteral("rgrp_kata_search"));
    rgrp_kata_search->setTitle(GetLangText(0, QStringLiteral("KATA besorolás")));
    rgrp_kata_search->SetItems({GetLangText(0, QStringLiteral("Mind")), GetLangText(0, QStringLiteral("KATA-s")),
                                GetLangText(0, QStringLiteral("Nem KATA-s"))});
    rgrp_kata_search->SetItemIndex(0);
    connect(rgrp_kata_search, &TZRadioGroup::OnChange, this, [this] {
        if (!Busy)
            search_Change();
    });
    other->addWidget(rgrp_kata_search, otherRow, 2, 3, 1);
    auto *flags = new QGroupBox(GetLangText(0, QStringLiteral("Kedvezmények, hitelkeret, előleg")), o);
    flags->setObjectName(QStringLiteral("grpb_search_flags"));
    auto *fl = new QVBoxLayout(flags);
    cb_cus_have_action_discount = cfCheck(flags, "cb_cus_have_action_discount", 0, "Van akciós kedvezménye");
    cb_cus_have_contract_discount = cfCheck(flags, "cb_cus_have_contract_discount", 0, "Van szerződéses kedvezménye");
    cb_cus_have_more_discount_custype =
        cfCheck(flags, "cb_cus_have_more_discount_custype", 0, "Több kedvezményes partnercsoportban");
    cb_STOCK_SERVICE_CREDIT_AMOUNT_search =
        cfCheck(flags, "cb_STOCK_SERVICE_CREDIT_AMOUNT_search", 0, "Van raktári / szerviz hitelkerete");
    cb_STOCK_CREDIT_AMOUNT_search = cfCheck(flags, "cb_STOCK_CREDIT_AMOUNT_search", 4000246, "Hitelkeret (Raktári)");
    cb_SERVICE_CREDIT_AMOUNT_search = cfCheck(flags, "cb_SERVICE_CREDIT_AMOUNT_search", 0, "Hitelkeret (Szerviz)");
    cb_VEHICLE_CREDIT_AMOUNT_search = cfCheck(flags, "cb_VEHICLE_CREDIT_AMOUNT_search", 0, "Hitelkeret (Gépjármű)");
    cb_STOCK_ADV_PAYMENT_NOT_REQ_search =
        cfCheck(flags, "cb_STOCK_ADV_PAYMENT_NOT_REQ_search", 0, "Raktári rendeléshez nem kell előleg");
    cb_SERVICE_ADV_PAYMENT_NOT_REQ_search =
        cfCheck(flags, "cb_SERVICE_ADV_PAYMENT_NOT_REQ_search", 0, "Szerviz rendeléshez nem kell előleg");
    cb_GATHERER_INVOICE_AVAILABLE_search =
        cfCheck(flags, "cb_GATHERER_INVOICE_AVAILABLE_search", 0, "Gyűjtő számla");
    cb_GATHERER_INVOICE_AVAILABLE_search->setVisible(false);
    cb_SHIPMENT_NOTE_WITHOUT_PRICE_search =
        cfCheck(flags, "cb_SHIPMENT_NOTE_WITHOUT_PRICE_search", 4000253, "Szállítólevél ár nélkül");
    cb_INVOICE_MAIL_FORMAT_search = cfCheck(flags, "cb_INVOICE_MAIL_FORMAT_search", 0, "Elektronikus számla formátum");
    for (TZCheckBox *box : {cb_cus_have_action_discount, cb_cus_have_contract_discount,
                            cb_cus_have_more_discount_custype, cb_STOCK_SERVICE_CREDIT_AMOUNT_search,
                            cb_STOCK_CREDIT_AMOUNT_search, cb_SERVICE_CREDIT_AMOUNT_search,
                            cb_VEHICLE_CREDIT_AMOUNT_search, cb_STOCK_ADV_PAYMENT_NOT_REQ_search,
                            cb_SERVICE_ADV_PAYMENT_NOT_REQ_search, cb_GATHERER_INVOICE_AVAILABLE_search,
                            cb_SHIPMENT_NOTE_WITHOUT_PRICE_search, cb_INVOICE_MAIL_FORMAT_search})
        fl->addWidget(box);
    fl->addStretch(1);
    other->addWidget(flags, 0, 3, other->rowCount(), 1);
    other->setRowStretch(other->rowCount(), 1);

    // Data-protection page: the data controller whose records the criteria read, chosen
    // from the controllers' register (which may also add or change one).
    cmbe_customer_gdpr_data_controller_id_search =
        chooser(ts_search_pdp_filters, "cmbe_customer_gdpr_data_controller_id_search",
                [this, showChosen] {
                    TZComboEdit *edit = cmbe_customer_gdpr_data_controller_id_search;
                    const int current = edit->CustomValue().toInt();
                    QString name = edit->text();
                    const int id = ChooseGdprDataController(current, name, false, false, true, true);
                    if (id > 0 && (id != current || name != edit->text()))
                        showChosen(edit, id, name);
                });
    // Leaving it with a name typed but none chosen opens the chooser.
    cmbe_customer_gdpr_data_controller_id_search->installEventFilter(this);
    {
        const bool shown = cfFlag("customer_gdpr_multi_data_management_active");
        QLabel *label =
            cfLabel(ts_search_pdp_filters, 0, "Adatkezelő", cmbe_customer_gdpr_data_controller_id_search);
        pdp->addWidget(label, 3, 2);
        pdp->addWidget(cmbe_customer_gdpr_data_controller_id_search, 3, 3);
        cmbe_customer_gdpr_data_controller_id_search->setVisible(shown);
        label->setVisible(shown);
    }

    // Validation page: the attachments of a type (three states) and the sample boxes
    // that explain the three states.
    QWidget *q = ts_search_validation_filters;
    cb_ATTACHMENT_TYPE_EXISTS_search = cfCheck(q, "cb_ATTACHMENT_TYPE_EXISTS_search", 0, "Csatolmány típus", true);
    cmbeAttachmentType = chooser(q, "cmbeAttachmentType", [this, showChosen] {
        QString text = cmbeAttachmentType->text();
        const int previous = cmbeAttachmentType->CustomValue().toInt();
        const int id = ChooseAttachmentType(previous, text, false, false);
        if (id > 0 && id != previous)
            showChosen(cmbeAttachmentType, id, text);
    });
    const int validationRow = validation->rowCount();
    validation->addWidget(cb_ATTACHMENT_TYPE_EXISTS_search, validationRow, 0);
    validation->addWidget(cmbeAttachmentType, validationRow, 1);
    if (!cfFlag("attachment_enabled"))
        for (QWidget *w : std::initializer_list<QWidget *>{cb_ATTACHMENT_TYPE_EXISTS_search, cmbeAttachmentType})
            w->setVisible(false);
    auto *legend = new QGroupBox(GetLangText(0, QStringLiteral("A 3 állású jelölőnégyzet értelmezési segédlete")), q);
    legend->setObjectName(QStringLiteral("ZGroupBox3"));
    auto *ll = new QVBoxLayout(legend);
    const struct
    {
        const char *name, *text;
        Qt::CheckState state;
    } samples[] = {{"ZCheckBox1", "szürke --> nincs szűrés (minden megjelenik)", Qt::PartiallyChecked},
                   {"ZCheckBox2", "kipipálva --> igaz", Qt::Checked},
                   {"ZCheckBox3", "üres --> hamis", Qt::Unchecked}};
    for (const auto &sample : samples) {
        // Samples only: outside the criteria page's boxes, so that resets and saved sets pass them by.
        auto *box = new QCheckBox(GetLangText(0, QString::fromUtf8(sample.text)), legend);
        box->setObjectName(QLatin1String(sample.name));
        box->setTristate(true);
        box->setCheckState(sample.state);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        ll->addWidget(box);
    }
    validation->addWidget(legend, 0, 3, 4, 1);
    validation->setRowStretch(validation->rowCount(), 1);
}

void TfrmCustomer::chooseSearchPostcode(bool byCity)
{
    auto &chooser = TPartnerSearchHooks::Postcode();
    if (!chooser) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("crm")}), mtInformation, mbOK);
        return;
    }
    TPartnerPostcode p;
    p.countryId = sme_search_country->CustomValue().toInt();
    p.countryName = sme_search_country->text();
    (byCity ? p.city : p.postcode) = (byCity ? sme_search_domiciliation : sme_search_postcode)->text().trimmed();
    if (!chooser(p, !byCity))
        return;
    (byCity ? sme_search_domiciliation : sme_search_postcode)->setText(byCity ? p.city : p.postcode);
}

void TfrmCustomer::searchPostcodeChange()
{
    homePostcodeTyped(sme_search_postcode, sme_search_domiciliation,
                      qMax(0, sme_search_country->CustomValue().toInt()));
}

void TfrmCustomer::chooseSearchCountry()
{
    const int previous = sme_search_country->CustomValue().toInt();
    QString text = sme_search_country->text(), iso;
    const int id = ChooseCountryCode(previous, text, false, false, iso);
    if (id == previous)
        return;
    const bool busy = std::exchange(Busy, true);
    sme_search_country->setText(text);
    sme_search_country->SetCustomValue(id > 0 ? QVariant(id) : QVariant());
    Busy = busy;
    search_Change();
}

void TfrmCustomer::chooseSearchCounty()
{
    auto &hook = TPartnerSearchHooks::County();
    if (!hook) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("crm")}), mtInformation, mbOK);
        return;
    }
    const int previous = sme_search_county->CustomValue().toInt();
    QString name = sme_search_county->text();
    const int id = hook(previous, sme_search_country->text(), name, sme_search_country->CustomValue().toInt());
    if (id == previous)
        return;
    const bool busy = std::exchange(Busy, true);
    sme_search_county->setText(name);
    sme_search_county->SetCustomValue(id > 0 ? QVariant(id) : QVariant());
    Busy = busy;
    search_Change();
}

void TfrmCustomer::chooseSearchVehicleCode(TZComboEdit *edit)
{
    auto &hook = TPartnerSearchHooks::VehicleCode();
    if (!hook) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("vehicles")}), mtInformation, mbOK);
        return;
    }
    const TVehicleCodeKind kind = edit == ce_search_car_model        ? TVehicleCodeKind::Model
                                  : edit == ce_search_car_motor_type ? TVehicleCodeKind::MotorType
                                  : edit == ce_search_car_design     ? TVehicleCodeKind::Design
                                                                     : TVehicleCodeKind::Equipment;
    const int previous = edit->CustomValue().toInt();
    // The model chooser opens on the model chosen last; the others filter by the text.
    QString name = kind == TVehicleCodeKind::Model ? QString() : edit->text().trimmed();
    const int id = hook(kind, kind == TVehicleCodeKind::Model ? previous : 0, name);
    QString text = edit->text();
    if (kind == TVehicleCodeKind::Model) {
        // The model's name as the register holds it; nothing chosen empties the edit.
        text.clear();
        if (id > 0) {
            TZRpcClientDBQuery *q = dmCustomer->qry;
            q->Close();
            q->SetSql({QStringLiteral("select model from ncar_model where model_id = :pmodel_id")});
            q->ParamByName(QStringLiteral("pmodel_id"))->value = id;
            q->ParamByName(QStringLiteral("pmodel_id"))->dataType = ftInteger;
            q->Open();
            if (!q->IsEmpty())
                text = q->FieldByName(QStringLiteral("model"))->AsString();
            q->Close();
        }
    } else if (id > 0) {
        text = name;
    } else {
        return;
    }
    const bool busy = std::exchange(Busy, true);
    edit->setText(text);
    edit->SetCustomValue(id > 0 ? QVariant(id) : QVariant());
    Busy = busy;
    search_Change();
}

void TfrmCustomer::addSearchDateRow(QWidget *page, QGridLayout *grid, int row, int column, int interval,
                                    const char *fromName, const char *toName, const char *buttonName,
                                    int captionId, const char *caption, int savedId, bool nextButtons)
{
    TSearchDateRow &d = SearchDates[size_t(interval)];
    d.savedId = savedId;
    d.nextButtons = nextButtons;
    d.preset = -1;
    d.title = GetLangText(captionId, QString::fromUtf8(caption));
    d.from = new TZDateEdit(page);
    d.from->setObjectName(QString::fromLatin1(fromName));
    d.to = new TZDateEdit(page);
    d.to->setObjectName(QString::fromLatin1(toName));
    d.button = cfButton(page, buttonName, 0, "...");
    d.button->setMaximumWidth(36);
    d.button->setToolTip(d.title);
    auto *box = new QHBoxLayout;
    box->addWidget(d.from);
    box->addWidget(new QLabel(QStringLiteral("-"), page));
    box->addWidget(d.to);
    box->addWidget(d.button);
    grid->addWidget(cfLabel(page, captionId, caption, d.from), row, column);
    grid->addLayout(box, row, column + 1);
    for (TZDateEdit *e : {d.from, d.to})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!Busy)
                search_Change();
        });
    connect(d.button, &QPushButton::clicked, this, [this, interval] { SearchDateButtonClick(interval); });
}

void TfrmCustomer::SearchDateButtonClick(int interval)
{
    if (interval < 0 || interval >= sdiCount)
        return;
    TSearchDateRow &d = SearchDates[size_t(interval)];
    if (interval == sdiInvoicePerform)
        search_Change();
    int preset = d.preset;
    if (ShowDateIntervalDialog(d.title, d.from, d.to, preset, false, d.nextButtons))
        d.preset = preset;
}

QList<TZCheckBox *> TfrmCustomer::PurchaseBoxes() const
{
    return {cb_search_invoice_sale_new_vehicle, cb_search_invoice_sale_used_vehicle,
            cb_search_invoice_sale_rent_vehicle, cb_search_invoice_sale_parts,
            cb_search_invoice_sale_service,     cb_search_invoice_sale_others,
            cb_search_invoice_sum_other_site_items};
}

void TfrmCustomer::buildCardPage()
{
    ts_customer_data = new QWidget(this);
    ts_customer_data->setObjectName(QStringLiteral("ts_customer_data"));
    QWidget *p = ts_customer_data;
    g_custype = new TZRadioGroup(p);
    g_custype->setObjectName(QStringLiteral("g_custype"));
    g_custype->setTitle(GetLangText(1011684, QStringLiteral("Partner típus")));
    QStringList types{GetLangText(4000175, QStringLiteral("Magánszemély")),
                      GetLangText(4000173, QStringLiteral("Egyéni vállalkozó")),
                      GetLangText(4000174, QStringLiteral("Társas vállalkozás"))};
    if (cfFlag("use_customer_contact_type"))
        types << GetLangText(1011688, QStringLiteral("Kapcsolattartó"));
    g_custype->SetItems(types);
    g_custype->SetColumns(int(types.size()));
    g_custype->SetItemIndex(0);
    e_id = cfEdit(p, "e_id");
    e_id->setReadOnly(true);
    e_guid = cfEdit(p, "e_guid");
    e_guid->setReadOnly(true);
    e_identifier = cfEdit(p, "e_identifier", 30);
    e_full_name = cfEdit(p, "e_full_name", 200);
    e_SurName = cfEdit(p, "e_SurName", 60);
    e_ForeName = cfEdit(p, "e_ForeName", 60);
    sme_postcode = cfEdit(p, "sme_postcode", 10);
    sme_domiciliation = cfEdit(p, "sme_domiciliation", 60);
    e_address = cfEdit(p, "e_address", 200);
    sme_country = cfEdit(p, "sme_country", 60);
    sme_country->setReadOnly(true);
    btn_country = cfButton(p, "btn_country", 0, "...");
    e_tax_number = cfEdit(p, "e_tax_number", 30);
    e_eu_tax_number = cfEdit(p, "e_eu_tax_number", 30);
    e_third_country_tax_number = cfEdit(p, "e_third_country_tax_number", 30);
    e_ksh_ico = cfEdit(p, "e_ksh_ico", 30);
    e_person_number = cfEdit(p, "e_person_number", 30);
    ce_cus_phone = cfEdit(p, "ce_cus_phone", 60);
    ce_cus_mobil = cfEdit(p, "ce_cus_mobil", 60);
    ce_cus_fax = cfEdit(p, "ce_cus_fax", 60);
    // The partner's addresses as the server joins them: kept in the address list, never typed.
    ce_cus_email = cfEdit(p, "ce_cus_email", 128);
    ce_cus_email->setReadOnly(true);
    ce_cus_email->installEventFilter(this);
    e_web_address = cfEdit(p, "e_web_address", 200);
    e_create_user = cfEdit(p, "e_create_user");
    e_create_user->setReadOnly(true);
    e_modify_user = cfEdit(p, "e_modify_user");
    e_modify_user->setReadOnly(true);
    rgrp_vip = new TZRadioGroup(p);
    rgrp_vip->setObjectName(QStringLiteral("rgrp_vip"));
    rgrp_vip->setTitle(GetLangText(4000212, QStringLiteral("Partner besorolás")));
    rgrp_vip->SetItems({GetLangText(4000178, QStringLiteral("Alap")), GetLangText(4000179, QStringLiteral("Fontos")),
                        GetLangText(4000180, QStringLiteral("Nagyon fontos"))});
    rgrp_vip->SetColumns(3);
    rgrp_vip->SetItemIndex(0);
    cb_deleted = cfCheck(p, "cb_deleted", 4000256, "Törölt");
    cb_inactive = cfCheck(p, "cb_inactive", 4000257, "Inaktív");
    rb_male = cfCheck(p, "rb_male", 4000176, "Férfi");

    auto *basic = new QGridLayout;
    // Hungarian names put the surname first: there it is typed first, elsewhere the fore name.
    const bool surnameFirst = !cfDm() || cfDm()->LocalityVersion() == QLatin1String("HU");
    QWidget *firstName = surnameFirst ? static_cast<QWidget *>(e_SurName) : e_ForeName;
    QWidget *secondName = surnameFirst ? static_cast<QWidget *>(e_ForeName) : e_SurName;
    const struct
    {
        int id;
        const char *text;
        QWidget *edit;
    } rows[] = {{4300484, "Azonosító (ID)", e_id},
                {2102019, "Partner kód", e_identifier},
                {2102017, "Teljes név", e_full_name},
                {surnameFirst ? 4000215 : 4000214, surnameFirst ? "Családi név" : "Keresztnév", firstName},
                {surnameFirst ? 4000214 : 4000215, surnameFirst ? "Keresztnév" : "Családi név", secondName},
                {1005104, "Irányítószám", sme_postcode},
                {1000164, "Város", sme_domiciliation},
                {1000160, "Cím", e_address},
                {1000683, "Telefon", ce_cus_phone},
                {1000858, "Mobil", ce_cus_mobil},
                {1000684, "Telefax", ce_cus_fax},
                {1000857, "E-mail", ce_cus_email},
                {4000209, "Webcím", e_web_address},
                {1000685, "Belföldi adószám", e_tax_number},
                {1001444, "EU adószám", e_eu_tax_number},
                {4000400, "3. országbeli adószám", e_third_country_tax_number},
                {2102230, "Cégjegyzékszám", e_ksh_ico},
                {4000219, "Személyi szám", e_person_number},
                {4300485, "Azonosító (GUID)", e_guid},
                {4000194, "Rögzítő ügyintéző", e_create_user},
                {4000190, "Módosító ügyintéző", e_modify_user}};
    int i = 0;
    for (const auto &r : rows) {
        auto *label = cfLabel(p, r.id, r.text, r.edit);
        label->setObjectName(QStringLiteral("l_") + r.edit->objectName());
        basic->addWidget(label, i % 11, (i / 11) * 2);
        basic->addWidget(r.edit, i % 11, (i / 11) * 2 + 1);
        ++i;
    }
    QWidget::setTabOrder(e_full_name, firstName);
    QWidget::setTabOrder(firstName, secondName);
    // The partner's e-mail addresses open from the "..." button beside the joined text;
    // the envelope writes to them.
    {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        basic->getItemPosition(basic->indexOf(ce_cus_email), &row, &column, &rowSpan, &columnSpan);
        basic->removeWidget(ce_cus_email);
        btn_qsearch = cfButton(p, "btn_qsearch", 0, "...");
        sb_cus_email = cfButton(p, "sb_cus_email", 0, "@");
        for (TZButton *b : {btn_qsearch, sb_cus_email})
            b->setMaximumWidth(28);
        auto *email = new QHBoxLayout;
        email->addWidget(ce_cus_email, 1);
        email->addWidget(btn_qsearch);
        email->addWidget(sb_cus_email);
        basic->addLayout(email, row, column);
        connect(btn_qsearch, &QPushButton::clicked, this, [this] { ce_cus_emailClick(); });
        connect(sb_cus_email, &QPushButton::clicked, this, [this] { sb_cus_emailClick(); });
    }
    auto *country = new QHBoxLayout;
    country->addWidget(sme_country, 1);
    country->addWidget(btn_country);
    basic->addWidget(cfLabel(p, 4000203, "Ország", sme_country), 11, 2);
    basic->addLayout(country, 11, 3);
    auto *flags = new QHBoxLayout;
    flags->addWidget(rb_male);
    flags->addWidget(cb_deleted);
    flags->addWidget(cb_inactive);
    flags->addStretch(1);
    basic->addLayout(flags, 11, 1);

    pc_others = new QTabWidget(p);
    pc_others->setObjectName(QStringLiteral("pc_others"));
    // The finance page grows with the installation's fields; rather than squeeze its rows
    // into one another it scrolls.
    sa_finance = new QScrollArea(pc_others);
    sa_finance->setObjectName(QStringLiteral("sa_finance"));
    sa_finance->setFrameShape(QFrame::NoFrame);
    sa_finance->setWidgetResizable(true);
    ts_finance = new QWidget(sa_finance);
    ts_finance->setObjectName(QStringLiteral("ts_finance"));
    sa_finance->setWidget(ts_finance);
    qiro::partners::GuardScrolledFields(sa_finance);
    {
        QWidget *c = ts_finance;
        dbcmb_finance_paytype = new QComboBox(c);
        dbcmb_finance_paytype->setObjectName(QStringLiteral("dbcmb_finance_paytype"));
        cue_finance_pay_deadline = new TZCurrencyEdit(c);
        cue_finance_pay_deadline->setObjectName(QStringLiteral("cue_finance_pay_deadline"));
        // A number of days, not an amount: no decimals and no currency sign.
        cue_finance_pay_deadline->SetDecimalPlaces(0);
        cue_finance_pay_deadline->SetDisplayFormat(QStringLiteral(",0"));
        cb_finance_def_pay_deadline = cfCheck(c, "cb_finance_def_pay_deadline", 0, "Alapértelmezett");
        cb_CREDIT_MONITORING_DISABLED =
            cfCheck(c, "cb_CREDIT_MONITORING_DISABLED", 4300128, "Lejárt tartozás figyelés tiltott");
        cb_STOCK_SERVICE_CREDIT_DISABLED =
            cfCheck(c, "cb_STOCK_SERVICE_CREDIT_DISABLED", 4300142, "Hitelkeret figyelés tiltott (Raktár/Szerviz)");
        cb_STOCK_CREDIT_DISABLED = cfCheck(c, "cb_STOCK_CREDIT_DISABLED", 4300143, "Hitelkeret figyelés tiltott (Raktári)");
        cb_SERVICE_CREDIT_DISABLED =
            cfCheck(c, "cb_SERVICE_CREDIT_DISABLED", 4300144, "Hitelkeret figyelés tiltott (Szerviz)");
        cb_VEHICLE_CREDIT_DISABLED = cfCheck(c, "cb_VEHICLE_CREDIT_DISABLED", 4300145, "Hitelkeret figyelés tiltott (Jármű)");
        auto amount = [c](const char *name) {
            auto *e = new TZCurrencyEdit(c);
            e->setObjectName(QString::fromLatin1(name));
            return e;
        };
        cue_STOCK_SERVICE_CREDIT_AMOUNT = amount("cue_STOCK_SERVICE_CREDIT_AMOUNT");
        cue_STOCK_CREDIT_AMOUNT = amount("cue_STOCK_CREDIT_AMOUNT");
        cue_SERVICE_CREDIT_AMOUNT = amount("cue_SERVICE_CREDIT_AMOUNT");
        cue_VEHICLE_CREDIT_AMOUNT = amount("cue_VEHICLE_CREDIT_AMOUNT");
        auto *g = new QGridLayout(c);
        g->addWidget(cfLabel(c, 2102042, "Fizetési mód", dbcmb_finance_paytype), 0, 0);
        g->addWidget(dbcmb_finance_paytype, 0, 1);
        g->addWidget(cfLabel(c, 2102043, "Fizetési határidő", cue_finance_pay_deadline), 1, 0);
        g->addWidget(cue_finance_pay_deadline, 1, 1);
        g->addWidget(cb_finance_def_pay_deadline, 1, 2);
        g->addWidget(cb_CREDIT_MONITORING_DISABLED, 2, 0, 1, 2);
        const struct
        {
            TZCheckBox *box;
            TZCurrencyEdit *edit;
        } credits[] = {{cb_STOCK_SERVICE_CREDIT_DISABLED, cue_STOCK_SERVICE_CREDIT_AMOUNT},
                       {cb_STOCK_CREDIT_DISABLED, cue_STOCK_CREDIT_AMOUNT},
                       {cb_SERVICE_CREDIT_DISABLED, cue_SERVICE_CREDIT_AMOUNT},
                       {cb_VEHICLE_CREDIT_DISABLED, cue_VEHICLE_CREDIT_AMOUNT}};
        int row = 3;
        for (const auto &k : credits) {
            g->addWidget(k.box, row, 0);
            g->addWidget(k.edit, row, 1);
            connect(k.box, &QCheckBox::toggled, this, [this, e = k.edit](bool on) {
                if (Busy)
                    return;
                if (on)
                    e->SetValue(0);
                updateCreditFields();
            });
            ++row;
        }
        // The partner's bank account numbers, one a row.
        m_finance_bank_accounts = new QListWidget(c);
        m_finance_bank_accounts->setObjectName(QStringLiteral("m_finance_bank_accounts"));
        m_finance_bank_accounts->installEventFilter(this);
        b_finance_bank_accounts_insert = cfButton(c, "b_finance_bank_accounts_insert", 1000032, "Új");
        b_finance_bank_accounts_update = cfButton(c, "b_finance_bank_accounts_update", 1000033, "Módosít");
        b_finance_bank_accounts_delete = cfButton(c, "b_finance_bank_accounts_delete", 1000034, "Töröl");
        auto *bankButtons = new QVBoxLayout;
        for (TZButton *b : {b_finance_bank_accounts_insert, b_finance_bank_accounts_update,
                            b_finance_bank_accounts_delete})
            bankButtons->addWidget(b);
        bankButtons->addStretch(1);
        g->addWidget(cfLabel(c, 4000224, "Bankszámlaszámok", m_finance_bank_accounts), row++, 0);
        g->addWidget(m_finance_bank_accounts, row, 0, 1, 2);
        g->addLayout(bankButtons, row++, 2);
        connect(b_finance_bank_accounts_insert, &QPushButton::clicked, this, [this] { bankAccountEdit(true); });
        connect(b_finance_bank_accounts_update, &QPushButton::clicked, this, [this] { bankAccountEdit(false); });
        connect(b_finance_bank_accounts_delete, &QPushButton::clicked, this, [this] { bankAccountDelete(); });
        g->setRowStretch(row, 1);
        // The chosen payment type's own deadline is the partner's until the user sets another.
        auto paytypeDeadline = [this] {
            const int row = dbcmb_finance_paytype->currentIndex();
            if (row > 0 && row < m_paytypeDeadlines.size())
                cue_finance_pay_deadline->SetValue(m_paytypeDeadlines.at(row));
        };
        connect(dbcmb_finance_paytype, &QComboBox::activated, this, [this, paytypeDeadline] {
            if (!Busy)
                paytypeDeadline();
        });
        connect(cb_finance_def_pay_deadline, &QCheckBox::toggled, this, [this, paytypeDeadline](bool on) {
            if (on && !Busy)
                paytypeDeadline();
            cue_finance_pay_deadline->setEnabled(!on && !CardReadOnly());
        });
    }
    ts_others = new QWidget(pc_others);
    ts_others->setObjectName(QStringLiteral("ts_others"));
    // The others page holds more groups than the page area shows: it scrolls.
    ts_others_body = qiro::partners::CardPageScrollBody(ts_others);
    {
        auto *g = new QGridLayout(ts_others_body);
        g->addWidget(rgrp_vip, 0, 0);
        grpb_approach = new QGroupBox(GetLangText(2102125, QStringLiteral("Kapcsolat viszony")), ts_others_body);
        grpb_approach->setObjectName(QStringLiteral("grpb_approach"));
        cmbe_approach = new TZComboEdit(grpb_approach);
        cmbe_approach->setObjectName(QStringLiteral("cmbe_approach"));
        (new QVBoxLayout(grpb_approach))->addWidget(cmbe_approach);
        g->addWidget(grpb_approach, 1, 0);
        g->setRowStretch(2, 1);
    }
    ts_memo = new QWidget(pc_others);
    ts_memo->setObjectName(QStringLiteral("ts_memo"));
    m_memo = new QPlainTextEdit(ts_memo);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    (new QVBoxLayout(ts_memo))->addWidget(m_memo);
    pc_others->addTab(sa_finance, GetLangText(0, QStringLiteral("Pénzügyi adatok")));
    pc_others->addTab(ts_others, GetLangText(1001006, QStringLiteral("Egyéb adatok")));
    ts_cus_address = new TCusAddressPage(pc_others);
    pc_others->addTab(ts_cus_address, GetLangText(0, QStringLiteral("Partner egyéb címek")));
    ts_custype = new TCusGroupsPage(pc_others);
    pc_others->addTab(ts_custype, GetLangText(0, QStringLiteral("Partner csoportok")));
    ts_contact = new TCusContactsPage(pc_others);
    pc_others->addTab(ts_contact, GetLangText(0, QStringLiteral("Kapcsolatok")));
    ts_personal_data_protection = new TCusPdpPage(pc_others);
    pc_others->addTab(ts_personal_data_protection, GetLangText(0, QStringLiteral("Adatkezelés")));
    pc_others->setTabVisible(pc_others->indexOf(ts_personal_data_protection),
                             cfFlag("customer_visible_frames_pdp") &&
                                 !cfFlag("customer_gdpr_multi_data_management_active"));
    ts_personal_data_protection->WriteCard = [this] { return !b_save->isEnabled() || WritePartnerRecord(true); };
    ts_personal_data_protection->PartnerId = [this] { return CurrentCusId; };
    ts_personal_data_protection->IsCompany = [this] { return g_custype->ItemIndex() == 2; };
    ts_customer_gdpr_data = new TCusGdprDataPage(pc_others);
    pc_others->addTab(ts_customer_gdpr_data, GetLangText(0, QStringLiteral("Adatkezelés (GDPR)")));
    pc_others->setTabVisible(pc_others->indexOf(ts_customer_gdpr_data),
                             cfFlag("customer_gdpr_multi_data_management_active"));
    ts_customer_gdpr_data->WriteCard = ts_personal_data_protection->WriteCard;
    ts_customer_gdpr_data->IsCompany = ts_personal_data_protection->IsCompany;
    ts_customer_csi_data = new TCusCsiPage(pc_others);
    pc_others->addTab(ts_customer_csi_data, GetLangText(4300626, QStringLiteral("Ügyfél elégedettség (CSI)")));
    ts_customer_csi_data->Module = dmCustomer;
    ts_customer_csi_data->CardCaption = windowTitle();
    ts_cusmanager = new TCusManagerPage(pc_others);
    pc_others->addTab(ts_cusmanager, GetLangText(2102665, QStringLiteral("Partner ügyintéző")));
    pc_others->addTab(ts_memo, GetLangText(4000239, QStringLiteral("Megjegyzés")));
    ts_activity = new TCusActivityPage(pc_others);
    pc_others->addTab(ts_activity, GetLangText(2102009, QStringLiteral("Tevékenységi körök")));
    ts_account = new TCusBalancePage(pc_others);
    pc_others->addTab(ts_account, GetLangText(0, QStringLiteral("Egyenlegek")));
    ts_car_park = new TCusCarParkPage(pc_others);
    ts_car_park->CardCaption = windowTitle();
    pc_others->addTab(ts_car_park, GetLangText(2102063, QStringLiteral("Autó park")));
    ts_car_park_own = new TCusCarParkOwnPage(pc_others);
    pc_others->addTab(ts_car_park_own, GetLangText(2102280, QStringLiteral("Autó park (saját)")));
    ts_tender = new TCusTenderPage(pc_others);
    pc_others->addTab(ts_tender, GetLangText(0, QStringLiteral("Árajánlatok")));
    ts_sale = new TCusSalesPage(pc_others);
    pc_others->addTab(ts_sale, GetLangText(0, QStringLiteral("Vásárlások")));
    ts_task = new TCusTaskPage(pc_others);
    pc_others->addTab(ts_task, GetLangText(0, QStringLiteral("Feladatok")));
    ts_ziz = new TCusMessagesPage(pc_others);
    pc_others->addTab(ts_ziz, GetLangText(0, QStringLiteral("Üzenetek")));
    ts_attachment = new TCusAttachmentPage(pc_others);
    pc_others->addTab(ts_attachment, GetLangText(0, QStringLiteral("Mellékletek")));
    ts_mb_crm = new TCusMbCrmPage(pc_others);
    pc_others->addTab(ts_mb_crm, GetLangText(0, QStringLiteral("MB CRM adatok")));
    pc_others->setTabVisible(pc_others->indexOf(ts_mb_crm), TCusMbCrmPage::Available());
    ts_partner_outer = new TCusOuterCodesPage(pc_others);
    pc_others->addTab(ts_partner_outer, GetLangText(0, QStringLiteral("Partner más rendszer azonosítók")));
    // Where the partner came from.
    ts_customer_origin = new QWidget(pc_others);
    ts_customer_origin->setObjectName(QStringLiteral("ts_customer_origin"));
    {
        cmbe_customer_origin_type = new TZComboEdit(ts_customer_origin);
        cmbe_customer_origin_type->setObjectName(QStringLiteral("cmbe_customer_origin_type"));
        cmbe_customer_origin_reason = new TZComboEdit(ts_customer_origin);
        cmbe_customer_origin_reason->setObjectName(QStringLiteral("cmbe_customer_origin_reason"));
        auto *g = new QGridLayout(ts_customer_origin);
        g->addWidget(cfLabel(ts_customer_origin, 2060598, "Partner eredete", cmbe_customer_origin_type), 0, 0);
        g->addWidget(cmbe_customer_origin_type, 0, 1);
        g->addWidget(cfLabel(ts_customer_origin, 2060599, "Partner eredete oka", cmbe_customer_origin_reason), 1, 0);
        g->addWidget(cmbe_customer_origin_reason, 1, 1);
        g->setRowStretch(2, 1);
        g->setColumnStretch(1, 1);
    }
    pc_others->addTab(ts_customer_origin, GetLangText(2060598, QStringLiteral("Partner eredete")));
    // The club membership: its page is there only where the server offers the club's
    // interface and the frame filling it is built into this program.
    ts_motorliga_tag = new QWidget(pc_others);
    ts_motorliga_tag->setObjectName(QStringLiteral("ts_motorliga_tag"));
    pc_others->addTab(ts_motorliga_tag, GetLangText(0, QStringLiteral("Motorliga tagság")));
    {
        QWidget *membership = nullptr;
        Tdata_mod *dm = Tdata_mod::Instance();
        if (dm && dm->CheckInterface(QStringLiteral("MotorligaInterface"), QString(), QStringLiteral("rpc")) &&
            TClubMembershipFrameHooks::Create())
            membership = TClubMembershipFrameHooks::Create()(ts_motorliga_tag);
        if (membership) {
            auto *l = new QVBoxLayout(ts_motorliga_tag);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(membership);
        }
        pc_others->setTabVisible(pc_others->indexOf(ts_motorliga_tag), membership != nullptr);
    }
    // The single-choice fields: the button chooses, typing forgets the choice, leaving
    // typed text chooses from it.
    const struct
    {
        TZComboEdit *edit;
        std::function<int(int, QString &)> choose;
    } choices[] = {
        {cmbe_approach, [](int id, QString &name) { return ChooseApproach(id, name, true, true); }},
        {cmbe_customer_origin_type, [](int id, QString &name) { return ChooseCustomerOriginType(id, name, true, true); }},
        {cmbe_customer_origin_reason,
         [](int id, QString &name) { return ChooseCustomerOriginReason(id, name, true, true); }}};
    for (const auto &choice : choices) {
        TZComboEdit *edit = choice.edit;
        edit->SetCustomValue(0);
        const auto choose = choice.choose;
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [edit, choose] {
            QString name = edit->text();
            const int key = edit->CustomValue().toInt();
            const int id = choose(key, name);
            if (id != key) {
                edit->setText(id > 0 ? name : QString());
                edit->SetCustomValue(id);
            }
        });
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            if (!Busy)
                edit->SetCustomValue(0);
        });
        edit->installEventFilter(this);
    }
    connect(pc_others, &QTabWidget::currentChanged, this, [this] { get_customer_partner_outer(); });

    b_save = cfButton(p, "b_save", 1000148, "&Rendben");
    b_cancel = cfButton(p, "b_cancel", 1000036, "Mégsem");
    b_update = cfButton(p, "b_update", -30017, "&Módosítás");
    b_back = cfButton(p, "b_back", 0, "Vissza");
    b_previous_record = cfButton(p, "b_previous_record", 1001007, "Előző rekord");
    b_next_record = cfButton(p, "b_next_record", 1001008, "Köv. rekord");
    // The office package of the card's documents; a missing package is told where a
    // document is made.
    RegisterOfficePackages();
    ZOVLocalProvider1 = TZOVLocalProvider::CreateForWindow(this, ovOpenOffice);
    ZOVChooser1 = new TZOVChooser(p);
    ZOVChooser1->setObjectName(QStringLiteral("ZOVChooser1"));
    ZOVChooser1->SetProvider(ZOVLocalProvider1);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_save, b_cancel, b_update, b_back, b_previous_record, b_next_record})
        buttons->addWidget(b);
    buttons->addWidget(ZOVChooser1);
    buttons->addStretch(1);

    // The fields scroll where the screen is lower than they need (a 768-pixel screen
    // squeezed their rows into each other); the buttons stay below them, in reach.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ts_customer_data_content"));
    auto *scroll = new QScrollArea(p);
    scroll->setObjectName(QStringLiteral("sa_customer_data"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(g_custype);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addLayout(basic);
    buildCardFields(basic, layout);
    layout->addWidget(pc_others, 1);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(p);
    outer->addWidget(scroll, 1);
    outer->addLayout(buttons);
    // The buttons find their edits in the page's layouts, so the page needs them first.
    buildCardExtraButtons();

    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    connect(b_update, &QPushButton::clicked, this, [this] { b_updateClick(); });
    connect(b_back, &QPushButton::clicked, this, [this] { b_backClick(); });
    connect(b_previous_record, &QPushButton::clicked, this, [this] { b_next_recordClick(false); });
    connect(b_next_record, &QPushButton::clicked, this, [this] { b_next_recordClick(true); });
    connect(btn_country, &QPushButton::clicked, this, [this] { chooseCardCountry(); });
}

void TfrmCustomer::SetBanner(const QString &text, const QColor &colour)
{
    BannerText = text;
    BannerColor = colour;
    const bool shown = !text.isEmpty() && colour.isValid();
    // The frame's title bar belongs to the window manager: the banner is a strip of the
    // window and a part of its caption.
    SetCaptionPrefix(shown ? QStringLiteral(" - ") + text : QString());
    const QString blanks(20, u' ');
    lbl_banner->setText(blanks + text + blanks);
    QPalette palette = lbl_banner->palette();
    palette.setColor(QPalette::Window, colour);
    lbl_banner->setPalette(palette);
    lbl_banner->setVisible(shown);
}

void TfrmCustomer::SetChooseMode(bool on)
{
    b_ok->setVisible(on);
}

bool TfrmCustomer::ChooseMode() const
{
    return !b_ok->isHidden();
}

// --- Field choice and views ---------------------------------------------------------

void TfrmCustomer::ResetSearchFieldChoice()
{
    SetChosenFields(DefaultSearchFieldChoice());
}

void TfrmCustomer::SetChosenFields(const QStringList &captions)
{
    m_chosenFields = captions;
    BuildSearchViews();
}

void TfrmCustomer::BuildSearchViews()
{
    // Closed on every way out; its bar runs over the catalogue, then over the chosen fields.
    const std::unique_ptr<Tfrm_Connecting> wait =
        qiro::detail::ShowWaitWindowOver(this, GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    const auto close = qScopeGuard([&wait] {
        if (wait)
            wait->hide();
    });
    const auto progress = [&wait](int maximum, int position) {
        if (wait) {
            wait->ZProgressBar1->setVisible(true);
            wait->ZProgressBar1->setMaximum(maximum);
            wait->ZProgressBar1->setValue(position);
        }
    };
    m_deniedColumns.clear();
    tvSearch->SetDataSource(nullptr);
    while (tvSearch->ColumnCount() > 0)
        tvSearch->DeleteColumn(tvSearch->GetColumn(0));
    // The card view keeps its rows for life: a new one takes its place.
    const bool cardShown = pctrlSearchGrids->currentWidget() == CardView;
    TZcxGridDBCardView *oldCards = CardView;
    CardView = new TZcxGridDBCardView(pctrlSearchGrids);
    CardView->setObjectName(QStringLiteral("CardView"));
    pctrlSearchGrids->insertWidget(pctrlSearchGrids->indexOf(oldCards), CardView);
    pctrlSearchGrids->removeWidget(oldCards);
    oldCards->SetDataSource(nullptr);
    oldCards->deleteLater();
    if (cardShown)
        pctrlSearchGrids->setCurrentWidget(CardView);
    PivotGrid->BeginUpdate();
    PivotGrid->SetDataSource(nullptr);
    while (PivotGrid->FieldCount() > 0)
        PivotGrid->DeleteField(PivotGrid->Fields(0));
    const std::vector<TZColumnDef> &defs = CustomerSearchColumnDefs();
    int step = 0;
    for (const TZColumnDef &d : defs) {
        progress(int(defs.size()) - 1, step++);
        if (!d.AlwaysHidden)
            continue;
        AddColumnFromDef(tvSearch, d, false, true, QString(), -1);
        AddCardRowFromDef(CardView, d, false, true, -1);
    }
    const auto hasRight = [](const QString &right) { return HasRight(right, false); };
    step = 0;
    for (const QString &caption : std::as_const(m_chosenFields)) {
        progress(int(m_chosenFields.size()), ++step);
        const int index = FindColumnDefByCaption(defs, caption);
        if (index < 0)
            continue;
        if (!IsSearchColumnAllowed(index, hasRight)) {
            m_deniedColumns += caption + QLatin1Char('\n');
            continue;
        }
        const TZColumnDef &d = defs[size_t(index)];
        AddColumnFromDef(tvSearch, d, true, false,
                         IsCalcEditorClassName(d.EditorClassName) ? QString::fromLatin1(DefaultCalcDisplayFormat)
                                                                  : QString(),
                         -1);
        AddCardRowFromDef(CardView, d, true, false, -1);
        // Pivot fields start hidden: the user or a saved layout places them.
        AddPivotFieldFromDef(PivotGrid, d);
    }
    btnDefineFieldsTableView->setToolTip(m_chosenFields.join(QLatin1Char('\n')).trimmed());
    tvSearch->SetDataSource(m_dsSearch.get());
    CardView->SetDataSource(m_dsSearch.get());
    PivotGrid->SetDataSource(m_dsSearch.get());
    PivotGrid->EndUpdate();
}

void TfrmCustomer::mergeResultCells()
{
    QList<TZcxGridDBColumn *> columns;
    for (const QPointer<TZcxGridDBColumn> &c : std::as_const(m_arrangedMerging))
        if (c)
            columns << c.data();
    if (chkCellMerging->isChecked() || columns.isEmpty())
        MergeEqualGridCells(tvSearch, chkCellMerging->isChecked());
    else
        MergeEqualGridCells(tvSearch, true, columns);
}

void TfrmCustomer::RemoveDisplayField(const QString &fieldName)
{
    for (const TZColumnDef &d : CustomerSearchColumnDefs()) {
        if (d.AlwaysHidden || d.FieldName.compare(fieldName, Qt::CaseInsensitive) != 0)
            continue;
        if (!m_chosenFields.removeOne(BuildColumnDefCaption(d)))
            return;
        const int column = GridColumnIndexByField(tvSearch, d.FieldName);
        if (column >= 0)
            tvSearch->DeleteColumn(tvSearch->GetColumn(column));
        btnDefineFieldsTableView->setToolTip(m_chosenFields.join(QLatin1Char('\n')).trimmed());
        return;
    }
}

void TfrmCustomer::SetActiveView(int page)
{
    if (page < 0 || page >= int(m_viewPageVisible.size()) || !m_viewPageVisible[size_t(page)])
        page = 0;
    pctrlSearchGrids->setCurrentIndex(page);
    static const std::pair<int, const char *> captions[] = {
        {4300083, "Normál nézet"}, {2205488, "Kártya nézet"}, {4300082, "Pivot nézet"}, {4300086, "Grafikon nézet"}};
    btnSetViewType->setText(GetLangText(captions[page].first, QString::fromUtf8(captions[page].second)));
}

int TfrmCustomer::ActiveView() const
{
    return pctrlSearchGrids->currentIndex();
}

void TfrmCustomer::btnSetViewTypeClick()
{
    const int count = int(m_viewPageVisible.size());
    for (int step = 1; step <= count; ++step) {
        const int page = (ActiveView() + step) % count;
        if (m_viewPageVisible[size_t(page)]) {
            SetActiveView(page);
            return;
        }
    }
}

// --- Search ----------------------------------------------------------------------------

void TfrmCustomer::ResetSearchCriteria()
{
    const bool busy = std::exchange(Busy, true);
    for (TZEdit *e : ts_customer_search->findChildren<TZEdit *>())
        e->clear();
    for (TZCheckBox *c : ts_customer_search->findChildren<TZCheckBox *>())
        c->setCheckState(c->isTristate() ? Qt::PartiallyChecked : Qt::Unchecked);
    for (TZCheckBox *c : {cb_search_private_person, cb_search_personal_contractor, cb_search_joint_contractor,
                          cb_search_joint_contact, cb_search_male, cb_search_female})
        c->setChecked(true);
    for (TZComboEdit *e : ts_customer_search->findChildren<TZComboEdit *>()) {
        e->clear();
        e->SetCustomValue(QVariant());
    }
    for (const TSearchList &list : m_searchLists)
        if (list.combo) {
            list.combo->GetCheckedList()->Clear();
            list.combo->SetKeyValue(QVariant());
        }
    rgrp_kata_search->SetItemIndex(0);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        cb_substring_search->setChecked(dm->GetSysParamFlag(QStringLiteral("cus_search_width_def_substring")));
    for (TZCheckBox *c : PurchaseBoxes())
        c->setChecked(true);
    for (TSearchDateRow &d : SearchDates) {
        d.from->SetDate(NoDate);
        d.to->SetDate(NoDate);
        d.preset = -1;
    }
    deLastServiceVisit2DateFrom->SetDate(NoDate);
    cue_search_invoice_amount_from->SetValue(0);
    cue_search_invoice_amount_to->SetValue(0);
    rgrp_vip_search->SetItemIndex(-1);
    rgb_search_cus_type_by_car->SetItemIndex(0);
    Busy = busy;
    search_Change();
}

TPartnerSearchCriteria TfrmCustomer::SearchCriteria() const
{
    TPartnerSearchCriteria c;
    c.includeDeleted = cb_include_deleted->isChecked();
    c.includeInactive = cb_include_inactive->isChecked();
    c.archive = cb_search_in_archive->isChecked();
    c.substring = cb_substring_search->isChecked();
    c.synonyms = chk_synonym_cus->isChecked();
    c.alerts = cb_search_alert->isChecked();
    c.code = e_search_identifier->text();
    c.fullName = FastSearch ? e_search_full_name->text() : e_search_full_name->text().trimmed();
    c.postcode = sme_search_postcode->text();
    c.city = sme_search_domiciliation->text();
    c.address = e_search_address->text();
    c.taxNumber = e_search_tax_number->text();
    c.euTaxNumber = e_search_eu_tax_number->text();
    c.thirdCountryTaxNumber = e_search_third_country_tax_number->text();
    c.registryNumber = e_search_ksh_ico->text();
    c.personNumber = e_search_person_number->text();
    c.identityCardNumber = e_search_IDENTITY_CARD_NUMBER->text();
    c.email = e_search_email->text();
    c.phone = e_search_phone->text();
    c.phoneNoNormalize = cb_search_phone_no_normalize->isChecked();
    c.memo = e_search_memo->text();
    c.memoFilled = cb_search_memo_is_not_empty->isChecked();
    c.guid = e_search_guid->text();
    c.id = e_search_id->text();
    c.bankAccount = e_search_bank_accounts->text();
    c.kindPrivate = cb_search_private_person->isChecked();
    c.kindSoleTrader = cb_search_personal_contractor->isChecked();
    c.kindCompany = cb_search_joint_contractor->isChecked();
    c.kindContact = cb_search_joint_contact->isChecked();
    c.contactKindVisible = !cb_search_joint_contact->isHidden();
    c.male = cb_search_male->isChecked();
    c.female = cb_search_female->isChecked();
    c.vin = e_search_vin_number->text();
    c.plate = e_search_registration_number->text();
    c.vehicleCountFrom = e_gknum_from->text();
    c.vehicleCountTo = e_gknum_to->text();
    c.fleetCode = e_search_fleet_code->text();
    c.fleetCustomer = cb_search_fleet_customer->isChecked();
    c.carLink = rgb_search_cus_type_by_car->ItemIndex() == 1 ? 1 : 0;
    c.vip = rgrp_vip_search->ItemIndex();
    c.problematic = cb_PROBLEMATIC_FLAG_Search->isChecked();
    c.moved = cb_MOVED_FLAG_Search->isChecked();
    c.dead = cb_DEAD_FLAG_Search->isChecked();
    c.creditMonitoringDisabled = cb_CREDIT_MONITORING_DISABLED_search->isChecked();
    c.hasEmail = cb_cus_have_email->isChecked();
    c.hasMobile = cb_cus_have_mobile->isChecked();
    auto range = [this](int interval) {
        const TSearchDateRow &d = SearchDates[size_t(interval)];
        return TDateRange{CardPageDate(d.from), CardPageDate(d.to)};
    };
    c.purchasePeriod = range(sdiInvoicePerform);
    c.modifyDate = range(sdiModify);
    c.createDate = range(sdiCreate);
    c.production = range(sdiProduction);
    c.lastSale = range(sdiLastSale);
    c.firstRegistration = range(sdiFirstRegistration);
    c.motValidity = range(sdiMotValidity);
    c.nextRevision = range(sdiNextRevision);
    c.guaranteeValidity = range(sdiGuaranteeValidity);
    c.extraGuaranteeValidity = range(sdiExtraGuaranteeValidity);
    c.assistanceValidity = range(sdiAssistanceValidity);
    c.greenCardValidity = range(sdiGreenCardValidity);
    c.serviceVisit = range(sdiLastServiceVisit);
    c.contract = range(sdiNcarContract);
    c.release = range(sdiNcarRelease);
    c.pdpBegin = range(sdiPdpLicenceBegin);
    c.pdpEnd = range(sdiPdpLicenceEnd);
    c.pdpRevocation = range(sdiPdpLicenceRevocation);
    c.noServiceVisitSince = CardPageDate(deLastServiceVisit2DateFrom);
    c.invoiceNumberFrom = e_search_invoice_number_from->text();
    c.invoiceNumberTo = e_search_invoice_number_to->text();
    c.amountFrom = cue_search_invoice_amount_from->Value();
    c.amountTo = cue_search_invoice_amount_to->Value();
    c.saleNewVehicle = cb_search_invoice_sale_new_vehicle->isChecked();
    c.saleUsedVehicle = cb_search_invoice_sale_used_vehicle->isChecked();
    c.saleRentVehicle = cb_search_invoice_sale_rent_vehicle->isChecked();
    c.saleParts = cb_search_invoice_sale_parts->isChecked();
    c.saleService = cb_search_invoice_sale_service->isChecked();
    c.saleOthers = cb_search_invoice_sale_others->isChecked();
    c.otherSiteItems = cb_search_invoice_sum_other_site_items->isChecked();
    for (int i = 0; i < pdpSearchBoxes.size(); ++i)
        c.pdp[size_t(i)] = cfTri(pdpSearchBoxes.at(i));
    for (int i = 0; i < validitySearchBoxes.size(); ++i)
        c.valid[size_t(i)] = cfTri(validitySearchBoxes.at(i));
    for (int i = 0; i < filledSearchBoxes.size(); ++i)
        c.filled[size_t(i)] = cfTri(filledSearchBoxes.at(i));
    for (int i = 0; i < onlineSearchBoxes.size(); ++i)
        c.online[size_t(i)] = cfTri(onlineSearchBoxes.at(i));
    // The choosers' ids, the lists' checked keys and the remaining boxes.
    const auto chosenId = [](const TZComboEdit *edit) { return edit->CustomValue().toInt(); };
    c.countryText = sme_search_country->text();
    c.countryId = chosenId(sme_search_country);
    c.countyText = sme_search_county->text();
    c.countyId = chosenId(sme_search_county);
    c.managerText = ce_search_admin->text();
    c.managerId = chosenId(ce_search_admin);
    c.linkedCusId = ce_felettes->text().isEmpty() ? 0 : chosenId(ce_felettes);
    c.businessLicence = e_search_business_license_number->text();
    c.exciseNumber = eb_search_excise_number->text();
    c.cupid = e_search_cupid_id->text();
    c.groupTaxNumber = e_search_group_tax_number->text();
    c.taxIdentificationNumber = e_search_tax_identification_number->text();
    c.createUser = cmbe_search_create_user->text();
    c.custypeKeys = CheckComboSelectedKeys(dbcmb_search_custype);
    c.contactTypeKeys = CheckComboSelectedKeys(dbcmb_search_cus_contact_type);
    c.activityKeys = CheckComboSelectedKeys(dbcmb_search_activity);
    c.paytypeKeys = CheckComboSelectedKeys(dbcmb_search_paytype);
    c.titleKeys = CheckComboSelectedKeys(dbcmb_search_cus_title);
    c.suffixKeys = CheckComboSelectedKeys(dbcmb_search_cus_suffix);
    c.createSiteCodes = CheckComboSelectedKeys(dbc_search_create_site);
    c.cusSiteCodes = CheckComboSelectedKeys(dbc_search_cus_site);
    c.carModel = ce_search_car_model->text();
    c.motorType = ce_search_car_motor_type->text();
    c.design = ce_search_car_design->text();
    c.complement = ce_search_car_complement->text();
    c.brand = ce_search_car_brand->text();
    c.colour = ce_search_car_colour->text();
    c.kata = std::max(0, rgrp_kata_search->ItemIndex());
    c.actionDiscount = cb_cus_have_action_discount->isChecked();
    c.contractDiscount = cb_cus_have_contract_discount->isChecked();
    c.moreDiscountGroups = cb_cus_have_more_discount_custype->isChecked();
    c.stockServiceCredit = cb_STOCK_SERVICE_CREDIT_AMOUNT_search->isChecked();
    c.stockCredit = cb_STOCK_CREDIT_AMOUNT_search->isChecked();
    c.serviceCredit = cb_SERVICE_CREDIT_AMOUNT_search->isChecked();
    c.vehicleCredit = cb_VEHICLE_CREDIT_AMOUNT_search->isChecked();
    c.stockAdvanceNotRequired = cb_STOCK_ADV_PAYMENT_NOT_REQ_search->isChecked();
    c.serviceAdvanceNotRequired = cb_SERVICE_ADV_PAYMENT_NOT_REQ_search->isChecked();
    c.gatherer = cb_GATHERER_INVOICE_AVAILABLE_search->isChecked();
    c.shipmentWithoutPrice = cb_SHIPMENT_NOTE_WITHOUT_PRICE_search->isChecked();
    c.invoiceMailFormat = cb_INVOICE_MAIL_FORMAT_search->isChecked();
    c.attachmentType = cb_ATTACHMENT_TYPE_EXISTS_search->isHidden() ? TriState::Grey
                                                                    : cfTri(cb_ATTACHMENT_TYPE_EXISTS_search);
    c.attachmentTypeId = chosenId(cmbeAttachmentType);
    if (!cmbe_customer_gdpr_data_controller_id_search->isHidden() &&
        chosenId(cmbe_customer_gdpr_data_controller_id_search) > 0) {
        c.controllerId = chosenId(cmbe_customer_gdpr_data_controller_id_search);
        c.controllerText = cmbe_customer_gdpr_data_controller_id_search->text();
    }
    WithholdSearchCriteria(c, [](const QStringList &rights) { return HasAnyRight(rights); });
    return c;
}

void TfrmCustomer::applySearchCriteriaRights()
{
    for (const TCriteriaRightGroup &g : SearchCriteriaRightGroups()) {
        if (HasAnyRight(g.rights))
            continue;
        for (const QString &name : g.controls) {
            QWidget *w = ts_customer_search->findChild<QWidget *>(name);
            if (!w)
                continue;
            const int page = pc_search->indexOf(w);
            if (page >= 0) {
                pc_search->setTabVisible(page, false);
                continue;
            }
            w->setVisible(false);
            for (QLabel *label : ts_customer_search->findChildren<QLabel *>())
                if (label->buddy() == w)
                    label->setVisible(false);
        }
    }
}

void TfrmCustomer::UpdateSearchTabImages()
{
    const TPartnerSearchCriteria c = SearchCriteria();
    auto mark = [this](QWidget *page, bool filled) {
        const int index = pc_search->indexOf(page);
        QString text = pc_search->tabText(index);
        text.remove(QStringLiteral(" *"));
        pc_search->setTabText(index, filled ? text + QStringLiteral(" *") : text);
    };
    mark(ts_search_simple, !c.fullName.isEmpty() || !c.code.isEmpty());
    bool complex = !(c.kindPrivate && c.kindSoleTrader && c.kindCompany && (c.kindContact || !c.contactKindVisible)) ||
                   c.memoFilled || c.phoneNoNormalize;
    // Typed text, a chosen row of a list or a chooser's text counts on every page.
    const auto hasText = [](QWidget *page) {
        for (TZEdit *e : page->findChildren<TZEdit *>())
            if (!e->text().isEmpty())
                return true;
        for (TZComboEdit *e : page->findChildren<TZComboEdit *>())
            if (!e->text().isEmpty())
                return true;
        for (TZDBCheckComboBox *l : page->findChildren<TZDBCheckComboBox *>())
            if (!CheckComboSelectedKeys(l).isEmpty())
                return true;
        return false;
    };
    complex = complex || hasText(ts_search_complex);
    mark(ts_search_complex, complex);
    // A page with a date typed into any of its date editors counts as filled.
    auto hasDate = [](QWidget *page) {
        for (TZDateEdit *e : page->findChildren<TZDateEdit *>())
            if (!e->text().trimmed().isEmpty() && e->text().contains(QRegularExpression(QStringLiteral("\\d"))))
                return true;
        return false;
    };
    mark(ts_search_car_filters, c.fleetCustomer || hasDate(ts_search_car_filters) || hasText(ts_search_car_filters));
    bool purchases = c.amountFrom != 0 || c.amountTo != 0;
    for (TZEdit *e : grpb_search_invoice_filters->findChildren<TZEdit *>())
        purchases = purchases || !e->text().isEmpty();
    bool otherBoxes = c.kata > 0;
    for (TZCheckBox *b : ts_search_other_filters->findChildren<TZCheckBox *>())
        otherBoxes = otherBoxes || (b->isChecked() && !PurchaseBoxes().contains(b));
    mark(ts_search_other_filters, c.vip >= 0 || otherBoxes || purchases || hasDate(ts_search_other_filters) ||
                                      hasText(ts_search_other_filters));
    bool pdp = hasDate(ts_search_pdp_filters) || c.controllerId > 0,
         valid = c.attachmentType != TriState::Grey;
    for (TZCheckBox *b : pdpSearchBoxes)
        pdp = pdp || b->checkState() != Qt::PartiallyChecked;
    for (const QList<TZCheckBox *> *list : {&validitySearchBoxes, &filledSearchBoxes, &onlineSearchBoxes})
        for (TZCheckBox *b : *list)
            valid = valid || b->checkState() != Qt::PartiallyChecked;
    mark(ts_search_pdp_filters, pdp);
    mark(ts_search_validation_filters, valid);
}

void TfrmCustomer::search_Change()
{
    if (Busy)
        return;
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    l_search->setVisible(false);
    b_customer_insert->setEnabled(AllowInsert && (!cfFlag("insert_customer_enabled_only_after_search") ||
                                                  InsertAfterSearch));
    for (TZButton *b : {b_customer_update, b_customer_show, ZSpeedButton1, b_customer_history})
        b->setEnabled(false);
    b_ok->setEnabled(false);
    b_ok->setDefault(false);
    if (m_qrySearch->Active())
        m_qrySearch->Close();
    // The buttons bound to the rows of the result go off with it.
    b_customer_abridgement->setEnabled(false);
    b_customer_alert->setVisible(false);
    updateResultActions();
    cb_select_all->setEnabled(false);
    InitialCusId = 0;
    UpdateSearchTabImages();
}

void TfrmCustomer::btn_searchClick()
{
    if (m_qrySearch->Active() && m_qrySearch->RecordCount() == 1 && ChooseMode() && !btn_search->isEnabled()) {
        done(QDialog::Accepted);
        return;
    }
    pc_others->setCurrentWidget(sa_finance);
    if (m_qrySearch->Active() && FastSearch && m_qrySearch->RecordCount() > FastSearchRowLimit) {
        FastSearch = false;
        btn_search->setEnabled(false);
        l_search->setVisible(false);
        tvSearch->setFocus();
    } else {
        FastSearch = false;
        RunPartnerSearch(false);
    }
    b_customer_insert->setEnabled(AllowInsert && (!cfFlag("insert_customer_enabled_only_after_search") ||
                                                  InsertAfterSearch));
}

void TfrmCustomer::RunPartnerSearch(bool fast)
{
    // A keystroke of the fast search while a run is under way runs once more after it,
    // with the latest text; runs never nest.
    if (m_searchRunning) {
        m_rerunSearch = true;
        return;
    }
    if (!m_deniedColumns.isEmpty())
        AppMessageDlg(GetLangText(4300483, QStringLiteral("Figyelem, az alább kiválasztott mezők jogosultság hiánya "
                                                          "miatt nem listázhatóak:")) +
                          QStringLiteral("\n\n") + m_deniedColumns,
                      mtWarning, mbOK);
    if (m_chosenFields.isEmpty() || tvSearch->ColumnCount() == 0) {
        AppMessageDlg(GetLangText(1011267, QStringLiteral("Nincs megjelenítendő mező kiválasztva")), mtWarning, mbOK);
        return;
    }
    m_searchRunning = true;
    // Closed on every way out of the run.
    const std::unique_ptr<Tfrm_Connecting> wait =
        qiro::detail::ShowWaitWindowOver(this, GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    struct Guard
    {
        TfrmCustomer *w;
        ~Guard()
        {
            w->m_searchRunning = false;
            w->Busy = false;
        }
    } guard{this};
    TPartnerSearchCriteria criteria = SearchCriteria();
    TPartnerSearchContext context;
    Tdata_mod *dm = cfDm();
    context.autoCusCode = cfFlag("auto_cuscode");
    context.notProvidedText = dm ? dm->GetSysParamStr(QStringLiteral("cus_default_text_if_data_not_provided")) : QString();
    context.languageNumber = qiro::CurrentSessionValues()->ActiveLanguage() + 1;
    context.text = [](int id, const QString &d) { return GetLangText(id, d); };
    context.splitVoucherNumber = [dm](const QString &number, QString &prefix, int &year, int &serial) {
        return dm && dm->SplitVoucherNumber(number, prefix, year, serial, true);
    };
    if (fast) {
        // A chooser searches before it is shown, when its list has no height yet: it is
        // measured by the window's height then. A limit of one row would make the first
        // partner found look like the only one, and the chooser would take it.
        const int rowHeight = qMax(1, tvSearch->fontMetrics().height() + 6);
        const int listHeight = isVisible() ? pctrlSearchGrids->height() : height();
        FastSearchRowLimit = qMax(1, listHeight / rowHeight - 1);
        context.fastRowLimit = FastSearchRowLimit;
    } else if (InitialCusId == 0) {
        FastSearchRowLimit = 0;
    }
    const QStringList chosenBefore = m_chosenFields;
    PartnerSearchSql builder(criteria, m_chosenFields, context);
    QStringList lines;
    QString error;
    std::array<QString, DuplicateSlotCount> duplicates = DuplicateCriteria;
    if (!builder.Build(InitialCusId, duplicates, lines, error)) {
        AppMessageDlg(error, mtError, mbOK);
        return;
    }
    DuplicateCriteria = duplicates;
    if (m_chosenFields != chosenBefore)
        BuildSearchViews();
    if (!builder.Parts().enough &&
        AppMessageDlg(GetLangText(1001093, QStringLiteral("Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! "
                                                          "Ad még szűrő feltételt?")),
                      mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes)
        return;
    Busy = true;
    m_lastSql = lines;
    m_fieldPositions = builder.FieldPositions();
    if (!e_export_filename->text().trimmed().isEmpty()) {
        // The result goes into the file; the grid keeps nothing of it.
        try {
            m_qrySearch->Close();
            m_qrySearch->SetSql(lines);
            if (dm)
                dm->ExportListToServerFile(m_qrySearch.get(), e_export_filename, deExportFileDir, tvSearch,
                                           lbExportFileDir);
        } catch (const Exception &e) {
            cfShowError(this, e);
        }
        if (m_qrySearch->Active())
            m_qrySearch->Close();
        btn_search->setEnabled(true);
        btn_search->setDefault(true);
        l_search->setVisible(true);
        return;
    }
    try {
        m_qrySearch->Close();
        m_qrySearch->SetSql(lines);
        m_qrySearch->Open();
    } catch (const Exception &e) {
        cfShowError(this, e);
        return;
    }
    // The views bind each chosen field to the column at its place in the select list,
    // so a field that shares its name with a fixed column shows its own value.
    const std::vector<TZColumnDef> &defs = CustomerSearchColumnDefs();
    for (const auto &[caption, position] : std::as_const(m_fieldPositions)) {
        const int index = FindColumnDefByCaption(defs, caption);
        if (index < 0 || position >= m_qrySearch->FieldCount())
            continue;
        const QString fieldName = m_qrySearch->Fields(position)->FieldName();
        for (int c = 0; c < tvSearch->ColumnCount(); ++c) {
            TZcxGridDBColumn *column = tvSearch->GetColumn(c);
            if (column->Visible() && column->Caption() == caption)
                column->SetFieldName(fieldName);
        }
        for (int r = 0; r < CardView->RowCount(); ++r)
            if (CardView->Rows(r)->Caption() == caption)
                CardView->Rows(r)->SetFieldName(fieldName);
        for (int f = 0; f < PivotGrid->FieldCount(); ++f)
            if (PivotGrid->Fields(f)->Caption() == caption)
                PivotGrid->Fields(f)->SetFieldName(fieldName);
    }
    // Unless the user sorted the result, it comes by name (else by its first column).
    if (FirstSortedVisibleColumnIndex(tvSearch) < 0) {
        const int name = GridColumnIndexByField(tvSearch, QStringLiteral("NAME"));
        if (name >= 0 && tvSearch->GetColumn(name)->Visible())
            tvSearch->GetColumn(name)->SetSortOrder(qiro::grid::SortOrder::Ascending);
        else
            SortByFirstVisibleColumn(tvSearch);
        tvSearch->ApplyArrangement();
    }
    if (InitialCusId != 0)
        CurrentCusId = InitialCusId;
    if (m_qrySearch->RecordCount() > 0) {
        if (FastSearch || CurrentCusId < 1 ||
            !m_qrySearch->Locate(QStringLiteral("cus_id"), CurrentCusId, TLocateOptions()))
            tvSearch->SetFocusedRowIndex(0);
        else
            tvSearch->SetFocusedRowIndex(qMax(0, tvSearch->Engine().indexOfPosition(m_qrySearch->RecNo() - 1)));
    }
    Busy = false;
    InsertAfterSearch = true;
    // One row per vehicle (or version): the partner's own cells are joined so that each
    // partner stands out as one.
    m_arrangedMerging.clear();
    const SearchStatementParts &parts = builder.Parts();
    const QStringList joined = parts.vehicle || parts.repairOrder || parts.vehicleOrder
                                   ? QStringList{QStringLiteral("NAME"), QStringLiteral("CODE")}
                               : criteria.archive ? QStringList{QStringLiteral("GUID")}
                                                  : QStringList();
    for (const QString &f : joined)
        if (const int c = GridColumnIndexByField(tvSearch, f); c >= 0)
            m_arrangedMerging << tvSearch->GetColumn(c);
    mergeResultCells();
    qrySearchAfterScroll();
    // A new result starts with nothing chosen by "Összes kijelölése".
    cb_select_all->setChecked(false);
    const bool empty = m_qrySearch->RecordCount() == 0;
    // The fast search runs while the user types, and the server's answer comes while more
    // letters wait to be delivered: a message now would take them, and it would report a
    // name the user has already typed on (or corrected). Those letters go to the name
    // first; when they changed it, the run on the latest text that follows reports instead.
    if (empty && !ReportNoHits && FastSearch && isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    if (empty && !ReportNoHits && !m_rerunSearch) {
        AppMessageDlg(GetLangText(1002276, QStringLiteral("No Data Found !")), mtInformation, mbOK);
        FastSearch = false;
        if (isVisible())
            (e_search_full_name->text().isEmpty() ? e_search_identifier : e_search_full_name)->setFocus();
    } else if (!empty && isVisible() && !FastSearch) {
        tvSearch->setFocus();
    }
    const bool cut = FastSearch && FastSearchRowLimit > 0 && m_qrySearch->RecordCount() >= FastSearchRowLimit;
    btn_search->setEnabled(cut);
    btn_search->setDefault(cut);
    l_search->setVisible(cut);
    b_ok->setEnabled(ChooseMode() && CurrentCusId > 0);
    b_ok->setDefault(b_ok->isEnabled() && !btn_search->isEnabled());
    b_customer_insert->setEnabled(AllowInsert);
    if (std::exchange(m_rerunSearch, false)) {
        m_searchRunning = false;
        RunPartnerSearch(FastSearch);
    }
}

void TfrmCustomer::qrySearchAfterScroll()
{
    if (Busy)
        return;
    const bool open = m_qrySearch->Active() && m_qrySearch->RecordCount() > 0;
    auto field = [this, open](const char *name) {
        if (!open)
            return QString();
        const TField *f = m_qrySearch->FindField(QString::fromLatin1(name));
        return f ? f->AsString().trimmed() : QString();
    };
    CurrentCusId = field("CUS_ID").toInt();
    CurrentVersionId = field("CUS_VERSION_ID").toInt();
    CurrentName = field("CUS_NAME");
    CurrentGuid = field("CUS_GUID");
    CurrentDuplTaxNumber = field("DUPL_CESSNUM");
    CurrentMemo = field("MEMO");
    CurrentVip = field("vip");
    const bool hasId = CurrentCusId > 0;
    const bool current = hasId && field("VALID_TO").isEmpty();
    const bool live = field("DELETED").isEmpty();
    b_customer_update->setEnabled(AllowModify && live && current);
    b_customer_show->setEnabled(hasId);
    ZSpeedButton1->setEnabled(hasId);
    SetVipButtonColor(ZSpeedButton1, CurrentVip);
    b_customer_abridgement->setEnabled(AllowModify && live && current && !ChooseMode());
    b_customer_history->setEnabled(hasId);
    cb_select_all->setEnabled(true);
    b_customer_alert->setVisible(open && cb_search_alert->isChecked());
    b_customer_alert->setEnabled(!field("cus_alert").isEmpty());
    b_ok->setEnabled(ChooseMode() && hasId);
    updateResultActions();
}

void TfrmCustomer::b_customer_abridgementClick()
{
    if (!HasRight(QStringLiteral("customer_mix"), false)) {
        if (cfDm())
            cfDm()->ShowNoRightMsg(QStringLiteral("customer_mix"));
        return;
    }
    if (CurrentCusId > 0 && ShowPartnerMerge(CurrentCusId))
        RunPartnerSearch(false);
}

void TfrmCustomer::openChosenRow()
{
    if (ChooseMode()) {
        if (b_ok->isEnabled())
            done(QDialog::Accepted);
    } else if (b_customer_show->isEnabled()) {
        ShowCard();
    }
}

bool TfrmCustomer::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the e-mail field opens the partner's address list.
    if (watched == ce_cus_email && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && ce_cus_email->isEnabled())
        ce_cus_emailClick();
    if (watched == m_typingGoesOn) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            m_typingGoesOn = nullptr;
        // Only the selection the focus brings in gives way; one the user or the program
        // makes afterwards stays.
        m_focusSelects = event->type() == QEvent::FocusIn;
    }
    cardFieldEventFilter(watched, event);
    attachmentTypeLeft(watched, event);
    if (mainTabEvent(watched, event))
        return true;
    // Down from the name goes into the result once it matches the criteria.
    if (watched == e_search_full_name && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && (!btn_search->isEnabled() || FastSearch) &&
        tvSearch->isVisible() && tvSearch->isEnabled()) {
        tvSearch->setFocus();
        return true;
    }
    if ((watched == e_gknum_from || watched == e_gknum_to) && event->type() == QEvent::FocusOut &&
        qiro::partners::LeftWithinWindow(event)) {
        auto *edit = static_cast<TZEdit *>(watched);
        bool whole = false;
        const QString text = edit->text().trimmed();
        text.toLongLong(&whole);
        if (!text.isEmpty() && !whole) {
            AppMessageDlg(GetLangText(1101297, QStringLiteral("Bad Number !")), mtWarning, mbOK);
            QTimer::singleShot(0, edit, [edit = QPointer<TZEdit>(edit)] {
                if (edit && edit->isVisible() && edit->isEnabled())
                    edit->setFocus();
            });
        }
    }
    // Only leaving within the window chooses: a chooser opening takes the focus too.
    if (event->type() == QEvent::FocusOut && qiro::partners::LeftWithinWindow(event) &&
        (watched == cmbe_approach || watched == cmbe_customer_origin_type || watched == cmbe_customer_origin_reason ||
         watched == cmbe_customer_gdpr_data_controller_id_search || watched == ce_search_admin ||
         watched == ce_felettes)) {
        auto *edit = static_cast<TZComboEdit *>(watched);
        if (!edit->isReadOnly() && edit->CustomValue().toInt() == 0 && !edit->text().isEmpty())
            edit->ClickButton();
    }
    // The bank account list: Insert new, Delete, Ctrl+Enter modify, each while its button may.
    if (watched == m_finance_bank_accounts && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        TZButton *button = key->key() == Qt::Key_Insert ? b_finance_bank_accounts_insert
                           : key->key() == Qt::Key_Delete ? b_finance_bank_accounts_delete
                           : (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                                     (key->modifiers() & Qt::ControlModifier)
                               ? b_finance_bank_accounts_update
                               : nullptr;
        if (button) {
            if (button->isEnabled())
                button->click();
            return true;
        }
    }
    if (watched == tvSearch && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier) {
                if (b_customer_update->isEnabled())
                    b_customer_insertClick(true);
            } else if (ChooseMode()) {
                if (b_ok->isEnabled())
                    done(QDialog::Accepted);
            } else if (b_customer_show->isEnabled()) {
                ShowCard();
            }
            return true;
        }
        if (key->key() == Qt::Key_Insert && b_customer_insert->isEnabled()) {
            b_customer_insertClick(false);
            return true;
        }
        if (key->key() == Qt::Key_Delete && b_customer_delete->isEnabled()) {
            b_customer_deleteClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void TfrmCustomer::keyPressEvent(QKeyEvent *event)
{
    const bool card = pc_main->currentWidget() == ts_customer_data;
    if (card && event->key() == Qt::Key_PageUp && b_previous_record->isEnabled()) {
        b_next_recordClick(false);
        return;
    }
    if (card && event->key() == Qt::Key_PageDown && b_next_record->isEnabled()) {
        b_next_recordClick(true);
        return;
    }
    if (!card && event->key() == Qt::Key_Insert && b_customer_insert->isEnabled()) {
        b_customer_insertClick(false);
        return;
    }
    TZForm::keyPressEvent(event);
}

void TfrmCustomer::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    b_customer_insert->setEnabled(AllowInsert && (!cfFlag("insert_customer_enabled_only_after_search") ||
                                                  InsertAfterSearch));
    // A chooser opened by typing shows where the typing goes on: the letters typed after
    // it opened extend the name (the fast search runs again on each), instead of going
    // to the list and being lost.
    if (InitialCusId == 0) {
        const bool empty = !m_qrySearch->Active() || m_qrySearch->RecordCount() == 0;
        QLineEdit *edit = nullptr;
        if (empty && !FastSearch && !e_search_identifier->text().isEmpty())
            edit = e_search_identifier;
        else if (empty || FastSearch)
            edit = e_search_full_name;
        if (edit && edit->isEnabled() && edit->isVisibleTo(this)) {
            edit->setFocus();
            if (FastSearch || edit == e_search_identifier || CallerEdit) {
                // The dialog hands the focus in as if tabbed to, which selects the whole
                // text, and on a real display only once the window is activated, which may
                // come after the next letter is already waiting: until the user's first key
                // or click in it, a whole text selected gives way to the caret after it, so
                // typing adds to it.
                if (!m_caretHooked) {
                    m_caretHooked = true;
                    for (QLineEdit *search : {static_cast<QLineEdit *>(e_search_full_name),
                                              static_cast<QLineEdit *>(e_search_identifier)}) {
                        search->installEventFilter(this);
                        connect(search, &QLineEdit::selectionChanged, this, [this, search] {
                            if (m_typingGoesOn == search && m_focusSelects && !search->text().isEmpty() &&
                                search->selectedText() == search->text()) {
                                m_focusSelects = false;
                                search->setCursorPosition(int(search->text().size()));
                            }
                        });
                    }
                }
                m_typingGoesOn = edit;
                if (edit->selectedText() == edit->text())
                    edit->setCursorPosition(int(edit->text().size()));
            }
        } else if (!empty && tvSearch->isEnabled()) {
            tvSearch->setFocus();
        }
    }
    if (ReportNoHits && m_qrySearch->Active() && m_qrySearch->RecordCount() == 0 &&
        !(e_search_identifier->text().isEmpty() && e_search_full_name->text().isEmpty() &&
          e_search_ksh_ico->text().isEmpty())) {
        ReportNoHits = false;
        FastSearch = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                AppMessageDlg(GetLangText(1002276, QStringLiteral("No Data Found !")), mtInformation, mbOK);
                // Back to the criterion searched: the name, else the code, else the
                // company number on its own page.
                QLineEdit *searched = !e_search_full_name->text().isEmpty()  ? e_search_full_name
                                      : !e_search_identifier->text().isEmpty() ? e_search_identifier
                                                                               : e_search_ksh_ico;
                pc_search->setCurrentWidget(searched == e_search_ksh_ico ? ts_search_complex : ts_search_simple);
                searched->setFocus();
            },
            Qt::QueuedConnection);
    }
    ReportNoHits = false;
}

void TfrmCustomer::closeEvent(QCloseEvent *event)
{
    if ((Inserting || Editing) && !FinishCardEdit(true)) {
        event->ignore();
        return;
    }
    // A chooser placed beside its caller keeps the register's saved size as it was.
    if (Placement == 0 && cfDm())
        crm_Data_Mod()->SaveFormDimensions(this, QStringLiteral("frmCustomer"), true);
    TZForm::closeEvent(event);
    if (CloseEvent)
        CloseEvent();
}

// --- Card ------------------------------------------------------------------------------

bool TfrmCustomer::CardReadOnly() const
{
    return !b_save->isEnabled();
}

bool TfrmCustomer::mainTabEvent(QObject *watched, QEvent *event)
{
    QTabBar *tabs = pc_main ? pc_main->tabBar() : nullptr;
    if (!tabs)
        return false;
    int target = -1;
    if (watched == tabs && event->type() == QEvent::MouseButtonPress) {
        target = tabs->tabAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    } else if (watched == tabs && (event->type() == QEvent::Wheel || event->type() == QEvent::MouseButtonDblClick)) {
        return true;
    } else if (watched == pc_main && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            return false;
        target = 1 - pc_main->currentIndex();
    } else {
        return false;
    }
    if (target < 0 || target == pc_main->currentIndex())
        return true;
    const bool matches = !btn_search->isEnabled() && m_qrySearch->Active() && m_qrySearch->RecordCount() > 0;
    if (!matches)
        return true;
    if (pc_main->widget(target) == ts_customer_data) {
        if (b_customer_show->isEnabled())
            ShowCard();
    } else {
        b_backClick();
    }
    return true;
}

void TfrmCustomer::ShowCard()
{
    if (CurrentCusId <= 0)
        return;
    Inserting = Editing = EditRequested = false;
    pc_mainChange();
}

void TfrmCustomer::ShowInitialCard()
{
    if (CurrentCusId <= 0)
        return;
    // A page asked for opens the card for editing (when the partner may be modified).
    if (OpenPage != 0 && b_customer_update->isEnabled())
        b_updateClick();
    if (pc_main->currentWidget() != ts_customer_data)
        ShowCard();
    // The caller's page: the low seven bits name it.
    QWidget *const pages[] = {nullptr,    sa_finance, ts_others,   ts_custype, ts_contact,
                              ts_personal_data_protection, ts_tender, ts_account, ts_car_park,
                              ts_car_park_own, ts_task, ts_memo, ts_attachment, ts_ziz, ts_mb_crm,
                              ts_personal_data_protection, ts_customer_csi_data};
    const int page = OpenPage & 0x7F;
    if (page <= 0 || page >= int(std::size(pages)))
        return;
    const auto show = [this](QWidget *w) {
        const int index = w ? pc_others->indexOf(w) : -1;
        if (index >= 0 && pc_others->isTabVisible(index))
            pc_others->setCurrentIndex(index);
    };
    show(pages[page]);
    // The consents are kept per controller where that page stands in for the statement.
    if (page == 5 || page == 15)
        show(ts_customer_gdpr_data);
}

void TfrmCustomer::b_customer_insertClick(bool modify)
{
    Tdata_mod *dm = cfDm();
    if (!dm || !dm->CheckRight(QStringLiteral("customer_editing")) ||
        (modify && !CheckSupplierEditable(CurrentCusId)) || !CheckNotEditedOnTablet())
        return;
    Inserting = InsertedFromSearch = !modify;
    Editing = modify;
    EditRequested = true;
    pc_mainChange();
}

void TfrmCustomer::b_updateClick()
{
    Tdata_mod *dm = cfDm();
    if (!dm || !dm->CheckRight(QStringLiteral("customer_editing")) || !CheckSupplierEditable(CurrentCusId))
        return;
    Inserting = InsertedFromSearch = false;
    Editing = EditRequested = true;
    pc_mainChange();
}

void TfrmCustomer::pc_mainChange()
{
    pc_main->setCurrentWidget(ts_customer_data);
    try {
        enterCard();
    } catch (const Exception &e) {
        cfShowError(this, e);
    }
}

void TfrmCustomer::setBankAccounts(const QStringList &numbers)
{
    // The non-blank numbers in order, and at least one row.
    m_finance_bank_accounts->clear();
    for (const QString &n : numbers)
        if (!n.trimmed().isEmpty())
            m_finance_bank_accounts->addItem(n.trimmed());
    if (m_finance_bank_accounts->count() == 0)
        m_finance_bank_accounts->addItem(QString());
    m_finance_bank_accounts->setCurrentRow(0);
}

QStringList TfrmCustomer::BankAccounts() const
{
    QStringList numbers;
    for (int i = 0; i < m_finance_bank_accounts->count(); ++i)
        if (const QString n = m_finance_bank_accounts->item(i)->text().trimmed(); !n.isEmpty())
            numbers << n;
    return numbers;
}

void TfrmCustomer::bankAccountEdit(bool insert)
{
    if (CardReadOnly())
        return;
    QListWidgetItem *current = m_finance_bank_accounts->currentItem();
    QString text = insert || !current ? QString() : current->text();
    if (!EditCusBankAccount(text, this))
        return;
    if (insert && current && !current->text().trimmed().isEmpty()) {
        m_finance_bank_accounts->addItem(QString());
        m_finance_bank_accounts->setCurrentRow(m_finance_bank_accounts->count() - 1);
        current = m_finance_bank_accounts->currentItem();
    }
    if (!current) {
        m_finance_bank_accounts->addItem(QString());
        m_finance_bank_accounts->setCurrentRow(m_finance_bank_accounts->count() - 1);
        current = m_finance_bank_accounts->currentItem();
    }
    current->setText(text);
    limitBankAccountsForClub();
}

void TfrmCustomer::bankAccountDelete()
{
    if (CardReadOnly())
        return;
    if (QListWidgetItem *current = m_finance_bank_accounts->currentItem())
        current->setText(QString());
    setBankAccounts(BankAccounts());
    limitBankAccountsForClub();
}

void TfrmCustomer::limitBankAccountsForClub()
{
    Tdata_mod *dm = cfDm();
    if (CardReadOnly() || !dm || !dm->CheckInterface(QStringLiteral("MotorligaInterface"), QString(), QStringLiteral("rpc")))
        return;
    // The club's systems take one bank account of a partner: a new one only while none is listed.
    const int rows = m_finance_bank_accounts->count();
    b_finance_bank_accounts_insert->setEnabled(
        rows <= 1 && (rows == 0 || m_finance_bank_accounts->item(0)->text().isEmpty() ||
                      m_finance_bank_accounts->item(0)->text().startsWith(QLatin1Char(' '))));
}

void TfrmCustomer::resetCard()
{
    setBankAccounts({});
    // The club membership page shows its own sample membership, not the partner's data.
    for (TZEdit *e : ts_customer_data->findChildren<TZEdit *>())
        if (!ts_motorliga_tag->isAncestorOf(e))
            e->clear();
    g_custype->SetItemIndex(0);
    rgrp_vip->SetItemIndex(0);
    rb_male->setChecked(true);
    cb_deleted->setChecked(false);
    cb_inactive->setChecked(false);
    m_memo->clear();
    for (TZComboEdit *e : {cmbe_approach, cmbe_customer_origin_type, cmbe_customer_origin_reason}) {
        e->clear();
        e->SetCustomValue(0);
    }
    ts_cus_address->Load(0, QString());
    ts_personal_data_protection->SetValues({}, QDate(), QDate(), QDate());
    for (TZCheckBox *c : {cb_CREDIT_MONITORING_DISABLED, cb_STOCK_SERVICE_CREDIT_DISABLED, cb_STOCK_CREDIT_DISABLED,
                          cb_SERVICE_CREDIT_DISABLED, cb_VEHICLE_CREDIT_DISABLED})
        c->setChecked(false);
    for (TZCurrencyEdit *e : {cue_STOCK_SERVICE_CREDIT_AMOUNT, cue_STOCK_CREDIT_AMOUNT, cue_SERVICE_CREDIT_AMOUNT,
                              cue_VEHICLE_CREDIT_AMOUNT, cue_finance_pay_deadline})
        e->SetValue(0);
    cb_finance_def_pay_deadline->setChecked(true);
    e_web_address->setText(QStringLiteral("http://"));
    m_loadedName.clear();
    m_loadedTaxNumber.clear();
    for (auto &l : m_loadedCredit)
        l.reset();
    m_loadedValues = qiro::partners::TPartnerCardValues();
    Tdata_mod *dm = cfDm();
    m_countryId = dm ? dm->DefaultCountryData().country_code_id : 0;
    m_countryIso = dm ? dm->DefaultCountryData().country_code_iso_code : QString();
    m_countryEu = dm ? dm->DefaultCountryData().country_code_eu_member : true;
    sme_country->setText(dm ? dm->DefaultCountryData().country_code_description : QString());
    // The payment types of the lookup, with their kinds for the transfer rule.
    if (dbcmb_finance_paytype->count() == 0 && dm) {
        TZRpcClientDBQuery q;
        q.SetSession(dm->GetAppSession());
        q.SetSql({QStringLiteral("select paytype_id, ptype_type, description, def_deadline from paytype order by paytype_id")});
        q.Open();
        m_paytypeKinds.clear();
        m_paytypeDeadlines.clear();
        dbcmb_finance_paytype->addItem(QString(), 0);
        m_paytypeKinds << 0;
        m_paytypeDeadlines << 0;
        for (q.First(); !q.Eof(); q.Next()) {
            dbcmb_finance_paytype->addItem(q.FieldByName(QStringLiteral("description"))->AsString(),
                                           q.FieldByName(QStringLiteral("paytype_id"))->AsInteger());
            m_paytypeKinds << q.FieldByName(QStringLiteral("ptype_type"))->AsInteger();
            m_paytypeDeadlines << q.FieldByName(QStringLiteral("def_deadline"))->AsFloat();
        }
    }
    dbcmb_finance_paytype->setCurrentIndex(qMax(0, dbcmb_finance_paytype->findData(1)));
    resetCardFields();
}

void TfrmCustomer::enterCard()
{
    Tdata_mod *dm = cfDm();
    EmptyRecordId = 0;
    if (Inserting) {
        PreviousCusId = CurrentCusId;
        CurrentCusId = 0;
        CurrentVersionId = 0;
    } else {
        PreviousCusId = 0;
    }
    const int row = m_qrySearch->Active() ? m_qrySearch->RecNo() : 0;
    const int rows = m_qrySearch->Active() ? m_qrySearch->RecordCount() : 0;
    b_next_record->setEnabled(!Inserting && rows >= 2 && row < rows);
    b_previous_record->setEnabled(!Inserting && rows >= 2 && row > 1);
    // A new partner starts on the finances; any other card on the sub-page last shown.
    const int lastPage = Inserting ? 0 : LastCardPageIndex;
    pc_others->setCurrentWidget(sa_finance);
    Busy = true;
    resetCard();
    // A partner added among the partners linked to another is a contact where contacts are kept.
    if (Inserting && LinkedMode && !cb_search_joint_contact->isHidden() && g_custype->Items().size() > 3)
        g_custype->SetItemIndex(3);
    // The lock of the partner to be edited; a refusal leaves the card read-only.
    if (CurrentCusId != 0 && Editing && dm) {
        m_locked = dm->LockRecord(QStringLiteral("CUSTOMER"), CurrentCusId,
                                  GetLangText(1001001, QStringLiteral("Customers")) + QStringLiteral(" - ") + CurrentName,
                                  GetLangText(1011093, QStringLiteral("The record is locked by another user!")));
        if (!m_locked)
            Editing = EditRequested = false;
    }
    // A version found in the archive: its own name, address and numbers over the partner
    // as he is now.
    const int archivedVersion = !Inserting && cb_search_in_archive->isChecked() && m_qrySearch->Active() &&
                                        m_qrySearch->RecordCount() > 0
                                    ? CurrentVersionId
                                    : 0;
    // The online validation state of the tax number belongs to the partner shown; a new
    // one has none.
    TaxNumberCheckImage = 0;
    if (CurrentCusId != 0)
        loadCard(CurrentCusId);
    if (CurrentCusId != 0 && archivedVersion != 0)
        loadArchivedVersion(archivedVersion);
    Busy = false;
    if (Inserting && dm) {
        try {
            m_stp->SetStoredProcName(QString());
            m_stp->SetStoredProcName(QStringLiteral("PKG_CUS.INSERT_CUSTOMER_EMPTY"));
            qiro::Param &custype = m_stp->ParamByName(QStringLiteral("pcustype"));
            // The new partner starts in the group the search is limited to (one group only:
            // of several none is the new partner's).
            const QStringList groups = CheckComboSelectedKeys(dbcmb_search_custype);
            const int group = groups.size() == 1 ? groups.first().toInt() : 0;
            custype = {QStringLiteral("pcustype"), ftInteger, qiro::ParamType::Input,
                       group > 0 ? QVariant(group) : QVariant()};
            m_stp->ParamByName(QStringLiteral("pid")) = {QStringLiteral("pid"), ftInteger, qiro::ParamType::Output,
                                                          QVariant()};
            m_stp->ExecProc();
            CurrentCusId = EmptyRecordId = m_stp->ParamByName(QStringLiteral("pid")).value.toInt();
        } catch (const EZClientDBError &e) {
            if (e.ErrorCode() != -20900)
                throw;
            Tdata_mod::ShowOraErrorFormatted(e.Message(), e.ErrorCode(), 1000996, QStringLiteral("%s"));
        }
        CurrentVersionId = 0;
        Inserting = false;
        Editing = true;
        // The new partner's placeholder is saved like a partner opened for editing: the
        // server writes it only for the holder of its lock.
        m_locked = CurrentCusId != 0 &&
                   dm->LockRecord(QStringLiteral("CUSTOMER"), CurrentCusId,
                                  GetLangText(1001001, QStringLiteral("Customers")) + QStringLiteral(" - ") +
                                      e_search_full_name->text().trimmed());
        m_loadedName.clear();
        // The new partner starts from the criteria.
        e_full_name->setText(e_search_full_name->text().trimmed());
        sme_postcode->setText(sme_search_postcode->text());
        sme_domiciliation->setText(sme_search_domiciliation->text());
        e_address->setText(e_search_address->text());
        setBankAccounts({e_search_bank_accounts->text()});
        e_person_number->setText(e_search_person_number->text());
        e_tax_number->setText(e_search_tax_number->text());
        e_eu_tax_number->setText(e_search_eu_tax_number->text());
        e_ksh_ico->setText(e_search_ksh_ico->text());
        if (!e_search_ksh_ico->text().isEmpty())
            g_custype->SetItemIndex(2);
        if (!cfFlag("auto_cuscode"))
            e_identifier->setText(e_search_identifier->text());
        e_id->setText(QString::number(CurrentCusId));
    }
    LastCardPageIndex = lastPage;
    if (pc_others->isTabVisible(lastPage)) {
        // Loaded by the card's state below, once the card is editable or not.
        const QSignalBlocker quiet(pc_others);
        pc_others->setCurrentIndex(lastPage);
    }
    setCardEditable(Inserting || Editing);
    m_editStartValues = Editing ? cardWriteValuesText() : QString();
    m_loadedPdp = ts_personal_data_protection->Flags();
    m_loadedPdpDates[0] = ts_personal_data_protection->BeginDate();
    m_loadedPdpDates[1] = ts_personal_data_protection->EndDate();
    m_loadedPdpDates[2] = ts_personal_data_protection->RevocationDate();
    if (CardEvent)
        CardEvent();
}

void TfrmCustomer::loadCard(int cusId)
{
    m_qCus->Close();
    m_qCus->SetSql(
        {QStringLiteral("SELECT cus.*, cusver(cus.cus_id) AS cusver,"),
         QStringLiteral("       DECODE(cus.cus_firm_flg, NULL, 'M', 'E', 'E','K','K', 'T') AS g_custype,"),
         QStringLiteral("       NVL(cus.vip, '0') AS vip_level,"),
         QStringLiteral("       cus.store_credit AS stock_credit_amount, cus.service_credit AS service_credit_amount,"),
         QStringLiteral("       cus.auto_credit AS vehicle_credit_amount,"),
         QStringLiteral("       o.iso_code, o.eu, paramsname('COUNTRY_CODE', NULL, cus.country_code_id) AS "
                        "country_code_desc,"),
         QStringLiteral("       pkg_cus.customer_in_use(cus.cus_id) AS in_use,"),
         QStringLiteral("       paramsname('APPROACH', NULL, cus.approach_id) AS approach_desc,"),
         QStringLiteral("       paramsname('CUSTOMER_ORIGIN_TYPE', NULL, cus.cus_origin_type_id) AS "
                        "customer_origin_type_desc,"),
         QStringLiteral("       paramsname('CUSTOMER_ORIGIN_REASON', NULL, cus.cus_origin_reason_id) AS "
                        "customer_origin_reason_desc,"),
         QStringLiteral("       paramsname('COUNTY', NULL, cus.county_id) AS county_desc,"),
         QStringLiteral("       get_site_name_by_code(cus.record_create_site_code) AS record_create_site_name,"),
         QStringLiteral("       get_site_name_by_code(cus.record_modify_site_code) AS record_modify_site_name,"),
         QStringLiteral("       versioned_data_value('CUSTOMER', cus.cus_id, 2, SYSDATE) AS ver_data,"),
         QStringLiteral("       (SELECT MAX('y') FROM cus_email e, email_validation_history h"),
         QStringLiteral("         WHERE e.cus_id = cus.cus_id AND e.email_role = 'invoice_notification'"),
         QStringLiteral("           AND e.deleted IS NULL AND h.e_mail = e.email"),
         QStringLiteral("           AND h.validation_date > SYSDATE - 730) AS inv_email_validated,"),
         QStringLiteral("       get_table_str_value(NULL, 'CUSTOMER', 'xfi_customer_id', NULL, cus.cus_guid) AS "
                        "xfi_number,"),
         QStringLiteral("       custaxval.validation_status_id, custaxval.validation_date"),
         QStringLiteral("  FROM customer cus, country_code o, customer_validation_tax_number custaxval"),
         QStringLiteral(" WHERE o.country_code_id(+) = cus.country_code_id"),
         QStringLiteral("   AND custaxval.cus_id(+) = cus.cus_id"), QStringLiteral("   AND cus.cus_id = :pcus_id")});
    m_qCus->ParamByName(QStringLiteral("pcus_id"))->value = cusId;
    m_qCus->ParamByName(QStringLiteral("pcus_id"))->dataType = ftInteger;
    m_qCus->Open();
    if (m_qCus->RecordCount() == 0)
        return;
    auto s = [this](const char *name) {
        const TField *f = m_qCus->FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    TaxNumberCheckImage = s("validation_status_id").toInt();
    chk_vat_reg_num_with_company_checker->setProperty("imageIndex", TaxNumberCheckImage);
    auto set = [](const TField *f) { return f && !f->IsNull(); };
    m_loadedValues = qiro::partners::PartnerCardValuesOfRecord([this](const char *name) {
        const TField *f = m_qCus->FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->Value() : QVariant();
    });
    CurrentVersionId = s("cusver").toInt();
    e_id->setText(s("cus_id"));
    e_guid->setText(s("cus_guid"));
    e_identifier->setText(s("cus_code").trimmed());
    e_full_name->setText(s("cus_name").trimmed());
    m_loadedName = e_full_name->text();
    ts_cus_address->Load(CurrentVersionId, m_loadedName);
    e_SurName->setText(s("surname"));
    e_ForeName->setText(s("forename"));
    sme_postcode->setText(s("cus_postcode"));
    sme_domiciliation->setText(s("cus_city"));
    e_address->setText(s("cus_address"));
    e_tax_number->setText(s("cus_cessnum"));
    m_loadedTaxNumber = e_tax_number->text();
    e_eu_tax_number->setText(s("cus_eu_cessnum"));
    e_third_country_tax_number->setText(s("third_country_tax_number"));
    e_ksh_ico->setText(s("ksh_ico"));
    e_person_number->setText(s("person_number"));
    ce_cus_phone->setText(s("cus_tel"));
    ce_cus_mobil->setText(s("cus_mobil"));
    ce_cus_fax->setText(s("cus_fax"));
    ce_cus_email->setText(s("main_email"));
    e_web_address->setText(s("cus_web_address"));
    e_create_user->setText(s("record_create_user_name"));
    e_modify_user->setText(s("record_modify_user_name"));
    const QString kind = s("g_custype");
    g_custype->SetItemIndex(kind == QLatin1String("E") ? 1 : kind == QLatin1String("T") ? 2 : kind == QLatin1String("K") && g_custype->Items().size() > 3 ? 3 : 0);
    rb_male->setChecked(s("cus_gender") != QLatin1String("F"));
    const QString vip = s("vip_level");
    rgrp_vip->SetItemIndex(vip.startsWith(QLatin1Char('1')) ? 1 : vip.startsWith(QLatin1Char('2')) ? 2 : 0);
    cb_deleted->setChecked(!s("deleted").isEmpty());
    cb_inactive->setChecked(!s("inactive").isEmpty());
    m_memo->setPlainText(s("memo").trimmed());
    for (const auto &[edit, text, key] :
         {std::tuple{cmbe_approach, "approach_desc", "approach_id"},
          std::tuple{cmbe_customer_origin_type, "customer_origin_type_desc", "cus_origin_type_id"},
          std::tuple{cmbe_customer_origin_reason, "customer_origin_reason_desc", "cus_origin_reason_id"}}) {
        edit->setText(s(text));
        edit->SetCustomValue(s(key).toInt());
    }
    {
        std::array<bool, 14> pdp{};
        for (size_t i = 0; i < pdp.size(); ++i)
            pdp[i] = !s(DataProtectionColumns()[i]).trimmed().isEmpty();
        const auto date = [this](const char *name) {
            const TField *f = m_qCus->FindField(QString::fromLatin1(name));
            return f && !f->IsNull() ? f->AsDateTime().date() : QDate();
        };
        ts_personal_data_protection->SetValues(pdp, date("pdp_licence_begin_date"), date("pdp_licence_end_date"),
                                               date("pdp_licence_revocation_date"));
    }
    setBankAccounts(s("bank_accountno").split(QLatin1Char('\n')));
    if (s("country_code_id").toInt() > 0)
        showCardCountry(s("country_code_id").toInt(), s("iso_code"), !s("eu").isEmpty(), s("country_code_desc"));
    e_eu_tax_number->setVisible(m_countryEu);
    e_third_country_tax_number->setVisible(!m_countryEu);
    const int paytype = dbcmb_finance_paytype->findData(s("def_paytype_id").toInt());
    dbcmb_finance_paytype->setCurrentIndex(qMax(0, paytype));
    cue_finance_pay_deadline->SetValue(s("def_deadline").toDouble());
    cb_finance_def_pay_deadline->setChecked(!s("deadline_default").isEmpty());
    cb_CREDIT_MONITORING_DISABLED->setChecked(!s("credit_monitoring_disabled").isEmpty());
    const struct
    {
        TZCheckBox *box;
        TZCurrencyEdit *edit;
        const char *flag, *amount;
    } credits[] = {{cb_VEHICLE_CREDIT_DISABLED, cue_VEHICLE_CREDIT_AMOUNT, "vehicle_credit_disabled",
                    "vehicle_credit_amount"},
                   {cb_STOCK_SERVICE_CREDIT_DISABLED, cue_STOCK_SERVICE_CREDIT_AMOUNT, "stock_service_credit_disabled",
                    "stock_service_credit_amount"},
                   {cb_STOCK_CREDIT_DISABLED, cue_STOCK_CREDIT_AMOUNT, "stock_credit_disabled", "stock_credit_amount"},
                   {cb_SERVICE_CREDIT_DISABLED, cue_SERVICE_CREDIT_AMOUNT, "service_credit_disabled",
                    "service_credit_amount"}};
    int k = 0;
    for (const auto &c : credits) {
        c.box->setChecked(!s(c.flag).isEmpty());
        const TField *amount = m_qCus->FindField(QString::fromLatin1(c.amount));
        m_loadedCredit[k] = set(amount) ? std::optional<double>(amount->AsFloat()) : std::nullopt;
        c.edit->SetValue(m_loadedCredit[k].value_or(0) < 0 ? 0 : m_loadedCredit[k].value_or(0));
        ++k;
    }
    loadCardFields();
}

void TfrmCustomer::showCardCountry(int id, const QString &iso, bool eu, const QString &name)
{
    m_countryId = id;
    m_countryIso = iso;
    m_countryEu = eu;
    sme_country->setText(name);
}

void TfrmCustomer::loadArchivedVersion(int versionId)
{
    Tdata_mod *dm = cfDm();
    if (!dm)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    q.SetSql({QStringLiteral("SELECT hst.cus_version_id, hst.cus_h_name, hst.cus_h_postcode, hst.cus_h_city,"),
              QStringLiteral("       hst.cus_h_address, hst.cus_h_cessnum, hst.cus_h_eu_cessnum, hst.country_code_id,"),
              QStringLiteral("       hst.county_id, hst.cush_bank_accountno, hst.cus_title_id, hst.cus_suffix_id,"),
              QStringLiteral("       hst.ksh_ico, hst.tax_stock_place, o.iso_code, o.eu,"),
              QStringLiteral("       get_site_name_by_code(hst.site_code) AS cus_site_code_name,"),
              QStringLiteral("       paramsname('COUNTRY_CODE', NULL, hst.country_code_id) AS country_code_desc,"),
              QStringLiteral("       paramsname('COUNTY', NULL, hst.county_id) AS county_desc"),
              QStringLiteral("  FROM cus_history hst, country_code o"),
              QStringLiteral(" WHERE o.country_code_id(+) = hst.country_code_id"),
              QStringLiteral("   AND hst.cus_version_id = :pcus_version_id")});
    q.ParamByName(QStringLiteral("pcus_version_id"))->value = versionId;
    q.ParamByName(QStringLiteral("pcus_version_id"))->dataType = ftInteger;
    q.Open();
    if (q.RecordCount() == 0)
        return;
    const auto s = [&q](const char *name) {
        const TField *f = q.FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsString() : QString();
    };
    CurrentVersionId = versionId;
    e_full_name->setText(s("cus_h_name").trimmed());
    m_loadedName = e_full_name->text();
    showCardCountry(s("country_code_id").toInt(), s("iso_code"), !s("eu").isEmpty(), s("country_code_desc"));
    e_eu_tax_number->setVisible(m_countryEu);
    e_third_country_tax_number->setVisible(!m_countryEu);
    sme_county->setText(s("county_desc"));
    sme_county->SetCustomValue(s("county_id").toInt());
    sme_postcode->setText(s("cus_h_postcode"));
    sme_domiciliation->setText(s("cus_h_city"));
    e_address->setText(s("cus_h_address"));
    loadAddressDetails();
    e_tax_number->setText(s("cus_h_cessnum"));
    m_loadedTaxNumber = e_tax_number->text();
    e_eu_tax_number->setText(s("cus_h_eu_cessnum"));
    e_ksh_ico->setText(s("ksh_ico"));
    e_tax_stock_place->setText(s("tax_stock_place"));
    setBankAccounts(s("cush_bank_accountno").trimmed().split(QLatin1Char('\n')));
    ts_cus_address->Load(CurrentVersionId, m_loadedName);
}

void TfrmCustomer::setCardEditable(bool editable)
{
    b_save->setEnabled(editable);
    b_save->setDefault(editable);
    b_cancel->setEnabled(true);
    // The sub-pages keep their own edits' states (the balances are never edited).
    const auto onSubPage = [](QWidget *w) {
        for (; w; w = w->parentWidget())
            if (qobject_cast<TCusCardPage *>(w))
                return true;
        return false;
    };
    for (QWidget *page : std::initializer_list<QWidget *>{ts_customer_data})
        for (TZEdit *e : page->findChildren<TZEdit *>())
            if (e != e_id && e != e_guid && e != e_create_user && e != e_modify_user && e != e_create_site &&
                e != e_modify_site && e != de_create_date && e != de_modify_date && e != e_xfi_number &&
                e != e_MercedesCrmID && e != ce_cus_email && !onSubPage(e))
                e->setReadOnly(!editable);
    // An address kept in parts is composed by its dialog, never typed.
    if (m_addressFieldsSeparated)
        e_address->setReadOnly(true);
    markAddressDetails();
    m_memo->setReadOnly(!editable);
    for (TZComboEdit *e : {cmbe_approach, cmbe_customer_origin_type, cmbe_customer_origin_reason}) {
        e->setReadOnly(!editable);
        e->SetButtonVisible(editable);
    }
    ts_personal_data_protection->SetEditable(editable);
    for (TZButton *b : {b_finance_bank_accounts_insert, b_finance_bank_accounts_update, b_finance_bank_accounts_delete})
        b->setEnabled(editable);
    limitBankAccountsForClub();
    for (QWidget *w : std::initializer_list<QWidget *>{g_custype, rgrp_vip, rb_male, cb_deleted, cb_inactive,
                                                       dbcmb_finance_paytype, cb_finance_def_pay_deadline, btn_country})
        w->setEnabled(editable);
    cb_deleted->setEnabled(editable && HasRight(QStringLiteral("customer_deleting"), false));
    if (editable && cfFlag("auto_cuscode") && !HasRight(QStringLiteral("customer_code_edit"), false))
        e_identifier->setReadOnly(true);
    updateCreditFields();
    applyRequiredMarks();
    cb_firmClick();
    if (editable && (!e_SurName->text().isEmpty() || !e_ForeName->text().isEmpty()))
        NameChanged = false;
    get_customer_partner_outer();
    b_update->setEnabled(!editable && AllowModify && CurrentCusId > 0 && !cb_deleted->isChecked());
    if (editable)
        e_full_name->setFocus();
}

void TfrmCustomer::ce_cus_emailClick()
{
    Tdata_mod *dm = cfDm();
    const QString text = ce_cus_email->text();
    if (!dm || CurrentCusId <= 0 ||
        text.toUpper() == dm->GetSysParamStr(QStringLiteral("cus_default_text_if_data_not_provided")).toUpper())
        return;
    // A card only viewed writes nothing: the typed text is recorded and the list edited
    // only while the card is being edited.
    const bool editing = Editing || Inserting;
    try {
        if (editing)
            InsertCusEmailText(text, CurrentCusId, true);
        const int kind = g_custype->ItemIndex();
        const TCusEmailListResult r = ShowCusEmailAddresses(e_full_name->text().trimmed(), 0, CurrentCusId, editing,
                                                            editing, kind == 1 || kind == 2, true, this);
        // The invoice delivery type follows the partner's notification address.
        if (auto *delivery = findChild<QComboBox *>(QStringLiteral("dbc_inv_transmission_type"));
            delivery && editing) {
            const TTransmissionAfterEmails t = InvoiceTransmissionAfterEmails(
                delivery->currentData().toString(), r.hasNotification, r.hasValidatedNotification);
            const int at = delivery->findData(t.type);
            if (at >= 0)
                delivery->setCurrentIndex(at);
            if (!t.message.isEmpty())
                AppMessageDlg(t.message, mtInformation, mbOK);
        }
        if (r.emailId != 0)
            ce_cus_email->setText(GetCusEmailText(CurrentCusId, true));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void TfrmCustomer::sb_cus_emailClick()
{
    qiro::partners::OpenMailto(ce_cus_email->text());
}

void TfrmCustomer::get_customer_partner_outer()
{
    LastCardPageIndex = qMax(0, pc_others->currentIndex());
    if (Busy)
        return;
    ts_cus_address->SetCardState(Editing || Inserting, LinkedMode, CurrentCusId, e_full_name->text().trimmed());
    if (pc_others->currentWidget() == ts_cusmanager) {
        ts_cusmanager->Load(CurrentCusId, e_full_name->text().trimmed(), Editing || Inserting);
        return;
    }
    auto *page = qobject_cast<TCusCardPage *>(pc_others->currentWidget());
    if (!page)
        return;
    TCardPageContext context;
    context.cusId = CurrentCusId;
    context.versionId = CurrentVersionId;
    context.fullName = e_full_name->text().trimmed();
    context.guid = e_guid->text().trimmed();
    context.editable = Editing || Inserting;
    context.linkedMode = LinkedMode;
    // A search by purchases brings its period and sales areas to the purchases page.
    if (page == ts_sale && m_qrySearch->Active() && m_qrySearch->FindField(QStringLiteral("INVOICE_AMOUNT_NETTO"))) {
        QList<bool> boxes;
        for (const TZCheckBox *box : PurchaseBoxes())
            boxes << box->isChecked();
        ts_sale->CopyCriteria(CardPageDate(SearchDates[sdiInvoicePerform].from), CardPageDate(SearchDates[sdiInvoicePerform].to),
                              boxes);
    }
    ts_activity->Modifying = Editing && !Inserting;
    // The consents per controller are always read again.
    page->Load(context, page == ts_customer_gdpr_data);
}

void TfrmCustomer::updateCreditFields()
{
    const bool editable = !CardReadOnly();
    const bool credit = HasRight(QStringLiteral("cust_credit"), false);
    const struct
    {
        TZCheckBox *box;
        const char *param;
    } boxes[] = {{cb_CREDIT_MONITORING_DISABLED, "expiried_debit_warning"},
                 {cb_STOCK_SERVICE_CREDIT_DISABLED, "stock_service_credit_monitoring_enabled"},
                 {cb_STOCK_CREDIT_DISABLED, "stock_credit_monitoring_enabled"},
                 {cb_SERVICE_CREDIT_DISABLED, "service_credit_monitoring_enabled"},
                 {cb_VEHICLE_CREDIT_DISABLED, "vehicle_credit_monitoring_enabled"}};
    for (const auto &b : boxes)
        b.box->setEnabled(editable && credit && cfFlag(b.param));
    auto open = [](TZCheckBox *box) { return box->isEnabled() && !box->isChecked(); };
    const bool combinedZero = cue_STOCK_SERVICE_CREDIT_AMOUNT->Value() == 0 || !cb_STOCK_SERVICE_CREDIT_DISABLED->isEnabled();
    const bool stockZero = cue_STOCK_CREDIT_AMOUNT->Value() == 0 || !cb_STOCK_CREDIT_DISABLED->isEnabled();
    const bool serviceZero = cue_SERVICE_CREDIT_AMOUNT->Value() == 0 || !cb_SERVICE_CREDIT_DISABLED->isEnabled();
    cue_STOCK_SERVICE_CREDIT_AMOUNT->setReadOnly(!(credit && open(cb_STOCK_SERVICE_CREDIT_DISABLED) && stockZero && serviceZero));
    cue_STOCK_CREDIT_AMOUNT->setReadOnly(!(credit && open(cb_STOCK_CREDIT_DISABLED) && combinedZero));
    cue_SERVICE_CREDIT_AMOUNT->setReadOnly(!(credit && open(cb_SERVICE_CREDIT_DISABLED) && combinedZero));
    cue_VEHICLE_CREDIT_AMOUNT->setReadOnly(!(credit && open(cb_VEHICLE_CREDIT_DISABLED)));
    cue_finance_pay_deadline->setEnabled(editable && !cb_finance_def_pay_deadline->isChecked());
    updateCreditHelp();
}

TPartnerCardValues TfrmCustomer::CardValues() const
{
    // What the card shows replaces what was loaded; the rest goes back as stored.
    TPartnerCardValues c = m_loadedValues;
    c.type = qMax(0, g_custype->ItemIndex());
    c.code = e_identifier->text();
    c.fullName = e_full_name->text();
    c.surname = e_SurName->text();
    c.forename = e_ForeName->text();
    c.personNumber = e_person_number->text();
    c.male = rb_male->isChecked();
    c.postcode = sme_postcode->text();
    c.city = sme_domiciliation->text();
    c.address = e_address->text();
    c.taxNumber = e_tax_number->text();
    c.euTaxNumber = e_eu_tax_number->text();
    c.euTaxNumberVisible = !e_eu_tax_number->isHidden();
    c.thirdCountryTaxNumber = e_third_country_tax_number->text();
    c.thirdCountryTaxNumberVisible = !e_third_country_tax_number->isHidden();
    c.registryNumber = e_ksh_ico->text();
    c.bankAccounts = BankAccounts();
    c.paytypeId = dbcmb_finance_paytype->currentData().toInt();
    c.payDeadline = cue_finance_pay_deadline->Value();
    c.defaultDeadline = cb_finance_def_pay_deadline->isChecked();
    c.creditMonitoringDisabled = cb_CREDIT_MONITORING_DISABLED->isChecked();
    const struct
    {
        TCardCredit &credit;
        TZCheckBox *box;
        TZCurrencyEdit *edit;
        int loaded;
    } credits[] = {{c.vehicleCredit, cb_VEHICLE_CREDIT_DISABLED, cue_VEHICLE_CREDIT_AMOUNT, 0},
                   {c.stockServiceCredit, cb_STOCK_SERVICE_CREDIT_DISABLED, cue_STOCK_SERVICE_CREDIT_AMOUNT, 1},
                   {c.stockCredit, cb_STOCK_CREDIT_DISABLED, cue_STOCK_CREDIT_AMOUNT, 2},
                   {c.serviceCredit, cb_SERVICE_CREDIT_DISABLED, cue_SERVICE_CREDIT_AMOUNT, 3}};
    for (const auto &k : credits) {
        k.credit.disabled = k.box->isChecked();
        k.credit.amount = k.edit->Value();
        k.credit.loaded = m_loadedCredit[k.loaded];
    }
    c.memo = m_memo->toPlainText();
    c.approachText = cmbe_approach->text();
    c.approachId = cmbe_approach->CustomValue().toInt();
    c.originTypeText = cmbe_customer_origin_type->text();
    c.originTypeId = cmbe_customer_origin_type->CustomValue().toInt();
    c.originReasonText = cmbe_customer_origin_reason->text();
    c.originReasonId = cmbe_customer_origin_reason->CustomValue().toInt();
    c.pdpVisible = pc_others->isTabVisible(pc_others->indexOf(ts_personal_data_protection));
    {
        const std::array<bool, 14> pdp = ts_personal_data_protection->Flags();
        std::copy(pdp.begin(), pdp.end(), std::begin(c.pdp));
        c.pdpBegin = ts_personal_data_protection->BeginDate();
        c.pdpEnd = ts_personal_data_protection->EndDate();
        c.pdpRevocation = ts_personal_data_protection->RevocationDate();
    }
    c.phone = ce_cus_phone->text();
    c.mobile = ce_cus_mobil->text();
    c.fax = ce_cus_fax->text();
    c.email = ce_cus_email->text();
    c.webAddress = e_web_address->text() == QLatin1String("http://") ? QString() : e_web_address->text();
    c.countryId = m_countryId;
    c.countryText = sme_country->text();
    c.deleted = cb_deleted->isChecked();
    c.inactive = cb_inactive->isChecked();
    c.vip = qMax(0, rgrp_vip->ItemIndex());
    // A partner without an invoice language gets the user's.
    if (c.invoiceLanguageId <= 0)
        c.invoiceLanguageId = qiro::CurrentSessionValues()->ActiveLanguage() + 1;
    cardFieldValues(c);
    return c;
}

void TfrmCustomer::b_saveClick()
{
    // The name parts and the code proposal of the full name come first.
    if (!CardReadOnly())
        cardNameExit(e_full_name);
    if (!WritePartnerRecord()) {
        if (std::any_of(DuplicateCriteria.begin(), DuplicateCriteria.end(), [](const QString &v) { return !v.isEmpty(); })) {
            // The user asked to see the similar partners.
            InitialCusId = 0;
            chk_synonym_cus->setChecked(!DuplicateCriteria[dsName].isEmpty());
            Inserting = Editing = EditRequested = false;
            leaveCard();
            btn_search->setEnabled(true);
            RunPartnerSearch(false);
        }
        if (RecordEvent)
            RecordEvent(1);
        return;
    }
    const int saved = CurrentCusId;
    Inserting = Editing = EditRequested = false;
    if (InitialCusId != 0) {
        InitialCusId = saved;
        if (isModal())
            done(QDialog::Accepted);
        else if (Placement == 0)
            close();
        else
            // A window placed beside its caller stays there with the saved card.
            pc_mainChange();
    } else {
        if (InsertedFromSearch) {
            ResetSearchCriteria();
            PresetSiteCustomerGroup();
            Busy = true;
            e_search_full_name->setText(e_full_name->text().trimmed());
            Busy = false;
        }
        InsertedFromSearch = false;
        leaveCard();
        CurrentCusId = saved;
        RunPartnerSearch(false);
    }
    if (RecordEvent)
        RecordEvent(1);
    handOverSavedPartner(saved);
}

void TfrmCustomer::handOverSavedPartner(int cusId)
{
    Tdata_mod *dm = cfDm();
    if (!dm)
        return;
    // The club's SAP and the sales tablet keep their copies of the partner current.
    if (dm->CheckInterface(QStringLiteral("MotorligaInterface"), QString(), QStringLiteral("rpc")))
        sap_send();
    if (dm->GetSysParamFlag(QStringLiteral("qiroconnect_salesforce_tablet_enabled")) && CurrentCusId == cusId &&
        !CurrentGuid.isEmpty())
        dm->GetAppSession()->Call(QStringLiteral("connectclient.sfSendCustomer"), {CurrentGuid, dm->LoggedUserData().id});
}

void TfrmCustomer::b_cancelClick()
{
    b_cancel->setFocus();
    if (!FinishCardEdit(true))
        return;
    if (InitialCusId != 0) {
        if (ChooseMode())
            done(QDialog::Rejected);
        else
            close();
    } else {
        b_backClick();
    }
    if (RecordEvent)
        RecordEvent(1);
}

void TfrmCustomer::b_backClick()
{
    if (!FinishCardEdit(true))
        return;
    leaveCard();
}

void TfrmCustomer::leaveCard()
{
    pc_main->setCurrentWidget(ts_customer_search);
    pc_search->setCurrentIndex(SearchPageIndex);
    if (!btn_search->isEnabled())
        tvSearch->setFocus();
}

void TfrmCustomer::b_next_recordClick(bool forward)
{
    if (!FinishCardEdit(true) || !m_qrySearch->Active())
        return;
    const int row = tvSearch->FocusedRowIndex();
    const int target = forward ? row + 1 : row - 1;
    if (target < 0 || target >= tvSearch->RowCount())
        return;
    tvSearch->SetFocusedRowIndex(target);
    qrySearchAfterScroll();
    ShowCard();
}

void TfrmCustomer::deleteEmptyRecord()
{
    if (EmptyRecordId == 0 || !cfDm())
        return;
    m_stp->SetStoredProcName(QString());
    m_stp->SetStoredProcName(QStringLiteral("pkg_cus.delete_customer_empty"));
    m_stp->ParamByName(QStringLiteral("pid")) = {QStringLiteral("pid"), ftInteger, qiro::ParamType::Input,
                                                  EmptyRecordId};
    m_stp->ExecProc();
    EmptyRecordId = 0;
}

QString TfrmCustomer::cardWriteValuesText() const
{
    TPartnerWriteContext ctx;
    ctx.cusId = CurrentCusId;
    QString out;
    for (const qiro::Param &p : PartnerWriteParams(CardValues(), ctx))
        out += p.name + QLatin1Char('=') + QString::fromLatin1(p.value.typeName()) + QLatin1Char(':') +
               p.value.toString() + QLatin1Char('\n');
    return out;
}

bool TfrmCustomer::CardChanged() const
{
    // A new partner exists only through this edit: leaving it is always a change.
    return Inserting || EmptyRecordId != 0 || ts_cus_address->NeedsNewVersion() ||
           cardWriteValuesText() != m_editStartValues;
}

bool TfrmCustomer::FinishCardEdit(bool ask)
{
    int answer = mrNo;
    // An edit that changed nothing ends without the question: there is nothing to save.
    if (ask && (Inserting || Editing) && CardChanged()) {
        answer = AppMessageDlg(GetLangText(1002275, QStringLiteral("Save Changes - Are You Sure?")), mtConfirmation,
                               TMsgDlgButtons(mbYes) | mbNo | mbCancel);
        if (answer == mrCancel)
            return false;
    }
    if (Editing) {
        if (answer == mrYes) {
            if (!WritePartnerRecord())
                return false;
        } else {
            Tdata_mod *dm = cfDm();
            deleteEmptyRecord();
            if (m_locked && dm) {
                dm->UnlockRecord(QStringLiteral("CUSTOMER"), CurrentCusId);
                m_locked = false;
            }
        }
    } else {
        // A new partner left by the duplicate question's "show" answer: its empty
        // record goes too, so that no placeholder stays behind.
        deleteEmptyRecord();
        // A new partner a page wrote is held while the card edits it; leaving the card
        // gives it back.
        if (m_locked && cfDm()) {
            cfDm()->UnlockRecord(QStringLiteral("CUSTOMER"), CurrentCusId);
            m_locked = false;
        }
    }
    if (PreviousCusId != 0)
        CurrentCusId = PreviousCusId;
    Inserting = InsertedFromSearch = Editing = EditRequested = false;
    setCardEditable(false);
    return true;
}

bool TfrmCustomer::checkNameChange()
{
    Tdata_mod *dm = cfDm();
    if (m_loadedName.trimmed().isEmpty() || m_loadedName.trimmed() == e_full_name->text().trimmed() || !dm)
        return true;
    QString oldForm, newForm;
    dm->GetSynonymStr(m_loadedName, oldForm);
    dm->GetSynonymStr(e_full_name->text(), newForm);
    if (!NameChangeNeedsQuestion(m_loadedName, e_full_name->text(), oldForm, newForm))
        return true;
    const int answer = cfBigQuestion(this,
                                     {GetLangText(1001407, QStringLiteral("A partner neve jelentősen megváltozott!")),
                                      GetLangText(1001408, QStringLiteral("Biztosan ugyanarról a partnerről van szó?")),
                                      GetLangText(1001409, QStringLiteral("Más partner esetén vegyen fel új partnert."))},
                                     GetLangText(1001410, QStringLiteral("Igen, mentés")), QString(),
                                     GetLangText(1001411, QStringLiteral("Mégsem")));
    return answer != 2;
}

bool TfrmCustomer::checkTaxNumbers()
{
    Tdata_mod *dm = cfDm();
    if (!dm)
        return true;
    Tdata_mod::TPartnerTaxData data;
    data.name = e_full_name->text();
    data.isoCode = m_countryIso;
    data.isForeign = !m_countryIso.isEmpty() && m_countryIso != dm->LocalityVersion();
    data.isEu = m_countryEu;
    // As the card computes it: firm only without a chosen type.
    data.isFirm = g_custype->ItemIndex() < 0;
    data.taxNumber = e_tax_number->text();
    data.euTaxNumber = e_eu_tax_number->text();
    data.thirdCountryTaxNumber = e_third_country_tax_number->text();
    data.groupTaxNumber = e_group_tax_number->text();
    data.taxStockPlace = e_tax_stock_place->text();
    data.postCode = sme_postcode->text();
    // The online check's state the card holds: 3 validated, 4 approved by a user.
    data.taxNumberValidated = TaxNumberCheckImage == 3;
    data.taxNumberApproved = TaxNumberCheckImage == 4;
    if (dm->CheckPartnerTaxData(CurrentCusId, data, false))
        return true;
    (data.isForeign ? (m_countryEu ? e_eu_tax_number : e_third_country_tax_number) : e_tax_number)->setFocus();
    return false;
}

bool TfrmCustomer::checkAccountRelation()
{
    m_deleteDiffAccountRelation = m_updateAllOtherCessnum = false;
    Tdata_mod *dm = cfDm();
    if (!dm || m_loadedTaxNumber.isEmpty() || m_loadedTaxNumber == e_tax_number->text())
        return true;
    const QVariant reply =
        dm->GetAppSession()->Call(QStringLiteral("current_accounting.verify_different_account_relation"), {CurrentCusId});
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(reply);
    if (rows.RecordCount() == 0)
        return true;
    // Documents before the closing of the accounting period cannot move to another
    // account relation.
    rows.First();
    const TField *first = rows.FindField(QStringLiteral("min_document_date"));
    const QDate earliest = first && !first->IsNull() ? first->AsDateTime().date() : QDate();
    const auto &closing = TPartnerSearchHooks::AccountingClosingDate();
    const QDate closed = closing ? closing() : QDate();
    if (earliest.isValid() && closed.isValid() && earliest < closed) {
        AppMessageDlg(GetLangText(4000381, QStringLiteral("A partner adószáma megváltozott, és már van könyvelési "
                                                          "kapcsolata!")) +
                          QLatin1Char('\n') +
                          FormatB(GetLangText(4000384, QStringLiteral("A legkorábbi bizonylat dátuma (%s) a lezárt "
                                                                      "könyvelési időszakba esik (lezárás: %s), a "
                                                                      "változás nem menthető!")),
                                  {first->AsString(), DateText(QDateTime(closed, QTime()))}),
                      mtWarning, mbOK);
        return false;
    }
    const int answer = cfBigQuestion(this, {GetLangText(4000381, QStringLiteral("A partner adószáma megváltozott, és "
                                                                                 "már van könyvelési kapcsolata!"))},
                                     GetLangText(4000382, QStringLiteral("Minden adószám frissítése")),
                                     GetLangText(4000383, QStringLiteral("Kapcsolat törlése")),
                                     GetLangText(4000686, QStringLiteral("Mégsem")));
    if (answer == 2)
        return false;
    (answer == 6 ? m_updateAllOtherCessnum : m_deleteDiffAccountRelation) = true;
    return true;
}

bool TfrmCustomer::checkDuplicate(const TDuplicateCheck &check, int slot, const QString &value)
{
    if (value.trimmed().isEmpty())
        return true;
    TZRpcClientDBQuery q;
    q.SetSession(cfDm()->GetAppSession());
    q.SetSql(DuplicateQuery(check));
    const QString text = q.Sql().join(QLatin1Char(' '));
    auto bind = [&q, &text](const QString &name, const QVariant &v, TFieldType type) {
        if (!text.contains(QLatin1Char(':') + name + QLatin1Char(')'), Qt::CaseInsensitive) &&
            !text.contains(QLatin1Char(':') + name + QLatin1Char(','), Qt::CaseInsensitive) &&
            !text.endsWith(QLatin1Char(':') + name, Qt::CaseInsensitive) &&
            !text.contains(QLatin1Char(':') + name + QLatin1Char(' '), Qt::CaseInsensitive))
            return;
        qiro::Param *p = q.ParamByName(name);
        p->value = v;
        p->dataType = type;
    };
    bind(QStringLiteral("pid"), CurrentCusId, ftInteger);
    bind(QStringLiteral("pCUS_ID"), CurrentCusId, ftInteger);
    bind(QStringLiteral("pname"), e_full_name->text(), ftString);
    bind(QStringLiteral("pcity"), sme_domiciliation->text(), ftString);
    bind(QStringLiteral("paddress"), e_address->text(), ftString);
    if (slot != dsName)
        bind(QString::fromLatin1(check.valueParam), value, ftString);
    q.Open();
    const int found = q.RecordCount() > 0 ? q.FieldByName(QStringLiteral("cus_id"))->AsInteger() : 0;
    if (found <= 0)
        return true;
    auto f = [&q](const char *name) { return q.FieldByName(QString::fromLatin1(name))->AsString(); };
    QStringList lines{GetLangText(check.titleId, QStringLiteral("Hasonló partner már létezik!"))};
    if (slot == dsName) {
        lines << f("cus_name") << (f("cus_city") + QLatin1Char(' ') + f("cus_address")).trimmed();
    } else {
        lines << QStringLiteral("%1: %2 ").arg(QString::fromLatin1(check.field), q.FieldByName(QString::fromLatin1(check.comparedColumn))->AsString())
              << QStringLiteral("%1: %2; %3: %4 ")
                     .arg(GetLangText(2102017, QStringLiteral("Teljes név")), f("cus_name"),
                          GetLangText(1000160, QStringLiteral("Cím")), (f("cus_city") + QLatin1Char(' ') + f("cus_address")).trimmed());
    }
    const bool uniqueRegistry = slot == dsRegistryNumber && cfFlag("cus_partner_unique_ksh_ico");
    const int answer = cfBigQuestion(this, lines,
                                     uniqueRegistry ? QString() : GetLangText(4000684, QStringLiteral("Mentés így is")),
                                     GetLangText(4000685, QStringLiteral("Hasonló partner megtekintése")),
                                     GetLangText(4000686, QStringLiteral("Mégsem")));
    if (answer == 6) {
        DuplicateCriteria[size_t(slot)].clear();
        return true;
    }
    if (answer == 7) {
        const TField *kept = q.FindField(QString::fromLatin1(check.keptColumn));
        DuplicateCriteria[size_t(slot)] = kept ? kept->AsString() : value;
        if (m_locked) {
            cfDm()->UnlockRecord(QStringLiteral("CUSTOMER"), CurrentCusId);
            m_locked = false;
        }
        Inserting = Editing = false;
        return false;
    }
    DuplicateCriteria[size_t(slot)].clear();
    return false;
}

bool TfrmCustomer::checkRequiredFields()
{
    TPartnerCheckValues v;
    v.type = qMax(0, g_custype->ItemIndex());
    v.fullName = e_full_name->text();
    v.postcode = sme_postcode->text();
    v.city = sme_domiciliation->text();
    v.address = e_address->text();
    v.phone = ce_cus_phone->text();
    v.fax = ce_cus_fax->text();
    v.mobile = ce_cus_mobil->text();
    v.email = ce_cus_email->text();
    v.countryText = sme_country->text();
    v.personNumber = e_person_number->text();
    v.taxNumber = e_tax_number->text();
    v.euTaxNumber = e_eu_tax_number->text();
    v.thirdCountryTaxNumber = e_third_country_tax_number->text();
    v.registryNumber = e_ksh_ico->text();
    Tdata_mod *dm = cfDm();
    v.homeCountry = dm && (m_countryIso.isEmpty() || m_countryIso == dm->LocalityVersion());
    v.euCountry = m_countryEu;
    // Only the fields this card shows can be reported: one the installation, the rights
    // or the partner's country hide is never asked for.
    const std::pair<const char *, QWidget *> fields[] = {
        {"Irányítószám", sme_postcode},     {"Város", sme_domiciliation},
        {"Cím", e_address},                 {"Telefon", ce_cus_phone},
        {"Telefax", ce_cus_fax},            {"Mobil", ce_cus_mobil},
        {"E-mail", ce_cus_email},           {"Ország", sme_country},
        {"Személyi szám", e_person_number}, {"Belföldi adószám", e_tax_number},
        {"EU adószám", e_eu_tax_number},    {"3. országbeli adószám", e_third_country_tax_number},
        {"Cégjegyzékszám", e_ksh_ico},      {"Teljes név", e_full_name}};
    v.visible = [&fields](const QString &label) {
        for (const auto &[text, widget] : fields)
            if (label == QString::fromUtf8(text))
                return !widget->isHidden();
        return false;
    };
    v.control = [&fields](const QString &label) -> QWidget * {
        for (const auto &[text, widget] : fields)
            if (label == QString::fromUtf8(text))
                return widget;
        return nullptr;
    };
    cardFieldCheckValues(v);
    QStringList required, recommended;
    CollectRequiredFields(RequiredPartnerFields(v, QuickEntry),
                          [dm](const QString &param) { return dm ? dm->GetSysParamInt(param) : 0; }, required,
                          recommended);
    // The user is put on the first field the message lists, where it can take the focus.
    const QStringList &listed = required.isEmpty() ? recommended : required;
    if (isVisible() && !listed.isEmpty())
        if (QWidget *first = v.control(listed.first()); first && first->isEnabled() && first->isVisible())
            first->setFocus();
    if (!required.isEmpty()) {
        AppMessageDlg(FormatB(GetLangText(4000687, QStringLiteral("FIGYELEM! Az alább felsorolt kötelelző mező(k) "
                                                                  "nincsnek megadva:%b%b%s%b%bFelírás nem lehetséges!")),
                              {required.join(QStringLiteral("\r\n"))}),
                      mtWarning, mbOK);
        return false;
    }
    if (!recommended.isEmpty())
        return AppMessageDlg(FormatB(GetLangText(4000688, QStringLiteral("FIGYELEM! Az alább felsorolt ajánlott "
                                                                         "mező(k) nincsnek megadva:%b%b%s%b%bEnnek "
                                                                         "ellenére folytatja a műveletet?")),
                                     {recommended.join(QStringLiteral("\r\n"))}),
                             mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes;
    return true;
}

bool TfrmCustomer::checkConsentContacts()
{
    // Columns 3 and 9 of the data-protection flags are the e-mail channels; 4, 5, 6 and
    // 10, 11, 12 the phone, fax and ZIZ ones.
    static const int emailFlags[] = {3, 9};
    static const int phoneFlags[] = {4, 5, 6, 10, 11, 12};
    const auto anyConsent = [this](const int *flags, int count) {
        if (pc_others->isTabVisible(pc_others->indexOf(ts_customer_gdpr_data))) {
            TZRpcClientDBDataset *rows = ts_customer_gdpr_data->q_customer_gdpr_data();
            if (!rows || !rows->Active())
                return false;
            const bool filtered = rows->Filtered();
            rows->SetFiltered(false);
            bool found = false;
            for (int i = 0; i < count && !found; ++i) {
                const TField *f = rows->FindField(QString::fromLatin1(DataProtectionColumns()[size_t(flags[i])]));
                for (int r = 0; f && !found && r < rows->RecordCount(); ++r)
                    found = rows->ValueAt(r, f).toString().trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
            }
            rows->SetFiltered(filtered);
            return found;
        }
        const std::array<bool, 14> shown = ts_personal_data_protection->Flags();
        return std::any_of(flags, flags + count, [&shown](int i) { return shown[size_t(i)]; });
    };
    const int message = ConsentContactsMessage(anyConsent(emailFlags, 2), anyConsent(phoneFlags, 6),
                                               ce_cus_email->text(), ce_cus_phone->text(), ce_cus_fax->text(),
                                               ce_cus_mobil->text());
    if (message == 0)
        return true;
    AppMessageDlg(message == 4300624
                      ? GetLangText(4300624, QStringLiteral("Ha az e-mail kommunikáció engedélyezett akkor az e-mail "
                                                            "cím megadása kötelező!"))
                      : GetLangText(4300625, QStringLiteral("Ha a telefon kommunikáció engedélyezett akkor legalább "
                                                            "egy telefonszám megadása kötelező!")),
                  mtWarning, mbOK);
    (message == 4300624 ? ce_cus_email : ce_cus_phone)->setFocus();
    return false;
}

bool TfrmCustomer::checkPhoneFields()
{
    Tdata_mod *dm = cfDm();
    if (!dm)
        return true;
    const QString notProvided = dm->GetSysParamStr(QStringLiteral("cus_default_text_if_data_not_provided"));
    const bool homeCountry = m_countryId == dm->DefaultCountryData().country_code_id;
    const struct
    {
        TZEdit *edit;
        const char *flag;
    } fields[] = {{ce_cus_phone, "cus_check_and_format_phone"}, {ce_cus_mobil, "cus_check_and_format_mobil"}};
    for (const auto &f : fields) {
        if (IsNotProvided(f.edit->text(), notProvided) || !cfFlag(f.flag) || !homeCountry)
            continue;
        // The check tells the user what is wrong; a refused list stays as typed, so the
        // user can mend it.
        QString checked;
        if (!CheckPhoneNumbers(f.edit->text(), checked)) {
            f.edit->setFocus();
            return false;
        }
        f.edit->setText(checked);
    }
    if (cfFlag("cus_only_one_mobil") && TooManyMobiles(ce_cus_mobil->text(), notProvided)) {
        AppMessageDlg(GetLangText(2002990, QStringLiteral("Csak egy mobil szám megadása van engedéjezve!")),
                      mtWarning, mbOK);
        ce_cus_mobil->setFocus();
        return false;
    }
    return true;
}

bool TfrmCustomer::checkPdpStatement()
{
    if (!PdpStatementRuleApplies(qMax(0, g_custype->ItemIndex()), cfFlag("cus_pdp_warning_selfemployed_as_company"),
                                 cfFlag("cus_pdp_warning_company_as_person")))
        return true;
    const bool onlyWithStatement = cfFlag("cus_pdp_partner_recording_enabled_only_if_statement_exists");
    if (!pc_others->isTabVisible(pc_others->indexOf(ts_personal_data_protection)) ||
        ts_personal_data_protection->cb_PDP_STATEMENT_EXISTS->isChecked() ||
        (!onlyWithStatement && !cfFlag("cus_pdp_warning_partner_recording_if_statement_not_exists")))
        return true;
    pc_others->setCurrentWidget(ts_personal_data_protection);
    ts_personal_data_protection->cb_PDP_STATEMENT_EXISTS->setFocus();
    if (onlyWithStatement) {
        AppMessageDlg(GetLangText(4300486, QStringLiteral("FIGYELEM! Új magánszemély partner rögzítése, vagy meglévő "
                                                          "módosítása csak akkor lehetséges, ha az adatkezelési adatok "
                                                          "megadottak, azaz a partner nyilatkozott!")),
                      mtWarning, mbOK);
        return false;
    }
    return AppMessageDlg(GetLangText(2060587, QStringLiteral("Az ügyfél még nem nyilatkozott a szeméyes adatok "
                                                             "kezelésérol.")) +
                             QLatin1Char('\n') + GetLangText(1012743, QStringLiteral("Biztosan tovább lép?")),
                         mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes;
}

void TfrmCustomer::confirmPdpDateRenewal()
{
    Tdata_mod *dm = cfDm();
    TCusPdpPage *page = ts_personal_data_protection;
    const QDate dates[3] = {page->BeginDate(), page->EndDate(), page->RevocationDate()};
    if (!dm || !std::equal(std::begin(dates), std::end(dates), std::begin(m_loadedPdpDates)) ||
        page->Flags() == m_loadedPdp)
        return;
    const QDate today = dm->GetServerDateTime().date();
    if (dates[0] == today)
        return;
    const QString question =
        FormatB(GetLangText(4300617, QStringLiteral("Figyelem, az adatkezelési adatok megváltoztak!%bMódosítsuk ennek "
                                                    "megfelelően az \"Engedélyezés dátum\" mezőt a(z) \"%s\" "
                                                    "értékről a mai napra?")),
                {page->de_PDP_LICENCE_BEGIN_DATE->text()}) +
        QStringLiteral("\n(") +
        GetLangText(4300618, QStringLiteral("Módosítás esetén az \"Érvényesség lejárat dátum\" mező is "
                                            "automatikusan frissülni fog.)"));
    if (AppMessageDlg(question, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    const int days = dm->GetSysParamInt(QStringLiteral("pdp_licence_end_days"));
    page->SetValues(page->Flags(), today, days > 0 ? today.addDays(days) : QDate(), dates[2]);
}

bool TfrmCustomer::validateOnServer()
{
    // The card sends what it holds, untrimmed, for a partner id of 0.
    TPartnerValidationFields f;
    f.countryId = m_countryId;
    f.name = e_full_name->text();
    f.postCode = sme_postcode->text();
    f.city = sme_domiciliation->text();
    f.address = e_address->text();
    f.taxIdentificationNumber = e_tax_identification_number->text();
    f.taxNumber = e_tax_number->text();
    f.euTaxNumber = e_eu_tax_number->text();
    f.groupTaxNumber = e_group_tax_number->text();
    f.registryNumber = e_ksh_ico->text();
    f.email = ce_cus_email->text();
    f.mobile = ce_cus_mobil->text();
    f.phone = ce_cus_phone->text();
    f.fax = ce_cus_fax->text();
    return ValidatePartnerOnServer(0, &f);
}

bool TfrmCustomer::WritePartnerRecord(bool keepEditing)
{
    Tdata_mod *dm = cfDm();
    if (!dm)
        return false;
    if (e_full_name->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(1001102, QStringLiteral("Customer name required !")), mtWarning, mbOK);
        e_full_name->setFocus();
        return false;
    }
    if (!cfFlag("auto_cuscode") && e_identifier->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(1001101, QStringLiteral("Customer code required !")), mtWarning, mbOK);
        e_identifier->setFocus();
        return false;
    }
    if (!checkNameChange())
        return false;
    const std::vector<TDuplicateCheck> &checks = DuplicateChecks();
    const QString values[DuplicateSlotCount] = {
        e_full_name->text(), e_tax_number->text(), e_eu_tax_number->text(), e_ksh_ico->text(),
        e_person_number->text(), e_IDENTITY_CARD_NUMBER->text(), e_excise_number->text(),
        ebCONTRACTOR_LICENSE_NUMBER->text(), e_business_license_number->text(), e_tax_identification_number->text(),
        e_identifier->text()};
    if (FullChecks && !checkDuplicate(checks[dsName], dsName, values[dsName]))
        return false;
    if (!checkTaxNumbers())
        return false;
    if (FullChecks && !checkDuplicate(checks[dsTaxNumber], dsTaxNumber, values[dsTaxNumber]))
        return false;
    if (!checkAccountRelation())
        return false;
    if (FullChecks)
        for (int slot = dsEuTaxNumber; slot < DuplicateSlotCount; ++slot)
            if (!checkDuplicate(checks[size_t(slot)], slot, values[slot]))
                return false;
    if (FullChecks && !checkRequiredFields())
        return false;
    if (!QuickEntry) {
        if (!checkConsentContacts() || !checkPhoneFields())
            return false;
        const TCreditLimitState limits[4] = {
            {!cue_STOCK_SERVICE_CREDIT_AMOUNT->isReadOnly(), cb_STOCK_SERVICE_CREDIT_DISABLED->isChecked(),
             cue_STOCK_SERVICE_CREDIT_AMOUNT->Value()},
            {!cue_STOCK_CREDIT_AMOUNT->isReadOnly(), cb_STOCK_CREDIT_DISABLED->isChecked(), cue_STOCK_CREDIT_AMOUNT->Value()},
            {!cue_SERVICE_CREDIT_AMOUNT->isReadOnly(), cb_SERVICE_CREDIT_DISABLED->isChecked(),
             cue_SERVICE_CREDIT_AMOUNT->Value()},
            {!cue_VEHICLE_CREDIT_AMOUNT->isReadOnly(), cb_VEHICLE_CREDIT_DISABLED->isChecked(),
             cue_VEHICLE_CREDIT_AMOUNT->Value()}};
        const int paytype = dbcmb_finance_paytype->currentIndex();
        if (TransferCreditLimitMissing(limits, HasRight(QStringLiteral("cust_credit"), false), paytype > 0,
                                       m_paytypeKinds.value(paytype))) {
            // The refusal names the limit to fill in and puts the focus on it.
            TZCurrencyEdit *const edits[4] = {cue_STOCK_SERVICE_CREDIT_AMOUNT, cue_STOCK_CREDIT_AMOUNT,
                                              cue_SERVICE_CREDIT_AMOUNT, cue_VEHICLE_CREDIT_AMOUNT};
            const QString names[4] = {GetLangText(0, QStringLiteral("Hitelkeret (Raktár/Szerviz)")),
                                      GetLangText(4000246, QStringLiteral("Hitelkeret (Raktári)")),
                                      GetLangText(0, QStringLiteral("Hitelkeret (Szerviz)")),
                                      GetLangText(0, QStringLiteral("Hitelkeret (Gépjármű)"))};
            const int missing = qiro::partners::FirstUnsettledCreditLimit(limits);
            AppMessageDlg(GetLangText(4300133, QStringLiteral("Figyelem! Átutalásos fizetési mód melett hitelkeret "
                                                              "megadása kötelező!")) +
                              (missing >= 0 ? QStringLiteral("\n\n") + names[missing] : QString()),
                          mtError, mbOK);
            if (missing >= 0)
                edits[missing]->setFocus();
            else
                cb_CREDIT_MONITORING_DISABLED->setFocus();
            return false;
        }
        if (!validateOnServer() || !checkPdpStatement())
            return false;
    }
    TPartnerWriteContext ctx;
    ctx.insert = CurrentCusId == 0;
    ctx.cusId = CurrentCusId;
    ctx.siteCode = dm->OwnSiteData().code;
    // A changed or deleted further address makes a new version that holds the whole list.
    if (ts_cus_address->TakeNeedsNewVersion())
        CurrentVersionId = 0;
    const int versionBefore = CurrentVersionId;
    ctx.forceNewVersion = CurrentVersionId == 0;
    ctx.deleteDiffAccountRelation = m_deleteDiffAccountRelation;
    ctx.updateAllOtherCessnum = m_updateAllOtherCessnum;
    ctx.hasCreditRight = HasRight(QStringLiteral("cust_credit"), false);
    // New consents under the old dates: the user may move the permission to today, so
    // that the dates written are the renewed ones.
    if (pc_others->isTabVisible(pc_others->indexOf(ts_personal_data_protection)))
        confirmPdpDateRenewal();
    bool ok = false;
    try {
        m_stp->SetStoredProcName(QString());
        m_stp->SetStoredProcName(ctx.insert ? QStringLiteral("PKG_CUS.INSERT_CUSTOMER")
                                            : QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"));
        m_stp->SetParams(PartnerWriteParams(CardValues(), ctx));
        if (ctx.insert)
            m_stp->ParamByName(QStringLiteral("pCUS_ID")).paramType = qiro::ParamType::Output;
        m_stp->ExecProc();
        if (ctx.insert)
            CurrentCusId = m_stp->ParamByName(QStringLiteral("pCUS_ID")).value.toInt();
        TZRpcClientDBQuery q;
        q.SetSession(dm->GetAppSession());
        q.SetSql({QStringLiteral("SELECT cus_code, cusver(:akt_id) AS cus_version_id"), QStringLiteral("  FROM customer        "),
                  QStringLiteral(" WHERE cus_id = :akt_id")});
        q.ParamByName(QStringLiteral("akt_id"))->value = CurrentCusId;
        q.ParamByName(QStringLiteral("akt_id"))->dataType = ftInteger;
        q.Open();
        e_identifier->setText(q.FieldByName(QStringLiteral("cus_code"))->AsString());
        CurrentVersionId = q.FieldByName(QStringLiteral("cus_version_id"))->AsInteger();
        if (CurrentVersionId != versionBefore) {
            try {
                ts_cus_address->WriteAddresses(dm->GetAppSession(), CurrentVersionId);
            } catch (const EZClientDBError &) {
                // The new version holds part of the list: the next save makes another
                // version and writes the whole list again.
                CurrentVersionId = 0;
                AppMessageDlg(GetLangText(0, QStringLiteral("A címek nem kerültek tárolásra, mentse újra!")),
                              mtWarning, mbOK);
                throw;
            }
        }
        EmptyRecordId = 0;
        ok = true;
    } catch (const EZClientDBError &e) {
        if (e.ErrorCode() == -20900)
            Tdata_mod::ShowOraErrorFormatted(e.Message(), e.ErrorCode(), 1000996, QStringLiteral("%s"));
        else if (e.ErrorCode() == -20501)
            Tdata_mod::ShowOraErrorByTextId(e.Message(), e.ErrorCode(), 4000868);
        else if (!Tdata_mod::ShowRecordLockRefusal(e.Message()))
            cfShowError(this, e);
    }
    // A refused save leaves the card editing what the user typed, and the server saves
    // the partner only for the holder of its lock: the lock goes with the edit.
    if (ok && !keepEditing && m_locked) {
        dm->UnlockRecord(QStringLiteral("CUSTOMER"), CurrentCusId);
        m_locked = false;
    }
    // A new partner the card goes on editing is held like one opened for editing.
    if (ok && keepEditing && !m_locked && CurrentCusId != 0)
        m_locked = dm->LockRecord(QStringLiteral("CUSTOMER"), CurrentCusId,
                                  GetLangText(1001001, QStringLiteral("Customers")) + QStringLiteral(" - ") + CurrentName,
                                  GetLangText(1011093, QStringLiteral("The record is locked by another user!")));
    return ok;
}

QString TfrmCustomer::GetUniqueCustomerCode(const QString &code, int partnerId)
{
    Tdata_mod *dm = cfDm();
    if (!dm)
        return {};
    TZRpcClientDBStoredProc sp;
    sp.SetSession(dm->GetAppSession());
    sp.SetStoredProcName(QStringLiteral("PKG_CUS.GET_UNIQUE_CUSTOMER_CODE"));
    sp.ParamByName(QStringLiteral("pCODE")) = {QStringLiteral("pCODE"), ftString, qiro::ParamType::Input, code};
    sp.ParamByName(QStringLiteral("pSEPARATOR")) = {QStringLiteral("pSEPARATOR"), ftString, qiro::ParamType::Input,
                                                    QStringLiteral(".")};
    sp.ParamByName(QStringLiteral("pCUS_ID")) = {QStringLiteral("pCUS_ID"), ftInteger, qiro::ParamType::Input, partnerId};
    sp.ParamByName(QStringLiteral("Result")) = {QStringLiteral("Result"), ftString, qiro::ParamType::Output, QVariant()};
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        if (e.ErrorCode() != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(e.Message(), e.ErrorCode(), 1000996, QStringLiteral("%s"));
        return {};
    }
    return sp.ParamByName(QStringLiteral("Result")).value.toString();
}

void ShowCustomerRegister()
{
    if (!HasRight(QStringLiteral("customer_view"), false) && !HasRight(QStringLiteral("customer_editing"), false)) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowNoRightMsg(QStringLiteral("customer_view"));
        return;
    }
    auto *w = new TfrmCustomer(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->PresetSiteCustomerGroup();
    w->LoadDefaultSearchCriteria(false);
    w->show();
    w->e_search_full_name->setFocus();
}
