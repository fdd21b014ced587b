/*
 * Runs a modal window listing the e-mail addresses of one partner or contact, either for upkeep or
 * for picking one. Callers set the owner, its kind and the rights before exec, because showEvent
 * loads the list from them. RefreshCusEmailList reopens the query, then SetButtons copies the
 * focused row into CurrentEmailId and CurrentEmail, on which the actions work. Adding, editing,
 * viewing and validating go through module openers, while deleting and restoring run here under a
 * record lock. The free functions at the end wrap the window, work out the invoice delivery mode,
 * and read or store addresses as text.
 */
#include "partners/cusemaillist.h"
#include "base/format.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "partners/customerpages.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qiro::partners;

namespace {

// The statement's two filter lines are its last ones: the owner, then the live rows.
QStringList ceListSql(bool isPartner, bool deletedToo)
{
    // The flags turn null into 'N' and any other value into 'Y', so a row whose deleted column
    // holds 'y' comes back with deleted_flag 'Y'. The inner view v marks an address 'validated' as
    // soon as the validation history has one row with the same text, whoever owns it. Both owner
    // filters use the parameter name pcus_id, so the binding code is the same for a partner and
    // for a contact.
    return {QStringLiteral("select a.cus_email_id, a.email, a.default_flag default_rec, a.deleted,"),
            QStringLiteral("       decode(a.deleted, null, 'N', 'Y') deleted_flag, a.cus_link_id, a.cus_id,"),
            QStringLiteral("       a.inv_email invoice_email,"),
            QStringLiteral("       (select count(*) from cus_email n where n.cus_id = a.cus_id and n.email_role = "
                           "'invoice_notification') notification_count,"),
            QStringLiteral("       decode(a.default_flag, null, 'N', 'Y') default_flag,"),
            QStringLiteral("       decode(a.inv_email, null, 'N', 'Y') invoice_email_flag, a.email_role,"),
            QStringLiteral("       (select p.description from params_name p where p.table_id = 'EMAIL_ROLE' and "
                           "p.lang_id = :langid and p.record_guid = a.email_role) email_role_desc,"),
            QStringLiteral("       v.validated,"),
            QStringLiteral("       (select p.description from params_name p where p.table_id = 'INVOICE_HEADERS' and "
                           "p.lang_id = :langid and p.record_guid = v.validated) validate_status"),
            QStringLiteral("  from cus_email a, (select e.cus_email_id, decode((select count(*) from "
                           "email_validation_history h where h.e_mail = e.email), 0, 'not_validated', 'validated') "
                           "validated from cus_email e) v"),
            QStringLiteral(" where v.cus_email_id = a.cus_email_id and"),
            isPartner ? QStringLiteral("  a.cus_id = :pcus_id") : QStringLiteral("  a.cus_link_id = :pcus_id"),
            deletedToo ? QString() : QStringLiteral("  and a.deleted is null")};
}

} // namespace

