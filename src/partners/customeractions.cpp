// The register's actions on the current row or on the chosen partners of the result:
// delete or restore, inactivate or reactivate, duplicates, export and list, and the
// "Egyéb funkciók" menu (partner group, partner type, synchronisation, the online
// tax-number validation). Each bulk action goes partner by partner and ends with a
// report of which partners were changed and which were not, and why.

#include "partners/customerform.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zpivotchart.h"
#include "controls/zpivotgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "framework/sessionvalues.h"
#include "masterdata/registers/custype.h"
#include "partners/cusduplication.h"
#include "partners/customerextrapages.h"
#include "partners/customerpages.h"
#include "partners/partnerbulk.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/dmcustomer.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "shell/logindialog.h"
#include "shell/shellmessages_p.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QDateTime>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>

using qiro::partners::TBulkPartner;
using qiro::partners::TBulkReport;
using qiro::partners::TBulkStep;

namespace {

TZButton *caButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a dialog Qt makes push buttons auto-default, and Enter in a search field could then
    // press one of these.
    b->setAutoDefault(false);
    return b;
}

QAction *caAction(QMenu *menu, const char *name, int textId, const char *caption)
{
    QAction *a = menu->addAction(GetLangText(textId, QString::fromUtf8(caption)));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Without a data module the right counts as missing, so the action does not run.
bool caRight(const char *right)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckRight(QString::fromLatin1(right));
}

// The text a failed write leaves in the report: the server's own words for its
// refusals, else the error's message.
QString caReason(const Exception &e)
{
    // Only database errors carry a server text to format. An empty result means the formatter had
    // nothing to give, and the plain message below is used.
    if (const auto *db = dynamic_cast<const EZClientDBError *>(&e)) {
        const QString formatted = Tdata_mod::OraErrorTextFormatted(db->Message(), -20900, 1000996, QStringLiteral("%s"));
        if (!formatted.isEmpty())
            return formatted;
    }
    // Just the first line goes into the report, so each partner keeps one short reason: "A\nB"
    // becomes "A".
    return e.Message().section(u'\n', 0, 0);
}

// Tells the server's own refusal of one partner from a general failure. Code -20900 or its text in
// the message counts, and an error of another class is no refusal. The group and synchronisation
// runs go on after a refusal and stop on anything else.
bool caIsRefusal(const Exception &e)
{
    const auto *db = dynamic_cast<const EZClientDBError *>(&e);
    return db && (db->ErrorCode() == -20900 || db->Message().contains(QLatin1String("ORA-20900")));
}

} // namespace

