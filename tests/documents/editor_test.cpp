// The report editor and the print-format register against the reference server: a
// user opens a seeded format from the register, moves a label with the mouse, saves,
// and the voucher printed with the saved layout shows the label at its new place.
// Besides: snapping, frame arithmetic, resize limits, saving twice, deleting, and the
// register's export and import.

#include "chooserfixture.h"
#include "progresscaptions.h"
#include "documentstestsupport.h"

#include "documents/formats/formatdialogs.h"
#include "documents/formats/printformatregister.h"
#include "documents/formats/reporteditor.h"
#include "documents/print/bizformmodul.h"
#include "documents/report/reportunits.h"
#include "rpc/servercopy.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace choosertest;

namespace {

// Logs in and makes sure the print module exists before each test. Its helpers look at a format
// from three sides: the label in the editor's memory, the row stored on the server, and the
// printed page.
class EditorTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, as the login needs the server and session it prepares.
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(EnsureBizFormModul());
    }

    // The label of the row with that text, or null.
    static Tlabelproperty *labelOf(TRiportEditorForm &e, const QString &text, int *row = nullptr)
    {
        // Compares the whole text, placeholders included, and takes the first match from the top
        // row down. The pointer leads into the row's own list, so look the label up again after
        // labels or rows were added or removed.
        for (int r = 0; r < e.Rows().size(); ++r)
            for (Tlabelproperty &l : e.Rows()[r].items)
                if (l.text == text) {
                    if (row)
                        *row = r;
                    return &l;
                }
        return nullptr;
    }

    // Asks the server over a connection of its own, so it sees what was stored and not what the
    // editor holds. An id that is not there gives an empty object, which the deletion test relies
    // on. The keys are in lower case: the column Left_ is read as "left_".
    QJsonObject labelRow(int id)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        const QList<QJsonObject> rows = doctest::ReplyRows(
            admin.query(QStringLiteral("select Left_, top, Width, frameWidth from biz_mezo where formm_id = %1").arg(id)));
        return rows.isEmpty() ? QJsonObject() : rows.first();
    }

    // Prints the language version's layout (placeholders as they stand) into a PDF.
    QString printLayout(int formLangId, QTemporaryDir &dir)
    {
        Tbiz_form_modul &m = *Tbiz_form_modul::Instance();
        TLayoutResources resources;
        // Reads the layout from the server on every call, so changes made in the editor appear
        // only once they are saved.
        const Tbizform layout(session.get(), resources, formLangId, 0, 0, 1, false);
        m.addcontrolstoband(layout);
        m.RowsToPrint() = layout.rows;
        // The module is one shared instance and a test may print twice; the report has to be made
        // anew after its rows were exchanged.
        m.QuickRep1().Invalidate();
        // The name is the same on every call, so a second print into the same directory replaces
        // the first. Read the words of one before making the next.
        const QString pdf = dir.filePath(QStringLiteral("voucher.pdf"));
        EXPECT_TRUE(m.QuickRep1().ExportPdf(pdf));
        return pdf;
    }
};

} // namespace

