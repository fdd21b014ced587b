/*
 * Turns one loaded sales document after another into the text of a REACT file, either as EDIFACT
 * segments or as fixed-width records, and checks its totals. A run calls Begin once, Document for
 * each document and Finish last; Begin keeps the interchange data and empties the text buffer,
 * Document appends to it, and Finish adds the trailer and converts the buffer to ISO-8859-2 bytes.
 * SumReactDocument supplies the sums that both writers put in their closing totals and that
 * CheckReactTotals compares with the document head. Both writers number the lines in the same
 * group order: labour, parts, other, comments, vehicle sales, trade-in, finance. Problems met
 * while writing collect in the writer's errors and warnings lists and do not stop the output.
 */
#include "interfaces/ford/react/reactsrfiles.h"

#include "base/cp1250.h"
#include "base/numbertext.h"
#include "interfaces/ford/react/edifacthelpers.h"
#include "shell/datamod.h"

#include <cmath>

namespace qiro::ford {

namespace {

// Record texts travel as the program's 8-bit code page.
QString t(const QByteArray &bytes) { return Cp1250ToUnicode(bytes); }

const QString Dashes = QString(51, u'-');

// Scales first and rounds second, so the two decimals belong to the value that is written. With
// division 1234567 becomes 1234.567 and then 1234.57; rounding before the division would leave up
// to five decimals.
double fixedRounded(double value, bool divideBy1000)
{
    if (divideBy1000)
        value /= 1000;
    // nearbyint follows the current rounding mode, by default half to even: 0.125 gives 12.5, then
    // 12, so 0.12 and not 0.13.
    return std::nearbyint(value * 100) / 100;
}

// One total to compare: the message with places for head value, items value and variance, the
// head's figure, the plain sum of the lines and the sum of the rounded lines. totalPairs fills it
// by position, so the order of the fields matters.
struct TotalPair
{
    const char *line;
    double head, items, itemsRounded;
};

// Pairs each head total with the matching line sums, so that both passes of CheckReactTotals run
// over the same list. A new total needs one more entry here and its sums in SumReactDocument.
QList<TotalPair> totalPairs(const TREACTSR_Record &h, const TReactDocumentSums &s)
{
    return {{"InvoiceTotal do not match. Head value: %1, Items value: %2. Variance is: %3.", h.InvoiceTotal, s.total,
             s.totalRounded},
            {"SubTotalLabour do not match. Head value: %1, Items value: %2 Variance is: %3.", h.SubTotalLabour,
             s.labour, s.labourRounded},
            {"SubTotalParts do not match. Head value: %1, Items value: %2 Variance is: %3.", h.SubTotalParts, s.parts,
             s.partsRounded},
            {"SubTotalOther do not match. Head value: %1, Items value: %2 Variance is: %3.", h.SubTotalOther, s.other,
             s.otherRounded},
            {"SubTotalVehicleSales do not match. Head value: %1, Items value: %2 Variance is: %3.",
             h.SubTotalVehicleSales, s.vehicleSales, s.vehicleSalesRounded}};
}

// Both values are rounded to two decimals and may then lie up to one whole unit apart in either
// direction: 100.00 against 101.00 still agrees, 100.00 against 101.01 does not.
bool differ(double a, double b)
{
    return std::fabs(Tdata_mod::RoundDecimals(2, a) - Tdata_mod::RoundDecimals(2, b)) > 1;
}

// The last argument makes leftJustified cut as well as pad, so the result has exactly the given
// width: at width 5 "abc" gets two blanks and "abcdefg" becomes "abcde".
QString padCut(const QString &text, int width) { return text.leftJustified(width, u' ', true); }

// ---- EDIFACT ---------------------------------------------------------------------

class TEdifactWriter final : public TReactSrWriter
{
public:
    void Begin(const TReactInterchange &interchange) override
    {
        m_x = interchange;
        m_stream.clear();
        // Declares the separators used by everything that follows: colon between components, plus
        // between elements, point as decimal mark, question mark as release character and
        // apostrophe as segment end. The literals in this class rely on exactly these characters.
        m_stream += QStringLiteral("UNA:+.? '");
        // The values go in through one arg call with several arguments, which replaces all places
        // in a single pass; a percent sign inside a value is therefore not taken for another
        // place.
        QString unb = QStringLiteral("UNB+UNOC:3+%1:14+%2:14:REACTSR1+%3:%4+%5+%6++++%7,%8")
                          .arg(m_x.iln, QStringLiteral("5022629113254"),
                               m_x.serverDate.date().toString(QStringLiteral("yyyyMMdd")),
                               m_x.serverDate.time().toString(QStringLiteral("HHmm")), m_x.reference,
                               (m_x.main.country + m_x.main.full).toUpper(), QStringLiteral("ISO-8859-2"),
                               m_x.main.country);
        // The test mark is a trailing element, so a normal run leaves it out altogether. The
        // fixed-width header always has the column and writes 1 or 0.
        if (m_x.test)
            unb += QStringLiteral("+1");
        m_stream += unb + u'\'';
    }

