// The voucher row engine: the placeholders of text items, the payment QR texts, page
// breaks with feet and repeated heads, alternate row colours, rows stretched to the
// page's foot, the closing block kept with the last item, growing texts pushing the
// items below them, and the big question window.

#include "chooserfixture.h"
#include "documentstestsupport.h"
#include "widgets/widgettestsupport.h"

#include "controls/zmessagedlg.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printerbackend.h"
#include "documents/print/bizform.h"
#include "documents/print/bizformmodul.h"
#include "documents/report/bandreport.h"

#include "base/jsondoc.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace {

// A document whose fields are a table; an unknown name answers "*ERR*".
class TableForm : public Tbiz_form
{
public:
    // Tests fill this before adding rows. A name put in with an empty text is a known field
    // without a value, which differs from a name left out.
    QHash<QString, QString> values;
    QString get_field_value(const QString &field, const QString &, const QString &, int length,
                            int decimals) override
    {
        if (field == QLatin1String("ARGS"))
            return QStringLiteral("L%1D%2").arg(length).arg(decimals);
        return values.value(field, QStringLiteral("*ERR*"));
    }
};

// The four measures are all plain integers in the order top, left, height, width, so a swapped
// pair would compile and only show up as wrong positions.
Tlabelproperty textItem(const QString &text, int top, int left, int height, int width, bool wrap = false)
{
    Tlabelproperty i;
    i.kind = QLatin1Char('C');
    i.text = text;
    i.top = top;
    i.left = left;
    i.height = height;
    i.width = width;
    i.wordWrap = wrap;
    return i;
}

// Attribute 0 is an ordinary row and 2 one that is stretched to the page's foot. The engine itself
// puts 1 on a head that it repeats after a page break.
TSorProperty row(const QString &name, int height, QList<Tlabelproperty> items = {}, int attribute = 0)
{
    TSorProperty r;
    r.name = name;
    r.height = height;
    r.attribute = attribute;
    r.items = items;
    return r;
}

QStringList names(const QList<TSorProperty> &rows)
{
    QStringList out;
    for (const TSorProperty &r : rows)
        out << r.name;
    return out;
}

} // namespace

