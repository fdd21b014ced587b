/*
 * Shows and edits a partner's consent to data handling as a matrix of six channels by two
 * purposes, framed by a statement box, a transmission box and three licence dates. Values come in
 * through SetValues and are read back through Flags and the date getters; nothing here saves them.
 * Clicks on single boxes flow up into grey-capable summary boxes for rows and columns, and clicks
 * on summaries flow down into the single boxes. Busy is the shared guard: handlers that change
 * other controls raise it so that the resulting signals don't start further handlers. The
 * statement box governs the rest, since clearing it empties and disables the consents.
 */
#include "partners/customerpdppage.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "partners/customerpages.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::partners;

namespace {

TZCheckBox *pdpCheck(QWidget *parent, const QString &name, const QString &caption)
{
    auto *c = new TZCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

// Checked when all the boxes are, grey when some are, clear when none are. A grey box
// is the only three-state one, so that a click moves grey and clear to checked.
void pdpSummarise(TZCheckBox *summary, const QList<TZCheckBox *> &boxes)
{
    int checked = 0;
    for (const TZCheckBox *b : boxes)
        checked += b->isChecked() ? 1 : 0;
    // With two boxes, one checked gives grey, two checked and none checked fall through to the
    // plain two-state branch. Setting the partial state also turns on three-state mode in Qt.
    if (checked > 0 && checked < boxes.size()) {
        summary->setCheckState(Qt::PartiallyChecked);
        return;
    }
    // Three-state mode has to be switched off again here, otherwise a box that was grey once would
    // go from clear to grey on the next click.
    summary->setTristate(false);
    summary->setChecked(checked > 0);
}

} // namespace

TCusPdpPage::TCusPdpPage(QWidget *parent) : QWidget(parent)
{
    // Set before CardPageScrollBody runs below, because the scrolled body takes its name from the
    // page.
    setObjectName(QStringLiteral("ts_personal_data_protection"));
    grpbPersonalDataProtection =
        new QGroupBox(GetLangText(0, QStringLiteral("Személyes adatok kezelése")), this);
    grpbPersonalDataProtection->setObjectName(QStringLiteral("grpbPersonalDataProtection"));
    QWidget *outer = grpbPersonalDataProtection;
    cb_PDP_STATEMENT_EXISTS = pdpCheck(outer, QStringLiteral("cb_PDP_STATEMENT_EXISTS"),
                                       GetLangText(0, QStringLiteral("Nyilatkozott")));
    cb_PDP_ENABLE_DATA_TRANSMISSION =
        pdpCheck(outer, QStringLiteral("cb_PDP_ENABLE_DATA_TRANSMISSION"),
                 GetLangText(0, QStringLiteral("Hozzájárul az adatok adatfeldolgozóhoz való továbbításához")));
    // The makers' data processors are asked for only where the installation sells a make.
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        // A hidden box still keeps its state, so Flags returns the value SetValues put in even
        // where the user can't see it. Without a data module it is hidden too.
        cb_PDP_ENABLE_DATA_TRANSMISSION->setVisible(dm && !dm->SystemBrandsStr().isEmpty());
    }
    grpbPersonalDataProtectionData = new QGroupBox(outer);
    grpbPersonalDataProtectionData->setObjectName(QStringLiteral("grpbPersonalDataProtectionData"));
    QWidget *data = grpbPersonalDataProtectionData;
    // The position in this array is the channel index everywhere: in the captions beside it, the
    // three box arrays, the grid columns and the offsets in Flags. Reordering it would change the
    // meaning of the flag array for callers.
    static const char *const channels[] = {"POSTAL", "EMAIL", "PHONE", "FAX", "ZIZ", "SOCIAL"};
    static const char *const channelCaptions[] = {"Postai levél", "E-mail",    "Telefon",
                                                  "Telefax",      "ZIZ / MMS", "Szociális háló"};
    cb_PDP_MARKETING_GLOBAL = pdpCheck(data, QStringLiteral("cb_PDP_MARKETING_GLOBAL"),
                                       GetLangText(0, QStringLiteral("Marketing kommunikáció")));
    cb_PDP_NON_MARKETING_GLOBAL = pdpCheck(data, QStringLiteral("cb_PDP_NON_MARKETING_GLOBAL"),
                                           GetLangText(0, QStringLiteral("NEM Marketing kommunikáció")));
    auto *grid = new QGridLayout(data);
    grid->addWidget(cb_PDP_MARKETING_GLOBAL, 1, 0, Qt::AlignLeft);
    grid->addWidget(cb_PDP_NON_MARKETING_GLOBAL, 2, 0, Qt::AlignLeft);
    // Row 0 holds the channel summaries, rows 1 and 2 the marketing and non-marketing boxes;
    // column 0 is taken by the purpose summaries, so channel i sits in column i + 1.
    for (int i = 0; i < 6; ++i) {
        const QString channel = QString::fromLatin1(channels[i]);
        cb_PDP_CHANNNEL[i] = pdpCheck(data, QStringLiteral("cb_PDP_CHANNNEL_") + channel,
                                      GetLangText(0, QString::fromUtf8(channelCaptions[i])));
        cb_PDP_MARKETING[i] = pdpCheck(data, QStringLiteral("cb_PDP_MARKETING_") + channel, QString());
        cb_PDP_NON_MARKETING[i] = pdpCheck(data, QStringLiteral("cb_PDP_NON_MARKETING_") + channel, QString());
        grid->addWidget(cb_PDP_CHANNNEL[i], 0, i + 1, Qt::AlignCenter);
        grid->addWidget(cb_PDP_MARKETING[i], 1, i + 1, Qt::AlignCenter);
        grid->addWidget(cb_PDP_NON_MARKETING[i], 2, i + 1, Qt::AlignCenter);
    }
    const auto date = [data](const char *name) {
        auto *d = new TZDateEdit(data);
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };
    de_PDP_LICENCE_BEGIN_DATE = date("de_PDP_LICENCE_BEGIN_DATE");
    de_PDP_LICENCE_END_DATE = date("de_PDP_LICENCE_END_DATE");
    de_PDP_LICENCE_REVOCATION_DATE = date("de_PDP_LICENCE_REVOCATION_DATE");
    // The consent matrix fills rows 0 to 2, so the dates take rows 3, 4 and 5. The row advances
    // only with the edit, which keeps each label beside its field.
    int row = 3;
    for (const auto &[edit, caption] :
         {std::pair{de_PDP_LICENCE_BEGIN_DATE, "Engedélyezés dátum"},
          std::pair{de_PDP_LICENCE_END_DATE, "Érvényesség lejárat dátum"},
          std::pair{de_PDP_LICENCE_REVOCATION_DATE, "Engedély visszavonás dátum"}}) {
        auto *label = new QLabel(GetLangText(0, QString::fromUtf8(caption)), data);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, 1, 3);
    }
    btnPreContract = CardPageButton(outer, "btnPreContract", 0, "Nyilatkozat sablon generálás");
    auto *outerLayout = new QVBoxLayout(outer);
    outerLayout->addWidget(cb_PDP_STATEMENT_EXISTS, 0, Qt::AlignLeft);
    outerLayout->addWidget(data);
    outerLayout->addWidget(cb_PDP_ENABLE_DATA_TRANSMISSION, 0, Qt::AlignLeft);
    outerLayout->addWidget(btnPreContract, 0, Qt::AlignLeft);
    // The consents need more height than the card's page area has: the page scrolls.
    auto *layout = new QVBoxLayout(qiro::partners::CardPageScrollBody(this));
    layout->addWidget(grpbPersonalDataProtection);
    layout->addStretch(1);

    // The boxes are wired to clicked, which Qt emits for user clicks but not for setChecked, so
    // filling the page from code doesn't run these handlers. The begin date's textChanged has no
    // such distinction and relies on Busy.
    connect(cb_PDP_STATEMENT_EXISTS, &QAbstractButton::clicked, this, [this] { cb_PDP_STATEMENT_EXISTSClick(true); });
    for (int i = 0; i < 6; ++i) {
        for (TZCheckBox *box : {cb_PDP_MARKETING[i], cb_PDP_NON_MARKETING[i]})
            connect(box, &QAbstractButton::clicked, this, [this] { setPersonalDataProtectionBoxStates(true); });
        connect(cb_PDP_CHANNNEL[i], &QAbstractButton::clicked, this, [this, i] { cb_PDP_CHANNNELClick(i); });
    }
    connect(cb_PDP_MARKETING_GLOBAL, &QAbstractButton::clicked, this, [this] { cb_PDP_GLOBALClick(0); });
    connect(cb_PDP_NON_MARKETING_GLOBAL, &QAbstractButton::clicked, this, [this] { cb_PDP_GLOBALClick(1); });
    connect(de_PDP_LICENCE_BEGIN_DATE, &QLineEdit::textChanged, this, [this] { de_PDP_LICENCE_BEGIN_DATEChange(); });
    connect(btnPreContract, &QPushButton::clicked, this, [this] { btnPreContractClick(); });
    // Starts the page with the consents disabled, as the new statement box is unchecked.
    cb_PDP_STATEMENT_EXISTSClick(false);
}

