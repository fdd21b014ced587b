/*
 * Asks two yes/no questions about one business document, whether sending it and whether sending
 * its partner data is barred, and stores the answers through an RPC interface. The entry function
 * looks a record up by the document numbers, turns the reply into a struct and picks the mode; the
 * window is then filled, shown modally and, on OK, writes one named-value document. A reference is
 * a shown number plus a hidden key, and the key decides: it filters the tabs, and OK refuses
 * without one. A static table indexed by reference kind supplies captions and member names to
 * display, reading and writing.
 */
#include "crm/importerpdp.h"

#include "admin/mixedlog.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// One row per TPdpRefKind. The two member names are used both to read the server's reply and to
// write the record, and integerKey decides in both directions whether the key travels as a number
// or as text.
struct PdpRefDef
{
    int tabId;
    const char *tab;
    int labelId;
    const char *label;
    const char *keyMember;    // of the record
    const char *numberMember; // of the record and of the search
    bool integerKey;
};

// The rows must stand in the order of TPdpRefKind, because the table is indexed by the kind:
// pdpNegotiation is 4 and takes the fifth row. The two vehicle rows share one label, so only the
// tab caption tells them apart.
const PdpRefDef kPdpRefs[pdpRefCount] = {
    {2204370, "Számla adatok", 2204374, "Számla", "invoice_guid", "invoice_number", false},
    {2204369, "Munkalap adatok", 2204373, "Munkalap", "repair_order_id", "repair_order_number", true},
    {2204367, "UGK adatok", 2204372, "Rendelés szám", "new_vehicle_guid", "new_vehicle_order_no", false},
    {2204368, "HGK adatok", 2204372, "Rendelés szám", "used_vehicle_guid", "used_vehicle_order_no", false},
    {4200226, "Tárgyalási napló adatok", 4200021, "Tárgyalási napló", "vehicle_negotiation_id",
     "vehicle_negotiation_number", true},
};

// The kind is used as an index without a range check, so it must lie between 0 and pdpRefCount -
// 1.
QString PdpLabel(int kind)
{
    return GetLangText(kPdpRefs[kind].labelId, QString::fromUtf8(kPdpRefs[kind].label));
}

// The chooser's search text: up to the first " - ".
QString PdpSearchText(const QString &text)
{
    // "AB-12 - Name" gives "AB-12": the hyphen without spaces around it does not end the number.
    // Text without the separator is searched for whole.
    const int dash = text.indexOf(QStringLiteral(" - "));
    return dash < 0 ? text : text.left(dash);
}

// The invoice comes from the invoice header search (its number and guid read back).
bool PdpChooseInvoice(QWidget *owner, const QString &search, TPdpDocRef &chosen)
{
    TInvoiceSearchRequest request;
    request.owner = owner;
    request.searchText = search;
    // A cancelled search, an empty choice or an id of 0 leaves the caller's reference untouched.
    if (!TNeighbourServices::ShowInvoiceHeaderSearch(request) || request.chosen.isEmpty() || request.chosen.first() == 0)
        return false;
    // The search yields an id, while the window needs the printed number and the guid. When no row
    // comes back both texts end up empty and the result is still true, so the caller has to test
    // the key itself, as ChooseRef does.
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select prefix_str(inv_prefix, inv_year, inv_serial) invserial, inv_guid from invoice "
                       "where inv_id = :akt_link"),
        {{QStringLiteral("akt_link"), request.chosen.first()}});
    chosen.text = row.value(QStringLiteral("INVSERIAL")).toString().trimmed();
    chosen.key = row.value(QStringLiteral("INV_GUID")).toString().trimmed();
    return true;
}

} // namespace

TPdpRefChooser &PdpRefChooserHook(TPdpRefKind kind)
{
    // Handed out by reference, so assigning to the result replaces the chooser for later calls.
    // The default branch serves the invoice and also any value outside the enum.
    static TPdpRefChooser invoice = &PdpChooseInvoice;
    switch (kind) {
    case pdpRepairOrder:
        return RecordChooserHook(rkRepairOrder);
    case pdpNewVehicle:
        return RecordChooserHook(rkNewVehicleDeal);
    case pdpUsedVehicle:
        return RecordChooserHook(rkUsedVehicleDeal);
    case pdpNegotiation:
        return RecordChooserHook(rkNegotiation);
    default:
        return invoice;
    }
}

