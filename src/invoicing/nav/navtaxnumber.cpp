/*
 * Checks a tax number against the authority's taxpayer register by way of the server session, and
 * keeps the result and its approval with the partner. QueryNavTaxpayer does the remote check and
 * hands back both a verdict and the raw answer; the validation window turns that answer into a
 * state from 1 to 4, writes it with WriteTaxNumberValidation and copies it into the caller's
 * partner document. Approval is possible from state 3 and leads to state 4. The group check runs
 * as a server job and shares none of the window's state. RegisterNavTaxNumber ties these functions
 * to the program's hooks and openers, so it has to run before any of them is asked for.
 */
#include "invoicing/nav/navtaxnumber.h"
#include "base/clock.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/globaldata.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/nav/navserverops.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Without a global data object the text is dropped silently, so callers need no check of their
// own.
void ntMessage(const QString &text)
{
    if (TZGlobalData::Instance())
        TZGlobalData::Instance()->ShowMessage(text);
}

// Puts a detail text under the heading that quotes the number. Callers pass the 8-digit base, not
// the full number, because the base is what was sent to the server.
QString ntFound(const QString &base, const QString &detail)
{
    return FormatB(GetLangText(4300558, QStringLiteral("\"%s\" adószámmal egyező vállalkozás NAV átal nyilvántartott "
                                                       "online adatai:%b%b%s")),
                   {base, detail});
}

// Shared by two cases in QueryNavTaxpayer: the number is the own company's, or the server answered
// with the text "False".
const QString ntNotValid =
    QStringLiteral("Létező, de nem érvényes adószám!!! Partner módosítás felületen javítsa ki az adószámot!!");

// The state names and legend texts by state id.
QString ntStateName(int state)
{
    // The numbers are the values of TTaxNumberState, which are also the server's ids, so neither
    // may be renumbered alone. State 1 and any unknown id fall to the default.
    switch (state) {
    case 2:
        return GetLangText(0, QStringLiteral("Érvénytelen"));
    case 3:
        return GetLangText(1003078, QStringLiteral("Érvényes"));
    case 4:
        return GetLangText(0, QStringLiteral("Jóváhagyott"));
    default:
        return GetLangText(0, QStringLiteral("Nem ellenőrzött"));
    }
}

// Kept apart from ntStateName because the legend explains a state while the window names it. Both
// treat an id outside 2 to 4 as not checked.
QString ntLegendText(int state)
{
    switch (state) {
    case 2:
        return GetLangText(0, QStringLiteral("Adóhatóság szerint nem valós adószám"));
    case 3:
        return GetLangText(0, QStringLiteral("Adóhatóság szerint érvényes adószám"));
    case 4:
        return GetLangText(0, QStringLiteral("A validált adtokat az ügyintéző jóváhagyta"));
    default:
        return GetLangText(0, QStringLiteral("Nem ellenőrzött adószám"));
    }
}

// The state icons: a coloured disc per state (grey, red, green, blue).
QIcon ntStateIcon(int state)
{
    // Ordered by state id, with state 1 at index 0; a new state needs a colour here and a wider
    // bound below.
    static const QColor colours[] = {Qt::gray, QColor(200, 40, 40), QColor(40, 150, 60), QColor(40, 90, 200)};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The clamp keeps the index inside the table whatever id the server stored: 0 becomes 1 and
    // gives index 0, grey, while 7 becomes 4 and gives index 3, blue.
    p.setBrush(colours[qBound(1, state, 4) - 1]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 14, 14);
    return QIcon(pixmap);
}

// Parts joined: each only when present, the text's trailing blanks trimmed before it.
void ntAppend(QString &text, const QString &part, const QString &before = QStringLiteral(" "),
              const QString &after = QString())
{
    // A blank part leaves the text wholly untouched, so its suffix is not added either: without a
    // floor there is no stray " em.".
    if (part.trimmed().isEmpty())
        return;
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    // The separator is left out at the start and right after a line break. "1051" and then
    // "Budapest" give "1051 Budapest", while a street added after the break starts its line
    // without a blank.
    text += (text.isEmpty() || text.endsWith(QLatin1Char('\n')) ? QString() : before) + part.trimmed() + after;
}

