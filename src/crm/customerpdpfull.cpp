/*
 * Shows and edits a partner's data-processing declaration: the statement, its dates, and consents
 * for six channels, each marketing and non-marketing. Load copies a TCusPdpConsent into the
 * controls and keeps a snapshot of ticks and dates; the handlers then keep boxes, dates and
 * buttons in step, and Save compares with the snapshot, writes, and puts the result back into
 * m_consent. Handlers change controls that other handlers listen to, so m_loading is raised around
 * such changes to keep them from answering one another. Load has to run before the window is
 * shown. Mode 2 is viewing: inputs are disabled and OK closes without saving.
 */
#include "crm/customerpdpfull.h"
#include "base/clock.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zmessagedlg.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/recordlock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The six channels, in the order of the window and of the stored columns.
struct PdpChannel
{
    // Goes to GetLangText together with text to make the caption of the channel's row.
    int textId;
    const char *text;
    // Save puts it in upper case for the parameters of the stored procedure and uses it as it
    // stands for the keys of the consent document.
    const char *column; // after "pdp_marketing_" / "pdp_non_marketing_"
    // Ends the object names of the channel's boxes, such as cbx_channel_email and
    // cbx_non_marketing_email.
    const char *name;
};
// The position in this table is the channel index c used everywhere: in cbx_channel, cbx_consent,
// the marketing and nonMarketing arrays of the consent and m_loadedBoxes. Moving a row here
// without those would attach consents to the wrong channel.
const PdpChannel pdpChannels[6] = {{4000724, "Postai levél", "postal", "postal"},
                                   {4000725, "E-mail", "email", "email"},
                                   {4000726, "Telefon", "phone", "phone"},
                                   {4000727, "Telefax", "fax", "fax"},
                                   {4000728, "ZIZ / MMS", "ziz", "ziz"},
                                   {2060399, "Szociális háló", "social", "social"}};

// The value for "not ticked" is the caller's choice, because Save's two targets differ: the stored
// procedure gets a blank, the consent document an empty string.
QString pdpFlagText(bool on, const QString &off)
{
    return on ? QStringLiteral("y") : off;
}

// A header box's state for `checked` boxes of `total`.
Qt::CheckState pdpHeaderState(int checked, int total)
{
    // Nothing ticked is tested first, then everything, and the rest is partial. With a total of 6,
    // 0 gives Unchecked, 6 gives Checked and 4 gives PartiallyChecked; a channel's row uses a
    // total of 2.
    return checked == 0 ? Qt::Unchecked : checked == total ? Qt::Checked : Qt::PartiallyChecked;
}

} // namespace