TEST(BizFormTextTest, PlaceholdersExpandAsTheLayoutsWriteThem)
{
    // EMPTY is known but has no value, while NINCS is absent and answers "*ERR*". The cases below
    // depend on this difference.
    const QHash<QString, QString> values{{QStringLiteral("LAPSZAM"), QStringLiteral("2")},
                                         {QStringLiteral("EMPTY"), QString()},
                                         {QStringLiteral("A"), QStringLiteral("alma")},
                                         {QStringLiteral("B"), QStringLiteral("körte")},
                                         {QStringLiteral("ADOSZAM"), QStringLiteral("12345678-2-13")}};
    const auto value = [&](const QString &field, int length, int decimals) {
        // Echoes the length and decimals it was called with, so the defaults and the parsing of
        // the ~ parts can be read from the result.
        if (field == QLatin1String("ARGS"))
            return QStringLiteral("L%1D%2").arg(length).arg(decimals);
        return values.value(field, QStringLiteral("*ERR*"));
    };
    // Between the two @ signs stands the substitute for an unknown field: "-" is printed, and an
    // empty one drops the whole text, "Lap: " included. A ! drops the whole text when the value is
    // empty. After the name come ~length~decimals: left out they are 20 and 2, so ~7 gives L7D2,
    // while an empty or non-numeric part counts as 0. A text without any field gives an empty
    // result.
    const struct
    {
        const char *text, *expected;
    } cases[] = {
        {"Lap: #LAPSZAM#", "Lap: 2"},
        {"Lap: #NINCS#", "Lap: *ERR*"},
        {"Lap: #@@NINCS#", ""},
        {"#@-@NINCS#", "-"},
        {"#!EMPTY#", ""},
        {"Adószám: #!EMPTY# (magán)", ""},
        {"#!ADOSZAM#", "12345678-2-13"},
        {"#A# és #B# kosárban", "alma és körte kosárban"},
        {"#ARGS#", "L20D2"},
        {"Nettó: #ARGS~15~4# Ft", "Nettó: L15D4 Ft"},
        {"#ARGS~~#", "L0D0"},
        {"#ARGS~12~d#", "L12D0"},
        {"#ARGS~7#", "L7D2"},
        {"nincs benne mező", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpandLayoutText(QString::fromUtf8(c.text), value, 0), QString::fromUtf8(c.expected)) << c.text;
}

TEST(BizFormTextTest, PaymentQrTexts)
{
    // The account number is written in groups of four as people do; the payloads must carry it
    // without blanks.
    QHash<QString, QString> fields{{QStringLiteral("IBAN_NUMBER"), QStringLiteral("CZ65 0800 0000 1920 0014 5399")},
                                   {QStringLiteral("VARIABLE_SYMBOL"), QStringLiteral("2024000042")},
                                   {QStringLiteral("SWIFT_CODE"), QStringLiteral("GIBACZPX")}};
    QVariant skRequest;
    TQrPayloadInputs in;
    in.field = [&](const QString &f) { return fields.value(f, QStringLiteral("*ERR*")); };
    in.expand = [](const QString &t) { return QStringLiteral("expanded ") + t; };
    // Keeps the request and answers with a fixed text, so the test checks what would be encoded
    // and not the encoding.
    in.encodeSk = [&](const QVariant &r) {
        skRequest = r;
        return QStringLiteral("0004A000");
    };
    in.currencyIso = QStringLiteral("CZK");
    // The thousand separator has to go before the decimal comma becomes a dot: "1.234,50" turns
    // into "1234,50" and then "1234.50". The other order would leave two dots. An amount without
    // decimals stays as it is.
    const struct
    {
        const char *amount, *separator, *plain;
    } amounts[] = {{"1 234,50", " ", "1234.50"}, {"1,234.50", ",", "1234.50"}, {"1.234,50", ".", "1234.50"},
                   {"12\u00a0500,00", "\u00a0", "12500.00"}, {"99", " ", "99"}};
    for (const auto &a : amounts) {
        fields[QStringLiteral("FIZETENDO_BRUTTO")] = QString::fromUtf8(a.amount);
        in.thousandSeparator = QString::fromUtf8(a.separator);
        EXPECT_EQ(MakeQrPayload(QStringLiteral("CZ_QR_PAYMENT"), in),
                  QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:%1*CC:CZK*MSG:QR platba*X-VS:2024000042")
                      .arg(QString::fromUtf8(a.plain)))
            << a.amount;
        EXPECT_EQ(MakeQrPayload(QStringLiteral("SK_QR_PAYMENT"), in), QStringLiteral("0004A000"));
        // The request must carry the same plain amount as the Czech text, whatever separator the
        // user works with.
        EXPECT_EQ(JsonReadStr(skRequest, QStringLiteral("amount")), QString::fromUtf8(a.plain));
    }
    // The Slovak request names its values in the server's order.
    QStringList keys;
    const qiro::NamedValueDocument doc = qiro::documentOf(skRequest);
    for (int i = 0; i < doc.count(); ++i)
        keys << doc.name(i);
    // All nine names have to be there in this order, although the table has entries only for the
    // amount, the account, the variable symbol and the bank code.
    EXPECT_EQ(keys,
              (QStringList{QStringLiteral("amount"), QStringLiteral("currency"), QStringLiteral("payment_date"),
                           QStringLiteral("variable_symbol"), QStringLiteral("constant_symbol"),
                           QStringLiteral("specific_symbol"), QStringLiteral("memo"), QStringLiteral("iban"),
                           QStringLiteral("swift")}));
    EXPECT_EQ(JsonReadStr(skRequest, QStringLiteral("iban")), QStringLiteral("CZ6508000000192000145399"));
    EXPECT_EQ(JsonReadStr(skRequest, QStringLiteral("swift")), QStringLiteral("GIBACZPX"));
    // This kind is put together without the encoder, whose fixed answer would show here otherwise.
    EXPECT_EQ(MakeQrPayload(QStringLiteral("SK_QR_PAYMENT_TSSG"), in), QStringLiteral(";2024000042;Qiro;;"));
    // A text that is no known kind but contains a field goes through expand; the next one has no
    // field and is returned unchanged.
    EXPECT_EQ(MakeQrPayload(QStringLiteral("#VARIABLE_SYMBOL#"), in), QStringLiteral("expanded #VARIABLE_SYMBOL#"));
    EXPECT_EQ(MakeQrPayload(QStringLiteral("https://qiro.example/"), in), QStringLiteral("https://qiro.example/"));
    fields[QStringLiteral("VARIABLE_SYMBOL")] = QString();
    // An empty symbol keeps its tag with nothing behind it, and no "*ERR*" gets into the code.
    EXPECT_TRUE(MakeQrPayload(QStringLiteral("CZ_QR_PAYMENT"), in).endsWith(QStringLiteral("*X-VS:")));
}

// Gives the page tests one layout with round heights, so that the breaks can be worked out by
// hand. A page holds 1073 in the same units: with a head of 200 and items of 100, eight items fill
// 1000 and a foot of 60 still fits.
class BizFormPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layout.rows = {row(QStringLiteral("fej"), 200),
                       row(QStringLiteral("tetel"), 100, {textItem(QStringLiteral("#N#"), 10, 0, 20, 200)}),
                       row(QStringLiteral("tetel_fej"), 30),
                       row(QStringLiteral("osszesen"), 150),
                       row(QStringLiteral("lapalja"), 60, {textItem(QStringLiteral("lábléc"), 5, 0, 20, 200)}),
                       row(QStringLiteral("utolso_lapalja"), 60),
                       row(QStringLiteral("kitolt"), 100, {textItem(QStringLiteral("alá"), 5, 0, 20, 200)}, 2)};
        form.values[QStringLiteral("N")] = QStringLiteral("1");
    }
    Tbizform layout;
    TableForm form;
};