Tcus_email_frm::Tcus_email_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cus_email_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Partner e-mail címei")));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    lbCustomer = new QLabel(GetLangText(1011064, QStringLiteral("Partner")), this);
    lbCustomer->setObjectName(QStringLiteral("lbCustomer"));
    ceCustomer = new TZComboEdit(this);
    ceCustomer->setObjectName(QStringLiteral("ceCustomer"));
    lbCustomer->setBuddy(ceCustomer);
    // Stays hidden and outside the layouts; it is handed to the partner selection helpers together
    // with ceCustomer.
    mCustomer = new QPlainTextEdit(this);
    mCustomer->setObjectName(QStringLiteral("mCustomer"));
    mCustomer->hide();
    b_refresh = CardPageButton(this, "b_refresh", 0, "Frissít");
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    // Cells are not edited in place, which leaves Enter and double click free for gridEnter.
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order of this list is relied on by index further down: 2 is the invoice flag, 3 the
    // role, 4 the validation status and 5 the deleted mark. A column inserted in the middle shifts
    // those indexes, and the wrong columns would be hidden.
    for (const auto &[field, caption] :
         {std::pair{"EMAIL", "E-mail cím"}, std::pair{"DEFAULT_FLAG", "Alapértelmezett"},
          std::pair{"INVOICE_EMAIL_FLAG", "E-mail for invoice"}, std::pair{"email_role_desc", "email szerepkör"},
          std::pair{"validate_status", "Validálás állapot"}, std::pair{"DELETED", "Törölt"}}) {
        TZcxGridDBColumn *c = tv->CreateColumn();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetCaption(GetLangText(0, QString::fromUtf8(caption)));
    }
    // The grid sorts by address, so a grid row number is not a data set position; rowValue
    // converts between the two.
    tv->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tv->SetDataSource(m_source.get());
    tv->installEventFilter(this);
    b_new = CardPageButton(this, "b_new", 1000032, "Új");
    b_modify = CardPageButton(this, "b_modify", 1000033, "Módosít");
    b_delete = CardPageButton(this, "b_delete", 1000034, "Töröl");
    b_list = CardPageButton(this, "b_list", 0, "&Listáz");
    b_log = CardPageButton(this, "b_log", 0, "&Napló");
    cb_deleted_too = new TZCheckBox(GetLangText(0, QStringLiteral("&Törölttek is")), this);
    cb_deleted_too->setObjectName(QStringLiteral("cb_deleted_too"));
    b_validate = CardPageButton(this, "b_validate", 0, "Igazol");
    b_manual_validate = CardPageButton(this, "b_manual_validate", 0, "manuális validáció");
    b_ok = CardPageButton(this, "b_ok", 1000035, "&Rendben");
    b_exit = CardPageButton(this, "b_exit", 0, "&Mégsem");
    auto *top = new QHBoxLayout;
    top->addWidget(lbCustomer);
    top->addWidget(ceCustomer, 1);
    top->addWidget(b_refresh);
    auto *side = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{b_new, b_modify, b_delete, b_list, b_log, cb_deleted_too,
                                                        b_validate, b_manual_validate})
        side->addWidget(w);
    side->addStretch(1);
    side->addWidget(b_ok);
    side->addWidget(b_exit);
    auto *middle = new QHBoxLayout;
    middle->addWidget(tv, 1);
    middle->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    resize(820, 420);

    // Without a data module m_exchange is false, and the role, the validation status, the invoice
    // flag and both validation buttons stay hidden.
    Tdata_mod *dm = Tdata_mod::Instance();
    m_exchange = dm && dm->CheckInterface(QStringLiteral("Qexchange"));
    tv->GetColumn(3)->SetVisible(m_exchange);
    tv->GetColumn(4)->SetVisible(m_exchange);
    b_validate->setVisible(m_exchange);
    b_manual_validate->setVisible(m_exchange && HasRight(QStringLiteral("email_validate"), false));
    tv->GetColumn(2)->SetVisible(dm && dm->GetSysParamFlag(QStringLiteral("legacy_send_invoice_by_email")));
    // Browsing is the default; ChooseCusEmailAddress switches the other mode on after
    // construction.
    SetChooseMode(false);

    connect(b_refresh, &QPushButton::clicked, this, [this] { RefreshCusEmailList(); });
    connect(cb_deleted_too, &QCheckBox::toggled, this, [this] { RefreshCusEmailList(); });
    connect(b_new, &QPushButton::clicked, this, [this] { EditEmail(0); });
    connect(b_modify, &QPushButton::clicked, this, [this] { EditEmail(1); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_list, &QPushButton::clicked, this, [this] { qiro::masterdata::ShowRegisterList(this, tv); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(b_validate, &QPushButton::clicked, this, [this] { b_validateClick(); });
    connect(b_manual_validate, &QPushButton::clicked, this, [this] { b_manual_validateClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(b_exit, &QPushButton::clicked, this, [this] { reject(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { SetButtons(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { gridEnter(); });
    connect(ceCustomer, &TZCustomComboEdit::OnButtonClick, this, [this] { ceCustomerButtonClick(); });
    // textEdited fires only for typing by the user, not for setText, so showing a chosen partner's
    // name does not drop that partner. Typing over the name does, as the text no longer matches
    // the owner.
    connect(ceCustomer, &QLineEdit::textEdited, this, [this] {
        if (!m_choosing && OwnerId != 0)
            ClearCustomerSelection(OwnerId, ceCustomer, mCustomer, nullptr);
    });
    // Lets eventFilter see the focus leave the partner field.
    ceCustomer->installEventFilter(this);
}

Tcus_email_frm::~Tcus_email_frm() = default;

// Switches between browsing a fixed owner's addresses and choosing one. Only the choosing mode has
// the OK button and lets the partner be changed; the exit button then reads as cancel instead of
// close.
void Tcus_email_frm::SetChooseMode(bool on)
{
    m_chooseMode = on;
    b_ok->setVisible(on);
    ceCustomer->setReadOnly(!on);
    ceCustomer->SetButtonVisible(on);
    lbCustomer->setEnabled(on);
    b_exit->setText(on ? GetLangText(0, QStringLiteral("&Mégsem")) : GetLangText(-104, QStringLiteral("&Bezár")));
}

void Tcus_email_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The label is set here and not in the constructor because IsPartner and IsCompany are filled
    // in after construction. IsPartner is tested first, so for a contact IsCompany has no effect
    // on it.
    lbCustomer->setText(!IsPartner ? GetLangText(1011065, QStringLiteral("Kapcsolattartó"))
                        : IsCompany ? GetLangText(4000174, QStringLiteral("Társas vállalkozás"))
                                    : GetLangText(1011064, QStringLiteral("Partner")));
    // An open list is kept when the window is shown again. With no owner the refresh leaves the
    // query closed and only updates the buttons.
    if (!m_query->Active())
        RefreshCusEmailList();
    b_new->setEnabled(AllowNew && OwnerId != 0);
    ceCustomer->setFocus();
}

// Reads a field of the focused grid row. A closed query, an empty grid, no focused row or an
// unknown field gives an invalid QVariant, which callers read as 0 or as empty text without
// checking first.
QVariant Tcus_email_frm::rowValue(const char *field) const
{
    if (!m_query->Active() || tv->RowCount() == 0 || tv->FocusedRowIndex() < 0)
        return QVariant();
    // The focused index counts rows in the grid's sorted order, while ValueAt needs the position
    // in the data set.
    const int at = tv->RowPosition(tv->FocusedRowIndex());
    const TField *f = m_query->FindField(QString::fromLatin1(field));
    return f && at >= 0 ? m_query->ValueAt(at, f) : QVariant();
}

void Tcus_email_frm::RefreshCusEmailList()
{
    // Opening the list moves the grid, which would take the current address along.
    const int wanted = CurrentEmailId;
    m_query->Close();
    // Without an owner the list stays closed, and SetButtons resets the current address to 0 and
    // disables the row actions.
    if (OwnerId == 0) {
        SetButtons();
        return;
    }
    // The deleted column is shown only when deleted rows can be in the list.
    tv->GetColumn(5)->SetVisible(cb_deleted_too->isChecked());
    m_query->SetSql(ceListSql(IsPartner, cb_deleted_too->isChecked()));
    CardPageBind(m_query.get(), "pcus_id", OwnerId);
    CardPageBind(m_query.get(), "langid", CardPageLanguage());
    try {
        // A failed open is reported and the method goes on: the query is then not active, the
        // Locate is skipped and SetButtons clears the current address.
        m_query->Open();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // The grid follows the data set's cursor.
    if (m_query->Active() && wanted > 0)
        m_query->Locate(QStringLiteral("cus_email_id"), wanted, TLocateOptions());
    // Runs after the Locate so that CurrentEmailId is taken from the row finally focused. If the
    // wanted address is no longer listed, the id becomes that of whichever row has the focus, or 0
    // when there is none.
    SetButtons();
}

// Does more than its name says: it first copies the focused row into CurrentEmailId and
// CurrentEmail, then sets the buttons from it. It must therefore run after each change of row or
// list, or the actions would work on the previous address.
void Tcus_email_frm::SetButtons()
{
    CurrentEmailId = rowValue("cus_email_id").toInt();
    CurrentEmail = rowValue("email").toString();
    const bool row = CurrentEmailId > 0;
    const bool deleted = rowValue("deleted_flag").toString() == QLatin1String("Y");
    b_new->setEnabled(AllowNew && OwnerId != 0);
    b_modify->setEnabled(AllowEdit && row && !deleted);
    // Offered only for a live address that the validation history does not hold yet.
    b_validate->setEnabled(AllowEdit && row && OwnerId != 0 &&
                           rowValue("validated").toString() != QLatin1String("validated") && !deleted);
    const bool isDefault = rowValue("default_flag").toString() == QLatin1String("Y");
    // The default address can be marked deleted only when it is the single row in the list. With a
    // default and one more row listed, the button is enabled on the other row alone. RowCount
    // counts the rows as listed, so deleted rows count too while they are shown.
    b_delete->setEnabled(AllowEdit && row && (!isDefault || tv->RowCount() == 1));
    // The same button restores a row that is already marked deleted, and b_deleteClick makes the
    // same distinction.
    b_delete->setText(deleted ? GetLangText(1000143, QStringLiteral("Visszaállít"))
                              : GetLangText(1000141, QStringLiteral("Töröl")));
    b_log->setEnabled(row);
    b_manual_validate->setEnabled(row && !deleted);
}

// Returns false when there is no data module or the lock is refused, and the caller must then
// stop. CurrentEmail goes into the lock's description, so the row being locked has to be the
// current one. Each successful call needs an UnlockRecord with the same id.
bool Tcus_email_frm::lockRow(int id)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->LockRecord(QStringLiteral("CUS_EMAIL"), id, windowTitle() + QStringLiteral(" - ") + CurrentEmail,
                                GetLangText(1011093, QStringLiteral("The record is locked by another user!")));
}

// Opens the address card: mode 0 adds, 1 modifies, 2 is what gridEnter uses outside choosing. Only
// mode 1 takes the record lock.
void Tcus_email_frm::EditEmail(int mode)
{
    // The keyboard calls this method without going through the buttons, so their enabled state is
    // tested here as the rule for what is allowed. Mode 2 needs just a current row.
    if ((mode == 0 && !b_new->isEnabled()) || (mode == 1 && !b_modify->isEnabled()) ||
        (mode == 2 && CurrentEmailId <= 0))
        return;
    const int id = mode == 0 ? 0 : CurrentEmailId;
    if (mode == 1 && !lockRow(id))
        return;
    // For a new address the flag is also true when the validation button is not visible. The count
    // is read from the focused row, so an empty list gives 0; it covers that row's cus_id and
    // includes addresses marked deleted.
    const bool notification =
        mode == 0 ? rowValue("notification_count").toInt() > 0 || !b_validate->isVisible()
                  : rowValue("notification_count").toInt() > 0;
    // The values are passed by position, so their order must match what the opener reads. For a
    // new address the fields of the focused row are replaced by blank or false, otherwise they
    // would be carried into the new record.
    const QVariantList args{id,
                            OwnerId,
                            mode == 0 ? QString() : rowValue("validate_status").toString(),
                            mode != 0 && rowValue("invoice_email_flag").toString() == QLatin1String("Y"),
                            notification,
                            mode != 0 && rowValue("default_flag").toString() == QLatin1String("Y"),
                            IsCompany,
                            IsPartner,
                            mode == 0 ? QString() : rowValue("email_role").toString(),
                            mode == 0 ? QString() : CurrentEmail,
                            mode};
    // Stays false if the call throws, so a failed edit is treated like a cancelled one.
    bool stored = false;
    try {
        stored = TModuleOpeners::Call(this, QStringLiteral("EditCusEmail"), args, QStringLiteral("crm"));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // Placed after the catch so that the lock is released after a reported failure as well.
    if (mode == 1)
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->UnlockRecord(QStringLiteral("CUS_EMAIL"), id);
    // Only a stored change reloads the list. After an insert the id is set before the reload: with
    // addresses 11 and 15 and a new 18, CurrentEmailId becomes 18, and RefreshCusEmailList takes
    // it as the row to find.
    if (stored && mode != 2) {
        if (mode == 0) {
            // The new address is the owner's newest one.
            CurrentEmailId = qiro::masterdata::RegisterQueryRow(
                                 IsPartner ? QStringLiteral("select max(cus_email_id) id from cus_email where cus_id "
                                                            "= :p")
                                           : QStringLiteral("select max(cus_email_id) id from cus_email where "
                                                            "cus_link_id = :p"),
                                 {{QStringLiteral("p"), OwnerId}})
                                 .value(QStringLiteral("ID"))
                                 .toInt();
        }
        RefreshCusEmailList();
    } else {
        SetButtons();
    }
    tv->setFocus();
}

// Toggles the deleted mark instead of removing the row: a live address gets 'y', a marked one gets
// null. It can also be called from the Delete key, hence the test of the button first.
void Tcus_email_frm::b_deleteClick()
{
    if (!b_delete->isEnabled())
        return;
    const bool deleted = rowValue("deleted_flag").toString() == QLatin1String("Y");
    const QString question =
        deleted ? GetLangText(1001095, QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))
                : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    if (AppMessageDlg(question, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    // The lock, the update and the unlock all use this one id, whatever happens to the current row
    // meanwhile.
    const int id = CurrentEmailId;
    if (!lockRow(id))
        return;
    TZRpcClientDBQuery q;
    q.SetSession(CardPageSession());
    // The commit is part of the block, so the change is final once ExecSQL returns; if the update
    // raises an error, the commit is not reached.
    q.SetSql({QStringLiteral("BEGIN UPDATE cus_email SET DELETED = :pdeleted WHERE cus_email_id = :pid; COMMIT; "
                             "END;")});
    CardPageBind(&q, "pdeleted", deleted ? QVariant() : QVariant(QStringLiteral("y")));
    // When restoring, the value is an empty QVariant that carries no type, so the parameter's type
    // is given explicitly.
    q.ParamByName(QStringLiteral("pdeleted"))->dataType = ftString;
    CardPageBind(&q, "pid", id);
    try {
        q.ExecSQL();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->UnlockRecord(QStringLiteral("CUS_EMAIL"), id);
    // With deleted rows not listed, an address just marked disappears here and another row becomes
    // current.
    RefreshCusEmailList();
}

void Tcus_email_frm::b_logClick()
{
    if (CurrentEmailId > 0)
        qiro::masterdata::ShowRegisterLog(QStringLiteral("CUS_EMAIL"), CurrentEmailId,
                                          ceCustomer->text() + QLatin1Char(' ') + CurrentEmail);
}

// The list is not reloaded afterwards, so the status shown stays as it was until the next refresh.
void Tcus_email_frm::b_validateClick()
{
    if (!b_validate->isEnabled())
        return;
    TModuleOpeners::Call(this, QStringLiteral("StartEmailValidation"), {CurrentEmail, ceCustomer->text(), IsCompany},
                         QStringLiteral("crm"));
}

void Tcus_email_frm::b_manual_validateClick()
{
    if (!b_manual_validate->isEnabled())
        return;
    TModuleOpeners::Call(this, QStringLiteral("ManualValidateEmail"), {CurrentEmail}, QStringLiteral("crm"));
    // Reloads so that the validation status and the buttons follow the result.
    RefreshCusEmailList();
}

void Tcus_email_frm::ceCustomerButtonClick()
{
    if (!m_chooseMode)
        return;
    // Opening the chooser takes the focus from the partner field. Without this flag the focus-out
    // branch of eventFilter could open a second chooser, and changes to the text could clear the
    // partner.
    m_choosing = true;
    // The chooser works on a copy, so OwnerId keeps its value when the choice is cancelled.
    int id = OwnerId;
    if (ChooseCustomer(id, ceCustomer, mCustomer, nullptr) && id > 0) {
        OwnerId = id;
        // The old address belongs to the previous partner; with 0 the refresh does not search for
        // it.
        CurrentEmailId = 0;
        RefreshCusEmailList();
    }
    m_choosing = false;
}

// Shared by Enter and double click. While choosing, it accepts the window if there is a current
// address and otherwise leaves it open; while browsing, it opens the card in mode 2.
void Tcus_email_frm::gridEnter()
{
    if (m_chooseMode) {
        if (CurrentEmailId > 0)
            accept();
        return;
    }
    EditEmail(2);
}

// A live invoice-notification address among the rows last loaded; validated: one whose
// address the validation history holds.
bool Tcus_email_frm::hasLiveNotificationAddress(bool validatedOnly) const
{
    // Each lookup depends on the one before, so a closed query or a missing field leaves validated
    // null; the loop is then skipped and the answer is false. The rows are read from the data set,
    // not the grid, so this also works after the window has closed.
    const TField *role = m_query->Active() ? m_query->FindField(QStringLiteral("email_role")) : nullptr;
    const TField *deleted = role ? m_query->FindField(QStringLiteral("deleted_flag")) : nullptr;
    const TField *validated = deleted ? m_query->FindField(QStringLiteral("validated")) : nullptr;
    for (int r = 0; validated && r < m_query->RecordCount(); ++r)
        if (m_query->ValueAt(r, role).toString() == QLatin1String("invoice_notification") &&
            m_query->ValueAt(r, deleted).toString() == QLatin1String("N") &&
            (!validatedOnly || m_query->ValueAt(r, validated).toString() == QLatin1String("validated")))
            return true;
    return false;
}

bool Tcus_email_frm::HasNotificationAddress() const
{
    return hasLiveNotificationAddress(false);
}

bool Tcus_email_frm::HasValidatedNotificationAddress() const
{
    return hasLiveNotificationAddress(true);
}

bool Tcus_email_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Ctrl+Enter modifies the address, plain Enter does what a double click does.
            // Returning true for a handled key keeps it from the grid's own key handling.
            if (k->modifiers() & Qt::ControlModifier)
                EditEmail(1);
            else
                gridEnter();
            return true;
        }
        if (k->key() == Qt::Key_Insert) {
            EditEmail(0);
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            b_deleteClick();
            return true;
        }
    }
    // Leaving the partner field with text but no partner opens the chooser.
    if (watched == ceCustomer && event->type() == QEvent::FocusOut && LeftWithinWindow(event) && m_chooseMode &&
        !m_choosing && isVisible() &&
        OwnerId == 0 && !ceCustomer->text().trimmed().isEmpty())
        ceCustomerButtonClick();
    // The focus-out event is passed on even after the chooser has run, so the field still gets its
    // own handling of it.
    return TZForm::eventFilter(watched, event);
}

// Opens the window for browsing and reports the state it was left in. The way it was closed does
// not matter: emailId is the last focused address, or 0 when there was none.
TCusEmailListResult ShowCusEmailAddresses(const QString &ownerName, int emailId, int ownerId, bool allowEdit,
                                          bool allowNew, bool isCompany, bool isPartner, QWidget *owner)
{
    Tcus_email_frm f(owner ? owner : QApplication::activeWindow());
    f.OwnerId = ownerId;
    f.CurrentEmailId = emailId;
    f.AllowEdit = allowEdit;
    f.AllowNew = allowNew;
    f.IsCompany = isCompany;
    f.IsPartner = isPartner;
    f.ceCustomer->setText(ownerName);
    f.exec();
    // The query stays open after exec, so both notification answers come from the rows loaded
    // last.
    TCusEmailListResult r;
    r.emailId = f.CurrentEmailId;
    r.hasNotification = f.HasNotificationAddress();
    r.hasValidatedNotification = f.HasValidatedNotificationAddress();
    return r;
}

// Lets the user pick a partner and one of its addresses. The caller's variables are written only
// on success; a cancelled window, or OK without a current row, returns false and leaves them as
// they were.
bool ChooseCusEmailAddress(int &emailId, int &cusId, QString &email, bool allowNew, bool allowEdit, QWidget *owner,
                           QString *partnerText)
{
    Tcus_email_frm f(owner ? owner : QApplication::activeWindow());
    f.SetChooseMode(true);
    f.OwnerId = cusId;
    f.CurrentEmailId = emailId;
    f.AllowNew = allowNew;
    f.AllowEdit = allowEdit;
    if (cusId > 0)
        DisplayCustomer(cusId, 0, f.ceCustomer, f.mCustomer);
    if (f.exec() != QDialog::Accepted || f.CurrentEmailId <= 0)
        return false;
    emailId = f.CurrentEmailId;
    cusId = f.OwnerId;
    email = f.CurrentEmail;
    if (partnerText)
        *partnerText = f.ceCustomer->text();
    return true;
}

// Installs the address chooser into the print dialog's hook; it has to run before that dialog
// first needs an address.
void RegisterCusEmailAddressChooser()
{
    // The recipient of a mailed print, export or message: one of a partner's addresses,
    // the partner chosen last offered again.
    Tfrm_choose_printer::ChooseCusEmailAddress() = [](QWidget *owner, int &partnerId, QString &partnerText,
                                                      QString &address) {
        // No address is preselected, only the partner. Working on local copies leaves partnerId
        // and address unchanged when the user cancels.
        int emailId = 0;
        int cusId = partnerId;
        QString email;
        if (!ChooseCusEmailAddress(emailId, cusId, email, true, true, owner, &partnerText))
            return false;
        partnerId = cusId;
        address = email;
        return true;
    };
}

// Adjusts the invoice delivery mode to the addresses. 'print' with a validated notification
// address becomes 'invoice_notification' with a message; with an address not yet validated it
// stays 'print' and the message announces the later change. Without a notification address any
// other mode falls back to 'print' with no message. In the remaining cases the type is returned
// unchanged and the message is empty.
TTransmissionAfterEmails InvoiceTransmissionAfterEmails(const QString &type, bool hasNotification,
                                                        bool hasValidatedNotification)
{
    static const QString print = QStringLiteral("print"), notification = QStringLiteral("invoice_notification");
    TTransmissionAfterEmails r{type, QString()};
    if (hasNotification && type == print) {
        if (hasValidatedNotification)
            r.type = notification;
        // Fills the %s of the message: either the mode has been set, or it will be once the
        // validation is done.
        const QString how = hasValidatedNotification
                                ? GetLangText(1013353, QStringLiteral("állítottuk"))
                                : GetLangText(1013354, QStringLiteral("fogjuk állítani, ha a validáció megtörténik"));
        r.message = FormatB(GetLangText(1013355, QStringLiteral("Mivel beállított egy \"Számla értesítés emailben\" "
                                                                "típusú e-mail címet, a partner számla kézbesítési "
                                                                "módját „Számla értesítés emailben” értékre %s ,de ez "
                                                                "kézzel visszaállítható")),
                            {how});
    } else if (!hasNotification && type != print) {
        r.type = print;
    }
    return r;
}

QString GetCusEmailText(int ownerId, bool isPartner)
{
    // The id is a number written into the statement, never text.
    const QString sql = QStringLiteral("select %1(%2) email from dual")
                            .arg(isPartner ? QStringLiteral("cus_email_text") : QStringLiteral("cus_link_email_text"))
                            .arg(ownerId);
    return qiro::masterdata::RegisterQueryRow(sql).value(QStringLiteral("EMAIL")).toString().trimmed();
}

// Hands the address text to the stored procedure. It never returns false: a failure leaves as an
// exception from ExecProc, which the caller has to handle.
bool InsertCusEmailText(const QString &text, int ownerId, bool isPartner)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(CardPageSession());
    sp.SetStoredProcName(QStringLiteral("INSERT_CUS_EMAIL_TEXT"));
    const auto param = [&sp](const char *name, const QVariant &value, TFieldType type) {
        sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input, value};
    };
    // Exactly one of the two ids carries a value, the other goes as null, and that tells a partner
    // from a contact. The types are stated because a null value has none of its own.
    param("pcus_id", isPartner ? QVariant(ownerId) : QVariant(), ftInteger);
    param("pcus_link_id", isPartner ? QVariant() : QVariant(ownerId), ftInteger);
    param("email", text, ftString);
    sp.ExecProc();
    return true;
}