// Builds the controls and connects them, with no consent in them yet; the connections come last,
// so nothing set up before them runs a handler.
Tcustomer_pdp_full_frm::Tcustomer_pdp_full_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("customer_pdp_full_frm"));
    setWindowTitle(GetLangText(4300134, QStringLiteral("Partner - adatkezelési nyilatkozat")));

    auto *controller = new QGroupBox(this);
    cmb_controller = new TZComboEdit(controller);
    cmb_controller->setObjectName(QStringLiteral("cmb_controller"));
    cmb_controller->setReadOnly(true);
    mem_controller = new QPlainTextEdit(controller);
    mem_controller->setObjectName(QStringLiteral("mem_controller"));
    mem_controller->setReadOnly(true);
    mem_controller->setMaximumHeight(60);
    rb_own_company = new QRadioButton(GetLangText(4300493, QStringLiteral("Saját cég")), controller);
    rb_own_company->setObjectName(QStringLiteral("rb_own_company"));
    rb_third_party = new QRadioButton(GetLangText(2060430, QStringLiteral("Harmadik fél")), controller);
    rb_third_party->setObjectName(QStringLiteral("rb_third_party"));
    // Who the controller is can be seen but not changed here: Load sets the two buttons from
    // ownCompany, and Save reads m_consent.ownCompany, not the buttons.
    rb_own_company->setEnabled(false);
    rb_third_party->setEnabled(false);
    auto *controllerLayout = new QGridLayout(controller);
    controllerLayout->addWidget(rb_own_company, 0, 0);
    controllerLayout->addWidget(rb_third_party, 0, 1);
    controllerLayout->addWidget(cmb_controller, 1, 0, 1, 2);
    controllerLayout->addWidget(mem_controller, 2, 0, 1, 2);

    cbx_statement = new QCheckBox(GetLangText(4000730, QStringLiteral("Nyilatkozott")), this);
    cbx_statement->setObjectName(QStringLiteral("cbx_statement"));
    cbx_transmission = new QCheckBox(
        GetLangText(4000732, QStringLiteral("Hozzájárul az adatok adatfeldolgozóhoz való továbbításához")), this);
    cbx_transmission->setObjectName(QStringLiteral("cbx_transmission"));
    // Makes the window the parent of the edit; the two dates of the CRM group are moved into their
    // group further down.
    const auto dateEdit = [this](const char *name) {
        auto *edit = new TZDateEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    de_begin = dateEdit("de_begin");
    de_end = dateEdit("de_end");
    de_revocation = dateEdit("de_revocation");
    auto *dates = new QGridLayout;
    const std::pair<TZDateEdit *, QString> dateRows[] = {
        {de_begin, GetLangText(2060400, QStringLiteral("Engedélyezés dátum"))},
        {de_end, GetLangText(2060401, QStringLiteral("Érvényesség lejárat dátum"))},
        {de_revocation, GetLangText(2060402, QStringLiteral("Engedély visszavonás dátum"))}};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(dateRows[i].second, this);
        label->setBuddy(dateRows[i].first);
        dates->addWidget(label, i, 0);
        dates->addWidget(dateRows[i].first, i, 1);
    }

    gb_consents = new QGroupBox(this);
    gb_consents->setObjectName(QStringLiteral("gb_consents"));
    auto *matrix = new QGridLayout(gb_consents);
    cbx_marketing = new QCheckBox(GetLangText(4000722, QStringLiteral("Marketing kommunikáció")), gb_consents);
    cbx_marketing->setObjectName(QStringLiteral("cbx_marketing"));
    cbx_non_marketing = new QCheckBox(GetLangText(4000723, QStringLiteral("NEM Marketing kommunikáció")), gb_consents);
    cbx_non_marketing->setObjectName(QStringLiteral("cbx_non_marketing"));
    matrix->addWidget(cbx_marketing, 0, 1);
    matrix->addWidget(cbx_non_marketing, 0, 2);
    // The headers need the third state to show a partly ticked column, which also changes what a
    // click does to them (see columnHeaderClick).
    for (QCheckBox *header : {cbx_marketing, cbx_non_marketing})
        header->setTristate(true);
    // Connected to clicked, which setChecked and setCheckState do not emit. So when code sets a
    // header or a box of the matrix, no header handler runs; only the user's clicks do.
    connect(cbx_marketing, &QCheckBox::clicked, this, [this] { columnHeaderClick(0); });
    connect(cbx_non_marketing, &QCheckBox::clicked, this, [this] { columnHeaderClick(1); });
    for (int c = 0; c < 6; ++c) {
        cbx_channel[c] = new QCheckBox(GetLangText(pdpChannels[c].textId, QString::fromUtf8(pdpChannels[c].text)),
                                       gb_consents);
        cbx_channel[c]->setObjectName(QStringLiteral("cbx_channel_") + QLatin1String(pdpChannels[c].name));
        cbx_channel[c]->setTristate(true);
        matrix->addWidget(cbx_channel[c], c + 1, 0);
        connect(cbx_channel[c], &QCheckBox::clicked, this, [this, c] { rowHeaderClick(c); });
        // k is 0 for marketing and 1 for non-marketing, as in the second index of cbx_consent. Row
        // 0 and column 0 of the grid hold the headers, hence the + 1: phone (c = 2) non-marketing
        // (k = 1) stands in row 3, column 2.
        for (int k = 0; k < 2; ++k) {
            QCheckBox *box = new QCheckBox(gb_consents);
            box->setObjectName(QStringLiteral("cbx_%1_%2").arg(k == 0 ? QStringLiteral("marketing")
                                                                      : QStringLiteral("non_marketing"),
                                                               QLatin1String(pdpChannels[c].name)));
            cbx_consent[c][k] = box;
            matrix->addWidget(box, c + 1, k + 1, Qt::AlignHCenter);
            // A single box changes the state of its column header and its row header, so both are
            // worked out again after each click.
            connect(box, &QCheckBox::clicked, this, [this] { setPersonalDataProtectionBoxStates(); });
        }
    }

    // The importer's CRM's consent fields (its own captions: the CRM's, not ours).
    gb_importer_crm = new QGroupBox(this);
    gb_importer_crm->setObjectName(QStringLiteral("gb_importer_crm"));
    auto *crm = new QFormLayout(gb_importer_crm);
    const auto sourceBox = [this](const char *name) {
        auto *box = new QComboBox(gb_importer_crm);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    lc_gdpr_source = sourceBox("lc_gdpr_source");
    lc_marketing_source = sourceBox("lc_marketing_source");
    lc_revoke_source = sourceBox("lc_revoke_source");
    cbx_legitimate_interest = new QCheckBox(QStringLiteral("Oprávnený záujem"), gb_importer_crm);
    cbx_legitimate_interest->setObjectName(QStringLiteral("cbx_legitimate_interest"));
    de_legitimate_interest = dateEdit("de_legitimate_interest");
    de_legitimate_interest_revoked = dateEdit("de_legitimate_interest_revoked");
    // Moves the two dates from the window into the group, so that they are shown and hidden with
    // the other CRM fields.
    de_legitimate_interest->setParent(gb_importer_crm);
    de_legitimate_interest_revoked->setParent(gb_importer_crm);
    crm->addRow(QStringLiteral("Consent GDPR Source"), lc_gdpr_source);
    crm->addRow(QStringLiteral("Consent Marketing Source"), lc_marketing_source);
    crm->addRow(QString(), cbx_legitimate_interest);
    crm->addRow(QStringLiteral("Oprávený záujem dátum"), de_legitimate_interest);
    crm->addRow(QStringLiteral("Oprávnený záujem zrušený"), de_legitimate_interest_revoked);
    crm->addRow(QStringLiteral("Oprávený záujem dôvod zrušenia"), lc_revoke_source);
    // Stays hidden until Load finds that the CRM fields apply to the consent.
    gb_importer_crm->hide();

    b_generate = NamedButton(this, "b_generate", 4300138, "Nyilatkozat sablon generálás");
    b_templates = NamedButton(this, "b_templates", 4300140, "Partner sablonok");
    b_ok = NamedButton(this, "b_ok", -102, "&Rendben");
    b_ok->setDefault(true);
    b_cancel = NamedButton(this, "b_cancel", -103, "Mégsem");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_generate);
    buttons->addWidget(b_templates);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(controller);
    layout->addWidget(cbx_statement);
    layout->addLayout(dates);
    layout->addWidget(cbx_transmission);
    layout->addWidget(gb_consents);
    layout->addWidget(gb_importer_crm);
    layout->addLayout(buttons);

    // Unlike clicked, toggled and textChanged also fire when code sets the value. This is why Load
    // and the handlers raise m_loading before they touch the statement or a date.
    connect(cbx_statement, &QCheckBox::toggled, this, [this] { cbx_statementClick(); });
    connect(de_begin, &QLineEdit::textChanged, this, [this] { de_beginChange(); });
    connect(de_revocation, &QLineEdit::textChanged, this, [this] { de_revocationChange(); });
    connect(b_ok, &QAbstractButton::clicked, this, [this] { b_okClick(); });
    // Cancel closes without a save of its own, but does not take back what b_generateClick has
    // stored before.
    connect(b_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(b_generate, &QAbstractButton::clicked, this, [this] { b_generateClick(); });
    connect(b_templates, &QAbstractButton::clicked, this, [this] { b_templatesClick(); });
}