// The server's clock is preferred so that dates from different workstations agree; the local clock
// serves when there is no data module.
QString ntServerTime()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDateTime t = dm ? dm->GetServerDateTime() : qiro::ClockNow();
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// The caller passes the verdict in, and it decides both the first line and the check of the
// 8-digit base. The other two checks compare characters of the typed number with the codes in the
// answer.
QString NavTaxpayerDetails(const QString &taxNumber, const QVariant &answer, bool valid)
{
    const auto value = [&](const char *name) { return JsonReadStr(answer, QString::fromLatin1(name)).trimmed(); };
    const auto line = [](const QString &caption, const QString &v) { return caption + QStringLiteral(": ") + v; };
    const QString ok = QStringLiteral("Rendben"), bad = QStringLiteral("Hibás");
    QStringList lines;
    lines << line(QStringLiteral("ÉRVÉNYES"), valid ? QStringLiteral("IGEN") : QStringLiteral("NEM")) << QString()
          << QString() << QStringLiteral("Részletek:");
    lines << line(QStringLiteral("Adószám-Törzsszám"), valid ? ok : bad);
    // The positions assume the hyphenated form. In "12345678-2-41" index 9 is the "2" and indexes
    // 11 and 12 are "41". The length is tested first, so a number typed without these parts is
    // reported as "Hibás" even if the authority returned empty codes.
    lines << line(QStringLiteral("Adószám-Áfakód"),
                  taxNumber.size() >= 10 && taxNumber.mid(9, 1) == value("vatCode") ? ok : bad);
    lines << line(QStringLiteral("Adószám-Terűletkód"),
                  taxNumber.size() >= 13 && taxNumber.mid(11, 2) == value("countyCode") ? ok : bad);
    lines << QString() << QString();
    // The order here is the order on the screen. The full number is put together only when all
    // three parts came back, since a partial one would show dangling hyphens; otherwise its value
    // stays empty and the loop below skips it.
    const QList<std::pair<const char *, QString>> details = {
        {"Az adózó rövid neve", value("taxpayerShortName")},
        {"Az adózó neve", value("taxpayerName")},
        {"Gazdasági típus", value("incorporationName")},
        {"Teljes adószám", !value("taxpayerId").isEmpty() && !value("vatCode").isEmpty() && !value("countyCode").isEmpty()
                                ? value("taxpayerId") + QLatin1Char('-') + value("vatCode") + QLatin1Char('-') +
                                      value("countyCode")
                                : QString()},
        {"Adószám - Törzsszám", value("taxpayerId")},
        {"Adószám - ÁFA kód (Adózó ÁFA csoport tagsága)", value("vatCode")},
        {"Adószám - megyekód", value("countyCode")},
        {"Országkód", value("countryCode")},
        {"Irányítószám", value("postalCode")},
        {"Település", value("city")},
        {"Közterület neve", value("streetName")},
        {"Közterület jellege", value("publicPlaceCategory")},
        {"Házszám", value("number")},
        {"Épület", value("building")},
        {"Lépcsőház", value("staircase")},
        {"Emelet", value("floor")},
        {"Ajtó", value("door")}};
    // The captions are plain char literals with accented letters, so they have to be read as
    // UTF-8; fromLatin1, which is enough for the ASCII field names above, would garble them.
    for (const auto &[caption, v] : details)
        if (!v.isEmpty())
            lines << line(QString::fromUtf8(caption), v);
    return lines.join(QLatin1Char('\n'));
}

// Builds two lines, postal code and city, then street down to door. The result is empty when the
// answer holds none of these fields.
QString NavTaxpayerAddress(const QVariant &answer)
{
    const auto value = [&](const char *name) { return JsonReadStr(answer, QString::fromLatin1(name)); };
    QString text;
    ntAppend(text, value("postalCode"));
    ntAppend(text, value("city"));
    // The break is added only after a postal code or city, so a street alone does not start with
    // an empty line. If no street part follows, the final trim removes the break again.
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    ntAppend(text, value("streetName"));
    ntAppend(text, value("publicPlaceCategory"));
    ntAppend(text, value("number"));
    ntAppend(text, value("building"), QStringLiteral(" "), QStringLiteral(" ép."));
    ntAppend(text, value("staircase"));
    ntAppend(text, value("floor"), QStringLiteral(" "), QStringLiteral(" em."));
    ntAppend(text, value("door"), QStringLiteral(" "), QStringLiteral(" ajtó"));
    return text.trimmed();
}

