/*
 * Edits the contract discounts of one beneficiary, a partner group or a single partner. A change
 * of beneficiary clears the pages, and SelectStartPage opens the first page that has data. The
 * general, part and labour pages share the edit flag m_edit: Modify sets it, OK writes through
 * WriteDiscountData and reloads, Cancel reloads. Fixed prices have no edit mode; they are written
 * straight from their own dialog. Record ids and versions are read along with the values so that a
 * save can notice a change made by someone else. While m_loading is set, the signal handlers
 * ignore changes the code itself makes.
 */
#include "parts/master/discounts/contractdiscount.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/currencyinput.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/custypelink.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsguard.h"
#include "crm/customerevents.h"
#include "parts/master/discounts/discountattachments.h"
#include "parts/master/discounts/discountrows.h"
#include "parts/master/discounts/fixpriceedit.h"
#include "parts/master/discounts/multipliertypes.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

using namespace qiro::masterdata;

namespace {

QString cdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A value cell's row key, kind and change; the id (0: none) and version of the record it
// was read from.
enum CellRole { KeyRole = Qt::UserRole, KindRole, ChangedRole, RecordRole, VersionRole };

// The wide range lets negative percentages through as well; the 0 to 100 limit of the grid cells
// does not apply here. The spin box rounds its value to two decimals.
QDoubleSpinBox *cdPercent(QWidget *parent, const char *name)
{
    auto *e = new QDoubleSpinBox(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setRange(-1e6, 1e6);
    e->setDecimals(2);
    e->setSuffix(QStringLiteral(" %"));
    return e;
}

// No cell can be edited in place; a new value gets in through EditCell on a double click. A cell
// with a kind is a value cell and carries the key of its row, while kind 0 makes a plain text cell
// that EditCell passes over. A value cell therefore needs a kind other than 0.
QTableWidgetItem *cdCell(const QString &text, int key = 0, int kind = 0)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (kind) {
        item->setData(KeyRole, key);
        item->setData(KindRole, kind);
        item->setData(ChangedRole, false);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

QString cdNumber(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

// Translates the item data of the grouping combo into the key that a discount record is stored
// under. Mode 4 is served by the default branch, and so is the 0 of the empty entry. That does no
// harm, because loadArticleGrid returns on 0 before it asks, and the save then finds a grid
// without rows.
TContractKey ContractKeyOfMode(int mode)
{
    switch (mode) {
    case 1:
        return ckMargin;
    case 2:
        return ckArtgroup;
    case 3:
        return ckStatcode;
    default:
        return ckMarginRange;
    }
}

// Builds the form with m_loading set, so that handlers connected on the way do not react to first
// values. The beneficiary is set at the very end, when the connections are in place, because the
// handlers do the rest of the set-up.
TfrmContractDiscount::TfrmContractDiscount(int customerId, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmContractDiscount"));
    setWindowTitle(cdText(2102487, "Szerződéses engedmények"));
    m_loading = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Needed before buildGlobalPage, which names the own-margin edit by it. Later it goes along
    // with the records that are read and with those that are written.
    m_importerOwnMargin = dm && dm->GetSysParamFlag(QStringLiteral("importor_own_margin"));

    auto *beneficiary = new QGroupBox(cdText(2102489, "Kedvezményezett típus"), this);
    auto *benLayout = new QHBoxLayout(beneficiary);
    rbCustype = new QRadioButton(cdText(2102492, "&Partnercsoport"), beneficiary);
    rbCustype->setObjectName(QStringLiteral("rbCustype"));
    rbCustomer = new QRadioButton(cdText(2102493, "P&artner"), beneficiary);
    rbCustomer->setObjectName(QStringLiteral("rbCustomer"));
    dbcmbCustype = new QComboBox(beneficiary);
    dbcmbCustype->setObjectName(QStringLiteral("dbcmbCustype"));
    ceCustomer = new TZComboEdit(beneficiary);
    ceCustomer->setObjectName(QStringLiteral("ceCustomer"));
    // The address and the buttons beside it take the row's room: the name keeps room for
    // about twenty characters.
    ceCustomer->setMinimumWidth(ceCustomer->fontMetrics().averageCharWidth() * 20);
    // The customer's events, and its address beside the name.
    ZSpb_cusevents = NamedButton<TZButton>(beneficiary, "ZSpb_cusevents", 0, "!");
    ZSpb_cusevents->setEnabled(false);
    mCustomer = new QPlainTextEdit(beneficiary);
    mCustomer->setObjectName(QStringLiteral("mCustomer"));
    mCustomer->setReadOnly(true);
    mCustomer->setMaximumHeight(mCustomer->fontMetrics().lineSpacing() * 3 + 8);
    b_attachments = NamedButton<TZButton>(beneficiary, "b_attachments", 0, "Mellékletek");
    b_attachments->setEnabled(false);
    bLinkCustypeCustomer = NamedButton<TZButton>(beneficiary, "bLinkCustypeCustomer", 2102508,
                                                 "Partnercsoport - Partner összerendelések");
    for (QWidget *w : std::initializer_list<QWidget *>{rbCustype, dbcmbCustype, rbCustomer, ceCustomer,
                                                       ZSpb_cusevents, mCustomer, b_attachments, bLinkCustypeCustomer})
        benLayout->addWidget(w);

    pctrlDiscountMatrix = new QTabWidget(this);
    pctrlDiscountMatrix->setObjectName(QStringLiteral("pctrlDiscountMatrix"));
    tsGlobal = new QWidget(pctrlDiscountMatrix);
    tsArticle = new QWidget(pctrlDiscountMatrix);
    tsLabourPrice = new QWidget(pctrlDiscountMatrix);
    ts_fixart = new QWidget(pctrlDiscountMatrix);
    ts_fixhours = new QWidget(pctrlDiscountMatrix);
    pctrlDiscountMatrix->addTab(tsGlobal, cdText(2102496, "Egyéges engedmény"));
    pctrlDiscountMatrix->addTab(tsArticle, cdText(2102497, "Cikk engedmény"));
    pctrlDiscountMatrix->addTab(tsLabourPrice, cdText(2102498, "Munka engedmény"));
    pctrlDiscountMatrix->addTab(ts_fixart, cdText(1011412, "Cikk fix ár"));
    pctrlDiscountMatrix->addTab(ts_fixhours, cdText(1011413, "Munka fix ár"));
    buildGlobalPage();

    auto *articleTop = new QHBoxLayout;
    dbcmbArtGrouppingMode = new QComboBox(tsArticle);
    dbcmbArtGrouppingMode->setObjectName(QStringLiteral("dbcmbArtGrouppingMode"));
    // The item data is the mode number that ContractKeyOfMode translates. The list order differs
    // from the numbers, so a mode is selected with findData and not by position. The empty entry
    // with 0 means no grouping and leaves the grid empty.
    dbcmbArtGrouppingMode->addItem(QString(), 0);
    dbcmbArtGrouppingMode->addItem(cdText(2102527, "Statisztikai kód"), 3);
    dbcmbArtGrouppingMode->addItem(cdText(2102528, "Cikkcsoport"), 2);
    dbcmbArtGrouppingMode->addItem(cdText(2102529, "Árréskód"), 1);
    dbcmbArtGrouppingMode->addItem(cdText(2102605, "Árrés tartomány"), 4);
    dbcmbStatcodeType = new QComboBox(tsArticle);
    dbcmbStatcodeType->setObjectName(QStringLiteral("dbcmbStatcodeType"));
    auto *modeLabel = new QLabel(cdText(2102503, "&Cikkek csoportosítási alapja"), tsArticle);
    modeLabel->setBuddy(dbcmbArtGrouppingMode);
    auto *typeLabel = new QLabel(cdText(2102504, "&Stat. kód típus"), tsArticle);
    typeLabel->setBuddy(dbcmbStatcodeType);
    typeLabel->setObjectName(QStringLiteral("l_statcode_type"));
    articleTop->addWidget(modeLabel);
    articleTop->addWidget(dbcmbArtGrouppingMode);
    articleTop->addWidget(typeLabel);
    articleTop->addWidget(dbcmbStatcodeType);
    articleTop->addStretch(1);
    auto *articleLayout = new QVBoxLayout(tsArticle);
    articleLayout->addLayout(articleTop);
    buildGridPage(tsArticle, strgDiscountArticle, bArticleModify, bArticleOK, bArticleCancel, "Article");
    strgDiscountArticle->setColumnCount(4);
    strgDiscountArticle->setHorizontalHeaderLabels({cdText(1000150, "Kód"), cdText(1002049, "Megnevezés"),
                                                   cdText(2102523, "Pulti engedmény"),
                                                   cdText(2102524, "Szervíz cikk eng.")});
    // buildGridPage adds to the layout it finds on the page, so the layout has to exist before the
    // call. The page owns it from here on, which is why no pointer is kept.
    new QVBoxLayout(tsLabourPrice);
    buildGridPage(tsLabourPrice, strgDiscountLabourPrice, bLabourPriceModify, bLabourPriceOK, bLabourPriceCancel,
                  "LabourPrice");
    strgDiscountLabourPrice->setColumnCount(3);
    strgDiscountLabourPrice->setHorizontalHeaderLabels({cdText(1004017, "Munkadíj kategória"),
                                                       cdText(1000179, "Óradíj"),
                                                       cdText(2102525, "Szervíz munka eng.")});
    m_fixart = std::make_unique<TZRpcClientDBQuery>();
    m_fixhours = std::make_unique<TZRpcClientDBQuery>();
    m_fixartSource = std::make_unique<TDataSource>();
    m_fixhoursSource = std::make_unique<TDataSource>();
    buildFixedPage(ts_fixart, tv_fixart, m_fixart.get(), m_fixartSource.get(), true, B_fixart_new, B_fixart_mod,
                   b_fixart_del);
    buildFixedPage(ts_fixhours, tv_fixhours, m_fixhours.get(), m_fixhoursSource.get(), false, B_fixhours_new,
                   B_fixhours_mod, btn_fixhours_del);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(beneficiary);
    layout->addWidget(pctrlDiscountMatrix, 1);
    auto *close = NamedButton<TZButton>(this, "b_close", 1000037, "Close");
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    resize(900, 620);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    RunPartsAction(this, [this] {
        // The empty first entry carries 0, which CustypeId returns for no group. Other methods
        // clear the group by setting index 0 and rely on this entry being first.
        dbcmbCustype->addItem(QString(), 0);
        for (const QVariantMap &r : RegisterQueryRows(
                 QStringLiteral("select custype_id, code || ' ' || nvl(paramsname('CUSTYPE', :l, custype_id), "
                                "description) t from custype where deleted is null and standard_flag = 'R' order by t"),
                 {{QStringLiteral("l"), RegisterLanguageId()}}))
            dbcmbCustype->addItem(r.value(QStringLiteral("T")).toString(), r.value(QStringLiteral("CUSTYPE_ID")).toInt());
        dbcmbStatcodeType->addItem(QString(), 0);
        for (const QVariantMap &r : RegisterQueryRows(QStringLiteral(
                 "select statcodetype_id, nvl(paramsname('STATCODE_TYPE', 1, statcodetype_id), name) t from "
                 "statcode_type where deleted is null order by t")))
            dbcmbStatcodeType->addItem(r.value(QStringLiteral("T")).toString(),
                                       r.value(QStringLiteral("STATCODETYPE_ID")).toInt());
    });
    // The type selector belongs to the grouping by statistical code alone and appears when mode 3
    // is selected.
    dbcmbStatcodeType->setVisible(false);
    typeLabel->setVisible(false);

    // Without the right the buttons are hidden and not merely disabled, since setEdit goes on
    // enabling them. The Modify buttons are the way into edit mode, so m_edit then stays false and
    // EditCell ignores the double clicks.
    const bool editRight = HasRight(QStringLiteral("discounts_edit"), false);
    for (TZButton *b : {bGlobalModify, bGlobalOK, bGlobalCancel, bArticleModify, bArticleOK, bArticleCancel,
                        bLabourPriceModify, bLabourPriceOK, bLabourPriceCancel, B_fixart_new, B_fixart_mod,
                        b_fixart_del, B_fixhours_new, B_fixhours_mod, btn_fixhours_del})
        b->setVisible(editRight);

    connect(rbCustype, &QRadioButton::toggled, this, [this](bool on) {
        // A switch makes both radio buttons emit toggled, and only the one turned on acts. Below,
        // the partner id is dropped before clearAll, because clearAll ends in setEdit, which asks
        // beneficiaryChosen whether the Modify buttons may be enabled.
        if (!on || m_loading)
            return;
        m_customerId = 0;
        b_attachments->setEnabled(false);
        ZSpb_cusevents->setEnabled(false);
        mCustomer->clear();
        ceCustomer->clear();
        ceCustomer->setEnabled(false);
        dbcmbCustype->setEnabled(true);
        clearAll();
    });
    connect(rbCustomer, &QRadioButton::toggled, this, [this](bool on) {
        if (!on || m_loading)
            return;
        // Going back to the empty group runs that combo's own handler, which clears the pages but
        // opens none, as CustypeId is 0. A combo that already stood there emits nothing, so
        // clearAll is called here as well.
        dbcmbCustype->setCurrentIndex(0);
        dbcmbCustype->setEnabled(false);
        ceCustomer->setEnabled(true);
        clearAll();
    });
    connect(dbcmbCustype, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (m_loading)
            return;
        // What was shown for the former group goes first. The empty entry then leaves the pages
        // blank, while a real group opens the first page that has discounts.
        clearAll();
        if (CustypeId() != 0)
            RunPartsAction(this, [this] { SelectStartPage(); });
    });
    connect(ceCustomer, &TZCustomComboEdit::OnButtonClick, this, [this] {
        RunPartsAction(this, [this] {
            // The chooser gets a copy, so closing it without a choice leaves the present partner
            // as it is.
            int id = m_customerId;
            TCustomerChooseOptions options;
            options.CallerEdit = ceCustomer;
            options.InitialCusId = id;
            options.Owner = this;
            if (ChooseCustomer(id, options) && id != 0)
                SetBeneficiaryCustomer(id);
        });
    });
    // A name typed over the partner forgets it: the chooser takes the name on leaving.
    connect(ceCustomer, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        m_customerId = 0;
        mCustomer->clear();
        ZSpb_cusevents->setEnabled(false);
        b_attachments->setEnabled(false);
        clearAll();
        for (TZButton *b : {B_fixart_new, B_fixhours_new})
            b->setEnabled(beneficiaryChosen());
    });
    ChooseCustomerOnLeave(
        ceCustomer, close, [this] { return m_customerId != 0; }, [this] { ceCustomer->ClickButton(); });
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] {
        if (m_customerId > 0)
            RunPartsAction(this, [this] { ShowCustomerEvents(m_customerId); });
    });
    connect(b_attachments, &QPushButton::clicked, this, [this] {
        RunPartsAction(this, [this] {
            ShowDiscountContractAttachments(m_customerId, HasRight(QStringLiteral("discounts_edit"), false));
        });
    });
    // The partners of the chosen contract type, kept in the links window.
    connect(bLinkCustypeCustomer, &QPushButton::clicked, this, [this] {
        RunPartsAction(this, [this] { ShowCusTypeLinks(CustypeId(), QStringLiteral("R"), true, false, true); });
    });
    // pageChanged learns from m_page which page is being left, because the tab widget reports only
    // the new one. It has to be right before the first change is reported.
    m_page = pctrlDiscountMatrix->currentWidget();
    dbcmbArtGrouppingMode->installEventFilter(this);
    dbcmbStatcodeType->installEventFilter(this);
    connect(pctrlDiscountMatrix, &QTabWidget::currentChanged, this, [this](int index) {
        RunPartsAction(this, [this, index] { pageChanged(index); });
    });
    connect(dbcmbArtGrouppingMode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        dbcmbStatcodeType->setVisible(dbcmbArtGrouppingMode->currentData().toInt() == 3);
        // isVisibleTo tells whether the combo would show if its page did. isVisible would be false
        // whenever another tab is in front, and the label would then be hidden although the combo
        // comes up with the page.
        if (QWidget *label = tsArticle->findChild<QLabel *>(QStringLiteral("l_statcode_type")))
            label->setVisible(dbcmbStatcodeType->isVisibleTo(tsArticle));
        if (!m_loading)
            RunPartsAction(this, [this] { loadArticleGrid(); });
    });
    connect(dbcmbStatcodeType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_loading)
            RunPartsAction(this, [this] { loadArticleGrid(); });
    });
    // The linked sides: a change of one is the other's too.
    const QPair<QDoubleSpinBox *, QDoubleSpinBox *> pairs[] = {{ceSellDiscount, ceServicePartDiscount},
                                                               {ce_own_margin, ce_service_own_margin},
                                                               {ce_sell_multiplayer, ce_service_multiplayer}};
    // Each pair is connected in both directions. The comparison in the handler stops the echo: 5
    // typed on the counter side sets the service side to 5, whose own handler then finds the
    // counter side at 5 already and does nothing. With chk_counter_service off, the sides move
    // independently.
    for (const auto &[a, b] : pairs)
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}})
            connect(from, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this, to = to](double v) {
                if (!m_loading && chk_counter_service->isChecked() && to->value() != v)
                    to->setValue(v);
            });

    // From here on the handlers react. Checking one of the radio buttons below runs its toggled
    // handler, which clears the pages and settles which of the two beneficiary fields is enabled.
    // For a given partner, SetBeneficiaryCustomer then loads the name and opens the first page
    // with data.
    m_loading = false;
    setEdit(false);
    if (customerId != 0) {
        rbCustomer->setChecked(true);
        RunPartsAction(this, [this, customerId] { SetBeneficiaryCustomer(customerId); });
    } else {
        rbCustype->setChecked(true);
        ceCustomer->setEnabled(false);
    }
}

