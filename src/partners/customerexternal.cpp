// The partner card's buttons to outside registers and the web: the web address, the
// online check of the tax number ("?"), the Slovak company register and
// company-finance site, and the Czech register's unreliable-payer answer.

#include "partners/companychecker.h"
#include "partners/customerform.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "partners/externalregisters.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QUrl>

namespace {

// The caption sets the widest the button may grow, its text width plus 24 pixels, so a "?" stays
// small beside the edit. Auto-default is turned off because in a dialog an auto-default button can
// answer the Enter key pressed in an edit, which here would start a web page or an online check.
TZButton *ceButton(QWidget *parent, const char *name, const QString &caption, const QString &hint = QString())
{
    auto *b = new TZButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setToolTip(hint);
    b->setMaximumWidth(b->fontMetrics().horizontalAdvance(caption) + 24);
    return b;
}

// Puts the buttons beside the edit in the layout that holds it: a grid cell becomes a
// row of the edit and its buttons, a row gets the buttons right after the edit.
void ceBeside(QWidget *page, QWidget *edit, std::initializer_list<QWidget *> buttons)
{
    // The search covers nested layouts too, and indexOf finds the edit only in the layout that
    // holds it directly. The first such layout is changed and the function returns, so the list is
    // not walked further after the layouts have changed. If no layout holds the edit, the buttons
    // are left where they are, as plain children of their parent.
    for (QLayout *layout : page->findChildren<QLayout *>()) {
        const int at = layout->indexOf(edit);
        if (at < 0)
            continue;
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            // The position and spans are read before the edit is taken out, since the index is no
            // longer valid afterwards. The new row then takes over the same cell and spans, and
            // the edit's stretch of 1 gives it the width the buttons leave.
            grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
            grid->removeWidget(edit);
            auto *line = new QHBoxLayout;
            line->addWidget(edit, 1);
            for (QWidget *b : buttons)
                line->addWidget(b);
            grid->addLayout(line, row, column, rowSpan, columnSpan);
        } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
            // The counter moves on with each insertion, so the buttons keep the order of the list:
            // with the edit at 2 they go in at 3, 4 and 5.
            int next = at + 1;
            for (QWidget *b : buttons)
                box->insertWidget(next++, b);
        }
        return;
    }
}

// Gives the country the card's buttons depend on, in upper case and without spaces, so callers can
// compare it with "HU" or "CZ" directly. The ISO code of the default country comes first and the
// locality version stands in when it is empty. Without the data module the result is empty, which
// matches no country.
QString ceCountry()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return QString();
    const QString iso = dm->DefaultCountryData().country_code_iso_code;
    return (iso.isEmpty() ? dm->LocalityVersion() : iso).trimmed().toUpper();
}

} // namespace