Tcustomer_pdp_full_frm::~Tcustomer_pdp_full_frm() = default;

// An edit without text gives an invalid QDate, which stands for "no date" throughout this window;
// callers test it with isValid.
QDate Tcustomer_pdp_full_frm::dateOf(TZDateEdit *edit) const
{
    return edit->HasDateText() ? qiro::ToQDate(edit->Date()) : QDate();
}

// The counterpart of dateOf: an invalid date empties the edit. It sets off the edit's textChanged,
// so callers that don't want the date handlers to act raise m_loading first.
void Tcustomer_pdp_full_frm::setDate(TZDateEdit *edit, const QDate &date)
{
    edit->SetDate(date.isValid() ? qiro::ToDateTime(date) : NoDate);
}

// The server's day is preferred, so that the dates offered do not depend on the workstation's
// clock; the local clock serves when there is no data module.
QDate Tcustomer_pdp_full_frm::serverToday() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
}

// Fills the window from the consent. m_loading stays raised until all values are in; otherwise
// setting the statement would put today into the begin date, and setting a revocation date would
// clear the consents just loaded.
void Tcustomer_pdp_full_frm::Load(const TCusPdpConsent &consent)
{
    // Has to come before the controls are filled, because the handlers they set off read mode,
    // partnerId and retentionDays from m_consent.
    m_consent = consent;
    // Starts as unsaved even though nothing has been edited, so OK stores the consent as it is
    // shown.
    m_unsaved = true;
    m_loading = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (consent.ownCompany && dm) {
        const TOwnSiteData &site = dm->OwnSiteData();
        // The own company's controller is shown by its site_name, or by name when site_name is
        // empty.
        cmb_controller->setText(site.site_name.isEmpty() ? site.name : site.site_name);
        mem_controller->setPlainText(site.postcode + QLatin1Char(' ') + site.city + QLatin1Char('\n') + site.address);
    } else if (consent.controllerPartnerId > 0) {
        // For a third party the controller's name and address come from its partner record;
        // without a partner id both fields are left as they are.
        DisplayCustomer(consent.controllerPartnerId, 0, static_cast<TZCustomComboEdit *>(cmb_controller),
                        mem_controller);
    }
    rb_own_company->setChecked(consent.ownCompany);
    rb_third_party->setChecked(!consent.ownCompany);
    setDate(de_begin, consent.beginDate);
    setDate(de_end, consent.endDate);
    setDate(de_revocation, consent.revocationDate);
    cbx_statement->setChecked(consent.statement);
    cbx_transmission->setChecked(consent.dataTransmission);
    for (int c = 0; c < 6; ++c) {
        cbx_consent[c][0]->setChecked(consent.marketing[c]);
        cbx_consent[c][1]->setChecked(consent.nonMarketing[c]);
        // Snapshot for Save's question: 0 to 5 hold the marketing boxes, 6 to 11 the non-marketing
        // ones, 12 the statement and 13 the transmission. Non-marketing phone (c = 2) is at 8.
        // Save reads them by the same positions.
        m_loadedBoxes[c] = consent.marketing[c];
        m_loadedBoxes[6 + c] = consent.nonMarketing[c];
    }
    m_loadedBoxes[12] = consent.statement;
    m_loadedBoxes[13] = consent.dataTransmission;
    m_loadedDates[0] = consent.beginDate;
    m_loadedDates[1] = consent.endDate;
    m_loadedDates[2] = consent.revocationDate;
    cbx_statementClick(); // the enabled states, quietly
    // The CRM fields belong to the own company's consents and need the system parameter. The
    // result is kept, because Save sends the CRM data under the same condition.
    m_importerCrm = consent.ownCompany && dm && dm->GetSysParamFlag(QStringLiteral("qiroconnect_salesforce_enabled"));
    gb_importer_crm->setVisible(m_importerCrm);
    if (m_importerCrm)
        loadImporterCrm();
    // Lowered before the headers are worked out, since setPersonalDataProtectionBoxStates returns
    // at once while m_loading is set.
    m_loading = false;
    setPersonalDataProtectionBoxStates();
    const bool view = consent.mode == 2;
    // In view mode each child is disabled apart from OK, Cancel, the labels and the group boxes.
    // This runs last, because the handlers called above enable some of these controls again, such
    // as b_templates.
    for (QWidget *w : findChildren<QWidget *>())
        if (w != b_ok && w != b_cancel && !qobject_cast<QGroupBox *>(w) && !qobject_cast<QLabel *>(w) && view)
            w->setEnabled(false);
    if (view) {
        gb_consents->setEnabled(false);
        b_ok->setEnabled(true);
    }
}