TCusPdpPage::~TCusPdpPage() = default;

// Index 0 is the statement, 1 the transmission, 2 to 7 non-marketing and 8 to 13 marketing by
// channel. E-mail, channel 1, is thus at 3 and 9. SetValues must use the same layout; the summary
// boxes are left out because they follow from the others.
std::array<bool, 14> TCusPdpPage::Flags() const
{
    std::array<bool, 14> f{};
    f[0] = cb_PDP_STATEMENT_EXISTS->isChecked();
    f[1] = cb_PDP_ENABLE_DATA_TRANSMISSION->isChecked();
    for (int i = 0; i < 6; ++i) {
        f[2 + i] = cb_PDP_NON_MARKETING[i]->isChecked();
        f[8 + i] = cb_PDP_MARKETING[i]->isChecked();
    }
    return f;
}

// An empty field comes back as a null date, as with the other two getters, and SetValues turns an
// invalid date into NoDate, so emptiness survives a round trip.
QDate TCusPdpPage::BeginDate() const
{
    return CardPageDate(de_PDP_LICENCE_BEGIN_DATE);
}

QDate TCusPdpPage::EndDate() const
{
    return CardPageDate(de_PDP_LICENCE_END_DATE);
}

QDate TCusPdpPage::RevocationDate() const
{
    return CardPageDate(de_PDP_LICENCE_REVOCATION_DATE);
}

