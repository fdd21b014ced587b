/*
 * Prints envelopes for partners: a window collects the paper size, sender, printer and address
 * type, a query fetches one address per partner, and a band report puts each on its own page.
 * PrintEnvelope drives it: it fills the window from its arguments or the stored profile, looks up
 * the address types, sets the size and the partners, then either prints at once or shows the
 * window and stores its settings afterwards. Printing rebuilds the report from the current state
 * of the controls, so the paper measure, the partner condition and the postal type id must be set
 * before it. RegisterEnvelopes offers the same entry to other modules by name.
 */
#include "finance/letters/envelopes.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/print/bizformmodul.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "masterdata/register/masterregister.h"
#include "partners/partnercodelists.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using qiro::report::MmToUnits;
using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TextElement;

namespace {

// The profile section that PrintEnvelope reads and SaveSettings writes; both must use the same
// section and key names, or stored choices are no longer found.
const QString kSection = QStringLiteral("ENVELOP");
// Lists go to the server as one bound parameter per id; longer ones are cut here.
constexpr int kMaxListIds = 1000;

QString evText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The designed left positions of the sender's name (with postcode and address) and city,
// and the logo's box, in report units.
constexpr int kSenderLeft = 110, kSenderCityLeft = 170, kLogoWidth = 80, kLogoHeight = 60;
// The detail height is also taken off the page height in buildReport to size the page header, so
// changing it moves the recipient block up or down as well.
constexpr int kDetailHeight = 150, kRecipientWidth = 330, kLineHeight = 18;

// Turns ids into bound parameters: for the prefix "pcus" and the ids 7 and 9 it returns ":pcus0"
// and ":pcus1" and appends pcus0 = 7 and pcus1 = 9 to params. The number comes from the count of
// names so far, so names are unique within one call; two lists in the same statement would need
// different prefixes. An empty list gives no names, which the caller must avoid inside an "in
// (...)".
QStringList evIdParams(const QString &prefix, const QList<int> &ids, QList<QPair<QString, QVariant>> &params)
{
    QStringList names;
    for (int id : ids.mid(0, kMaxListIds)) {
        const QString name = prefix + QString::number(names.size());
        names << u':' + name;
        params.append({name, id});
    }
    return names;
}

} // namespace

// The size name is matched without regard to case or surrounding blanks, so the "Env10" of the box
// is found as "ENV10". A6 shares the paper of Env10 here; cb_envelopChange tells the two apart by
// the name. An unknown name gives no value, and the caller then keeps its previous measure.
std::optional<QPageSize::PageSizeId> EnvelopePaper(const QString &sizeName)
{
    const QString s = sizeName.trimmed().toUpper();
    if (s == QLatin1String("ENV9"))
        return QPageSize::Envelope9;
    if (s == QLatin1String("ENV10") || s == QLatin1String("A6"))
        return QPageSize::Envelope10;
    if (s == QLatin1String("ENV11"))
        return QPageSize::Envelope11;
    if (s == QLatin1String("A4"))
        return QPageSize::A4;
    if (s == QLatin1String("A5"))
        return QPageSize::A5;
    if (s == QLatin1String("B5"))
        return QPageSize::B5;
    if (s == QLatin1String("LETTER"))
        return QPageSize::Letter;
    return std::nullopt;
}