// Derives the headers from the twelve boxes, which alone hold the consents; header states are not
// saved. The column headers count six boxes, the row headers two.
void Tcustomer_pdp_full_frm::setPersonalDataProtectionBoxStates()
{
    if (m_loading)
        return;
    // m_loading is raised while the headers are set, so that a handler reached from here returns
    // without acting. The entry check makes sure it was down before, so it can simply be lowered
    // at the end.
    m_loading = true;
    for (int k = 0; k < 2; ++k) {
        int checked = 0;
        for (int c = 0; c < 6; ++c)
            checked += cbx_consent[c][k]->isChecked() ? 1 : 0;
        (k == 0 ? cbx_marketing : cbx_non_marketing)->setCheckState(pdpHeaderState(checked, 6));
    }
    for (int c = 0; c < 6; ++c)
        cbx_channel[c]->setCheckState(
            pdpHeaderState(int(cbx_consent[c][0]->isChecked()) + int(cbx_consent[c][1]->isChecked()), 2));
    m_loading = false;
}

// Carries the header's new state to the six boxes of its column, then works out all headers again,
// since the rows have changed too.
void Tcustomer_pdp_full_frm::columnHeaderClick(int column)
{
    if (m_loading)
        return;
    // Qt has already moved the header on when this runs, and a tristate box goes from unchecked to
    // partial to checked to unchecked. An empty header therefore arrives as partial and a partial
    // one as checked, and both tick the column; a full one arrives as unchecked and clears it.
    QCheckBox *header = column == 0 ? cbx_marketing : cbx_non_marketing;
    // A click on a partly ticked header ticks the whole column.
    const bool on = header->checkState() != Qt::Unchecked;
    for (int c = 0; c < 6; ++c)
        cbx_consent[c][column]->setChecked(on);
    setPersonalDataProtectionBoxStates();
}

void Tcustomer_pdp_full_frm::rowHeaderClick(int channel)
{
    if (m_loading)
        return;
    // The same cycle as for the columns: a click on an empty or half-ticked channel ticks both its
    // boxes, a click on a full one clears both.
    const bool on = cbx_channel[channel]->checkState() != Qt::Unchecked;
    cbx_consent[channel][0]->setChecked(on);
    cbx_consent[channel][1]->setChecked(on);
    setPersonalDataProtectionBoxStates();
}