void TCusPdpPage::SetValues(const std::array<bool, 14> &flags, const QDate &begin, const QDate &end,
                            const QDate &revocation)
{
    // The former value is restored at the end rather than false, so a caller that already holds
    // the guard keeps it.
    const bool busy = Busy;
    Busy = true;
    cb_PDP_STATEMENT_EXISTS->setChecked(flags[0]);
    cb_PDP_ENABLE_DATA_TRANSMISSION->setChecked(flags[1]);
    for (int i = 0; i < 6; ++i) {
        cb_PDP_NON_MARKETING[i]->setChecked(flags[2 + i]);
        cb_PDP_MARKETING[i]->setChecked(flags[8 + i]);
    }
    const auto setDate = [](TZDateEdit *edit, const QDate &d) {
        edit->SetDate(d.isValid() ? qiro::ToDateTime(d) : NoDate);
    };
    setDate(de_PDP_LICENCE_BEGIN_DATE, begin);
    setDate(de_PDP_LICENCE_END_DATE, end);
    setDate(de_PDP_LICENCE_REVOCATION_DATE, revocation);
    // Called while Busy is set, so it only refreshes which controls are enabled. The clearing and
    // the default dates are skipped and the passed values stay as given, even when the statement
    // flag is false.
    cb_PDP_STATEMENT_EXISTSClick(false);
    Busy = busy;
    setPersonalDataProtectionBoxStates(false);
}

// The state is remembered because a later click on the statement box recomputes the enabling from
// it.
void TCusPdpPage::SetEditable(bool editable)
{
    m_editable = editable;
    applyEnabled();
}

void TCusPdpPage::applyEnabled()
{
    // Without a statement the consents stay read-only whatever the card's state.
    const bool statement = cb_PDP_STATEMENT_EXISTS->isChecked();
    cb_PDP_STATEMENT_EXISTS->setEnabled(m_editable);
    // Disabling the group disables the whole matrix and the dates with it; the transmission box
    // lies outside the group and needs its own line.
    grpbPersonalDataProtectionData->setEnabled(m_editable && statement);
    cb_PDP_ENABLE_DATA_TRANSMISSION->setEnabled(m_editable && statement);
}

// Zero, also returned without a data module, means that no expiry date is worked out.
int TCusPdpPage::endDays() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetSysParamInt(QStringLiteral("pdp_licence_end_days")) : 0;
}

