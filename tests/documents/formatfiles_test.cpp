// Pictures and files of print formats and the copy texts, against the reference server:
// the picture store (upload, the uses that keep a picture, names without apostrophes,
// choosing), the format's file list and its dialog (choosing a picture through the
// ellipsis, the duplicate check, deleting one brand's entry), the header and label
// dialogs reaching them; the copy-text list per prefix group, its dialog (codes unique
// whatever their case, the no-price flag of group 7), deleting and restoring, and the
// chooser opened on a copy text's group.

#include "chooserfixture.h"
#include "documentstestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "documents/formats/copytexts.h"
#include "documents/formats/formatdialogs.h"
#include "documents/formats/formatfiles.h"
#include "documents/formats/printformatregister.h"
#include "documents/output/gridexportprint.h"
#include "documents/print/bizformmodul.h"
#include "documents/print/bizlayout.h"
#include "rpc/servercopy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace choosertest;

namespace {

// Fixture for tests that drive real dialogs against the reference server as the admin user. The
// file dialog is replaced by a function that returns chosenFile, so a test picks a file, or none,
// by setting that field before it clicks.
class FormatFilesTest : public ChooserSessionTest
{
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests may rely on the
    // login, the picture file and the replaced file chooser.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(EnsureBizFormModul());
        // A small picture file the file dialog "chooses".
        QImage image(40, 20, QImage::Format_RGB32);
        // The size matters more than the colour: the picture store test expects the preview to be
        // exactly 40 by 20.
        image.fill(Qt::red);
        bmp = dir.filePath(QStringLiteral("stamp.bmp"));
        ASSERT_TRUE(image.save(bmp, "BMP"));
        // The lambda reads chosenFile when it is called, not when it is installed, which is why
        // assigning the path afterwards is enough and why a test can clear it halfway. It also
        // notes the filter of the latest call for the tests to check.
        previousChooser = SetFileChooser([this](const QString &, const QString &, const QString &filter, bool) {
            lastFilter = filter;
            return chosenFile;
        });
        chosenFile = bmp;
    }
    void TearDown() override
    {
        // The installed lambda captures this fixture object, so it has to be gone before the
        // object is destroyed. Otherwise a later file dialog would call into a dead fixture.
        SetFileChooser(previousChooser);
        ChooserSessionTest::TearDown();
    }

    // Runs the query through a client and login of its own, so the result is what the server holds
    // and not what a dialog shows. The login is checked with EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    QList<QJsonObject> rows(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        return doctest::ReplyRows(admin.query(sql));
    }

    // Gives the first row whose cell has exactly this text, or -1. Cells without an item are
    // skipped, since item() returns null for them.
    static int rowOf(QTableWidget *grid, int column, const QString &text)
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, column) && grid->item(r, column)->text() == text)
                return r;
        return -1;
    }

    // QTemporaryDir removes the directory with its contents when the fixture object is destroyed,
    // so bmp is a valid path for the length of one test.
    QTemporaryDir dir;
    QString bmp, chosenFile, lastFilter;
    FileChooser previousChooser;
};

} // namespace