Tfrm_print_envelop::Tfrm_print_envelop(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_print_envelop"));
    setWindowTitle(evText(1011666, "Boríték nyomtatás"));
    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    cb_envelop = named(new QComboBox(this), "cb_envelop");
    cb_envelop->addItems({QStringLiteral("A5"), QStringLiteral("A6"), QStringLiteral("Env10")});
    e_length = named(new QLineEdit(this), "e_length");
    e_width = named(new QLineEdit(this), "e_width");
    for (QLineEdit *e : {e_length, e_width})
        e->setReadOnly(true);
    cb_felado = named(new QCheckBox(evText(9740003, "Feladót is nyomtat"), this), "cb_felado");
    cb_printers = named(new QComboBox(this), "cb_printers");
    // Lets eventFilter see the key presses of this box before the box handles them.
    cb_printers->installEventFilter(this);
    ce_address_type = named(new TZComboEdit(this), "ce_address_type");
    ce_address_type->SetCustomValue(0);
    cb_save = named(new QCheckBox(evText(9740006, "Beállítások mentése"), this), "cb_save");
    cb_save->setChecked(true);
    b_print = named(new QPushButton(evText(2001072, "Nyomtat"), this), "b_print");
    b_cancel = named(new QPushButton(evText(1000149, "&Mégsem"), this), "b_cancel");
    b_print->setAutoDefault(false);
    b_cancel->setAutoDefault(false);
    auto *grid = new QGridLayout(this);
    const auto row = [&](int r, int id, const char *label, QWidget *w) {
        auto *l = new QLabel(evText(id, label), this);
        l->setBuddy(w);
        grid->addWidget(l, r, 0);
        grid->addWidget(w, r, 1, 1, 2);
    };
    row(0, 9740001, "Boríték mérete", cb_envelop);
    row(1, 9740002, "Hosszúság", e_length);
    row(2, 1012545, "Szélesség", e_width);
    grid->addWidget(cb_felado, 3, 1, 1, 2);
    row(4, 9740004, "Nyomtató", cb_printers);
    row(5, 9740005, "Cím típus", ce_address_type);
    grid->addWidget(cb_save, 6, 1, 1, 2);
    grid->addWidget(b_print, 7, 1);
    grid->addWidget(b_cancel, 7, 2);
    resize(420, 280);

    // The print dialog's printers, so that an index means the same printer in both.
    TPrinterBackend &printers = TPrinterBackend::Current();
    cb_printers->addItems(printers.Printers());
    // With no printers the index is -1, which is also how the box shows that nothing is chosen.
    defaultPrinterIndex = cb_printers->count() > 0 ? printers.DefaultPrinter() : -1;
    cb_printers->setCurrentIndex(defaultPrinterIndex);
    Tdata_mod *dm = Tdata_mod::Instance();
    EnsureBizFormModul();
    if (dm) {
        // The logo is loaded once per window. Without the data module it stays null, and
        // buildReport then lays out the sender as if there were no logo.
        QRect box(0, 0, kLogoWidth, kLogoHeight);
        m_logo = LoadQRImageFitted(dm->GetSysParamStr(QStringLiteral("inv_logo")), box, false);
    }
    // Connected after the box was filled, so the first item selected by addItems does not run
    // cb_envelopChange. The measure is therefore first set by SelectSize or by the user's own
    // choice.
    connect(cb_envelop, &QComboBox::currentIndexChanged, this, [this] { cb_envelopChange(); });
    connect(ce_address_type, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_address_typeButtonClick(); });
    // Text typed by hand names no known type, so the stored id falls back to 0 and buildReport
    // uses no separate address. textEdited is not emitted by setText, so code that sets the text
    // and then the id keeps its id.
    connect(ce_address_type, &QLineEdit::textEdited, this, [this] { ce_address_type->SetCustomValue(0); });
    connect(b_print, &QPushButton::clicked, this, &Tfrm_print_envelop::b_printClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_print_envelop::~Tfrm_print_envelop() = default;

bool Tfrm_print_envelop::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key clears the printer choice: the print dialog is shown then.
    if (watched == cb_printers && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        cb_printers->setCurrentIndex(-1);
        // The key is consumed here, so the box does not process it as well.
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// Picks the first item that begins with the given name, ignoring case, so "env" would find
// "Env10". A blank name or one without a match returns false and changes nothing.
bool Tfrm_print_envelop::SelectSize(const QString &sizeName)
{
    const QString name = sizeName.trimmed();
    for (int i = 0; i < cb_envelop->count() && !name.isEmpty(); ++i)
        if (cb_envelop->itemText(i).startsWith(name, Qt::CaseInsensitive)) {
            // The signal is blocked and the handler called directly: it then runs exactly once,
            // even when the wanted item is already current and no change signal would come.
            const QSignalBlocker block(cb_envelop);
            cb_envelop->setCurrentIndex(i);
            cb_envelopChange();
            return true;
        }
    return false;
}

void Tfrm_print_envelop::cb_envelopChange()
{
    const QString name = cb_envelop->currentText();
    const std::optional<QPageSize::PageSizeId> paper = EnvelopePaper(name);
    if (!paper)
        return;
    const QSizeF portrait = QPageSize(*paper).size(QPageSize::Millimeter);
    // The longer side becomes the width, because the envelope is printed in landscape: A5, 148 by
    // 210 mm, is kept as 210 wide and 148 high.
    m_paperMm = QSizeF(qMax(portrait.width(), portrait.height()), qMin(portrait.width(), portrait.height()));
    // Remembered for buildReport, which uses fixed positions of its own for this choice.
    m_a6 = name.compare(QLatin1String("A6"), Qt::CaseInsensitive) == 0;
    if (m_a6) {
        // A6 shows fixed figures instead of the measure in m_paperMm, which is that of the paper
        // from EnvelopePaper.
        e_length->setText(QStringLiteral("114"));
        e_width->setText(QStringLiteral("162"));
    } else {
        // The length box shows the shorter side and the width box the longer one: A5 gives 148 and
        // 210.
        e_length->setText(QString::number(qRound(m_paperMm.height())));
        e_width->setText(QString::number(qRound(m_paperMm.width())));
    }
}

void Tfrm_print_envelop::ce_address_typeButtonClick()
{
    QString name = ce_address_type->text(), code;
    const int current = ce_address_type->CustomValue().toInt();
    const int chosen = ChooseCusAddressType(current, name, code);
    // A result of 0 or less, or the type already set, leaves both the text and the id as they
    // were.
    if (chosen > 0 && chosen != current) {
        ce_address_type->setText(name);
        ce_address_type->SetCustomValue(chosen);
    }
}

// Prepares the part of the query that selects the partners. The first filled source wins: a single
// customer, then the partner list, then the invoices. The parameters and the invoice join are
// cleared first, so a second call does not mix with the first. With nothing given, the invoice
// branch would build an empty "in ()"; PrintEnvelope returns before that can happen.
void Tfrm_print_envelop::SetPartners(int customerId, const QList<int> &customerIds, const QList<int> &invoiceIds)
{
    m_partnerParams.clear();
    m_invoiceTable.clear();
    if (customerId != 0) {
        m_partnerCondition = {QStringLiteral("and c.cus_id = :pcus_id")};
        m_partnerParams.append({QStringLiteral("pcus_id"), customerId});
    } else if (!customerIds.isEmpty()) {
        m_partnerCondition = {QStringLiteral("and c.cus_id in (%1)")
                                  .arg(evIdParams(QStringLiteral("pcus"), customerIds, m_partnerParams).join(u','))};
    } else {
        // Each partner once, however many of the invoices are his.
        m_invoiceTable = QStringLiteral("join (select distinct i.cus_id from invoice i where i.inv_id in (%1)) inv "
                                        "on inv.cus_id = c.cus_id")
                             .arg(evIdParams(QStringLiteral("pinv"), invoiceIds, m_partnerParams).join(u','));
        m_partnerCondition.clear();
    }
}

// Queries the addresses and builds the report anew from the current controls. Query errors are not
// caught here but pass to b_printClick, so the previous report stays in place when the query
// fails.
void Tfrm_print_envelop::buildReport()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool other = ce_address_type->CustomValue().toInt() > 0;
    // Builds one column from three candidates: the partner's own data, the postal address and the
    // chosen type's address. The server function gets the same three cities for each column,
    // followed by that column's own three values.
    const auto tag = [](const char *own, const char *postal, const char *oth, const char *alias) {
        return QStringLiteral("GET_CUS_ADDRESS_TAG(h.cus_h_city, pa.cus_city, oa.cus_city, %1, %2, %3) %4")
            .arg(QLatin1String(own), QLatin1String(postal), QLatin1String(oth), QLatin1String(alias));
    };
    // The pieces are joined with line breaks. "where 1 = 1" lets the partner condition start with
    // "and" or be missing altogether, and an empty invoice join only leaves a blank line. Both
    // address joins are left joins, so a partner without such an address still gets an envelope.
    const QStringList sql = {
        QStringLiteral("select c.cus_id,"),
        tag("trim(nvl(paramsname('CUS_TITLE', :langid, h.cus_title_id), '') || ' ' || h.cus_h_name)",
            "nvl(pa.cus_name, h.cus_h_name)", "nvl(oa.cus_name, h.cus_h_name)", "name,"),
        tag("get_country_iso_code(h.country_code_id)", "get_country_iso_code(pa.country_code_id)",
            "get_country_iso_code(oa.country_code_id)", "iso_code,"),
        tag("h.cus_h_postcode", "pa.cus_postcode", "oa.cus_postcode", "postcode,"),
        tag("h.cus_h_city", "pa.cus_city", "oa.cus_city", "city,"),
        tag("h.cus_h_address", "pa.cus_address", "oa.cus_address", "address,"),
        QStringLiteral("null kapcsolat"),
        QStringLiteral("from customer c join cus_history h on h.cus_version_id = cusver(c.cus_id)"),
        m_invoiceTable,
        QStringLiteral("left join cus_address pa on pa.cus_id = h.cus_version_id and "
                       "pa.cus_address_type_id = :pcus_address_type_id_postal"),
        QStringLiteral("left join cus_address oa on oa.cus_id = h.cus_version_id and "
                       "oa.cus_address_type_id = :pcus_address_type_id_other"),
        QStringLiteral("where 1 = 1"),
        m_partnerCondition.join(u' '),
        QStringLiteral("order by name"),
    };
    QList<QPair<QString, QVariant>> params = m_partnerParams;
    params.append({QStringLiteral("langid"), qiro::masterdata::RegisterLanguageId()});
    // Without a chosen type both type parameters are unset; a comparison with null matches no row
    // in SQL, so neither address joins and only the partner's own data remains.
    params.append({QStringLiteral("pcus_address_type_id_postal"), other ? QVariant(postalTypeId) : QVariant()});
    params.append({QStringLiteral("pcus_address_type_id_other"),
                   other ? ce_address_type->CustomValue() : QVariant()});
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(sql.join(u'\n'), params);

    const bool sender = cb_felado->isChecked();
    const bool logo = sender && !m_logo.isNull();
    const QString locality = dm ? dm->GetSysParamStr(QStringLiteral("locality_version")).toUpper() : QString();
    // In these two localities the street address stands above the city; elsewhere the city comes
    // first. This swaps the tops of the sender's lines (40 and 55) and of the recipient's (70 and
    // 93).
    const bool czsk = locality == QLatin1String("CZ") || locality == QLatin1String("SK");
    const QString homeIso = dm ? dm->DefaultCountryData().country_code_iso_code : QString();
    const int width = qRound(MmToUnits(m_paperMm.width()));
    const int height = qRound(MmToUnits(m_paperMm.height()));

    // Where the sender's and the recipient's lines stand (report units).
    int senderLeft = kSenderLeft, senderCityLeft = kSenderCityLeft, logoLeft = kSenderLeft - 90;
    // The recipient block is placed from the right edge, 38 units in, so it follows the paper
    // width; the A6 layout below replaces this with a fixed left position.
    int recipientLeft = width - 38 - kRecipientWidth, recipientWidth = kRecipientWidth;
    int isoLeft = width - 45 - 40;
    if (m_a6) {
        logoLeft = 300;
        // The logo takes 80 units from 300, so the name starts at 390 beside it, or at 300 when
        // there is no logo.
        senderLeft = logo ? 390 : 300;
        senderCityLeft = logo ? 445 : 355;
        recipientLeft = 620;
        recipientWidth = qMax(60, width - 38 - 620);
        isoLeft = 588;
    } else if (!logo) {
        // Without a logo the sender moves into its place: 95 units to the left, the name from 110
        // to 15 and the city from 170 to 75.
        senderLeft -= kLogoWidth + 15;
        senderCityLeft -= kLogoWidth + 15;
    }
    const int senderCityTop = czsk ? 55 : 40, senderAddressTop = czsk ? 40 : 55;
    const int cityTop = czsk ? 93 : 70, addressTop = czsk ? 70 : 93;

    report = std::make_unique<qiro::report::TZBandReport>();
    report->Landscape = true;
    report->PageSizeMm = m_paperMm;
    report->MarginsMm = QMarginsF(0, 0, 0, 0);
    report->PrintIfEmpty = false;
    TBand head;
    // The header takes up the page above the recipient band, leaving 38 units below: a page height
    // of 400 gives 400 - 150 - 38 = 212. It keeps this height without a sender too, so the
    // recipient stays in the same place. Very low paper still gets 60.
    head.height = qMax(60, height - kDetailHeight - 38);
    if (sender && dm) {
        const TOwnSiteData &site = dm->OwnSiteData();
        const QString name = site.name.isEmpty() ? site.site_name : site.name;
        head.elements << TextElement(QRect(senderLeft, 15, 330, kLineHeight), name, 10, true)
                      << TextElement(QRect(senderLeft, senderCityTop, senderCityLeft - senderLeft - 4, kLineHeight),
                                     site.postcode, 9)
                      << TextElement(QRect(senderCityLeft, senderCityTop, 280, kLineHeight), site.city, 9)
                      << TextElement(QRect(senderLeft, senderAddressTop, 330, kLineHeight), site.address, 9);
        if (logo) {
            TBandElement picture;
            picture.kind = TBandElement::Picture;
            // A logo narrower than the box keeps its own width; a width of 0 falls back to the
            // full box.
            picture.rect = QRect(logoLeft, 10, m_logo.width() > 0 ? qMin(kLogoWidth, m_logo.width()) : kLogoWidth,
                                 kLogoHeight);
            picture.picture = m_logo;
            head.elements << picture;
        }
    }
    QList<TBand> bands;
    for (const QVariantMap &r : rows) {
        TBand band;
        band.height = kDetailHeight;
        // Each partner after the first starts a new page, which gives one envelope per partner and
        // no blank page in front.
        band.forceNewPage = !bands.isEmpty();
        const auto line = [&](int top, const QString &text, bool bold = false) {
            return TextElement(QRect(recipientLeft, top, recipientWidth, kLineHeight), text, 11, bold);
        };
        // Row values are read by upper-case names although the query writes its aliases in lower
        // case; a new column has to be read in the same way.
        const QString iso = r.value(QStringLiteral("ISO_CODE")).toString();
        band.elements << line(15, r.value(QStringLiteral("NAME")).toString(), true)
                      << line(40, r.value(QStringLiteral("KAPCSOLAT")).toString())
                      << TextElement(QRect(recipientLeft, cityTop, 70, kLineHeight),
                                     r.value(QStringLiteral("POSTCODE")).toString(), 11)
                      << TextElement(QRect(recipientLeft + 72, cityTop, recipientWidth - 72, kLineHeight),
                                     r.value(QStringLiteral("CITY")).toString(), 11)
                      << line(addressTop, r.value(QStringLiteral("ADDRESS")).toString());
        // The home country is not written on the envelope.
        if (!iso.isEmpty() && iso.compare(homeIso, Qt::CaseInsensitive) != 0)
            band.elements << TextElement(QRect(isoLeft, 116, 40, kLineHeight), iso, 11, true, 1);
        bands << band;
    }
    // The header is captured by value because the report calls this after buildReport has returned
    // and the local band is gone. The page arguments are ignored, so every page gets the same
    // sender block.
    report->PageHeader = [head](TBand &band, int, int) { band = head; };
    qiro::report::SetReportBands(*report, bands);
}

// Rebuilds the report on each click, so changes made in the window since the last print count. An
// error is shown and no print dialog follows. The window is not closed here, so the user can print
// again with other settings.
void Tfrm_print_envelop::b_printClick()
{
    try {
        buildReport();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    int printer = cb_printers->currentIndex();
    // A remembered printer that is missing now counts only while the box has no selection;
    // choosing a printer in the box overrides it.
    if (printer < 0 && !Tdata_mod::MissingPrinterName(missingPrinterIndex).isEmpty())
        printer = missingPrinterIndex;
    int printed = 0, previewed = 0, exported = 0;
    ShowChoosePrinter(this, printer, printer >= 0, false, true, printed, previewed, exported, report.get(), ExportPdf,
                      true, 1, windowTitle(), QString());
    // Only an index the box can show, from -1 (none) to the last printer, is put back into it.
    if (printer >= -1 && printer < cb_printers->count())
        cb_printers->setCurrentIndex(printer);
}

// With the save box unticked the defaults are written over the stored values rather than leaving
// those alone. They equal the fallbacks in PrintEnvelope, so the next opening behaves as if
// nothing had been stored. The state of the save box itself is not kept.
void Tfrm_print_envelop::SaveSettings()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const bool keep = cb_save->isChecked();
    dm->ProfileWriteString(kSection, QStringLiteral("envelop"), keep ? cb_envelop->currentText() : QStringLiteral("Env10"));
    dm->ProfileWriteString(kSection, QStringLiteral("felado"),
                           keep ? (cb_felado->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                                : QStringLiteral("1"));
    dm->ProfileWriteString(kSection, QStringLiteral("printerindex"),
                           keep ? QString::number(cb_printers->currentIndex()) : QStringLiteral("-1"));
    dm->ProfileWriteString(kSection, QStringLiteral("adresstype"),
                           keep ? QString::number(ce_address_type->CustomValue().toInt()) : QStringLiteral("0"));
}

// Entry point for all callers. Without the data module, or with no customer, partner or invoice,
// it returns silently. An empty size name means that the stored profile decides the size, sender,
// printer and address type, and the sender and printer arguments are then ignored; a given size
// uses those arguments and the postal address type.
void PrintEnvelope(QWidget *owner, int customerId, const QList<int> &customerIds, const QList<int> &invoiceIds,
                   const QString &sizeName, bool printSender, bool atOnce, int printerIndex)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || (customerId == 0 && customerIds.isEmpty() && invoiceIds.isEmpty()))
        return;
    Tfrm_print_envelop w(owner ? owner : QApplication::activeWindow());
    QString size = sizeName;
    int printer = printerIndex, addressType = 0;
    bool sender = printSender;
    if (size.isEmpty()) {
        size = dm->ProfileReadString(kSection, QStringLiteral("envelop"), QStringLiteral("Env10"));
        sender = dm->ProfileReadString(kSection, QStringLiteral("felado"), QStringLiteral("1")) == QLatin1String("1");
        printer = dm->ProfileReadString(kSection, QStringLiteral("printerindex"), QStringLiteral("-1")).toInt();
        addressType = dm->ProfileReadString(kSection, QStringLiteral("adresstype"), QStringLiteral("0")).toInt();
    }
    w.cb_felado->setChecked(sender);
    // A printer that is known by name but missing now leaves the box empty, and its index is kept
    // aside for b_printClick.
    if (!Tdata_mod::MissingPrinterName(printer).isEmpty()) {
        w.missingPrinterIndex = printer;
        w.cb_printers->setCurrentIndex(-1);
    } else {
        // An index outside the list falls back to the default printer: with three printers 2 is
        // kept, while 5 or -1 gives the default.
        w.cb_printers->setCurrentIndex(printer < 0 || printer >= w.cb_printers->count() ? w.defaultPrinterIndex
                                                                                         : printer);
    }
    try {
        const QVariantMap postal = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select cus_address_type_id, paramsname('cus_address_type', :langid, cus_address_type_id) "
                           "description from cus_address_type where cus_address_type_code = 'post'"),
            {{QStringLiteral("langid"), qiro::masterdata::RegisterLanguageId()}});
        // Needed even when another type is chosen, because buildReport passes the postal type and
        // the chosen type to the query together.
        w.postalTypeId = postal.value(QStringLiteral("CUS_ADDRESS_TYPE_ID")).toInt();
        w.postalTypeName = postal.value(QStringLiteral("DESCRIPTION")).toString();
        if (addressType == 0) {
            w.ce_address_type->setText(w.postalTypeName);
            // Type 0 opens as the postal type, so buildReport sees an id above 0 and joins the
            // postal address in both roles.
            w.ce_address_type->SetCustomValue(w.postalTypeId);
        } else {
            const QVariantMap chosen = qiro::masterdata::RegisterQueryRow(
                QStringLiteral("select paramsname('cus_address_type', :langid, cus_address_type_id) description "
                               "from cus_address_type where cus_address_type_id = :pid"),
                {{QStringLiteral("langid"), qiro::masterdata::RegisterLanguageId()},
                 {QStringLiteral("pid"), addressType}});
            w.ce_address_type->setText(chosen.value(QStringLiteral("DESCRIPTION")).toString());
            // A stored type that no longer exists leaves the text empty and the id 0, so the
            // partner's own address is printed.
            w.ce_address_type->SetCustomValue(chosen.isEmpty() ? 0 : addressType);
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(&w, e);
        return;
    }
    w.SelectSize(size);
    w.SetPartners(customerId, customerIds, invoiceIds);
    // Printing at once neither shows this window nor writes the profile, so the caller's settings
    // do not replace the user's stored ones.
    if (atOnce) {
        w.b_printClick();
        return;
    }
    w.exec();
    // Runs after the window closes by either way, so the settings are written after a cancel too.
    w.SaveSettings();
}

