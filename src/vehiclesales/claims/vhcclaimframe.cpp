/*
 * Builds the claims list in two shapes, a modal register or chooser with filters and a list docked
 * into another form's panel, and runs its searches. CreateFrame makes the form and settles what is
 * visible and locked; LoadForOrder then turns the controls into a Criteria snapshot, has the query
 * built from it and loads the rows into mdSearch, which feeds the grid through dsSearch. An edited
 * filter closes that result through ClearResult, and UpdateButtons derives the buttons and
 * CurrentClaimId from the current row. The m_loading flag is shared by nearly all of this: while
 * it is set, changes made by code do not count as the user's edits.
 */
#include "vehiclesales/claims/vhcclaimframe.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/formhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/currency.h"
#include "masterdata/registers/invbookingcode.h"
#include "masterdata/sites/brands.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/logindialog.h"
#include "shell/lookupadapters.h"
#include "shell/searchfieldchoice.h"
#include "shell/zizdm.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/columndefviews.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace qiro::vhcclaim;

namespace {

QString vcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Strips the accelerator marks so that the caption can stand in the text describing the search. A
// label that was not found gives an empty caption.
QString vcCaption(const QLabel *label)
{
    return label ? label->text().remove(QLatin1Char('&')) : QString();
}

// Values below 1.0 count as an empty field and become an invalid QDate; the reset writes 0 for
// exactly that.
QDate vcDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

// The range captions, in the order of the presets.
const struct
{
    // Becomes part of the object names: SENDIN_DATE gives deSENDIN_DATE_FROM, deSENDIN_DATE_TO,
    // btnSENDIN_DATE and the label lb_deSENDIN_DATE, which Criteria looks up by name.
    const char *name;
    int id;
    const char *caption;
} kRanges[9] = {
    {"RECORDING_DATE", 2204580, "Rögzítés dátum"},
    {"LAST_MODIFY_DATE", 2204579, "Utolsó módosítás dátum"},
    {"SENDIN_DATE", 2205886, "Beküldés dátum"},
    {"PLAN_PERFORMANCE_DATE", 2205887, "Várható teljesítés dátum"},
    {"FACT_PERFORMANCE_DATE", 2205888, "Tényleges teljesítés dátum"},
    {"SELL_DATE", 1003353, "Eladás dátuma"},
    {"INV_VALUE_BY_DATE", 0, "Kapcsolt számla teljesítés d."},
    {"CUSTOMER_NOTIFICATION_DATE", 2205513, "Ügyfél értesítés dátum"},
    {"REPORTING_DATE", 2205516, "Lejelentés dátum"},
};

} // namespace

// Creates the data objects before the panels, because handlers connected in buildSearchPanel reach
// mdSearch through ClearResult. What depends on the caller, such as visibility, rights and
// columns, is left to CreateFrame.
TfrmVhcClaimFrame::TfrmVhcClaimFrame(QWidget *owner, TZRpcClientDBSession *session)
    : TZForm(owner), m_session(session)
{
    setObjectName(QStringLiteral("frmVhcClaimFrame"));
    setWindowTitle(vcText(2204549, "Jármű visszaigénylések / költségek"));
    resize(1200, 720);
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(session);
    // Neither the table nor its source is given an owner, so the destructor deletes both.
    mdSearch = new TZMemTable;
    mdSearch->Name = QStringLiteral("mdSearch");
    dsSearch = new TDataSource;
    dsSearch->SetDataSet(mdSearch);
    // -1 means that no preset belongs to the range; 0 and above is a preset that a saved set can
    // apply again.
    for (int &p : DatePreset)
        p = -1;

    auto *layout = new QVBoxLayout(this);
    pSearch = new QWidget(this);
    pSearch->setObjectName(QStringLiteral("pSearch"));
    buildSearchPanel();
    layout->addWidget(pSearch);
    tvSearch = new TZcxGridDBTableView(this);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetColumnFiltering(false);
    tvSearch->SetDataSource(dsSearch);
    tvSearch->installEventFilter(this);
    layout->addWidget(tvSearch, 1);
    // Has to run before the next lines, as it creates pSummary, pButtons and pButtonsOkCancel.
    buildButtons();
    layout->addWidget(pSummary);
    layout->addWidget(pButtons);
    layout->addWidget(pButtonsOkCancel);

    // Rows are focused several times while a result loads; LoadForOrder calls UpdateButtons itself
    // once it is done.
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            UpdateButtons();
    });
    // In a chooser a double click takes the row, like btnOk. Where btnOk is hidden, in the plain
    // register or a docked list, it opens the details.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        if (StandAlone && btnOk->isVisible())
            accept();
        else if (btnShow->isEnabled())
            btnShowClick();
    });
}

TfrmVhcClaimFrame::~TfrmVhcClaimFrame()
{
    // The grid is a child widget and outlives this body, so it is detached first; otherwise it
    // would keep pointing at a deleted source. The source goes before the table it refers to.
    tvSearch->SetDataSource(nullptr);
    delete dsSearch;
    delete mdSearch;
}