TfrmContractDiscount::~TfrmContractDiscount() = default;

void TfrmContractDiscount::buildGlobalPage()
{
    auto *counter = new QGroupBox(cdText(2102523, "Pulti engedmény"), tsGlobal);
    auto *c = new QFormLayout(counter);
    ceSellDiscount = cdPercent(counter, "ceSellDiscount");
    chk_own_margin_flag = new QCheckBox(cdText(1011489, "Saját árrés"), counter);
    chk_own_margin_flag->setObjectName(QStringLiteral("chk_own_margin_flag"));
    ce_own_margin = cdPercent(counter, m_importerOwnMargin ? "ce_own_margin_imp" : "ce_own_margin");
    ce_sell_multiplayer = cdPercent(counter, "ce_sell_multiplayer");
    c->addRow(cdText(2102497, "Cikk engedmény"), ceSellDiscount);
    c->addRow(chk_own_margin_flag, ce_own_margin);
    c->addRow(cdText(1012587, "Ár eltolás"), ce_sell_multiplayer);
    auto *service = new QGroupBox(cdText(1002132, "Szerviz engedmény"), tsGlobal);
    auto *s = new QFormLayout(service);
    ceServicePartDiscount = cdPercent(service, "ceServicePartDiscount");
    ceServiceWorkDiscount = cdPercent(service, "ceServiceWorkDiscount");
    ceServiceFCJDiscount = cdPercent(service, "ceServiceFCJDiscount");
    chk_service_own_margin_flag = new QCheckBox(cdText(1011489, "Saját árrés"), service);
    chk_service_own_margin_flag->setObjectName(QStringLiteral("chk_service_own_margin_flag"));
    ce_service_own_margin = cdPercent(service, "ce_service_own_margin");
    ce_service_multiplayer = cdPercent(service, "ce_service_multiplayer");
    ce_rent_discount = cdPercent(service, "ce_rent_discount");
    dbcmb_multiplayer = new QComboBox(service);
    dbcmb_multiplayer->setObjectName(QStringLiteral("dbcmb_multiplayer"));
    FillPriceMultiplierTypes(dbcmb_multiplayer);
    SelectPriceMultiplierType(dbcmb_multiplayer, QStringLiteral("SELL_PRICE"));
    s->addRow(cdText(2102497, "Cikk engedmény"), ceServicePartDiscount);
    s->addRow(cdText(1002199, "Service work discount"), ceServiceWorkDiscount);
    s->addRow(cdText(1001079, "Service FCJ discount"), ceServiceFCJDiscount);
    s->addRow(chk_service_own_margin_flag, ce_service_own_margin);
    s->addRow(cdText(1012587, "Ár eltolás"), ce_service_multiplayer);
    s->addRow(cdText(0, "Ár eltolás típus"), dbcmb_multiplayer);
    s->addRow(cdText(1013305, "Kölcsönzői engedmény"), ce_rent_discount);
    chk_counter_service = new QCheckBox(cdText(2102523, "Pulti engedmény") + QStringLiteral(" = ") +
                                            cdText(1002132, "Szerviz engedmény"),
                                        tsGlobal);
    chk_counter_service->setObjectName(QStringLiteral("chk_counter_service"));
    bGlobalModify = NamedButton<TZButton>(tsGlobal, "bGlobalModify", 1000033, "Modify");
    bGlobalOK = NamedButton<TZButton>(tsGlobal, "bGlobalOK", 1000035, "Ok");
    bGlobalCancel = NamedButton<TZButton>(tsGlobal, "bGlobalCancel", 1000036, "Cancel");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk_counter_service);
    buttons->addStretch(1);
    for (TZButton *b : {bGlobalModify, bGlobalOK, bGlobalCancel})
        buttons->addWidget(b);
    auto *groups = new QHBoxLayout;
    groups->addWidget(counter);
    groups->addWidget(service);
    auto *layout = new QVBoxLayout(tsGlobal);
    layout->addLayout(groups);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(bGlobalModify, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { bGlobalModifyClick(); }); });
    connect(bGlobalOK, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { bGlobalOKClick(); }); });
    connect(bGlobalCancel, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { cancelEdit(); }); });
    // An own margin stands instead of the part discount of its side; with the sides linked
    // both sides take it or leave it together.
    for (auto [box, other] : {std::pair{chk_own_margin_flag, chk_service_own_margin_flag},
                              std::pair{chk_service_own_margin_flag, chk_own_margin_flag}})
        connect(box, &QCheckBox::toggled, this, [this, box = box, other = other](bool on) {
            if (m_loading)
                return;
            // The rule is applied to the side whose box was toggled; the other side follows
            // through its own call of this handler when the sides are linked.
            applyOwnMarginRule(box == chk_service_own_margin_flag);
            // Setting the other box brings this handler up again with the roles exchanged. The
            // comparison ends it there, since both boxes then agree.
            if (chk_counter_service->isChecked() && other->isChecked() != on)
                other->setChecked(on);
            // The edit mode itself does not change here. setEdit is called again because the
            // own-margin edits are enabled by their boxes, one of which has just changed.
            setEdit(m_edit);
        });
    // A rental discount typed with the sides linked carries the counter part discount over.
    connect(ce_rent_discount, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] {
        if (!m_loading && chk_counter_service->isChecked())
            ceServicePartDiscount->setValue(ceSellDiscount->value());
    });
    // A part discount left with a value gives up the own margin of its side.
    for (QDoubleSpinBox *e : {ceSellDiscount, ce_rent_discount})
        connect(e, &QDoubleSpinBox::editingFinished, this, [this] {
            if (m_edit && ceSellDiscount->value() != 0)
                chk_own_margin_flag->setChecked(false);
        });
    connect(ceServicePartDiscount, &QDoubleSpinBox::editingFinished, this, [this] {
        // Taking the tick away runs the toggled handler, which sets the own margin to 0. A service
        // discount of 10 typed beside a ticked own margin of 15 thus ends as discount 10, box off,
        // margin 0. A discount left at 0 keeps the own margin.
        if (m_edit && ceServicePartDiscount->value() != 0)
            chk_service_own_margin_flag->setChecked(false);
    });
}

