// The tyre-storage label sheets: the label size and its rounding, the presets, the label
// records and band heights without widgets; and the window against the reference server
// with a stored set of the test's own: the sheet read from and kept in the profile, a
// preset chosen with the keys, the labels laid out down the columns after the positions
// already used, and the printer kept only with "Save options".

#include "../documents/documentstestsupport.h"
#include "chooserfixture.h"

#include "base/datetext.h"
#include "controls/znumedit.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "rpc/memtable.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "serviceadmin/core/tyrelabels.h"
#include "serviceadmin/tyres/tyrelabelprint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace qiro::serviceadmin;
using qiro::report::MmToUnits;
using qiro::report::TBandElement;
using qiro::report::TReportItem;

namespace {

// Halves go to the even neighbour, so 95.5 and 96.5 both give 96, and 52.5 gives 52 where ordinary
// rounding would give 53. The label sizes below depend on this.
TEST(TyreLabelRules, LabelSizeRoundsHalvesToTheEvenMillimetre)
{
    struct Case
    {
        double value, rounded;
    };
    // The negative half goes to -2 and 0.5 to 0, both even. The last value is a sum that comes to
    // 52.5; it must give 52 like the literal, whether or not the addition leaves an error in the
    // last bits.
    for (const Case c : {Case{95.5, 96}, {96.5, 96}, {53.4, 53}, {52.5, 52}, {19.8, 20}, {0.5, 0}, {-1.5, -2},
                         {67.5, 68}, {0.1 + 0.2 + 52.2, 52}})
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;

    struct SheetCase
    {
        TLabelSheet sheet;
        double width, height;
    };
    // Keeps the margins and the paper of the default sheet and spoils only the counts. With one
    // column and one row no space between labels is taken off, so the whole 154 - 14 = 140 mm by
    // 125 - 10 = 115 mm inside the margins is one label.
    TLabelSheet damaged;
    damaged.columns = 0;
    damaged.rows = -3;
    const SheetCase sheets[] = {
        {LabelPresets().at(0).sheet, 96, 53},  // (210 - 9 - 5 - 5) / 2 = 95.5, (297 - 9 - 5 - 16) / 5 = 53.4
        {LabelPresets().at(4).sheet, 53, 25},  // the 125 x 155 sheet
        {TLabelSheet(), 68, 20},               // first use: 67.5 and 19.8
        {damaged, 140, 115},                   // counts below 1 count as 1
    };
    // The rounded size of a single label is compared, after the margins and the spaces between
    // labels are taken off the paper.
    for (const SheetCase &c : sheets) {
        const TLabelSize size = LabelSize(c.sheet);
        EXPECT_EQ(size.width, c.width) << c.sheet.paperWidth;
        EXPECT_EQ(size.height, c.height) << c.sheet.paperLength;
    }
}

// The profile stores a preset by its caption, so finding it again rests on the caption's text and
// on the order of the list.
TEST(TyreLabelRules, PresetsAreFoundByTheBeginningOfTheirCaption)
{
    ASSERT_EQ(LabelPresets().size(), 5);
    // A locked preset closes the sheet's edits in the window; the first and the last leave them
    // open.
    EXPECT_FALSE(LabelPresets().at(0).locked);
    EXPECT_TRUE(LabelPresets().at(1).locked && LabelPresets().at(2).locked && LabelPresets().at(3).locked);
    EXPECT_FALSE(LabelPresets().at(4).locked);
    // The caption of this preset says 153 mm and its sheet is 155 mm long, so neither can be
    // worked out from the other.
    EXPECT_EQ(LabelPresets().at(4).sheet.paperLength, 155);
    EXPECT_EQ(LabelPresets().at(4).sheet.paperWidth, 125);
    struct Case
    {
        const char *stored;
        int index;
    };
    // The stored text has to be the beginning of a caption, in either case of letters, and the
    // first match wins: "FORMAT A4" gives 1 though preset 2 begins the same way, and "format a4 -
    // 105" is long enough to give 2. A text longer than the caption finds nothing, and neither
    // does an empty one, although every caption begins with it.
    for (const Case c : {Case{"Format 125x154mm - 56x26mm, 10 pcs", -1}, {"", -1}, {"manual", 0},
                         {"FORMAT A4", 1}, {"format a4 - 105", 2}, {"Format A5 - 56x26mm, 10 pcs", 3},
                         {"Format 125x153mm - 56x26mm, 10 pcs", 4}, {"Format A4 - 70x37mm, 24 pcs and more", -1}})
        EXPECT_EQ(FindLabelPreset(QString::fromUtf8(c.stored)), c.index) << c.stored;
}

// Labels follow the wheel order FL, FR, RL, RR. A wheel without a depth gets no label and leaves
// no gap, whereas the blank positions at the start are labels of their own.
TEST(TyreLabelRules, OneLabelPerMeasuredWheelAfterTheBlankPositions)
{
    const QStringList positions{QStringLiteral("FL"), QStringLiteral("FR"), QStringLiteral("RL"), QStringLiteral("RR")};
    TTyreLabelSource front;
    front.voucherNo = QStringLiteral("GT/2026/17");
    front.plate = QStringLiteral("NFR-311");
    front.location = QStringLiteral("G-12-03");
    front.payer = QStringLiteral("Kiss Anna");
    front.voucherDate = QStringLiteral("2026.10.28.");
    front.depths[WheelFL] = QStringLiteral("6.5");
    front.depths[WheelFR] = QStringLiteral("6.4");
    // Copied after front is filled, so both share the voucher's data. FL is cleared and RL was
    // never set, which leaves FR and RR and tests gaps both before and between measured wheels.
    TTyreLabelSource rear = front;
    rear.depths[WheelFL].clear();
    rear.depths[WheelFR] = QStringLiteral("7");
    rear.depths[WheelRR] = QStringLiteral("5");
    struct Case
    {
        const TTyreLabelSource *source;
        double blanks;
        QStringList positions; // "-" for a blank one
    };
    // A fraction of a position is dropped: 2.5 gives two blanks. A negative count gives none, so
    // -2 yields the same list as 0.
    const Case cases[] = {
        {&front, 0, {QStringLiteral("FL"), QStringLiteral("FR")}},
        {&front, 3, {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("FL"),
                     QStringLiteral("FR")}},
        {&front, 2.5, {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("FL"), QStringLiteral("FR")}},
        {&front, -2, {QStringLiteral("FL"), QStringLiteral("FR")}},
        {&rear, 1, {QStringLiteral("-"), QStringLiteral("FR"), QStringLiteral("RR")}},
    };
    for (const Case &c : cases) {
        const QList<TTyreLabel> labels = TyreLabels(*c.source, c.blanks, positions);
        QStringList got;
        // Blank labels become "-", and the others lose the fixed "Position : " in front, so the
        // lists compare as plain wheel names.
        for (const TTyreLabel &l : labels)
            got << (l.Blank() ? QStringLiteral("-") : l.position.mid(QStringLiteral("Position : ").size()));
        EXPECT_EQ(got, c.positions) << c.blanks;
    }
    const QList<TTyreLabel> labels = TyreLabels(rear, 0, positions);
    ASSERT_EQ(labels.size(), 2);
    // With FL and RL missing the list is FR, RR, so index 1 is the right rear wheel with its depth
    // 5.
    const TTyreLabel &l = labels.at(1);
    EXPECT_EQ(l.position, QStringLiteral("Position : RR"));
    EXPECT_EQ(l.state, QStringLiteral("Stav : 5"));
    // The barcode text is the plate between asterisks, not the voucher number.
    EXPECT_EQ(l.barcode, QStringLiteral("*NFR-311*"));
    EXPECT_EQ(l.voucherNo, QStringLiteral("GT/2026/17"));
    EXPECT_EQ(l.location, QStringLiteral("G-12-03"));
    EXPECT_EQ(l.payer, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(l.voucherDate, QStringLiteral("2026.10.28."));
}

// Heights are in tenths of a millimetre: (25 + 4) x 10 = 290 with the row space, 25 x 10 = 250
// without it.
TEST(TyreLabelRules, TheLastLabelOfAColumnHasNoRowSpaceBelow)
{
    // Rows 5, labels 25 mm high with 4 mm between them: labels 5 and 10 end a column.
    for (int count = 1; count <= 11; ++count)
        EXPECT_EQ(LabelBandHeight(count, 5, 25, 4), count % 5 == 0 ? 250 : 290) << count;
    // With a single row each label ends its column, so none has the 4.5 mm below it.
    EXPECT_EQ(LabelBandHeight(3, 1, 20, 4.5), 200);
    EXPECT_EQ(LabelBandHeight(3, 0, 20, 4.5), 200); // a damaged count is 1
    // The first of two rows keeps its space, and the half millimetre survives: (20 + 4.5) x 10 =
    // 245.
    EXPECT_EQ(LabelBandHeight(1, 2, 20, 4.5), 245);
}

// Runs the label window in an admin session against fake printers. Each test seeds its own tyre
// set, opens the window through PrintTyreStorageLabelsOfVoucher and then reads from the server
// what the window stored.
class TyreLabelWindow : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Set returns the backend it replaces, and that one is kept for TearDown. The fakes are in
        // place before any window can ask for the list of printers.
        m_previousPrinters = TPrinterBackend::Set(&printers);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        // The backend in use points at a member of this fixture, so it must be exchanged before
        // the fixture is destroyed.
        TPrinterBackend::Set(m_previousPrinters);
        ChooserSessionTest::TearDown();
    }