TEST_F(BizFormPageTest, TheNinthRowBreaksThePageUnderAStretchedFoot)
{
    // After the layout come the names of the head, the head of later pages, the items' header, the
    // back side, the foot and the last page's foot. An empty name means that the document has no
    // such row.
    form.begin_layout(layout, QStringLiteral("fej"), QStringLiteral("fej2"), QString(), QString(),
                      QStringLiteral("lapalja"), QStringLiteral("utolso_lapalja"));
    EXPECT_EQ(form.footHeight, 60);
    EXPECT_EQ(form.lastFootHeight, 60);
    form.add_row(QStringLiteral("fej"));
    for (int i = 0; i < 9; ++i)
        form.add_row(QStringLiteral("tetel"));
    form.lastPageMode = true;
    form.add_row(QStringLiteral("utolso_lapalja"), form.lastFootHeight);
    QStringList expected{QStringLiteral("fej")};
    for (int i = 0; i < 8; ++i)
        expected << QStringLiteral("tetel");
    // No second head in the layout: the first one heads the next page as well.
    expected << QStringLiteral("lapalja") << QStringLiteral("fej") << QStringLiteral("tetel")
             << QStringLiteral("utolso_lapalja");
    const QList<TSorProperty> &rows = form.Rows();
    ASSERT_EQ(names(rows), expected);
    const TSorProperty &foot = rows.at(9);
    // The head and eight items use 1000, and a ninth item with the foot would need 1160, so the
    // page closes. The foot takes the remaining 73 instead of its own 60, and its text moves down
    // by the same 13, from 5 to 18.
    EXPECT_EQ(foot.height, 73);
    EXPECT_EQ(foot.items.at(0).top, 18);
    EXPECT_EQ(rows.at(10).attribute, 1);
    // The second page holds the head and one item, 300 in all, so the closing foot is stretched to
    // 773.
    EXPECT_EQ(rows.last().height, 1073 - 300);
    // Two pages are finished, and the number already stands one ahead of them.
    EXPECT_EQ(form.pageNumber, 3);
}