// Clearing the statement empties every consent and date. A user's tick fills in the licence
// period, while a call with clicked false leaves a checked statement's values alone.
void TCusPdpPage::cb_PDP_STATEMENT_EXISTSClick(bool clicked)
{
    // Comes before the Busy check so that SetValues gets the enabling updated too.
    applyEnabled();
    if (Busy)
        return;
    Busy = true;
    if (!cb_PDP_STATEMENT_EXISTS->isChecked()) {
        cb_PDP_ENABLE_DATA_TRANSMISSION->setChecked(false);
        for (int i = 0; i < 6; ++i) {
            cb_PDP_MARKETING[i]->setChecked(false);
            cb_PDP_NON_MARKETING[i]->setChecked(false);
        }
        for (TZDateEdit *d : {de_PDP_LICENCE_BEGIN_DATE, de_PDP_LICENCE_END_DATE, de_PDP_LICENCE_REVOCATION_DATE})
            d->SetDate(NoDate);
    } else if (clicked) {
        Tdata_mod *dm = Tdata_mod::Instance();
        // The server's day is preferred to the local clock. With a setting of 365 the licence ends
        // 365 days after today; with 0 the end date is left empty.
        const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
        de_PDP_LICENCE_BEGIN_DATE->SetDate(qiro::ToDateTime(today));
        const int days = endDays();
        de_PDP_LICENCE_END_DATE->SetDate(days > 0 ? qiro::ToDateTime(today.addDays(days)) : NoDate);
    }
    Busy = false;
    setPersonalDataProtectionBoxStates(false);
}

void TCusPdpPage::setPersonalDataProtectionBoxStates(bool bySender)
{
    // Only calls from a box's click respect the guard. Internal calls pass false and recompute the
    // summaries regardless.
    if (bySender && Busy)
        return;
    const bool busy = Busy;
    Busy = true;
    pdpSummarise(cb_PDP_MARKETING_GLOBAL, {cb_PDP_MARKETING.begin(), cb_PDP_MARKETING.end()});
    pdpSummarise(cb_PDP_NON_MARKETING_GLOBAL, {cb_PDP_NON_MARKETING.begin(), cb_PDP_NON_MARKETING.end()});
    // Each channel summary covers just two boxes, so it is grey when exactly one purpose is
    // allowed.
    for (int i = 0; i < 6; ++i)
        pdpSummarise(cb_PDP_CHANNNEL[i], {cb_PDP_MARKETING[i], cb_PDP_NON_MARKETING[i]});
    Busy = busy;
}

// Qt has already moved the summary to its new state when clicked arrives, so that state is simply
// copied to its boxes. The final recompute matters for the crossing summaries: checking a whole
// channel may turn both purpose summaries grey.
void TCusPdpPage::summaryClick(TZCheckBox *summary, const QList<TZCheckBox *> &boxes)
{
    if (Busy)
        return;
    Busy = true;
    for (TZCheckBox *b : boxes)
        b->setChecked(summary->isChecked());
    Busy = false;
    setPersonalDataProtectionBoxStates(false);
}

void TCusPdpPage::cb_PDP_GLOBALClick(int purpose)
{
    const auto &boxes = purpose == 0 ? cb_PDP_MARKETING : cb_PDP_NON_MARKETING;
    summaryClick(purpose == 0 ? cb_PDP_MARKETING_GLOBAL : cb_PDP_NON_MARKETING_GLOBAL, {boxes.begin(), boxes.end()});
}

void TCusPdpPage::cb_PDP_CHANNNELClick(int channel)
{
    summaryClick(cb_PDP_CHANNNEL[channel], {cb_PDP_MARKETING[channel], cb_PDP_NON_MARKETING[channel]});
}

void TCusPdpPage::de_PDP_LICENCE_BEGIN_DATEChange()
{
    if (Busy)
        return;
    const int days = endDays();
    const QDate begin = BeginDate();
    // Any valid new begin date replaces the end date, even one entered by hand. Emptying the begin
    // date, or a setting of 0, leaves the end date as it is.
    if (days > 0 && begin.isValid()) {
        Busy = true;
        de_PDP_LICENCE_END_DATE->SetDate(qiro::ToDateTime(begin.addDays(days)));
        Busy = false;
    }
}

void TCusPdpPage::btnPreContractClick()
{
    // A failed write cancels the printing. With no WriteCard set, printing goes ahead directly.
    if (WriteCard && !WriteCard())
        return;
    // Read after the write, so an id that the write assigns is the one used.
    const int partnerId = PartnerId ? PartnerId() : 0;
    // Without an IsCompany callback the private person's template is chosen.
    const QString code = IsCompany && IsCompany() ? QStringLiteral("cus_pdp_statement_corp")
                                                  : QStringLiteral("cus_pdp_statement_priv");
    PrintPdpStatementTemplate(this, partnerId, code);
}