// Creates the buttons, sets them beside their edits, then decides captions and visibility from the
// country. The edits must already be in their layouts at this point, because ceBeside looks them
// up there. Visibility is decided once here and does not follow later changes of the parameters.
void TfrmCustomer::buildCardExtraButtons()
{
    QWidget *p = ts_customer_data;
    const QString hint = GetLangText(4300161, QStringLiteral("Online adószám ellenőrzés"));
    sb_web_address = ceButton(p, "sb_web_address", QStringLiteral("www"));
    chk_vat_reg_num_with_company_checker = ceButton(p, "chk_vat_reg_num_with_company_checker", QStringLiteral("?"), hint);
    btn_orsksk = ceButton(p, "btn_orsksk", QStringLiteral("ORSR"), hint);
    btn_register_of_organizations = ceButton(p, "btn_register_of_organizations", QStringLiteral("?"), hint);
    btn_finstatsk = ceButton(p, "btn_finstatsk", QStringLiteral("FinStat"), hint);
    ceBeside(p, e_web_address, {sb_web_address});
    ceBeside(p, e_tax_number, {chk_vat_reg_num_with_company_checker});
    ceBeside(p, e_ksh_ico, {btn_orsksk, btn_register_of_organizations, btn_finstatsk});
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString country = ceCountry();
    // The Slovak register's and finance site's captions are their addresses.
    if (dm) {
        const QString orsr = dm->GetSysParamStr(QStringLiteral("orsr_sk_url"));
        const QString finstat = dm->GetSysParamStr(QStringLiteral("finstat_sk_url"));
        if (!orsr.isEmpty())
            btn_orsksk->setText(QUrl(orsr).host());
        if (!finstat.isEmpty())
            btn_finstatsk->setText(QUrl(finstat).host());
    }
    // This comes after the captions taken from the parameters, so in the Czech case ARES replaces
    // a host name set just above.
    if (country == QLatin1String("CZ"))
        btn_orsksk->setText(QStringLiteral("ARES"));
    // The opener is called only when it is registered, so an installation without that module gets
    // no Hungarian check. The Romanian check depends on the company checker, while the Czech one
    // needs only the country.
    bool hungarianCheck = false;
    if (country == QLatin1String("HU") && TModuleOpeners::IsRegistered(QStringLiteral("IsNavOnlineInvoiceConfigured")))
        hungarianCheck = TModuleOpeners::Call(this, QStringLiteral("IsNavOnlineInvoiceConfigured"), {},
                                              QStringLiteral("invoicing"));
    const bool romanianCheck = country == QLatin1String("RO") && CompanyCheckerAvailable();
    chk_vat_reg_num_with_company_checker->setVisible(hungarianCheck || romanianCheck || country == QLatin1String("CZ"));
    // A Slovak setup shows all three buttons beside the ICO, a Czech one shows the first two, and
    // other countries show none of them.
    const bool slovakOrCzech = country == QLatin1String("SK") || country == QLatin1String("CZ");
    btn_orsksk->setVisible(slovakOrCzech);
    btn_register_of_organizations->setVisible(slovakOrCzech);
    btn_finstatsk->setVisible(country == QLatin1String("SK"));
    connect(sb_web_address, &QPushButton::clicked, this, [this] { sb_web_addressClick(); });
    connect(chk_vat_reg_num_with_company_checker, &QPushButton::clicked, this,
            [this] { chk_vat_reg_num_with_company_checkerClick(); });
    // Both buttons share one handler, and the button passed in lets it tell them apart.
    connect(btn_orsksk, &QPushButton::clicked, this, [this] { btn_orskskClick(btn_orsksk); });
    connect(btn_register_of_organizations, &QPushButton::clicked, this,
            [this] { btn_orskskClick(btn_register_of_organizations); });
    connect(btn_finstatsk, &QPushButton::clicked, this, [this] { btn_finstatskClick(); });
}

void TfrmCustomer::sb_web_addressClick()
{
    // Only a web page opens: a stored file path or program is never started.
    qiro::partners::OpenWebAddress(e_web_address->text());
}

// Runs the check that belongs to the country, at most one of the three, and stores the outcome in
// TaxNumberCheckImage, from which the button's imageIndex is set at the end. An empty tax number
// ends the method before anything is asked or changed.
void TfrmCustomer::chk_vat_reg_num_with_company_checkerClick()
{
    const QString taxNumber = e_tax_number->text().trimmed();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (taxNumber.isEmpty() || !dm)
        return;
    const QString country = ceCountry();
    if (country == QLatin1String("HU") && TModuleOpeners::IsRegistered(QStringLiteral("IsNavOnlineInvoiceConfigured")) &&
        TModuleOpeners::Call(this, QStringLiteral("IsNavOnlineInvoiceConfigured"), {}, QStringLiteral("invoicing"))) {
        QVariant document;
        JsonNewObject(document);
        JsonPut(document, QStringLiteral("name"), e_full_name->text());
        JsonPut(document, QStringLiteral("postcode"), sme_postcode->text());
        JsonPut(document, QStringLiteral("city"), sme_domiciliation->text());
        JsonPut(document, QStringLiteral("address"), e_address->text());
        // A member of a VAT group is registered under the group's number.
        const QString groupTaxNumber = e_group_tax_number->text().trimmed();
        // The validation window shows its result itself; the button keeps the state.
        TModuleOpeners::Call(this, QStringLiteral("ShowTaxNumberValidation"),
                             {document, groupTaxNumber.isEmpty() ? taxNumber : groupTaxNumber, CurrentCusId},
                             QStringLiteral("invoicing"));
        // The status is read from the same document after the window has been called, with 0 as
        // the fallback.
        TaxNumberCheckImage = JsonReadInt(document, QStringLiteral("validation_status_id"), 0);
    }
    if (country == QLatin1String("RO"))
        CheckCompanyOnline(int(qiro::partners::TCompanyCheckKind::Romanian), taxNumber);
    if (country == QLatin1String("CZ")) {
        const QVariant reply =
            dm->GetAppSession()->Call(QStringLiteral("Ares.getStatusNespolehlivyPlatce"), {taxNumber});
        const qiro::partners::TCzVatPayerStatus status = qiro::partners::CzVatPayerStatus(reply);
        // A negative image or an empty hint means the reply has nothing to show for that part, so
        // the earlier image or tooltip stays.
        if (status.image >= 0)
            TaxNumberCheckImage = status.image;
        if (!status.hint.isEmpty())
            chk_vat_reg_num_with_company_checker->setToolTip(status.hint);
    }
    chk_vat_reg_num_with_company_checker->setProperty("imageIndex", TaxNumberCheckImage);
}