// Keeps at most one of two values per side: a ticked box sets the part discount to 0, an empty one
// sets the own margin to 0. With margin 15 and discount 5 on file, a ticked box leaves 15 and 0,
// an empty one 0 and 5. While the sides are linked, the zero passes on to the other side through
// the valueChanged handlers.
void TfrmContractDiscount::applyOwnMarginRule(bool service)
{
    QCheckBox *box = service ? chk_service_own_margin_flag : chk_own_margin_flag;
    if (box->isChecked())
        (service ? ceServicePartDiscount : ceSellDiscount)->setValue(0);
    else
        (service ? ce_service_own_margin : ce_own_margin)->setValue(0);
}

void TfrmContractDiscount::buildGridPage(QWidget *page, QTableWidget *&grid, TZButton *&modify, TZButton *&ok,
                                         TZButton *&cancel, const char *prefix)
{
    grid = new QTableWidget(page);
    grid->setObjectName(QStringLiteral("strgDiscount%1").arg(QLatin1String(prefix)));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    modify = NamedButton<TZButton>(page, QStringLiteral("b%1Modify").arg(QLatin1String(prefix)).toLatin1().constData(),
                                   1000033, "Modify");
    ok = NamedButton<TZButton>(page, QStringLiteral("b%1OK").arg(QLatin1String(prefix)).toLatin1().constData(), 1000035,
                               "Ok");
    cancel = NamedButton<TZButton>(page, QStringLiteral("b%1Cancel").arg(QLatin1String(prefix)).toLatin1().constData(),
                                   1000036, "Cancel");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (TZButton *b : {modify, ok, cancel})
        buttons->addWidget(b);
    // The cast relies on the constructor having given the page a QVBoxLayout; a page without a
    // layout, or with one of another class, must not be passed in.
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    // grid is a reference to a member of the form. The handlers outlive this call, so they keep a
    // plain copy of the pointer.
    QTableWidget *g = grid;
    connect(g, &QTableWidget::cellDoubleClicked, this, [this, g](int row, int column) {
        RunPartsAction(this, [this, g, row, column] { EditCell(g, row, column); });
    });
    connect(modify, &QPushButton::clicked, this, [this] { setEdit(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { cancelEdit(); }); });
    // Works because grid refers to the member itself: by now strgDiscountArticle already points to
    // the new table when the part page is being built. For the labour page the two pointers
    // differ, and OK is tied to the labour save.
    const bool article = g == strgDiscountArticle;
    connect(ok, &QPushButton::clicked, this, [this, article] {
        RunPartsAction(this, [this, article] { article ? bArticleOKClick() : bLabourPriceOKClick(); });
    });
}