    // A stored set of the test's own on the demo vehicle NFR-311; an empty depth is null.
    void seedSet(int id, const QStringList &depths)
    {
        // The depths are put into the SQL as text, in the order FL, FR, RL, RR. The list needs
        // exactly four entries, one for each column of the insert below; an empty one becomes
        // null, a wheel not measured.
        QStringList values;
        for (const QString &d : depths)
            values << (d.isEmpty() ? QStringLiteral("null") : d);
        // The id is also the serial number and the key of the rows below. These are plain inserts,
        // so each test brings an id of its own.
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, "
                                 "movetype, voucher_date, site_id, car_id) values (%1, 'GTT', 2026, %1, 6, 20, "
                                 "'2026-11-03 10:15:00', 1, 21)")
                      .arg(id));
        // The storage place is kept inside the memo text. For 94872 the memo is " Locator =
        // T-07-94872", and the label is expected to show "T-07-94872".
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, memo) values (%1, %1, "
                                 "1, 4, ' Locator = T-07-%1')")
                      .arg(id));
        serverSql(QStringLiteral("insert into storemove_memo (storemove_memo_id, voucher_id, item_no, memo, tire_state_fl, "
                                 "tire_state_fr, tire_state_rl, tire_state_rr) values (%1, %1, 2, 'teszt', %2)")
                      .arg(id)
                      .arg(values.join(u',')));
    }

    QString profile(const char *key)
    {
        return serverValue(QStringLiteral("select str_value from user_profile where section = 'STICKER' and "
                                          "profile_key = '%1'")
                               .arg(QLatin1String(key)));
    }

    // The old number is selected first, so that typing replaces it. The Tab matters as much as the
    // digits: the label size is worked out when the edit is left.
    static void typeNumber(TZCustomNumEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // On its box, which a wide check box does not have in its middle.
    static void clickBox(QCheckBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // The report items of a kind, or the texts that begin with the prefix.
    static QList<TReportItem> items(Tfrm_gumitarolas_print_label *w, const QString &prefix,
                                    TBandElement::Kind kind = TBandElement::Text)
    {
        QList<TReportItem> found;
        // The report does not exist until the first print, so asking earlier gives an empty list.
        if (!w->QuickRep1)
            return found;
        // The prefix counts for texts alone; for pictures every item of the kind is returned.
        for (const TReportItem &i : w->QuickRep1->Items())
            if (i.kind == kind && (kind != TBandElement::Text || i.text.startsWith(prefix)))
                found << i;
        return found;
    }

    // The tests rely on its list ending at index 2, which the End key picks, and on its default
    // index. It also records what was printed.
    doctest::FakePrinters printers;

private:
    TPrinterBackend *m_previousPrinters = nullptr;
};

// With nothing stored the window shows the default sheet, and no preset is selected because no
// caption was saved.
TEST_F(TyreLabelWindow, FirstUseShowsTheDefaultSheetWithoutAPresetAndKeepsItWithoutThePrinter)
{
    seedSet(94871, {QStringLiteral("6.5"), QStringLiteral("6.5"), QStringLiteral("5"), QStringLiteral("5")});
    bool shown = false;
    // The lambda runs while the window is open modally inside the call further down. An ASSERT in
    // it leaves the lambda alone and not the test, so answered() and the flag are checked again
    // after the call.
    choosertest::OnModal<Tfrm_gumitarolas_print_label> answer([&](Tfrm_gumitarolas_print_label *w) {
        shown = true;
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Label sticks printing"));
        EXPECT_EQ(w->cbox_label_size->currentIndex(), -1);
        EXPECT_EQ(w->ce_length->Value(), 125);
        EXPECT_EQ(w->ce_width->Value(), 154);
        EXPECT_EQ(w->ce_margin_right->Value(), 9);
        EXPECT_EQ(w->ce_columns->Value(), 2);
        EXPECT_EQ(w->ce_rows->Value(), 5);
        // (154 - 14 - 5) / 2 = 67.5 goes to 68 and (125 - 10 - 16) / 5 = 19.8 to 20.
        EXPECT_EQ(w->ce_width_label->Value(), 68);
        EXPECT_EQ(w->ce_height_label->Value(), 20);
        EXPECT_TRUE(w->ce_length->isEnabled());
        EXPECT_TRUE(w->chk_print_logo->isChecked());
        EXPECT_TRUE(w->chk_save_options->isChecked());
        EXPECT_EQ(w->chk_save_options->text(), QStringLiteral("Save options"));
        EXPECT_EQ(w->chk_print_logo->text(), QStringLiteral("Tisknout logo"));
        EXPECT_EQ(w->cb_printers->currentIndex(), printers.defaultIndex);
        // A narrower paper: the label width follows when the edit is left.
        typeNumber(w->ce_width, QStringLiteral("150"));
        // (150 - 14 - 5) / 2 = 65.5, which goes to the even 66.
        EXPECT_EQ(w->ce_width_label->Value(), 66);
        clickBox(w->chk_print_logo);
        clickBox(w->chk_save_options);
        EXPECT_FALSE(w->chk_print_logo->isChecked() || w->chk_save_options->isChecked());
        // Cancel means that nothing is printed; the sheet is stored all the same, as the profile
        // checks below show.
        QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
    });
    // The result says that the voucher was found and the window shown. It is true although the
    // window was cancelled.
    ASSERT_TRUE(PrintTyreStorageLabelsOfVoucher(94871)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(answer.answered() && shown);
    // The typed width and the cleared logo box are stored although "Save options" is off; that box
    // decides about the printer alone, whose key stays unwritten.
    EXPECT_EQ(profile("paper_width"), QStringLiteral("150"));
    EXPECT_EQ(profile("paper_length"), QStringLiteral("125"));
    EXPECT_EQ(profile("margin_right"), QStringLiteral("9"));
    EXPECT_EQ(profile("rows"), QStringLiteral("5"));
    EXPECT_EQ(profile("row_space"), QStringLiteral("4"));
    EXPECT_EQ(profile("ownlogo"), QStringLiteral("0"));
    EXPECT_EQ(profile("printerindex"), QStringLiteral("<none>"));
}

TEST_F(TyreLabelWindow, APresetChosenWithTheKeysPrintsDownTheColumnsAfterTheUsedPositions)
{
    // Four different depths, so that a state printed for the wrong wheel could not pass for the
    // right one.
    seedSet(94872, {QStringLiteral("6.5"), QStringLiteral("6.4"), QStringLiteral("5"), QStringLiteral("5.1")});
    QList<QList<QRectF>> runs;
    QStringList states;
    choosertest::OnModal<Tfrm_gumitarolas_print_label> answer([&](Tfrm_gumitarolas_print_label *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The last preset: 125 x 155 mm, labels of 53 x 25 mm, the edits open.
        w->cbox_label_size->setFocus();
        // The key has to have the same effect as a choice from the list: the preset's numbers go
        // into the edits and the label size follows.
        QTest::keyClick(w->cbox_label_size, Qt::Key_End);
        EXPECT_EQ(w->cbox_label_size->currentIndex(), 4);
        EXPECT_EQ(w->ce_length->Value(), 155);
        EXPECT_EQ(w->ce_width->Value(), 125);
        EXPECT_EQ(w->ce_width_label->Value(), 53);
        EXPECT_EQ(w->ce_height_label->Value(), 25);
        EXPECT_TRUE(w->ce_length->isEnabled());
        // Three positions are used up already, so printing starts at the fourth and the table gets
        // 3 + 4 records.
        typeNumber(w->ce_start_from, QStringLiteral("3"));
        // Printing twice from the same window shows that the second run starts afresh and adds
        // nothing to the first.
        for (int run = 0; run < 2; ++run) {
            // The printer dialog opens inside the click on Print, so its answer has to be ready
            // before that click, anew for each run.
            choosertest::OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *d) {
                d->cb_printers->setFocus();
                QTest::keyClick(d->cb_printers, Qt::Key_End);
                QTest::mouseClick(d->b_printer, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_print, Qt::LeftButton);
            ASSERT_TRUE(print.answered());
            QList<QRectF> plates;
            // The barcode's text begins with an asterisk, so this prefix finds the plate texts
            // alone, one for each label that is not blank.
            for (const TReportItem &i : items(w, QStringLiteral("NFR-311")))
                plates << i.rect;
            runs << plates;
            // Blank positions carry no barcode, hence 4 and not 7. The logo box is ticked, but no
            // logo picture is set in this test.
            EXPECT_EQ(items(w, QString(), TBandElement::Picture).size(), 4) << "the barcodes, no logo";
        }
        // The printer picked in the dialog is carried back to the window, which is how it reaches
        // the profile.
        EXPECT_EQ(w->cb_printers->currentIndex(), 2);
        // Still 7 after two runs: the table is filled anew for each print.
        ASSERT_EQ(w->mem_print->RecordCount(), 7);
        for (int i = 0; i < 7; ++i)
            states << w->mem_print->ValueAt(i, w->mem_print->FindField(QStringLiteral("STATE"))).toString();
        // Record 3 is the first one after the three blanks.
        EXPECT_EQ(w->mem_print->ValueAt(3, w->mem_print->FindField(QStringLiteral("BARCODE"))).toString(),
                  QStringLiteral("*NFR-311*"));
        EXPECT_EQ(w->mem_print->ValueAt(3, w->mem_print->FindField(QStringLiteral("LOCATION"))).toString(),
                  QStringLiteral("T-07-94872"));
        // The voucher's date without its time of day, as the program writes dates.
        EXPECT_EQ(w->mem_print->ValueAt(3, w->mem_print->FindField(QStringLiteral("VOUCHER_DATE"))).toString(),
                  qiro::ShortDateText(QDate(2026, 11, 3)));
        EXPECT_EQ(items(w, QStringLiteral("Position : FL")).size(), 1);
        QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
    });
    ASSERT_TRUE(PrintTyreStorageLabelsOfVoucher(94872)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(printers.printed.size(), 2);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.at(0), runs.at(1)) << "both runs alike";
    ASSERT_EQ(runs.at(0).size(), 4);
    // Positions 4 and 5 down the first column (29 mm a label with its row space), 6 and 7
    // at the top of the second one, 9 + 53 + 5 mm from the left edge.
    struct Expected
    {
        double leftMm, topMm;
    };
    // The corners of labels 4 to 7 in print order. A column holds five labels, so two fit below
    // the used positions, at 9 + 87 = 96 mm and 9 + 116 = 125 mm, and the next two start the
    // second column at 67 mm.
    const Expected expected[] = {{9, 9 + 3 * 29}, {9, 9 + 4 * 29}, {9 + 53 + 5, 9}, {9 + 53 + 5, 9 + 29}};
    for (int i = 0; i < 4; ++i) {
        // 13.4 and 7.6 mm are the plate's place within its label, so the first plate is expected
        // at 22.4 mm from the left and 103.6 mm from the top. The tolerance of 1.5 units leaves
        // room for rounding positions and sizes to whole units.
        EXPECT_NEAR(runs.at(0).at(i).left(), MmToUnits(expected[i].leftMm + 13.4), 1.5) << i;
        EXPECT_NEAR(runs.at(0).at(i).top(), MmToUnits(expected[i].topMm + 7.6), 1.5) << i;
    }
    // A blank position is a record with empty fields, which keeps its place on the sheet without
    // printing anything.
    EXPECT_EQ(states.mid(0, 3), QStringList({QString(), QString(), QString()}));
    EXPECT_TRUE(states.at(3).startsWith(QStringLiteral("Stav : 6"))) << states.at(3).toStdString();
    // The preset is stored by its full caption. The printer is stored here because "Save options"
    // stayed ticked.
    EXPECT_EQ(profile("sticker"), QStringLiteral("Format 125x153mm - 56x26mm, 10 pcs"));
    EXPECT_EQ(profile("paper_length"), QStringLiteral("155"));
    EXPECT_EQ(profile("margin_left"), QStringLiteral("9"));
    EXPECT_EQ(profile("printerindex"), QStringLiteral("2"));
    EXPECT_EQ(profile("ownlogo"), QStringLiteral("1"));
}

// Stored numbers win over the preset's own, even when the preset is locked and the user could not
// have typed them.
TEST_F(TyreLabelWindow, AStoredLockedPresetKeepsTheStoredNumbersAndDeleteClearsThePrinter)
{
    seedSet(94873, {QStringLiteral("7"), QStringLiteral("7.2"), QString(), QString()});
    // Written before the window opens, since it reads them while opening. The caption is shortened
    // and in small letters, the margin has a decimal comma, and the printer's index is beyond the
    // list.
    for (const auto &[key, value] : {std::pair{"sticker", "format a4 - 105"}, {"paper_length", "290"},
                                     {"margin_top", "9,5"}, {"columns", "3"}, {"printerindex", "7"}})
        dm->ProfileWriteString(QStringLiteral("STICKER"), QString::fromLatin1(key), QString::fromLatin1(value));
    int records = -1;
    QStringList positions;
    choosertest::OnModal<Tfrm_gumitarolas_print_label> answer([&](Tfrm_gumitarolas_print_label *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        EXPECT_EQ(w->cbox_label_size->currentIndex(), 2);
        EXPECT_EQ(w->ce_length->Value(), 290);
        EXPECT_EQ(w->ce_margin_top->Value(), 9.5);
        EXPECT_EQ(w->ce_columns->Value(), 3);
        // The lock closes the sheet's edits but not the starting position, which depends on the
        // sheet in hand and not on the format.
        EXPECT_FALSE(w->ce_length->isEnabled());
        EXPECT_FALSE(w->ce_columns->isEnabled());
        EXPECT_TRUE(w->ce_start_from->isEnabled());
        // A stored printer beyond the list gives the default one.
        EXPECT_EQ(w->cb_printers->currentIndex(), printers.defaultIndex);
        // Cancelling the printer dialog stops the print, yet the label records are already made by
        // then, so they can be read below.
        choosertest::OnModal<Tfrm_choose_printer> print(
            [&](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_cancel, Qt::LeftButton); });
        QTest::mouseClick(w->btn_print, Qt::LeftButton);
        EXPECT_TRUE(print.answered());
        records = w->mem_print->RecordCount();
        for (int i = 0; i < records; ++i)
            positions << w->mem_print->ValueAt(i, w->mem_print->FindField(QStringLiteral("POSITION"))).toString();
        w->cb_printers->setFocus();
        // Delete leaves no printer selected; this is stored as -1, which differs from a key never
        // written.
        QTest::keyClick(w->cb_printers, Qt::Key_Delete);
        EXPECT_EQ(w->cb_printers->currentIndex(), -1);
        // Escape closes the window and keeps the options too, as Cancel does.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ASSERT_TRUE(PrintTyreStorageLabelsOfVoucher(94873)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(records, 2);
    EXPECT_EQ(positions, QStringList({QStringLiteral("Position : FL"), QStringLiteral("Position : FR")}));
    EXPECT_TRUE(printers.printed.isEmpty());
    // The shortened caption is replaced by the full one, and the margin read as "9,5" is written
    // back with a point.
    EXPECT_EQ(profile("sticker"), QStringLiteral("Format A4 - 105x42.3mm, 14 pcs"));
    EXPECT_EQ(profile("paper_length"), QStringLiteral("290"));
    EXPECT_EQ(profile("margin_top"), QStringLiteral("9.5"));
    EXPECT_EQ(profile("printerindex"), QStringLiteral("-1"));
}

TEST_F(TyreLabelWindow, TheLogoShowsOnTheSetsLabelsOnlyWhileTicked)
{
    // A logo twice as wide as high in the print pictures, named by "inv_logo".
    QTemporaryDir dir;
    // The 2 to 1 shape matters: fitted to the width of its box the logo has to be half as high as
    // wide, so a stretched one would show.
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("tyrelogo.png"))));
    session->GetCopy()->WriteToServer(dir.filePath(QStringLiteral("tyrelogo.png")), QStringLiteral("bmp/"),
                                      QStringLiteral("tyrelogo.png"));
    // The new row takes the next free id, so it cannot collide with a parameter already there.
    serverSql(QStringLiteral("insert into system_params (param_id, code, str_value) select max(param_id) + 1, "
                             "'inv_logo', 'tyrelogo.png' from system_params"));
    // The session from SetUp began before the logo's parameter existed; the second login starts
    // one that knows it.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // One measured wheel gives one label, so each picture found belongs to it.
    seedSet(94874, {QStringLiteral("6"), QString(), QString(), QString()});
    QList<int> pictures;
    QList<QRectF> logos;
    choosertest::OnModal<Tfrm_gumitarolas_print_label> answer([&](Tfrm_gumitarolas_print_label *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        ASSERT_FALSE(w->logo.isNull());
        // Fitted into its 15 x 9.4 mm box: as wide as the box, half as high.
        EXPECT_EQ(w->logoBox.width(), int(std::lround(MmToUnits(15))));
        EXPECT_EQ(w->logoBox.height(), int(RoundHalfEven(w->logoBox.width() / 2.0)));
        // One blank position comes first, to prove that the logo is not drawn on it.
        typeNumber(w->ce_start_from, QStringLiteral("1"));
        for (int run = 0; run < 2; ++run) {
            choosertest::OnModal<Tfrm_choose_printer> print(
                [&](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
            QTest::mouseClick(w->btn_print, Qt::LeftButton);
            ASSERT_TRUE(print.answered());
            const QList<TReportItem> found = items(w, QString(), TBandElement::Picture);
            pictures << int(found.size());
            // Tells the logo from the barcode by its place: lower than the 9.4 mm box and starting
            // within 10 mm of the paper's left edge.
            for (const TReportItem &i : found)
                if (i.rect.height() < MmToUnits(9.4) && i.rect.left() < MmToUnits(10))
                    logos << i.rect;
            // Unticked between the runs, so the same window prints once with the logo and once
            // without it.
            if (run == 0)
                clickBox(w->chk_print_logo);
        }
        QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
    });
    ASSERT_TRUE(PrintTyreStorageLabelsOfVoucher(94874)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(answer.answered());
    // The barcode and the logo of the one label, none on the blank position; then the
    // barcode alone.
    EXPECT_EQ(pictures, QList<int>({2, 1}));
    // Both runs add to this list, so a single entry also proves that the second run drew no logo.
    ASSERT_EQ(logos.size(), 1);
    // The second position of the first-use sheet: 5 mm margins, 20 mm labels, 4 mm apart.
    EXPECT_NEAR(logos.at(0).left(), MmToUnits(5), 1.0);
    // The second label starts one label and one space further down: 5 + 20 + 4 = 29 mm.
    EXPECT_NEAR(logos.at(0).top(), MmToUnits(5 + 24), 1.0);
    EXPECT_EQ(profile("ownlogo"), QStringLiteral("0"));
}

TEST_F(TyreLabelWindow, NoVoucherOpensNothingAndAnUnknownOneIsReported)
{
    // Empties the record of what the login sent, so that the check below sees the requests of the
    // first call alone.
    takeSent();
    {
        // The handler is there for the bad case: if a window did open, it would be closed at once
        // and answered() would report it, instead of the test waiting for ever.
        choosertest::OnModal<Tfrm_gumitarolas_print_label> answer([](Tfrm_gumitarolas_print_label *w) { w->reject(); });
        PrintTyreStorageLabels(nullptr, 0);
        EXPECT_FALSE(answer.answered());
    }
    // Voucher 0 is turned away before the server is asked.
    EXPECT_TRUE(takeSent().isEmpty());
    {
        choosertest::OnModal<Tfrm_gumitarolas_print_label> answer([](Tfrm_gumitarolas_print_label *w) { w->reject(); });
        // No test seeds this id. The server is asked, finds nothing, and the call returns false
        // without opening the window.
        EXPECT_FALSE(PrintTyreStorageLabelsOfVoucher(94879));
        EXPECT_FALSE(answer.answered());
    }
    // One message for both calls together: the unknown voucher is reported, while voucher 0 passes
    // in silence.
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The options are stored by the window, so without one the profile stays empty.
    EXPECT_EQ(profile("sticker"), QStringLiteral("<none>"));
}

} // namespace