    // Writes one message from UNH to UNT. The row number identifies the message and has to be the
    // same in both segments, while the segment count starts again for each document.
    void Document(int row, const TReactDocument &d, const TReactDocumentSums &sums) override
    {
        // Must be reset before UNH, because UNH itself belongs to the count that UNT reports.
        m_count = 0;
        seg(QStringLiteral("UNH+%1+INVOIC:D:96A:UN:EAN008").arg(row));
        header(d.header);
        seg(QStringLiteral("LIN+0"));
        if (d.hasVehicle)
            vehicle(d.vehicle);
        const QString headCharge = t(d.header.PaymentChargeType);
        int line = 0;
        // One counter runs through all groups without a restart: after two labour lines the first
        // part is LIN+3.
        const auto lin = [&] { seg(QStringLiteral("LIN+%1").arg(++line)); };
        for (const auto &l : d.labour) {
            lin();
            if (!l.LabourCode.isEmpty())
                seg(QStringLiteral("PIA+5+%1:L").arg(t(l.LabourCode)));
            menuCode(l.MenuCode);
            description(t(l.Description));
            // Quantities are formatted with false because the division by 1000 applies to money
            // only; the net value below goes through amount(), which does honour it.
            seg(QStringLiteral("QTY+47:%1").arg(FormatEdifactAmount(3, 2, false, l.Quantity)));
            seg(QStringLiteral("MOA+66:%1").arg(amount(l.LineItemNetValue)));
            charge(l.PaymentChargeType, headCharge);
        }
        for (const auto &l : d.parts) {
            lin();
            seg(QStringLiteral("PIA+5+%1:P").arg(t(l.PartNumber)));
            menuCode(l.MenuCode);
            description(t(l.Description));
            seg(QStringLiteral("QTY+47:%1").arg(FormatEdifactAmount(7, 2, false, l.Quantity)));
            seg(QStringLiteral("MOA+66:%1").arg(amount(l.LineItemNetValue)));
            charge(l.PaymentChargeType, headCharge);
        }
        for (const auto &l : d.other) {
            lin();
            seg(QStringLiteral("PIA+5+%1:%2").arg(t(l.ItemCode), t(l.TypeCode)));
            description(t(l.Description));
            seg(QStringLiteral("MOA+66:%1").arg(amount(l.LineItemNetValue)));
            charge(l.PaymentChargeType, headCharge);
        }
        // The LIN is written before comments() decides whether there is anything to say, so an
        // empty comment still uses up a number. The fixed-width writer counts the same way, which
        // keeps the line numbers of both formats equal.
        for (const auto &l : d.comments) {
            lin();
            comments(l);
        }
        for (const auto &l : d.vehicleSales) {
            lin();
            seg(QStringLiteral("PIA+5+%1:VS").arg(orHash(l.ItemCode)));
            description(t(l.Description));
            seg(QStringLiteral("MOA+66:%1").arg(amount(l.LineItemNetValue)));
            seg(QStringLiteral("MOA+345:%1").arg(amount(l.CostOfSale)));
        }
        for (const auto &l : d.tradeIn) {
            lin();
            seg(QStringLiteral("PIA+5+%1:VT").arg(orHash(l.ItemCode)));
            description(t(l.Description));
            seg(QStringLiteral("MOA+66:%1").arg(amount(l.LineItemNetValue)));
        }
        for (const auto &l : d.finance) {
            lin();
            seg(QStringLiteral("PIA+5+%1:VF").arg(orHash(l.ItemCode)));
            description(t(l.Description));
            seg(QStringLiteral("MOA+66:%1").arg(amount(l.LineItemNetValue)));
            seg(QStringLiteral("PAT+1+%1").arg(qint64(l.TermOfAgreement)));
            seg(QStringLiteral("MOA+28E:%1").arg(amount(l.MonthlyValueOfFinanceAgreement)));
        }
        seg(QStringLiteral("UNS+S"));
        // The rounded sums were already scaled line by line in SumReactDocument, so they are
        // formatted with false; passing the interchange's flag here would divide them a second
        // time. The two trade amounts further down come straight from the head and therefore go
        // through amount().
        seg(QStringLiteral("MOA+79:%1").arg(FormatEdifactAmount(7, 2, false, sums.totalRounded)));
        seg(QStringLiteral("MOA+185:%1").arg(FormatEdifactAmount(7, 2, false, sums.labourRounded)));
        seg(QStringLiteral("MOA+186:%1").arg(FormatEdifactAmount(7, 2, false, sums.partsRounded)));
        seg(QStringLiteral("MOA+187:%1").arg(FormatEdifactAmount(7, 2, false, sums.otherRounded)));
        seg(QStringLiteral("MOA+236:%1").arg(FormatEdifactAmount(7, 2, false, sums.vehicleSalesRounded)));
        seg(QStringLiteral("MOA+165:%1").arg(amount(d.header.SubTotalVehicleTradeAdjAmount)));
        seg(QStringLiteral("MOA+128:%1").arg(amount(d.header.SubTotalVehicleTradeTotAmount)));
        // The extra one is UNT itself, which seg() counts only after this text has been built.
        // With 30 segments written so far, UNH included, it reports 31.
        seg(QStringLiteral("UNT+%1+%2").arg(m_count + 1).arg(row));
    }

