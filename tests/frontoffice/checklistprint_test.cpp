// What the checklist print writes: job totals by each line's own state (only "y", "n"
// and "d" beyond the totals of all jobs), exact amounts, the
// output row with ";" for every carriage return of the job texts, the key/value pairs
// in their order, and a PDF name that stays a plain name.
#include "frontoffice/core/checklistprint.h"

#include <gtest/gtest.h>

using namespace qiro::frontoffice;

namespace {

// The functions under test take this as their date formatter. A value that converts to no valid
// date, such as the text "nem" or an unset field, gives an empty text, which the cases below rely
// on.
QString dateText(const QVariant &value)
{
    const QDate d = value.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
}

// One checklist item that carries three jobs. Each job field is a text with one line per job,
// split by CR LF, so a job is the same line number across the fields: job 1 is "S02", 32000.50,
// 40640.64, "y". Lines can be empty or absent at the end: the third job has no code, and only the
// second has a denial reason.
QVariantMap itemWithJobs()
{
    return {{QStringLiteral("DEFINITION_FILE_IDENT"), QStringLiteral("1/02")},
            {QStringLiteral("NAME"), QStringLiteral("Első fékbetét")},
            {QStringLiteral("CHECKED"), QStringLiteral("r")},
            {QStringLiteral("TEXT"), QStringLiteral("3 mm")},
            {QStringLiteral("JOB_NAME"), QStringLiteral("Fékbetét csere\r\nFéktárcsa csere\r\nFékfolyadék")},
            {QStringLiteral("FCJ_CODE"), QStringLiteral("S02\r\nS03\r\n")},
            {QStringLiteral("NETTO"), QStringLiteral("32000.50\r\n45000\r\n8000.25")},
            {QStringLiteral("BRUTTO"), QStringLiteral("40640.64\r\n57150\r\n10160.32")},
            {QStringLiteral("REALIZE"), QStringLiteral("y\r\nt\r\nd")},
            {QStringLiteral("DENIAL_REASON"), QStringLiteral("\r\nDrága")},
            {QStringLiteral("DATE_VALUE"), QDate(2026, 12, 20)}};
}

} // namespace

TEST(ChecklistPrint, EachJobCountsByItsOwnStateAndOtherStatesOnlyInAll)
{
    // A second item with a single refused job, so the deny totals get their amount from another
    // item than the other states do.
    const QVariantMap refused{{QStringLiteral("NETTO"), QStringLiteral("1000")},
                              {QStringLiteral("BRUTTO"), QStringLiteral("1270")},
                              {QStringLiteral("REALIZE"), QStringLiteral("n")}};
    // The empty map stands for an item without jobs and must add nothing. All net is 32000.50 +
    // 45000 + 8000.25 + 1000 = 86000.75; the 45000 of state "t" is in that sum but in none of the
    // totals by state.
    const TChecklistJobTotals t = SumChecklistJobAmounts({itemWithJobs(), refused, QVariantMap()});
    EXPECT_EQ(t.allNetto.ToString(2), QStringLiteral("86000.75"));
    EXPECT_EQ(t.allBrutto.ToString(2), QStringLiteral("109220.96"));
    EXPECT_EQ(t.realizeNetto.ToString(2), QStringLiteral("32000.50"));
    EXPECT_EQ(t.realizeBrutto.ToString(2), QStringLiteral("40640.64"));
    EXPECT_EQ(t.delayNetto.ToString(2), QStringLiteral("8000.25"));
    EXPECT_EQ(t.denyBrutto.ToString(2), QStringLiteral("1270.00"));
    EXPECT_EQ(ParseChecklistAmount(QStringLiteral("nincs")).ToString(2), QStringLiteral("0.00")) << "no amount counts 0";
}

TEST(ChecklistPrint, TheOutputRowKeepsTheJobLinesWithSemicolonsForCarriageReturns)
{
    const QMap<int, QString> row = ChecklistOutputRow(itemWithJobs(), &dateText);
    // QMap returns its keys in ascending order, so this checks which columns are present and not
    // the order of writing. Keys are 1-based column numbers, hence the gap from 3 to 6 for C to F.
    EXPECT_EQ(row.keys(), (QList<int>{1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18})) << "C to F are not written";
    EXPECT_EQ(row.value(1), QStringLiteral("1/02"));
    // Only the carriage return is replaced; the line feed stays, so the text still breaks into one
    // line per job. The last job has no CR after it and gets no semicolon.
    EXPECT_EQ(row.value(9), QStringLiteral("Fékbetét csere;\nFéktárcsa csere;\nFékfolyadék"));
    EXPECT_EQ(row.value(13), QStringLiteral("y;\nt;\nd"));
    // The empty first line survives as ";", which keeps the reason on the second line, next to the
    // second job.
    EXPECT_EQ(row.value(18), QStringLiteral(";\nDrága"));
    EXPECT_EQ(row.value(15), QStringLiteral("2026.12.20."));
    EXPECT_EQ(ChecklistOutputRow({{QStringLiteral("DATE_VALUE"), QStringLiteral("nem")}}, &dateText).value(15), QString());
}