TEST_F(BizFormPageTest, AlternateColoursStretchedRowsAndHeadersRepeated)
{
    form.begin_layout(layout, QStringLiteral("fej"), QStringLiteral("fej"), QStringLiteral("tetel_fej"), QString(),
                      QString(), QString());
    EXPECT_EQ(form.footHeight, 0);
    form.alternateRowColour = true;
    form.add_row(QStringLiteral("fej"));
    EXPECT_EQ(form.pageNumber, 2); // without feet the head counts the page
    for (int i = 0; i < 5; ++i)
        form.add_row(QStringLiteral("tetel"), 0, true);
    // An even number of rows already on the page gives grey and an odd number white. The head and
    // the header make two, so the first item is grey.
    QList<quint32> colours;
    for (const TSorProperty &r : form.Rows())
        if (r.name == QLatin1String("tetel"))
            colours << r.colour;
    // Page rows before each item: 2 (head, header), 3, 4, 5, 6.
    EXPECT_EQ(colours, (QList<quint32>{0xC0C0C0, 0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0xC0C0C0}));
    // The test added only the head and items; the header row between them was put in by the
    // engine.
    EXPECT_EQ(names(form.Rows()).mid(0, 3),
              (QStringList{QStringLiteral("fej"), QStringLiteral("tetel_fej"), QStringLiteral("tetel")}));
    // 730 used: three more items fit (1030), the ninth breaks and repeats head and header.
    for (int i = 0; i < 4; ++i)
        form.add_row(QStringLiteral("tetel"), 0, true);
    const QStringList all = names(form.Rows());
    // The head and header return without being asked for. Together with the item they use 200 + 30
    // + 100 = 330 of the new page.
    EXPECT_EQ(all.mid(all.size() - 3),
              (QStringList{QStringLiteral("fej"), QStringLiteral("tetel_fej"), QStringLiteral("tetel")}));
    // 330 used on the new page: a row stretched to the page's foot.
    form.add_row(QStringLiteral("kitolt"));
    const TSorProperty &stretched = form.Rows().last();
    EXPECT_EQ(stretched.height, 1073 - 330);
    // The row grows from 100 to 743 and its text moves down by the whole 643, to 648, so it keeps
    // its distance from the row's lower edge.
    EXPECT_EQ(stretched.items.at(0).top, 5 + 1073 - 330 - 100);
}

TEST_F(BizFormPageTest, TheClosingBlockTakesTheLastItemToTheNextPage)
{
    form.begin_layout(layout, QStringLiteral("fej"), QStringLiteral("fej"), QString(), QString(), QString(),
                      QString());
    form.add_row(QStringLiteral("fej"));
    for (int i = 0; i < 7; ++i)
        form.add_row(QStringLiteral("tetel"));
    // 900 used: the last item fits alone but not with the 150 of the totals.
    TBiz_group g(&form);
    // Adding to the group only collects rows; nothing is placed on the page before flush.
    g.add(QStringLiteral("osszesen"));
    g.add(QStringLiteral("nincs_ilyen_sor"));
    // The second name is not in the layout and adds no height, so only the 150 of the totals
    // count.
    EXPECT_EQ(g.Height(), 150);
    // While the group is set, its height is counted with the row being added: 900 + 100 + 150 =
    // 1150 is over 1073, so the break comes before the item. Alone it would end at 1000 and stay
    // on the old page.
    form.group = &g;
    form.add_row(QStringLiteral("tetel"));
    // The form holds a plain pointer to a local object, so it must not keep it beyond the group's
    // life.
    form.group = nullptr;
    g.flush();
    const QStringList all = names(form.Rows());
    EXPECT_EQ(all.mid(all.size() - 3),
              (QStringList{QStringLiteral("fej"), QStringLiteral("tetel"), QStringLiteral("osszesen")}));
    EXPECT_EQ(form.pageUsed, 200 + 100 + 150);
    // Flushing empties the group, so a second flush would have no rows to place again.
    EXPECT_TRUE(g.Rows().isEmpty());
}