    QByteArray Finish(int documentCount) override
    {
        // Appended directly and not through seg(), since the trailer belongs to the interchange
        // and not to a message. It repeats the reference given in UNB, and the two must agree.
        m_stream += QStringLiteral("UNZ+%1+%2'").arg(documentCount).arg(m_x.reference);
        int lost = 0;
        // The stream is cut into lines only here, when it is complete; until then it is one
        // unbroken run of segments. Characters that cannot be converted are counted and reported
        // as a single warning for the whole file.
        const QByteArray bytes = ToIso88592(CutIntoEdifactLines(m_stream), &lost);
        if (lost > 0)
            warnings << QStringLiteral("Characters not in ISO-8859-2, written as \"?\": %1").arg(lost);
        return bytes;
    }

private:
    // Adds the terminator and counts the segment, so callers pass the text without an apostrophe.
    // Text put into m_stream by any other way has to raise m_count itself if it belongs to a
    // message.
    void seg(const QString &text)
    {
        m_stream += text + u'\'';
        ++m_count;
    }
    QString amount(double value) const { return FormatEdifactAmount(7, 2, m_x.divideBy1000, value); }
    // A code made only of blanks counts as empty and becomes "#"; any other value is returned with
    // its blanks untouched.
    static QString orHash(const QByteArray &text)
    {
        const QString value = t(text);
        return value.trimmed().isEmpty() ? QStringLiteral("#") : value;
    }
    void menuCode(const QByteArray &code)
    {
        if (!code.isEmpty())
            seg(QStringLiteral("PIA+1+%1:MC").arg(t(code).left(20)));
    }
    // The line's own charge type wins and the head's is the fallback. If both are empty, no
    // segment is written.
    void charge(const QByteArray &line, const QString &head)
    {
        const QString value = line.isEmpty() ? head : t(line);
        if (!value.isEmpty())
            seg(QStringLiteral("NAD+PR+%1").arg(value));
    }
    // Splits the text into two components of 35 characters. A text of 80 characters gives 35 and
    // 35 and loses the last 10; one of exactly 35 gets no second component.
    void description(const QString &text)
    {
        if (text.isEmpty())
            return;
        QString s = QStringLiteral("IMD+++:::") + text.left(35);
        if (text.size() > 35)
            s += u':' + text.mid(35, 35);
        seg(s);
    }
    void date(int function, TDateTime value)
    {
        const QString s = FormatDTMSegment(function, QStringLiteral("DTM"), 102, value);
        if (!s.isEmpty()) {
            // The helper's text is appended as it stands, without the apostrophe that seg() would
            // add, so the count has to be raised by hand. An empty result writes nothing and must
            // not be counted, or UNT would report too many segments.
            m_stream += s;
            ++m_count;
        }
    }

    void header(const TREACTSR_Record &h)
    {
        seg(QStringLiteral("BGM+%1:::%2+%3+9").arg(t(h.InvoiceCreditNoteIndicator), t(h.InvoiceType),
                                                    t(h.InvoiceNumber)));
        date(137, h.InvoiceDate);
        seg(QStringLiteral("ALI+++%1").arg(m_x.main.country));
        seg(QStringLiteral("RFF+AGW:%1").arg(t(h.CustomerClassCode)));
        // These two flags decide both the account references and the address blocks below, so a
        // reference and its address appear together or not at all.
        const bool driver = !h.CustomerAccountNumber.isEmpty();
        // A separate invoice recipient exists only if its account is filled and differs from the
        // customer's. Accounts 100 and 100 give one party, 100 and 200 give two. The fixed-width
        // writer uses the same test.
        const bool invoiceTo = !h.InvoiceToCustomerAccountNumber.isEmpty() &&
                               h.InvoiceToCustomerAccountNumber != h.CustomerAccountNumber;
        if (driver)
            seg(QStringLiteral("RFF+ADE:%1").arg(t(h.CustomerAccountNumber)));
        if (invoiceTo)
            seg(QStringLiteral("RFF+AGB:%1").arg(t(h.InvoiceToCustomerAccountNumber)));
        // The "24" is padded to four characters and follows the identification, which
        // ReactSoftwareIdentification pads to 21, giving 25 together. That is also the width of
        // the matching fixed-width column.
        seg(QStringLiteral("RFF+ACD:%1%2").arg(m_x.softwareIdentification, QStringLiteral("24").leftJustified(4)));
        if (!h.JobNumber.isEmpty())
            seg(QStringLiteral("RFF+VN:%1").arg(t(h.JobNumber)));
        seg(QStringLiteral("RFF+CT:%1").arg(t(h.FranchiseCode)));
        if (!h.CompanyVATNumber.isEmpty())
            seg(QStringLiteral("RFF+VA:%1").arg(t(h.CompanyVATNumber)));
        if (!h.PaymentChargeType.isEmpty())
            seg(QStringLiteral("NAD+PR+%1").arg(t(h.PaymentChargeType)));
        seg(QStringLiteral("NAD+MS+%1").arg((m_x.main.country + m_x.main.full).toUpper()));
        seg(QStringLiteral("NAD+SE+%1").arg((m_x.own.country + m_x.own.full).toUpper()));
        seg(QStringLiteral("CTA+SR+:%1").arg(t(h.SalesPerson)));
        if (driver)
            party(QStringLiteral("AG"), partyOf(h, true));
        if (invoiceTo)
            party(QStringLiteral("IV"), partyOf(h, false));
        seg(QStringLiteral("CUX+2:%1").arg(t(h.Currency)));
        seg(QStringLiteral("TOD+"));
        seg(QStringLiteral("LOC+18+%1").arg(t(h.DepotCode)));
    }

    // The decoded address and contact texts of one party, free of the question whether it is the
    // customer or the invoice recipient, so that party() needs only one version.
    struct Party
    {
        QString professionalTitle, cityRegion, county, building, location, surname, forenames, title, company1,
            company2, street, city, postcode, country, marketArea, phoneInd, mailInd, emailInd, faxInd, homePhone,
            workPhone, fax, mobile1, mobile2, email1, email2;
    };