// The lambdas create a control together with its label, and name the label "lb_" plus the
// control's name. Criteria finds captions by that rule, so a control added in another way ends up
// without a caption in the search description.
void TfrmVhcClaimFrame::buildSearchPanel()
{
    auto *grid = new QGridLayout(pSearch);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0, column = 0;
    // A pair takes two grid columns: the third pair of a row lands in columns 4 and 5, after which
    // the next row begins.
    const auto place = [&](QLabel *label, QWidget *control) {
        grid->addWidget(label, row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
        label->setBuddy(control);
        // Three pairs a row: four with whole dates are wider than a 1366 px screen.
        if (++column == 3) {
            column = 0;
            ++row;
        }
    };
    const auto label = [this](const char *name, int id, const char *text) {
        auto *l = new QLabel(vcText(id, text), pSearch);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto combo = [&](TZComboEdit *&edit, const char *name, int id, const char *text) {
        edit = new TZComboEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        edit->SetCustomValue(0);
        QLabel *l = label((QByteArray("lb_") + name).constData(), id, text);
        place(l, edit);
        // The capture copies the pointer held by the reference parameter, so the member must
        // already be assigned, as it is above.
        connect(edit, &TZComboEdit::OnButtonClick, this, [this, edit] { FilterLookupClick(edit); });
        // A typed text is no chosen key.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            // Qt sends textEdited for the user's typing but not for setText, so a name written by
            // a chooser keeps its key. The empty value has to match the key's type: a string for
            // the order number, 0 for the others.
            edit->SetCustomValue(edit == cmbeOwnOrderNo ? QVariant(QString()) : QVariant(0));
            ClearResult();
        });
        // Leaving a typed text without a key asks the chooser.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            const QVariant key = edit->CustomValue();
            // Compared as text so that one test covers both kinds of empty key, the empty string
            // and the integer 0.
            const bool noKey = key.toString().isEmpty() || key.toString() == u"0";
            if (!m_loading && edit->isEnabled() && !edit->ReadOnly() && !edit->text().trimmed().isEmpty() && noKey)
                FilterLookupClick(edit);
        });
        return l;
    };
    const auto text = [&](QLineEdit *&edit, const char *name, int id, const char *caption) {
        edit = new QLineEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        QLabel *l = label((QByteArray("lb_") + name).constData(), id, caption);
        place(l, edit);
        connect(edit, &QLineEdit::textEdited, this, [this] { ClearResult(); });
        return l;
    };
    combo(cmbeOwnOrderNo, "cmbeOwnOrderNo", 2204535, "Saját rendeléssz.");
    // Replaces the 0 set by combo(), because this key is a basic data id held as a string.
    cmbeOwnOrderNo->SetCustomValue(QString());
    lFactoryOrderNo = text(eFactoryOrderNo, "eFactoryOrderNo", 2204536, "Gyári rendeléssz.");
    text(eVinNumber, "eVinNumber", 2204537, "Alvázszám");
    text(eRegistrationNumber, "eRegistrationNumber", 2204539, "Rendszám");
    text(eMotorSerialNumber, "eMotorSerialNumber", 2204538, "Motorszám");
    combo(cmbeBrand, "cmbeBrand", 2204540, "Márka");
    combo(cmbeModel, "cmbeModel", 2204541, "Modell");
    combo(cmbeClaimType, "cmbeClaimType", 2204581, "Típus");
    // The list itself is attached in CreateFrame; the key and list field names given here must
    // exist in that source.
    const auto checkCombo = [&](TZDBCheckComboBox *&box, const char *name, int id, const char *caption,
                                const char *key, const char *list) {
        box = new TZDBCheckComboBox(pSearch);
        box->setObjectName(QLatin1String(name));
        box->SetName(QLatin1String(name));
        box->SetKeyField(QLatin1String(key));
        box->SetListField(QLatin1String(list));
        box->SetNullValue(-1);
        place(label((QByteArray("lb_") + name).constData(), id, caption), box);
        connect(box, &TZDBLookupControl::OnKeyValueChanged, this, [this] { ClearResult(); });
    };
    checkCombo(dblcmbClaimKind, "dblcmbClaimKind", 2204582, "Státusz", "CLAIM_KIND_ID", "CLAIM_KIND_DESC");
    checkCombo(dblcmbSite, "dblcmbSite", 0, "Telephely", "SITE_ID", "SITE_NAME");
    text(eClaimDescription, "eClaimDescription", 1000155, "Megnevezés");
    text(eClaimMemo, "eClaimMemo", 2204585, "Megjegyzés");
    combo(cmbeModifyUser, "cmbeModifyUser", 2204578, "Ügyintéző");
    combo(cmbeCustomer, "cmbeCustomer", 0, "Partner");
    combo(cmbeCurrency, "cmbeCurrency", 1005017, "Devizanem");
    lbBookingCode = combo(cmbeBookingCode, "cmbeBookingCode", 1003116, "Jogcím");
    const auto amounts = [&](TZCurrencyEdit *&from, TZCurrencyEdit *&to, const char *name, int id,
                             const char *caption) {
        auto *box = new QWidget(pSearch);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        from = new TZCurrencyEdit(box);
        from->setObjectName(QStringLiteral("%1_FROM").arg(QLatin1String(name)));
        to = new TZCurrencyEdit(box);
        to->setObjectName(QStringLiteral("%1_TO").arg(QLatin1String(name)));
        h->addWidget(from);
        h->addWidget(new QLabel(QStringLiteral("-"), box));
        h->addWidget(to);
        // One label serves both edits and carries the bare name, lb_cuePRICE_NE, while the edits
        // end in _FROM and _TO. That is why Criteria passes the name for amounts instead of
        // deriving it from a control.
        place(label((QByteArray("lb_") + name).constData(), id, caption), box);
        for (TZCurrencyEdit *e : {from, to})
            connect(e, &QLineEdit::textEdited, this, [this] { ClearResult(); });
    };
    amounts(cuePRICE_NE_FROM, cuePRICE_NE_TO, "cuePRICE_NE", 2205892, "Terv összeg (NE)");
    amounts(cuePRICE_FACT_NE_FROM, cuePRICE_FACT_NE_TO, "cuePRICE_FACT_NE", 2205893, "Tény összeg (NE)");
    for (int i = 0; i < 9; ++i) {
        auto *box = new QWidget(pSearch);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        DateFrom[i] = new TZDateEdit(box);
        DateFrom[i]->setObjectName(QStringLiteral("de%1_FROM").arg(QLatin1String(kRanges[i].name)));
        DateTo[i] = new TZDateEdit(box);
        DateTo[i]->setObjectName(QStringLiteral("de%1_TO").arg(QLatin1String(kRanges[i].name)));
        DateButton[i] = new QPushButton(QStringLiteral("&---"), box);
        DateButton[i]->setObjectName(QStringLiteral("btn%1").arg(QLatin1String(kRanges[i].name)));
        DateButton[i]->setAutoDefault(false);
        DateButton[i]->setMaximumWidth(36);
        h->addWidget(DateFrom[i]);
        h->addWidget(new QLabel(QStringLiteral("-"), box));
        h->addWidget(DateTo[i]);
        h->addWidget(DateButton[i]);
        place(label((QByteArray("lb_de") + kRanges[i].name).constData(), kRanges[i].id, kRanges[i].caption), box);
        connect(DateButton[i], &QPushButton::clicked, this, [this, i] { btnDateIntervalClick(i); });
        // Both ends of a range share one preset, so a change to either one clears it. While
        // m_loading is set the dates come from code, and the preset that produced them has to
        // survive.
        for (TZDateEdit *e : {DateFrom[i], DateTo[i]})
            connect(e, &TZCustomMaskEdit::OnChange, this, [this, i] {
                if (m_loading)
                    return;
                // A date typed by hand is no preset.
                DatePreset[i] = -1;
                ClearResult();
            });
    }

    auto *boxes = new QHBoxLayout;
    // A tri-state box starts in the middle, meaning no restriction, and gets that state before the
    // handler is connected.
    const auto check = [&](QCheckBox *&box, const char *name, int id, const char *caption, bool tristate,
                           QLayout *into) {
        box = new QCheckBox(vcText(id, caption), pSearch);
        box->setObjectName(QLatin1String(name));
        box->setTristate(tristate);
        if (tristate)
            box->setCheckState(Qt::PartiallyChecked);
        into->addWidget(box);
        // Unlike textEdited, stateChanged also fires when code sets the box, hence the check of
        // m_loading.
        connect(box, &QCheckBox::stateChanged, this, [this] {
            if (!m_loading)
                ClearResult();
        });
    };
    check(cbClosedToo, "cbClosedToo", 0, "Lezártak is", true, boxes);
    check(cbClaim, "cbClaim", 4000906, "Igény", false, boxes);
    check(cbCost, "cbCost", 4000907, "Költség", false, boxes);
    check(cbIncoming, "cbIncoming", 1011190, "Bejövő", false, boxes);
    check(cbOutgoing, "cbOutgoing", 1011191, "Kimenő", false, boxes);
    gbclaimdirection = new QGroupBox(pSearch);
    gbclaimdirection->setObjectName(QStringLiteral("gbclaimdirection"));
    auto *category = new QHBoxLayout(gbclaimdirection);
    check(cbClaimDirect, "cbClaimDirect", 0, "Szállítói engedmények", false, category);
    check(cbClaimIndirect, "cbClaimIndirect", 0, "Közvetett bevételek (egyéb)", false, category);
    boxes->addWidget(gbclaimdirection);
    check(chkManualBonificationsOnly, "chkManualBonificationsOnly", 0, "Csak kézi jóváírások", false, boxes);
    check(chkExpiredPerformance, "chkExpiredPerformance", 0, "Lejárt teljesítések", false, boxes);
    check(chkDelayedPerformance, "chkDelayedPerformance", 0, "Késett teljesítések", false, boxes);
    auto *boxes2 = new QHBoxLayout;
    check(chkVHC_DISCOUNT_BASE_MOD_ITEM, "chkVHC_DISCOUNT_BASE_MOD_ITEM", 4300049,
          "Jármű engedmény alap ármódosító tétel", true, boxes2);
    check(chkBookedClaims, "chkBookedClaims", 0, "Könyvelendő igények", true, boxes2);
    check(chkBookedOpen, "chkBookedOpen", 0, "Belső bizonylat eltér a realizált értéktől", true, boxes2);
    check(chkIMPHasDealerFile, "chkIMPHasDealerFile", 2060594, "Dealer feltöltött UGK állományt importőrnek", true,
          boxes2);
    // This already runs the handlers above. It is harmless because mdSearch exists by now and is
    // not open, so ClearResult returns at once.
    for (QCheckBox *b : {cbClaim, cbCost, cbIncoming, cbOutgoing, cbClaimDirect, cbClaimIndirect})
        b->setChecked(true);
    btnSearch = new QPushButton(vcText(0, "Keres"), pSearch);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    b_criteria_delete = new QPushButton(vcText(0, "Alap.felt.betöltés"), pSearch);
    b_criteria_delete->setObjectName(QStringLiteral("b_criteria_delete"));
    btnDefineFields = new QPushButton(vcText(1003197, "Define"), pSearch);
    btnDefineFields->setObjectName(QStringLiteral("btnDefineFields"));
    b_sscsave = new QPushButton(vcText(0, "Feltétel &mentése"), pSearch);
    b_sscsave->setObjectName(QStringLiteral("b_sscsave"));
    btn_feltetelek = new QPushButton(vcText(0, "Feltételek"), pSearch);
    btn_feltetelek->setObjectName(QStringLiteral("btn_feltetelek"));
    for (QPushButton *b : {btnSearch, b_criteria_delete, btnDefineFields, b_sscsave, btn_feltetelek}) {
        b->setAutoDefault(false);
        boxes2->addWidget(b);
    }
    boxes2->addStretch();
    // The 27 pairs fill rows 0 to 8 and leave row at 9, so the two lines of boxes go to rows 10
    // and 11 across all six columns. Incrementing first also keeps them off a row that is only
    // partly filled.
    grid->addLayout(boxes, ++row, 0, 1, 6);
    grid->addLayout(boxes2, ++row, 0, 1, 6);
    // Hidden, yet it holds the chosen columns: ChosenFields reads it for the grid, the query and
    // the saved set, and the column dialog writes to it.
    lboxFields = new QListWidget(pSearch);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setVisible(false);
    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    dlistdiagFields->Sorted = false;
    dlistdiagFields->ScrSorted = false;
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
}