// Decides which buttons can be used; it runs whenever the statement or the revocation date
// changes.
void Tcustomer_pdp_full_frm::updateOk()
{
    // There must be something to store: a statement or a revocation date. With the statement
    // unticked and the revocation empty OK is disabled; entering a revocation date enables it
    // again. In view mode OK just closes, so it stays enabled.
    b_ok->setEnabled(m_consent.mode == 2 || cbx_statement->isChecked() || dateOf(de_revocation).isValid());
    // Generating saves first, so it needs the same conditions as OK and reads the state set in the
    // line above; the order of the two lines matters. It also needs a partner to print for.
    b_generate->setEnabled(m_consent.mode != 2 && b_ok->isEnabled() && m_consent.partnerId > 0);
    b_templates->setEnabled(m_consent.partnerId > 0);
}

// Runs on each change of the statement and once directly from Load. While m_loading is set, it
// adjusts what is enabled but leaves dates and boxes alone.
void Tcustomer_pdp_full_frm::cbx_statementClick()
{
    const bool stated = cbx_statement->isChecked();
    // Data transmission can be agreed to only under a statement.
    cbx_transmission->setEnabled(stated && m_consent.mode != 2);
    if (!m_loading) {
        m_loading = true;
        // Without a statement nothing that rests on it may remain: the transmission, all twelve
        // consents and the three dates are cleared, the revocation date included.
        if (!stated) {
            cbx_transmission->setChecked(false);
            for (auto &row : cbx_consent)
                for (QCheckBox *box : row)
                    box->setChecked(false);
            setDate(de_begin, QDate());
            setDate(de_end, QDate());
            setDate(de_revocation, QDate());
        } else {
            // A new statement begins today and ends retentionDays later. With 0 or fewer days the
            // end date is emptied, so the consent has no expiry. The revocation date is left as it
            // is.
            const QDate today = serverToday();
            setDate(de_begin, today);
            setDate(de_end, m_consent.retentionDays > 0 ? today.addDays(m_consent.retentionDays) : QDate());
        }
        m_loading = false;
    }
    updateOk();
    setPersonalDataProtectionBoxStates();
}

// Keeps the end date retentionDays after the begin date: a begin of 10 March with 30 days gives 9
// April. Without a retention period, or while the begin is empty, the end date stays as the user
// left it.
void Tcustomer_pdp_full_frm::de_beginChange()
{
    if (m_loading || m_consent.retentionDays <= 0)
        return;
    const QDate begin = dateOf(de_begin);
    if (!begin.isValid())
        return;
    m_loading = true;
    setDate(de_end, begin.addDays(m_consent.retentionDays));
    m_loading = false;
}

// A revocation date ends the consent on that day and withdraws the transmission and all twelve
// consents, while the statement itself stays ticked. Emptying the date later does not bring the
// ticks back, as the block runs for a valid date only.
void Tcustomer_pdp_full_frm::de_revocationChange()
{
    const QDate revocation = dateOf(de_revocation);
    if (!m_loading && revocation.isValid()) {
        m_loading = true;
        setDate(de_end, revocation);
        for (auto &row : cbx_consent)
            for (QCheckBox *box : row)
                box->setChecked(false);
        cbx_transmission->setChecked(false);
        m_loading = false;
        setPersonalDataProtectionBoxStates();
    }
    // Outside the condition, because an emptied revocation date can also take away OK's reason to
    // be enabled.
    updateOk();
}