    static Party partyOf(const TREACTSR_Record &h, bool driver)
    {
// Pastes the field name onto both prefixes and picks one by the driver flag: Surname reads
// CusDriverSurname or CusInvoiceToSurname. A field can be listed only if the record has it under
// both names.
#define QIRO_REACT_PARTY(member, field) p.member = t(driver ? h.CusDriver##field : h.CusInvoiceTo##field);
        Party p;
        QIRO_REACT_PARTY(professionalTitle, ProfessionalTitle)
        QIRO_REACT_PARTY(cityRegion, AddressCityRegion)
        QIRO_REACT_PARTY(county, AddressCounty)
        QIRO_REACT_PARTY(building, HouseBuildingName)
        QIRO_REACT_PARTY(location, HouseLocationName)
        QIRO_REACT_PARTY(surname, Surname)
        QIRO_REACT_PARTY(forenames, Forenames)
        QIRO_REACT_PARTY(title, Title)
        QIRO_REACT_PARTY(company1, CompanyName1)
        QIRO_REACT_PARTY(company2, CompanyName2)
        QIRO_REACT_PARTY(street, AddressStreetNo)
        QIRO_REACT_PARTY(city, AddressCity)
        QIRO_REACT_PARTY(postcode, AddressPostcode)
        QIRO_REACT_PARTY(country, AddressCountry)
        QIRO_REACT_PARTY(marketArea, MarketAreaCode)
        QIRO_REACT_PARTY(phoneInd, ContactByPhoneInd)
        QIRO_REACT_PARTY(mailInd, ContactByMailInd)
        QIRO_REACT_PARTY(emailInd, ContactByEmailInd)
        QIRO_REACT_PARTY(faxInd, ContactByFaxInd)
        QIRO_REACT_PARTY(homePhone, HomePhone)
        QIRO_REACT_PARTY(workPhone, WorkPhone)
        QIRO_REACT_PARTY(fax, Fax)
        QIRO_REACT_PARTY(mobile1, Mobile1)
        QIRO_REACT_PARTY(mobile2, Mobile2)
        QIRO_REACT_PARTY(email1, Email1)
        QIRO_REACT_PARTY(email2, Email2)
#undef QIRO_REACT_PARTY
        return p;
    }

    // Builds the NAD segment piece by piece, because its components are recognised by position: an
    // empty one before a filled one needs a placeholder, while empty ones at the end are dropped.
    // Optional reference and contact segments follow it.
    void party(const QString &qualifier, const Party &p)
    {
        const auto c = [](const QString &text) { return text.left(35); };
        QString s = QStringLiteral("NAD+") + qualifier + u'+' + c(p.professionalTitle);
        // City region, county, building and location share one element. With region "A" and only a
        // location "X" the result is A:#:#:X; with only a building "B" it is A:#:B.
        s += u'+' + (p.cityRegion.isEmpty() ? QStringLiteral("#") : c(p.cityRegion));
        if (!p.county.isEmpty())
            s += u':' + c(p.county);
        else if (!p.building.isEmpty() || !p.location.isEmpty())
            s += QStringLiteral(":#");
        if (!p.building.isEmpty())
            s += u':' + c(p.building);
        else if (!p.location.isEmpty())
            s += QStringLiteral(":#");
        if (!p.location.isEmpty())
            s += u':' + c(p.location);
        s += u'+' + (p.surname.isEmpty() ? QStringLiteral("#") : c(p.surname));
        // An empty name component is kept while a later one follows.
        const QStringList rest{p.forenames, p.title, p.company1, p.company2};
        // Looks ahead from each part to see whether a filled one follows. With no surname and only
        // company1 set to "Firm" this gives #:::Firm, and the empty company2 adds no colon.
        for (int i = 0; i < rest.size(); ++i) {
            bool later = false;
            for (int j = i + 1; j < rest.size(); ++j)
                later = later || !rest.at(j).isEmpty();
            if (!rest.at(i).isEmpty() || later)
                s += u':' + c(rest.at(i));
        }
        // The two pluses after the city leave one element empty, so that the postcode and country
        // reach their own positions.
        s += u'+' + c(p.street) + u'+' + c(p.city) + u'+' + u'+' + p.postcode.left(10) + u'+' + p.country.left(2);
        seg(s);
        if (!p.marketArea.isEmpty())
            seg(QStringLiteral("RFF+ADD:%1").arg(c(p.marketArea)));
        seg(QStringLiteral("CTA+OC"));
        const QString phones = (padCut(p.homePhone, 25) + padCut(p.workPhone, 25) + padCut(p.fax, 25) +
                                padCut(p.mobile1, 25) + padCut(p.mobile2, 25))
                                   .trimmed();
        seg(QStringLiteral("COM+") + p.phoneInd + p.mailInd + p.emailInd + p.faxInd + phones + QStringLiteral(":TE"));
        if (!p.email1.isEmpty() || !p.email2.isEmpty()) {
            seg(QStringLiteral("CTA+IC"));
            seg(QStringLiteral("COM+%1:EM").arg((padCut(p.email1, 40) + padCut(p.email2, 40)).trimmed()));
        }
    }