// Makes the action bar, the OK/Close bar and the totals bar. Every button is created in every
// mode; CreateFrame hides what a mode does not use and UpdateButtons enables the rest by row and
// right.
void TfrmVhcClaimFrame::buildButtons()
{
    pButtons = new QWidget(this);
    pButtons->setObjectName(QStringLiteral("pButtons"));
    auto *h = new QHBoxLayout(pButtons);
    h->setContentsMargins(0, 0, 0, 0);
    const auto button = [](QWidget *parent, QHBoxLayout *into, const char *name, int id, const char *text) {
        auto *b = new QPushButton(vcText(id, text), parent);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        into->addWidget(b);
        return b;
    };
    btnNew = button(pButtons, h, "btnNew", 0, "Új");
    btnModify = button(pButtons, h, "btnModify", 0, "Módosít");
    btnCloseStatus = button(pButtons, h, "btnCloseStatus", 2204592, "Lezárás");
    btnShow = button(pButtons, h, "btnShow", 1003986, "Részletek");
    btnHistory = button(pButtons, h, "btnHistory", 0, "Napló");
    btnPrint = button(pButtons, h, "btnPrint", 1010063, "Nyomtatás");
    btnShowCard = button(pButtons, h, "btnShowCard", 0, "Jármű karton");
    btnVoucher = button(pButtons, h, "btnVoucher", 0, "Belső bizonylat");
    btnFunctions = button(pButtons, h, "btnFunctions", 4000035, "&Egyéb funkciók");
    // QPushButton::setMenu does not take ownership, so the button is made the menu's parent.
    pmnFunctions = new QMenu(btnFunctions);
    pmnFunctions->setObjectName(QStringLiteral("pmnFunctions"));
    const auto item = [this](QAction *&action, const char *name, const QString &caption) {
        action = pmnFunctions->addAction(caption);
        action->setObjectName(QLatin1String(name));
    };
    item(miImporterDealerClaimsRecalc, "miImporterDealerClaimsRecalc",
         vcText(0, "Dealeri visszaigénylések átszámolása"));
    item(miImporterDealerClaimsInvoice, "miImporterDealerClaimsInvoice",
         vcText(0, "Dealeri visszaigénylések számlázása"));
    item(miApprove, "miApprove", QStringLiteral("\"Jóváhagyott\" státusz beállítás"));
    item(miRefuse, "miRefuse", QStringLiteral("\"Elutasított\" státusz beállítás"));
    btnFunctions->setMenu(pmnFunctions);
    chkSelectAll = new QCheckBox(vcText(0, "Mindent kijelöl"), pButtons);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    h->addWidget(chkSelectAll);
    h->addStretch();

    pButtonsOkCancel = new QWidget(this);
    pButtonsOkCancel->setObjectName(QStringLiteral("pButtonsOkCancel"));
    auto *ok = new QHBoxLayout(pButtonsOkCancel);
    ok->setContentsMargins(0, 0, 0, 0);
    ok->addStretch();
    btnOk = button(pButtonsOkCancel, ok, "btnOk", 4200065, "&Kiválaszt");
    btnClose = button(pButtonsOkCancel, ok, "btnClose", -30088, "Kilép");

    pSummary = new QWidget(this);
    pSummary->setObjectName(QStringLiteral("pSummary"));
    auto *sum = new QHBoxLayout(pSummary);
    sum->setContentsMargins(0, 0, 0, 10);
    const auto total = [this, sum](TZCurrencyEdit *&edit, const char *name, int id, const char *caption) {
        sum->addWidget(new QLabel(vcText(id, caption), pSummary));
        edit = new TZCurrencyEdit(pSummary);
        edit->setObjectName(QLatin1String(name));
        // Display fields: UpdateTotals fills them after a load.
        edit->setReadOnly(true);
        sum->addWidget(edit);
    };
    total(ceSendInPrice, "ceSendInPrice", 0, "Beküldött igények");
    total(cePaidPrice, "cePaidPrice", 0, "Jóváírások");
    total(ceReturnedPrice, "ceReturnedPrice", 0, "Elutasítva");
    total(ceOtherPrice, "ceOtherPrice", 0, "Fennmaradó igény");
    sum->addStretch();

    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { btnModifyClick(); });
    connect(btnShow, &QPushButton::clicked, this, [this] { btnShowClick(); });
    connect(btnCloseStatus, &QPushButton::clicked, this, [this] { btnCloseStatusClick(); });
    connect(btnVoucher, &QPushButton::clicked, this, [this] { btnCreateVoucherClick(); });
    connect(btnHistory, &QPushButton::clicked, this, [this] { btnHistoryClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnShowCard, &QPushButton::clicked, this, [this] { btnShowCardClick(); });
    connect(miImporterDealerClaimsRecalc, &QAction::triggered, this, [this] { miImporterDealerClaimsRecalcClick(); });
    connect(miImporterDealerClaimsInvoice, &QAction::triggered, this, [this] { miImporterDealerClaimsInvoiceClick(); });
    // Approving and refusing share one handler and differ in the flag alone.
    connect(miApprove, &QAction::triggered, this, [this] { miApproveClick(true); });
    connect(miRefuse, &QAction::triggered, this, [this] { miApproveClick(false); });
    // Ends the exec() in ChooseVhcClaims, which then reads the selected rows from the form while
    // it still exists.
    connect(btnOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(chkSelectAll, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            tvSearch->SelectAll();
        else
            tvSearch->ClearSelection();
    });
}

