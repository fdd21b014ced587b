/*
 * Lets the user see which documents settle an accounting item, and add, remove, transfer or newly
 * create such links on the server. TujKiegyEditForm shows the item as a head with its settling
 * rows. Adding opens TFrmuKiegylist, which searches for candidate documents, proposes amounts and
 * writes the links; the editor then loads everything again. Neither window keeps a local copy of
 * the links as the truth: after a change, or a refusal that was already shown, the data is read
 * back from the server. Callers create the editor, call SetDocument where needed, then Load, and
 * only then run it. The free functions at the top are the shared checks, error messages and
 * openers, and the registration at the end makes the windows reachable from other modules.
 */
#include "finance/accounts/accountsettlements.h"

#include "base/clock.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/accounts/accounttransfer.h"
#include "finance/accounts/accountwidgets.h"
#include "finance/common/financeservices.h"
#include "finance/core/accountquery.h"
#include "finance/core/accountrows.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/invoicingservices.h"
#include "partners/customerselect.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The literals contain Hungarian accents, so they are decoded as UTF-8 before the lookup.
QString seText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Decides between two decimals and none for amounts in the home currency. Without a data module it
// answers true, so an amount is shown with its decimals rather than rounded.
bool seHomeDecimals()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return !dm || dm->DefaultCurrencyData().currency_decimal > 0;
}

// The home currency's ISO code, with HUF as the fallback when there is no data module. The windows
// compare item and row currencies with this text to decide whether an amount is foreign.
QString seHome()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_iso_code : QStringLiteral("HUF");
}

// Text for display only: it goes through a double and gets Hungarian separators. Calculations stay
// in Decimal and should not start from this text, except where AccountTypedAmount reads an edit
// back.
QString seShown(const qiro::Decimal &d, int decimals)
{
    return QLocale(QLocale::Hungarian).toString(d.ToDouble(), 'f', decimals);
}

// Sends one document as the single parameter of a server method. Unlike the helpers above it does
// not test for a missing data module, so it needs a running session. Errors come as exceptions,
// which are left to the caller.
QVariant seCall(const QString &method, const QVariant &doc)
{
    return Tdata_mod::Instance()->GetAppSession()->Call(method, {doc});
}

// Either the customer or the supplier right is enough; the kind of the item is not looked at here.
bool seModRight()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return HasRight(QStringLiteral("account_mod_customer"), false) ||
           (dm && dm->CheckRight(QStringLiteral("account_mod_supplier")));
}

} // namespace

// Turns a server refusal into a message. The same code can matter in one direction only, so
// removal selects the texts: -20104 has its own message when a link is being made, while -20103,
// -20101 and -20100 have theirs when one is being removed. In the other direction those codes
// break out of the switch and end in the general register error, as unknown codes do. A new case
// must return after its message, or the user gets a second one.
void ShowAccountLinkError(QWidget *owner, const std::exception &e, bool removal)
{
    const QString message = QString::fromUtf8(e.what());
    // The number is taken out of the message text, so the original server message has to arrive
    // here unchanged.
    switch (Tdata_mod::ExtractOraErrorCode(message)) {
    case 100:
        TInvoicingServices::HandleNavOnlineInvoiceError(message);
        return;
    case -20334:
        Tdata_mod::ShowOraErrorByTextId(message, -20334, 1013204);
        return;
    case -20103:
        if (removal) {
            Tdata_mod::ShowOraErrorByTextId(message, -20103, 1013330);
            return;
        }
        break;
    case -20101:
        if (removal) {
            Tdata_mod::ShowOraErrorByTextId(message, -20101, 1012835);
            return;
        }
        break;
    case -20100:
        if (removal) {
            AppMessageDlg(seText(1011476, "Zárás megsértése"), mtError, mbOK);
            return;
        }
        break;
    case -20104:
        if (!removal) {
            Tdata_mod::ShowOraErrorByTextId(message, -20104, 1012472);
            return;
        }
        break;
    default:
        break;
    }
    qiro::masterdata::ShowRegisterError(owner, e);
}

// True means that the link belongs to a compensation letter and the user has been told so; the
// caller only has to stop. The server method is a parameter, so callers with another kind of id
// can use the same check. Server errors are not caught here.
bool AccountLinkHeldByLetter(const QString &method, const QString &id)
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pid"), id);
    TZRpcClientDBDataset held;
    held.LoadJsonResult(seCall(method, doc));
    // RecordCount is tested first, so the field is read only when there is a row. A row with
    // c_ount 0 also means that no letter holds the link.
    if (held.RecordCount() == 0 || held.FieldByName(QStringLiteral("c_ount"))->AsInteger() < 1)
        return false;
    // The number is put in by replacing the %s of the translated text, so a translation without %s
    // still works and merely lacks the number.
    AppMessageDlg(seText(1008348, "A tétel a(z) %s kompenzáló levélhez tartozik!")
                      .replace(QLatin1String("%s"), held.FieldByName(QStringLiteral("docnum"))->AsString()),
                  mtError, mbOK);
    return true;
}

// True means that the settlement comes from a merged cash receipt and the message has been shown.
// With the parameter off it answers false without asking the server.
bool AccountLinkOfMergedReceipt(const QString &invoiceGuid, const QString &cashItemGuid)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm->GetSysParamFlag(QStringLiteral("receipt_merge_cachier")))
        return false;
    TZRpcClientDBSession *session = dm->GetAppSession();
    QString merged;
    // The invoice guid takes precedence: the cash item is looked up only when there is no invoice.
    // With both empty, merged stays empty and the answer is false.
    if (!invoiceGuid.isEmpty())
        merged = JsonReadStr(session->Call(QStringLiteral("cash_document.get_invoice_cashguid"), {invoiceGuid}),
                             QStringLiteral("cash_doc_guid"), QString(), false);
    else if (!cashItemGuid.isEmpty())
        merged = JsonReadStr(session->Call(QStringLiteral("cash_document.get_cash_invoice_guid"), {cashItemGuid}),
                             QStringLiteral("inv_guid"), QString(), false);
    if (merged.isEmpty())
        return false;
    AppMessageDlg(seText(2001778, "A kiegyenlítés összevont pénztári nyugtához tartozik!"), mtError, mbOK);
    return true;
}

// Only shows the message. The caller decides that the item is an opening one without an origin,
// and must stop by itself.
void ShowOpeningItemWithoutOrigin()
{
    AppMessageDlg(seText(1012945, "Eredet nélküli nyitó tétel kapcsolata nem törölhető!"), mtError, mbOK);
}

// Removes one link through the given server method. False means that the server refused and the
// user has already seen why, so callers should not report it again.
bool RunAccountLinkRemoval(QWidget *owner, const QString &method, const QString &guid)
{
    try {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("pguid"), guid);
        JsonPut(doc, QStringLiteral("pcomm"), QStringLiteral("y"));
        seCall(method, doc);
    } catch (const std::exception &e) {
        ShowAccountLinkError(owner, e, true);
        return false;
    }
    return true;
}