Timporter_pdp_limitation_show_frm::Timporter_pdp_limitation_show_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("importer_pdp_limitation_show_frm"));
    setWindowTitle(GetLangText(4000366, QStringLiteral("Importőri adatszolgáltatás korlátozások")));
    p_data = new QWidget(this);
    auto *data = new QVBoxLayout(p_data);
    // Builds one question row and hands its buttons back through the reference parameters. Both
    // answers must remain direct children of the group box, since b_okClick reads the question's
    // title from the parent of the yes button.
    auto question = [this, data](const char *name, int textId, const char *text, QRadioButton *&yes,
                                 QRadioButton *&no, TZButton *&help) {
        auto *box = new QGroupBox(GetLangText(textId, QString::fromUtf8(text)), p_data);
        box->setObjectName(QLatin1String(name));
        auto *row = new QHBoxLayout(box);
        yes = new QRadioButton(GetLangText(2102476, QStringLiteral("Igen")), box);
        no = new QRadioButton(GetLangText(2102477, QStringLiteral("Nem")), box);
        auto *group = new QButtonGroup(box);
        group->addButton(yes);
        group->addButton(no);
        help = new TZButton(QStringLiteral("?"), box);
        row->addWidget(yes);
        row->addWidget(no);
        row->addStretch(1);
        row->addWidget(help);
        data->addWidget(box);
    };
    question("gb_transmission", 4000371, "Importőri adatszolgáltatásban bizonylat küldés tiltása", rb_tr_yes, rb_tr_no,
             b_tr_help);
    question("gb_hide", 4000372, "Importőri adatszolgáltatásban partneradat küldés tiltása", rb_hide_yes, rb_hide_no,
             b_hide_help);
    rb_tr_yes->setObjectName(QStringLiteral("rb_tr_yes"));
    rb_tr_no->setObjectName(QStringLiteral("rb_tr_no"));
    rb_hide_yes->setObjectName(QStringLiteral("rb_hide_yes"));
    rb_hide_no->setObjectName(QStringLiteral("rb_hide_no"));
    pc_refs = new QTabWidget(p_data);
    pc_refs->setObjectName(QStringLiteral("pc_refs"));
    // The lambdas below capture k by value, so each field and button keeps its own kind after the
    // loop has ended.
    for (int k = 0; k < pdpRefCount; ++k) {
        auto *page = new QWidget(pc_refs);
        auto *row = new QHBoxLayout(page);
        e_ref[k] = new QLineEdit(page);
        e_ref[k]->setObjectName(QStringLiteral("e_ref_%1").arg(k));
        // As long as the record's number columns: the chosen repair orders and vehicle
        // orders run past ten characters, and a cut number would not find its record again.
        e_ref[k]->setMaxLength(30);
        // Lets eventFilter notice that the user leaves the field with a number that has no key
        // yet.
        e_ref[k]->installEventFilter(this);
        b_ref[k] = new TZButton(QStringLiteral("..."), page);
        b_ref[k]->setObjectName(QStringLiteral("b_ref_%1").arg(k));
        row->addWidget(new QLabel(PdpLabel(k), page));
        row->addWidget(e_ref[k], 1);
        row->addWidget(b_ref[k]);
        pc_refs->addTab(page, GetLangText(kPdpRefs[k].tabId, QString::fromUtf8(kPdpRefs[k].tab)));
        connect(b_ref[k], &QPushButton::clicked, this, [this, k] { ChooseRef(k); });
        // textEdited is emitted for the user's typing and not for setText, so the upper-casing
        // below does not call this handler again. The cursor is put back because setText moves it
        // to the end, which would disturb typing in the middle of a number.
        connect(e_ref[k], &QLineEdit::textEdited, this, [this, k](const QString &text) {
            if (text != text.toUpper()) {
                const int at = e_ref[k]->cursorPosition();
                e_ref[k]->setText(text.toUpper());
                e_ref[k]->setCursorPosition(at);
            }
            if (m_loading)
                return;
            m_key[k] = QVariant(); // typed over: no longer the chosen document
            ApplyTabRule();
        });
    }
    data->addWidget(pc_refs);
    m_memo = new QPlainTextEdit(p_data);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    auto *memo = new QFormLayout;
    memo->addRow(GetLangText(1010336, QStringLiteral("Megjegyzés")), m_memo);
    data->addLayout(memo);
    b_log = NamedButton(this, "b_log", 4000373, "Részletek / napló");
    b_ok = NamedButton(this, "b_ok", -102, "&Rendben");
    b_cancel = NamedButton(this, "b_cancel", -103, "&Mégsem");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_log);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_data, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    // The link works in one direction and at the moment the ban is switched on. Switching it off
    // leaves the partner-data answer alone, and the user may still change that answer afterwards.
    connect(rb_tr_yes, &QRadioButton::toggled, this, [this](bool on) {
        // A document not sent never carries partner data.
        if (on && !rb_hide_yes->isChecked())
            rb_hide_yes->setChecked(true);
    });
    connect(b_tr_help, &QPushButton::clicked, this, [] {
        AppMessageDlg(GetLangText(4000375, QStringLiteral("Ha a tiltás aktív, akkor az importőri adatszolgáltatásban a "
                                                          "bizonylat NEM lesz elküldve")),
                      mtInformation, mbOK);
    });
    connect(b_hide_help, &QPushButton::clicked, this, [] {
        AppMessageDlg(GetLangText(4000376, QStringLiteral("Ha a tiltás aktív, akkor az importőri adatszolgáltatásban "
                                                          "partneradat (bármely azonosításra alkalmas, pl. név, cím, "
                                                          "e-mail, telefon, adóazonosító jel, stb) NEM lesz elküldve")),
                      mtInformation, mbOK);
    });
    connect(b_log, &QPushButton::clicked, this, [this] {
        ShowMixedLog(QStringLiteral("IMPORTER_PDP_LIMITATION"), m_id, windowTitle());
    });
    connect(b_ok, &QPushButton::clicked, this, &Timporter_pdp_limitation_show_frm::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

void Timporter_pdp_limitation_show_frm::Load(const TImporterPdpLimitation &record, int mode)
{
    // Keeps eventFilter from starting a chooser while the texts and keys are being replaced and do
    // not yet belong together.
    m_loading = true;
    m_id = record.id;
    m_guid = record.guid;
    m_mode = mode;
    for (int k = 0; k < pdpRefCount; ++k) {
        e_ref[k]->setText(record.refs[k].text);
        m_key[k] = record.refs[k].key;
    }
    // Needs the complete m_key array, so it follows the loop: one key decides about the visibility
    // of the other tabs too.
    ApplyTabRule();
    // An empty value changes nothing. A new record therefore opens with both questions unanswered,
    // and b_okClick insists on an answer to each.
    auto choice = [](const QString &value, QRadioButton *yes, QRadioButton *no) {
        if (value.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0) {
            yes->setChecked(true);
        } else if (value.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) {
            no->setChecked(true);
        } else if (!value.isEmpty()) {
            // A value that is neither answer ticks neither.
            QButtonGroup *group = yes->group();
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted for the two calls and restored after them.
            if (group)
                group->setExclusive(false);
            yes->setChecked(false);
            no->setChecked(false);
            if (group)
                group->setExclusive(true);
        }
    };
    // The document ban first: the partner-data answer set after it stands as stored, also
    // one the user turned back to "Nem" after the ban.
    choice(record.disableTransmission, rb_tr_yes, rb_tr_no);
    choice(record.hideCustomerData, rb_hide_yes, rb_hide_no);
    m_memo->setPlainText(record.memo);
    b_log->setVisible(m_id != 0);
    m_loading = false;
}

void Timporter_pdp_limitation_show_frm::ApplyTabRule()
{
    // The first loop finds out whether there is any key at all, the second shows or hides. With
    // keys for kinds 0 and 3, tabs 0 and 3 stay visible and 3 becomes active; without a key all
    // five are visible and tab 0 is active.
    bool any = false;
    for (const QVariant &key : m_key)
        any = any || TPdpDocRef{QString(), key}.HasKey();
    int last = 0;
    for (int k = 0; k < pdpRefCount; ++k) {
        const bool visible = !any || TPdpDocRef{QString(), m_key[k]}.HasKey();
        pc_refs->setTabVisible(k, visible);
        if (visible && any)
            last = k;
    }
    pc_refs->setCurrentIndex(last);
}

// Reached from the "..." button and, through eventFilter, from leaving a field with a typed
// number. The field's present text is the search text, so a typed number need not be entered
// again.
void Timporter_pdp_limitation_show_frm::ChooseRef(int kind)
{
    const TPdpRefChooser &chooser = PdpRefChooserHook(TPdpRefKind(kind));
    if (!chooser) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("workshop, vehicles")}), mtInformation, mbOK);
        return;
    }
    TPdpDocRef chosen;
    // The key is tested as well as the result, because a chooser may report success with an empty
    // key. On either failure the field keeps its text and its old key.
    if (!chooser(this, PdpSearchText(e_ref[kind]->text()), chosen) || !chosen.HasKey())
        return;
    m_loading = true;
    // Text and key are replaced as a pair, since b_okClick sends the shown text next to the key as
    // one reference.
    e_ref[kind]->setText(chosen.text);
    m_loading = false;
    m_key[kind] = chosen.key;
    ApplyTabRule();
}