// Builds the form and then fits it to the caller. The order matters: members first, then the
// lists, the locked boxes, and the default criteria or columns last. With a parentPanel the form
// becomes that panel's child; without one the caller owns it, as ChooseVhcClaims does with a
// unique_ptr.
TfrmVhcClaimFrame *TfrmVhcClaimFrame::CreateFrame(QWidget *owner, QWidget *parentPanel, int vehicleKind,
                                                  int claimCostKind, int direction, int category,
                                                  BeforeChange beforeChange, AfterChange afterChange, bool standAlone,
                                                  bool mayInsert, bool mayModify, bool closedTooEnabled,
                                                  TZRpcClientDBSession *session)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module every flag reads as false, so the optional parts stay hidden.
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    auto *f = new TfrmVhcClaimFrame(owner, session ? session : (dm ? dm->GetAppSession() : nullptr));
    // Stays set until the form is complete, so that filling the controls does not act as the
    // user's edits.
    f->m_loading = true;
    f->chkVHC_DISCOUNT_BASE_MOD_ITEM->setVisible(flag("use_vhc_discount_items"));
    // The asked kind is kept beside the resolved one: setKindBoxes works from what was asked, the
    // claim type chooser from the result.
    f->AskedClaimCostKind = claimCostKind;
    f->ClaimCostKind = ResolveVhcClaimCostKind(claimCostKind, flag("vhc_claim_enabled"), flag("vhc_cost_enabled"));
    f->VehicleKind = vehicleKind;
    f->Direction = direction;
    f->Category = category;
    f->m_beforeChange = std::move(beforeChange);
    f->m_afterChange = std::move(afterChange);
    // The filters' lists, every row chosen.
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        f->dblcmbSite->SetListSource(lookups->GetSiteDS(QString(), QString(), 0));
    if (EnsureDmVHC()) {
        TdmVHC *vhc = TdmVHC::Instance();
        // The query is shared through the data module and may already be open from an earlier
        // form.
        if (!vhc->qryClaimKind->Active())
            vhc->qryClaimKind->Open();
        f->dblcmbClaimKind->SetListSource(vhc->dsClaimKind);
    }
    // Must follow SetListSource, since there are no rows to check before it, and precede the
    // default criteria, which may narrow the choice.
    for (TZDBCheckComboBox *box : {f->dblcmbClaimKind, f->dblcmbSite}) {
        qiro::CheckComboOf access(box);
        SelectAllLookupRows(&access);
    }
    f->MayInsert = mayInsert;
    f->MayModify = mayModify;
    f->StandAlone = standAlone;
    f->pSearch->setVisible(standAlone);
    f->pButtonsOkCancel->setVisible(standAlone);
    // The totals belong to a deal's claims.
    f->pSummary->setVisible(!standAlone && claimCostKind == 1);
    f->cbClosedToo->setEnabled(closedTooEnabled);
    f->cbClosedToo->setCheckState(Qt::PartiallyChecked);
    // Orders have a factory number for vehicle kind 1 only, so the filter is greyed out for other
    // kinds.
    f->lFactoryOrderNo->setEnabled(vehicleKind == 1);
    f->eFactoryOrderNo->setEnabled(vehicleKind == 1);
    f->setKindBoxes();
    f->btnOk->setVisible(standAlone);
    f->tvSearch->SetMultiSelect(standAlone);
    f->chkSelectAll->setVisible(standAlone);
    f->btnShowCard->setVisible(standAlone);
    const bool importer = dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
    f->btnFunctions->setVisible(importer);
    f->chkIMPHasDealerFile->setVisible(importer);
    f->gbclaimdirection->setVisible(importer);
    f->miImporterDealerClaimsRecalc->setVisible(!standAlone);
    // Overrides the checked state given in buildSearchPanel: category 0 leaves both boxes empty, 1
    // checks the first and 2 the second.
    f->cbClaimDirect->setChecked(category == 1);
    f->cbClaimIndirect->setChecked(category == 2);
    // A register opens with the user's default criteria.
    if (standAlone) {
        f->LoadDefaultCriteria();
    } else {
        // A docked list has no search panel on screen, so it takes the default columns without
        // reading a saved set.
        f->FillFieldLists();
        f->BuildGridColumns();
    }
    if (parentPanel) {
        // Turns the dialog into an ordinary child widget; otherwise it would open as a window of
        // its own instead of filling the panel.
        f->setWindowFlags(Qt::Widget);
        f->setParent(parentPanel);
        if (parentPanel->layout())
            parentPanel->layout()->addWidget(f);
        f->layout()->setContentsMargins(0, 0, 0, 0);
        // setParent hides a widget, so it has to be shown again. LoadForOrder also does nothing
        // while the form is invisible.
        f->show();
    }
    // Hiding these controls does not take them out of the search: Criteria reads them as they
    // stand.
    const bool booking = flag("vhc_claim_booking_enabled");
    f->btnVoucher->setVisible(booking);
    f->cmbeBookingCode->setVisible(booking);
    f->lbBookingCode->setVisible(booking);
    f->chkBookedClaims->setVisible(booking);
    f->chkBookedOpen->setVisible(booking);
    f->m_loading = false;
    // No result is open yet, so this disables the row buttons and makes btnSearch the default.
    f->UpdateButtons();
    return f;
}