// Prepares one fixed-price list without reading anything; loadFixed later sets the SQL and opens
// the query. The labour query there names its columns ARTNAME, FIXED_PRICE and SELLPRICE like the
// part query, so that the grids and FixedPriceClick can use the same field names for both.
void TfrmContractDiscount::buildFixedPage(QWidget *page, TZcxGridDBTableView *&view, TZRpcClientDBQuery *query,
                                          TDataSource *source, bool part, TZButton *&add, TZButton *&modify,
                                          TZButton *&remove)
{
    query->SetSession(RegisterSession());
    source->SetDataSet(query);
    if (part)
        view = PartsListGrid(page, "tv_fixart", source,
                             {{"ART_NUMBER", 1003103, "Finis code"}, {"ARTNAME", 1004320, "Part description"},
                              {"FIXED_PRICE", 1002026, "Net price"}, {"FIXED_PRICE_CURRENCY", 0, "deviza"},
                              {"SELLPRICE", 0, "Netto lista ár"}});
    else
        view = PartsListGrid(page, "tv_fixhours", source,
                             {{"ARTNAME", 1004320, "Part description"}, {"FIXED_PRICE", 1002026, "Net price"},
                              {"SELLPRICE", 0, "Netto lista ár"}});
    add = NamedButton<TZButton>(page, part ? "B_fixart_new" : "B_fixhours_new", 1000032, "New itm");
    modify = NamedButton<TZButton>(page, part ? "B_fixart_mod" : "B_fixhours_mod", 1000033, "Modify");
    remove = NamedButton<TZButton>(page, part ? "b_fixart_del" : "btn_fixhours_del", 1000034, "Delete");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (TZButton *b : {add, modify, remove})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(view, 1);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this, part] { RunPartsAction(this, [this, part] { FixedPriceClick(part, false); }); });
    connect(modify, &QPushButton::clicked, this, [this, part] { RunPartsAction(this, [this, part] { FixedPriceClick(part, true); }); });
    connect(remove, &QPushButton::clicked, this, [this, part] { RunPartsAction(this, [this, part] { FixedPriceDelete(part); }); });
}

int TfrmContractDiscount::CustypeId() const
{
    return dbcmbCustype->currentData().toInt();
}

bool TfrmContractDiscount::beneficiaryChosen() const
{
    // Group and partner are not held together, as choosing one resets the other. One id that is
    // not 0 is therefore enough.
    return CustypeId() != 0 || m_customerId != 0;
}

// Gives the key of the general record: head 1, which the queries here use for contract discounts,
// the beneficiary, and no grouping key. The grid methods start from it and add the key of their
// row, and the save methods add the values.
TDiscountValues TfrmContractDiscount::emptyValues() const
{
    TDiscountValues v;
    v.headId = 1;
    v.custypeId = CustypeId();
    v.cusId = m_customerId;
    v.importerOwnMargin = m_importerOwnMargin;
    return v;
}

void TfrmContractDiscount::SetBeneficiaryCustomer(int customerId)
{
    // Without m_loading, checking the radio button and resetting the group would run their
    // handlers, and those clear the pages and can load others while the partner is only half set.
    // The steps the handlers would do are therefore repeated here by hand.
    m_loading = true;
    rbCustomer->setChecked(true);
    dbcmbCustype->setCurrentIndex(0);
    dbcmbCustype->setEnabled(false);
    ceCustomer->setEnabled(true);
    m_customerId = customerId;
    b_attachments->setEnabled(customerId != 0);
    // Events and the address need a positive id. The name further down is looked up for whatever
    // id was given, and stays empty when no such customer is found.
    ZSpb_cusevents->setEnabled(customerId > 0);
    mCustomer->clear();
    if (customerId > 0)
        DisplayCustomer(customerId, 0, nullptr, mCustomer, ZSpb_cusevents);
    ceCustomer->setText(RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :c"),
                                         {{QStringLiteral("c"), customerId}})
                            .value(QStringLiteral("CUS_NAME"))
                            .toString());
    m_loading = false;
    // m_customerId is set by now, so the setEdit inside clearAll enables the Modify buttons for
    // the new partner. Clearing has to come before SelectStartPage, which relies on the grouping
    // combo standing at its empty entry.
    clearAll();
    SelectStartPage();
}

// Empties the pages but leaves the beneficiary alone. An open edit ends here without a question.
// m_loading keeps the zeros from being copied between linked sides and the grouping combo from
// loading a grid. It is false on return, whatever it was before, so a caller that still needs it
// must set it again. The link box is ticked because two sides full of zeros are equal.
void TfrmContractDiscount::clearAll()
{
    m_loading = true;
    for (QDoubleSpinBox *e : {ceSellDiscount, ce_own_margin, ce_sell_multiplayer, ceServicePartDiscount,
                              ceServiceWorkDiscount, ceServiceFCJDiscount, ce_service_own_margin,
                              ce_service_multiplayer, ce_rent_discount})
        e->setValue(0);
    chk_own_margin_flag->setChecked(false);
    chk_service_own_margin_flag->setChecked(false);
    chk_counter_service->setChecked(true);
    strgDiscountArticle->setRowCount(0);
    strgDiscountLabourPrice->setRowCount(0);
    dbcmbArtGrouppingMode->setCurrentIndex(0);
    m_fixart->Close();
    m_fixhours->Close();
    m_globalId = m_globalVersion = 0;
    m_loading = false;
    setEdit(false);
}

void TfrmContractDiscount::SelectStartPage()
{
    // The side of the beneficiary that is not chosen goes out as null, not as 0. The procedure
    // returns one count for each kind of discount, and the names below have to match its output
    // parameters.
    const QVariantMap counts = RunRegisterProc(
        QStringLiteral("GET_COUNT_OF_CONTRACT_DISC"),
        {{QStringLiteral("pcustype_id"), CustypeId() ? QVariant(CustypeId()) : QVariant()},
         {QStringLiteral("pcus_id"), m_customerId ? QVariant(m_customerId) : QVariant()}},
        {QStringLiteral("wCOUNT_GLOBAL"), QStringLiteral("wCOUNT_MARGIN"), QStringLiteral("wCOUNT_MARGIN_RANGE"),
         QStringLiteral("wCOUNT_ARTGROUP"), QStringLiteral("wCOUNT_STATCODE"), QStringLiteral("wCOUNT_LABOUR_CAT"),
         QStringLiteral("wCOUNT_LABOUR_FIX"), QStringLiteral("wCOUNT_PART_FIX")});
    const auto count = [&](const char *name) { return counts.value(QString::fromLatin1(name)).toInt(); };
    // The page is switched with m_loading set, so pageChanged merely notes the new page. The mode
    // is selected after m_loading is off, and the combo's handler then loads the grid. This needs
    // the combo to stand on another entry before, which clearAll has seen to.
    const auto mode = [this](int m) {
        m_loading = true;
        pctrlDiscountMatrix->setCurrentWidget(tsArticle);
        m_loading = false;
        dbcmbArtGrouppingMode->setCurrentIndex(dbcmbArtGrouppingMode->findData(m));
    };
    // pageChanged is called by hand because the tab widget emits nothing when the wanted page is
    // already in front. Setting the page under m_loading avoids a double load when it does emit.
    const auto page = [this](QWidget *p) {
        m_loading = true;
        pctrlDiscountMatrix->setCurrentWidget(p);
        m_loading = false;
        pageChanged(pctrlDiscountMatrix->currentIndex());
    };
    // The order of the tests is the order of preference, and the first count above 0 decides. With
    // no general record, three discounts by margin and two by labour category, the part page opens
    // in mode 1; the labour discounts are seen when the user goes to their page.
    if (count("wCOUNT_GLOBAL"))
        page(tsGlobal);
    else if (count("wCOUNT_MARGIN"))
        mode(1);
    else if (count("wCOUNT_MARGIN_RANGE"))
        mode(4);
    else if (count("wCOUNT_ARTGROUP"))
        mode(2);
    else if (count("wCOUNT_STATCODE"))
        mode(3);
    else if (count("wCOUNT_LABOUR_CAT"))
        page(tsLabourPrice);
    else if (count("wCOUNT_LABOUR_FIX"))
        page(ts_fixhours);
    else if (count("wCOUNT_PART_FIX"))
        page(ts_fixart);
    else {
        // A beneficiary without any discount gets the general page with the zeros of clearAll.
        // There is no record to load, and setEdit leaves Modify ready for entering the first one.
        m_loading = true;
        pctrlDiscountMatrix->setCurrentWidget(tsGlobal);
        m_loading = false;
        setEdit(false);
    }
}

// Asks what to do with an open edit and returns whether the page may be left. With no edit open it
// returns true at once. No drops the input and reloads the page, Cancel returns false, and Yes
// runs the save of the page. The page comes as an argument because the tab widget may already show
// the next one when this is asked.
bool TfrmContractDiscount::answerOpenEdit(QWidget *page)
{
    if (!m_edit)
        return true;
    const int answer = AppMessageDlg(cdText(1002275, "Save Changes - Are You Sure?"), mtConfirmation,
                                     mbYes | mbNo | mbCancel, mbYes);
    if (answer == mrYes) {
        if (page == tsGlobal)
            bGlobalOKClick();
        else if (page == tsArticle)
            bArticleOKClick();
        else if (page == tsLabourPrice)
            bLabourPriceOKClick();
        // A save that failed keeps its edit, and the user with it.
        return !m_edit;
    }
    if (answer == mrNo) {
        cancelEditOf(page);
        return true;
    }
    return false;
}