    void vehicle(const TREACTSR_VehicleData_Record &v)
    {
        // Each optional code gets its own segment with a qualifier and is skipped when empty. The
        // two RFF segments further down have no such test and are written even without a value.
        const auto pia = [&](const QByteArray &value, const char *qualifier) {
            if (!value.isEmpty())
                seg(QStringLiteral("PIA+1+%1:%2").arg(t(value), QLatin1String(qualifier)));
        };
        pia(v.VehicleSupplierModelCode, "MN");
        pia(v.VehicleSupplierMakeCode, "GU");
        pia(v.VehicleBuyerModelCode, "GB");
        pia(v.VehicleBuyerMakeCode, "IN");
        pia(v.VehicleEngineNumber, "EG");
        pia(v.VehicleEngineSize, "ES");
        pia(v.FuelIndicator, "FI");
        pia(v.CatalystIndicator, "CI");
        pia(v.TransmissionType, "TR");
        if (!v.VehicleColour.isEmpty())
            seg(QStringLiteral("PIA+5+%1").arg(t(v.VehicleColour).left(20)));
        description(t(v.VehicleModelDescription));
        // The reading is filled with zeros to ten digits, so "12345" becomes 0000012345; a longer
        // one is not cut.
        if (!v.VehicleOdometerReading.isEmpty())
            seg(QStringLiteral("MEA+AAE++%1:%2")
                    .arg(t(v.VehicleOdometerReadingQualifi), t(v.VehicleOdometerReading).rightJustified(10, u'0')));
        date(356, v.VehicleLastSaleDate);
        date(94, v.VehicleBuildDate);
        seg(QStringLiteral("RFF+AKG:%1").arg(t(v.VehicleIdentificationNumber)));
        seg(QStringLiteral("RFF+ABZ:%1").arg(t(v.VehicleRegistrationInformation)));
        date(7, v.VehicleRegistrationDate);
        date(324, v.VehicleDateLastRegistered);
        date(119, v.VehicleMOTDate1);
        date(171, v.VehicleMOTDate2);
    }

    // Writes at most one FTX segment. An insurance indicator takes precedence: the two amounts are
    // written and the comment texts are left out. Without an indicator, an empty first comment
    // line means no segment at all.
    void comments(const TREACTSR_WorkshopCommentsLine_Record &l)
    {
        if (l.CommentLine1.isEmpty() && l.InsuranceIndicator.isEmpty())
            return;
        if (!l.InsuranceIndicator.isEmpty()) {
            seg(QStringLiteral("FTX+AAI+++insurance paid:%1:customer paid:%2")
                    .arg(FormatWholeAmountPadded(70, l.InsurancePaid), FormatWholeAmountPadded(70, l.CustomerPaid)));
            return;
        }
        QString s = QStringLiteral("FTX+AAI+++") + t(l.CommentLine1);
        for (const QByteArray *line : {&l.CommentLine2, &l.CommentLine3, &l.CommentLine4, &l.CommentLine5})
            if (!line->isEmpty())
                s += u':' + t(*line);
        seg(s);
    }

    TReactInterchange m_x;
    // The whole interchange so far, kept as text until Finish, so memory use grows with the number
    // of documents.
    QString m_stream;
    // Segments written for the current message, UNH included.
    int m_count = 0;
};

// ---- fixed width -------------------------------------------------------------------

class TFixedWidthWriter final : public TReactSrWriter
{
public:
    void Begin(const TReactInterchange &interchange) override
    {
        m_x = interchange;
        m_text.clear();
        // In every record here the first number is the record type and the second the last column
        // its fields reach. Columns count from 1 and fields start at 4, so the final field at
        // column 83 with width 1 ends at 83. Adding or widening a last field means changing this
        // number too.
        TReactFixedRecord r(10, 83);
        r.Text(4, 13, m_x.iln);
        r.Text(17, 13, QStringLiteral("5022629113254"));
        r.Text(30, 14, QStringLiteral("REACTSR1"));
        r.Text(44, 8, m_x.serverDate.date().toString(QStringLiteral("yyyyMMdd")));
        r.Text(52, 4, m_x.serverDate.time().toString(QStringLiteral("HHmm")));
        r.Digits(56, 5, m_x.reference);
        r.Text(61, 3, m_x.main.country);
        r.Text(64, 7, m_x.main.full);
        r.Text(71, 10, QStringLiteral("ISO-8859-2"));
        r.Text(81, 2, m_x.main.country);
        r.Text(83, 1, m_x.test ? QStringLiteral("1") : QStringLiteral("0"));
        write(r);
    }