// Creates the buttons and the menu under the result grid, then connects them, and last sets their
// state. updateResultActions touches nearly all of these controls, so it has to come after they
// exist.
void TfrmCustomer::buildResultActions(QHBoxLayout *buttons)
{
    QWidget *p = ts_customer_search;
    b_customer_delete = caButton(p, "b_customer_delete", 1000141, "&Töröl");
    b_customer_inactivate = caButton(p, "b_customer_inactivate", 2205281, "Inaktivál");
    b_customer_double = caButton(p, "b_customer_double", 0, "Duplacímek");
    b_customer_xls = caButton(p, "b_customer_xls", 0, "Export");
    b_customer_list = caButton(p, "b_customer_list", 0, "Listáz");
    btnFunctions = caButton(p, "btnFunctions", 4000035, "&Egyéb funkciók");
    // The menu is a child of its button, so Qt destroys the two together.
    pmnFunctions = new QMenu(btnFunctions);
    pmnFunctions->setObjectName(QStringLiteral("pmnFunctions"));
    mi_envelop = caAction(pmnFunctions, "mi_envelop", 0, "Boríték nyomtatás");
    mi_cus_group_link = caAction(pmnFunctions, "mi_cus_group_link", 0, "Partner csop. hozzárendelés");
    mi_change_customer_type = caAction(pmnFunctions, "mi_change_customer_type", 0, "Partner típus váltás");
    mi_sync = caAction(pmnFunctions, "mi_sync", 2204659, "Szinkron");
    // Nothing in this window shows the synchronisation; it is run by its handler only.
    mi_sync->setVisible(false);
    mi_online_tax_number_validation = pmnFunctions->addMenu(QStringLiteral("Online adószám validálás"));
    mi_online_tax_number_validation->setObjectName(QStringLiteral("mi_online_tax_number_validation"));
    mi_online_tax_number_validation_start = caAction(mi_online_tax_number_validation,
                                                     "mi_online_tax_number_validation_start", 0,
                                                     "Online adószám validálás - validálás futtatás");
    mi_online_tax_number_validation_result_del =
        caAction(mi_online_tax_number_validation, "mi_online_tax_number_validation_result_del", 0,
                 "Online adószám validálás - validálás eredmény törlés");
    mi_online_tax_number_validation_approve_set =
        caAction(mi_online_tax_number_validation, "mi_online_tax_number_validation_approve_set", 0,
                 "Online adószám validálás - ügyintéző jóváhagyás beállítás");
    mi_online_tax_number_validation_approve_del =
        caAction(mi_online_tax_number_validation, "mi_online_tax_number_validation_approve_del", 0,
                 "Online adószám validálás - ügyintéző jóváhagyás törlés");
    // Only a Hungarian installation whose online-invoice settings are in order validates.
    bool validation = false;
    // The invoicing module is asked only when it has registered the opener; otherwise validation
    // stays false and the submenu is hidden.
    if (TModuleOpeners::IsRegistered(QStringLiteral("IsNavOnlineInvoiceConfigured")))
        validation = TModuleOpeners::Call(this, QStringLiteral("IsNavOnlineInvoiceConfigured"), {},
                                          QStringLiteral("invoicing"));
    // A submenu is hidden through its menuAction, the entry in the parent menu. QMenu::setVisible
    // would act on the popup itself.
    mi_online_tax_number_validation->menuAction()->setVisible(validation);
    btnFunctions->setMenu(pmnFunctions);
    // The hand-over of a partner: the sales tablet when the installation sends to it,
    // else the club's SAP where that interface is installed.
    bt_sap = caButton(p, "bt_sap", 1004760, "SAP-ba küldés");
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        const bool tablet = dm && dm->GetSysParamFlag(QStringLiteral("qiroconnect_salesforce_tablet_enabled"));
        if (tablet)
            bt_sap->setText(QStringLiteral("Tablet"));
        // The button is shown if either hand-over exists. The tablet wins when both do, matching
        // the order in bt_sapClick.
        bt_sap->setVisible(tablet || (dm && dm->CheckInterface(QStringLiteral("MotorligaInterface"), QString(),
                                                               QStringLiteral("rpc"))));
    }
    connect(bt_sap, &QPushButton::clicked, this, [this] { bt_sapClick(); });
    b_workform = caButton(p, "b_workform", 0, "Munkalapok");
    // Hidden until updateResultActions finds a car_id column in the search result.
    b_workform->setVisible(false);
    connect(b_workform, &QPushButton::clicked, this, [this] {
        // A column the search did not bring reads as empty text, so a missing car_id is passed as
        // 0 instead of failing.
        auto value = [this](const char *name) {
            const TField *f = m_qrySearch->FindField(QString::fromLatin1(name));
            return f ? f->AsString().trimmed() : QString();
        };
        if (m_qrySearch->Active() && !m_qrySearch->IsEmpty())
            TModuleOpeners::Call(this, QStringLiteral("ShowRepairHistory"),
                                 {value("car_id").toInt(), value("lic_plate_num"), value("vin_number")},
                                 QStringLiteral("workshop"));
    });

    for (QWidget *w : std::initializer_list<QWidget *>{b_customer_delete, b_customer_inactivate, b_customer_double,
                                                        b_customer_xls, b_customer_list, btnFunctions, bt_sap, b_workform})
        buttons->addWidget(w);
    connect(b_customer_delete, &QPushButton::clicked, this, [this] { b_customer_deleteClick(); });
    connect(b_customer_inactivate, &QPushButton::clicked, this, [this] { b_customer_inactivateClick(); });
    connect(b_customer_double, &QPushButton::clicked, this, [this] { b_customer_doubleClick(); });
    // Export and list share one handler; the flag says whether printing is offered too.
    connect(b_customer_xls, &QPushButton::clicked, this, [this] { b_customer_xlsClick(false); });
    connect(b_customer_list, &QPushButton::clicked, this, [this] { b_customer_xlsClick(true); });
    connect(mi_envelop, &QAction::triggered, this, [this] { mi_envelopClick(); });
    connect(mi_cus_group_link, &QAction::triggered, this, [this] { mi_cus_group_linkClick(); });
    connect(mi_change_customer_type, &QAction::triggered, this, [this] { mi_change_customer_typeClick(); });
    connect(mi_sync, &QAction::triggered, this, [this] { mi_syncClick(); });
    connect(mi_online_tax_number_validation_start, &QAction::triggered, this,
            [this] { onlineTaxNumberValidation(TaxValidationStart); });
    connect(mi_online_tax_number_validation_result_del, &QAction::triggered, this,
            [this] { onlineTaxNumberValidation(TaxValidationResultDelete); });
    connect(mi_online_tax_number_validation_approve_set, &QAction::triggered, this,
            [this] { onlineTaxNumberValidation(TaxValidationApproveSet); });
    connect(mi_online_tax_number_validation_approve_del, &QAction::triggered, this,
            [this] { onlineTaxNumberValidation(TaxValidationApproveDelete); });
    wireSearchPageChoosers();
    updateResultActions();
}

void TfrmCustomer::wireSearchPageChoosers()
{
    // "Hasonló partnerek is" searches the live partners only: the archive is not searched.
    connect(chk_synonym_cus, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cb_search_in_archive->setChecked(false);
        // Switching the similar-partner search off frees the archive box again but does not
        // restore its earlier tick.
        cb_search_in_archive->setEnabled(!on);
    });
    // "Melléklet típusok": grey filters nothing and forgets the type; checked or clear
    // asks for the type.
    const auto attachmentBox = [this] {
        // The box has three states: grey means the attachment condition is not used at all, while
        // both checked and clear are conditions that need a type.
        const bool grey = cb_ATTACHMENT_TYPE_EXISTS_search->checkState() == Qt::PartiallyChecked;
        if (grey) {
            cmbeAttachmentType->clear();
            // The text and the id behind it are cleared together, because attachmentTypeLeft
            // accepts the field only when both are filled.
            cmbeAttachmentType->SetCustomValue(0);
        }
        cmbeAttachmentType->setEnabled(!grey);
        // The focus moves only for a visible field while the form is not Busy, so setting the box
        // from code during a load does not pull the cursor here.
        if (!grey && !Busy && cmbeAttachmentType->isVisible())
            cmbeAttachmentType->setFocus();
    };
    connect(cb_ATTACHMENT_TYPE_EXISTS_search, &QCheckBox::stateChanged, this, attachmentBox);
    // The signal comes only on a change, so the handler is run once by hand to bring the field in
    // line with the box's initial state.
    attachmentBox();
    // The window has to see the field's FocusOut events, which attachmentTypeLeft evaluates.
    cmbeAttachmentType->installEventFilter(this);
}