TEST_F(EditorTest, AUserMovesALabelSavesAndThePrintedVoucherShowsIt)
{
    QTemporaryDir dir;
    const double leftMargin = qiro::report::PrintableRectUnits().left();
    // Before: "Vevő:" stands at the left edge of the printable area.
    const QList<doctest::PdfWord> wordsBefore = doctest::PdfWords(printLayout(101, dir));
    const auto *before = doctest::FindWord(wordsBefore, QString::fromUtf8("Vevő:"));
    ASSERT_TRUE(before);
    // The factor 0.75 turns layout units into PDF points; the same conversion is used after the
    // move.
    EXPECT_NEAR(before->box.left(), leftMargin * 0.75, 1.5);

    bool edited = false;
    // Has to stand before ShowPrintFormatRegister, which does not return until the window is
    // closed. All the steps therefore run inside this handler, from within that call.
    OnModal<Tbizonylatfrm> registerWindow([&](Tbizonylatfrm *reg) {
        // Every live format by type, whichever areas seeded them; the system default cannot
        // be deleted.
        ASSERT_EQ(reg->grid->rowCount(),
                  serverValue(QStringLiteral("select count(*) from biz_formatum bf, biz_tipus bt where bt.bizt_id = "
                                             "bf.bizt_id and bf.befejez is null"))
                      .toInt());
        ASSERT_GT(reg->grid->rowCount(), 0);
        int row = -1;
        // Column 1 holds the format's name; the row is searched for because its place depends on
        // which formats were seeded.
        for (int r = 0; r < reg->grid->rowCount(); ++r)
            if (reg->grid->item(r, 1)->text() == QStringLiteral("Raktári kiadás bizonylat"))
                row = r;
        ASSERT_GE(row, 0);
        reg->grid->setCurrentCell(row, 1);
        // Checks that moving the grid's current cell also moves the record the buttons work on.
        EXPECT_EQ(reg->CurrentRow().value(QStringLiteral("form_nev")).toString(), QStringLiteral("Raktári kiadás bizonylat"));
        EXPECT_TRUE(reg->b_delete->isEnabled());
        // The handlers for the header dialog and the editor are both set up before the click on
        // b_edit, since the windows open during that click. Giving them the register as parent
        // keeps them alive after this scope's pointers are gone and frees them with the window.
        auto *header = new OnModal<Tbizfejfrm>([](Tbizfejfrm *h) {
            EXPECT_EQ(h->ebxMegnevezes->text(), QStringLiteral("Raktári kiadás bizonylat"));
            QTest::mouseClick(h->b_ok, Qt::LeftButton);
        });
        header->setParent(reg);
        auto *editor = new OnModal<TRiportEditorForm>([&](TRiportEditorForm *e) {
            Tlabelproperty *customer = labelOf(*e, QString::fromUtf8("Vevő: #vevo_nev#"));
            ASSERT_TRUE(customer);
            // Well inside the label, away from its edges, so that the press starts a move and not
            // a resize. The point is fixed before the drag, because customer->left changes while
            // the mouse moves.
            const QPoint grab(customer->left + 50, customer->top + 9);
            QTest::mousePress(e->Image1, Qt::LeftButton, Qt::NoModifier, grab);
            EXPECT_EQ(e->dragMode, TRiportEditorForm::dmMove);
            // Moves in two steps as a hand would; the label must end at 120, the whole distance,
            // and not at 60 or 180.
            QTest::mouseMove(e->Image1, grab + QPoint(60, 0));
            QTest::mouseMove(e->Image1, grab + QPoint(120, 0));
            QTest::mouseRelease(e->Image1, Qt::LeftButton, Qt::NoModifier, grab + QPoint(120, 0));
            EXPECT_EQ(customer->left, 120);
            EXPECT_EQ(e->EditCimkeX->value(), 120);
            EXPECT_TRUE(e->SBtnSave->isEnabled());
            QTest::mouseClick(e->SBtnSave, Qt::LeftButton);
            EXPECT_FALSE(e->SBtnSave->isEnabled());
            edited = true;
            // Closes the editor after the save, so what is checked from here on can only come from
            // the server.
            e->reject();
        });
        editor->setParent(reg);
        QTest::mouseClick(reg->b_edit, Qt::LeftButton);
        reg->accept();
    });
    ShowPrintFormatRegister(nullptr);
    ASSERT_TRUE(registerWindow.answered());
    ASSERT_TRUE(edited);
    // 10004 is the stored id of the label dragged above.
    EXPECT_EQ(labelRow(10004).value(QStringLiteral("left_")).toInt(), 120);
    const QList<doctest::PdfWord> wordsAfter = doctest::PdfWords(printLayout(101, dir));
    const auto *after = doctest::FindWord(wordsAfter, QString::fromUtf8("Vevő:"));
    ASSERT_TRUE(after);
    // The label began at the left margin and moved 120 units, so it is expected 90 points further
    // right.
    EXPECT_NEAR(after->box.left(), (leftMargin + 120) * 0.75, 1.5);
    // The drag was purely sideways, so the height on the page must not change.
    EXPECT_NEAR(after->box.top(), before->box.top(), 0.5);
}