// Creates a balancing miscellaneous document and links it to the item. False means that no
// document was made. Once it exists the answer is true even if the link is then refused, because
// the caller has to reload in that case too.
bool SettleWithNewMiscDocument(const QString &itemGuid, TBalancingMiscDocument &request)
{
    if (!TFinanceServices::CreateBalancingMiscDocument(request) || request.documentGuid.isEmpty())
        return false;
    try {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("pguid"), request.documentGuid);
        TZRpcClientDBDataset misc;
        // The new document is read back because the link needs its accounting guid and its stored
        // amounts, and the request supplies only the document guid. If the list comes back empty,
        // nothing is linked.
        misc.LoadJsonResult(seCall(QStringLiteral("misc_document.get_misc_documnet_list"), doc));
        if (misc.RecordCount() == 0)
            return true;
        QVariant settle;
        JsonNewObject(settle);
        JsonPut(settle, QStringLiteral("pamount"), misc.FieldByName(QStringLiteral("document_amount"))->AsFloat());
        JsonPut(settle, QStringLiteral("pamount_curr"),
                misc.FieldByName(QStringLiteral("document_amount_curr"))->AsFloat());
        JsonPut(settle, QStringLiteral("pmemo"), QString());
        JsonPut(settle, QStringLiteral("pacc_guid_1"), itemGuid);
        JsonPut(settle, QStringLiteral("pacc_guid_2"), misc.FieldByName(QStringLiteral("acc_guid"))->AsString());
        JsonPut(settle, QStringLiteral("pcomm"), QStringLiteral("y"));
        seCall(QStringLiteral("current_accounting.a_insert_settlement"), settle);
    } catch (const std::exception &e) {
        ShowAccountLinkError(request.owner, e, false);
    }
    return true;
}

// Opens the document behind an accounting row in the window that fits its type. Each type uses
// another id of ref, so the caller has to fill the one that belongs to documentType. Unknown
// types, including the 0 that an empty field gives, open nothing.
void ShowAccountDocument(QWidget *owner, const TAccountDocumentRef &ref)
{
    switch (ref.documentType) {
    case 1:
    case 2:
        // Types 1 and 2 are both invoices; the account type decides between the sales and the
        // supplier window.
        if (ref.accountType == 1)
            TModuleOpeners::Call(owner, QStringLiteral("ShowSellInvoice"), {ref.invoiceId}, QStringLiteral("invoicing"));
        else
            TModuleOpeners::Call(owner, QStringLiteral("ShowSupplierInvoice"), {ref.invoiceId},
                                 QStringLiteral("finance"));
        break;
    case 3: {
        TBankItemRequest request;
        request.owner = owner;
        request.itemGuid = ref.bankItemGuid;
        request.mode = QStringLiteral("k");
        // The bank item is opened for reading, since this is only a look at the document.
        request.readOnly = true;
        TFinanceServices::ShowBankItemEditor(request);
        break;
    }
    case 4:
        TModuleOpeners::Call(owner, QStringLiteral("ShowCashVoucher"), {ref.cashGuid}, QStringLiteral("invoicing"));
        break;
    case 5:
        TFinanceServices::ShowMiscDocument(owner, QStringLiteral("t"), ref.miscGuid);
        break;
    case 6:
        TFinanceServices::ShowCompensationDocument(owner, ref.compItemGuid);
        break;
    default:
        break;
    }
}

// --- The settlement editor -------------------------------------------------------

TujKiegyEditForm::TujKiegyEditForm(QWidget *owner, const QString &itemGuid, bool editMode, const QDate &reference)
    : TZForm(owner), m_itemGuid(itemGuid), m_edit(editMode), m_reference(reference)
{
    // The constructor builds the controls and connects them but asks for no documents; Load does
    // that, so that its caller can handle a failure. In view mode the four editing buttons are
    // hidden, and that also switches off Insert and Delete, because eventFilter tests their
    // visibility.
    setObjectName(QStringLiteral("ujKiegyEditForm"));
    setWindowTitle(seText(1010607, "Bizonylat kiegyenlítés"));
    m_head = std::make_unique<TZRpcClientDBDataset>();
    m_list = std::make_unique<TZRpcClientDBDataset>();
    m_listSource = std::make_unique<TDataSource>();
    m_listSource->SetDataSet(m_list.get());
    auto *head = new QGridLayout;
    // Places a caption and its value label side by side and returns the value label. A pair takes
    // two grid columns, which is why the calls use columns 0 and 2.
    const auto label = [&](int row, int column, int id, const char *caption, const char *name) {
        head->addWidget(new QLabel(seText(id, caption), this), row, column);
        auto *value = new QLabel(this);
        value->setObjectName(QLatin1String(name));
        head->addWidget(value, row, column + 1);
        return value;
    };
    lbDate = label(0, 0, 1005029, "Kont. dátum", "lbDate");
    lbType = label(0, 2, 1005011, "Tipus", "lbType");
    lbNumber = label(1, 0, 1005013, "Bizonylat szám", "lbNumber");
    lbAmount = label(2, 0, 1005010, "Összeg", "lbAmount");
    lbOpen = label(2, 2, 1005071, "Kiegyenlítendő", "lbOpen");
    lbCurrency = new QLabel(this);
    lbCurrency->setObjectName(QStringLiteral("lbCurrency"));
    head->addWidget(lbCurrency, 3, 0, 1, 4);
    // A reference date means looking at the item as of that day. It is shown here, passed to the
    // server by Load, and makes showHead disable adding.
    if (m_reference.isValid())
        head->addWidget(new QLabel(seText(1006102, "Viszonyítási dátum") + QStringLiteral(": ") +
                                       QLocale(QLocale::Hungarian).toString(m_reference, QLocale::ShortFormat),
                                   this),
                        1, 2, 1, 2);
    auto *grid = new TZcxGrid(this);
    dbgdKiegyenlites = grid->CreateView();
    dbgdKiegyenlites->setObjectName(QStringLiteral("dbgdKiegyenlites"));
    AddDeskColumns(dbgdKiegyenlites, {{"biz_date", 1005029, "datum"},
                                      {"acc_type_str", 1010693, "V-S"},
                                      {"TIPUS_STR", 1005011, "Tipus"},
                                      {"document_number", 1005013, "Bizonylatszám"},
                                      {"bizsz_str", 1005169, "Iktatószám"},
                                      {"document_amount_curr", 1005019, "Összeg"},
                                      {"currency_iso_code", 9650053, "Deviza"},
                                      {"document_amount", 1005010, "Osszeg"},
                                      {"def_curr_code", 9650053, "Deviza"},
                                      {"rel_create_date", 9000354, "Összeapcsolás időpontja"}});
    // Currency amounts have two decimals in every case, while the home amount below follows the
    // home currency's setting.
    dbgdKiegyenlites->ColumnByFieldName(QStringLiteral("document_amount_curr"))->DisplayFormat =
        QStringLiteral(",##0.00;-,##0.00");
    dbgdKiegyenlites->ColumnByFieldName(QStringLiteral("document_amount"))->DisplayFormat =
        seHomeDecimals() ? QStringLiteral(",##0.00;-,##0.00") : QStringLiteral(",##0;-,##0");
    dbgdKiegyenlites->SetDataSource(m_listSource.get());
    btnAdd = new QPushButton(seText(9650054, "Hozzá&adás"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnRemove = new QPushButton(seText(9650055, "&Elvétel"), this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    btnNewMisc = new QPushButton(seText(9650060, "&Uj vegyes tétel"), this);
    btnNewMisc->setObjectName(QStringLiteral("btnNewMisc"));
    btnNewMisc->setVisible(m_edit);
    btnTransfer = new QPushButton(seText(9650067, "&Átvezetés"), this);
    btnTransfer->setObjectName(QStringLiteral("btnTransfer"));
    btnTransfer->setVisible(m_edit);
    btnExit = new QPushButton(seText(1010152, "KKilépés"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press one of them
    // while the user is in the grid.
    for (QPushButton *b : {btnAdd, btnRemove, btnNewMisc, btnTransfer, btnExit})
        b->setAutoDefault(false);
    btnAdd->setVisible(m_edit);
    btnRemove->setVisible(m_edit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnRemove);
    buttons->addWidget(btnNewMisc);
    buttons->addWidget(btnTransfer);
    buttons->addStretch();
    buttons->addWidget(new QLabel(seText(1005600, "Bizonylat hozzáadása <INS>   Bizonylat elvétele <DEL>   "
                                                  "Kilépés <ESC>"),
                                  this));
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(900, 520);
    connect(btnAdd, &QPushButton::clicked, this, &TujKiegyEditForm::AddSettlement);
    connect(btnRemove, &QPushButton::clicked, this, &TujKiegyEditForm::RemoveSettlement);
    connect(btnNewMisc, &QPushButton::clicked, this, &TujKiegyEditForm::NewMiscDocument);
    connect(btnTransfer, &QPushButton::clicked, this, &TujKiegyEditForm::TransferItem);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbgdKiegyenlites, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateRemove(); });
    connect(dbgdKiegyenlites, &QAbstractItemView::doubleClicked, this, [this] {
        // A settlement row opens its document; the editor shows no miscellaneous ones.
        TAccountDocumentRef ref;
        ref.documentType = rowText("document_type_id").toInt();
        if (ref.documentType == 2 || ref.documentType == 5)
            return;
        ref.accountType = rowText("customer_account_type_id").toInt();
        ref.invoiceId = rowText("inv_id").toInt();
        ref.bankItemGuid = rowText("bank_document_item_guid");
        ref.cashGuid = rowText("cash_document_guid");
        ref.compItemGuid = rowText("guid");
        ShowAccountDocument(this, ref);
    });
    // The keys are taken from the grid itself, so Insert and Delete work while the list has the
    // focus.
    dbgdKiegyenlites->installEventFilter(this);
    popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("popup"));
    popupAdd = popup->addAction(seText(9650054, "Hozzá&adás"));
    popupAdd->setObjectName(QStringLiteral("popupAdd"));
    popupRemove = popup->addAction(seText(9650055, "&Elvétel"));
    popupRemove->setObjectName(QStringLiteral("popupRemove"));
    connect(popupAdd, &QAction::triggered, this, &TujKiegyEditForm::AddSettlement);
    connect(popupRemove, &QAction::triggered, this, &TujKiegyEditForm::RemoveSettlement);
    // The menu exists only in edit mode. Its items copy the buttons' enabled state each time it
    // opens, so the conditions are kept in one place, showHead and updateRemove.
    if (m_edit) {
        dbgdKiegyenlites->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(dbgdKiegyenlites, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
            popupAdd->setEnabled(btnAdd->isEnabled());
            popupRemove->setEnabled(btnRemove->isEnabled());
            // For a scroll area the requested position is in viewport coordinates, so the viewport
            // does the mapping; using the view itself would shift the menu by the header.
            popup->popup(dbgdKiegyenlites->viewport()->mapToGlobal(at));
        });
    }
    // The user's layout of the list.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->LoadGridLayout(QStringLiteral("BALLANCE_SEARCH_GRID"), dbgdKiegyenlites);
        } catch (const std::exception &) {
            // A layout that cannot be read leaves the list as it is built.
        }
    }
}