// Returns true only for a document whose validity is TRUE. The false results differ through the
// answer: invalid when no reply was obtained, an empty or "False" text, or a document for a
// taxpayer that is not valid. Callers that need the reason must look at the answer and not just at
// the result.
bool QueryNavTaxpayer(const QString &taxNumber, bool silent, QVariant &answer)
{
    // Cleared first so that every early return leaves no answer from an earlier check in the
    // caller's variable.
    answer = QVariant();
    const QString base = taxNumber.left(8);
    bool digits = base.size() == 8;
    // isDigit also accepts digits of other scripts, so the code limit keeps just 0 to 9.
    // "12345678-2-41" passes with the base "12345678"; "1234-567" has eight characters but fails
    // on the hyphen.
    for (const QChar c : base)
        digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits) {
        if (!silent)
            ntMessage(FormatB(GetLangText(4300557, QStringLiteral("FIGYELEM! \"%s\" adószám nem érvényes! Magyarországon "
                                                                  "a belföldi adóalanyok adószám törzsszáma 8 karakter "
                                                                  "hosszú szám lehet!")),
                              {base}));
        return false;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a session there is nothing to ask, and this ends without a message even when the
    // check is not silent.
    if (!dm || !dm->GetAppSession())
        return false;
    QVariant reply;
    {
        // The wait window belongs to this block, so it is gone before the result messages below
        // appear. The error box in the handler still opens while it exists.
        const std::unique_ptr<Tfrm_Connecting> wait =
            qiro::detail::ShowWaitWindow(GetLangText(-10026, QStringLiteral("Please wait...")));
        // This message does not depend on silent and does not end the check; the query goes out
        // afterwards as for any other number.
        if (base == dm->OwnSiteData().tax_number.left(8))
            ntMessage(ntFound(base, ntNotValid));
        try {
            QVariant request;
            JsonNewObject(request);
            JsonPut(request, QStringLiteral("taxNumber"), base);
            reply = dm->GetAppSession()->Call(QStringLiteral("nav_online_invoice_interface.queryTaxpayer"), {request});
        } catch (const Exception &e) {
            // The handler stands first in the condition, so it sees the error in silent checks
            // too. The general error box follows only when it returns true and the check is not
            // silent.
            if (HandleNavOnlineInvoiceError(e.Message()) && !silent)
                AppMessageDlg(FormatB(GetLangText(4300166, QStringLiteral("Ismeretlen hiba történt az adatok online "
                                                                          "ellenőrzése során!%b(%s: %s)")),
                                      {QString::fromLatin1(e.ClassName()), e.Message()}),
                              mtError, mbOK);
            return false;
        }
    }
    // Set before the reply is judged, so the caller receives the text replies as well, although
    // the function returns false for them.
    answer = reply;
    const bool document = qiro::holdsDocument(reply);
    const QString text = document ? QString() : reply.toString();
    if (!document && text.isEmpty()) {
        if (!silent)
            ntMessage(ntFound(base, QStringLiteral("Hibás/Nem létező adószám, ellenőrizze a beírást!")));
        return false;
    }
    // The comparison is exact, unlike the test of taxpayerValidity below, which ignores case.
    if (!document && text == QLatin1String("False")) {
        if (!silent)
            ntMessage(ntFound(base, ntNotValid));
        return false;
    }
    const bool valid =
        JsonReadStr(reply, QStringLiteral("taxpayerValidity")).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    // Shown for a document of either verdict, so the user also sees the details of a taxpayer that
    // is not valid. The full number goes in, because the details check the parts after the base.
    if (!silent)
        ShowNavOnlineInvoiceMessage(GetLangText(0, QStringLiteral("Információ")),
                                    ntFound(base, NavTaxpayerDetails(taxNumber, reply, valid)), false, 0, 0, false);
    return valid;
}

// The rule binds only when the default country is HU and a number is given. A blank number passes,
// and so does everything when there is no data module. The country tested is the program's default
// one, not the partner's.
bool IsTaxNumberValidationSatisfied(const QString &taxNumber, bool validated)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool hu = dm && dm->DefaultCountryData().country_code_iso_code.compare(QLatin1String("HU"), Qt::CaseInsensitive) == 0;
    return !hu || taxNumber.trimmed().isEmpty() || validated;
}