// Reminds the user of a missing attachment type when the focus leaves the field for another place
// in the window. It returns false on every path, so the event is still processed normally and the
// field finishes losing its focus.
bool TfrmCustomer::attachmentTypeLeft(QObject *watched, QEvent *event)
{
    if (watched != cmbeAttachmentType || event->type() != QEvent::FocusOut || Busy ||
        !cmbeAttachmentType->isEnabled() || !qiro::partners::LeftWithinWindow(event))
        return false;
    // Text alone is not enough: a typed word without a chosen type has no positive id behind it
    // and is still reported.
    if (!cmbeAttachmentType->text().trimmed().isEmpty() && cmbeAttachmentType->CustomValue().toInt() > 0)
        return false;
    AppMessageDlg(GetLangText(2204378, QStringLiteral("Melléklet típusa kötelező !")), mtWarning, mbOK);
    // The focus is given back from the event loop, after the running FocusOut has been handled;
    // setting it here would interfere with the focus change in progress. The guarded pointer
    // covers a field destroyed in the meantime.
    QTimer::singleShot(0, cmbeAttachmentType, [edit = QPointer<TZComboEdit>(cmbeAttachmentType)] {
        if (edit)
            edit->setFocus();
    });
    return false;
}

// Sets captions and enabled states from the current row of the result. The captions matter beyond
// display, since b_customer_deleteClick reads its direction from one.
void TfrmCustomer::updateResultActions()
{
    // The method may be called before buildResultActions has created the buttons.
    if (!b_customer_delete)
        return;
    const bool open = m_qrySearch->Active() && m_qrySearch->RecordCount() > 0;
    // Gives empty text for an empty result as well as for a missing column. "live" is therefore
    // also true without a row, which is why it is used together with "editable" wherever it
    // enables something.
    auto field = [this, open](const char *name) {
        if (!open)
            return QString();
        const TField *f = m_qrySearch->FindField(QString::fromLatin1(name));
        return f ? f->AsString().trimmed() : QString();
    };
    // A row with VALID_TO filled is not the partner's current one and cannot be changed here,
    // though it can still be exported and listed.
    const bool current = open && field("CUS_ID").toInt() > 0 && field("VALID_TO").isEmpty();
    const bool live = field("DELETED").isEmpty();
    const bool editable = AllowModify && current;
    b_customer_xls->setEnabled(open);
    b_customer_list->setEnabled(open);
    b_customer_inactivate->setEnabled(editable);
    // The caption follows the current row only; the action itself turns over the flag of each
    // selected partner, whatever the caption says.
    b_customer_inactivate->setText(field("INACTIVE").isEmpty()
                                       ? GetLangText(2205281, QStringLiteral("Inaktivál"))
                                       : GetLangText(2205280, QStringLiteral("Aktivál")));
    // Deleting needs a right of its own in addition to AllowModify.
    b_customer_delete->setEnabled(editable && HasRight(QStringLiteral("customer_deleting"), false));
    // This caption tells b_customer_deleteClick whether to delete or to restore. The text id
    // 1000141 must stay the same in both places.
    b_customer_delete->setText(live ? GetLangText(1000141, QStringLiteral("&Töröl"))
                                    : GetLangText(1000143, QStringLiteral("Visszaállít")));
    // A deleted partner has to be restored before its type or group can change or it can be
    // synchronised. Envelope printing below does not ask for that.
    for (QAction *a : {mi_change_customer_type, mi_cus_group_link, mi_sync})
        a->setEnabled(editable && live);
    mi_envelop->setEnabled(editable);
    bt_sap->setEnabled(open && field("CUS_ID").toInt() > 0);
    // Shown when the search joined the vehicles (or repair orders): the row has a vehicle.
    b_workform->setVisible(open && m_qrySearch->FindField(QStringLiteral("car_id")));
    // "field" gives empty text without a row, so the id is 0 and the button is disabled.
    b_workform->setEnabled(field("CUS_ID").toInt() > 0);
}

// Hands the current partner over to the sales tablet, or through sap_send when the tablet is not
// switched on. The setting is read again at the click, independently of the button's caption.
void TfrmCustomer::bt_sapClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (!dm->GetSysParamFlag(QStringLiteral("qiroconnect_salesforce_tablet_enabled"))) {
        sap_send();
        return;
    }
    if (CurrentCusId <= 0)
        return;
    QVariant reply;
    {
        // The wait window closes on every way out.
        const std::unique_ptr<Tfrm_Connecting> wait =
            qiro::detail::ShowWaitWindow(QStringLiteral("Prebieha komunikácia so Salesforce."));
        // The tablet service knows the partner by its GUID, not by CUS_ID, and also gets the id of
        // the logged-in user.
        reply = dm->GetAppSession()->Call(QStringLiteral("connectclient.sfSendCustomer"),
                                          {CurrentGuid, dm->LoggedUserData().id});
    }
    const QString error = JsonReadStr(reply, QStringLiteral("error"));
    // Only the literal "OK" means success. Any other content, an empty field included, is shown as
    // an error.
    if (error != QLatin1String("OK"))
        AppMessageDlg(QStringLiteral("Error: ") + error, mtError, mbOK);
    else
        AppMessageDlg(QStringLiteral("Kontakt bol označený, o chvíľu sa zobrazí na tablete ak ste prihlásený cez Váš "
                                     "PIN "),
                      mtInformation, mbOK);
}

// Returns true when the partner may be edited here. Without the tablet setting the server is not
// asked and the answer is true at once.
bool TfrmCustomer::CheckNotEditedOnTablet()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("qiroconnect_salesforce_tablet_enabled")))
        return true;
    QVariant reply;
    {
        // The wait window closes on every way out.
        const std::unique_ptr<Tfrm_Connecting> wait =
            qiro::detail::ShowWaitWindow(QStringLiteral("Prebieha komunikácia so Salesforce."));
        reply = dm->GetAppSession()->Call(QStringLiteral("connectclient.sf_get_customers"),
                                          {QStringLiteral("SW011"), QVariant(), QVariant(), CurrentGuid});
    }
    const QString pinSet = JsonReadStr(reply, QStringLiteral("pin_set"), QString(), false);
    // Only "y" blocks the edit; a missing or different value lets it go on.
    if (pinSet != QLatin1String("y"))
        return true;
    AppMessageDlg(QStringLiteral("Prebieha editácia na tablete ! pin = ") + pinSet, mtWarning, mbOK);
    return false;
}