// Drives the editor through its methods without opening it as a modal window, setting label and
// drag fields directly to reach the edge cases.
TEST_F(EditorTest, SnappingFramesAndResizeLimits)
{
    TRiportEditorForm e;
    ASSERT_TRUE(e.Load(101, QStringLiteral("teszt")));
    e.GridButton->setChecked(true);
    // With the grid on, values go to the nearest multiple of 20. A value exactly halfway goes
    // down, so 30 gives 20 while 31 gives 40, and a negative value gives 0.
    for (auto [in, out] : std::initializer_list<std::pair<int, int>>{{29, 20}, {30, 20}, {31, 40}, {0, 0}, {-3, 0}})
        EXPECT_EQ(e.get_hgrig_value(in), out) << in;
    e.GridButton->setChecked(false);
    // With the grid off the value comes back unchanged.
    EXPECT_EQ(e.get_hgrig_value(29), 29);

    Tlabelproperty *total = labelOf(e, QStringLiteral("Összesen: #osszeg# Ft"));
    ASSERT_TRUE(total);
    total->frameWidth = 2;
    total->height = 20;
    // The press selects the label; SetFrameWidth works on the selection and takes no label.
    e.PagePress(QPoint(total->left + 5, total->top + 5), Qt::NoModifier, false);
    e.SetFrameWidth(3);
    // A thicker frame makes the label higher by two for each unit, one above and one below: from 2
    // to 3 the height goes from 20 to 22.
    EXPECT_EQ(total->height, 22);
    EXPECT_EQ(total->frameWidth, 3);
    total->frameWidth = 2;
    total->height = 20;
    e.SetFrameWidth(0);
    // Taking the frame away does not work backwards: the height stays 20 and is not reduced by the
    // old frame.
    EXPECT_EQ(total->height, 20);
    EXPECT_EQ(total->frameWidth, 0);

    // A bottom drag on a label 4 high or less changes nothing.
    total->height = 4;
    // Mode and last mouse position are what a press on the lower edge would leave, so the move
    // that follows counts as a drag of 10 downwards.
    e.dragMode = TRiportEditorForm::dmBottom;
    e.lastMouse = QPoint(total->left + 5, total->top + 2);
    e.PageMove(e.lastMouse + QPoint(0, 10), Qt::NoModifier);
    EXPECT_EQ(total->height, 4);
    // A right-edge resize whose snapped right edge falls before the left edge leaves 10.
    total->height = 22;
    e.GridButton->setChecked(true);
    // The right edge is 445 + 3 = 448. With the grid on, both 445 and 448 go to 440, which would
    // leave no width, so the least width of 10 is used.
    total->left = 445;
    total->width = 3;
    e.dragMode = TRiportEditorForm::dmRight;
    e.PageRelease(QPoint(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(total->left, 440);
    EXPECT_EQ(total->width, 10);
    // A snapped right edge beyond the left edge keeps the width between them.
    total->left = 440;
    // The right edge is 440 + 12 = 452, which goes to 460; the width becomes 460 - 440 = 20.
    total->width = 12;
    e.dragMode = TRiportEditorForm::dmRight;
    e.PageRelease(QPoint(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(total->width, 20);
}

// Covers a shared move of two labels, then a new label stored by two saves in a row. The second
// save must recognise the label by the id the first one gave it.
TEST_F(EditorTest, CtrlMovesEverySelectedLabelAndSavingTwiceStoresNewLabelsOnce)
{
    TRiportEditorForm e;
    ASSERT_TRUE(e.Load(101, QStringLiteral("teszt")));
    Tlabelproperty *a = labelOf(e, QStringLiteral("Cikkszám"));
    Tlabelproperty *b = labelOf(e, QStringLiteral("#cikkszam#"));
    ASSERT_TRUE(a && b);
    // Kept as numbers because the labels themselves are about to move.
    const int aLeft = a->left, bLeft = b->left, bTop = b->top;
    e.PagePress(QPoint(b->left + 10, b->top + 5), Qt::NoModifier, false);
    // Shift adds the second label to the selection; without it the press would leave just one
    // selected.
    e.PagePress(QPoint(a->left + 10, a->top + 5), Qt::ShiftModifier, true);
    ASSERT_EQ(e.labelSelection.size(), 2);
    // Measured from lastMouse, which the presses have set. Seven is no multiple of the grid's 20,
    // so a snapped position would show up in the checks below.
    e.PageMove(e.lastMouse + QPoint(7, 0), Qt::ControlModifier);
    e.PageRelease(e.lastMouse, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(a->left, aLeft + 7);
    EXPECT_EQ(b->left, bLeft + 7);
    EXPECT_EQ(b->top, bTop);

    // A new label in the item row; the dialog fills it.
    e.PagePress(QPoint(300, b->top + 2), Qt::NoModifier, false);
    // Set up before NewLabel, which waits for the dialog. The press just before chose the row that
    // receives the label.
    OnModal<Tfrmbcimke> dialog([](Tfrmbcimke *d) {
        d->REnev->setPlainText(QStringLiteral("Raktárhely"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    e.NewLabel();
    ASSERT_TRUE(dialog.answered());
    // Searched for by its text, as the list of the row has grown and the earlier pointers must not
    // be used any more.
    Tlabelproperty *added = labelOf(e, QStringLiteral("Raktárhely"));
    ASSERT_TRUE(added);
    // Set past the left edge on purpose; the stored value must come out as 0.
    added->left = -5;
    e.Save();
    // The id is zero until the label is stored. Once the first save has filled it in, the second
    // one has no new label to insert.
    EXPECT_NE(added->itemId, 0);
    e.Save();
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // Looks for the text and not for an id, so a label stored twice would give two rows.
    const QList<QJsonObject> rows =
        doctest::ReplyRows(admin.query(QStringLiteral("select Left_ from biz_mezo where ertek = 'Raktárhely'")));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(QStringLiteral("left_")).toInt(), 0);
}

// Deletes one label and one whole row, checking first what the editor has noted and then what is
// left on the server after the save.
TEST_F(EditorTest, DeletedLabelsAndRowsLeaveTheServer)
{
    TRiportEditorForm e;
    ASSERT_TRUE(e.Load(101, QStringLiteral("teszt")));
    int row = -1;
    Tlabelproperty *l = labelOf(e, QStringLiteral("Nyomtatta: #nyomtatta#"), &row);
    ASSERT_TRUE(l);
    e.PagePress(QPoint(l->left + 5, l->top + 5), Qt::NoModifier, false);
    // The answer is queued before the key press, because the question is asked while the key is
    // being handled.
    dialogs.answerNext(mrYes);
    QTest::keyClick(&e, Qt::Key_Delete);
    // The editor only remembers the stored ids here; the server's rows go when Save runs.
    EXPECT_EQ(e.deletedLabels, QList<int>{10041});
    e.PagePress(QPoint(1, e.Rows()[1].start + 1), Qt::NoModifier, false);
    dialogs.answerNext(mrYes);
    e.DeleteRow();
    // The press near the left edge chose the row with index 1; the list takes its stored id 1002,
    // not its index.
    EXPECT_EQ(e.deletedRows, QList<int>{1002});
    // The next row has moved up to index 1, and its start has been worked out again to fit the
    // closed gap.
    EXPECT_EQ(e.Rows()[1].name, QStringLiteral("tetel"));
    EXPECT_EQ(e.Rows()[1].start, 120);
    e.Save();
    EXPECT_TRUE(labelRow(10041).isEmpty());
    // Nothing in this test deletes label 10011 by itself; it goes along with the row that was
    // deleted.
    EXPECT_TRUE(labelRow(10011).isEmpty());
    // The renderer reads what was saved: four rows now.
    TLayoutResources resources;
    const Tbizform saved(session.get(), resources, 101, 0, 0, 1, false);
    EXPECT_EQ(saved.rows.size(), 4);
}

// A round trip through a file: the format is exported into an empty directory and imported again,
// which has to add one format beside the existing one.
TEST_F(EditorTest, RegisterExportsAndImportsAFormat)
{
    QTemporaryDir dir;
    OnModal<Tbizonylatfrm> registerWindow([&](Tbizonylatfrm *reg) {
        // Taken before the import, so the check for one more row does not depend on how many
        // formats are seeded.
        const int formats = reg->grid->rowCount();
        for (int r = 0; r < formats; ++r)
            if (reg->grid->item(r, 1)->text() == QStringLiteral("Raktári kiadás bizonylat"))
                reg->grid->setCurrentCell(r, 1);
        auto *exporter = new OnModal<Texport_print_format_frm>([&](Texport_print_format_frm *x) {
            x->e_outputdir->setText(dir.path());
            QTest::mouseClick(x->b_export, Qt::LeftButton);
        });
        exporter->setParent(reg);
        QTest::mouseClick(reg->b_export, Qt::LeftButton);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        // The directory was empty, so the single file is the export, whatever name it was given.
        ASSERT_EQ(files.size(), 1);
        // The same button is clicked three times with a different result: a message while no file
        // is given, the import itself, and closing the window once the import is done.
        auto *importer = new OnModal<Timport_print_format_frm>([&](Timport_print_format_frm *x) {
            QTest::mouseClick(x->b_import, Qt::LeftButton); // no file: a message
            // The path is put in quotation marks, as it comes when pasted from a file manager; the
            // import has to accept it.
            x->e_inputfile->setText(QStringLiteral("\"") + dir.filePath(files.first()) + QStringLiteral("\""));
            QTest::mouseClick(x->b_import, Qt::LeftButton);
            EXPECT_EQ(x->e_format_head->text(), QStringLiteral("Raktári kiadás bizonylat"));
            QTest::mouseClick(x->b_import, Qt::LeftButton); // now the closing button
        });
        importer->setParent(reg);
        QTest::mouseClick(reg->b_import, Qt::LeftButton);
        EXPECT_EQ(reg->grid->rowCount(), formats + 1);
        EXPECT_GT(reg->currentFormId, 6304); // the imported format is selected
        // Closes the register, which lets ShowPrintFormatRegister return to the test.
        reg->accept();
    });
    ShowPrintFormatRegister(nullptr);
    ASSERT_TRUE(registerWindow.answered());
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Válassza ki az import mappát!")));
}

// The register names the document types in the desk's language, and the import copies
// its file to the server as the task "Fájlok másolása".
TEST_F(EditorTest, TheRegisterNamesTypesInTheDesksLanguageAndImportsUnderACopyTask)
{
    // Names already stored for this type are removed in every language first, so the name inserted
    // next is the only one the register can find.
    serverSql(QStringLiteral("DELETE FROM params_name WHERE upper(table_id) = 'BIZ_TIPUS' AND record_id IN (SELECT "
                             "bizt_id FROM biz_formatum WHERE form_nev = 'Raktári kiadás bizonylat')"));
    // Takes the type's id from the format itself, so the test needs no fixed id for the type.
    serverSql(QStringLiteral("INSERT INTO params_name (table_id, lang_id, record_id, description) SELECT 'BIZ_TIPUS', "
                             "1, bizt_id, 'Kiadási bizonylatok' FROM biz_formatum WHERE form_nev = 'Raktári kiadás "
                             "bizonylat'"));
    QTemporaryDir dir;
    // The progress manager must exist before anything can run as a task; the collector is then in
    // place before the import starts.
    qiro::test::EnsureProgressManager();
    qiro::test::TaskCaptions tasks;
    OnModal<Tbizonylatfrm> registerWindow([&](Tbizonylatfrm *reg) {
        int row = -1;
        for (int r = 0; r < reg->grid->rowCount(); ++r)
            if (reg->grid->item(r, 1)->text() == QStringLiteral("Raktári kiadás bizonylat"))
                row = r;
        ASSERT_GE(row, 0);
        // Column 0 shows the type, column 1 the format's own name; only the type's name was
        // changed above.
        EXPECT_EQ(reg->grid->item(row, 0)->text(), QStringLiteral("Kiadási bizonylatok"));
        reg->grid->setCurrentCell(row, 1);
        auto *exporter = new OnModal<Texport_print_format_frm>([&](Texport_print_format_frm *x) {
            x->e_outputdir->setText(dir.path());
            QTest::mouseClick(x->b_export, Qt::LeftButton);
        });
        exporter->setParent(reg);
        QTest::mouseClick(reg->b_export, Qt::LeftButton);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        auto *importer = new OnModal<Timport_print_format_frm>([&](Timport_print_format_frm *x) {
            // The bare path this time, without quotation marks.
            x->e_inputfile->setText(dir.filePath(files.first()));
            QTest::mouseClick(x->b_import, Qt::LeftButton);
            EXPECT_FALSE(x->e_format_head->text().isEmpty());
            // Leaves the window without using its button a third time.
            x->reject();
        });
        importer->setParent(reg);
        QTest::mouseClick(reg->b_import, Qt::LeftButton);
        reg->accept();
    });
    ShowPrintFormatRegister(nullptr);
    ASSERT_TRUE(registerWindow.answered());
    EXPECT_TRUE(tasks.Captions().contains(QStringLiteral("Fájlok másolása"))) << tasks.Captions().join(u'|').toStdString();
}

// The colour buttons of rows and labels, the font dialog, the frame items of the pop-up
// menu, stepping to the next and previous label of a row, the upper half of the insert
// button (a row before the selected one) and the arrows of the left edit (every selected
// label moves by the step).
TEST_F(EditorTest, ColoursFontFrameMenuLabelSteppingInsertBeforeAndRelativeMoves)
{
    TRiportEditorForm e;
    ASSERT_TRUE(e.Load(101, QStringLiteral("teszt")));
    e.support = true;
    int row = -1;
    ASSERT_TRUE(labelOf(e, QStringLiteral("Cikkszám"), &row));
    ASSERT_GE(e.Rows()[row].items.size(), 2);
    // A copy, so its coordinates stay usable whatever happens to the label. The reference further
    // down is the one that follows the changes.
    const Tlabelproperty first = e.Rows()[row].items[0];
    e.PagePress(QPoint(first.left + 1, first.top + 1), Qt::NoModifier, false);
    ASSERT_EQ(e.labelSelection.size(), 1);
    // A selected label is noted as a pair: the index of its row and its own index within that row.
    ASSERT_EQ(e.labelSelection.first(), qMakePair(row, 0));

    QTest::mouseClick(e.UpDown_label_next, Qt::LeftButton);
    ASSERT_EQ(e.labelSelection.size(), 1);
    EXPECT_EQ(e.labelSelection.first(), qMakePair(row, 1));
    QTest::mouseClick(e.UpDown_label_prev, Qt::LeftButton);
    EXPECT_EQ(e.labelSelection.first(), qMakePair(row, 0));
    QTest::mouseClick(e.UpDown_label_prev, Qt::LeftButton);
    EXPECT_EQ(e.labelSelection.first(), qMakePair(row, 0)) << "past the start the same label stays";

    Tlabelproperty &label = e.Rows()[row].items[0];
    QAction *two = nullptr;
    // The menu entry is found by its text, and triggering it acts on the selected label just as a
    // click in the menu would.
    for (QAction *a : e.mi_frame->actions())
        if (a->text() == QStringLiteral("2"))
            two = a;
    ASSERT_TRUE(two);
    two->trigger();
    EXPECT_EQ(label.frameWidth, 2);

    {
        // The braces end this handler before the next one for the same kind of dialog is made, so
        // each answers exactly one opening.
        OnModal<QColorDialog> colour([](QColorDialog *d) {
            d->setCurrentColor(QColor(255, 0, 0));
            d->accept();
        });
        QTest::mouseClick(e.SBtnCimkeColor, Qt::LeftButton);
        ASSERT_TRUE(colour.answered());
    }
    EXPECT_EQ(label.color, qiro::report::QColorToColorRef(QColor(255, 0, 0)));
    {
        OnModal<QColorDialog> colour([](QColorDialog *d) {
            d->setCurrentColor(QColor(0, 0, 255));
            d->accept();
        });
        QTest::mouseClick(e.SBtnLineColor, Qt::LeftButton);
        ASSERT_TRUE(colour.answered());
    }
    // With a label selected, the line button colours the row that holds it and leaves the label's
    // own colour alone.
    EXPECT_EQ(e.Rows()[row].colour, qiro::report::QColorToColorRef(QColor(0, 0, 255)));
    label.kind = QLatin1Char('C'); // a text label: the dialog sets its font
    {
        OnModal<QFontDialog> font([](QFontDialog *d) {
            // Starts from the font the dialog was opened with, so only the size differs when it is
            // accepted.
            QFont f = d->currentFont();
            f.setPointSize(17);
            d->setCurrentFont(f);
            d->accept();
        });
        QTest::mouseClick(e.SBtnFontType, Qt::LeftButton);
        ASSERT_TRUE(font.answered());
        EXPECT_EQ(label.font.size, 17);
    }

    // Both labels selected; the arrow of the left edit moves each by one.
    const int left0 = e.Rows()[row].items[0].left, left1 = e.Rows()[row].items[1].left;
    const Tlabelproperty &second = e.Rows()[row].items[1];
    e.PagePress(QPoint(second.left + 1, second.top + 1), Qt::ShiftModifier, false);
    ASSERT_EQ(e.labelSelection.size(), 2);
    // The edit shows one position but stands for two labels. Each keeps its own place and moves by
    // the step; they are not both set to the number shown.
    e.EditCimkeX->stepBy(1);
    EXPECT_EQ(e.Rows()[row].items[0].left, left0 + 1);
    EXPECT_EQ(e.Rows()[row].items[1].left, left1 + 1);

    // The upper half of the insert button puts the new row before the selected one.
    e.PagePress(QPoint(1, e.Rows()[row].start + 1), Qt::NoModifier, false);
    // The press near the left edge must have chosen the row and not a label, as the new row is
    // placed relative to the selected one.
    ASSERT_EQ(e.rowSelection, QList<int>{row});
    // Copied before the insertion, after which the same index means the new row.
    const QString selectedName = e.Rows()[row].name;
    e.UpDownNewLine->setVisible(true);
    {
        OnModal<Tbizsorfrm> title([](Tbizsorfrm *d) {
            d->e_title->setText(QStringLiteral("Új felső sor"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        // The point decides where the row goes: near the top of the button means before the
        // selected row.
        QTest::mouseClick(e.UpDownNewLine, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        ASSERT_TRUE(title.answered());
    }
    EXPECT_EQ(e.Rows()[row].name, QStringLiteral("Új felső sor"));
    // The row selected before has moved down by one and is otherwise the same.
    EXPECT_EQ(e.Rows()[row + 1].name, selectedName);
}

// With Shift the font and alignment controls show only what every selected label shares:
// a size both have, no alignment where they differ.
TEST_F(EditorTest, ShiftShowsTheValuesTheSelectedLabelsShare)
{
    TRiportEditorForm e;
    ASSERT_TRUE(e.Load(101, QStringLiteral("teszt")));
    int row = -1;
    ASSERT_TRUE(labelOf(e, QStringLiteral("Cikkszám"), &row));
    ASSERT_GE(e.Rows()[row].items.size(), 2);
    Tlabelproperty &a = e.Rows()[row].items[0];
    Tlabelproperty &b = e.Rows()[row].items[1];
    // The two labels agree in size and weight and differ in alignment, so one selection shows both
    // outcomes.
    a.font.size = 9;
    b.font.size = 9;
    a.alignment = 0;
    b.alignment = 1;
    a.font.bold = b.font.bold = true;
    e.PagePress(QPoint(a.left + 1, a.top + 1), Qt::NoModifier, false);
    // With just the first label selected its own alignment, 0, shows as the left button pressed.
    EXPECT_TRUE(e.Balraigazit->isChecked());
    e.PagePress(QPoint(b.left + 1, b.top + 1), Qt::ShiftModifier, false);
    ASSERT_EQ(e.labelSelection.size(), 2);
    EXPECT_EQ(e.FontSize->value(), 9);
    EXPECT_TRUE(e.SBtnBold->isChecked());
    // All three buttons are up, since pressing any of them would claim an alignment that one of
    // the labels does not have.
    EXPECT_FALSE(e.Balraigazit->isChecked());
    EXPECT_FALSE(e.Jobbraigazit->isChecked());
    EXPECT_FALSE(e.Kozepreigazit->isChecked());
    // Changing the field does not refresh the controls; the next press does. Both labels remain
    // selected, as the first alone would show 9. The text is checked because a spin box has a
    // number as its value even when it shows nothing.
    b.font.size = 12;
    e.PagePress(QPoint(b.left + 1, b.top + 1), Qt::ShiftModifier, false);
    EXPECT_TRUE(e.FontSize->text().isEmpty()) << e.FontSize->text().toStdString();
}