TujKiegyEditForm::~TujKiegyEditForm() = default;

// Accepting and rejecting both pass through done, so the window size is saved whichever way the
// dialog ends.
void TujKiegyEditForm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

// A field of the loaded head as text. An unloaded or empty head and an unknown field all give an
// empty string, so showHead can run for either of the two server answers that Load uses, and
// toInt() on the result gives 0.
QString TujKiegyEditForm::headText(const char *field) const
{
    const TField *f = m_head->Active() && !m_head->IsEmpty() ? m_head->FindField(QLatin1String(field)) : nullptr;
    return f ? f->AsString() : QString();
}

// A field of the focused row. The grid's row index is first turned into a dataset position,
// because the two need not agree. With no focused row the answer is empty, which updateRemove
// takes as nothing to remove.
QString TujKiegyEditForm::rowText(const char *field) const
{
    if (!m_list->Active() || m_list->IsEmpty())
        return QString();
    const int position = dbgdKiegyenlites->RowPosition(dbgdKiegyenlites->FocusedRowIndex());
    const TField *f = m_list->FindField(QLatin1String(field));
    return f && position >= 0 ? m_list->ValueAt(position, f).toString() : QString();
}

// Names the document itself for the case where no accounting item was found for it. It only stores
// the values, so it has to be called before Load, which looks at them when the item guid is empty.
void TujKiegyEditForm::SetDocument(const QString &documentGuid, int documentKind)
{
    m_documentGuid = documentGuid;
    m_documentKind = documentKind;
}

// Fills the list and the head from the server and then refreshes the labels and buttons. It runs
// at opening and again after each change. Exceptions pass through to the caller.
void TujKiegyEditForm::Load()
{
    if (m_itemGuid.isEmpty()) {
        // An invoice the customer account does not hold (one without a partner): its own
        // head and the cash and bank documents that paid it.
        if (m_documentKind != 1 || m_documentGuid.isEmpty())
            return;
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("pid"), m_documentGuid);
        m_list->LoadJsonResult(seCall(QStringLiteral("invoice_document.get_invoice_paid_datas"), doc));
        m_head->LoadJsonResult(seCall(QStringLiteral("invoice_document.get_invoice_datas_for_for_show_paid"), doc));
        dbgdKiegyenlites->ApplyArrangement();
        showHead();
        return;
    }
    const QDate today = Tdata_mod::Instance()->GetServerDateTime().date();
    // The server's date is used so that a wrong clock on the workstation does not move the limit;
    // the local clock steps in only when the server gives no valid date. List and head get the
    // same vdatig, so both describe the same day.
    const QString vdatig = AccountToDateText(m_reference, today.isValid() ? today : qiro::ClockNow().date(), true);
    const bool decimals = seHomeDecimals();
    QVariant list;
    JsonNewObject(list);
    JsonPut(list, QStringLiteral("acc_guid"), m_itemGuid);
    JsonPut(list, QStringLiteral("only_switch"), QStringLiteral("y"));
    JsonPut(list, QStringLiteral("must_show"), QStringLiteral("y"));
    JsonPut(list, QStringLiteral("ptizedes"), decimals ? 90 : 4900);
    JsonPut(list, QStringLiteral("vdatig"), vdatig);
    QVariant head;
    JsonNewObject(head);
    JsonPut(head, QStringLiteral("acc_guid"), m_itemGuid);
    // Sent for the head only, and only when viewing; the editor asks without it.
    if (!m_edit)
        JsonPut(head, QStringLiteral("all_opening"), QStringLiteral("y"));
    JsonPut(head, QStringLiteral("switch_not"), QStringLiteral("y"));
    JsonPut(head, QStringLiteral("must_show"), QStringLiteral("y"));
    JsonPut(head, QStringLiteral("get_acc_close_date"), QStringLiteral("y"));
    JsonPut(head, QStringLiteral("ptizedes"), decimals ? 90 : 9000);
    JsonPut(head, QStringLiteral("vdatig"), vdatig);
    m_list->LoadJsonResult(seCall(QStringLiteral("current_accounting.get_account"), list));
    m_head->LoadJsonResult(seCall(QStringLiteral("current_accounting.get_account"), head));
    dbgdKiegyenlites->ApplyArrangement();
    showHead();
}