bool TfrmContractDiscount::eventFilter(QObject *watched, QEvent *event)
{
    // The grouping fields change the part grid: an open edit of it is answered first,
    // on the way in by key or by mouse.
    if (watched == dbcmbArtGrouppingMode || watched == dbcmbStatcodeType) {
        const bool press = event->type() == QEvent::MouseButtonPress;
        // A refused focus change leaves m_refusePress set, and the press that caused it arrives
        // next. It is swallowed once, and exchange resets the flag in the same step so that the
        // following click works normally.
        if (press && std::exchange(m_refusePress, false))
            return true;
        if ((press || event->type() == QEvent::FocusIn) && m_edit &&
            pctrlDiscountMatrix->currentWidget() == tsArticle) {
            bool free = true;
            RunPartsAction(this, [&] { free = answerOpenEdit(tsArticle); });
            if (!free) {
                strgDiscountArticle->setFocus();
                if (press)
                    return true;
                // The click that brought the focus opens no list.
                m_refusePress = true;
                // When the focus came by keyboard, no press follows to use up the flag. The zero
                // timer drops it as soon as the event loop runs again, so that a later click is
                // not lost.
                QTimer::singleShot(0, this, [this] { m_refusePress = false; });
            }
        }
    }
    return TZForm::eventFilter(watched, event);
}

void TfrmContractDiscount::pageChanged(int index)
{
    // m_page is moved on even when m_loading is set. Otherwise the next change would take a page
    // left long ago for the one being left, and ask about its edit.
    QWidget *left = m_page;
    m_page = pctrlDiscountMatrix->widget(index);
    if (m_loading)
        return;
    // The tab widget has already switched when the signal arrives, so staying means switching
    // back. That is done under m_loading, because the signal of the switch back must neither ask
    // again nor reload the page whose input is to be kept.
    if (left && left != m_page && !answerOpenEdit(left)) {
        m_loading = true;
        pctrlDiscountMatrix->setCurrentWidget(left);
        m_loading = false;
        m_page = left;
        return;
    }
    QWidget *page = m_page;
    // These two pages load at once and need to know for whom. The part page asks for the
    // beneficiary only when a grouping is chosen, and the fixed-price pages load regardless and
    // just disable New.
    if ((page == tsGlobal || page == tsLabourPrice) && !beneficiaryChosen()) {
        AppMessageDlg(cdText(2102526, "Kérem elobb válasszon Kedvezményezettet !"), mtWarning, mbOK);
        rbCustype->setChecked(true);
        return;
    }
    // The part page loads nothing here: its grid depends on the grouping, so the focus goes to
    // that combo and its handler does the loading.
    if (page == tsGlobal)
        loadGlobal();
    else if (page == tsArticle)
        dbcmbArtGrouppingMode->setFocus();
    else if (page == tsLabourPrice)
        loadLabourGrid();
    else if (page == ts_fixart || page == ts_fixhours)
        loadFixed();
}

// Reads the live contract records of the beneficiary, whatever their key, in one query, so a grid
// can match its rows in memory without a query for each. The nvl comparisons make null equal to
// null: for partner 57 the record must have cus_id 57 and no custype_id, so records of the
// partner's group do not get in.
QList<TDiscountValues> TfrmContractDiscount::beneficiaryRecords() const
{
    TZRpcClientDBQuery q;
    q.SetSession(RegisterSession());
    q.SetSql({DiscountRowsSql(), QStringLiteral("and d.discount_head_id = 1 and d.deleted is null"),
              QStringLiteral("and nvl(d.custype_id, 0) = nvl(:pcustype_id, 0) and nvl(d.cus_id, 0) = nvl(:pcus_id, 0)")});
    SetRegisterParam(q, QStringLiteral("langid"), RegisterLanguageId());
    SetRegisterParam(q, QStringLiteral("pcustype_id"), CustypeId() ? QVariant(CustypeId()) : QVariant());
    SetRegisterParam(q, QStringLiteral("pcus_id"), m_customerId ? QVariant(m_customerId) : QVariant());
    q.Open();
    QList<TDiscountValues> records;
    for (int r = 0; r < q.RecordCount(); ++r)
        records << DiscountValuesAt(&q, r, m_importerOwnMargin, false);
    return records;
}

namespace {

// Returns the first record with the same key, as DiscountDuplicates judges it. When there is none
// the result is a default record, and its id tells the callers that nothing is on file.
TDiscountValues cdRecordOf(const QList<TDiscountValues> &records, const TDiscountValues &key)
{
    for (const TDiscountValues &row : records)
        if (DiscountDuplicates(key, row))
            return row;
    return TDiscountValues();
}

} // namespace

// Asks the server afresh on each call, which is what WriteDiscountData needs just before a write.
// For many rows, read beneficiaryRecords once and use cdRecordOf.
TDiscountValues TfrmContractDiscount::findRecord(const TDiscountValues &key) const
{
    return cdRecordOf(beneficiaryRecords(), key);
}

// Sets the one key field that belongs to the grouping and leaves the others alone. The record
// passed in should come from emptyValues; a key left over from another grouping would make it
// match a different record.
void TfrmContractDiscount::setGridKey(TDiscountValues &v, TContractKey key, int id)
{
    switch (key) {
    case ckMargin:
        v.marginId = id;
        break;
    case ckArtgroup:
        v.artgroupId = id;
        break;
    case ckStatcode:
        v.statcodeId = id;
        break;
    case ckLabour:
        v.catId = id;
        break;
    case ckMarginRange:
        v.marginRangeId = id;
        break;
    }
}

// Notes in the cells which record their values came from and in what version. A row without a
// record gets the id of the default record, which still counts as read: a save can then tell that
// somebody has created the record in the meantime.
void TfrmContractDiscount::markRead(const QList<QTableWidgetItem *> &cells, const TDiscountValues &key,
                                    const QList<TDiscountValues> &records) const
{
    const TDiscountValues found = cdRecordOf(records, key);
    for (QTableWidgetItem *cell : cells) {
        cell->setData(RecordRole, found.id);
        cell->setData(VersionRole, found.rowVersion);
    }
}

TReadDiscount TfrmContractDiscount::readOf(const QTableWidgetItem *cell, const QString &name)
{
    TReadDiscount read;
    // A cell that markRead never touched has no data under RecordRole, and known stays false.
    // WriteDiscountData then compares neither id nor version. This is different from a stored id
    // of 0, which means that no record was there.
    read.known = cell->data(RecordRole).isValid();
    read.id = cell->data(RecordRole).toInt();
    read.version = cell->data(VersionRole).toInt();
    read.name = name;
    return read;
}

void TfrmContractDiscount::loadGlobal()
{
    const TDiscountValues found = findRecord(emptyValues());
    // The values are set one after another, and with linked sides each would be copied to the
    // other side at once. m_loading keeps the two sides as they are on file, and also holds back
    // the own-margin rule until Modify.
    m_loading = true;
    m_globalId = found.id;
    m_globalVersion = found.rowVersion;
    ceSellDiscount->setValue(found.sellDiscount);
    chk_own_margin_flag->setChecked(found.ownMargin);
    ce_own_margin->setValue(found.ownMarginValue);
    ce_sell_multiplayer->setValue(found.shiftStock);
    ceServicePartDiscount->setValue(found.servicePartDisc);
    chk_service_own_margin_flag->setChecked(found.serviceOwnMargin);
    ce_service_own_margin->setValue(found.serviceOwnMarginValue);
    ce_service_multiplayer->setValue(found.shiftService);
    ceServiceWorkDiscount->setValue(found.serviceWorkDisc);
    ceServiceFCJDiscount->setValue(found.serviceFcjDisc);
    ce_rent_discount->setValue(found.rentDisc);
    SelectPriceMultiplierType(dbcmb_multiplayer, found.id > 0 ? found.multiplierType : QString());
    // The link between the sides is not stored but derived: it is ticked when the three paired
    // values agree. Discounts 10 and 10, margins 0 and 0 and shifts 2 and 3 leave it off. Without
    // a record the values are all zero, and it is on.
    chk_counter_service->setChecked(found.sellDiscount == found.servicePartDisc &&
                                    found.ownMarginValue == found.serviceOwnMarginValue &&
                                    found.shiftStock == found.shiftService);
    m_loading = false;
    setEdit(false);
}