// With the system parameter off, approval is never demanded. With it on, the validation rule
// applies with the approval in place of the validation, so a blank number or a default country
// other than HU still passes.
bool IsTaxNumberApprovalSatisfied(const QString &taxNumber, bool approved)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return !dm || !dm->GetSysParamFlag(QStringLiteral("customer_validation_tax_number_require_user_approval")) ||
           IsTaxNumberValidationSatisfied(taxNumber, approved);
}

// False without a data module, otherwise the result of the server call. approve() relies on this
// to leave the window unchanged when the write did not succeed.
bool WriteTaxNumberValidation(const QVariant &document)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->RunInterfaceCall(QStringLiteral("PartyInterface"),
                                      QStringLiteral("write_customer_validation_tax_number"), document);
}

// True means that the server call returned without an exception, not that the numbers were found
// valid; the outcome for the partners is in the reply, which is shown only when showLog is set.
bool StartNavTaxNumberValidationJob(const QVariant &options, bool showLog)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetAppSession())
        return false;
    const QVariant request = NavJobRequest(options);
    QVariant reply;
    {
        // As in QueryNavTaxpayer, the block ends the wait window before the log opens.
        const std::unique_ptr<Tfrm_Connecting> wait = qiro::detail::ShowWaitWindow(
            GetLangText(4300559, QStringLiteral("NAV Online számla csoportos adószám ellenőrzés ...")));
        try {
            reply = dm->GetAppSession()->Call(
                QStringLiteral("nav_online_invoice_interface.process_nav_online_invoice_tax_number_validate"), {request});
        } catch (const Exception &e) {
            if (HandleNavOnlineInvoiceError(e.Message()))
                AppMessageDlg(e.Message(), mtError, mbOK);
            return false;
        }
    }
    if (showLog)
        ShowNavJobLog(reply);
    return true;
}

bool RunNavTaxNumberValidationJob()
{
    return StartNavTaxNumberValidationJob(QVariant(), true);
}

// --- The validation window ----------------------------------------------------------------