// Either compares the card with a register or opens the Slovak register's page. In the Czech case,
// or with finstat_use set, both buttons compare using the tax number. Otherwise
// btn_register_of_organizations compares using the EU tax number, and btn_orsksk opens the page.
void TfrmCustomer::btn_orskskClick(QObject *sender)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const QString ico = e_ksh_ico->text();
    const bool compare = ceCountry() == QLatin1String("CZ") || dm->GetSysParamFlag(QStringLiteral("finstat_use"));
    if (compare || sender == btn_register_of_organizations) {
        // Without the Czech register or the finance site the organisations' button compares
        // the EU tax number in place of the tax number, and needs no right to take values.
        compareWithExternalRegister(!compare);
        return;
    }
    const QUrl url = qiro::partners::SlovakRegisterUrl(dm->GetSysParamStr(QStringLiteral("orsr_sk_url")), ico,
                                                       e_full_name->text());
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

// Hands copies of the card's values to the comparison and writes them back only if it returns true
// and the card may take them. A card that is merely shown can still be compared.
void TfrmCustomer::compareWithExternalRegister(bool euTaxNumberInstead)
{
    QString ico = e_ksh_ico->text().trimmed();
    // The comparison runs for an 8-character ICO only.
    if (ico.size() != 8)
        return;
    QString name = e_full_name->text(), address = e_address->text(), postcode = sme_postcode->text(),
            city = sme_domiciliation->text(), euTaxNumber = e_eu_tax_number->text(),
            taxNumber = euTaxNumberInstead ? euTaxNumber : e_tax_number->text();
    // Values are taken over only into a card being edited (never into one merely shown).
    const bool editing = Inserting || Editing || EditRequested;
    const bool canAccept = editing && (euTaxNumberInstead || HasRight(QStringLiteral("customer_name_edit"), false));
    // The opener takes its arguments as variants, so each string travels as a bare pointer for the
    // other side to write through. The pointers refer to locals of this method and must not be
    // kept after the call, and their order and type must match what the opener expects.
    const auto ptr = [](QString &s) { return QVariant::fromValue(static_cast<void *>(&s)); };
    if (!TModuleOpeners::Call(this, QStringLiteral("CompareWithExternalRegister"),
                              {CurrentCusId, canAccept, ptr(ico), ptr(name), ptr(euTaxNumber), ptr(taxNumber),
                               ptr(city), ptr(postcode), ptr(address)},
                              QStringLiteral("crm")) ||
        !canAccept)
        return;
    e_ksh_ico->setText(ico);
    e_full_name->setText(name);
    // Parts validated for another address would be stored with the register's address.
    if (!btn_address_details->isHidden() && address != e_address->text()) {
        // The address is compared before e_address receives the new text, otherwise the two would
        // always be equal. isHidden is asked rather than isVisible because it stays false for a
        // button that is merely on a page not currently showing.
        m_addressDetails = QStringList(9, QString());
        m_addressKindId = 0;
        markAddressDetails();
    }
    e_address->setText(address);
    sme_postcode->setText(postcode);
    sme_domiciliation->setText(city);
    if (euTaxNumberInstead) {
        // In this mode the tax number's place carried the EU number, so the result returns to the
        // EU edit and e_tax_number is left untouched.
        e_eu_tax_number->setText(taxNumber);
    } else {
        e_tax_number->setText(taxNumber);
        e_eu_tax_number->setText(euTaxNumber);
    }
}

void TfrmCustomer::btn_finstatskClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const QUrl url = qiro::partners::FinstatUrl(dm->GetSysParamStr(QStringLiteral("finstat_sk_url")),
                                                e_ksh_ico->text(), e_full_name->text());
    if (url.isValid())
        QDesktopServices::openUrl(url);
}