// Sets the boxes from the caller's request. Asked kind 1 checks cbClaim, clears cbCost and locks
// both unless the parameter vhc_claim_all_sign_enabled is on; direction 2 leaves cbOutgoing alone
// checked and locks the pair regardless. Any other value checks both boxes and does not touch
// their enabled state. Reset later respects the locks by skipping disabled boxes.
void TfrmVhcClaimFrame::setKindBoxes()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool allSigns = dm && dm->GetSysParamFlag(QStringLiteral("vhc_claim_all_sign_enabled"));
    if (AskedClaimCostKind == 1 || AskedClaimCostKind == 2) {
        cbClaim->setChecked(AskedClaimCostKind == 1);
        cbCost->setChecked(AskedClaimCostKind == 2);
        cbClaim->setEnabled(allSigns);
        cbCost->setEnabled(allSigns);
    } else {
        cbClaim->setChecked(true);
        cbCost->setChecked(true);
    }
    if (Direction == 1 || Direction == 2) {
        cbIncoming->setChecked(Direction == 1);
        cbOutgoing->setChecked(Direction == 2);
        cbIncoming->setEnabled(false);
        cbOutgoing->setEnabled(false);
    } else {
        cbIncoming->setChecked(true);
        cbOutgoing->setChecked(true);
    }
}

// Puts the default columns back into the list and the dialog; the defaults differ between the
// register and a docked list.
void TfrmVhcClaimFrame::FillFieldLists()
{
    InitColumnDefFieldLists(lboxFields, dlistdiagFields, VhcClaimColumns(), VhcClaimDefaultColumns(StandAlone));
}

// Columns are identified by their caption, so the result is valid in the current language; saved
// sets store places instead.
QStringList TfrmVhcClaimFrame::ChosenFields() const
{
    return ChosenColumnCaptions(lboxFields);
}

void TfrmVhcClaimFrame::BuildGridColumns()
{
    // The register shows the wait window while its columns are made; a docked list does not.
    RebuildColumnDefViews(VhcClaimColumns(), ChosenFields(), tvSearch, nullptr, nullptr, dsSearch,
                          StandAlone ? this : nullptr);
}

// A cancelled dialog changes nothing. Otherwise the open result is closed before the columns are
// rebuilt, because its query was made for the former choice.
void TfrmVhcClaimFrame::btnDefineFieldsClick()
{
    if (!AskChosenColumns(dlistdiagFields, lboxFields))
        return;
    ClearResult();
    BuildGridColumns();
}