Tnav_online_invoice_tax_number_validation_frm::Tnav_online_invoice_tax_number_validation_frm(QVariant &partner,
                                                                                             const QString &taxNumber,
                                                                                             int partnerId,
                                                                                             QWidget *owner)
    : TZForm(owner), m_partner(partner), m_partnerId(partnerId)
{
    // The partner is kept as a reference, so the caller's variable must outlive this window;
    // newCheck and approve write their results straight into it.
    SetName(QStringLiteral("nav_online_invoice_tax_number_validation_frm"));
    setWindowTitle(GetLangText(4300498, QStringLiteral("Online adószám validálás")));
    // The fields are read-only because the window shows stored and fetched data. The object names
    // equal the member names.
    const auto edit = [&](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    const auto memo = [&](const char *name) {
        auto *m = new QPlainTextEdit(this);
        m->setObjectName(QString::fromLatin1(name));
        m->setReadOnly(true);
        m->setMaximumHeight(48);
        return m;
    };
    const auto button = [&](const char *name, int id, const char *text) {
        auto *b = new QPushButton(GetLangText(id, QString::fromUtf8(text)), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    e_country = edit("e_country");
    e_tax_number = edit("e_tax_number");
    e_name = edit("e_name");
    m_address = memo("m_address");
    b_status = button("b_status", 0, "");
    // Flat because it serves as a display of the state, with icon and caption; no click is
    // connected to it.
    b_status->setFlat(true);
    e_validation_date = edit("e_validation_date");
    e_online_name = edit("e_online_name");
    m_online_address = memo("m_online_address");
    e_approval_date = edit("e_approval_date");
    e_approval_user = edit("e_approval_user");
    b_new_check = button("b_new_check", 0, "Új ellenőrzés indítása");
    b_approve = button("b_approve", 2002620, "Jóváhagyás");
    b_legend = button("b_legend", 0, "?");
    b_close = button("b_close", 0, "Kilépés");
    auto *form = new QFormLayout;
    form->addRow(GetLangText(0, QStringLiteral("Ország")), e_country);
    form->addRow(GetLangText(0, QStringLiteral("Adószám")), e_tax_number);
    form->addRow(GetLangText(1001037, QStringLiteral("Név")), e_name);
    form->addRow(GetLangText(0, QStringLiteral("Cím")), m_address);
    auto *status = new QHBoxLayout;
    status->addWidget(b_status, 1);
    status->addWidget(b_legend);
    form->addRow(GetLangText(4300501, QStringLiteral("Validálás státusz")), status);
    form->addRow(GetLangText(4300499, QStringLiteral("Validálás dátum")), e_validation_date);
    form->addRow(GetLangText(0, QStringLiteral("Online név")), e_online_name);
    form->addRow(GetLangText(0, QStringLiteral("Online cím")), m_online_address);
    form->addRow(GetLangText(4300502, QStringLiteral("Jóváhagyás dátum")), e_approval_date);
    form->addRow(GetLangText(4300503, QStringLiteral("Jóváhagyó ügyintéző")), e_approval_user);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_new_check);
    buttons->addWidget(b_approve);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm)
        e_country->setText(dm->DefaultCountryData().country_code_description);
    e_tax_number->setText(taxNumber);
    e_name->setText(JsonReadStr(partner, QStringLiteral("name")));
    QString address;
    ntAppend(address, JsonReadStr(partner, QStringLiteral("postcode")));
    ntAppend(address, JsonReadStr(partner, QStringLiteral("city")));
    // The street gets its own line, and the break is left out when there is neither postcode nor
    // city above it.
    const QString street = JsonReadStr(partner, QStringLiteral("address")).trimmed();
    if (!street.isEmpty())
        address += (address.isEmpty() ? QString() : QStringLiteral("\n")) + street;
    m_address->setPlainText(address);

    // Stays invalid without a session, after a failed call or for an empty list. The window opens
    // in all these cases, with the state that the status code test below chooses.
    QVariant stored;
    if (dm && dm->GetAppSession()) {
        try {
            QVariant request;
            JsonNewObject(request);
            JsonPut(request, QStringLiteral("cus_id"), partnerId);
            const QVariant list = dm->GetAppSession()->Call(
                QStringLiteral("PartyInterface.get_customer_validation_tax_number"), {request, true});
            // A partner never checked has no stored validation yet: an empty list.
            if (JsonCount(list) > 0)
                JsonGetItem(list, 0, stored);
        } catch (const Exception &e) {
            ntMessage(e.Message());
        }
    }
    // The status code only tells whether a validation is stored; the state comes from the id and
    // the caption from the server's name. An id that is not a number becomes 0, which shows the
    // grey icon and cannot be approved.
    const QString code = JsonReadStr(stored, QStringLiteral("validation_status_code"));
    if (code.isEmpty())
        showState(1, ntStateName(1));
    else
        showState(JsonReadStr(stored, QStringLiteral("validation_status_id")).toInt(),
                  JsonReadStr(stored, QStringLiteral("validation_status_name")));
    e_validation_date->setText(JsonReadStr(stored, QStringLiteral("validation_date")));
    // The stored name is shown, but the online address is not filled here, so that box stays empty
    // until a new check brings an answer.
    e_online_name->setText(JsonReadStr(stored, QStringLiteral("validation_result")));
    e_approval_date->setText(JsonReadStr(stored, QStringLiteral("approval_date")));
    e_approval_user->setText(JsonReadStr(stored, QStringLiteral("approval_user_name")));

    connect(b_new_check, &QPushButton::clicked, this, &Tnav_online_invoice_tax_number_validation_frm::newCheck);
    connect(b_approve, &QPushButton::clicked, this, &Tnav_online_invoice_tax_number_validation_frm::approve);
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_legend, &QPushButton::clicked, this, [this] {
        // This is the lower left corner of the button in screen coordinates. The x goes in as the
        // legend's right edge, so the legend opens to the left of the button and 22 pixels below
        // it.
        const QPoint at = b_legend->mapToGlobal(QPoint(0, b_legend->height()));
        ShowTaxNumberValidationLegend(at.x() + 1, at.y() + 22);
    });
}

// Change the state through here only: approve() tests m_state, and setting it elsewhere would let
// it differ from the icon and caption the user sees.
void Tnav_online_invoice_tax_number_validation_frm::showState(int state, const QString &caption)
{
    m_state = state;
    b_status->setIcon(ntStateIcon(state));
    b_status->setText(caption);
}

