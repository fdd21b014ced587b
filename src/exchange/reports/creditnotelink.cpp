/*
 * Describes the list and edit dialog that tie an external invoice's item codes to a booking title
 * and, for some titles, a vehicle claim type. CreditNoteLinkRegister builds one definition of
 * texts, SQL, fields and hooks, and the general register form works from it. The claim type does
 * not fit the plain field scheme: its id travels in the dialog's extra map, set by the chooser,
 * cleared by typing or by a title that takes none, and added to the parameters by the write hook.
 * New, changed and deleted rows all go through the procedure write_credit_note_link.
 */
#include "exchange/reports/creditnotelink.h"

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "exchange/jobs/jobshelpers.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace qiro::masterdata;

namespace {

// Key of the working claim type id in the dialog's extra map, where 0 means none. The row's own
// value sits under the upper-case CLAIM_TYPE_ID, a separate key since the map is case-sensitive.
const char kClaim[] = "claim_type_id";

TRegisterField cnField(const char *name, const char *listField, const char *param, int labelId, const char *label)
{
    return TRegisterField{QLatin1String(name), QLatin1String(listField), QLatin1String(param), labelId,
                          QString::fromUtf8(label)};
}

// Decides only whether the buttons are enabled; the action itself is checked again in
// guardAfterRight.
bool cnMayChange()
{
    return HasRight(QStringLiteral("booking_codes"), false);
}

// The vehicle claim type chooser from the edit's text and value; a chosen type sets both.
void cnChooseClaimType(TMasterEditDialog &dlg)
{
    auto *edit = qobject_cast<QLineEdit *>(dlg.Field(QStringLiteral("cmbeClaimType")));
    if (!edit || !edit->isEnabled() || dlg.extra.value(QStringLiteral("choosing")).toBool())
        return;
    // Opening the chooser takes the focus from the edit, which fires editingFinished and would
    // call this function again. The flag makes that second call return at once.
    dlg.extra.insert(QStringLiteral("choosing"), true);
    TVhcClaimTypeChoice choice;
    choice.owner = &dlg;
    choice.claimTypeId = dlg.extra.value(QLatin1String(kClaim)).toInt();
    choice.name = edit->text();
    // When the chooser is cancelled, text and id both stay as they were, so the two are never
    // changed apart from each other here.
    if (TVehicleSalesServices::ChooseVhcClaimType(choice)) {
        edit->setText(choice.name);
        dlg.extra.insert(QLatin1String(kClaim), choice.claimTypeId);
    }
    dlg.extra.insert(QStringLiteral("choosing"), false);
}

// A title without a claim division takes no claim type: the one chosen before goes.
void cnBookingChanged(TMasterEditDialog &dlg)
{
    auto *edit = qobject_cast<QLineEdit *>(dlg.Field(QStringLiteral("cmbeClaimType")));
    // Without a chosen title no query is run, and the empty row then counts as a title without
    // claim division.
    const QVariant book = dlg.Value(QStringLiteral("cdb_book"));
    const QVariantMap row = book.toInt() > 0 ? RegisterQueryRow(QStringLiteral("select ncarclaimdivide, "
                                                                              "ucarclaimdivide from inv_booking_codes "
                                                                              "where book_id = :pbook"),
                                                                {{QStringLiteral("pbook"), book.toInt()}})
                                             : QVariantMap();
    // Either column is enough: a title with only UCARCLAIMDIVIDE filled still takes a claim type.
    const bool divides = !row.value(QStringLiteral("NCARCLAIMDIVIDE")).toString().isEmpty() ||
                         !row.value(QStringLiteral("UCARCLAIMDIVIDE")).toString().isEmpty();
    // Text and id are cleared together. If the id stayed, the write hook would still send a claim
    // type the user can no longer see.
    if (!divides) {
        edit->clear();
        dlg.extra.insert(QLatin1String(kClaim), 0);
    }
    // Edit and button follow the same condition, and in mode 2 both stay disabled whatever the
    // title is.
    SoftEnableControl(divides && dlg.mode != 2, edit);
    if (QWidget *button = dlg.findChild<QWidget *>(QStringLiteral("btn_claim_type")))
        SoftEnableControl(divides && dlg.mode != 2, button);
}

} // namespace