// Copies the controls into a plain structure without touching the database. Each filter carries
// its caption and shown text beside the value, so the query builder can also describe the search
// in words.
qiro::vhcclaim::TVhcClaimCriteria TfrmVhcClaimFrame::Criteria() const
{
    TVhcClaimCriteria c;
    c.vehicleKind = VehicleKind;
    c.standAlone = StandAlone;
    c.language = ZizLanguageId();
    // Depends on the "lb_" naming of buildSearchPanel; renaming a control without its label gives
    // an empty caption.
    const auto captionOf = [this](QWidget *control) {
        return vcCaption(pSearch->findChild<QLabel *>(QStringLiteral("lb_") + control->objectName()));
    };
    const auto textOf = [&](QLineEdit *edit) {
        return qiro::TSearchTextFilter{captionOf(edit), edit->text().trimmed()};
    };
    // Text and key both go along: a typed text without a key arrives with key 0.
    const auto keyOf = [&](TZComboEdit *edit) {
        return qiro::TSearchKeyFilter{captionOf(edit), edit->text(), edit->CustomValue().toInt()};
    };
    const auto selectionOf = [&](TZDBCheckComboBox *box) {
        const qiro::CheckComboOf checked(box);
        // With nothing checked the filter stays empty, so no IN list is built from zero values.
        if (checked.CheckedCount() == 0)
            return qiro::TSearchSelectionFilter{};
        return qiro::TSearchSelectionFilter{captionOf(box), LookupSelectionInClause(checked),
                                            LookupSelectionCaption(checked)};
    };
    const auto amountOf = [&](TZCurrencyEdit *from, TZCurrencyEdit *to, const char *name) {
        return qiro::TSearchAmountFilter{
            vcCaption(pSearch->findChild<QLabel *>(QStringLiteral("lb_") + QLatin1String(name))),
            from->Value(), to->Value(), from->text(), to->text()};
    };
    const auto checkOf = [](QCheckBox *box) {
        return qiro::TSearchCheckFilter{box->text().remove(QLatin1Char('&')), box->isChecked()};
    };
    const auto triOf = [](QCheckBox *box) {
        // The same coding as in the saved sets: -1 undecided, 1 checked, 0 unchecked.
        return box->checkState() == Qt::PartiallyChecked ? -1 : box->checkState() == Qt::Checked ? 1 : 0;
    };
    c.ownOrderNo = {captionOf(cmbeOwnOrderNo), cmbeOwnOrderNo->text(), cmbeOwnOrderNo->CustomValue().toString()};
    c.factoryOrderNo = textOf(eFactoryOrderNo);
    c.vin = textOf(eVinNumber);
    c.registration = textOf(eRegistrationNumber);
    c.engineNumber = textOf(eMotorSerialNumber);
    c.description = textOf(eClaimDescription);
    c.memo = textOf(eClaimMemo);
    c.brand = keyOf(cmbeBrand);
    c.model = keyOf(cmbeModel);
    c.claimType = keyOf(cmbeClaimType);
    c.user = keyOf(cmbeModifyUser);
    c.bookingCode = keyOf(cmbeBookingCode);
    c.currency = keyOf(cmbeCurrency);
    c.customer = keyOf(cmbeCustomer);
    c.claimKinds = selectionOf(dblcmbClaimKind);
    c.sites = selectionOf(dblcmbSite);
    c.plan = amountOf(cuePRICE_NE_FROM, cuePRICE_NE_TO, "cuePRICE_NE");
    c.fact = amountOf(cuePRICE_FACT_NE_FROM, cuePRICE_FACT_NE_TO, "cuePRICE_FACT_NE");
    // Must follow the order of kRanges, as the two are joined by index alone: entry 6,
    // INV_VALUE_BY_DATE, fills invoicePerformance. A swap would still compile but filter on the
    // wrong date.
    qiro::TSearchDateFilter *ranges[9] = {&c.recording,          &c.lastModify,           &c.sendIn,
                                          &c.planPerformance,    &c.factPerformance,      &c.sell,
                                          &c.invoicePerformance, &c.customerNotification, &c.reporting};
    for (int i = 0; i < 9; ++i)
        *ranges[i] = {vcCaption(pSearch->findChild<QLabel *>(QStringLiteral("lb_de") + QLatin1String(kRanges[i].name))),
                      vcDate(DateFrom[i]), vcDate(DateTo[i]), DateFrom[i]->text(), DateTo[i]->text()};
    c.closedToo = cbClosedToo->checkState() == Qt::PartiallyChecked ? -1 : cbClosedToo->isChecked() ? 1 : 0;
    c.discountBaseItem = triOf(chkVHC_DISCOUNT_BASE_MOD_ITEM);
    c.bookedClaims = triOf(chkBookedClaims);
    c.bookedOpen = triOf(chkBookedOpen);
    c.dealerFile = triOf(chkIMPHasDealerFile);
    c.manualOnly = checkOf(chkManualBonificationsOnly);
    c.expired = checkOf(chkExpiredPerformance);
    c.delayed = checkOf(chkDelayedPerformance);
    c.claim = checkOf(cbClaim);
    c.cost = checkOf(cbCost);
    c.incoming = checkOf(cbIncoming);
    c.outgoing = checkOf(cbOutgoing);
    // isHidden tells whether the box itself was hidden, as CreateFrame does outside an importer's
    // system. isVisible would also be false in a docked list, where the whole panel is hidden.
    if (!gbclaimdirection->isHidden()) {
        c.direct = checkOf(cbClaimDirect);
        c.indirect = checkOf(cbClaimIndirect);
    }
    return c;
}

// The one path by which rows are loaded, for the search button as well as for a form that docks
// the list. It stores the order and the rights, runs the search and then brings the totals, the
// focused row and the buttons up to date.
void TfrmVhcClaimFrame::LoadForOrder(const QString &basicDataId, const QString &ownOrderNumber,
                                     const QString &engineNumber, bool mayInsert, bool mayModify)
{
    // A list that is not on screen skips the query and leaves its members as they were, so the
    // call has to be repeated once it is visible.
    if (!isVisible())
        return;
    m_loading = true;
    cmbeOwnOrderNo->setText(ownOrderNumber);
    cmbeOwnOrderNo->SetCustomValue(basicDataId);
    m_basicDataId = basicDataId;
    EngineNumber = engineNumber;
    MayInsert = mayInsert;
    MayModify = mayModify;
    // Covers the early return below and an exception from the search; a flag left set would make
    // the filters stop clearing the result.
    const auto done = qScopeGuard([this] { m_loading = false; });
    // The query is built from the chosen columns, so at least one is needed.
    if (lboxFields->count() == 0) {
        AppMessageDlg(vcText(1011267, "Nincs megjelenítendő mező kiválasztva"), mtInformation, mbOK);
        return;
    }
    std::unique_ptr<Tfrm_Connecting> wait;
    // A docked list loads without a wait window, and so does a program that has no QApplication.
    if (StandAlone && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(vcText(1000900, "Adatok betöltése..."));
        wait->show();
        // Draws at once; the event loop does not run again before the search starts.
        wait->repaint();
    }
    // Remembered before the reload, because UpdateButtons below sets CurrentClaimId from the new
    // result.
    const int previous = CurrentClaimId;
    mdSearch->Close();
    CriteriaText.clear();
    // Reads the controls, so the order number and key have to be written into cmbeOwnOrderNo
    // beforehand, as done above.
    const TVhcClaimQuery q = BuildVhcClaimSearch(Criteria(), ChosenFields());
    CriteriaText = q.description;
    // A grid the user can search in keeps its order; another is ordered by its first column.
    if (!tvSearch->IncSearchItem)
        SortByFirstVisibleColumn(tvSearch);
    LoadSearchResult(*m_query, q.sql, q.params, mdSearch, tvSearch, dsSearch);
    tvSearch->ClearSelection();
    if (!mdSearch->IsEmpty()) {
        mdSearch->First();
        tvSearch->SetFocusedRowIndex(0);
    }
    // Released before the row is restored, so that focusing it is handled like any other row
    // change.
    m_loading = false;
    UpdateTotals();
    // The row worked on last stays focused.
    if (previous > 0 && mdSearch->Locate(QStringLiteral("CLAIM_ID"), previous, {}))
        tvSearch->SetFocusedRowIndex(tvSearch->FocusedRowIndex());
    UpdateButtons();
    // Closed before the message, which would otherwise appear together with the wait window. A
    // docked list says nothing when it is empty.
    wait.reset();
    if (mdSearch->IsEmpty() && StandAlone)
        AppMessageDlg(vcText(1008416, "Nem talált adatot"), mtInformation, mbOK);
    if (StandAlone)
        tvSearch->setFocus();
}

// Feeds the current order, engine number and rights back in, so a refresh goes through the same
// steps as a first load.
void TfrmVhcClaimFrame::Reload()
{
    LoadForOrder(cmbeOwnOrderNo->CustomValue().toString(), cmbeOwnOrderNo->text(), EngineNumber, MayInsert,
                 MayModify);
}