bool Timporter_pdp_limitation_show_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Nothing is searched for in view mode, during loading, for an empty field, for one whose key
    // is known, or when the focus moves to Cancel, so leaving the window does not bring up a
    // search. The zero timer opens the chooser after the focus change has been handled instead of
    // running a modal window inside it.
    if (event->type() == QEvent::FocusOut && !m_loading && m_mode != 2)
        for (int k = 0; k < pdpRefCount; ++k)
            if (watched == e_ref[k] && !e_ref[k]->text().isEmpty() && !TPdpDocRef{QString(), m_key[k]}.HasKey() &&
                QApplication::focusWidget() != b_cancel) {
                // A number typed without choosing: the chooser looks for it.
                QTimer::singleShot(0, this, [this, k] { ChooseRef(k); });
                break;
            }
    // The event is passed on in any case, so the line edit still carries out its own handling of
    // the lost focus.
    return TZForm::eventFilter(watched, event);
}

void Timporter_pdp_limitation_show_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    setWindowTitle(GetLangText(4000366, QStringLiteral("Importőri adatszolgáltatás korlátozások")));
    // Only p_data is disabled. The log, OK and Cancel buttons are children of the window itself
    // and stay usable while viewing.
    if (m_mode == 2)
        SoftEnableChildren(false, p_data);
}