void RegisterEnvelopes()
{
    // Two callers' forms: {customer, invoice ids, partner ids} of the partner windows and
    // {customer, invoice ids, printer, at once, sender, size} of the invoice windows.
    TModuleOpeners::Register(QStringLiteral("PrintEnvelopes"), [](QWidget *owner, const QVariantList &args) {
        // A missing argument or one that is not a list gives no ids, so short argument lists need
        // no check of their own.
        const auto ids = [](const QVariant &v) {
            QList<int> out;
            for (const QVariant &id : v.toList())
                out << id.toInt();
            return out;
        };
        const int customer = args.value(0).toInt();
        const QList<int> invoices = ids(args.value(1));
        // The number of arguments tells the two forms apart, because the third one is a list of
        // partners in one and a printer index in the other. The short form passes an empty size,
        // so PrintEnvelope takes the settings from the profile.
        if (args.size() <= 3) {
            PrintEnvelope(owner, customer, ids(args.value(2)), invoices, QString(), true, false, -1);
            return true;
        }
        // The arguments are handed over in a different order from the list: size is the sixth,
        // sender the fifth, at once the fourth and printer the third.
        PrintEnvelope(owner, customer, {}, invoices, args.value(5).toString(), args.value(4).toBool(),
                      args.value(3).toBool(), args.value(2).toInt());
        return true;
    });
}