// Writes the head into the labels and decides which actions are allowed. The button states set
// here are the rule that the menu, the keys and the slots test, so a new restriction belongs here.
void TujKiegyEditForm::showHead()
{
    const bool decimals = seHomeDecimals();
    const int places = decimals ? 2 : 0;
    // The first ten characters are the date part: 2024-03-05T00:00:00 is shown as 2024-03-05.
    lbDate->setText(headText("document_date").left(10));
    lbType->setText(headText("TIPUS_STR"));
    lbNumber->setText(headText("document_number"));
    const QString home = seHome();
    lbAmount->setText(seShown(qiro::Decimal::FromString(headText("biz_osszeg")), places) + u' ' + home);
    lbOpen->setText(seShown(qiro::Decimal::FromString(headText("ossz")), places) + u' ' + home);
    const QString currency = headText("currency_iso_code");
    // The currency line is only for foreign items. For an item in the home currency it would
    // repeat the amounts above it.
    lbCurrency->setVisible(!currency.isEmpty() && currency != home);
    lbCurrency->setText(seShown(qiro::Decimal::FromString(headText("biz_osszeg_curr")), 2) + QStringLiteral(" / ") +
                        seShown(qiro::Decimal::FromString(headText("ossz_curr")), 2) + u' ' + currency);
    Tdata_mod *dm = Tdata_mod::Instance();
    // Adding needs a view without a reference date and something left to settle. For example, with
    // ossz 0 the buttons are off, unless use_variable_symbol is set, which allows adding at zero
    // as well.
    bool addable = !m_reference.isValid() &&
                   (dm->GetSysParamFlag(QStringLiteral("use_variable_symbol")) ||
                    qiro::Decimal::FromString(headText("ossz")) != qiro::Decimal());
    // A head that carries a close date takes no more additions, whatever is still open on it.
    // Removal is not decided by this flag but by updateRemove.
    if (m_head->Active() && m_head->FindField(QStringLiteral("get_acc_close_date")) &&
        !headText("get_acc_close_date").isEmpty())
        addable = false;
    btnAdd->setEnabled(addable);
    btnNewMisc->setEnabled(addable);
    const int kind = headText("document_type_id").toInt();
    // Transfer is offered for types 1, 3 and 4, which ShowAccountDocument opens as an invoice, a
    // bank item and a cash voucher, and only when adding is allowed too.
    btnTransfer->setEnabled(addable && (kind == 1 || kind == 3 || kind == 4));
    updateRemove();
}

// Removal depends on the focused row, so this runs at each focus change and at the end of
// showHead. The row needs a link id in kapcs_id, and rows of type 2 cannot be removed here.
void TujKiegyEditForm::updateRemove()
{
    btnRemove->setEnabled(m_edit && !rowText("kapcs_id").isEmpty() && rowText("document_type_id").toInt() != 2);
}

// Hands the open part of the item to the settlement list and reloads if that closes with OK. The
// enabled state is tested again because the slot is also called directly from the key handler.
void TujKiegyEditForm::AddSettlement()
{
    if (!btnAdd->isEnabled() || !m_head->Active() || m_head->IsEmpty())
        return;
    TSettlingItem item;
    item.customerId = headText("customer_id").toInt();
    item.accountGuid = m_itemGuid;
    item.siteCode = headText("record_create_site_code");
    item.accountKind = headText("customer_account_type_id").toInt();
    item.documentNumber = headText("document_number");
    item.documentDate = QDate::fromString(headText("document_date").left(10), Qt::ISODate);
    item.currency = headText("currency_iso_code");
    item.amountCurr = qiro::Decimal::FromString(headText("ossz_curr"));
    item.amount = qiro::Decimal::FromString(headText("ossz"));
    // The currency amount counts first and the home amount stands in when it is zero. With
    // ossz_curr 0 and ossz 12000 the open amount is 12000 and the list opens. If both are zero it
    // does not, even when use_variable_symbol left the button enabled.
    const qiro::Decimal open = item.amountCurr != qiro::Decimal() ? item.amountCurr : item.amount;
    if (open == qiro::Decimal())
        return;
    if (ChooseSettlingDocument(this, item)) {
        m_changed = true;
        Load();
    }
}