void Timporter_pdp_limitation_show_frm::b_okClick()
{
    // In view mode OK just closes: no check runs and nothing is written.
    // ShowImporterPdpLimitationDialog reports false for this mode in spite of the accepted result.
    if (m_mode == 2) {
        accept();
        return;
    }
    const QString required = GetLangText(2205198, QStringLiteral("%s kötelező!"));
    // True means the user has been told and the focus has been moved, so the caller must stop. As
    // the two calls are joined by ||, an unanswered first question hides the second, and one
    // message appears at a time.
    auto questionMissing = [&](QRadioButton *yes, QRadioButton *no) {
        if (yes->isChecked() || no->isChecked())
            return false;
        auto *box = qobject_cast<QGroupBox *>(yes->parentWidget());
        AppMessageDlg(FormatB(required, {box ? box->title() : QString()}), mtWarning, mbOK);
        yes->setFocus();
        return true;
    };
    if (questionMissing(rb_tr_yes, rb_tr_no) || questionMissing(rb_hide_yes, rb_hide_no))
        return;
    // A number that was typed but not matched to a document has no key and does not satisfy this
    // rule.
    bool anyKey = false;
    for (const QVariant &key : m_key)
        anyKey = anyKey || TPdpDocRef{QString(), key}.HasKey();
    if (!anyKey) {
        // Four labels cover the five kinds, because both vehicle kinds carry the same one.
        AppMessageDlg(FormatB(required, {PdpLabel(pdpInvoice) + QLatin1Char('/') + PdpLabel(pdpRepairOrder) +
                                         QLatin1Char('/') + PdpLabel(pdpNegotiation) + QLatin1Char('/') +
                                         PdpLabel(pdpNewVehicle)}),
                      mtWarning, mbOK);
        pc_refs->setFocus();
        return;
    }
    qiro::NamedValueDocument doc;
    // A new record goes without id and guid; a modified one sends back those it was loaded with.
    if (m_id != 0)
        doc.put(QStringLiteral("id"), m_id);
    if (!m_guid.isEmpty())
        doc.put(QStringLiteral("guid"), m_guid);
    // Just a yes is written. A no is expressed by leaving the member out, which matches
    // pdpStoredFlag reading an empty flag as "N".
    if (rb_tr_yes->isChecked())
        doc.put(QStringLiteral("pdp_disable_data_transmission"), QStringLiteral("y"));
    if (rb_hide_yes->isChecked())
        doc.put(QStringLiteral("pdp_hide_customer_data"), QStringLiteral("y"));
    doc.put(QStringLiteral("memo"), m_memo->toPlainText());
    doc.put(QStringLiteral("deleted"), QString());
    for (int k = 0; k < pdpRefCount; ++k) {
        // A reference is sent when it has both a number and a key; the others are left out of the
        // document altogether.
        if (e_ref[k]->text().isEmpty() || !TPdpDocRef{QString(), m_key[k]}.HasKey())
            continue;
        doc.put(QLatin1String(kPdpRefs[k].keyMember),
                kPdpRefs[k].integerKey ? QVariant(m_key[k].toLongLong()) : QVariant(m_key[k].toString()));
        // The number as shown, so that the document is found by it again.
        doc.put(QLatin1String(kPdpRefs[k].numberMember), e_ref[k]->text());
    }
    try {
        Tdata_mod *dm = Tdata_mod::Instance();
        const QVariant reply = dm->GetAppSession()->Call(
            QStringLiteral("ImporterPdpLimitationInterface.write_importer_pdp_limitation_data"),
            {QVariant::fromValue(doc)});
        // The reply is the id of the saved record, which RecordId hands to the caller after the
        // window has closed.
        m_id = reply.toInt();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        // Returning before accept keeps the window open with the input intact, so the user can try
        // again.
        return;
    }
    accept();
}