// Stores the consent and returns true when it is written. False means there is no data module, the
// partner's lock was refused or the consent document was not written; the window then has to stay
// open. Exceptions are left to the callers, b_okClick and b_generateClick, which show their text.
bool Tcustomer_pdp_full_frm::Save()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // Consents changed under an earlier date: offer today as the new begin date.
    bool boxesChanged = cbx_statement->isChecked() != m_loadedBoxes[12] ||
                        cbx_transmission->isChecked() != m_loadedBoxes[13];
    for (int c = 0; c < 6; ++c)
        boxesChanged = boxesChanged || cbx_consent[c][0]->isChecked() != m_loadedBoxes[c] ||
                       cbx_consent[c][1]->isChecked() != m_loadedBoxes[6 + c];
    const bool datesChanged = dateOf(de_begin) != m_loadedDates[0] || dateOf(de_end) != m_loadedDates[1] ||
                              dateOf(de_revocation) != m_loadedDates[2];
    const QDate today = serverToday();
    // Asks only when ticks have changed, the user has touched none of the three dates and the
    // begin is not today. Example: e-mail consent is added to a declaration begun last month.
    // After "No" the old dates are saved as they stand; a changed date is taken as the user's own
    // decision.
    if (boxesChanged && !datesChanged && dateOf(de_begin) != today) {
        const QString question =
            FormatB(GetLangText(4300617, QStringLiteral("Figyelem, az adatkezelési adatok megváltoztak!%bMódosítsuk "
                                                        "ennek megfelelően az \"Engedélyezés dátum\" mezőt a(z) \"%s\" "
                                                        "értékről a mai napra?")),
                    {de_begin->text()}) +
            QStringLiteral("\n(") +
            GetLangText(4300618, QStringLiteral("Módosítás esetén az \"Érvényesség lejárat dátum\" mező is "
                                                "automatikusan frissülni fog.)"));
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) == mrYes) {
            // With m_loading raised, de_beginChange does not act, and the end date is set here,
            // also for the case without a retention period, where it is emptied.
            m_loading = true;
            setDate(de_begin, today);
            setDate(de_end, m_consent.retentionDays > 0 ? today.addDays(m_consent.retentionDays) : QDate());
            m_loading = false;
        }
    }
    // Read after the question, since a "Yes" has just changed the begin and end dates.
    const QDate begin = dateOf(de_begin), end = dateOf(de_end), revocation = dateOf(de_revocation);
    {
        if (m_consent.ownCompany) {
            // The partner record follows the own company's consent; an empty date is null,
            // never a stand-in day that would read as a revocation.
            const TSaveLock lock(QStringLiteral("CUSTOMER"), QString::number(m_consent.partnerId), windowTitle());
            // A refused lock stops the save before anything has been written. The lock object
            // lives to the end of this block, so it covers the update of the partner record.
            if (lock.Refused())
                return false;
            TZRpcClientDBStoredProc *sp = dm->stpCommon();
            sp->SetStoredProcName(QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"));
            // The procedure object comes from the data module and is not created here, so
            // parameters left from another call have to go before the new ones are set.
            sp->Params().clear();
            const auto set = [sp](const QString &name, TFieldType type, const QVariant &value) {
                sp->ParamByName(name) = {name, type, qiro::ParamType::Input, value};
            };
            set(QStringLiteral("pCUS_ID"), ftInteger, m_consent.partnerId);
            set(QStringLiteral("pPDP_STATEMENT_EXISTS"), ftString, pdpFlagText(cbx_statement->isChecked(), " "));
            set(QStringLiteral("pPDP_ENABLE_DATA_TRANSMISSION"), ftString,
                pdpFlagText(cbx_transmission->isChecked(), " "));
            set(QStringLiteral("pPDP_LICENCE_BEGIN_DATE"), ftDateTime, begin.isValid() ? QVariant(begin) : QVariant());
            set(QStringLiteral("pPDP_LICENCE_END_DATE"), ftDateTime, end.isValid() ? QVariant(end) : QVariant());
            set(QStringLiteral("pPDP_LICENCE_REVOCATION_DATE"), ftDateTime,
                revocation.isValid() ? QVariant(revocation) : QVariant());
            // Builds the twelve parameter names from group and channel, non-marketing first: k = 1
            // with c = 1 gives pPDP_NON_MARKETING_EMAIL, k = 0 with c = 1 gives
            // pPDP_MARKETING_EMAIL.
            for (int k = 1; k >= 0; --k)
                for (int c = 0; c < 6; ++c)
                    set(QStringLiteral("pPDP_%1_%2")
                            .arg(k == 0 ? QStringLiteral("MARKETING") : QStringLiteral("NON_MARKETING"),
                                 QString::fromLatin1(pdpChannels[c].column).toUpper()),
                        ftString, pdpFlagText(cbx_consent[c][k]->isChecked(), " "));
            set(QStringLiteral("pCOMMIT"), ftString, QStringLiteral("y"));
            sp->ExecProc();
        }
        // The consent document is written for own-company and third-party controllers alike. Ids
        // that are 0 and dates that are empty are left out of it, while the flags are put in even
        // when empty.
        qiro::NamedValueDocument document;
        if (m_consent.id != 0)
            document.put(QStringLiteral("id"), m_consent.id);
        if (m_consent.partnerId != 0)
            document.put(QStringLiteral("partner_id"), m_consent.partnerId);
        if (m_consent.controllerId != 0)
            document.put(QStringLiteral("controller_id"), m_consent.controllerId);
        if (begin.isValid())
            document.put(QStringLiteral("pdp_licence_begin_date"), QDateTime(begin, QTime(0, 0)));
        // The dates go in as midnight of their day, because the document gets date-times and the
        // window knows whole days.
        if (end.isValid())
            document.put(QStringLiteral("pdp_licence_end_date"), QDateTime(end, QTime(0, 0)));
        if (revocation.isValid())
            document.put(QStringLiteral("pdp_licence_revocation_date"), QDateTime(revocation, QTime(0, 0)));
        document.put(QStringLiteral("archive_flag"), QString());
        document.put(QStringLiteral("deleted_flag"), QString());
        document.put(QStringLiteral("pdp_statement_exists"), pdpFlagText(cbx_statement->isChecked(), QString()));
        document.put(QStringLiteral("pdp_enable_data_transmission"),
                     pdpFlagText(cbx_transmission->isChecked(), QString()));
        for (int k = 1; k >= 0; --k)
            for (int c = 0; c < 6; ++c)
                document.put(QStringLiteral("pdp_%1_%2").arg(k == 0 ? QStringLiteral("marketing")
                                                                     : QStringLiteral("non_marketing"),
                                                            QLatin1String(pdpChannels[c].column)),
                             pdpFlagText(cbx_consent[c][k]->isChecked(), QString()));
        QVariant reply;
        if (!WriteCustomerGdprData(QVariant::fromValue(document), reply))
            return false;
        // The reply carries the id of the stored consent. Keeping it means that a second Save from
        // the same window, for example after a generated document was not signed, sends that id
        // along.
        m_consent.id = reply.toInt();
    }
    // Brings m_consent up to what was stored, since ShowCustomerPdpConsentWindow hands the
    // window's consent to its caller.
    m_consent.statement = cbx_statement->isChecked();
    m_consent.dataTransmission = cbx_transmission->isChecked();
    for (int c = 0; c < 6; ++c) {
        m_consent.marketing[c] = cbx_consent[c][0]->isChecked();
        m_consent.nonMarketing[c] = cbx_consent[c][1]->isChecked();
    }
    m_consent.beginDate = begin;
    m_consent.endDate = end;
    m_consent.revocationDate = revocation;
    if (m_importerCrm)
        saveImporterCrm();
    // Reached after the CRM call as well: if that throws, the window still counts as unsaved and
    // the next OK saves again.
    m_unsaved = false;
    return true;
}