    // Writes the records of one document in ascending order of purpose, from the head record 20 to
    // the closing record 160, both of which carry the row number. Optional parties and vehicle
    // data come between the head and the lines.
    void Document(int row, const TReactDocument &d, const TReactDocumentSums &sums) override
    {
        m_row = row;
        const TREACTSR_Record &h = d.header;
        const bool invoiceTo = !h.InvoiceToCustomerAccountNumber.isEmpty() &&
                               h.InvoiceToCustomerAccountNumber != h.CustomerAccountNumber;
        {
            TReactFixedRecord r(20, 408);
            r.Digits(4, 6, QString::number(row));
            r.Text(10, 3, t(h.InvoiceCreditNoteIndicator));
            r.Text(13, 1, t(h.InvoiceType));
            r.Text(14, 15, t(h.InvoiceNumber));
            r.Text(29, 8, FormatDateCCYYMMDD(h.InvoiceDate));
            r.Text(37, 2, m_x.main.country);
            r.Text(39, 2, t(h.CustomerClassCode));
            r.Text(41, 15, t(h.CustomerAccountNumber));
            r.Text(56, 25, m_x.softwareIdentification + QStringLiteral("24").leftJustified(4));
            r.Text(96, 15, t(h.JobNumber));
            r.Text(111, 1, t(h.PaymentChargeType));
            r.Text(112, 3, m_x.main.country);
            r.Text(115, 10, m_x.main.full);
            r.Text(125, 3, m_x.own.country);
            r.Text(128, 10, m_x.own.full);
            r.Text(138, 40, t(h.SalesPerson));
            r.Text(178, 3, t(h.Currency));
            r.Text(227, 2, t(h.FranchiseCode));
            r.Text(239, 1, QStringLiteral("0"));
            r.Text(240, 1, QStringLiteral("0"));
            r.Text(241, 15, t(h.CompanyVATNumber));
            r.Text(256, 1, QStringLiteral("0"));
            // This account fills the last 15 columns, 394 to 408. The record is declared with the
            // full length either way, so it does not depend on a second party being present.
            if (invoiceTo)
                r.Text(394, 15, t(h.InvoiceToCustomerAccountNumber));
            write(r);
        }
        {
            TReactFixedRecord r(25, 6);
            r.Text(4, 3, t(h.DepotCode));
            write(r);
        }
        if (!h.CustomerAccountNumber.isEmpty())
            party(40, h, true);
        if (invoiceTo)
            party(60, h, false);
        if (d.hasVehicle)
            vehicle(d.vehicle);
        const QString headCharge = t(h.PaymentChargeType);
        // Unlike the EDIFACT writer, which leaves the segment out, this format always has the
        // column and writes an empty text if neither line nor head has a charge type.
        const auto charge = [&](const QByteArray &line) { return line.isEmpty() ? headCharge : t(line); };
        int line = 0;
        for (const auto &l : d.labour) {
            TReactFixedRecord r(90, 139);
            r.Digits(4, 6, QString::number(++line));
            r.Text(10, 14, t(l.LabourCode));
            r.Text(24, 20, t(l.MenuCode));
            r.Text(44, 80, t(l.Description));
            amount(r, 124, 5, l.Quantity, false);
            amount(r, 129, 10, l.LineItemNetValue, true);
            r.Text(139, 1, charge(l.PaymentChargeType));
            write(r);
        }
        for (const auto &l : d.parts) {
            TReactFixedRecord r(100, 152);
            r.Digits(4, 6, QString::number(++line));
            r.Text(10, 22, t(l.PartNumber));
            r.TextOrHash(32, 20, t(l.MenuCode));
            r.Text(52, 80, t(l.Description));
            amount(r, 132, 10, l.Quantity, false);
            amount(r, 142, 10, l.LineItemNetValue, true);
            r.Text(152, 1, charge(l.PaymentChargeType));
            write(r);
        }
        for (const auto &l : d.other) {
            // The type code selects the record type, yet it is also written into the record, so
            // codes that share a type can still be told apart.
            TReactFixedRecord r(otherType(t(l.TypeCode)), 123);
            r.Digits(4, 6, QString::number(++line));
            r.Text(10, 2, t(l.TypeCode));
            r.TextOrHash(12, 21, t(l.ItemCode));
            r.Text(33, 80, t(l.Description));
            amount(r, 113, 10, l.LineItemNetValue, true);
            r.Text(123, 1, charge(l.PaymentChargeType));
            write(r);
        }
        for (const auto &l : d.comments) {
            // Counted before the test, so a skipped comment leaves a gap in the numbers: if
            // comment 4 is empty, the next record written has number 5.
            ++line;
            if (l.CommentLine1.isEmpty() && l.InsuranceIndicator.isEmpty())
                continue;
            TReactFixedRecord r(120, 359);
            r.Digits(4, 6, QString::number(line));
            r.Text(10, 70, t(l.CommentLine1));
            r.Text(80, 70, t(l.CommentLine2));
            r.Text(150, 70, t(l.CommentLine3));
            r.Text(220, 70, t(l.CommentLine4));
            r.Text(290, 70, t(l.CommentLine5));
            write(r);
        }
        for (const auto &l : d.vehicleSales) {
            TReactFixedRecord r(130, 131);
            r.Digits(4, 6, QString::number(++line));
            r.TextOrHash(10, 22, t(l.ItemCode));
            r.Text(32, 80, t(l.Description));
            amount(r, 112, 10, l.LineItemNetValue, true);
            amount(r, 122, 10, l.CostOfSale, true);
            write(r);
        }
        for (const auto &l : d.tradeIn) {
            TReactFixedRecord r(140, 121);
            r.Digits(4, 6, QString::number(++line));
            r.TextOrHash(10, 22, t(l.ItemCode));
            r.Text(32, 80, t(l.Description));
            amount(r, 112, 10, l.LineItemNetValue, true);
            write(r);
        }
        for (const auto &l : d.finance) {
            TReactFixedRecord r(145, 133);
            r.Digits(4, 6, QString::number(++line));
            r.TextOrHash(10, 22, t(l.ItemCode));
            r.Text(32, 80, t(l.Description));
            amount(r, 112, 10, l.LineItemNetValue, true);
            r.Text(122, 2, qiro::detail::PlainNumberText(l.TermOfAgreement));
            amount(r, 124, 10, l.MonthlyValueOfFinanceAgreement, true);
            write(r);
        }
        {
            TReactFixedRecord r(150, 73);
            // The five sums already contain the division and are passed with false; the two trade
            // amounts come unscaled from the head and are passed with true.
            amount(r, 4, 10, sums.totalRounded, false);
            amount(r, 14, 10, sums.labourRounded, false);
            amount(r, 24, 10, sums.partsRounded, false);
            amount(r, 34, 10, sums.otherRounded, false);
            amount(r, 44, 10, sums.vehicleSalesRounded, false);
            amount(r, 54, 10, h.SubTotalVehicleTradeAdjAmount, true);
            amount(r, 64, 10, h.SubTotalVehicleTradeTotAmount, true);
            write(r);
        }
        TReactFixedRecord r(160, 17);
        r.Digits(4, 8, QStringLiteral("1"));
        r.Digits(12, 6, QString::number(row));
        write(r);
    }