namespace {

// A stored flag as the window takes it: a set flag ("y") is "Y", none is "N"; any other
// text is passed on and ticks neither answer.
QString pdpStoredFlag(const QString &stored)
{
    // Applies to records that exist: "" becomes "N", "y" becomes "Y" and "x" stays "x". A new
    // record does not pass through here, so its flags stay empty and its questions open
    // unanswered.
    if (stored.isEmpty())
        return QStringLiteral("N");
    if (stored.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ||
        stored.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        return stored.toUpper();
    return stored;
}

// Either right is enough. CheckRight is called after both tests have failed, to tell the user
// about both rights; its result plays no part in the answer.
bool pdpMayOpen()
{
    if (HasRight(QStringLiteral("importer_pdp_limitation_edit"), false) ||
        HasRight(QStringLiteral("importer_pdp_limitation_view"), false))
        return true;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        dm->CheckRight(QStringLiteral("importer_pdp_limitation_view"));
        dm->CheckRight(QStringLiteral("importer_pdp_limitation_edit"));
    }
    return false;
}

} // namespace

bool ShowImporterPdpLimitationDialog(const TImporterPdpLimitation &record, int mode, int *savedId)
{
    if (!pdpMayOpen())
        return false;
    Timporter_pdp_limitation_show_frm window(QApplication::activeWindow());
    window.Load(record, mode);
    // Viewing counts as nothing saved. On this path savedId is left as the caller set it.
    if (window.exec() != QDialog::Accepted || mode == 2)
        return false;
    if (savedId)
        *savedId = window.RecordId();
    return true;
}