namespace {

// The CRM's dates travel as "yyyy-MM-dd" texts.
constexpr auto kPdpCrmDateFormat = "yyyy-MM-dd";

// Calls the application server and returns the reply as a document. Without a data module the
// document is empty, so the callers simply find no values in it.
qiro::NamedValueDocument pdpCrmCall(const QString &method, const QVariantList &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? qiro::documentOf(dm->GetAppSession()->Call(method, args)) : qiro::NamedValueDocument();
}

} // namespace

// Fills the three source lists, then chooses the partner's stored values; the lists have to come
// first, because a value can be chosen only when its item exists. Errors are shown and end here,
// so a CRM that cannot be reached does not keep the declaration from opening.
void Tcustomer_pdp_full_frm::loadImporterCrm()
{
    try {
        const qiro::NamedValueDocument lists = pdpCrmCall(QStringLiteral("connectclient.sfGetGDPRSources"), {});
        const std::pair<QComboBox *, const char *> boxes[] = {{lc_gdpr_source, "SALESFORCE_CONSENT_GDPR_SOURCE"},
                                                              {lc_marketing_source, "SALESFORCE_CNS_MARKETING_SRC"},
                                                              {lc_revoke_source, "SALESFORCE_OPR_ZAU_REVOKE_SRC"}};
        for (const auto &[box, list] : boxes) {
            box->clear();
            // The blank item at index 0 stands for "no source"; its data is empty, so
            // saveImporterCrm sends an empty code for it.
            box->addItem(QString());
            TZRpcClientDBDataset codes;
            codes.LoadJsonResult(lists.value(QLatin1String(list)));
            // A list without a CODE column leaves the box with its blank item. Otherwise each code
            // serves as both the text and the data of its item, and the data is what choose looks
            // for.
            if (TField *code = codes.FindField(QStringLiteral("CODE")))
                for (codes.First(); !codes.Eof(); codes.Next())
                    box->addItem(code->AsString(), code->AsString());
        }
        const qiro::NamedValueDocument data =
            pdpCrmCall(QStringLiteral("connectclient.sfGetGDPRData"), {m_consent.partnerId});
        const auto choose = [&data](QComboBox *box, const char *field) {
            // findData gives -1 for a code that is not in the list, and qMax turns this into 0,
            // the blank item.
            box->setCurrentIndex(qMax(0, box->findData(data.value(QLatin1String(field)).toString())));
        };
        choose(lc_gdpr_source, "Consent_GDPR_Source__c");
        choose(lc_marketing_source, "Consent_Marketing_Source__c");
        choose(lc_revoke_source, "Consent_Opravneny_Zaujem_Revoke_Source__c");
        cbx_legitimate_interest->setChecked(data.value(QStringLiteral("Consent_Opravneny_Zaujem__c")).toString() ==
                                            QLatin1String("True"));
        const auto dateFrom = [&data](const char *field) {
            // The first ten characters are the day: "2026-03-10T08:00:00" is read as "2026-03-10".
            // A text that is empty or of another form gives an invalid date, which setDate shows
            // as an empty edit.
            return QDate::fromString(data.value(QLatin1String(field)).toString().left(10),
                                     QLatin1String(kPdpCrmDateFormat));
        };
        setDate(de_legitimate_interest, dateFrom("Consent_Opravneny_Zaujem_Date__c"));
        setDate(de_legitimate_interest_revoked, dateFrom("Consent_Opravneny_Zaujem_Revoke_Date__c"));
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
}

// Sends the CRM fields of the partner; Save calls it after the consent itself is written. It
// catches nothing, so an error reaches the user through Save's caller.
void Tcustomer_pdp_full_frm::saveImporterCrm()
{
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("pcus_id"), m_consent.partnerId);
    // Each source under both of the CRM's names, as its key.
    const std::pair<QComboBox *, const char *> boxes[] = {{lc_gdpr_source, "Consent_GDPR_Source__"},
                                                          {lc_marketing_source, "Consent_Marketing_Source__"},
                                                          {lc_revoke_source, "Consent_Opravneny_Zaujem_Revoke_Source__"}};
    for (const auto &[box, field] : boxes) {
        const QString code = box->currentData().toString();
        // The two endings complete the names in the table above: "Consent_GDPR_Source__" becomes
        // "Consent_GDPR_Source__c" and "Consent_GDPR_Source__str", both with the same code.
        doc.put(QLatin1String(field) + QLatin1Char('c'), code);
        doc.put(QLatin1String(field) + QStringLiteral("str"), code);
    }
    // Written as "y" or empty, although loadImporterCrm reads the same field as "True"; the two
    // directions use different texts.
    doc.put(QStringLiteral("Consent_Opravneny_Zaujem__c"),
               cbx_legitimate_interest->isChecked() ? QStringLiteral("y") : QString());
    const std::pair<TZDateEdit *, const char *> dates[] = {
        {de_legitimate_interest, "Consent_Opravneny_Zaujem_Date__c"},
        {de_legitimate_interest_revoked, "Consent_Opravneny_Zaujem_Revoke_Date__c"}};
    // An empty date is left out of the document, not sent as an empty text.
    for (const auto &[edit, field] : dates)
        if (const QDate d = dateOf(edit); d.isValid())
            doc.put(QLatin1String(field), d.toString(QLatin1String(kPdpCrmDateFormat)));
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetAppSession()->Call(QStringLiteral("connectclient.sfSetGDPRDataExtra"),
                                  {m_consent.partnerId, QVariant::fromValue(doc)});
}