void TfrmContractDiscount::loadArticleGrid()
{
    strgDiscountArticle->setRowCount(0);
    const int mode = dbcmbArtGrouppingMode->currentData().toInt();
    if (mode == 0)
        return;
    if (!beneficiaryChosen()) {
        AppMessageDlg(cdText(2102526, "Kérem elobb válasszon Kedvezményezettet !"), mtWarning, mbOK);
        rbCustype->setChecked(true);
        // The combo goes back to its empty entry under m_loading, so that its handler does not
        // call this method again.
        m_loading = true;
        dbcmbArtGrouppingMode->setCurrentIndex(0);
        dbcmbStatcodeType->setVisible(false);
        if (QWidget *label = tsArticle->findChild<QLabel *>(QStringLiteral("l_statcode_type")))
            label->setVisible(false);
        m_loading = false;
        return;
    }
    // The four queries return the same columns: id, code or item, description, and the two
    // discounts as d1 for the counter and d2 for the service. Margins, part groups and statistical
    // codes that were deleted still appear while a live contract discount of any beneficiary or a
    // part refers to them. Margin ranges are listed only while not deleted.
    QString sql;
    switch (ContractKeyOfMode(mode)) {
    case ckMargin:
        sql = QStringLiteral("select margin_id id, code, description, GET_CONTRACT_DISC_BY_MARGIN(:t, :c, margin_id, "
                             "1) d1, GET_CONTRACT_DISC_BY_MARGIN(:t, :c, margin_id, 2) d2 from margin m where "
                             "deleted is null or exists (select 1 from discount d where d.margin_id = m.margin_id "
                             "and d.discount_head_id = 1 and d.deleted is null) or exists (select 1 from article a "
                             "where a.margin_id = m.margin_id and a.deleted is null) order by code, description");
        break;
    case ckArtgroup:
        sql = QStringLiteral("select artgroup_id id, code, description, GET_CONTRACT_DISC_BY_ARTGROUP(:t, :c, "
                             "artgroup_id, 1) d1, GET_CONTRACT_DISC_BY_ARTGROUP(:t, :c, artgroup_id, 2) d2 from "
                             "artgroup g where deleted is null or exists (select 1 from discount d where "
                             "d.artgroup_id = g.artgroup_id and d.discount_head_id = 1 and d.deleted is null) or "
                             "exists (select 1 from article a where a.artgroup_id = g.artgroup_id and a.deleted is "
                             "null) order by code, description");
        break;
    case ckStatcode:
        sql = QStringLiteral("select statcode_id id, statcode code, nvl(name, statcode) description, "
                             "GET_CONTRACT_DISC_BY_STATCODE(:t, :c, statcode_id, 1) d1, "
                             "GET_CONTRACT_DISC_BY_STATCODE(:t, :c, statcode_id, 2) d2 from user_statcode u where "
                             "statcodetype_id = :s and (deleted is null or exists (select 1 from discount d where "
                             "d.statcode_id = u.statcode_id and d.discount_head_id = 1 and d.deleted is null) or "
                             "exists (select 1 from article_statcode x where x.statcode_id = u.statcode_id)) order "
                             "by code, description");
        break;
    default:
        sql = QStringLiteral("select item_id id, code, description, GET_CONT_DISC_BY_MARGIN_RANGE(:t, :c, item_id, 1) "
                             "d1, GET_CONT_DISC_BY_MARGIN_RANGE(:t, :c, item_id, 2) d2 from code_list where "
                             "list_name = 'margin_ranges' and deleted is null order by description");
        break;
    }
    QList<QPair<QString, QVariant>> params{{QStringLiteral("t"), CustypeId() ? QVariant(CustypeId()) : QVariant()},
                                           {QStringLiteral("c"), m_customerId ? QVariant(m_customerId) : QVariant()}};
    // Only the query by statistical code has the type parameter; it is added on the evidence of
    // the SQL text, so the other queries are not sent a parameter they do not name.
    if (sql.contains(QLatin1String(":s")))
        params.append({QStringLiteral("s"), dbcmbStatcodeType->currentData().toInt()});
    const QList<QVariantMap> rows = RegisterQueryRows(sql, params);
    // The records the values stand for, so that a save knows what it read.
    const QList<TDiscountValues> records = beneficiaryRecords();
    const TContractKey kind = ContractKeyOfMode(mode);
    strgDiscountArticle->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const int key = rows[r].value(QStringLiteral("ID")).toInt();
        strgDiscountArticle->setItem(r, 0, cdCell(rows[r].value(QStringLiteral("CODE")).toString()));
        strgDiscountArticle->setItem(r, 1, cdCell(rows[r].value(QStringLiteral("DESCRIPTION")).toString()));
        strgDiscountArticle->setItem(r, 2, cdCell(cdNumber(rows[r].value(QStringLiteral("D1")).toDouble()), key, cvCounter));
        strgDiscountArticle->setItem(r, 3, cdCell(cdNumber(rows[r].value(QStringLiteral("D2")).toDouble()), key, cvService));
        // The general key plus the row's own id gives the key of the record behind this row. Both
        // value cells are marked with it, because one record holds the counter and the service
        // discount.
        TDiscountValues k = emptyValues();
        setGridKey(k, kind, key);
        markRead({strgDiscountArticle->item(r, 2), strgDiscountArticle->item(r, 3)}, k, records);
    }
}

// Works like loadArticleGrid with the labour category as the key. The hourly price is a cell
// without a kind and so cannot be edited; the discount in the last column is the one value a user
// can change.
void TfrmContractDiscount::loadLabourGrid()
{
    strgDiscountLabourPrice->setRowCount(0);
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select cat_id, description, hourprice, GET_CONTRACT_DISC_BY_LABOUR(:t, :c, cat_id) d from "
                       "labour_category l where deleted is null or exists (select 1 from discount d where d.cat_id = "
                       "l.cat_id and d.discount_head_id = 1 and d.deleted is null) order by description"),
        {{QStringLiteral("t"), CustypeId() ? QVariant(CustypeId()) : QVariant()},
         {QStringLiteral("c"), m_customerId ? QVariant(m_customerId) : QVariant()}});
    const QList<TDiscountValues> records = beneficiaryRecords();
    strgDiscountLabourPrice->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const int key = rows[r].value(QStringLiteral("CAT_ID")).toInt();
        strgDiscountLabourPrice->setItem(r, 0, cdCell(rows[r].value(QStringLiteral("DESCRIPTION")).toString()));
        strgDiscountLabourPrice->setItem(r, 1, cdCell(cdNumber(rows[r].value(QStringLiteral("HOURPRICE")).toDouble())));
        strgDiscountLabourPrice->setItem(r, 2, cdCell(cdNumber(rows[r].value(QStringLiteral("D")).toDouble()), key, cvLabour));
        TDiscountValues k = emptyValues();
        setGridKey(k, ckLabour, key);
        markRead({strgDiscountLabourPrice->item(r, 2)}, k, records);
    }
}

void TfrmContractDiscount::loadFixed()
{
    const QString beneficiary = QStringLiteral("d.discount_head_id = 1 and d.deleted is null and nvl(d.custype_id, 0) "
                                               "= nvl(:pcustype_id, 0) and nvl(d.cus_id, 0) = nvl(:pcus_id, 0)");
    m_fixart->Close();
    // A record belongs to the part list when it has a part, a fixed price other than 0 and no
    // labour category. The labour list is the mirror of this and takes its price from
    // fixed_price_service. That way one record cannot appear in both lists.
    m_fixart->SetSql({QStringLiteral("select d.discount_id, d.art_id, a.art_number, a.art_name artname, d.fixed_price, "
                                     "d.fixed_price_currency, sellprice_n(d.art_id, sysdate) sellprice from discount "
                                     "d, article a where a.art_id = d.art_id and ") +
                          beneficiary,
                      QStringLiteral("and nvl(d.fixed_price, 0) <> 0 and d.cat_id is null order by a.art_number")});
    m_fixhours->Close();
    m_fixhours->SetSql({QStringLiteral("select d.discount_id, d.cat_id, l.description artname, d.fixed_price_service "
                                       "fixed_price, l.hourprice sellprice from discount d, labour_category l where "
                                       "l.cat_id = d.cat_id and ") +
                            beneficiary,
                        QStringLiteral("and nvl(d.fixed_price_service, 0) <> 0 and d.art_id is null order by d.cat_id")});
    // Both lists are read whichever page is in front, because the buttons of both pages are set
    // below from the record counts.
    for (TZRpcClientDBQuery *q : {m_fixart.get(), m_fixhours.get()}) {
        SetRegisterParam(*q, QStringLiteral("pcustype_id"), CustypeId() ? QVariant(CustypeId()) : QVariant());
        SetRegisterParam(*q, QStringLiteral("pcus_id"), m_customerId ? QVariant(m_customerId) : QVariant());
        q->Open();
    }
    const bool chosen = beneficiaryChosen();
    for (TZButton *b : {B_fixart_new, B_fixhours_new})
        b->setEnabled(chosen);
    // Puts the focus back on the price that was opened for change. The first row is focused before
    // the search, so it stays when the id is 0 or no longer listed. A view row need not have the
    // same position in the query, so RowPosition translates it before the id is compared.
    for (const auto &[view, rows, id] : {std::tuple{tv_fixart, m_fixart.get(), m_fixartId},
                                         std::tuple{tv_fixhours, m_fixhours.get(), m_fixhoursId}}) {
        if (view->RowCount() == 0)
            continue;
        view->SetFocusedRowIndex(0);
        const TField *key = id > 0 ? rows->FindField(QStringLiteral("DISCOUNT_ID")) : nullptr;
        for (int row = 0; key && row < view->RowCount(); ++row)
            if (rows->ValueAt(view->RowPosition(row), key).toInt() == id) {
                view->SetFocusedRowIndex(row);
                break;
            }
    }
    B_fixart_mod->setEnabled(m_fixart->RecordCount() > 0);
    b_fixart_del->setEnabled(m_fixart->RecordCount() > 0);
    B_fixhours_mod->setEnabled(m_fixhours->RecordCount() > 0);
    btn_fixhours_del->setEnabled(m_fixhours->RecordCount() > 0);
}