bool TfrmCustomer::IsSupplierPartner(int cusId)
{
    // The query object is shared with other actions such as the document check before a delete. It
    // is closed before new SQL is set and again at the end, so no caller may be in the middle of
    // reading it.
    dmCustomer->qry->Close();
    // A count returns exactly one row even when nothing matches, so the field can be read without
    // testing for an empty result. Links marked as deleted do not make a supplier.
    dmCustomer->qry->SetSql({QStringLiteral("select count(*) n from custype_link l, custype t where l.cus_id = :pcus_id "
                                            "and l.deleted is null and t.custype_id = l.custype_id and t.custype_code "
                                            "= 20")});
    qiro::partners::CardPageBind(dmCustomer->qry, "pcus_id", cusId);
    dmCustomer->qry->Open();
    const bool supplier = dmCustomer->qry->FieldByName(QStringLiteral("n"))->AsInteger() > 0;
    dmCustomer->qry->Close();
    return supplier;
}

// Returns true when the partner may be changed. The interface is checked first, so installations
// without it skip the supplier query altogether.
bool TfrmCustomer::CheckSupplierEditable(int cusId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckInterface(QStringLiteral("MotorligaInterface"), QString(), QStringLiteral("rpc")) ||
        !IsSupplierPartner(cusId))
        return true;
    AppMessageDlg(GetLangText(0, QStringLiteral("Szállító nem módosítható!")), mtWarning, mbOK);
    return false;
}

// Sends the current partner to SAP and shows the customer code that comes back.
void TfrmCustomer::sap_send()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // bt_sapClick comes here whenever the tablet is off, so the interface and the current row are
    // checked again before anything is sent.
    if (!dm || !dm->CheckInterface(QStringLiteral("MotorligaInterface"), QString(), QStringLiteral("rpc")) ||
        !m_qrySearch->Active() || m_qrySearch->RecordCount() == 0 || CurrentCusId <= 0)
        return;
    // A local copy keeps the supplier check and the sending on the same partner.
    const int cusId = CurrentCusId;
    // A supplier (partner group code 20) is never handed to the club's SAP.
    if (IsSupplierPartner(cusId)) {
        AppMessageDlg(QStringLiteral("Szállító nem küldhető az SAP-ba!"), mtWarning, mbOK);
        return;
    }
    QString code, error;
    // A failure can arrive in two ways, as the reply's "error" field or as an exception. Both end
    // in the same variable, and an empty one means success.
    try {
        const QVariant reply =
            dm->GetAppSession()->Call(QStringLiteral("MotorligaInterface.send_customer"), {QString::number(cusId)});
        code = JsonReadStr(reply, QStringLiteral("cus_code"));
        error = JsonReadStr(reply, QStringLiteral("error"));
    } catch (const Exception &e) {
        error = e.Message();
    }
    if (!error.isEmpty())
        AppMessageDlg(QStringLiteral("SAP küldés hiba! Nem sikerült a küldés! ") + error, mtError, mbOK);
    else
        AppMessageDlg(QStringLiteral(" SAP vevőazonosító: ") + code, mtInformation, mbOK);
}

void TfrmCustomer::mi_envelopClick()
{
    // A result of a single partner needs no selection; the current one is printed.
    if (m_qrySearch->Active() && m_qrySearch->RecordCount() == 1) {
        qiro::partners::PrintPartnerEnvelopes(this, {CurrentCusId});
        return;
    }
    if (tvSearch->SelectedRows().isEmpty())
        return;
    qiro::partners::PrintPartnerEnvelopes(this, SelectedPartnerIds());
    // No report, no text and no new search: only the selection is reduced to the focused row and
    // the focus goes back to the grid.
    endBulkAction(nullptr, QString(), false);
}

// The selected rows as partners with name and inactive flag, read from the loaded data without
// asking the server. Without an open dataset or a CUS_ID column the list is empty, and the callers
// then have nothing to do.
QList<TBulkPartner> TfrmCustomer::SelectedPartners() const
{
    QList<TBulkPartner> out;
    TDataSet *data = tvSearch->DataSet();
    if (!data || !data->Active())
        return out;
    const TField *id = data->FindField(QStringLiteral("CUS_ID"));
    const TField *name = data->FindField(QStringLiteral("CUS_NAME"));
    const TField *inactive = data->FindField(QStringLiteral("INACTIVE"));
    if (!id)
        return out;
    for (int row : tvSearch->SelectedRows()) {
        // Group rows stand for no partner.
        const int position = tvSearch->RowPosition(row);
        if (position < 0)
            continue;
        TBulkPartner p;
        // A row without a usable id is kept with id 0, so the bulk actions can report it or stop
        // at it instead of losing it silently.
        p.id = data->ValueAt(position, id).toInt();
        p.name = name ? data->ValueAt(position, name).toString().trimmed() : QString();
        // A column holding only blanks counts as not set. That fits the writing side, which clears
        // a flag by sending a single space.
        p.inactive = inactive && !data->ValueAt(position, inactive).toString().trimmed().isEmpty();
        out << p;
    }
    return out;
}