void Tnav_online_invoice_tax_number_validation_frm::newCheck()
{
    QVariant answer;
    // The result is not used, because the answer tells more: it also holds the name and address.
    // The check is not silent, so the user has seen its messages before the fields change.
    QueryNavTaxpayer(e_tax_number->text(), false, answer);
    // Emptied before the answer is read, so that an answer without a document does not leave the
    // previous taxpayer's name beside the new date.
    e_online_name->clear();
    m_online_address->clear();
    const QString date = ntServerTime();
    e_validation_date->setText(date);
    // The starting value covers the text replies; a document then gives 3 or 2 by its validity.
    int state = 2;
    if (qiro::holdsDocument(answer)) {
        state = JsonReadStr(answer, QStringLiteral("taxpayerValidity")).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
                    ? 3
                    : 2;
        const QString shortName = JsonReadStr(answer, QStringLiteral("taxpayerShortName")).trimmed();
        // The short name wins and the full name is the fallback. The chosen text is read back from
        // the field below, so the server, the partner and the screen hold the same name.
        e_online_name->setText(shortName.isEmpty() ? JsonReadStr(answer, QStringLiteral("taxpayerName")).trimmed()
                                                   : shortName);
        m_online_address->setPlainText(NavTaxpayerAddress(answer));
    }
    showState(state, ntStateName(state));
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("validation_status_id"), state);
    JsonPut(doc, QStringLiteral("cus_id"), m_partnerId);
    // Marks the check as started by hand, in the written record and in the partner alike.
    JsonPut(doc, QStringLiteral("manual_flag"), QStringLiteral("Y"));
    JsonPut(doc, QStringLiteral("validation_date"), date);
    JsonPut(doc, QStringLiteral("validation_result"), e_online_name->text());
    JsonPut(doc, QStringLiteral("tax_number"), e_tax_number->text());
    WriteTaxNumberValidation(doc);
    // The caller's document gets the same state, date and name that were sent, so it need not be
    // read from the server again.
    JsonPut(m_partner, QStringLiteral("validation_status_id"), state);
    JsonPut(m_partner, QStringLiteral("validation_date"), date);
    JsonPut(m_partner, QStringLiteral("validation_result"), e_online_name->text());
    JsonPut(m_partner, QStringLiteral("manual_flag"), QStringLiteral("Y"));
}

void Tnav_online_invoice_tax_number_validation_frm::approve()
{
    // Only a valid number can be approved. An approved one is in state 4 and is refused here too,
    // until a new check brings it back to 3.
    if (m_state != 3) {
        ntMessage(FormatB(GetLangText(4300541, QStringLiteral("\"%s\" művelet kizárólag \"%s\" státuszban lehetséges")),
                          {GetLangText(2002620, QStringLiteral("Jóváhagyás")),
                           GetLangText(1003078, QStringLiteral("Érvényes"))}));
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString date = ntServerTime();
    // The fallbacks never reach the server: without a data module the write below returns false
    // and the method ends.
    const int userId = dm ? dm->LoggedUserData().id : 0;
    const QString userName = dm ? dm->LoggedUserData().displayname : QString();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("cus_id"), m_partnerId);
    JsonPut(doc, QStringLiteral("approval_date"), date);
    JsonPut(doc, QStringLiteral("approval_user_id"), userId);
    JsonPut(doc, QStringLiteral("approval_user_name"), userName);
    JsonPut(doc, QStringLiteral("validation_status_id"), 4);
    if (!WriteTaxNumberValidation(doc))
        return;
    // Screen and partner change only after the server took the approval, so a failed write leaves
    // state 3 and approval can be tried again.
    showState(4, ntStateName(4));
    e_approval_date->setText(date);
    e_approval_user->setText(userName);
    JsonPut(m_partner, QStringLiteral("validation_status_id"), 4);
    JsonPut(m_partner, QStringLiteral("approval_date"), date);
    JsonPut(m_partner, QStringLiteral("approval_user_id"), userId);
    JsonPut(m_partner, QStringLiteral("approval_user_name"), userName);
}