void TfrmContractDiscount::setEdit(bool on)
{
    // Edit mode cannot be switched on without a beneficiary, so the save methods have somebody to
    // write for. The flag is shared by the general, part and labour pages, and their OK and Cancel
    // buttons are enabled together; answerOpenEdit sees to an open edit when the page is left.
    m_edit = on && beneficiaryChosen();
    for (QDoubleSpinBox *e : {ceSellDiscount, ce_sell_multiplayer, ceServicePartDiscount, ceServiceWorkDiscount,
                              ceServiceFCJDiscount, ce_service_multiplayer, ce_rent_discount})
        e->setEnabled(m_edit);
    // An own margin can be typed only beside its ticked box, since applyOwnMarginRule sets it to 0
    // without the tick.
    ce_own_margin->setEnabled(m_edit && chk_own_margin_flag->isChecked());
    ce_service_own_margin->setEnabled(m_edit && chk_service_own_margin_flag->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{chk_own_margin_flag, chk_service_own_margin_flag,
                                                       chk_counter_service, dbcmb_multiplayer})
        w->setEnabled(m_edit);
    const bool chosen = beneficiaryChosen();
    bGlobalModify->setEnabled(!m_edit && chosen);
    bArticleModify->setEnabled(!m_edit && chosen);
    bLabourPriceModify->setEnabled(!m_edit && chosen);
    for (TZButton *b : {bGlobalOK, bGlobalCancel, bArticleOK, bArticleCancel, bLabourPriceOK, bLabourPriceCancel})
        b->setEnabled(m_edit);
}

// The own-margin rule is applied after the edit has been opened, and it changes the form alone. A
// record with the own margin ticked and a discount of 5 therefore opens with a discount of 0; the
// file still says 5 until OK, and Cancel brings the 5 back.
void TfrmContractDiscount::bGlobalModifyClick()
{
    if (!beneficiaryChosen()) {
        AppMessageDlg(cdText(2102526, "Kérem elobb válasszon Kedvezményezettet !"), mtWarning, mbOK);
        return;
    }
    setEdit(true);
    // What a loaded record holds is brought in line with its own-margin boxes.
    applyOwnMarginRule(false);
    applyOwnMarginRule(true);
    ceSellDiscount->setFocus();
}

void TfrmContractDiscount::cancelEdit()
{
    cancelEditOf(pctrlDiscountMatrix->currentWidget());
}

// Takes the page as an argument, because after a change of tab the current page is no longer the
// one with the edit. Leaving edit mode and loading again replaces the typed values with those on
// file. The fixed-price pages have nothing to drop.
void TfrmContractDiscount::cancelEditOf(QWidget *page)
{
    setEdit(false);
    if (page == tsGlobal)
        loadGlobal();
    else if (page == tsArticle)
        loadArticleGrid();
    else if (page == tsLabourPrice)
        loadLabourGrid();
}

// Writes one record for the present beneficiary; the caller supplies the grouping key and the
// values. Head and beneficiary are filled in here, so they cannot differ from what the form shows.
// A refusal is thrown, not returned: true is the only result. read tells which state of the record
// the user saw, and makes the save fail if that state is gone.
bool TfrmContractDiscount::WriteDiscountData(TDiscountValues values, const TReadDiscount &read)
{
    values.headId = 1;
    values.custypeId = CustypeId();
    values.cusId = m_customerId;
    values.sitesUsed = false;
    values.maxDiscount = values.maxDiscountService = false;
    // The beneficiary's record of the same key is changed; without one a new one is made.
    values.id = 0;
    // The record is looked up by its key at this moment, not taken from what was loaded earlier.
    // The comparison below needs the present state, and a record created in the meantime must be
    // found.
    values.id = findRecord(values).id;
    // What the user changed was read from another state of the record: what was typed
    // stays, nothing is written, and the message names the record.
    const auto changedMeanwhile = [&read] {
        return Exception(FormatB(GetLangText(9665101, QStringLiteral("A(z) \"%s\" szerződéses engedményt "
                                                                     "időközben más módosította, ezért nem mentettük. "
                                                                     "Töltse be újra, és végezze el ismét a "
                                                                     "módosítást.")),
                                 {read.name}));
    };
    // Covers records that appeared or went away. Read without a record (0) and now found as 812
    // means that someone has created it; read as 812 and now 0 means that it was deleted. In both
    // cases the typed values rest on something that no longer holds.
    if (read.known && read.id != values.id)
        throw changedMeanwhile();
    QList<QPair<QString, QVariant>> params = WriteDiscountParams(values);
    for (auto &p : params)
        if (p.first == QLatin1String("psite_ids"))
            p.second = QStringLiteral(" ");
    // The version is sent when an existing record was read before. The id alone would not show
    // that someone has changed the values in the same record; that case comes back from the server
    // as error -20954 and is reported below in the same words as the id check.
    if (read.known && values.id > 0)
        params.append({QStringLiteral("prow_version"), read.version});
    // The server changes a discount only for the holder of its lock: the record is held
    // for the write, and one that the discount window holds open is not written over (the
    // failure keeps the edit open).
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString key = QString::number(values.id);
    // A new record has no id yet, so there is nothing to lock. For an existing one a failed lock
    // ends the save before anything is written, and the holder's name is added when it is known.
    if (values.id > 0) {
        QString holderInfo, holder;
        QDateTime since;
        if (!dm || !dm->TryLockRecord(QStringLiteral("DISCOUNT"), key,
                                      QStringLiteral("Szerződéses engedmények - %1").arg(values.id), holderInfo,
                                      holder, since, true))
            throw Exception(GetLangText(1011093, QStringLiteral("The record is locked by another user!")) +
                            (holder.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holder)));
    }
    // Gives the lock back on each way out from here, also when the write throws. The guard is
    // created after the lock has been obtained: a failed attempt leaves the method above and must
    // not release what someone else holds. dm cannot be null inside the test, because an id above
    // 0 has passed the check above.
    const auto unlock = qScopeGuard([&] {
        if (values.id > 0)
            dm->UnlockRecordGuid(QStringLiteral("DISCOUNT"), key, true);
    });
    try {
        RunRegisterProc(QStringLiteral("WRITE_DISCOUNT"), params);
    } catch (const EZClientDBError &e) {
        if (read.known && e.ErrorCode() == -20954)
            throw changedMeanwhile();
        // Other server errors go on unchanged to the caller.
        throw;
    }
    return true;
}

void TfrmContractDiscount::bGlobalOKClick()
{
    if (!m_edit)
        return;
    TDiscountValues v = emptyValues();
    v.sellDiscount = ceSellDiscount->value();
    v.ownMargin = chk_own_margin_flag->isChecked();
    v.ownMarginValue = ce_own_margin->value();
    v.shiftStock = ce_sell_multiplayer->value();
    v.servicePartDisc = ceServicePartDiscount->value();
    v.serviceOwnMargin = chk_service_own_margin_flag->isChecked();
    v.serviceOwnMarginValue = ce_service_own_margin->value();
    v.shiftService = ce_service_multiplayer->value();
    v.serviceWorkDisc = ceServiceWorkDiscount->value();
    v.serviceFcjDisc = ceServiceFCJDiscount->value();
    v.rentDisc = ce_rent_discount->value();
    v.multiplierType = PriceMultiplierTypeOf(dbcmb_multiplayer);
    // The id and version noted by loadGlobal go into the save. An id of 0 with known set says that
    // the user started from no record at all.
    TReadDiscount read;
    read.known = true;
    read.id = m_globalId;
    read.version = m_globalVersion;
    read.name = cdText(2102496, "Egyéges engedmény");
    // Throws when the save is refused. The two lines after it are then skipped, so edit mode and
    // the typed values stay. After a success, loadGlobal fetches the new id and version, which the
    // next save has to present.
    WriteDiscountData(v, read);
    setEdit(false);
    loadGlobal();
}

// Changes a value cell through a small input dialog. Outside edit mode, and on the text cells,
// whose kind reads as 0, a double click does nothing. The new value stays in the grid, marked as
// changed, until OK writes the row.
void TfrmContractDiscount::EditCell(QTableWidget *grid, int row, int column)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!m_edit || !item || item->data(KindRole).toInt() == 0)
        return;
    double value = item->text().toDouble();
    // The lower left corner of the cell in screen coordinates, so that the input opens right
    // beneath it even when the grid is scrolled.
    const QPoint at = grid->viewport()->mapToGlobal(grid->visualItemRect(item).bottomLeft());
    // The dialog keeps the value within 0 to 100.
    if (!InputCurrencyValue(value, at.x(), at.y(), QString(), 2, 0, 100, QString(), true))
        return;
    item->setText(cdNumber(value));
    item->setData(ChangedRole, true);
}