bool ShowImporterPdpLimitation(const TPdpDocRef refs[pdpRefCount], bool onlyWhenMissing, bool viewOnly, int *savedId)
{
    // Used twice: to end early when a user without the edit right would be asked for a missing
    // record, and further down to fall back to view mode.
    const bool canEdit = HasRight(QStringLiteral("importer_pdp_limitation_edit"), false);
    // Asked only so that a missing limitation is entered: nothing to do for whoever may not.
    if (onlyWhenMissing && !canEdit)
        return true;
    if (!pdpMayOpen())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // The lookup goes by the document numbers alone. The callers' keys are not sent; they matter
    // if no record is found.
    qiro::NamedValueDocument search;
    for (int k = 0; k < pdpRefCount; ++k)
        if (!refs[k].text.isEmpty())
            search.put(QLatin1String(kPdpRefs[k].numberMember), refs[k].text);
    TImporterPdpLimitation record;
    bool exists = false;
    try {
        const QVariant reply = dm->GetAppSession()->Call(
            QStringLiteral("ImporterPdpLimitationInterface.get_importer_pdp_limitation_data"),
            {QVariant::fromValue(search)});
        // An id of 0 or a reply without one counts as "no record". The fields are then left at
        // their defaults.
        exists = JsonReadInt(reply, QStringLiteral("id")) != 0;
        if (exists) {
            record.id = JsonReadInt(reply, QStringLiteral("id"));
            record.guid = JsonReadStr(reply, QStringLiteral("guid"));
            record.memo = JsonReadStr(reply, QStringLiteral("memo"));
            record.deleted = JsonReadStr(reply, QStringLiteral("deleted"));
            record.disableTransmission = pdpStoredFlag(JsonReadStr(reply, QStringLiteral("pdp_disable_data_transmission")));
            record.hideCustomerData = pdpStoredFlag(JsonReadStr(reply, QStringLiteral("pdp_hide_customer_data")));
            // For an existing record the references come from the reply and not from the caller,
            // so the window also shows documents the record holds beyond the one asked about.
            for (int k = 0; k < pdpRefCount; ++k) {
                record.refs[k].text = JsonReadStr(reply, QLatin1String(kPdpRefs[k].numberMember));
                record.refs[k].key = kPdpRefs[k].integerKey
                                         ? QVariant(JsonReadInt(reply, QLatin1String(kPdpRefs[k].keyMember)))
                                         : QVariant(JsonReadStr(reply, QLatin1String(kPdpRefs[k].keyMember)));
            }
        }
    } catch (const std::exception &e) {
        // There is no window yet to own the message. A failed lookup ends here, so an unreadable
        // record is not mistaken for a missing one and entered anew.
        ShowRegisterError(nullptr, e);
        return false;
    }
    if (onlyWhenMissing && exists)
        return true;
    // Text and key are both taken over, so the new record opens on the tab of the caller's
    // document with the other tabs hidden.
    if (!exists)
        for (int k = 0; k < pdpRefCount; ++k)
            record.refs[k] = refs[k];
    // View wins over the rest: an existing record gives 1 with the edit right and 2 without it,
    // and a missing one gives 0 if it may be entered.
    const int mode = (viewOnly || !canEdit) ? 2 : exists ? 1 : 0;
    return ShowImporterPdpLimitationDialog(record, mode, savedId);
}

bool ImporterPdpLimitationVisible(const QString &prefix)
{
    if (!HasRight(QStringLiteral("importer_pdp_limitation_view"), false) &&
        !HasRight(QStringLiteral("importer_pdp_limitation_edit"), false))
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Asked before the call, so a server that lacks the interface leads to a quiet false and not
    // to an error message.
    if (!dm || !dm->CheckInterface(QStringLiteral("ImporterPdpLimitationInterface")))
        return false;
    qiro::NamedValueDocument asked;
    asked.put(QStringLiteral("prefix"), prefix);
    try {
        const QVariant reply = dm->GetAppSession()->Call(
            QStringLiteral("ImporterPdpLimitationInterface.is_visible_importer_pdp_limitation"),
            {QVariant::fromValue(asked)});
        // The importer answers the text "None" for a prefix it takes no data of.
        if (reply.typeId() == QMetaType::QString && reply.toString() == QLatin1String("None"))
            return false;
        // A reply that cannot be read as a yes or no counts as no.
        return JsonToBoolDef(reply, false);
    } catch (const std::exception &e) {
        // The server's error is told; a question without an answer never shows the button.
        ShowRegisterError(nullptr, e);
        return false;
    }
}