// The bare ids for the actions that send all partners in one go. Unlike SelectedPartners it drops
// empty and non-positive values.
QList<int> TfrmCustomer::SelectedPartnerIds() const
{
    QList<int> ids;
    QStringList values;
    if (GridSelectedFieldValues(tvSearch, QStringLiteral("CUS_ID"), values))
        for (const QString &v : values)
            if (!v.trimmed().isEmpty() && v.toInt() > 0)
                ids << v.toInt();
    return ids;
}

void TfrmCustomer::endBulkAction(const TBulkReport *report, const QString &successText, bool searchAgain)
{
    // The focused row stays the only one selected.
    const int focused = tvSearch->FocusedRowIndex();
    // The focused row was read before this call, so clearing the selection cannot lose it.
    tvSearch->ClearSelection();
    // A negative index means no focused row, and the grid is then left without a selection.
    if (focused >= 0)
        SelectGridRow(tvSearch, focused);
    // A report takes precedence and is always shown. Without one the text is shown if there is
    // any, and with neither the action ends silently.
    if (report) {
        const QString text = report->Text(successText);
        // One partner left unchanged is enough to turn the message into a warning.
        AppMessageDlg(text, report->AllDone() ? mtInformation : mtWarning, mbOK);
    } else if (!successText.isEmpty()) {
        AppMessageDlg(successText, mtInformation, mbOK);
    }
    // The search comes after the message, so the user reads the outcome before the rows change.
    if (searchAgain)
        RunPartnerSearch(false);
    tvSearch->setFocus();
}

// One partner's flags through PKG_CUS.UPDATE_CUSTOMER: only the values given are sent,
// so the partner's other columns stay as they are.
void TfrmCustomer::updatePartnerColumns(int cusId, const QList<QPair<QString, QString>> &values)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // An installation without an own site code sends a single space, so the two site parameters
    // are present in every call.
    const QString site = dm && !dm->OwnSiteData().code.isEmpty() ? dm->OwnSiteData().code : QStringLiteral(" ");
    // m_stp is a member reused from call to call. Its name passes through empty so that the
    // procedure is set up anew even if it was the last one used; a pINACTIVE from an earlier call
    // must not travel along with a pDELETED.
    m_stp->SetStoredProcName(QString());
    m_stp->SetStoredProcName(QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"));
    auto text = [this](const QString &name, const QString &value) {
        m_stp->ParamByName(name) = {name, ftString, qiro::ParamType::Input, value};
    };
    text(QStringLiteral("pRECORD_CREATE_SITE_CODE"), site);
    text(QStringLiteral("pRECORD_MODIFY_SITE_CODE"), site);
    m_stp->ParamByName(QStringLiteral("pCUS_ID")) = {QStringLiteral("pCUS_ID"), ftInteger, qiro::ParamType::Input,
                                                      cusId};
    // To clear a column the callers give a single space. Leaving the column out would keep its old
    // value.
    for (const auto &v : values)
        text(v.first, v.second);
    // Each call commits by itself, so partners already written stay changed when a later one in
    // the same run fails.
    text(QStringLiteral("pCOMMIT"), QStringLiteral("y"));
    // An error is raised to the caller, which holds the lock and has to release it.
    m_stp->ExecProc();
}

// The lock of one partner for a bulk action: never asks; a lock held by another user
// makes the partner's reason in the report.
bool TfrmCustomer::lockPartnerForBulk(const TBulkPartner &p, QString &reason)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module the lock counts as not obtained, and the reason stays as the caller
    // gave it.
    if (!dm)
        return false;
    QString holderInfo, holder;
    QDateTime since;
    const QString info = QStringLiteral("Customers - ") + p.name;
    if (dm->TryLockRecord(QStringLiteral("CUSTOMER"), QString::number(p.id), info, holderInfo, holder, since, true))
        return true;
    reason = GetLangText(1011093, QStringLiteral("The record is locked by another user!"));
    // The holder is added when the server names one: "... locked by another user! (K01)".
    if (!holder.isEmpty())
        reason += QStringLiteral(" (") + holder + u')';
    return false;
}