TEST(BizFormFillTest, AGrowingTextPushesTheItemsBelowIt)
{
    // Fixed measures, 16 for a line and 7 for a character, make the wrapping independent of the
    // fonts installed.
    doctest::FixedMeasurer measurer(16, 7);
    doctest::MeasurerScope scope(&measurer);
    TableForm form;
    Tbizform layout;
    // A QR item names the kind of code in its text, and the engine replaces that name with the
    // payload. It sits at 200, outside the columns of the texts, so that it must not be pushed.
    Tlabelproperty qr;
    qr.kind = QLatin1Char('Q');
    qr.text = QStringLiteral("CZ_QR_PAYMENT");
    qr.top = 80;
    qr.left = 200;
    qr.height = qr.width = 60;
    qr.font.size = 2;
    layout.rows = {row(QStringLiteral("tetel"), 70,
                       {textItem(QStringLiteral("#HOSSZU#"), 10, 0, 20, 77, true),
                        textItem(QStringLiteral("mellette"), 10, 100, 20, 70),
                        textItem(QStringLiteral("alatta"), 40, 0, 20, 70), qr,
                        textItem(QStringLiteral("harmadik"), 80, 0, 20, 70)})};
    // Each word of ten characters is 70 wide and fits the 77 of the item, but two words with their
    // blank need 147. The text therefore wraps into three lines.
    form.values[QStringLiteral("HOSSZU")] = QStringLiteral("aaaaaaaaaa bbbbbbbbbb cccccccccc");
    form.values[QStringLiteral("IBAN_NUMBER")] = QStringLiteral("CZ65 0800");
    form.values[QStringLiteral("FIZETENDO_BRUTTO")] = QStringLiteral("10,00");
    form.values[QStringLiteral("VARIABLE_SYMBOL")] = QStringLiteral("42");
    form.begin_layout(layout, QString(), QString(), QString(), QString(), QString(), QString());
    form.add_row(QStringLiteral("tetel"));
    ASSERT_EQ(form.Rows().size(), 1);
    const TSorProperty &r = form.Rows().at(0);
    const Tlabelproperty &grown = r.items.at(0);
    EXPECT_EQ(grown.text.count(QLatin1Char('\n')), 2);
    // Three lines of 16 make 48, which is 28 more than the 20 of the layout. This 28 is what the
    // items underneath move by.
    EXPECT_EQ(grown.height, 48);
    EXPECT_EQ(r.items.at(1).top, 10);      // beside it: stays
    EXPECT_EQ(r.items.at(2).top, 40 + 28); // below it: pushed
    EXPECT_EQ(r.items.at(4).top, 80 + 28); // pushed on by the moved item above it
    EXPECT_EQ(r.items.at(3).top, 80);      // right of the moved item: stays
    EXPECT_TRUE(r.items.at(3).text.startsWith(QStringLiteral("SPD*1.0*ACC:CZ650800*AM:10")));
    // Besides the payload text the item must also have received the drawn code.
    EXPECT_FALSE(r.items.at(3).picture.isNull());
    // The row keeps its layout height, although the lowest text now starts at 108.
    EXPECT_EQ(r.height, 70);
}