void TfrmVhcClaimFrame::btnSearchClick()
{
    // Enter can press the default button while the cursor is still in a filter. Moving the focus
    // ends that edit, so a typed name without a key goes to its chooser before the search reads
    // it.
    btnSearch->setFocus();
    Reload();
}

// Called by the filter handlers so that rows found by other criteria do not stay on screen. It
// does nothing during loading, so code that must close the result at that time calls
// mdSearch->Close() itself. UpdateButtons then resets CurrentClaimId to 0.
void TfrmVhcClaimFrame::ClearResult()
{
    if (m_loading || !mdSearch->Active())
        return;
    mdSearch->Close();
    UpdateButtons();
}

// Adds up the loaded rows, not the selected ones. With a closed table the list is empty and the
// fields show the totals of no rows.
void TfrmVhcClaimFrame::UpdateTotals()
{
    QList<TVhcClaimRow> rows;
    if (mdSearch->Active()) {
        // The loop leaves the table at its end, so the record number is noted and restored;
        // otherwise the current claim would change.
        const int keep = mdSearch->RecNo();
        for (mdSearch->First(); !mdSearch->Eof(); mdSearch->Next())
            rows.append({mdSearch->FieldByName(QStringLiteral("CLAIM_KIND_ID"))->AsInteger(),
                         mdSearch->FieldByName(QStringLiteral("NETTO_PRICE"))->AsFloat(),
                         mdSearch->FieldByName(QStringLiteral("NETTO_PRICE_FACT"))->AsFloat()});
        if (keep > 0)
            mdSearch->SetRecNo(keep);
    }
    const TVhcClaimTotals t = VhcClaimTotals(rows);
    ceSendInPrice->SetValue(t.sentIn);
    cePaidPrice->SetValue(t.credited);
    ceReturnedPrice->SetValue(t.refused);
    ceOtherPrice->SetValue(t.remaining);
}

// Has to run whenever the result is opened or closed or another row is focused: besides the
// buttons it sets CurrentClaimId, which the next load uses to find the row again.
void TfrmVhcClaimFrame::UpdateButtons()
{
    const bool any = mdSearch->Active() && !mdSearch->IsEmpty();
    CurrentClaimId = any ? mdSearch->FieldByName(QStringLiteral("CLAIM_ID"))->AsInteger() : 0;
    // A claim with an empty STATUS is open. Testing any first keeps the field from being read on a
    // closed or empty table.
    const bool open = any && mdSearch->FieldByName(QStringLiteral("STATUS"))->AsString().isEmpty();
    btnNew->setEnabled(MayInsert);
    btnModify->setEnabled(MayModify && open);
    // Available for closed claims too, as the same button reopens them; its caption follows the
    // state. Modifying needs an open claim.
    btnCloseStatus->setEnabled(MayModify && any);
    btnCloseStatus->setText(any && !open ? vcText(2204593, "Visszanyitás") : vcText(2204592, "Lezárás"));
    for (QPushButton *b : {btnShow, btnShowCard, btnHistory, btnVoucher})
        b->setEnabled(any);
    btnPrint->setEnabled(any);
    // Enter takes the row when there is a result and starts the search when there is none.
    btnOk->setDefault(any);
    btnSearch->setDefault(!any);
}

QStringList TfrmVhcClaimFrame::SelectedClaimIds() const
{
    QStringList ids;
    GridSelectedFieldValues(tvSearch, QStringLiteral("CLAIM_ID"), ids);
    return ids;
}

// Empties the filters first and then loads the default set, so values the set does not touch do
// not linger from the former search.
void TfrmVhcClaimFrame::b_criteria_deleteClick()
{
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    // Closed directly, because ClearResult returns while m_loading is set.
    mdSearch->Close();
    for (QCheckBox *b : {cbClaim, cbCost, cbIncoming, cbOutgoing})
        if (b->isEnabled())
            b->setChecked(true);
    // An order fixed by ChooseVhcClaims is disabled and therefore survives the reset.
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        cmbeOwnOrderNo->clear();
        cmbeOwnOrderNo->SetCustomValue(QString());
    }
    for (QLineEdit *e : {eFactoryOrderNo, eVinNumber, eRegistrationNumber, eMotorSerialNumber, eClaimDescription,
                         eClaimMemo})
        e->clear();
    for (TZComboEdit *e : {cmbeClaimType, cmbeBrand, cmbeModel, cmbeModifyUser, cmbeCustomer, cmbeBookingCode,
                           cmbeCurrency}) {
        e->clear();
        e->SetCustomValue(0);
    }
    // As in a new form, every row is checked again, not none.
    for (TZDBCheckComboBox *box : {dblcmbClaimKind, dblcmbSite}) {
        qiro::CheckComboOf access(box);
        SelectAllLookupRows(&access);
    }
    for (TZCurrencyEdit *e : {cuePRICE_NE_FROM, cuePRICE_NE_TO, cuePRICE_FACT_NE_FROM, cuePRICE_FACT_NE_TO})
        e->SetValue(0);
    for (QCheckBox *b : {chkManualBonificationsOnly, chkExpiredPerformance, chkDelayedPerformance})
        b->setChecked(false);
    chkVHC_DISCOUNT_BASE_MOD_ITEM->setCheckState(Qt::PartiallyChecked);
    for (int i = 0; i < 9; ++i) {
        DatePreset[i] = -1;
        DateFrom[i]->SetDate(0);
        DateTo[i]->SetDate(0);
    }
    LoadDefaultCriteria();
    // Needed because the table was closed without ClearResult; the row buttons would otherwise
    // stay enabled.
    UpdateButtons();
}

// The dialog writes the dates straight into the two edits. With m_loading set, their change
// handlers do not wipe the preset that is stored afterwards.
void TfrmVhcClaimFrame::btnDateIntervalClick(int range)
{
    int preset = DatePreset[range];
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    if (ShowDateIntervalDialog(vcText(kRanges[range].id, kRanges[range].caption), DateFrom[range], DateTo[range],
                               preset)) {
        DatePreset[range] = preset;
        // Released early, since ClearResult would return without closing anything. After a
        // cancelled dialog the guard releases it instead.
        m_loading = false;
        ClearResult();
    }
}