    QByteArray Finish(int documentCount) override
    {
        TReactFixedRecord r(170, 14);
        r.Digits(4, 6, QString::number(documentCount));
        r.Digits(10, 5, m_x.reference);
        // The closing record is added without write(), so the file ends without a line break after
        // it.
        m_text += r.Finished();
        int lost = 0;
        const QByteArray bytes = ToIso88592(m_text, &lost);
        if (lost > 0)
            warnings << QStringLiteral("Characters not in ISO-8859-2, written as \"?\": %1").arg(lost);
        return bytes;
    }

private:
    void write(const TReactFixedRecord &r) { m_text += r.Finished() + QStringLiteral("\r\n"); }

    // The one place where this writer divides by 1000: the caller says whether the value is money
    // that has not been scaled yet, and the interchange says whether the run divides at all. A
    // value too wide for its column is reported in errors with the document's row, and writing
    // goes on.
    void amount(TReactFixedRecord &r, int column, int width, double value, bool divided)
    {
        const double v = divided && m_x.divideBy1000 ? value / 1000 : value;
        if (!r.Amount(column, width, v))
            errors << QStringLiteral("Amount %1 does not fit record %2 column %3 (document %4), cut to %5 digits.")
                          .arg(qiro::detail::PlainNumberText(v))
                          .arg(r.Type(), 3, 10, QLatin1Char('0'))
                          .arg(column)
                          .arg(m_row)
                          .arg(width);
    }

    static int otherType(const QString &code)
    {
        // The position in this list is the offset from 110: OC gives 110, SC gives 114 and OE
        // gives 116. Reordering the list changes record types. A code that is not found falls back
        // to 110.
        static const QStringList codes{QStringLiteral("OC"), QStringLiteral("OM"), QStringLiteral("OS"),
                                       QStringLiteral("OD"), QStringLiteral("SC"), QStringLiteral("OH"),
                                       QStringLiteral("OE")};
        const qsizetype at = codes.indexOf(code);
        return at < 0 ? 110 : 110 + int(at);
    }

    // One layout serves both parties; the type passed in, 40 or 60, tells them apart, and the
    // driver flag must match it because it selects the fields that are read.
    void party(int type, const TREACTSR_Record &h, bool driver)
    {
#define QIRO_REACT_F(field) t(driver ? h.CusDriver##field : h.CusInvoiceTo##field)
        TReactFixedRecord r(type, 695);
        const QString county = QIRO_REACT_F(AddressCounty), building = QIRO_REACT_F(HouseBuildingName),
                      location = QIRO_REACT_F(HouseLocationName);
        r.TextOrHash(4, 40, QIRO_REACT_F(Surname));
        r.Text(44, 30, QIRO_REACT_F(Forenames));
        r.Text(74, 30, QIRO_REACT_F(Title));
        r.Text(104, 40, QIRO_REACT_F(CompanyName1));
        r.Text(144, 40, QIRO_REACT_F(CompanyName2));
        r.Text(184, 40, QIRO_REACT_F(AddressStreetNo));
        r.TextOrHash(224, 40, QIRO_REACT_F(AddressCityRegion));
        r.Text(264, 40, QIRO_REACT_F(AddressCity));
        // Follows the placeholder rule of the EDIFACT address: the county column is filled as soon
        // as county, building or location has text, and the building column as soon as building or
        // location has. With none of the three both stay untouched.
        if (!county.isEmpty() || !building.isEmpty() || !location.isEmpty())
            r.TextOrHash(304, 40, county);
        r.Text(344, 10, QIRO_REACT_F(AddressPostcode));
        r.Text(354, 3, QIRO_REACT_F(AddressCountry));
        r.Text(357, 40, QIRO_REACT_F(MarketAreaCode));
        r.Text(397, 25, QIRO_REACT_F(HomePhone));
        r.Text(422, 25, QIRO_REACT_F(WorkPhone));
        r.Text(447, 15, QIRO_REACT_F(ProfessionalTitle));
        if (!building.isEmpty() || !location.isEmpty())
            r.TextOrHash(477, 40, building);
        r.Text(517, 20, location);
        r.Text(537, 1, QIRO_REACT_F(ContactByPhoneInd));
        r.Text(538, 1, QIRO_REACT_F(ContactByMailInd));
        r.Text(539, 1, QIRO_REACT_F(ContactByEmailInd));
        r.Text(540, 1, QIRO_REACT_F(ContactByFaxInd));
        r.Text(541, 25, QIRO_REACT_F(Fax));
        r.Text(566, 25, QIRO_REACT_F(Mobile1));
        r.Text(591, 25, QIRO_REACT_F(Mobile2));
        r.Text(616, 40, QIRO_REACT_F(Email1));
        r.Text(656, 40, QIRO_REACT_F(Email2));
#undef QIRO_REACT_F
        write(r);
    }