// Deletes or restores the current partner only, whatever is selected in the grid. The steps are
// document check, question, lock, write, unlock and new search; a stop before the write changes
// nothing.
void TfrmCustomer::b_customer_deleteClick()
{
    if (!caRight("customer_editing") || CurrentCusId <= 0)
        return;
    // The direction comes from the caption that updateResultActions set for the current row,
    // compared by the same text id.
    const bool live = b_customer_delete->text() == GetLangText(1000141, QStringLiteral("&Töröl"));
    // Id and name are copied first, so the check, the question, the lock and the write all concern
    // the same partner.
    const int cusId = CurrentCusId;
    const QString name = CurrentName;
    if (live) {
        // A partner with documents or dealings stays.
        dmCustomer->qry->Close();
        dmCustomer->qry->SetSql({QStringLiteral("select table_name from tables where table_id = customer_vouchers(") +
                                 QString::number(cusId) + QStringLiteral(") ")});
        dmCustomer->qry->Open();
        // Translates table names into words the user knows. Only tables listed here stop a
        // deletion, so a new kind of document needs its own line.
        static const struct
        {
            const char *table;
            int textId;
            const char *text;
        } kinds[] = {{"INVOICE", 1000564, "Számla"},
                     {"VOUCHER", 1000567, "Raktárjegy"},
                     {"INTERNAL_VOUCHAR", 1000569, "Belső bizonylat"},
                     {"PENZTAR_FEJ_ROGZ", 1000406, "Pénztár"},
                     {"BANK_TORZS_ROGZ", 1005024, "Bank"},
                     {"BANK_TORZS_ROGZ_TEMP", 1005024, "Bank"},
                     {"BUYER_ORDER_HEAD", 1000562, "Vevői rendelés"},
                     {"TENDER_HEAD", 1000566, "Árajánlat"},
                     {"SUP_TENDER_HEAD", 1011403, "Szállítói árajánlat"},
                     {"SUPPLIER_ORDER_HEAD", 1000003, "Szállítói rendelés"},
                     {"EXTERNAL_DIVIDE", 1000572, "Munkalap"},
                     {"NCAR_BASIC_DATAS", 1104576, "Új jármű karton"},
                     {"UCAR_BASIC_DATAS", 1008290, "Használt jármű"},
                     {"CAR", 1000124, "Jármű adatok"}};
        QStringList found;
        for (dmCustomer->qry->First(); !dmCustomer->qry->Eof(); dmCustomer->qry->Next()) {
            const QString table = dmCustomer->qry->FieldByName(QStringLiteral("table_name"))->AsString().trimmed();
            // The comparison ignores case, and the first match ends the search. A name that is not
            // listed adds nothing to the message.
            for (const auto &k : kinds)
                if (table.compare(QLatin1String(k.table), Qt::CaseInsensitive) == 0) {
                    found << GetLangText(k.textId, QString::fromUtf8(k.text));
                    break;
                }
        }
        dmCustomer->qry->Close();
        // The query is already closed at this point, so the shared object is free again before the
        // message opens and the method returns.
        if (!found.isEmpty()) {
            AppMessageDlg(GetLangText(1001134, QStringLiteral("A törlés nem engedélyezett, mivel a partnernek van "
                                                              "bizonylata/ügylete:")) +
                              QStringLiteral("\n\n") + found.join(u'\n'),
                          mtWarning, mbOK);
            return;
        }
    }
    const int answer =
        live ? AppMessageDlgByID(1001094, mtConfirmation, mbYes | mbNo, QStringLiteral("Marking record to delete - are you sure?"))
             : AppMessageDlgByID(1001095, mtConfirmation, mbYes | mbNo, QStringLiteral("Restoring deleted record - are you sure?"));
    if (answer != mrYes)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The lock is taken only after the user has agreed, so it is not held while the question is
    // open. If another user has the card, the method ends without a change.
    if (!dm->LockRecord(QStringLiteral("CUSTOMER"), cusId, QStringLiteral("Customers - ") + name,
                        GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return;
    try {
        // "y" sets the deletion mark and a single space removes it. The row itself stays in the
        // table, which is what makes restoring possible.
        updatePartnerColumns(cusId, {{QStringLiteral("pDELETED"), live ? QStringLiteral("y") : QStringLiteral(" ")}});
    } catch (const Exception &e) {
        // The position is added to the message so the reported error shows which action it came
        // from.
        Exception positioned(e.Message() + QStringLiteral("\nError pos: delete_customer"));
        TZAppEventsList::HandleException(this, positioned);
        FinishCardEdit(false);
        // This path returns early, so it needs its own unlock; otherwise the partner would stay
        // locked after the failure.
        dm->UnlockRecord(QStringLiteral("CUSTOMER"), cusId);
        return;
    }
    dm->UnlockRecord(QStringLiteral("CUSTOMER"), cusId);
    // The new search brings the changed mark into the result, and with it the matching button
    // caption.
    RunPartnerSearch(false);
}

void TfrmCustomer::b_customer_inactivateClick()
{
    if (!caRight("customer_editing") || !b_customer_inactivate->isEnabled())
        return;
    // The partners and their flags are read before the question. A selection made up only of group
    // rows gives an empty list and ends here.
    const QList<TBulkPartner> partners = SelectedPartners();
    if (tvSearch->SelectedRows().isEmpty() || partners.isEmpty()) {
        tvSearch->setFocus();
        return;
    }
    if (AppMessageDlgByID(2205282, mtConfirmation, mbYes | mbNo,
                          QStringLiteral("Biztos, hogy megváltoztatja a kijelölt partner(ek) inaktív státuszát?")) !=
        mrYes) {
        tvSearch->setFocus();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // Each partner's own flag is turned over: in a mixed selection the active ones
    // become inactive and the inactive ones active. A partner whose card another user
    // holds, or whose write fails, ends the run there: the partners before it stay
    // changed, and neither the success message nor a new search follows.
    for (const TBulkPartner &p : partners) {
        // A row without an id or a name stops the run before anything is locked for it.
        if (p.id <= 0 || p.name.isEmpty()) {
            tvSearch->setFocus();
            return;
        }
        // The lock is taken and released partner by partner, so this run holds no more than one at
        // a time.
        if (!dm->LockRecord(QStringLiteral("CUSTOMER"), p.id, QStringLiteral("Customers - ") + p.name,
                            GetLangText(1011093, QStringLiteral("The record is locked by another user!")))) {
            tvSearch->setFocus();
            return;
        }
        try {
            // For a selected active partner and a selected inactive one this sends "y" for the
            // first and a single space for the second.
            updatePartnerColumns(p.id, {{QStringLiteral("pINACTIVE"), p.inactive ? QStringLiteral(" ")
                                                                                   : QStringLiteral("y")}});
        } catch (const Exception &e) {
            Exception positioned(e.Message() + QStringLiteral("\nError pos: inactivate_customer"));
            TZAppEventsList::HandleException(this, positioned);
            FinishCardEdit(false);
            // Released before leaving, as in the delete action; the partners after this one are
            // not touched.
            dm->UnlockRecord(QStringLiteral("CUSTOMER"), p.id);
            tvSearch->setFocus();
            return;
        }
        dm->UnlockRecord(QStringLiteral("CUSTOMER"), p.id);
    }
    // Reached only when all partners were changed, hence a plain success text without a report.
    // The new search shows the turned flags.
    endBulkAction(nullptr,
                  GetLangText(2205283,
                              QStringLiteral("A kijelölt partner(ek) státusz változtatása sikeresen befejeződött!")),
                  true);
}

void TfrmCustomer::b_customer_doubleClick()
{
    // CurrentName is used as the starting name only while the result has rows; otherwise the
    // duplicate search opens empty.
    const bool open = m_qrySearch->Active() && m_qrySearch->RecordCount() > 0;
    ShowDuplicateSearch(this, open ? CurrentName : QString());
}

void TfrmCustomer::b_customer_xlsClick(bool withPrint)
{
    if (!caRight("customer_export"))
        return;
    QWidget *control = tvSearch;
    // What is exported is the view the user is looking at: 1 the cards, 2 the pivot table, 3 its
    // chart. Any other value means the grid set above.
    switch (ActiveView()) {
    case 1:
        control = CardView;
        break;
    case 2:
        control = PivotGrid;
        break;
    case 3:
        control = PivotChartView;
        break;
    default:
        break;
    }
    ShowGridExportPrint(this, control, QString(), QString(), withPrint, true);
}

// Adds one partner group to all selected partners and ends with a report.
void TfrmCustomer::mi_cus_group_linkClick()
{
    if (!caRight("actions") || tvSearch->SelectedRows().isEmpty())
        return;
    // The group is asked once for the whole run; without a positive id nothing starts.
    const int typeId = ChooseCusType(QStringLiteral("0"));
    if (typeId <= 0)
        return;
    const QList<TBulkPartner> partners = SelectedPartners();
    // One procedure object serves the whole run. Its three parameters are set again for each
    // partner, so no value is carried over from the previous one.
    TZRpcClientDBStoredProc proc;
    proc.SetSession(Tdata_mod::Instance()->GetAppSession());
    proc.SetStoredProcName(QStringLiteral("WRITE_CUSTYPE_LINK"));
    const TBulkReport report = qiro::partners::RunPartnerBulk(partners, [&](const TBulkPartner &p) {
        if (p.id <= 0)
            return TBulkStep::failed(GetLangText(0, QStringLiteral("A sor nem azonosít partnert.")));
        proc.ParamByName(QStringLiteral("pCUS_ID")) = {QStringLiteral("pCUS_ID"), ftInteger, qiro::ParamType::Input,
                                                        p.id};
        proc.ParamByName(QStringLiteral("pCUSTYPE_ID")) = {QStringLiteral("pCUSTYPE_ID"), ftInteger,
                                                            qiro::ParamType::Input, typeId};
        proc.ParamByName(QStringLiteral("pcommit")) = {QStringLiteral("pcommit"), ftString, qiro::ParamType::Input,
                                                        QStringLiteral("y")};
        try {
            // With pcommit "y" each link is stored on its own, so an aborted run keeps the links
            // written before it.
            proc.ExecProc();
        } catch (const Exception &e) {
            // The server's refusal concerns this partner; anything else ends the run.
            return caIsRefusal(e) ? TBulkStep::failed(caReason(e)) : TBulkStep::abort(caReason(e));
        }
        return TBulkStep::ok();
    });
    QString groupName;
    // The name is needed only for the success text, so it is fetched after the run.
    Tdata_mod::Instance()->GetLingualText(QStringLiteral("CUSTYPE"), typeId, 0, QString(), false, groupName);
    endBulkAction(&report,
                  FormatB(GetLangText(2204295, QStringLiteral("\"%s\" partnercsoport hozzárendelése a kijelölt "
                                                              "partner(ek)hez sikeresen befejeződött!")),
                          {groupName}),
                  false);
}

// Changes the kind of all selected partners to private person, sole trader or company. The kind is
// asked once, then each partner is locked, written and unlocked in turn.
void TfrmCustomer::mi_change_customer_typeClick()
{
    if (!caRight("customer_mix") || tvSearch->SelectedRows().isEmpty())
        return;
    const QString prompt = QStringLiteral("[1] - ") + GetLangText(2102026, QStringLiteral("Magánszemély")) +
                           QStringLiteral("\n[2] - ") + GetLangText(4000173, QStringLiteral("Egyéni vállalkozó")) +
                           QStringLiteral("\n[3] - ") + GetLangText(4000174, QStringLiteral("Társas vállalkozás")) +
                           u'\n';
    QString value;
    // Asks until the answer is 1, 2 or 3; Cancel leaves the method with nothing changed. "value"
    // lives outside the loop, so a wrong entry is shown again for correction.
    for (;;) {
        QInputDialog box(this);
        box.setObjectName(QStringLiteral("InputQuery"));
        box.setWindowTitle(GetLangText(2102536, QStringLiteral("Érték megadása")));
        box.setLabelText(prompt);
        box.setTextValue(value);
        if (box.exec() != QDialog::Accepted)
            return;
        value = box.textValue().trimmed();
        if (value == QLatin1String("1") || value == QLatin1String("2") || value == QLatin1String("3"))
            break;
        AppMessageDlg(GetLangText(-10326, QStringLiteral("Érvénytelen adat")), mtError, mbOK);
    }
    // The columns are worked out once, as they are the same for each partner: 1 clears the firm
    // flag with a space, 2 writes "E", 3 writes "T" and clears the gender as well.
    QList<QPair<QString, QString>> columns;
    if (value == QLatin1String("1"))
        columns = {{QStringLiteral("pCUS_FIRM_FLG"), QStringLiteral(" ")}};
    else if (value == QLatin1String("2"))
        columns = {{QStringLiteral("pCUS_FIRM_FLG"), QStringLiteral("E")}};
    else // a company has no gender
        columns = {{QStringLiteral("pCUS_FIRM_FLG"), QStringLiteral("T")}, {QStringLiteral("pcus_gender"), QStringLiteral(" ")}};
    Tdata_mod *dm = Tdata_mod::Instance();
    // Each partner is locked while it changes, so a card being edited elsewhere is not
    // overwritten; such a partner is left out and named in the report.
    const TBulkReport report = qiro::partners::RunPartnerBulk(SelectedPartners(), [&](const TBulkPartner &p) {
        if (p.id <= 0)
            return TBulkStep::failed(GetLangText(0, QStringLiteral("A sor nem azonosít partnert.")));
        QString reason;
        // A locked partner counts as failed, not as a reason to stop; the run goes on with the
        // next one.
        if (!lockPartnerForBulk(p, reason))
            return TBulkStep::failed(reason);
        try {
            updatePartnerColumns(p.id, columns);
        } catch (const Exception &e) {
            dm->UnlockRecord(QStringLiteral("CUSTOMER"), p.id);
            // Here any error concerns only its own partner. The group and synchronisation runs
            // differ: they stop on an error that is not a server refusal.
            return TBulkStep::failed(caReason(e));
        }
        dm->UnlockRecord(QStringLiteral("CUSTOMER"), p.id);
        return TBulkStep::ok();
    });
    endBulkAction(&report, GetLangText(4000363, QStringLiteral("Feldolgozás befejeződött!")), false);
}

void TfrmCustomer::mi_syncClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The menu entry is hidden, so the handler checks the support role itself.
    if (!dm || !dm->HasSupportLevel1Role(true) || tvSearch->SelectedRows().isEmpty())
        return;
    TZRpcClientDBStoredProc proc;
    proc.SetSession(dm->GetAppSession());
    proc.SetStoredProcName(QStringLiteral("SYNC_CUSTOMER"));
    const TBulkReport report = qiro::partners::RunPartnerBulk(SelectedPartners(), [&](const TBulkPartner &p) {
        proc.ParamByName(QStringLiteral("pID")) = {QStringLiteral("pID"), ftInteger, qiro::ParamType::Input, p.id};
        proc.ParamByName(QStringLiteral("pCOMMIT")) = {QStringLiteral("pCOMMIT"), ftString, qiro::ParamType::Input,
                                                        QStringLiteral("y")};
        try {
            proc.ExecProc();
        } catch (const Exception &e) {
            // Same rule as for the group link: a refusal by the server is noted for this partner,
            // any other error ends the run.
            return caIsRefusal(e) ? TBulkStep::failed(caReason(e)) : TBulkStep::abort(caReason(e));
        }
        return TBulkStep::ok();
    });
    endBulkAction(&report,
                  GetLangText(2204660,
                              QStringLiteral("A kijelölt partner(ek) szinkronizációs feladása sikeresen befejeződött!")),
                  false);
}

// Runs one of the four tax-number actions for the selected partners. Unlike the other bulk actions
// it sends all ids in a single request, so there is no report by partner; at the end the search is
// repeated to show the new state.
void TfrmCustomer::onlineTaxNumberValidation(TaxValidationItem item)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || tvSearch->SelectedRows().isEmpty())
        return;
    const QList<int> ids = SelectedPartnerIds();
    // A selection of group rows alone gives no ids, and no request is sent.
    if (ids.isEmpty())
        return;
    QVariantList idList;
    for (int id : ids)
        idList << id;
    QVariant list, doc;
    JsonNewArrayOf(idList, list);
    JsonNewObject(doc);
    // All four actions start from the same document: for partners 12 and 15 it is {"cus_id": [12,
    // 15]}.
    JsonPut(doc, QStringLiteral("cus_id"), list);
    bool ran = false;
    switch (item) {
    case TaxValidationStart: {
        static constexpr int MaxAtOnce = 1000;
        // The limit applies only to starting a validation: 1000 partners go through, 1001 bring
        // the warning and nothing is sent. The other three actions accept a selection of any size.
        if (ids.size() > MaxAtOnce) {
            AppMessageDlg(FormatB(GetLangText(4300560, QStringLiteral("Figyelem! A maximálisan egyszerre "
                                                                      "ellenőrizhető tételek száma: %d. Összesen "
                                                                      "jelenleg kiválasztva: %d")),
                                  {MaxAtOnce, int(ids.size())}),
                          mtWarning, mbOK);
            return;
        }
        // The validation itself is run by the invoicing module through its opener; the other
        // actions call the party interface directly.
        ran = TModuleOpeners::Call(this, QStringLiteral("StartNavTaxNumberValidation"), {doc},
                                   QStringLiteral("invoicing"));
        break;
    }
    case TaxValidationResultDelete:
        ran = dm->RunInterfaceCall(QStringLiteral("PartyInterface"),
                                   QStringLiteral("write_customer_validation_tax_number_result_del"), doc);
        break;
    case TaxValidationApproveSet:
        JsonPut(doc, QStringLiteral("validation_status_id"), 4);
        // The time of approval comes from the server, so a wrong clock on the workstation does not
        // get into the record.
        JsonPut(doc, QStringLiteral("approval_date"), dm->GetServerDateTime().toString(Qt::ISODate));
        // The approver is stored with both id and display name, taken from the logged-in user.
        JsonPut(doc, QStringLiteral("approval_user_id"), dm->LoggedUserData().id);
        JsonPut(doc, QStringLiteral("approval_user_name"), dm->LoggedUserData().displayname);
        ran = dm->RunInterfaceCall(QStringLiteral("PartyInterface"),
                                   QStringLiteral("write_customer_validation_tax_number_approve_set"), doc);
        break;
    case TaxValidationApproveDelete:
        // Withdrawing the approval needs only the partner ids, so the document goes out without
        // the approval fields.
        ran = dm->RunInterfaceCall(QStringLiteral("PartyInterface"),
                                   QStringLiteral("write_customer_validation_tax_number_approve_del"), doc);
        break;
    }
    Q_UNUSED(ran)
    endBulkAction(nullptr, QString(), true);
}