// The steps build on each other through the number of stored pictures: 2 at first, still 2 after
// the refused delete, 1 after the stamp goes, 2 after the upload, and 2 again when no file is
// chosen. Moving a step changes the counts that follow.
TEST_F(FormatFilesTest, PictureStoreUploadsKeepsUsedPicturesAndStoresNamesWithoutApostrophes)
{
    Tpicture_frm store(nullptr);
    store.Refresh();
    ASSERT_EQ(store.grid->rowCount(), 2);
    // The store is not shown at this point, so isVisible() would be false for any of its buttons.
    // isVisibleTo() tells whether the button would appear together with its window.
    EXPECT_FALSE(store.b_ok->isVisibleTo(&store));
    EXPECT_EQ(store.b_close->text(), QStringLiteral("&Bezárás"));

    // The logo is named by a system parameter and a file code: it stays.
    store.grid->setCurrentCell(rowOf(store.grid, 0, QStringLiteral("logo.bmp")), 0);
    // Messages pile up in the records, so the count is taken just before the click and must grow
    // by exactly one.
    const int before = int(dialogs.records().size());
    QTest::mouseClick(store.b_delete, Qt::LeftButton);
    ASSERT_EQ(dialogs.records().size(), before + 1);
    EXPECT_TRUE(dialogs.records().last().Message.contains(QStringLiteral("használatban")));
    // Asked from the server, because a grid that still shows the row would not prove that the row
    // was kept there.
    EXPECT_EQ(rows(QStringLiteral("select pictureid from biz_form_picture_name")).size(), 2);
    // The stamp nobody uses goes.
    store.grid->setCurrentCell(rowOf(store.grid, 0, QStringLiteral("pecset.bmp")), 0);
    QTest::mouseClick(store.b_delete, Qt::LeftButton);
    EXPECT_EQ(store.grid->rowCount(), 1);
    EXPECT_EQ(rows(QStringLiteral("select pictureid from biz_form_picture_name")).size(), 1);

    // A new picture: the name typed with apostrophes, the file uploaded under it.
    OnModal<QInputDialog> name([](QInputDialog *input) {
        // Two leading spaces, one trailing space and two apostrophes are put in on purpose. The
        // stored name must be "ONeil pecset.bmp": the ends trimmed, the apostrophes dropped, the
        // inner space kept.
        input->setTextValue(QStringLiteral("  O'Neil' pecset.bmp "));
        input->accept();
    });
    // The click returns after the name prompt has been closed, so the handler that answers the
    // prompt must exist before it.
    QTest::mouseClick(store.b_new, Qt::LeftButton);
    ASSERT_TRUE(name.answered());
    EXPECT_TRUE(lastFilter.contains(QStringLiteral("*.bmp")));
    // Sorting by id puts the new picture last, which the check of last() below depends on.
    const QList<QJsonObject> stored =
        rows(QStringLiteral("select pictureid, picturename from biz_form_picture_name order by pictureid"));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.last().value(QStringLiteral("picturename")).toString(), QStringLiteral("ONeil pecset.bmp"));
    // The file lies under the cleaned name and not the typed one, so the database row and the file
    // on the server agree.
    EXPECT_TRUE(session->GetCopy()->ExistsOnServer(QStringLiteral("bmp/ONeil pecset.bmp")));
    // The new picture is current and shown at its size.
    EXPECT_EQ(store.CurrentRow().value(QStringLiteral("picturename")).toString(), QStringLiteral("ONeil pecset.bmp"));
    ASSERT_FALSE(store.Image1->pixmap().isNull());
    EXPECT_EQ(store.Image1->pixmap().size(), QSize(40, 20));
    // Without a chosen file nothing is stored.
    chosenFile.clear();
    OnModal<QInputDialog> again([](QInputDialog *input) {
        input->setTextValue(QStringLiteral("semmi.bmp"));
        input->accept();
    });
    QTest::mouseClick(store.b_new, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("select pictureid from biz_form_picture_name")).size(), 2);

    // Choosing: the store opens on the given name and gives the chosen one back.
    OnModal<Tpicture_frm> choose([](Tpicture_frm *w) {
        // Here the window is really open, so isVisible() can be used, unlike for the unshown store
        // above.
        EXPECT_TRUE(w->b_ok->isVisible());
        EXPECT_EQ(w->b_close->text(), QStringLiteral("Mégsem"));
        EXPECT_EQ(w->CurrentRow().value(QStringLiteral("picturename")).toString(), QStringLiteral("logo.bmp"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // The handler confirms without moving to another row, so getting the same name back covers
    // both the row the store opens on and the value it returns.
    EXPECT_EQ(ChooseFormatPicture(QStringLiteral("logo.bmp")), QStringLiteral("logo.bmp"));
}

TEST_F(FormatFilesTest, FileListEntriesAreChosenAddedCheckedForDuplicatesAndDeletedPerBrand)
{
    // A second brand's entry of the same code, which must survive deleting the first.
    serverSql(QStringLiteral("insert into biz_files (form_id, brand_id, site_id, code, type, name) values "
                             "(101, 1, null, 'GARANCIA', 'R', 'garancia.rtf')"));
    bool added = false;
    // This handler runs while ChooseFormatFile() further down waits for the list window. A failed
    // ASSERT inside it leaves just the lambda, so the added flag and the returned code are checked
    // after the call as proof that the steps were reached.
    OnModal<Tbiz_files_frm> list([&](Tbiz_files_frm *w) {
        EXPECT_EQ(w->e_form_name->text(), QStringLiteral("Raktári kiadás Magyar"));
        ASSERT_EQ(w->grid->rowCount(), 3);
        // The checks here use the grid columns by number: 0 is the type, 1 the code, 2 the brand,
        // 3 the site and 4 the file name.
        const int logo = rowOf(w->grid, 1, QStringLiteral("LOGO"));
        ASSERT_GE(logo, 0);
        EXPECT_EQ(w->grid->item(logo, 0)->text(), QStringLiteral("Kép"));
        EXPECT_EQ(w->grid->item(logo, 4)->text(), QStringLiteral("logo.bmp"));
        EXPECT_TRUE(w->grid->item(logo, 3)->text().isEmpty()); // for every site
        // Looked up by brand, because the code GARANCIA now stands in two rows and a search by
        // code would stop at the first.
        const int kia = rowOf(w->grid, 2, QStringLiteral("KIA"));
        ASSERT_GE(kia, 0);
        EXPECT_EQ(w->grid->item(kia, 0)->text(), QStringLiteral("RTF"));

        // A new picture entry: the name is only taken from the picture store.
        auto *dialog = new OnModal<Tbiz_files_insupd_frm>([&](Tbiz_files_insupd_frm *d) {
            EXPECT_TRUE(d->rb_picture->isChecked());
            d->e_code->setText(QStringLiteral("PECSET"));
            // Sets the visible text alone. The dialog keeps the chosen name apart from it, so the
            // OK click below is refused although the field looks filled in.
            d->e_name->setText(QStringLiteral("pecset.bmp"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton); // typed, not chosen
            ASSERT_FALSE(dialogs.records().isEmpty());
            EXPECT_EQ(dialogs.records().last().Message, QStringLiteral("Description required!"));
            auto *store = new OnModal<Tpicture_frm>([](Tpicture_frm *s) {
                EXPECT_EQ(s->CurrentRow().value(QStringLiteral("picturename")).toString(), QStringLiteral("pecset.bmp"));
                QTest::mouseClick(s->b_ok, Qt::LeftButton);
            });
            store->setParent(d);
            // Emitting the signal stands in for a click on the ellipsis. The store opens on the
            // typed name, and after its OK the same text counts as chosen, so the second OK goes
            // through.
            emit d->e_name->OnButtonClick();
            EXPECT_EQ(d->ChosenName(), QStringLiteral("pecset.bmp"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            added = true;
        });
        // The handler is created with new and handed to the list window, so it outlives this
        // statement and is deleted along with the window.
        dialog->setParent(w);
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        EXPECT_EQ(w->grid->rowCount(), 4);
        EXPECT_EQ(w->CurrentRow().value(QStringLiteral("code")).toString(), QStringLiteral("PECSET"));

        // The same code, type, brand and site again is refused.
        auto *duplicate = new OnModal<Tbiz_files_insupd_frm>([&](Tbiz_files_insupd_frm *d) {
            d->e_code->setText(QStringLiteral("LOGO"));
            d->e_name->setText(QStringLiteral("logo.bmp"));
            // Marks the name as chosen without a trip to the picture store. Without this the click
            // would end in the missing-name message, which also adds one record, and the duplicate
            // check would not be reached.
            d->e_name->SetCustomValue(QStringLiteral("logo.bmp"));
            const int before = int(dialogs.records().size());
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            ASSERT_EQ(dialogs.records().size(), before + 1);
            // A refused entry leaves the dialog open, so it has to be rejected by hand. Otherwise
            // the click on b_new would not return.
            EXPECT_TRUE(d->isVisible());
            d->reject();
        });
        duplicate->setParent(w);
        QTest::mouseClick(w->b_new, Qt::LeftButton);

        // Deleting the KIA entry leaves the FORD entry of the same code.
        w->grid->setCurrentCell(rowOf(w->grid, 2, QStringLiteral("KIA")), 0);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        EXPECT_EQ(rowOf(w->grid, 2, QStringLiteral("KIA")), -1);
        EXPECT_GE(rowOf(w->grid, 2, QStringLiteral("FORD")), 0);
        w->grid->setCurrentCell(rowOf(w->grid, 1, QStringLiteral("PECSET")), 0);
        // OK gives back the code of the current row, hence the move to PECSET just before it.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    QString code;
    // The null QChar sets no type filter, so pictures and rich texts are listed together.
    ASSERT_TRUE(ChooseFormatFile(101, QStringLiteral("Raktári kiadás Magyar"), QChar(), true, code));
    EXPECT_TRUE(added);
    EXPECT_EQ(code, QStringLiteral("PECSET"));
    const QList<QJsonObject> files = rows(QStringLiteral(
        "select code, type, name, brand_id from biz_files where form_id = 101 order by code, brand_id"));
    QStringList seen;
    // toInt() gives 0 for a null brand_id, so "LOGO/logo.bmp/0" is an entry without a brand, while
    // the trailing 1 of GARANCIA is the brand inserted at the start. Three entries plus PECSET
    // minus the KIA one leaves three.
    for (const QJsonObject &f : files)
        seen << f.value(QStringLiteral("code")).toString() + QLatin1Char('/') + f.value(QStringLiteral("name")).toString() +
                    QLatin1Char('/') + QString::number(f.value(QStringLiteral("brand_id")).toInt());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("GARANCIA/garancia.rtf/1"), QStringLiteral("LOGO/logo.bmp/0"),
                                 QStringLiteral("PECSET/pecset.bmp/0")}));
}

TEST_F(FormatFilesTest, HeaderAndLabelDialogsOpenTheFormatsFiles)
{
    // The label dialog's ellipsis with "Azonosító": a code of the format's pictures.
    Tlabelproperty label;
    // The label starts with kind C and must come back with kind P, which shows that the dialog
    // writes the chosen type into the caller's label.
    label.kind = QLatin1Char('C');
    bool listed = false;
    OnModal<Tfrmbcimke> labelDialog([&](Tfrmbcimke *d) {
        QTest::mouseClick(d->rb_picture, Qt::LeftButton);
        QTest::mouseClick(d->rb_bycode, Qt::LeftButton);
        auto *list = new OnModal<Tbiz_files_frm>([&](Tbiz_files_frm *w) {
            listed = true;
            EXPECT_EQ(w->typeFilter, QLatin1Char('P'));
            EXPECT_EQ(w->e_form_name->text(), QStringLiteral("Szerkesztő"));
            ASSERT_EQ(w->grid->rowCount(), 1); // the rich text is not a picture
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        list->setParent(d);
        emit d->e_name->OnButtonClick();
        // The field takes the code LOGO and not the file name logo.bmp, and the memo follows it.
        EXPECT_EQ(d->e_name->text(), QStringLiteral("LOGO"));
        EXPECT_EQ(d->REnev->toPlainText(), QStringLiteral("LOGO"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    // The label is passed by reference and read again after the call, so the checks below see what
    // OK wrote into it.
    ASSERT_TRUE(EditLayoutLabel(QLatin1Char('I'), QStringLiteral("fej"), QStringLiteral("Szerkesztő"), 101, label));
    EXPECT_TRUE(listed);
    EXPECT_EQ(label.kind, QLatin1Char('P'));
    EXPECT_EQ(label.text, QStringLiteral("LOGO"));

    // The header dialog's button lists the files of the chosen language version.
    Tbizonylatfrm reg;
    reg.currentFormId = 1;
    reg.mode = QLatin1Char('U');
    bool opened = false;
    OnModal<Tbizfejfrm> header([&](Tbizfejfrm *h) {
        auto *list = new OnModal<Tbiz_files_frm>([&](Tbiz_files_frm *w) {
            opened = true;
            EXPECT_EQ(w->formLangId, 101);
            // Reached from the header dialog the list is there for upkeep, not for choosing, so it
            // has no OK button. With no type filter it shows 2 entries, where the label dialog's
            // picture list had 1.
            EXPECT_FALSE(w->b_ok->isVisibleTo(w));
            EXPECT_EQ(w->grid->rowCount(), 2);
            w->reject();
        });
        list->setParent(h);
        QTest::mouseClick(h->b_files, Qt::LeftButton);
        h->reject();
    });
    QString title;
    // The header dialog is rejected, hence false. The opened flag is what shows that the file list
    // was reached.
    EXPECT_FALSE(EditPrintFormatHeader(&reg, QStringLiteral("Formátum"), QStringLiteral("Raktári kiadás bizonylat"),
                                       true, title, 1));
    EXPECT_TRUE(opened);
}

// The header dialog names the languages in the user's language and puts the focus on
// the name when it may be edited, else on the target language of a copy; the label
// dialog starts in its memo, and a picture label in its name.
TEST_F(FormatFilesTest, TheHeaderAndLabelDialogsLanguagesAndFocus)
{
    // Any name the language already has is removed first, so the insert below leaves exactly one
    // and the expected "Angol" does not depend on the starting data.
    serverSql(QStringLiteral("DELETE FROM params_name WHERE upper(table_id) = 'LANGUAGE' AND record_id = 2"));
    serverSql(QStringLiteral("INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES "
                             "('LANGUAGE', 1, 2, 'Angol')"));
    Tbizonylatfrm reg;
    reg.currentFormId = 1;
    // Mode U allows the name to be edited, so the focus belongs there. Mode C passes false for
    // that permission, and the focus goes to the target language instead.
    for (const char mode : {'U', 'C'}) {
        reg.mode = QLatin1Char(mode);
        QStringList targets;
        QWidget *focused = nullptr;
        OnModal<Tbizfejfrm> header([&](Tbizfejfrm *h) {
            // The texts are copied out while the dialog is open, because its widgets may be gone
            // once the call returns.
            for (int i = 0; i < h->RDBLookupComboBox2->count(); ++i)
                targets << h->RDBLookupComboBox2->itemText(i);
            // focusWidget() on the dialog tells which child holds the focus within that window,
            // even when the window is not the active one, so the check does not hang on the window
            // system.
            focused = h->focusWidget();
            EXPECT_EQ(focused, mode == 'U' ? static_cast<QWidget *>(h->ebxMegnevezes)
                                           : static_cast<QWidget *>(h->RDBLookupComboBox2))
                << mode;
            h->reject();
        });
        QString title;
        EditPrintFormatHeader(&reg, QStringLiteral("Formátum"), QStringLiteral("Raktári kiadás bizonylat"), mode == 'U',
                              title, 1);
        ASSERT_TRUE(header.answered());
        EXPECT_TRUE(targets.contains(QStringLiteral("Angol"))) << targets.join(u'|').toStdString();
    }
    Tlabelproperty label;
    label.kind = QLatin1Char('C');
    QWidget *start = nullptr, *memo = nullptr;
    {
        OnModal<Tfrmbcimke> text([&](Tfrmbcimke *d) {
            start = d->focusWidget();
            memo = d->REnev;
            d->reject();
        });
        EditLayoutLabel(QLatin1Char('I'), QStringLiteral("fej"), QStringLiteral("Szerkesztő"), 101, label);
        // Needed before the pointers are compared: had the dialog not opened, start and memo would
        // both be null and would count as equal.
        ASSERT_TRUE(text.answered());
    }
    // Only the addresses are compared. The dialog has been closed by now, so neither pointer may
    // be followed.
    EXPECT_EQ(start, memo);
    label.kind = QLatin1Char('P');
    label.text = QStringLiteral("#logo");
    QWidget *pictureStart = nullptr, *name = nullptr;
    {
        OnModal<Tfrmbcimke> picture([&](Tfrmbcimke *d) {
            pictureStart = d->focusWidget();
            name = d->e_name;
            d->reject();
        });
        EditLayoutLabel(QLatin1Char('U'), QStringLiteral("fej"), QStringLiteral("Szerkesztő"), 101, label);
        ASSERT_TRUE(picture.answered());
    }
    EXPECT_EQ(pictureStart, name);
}

namespace {

// Adds lookups for the copy-text list, whose grid is read by record and field name and not by cell
// text.
class CopyTextTest : public FormatFilesTest
{
protected:
    // This overload hides the inherited rowOf() for QTableWidget, which tests of this class would
    // have to call with the base class name in front.
    static int rowOf(Tcopy_text_frm *w, const QString &code)
    {
        for (int r = 0; r < w->tv->RowCount(); ++r)
            if (w->RowAt(r).value(QStringLiteral("code")).toString() == code)
                return r;
        return -1;
    }
    // Column names are given in upper case, whereas the keys of the row records are in lower case.
    // The column must exist, as the result is used without a null check.
    static bool shown(Tcopy_text_frm *w, const char *field)
    {
        return w->tv->ColumnByFieldName(QString::fromLatin1(field))->Visible();
    }
};

} // namespace

TEST_F(CopyTextTest, ListPerGroupNewCodesUniqueInAnyCaseAndTheNoPriceFlagOfGroupSeven)
{
    // The call below passes just the id 3, so both the group 7 and the current row RAKTAR must
    // come from that copy text.
    OnModal<Tcopy_text_frm> list([&](Tcopy_text_frm *w) {
        // Opened on the given copy text's group.
        EXPECT_EQ(w->groupId, 7);
        ASSERT_EQ(w->tv->RowCount(), 3); // the deleted one hidden
        EXPECT_EQ(w->CurrentRow().value(QStringLiteral("code")).toString(), QStringLiteral("RAKTAR"));
        EXPECT_TRUE(shown(w, "CPRICE_NOT_VISIBLE"));
        EXPECT_EQ(w->RowAt(rowOf(w, QStringLiteral("RAKTAR"))).value(QStringLiteral("cprice_not_visible")).toString(),
                  QStringLiteral("y"));
        EXPECT_FALSE(shown(w, "DELETED"));

        // A code that differs from another only in letter case is refused.
        auto *dialog = new OnModal<Tcopy_text_insupd_frm>([&](Tcopy_text_insupd_frm *d) {
            EXPECT_TRUE(d->cb_price_not_visible->isVisibleTo(d));
            EXPECT_EQ(d->dbc_group->currentData().toInt(), 7);
            d->e_description->setText(QStringLiteral("Szállítói példány"));
            // Refused because of a code that differs in letter case alone. The dialog stays open
            // with its description, so the second try changes the code, ticks the flag and saves.
            d->e_code->setText(QStringLiteral("masolat"));
            const int before = int(dialogs.records().size());
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            ASSERT_EQ(dialogs.records().size(), before + 1);
            EXPECT_TRUE(d->isVisible());
            d->e_code->setText(QStringLiteral("SZALLITO"));
            d->cb_price_not_visible->setChecked(true);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        dialog->setParent(w);
        // The Insert key opens the same entry dialog as the b_new button, which is used for the
        // other group further down.
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_EQ(w->tv->RowCount(), 4);
        EXPECT_EQ(w->CurrentRow().value(QStringLiteral("code")).toString(), QStringLiteral("SZALLITO"));
        EXPECT_EQ(w->CurrentRow().value(QStringLiteral("description")).toString(), QStringLiteral("Szállítói példány"));

        // Another group: its copy texts, and the no-price column hidden.
        w->dbc_group->setCurrentIndex(w->dbc_group->findData(1));
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand to make the list change groups.
        emit w->dbc_group->activated(w->dbc_group->currentIndex());
        EXPECT_EQ(w->tv->RowCount(), 2);
        EXPECT_FALSE(shown(w, "CPRICE_NOT_VISIBLE"));
        auto *other = new OnModal<Tcopy_text_insupd_frm>([&](Tcopy_text_insupd_frm *d) {
            EXPECT_FALSE(d->cb_price_not_visible->isVisibleTo(d));
            d->reject();
        });
        other->setParent(w);
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        // The row is found by its code and then taken with Return, which closes the list as a
        // choice.
        w->tv->SetFocusedRowIndex(rowOf(w, QStringLiteral("VEVO")));
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    QString code, description, groupName;
    int group = 0;
    // The list was opened on id 3 in group 7 and left with VEVO in group 1, so the id 5, the texts
    // and the group must all describe the new choice and not the opening one.
    EXPECT_EQ(ChooseCopyText(3, true, true, code, description, groupName, group), 5);
    EXPECT_EQ(code, QStringLiteral("VEVO"));
    EXPECT_EQ(description, QStringLiteral("Vevő példánya"));
    EXPECT_EQ(groupName, QStringLiteral("Árajánlat"));
    EXPECT_EQ(group, 1);
    // The code and flag are in copy_text, while the description is in params_name under the copy
    // text's id and language 1. One row in the join shows that both parts were saved.
    const QList<QJsonObject> saved = rows(QStringLiteral(
        "select t.prefix_group_id, t.price_not_visible, n.description from copy_text t, params_name n where "
        "t.code = 'SZALLITO' and n.table_id = 'COPY_TEXT' and n.record_id = t.copy_text_id and n.lang_id = 1"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().value(QStringLiteral("prefix_group_id")).toInt(), 7);
    EXPECT_FALSE(saved.first().value(QStringLiteral("price_not_visible")).toString().isEmpty());
}

TEST_F(CopyTextTest, DeletingAndRestoringLockTheRowAndLeavingGivesTheIdBack)
{
    OnModal<Tcopy_text_frm> list([&](Tcopy_text_frm *w) {
        EXPECT_TRUE(w->b_choose->isVisible());
        // click() acts like the user and emits clicked(), which setting the state from code would
        // not do.
        w->cb_deleted->click();
        EXPECT_TRUE(shown(w, "DELETED"));
        ASSERT_EQ(w->tv->RowCount(), 4);
        w->tv->SetFocusedRowIndex(rowOf(w, QStringLiteral("REGI")));
        // A deleted copy text cannot be modified, and the delete button turns into the restore
        // button for it.
        EXPECT_FALSE(w->b_modify->isEnabled());
        EXPECT_EQ(w->b_delete->text(), GetLangText(1000143, QStringLiteral("Visszaállít")));
        // Empties the log of sent calls, so the methods gathered below belong to the restore
        // alone.
        takeSent();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        QStringList methods;
        // Collects the names of the calls made by the restore. The checks ask that the lock and
        // the unlock are both there, not in which order they came.
        for (const Sent &s : takeSent())
            methods << s.method;
        EXPECT_TRUE(methods.contains(QStringLiteral("ClientSupportInterface.lock_record"))) << methods.join(u' ').toStdString();
        EXPECT_TRUE(methods.contains(QStringLiteral("ClientSupportInterface.unlock_record")));
        EXPECT_EQ(w->b_delete->text(), GetLangText(1000141, QStringLiteral("Töröl")));
        // Deleting the copy text again, answered No: nothing changes.
        dialogs.answerNext(mrNo);
        // The same button now means delete again. The query at the end finds the deleted field
        // empty, which covers both the stored restore and the No given here.
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        // The list goes to the grid's print and export window.
        InstallGridExportPrint();
        auto *print = new OnModal<Tfrm_cxGridExportPrint>([](Tfrm_cxGridExportPrint *p) { p->reject(); });
        print->setParent(w);
        QTest::mouseClick(w->b_list, Qt::LeftButton);
        EXPECT_TRUE(print->answered());
        w->reject();
    });
    // Filled with dummy values so that the check after the call can tell that leaving without a
    // choice empties the texts.
    QString code = QStringLiteral("x"), description = QStringLiteral("y"), groupName = QStringLiteral("z");
    int group = 7;
    EXPECT_EQ(ChooseCopyText(0, true, true, code, description, groupName, group), 0);
    EXPECT_TRUE(code.isEmpty() && description.isEmpty() && groupName.isEmpty());
    const QList<QJsonObject> regi = rows(QStringLiteral("select deleted from copy_text where code = 'REGI'"));
    ASSERT_EQ(regi.size(), 1);
    EXPECT_TRUE(regi.first().value(QStringLiteral("deleted")).toString().isEmpty());
}