namespace qiro::exchange {

const TRegisterDef &CreditNoteLinkRegister()
{
    // Built on the first call and kept for the life of the program, so the form can hold on to the
    // reference. Nothing that depends on one window may be stored in it; the hooks get their form
    // or dialog as a parameter.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("credit_note_link_frm"), 1012876, QStringLiteral("Külső számla tétel azonosító"),
                    QString());
        d.SetTable(QStringLiteral("credit_note_link"), QStringLiteral("credit_note_link"), QStringLiteral("code"),
                   QStringLiteral("CODE"));
        d.codeField = QStringLiteral("CODE");
        d.textKey = true;
        // book_id and claim_type_id are not shown as columns, but the delete hook and the dialog
        // read them from the row. The nvl turns a missing claim type into 0, the value for none
        // used throughout this code.
        d.listSql = {QStringLiteral("select c.code, c.description, b.description booking_description, "
                                    "paramsname('VHC_CLAIM_TYPE', :langid, c.claim_type_id) claim_type_description, "
                                    "c.deleted_ind, c.book_id, nvl(c.claim_type_id, 0) claim_type_id, "
                                    "case when c.deleted_ind = 'y' then 'y' end deleted"),
                     QStringLiteral("from credit_note_link c left join inv_booking_codes b on b.book_id = c.book_id"),
                     QStringLiteral("where c.deleted_ind = 'n'"),
                     QStringLiteral("order by c.code")};
        d.filterLine = 2;
        d.liveFilter = QStringLiteral("where c.deleted_ind = 'n'");
        d.columns = {{QStringLiteral("CODE"), 0, QStringLiteral("Kód"), true},
                     {QStringLiteral("DESCRIPTION"), 1000390, QStringLiteral("Megnevezés")},
                     {QStringLiteral("BOOKING_DESCRIPTION"), 9910050, QStringLiteral("Számla jogcím")},
                     {QStringLiteral("CLAIM_TYPE_DESCRIPTION"), 9910051, QStringLiteral("Jármű Visszaigénylés típus")},
                     {QStringLiteral("DELETED_IND"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.invalidatedLookups = {QStringLiteral("credit_note_link")};
        d.SetDialog(QStringLiteral("credit_note_link_insupd_frm"), {1012876, 1012876, 1012876},
                    {QStringLiteral("Külső számla tétel azonosító"), QStringLiteral("Külső számla tétel azonosító"),
                     QStringLiteral("Külső számla tétel azonosító")},
                    QString());
        TRegisterField code = cnField("ebx_code", "CODE", "pcode", 9910052, "Kód");
        code.maxLength = 30;
        code.upperCase = true;
        code.requiredTextId = 1002034;
        code.requiredText = QStringLiteral("A kód megadása kötelező!");
        code.firstFocus = true;
        TRegisterField desc = cnField("ebx_desc", "DESCRIPTION", "pdescription", 1000390, "Megnevezés");
        desc.maxLength = 50;
        desc.requiredTextId = 1003431;
        desc.requiredText = QStringLiteral("Megnevezés kötelező!");
        TRegisterField book = cnField("cdb_book", "BOOK_ID", "pbook_id", 9910050, "Számla jogcím");
        book.kind = TFieldKind::Lookup;
        book.lookupSql = QStringLiteral("select book_id, description from inv_booking_codes where deleted is null "
                                        "order by description");
        book.requiredTextId = 1004388;
        book.requiredText = QStringLiteral("Jogcím kötelező!");
        // The parameter name is left empty because this field shows only the description; the id
        // is sent by the write hook.
        TRegisterField claim = cnField("cmbeClaimType", "CLAIM_TYPE_DESCRIPTION", "", 9910051,
                                       "Jármű Visszaigénylés típus");
        d.fields = {code, desc, book, claim};
        // One procedure serves both insert and update, and the delete hook calls it as well, so a
        // parameter added to it has to be supplied in both the write and the delete hook.
        d.insertProc = d.updateProc = QStringLiteral("write_credit_note_link");
        d.langParam.clear();
        d.commitParam = false;
        // Ties the procedure's refusal -20010 to a readable message and to the title field it
        // concerns.
        d.writeRefusals = {{-20010, 1012878, QStringLiteral("Hibás számla jogcím!"), QStringLiteral("cdb_book")}};
        // New needs no right; changing a code needs booking_codes.
        d.hooks.panelUpdated = [](TMasterRegisterForm &f) {
            // An empty CODE means there is no current row, so neither button has anything to work
            // on.
            const bool may = cnMayChange() && !f.CurrentValue(QStringLiteral("CODE")).toString().isEmpty();
            f.b_mod_rec->setEnabled(may);
            f.b_del_rec->setEnabled(may);
        };
        d.hooks.guardAfterRight = [](TMasterRegisterForm &, TRegisterAction action) {
            if (action == TRegisterAction::New)
                return true;
            // Runs for modifying and deleting alike. Without a data module the right cannot be
            // checked, and the action is refused.
            Tdata_mod *dm = Tdata_mod::Instance();
            return dm && dm->CheckRight(QStringLiteral("booking_codes"));
        };
        // Deleting only switches a mark: a live row is sent with "y", a marked one with an empty
        // value, and the question asked matches the direction. The other values go back unchanged,
        // because the procedure writes the whole row.
        d.hooks.deleteRow = [](TMasterRegisterForm &f) {
            const bool wasDeleted = f.CurrentValue(QStringLiteral("DELETED_IND")).toString() == QLatin1String("y");
            const QString question =
                wasDeleted ? GetLangText(1001095, QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))
                           : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
            // The record is locked only after the user said yes, so an open question does not
            // block others. Without the lock nothing is written.
            if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes || !f.Lock_rec())
                return false;
            const QVariantMap row = f.CurrentRow();
            const int claimType = row.value(QStringLiteral("CLAIM_TYPE_ID")).toInt();
            try {
                RunRegisterProc(QStringLiteral("write_credit_note_link"),
                                {{QStringLiteral("pcode"), row.value(QStringLiteral("CODE"))},
                                 {QStringLiteral("pbook_id"), row.value(QStringLiteral("BOOK_ID"))},
                                 {QStringLiteral("pdescription"), row.value(QStringLiteral("DESCRIPTION"))},
                                 {QStringLiteral("pclaim_type_id"), claimType > 0 ? QVariant(claimType) : QVariant(QString())},
                                 {QStringLiteral("pdeleted"), wasDeleted ? QString() : QStringLiteral("y")}});
            } catch (...) {
                // The lock has to be released on failure too, and the exception is passed on so
                // that the caller can still report it.
                f.Unlock_rec();
                throw;
            }
            f.Unlock_rec();
            f.currentCode.clear();
            return true;
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            auto *edit = qobject_cast<QLineEdit *>(dlg.Field(QStringLiteral("cmbeClaimType")));
            // Copies the row's id to the working key. A new row has no such value, which toInt
            // turns into 0.
            dlg.extra.insert(QLatin1String(kClaim), dlg.extra.value(QStringLiteral("CLAIM_TYPE_ID")).toInt());
            auto *button = qiro::exchange::ExchangeButton(&dlg, "btn_claim_type", QStringLiteral("..."));
            button->setMaximumWidth(30);
            int row = 0, column = 0, rows = 0, columns = 0;
            // Places the button right after the edit, whatever cell the dialog gave it: an edit in
            // column 1 spanning one column puts the button in column 2.
            dlg.editLayout->getItemPosition(dlg.editLayout->indexOf(edit), &row, &column, &rows, &columns);
            dlg.editLayout->addWidget(button, row, column + columns);
            button->setEnabled(dlg.mode != 2);
            QObject::connect(button, &QPushButton::clicked, &dlg, [&dlg] { cnChooseClaimType(dlg); });
            // Typed text no longer belongs to the id chosen before, so the id is dropped.
            // textEdited fires only for the user's own typing, so the text set by the chooser does
            // not wipe the id it has just chosen.
            QObject::connect(edit, &QLineEdit::textEdited, &dlg,
                             [&dlg] { dlg.extra.insert(QLatin1String(kClaim), 0); });
            // Text without an id has to be settled through the chooser when the edit is left. An
            // empty text needs no chooser and stands for no claim type.
            QObject::connect(edit, &QLineEdit::editingFinished, &dlg, [&dlg, edit] {
                if (!edit->text().isEmpty() && dlg.extra.value(QLatin1String(kClaim)).toInt() == 0)
                    cnChooseClaimType(dlg);
            });
            if (auto *books = qobject_cast<QComboBox *>(dlg.Field(QStringLiteral("cdb_book"))))
                QObject::connect(books, &QComboBox::currentIndexChanged, &dlg, [&dlg] { cnBookingChanged(dlg); });
            // Until a title is chosen the claim type stays as it came.
            if (dlg.Value(QStringLiteral("cdb_book")).toInt() > 0)
                cnBookingChanged(dlg);
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &params) {
            QList<QPair<QString, QVariant>> all = params;
            // An id of 0 is sent as an empty value, so the procedure never receives 0 as if it
            // were a real claim type. The delete hook does the same.
            const int claimType = dlg.extra.value(QLatin1String(kClaim)).toInt();
            all.append({QStringLiteral("pclaim_type_id"), claimType > 0 ? QVariant(claimType) : QVariant(QString())});
            all.append({QStringLiteral("pdeleted"), QString()});
            RunRegisterProc(QStringLiteral("write_credit_note_link"), all);
            // The code is set in upper case, as the field itself takes it, so it matches the
            // stored row.
            dlg.SetSavedCode(dlg.Text(QStringLiteral("ebx_code")).toUpper());
        };
        return d;
    }();
    return def;
}

} // namespace qiro::exchange

Tcredit_note_link_frm::Tcredit_note_link_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::exchange::CreditNoteLinkRegister(), owner)
{}

void ShowCreditNoteLinkList(QWidget *)
{
    // OpenRegister supplies the owner for the form, so the one passed to this opener is not
    // needed.
    OpenRegister([](QWidget *owner) { return new Tcredit_note_link_frm(owner); });
}

void RegisterCreditNoteLink()
{
    // The window is reached by this name, so it must stay the same as the one its callers use.
    qiro::exchange::RegisterExchangeOpener(QStringLiteral("Open_credit_note_link"), &ShowCreditNoteLinkList);
}