Tnav_online_invoice_tax_number_validation_legend_frm::Tnav_online_invoice_tax_number_validation_legend_frm(
    QWidget *owner)
    : TZForm(owner)
{
    SetName(QStringLiteral("nav_online_invoice_tax_number_validation_legend_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Jelmagyarázat")));
    auto *grid = new QGridLayout(this);
    // States 1 to 4 fill grid rows 0 to 3, which leaves row 4 to the close button; another state
    // would need that button moved down.
    for (int state = 1; state <= 4; ++state) {
        auto *icon = new QLabel(this);
        icon->setPixmap(ntStateIcon(state).pixmap(16, 16));
        grid->addWidget(icon, state - 1, 0);
        grid->addWidget(new QLabel(ntLegendText(state), this), state - 1, 1);
    }
    b_close = new QPushButton(GetLangText(1000037, QStringLiteral("Close")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    grid->addWidget(b_close, 4, 1, Qt::AlignRight);
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
}

// Modal: it returns after the window is closed, and by then the partner holds the changes of any
// check or approval made in it.
void ShowTaxNumberValidation(QVariant &partner, const QString &taxNumber, int partnerId)
{
    Tnav_online_invoice_tax_number_validation_frm form(partner, taxNumber, partnerId, QApplication::activeWindow());
    form.exec();
}

void ShowTaxNumberValidationLegend(int rightEdgeX, int topY)
{
    Tnav_online_invoice_tax_number_validation_legend_frm form(QApplication::activeWindow());
    // The size must be settled before the width is read, because the window has not been shown
    // yet. With a right edge of 501 and a width of 240 it is placed at x 261.
    form.adjustSize();
    form.move(rightEdgeX - form.width(), topY);
    form.exec();
}

void RegisterNavTaxNumber()
{
    // The partner check before invoicing asks silently; the answer goes back as text.
    TNeighbourServices::QueryTaxNumberHook() = [](const QString &taxNumber) -> QString {
        QVariant answer;
        QueryNavTaxpayer(taxNumber, true, answer);
        // A document is reduced to "True" or "False". Other answers pass through as their text, so
        // an empty string means the number was unknown to the server or no reply was obtained.
        if (qiro::holdsDocument(answer))
            return JsonReadStr(answer, QStringLiteral("taxpayerValidity")).compare(QLatin1String("TRUE"),
                                                                                 Qt::CaseInsensitive) == 0
                       ? QStringLiteral("True")
                       : QStringLiteral("False");
        return answer.toString();
    };
    TModuleOpeners::Register(QStringLiteral("ShowTaxNumberValidation"), [](QWidget *, const QVariantList &args) {
        // The arguments go by position: partner, tax number, partner id. A missing one is read as
        // an invalid value, which gives an empty number or the id 0.
        QVariant partner = args.value(0);
        ShowTaxNumberValidation(partner, args.value(1).toString(), args.value(2).toInt());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("RunNavTaxNumberValidationJob"),
                             [](QWidget *, const QVariantList &) { return RunNavTaxNumberValidationJob(); });
    // The main menu's group check runs only where the server has the online-invoice
    // interface; the server's job does the checking.
    TModuleOpeners::Register(
        QStringLiteral("Open_nav_online_invoice_message"), [](QWidget *, const QVariantList &) {
            Tdata_mod *dm = Tdata_mod::Instance();
            // Returns true although nothing was started, so a missing interface does not count as
            // a failure for whoever called the opener.
            if (!dm || !dm->CheckInterface(QStringLiteral("nav_online_invoice_interface")))
                return true;
            // The result is not passed on and no log is shown; an error can still bring up its
            // message box.
            StartNavTaxNumberValidationJob(QVariant(), false);
            return true;
        });
    // The partner register's validation of its chosen partners (options {"cus_id": [ids]})
    // and whether its menu offers it.
    TModuleOpeners::Register(QStringLiteral("StartNavTaxNumberValidation"), [](QWidget *, const QVariantList &args) {
        // Called without options, this sends the same request as RunNavTaxNumberValidationJob,
        // since a missing argument is an invalid value as well.
        return StartNavTaxNumberValidationJob(args.value(0), true);
    });
    TModuleOpeners::Register(QStringLiteral("IsNavOnlineInvoiceConfigured"),
                             [](QWidget *, const QVariantList &) { return IsNavOnlineInvoiceConfigured(); });
}