// Writes the changed rows one by one, each as a separate save. A refusal throws and ends the loop:
// the rows before it are already on file, the later ones are not, and edit mode stays on. OK can
// then be pressed again and takes up just the rows that are still marked.
void TfrmContractDiscount::bArticleOKClick()
{
    if (!m_edit)
        return;
    const TContractKey key = ContractKeyOfMode(dbcmbArtGrouppingMode->currentData().toInt());
    for (int r = 0; r < strgDiscountArticle->rowCount(); ++r) {
        QTableWidgetItem *counter = strgDiscountArticle->item(r, 2);
        QTableWidgetItem *service = strgDiscountArticle->item(r, 3);
        // One change is enough to write both values, since they share a record. With the counter
        // discount changed from 5 to 8 and the service discount left at 3, the record is sent with
        // 8 and 3.
        if (!counter->data(ChangedRole).toBool() && !service->data(ChangedRole).toBool())
            continue;
        TDiscountValues v = emptyValues();
        setGridKey(v, key, counter->data(KeyRole).toInt());
        v.sellDiscount = counter->text().toDouble();
        v.servicePartDisc = service->text().toDouble();
        // The state read is taken from the counter cell alone, as markRead gave both cells the
        // same id and version. Code and description form the name that a message about a meanwhile
        // changed record shows.
        WriteDiscountData(v, readOf(counter, strgDiscountArticle->item(r, 0)->text() + QStringLiteral(" - ") +
                                                 strgDiscountArticle->item(r, 1)->text()));
        // Written: a later refusal in this save leaves this row as it now stands.
        counter->setData(ChangedRole, false);
        service->setData(ChangedRole, false);
        // The write has given the record a new state. Without fresh marks, another change to this
        // row before the grid is reloaded would be compared with the old id and version and
        // refused as someone else's change.
        markRead({counter, service}, v, beneficiaryRecords());
    }
    setEdit(false);
    loadArticleGrid();
}

// The labour counterpart of bArticleOKClick, with one value for each row. The row-by-row order
// matters in the same way: marks are cleared and renewed right after each write, so that a later
// refusal does not have finished rows written twice.
void TfrmContractDiscount::bLabourPriceOKClick()
{
    if (!m_edit)
        return;
    for (int r = 0; r < strgDiscountLabourPrice->rowCount(); ++r) {
        QTableWidgetItem *cell = strgDiscountLabourPrice->item(r, 2);
        if (!cell->data(ChangedRole).toBool())
            continue;
        TDiscountValues v = emptyValues();
        v.catId = cell->data(KeyRole).toInt();
        v.serviceWorkDisc = cell->text().toDouble();
        WriteDiscountData(v, readOf(cell, strgDiscountLabourPrice->item(r, 0)->text()));
        cell->setData(ChangedRole, false);
        markRead({cell}, v, beneficiaryRecords());
    }
    setEdit(false);
    loadLabourGrid();
}

// Enters a new fixed price or changes the one selected in the list. The values go through local
// variables that EditFixedPrice fills, so a cancelled dialog changes nothing on file. After the
// write both lists are read again, and loadFixed looks for the remembered id.
void TfrmContractDiscount::FixedPriceClick(bool part, bool modify)
{
    if (!beneficiaryChosen()) {
        AppMessageDlg(cdText(2102526, "Kérem elobb válasszon Kedvezményezettet !"), mtWarning, mbOK);
        return;
    }
    TZRpcClientDBQuery *q = part ? m_fixart.get() : m_fixhours.get();
    int partId = 0, categoryId = 0;
    double price = 0;
    QString text, currency;
    if (modify) {
        if (!q->Active() || q->RecordCount() == 0)
            return;
        // A column that the query does not have gives an empty text, which turns into 0 as a
        // number. The part list has no CAT_ID and the labour list no ART_ID or currency, so one
        // block can serve both.
        const auto field = [q](const char *name) {
            const TField *f = q->FindField(QString::fromLatin1(name));
            return f ? f->AsString() : QString();
        };
        partId = field("ART_ID").toInt();
        categoryId = field("CAT_ID").toInt();
        price = field("FIXED_PRICE").toDouble();
        text = field("ART_NUMBER") + u' ' + field("ARTNAME");
        currency = field("FIXED_PRICE_CURRENCY");
    }
    // Kept because EditFixedPrice can put another part or category into the variables. The
    // comparison further down needs the key under which the old price is stored.
    const int oldPart = partId, oldCategory = categoryId;
    const TField *idField = q->Active() ? q->FindField(QStringLiteral("DISCOUNT_ID")) : nullptr;
    // 0 for a new price, so that nothing is taken for its predecessor and deleted.
    const int oldId = modify && idField ? idField->AsString().toInt() : 0;
    // The lists come back to the price opened for change.
    if (!modify)
        m_fixartId = m_fixhoursId = 0;
    else if (part)
        m_fixartId = oldId;
    else {
        m_fixhoursId = oldId;
        m_fixartId = 0;
    }
    if (!EditFixedPrice(part, partId, categoryId, price, text, currency, this))
        return;
    // A part (category) changed on Modify takes its old fixed price away.
    if (oldId > 0 && (part ? oldPart != partId : oldCategory != categoryId))
        deleteDiscount(oldId);
    TDiscountValues v = emptyValues();
    if (part) {
        // A contract's part price holds at the counter and in the workshop alike.
        v.artId = partId;
        v.fixedPrice = price;
        v.fixedPriceService = price;
        v.currency = currency;
    } else {
        // A labour price is kept in the service field alone, the one that the labour query in
        // loadFixed reads as fixed_price. Written to fixedPrice only, it would not appear in the
        // list.
        v.catId = categoryId;
        v.fixedPriceService = price;
    }
    WriteDiscountData(v);
    loadFixed();
}

// The record is marked and not removed: the queries of this form leave it out by testing deleted
// for null. The condition on the head keeps discounts of other kinds out of reach of this id. The
// block commits by itself, so the deletion stands before anything that follows it.
void TfrmContractDiscount::deleteDiscount(int discountId)
{
    TZRpcClientDBQuery work;
    work.SetSession(RegisterSession());
    work.SetSql({QStringLiteral("begin update discount set deleted = 'y' where discount_id = :pid and "
                                "discount_head_id = 1; commit; end;")});
    SetRegisterParam(work, QStringLiteral("pid"), discountId);
    work.ExecSQL();
}

void TfrmContractDiscount::FixedPriceDelete(bool part)
{
    TZRpcClientDBQuery *q = part ? m_fixart.get() : m_fixhours.get();
    if (!q->Active() || q->RecordCount() == 0)
        return;
    // No is the preset answer, so pressing Enter by habit deletes nothing.
    if (AppMessageDlg(cdText(1005355, "Valóban törli a kijelölt tételt?"), mtConfirmation, mbYes | mbNo, mbNo) !=
        mrYes)
        return;
    // The id comes from the record the query stands on, so it must be read before loadFixed closes
    // and reopens the lists.
    const TField *id = q->FindField(QStringLiteral("DISCOUNT_ID"));
    deleteDiscount(id ? id->AsString().toInt() : 0);
    loadFixed();
}

namespace {

// Either right is enough to open the form; without the edit right the constructor hides the
// buttons. The first test asks quietly, because a message about one missing right would be wrong
// for a user who has the other. Only when both are missing are they asked again with the message
// switched on.
bool cdRights()
{
    if (HasRight(QStringLiteral("discounts_edit"), false) || HasRight(QStringLiteral("discounts_read"), false))
        return true;
    HasRight(QStringLiteral("discounts_edit"), true);
    HasRight(QStringLiteral("discounts_read"), true);
    return false;
}

} // namespace

void ShowContractDiscounts(QWidget *owner)
{
    Q_UNUSED(owner)
    if (!cdRights())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // With discounts kept per site, this entry point explains why and opens nothing.
    if (dm && dm->GetSysParamFlag(QStringLiteral("uses_discount_site"))) {
        AppMessageDlg(cdText(1012939, "Figyelem, a telephelyenként különböző kedvezmény beállítása funkció bekapcsolt, "
                                      "így a szerződéses engedmények funkció nem használható.") +
                          QStringLiteral("\n\r Kérjük használja az akciós engedmények funkciót."),
                      mtWarning, mbOK);
        return;
    }
    // The 0 means no partner given, so the form starts on the partner group side with nothing
    // chosen.
    ShowModalForm([](QWidget *o) -> QDialog * { return new TfrmContractDiscount(0, o); });
}

void ShowContractDiscountsForCustomer(int customerId, QWidget *owner)
{
    Q_UNUSED(owner)
    if (!cdRights())
        return;
    // The partner id is captured by value and given to the constructor, which selects the partner
    // and opens the first page with discounts for it.
    ShowModalForm([customerId](QWidget *o) -> QDialog * { return new TfrmContractDiscount(customerId, o); });
}