    void vehicle(const TREACTSR_VehicleData_Record &v)
    {
        TReactFixedRecord r(70, 191);
        // A missing date leaves its column untouched instead of formatting the NoDate value.
        const auto date = [&](int column, TDateTime value) {
            if (value != NoDate)
                r.Text(column, 8, FormatDateCCYYMMDD(value));
        };
        r.Text(4, 3, t(v.VehicleBuyerMakeCode));
        r.Text(7, 3, t(v.VehicleSupplierMakeCode));
        r.Text(10, 8, t(v.VehicleBuyerModelCode));
        r.Text(18, 8, t(v.VehicleSupplierModelCode));
        r.Text(26, 10, t(v.VehicleEngineNumber));
        r.Digits(36, 5, t(v.VehicleEngineSize));
        r.Text(41, 1, t(v.FuelIndicator));
        r.Text(42, 1, t(v.CatalystIndicator));
        r.Text(43, 40, t(v.VehicleModelDescription));
        r.Text(83, 3, t(v.VehicleOdometerReadingQualifi));
        r.Digits(86, 10, t(v.VehicleOdometerReading));
        date(96, v.VehicleLastSaleDate);
        date(104, v.VehicleBuildDate);
        r.Text(112, 17, t(v.VehicleIdentificationNumber));
        r.Text(129, 10, t(v.VehicleRegistrationInformation));
        date(139, v.VehicleRegistrationDate);
        date(147, v.VehicleMOTDate1);
        date(155, v.VehicleMOTDate2);
        r.Text(163, 20, t(v.VehicleColour));
        date(183, v.VehicleDateLastRegistered);
        r.Text(191, 1, t(v.TransmissionType));
        write(r);
    }

    TReactInterchange m_x;
    QString m_text;
    // Row of the document being written, kept only so that amount() can name it in an error.
    int m_row = 0;
};

} // namespace

// Pads to 21 characters so that the part added behind it starts at a fixed place: a version of 5
// characters gives 13 with the leading word and blank, then 8 blanks. A longer text is not cut
// here.
QString ReactSoftwareIdentification(const QString &version)
{
    return (QStringLiteral("ZENQIRO ") + version).leftJustified(21, u' ');
}

// Keeps two sums per group: the plain one for checking the head, and one of values scaled and
// rounded line by line, as they appear in the file. The kind must be that of the writer used,
// since the two formats round by different functions. Trade-in and finance lines enter neither the
// group sums nor the total.
TReactDocumentSums SumReactDocument(const TReactDocument &d, TReactFileKind kind, bool divideBy1000)
{
    TReactDocumentSums s;
    const auto rounded = [&](double value) {
        return kind == TReactFileKind::Edifact ? EdifactAmountValue(7, 2, divideBy1000, value)
                                               : fixedRounded(value, divideBy1000);
    };
    const auto add = [&](const auto &lines, double &sum, double &sumRounded) {
        for (const auto &line : lines) {
            sum += line.LineItemNetValue;
            // Rounding each line before adding makes the closing total equal the sum of the
            // written lines. Three lines of 1004 divided by 1000 give 1.00 each and 3.00 together,
            // whereas rounding their sum 3.012 would give 3.01.
            sumRounded += rounded(line.LineItemNetValue);
        }
    };
    add(d.labour, s.labour, s.labourRounded);
    add(d.parts, s.parts, s.partsRounded);
    add(d.other, s.other, s.otherRounded);
    add(d.vehicleSales, s.vehicleSales, s.vehicleSalesRounded);
    s.total = s.labour + s.parts + s.other + s.vehicleSales;
    s.totalRounded = s.labourRounded + s.partsRounded + s.otherRounded + s.vehicleSalesRounded;
    return s;
}

// Compares every pair twice: the stored head totals against the plain sums, where a difference is
// an error, and the scaled head totals against the rounded sums, where it is only a warning. A
// document that agrees adds nothing to either list, and one document can appear in both.
void CheckReactTotals(const TReactDocument &document, const TReactDocumentSums &sums, bool divideBy1000,
                      QStringList &errors, QStringList &warnings)
{
    const QString number = t(document.header.InvoiceNumber);
    const QList<TotalPair> pairs = totalPairs(document.header, sums);
    QStringList block;
    for (const TotalPair &pair : pairs)
        if (differ(pair.head, pair.items))
            block << QString::fromLatin1(pair.line)
                         .arg(FormatEdifactAmount(0, 0, false, pair.head), FormatEdifactAmount(0, 0, false, pair.items),
                              FormatEdifactAmount(0, 0, false, pair.head - pair.items));
    // A block is a dashed line, a title with the invoice number, the differing totals and an empty
    // line that sets it apart from the next document.
    if (!block.isEmpty())
        errors << Dashes << QStringLiteral("Error with invoice: %1").arg(number) << block << QString();
    // The list is used again for the second pass; without clearing it the error lines would be
    // repeated among the warnings.
    block.clear();
    for (const TotalPair &pair : pairs) {
        // The head total is brought to the scale of the rounded sums before comparing. The
        // tolerance of one unit then applies to the scaled figures, so with division it stands for
        // 1000 in the original amounts.
        const double head = EdifactAmountValue(7, 2, divideBy1000, pair.head);
        if (differ(head, pair.itemsRounded))
            block << QString::fromLatin1(pair.line)
                         .arg(FormatEdifactAmount(7, 2, divideBy1000, pair.head),
                              FormatEdifactAmount(0, 0, false, pair.itemsRounded),
                              FormatEdifactAmount(0, 0, false, head - pair.itemsRounded));
    }
    if (!block.isEmpty())
        warnings << Dashes << QStringLiteral("Warning with invoice: %1").arg(number) << block << QString();
}

} // namespace qiro::ford

namespace qiro::ford {

// The writer classes are local to this source, so callers obtain them only here and work through
// the base class. The caller owns the result. Any kind other than Edifact gets the fixed-width
// writer.
std::unique_ptr<TReactSrWriter> MakeReactSrWriter(TReactFileKind kind)
{
    if (kind == TReactFileKind::Edifact)
        return std::make_unique<TEdifactWriter>();
    return std::make_unique<TFixedWidthWriter>();
}

} // namespace qiro::ford