// Removes the link of the focused row after a chain of checks: the user's right, the origin of an
// opening item, a compensation letter, a merged receipt. The checks that show their own message
// return true or are followed by a return, so the user sees one reason at most before the removal
// is sent.
void TujKiegyEditForm::RemoveSettlement()
{
    if (!m_list->Active() || m_list->IsEmpty() || !seModRight())
        return;
    // An opening item stands for a document of an earlier year. Without original_guid there is no
    // origin to go back to, so its link stays.
    if (rowText("opening_year").toInt() != 0 && rowText("original_guid").isEmpty()) {
        ShowOpeningItemWithoutOrigin();
        return;
    }
    // The id is taken before the server calls and used for both the check and the removal, so both
    // concern the same link.
    const QString link = rowText("kapcs_id");
    try {
        if (AccountLinkHeldByLetter(QStringLiteral("compensal.get_comp_acc"), link))
            return;
        // A merged receipt's settlement closes the whole editor after the message, while a
        // compensation letter only stops this removal.
        if (AccountLinkOfMergedReceipt(rowText("invoice_document_guid"), rowText("cash_document_item_guid"))) {
            reject();
            return;
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    RunAccountLinkRemoval(this, QStringLiteral("current_accounting.delete_cus_acc_relation"), link);
    // A handled refusal reloads as well: the window shows what the server holds.
    m_changed = true;
    try {
        Load();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Asks for a new miscellaneous document that balances the open amount, prefilled from the head,
// and links it to the item. The memo starts as the item's document number, taken from the label.
void TujKiegyEditForm::NewMiscDocument()
{
    if (!btnNewMisc->isEnabled() || !m_head->Active() || m_head->IsEmpty())
        return;
    TBalancingMiscDocument r;
    r.owner = this;
    r.customerId = headText("customer_id").toInt();
    r.accountType = headText("customer_account_type_id").toInt();
    r.variableSymbol = headText("variable_symbol");
    r.memo = lbNumber->text();
    r.currencyIsoCode = headText("currency_iso_code");
    r.amountInCurrency = headText("ossz_curr").toDouble();
    r.amount = headText("ossz").toDouble();
    // True also covers a document that was made but could not be linked, so the reload shows the
    // real state in that case as well.
    if (SettleWithNewMiscDocument(m_itemGuid, r)) {
        m_changed = true;
        try {
            Load();
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    }
}

// Moves the open amount of the item elsewhere by means of TransferAccountItem. The head must be
// loaded, since the side, the sign and the amounts come from its fields.
void TujKiegyEditForm::TransferItem()
{
    if (!btnTransfer->isEnabled())
        return;
    const auto amount = [this](const char *f) { return qiro::Decimal::FromString(headText(f)); };
    TTransferItem item;
    item.documentType = headText("document_type_id").toInt();
    // The side is worked out from the four customer and supplier debit and credit amounts together
    // with the document type. A sign of 0 means that there is no side to transfer from, and
    // nothing happens.
    const TTransferSide side =
        TransferSideOf(amount("cus_debit_amount_curr"), amount("sup_credit_amount_curr"),
                       amount("sup_debit_amount_curr"), amount("cus_credit_amount_curr"), item.documentType);
    if (side.sign == 0)
        return;
    const qiro::Decimal sign = qiro::Decimal::FromDouble(side.sign);
    item.customerId = headText("customer_id").toInt();
    item.accountGuid = m_itemGuid;
    item.inOut = side.side;
    item.accountKind = headText("customer_account_type_id").toInt();
    item.variableSymbol = headText("variable_symbol");
    item.documentNumber = headText("document_number");
    item.documentDate = QDate::fromString(headText("document_date").left(10), Qt::ISODate);
    item.currency = headText("currency_iso_code");
    // The open amounts are turned to the chosen side: with a sign of -1 an open 5000 goes on as
    // -5000. Both amounts get the same sign so that they stay consistent.
    item.amountCurr = sign * amount("ossz_curr");
    item.amount = sign * amount("ossz");
    if (TransferAccountItem(this, item)) {
        m_changed = true;
        try {
            Load();
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    }
}

// Insert and Delete on the list do the same as the buttons, under the same conditions. Returning
// true keeps the grid from handling the key again; other keys go on to the base class.
bool TujKiegyEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgdKiegyenlites && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert && btnAdd->isVisible() && btnAdd->isEnabled()) {
            AddSettlement();
            return true;
        }
        if (key == Qt::Key_Delete && btnRemove->isVisible() && btnRemove->isEnabled()) {
            RemoveSettlement();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Opens the editor for one item and tells whether the caller's data is out of date. The dialog's
// own result is of no use for that, because the exit button rejects even after successful changes.
// If loading fails, the window is not shown and the answer is false.
bool EditAccountSettlements(QWidget *owner, const QString &itemGuid, const QDate &referenceDate)
{
    TujKiegyEditForm w(owner, itemGuid, true, referenceDate);
    try {
        w.Load();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return false;
    }
    w.exec();
    return w.Changed();
}

// Shows the settlements of a document for reading, starting from the document's guid instead of
// the accounting item's. The item is looked up in customer_account by the column that belongs to
// the document kind.
void ShowDocumentSettlement(QWidget *owner, const QString &documentGuid, int documentKind)
{
    static const char *const columns[] = {"invoice_document_guid",   "invoice_document_item_guid",
                                          "bank_document_item_guid", "cash_document_item_guid",
                                          "misc_document_guid",      "comp_document_item_guid"};
    // The kind is an index into the list above, so it has to be between 1 and 6. Kind 3, for
    // example, takes columns[2], bank_document_item_guid. The order of the columns must therefore
    // not change.
    if (documentKind < 1 || documentKind > 6)
        return;
    QString item;
    try {
        // The column comes from the fixed list above; the guid goes as a bound value.
        const QVariantMap row = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select guid from customer_account where opening_year is null and %1 = :pguid")
                .arg(QLatin1String(columns[documentKind - 1])),
            {{QStringLiteral("pguid"), documentGuid}});
        // Without a matching row the item stays empty. Load then falls back on the invoice's own
        // data when the kind is 1.
        item = row.value(QStringLiteral("GUID")).toString();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return;
    }
    TujKiegyEditForm w(owner ? owner : QApplication::activeWindow(), item, false, QDate());
    // Has to come before Load, which needs the guid and the kind when no item was found.
    w.SetDocument(documentGuid, documentKind);
    try {
        w.Load();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return;
    }
    w.exec();
}

// --- The settlement list ------------------------------------------------------------

TFrmuKiegylist::TFrmuKiegylist(QWidget *owner, const TSettlingItem &item) : TZForm(owner), m_item(item)
{
    // Builds the search fields, the candidate grid and the amount fields around a copy of the item
    // to settle. The search itself is started later by ChooseSettlingDocument; here only the
    // item's customer is loaded.
    setObjectName(QStringLiteral("FrmuKiegylist"));
    setWindowTitle(seText(1010607, "Bizonylat kiegyenlítés"));
    m_home = seHome();
    m_shownCurrency = item.currency;
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    const int places = seHomeDecimals() ? 2 : 0;
    auto *top = new QGridLayout;
    top->addWidget(new QLabel(seText(1005071, "Kiegyenlítendő") + QStringLiteral(": ") + item.documentNumber + u' ' +
                                  QLocale(QLocale::Hungarian).toString(item.documentDate, QLocale::ShortFormat),
                              this),
                   0, 0, 1, 4);
    // The currency amount is added only for a foreign item; for a home one it would say the same
    // twice.
    top->addWidget(new QLabel(seShown(item.amount, places) + u' ' + m_home + QStringLiteral("   ") +
                                  (item.currency != m_home ? seShown(item.amountCurr, 2) + u' ' + item.currency
                                                           : QString()),
                              this),
                   1, 0, 1, 4);
    e_number = new QLineEdit(this);
    e_number->setObjectName(QStringLiteral("e_number"));
    e_number->setMaxLength(30);
    top->addWidget(DeskLabel(seText(1005013, "Bizonylatszám"), e_number), 2, 0);
    top->addWidget(e_number, 2, 1);
    e_partner = new TZComboEdit(this);
    e_partner->setObjectName(QStringLiteral("e_partner"));
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    e_from_amount = new QLineEdit(this);
    e_from_amount->setObjectName(QStringLiteral("e_from_amount"));
    e_to_amount = new QLineEdit(this);
    e_to_amount->setObjectName(QStringLiteral("e_to_amount"));
    cb_dev = new QCheckBox(seText(9650072, "Devizában"), this);
    cb_dev->setObjectName(QStringLiteral("cb_dev"));
    top->addWidget(DeskLabel(seText(9650014, "Partner:"), e_partner), 3, 0);
    top->addWidget(e_partner, 3, 1, 1, 3);
    top->addWidget(DeskLabel(seText(1005029, "Dátum"), dattol), 4, 0);
    top->addWidget(dattol, 4, 1);
    top->addWidget(datig, 4, 2);
    btnInterval = DeskDateIntervalButton(this, dattol, datig, 3, seText(1005029, "Dátum"));
    top->addWidget(btnInterval, 4, 3);
    top->addWidget(DeskLabel(seText(9650021, "Összeg:"), e_from_amount), 5, 0);
    top->addWidget(e_from_amount, 5, 1);
    top->addWidget(e_to_amount, 5, 2);
    top->addWidget(cb_dev, 5, 3);
    btnClear = new QPushButton(seText(9650073, "Feltélelt töröl"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnOwnPartner = new QPushButton(seText(9650074, "Cimet átmásol"), this);
    btnOwnPartner->setObjectName(QStringLiteral("btnOwnPartner"));
    top->addWidget(btnOwnPartner, 3, 4);
    top->addWidget(btnClear, 5, 4);
    btnSearch = new QPushButton(seText(1005593, "Keresés"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    top->addWidget(btnSearch, 2, 2);
    auto *g = new TZcxGrid(this);
    grid = g->CreateView();
    grid->setObjectName(QStringLiteral("grid"));
    AddDeskColumns(grid, {{"document_date", 1005029, "datum"},
                          {"acc_type_str", 1010693, "V-S"},
                          {"TIPUS_STR", 1005011, "Tipus"},
                          {"cus_tel", 1006091, "Partner neve"},
                          {"document_number", 1005013, "Bizonylatszám"},
                          {"registration_number", 1005169, "Iktatószám"},
                          {"ossz", 1005010, "Osszeg"},
                          {"ossz_curr", 1005019, "Összeg"},
                          {"currency_iso_code", 9650053, "Deviza"}});
    grid->ColumnByFieldName(QStringLiteral("ossz"))->DisplayFormat =
        places ? QStringLiteral(",##0.00;-,##0.00") : QStringLiteral(",##0;-,##0");
    grid->ColumnByFieldName(QStringLiteral("ossz_curr"))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    // More than one selected row switches recompute and Link to another way of working, in which
    // each row is settled with its own full amount.
    grid->SetMultiSelect(true);
    grid->SetDataSource(m_source.get());
    e_selected = new QLineEdit(this);
    e_selected->setObjectName(QStringLiteral("e_selected"));
    e_selected->setReadOnly(true);
    // The selected rows' currency amount and the focused row's currency beside it.
    e_selected_curr = new QLineEdit(this);
    e_selected_curr->setObjectName(QStringLiteral("e_selected_curr"));
    e_selected_curr->setReadOnly(true);
    // The currency fields are hidden when the item is in the home currency, but recompute still
    // fills them, so their contents do not depend on visibility.
    e_selected_curr->setVisible(item.currency != m_home);
    lbSelectedCurrency = new QLabel(this);
    lbSelectedCurrency->setObjectName(QStringLiteral("lbSelectedCurrency"));
    lbSelectedCurrency->setVisible(item.currency != m_home);
    e_amount = new QLineEdit(this);
    e_amount->setObjectName(QStringLiteral("e_amount"));
    e_amount_curr = new QLineEdit(this);
    e_amount_curr->setObjectName(QStringLiteral("e_amount_curr"));
    e_amount_curr->setReadOnly(true);
    e_amount_curr->setVisible(item.currency != m_home);
    // The calculated currency amount is named with its currency.
    lbAmountCurr = DeskLabel(seText(9946023, "Számolt deviza"), e_amount_curr);
    lbAmountCurr->setVisible(item.currency != m_home);
    lbCurrency = new QLabel(m_shownCurrency, this);
    lbCurrency->setObjectName(QStringLiteral("lbCurrency"));
    lbCurrency->setVisible(item.currency != m_home);
    btnSelectAll = new QPushButton(seText(9946022, "&Mind kijelöl"), this);
    btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    btnLink = new QPushButton(seText(9650056, "Ö&sszekapcsol"), this);
    btnLink->setObjectName(QStringLiteral("btnLink"));
    btnExit = new QPushButton(seText(9650057, "&Kilepes"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // Enter has its own meaning in the grid and in the amount field, so no button may take it as
    // the dialog's default.
    for (QPushButton *b : {btnSearch, btnLink, btnExit, btnClear, btnOwnPartner, btnSelectAll, btnInterval})
        b->setAutoDefault(false);
    connect(btnSelectAll, &QPushButton::clicked, this, [this] {
        if (!m_rows->Active() || m_rows->IsEmpty())
            return;
        grid->selectAll();
        // Selecting all rows need not move the focus, so the sums are requested here. False keeps
        // this from counting as a change of row.
        recompute(false);
    });
    connect(btnOwnPartner, &QPushButton::clicked, this, [this] { SetSearchPartner(m_item.customerId); });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        for (TZDateEdit *e : {dattol, datig})
            e->SetDate(NoDate);
        for (QLineEdit *e : {e_from_amount, e_to_amount, e_number})
            e->clear();
        SetSearchPartner(m_item.customerId);
    });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(DeskLabel(seText(9650058, "Kijelölt osszeg"), e_selected));
    bottom->addWidget(e_selected);
    bottom->addWidget(e_selected_curr);
    bottom->addWidget(lbSelectedCurrency);
    bottom->addWidget(DeskLabel(seText(9650059, "Kiegyenlítés"), e_amount));
    bottom->addWidget(e_amount);
    bottom->addWidget(lbAmountCurr);
    bottom->addWidget(e_amount_curr);
    bottom->addWidget(lbCurrency);
    bottom->addStretch();
    bottom->addWidget(btnSelectAll);
    bottom->addWidget(btnLink);
    bottom->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(g, 1);
    layout->addLayout(bottom);
    resize(960, 560);
    connect(btnSearch, &QPushButton::clicked, this, &TFrmuKiegylist::Refresh);
    connect(btnLink, &QPushButton::clicked, this, &TFrmuKiegylist::Link);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QAbstractItemView::doubleClicked, this, &TFrmuKiegylist::Link);
    // Moving to another row starts a new proposal, and an amount typed for the previous row is
    // forgotten.
    connect(grid, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { recompute(true); });
    // textEdited comes only from the user's typing, not from setText, so the amounts that
    // recompute writes into the field do not count as typed. Clearing the field or typing zero
    // gives the proposal back its say.
    connect(e_amount, &QLineEdit::textEdited, this, [this] { m_amountTyped = AccountTypedAmount(e_amount) != qiro::Decimal(); });
    connect(e_amount, &QLineEdit::editingFinished, this, &TFrmuKiegylist::amountLeft);
    // Editing a criterion closes the result, so rows found with the old value cannot be linked by
    // mistake. The date fields below do the same.
    for (QLineEdit *e : {e_number, e_from_amount, e_to_amount})
        connect(e, &QLineEdit::textEdited, this, [this] { m_rows->Close(); });
    for (TZDateEdit *e : {dattol, datig})
        connect(e, &TZDateEdit::OnChange, this, [this] { m_rows->Close(); });
    // Typing over the name breaks its tie to the chosen customer, so the id goes back to 0 until a
    // partner is picked with the button.
    connect(e_partner, &QLineEdit::textEdited, this, [this] {
        m_searchCustomerId = 0;
        m_rows->Close();
    });
    connect(e_partner, &TZCustomComboEdit::OnButtonClick, this, [this] {
        int id = 0;
        QString guid, tax;
        if (ChoosePaymentPartner(id, guid, tax, e_partner, nullptr, nullptr, false, false, 0, 0, false, false, false,
                                 0, true, 0, 1.0, 1.0, true, this)) {
            // Only the id is used from the choice; SetSearchPartner loads the guid and the tax
            // number again for it, so the three stay together.
            SetSearchPartner(id);
        }
    });
    grid->installEventFilter(this);
    e_amount->installEventFilter(this);
    // Both partners are the item's customer at first; their tax numbers decide whether
    // another partner's item is a compensation.
    SetSearchPartner(item.customerId);
    // Taken right after the item's own customer was loaded. Later searches overwrite m_searchTax,
    // while this copy keeps the tax number of the item's side for the comparison in Link.
    m_itemTax = m_searchTax;
    // The size the user left the list at.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->LoadFormDimensions(this);
        } catch (const std::exception &) {
            // A size that cannot be read leaves the window as it is built.
        }
    }
    // The window still opens for a zero item so that the user can look around, but Link refuses it
    // with the same message.
    if (item.amount == qiro::Decimal())
        AppMessageDlg(seText(1005861, "A kiegyenlítendő összeg nulla!"), mtWarning, mbOK);
}

void TFrmuKiegylist::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

// Sets whose documents are searched and loads the name and tax number for it. The old tax number
// and guid are cleared first, so a failed lookup does not leave the previous partner's data
// behind. The result is closed too, since it belonged to the former partner. An id of 0 or below
// just clears.
void TFrmuKiegylist::SetSearchPartner(int customerId)
{
    m_searchCustomerId = customerId;
    m_searchTax.clear();
    m_searchGuid.clear();
    m_rows->Close();
    if (customerId <= 0)
        return;
    try {
        LoadCustomerIntoControls(m_searchCustomerId, m_searchGuid, m_searchTax, 0, e_partner, nullptr, nullptr,
                                 nullptr, nullptr, true, nullptr);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Returns a reference to the one function that asks for the compensation date, so assigning to it
// replaces the dialog for the whole program. The day is both the proposal and the answer. False
// means that the user cancelled or gave no valid date, and the caller must not write.
std::function<bool(QWidget *, QDate &)> &TFrmuKiegylist::CompensationDateAsker()
{
    static std::function<bool(QWidget *, QDate &)> asker = [](QWidget *owner, QDate &day) {
        TZForm dialog(owner);
        dialog.setObjectName(QStringLiteral("CompensationDate"));
        dialog.setWindowTitle(seText(1006155, "Kompenzálás dátuma"));
        auto *edit = new TZDateEdit(&dialog);
        edit->setObjectName(QStringLiteral("date"));
        edit->SetDate(qiro::ToDateTime(day));
        auto *ok = new QPushButton(seText(1001271, "OK"), &dialog);
        ok->setDefault(true);
        auto *cancel = new QPushButton(seText(-103, "Mégsem"), &dialog);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(seText(1005780, "A kompenzálás dátuma:"), &dialog));
        layout->addWidget(edit);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        // An empty field is caught before the conversion, so the proposed day is left as it was in
        // that case.
        if (dialog.exec() != QDialog::Accepted || !edit->HasDateText())
            return false;
        day = qiro::ToOptionalQDate(edit->Date());
        return day.isValid();
    };
    return asker;
}

TFrmuKiegylist::~TFrmuKiegylist() = default;

// Takes a dataset position, not a grid row, so callers convert with RowPosition first. A closed
// dataset, an unknown field or a negative position gives an empty string.
QString TFrmuKiegylist::rowText(int position, const char *field) const
{
    const TField *f = m_rows->Active() ? m_rows->FindField(QLatin1String(field)) : nullptr;
    return f && position >= 0 ? m_rows->ValueAt(position, f).toString() : QString();
}

// Runs the search with the current criteria and focuses the most likely partner for the item. The
// criteria are turned into server values by BuildAccountQuery, and only the keys needed here are
// copied into the list's own query. If the server fails, the error is shown and the focus and the
// amounts are left alone.
void TFrmuKiegylist::Refresh()
{
    TAccountQueryCriteria c;
    c.customerId = m_searchCustomerId;
    c.documentNumber = e_number->text();
    c.amountFrom = AccountTypedAmount(e_from_amount);
    c.amountTo = AccountTypedAmount(e_to_amount);
    // An empty date edit becomes an invalid QDate, which stands for no limit typed on that side.
    c.dateFrom = dattol->HasDateText() ? qiro::ToOptionalQDate(dattol->Date()) : QDate();
    c.dateTo = datig->HasDateText() ? qiro::ToOptionalQDate(datig->Date()) : QDate();
    c.today = Tdata_mod::Instance()->GetServerDateTime().date();
    if (!c.today.isValid())
        c.today = qiro::ClockNow().date();
    c.homeDecimals = seHomeDecimals();
    const QVariant doc = BuildAccountQuery(c);
    QVariant q;
    JsonNewObject(q);
    JsonPut(q, QStringLiteral("kif"), 0);
    JsonPut(q, QStringLiteral("akt_cus"), m_searchCustomerId);
    JsonPut(q, QStringLiteral("cus_cessnum"), m_searchTax);
    for (const char *key : {"szszs", "mennytol", "mennyig", "dattol", "datig"})
        JsonPut(q, QLatin1String(key), JsonReadVar(doc, QLatin1String(key)));
    JsonPut(q, QStringLiteral("dev"), cb_dev->isChecked());
    JsonPut(q, QStringLiteral("switch_not"), QStringLiteral("y"));
    JsonPut(q, QStringLiteral("types"), 0);
    const bool positive = m_item.amount > qiro::Decimal();
    // Looks for the side opposite to the item, depending on its account kind and sign. For kind 1
    // an amount of 5000 gives 2 and -5000 gives 1; for other kinds it is the reverse. Zero is
    // treated like a negative amount.
    JsonPut(q, QStringLiteral("in_out"), m_item.accountKind == 1 ? (positive ? 2 : 1) : (positive ? 1 : 2));
    JsonPut(q, QStringLiteral("ptizedes"), seHomeDecimals() ? 90 : 9000);
    m_query = q;
    try {
        m_rows->LoadJsonResult(seCall(QStringLiteral("current_accounting.get_account"), q));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    grid->ApplyArrangement();
    // The first row whose home amount equals the item's gets the focus, otherwise the first row.
    // For an item of 12500 and rows of 8000, 12500 and 12500 this is the second row. The rows are
    // taken in the grid's order, so sorting affects which of two equal ones wins.
    int focus = 0;
    for (int r = 0; r < grid->RowCount(); ++r)
        if (qiro::Decimal::FromString(rowText(grid->RowPosition(r), "ossz")) == m_item.amount) {
            focus = r;
            break;
        }
    // An old selection of several rows would put recompute into its summing mode, so it is dropped
    // before the focus is set.
    grid->ClearSelection();
    if (grid->RowCount() > 0)
        grid->SetFocusedRowIndex(focus);
    // Called directly because setting the focus to the row index it already had may not report a
    // change.
    recompute(true);
}

// Refreshes the amount fields from the selection. Several rows are only summed; for one row the
// amount to settle is proposed. rowChanged says that the focus has moved, so a typed amount no
// longer applies; calls with false, such as after a key release, keep it.
void TFrmuKiegylist::recompute(bool rowChanged)
{
    if (!m_rows->Active() || m_rows->IsEmpty())
        return;
    const QList<int> selected = grid->SelectedRows();
    const int places = seHomeDecimals() ? 2 : 0;
    if (selected.size() > 1) {
        qiro::Decimal k, kc;
        for (int r : selected) {
            k += qiro::Decimal::FromString(rowText(grid->RowPosition(r), "ossz"));
            kc += qiro::Decimal::FromString(rowText(grid->RowPosition(r), "ossz_curr"));
        }
        // Rows of 3000 and 4500 show 7500 as selected. The amount to settle is set to zero and
        // locked, because Link does not use it here: each row goes with its own amounts.
        e_selected->setText(seShown(k, places));
        e_selected_curr->setText(seShown(kc, 2));
        e_amount->setText(seShown(qiro::Decimal(), places));
        e_amount->setEnabled(false);
        m_amountCurr = qiro::Decimal();
        e_amount_curr->setText(seShown(m_amountCurr, 2));
        m_shownCurrency = m_item.currency;
        lbCurrency->setText(m_shownCurrency);
        return;
    }
    // Unlocks the field again after a selection of several rows was reduced to one.
    e_amount->setEnabled(true);
    const int p = grid->RowPosition(grid->FocusedRowIndex());
    if (rowChanged)
        m_amountTyped = false;
    TSettlementAmounts a;
    a.itemAmount = m_item.amount;
    a.itemAmountCurr = m_item.amountCurr;
    a.itemCurrency = m_item.currency;
    a.rowAmount = qiro::Decimal::FromString(rowText(p, "ossz"));
    a.rowAmountCurr = qiro::Decimal::FromString(rowText(p, "ossz_curr"));
    a.rowCurrency = rowText(p, "currency_iso_code");
    a.homeCurrency = m_home;
    // For a foreign item the proposal starts from the item's currency, whatever the previous row
    // left in m_shownCurrency.
    if (m_item.currency != m_home)
        m_shownCurrency = m_item.currency;
    a.shownCurrency = m_shownCurrency;
    a.amountTyped = m_amountTyped;
    // Has to be read before the proposal is written into the same field below, or the user's
    // amount would be lost.
    a.amount = AccountTypedAmount(e_amount);
    const TSettlementProposal proposal = ProposeSettlement(a);
    e_selected->setText(seShown(a.rowAmount, places));
    e_selected_curr->setText(seShown(a.rowAmountCurr, 2));
    lbSelectedCurrency->setText(a.rowCurrency);
    e_amount->setText(seShown(proposal.amount, places));
    m_amountCurr = proposal.amountCurr;
    e_amount_curr->setText(seShown(m_amountCurr, 2));
    m_rowCurrency = a.rowCurrency;
    // A newly focused row sets the shown currency, except when a foreign item meets a home
    // currency row. With HUF as home and an item in EUR, a USD row changes it to USD and a HUF row
    // leaves it EUR. It is done after the proposal, which still needs the earlier value, and Link
    // compares the result with the item's currency.
    if (rowChanged && !(a.rowCurrency == m_home && m_item.currency != m_home))
        m_shownCurrency = a.rowCurrency;
    lbCurrency->setText(m_shownCurrency);
}

// An amount typed to settle takes its share of the focused row's currency amount.
void TFrmuKiegylist::amountLeft()
{
    // Does nothing for several selected rows, where the amount field is locked and there is no
    // single row to take a share of.
    if (!m_rows->Active() || m_rows->IsEmpty() || grid->SelectedRows().size() > 1)
        return;
    const int p = grid->RowPosition(grid->FocusedRowIndex());
    m_amountCurr =
        SettledCurrencyAmount(AccountTypedAmount(e_amount), qiro::Decimal::FromString(rowText(p, "ossz")),
                              qiro::Decimal::FromString(rowText(p, "ossz_curr")), m_amountCurr);
    e_amount_curr->setText(seShown(m_amountCurr, 2));
}

bool TFrmuKiegylist::write(const TSettlementWrite &w)
{
    // The refusal is caught here for each link, so when several rows are written a refused one
    // shows its message and the loop goes on with the next.
    try {
        seCall(QStringLiteral("current_accounting.a_insert_settlement"), BuildSettlementDocument(w));
    } catch (const std::exception &e) {
        ShowAccountLinkError(this, e, false);
    }
    // A mapped refusal closes with OK as well: the editor reloads what the server holds.
    return true;
}

// Links the item to the selected rows, or to the focused one with the amount in the field. The
// steps are: decide whether it is a compensation, ask for its date if so, ask for confirmation,
// then write and close with OK. Leaving at one of the questions for a single row writes nothing
// and keeps the window open.
void TFrmuKiegylist::Link()
{
    if (m_writing)
        return;
    if (m_item.amount == qiro::Decimal()) {
        AppMessageDlg(seText(1005861, "A kiegyenlítendő összeg nulla!"), mtWarning, mbOK);
        return;
    }
    // With no result to link, for instance after a criterion was edited, the command closes the
    // window instead.
    if (!m_rows->Active() || m_rows->IsEmpty()) {
        reject();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    bool may = false;
    if (dm->GetSysParamFlag(QStringLiteral("komp_kapcs")))
        may = AppMessageDlg(seText(1005957, "Kompenzálásként kapcsolja össze a tételeket?"), mtConfirmation,
                            mbYes | mbNo) == mrYes;
    // The questions below run their own event loops, so another Enter or double click could arrive
    // here again. The flag turns such a second call away until this one has returned.
    m_writing = true;
    // Not an owner but a scope guard: its deleter only clears the flag, so each return below, and
    // an exception too, makes linking possible again.
    const std::unique_ptr<bool, void (*)(bool *)> done(&m_writing, [](bool *b) { *b = false; });
    TSettlementWrite w;
    w.itemGuid = m_item.accountGuid;
    w.itemCurrency = m_item.currency;
    w.homeCurrency = m_home;
    const QList<int> selected = grid->SelectedRows();
    if (selected.size() > 1) {
        if (AppMessageDlg(seText(1006161, "Összekapcsolja az összes kijelölt tételt?"), mtConfirmation,
                          mbYes | mbNo) != mrYes)
            return;
        // The item's side of w was filled once above; only the row's fields change from turn to
        // turn. Each row is settled with its full open amount.
        for (int r : selected) {
            const int p = grid->RowPosition(r);
            w.rowGuid = rowText(p, "guid");
            w.rowCurrency = rowText(p, "currency_iso_code");
            w.shownCurrency = m_shownCurrency;
            w.mayCompensate = may;
            w.amount = qiro::Decimal::FromString(rowText(p, "ossz"));
            w.amountCurr = qiro::Decimal::FromString(rowText(p, "ossz_curr"));
            write(w);
        }
        accept();
        return;
    }
    const int p = grid->RowPosition(grid->FocusedRowIndex());
    // Two customer records with the same tax number count as the same partner when the parameter
    // is set. Empty tax numbers do not match, since they prove nothing.
    const bool sameTax = dm->GetSysParamFlag(QStringLiteral("same_cessnum_not_compnsation")) &&
                         !m_itemTax.isEmpty() && m_itemTax == m_searchTax;
    // These cases are compensations even if the user was not asked or said no: another partner,
    // another account kind, or a shown currency that differs from the item's. For example, an item
    // of customer 10 and a search for customer 25 needs a compensation date, unless their equal
    // tax numbers are accepted.
    if ((m_searchCustomerId != m_item.customerId && !sameTax) ||
        rowText(p, "customer_account_type_id").toInt() != m_item.accountKind || m_item.currency != m_shownCurrency)
        may = true;
    if (may) {
        const QDate rowDate = QDate::fromString(rowText(p, "document_date").left(10), Qt::ISODate);
        // The proposal takes both document dates and the closing date into account. The user may
        // change it; giving up here ends the link before anything is written.
        w.compensationDate = ProposeCompensationDate(m_item.documentDate, rowDate, dm->CloseDateFull().date());
        if (!CompensationDateAsker()(this, w.compensationDate))
            return;
    }
    // Enter in the amount edit links without leaving it.
    if (m_amountTyped)
        amountLeft();
    // Read after amountLeft, so that this amount and m_amountCurr belong to each other when both
    // are written.
    const qiro::Decimal amount = AccountTypedAmount(e_amount);
    // Both document numbers and the amount are shown once more, in the form item - row --> amount,
    // as the last chance to stop.
    if (AppMessageDlg(seText(1006160, "Összekapcsolja a tételeket?") + QStringLiteral("  ") + m_item.documentNumber +
                          QStringLiteral(" - ") + rowText(p, "document_number") + QStringLiteral(" --> ") +
                          e_amount->text(),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    w.rowGuid = rowText(p, "guid");
    w.rowCurrency = rowText(p, "currency_iso_code");
    w.shownCurrency = m_shownCurrency;
    w.mayCompensate = may;
    w.amount = amount;
    w.amountCurr = m_amountCurr;
    if (write(w))
        accept();
}

bool TFrmuKiegylist::eventFilter(QObject *watched, QEvent *event)
{
    // Selecting with the keyboard can change the selection, so the sums are renewed when a key is
    // released. False is passed so that a typed amount survives this.
    if (event->type() == QEvent::KeyRelease && watched == grid)
        recompute(false);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter leads through the work: from the grid to the amount, and from the amount to
            // linking. Returning true also keeps the edit from seeing the key, so editingFinished
            // does not come and Link has to call amountLeft itself.
            if (watched == grid) {
                e_amount->setFocus();
                return true;
            }
            if (watched == e_amount) {
                Link();
                return true;
            }
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Searches before the window opens, so the user starts with the item's own customer's documents.
// True means that linking was carried through, including refusals already shown, so the caller
// should reload in either case.
bool ChooseSettlingDocument(QWidget *owner, const TSettlingItem &item)
{
    TFrmuKiegylist w(owner, item);
    w.Refresh();
    return w.exec() == QDialog::Accepted;
}

// Connects these windows to the slots and the opener names by which other modules call them, so it
// has to run before the first such call.
void RegisterAccountSettlements()
{
    TFinanceServices::ShowCompensationDocumentSlot() = [](QWidget *owner, const QString &guid) {
        ShowCompensationDocument(owner, guid);
    };
    // The invoice search and the vehicle windows: {document guid, kind, flag}.
    TModuleOpeners::Register(QStringLiteral("ShowDocumentSettlement"), [](QWidget *owner, const QVariantList &args) {
        // value() gives an empty QVariant for a missing argument, so a short list ends as kind 0,
        // which ShowDocumentSettlement ignores.
        ShowDocumentSettlement(owner, args.value(0).toString(), args.value(1).toInt());
        return true;
    });
    // The last number of the slot is not used by this window.
    TFinanceServices::ShowDocumentSettlementSlot() = [](QWidget *owner, const QString &guid, int kind, int) {
        ShowDocumentSettlement(owner, guid, kind);
    };
}