TEST(ChecklistPrint, TheKeySheetsComeInTheirOrderWithDatesAsTextAndTotalsAsNumbers)
{
    const QVariantMap basic{{QStringLiteral("KM_NO"), 61250},
                            {QStringLiteral("FIRST_INSTALL_DATE"), QDate(2019, 3, 4)},
                            {QStringLiteral("OWNER_NAME"), QStringLiteral("Nagy Éva")},
                            {QStringLiteral("OWNER_TEL"), QStringLiteral("+36 1 234 5678")}};
    const TChecklistPairs vehicle = ChecklistVehiclePairs(basic, &dateText);
    // An assertion that ends the test, because the at() calls below need these indexes to exist.
    ASSERT_EQ(vehicle.size(), 12);
    // The mileage goes in as an integer and comes out as text, under another key than the field it
    // was read from.
    EXPECT_EQ(vehicle.at(5), qMakePair(QStringLiteral("MILEAGE"), QVariant(QStringLiteral("61250"))));
    EXPECT_EQ(vehicle.at(6), qMakePair(QStringLiteral("FIRST_REGIST_DATE"), QVariant(QStringLiteral("2019.03.04."))));
    EXPECT_EQ(vehicle.at(7).second.toString(), QString()) << "no date, no text";
    EXPECT_EQ(vehicle.at(11).first, QStringLiteral("RADIO_CODE"));
    const TChecklistPairs owner = ChecklistPartyPairs(basic, QStringLiteral("OWNER"));
    ASSERT_EQ(owner.size(), 6);
    EXPECT_EQ(owner.first(), qMakePair(QStringLiteral("OWNER_NAME"), QVariant(QStringLiteral("Nagy Éva"))));
    EXPECT_EQ(owner.last(), qMakePair(QStringLiteral("OWNER_TEL"), QVariant(QStringLiteral("+36 1 234 5678"))));
    TChecklistPrintNames names;
    names.status = QStringLiteral("Lezárt");
    const TChecklistPairs other = ChecklistOtherPairs(basic, {{QStringLiteral("BODY_CONDITION07"), QStringLiteral("o#o")}},
                                                      names, SumChecklistJobAmounts({itemWithJobs()}), &dateText);
    // The sum follows the blocks of the sheet. The third block covers indexes 16 to 28, the fourth
    // ends at 33 with the status name, and the eight totals fill 34 to 41.
    ASSERT_EQ(other.size(), 8 + 8 + 13 + 5 + 8);
    EXPECT_EQ(other.at(22), qMakePair(QStringLiteral("BODY_CONDITION07"), QVariant(QStringLiteral("o#o"))));
    EXPECT_EQ(other.at(33), qMakePair(QStringLiteral("STATUS_NAME"), QVariant(QStringLiteral("Lezárt"))));
    EXPECT_EQ(other.at(34).first, QStringLiteral("ALL_NETTO"));
    // The totals must stay numbers so that formulas in the workbook can calculate with them.
    EXPECT_EQ(other.at(34).second.metaType().id(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(other.at(36).second.toDouble(), 32000.5) << "REALIZE_NETTO";
    EXPECT_EQ(other.last().first, QStringLiteral("DELAY_BRUTTO"));
}

TEST(ChecklistPrint, ThePdfNameIsAPlainNameWhateverThePlateHolds)
{
    // A fixed time with one-digit hour, minute and second shows the zero padding: 9:05:07 becomes
    // 090507.
    const QDateTime when(QDate(2026, 12, 20), QTime(9, 5, 7));
    EXPECT_EQ(ChecklistPdfName(QStringLiteral("ABC-123"), when), QStringLiteral("echeck-ABC-123-20261220090507.pdf"));
    // Dots, slashes and the space are dropped while letters and the hyphen of the first plate
    // stay, so a plate can't move the PDF to another folder.
    EXPECT_EQ(ChecklistPdfName(QStringLiteral("../x/ Y"), when), QStringLiteral("echeck-xY-20261220090507.pdf"));
}