// Opens the chooser that belongs to the field, from its button or when a typed text is left
// without a key. The typed text goes along as the starting value, and text and key are written
// together so that they keep naming the same record.
void TfrmVhcClaimFrame::FilterLookupClick(TZComboEdit *edit)
{
    QString name = edit->text();
    const int current = edit->CustomValue().toInt();
    // name is captured by reference: in take(SearchBrand(current, name, ...)) the chooser has
    // already replaced it when the body runs. An id of 0 or below leaves text and key as they
    // were.
    const auto take = [edit, &name](int id) {
        if (id <= 0)
            return;
        edit->setText(name);
        edit->SetCustomValue(id);
    };
    if (edit == cmbeOwnOrderNo) {
        QString order = edit->text().toUpper(), vin, plate, motor, carId, factory;
        // The order search takes the vehicle kind as a letter, U for kind 1 and H for the others.
        QChar kind = VehicleKind == 1 ? QChar(u'U') : QChar(u'H');
        if (!VhcOrderNoSearch(order, vin, plate, motor, carId, kind, factory, false, false, false, false, -1, 0, 0,
                              false, false, false, false, false, false, true, false, true, false, false, 0))
            return;
        // The register filters by the basic data id, not by the number shown, so the order found
        // is translated first, with a different lookup for each vehicle kind.
        QString basicDataId;
        if (VehicleKind == 1)
            GetBasicDataIdByOrderNo(order, basicDataId);
        else
            VhcOrderBasicDataId(order, basicDataId);
        edit->setText(order);
        edit->SetCustomValue(basicDataId);
    } else if (edit == cmbeBrand) {
        take(SearchBrand(current, name, false, false, false, true, false, QString(), false));
    } else if (edit == cmbeModel) {
        // The brand's text is passed on, so the model lookup knows which brand has been entered.
        take(LookupNcarModel(current, name, false, false, false, true, false, false, cmbeBrand->text()));
    } else if (edit == cmbeClaimType) {
        TVhcClaimTypeChoice choice;
        choice.owner = this;
        choice.claimTypeId = current;
        choice.name = name;
        choice.vehicleKind = VehicleKind;
        choice.claimCostKind = ClaimCostKind;
        choice.direction = Direction;
        // choice works both ways: it takes in the current type and the form's kind and direction,
        // and brings back the name and id.
        if (TVehicleSalesServices::ChooseVhcClaimType(choice)) {
            name = choice.name;
            take(choice.claimTypeId);
        }
    } else if (edit == cmbeModifyUser) {
        const int id = ChooseWorker(0, edit->text(), false, false, &name, nullptr, nullptr, true, false, 0, QString());
        // Choosing the same person again leaves the field untouched.
        if (id > 0 && id != current)
            take(id);
    } else if (edit == cmbeCustomer) {
        int id = current;
        // The chooser is given the edit itself, so only the key is stored here.
        if (ChooseCustomer(id, edit, nullptr, nullptr, false, false, 0) && id > 0)
            edit->SetCustomValue(id);
    } else if (edit == cmbeCurrency) {
        take(ChooseCurrency(current, name, false, false));
    } else if (edit == cmbeBookingCode) {
        QString code;
        const int id = ChooseInvBookingCode(current, 3, 0, 0, code, false, false, false);
        if (id > 0) {
            // Shows the code rather than a name, which is why take is not used.
            edit->setText(code);
            edit->SetCustomValue(id);
        }
    }
    // Also reached when a chooser was cancelled, except for the order number, whose branch returns
    // earlier.
    ClearResult();
}

void TfrmVhcClaimFrame::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Lets the user start typing an engine number at once; a docked list leaves the focus where it
    // is.
    if (StandAlone && pSearch->isVisible() && eMotorSerialNumber->isEnabled())
        eMotorSerialNumber->setFocus();
}

bool TfrmVhcClaimFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvSearch && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Delete is swallowed while btnCloseStatus is disabled, so neither the key routing nor the
        // grid acts on it.
        if (key->key() == Qt::Key_Delete && !btnCloseStatus->isEnabled())
            return true;
        if (qiro::masterdata::RouteListKeyToButton(event, btnShow, btnModify, btnNew, btnCloseStatus))
            return true;
    }
    return TZForm::eventFilter(watched, event);
}

// The register is the chooser with btnOk hidden, so the list of ids is a dummy. The rights keep
// the defaults of TVhcClaimChooser.
void ShowVhcClaimRegister(int vehicleKind, int claimCostKind, int direction, int category)
{
    TVhcClaimChooser request;
    request.owner = QApplication::activeWindow();
    request.vehicleKind = vehicleKind;
    request.claimCostKind = claimCostKind;
    request.direction = direction;
    request.category = category;
    request.hideOk = true;
    QStringList ids;
    ChooseVhcClaims(request, ids);
}

void ShowNcarClaimRegister()
{
    // The zeros ask for no particular kind or direction, so claims and costs, incoming and
    // outgoing, all start checked.
    ShowVhcClaimRegister(1, 0, 0, 0);
}

void ShowUcarClaimRegister()
{
    // Any kind but 1 also disables the factory order number filter.
    ShowVhcClaimRegister(2, 0, 0, 0);
}

// Runs the form modally and returns true only if the user accepted it. The list is emptied first,
// so every false return, including a missing right, leaves it empty.
bool ChooseVhcClaims(const TVhcClaimChooser &request, QStringList &claimIds)
{
    claimIds.clear();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!EnsureDmVHC() || !dm || !dm->CheckRight(QStringLiteral("ncar_func_claim_view")))
        return false;
    std::unique_ptr<TfrmVhcClaimFrame> frame(TfrmVhcClaimFrame::CreateFrame(
        request.owner, nullptr, request.vehicleKind, request.claimCostKind, request.direction, request.category,
        request.beforeChange, request.afterChange, true, request.mayInsert, request.mayModify,
        request.closedTooEnabled));
    frame->ChooserFlag = request.chooserFlag;
    // Has to come after CreateFrame, which shows the button for every stand-alone form.
    frame->btnOk->setVisible(!request.hideOk);
    // Repeated because the default set loaded in CreateFrame may have changed these boxes; the
    // caller's kind and direction take precedence.
    frame->setKindBoxes();
    if (!request.ownOrderNumber.isEmpty()) {
        QString basicDataId;
        if (request.vehicleKind == 1)
            GetBasicDataIdByOrderNo(request.ownOrderNumber, basicDataId);
        else
            VhcOrderBasicDataId(request.ownOrderNumber, basicDataId);
        frame->cmbeOwnOrderNo->setText(request.ownOrderNumber);
        frame->cmbeOwnOrderNo->SetCustomValue(basicDataId);
        // The disabled state is what protects the given order: both the reset and a saved set
        // check it before they touch the field.
        frame->cmbeOwnOrderNo->setEnabled(false);
    }
    if (frame->exec() != QDialog::Accepted)
        return false;
    claimIds = frame->SelectedClaimIds();
    return true;
}