TEST(BigQuestionTest, ButtonsSitCentredAndEachReturnsItsResult)
{
    {
        Tbigqfrm w;
        // Captioned as the program's questions are, not "Qiro2".
        EXPECT_EQ(w.windowTitle(), DlgTypeCaption(mtConfirmation));
        w.SetLines(QStringLiteral("Első sor"), QString(), QString(), true, false, false);
        w.SetButtons(QStringLiteral("Igen"), QStringLiteral("Nem"), QString());
        // The height with a single line shown, taken for the comparison with a window of three
        // lines further down.
        const int full = w.height();
        w.ArrangeRow();
        // The second button is centred in the window and the first ends 20 to its left. The third
        // has an empty caption and is hidden.
        EXPECT_EQ(w.ZButton2->x(), int(std::nearbyint(w.width() / 2.0 - w.ZButton2->width() / 2.0)));
        EXPECT_EQ(w.ZButton1->x() + w.ZButton1->width() + 20, w.ZButton2->x());
        EXPECT_TRUE(w.ZButton3->isHidden());
        EXPECT_TRUE(w.ZLabel2->isHidden());
        EXPECT_TRUE(w.ZLabel1->font().bold());
        Tbigqfrm three;
        three.SetLines(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), false, false, false);
        EXPECT_EQ(three.height() - full, 2 * 20); // two lines' height given back
    }
    // Has to be set up before the question is asked, because that call returns only when the
    // window has been closed.
    const std::unique_ptr<QObject> pressSecond(qiro::test::clickInNextModal(QStringLiteral("ZButton2")));
    // The results 6, 6 and 2 belong to the three captions in turn, so two buttons may share one.
    // Pressing the second must bring back its 6.
    EXPECT_EQ(BigQuestionText(nullptr, QStringLiteral("Kérdés"), QString(), QString(), false, false, false,
                              QStringLiteral("Igen"), QStringLiteral("Igen is"), QStringLiteral("Mégsem"), 6, 6, 2,
                              3),
              6);
    qiro::test::ModalAnswerer escape([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    // Escape brings 0, which is neither the 6 of "Igen" nor the 7 of "Nem", so leaving the window
    // is not taken for one of the visible answers.
    EXPECT_EQ(BigQuestionText(nullptr, QStringLiteral("Kérdés"), QString(), QStringLiteral("Hosszú harmadik sor"),
                              false, false, false, QStringLiteral("Igen"), QString(), QStringLiteral("Nem"), 6, 0, 7,
                              1),
              0);
}

// A document with a back side goes on both sides of the sheet, whichever print unit
// prints it; the next document prints as the printer is set again.
class BizFormPrintTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Set hands back the backend used so far, which is kept for TearDown. From here on
        // printing goes to the recorder and not to a real printer.
        previous = TPrinterBackend::Set(&printers);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        // The backend is shared by the whole program and the fake is a member of this fixture, so
        // the old one must be back before the fixture is destroyed.
        TPrinterBackend::Set(previous);
        ChooserSessionTest::TearDown();
    }
    doctest::FakePrinters printers;
    TPrinterBackend *previous = nullptr;
};

TEST_F(BizFormPrintTest, ADocumentWithABackSidePrintsOnBothSidesOfTheSheet)
{
    // The module is created here if need be; the last check reaches its report through Instance().
    ASSERT_TRUE(EnsureBizFormModul());
    Tbizform layout;
    layout.rows = {row(QStringLiteral("fej"), 200), row(QStringLiteral("hatlap"), 300),
                   row(QStringLiteral("tetel"), 100, {textItem(QStringLiteral("#N#"), 10, 0, 20, 200)})};
    // The order matters: the document without a back side comes second, so a two-sided setting
    // left over from the first would show.
    for (const bool back : {true, false}) {
        TableForm form;
        form.values[QStringLiteral("N")] = QStringLiteral("1");
        // The fifth name is the back side. It is the only difference between the two documents, so
        // it alone decides about printing on both sides.
        form.begin_layout(layout, QStringLiteral("fej"), QStringLiteral("fej"), QString(),
                          back ? QStringLiteral("hatlap") : QString(), QString(), QString());
        form.directPrint = true;
        form.printerIsDefault = true;
        form.add_row(QStringLiteral("fej"));
        form.add_row(QStringLiteral("tetel"));
        EXPECT_TRUE(form.do_print(1, QStringLiteral("Bizonylat"), QString())) << dialogs.messages().join(u'|').toStdString();
    }
    // One entry for each print, in the order of the loop.
    EXPECT_EQ(printers.duplex, (QList<bool>{true, false}));
    // The module's report is shared between documents, so its setting must also be off again after
    // the second one.
    EXPECT_FALSE(Tbiz_form_modul::Instance()->QuickRep1().Duplex);
}