// Closes the window as accepted once the consent is stored; when Save returns false or throws, it
// stays open with the user's entries.
void Tcustomer_pdp_full_frm::b_okClick()
{
    if (m_consent.mode == 2) {
        accept();
        return;
    }
    // Keeps the rule of updateOk for calls that do not come from a click on the button.
    if (!b_ok->isEnabled())
        return;
    try {
        if (m_unsaved && !Save())
            return;
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    accept();
}

// Saves, prints the declaration from a template and asks whether it was signed. Saving comes
// first, so the stored consent matches the window by the time the document is made.
void Tcustomer_pdp_full_frm::b_generateClick()
{
    if (m_consent.partnerId <= 0)
        return;
    try {
        if (!Save())
            return;
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    // The consent's own template code wins; without one, the code depends on whether the partner
    // is a corporation or a private person.
    QString code = m_consent.templateCode;
    if (code.isEmpty())
        code = m_consent.corporation ? QStringLiteral("cus_pdp_statement_corp") : QStringLiteral("cus_pdp_statement_priv");
    const QString title = GetLangText(4300134, QStringLiteral("Partner - adatkezelési nyilatkozat"));
    if (!TModuleOpeners::Call(this, QStringLiteral("PrintDotTemplate"), {m_consent.partnerId, code, title, 0},
                              QStringLiteral("documents"))) {
        AppMessageDlg(GetLangText(4000069, QStringLiteral("Sikertelen sablon generálás.")), mtWarning, mbOK);
        // Save has lowered m_unsaved, so it is raised again wherever the window stays open; the
        // user may go on editing, and OK then has to store the changes.
        m_unsaved = true;
        return;
    }
    // "Yes" closes the window as accepted without a second save, as Save has just run. "No", the
    // default answer, leaves it open for corrections or another print.
    if (AppMessageDlg(FormatB(GetLangText(4300141, QStringLiteral("Aláírták a(z) \"%s\" dokumentumot?")), {title}),
                      mtConfirmation, mbYes | mbNo, mbNo) == mrYes)
        accept();
    else
        m_unsaved = true;
}

void Tcustomer_pdp_full_frm::b_templatesClick()
{
    if (m_consent.partnerId > 0)
        TModuleOpeners::Call(this, QStringLiteral("ShowCustomerPrintTemplates"), {m_consent.partnerId},
                             QStringLiteral("crm"));
}

// Runs the window modally; consent is both input and output. After OK or a signed document it
// holds the values and the id as saved; after Cancel it keeps what the caller passed in, and the
// result is false.
bool ShowCustomerPdpConsentWindow(TCusPdpConsent &consent)
{
    Tcustomer_pdp_full_frm window(QApplication::activeWindow());
    window.Load(consent);
    const bool ok = window.exec() == QDialog::Accepted;
    if (ok)
        consent = window.Consent();
    return ok;
}
